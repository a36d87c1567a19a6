/*
 * Draws one glyph per rotation class of the ten-letter words with five letters of each kind,
 * working from a list of arrangements. run hands draw_gallery to run_gallery, and draw_gallery
 * fills the static arrays in a fixed order: the enumeration writes the codes, the reduction the
 * marks, and the loop reads both. The style and the cursor's layout are built once, before the
 * loop.
 */
#include "programs/gallery_balanced/gallery_balanced.hpp"

#include <array>

#include "words/anagrams.hpp"

namespace gallery_balanced {

namespace {
// The window's title: its menu entry's name, which the build gives.
constexpr const char* WINDOW_TITLE = NECKLACES_WINDOW_TITLE;
constexpr const char* WINDOW_TITLE_FR = NECKLACES_WINDOW_TITLE_FR;
std::array<int, LETTER_CAPACITY> arrangement;                // permuted by the enumeration
std::array<words::WordCode, ANAGRAM_LIST_CAPACITY> anagrams; // codes in lexicographic order
std::array<int, MARK_CAPACITY> marks;                        // 1 where an entry turns an earlier one
std::array<int, LETTER_CAPACITY> letters; // one entry decoded, for the reduction and drawing
} // namespace

gallery::NecklaceStyle necklace_style(const gallery::Palette& palette)
{
    return {.ring_radius = 42,
            .ring_colour = palette.black,
            .bead_radius = {2 * 0 + 5, 2 * 1 + 5},
            .bead_colour = {palette.grey, palette.black},
            .angle_rule = gallery::AngleRule::ANGLE_ACCUMULATED};
}

gallery::GalleryCursor start_cursor(const gallery::Palette& palette)
{
    // Columns fall at x = 52, 166, ... 736, since an eighth at 850 would pass 750; rows at y =
    // 122, 236, 350 and 464. The 26 glyphs end five places into the fourth row, so the page never
    // turns.
    return gallery::at_start({.start_x = 52,
                              .start_y = 122,
                              .step = 114,
                              .wrap_limit = 750,
                              .wrap_x = 52,
                              .page_limit = 516,
                              .page_x = 72,
                              .page_y = 72,
                              .page_colour = palette.white,
                              .flip_each = false});
}

void draw_gallery()
{
    const gallery::Palette palette = gallery::map_palette(GREY_LEVEL);
    canvas::clear_canvas(palette.white);
    const words::LetterCounts counts{BALANCED_ZEROS, BALANCED_ONES};
    const int n = counts[0] + counts[1];
    const int count = words::enumerate_anagrams(counts, arrangement, anagrams);
    // letters is scratch space here and holds the decoded word in the loop, so the reduction must
    // end before drawing starts. Of 10!/(5! 5!) = 252 entries, 26 stay unmarked.
    words::reduce_rotation_classes(anagrams, count, n, marks, letters);
    const gallery::NecklaceStyle style = necklace_style(palette);
    gallery::GalleryCursor cursor = start_cursor(palette);
    for (int j = 0; j < count; ++j) {
        if (marks[j] != 0) {
            continue;
        }
        words::decode_code(anagrams[j], n, letters);
        gallery::draw_necklace(style, cursor.x, cursor.y, letters, n);
        gallery::advance_cursor(cursor);
    }
    // With flip_each false and no page filled, this flip is what shows the drawing.
    canvas::flip_canvas();
    canvas::wait_key_or_quit();
}

int run()
{
    return gallery::run_gallery(PROGRAM, gallery::title_in_users_language(WINDOW_TITLE, WINDOW_TITLE_FR),
                                draw_gallery);
}

} // namespace gallery_balanced
