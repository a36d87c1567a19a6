#include "canvas/rasterisers.hpp"

#include <cstdlib>

namespace canvas {

namespace {

// Writes the pixel only when it lies on the canvas.
void plot(int x, int y, Colour colour)
{
    if (x >= 0 && x < CANVAS_WIDTH && y >= 0 && y < CANVAS_HEIGHT) {
        put_pixel(x, y, colour);
    }
}

// Walks a quarter of the circle from its bottom point (cx, cy + r) to the
// centre row, one column right or one row up at a time, whichever keeps the
// error e = (x - cx)^2 + (y - cy)^2 - r^2 nearer zero; a tie moves up. After
// every step it calls step(x, y, xl, ym), with the mirror column and row.
// Example (r = 4): (1, 4), (2, 4), (2, 3), (3, 3), (3, 2), (4, 2), (4, 1), (4, 0).
template <typename Step>
void walk_circle(int cx, int cy, int r, Step&& step)
{
    int x = cx;
    int y = cy + r;
    int e = 0;
    while (y > cy) {
        const int f = e + 2 * (x - cx) + 1; // error one column to the right
        const int g = e - 2 * (y - cy) + 1; // error one row up
        if (std::abs(f) < std::abs(g)) {
            x = x + 1;
            e = f;
        } else {
            y = y - 1;
            e = g;
        }
        step(x, y, 2 * cx - x, 2 * cy - y);
    }
}

} // namespace

void draw_circle(int cx, int cy, int r, Colour colour)
{
    plot(cx, cy + r, colour);
    plot(cx, cy - r, colour);
    walk_circle(cx, cy, r, [&](int x, int y, int xl, int ym) {
        plot(x, y, colour);
        plot(x, ym, colour);
        plot(xl, y, colour);
        plot(xl, ym, colour);
    });
    // Only radius 1 needs these two: its walk stops at the centre.
    plot(cx + r, cy, colour);
    plot(cx - r, cy, colour);
}

void fill_disc(int cx, int cy, int r, Colour colour)
{
    plot(cx, cy + r, colour);
    plot(cx, cy - r, colour);
    walk_circle(cx, cy, r, [&](int x, int y, int xl, int ym) {
        for (int column = xl; column <= x; ++column) {
            plot(column, y, colour);
        }
        for (int column = xl; column <= x; ++column) {
            plot(column, ym, colour);
        }
    });
    plot(cx + r, cy, colour);
    plot(cx - r, cy, colour);
}

// Steps along the longer axis; the shorter coordinate moves when the error,
// which starts at 0, reaches the longer distance, so it is truncated toward
// the start point rather than rounded.
// Example: (0, 0) to (10, 3) gives rows 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3.
void draw_line(int x0, int y0, int x1, int y1, Colour colour)
{
    put_pixel(x0, y0, colour);
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    const int sx = dx > 0 ? 1 : -1;
    const int sy = dy > 0 ? 1 : -1;
    const int ax = std::abs(dx);
    const int ay = std::abs(dy);
    int x = x0;
    int y = y0;
    if (dx == 0) {
        for (int k = 0; k < ay; ++k) {
            y += sy;
            put_pixel(x0, y, colour);
        }
    } else if (dy == 0) {
        for (int k = 0; k < ax; ++k) {
            x += sx;
            put_pixel(x, y0, colour);
        }
    } else if (ax == ay) {
        for (int k = 0; k < ax; ++k) {
            x += sx;
            y += sy;
            put_pixel(x, y, colour);
        }
    } else if (ax > ay) {
        int err = 0;
        for (int k = 0; k < ax; ++k) {
            err += ay;
            x += sx;
            if (err >= ax) {
                err -= ax;
                y += sy;
            }
            put_pixel(x, y, colour);
        }
    } else {
        int err = 0;
        for (int k = 0; k < ay; ++k) {
            err += ax;
            y += sy;
            if (err >= ay) {
                err -= ay;
                x += sx;
            }
            put_pixel(x, y, colour);
        }
    }
}

} // namespace canvas
