// The screen as a window on a display, through SDL: the driver SDL may use
// is chosen first (driver_choice.hpp), from what surrounds the process
// (surroundings.hpp); the signals that end a gallery are taken before SDL
// starts (signals.hpp); the window's names, icon and loss are
// window_native.hpp's.
#include "platform/screen.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/driver_choice.hpp"
#include "platform/signals.hpp"
#include "platform/surroundings.hpp"
#include "platform/window_native.hpp"

namespace platform {

namespace {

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
    say_nothing_at_exit();
    std::array<char, 256> sdl_says{};
    std::snprintf(sdl_says.data(), sdl_says.size(), "%s", SDL_GetError());
    SDL_Quit();
    ask_why_the_x_display_failed(surroundings);
    explain_sdls_failure(surroundings, sdl_says.data(), reason);
    return nullptr;
}

} // namespace

SDL_Surface* open_screen(int width, int height, int depth, const char* program, const char* title,
                         std::span<char> reason)
{
    reason[0] = '\0';
    take_ending_signals();
    // Kept beyond the opening: at exit, the display may be asked again (window_native.hpp).
    static Surroundings surroundings;
    surroundings = read_surroundings();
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
    if (surroundings.x_display != nullptr || surroundings.wayland_display != nullptr) {
        say_at_exit(program, &surroundings);
    }
    // Without the parachute, which would end a crash or SIGQUIT with an exit
    // status of its own, and ignore SIGALRM (signals.hpp).
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0) {
        return fail_to_open(surroundings, reason);
    }
    std::array<char, 64> sdls_driver{};
    SDL_VideoDriverName(sdls_driver.data(), static_cast<int>(sdls_driver.size()));
    if (!choice.named_by_user && refuse_what_sdl_chose(surroundings, sdls_driver.data(), reason)) {
        say_nothing_at_exit();
        SDL_Quit();
        return nullptr;
    }
    if (!draws_in_a_window(sdls_driver.data())) {
        give_back_before_ending();
    }
    SDL_WM_SetCaption(title, title);
    give_the_window_its_icon();
    // From before the window opens, for the keyboard at its first focus.
    SDL_SetEventFilter(filter_window_events);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_Surface* screen = SDL_SetVideoMode(width, height, depth, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (screen == nullptr) {
        return fail_to_open(surroundings, reason);
    }
    SDL_Event destroyed; // a window that SDL2 makes and destroys as it opens its own
    while (SDL_PeepEvents(&destroyed, 1, SDL_GETEVENT, SDL_SYSWMEVENTMASK) > 0) {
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
    say_at_exit(program, nullptr);
    return screen;
}

void close_screen()
{
    say_nothing_at_exit();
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

void tell_drawn_word(std::span<const int> /*letters*/, int /*n*/) {}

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
    std::snprintf(reason.data(), reason.size(), "the wait for a key failed: SDL says: %.150s",
                  SDL_GetError());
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
