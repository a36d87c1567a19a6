#include "platform/window_native.hpp"

#include <SDL_syswm.h>
#include <array>
#include <cstdio>
#include <cstdlib>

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

// The classic SDL waits on with no window where another program destroyed
// it (xdotool windowclose, a window manager's forced close), and its
// shutdown would then fail on the window that is gone. The X event comes as
// a window-system event, the one kind of them let into the queue.
int let_in_the_window_destroyed(const SDL_Event* event)
{
    if (event->type != SDL_SYSWMEVENT) {
        return 1;
    }
    const SDL_SysWMmsg* message = event->syswm.msg;
    const bool destroyed = message != nullptr && message->subsystem == SDL_SYSWM_X11 &&
                           message->event.xevent.type == DestroyNotify;
    return destroyed ? 1 : 0;
}

} // namespace platform
