// The screen as a window on a display, through SDL: the driver SDL may use
// is chosen first (driver_choice.hpp), from what surrounds the process
// (surroundings.hpp), and the signals that end a gallery are told from the
// window's own close request (signals.hpp).
#include "platform/screen.hpp"

#include <SDL_syswm.h>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/driver_choice.hpp"
#include "platform/signals.hpp"
#include "platform/surroundings.hpp"
#include "platform/window_icon.hpp"

namespace platform {

namespace {

// The window's class on X11 and its app id on Wayland are the id of the
// program's desktop entry, which is how a dock finds the menu entry, and its
// icon, of a running window. Both SDLs read the class from the environment,
// SDL2 and SDL3 under sdl12-compat the app id, each SDL from the variables it
// knows: a name the user gave one of them is kept, and the others still name
// the window, so that an SDL that does not know the user's names it after
// the entry rather than the binary.
void name_the_window(const char* program)
{
    constexpr std::array<const char*, 3> NAMES{"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS",
                                               "SDL_APP_ID"};
    std::array<char, 256> id{};
    std::snprintf(id.data(), id.size(), "%s.%s", NECKLACES_APP_ID, program);
    for (const char* name : NAMES) {
        setenv(name, id.data(), 0);
    }
}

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

template <typename... Values>
void say_at_exit(const char* format, Values... values)
{
    static const bool registered = std::atexit(say_what_ended_the_window) == 0;
    if (registered) {
        std::snprintf(said_at_exit.data(), said_at_exit.size(), format, values...);
    }
}

// The drivers that draw in a window of a display; any other draws in a
// terminal or a console, or nowhere.
bool draws_in_a_window(const char* sdls_driver)
{
    return std::strcmp(sdls_driver, "x11") == 0 || std::strcmp(sdls_driver, "wayland") == 0;
}

// Why no event can come to a wait on the user's driver that shows nothing;
// empty for any other.
std::array<char, 256> wait_cannot_end{};

// SDL shut down again after a failure, and why it failed in reason.
SDL_Surface* fail_to_open(Surroundings& surroundings, std::span<char> reason)
{
    said_at_exit[0] = '\0';
    std::array<char, 256> sdl_says{};
    std::snprintf(sdl_says.data(), sdl_says.size(), "%s", SDL_GetError());
    SDL_Quit();
    ask_why_the_x_display_failed(surroundings);
    explain_sdls_failure(surroundings, sdl_says.data(), reason);
    return nullptr;
}

// The suite's icon, for a task bar that does not find the window's menu
// entry; opaque where its alpha is at least half, as the mask that the
// classic SDL takes says.
void give_the_window_its_icon()
{
    static std::array<std::uint32_t, WINDOW_ICON.size()> pixels = WINDOW_ICON;
    std::array<Uint8, WINDOW_ICON.size() / 8> mask{};
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] >> 24U >= 0x80U) {
            mask[i / 8] |= static_cast<Uint8>(0x80U >> (i % 8));
        }
    }
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceFrom(pixels.data(), WINDOW_ICON_SIZE, WINDOW_ICON_SIZE, 32, WINDOW_ICON_SIZE * 4,
                                 0x00ff0000U, 0x0000ff00U, 0x000000ffU, 0xff000000U);
    if (icon != nullptr) {
        SDL_WM_SetIcon(icon, mask.data());
        SDL_FreeSurface(icon);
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

SDL_Surface* open_screen(int width, int height, int depth, const char* program, const char* title,
                         std::span<char> reason)
{
    reason[0] = '\0';
    take_ending_signals();
    Surroundings surroundings = read_surroundings();
    const DriverChoice choice = choose_video_driver(surroundings);
    if (choice.refusal[0] != '\0') {
        std::snprintf(reason.data(), reason.size(), "%s", choice.refusal.data());
        return nullptr;
    }
    if (choice.driver != nullptr) {
        setenv("SDL_VIDEODRIVER", choice.driver, 1);
    }
    wait_cannot_end[0] = '\0';
    if (choice.shows_nothing) {
        explain_a_wait_that_cannot_end(surroundings, wait_cannot_end);
    }
    name_the_window(program);
    std::array<char, 256> gone{};
    explain_a_display_gone(surroundings, gone);
    say_at_exit("%s: cannot open the window: %s\n", program, gone.data());
    // Without the parachute, which would end a crash or SIGQUIT with an exit
    // status of its own, and ignore SIGALRM (signals.hpp).
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0) {
        return fail_to_open(surroundings, reason);
    }
    std::array<char, 64> sdls_driver{};
    SDL_VideoDriverName(sdls_driver.data(), static_cast<int>(sdls_driver.size()));
    if (!choice.named_by_user && refuse_what_sdl_chose(surroundings, sdls_driver.data(), reason)) {
        said_at_exit[0] = '\0';
        SDL_Quit();
        return nullptr;
    }
    if (!draws_in_a_window(sdls_driver.data())) {
        give_back_before_ending();
    }
    SDL_WM_SetCaption(title, title);
    give_the_window_its_icon();
    SDL_Surface* screen = SDL_SetVideoMode(width, height, depth, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (screen == nullptr) {
        return fail_to_open(surroundings, reason);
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
    say_at_exit("%s: the window is gone: its display went away, or another program destroyed it\n", program);
    return screen;
}

void close_screen()
{
    said_at_exit[0] = '\0';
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
    if (wait_cannot_end[0] != '\0' && SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_PumpEvents();
        if (SDL_PeepEvents(event, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) == 0) {
            std::snprintf(reason.data(), reason.size(), "%s", wait_cannot_end.data());
            return false;
        }
    }
    if (SDL_WaitEvent(event) > 0) {          // sdl12-compat fails with -1, the classic SDL with 0
        if (event->type == SDL_SYSWMEVENT) { // the window was destroyed
            std::exit(1);
        }
        return true;
    }
    std::snprintf(reason.data(), reason.size(), "the wait for a key failed: SDL says: %s", SDL_GetError());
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
