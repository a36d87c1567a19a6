// The necklace glyph and the gallery cursor of the galleries, on SDL's
// dummy video driver: where the beads go, where a row ends, how a page turns.
#include <gtest/gtest.h>

#include <SDL.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "canvas/canvas.hpp"
#include "gallery/gallery.hpp"
#include "programs/gallery_balanced/gallery_balanced.hpp"
#include "programs/gallery_lyndon/gallery_lyndon.hpp"
#include "programs/gallery_necklaces/gallery_necklaces.hpp"
#include "support/canvas_capture.hpp"
#include "support/glyph_cells.hpp"

using canvas::Colour;
using Point = std::pair<int, int>;

namespace {

class gallery_test : public testing::Test {
protected:
    void SetUp() override
    {
        test_support::end_this_test_after(std::chrono::seconds(60));
        test_support::open_dummy_canvas();
        white = canvas::map_colour(255, 255, 255);
        canvas::clear_canvas(white);
    }
    void TearDown() override
    {
        canvas::set_flip_observer(nullptr);
        canvas::canvas_close();
    }

    // The centres of the connected runs of non-white pixels: with the ring
    // drawn in white, one per bead.
    std::set<Point> bead_centres() const
    {
        std::set<Point> centres;
        std::vector<char> seen(static_cast<std::size_t>(canvas::CANVAS_WIDTH) * canvas::CANVAS_HEIGHT, 0);
        for (int y = 0; y < canvas::CANVAS_HEIGHT; ++y) {
            for (int x = 0; x < canvas::CANVAS_WIDTH; ++x) {
                if (seen[y * canvas::CANVAS_WIDTH + x] != 0 || canvas::get_pixel(x, y) == white) {
                    continue;
                }
                int left = x, right = x, top = y, bottom = y;
                std::vector<Point> stack{{x, y}};
                seen[y * canvas::CANVAS_WIDTH + x] = 1;
                while (!stack.empty()) {
                    const auto [px, py] = stack.back();
                    stack.pop_back();
                    left = std::min(left, px);
                    right = std::max(right, px);
                    top = std::min(top, py);
                    bottom = std::max(bottom, py);
                    for (const auto& [nx, ny] :
                         {Point{px + 1, py}, Point{px - 1, py}, Point{px, py + 1}, Point{px, py - 1}}) {
                        if (nx >= 0 && nx < canvas::CANVAS_WIDTH && ny >= 0 && ny < canvas::CANVAS_HEIGHT &&
                            seen[ny * canvas::CANVAS_WIDTH + nx] == 0 && canvas::get_pixel(nx, ny) != white) {
                            seen[ny * canvas::CANVAS_WIDTH + nx] = 1;
                            stack.push_back({nx, ny});
                        }
                    }
                }
                centres.insert({(left + right) / 2, (top + bottom) / 2});
            }
        }
        return centres;
    }

    Colour white = 0;
};

// The glyph's bead centres as offsets from its centre. A position is the
// double value truncated toward zero: sin(pi) is 1.2e-16 rather than 0, but
// 200 - 45 * sin(pi) is the double 200 all the same, and the bead is at 200.
// Arithmetic wider than a double would keep 199.99... and truncate it to 199.
struct BeadCase {
    const char* name;
    gallery::NecklaceStyle style;
    int n;
    std::vector<Point> offsets; // per bead
};

} // namespace

TEST_F(gallery_test, bead_centres_of_the_three_styles)
{
    gallery::NecklaceStyle six =
        gallery_necklaces::necklace_style(gallery::map_palette(gallery_necklaces::GREY_LEVEL));
    gallery::NecklaceStyle eight =
        gallery_lyndon::necklace_style(gallery::map_palette(gallery_lyndon::GREY_LEVEL));
    gallery::NecklaceStyle ten =
        gallery_balanced::necklace_style(gallery::map_palette(gallery_balanced::GREY_LEVEL));
    const BeadCase cases[] = {
        {"six beads", six, 6, {{45, 0}, {22, -39}, {-23, -39}, {-45, 0}, {-23, 38}, {22, 38}}},
        {"eight beads",
         eight,
         8,
         {{29, 0}, {20, -21}, {0, -29}, {-21, -21}, {-29, 0}, {-21, 20}, {0, 29}, {20, 20}}},
        {"ten beads",
         ten,
         10,
         {{42, 0},
          {33, -25},
          {12, -40},
          {-13, -40},
          {-34, -25},
          {-42, 0},
          {-34, 24},
          {-13, 39},
          {12, 39},
          {33, 24}}},
    };
    const std::array<int, 10> zeros{};
    for (BeadCase c : cases) {
        SCOPED_TRACE(c.name);
        c.style.ring_colour = white;
        c.style.bead_colour = {canvas::map_colour(0, 0, 0), canvas::map_colour(0, 0, 0)};
        canvas::clear_canvas(white);
        const int cx = 300;
        const int cy = 200;
        gallery::draw_necklace(c.style, cx, cy, zeros, c.n);
        std::set<Point> found = bead_centres();
        ASSERT_EQ(found.size(), static_cast<std::size_t>(c.n));
        for (int k = 0; k < c.n; ++k) {
            const Point& offset = c.offsets[k];
            EXPECT_EQ(found.count({cx + offset.first, cy + offset.second}), 1U)
                << "bead " << k << " not at (" << offset.first << ", " << offset.second
                << ") from the centre";
        }
    }
}

