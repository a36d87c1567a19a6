// What the choice of SDL's video driver is made from (driver_choice.hpp), as
// this process finds it: its environment, its standard streams, the terminal
// database and the socket of a local X server.
#pragma once

#include "platform/driver_choice.hpp"

namespace platform {

// Reads the surroundings. An empty SDL_VIDEODRIVER is unset first, since the
// classic SDL and sdl12-compat do not take it alike. The texts point into the
// environment, so they hold until it changes.
Surroundings read_surroundings();

} // namespace platform
