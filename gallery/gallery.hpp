// The necklace glyph (a ring with one bead per letter) and the cursor that
// lays glyphs out in rows and turns pages.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "canvas/canvas.hpp"

namespace gallery {

// 2 pi as the galleries' bead angles use it.
inline constexpr double TWO_PI = 6.283185307179586;

enum class AngleRule {
    ANGLE_COMPUTED,    // bead k at (k * 2 pi) / n, in double
    ANGLE_ACCUMULATED, // a single-precision running sum of 2 pi / n
};
using enum AngleRule;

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
    int ring_radius; // the ring, and the circle the bead centres lie on
    canvas::Colour ring_colour;
    std::array<int, 2> bead_radius;            // indexed by the letter
    std::array<canvas::Colour, 2> bead_colour; // indexed by the letter
    AngleRule angle_rule;
};

// Where the next glyph goes, when the screen is shown and when pages turn.
struct GalleryCursor {
    int x; // centre of the next glyph
    int y;
    int start_x; // centre of the first glyph
    int start_y;
    int step;                      // between neighbouring centres, across and down
    int wrap_limit;                // a row ends when the advanced x is greater
    int wrap_x;                    // x of the first glyph of every new row
    std::optional<int> page_limit; // a page turns when y is greater; none: no paging
    int page_x;                    // centre of the first glyph on a new page
    int page_y;
    canvas::Colour page_colour; // the screen is cleared to it at a page turn
    bool flip_each;             // show the screen after every glyph
};

// Draws the ring around (cx, cy), then bead k of letters[k] for k = 0 .. n-1:
// bead 0 at three o'clock, the others counter-clockwise, each centre truncated
// toward zero. Shows nothing and moves no cursor.
// Example (ring 45, six beads): bead 1 lies at (cx + 22, cy - 39).
void draw_necklace(const NecklaceStyle& style, int cx, int cy, std::span<const int> letters, int n);

// Called once after every glyph: shows the screen when flip_each is set, moves
// one step right or to the next row, and when y has passed the page limit
// shows the page, waits for a key, clears the screen and goes to the page
// position.
void advance_cursor(GalleryCursor& cursor);

} // namespace gallery

namespace gallery {

// A gallery program from start to end: opens the window titled with the
// program's name, runs draw (which ends with the final flip and wait) and
// shuts SDL down. When the window cannot be opened it prints SDL's reason on
// standard error and returns 1; otherwise 0.
int run_gallery(const char* program, void (*draw)());

} // namespace gallery
