// The one window of a graphical program: an 800 by 600 surface of 32-bit
// pixels through SDL 1.2, its colours, single pixels, showing the surface and
// waiting for a key press or a close request.
#pragma once

#include <cstdint>

namespace canvas {

inline constexpr int CANVAS_WIDTH = 800;  // x runs from 0 to 799
inline constexpr int CANVAS_HEIGHT = 600; // y runs from 0 to 599, downward
inline constexpr int CANVAS_DEPTH = 32;   // bits per pixel asked of the video mode

// A pixel value in the screen's own format, as map_colour gives it.
using Colour = std::uint32_t;

// Opens program's window, titled title (a name for people, as its menu entry
// has it). On failure returns false, with the reason left in canvas_error()
// and SDL shut down again.
bool canvas_open(const char* program, const char* title);

// Why canvas_open or a wait failed: the gallery's own words, and SDL's after
// them.
const char* canvas_error();

// Shuts SDL down, releasing the window. Harmless when nothing is open.
void canvas_close();

// The screen's pixel value for an 8-bit red, green and blue.
Colour map_colour(int red, int green, int blue);

// Fills the whole surface; nothing is shown until the next flip.
void clear_canvas(Colour colour);

// Shows the surface as it is now; drawing on it goes on accumulating.
void flip_canvas();

// One pixel on the canvas, 0 <= x < CANVAS_WIDTH and 0 <= y < CANVAS_HEIGHT.
// Callers keep to that: the release build tests nothing, and a debug build
// asserts it.
void put_pixel(int x, int y, Colour colour);
Colour get_pixel(int x, int y);

// Blocks until a key is pressed or the window is asked to close, whichever
// comes first; every other event is dropped. While it waits, a window that is
// uncovered is shown again. A close request that came from a signal (Ctrl-C,
// SIGTERM, a hang-up) ends the process by that signal. When SDL's wait
// fails, this wait and every later one return at once, and
// canvas_wait_failed() tells so.
void wait_key_or_quit();
bool canvas_wait_failed();

// Called after every flip with the context given, for tests that watch what
// the window is shown; none by default.
using FlipObserver = void (*)(void* context);
void set_flip_observer(FlipObserver observer, void* context = nullptr);

} // namespace canvas
