// The galleries' flows in process, on SDL's dummy video driver: the
// screens they show one after another, and their final screen against the
// golden picture kept in golden/.
#include <gtest/gtest.h>

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "canvas/canvas.hpp"
#include "programs/gallery_balanced/gallery_balanced.hpp"
#include "programs/gallery_lyndon/gallery_lyndon.hpp"
#include "programs/gallery_necklaces/gallery_necklaces.hpp"
#include "support/canvas_capture.hpp"
#include "support/glyph_cells.hpp"

namespace {

// A gallery's flow as the test watches it: the cells of its glyphs, their
// ring radius, how many glyphs each flip should show and how many each did.
struct FlowWatch {
    std::vector<std::pair<int, int>> cells;
    int ring_radius = 0;
    std::vector<int> expected;
    std::vector<int> glyphs_at_flip;
};

std::string listed(const std::vector<int>& counts)
{
    std::string text;
    for (const int count : counts) {
        text.append(text.empty() ? "" : " ").append(std::to_string(count));
    }
    return text;
}

// A flip beyond the expected ones means a wait beyond them too, which the one
// key queued cannot end: the test ends at once, saying what it saw, rather
// than at its deadline.
void record_flip(void* context)
{
    FlowWatch& watch = *static_cast<FlowWatch*>(context);
    watch.glyphs_at_flip.push_back(test_support::glyphs_shown(watch.cells, watch.ring_radius));
    if (watch.glyphs_at_flip.size() > watch.expected.size()) {
        std::fprintf(stderr, "flip %zu of the %zu expected; glyphs shown at each flip: %s; expected: %s\n",
                     watch.glyphs_at_flip.size(), watch.expected.size(), listed(watch.glyphs_at_flip).c_str(),
                     listed(watch.expected).c_str());
        std::_Exit(1);
    }
}

// Runs a gallery's flow with a key press queued for its final wait and
// compares the final screen with the golden picture.
void run_flow(const std::string& name, void (*draw_gallery)(), FlowWatch& watch)
{
    test_support::end_this_test_after(std::chrono::seconds(60));
    test_support::open_dummy_canvas();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    ASSERT_EQ(SDL_PushEvent(&key), 0);
    canvas::set_flip_observer(record_flip, &watch);
    draw_gallery();
    canvas::set_flip_observer(nullptr);
    EXPECT_EQ(test_support::queued_events(SDL_KEYDOWN), 0) << "the final wait took the key press";
    const test_support::Image screen = test_support::capture_canvas();
    canvas::canvas_close();
    EXPECT_EQ(test_support::compare_with_golden(screen, name), "");
}

std::vector<int> one_more_glyph_per_flip(int count)
{
    std::vector<int> shown(static_cast<std::size_t>(count));
    std::iota(shown.begin(), shown.end(), 1);
    shown.push_back(count); // the final flip
    return shown;
}

} // namespace

TEST(gallery_flows_test, gallery_necklaces_shows_one_more_necklace_at_each_flip)
{
    FlowWatch watch{test_support::glyph_cells(65, 65, 110, 7, 14), 45, one_more_glyph_per_flip(14), {}};
    run_flow("gallery_necklaces", gallery_necklaces::draw_gallery, watch);
    EXPECT_EQ(watch.glyphs_at_flip, watch.expected);
}

TEST(gallery_flows_test, gallery_lyndon_shows_one_more_word_at_each_flip)
{
    FlowWatch watch{test_support::glyph_cells(49, 49, 78, 10, 30), 29, one_more_glyph_per_flip(30), {}};
    run_flow("gallery_lyndon", gallery_lyndon::draw_gallery, watch);
    EXPECT_EQ(watch.glyphs_at_flip, watch.expected);
}

TEST(gallery_flows_test, gallery_balanced_shows_nothing_before_its_final_flip)
{
    FlowWatch watch{test_support::glyph_cells(52, 122, 114, 7, 26), 42, {26}, {}};
    run_flow("gallery_balanced", gallery_balanced::draw_gallery, watch);
    EXPECT_EQ(watch.glyphs_at_flip, watch.expected);
}

TEST(gallery_flows_test, a_golden_comparison_names_the_first_differing_pixel_and_leaves_pictures)
{
    test_support::Image expected;
    expected.width = 3;
    expected.height = 2;
    expected.rgb = {0xffffff, 0xffffff, 0xffffff, 0xffffff, 0xffffff, 0x000000};
    test_support::Image actual = expected;
    EXPECT_EQ(test_support::compare_images(actual, expected, "comparison_test"), "");
    actual.rgb[4] = 0x646464;
    actual.rgb[5] = 0x969696;
    const std::string report = test_support::compare_images(actual, expected, "comparison_test");
    EXPECT_NE(report.find("first differing pixel at (1, 1): actual 0x646464, expected 0xffffff"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("2 pixels differ"), std::string::npos) << report;
    const std::string diff_path = test_support::mismatch_path("comparison_test", "diff");
    const std::string actual_path = test_support::mismatch_path("comparison_test", "actual");
    EXPECT_NE(report.find(diff_path), std::string::npos) << report;
    EXPECT_NE(report.find(actual_path), std::string::npos) << report;
    EXPECT_NE(diff_path.find("a_golden_comparison_names"), std::string::npos) << "named after its test";
    const test_support::Image diff = test_support::read_png(diff_path);
    EXPECT_EQ(diff.at(1, 1), 0xff0000U);
    EXPECT_EQ(diff.at(0, 0), 0xffffffU) << "white stays white when faded";
    EXPECT_EQ(test_support::read_png(actual_path).rgb, actual.rgb);
}