TEST_F(gallery_test, beads_follow_the_letters_over_the_ring)
{
    // Letter 1 of the first glyph of gallery_lyndon: one small grey bead at
    // three o'clock over the black ring, seven large black beads.
    const auto palette = gallery::map_palette(gallery_lyndon::GREY_LEVEL);
    const gallery::NecklaceStyle style = gallery_lyndon::necklace_style(palette);
    const std::array<int, 8> code_1{1, 0, 0, 0, 0, 0, 0, 0};
    gallery::draw_necklace(style, 100, 100, code_1, 8);
    EXPECT_EQ(canvas::get_pixel(129, 100), palette.grey);
    EXPECT_EQ(canvas::get_pixel(129 + 4, 100), palette.grey) << "radius 4";
    EXPECT_EQ(canvas::get_pixel(129 + 5, 100), palette.white);
    EXPECT_EQ(canvas::get_pixel(100, 71), palette.black);
    EXPECT_EQ(canvas::get_pixel(100, 71 - 6), palette.black) << "radius 6";
    EXPECT_EQ(canvas::get_pixel(100, 71 - 7), palette.white);
    EXPECT_EQ(canvas::get_pixel(100, 100), palette.white) << "the ring is an outline";
}

TEST_F(gallery_test, a_row_ends_only_past_the_wrap_limit)
{
    struct Case {
        const char* name;
        gallery::GalleryCursor cursor;
        Point last_in_row;
        Point next_row;
    };
    const Case cases[] = {
        {"gallery_necklaces",
         gallery_necklaces::start_cursor(gallery::map_palette(gallery_necklaces::GREY_LEVEL)),
         {725, 65},
         {65, 175}},
        {"gallery_lyndon",
         gallery_lyndon::start_cursor(gallery::map_palette(gallery_lyndon::GREY_LEVEL)),
         {751, 49},
         {49, 127}},
        {"gallery_balanced",
         gallery_balanced::start_cursor(gallery::map_palette(gallery_balanced::GREY_LEVEL)),
         {736, 122},
         {52, 236}},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Point> positions;
        while (c.cursor.y == c.cursor.start_y) {
            positions.push_back({c.cursor.x, c.cursor.y});
            gallery::advance_cursor(c.cursor);
        }
        EXPECT_EQ(positions.back(), c.last_in_row);
        EXPECT_EQ(Point(c.cursor.x, c.cursor.y), c.next_row);
    }
}

namespace {

// What each flip showed: how many of the events the test queued were still
// waiting, and how many of the page's first cells held a glyph. Only the
// test's own kind of event is counted: sdl12-compat queues window events of
// its own.
struct FlipRecord {
    int queued;
    int glyphs;
};

// A page the test draws: its first cells, its glyphs' ring radius, the kind
// of event queued for its wait, and what each flip showed.
struct PageWatch {
    std::vector<Point> cells;
    int ring_radius = 0;
    Uint8 event_type = SDL_KEYDOWN;
    std::vector<FlipRecord> flips;
};

void record_flip(void* context)
{
    PageWatch& watch = *static_cast<PageWatch*>(context);
    watch.flips.push_back({test_support::queued_events(watch.event_type),
                           test_support::glyphs_shown(watch.cells, watch.ring_radius)});
}

// Draws count glyphs of code 1 with a program's style and cursor, one event
// of the watch's kind queued for the page wait; returns where each glyph went.
std::vector<Point> draw_glyphs(PageWatch& watch, const gallery::NecklaceStyle& style,
                               gallery::GalleryCursor cursor, int n, int count)
{
    SDL_Event event{};
    event.type = watch.event_type;
    EXPECT_EQ(SDL_PushEvent(&event), 0);
    canvas::set_flip_observer(record_flip, &watch);
    std::array<int, 10> letters{1};
    std::vector<Point> positions;
    for (int i = 0; i < count; ++i) {
        positions.push_back({cursor.x, cursor.y});
        gallery::draw_necklace(style, cursor.x, cursor.y, letters, n);
        gallery::advance_cursor(cursor);
    }
    canvas::set_flip_observer(nullptr);
    return positions;
}

} // namespace

