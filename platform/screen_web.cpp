#include "platform/screen.hpp"

#include <algorithm>
#include <cstdio>
#include <emscripten.h>

// The page, not SDL, listens for keys (the page's Module.doNotCaptureKeyboard):
// it resolves this promise on a key that ends a wait or on its button, or at
// once for one pressed before the wait, and takes no other key from the user.
EM_ASYNC_JS(void, wait_for_key_in_page, (), { await Module.waitForKey(); });

// Gives the browser its turn, so that it paints the flip: at the next frame
// where the page is seen, and at once where it is hidden, since a hidden page
// has frames and timers about once a second at most. A page hidden, frozen
// into the back/forward cache or shown again while it waits goes on at once
// too: a frame or a message asked for just before the page was frozen may
// never come after it is restored, and the drawing would stop half-way. A
// timer that outlives the freeze stands behind them all. (JavaScript, which
// clang-format would take for C++.)
// clang-format off
EM_ASYNC_JS(void, yield_to_page, (), {
    await new Promise((resolve) => {
        let timer = 0;
        const go_on = () => {
            document.removeEventListener("visibilitychange", go_on);
            window.removeEventListener("pageshow", go_on);
            clearTimeout(timer);
            resolve();
        };
        document.addEventListener("visibilitychange", go_on);
        window.addEventListener("pageshow", go_on);
        timer = setTimeout(go_on, 250);
        if (document.hidden) {
            const channel = new MessageChannel();
            channel.port1.onmessage = go_on;
            channel.port2.postMessage(0);
        } else {
            requestAnimationFrame(go_on);
        }
    });
});
// clang-format on

// The page's list of the words drawn (necklaces.js's Module.drawnWord), a
// word as its letters in a number, the first the lowest bit (as the programs
// number their words: 000001 is the word whose first letter is 1). (JavaScript,
// which clang-format would take for C++.)
// clang-format off
EM_JS(void, tell_page_drawn_word, (int bits, int n), {
    if (Module.drawnWord) {
        Module.drawnWord(bits.toString(2).padStart(n, "0"));
    }
});
// clang-format on

namespace platform {

// The screen stays locked, so that its pixels stay in memory, but for the
// moment of each flip.
// (The page has a title of its own; SDL's caption, the document's title, is
// the program's name.)
SDL_Surface* open_screen(int width, int height, int depth, const char* program, const char* /*title*/,
                         std::span<char> reason)
{
    reason[0] = '\0';
    SDL_Surface* screen = nullptr;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_WM_SetCaption(program, program);
        screen = SDL_SetVideoMode(width, height, depth, SDL_HWSURFACE | SDL_DOUBLEBUF);
    }
    if (screen == nullptr) {
        std::snprintf(reason.data(), reason.size(), "SDL says: %s", SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    SDL_LockSurface(screen);
    return screen;
}

void close_screen()
{
    SDL_Quit();
}

// Filled in memory, where the pixels are while the screen is locked: the
// browser's SDL would fill the canvas itself, and then have to read it back
// (the page tells it that the program never needs the canvas read back:
// necklaces.js's screenIsReadOnly).
void fill_screen(SDL_Surface* screen, Uint32 colour)
{
    std::fill_n(static_cast<Uint32*>(screen->pixels), screen->h * screen->pitch / 4, colour);
}

// Unlocking puts the pixels in the page's canvas; the page is painted when
// the program yields to the browser, as it does here.
void show_screen(SDL_Surface* screen)
{
    SDL_UnlockSurface(screen);
    SDL_LockSurface(screen);
    yield_to_page();
    SDL_Flip(screen);
}

void tell_drawn_word(std::span<const int> letters, int n)
{
    int bits = 0;
    for (int k = n - 1; k >= 0; --k) {
        bits = 2 * bits + letters[k];
    }
    tell_page_drawn_word(bits, n);
}

// The wait sleeps until the page has a key for it, which is a key press.
bool next_event(SDL_Event* event, std::span<char> /*reason*/)
{
    wait_for_key_in_page();
    *event = SDL_Event{};
    event->type = SDL_KEYDOWN;
    return true;
}

// A page's program is not ended by signals.
void end_if_signalled() {}

} // namespace platform
