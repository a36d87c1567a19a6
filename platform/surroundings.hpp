// What the choice of SDL's video driver is made from (driver_choice.hpp), as
// this process finds it: its environment, its standard streams, the terminal
// database and the X server of the display SDL is to use.
#pragma once

#include "platform/driver_choice.hpp"

namespace platform {

// Reads the surroundings. An empty SDL_VIDEODRIVER is unset first, since the
// classic SDL and sdl12-compat do not take it alike. The texts point into the
// environment, so they hold until it changes. The X server of the display
// SDL is to use is asked whether it answers, in one round trip, noting a
// silence on standard error (driver_choice.hpp's X_NOTE_AFTER_MS and
// X_GIVE_UP_AFTER_MS).
Surroundings read_surroundings();

// Once SDL failed on the X display: asks its server again, whether it takes
// a client that brings no authorisation, why not, and whether it is still
// there.
void ask_why_the_x_display_failed(Surroundings& surroundings);

} // namespace platform
