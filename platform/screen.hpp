// How the canvas's SDL screen is drawn on, shown and waited on. A window on
// this machine is an ordinary SDL surface; a page's canvas holds the pixels
// in memory only while the screen is locked and is painted only when the
// program yields to the browser.
#pragma once

#include <SDL.h>

namespace platform {

// Called once the video mode is set, before anything is drawn. From then on
// the events that the canvas's wait drops anyway (the mouse, key releases,
// focus) may not be queued at all.
void hold_screen(SDL_Surface* screen);

// Fills the whole screen with one pixel value.
void fill_screen(SDL_Surface* screen, Uint32 colour);

// Shows the screen as it is now, so that the user sees every flip.
void show_screen(SDL_Surface* screen);

// The next event, waiting until one comes; false when the wait failed, and
// then no event ever will.
bool next_event(SDL_Event* event);

} // namespace platform
