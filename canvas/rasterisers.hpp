// Integer rasterisers on the canvas: circle outline, filled disc, line.
#pragma once

#include "canvas/canvas.hpp"

namespace canvas {

// The outline of radius r >= 0 around (cx, cy); pixels off the canvas are
// skipped one by one, so the centre may lie anywhere.
void draw_circle(int cx, int cy, int r, Colour colour);

// The disc of radius r >= 0 around (cx, cy), clipped pixel by pixel.
void fill_disc(int cx, int cy, int r, Colour colour);

// The segment from (x0, y0) to (x1, y1), both on the canvas; nothing is clipped.
void draw_line(int x0, int y0, int x1, int y1, Colour colour);

} // namespace canvas
