// Which video driver SDL may use, and the words for a window that cannot
// open, as functions of what the gallery finds around it: no environment is
// read and no display is asked here, so that every case can be tried without
// a display (surroundings.hpp reads what these are given).
//
// Where the user named no video driver, SDL falls back by itself from a
// display it cannot use to drivers that may show nothing to anyone: SDL2's
// and SDL3's offscreen and dummy drivers, and the classic SDL's terminal
// drivers, which start drawing, or fail, before the program hears of it. So
// the display the user named is the one driver SDL may try, and where none
// is named SDL chooses only where there is a terminal to draw in; the
// drivers that show nothing are refused once SDL has chosen. A driver the
// user names (SDL_VIDEODRIVER=dummy, say) is theirs.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace platform {

// Whether an X server listens at a display's socket or its host's port;
// UNKNOWN where it could not be told, or was not asked.
enum class Answer : std::uint8_t { ANSWERS, SILENT, UNKNOWN };

// What the choice is made from. A variable that is unset or empty is nullptr,
// as SDL itself takes an empty one for unset.
struct Surroundings {
    const char* video_driver = nullptr;    // SDL_VIDEODRIVER
    const char* x_display = nullptr;       // DISPLAY
    const char* wayland_display = nullptr; // WAYLAND_DISPLAY
    bool in_a_terminal = false;            // standard input and output are both a terminal
    const char* term = nullptr;            // TERM
    bool term_known = false;               // TERM names an entry of the terminal database
    Answer x_answers = Answer::UNKNOWN;    // at x_display's socket or its host's port
};

struct DriverChoice {
    bool users = false;              // the user named SDL's video driver
    const char* driver = nullptr;    // the one driver SDL may try; nullptr: SDL's own choice
    std::array<char, 192> refusal{}; // why SDL is not even started; empty when it may be
};

DriverChoice choose_video_driver(const Surroundings& around);

// The path of the socket that an X server of a local display (":N", ":N.S",
// "unix:N") listens at, as Xlib would connect to it: ":12.0" gives
// "/tmp/.X11-unix/X12". False, with path empty, for a display on another host
// and for any other form, which are left to SDL.
bool local_x_socket(const char* display, std::span<char> path);

// The host and the TCP port that an X server of a display on a host
// ("host:N", "host:N.S", the host a name or an IPv4 address) listens at:
// "127.0.0.1:5" gives "127.0.0.1" and 6005. False, with host empty, for a
// local display and for any other form.
bool remote_x_port(const char* display, std::span<char> host, int& port);

// Once SDL has started by its own choice of sdls_driver: where that is a
// driver that shows nothing, or a terminal while a display was named, says
// why that is no window and returns true.
bool refuse_what_sdl_chose(const Surroundings& around, const char* sdls_driver, std::span<char> reason);

// The reason for SDL's failure, saying sdl_says after ours: where the user
// named no driver, the display is the likely cause whatever SDL calls it.
void explain_sdls_failure(const Surroundings& around, const char* sdl_says, std::span<char> reason);

} // namespace platform
