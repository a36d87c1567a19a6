#include "platform/screen.hpp"

#include <array>

namespace platform {

// SDL's queue holds some 128 events and drops what comes when it is full, a
// key press too: a burst of mouse motion over the window of a program that
// was stopped for a while can fill it. So the kinds of event the wait drops
// are dropped as they come instead, and never take a place in the queue.
void hold_screen(SDL_Surface* /*screen*/)
{
    constexpr std::array<Uint8, 7> UNHEARD{SDL_ACTIVEEVENT,     SDL_KEYUP,         SDL_MOUSEMOTION,
                                           SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_SYSWMEVENT,
                                           SDL_VIDEORESIZE};
    for (const Uint8 type : UNHEARD) {
        SDL_EventState(type, SDL_IGNORE);
    }
}

void fill_screen(SDL_Surface* screen, Uint32 colour)
{
    SDL_FillRect(screen, nullptr, colour);
}

void show_screen(SDL_Surface* screen)
{
    SDL_Flip(screen);
}

bool next_event(SDL_Event* event)
{
    return SDL_WaitEvent(event) != 0;
}

} // namespace platform
