// gallery_lyndon: the 30 Lyndon words of eight letters. The marking pass runs
// over all codes first; then every unmarked code is drawn in increasing
// order, the screen shown after every glyph, with a page turn when a page of
// 70 is full.
#pragma once

#include "gallery/gallery.hpp"

namespace gallery_lyndon {

inline constexpr const char* PROGRAM = "gallery_lyndon";
inline constexpr int WORD_LENGTH = 8;
inline constexpr int MARK_CAPACITY = 10000; // one flag per code
inline constexpr int LETTER_CAPACITY = 100; // the word being drawn

// The grey of the palette: (100, 100, 100).
inline constexpr int GREY_LEVEL = 100;

// Ring 29 in black; letter 0 a black bead of 6, letter 1 a grey bead of 4.
gallery::NecklaceStyle necklace_style(const gallery::Palette& palette);

// From (49, 49) in steps of 78, ten to a row, seven rows to a page (a page
// turns when y passes 571 and goes on at (49, 49) on white), a flip per glyph.
gallery::GalleryCursor start_cursor(const gallery::Palette& palette);

// On an open canvas: clears it, marks, draws the gallery, flips, waits. Call
// once per process: the mark table is zero only at start.
void draw_gallery();

// The whole program; returns the exit status.
int run();

} // namespace gallery_lyndon
