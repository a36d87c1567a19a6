/*
 * Draws the binary necklaces of six beads during the sweep itself, with no second pass over the
 * marks. run passes draw_gallery to run_gallery; the sweep calls the lambda with each least code,
 * and the lambda decodes it into the shared letter array, draws it and moves the cursor on.
 */
#include "programs/gallery_necklaces/gallery_necklaces.hpp"

#include <array>
#include <cmath>

#include "words/binary_words.hpp"

namespace gallery_necklaces {

namespace {
// The window's title: its menu entry's name, which the build gives.
constexpr const char* WINDOW_TITLE = NECKLACES_WINDOW_TITLE;
constexpr const char* WINDOW_TITLE_FR = NECKLACES_WINDOW_TITLE_FR;
std::array<int, MARK_CAPACITY> marks;     // one flag per code, zero at start
std::array<int, LETTER_CAPACITY> letters; // the word being drawn, letter k = bit k
} // namespace

gallery::NecklaceStyle necklace_style(const gallery::Palette& palette)
{
    return {.ring_radius = 45,
            .ring_colour = palette.black,
            .bead_radius = {6, 8},
            .bead_colour = {palette.grey, palette.black},
            .angle_rule = gallery::AngleRule::ANGLE_COMPUTED};
}

gallery::GalleryCursor start_cursor(const gallery::Palette& palette)
{
    // Columns run from x = 65 to 65 + 6 * 110 = 725, as 835 would pass 755. Fourteen glyphs fill
    // two rows, at y = 65 and 175, so no page limit is needed.
    return gallery::at_start({.start_x = 65,
                              .start_y = 65,
                              .step = 110,
                              .wrap_limit = 755,
                              .wrap_x = 65,
                              .page_limit = std::nullopt,
                              .page_x = 0,
                              .page_y = 0,
                              .page_colour = palette.white,
                              .flip_each = true});
}

void draw_gallery()
{
    const gallery::Palette palette = gallery::map_palette(GREY_LEVEL);
    canvas::clear_canvas(palette.white);
    // The power is 64.0 exactly, so the cast loses nothing.
    const int code_count = static_cast<int>(std::pow(2.0, WORD_LENGTH));
    const gallery::NecklaceStyle style = necklace_style(palette);
    gallery::GalleryCursor cursor = start_cursor(palette);
    // Each necklace is drawn as the sweep reaches its least code.
    words::sweep_necklaces(WORD_LENGTH, code_count, marks, [&](words::WordCode code) {
        // Periodic words come here too: 21 (010101) has only two distinct turns, yet is a
        // necklace. Its letters from bit 0 are 1, 0, 1, 0, 1, 0, so black and grey beads
        // alternate.
        words::decode_code(code, WORD_LENGTH, letters);
        gallery::draw_necklace(style, cursor.x, cursor.y, letters, WORD_LENGTH);
        // cursor is captured by reference, so this step carries over to the next necklace; a copy
        // would not keep the place.
        gallery::advance_cursor(cursor);
    });
    canvas::flip_canvas();
    canvas::wait_key_or_quit();
}

int run()
{
    return gallery::run_gallery(PROGRAM, gallery::title_in_users_language(WINDOW_TITLE, WINDOW_TITLE_FR),
                                draw_gallery);
}

} // namespace gallery_necklaces
