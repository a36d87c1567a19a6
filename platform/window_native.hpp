// What surrounds a gallery's window on this machine, beside the SDL calls
// that open it (screen_native.cpp): the names and the icon it is known by,
// what is said when it goes away under the gallery, and which of the window
// system's events get into SDL's queue.
#pragma once

#include <SDL.h>

#include "platform/driver_choice.hpp"

namespace platform {

// Names the window of program after its desktop entry, for SDL to read from
// the environment as it opens it (window_identity_native.cpp).
void name_the_window(const char* program);

// Gives the window to be opened the suite's icon (window_identity_native.cpp).
void give_the_window_its_icon();

// What the gallery says at exit, last, in case the display goes away, or
// the window is destroyed, and Xlib ends the process: while the window
// opens (opening, what surrounds it), why it did not open, the display asked
// again; once it is open (opening nullptr), that it is gone; nothing once it
// is closed, or where the gallery fails in its own words
// (window_loss_native.cpp).
void say_at_exit(const char* program, const Surroundings* opening);
void say_nothing_at_exit();

// The event filter that lets into SDL's queue, of the window system's own
// events, only the X event of a destroyed window, and no press of a key held
// down from before the window had the focus (window_loss_native.cpp).
extern "C" int filter_window_events(const SDL_Event* event);

} // namespace platform
