// gallery_balanced: the 26 necklaces of ten beads, five of each kind. The
// arrangements of five 0s and five 1s are listed in lexicographic order,
// every rotation of an earlier one is struck out, and the rest are drawn in
// list order, all on one page; the screen is shown once, at the end.
#pragma once

#include "gallery/gallery.hpp"

namespace gallery_balanced {

inline constexpr const char* PROGRAM = "gallery_balanced";
inline constexpr int BALANCED_ZEROS = 5;
inline constexpr int BALANCED_ONES = 5;
inline constexpr int ANAGRAM_LIST_CAPACITY = 50000; // codes of the arrangements
inline constexpr int MARK_CAPACITY = 50000;         // one flag per list entry
inline constexpr int LETTER_CAPACITY = 20;          // each of the two letter arrays

// The level of red, green and blue of the palette's grey.
inline constexpr int GREY_LEVEL = 100;

// A black ring; the bead radius grows with the letter, grey for 0 and black
// for 1; bead angles summed in single precision.
gallery::NecklaceStyle necklace_style(const gallery::Palette& palette);

// Rows of seven, four rows to the first page; a later page starts higher and
// further right than the first, on white; the screen shown only when a page
// is full. Placed at its start.
gallery::GalleryCursor start_cursor(const gallery::Palette& palette);

// On an open canvas: clears it, lists and reduces the arrangements, draws the
// gallery, flips, waits.
void draw_gallery();

// The whole program; returns the exit status.
int run();

} // namespace gallery_balanced
