// The necklace glyph (a ring with one bead per letter) and the cursor that
// lays glyphs out in rows and turns pages.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "canvas/canvas.hpp"

namespace gallery {

// 2 pi as the galleries' bead angles use it.
inline constexpr double TWO_PI = 6.283185307179586;

enum class AngleRule : std::uint8_t {
    ANGLE_COMPUTED,    // bead k at (k * 2 pi) / n, in double
    ANGLE_ACCUMULATED, // a single-precision running sum of 2 pi / n
};

// The colours of a gallery, mapped once the canvas is open.
struct Palette {
    canvas::Colour white; // the page
    canvas::Colour black;
    canvas::Colour grey; // the gallery's own shade
};

// White, black, and the grey (level, level, level).
Palette map_palette(int grey_level);

// How one glyph looks.
struct NecklaceStyle {
    // The radius of the ring, and of the circle the bead centres lie on.
    int ring_radius;
    canvas::Colour ring_colour;
    // The bead of each letter, indexed by the letter.
    std::array<int, 2> bead_radius;
    std::array<canvas::Colour, 2> bead_colour;
    AngleRule angle_rule;
};

// Where the next glyph goes, when the screen is shown and when pages turn.
struct GalleryCursor {
    // Centre of the next glyph, set by at_start and moved by advance_cursor.
    int x = 0;
    int y = 0;
    // Centre of the first glyph.
    int start_x;
    int start_y;
    // Between neighbouring centres, across a row and down to the next.
    int step;
    // A row ends when the advanced x is greater; the next starts at wrap_x.
    int wrap_limit;
    int wrap_x;
    // A page turns when y is greater (none: no paging); the new page starts
    // at (page_x, page_y), cleared to page_colour.
    std::optional<int> page_limit;
    int page_x;
    int page_y;
    canvas::Colour page_colour;
    // Show the screen after every glyph, not only at page turns and the end.
    bool flip_each;
};

// Draws the ring around (cx, cy), then bead k of letters[k] for k = 0 .. n-1:
// bead 0 at three o'clock, the others counter-clockwise, each centre truncated
// toward zero. Shows nothing and moves no cursor.
// Example (ring 45, six beads): bead 1 lies at (cx + 22, cy - 39).
void draw_necklace(const NecklaceStyle& style, int cx, int cy, std::span<const int> letters, int n);

// The cursor placed on its first glyph, at (start_x, start_y).
GalleryCursor at_start(GalleryCursor cursor);

// Called once after every glyph: shows the screen when flip_each is set, moves
// one step right or to the next row, and when y has passed the page limit
// shows the page, waits for a key, clears the screen and goes to the page
// position.
void advance_cursor(GalleryCursor& cursor);

// A gallery program from start to end: opens program's window titled title,
// runs draw (which ends with the final flip and wait) and shuts SDL down.
// When the window cannot be opened, or a wait for a key fails, it prints why
// on standard error and returns 1; otherwise 0.
int run_gallery(const char* program, const char* title, void (*draw)());

// Of a window's title in English and in French (its desktop entry's Name and
// Name[fr]), the one in the language that the user's locale picks, as the
// desktop's menus pick: the first of LANGUAGE's languages (separated by
// colons), then of LC_ALL, LC_MESSAGES or LANG, that is English or French;
// English in the C locale, where LANGUAGE is not read.
const char* title_in_users_language(const char* english, const char* french);

} // namespace gallery
