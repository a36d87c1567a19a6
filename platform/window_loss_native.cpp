#include "platform/window_native.hpp"

#include <SDL_syswm.h>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// What the gallery says at exit while its window opens and while it is
// open, in case the display goes away under it, or another program destroys
// the window (sdl12-compat's SDL2 then fails on the window that is gone):
// Xlib says so in its own words and ends the process with exit(1), and this
// says it in the gallery's, last.
std::array<char, 512> said_at_exit{};

extern "C" void say_what_ended_the_window()
{
    std::fputs(said_at_exit.data(), stderr);
}

} // namespace

void say_at_exit(const char* line)
{
    static const bool registered = std::atexit(say_what_ended_the_window) == 0;
    if (registered) {
        std::snprintf(said_at_exit.data(), said_at_exit.size(), "%s", line);
    }
}

void say_nothing_at_exit()
{
    said_at_exit[0] = '\0';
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
    return message != nullptr && message->subsystem == SDL_SYSWM_X11 &&
                   message->event.xevent.type == DestroyNotify
               ? 1
               : 0;
}

} // namespace platform
