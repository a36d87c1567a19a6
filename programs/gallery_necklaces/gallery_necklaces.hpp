// gallery_necklaces: the 14 necklaces of six beads, drawn as the necklace
// sweep reaches each least code, the screen shown after every glyph.
#pragma once

#include "gallery/gallery.hpp"

namespace gallery_necklaces {

inline constexpr const char* PROGRAM = "gallery_necklaces";
inline constexpr int WORD_LENGTH = 6;
inline constexpr int MARK_CAPACITY = 10000; // one flag per code
inline constexpr int LETTER_CAPACITY = 100; // the word being drawn

// The level of red, green and blue of the palette's grey.
inline constexpr int GREY_LEVEL = 150;

// A black ring; a small grey bead for letter 0, a larger black one for 1.
gallery::NecklaceStyle necklace_style(const gallery::Palette& palette);

// Rows of seven from the top left, no paging, the screen shown after every
// glyph; placed at its start.
gallery::GalleryCursor start_cursor(const gallery::Palette& palette);

// On an open canvas: clears it, draws the gallery, flips, waits. Call once
// per process: the mark table is zero only at start.
void draw_gallery();

// The whole program; returns the exit status.
int run();

} // namespace gallery_necklaces
