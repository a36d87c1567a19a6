// gallery_balanced: the 26 necklaces of ten beads, five of each kind. The
// arrangements of five 0s and five 1s are listed in lexicographic order,
// every rotation of an earlier one is struck out, and the rest are drawn in
// list order; the screen is shown only when a page is full and at the end.
#pragma once

#include "gallery/gallery.hpp"

namespace gallery_balanced {

inline constexpr const char* PROGRAM = "gallery_balanced";
inline constexpr int BALANCED_ZEROS = 5;
inline constexpr int BALANCED_ONES = 5;
inline constexpr int ANAGRAM_LIST_CAPACITY = 50000; // codes of the arrangements
inline constexpr int MARK_CAPACITY = 50000;         // one flag per list entry
inline constexpr int LETTER_CAPACITY = 20;          // each of the two letter arrays

// The grey of the palette: (100, 100, 100).
inline constexpr int GREY_LEVEL = 100;

// Ring 42 in black; bead radius 2 * letter + 5, grey for 0 and black for 1;
// bead angles summed in single precision.
gallery::NecklaceStyle necklace_style(const gallery::Palette& palette);

// From (52, 122) in steps of 114, seven to a row; a page turns when y passes
// 516 and goes on at (72, 72) on white; no flip per glyph.
gallery::GalleryCursor start_cursor(const gallery::Palette& palette);

// On an open canvas: clears it, lists and reduces the arrangements, draws the
// gallery, flips, waits.
void draw_gallery();

// The whole program; returns the exit status.
int run();

} // namespace gallery_balanced
