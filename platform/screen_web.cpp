#include "platform/screen.hpp"

#include <emscripten.h>

namespace platform {

namespace {
// How long the wait for an event sleeps between looks at the queue.
constexpr int WAIT_POLL_MS = 10;
} // namespace

// The screen stays locked, so that its pixels stay in memory, but for the
// moment of each fill and each flip.
void hold_screen(SDL_Surface* screen)
{
    SDL_LockSurface(screen);
}

// The browser's SDL fills the page's canvas itself, and locking takes the
// canvas back into memory.
void fill_screen(SDL_Surface* screen, Uint32 colour)
{
    SDL_UnlockSurface(screen);
    SDL_FillRect(screen, nullptr, colour);
    SDL_LockSurface(screen);
}

// Unlocking puts the pixels in the page's canvas; the page is painted when
// the program yields to the browser, as it does here.
void show_screen(SDL_Surface* screen)
{
    SDL_UnlockSurface(screen);
    SDL_LockSurface(screen);
    emscripten_sleep(0);
    SDL_Flip(screen);
}

// The browser's SDL cannot block: the queue is polled, and the page gets on
// with its work while the queue is empty.
bool next_event(SDL_Event* event)
{
    while (SDL_PollEvent(event) == 0) {
        emscripten_sleep(WAIT_POLL_MS);
    }
    return true;
}

} // namespace platform
