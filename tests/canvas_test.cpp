// The canvas and its rasterisers on SDL's dummy video driver, read back with
// get_pixel: single pixels, the wait for a key, circles, discs and lines.
#include <gtest/gtest.h>

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "canvas/canvas.hpp"
#include "canvas/rasterisers.hpp"
#include "support/canvas_capture.hpp"

using namespace canvas;
using Pixels = std::set<std::pair<int, int>>;

namespace {

// Gives each test a newly opened canvas, cleared to white, and closes it afterwards. The tests
// draw in black and read the surface back through drawn, so white stands for untouched: a pixel
// painted white would not be seen.
class canvas_test : public testing::Test {
protected:
    void SetUp() override
    {
        // Set first, so that the limit already holds while the canvas opens and while a test waits
        // for events.
        test_support::end_this_test_after(std::chrono::seconds(60));
        test_support::open_dummy_canvas();
        // Colours are mapped only once the canvas is open, as a mapped value depends on the
        // surface's pixel format.
        white = map_colour(255, 255, 255);
        black = map_colour(0, 0, 0);
        clear_canvas(white);
    }
    void TearDown() override { canvas_close(); }

    // Every pixel that is not white, as (x, y).
    Pixels drawn() const
    {
        Pixels pixels;
        for (int y = 0; y < CANVAS_HEIGHT; ++y) {
            for (int x = 0; x < CANVAS_WIDTH; ++x) {
                if (get_pixel(x, y) != white) {
                    pixels.insert({x, y});
                }
            }
        }
        return pixels;
    }

    // The drawn pixels as offsets from (cx, cy).
    Pixels drawn_around(int cx, int cy) const
    {
        // With the centre at (400, 300), a drawn pixel (403, 298) becomes (3, -2), so expected
        // shapes can be written without regard to their place.
        Pixels offsets;
        for (const auto& [x, y] : drawn()) {
            offsets.insert({x - cx, y - cy});
        }
        return offsets;
    }

    Colour white = 0;
    Colour black = 0;
};

// Queues one event of the given type, with a key symbol filled in for key events. A failed
// assertion here returns from this helper only; the calling test runs on, though it is recorded as
// failed.
void push(Uint8 type)
{
    SDL_Event event{};
    event.type = type;
    if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
        event.key.type = type;
        event.key.keysym.sym = SDLK_a;
    }
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

// The type of the next queued event, or SDL_NOEVENT when none is queued.
Uint8 next_event_type()
{
    // Polling takes the event off the queue, so successive calls read what a wait left behind, in
    // order.
    SDL_Event event{};
    return SDL_PollEvent(&event) == 1 ? event.type : static_cast<Uint8>(SDL_NOEVENT);
}

} // namespace

TEST_F(canvas_test, pixels_address_the_surface_row_by_row)
{
    put_pixel(0, 0, black);
    put_pixel(799, 599, black);
    const SDL_Surface* screen = SDL_GetVideoSurface();
    const auto* words = static_cast<const Uint32*>(screen->pixels);
    EXPECT_EQ(words[0], black);
    // The pitch is in bytes and a pixel takes four, so pitch / 4 is the distance between rows in
    // words; it may exceed the width.
    EXPECT_EQ(words[799 + 599 * (screen->pitch / 4)], black);
    EXPECT_EQ(get_pixel(1, 0), white);
    const Colour grey = map_colour(100, 100, 100);
    put_pixel(123, 456, grey);
    EXPECT_EQ(get_pixel(123, 456), grey);
    clear_canvas(black);
    EXPECT_EQ(get_pixel(123, 456), black) << "clearing covers the whole surface";
}

TEST_F(canvas_test, drawing_after_a_flip_adds_to_the_picture)
{
    put_pixel(10, 10, black);
    flip_canvas();
    put_pixel(20, 20, black);
    flip_canvas();
    EXPECT_EQ(drawn(), (Pixels{{10, 10}, {20, 20}}));
}

