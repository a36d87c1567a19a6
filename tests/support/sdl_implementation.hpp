// Which SDL 1.2 a gallery runs on: the classic one, or sdl12-compat over
// SDL2. The two keep different memory to the end, so leak checking is set up
// for the one that is really loaded.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace test_support {

inline const std::string CLASSIC_SDL = "classic-sdl-1.2";
inline const std::string SDL12_COMPAT = "sdl12-compat";

// The folder of the sdl12-compat libSDL, installed beside the classic one,
// that this test run is for (NECKLACES_SDL12_COMPAT, set by the build), or
// empty for the system's SDL.
std::string compat_folder();

// The implementation this test run is for: sdl12-compat beside the classic
// one, or the system's own.
std::string expected_sdl();

// The implementation process pid has loaded, read from its memory map:
// sdl12-compat when SDL2 is mapped beside libSDL-1.2, the classic one when
// libSDL-1.2 is mapped alone, empty when neither is.
std::string loaded_sdl(pid_t pid);

// The environment entries for a gallery on the run's implementation: the
// library path of sdl12-compat beside the classic one, and the leak checking of the
// sanitizer build.
std::vector<std::string> sdl_environment();

} // namespace test_support