// A key press and a close request turn the page alike.
TEST_F(gallery_test, gallery_lyndon_turns_the_page_after_seventy_glyphs)
{
    const auto palette = gallery::map_palette(gallery_lyndon::GREY_LEVEL);
    for (const Uint8 event : {SDL_KEYDOWN, SDL_QUIT}) {
        SCOPED_TRACE(event == SDL_KEYDOWN ? "a key press" : "a close request");
        canvas::clear_canvas(palette.white);
        PageWatch watch{test_support::glyph_cells(49, 49, 78, 10, 70), 29, event, {}};
        const std::vector<Point> positions = draw_glyphs(watch, gallery_lyndon::necklace_style(palette),
                                                         gallery_lyndon::start_cursor(palette), 8, 71);
        const std::vector<FlipRecord>& flips = watch.flips;
        EXPECT_EQ(positions[69], Point(751, 517));
        EXPECT_EQ(positions[70], Point(49, 49)) << "the 71st glyph starts the new page";
        ASSERT_EQ(flips.size(), 71U);
        for (int k = 0; k < 70; ++k) {
            EXPECT_EQ(flips[k].glyphs, k + 1) << "flip " << k + 1;
            EXPECT_EQ(flips[k].queued, 1) << "no wait before the page is full";
        }
        EXPECT_EQ(flips[70].queued, 0) << "the page wait took the event";
        EXPECT_EQ(flips[70].glyphs, 1) << "the page was cleared before the 71st glyph";
        EXPECT_EQ(canvas::get_pixel(127 + 29, 49), palette.white);
    }
}

TEST_F(gallery_test, gallery_balanced_shows_its_full_page_once_then_goes_on_at_the_page_position)
{
    const auto palette = gallery::map_palette(gallery_balanced::GREY_LEVEL);
    PageWatch watch{test_support::glyph_cells(52, 122, 114, 7, 28), 42, SDL_KEYDOWN, {}};
    const std::vector<Point> positions = draw_glyphs(watch, gallery_balanced::necklace_style(palette),
                                                     gallery_balanced::start_cursor(palette), 10, 29);
    const std::vector<FlipRecord>& flips = watch.flips;
    EXPECT_EQ(positions[27], Point(736, 464));
    EXPECT_EQ(positions[28], Point(72, 72)) << "20 right of and 50 above the start";
    ASSERT_EQ(flips.size(), 1U) << "shown only when the page is full";
    EXPECT_EQ(flips[0].glyphs, 28);
    EXPECT_EQ(flips[0].queued, 1) << "shown before the wait";
    EXPECT_EQ(test_support::queued_events(SDL_KEYDOWN), 0) << "the page wait took the key press";
    EXPECT_EQ(test_support::glyphs_shown(watch.cells, 42), 0) << "the first page was cleared";
    EXPECT_EQ(canvas::get_pixel(166 + 42, 122), palette.white);
    EXPECT_NE(canvas::get_pixel(72 + 42, 72), palette.white);
}

// A wait for a key that fails (here because SDL's events are shut down under
// it) ends the gallery as a failure that says so; every later wait returns at
// once rather than wait for an event that never comes.
TEST_F(gallery_test, a_failed_wait_for_a_key_ends_the_gallery_as_a_failure_that_says_so)
{
    canvas::canvas_close(); // run_gallery opens the canvas itself
    testing::internal::CaptureStderr();
    const int status = gallery::run_gallery("gallery_test", "Gallery test", [] {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        canvas::wait_key_or_quit();
        canvas::wait_key_or_quit();
    });
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(said.rfind("gallery_test: the wait for a key failed", 0), 0U) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
}

// The window's title in the language of the user's locale, as the desktop's
// menus pick an entry's name.
TEST_F(gallery_test, the_title_is_in_the_language_the_locale_picks)
{
    const struct {
        std::vector<std::pair<const char*, const char*>> environment;
        bool french;
    } cases[] = {
        {{}, false},
        {{{"LANG", "fr_FR.UTF-8"}}, true},
        {{{"LANG", "fr"}}, true},
        {{{"LANG", "C"}}, false},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "fr"}}, false}, // LANGUAGE is not read in the C locale
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "fr"}}, true},
        {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "en_GB:fr"}}, false},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de:fr_CA"}}, true}, // no German name: the next
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, false},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "fr_BE.UTF-8"}}, true},
        {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LC_ALL", "fr_FR@euro"}}, true},
        {{{"LC_ALL", "C"}, {"LANG", "fr_FR.UTF-8"}}, false},
        {{{"LANG", "french"}}, false}, // not a language's two letters
        {{{"LANG", "fy_NL.UTF-8"}}, false},
    };
    for (const auto& row : cases) {
        for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            unsetenv(variable);
        }
        std::string what;
        for (const auto& [variable, value] : row.environment) {
            setenv(variable, value, 1);
            what += std::string(variable) + "=" + value + " ";
        }
        SCOPED_TRACE(what);
        EXPECT_STREQ(gallery::title_in_users_language("Necklaces", "Colliers"),
                     row.french ? "Colliers" : "Necklaces");
    }
}
