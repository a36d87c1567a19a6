#include "platform/window_native.hpp"

#include <SDL_syswm.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/surroundings.hpp"

namespace platform {

namespace {

// What the gallery says at exit while its window opens and while it is
// open, in case the display goes away under it, or another program destroys
// the window (sdl12-compat's SDL2 then fails on the window that is gone), or
// the server refuses a request of the window's opening: Xlib says so in its
// own words and ends the process with exit(1), and this says it in the
// gallery's, last.
const char* ending_program = nullptr;
const Surroundings* while_opening = nullptr;

extern "C" void say_what_ended_the_window()
{
    if (ending_program == nullptr) {
        return;
    }
    std::array<char, 256> why{{"the window is gone: its display went away, or another program destroyed it"}};
    if (while_opening != nullptr) {
        Surroundings now = *while_opening; // only a display that no longer answers went away
        ask_why_the_x_display_failed(now);
        explain_a_display_gone(now, why);
    }
    std::fprintf(stderr, "%s: %s%s\n", ending_program,
                 while_opening != nullptr ? "cannot open the window: " : "", why.data());
}

} // namespace

void say_at_exit(const char* program, const Surroundings* opening)
{
    static const bool registered = std::atexit(say_what_ended_the_window) == 0;
    ending_program = registered ? program : nullptr;
    while_opening = opening;
}

void say_nothing_at_exit()
{
    ending_program = nullptr;
}

// Of the window system's events only a destroyed window's gets in: the
// classic SDL would wait on with no window (xdotool windowclose, a window
// manager's forced close) and fail on it at shutdown. The keys that the X
// server holds down (the keyboard at the focus, then each key down and up)
// keep out a press of a key already down: the server's repeat of a key held
// from before the focus, which sdl12-compat's SDL2 takes for a press.
int filter_window_events(const SDL_Event* event)
{
    static std::array<bool, 256> x_key_down{};
    static bool press_repeats_a_held_key = false;
    if (event->type == SDL_KEYDOWN) {
        return std::exchange(press_repeats_a_held_key, false) ? 0 : 1;
    }
    if (event->type != SDL_SYSWMEVENT) {
        return 1;
    }
    const SDL_SysWMmsg* message = event->syswm.msg;
    if (message == nullptr || message->subsystem != SDL_SYSWM_X11) {
        return 0;
    }
    const XEvent& x = message->event.xevent;
    if (x.type == KeymapNotify) { // its first byte, for keycodes 0 to 7, names no key
        for (unsigned code = 0; code < x_key_down.size(); ++code) {
            x_key_down[code] = ((x.xkeymap.key_vector[code / 8] >> (code % 8)) & 1) != 0;
        }
    } else if (x.type == KeyPress || x.type == KeyRelease) {
        const unsigned code = x.xkey.keycode & 0xFFU; // a byte on the wire
        press_repeats_a_held_key = x.type == KeyPress && x_key_down[code];
        x_key_down[code] = x.type == KeyPress;
    }
    return x.type == DestroyNotify ? 1 : 0;
}

} // namespace platform
