// gallery_lyndon: the 30 Lyndon words of eight letters. The marking pass runs
// over all codes first; then every unmarked code is drawn in increasing
// order, the screen shown after every glyph, all on one page (a page holds
// 70).
#pragma once

#include "gallery/gallery.hpp"

namespace gallery_lyndon {

inline constexpr const char* PROGRAM = "gallery_lyndon";
inline constexpr int WORD_LENGTH = 8;
inline constexpr int MARK_CAPACITY = 10000; // one flag per code
inline constexpr int LETTER_CAPACITY = 100; // the word being drawn

// The level of red, green and blue of the palette's grey.
inline constexpr int GREY_LEVEL = 100;

// A black ring; a large black bead for letter 0, a small grey one for 1.
gallery::NecklaceStyle necklace_style(const gallery::Palette& palette);

// Rows of ten from the top left, seven rows to a page (the next page starts
// where the first did, on white), the screen shown after every glyph; placed
// at its start.
gallery::GalleryCursor start_cursor(const gallery::Palette& palette);

// On an open canvas: clears it, marks, draws the gallery, flips, waits. Call
// once per process: the mark table is zero only at start.
void draw_gallery();

// The whole program; returns the exit status.
int run();

} // namespace gallery_lyndon
