// The screen as a window on a display, through SDL: the driver SDL may use
// is chosen first (driver_choice.hpp), from what surrounds the process
// (surroundings.hpp), and the signals that end a gallery are told from the
// window's own close request (signals.hpp).
#include "platform/screen.hpp"

#include <SDL_syswm.h>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "platform/driver_choice.hpp"
#include "platform/signals.hpp"
#include "platform/surroundings.hpp"

namespace platform {

namespace {

// The window's class on X11 and its app id on Wayland are the id of the
// program's desktop entry, which is how a dock finds the menu entry, and its
// icon, of a running window. Both SDLs read the class from the environment,
// and SDL2 and SDL3 under sdl12-compat the app id; a user who names any of
// these names them all.
void name_the_window(const char* program)
{
    constexpr std::array<const char*, 3> NAMES{"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS",
                                               "SDL_APP_ID"};
    for (const char* name : NAMES) {
        if (std::getenv(name) != nullptr) {
            return;
        }
    }
    std::array<char, 256> id{};
    std::snprintf(id.data(), id.size(), "%s.%s", NECKLACES_APP_ID, program);
    for (const char* name : NAMES) {
        setenv(name, id.data(), 0);
    }
}

// The program whose window is open, while it is. Where the display goes away
// under it, or another program destroys the window (sdl12-compat's SDL2
// then fails on the window that is gone), Xlib says so in its own words and
// ends the process with exit(1); this says it in the gallery's.
std::array<char, 64> open_window_of{};

extern "C" void say_the_window_is_gone()
{
    if (open_window_of[0] != '\0') {
        std::fprintf(stderr,
                     "%s: the window is gone: its display went away, or another program destroyed it\n",
                     open_window_of.data());
    }
}

// The classic SDL waits on with no window where another program destroyed
// it (xdotool windowclose, a window manager's forced close), and its
// shutdown would then fail on the window that is gone. The X event comes as
// a window-system event, the one kind of them let into the queue.
extern "C" int let_in_the_window_destroyed(const SDL_Event* event)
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

} // namespace

SDL_Surface* open_screen(int width, int height, int depth, const char* title, std::span<char> reason)
{
    reason[0] = '\0';
    const Surroundings around = read_surroundings();
    const DriverChoice choice = choose_video_driver(around);
    if (choice.refusal[0] != '\0') {
        std::snprintf(reason.data(), reason.size(), "%s", choice.refusal.data());
        return nullptr;
    }
    if (choice.driver != nullptr) {
        setenv("SDL_VIDEODRIVER", choice.driver, 1);
    }
    name_the_window(title);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        explain_sdls_failure(around, SDL_GetError(), reason);
        SDL_Quit();
        return nullptr;
    }
    std::array<char, 64> sdls_driver{};
    if (!choice.users &&
        SDL_VideoDriverName(sdls_driver.data(), static_cast<int>(sdls_driver.size())) != nullptr &&
        refuse_what_sdl_chose(around, sdls_driver.data(), reason)) {
        SDL_Quit();
        return nullptr;
    }
    note_ending_signals();
    SDL_WM_SetCaption(title, title);
    SDL_Surface* screen = SDL_SetVideoMode(width, height, depth, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (screen == nullptr) {
        explain_sdls_failure(around, SDL_GetError(), reason);
        SDL_Quit();
        return nullptr;
    }
    // SDL's queue holds some 128 events and drops what comes when it is full,
    // a key press too: a burst of mouse motion over the window of a program
    // that was stopped for a while can fill it. So the kinds of event the
    // canvas's wait drops are dropped as they come instead, and never take a
    // place in the queue.
    constexpr std::array<Uint8, 6> UNHEARD{SDL_ACTIVEEVENT,     SDL_KEYUP,         SDL_MOUSEMOTION,
                                           SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_VIDEORESIZE};
    for (const Uint8 type : UNHEARD) {
        SDL_EventState(type, SDL_IGNORE);
    }
    SDL_SetEventFilter(let_in_the_window_destroyed);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    static const bool said_at_exit = std::atexit(say_the_window_is_gone) == 0;
    if (said_at_exit) {
        std::snprintf(open_window_of.data(), open_window_of.size(), "%s", title);
    }
    return screen;
}

void close_screen()
{
    open_window_of[0] = '\0';
    SDL_Quit();
}

void fill_screen(SDL_Surface* screen, Uint32 colour)
{
    SDL_FillRect(screen, nullptr, colour);
}

void show_screen(SDL_Surface* screen)
{
    SDL_Flip(screen);
}

bool next_event(SDL_Event* event, std::span<char> reason)
{
    if (SDL_WaitEvent(event) > 0) {          // sdl12-compat fails with -1, the classic SDL with 0
        if (event->type == SDL_SYSWMEVENT) { // the window was destroyed
            std::exit(1);
        }
        return true;
    }
    std::snprintf(reason.data(), reason.size(), "%s", SDL_GetError());
    return false;
}

void end_if_signalled()
{
    const int signal = noted_signal();
    if (signal == 0) {
        return;
    }
    SDL_Quit();
    end_by_signal(signal);
}

} // namespace platform
