// How the canvas's SDL screen is opened, drawn on, shown and waited on, and
// how it ends. On this machine the screen is a window on a display (which of
// SDL's video drivers may open it, and why none can, is driver_choice.hpp's
// to say); in a page the screen is the page's canvas, which holds the pixels
// in memory only while the screen is locked and is painted only when the
// program yields to the browser.
#pragma once

#include <SDL.h>
#include <span>

namespace platform {

// Starts SDL and sets the video mode: width by height pixels of depth bits,
// program's screen; on a desktop a window titled title that carries the
// suite's icon and is known by the id of program's desktop entry. On failure
// returns nullptr with the reason, in the program's own words (and SDL's
// after them), in reason, and SDL shut down again.
SDL_Surface* open_screen(int width, int height, int depth, const char* program, const char* title,
                         std::span<char> reason);

// Shuts SDL down, releasing the screen. Harmless when nothing is open.
void close_screen();

// Fills the whole screen with one pixel value.
void fill_screen(SDL_Surface* screen, Uint32 colour);

// Shows the screen as it is now, so that the user sees every flip.
void show_screen(SDL_Surface* screen);

// Tells what surrounds the screen of a word just drawn: n letters, each 0 or
// 1. A page lists the words for a screen reader, in the order drawn; a
// window has no one to tell.
void tell_drawn_word(std::span<const int> letters, int n);

// The next event, waiting until one comes; false when the wait failed or can
// never end (no event can come to the user's driver that shows nothing), with
// the reason in reason, and then no event ever will.
bool next_event(SDL_Event* event, std::span<char> reason);

// Called on a close request. Where the request came from a signal (Ctrl-C,
// SIGTERM, a hang-up) rather than from the window, which happens where SDL
// draws in a terminal (signals.hpp), shuts SDL down, which gives the terminal
// back as it was, and ends the process by that signal; otherwise returns.
void end_if_signalled();

} // namespace platform
