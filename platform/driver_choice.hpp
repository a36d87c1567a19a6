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
// user names (SDL_VIDEODRIVER=dummy, say) is theirs, but where it cannot
// serve (x11 with no display, one that shows nothing and takes no key) the
// gallery says so rather than fail in SDL's words or wait for ever.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace platform {

// How the X server of a display met a request to open a connection.
enum class XServerAnswer : std::uint8_t {
    ANSWERS, // it replied
    NOBODY,  // nothing listens at its socket or port
    SILENT,  // something took the connection, or let it hang, and said nothing for X_GIVE_UP_AFTER_MS
    HUNG_UP, // it closed the connection without a word: a server going away (ssh -X's forwarding does too)
    UNKNOWN, // it could not be told, or was not asked
};

// A working X server answers within milliseconds, over a slow link within
// seconds: after X_NOTE_AFTER_MS of silence the user is told that the gallery
// still waits, and only after X_GIVE_UP_AFTER_MS is the display given up.
constexpr int X_NOTE_AFTER_MS = 3000;
constexpr int X_GIVE_UP_AFTER_MS = 30000;

// Values longer than this are shortened in a reason, so that what follows
// them is always read; a whole reason is at most REASON_LENGTH characters,
// so that with the program's own words before it a line of ours is at most
// 240 characters, which a terminal shows whole.
constexpr int SHOWN_VALUE_LENGTH = 40;
constexpr int REASON_LENGTH = 190;

// What the choice is made from. A variable that is unset or empty is nullptr,
// as SDL itself takes an empty one for unset.
struct Surroundings {
    const char* video_driver = nullptr;    // SDL_VIDEODRIVER
    const char* x_display = nullptr;       // DISPLAY
    const char* wayland_display = nullptr; // WAYLAND_DISPLAY
    bool in_a_terminal = false;            // standard input and output are both a terminal
    const char* term = nullptr;            // TERM
    bool term_known = false;               // TERM names an entry of the terminal database
    // At x_display's socket or its host's port; HUNG_UP too where it answered
    // and was gone once SDL failed on it.
    XServerAnswer x_server = XServerAnswer::UNKNOWN;
    // Asked only once SDL failed on the X display: it refuses a client that
    // brings no authorisation, so the cookie SDL gave it was refused too.
    bool x_wants_authorisation = false;
    const char* x_authority = nullptr; // XAUTHORITY
    // The X server's own reason for refusing a connection, as it said it;
    // empty where it took it, or said none.
    std::array<char, 81> x_says{};
};

struct DriverChoice {
    bool named_by_user = false;      // the user named SDL's video driver
    const char* driver = nullptr;    // the one driver SDL may try; nullptr: SDL's own choice
    bool shows_nothing = false;      // the user's driver has no window and takes no key (dummy)
    std::array<char, 256> refusal{}; // why SDL is not even started; empty when it may be
};

DriverChoice choose_video_driver(const Surroundings& surroundings);

// Whether the X display is the one SDL is to use, and so is asked whether it
// answers: with the x11 driver named, or with it alone named and no driver.
bool x_display_is_used(const Surroundings& surroundings);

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
bool refuse_what_sdl_chose(const Surroundings& surroundings, const char* sdls_driver, std::span<char> reason);

// The reason for SDL's failure, saying sdl_says after ours: where the user
// named no driver, or named x11, the display is the likely cause whatever SDL
// calls it.
void explain_sdls_failure(const Surroundings& surroundings, const char* sdl_says, std::span<char> reason);

// The reason a wait on the user's driver that shows nothing cannot end.
void explain_a_wait_that_cannot_end(const Surroundings& surroundings, std::span<char> reason);

// The reason the window did not open, where the display failed while it
// opened: it went away, or it refused a request and still answers.
void explain_a_display_gone(const Surroundings& surroundings, std::span<char> reason);

// value, or its first SHOWN_VALUE_LENGTH characters and "..."; empty for none.
std::array<char, SHOWN_VALUE_LENGTH + 4> shortened(const char* value);

} // namespace platform
