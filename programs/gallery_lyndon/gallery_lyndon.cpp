/*
 * Strikes out the eight-bit codes that are not Lyndon words, then draws the rest. run passes
 * draw_gallery to run_gallery; the marking pass fills the static mark table that the loop then
 * reads, and each code kept is decoded into one shared letter array, drawn, and followed by a
 * cursor step.
 */
#include "programs/gallery_lyndon/gallery_lyndon.hpp"

#include <array>

#include "words/binary_words.hpp"
#include "words/moebius.hpp"

namespace gallery_lyndon {

namespace {
// The window's title: its menu entry's name, which the build gives.
constexpr const char* WINDOW_TITLE = NECKLACES_WINDOW_TITLE;
constexpr const char* WINDOW_TITLE_FR = NECKLACES_WINDOW_TITLE_FR;
std::array<int, MARK_CAPACITY> marks;     // one flag per code, zero at start
std::array<int, LETTER_CAPACITY> letters; // the word being drawn, letter k = bit k
} // namespace

gallery::NecklaceStyle necklace_style(const gallery::Palette& palette)
{
    return {.ring_radius = 29,
            .ring_colour = palette.black,
            .bead_radius = {6, 4},
            .bead_colour = {palette.black, palette.grey},
            .angle_rule = gallery::AngleRule::ANGLE_COMPUTED};
}

gallery::GalleryCursor start_cursor(const gallery::Palette& palette)
{
    // Columns run from x = 49 to 49 + 9 * 78 = 751, as 829 would pass 771, and rows from y = 49 to
    // 517. Thirty words take three full rows.
    return gallery::at_start({.start_x = 49,
                              .start_y = 49,
                              .step = 78,
                              .wrap_limit = 771,
                              .wrap_x = 49,
                              .page_limit = 571,
                              .page_x = 49,
                              .page_y = 49,
                              .page_colour = palette.white,
                              .flip_each = true});
}

void draw_gallery()
{
    const gallery::Palette palette = gallery::map_palette(GREY_LEVEL);
    canvas::clear_canvas(palette.white);
    // 2^8 = 256 codes, one mark each; the table's 10000 entries would hold words of up to 13
    // letters.
    const int code_count = words::ipow(2, WORD_LENGTH);
    const gallery::NecklaceStyle style = necklace_style(palette);
    gallery::GalleryCursor cursor = start_cursor(palette);
    // Being least in its class is not enough to stay unmarked: 17 (00010001) comes back after four
    // turns, so it is no Lyndon word, while 1 (00000001) is one.
    words::mark_non_lyndon(WORD_LENGTH, code_count, marks);
    for (words::WordCode code = 0; code < code_count; ++code) {
        if (marks[code] != 0) {
            continue;
        }
        // Bit 0 comes first: code 1 gives the letter 1, then seven 0s, hence one small grey bead
        // and seven large black ones.
        words::decode_code(code, WORD_LENGTH, letters);
        gallery::draw_necklace(style, cursor.x, cursor.y, letters, WORD_LENGTH);
        gallery::advance_cursor(cursor);
    }
    canvas::flip_canvas();
    canvas::wait_key_or_quit();
}

int run()
{
    return gallery::run_gallery(PROGRAM, gallery::title_in_users_language(WINDOW_TITLE, WINDOW_TITLE_FR),
                                draw_gallery);
}

} // namespace gallery_lyndon