// The five events before the key press must be discarded without ending the wait. Two releases are
// queued, one on each side of the press, so finding exactly one afterwards shows that the first
// was consumed and the second was not.
TEST_F(canvas_test, wait_ends_on_a_key_press_and_consumes_only_it)
{
    push(SDL_KEYUP);
    push(SDL_MOUSEMOTION);
    push(SDL_MOUSEBUTTONDOWN);
    push(SDL_MOUSEBUTTONUP);
    push(SDL_VIDEOEXPOSE);
    push(SDL_KEYDOWN);
    push(SDL_KEYUP);
    wait_key_or_quit();
    EXPECT_EQ(next_event_type(), SDL_KEYUP) << "the release after the press is left queued";
    EXPECT_EQ(next_event_type(), SDL_NOEVENT);
}

// The key press queued behind the close request must survive, which shows that the wait stopped at
// the request and not at the key.
TEST_F(canvas_test, wait_ends_on_a_close_request)
{
    push(SDL_MOUSEMOTION);
    push(SDL_QUIT);
    push(SDL_KEYDOWN);
    wait_key_or_quit();
    EXPECT_EQ(next_event_type(), SDL_KEYDOWN);
}

// The smallest shapes as pictures: '#' drawn, '.' left white.
TEST_F(canvas_test, smallest_circles_and_discs)
{
    struct Case {
        const char* name;
        void (*draw)(int, int, int, Colour);
        int r;
        std::vector<std::string> picture;
    };
    // clang-format off
    const Case cases[] = {
        {"circle 0", draw_circle, 0, {"#"}},
        {"disc 0", fill_disc, 0, {"#"}},
        {"circle 1", draw_circle, 1, {".#.", "###", ".#."}},
        {"disc 1", fill_disc, 1, {".#.", "###", ".#."}},
        {"circle 2", draw_circle, 2, {".###.", "##.##", "#...#", "##.##", ".###."}},
        {"circle 4", draw_circle, 4,
         {"..#####..",
          ".##...##.",
          "##.....##",
          "#.......#",
          "#.......#",
          "#.......#",
          "##.....##",
          ".##...##.",
          "..#####.."}},
        {"disc 4", fill_disc, 4,
         {"..#####..",
          ".#######.",
          "#########",
          "#########",
          "#########",
          "#########",
          "#########",
          ".#######.",
          "..#####.."}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_canvas(white);
        c.draw(100, 100, c.r, black);
        const int side = 2 * c.r + 1;
        // The shape spans r pixels on each side of its centre: for r = 4 the picture starts at
        // (96, 96) and is 9 pixels square.
        EXPECT_EQ(test_support::canvas_picture(100 - c.r, 100 - c.r, side, side), c.picture);
        // The picture covers only the shape's own square, so the number of '#' is also compared
        // with the pixels drawn on the whole canvas; a stray pixel elsewhere makes the two differ.
        std::size_t marked = 0;
        for (const std::string& row : c.picture) {
            marked += static_cast<std::size_t>(std::count(row.begin(), row.end(), '#'));
        }
        EXPECT_EQ(drawn().size(), marked) << "nothing outside the picture";
    }
}

TEST_F(canvas_test, disc_rows_are_runs_of_these_half_widths)
{
    // One list for each radius from 4 to 8; entry dy is the half width w of the rows dy above and
    // below the centre, each 2w + 1 pixels long. Radius 4 gives rows of 9, 9, 9, 7 and 5 pixels
    // from the centre outwards.
    const std::vector<std::vector<int>> half_widths = {
        {4, 4, 4, 3, 2},          {5, 5, 5, 4, 3, 2},          {6, 6, 6, 5, 5, 4, 2},
        {7, 7, 7, 6, 6, 5, 4, 2}, {8, 8, 8, 8, 7, 7, 6, 5, 3},
    };
    for (int r = 4; r <= 8; ++r) {
        clear_canvas(white);
        fill_disc(400, 300, r, black);
        Pixels expected;
        for (int dy = 0; dy <= r; ++dy) {
            const int w = half_widths[r - 4][dy];
            for (int dx = -w; dx <= w; ++dx) {
                expected.insert({dx, dy});
                expected.insert({dx, -dy});
            }
        }
        EXPECT_EQ(drawn_around(400, 300), expected) << "disc " << r;
    }
}

TEST_F(canvas_test, circles_and_discs_are_clipped_pixel_by_pixel)
{
    draw_circle(0, 0, 5, black);
    EXPECT_EQ(
        drawn(),
        (Pixels{{0, 5}, {1, 5}, {2, 5}, {2, 4}, {3, 4}, {3, 3}, {4, 3}, {4, 2}, {5, 2}, {5, 1}, {5, 0}}));

    // A centre row off the canvas: the rows on it are those of the whole circle.
    clear_canvas(white);
    // Centred at y = 98, the circle has its rows 2 to 4 below the centre at y = 100 to 102. Moved
    // up by 100 they are rows 0 to 2, just what the circle centred at y = -2 must leave on the
    // canvas.
    draw_circle(400, 98, 4, black);
    Pixels lower_rows;
    for (const auto& [x, y] : drawn()) {
        if (y >= 100) {
            lower_rows.insert({x, y - 100});
        }
    }
    clear_canvas(white);
    draw_circle(400, -2, 4, black);
    EXPECT_EQ(drawn(), lower_rows);

    clear_canvas(white);
    // These shapes lie wholly outside, beyond the top left and the bottom right corner, and must
    // not reappear at another place on the surface.
    draw_circle(-100, -100, 10, black);
    fill_disc(-100, -100, 10, black);
    fill_disc(900, 700, 10, black);
    EXPECT_TRUE(drawn().empty());

    clear_canvas(white);
    // The centre is the last pixel of the canvas, so only the upper left quarter shows. The blank
    // first row and column of the picture lie 4 pixels away, just past the radius.
    fill_disc(799, 599, 3, black);
    EXPECT_EQ(test_support::canvas_picture(795, 595, 5, 5),
              (std::vector<std::string>{".....", "...##", "..###", ".####", ".####"}));
}

// The offset from the starting point is what gets truncated towards zero, not the coordinate. From
// (0, 0) to (10, 3), step 7 has offset 2.1 and y = 2; from (10, 1) to (0, 0), step 1 has offset
// -0.1, so y stays 1. Swapping the ends can therefore change the pixels, and both directions are
// listed.
TEST_F(canvas_test, lines_step_along_the_longer_axis_truncating)
{
    using Point = std::pair<int, int>;
    struct Case {
        Point from;
        Point to;
        std::vector<Point> pixels;
    };
    // clang-format off
    const Case cases[] = {
        {{0, 0}, {10, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 1}}},
        {{10, 1}, {0, 0}, {{10, 1}, {9, 1}, {8, 1}, {7, 1}, {6, 1}, {5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 0}}},
        {{0, 0}, {10, 3}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 2}, {8, 2}, {9, 2}, {10, 3}}},
        {{5, 5}, {5, 5}, {{5, 5}}},
        {{5, 5}, {5, 1}, {{5, 5}, {5, 4}, {5, 3}, {5, 2}, {5, 1}}},
        {{3, 2}, {0, 2}, {{3, 2}, {2, 2}, {1, 2}, {0, 2}}},
        {{0, 4}, {3, 1}, {{0, 4}, {1, 3}, {2, 2}, {3, 1}}},
        {{1, 0}, {0, 3}, {{1, 0}, {1, 1}, {1, 2}, {0, 3}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        clear_canvas(white);
        draw_line(c.from.first, c.from.second, c.to.first, c.to.second, black);
        // Sets are compared, so neither the drawing order nor a pixel written twice matters.
        EXPECT_EQ(drawn(), Pixels(c.pixels.begin(), c.pixels.end()))
            << "(" << c.from.first << ", " << c.from.second << ") to (" << c.to.first << ", " << c.to.second
            << ")";
    }
}
