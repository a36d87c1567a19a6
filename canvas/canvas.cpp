#include "canvas/canvas.hpp"

#include <SDL.h>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace canvas {

namespace {

#ifdef __EMSCRIPTEN__
// How long the browser's wait for a key sleeps between looks at the queue.
constexpr int WAIT_POLL_MS = 10;
#endif

// The one canvas of the process; SDL owns the surface.
struct Canvas {
    SDL_Surface* screen = nullptr;
    FlipObserver flip_observer = nullptr;
    std::array<char, 256> error{}; // SDL's reason when opening failed
};
Canvas the_canvas;

// Keeps SDL's reason for a failure, which SDL_Quit may clear, and shuts down.
bool fail_to_open()
{
    std::snprintf(the_canvas.error.data(), the_canvas.error.size(), "%s", SDL_GetError());
    SDL_Quit();
    return false;
}

// Address of pixel (x, y): rows are addressed by the pitch, which on the usual
// surfaces is exactly the width times four bytes.
Uint32* pixel_address(int x, int y)
{
    SDL_Surface* screen = the_canvas.screen;
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) +
                                     static_cast<std::ptrdiff_t>(y) * screen->pitch) +
           x;
}

// True when SDL settled by itself on a video driver that shows nothing to
// anyone: sdl12-compat opens SDL2's offscreen driver when there is no display,
// and the program would then wait for a key that nobody can press. A driver
// the user names (SDL_VIDEODRIVER=dummy, say) is theirs to choose.
bool chose_an_invisible_driver()
{
#ifdef __EMSCRIPTEN__
    return false;
#else
    if (std::getenv("SDL_VIDEODRIVER") != nullptr) {
        return false;
    }
    std::array<char, 64> name{};
    if (SDL_VideoDriverName(name.data(), static_cast<int>(name.size())) == nullptr) {
        return false;
    }
    if (std::strcmp(name.data(), "offscreen") != 0 && std::strcmp(name.data(), "dummy") != 0) {
        return false;
    }
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::snprintf(the_canvas.error.data(), the_canvas.error.size(),
                      "DISPLAY is not set, and SDL's %s video driver would show nothing", name.data());
    } else {
        std::snprintf(the_canvas.error.data(), the_canvas.error.size(),
                      "no display at DISPLAY=%s, and SDL's %s video driver would show nothing", display,
                      name.data());
    }
    return true;
#endif
}

} // namespace

bool canvas_open(const char* title)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return fail_to_open();
    }
    if (chose_an_invisible_driver()) {
        SDL_Quit();
        return false;
    }
    SDL_WM_SetCaption(title, title);
    the_canvas.screen =
        SDL_SetVideoMode(CANVAS_WIDTH, CANVAS_HEIGHT, CANVAS_DEPTH, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (the_canvas.screen == nullptr) {
        return fail_to_open();
    }
#ifdef __EMSCRIPTEN__
    // In the browser, SDL holds the screen's pixels in memory only while the
    // screen is locked, and shows them in the page's canvas when it is
    // unlocked. So the screen stays locked, but for the moment of each clear
    // and each flip.
    SDL_LockSurface(the_canvas.screen);
#endif
    return true;
}

const char* canvas_error()
{
    return the_canvas.error.data();
}

void canvas_close()
{
    the_canvas.screen = nullptr;
    SDL_Quit();
}

Colour map_colour(int red, int green, int blue)
{
    return SDL_MapRGB(the_canvas.screen->format, static_cast<Uint8>(red), static_cast<Uint8>(green),
                      static_cast<Uint8>(blue));
}

void clear_canvas(Colour colour)
{
#ifdef __EMSCRIPTEN__
    // The browser's SDL fills the page's canvas itself, and locking takes the
    // canvas back into memory. Nothing shows before the next flip: the page
    // is drawn only when the program yields to it.
    SDL_UnlockSurface(the_canvas.screen);
    SDL_FillRect(the_canvas.screen, nullptr, colour);
    SDL_LockSurface(the_canvas.screen);
#else
    SDL_FillRect(the_canvas.screen, nullptr, colour);
#endif
}

void flip_canvas()
{
#ifdef __EMSCRIPTEN__
    // Unlocking shows the pixels in the page; the page is drawn when the
    // program yields to it, as it does here so that every flip is seen.
    SDL_UnlockSurface(the_canvas.screen);
    SDL_LockSurface(the_canvas.screen);
    emscripten_sleep(0);
#endif
    SDL_Flip(the_canvas.screen);
    if (the_canvas.flip_observer != nullptr) {
        the_canvas.flip_observer();
    }
}

void put_pixel(int x, int y, Colour colour)
{
    assert(x >= 0 && x < CANVAS_WIDTH && y >= 0 && y < CANVAS_HEIGHT);
    SDL_Surface* screen = the_canvas.screen;
    if (SDL_MUSTLOCK(screen)) {
        SDL_LockSurface(screen);
        *pixel_address(x, y) = colour;
        SDL_UnlockSurface(screen);
    } else {
        *pixel_address(x, y) = colour;
    }
}

Colour get_pixel(int x, int y)
{
    assert(x >= 0 && x < CANVAS_WIDTH && y >= 0 && y < CANVAS_HEIGHT);
    SDL_Surface* screen = the_canvas.screen;
    if (SDL_MUSTLOCK(screen)) {
        SDL_LockSurface(screen);
        const Colour colour = *pixel_address(x, y);
        SDL_UnlockSurface(screen);
        return colour;
    }
    return *pixel_address(x, y);
}

void wait_key_or_quit()
{
    SDL_Event event;
#ifdef __EMSCRIPTEN__
    // The browser's SDL cannot block: the queue is polled, and the page gets
    // on with its work while the queue is empty.
    while (true) {
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_KEYDOWN || event.type == SDL_QUIT) {
                return;
            }
        }
        emscripten_sleep(WAIT_POLL_MS);
    }
#endif
    // SDL_WaitEvent returns 0 on an error; the wait then ends rather than
    // spinning on an event that never comes.
    while (SDL_WaitEvent(&event) != 0) {
        if (event.type == SDL_KEYDOWN || event.type == SDL_QUIT) {
            return;
        }
        if (event.type == SDL_VIDEOEXPOSE) {
            SDL_Flip(the_canvas.screen);
        }
    }
}

void set_flip_observer(FlipObserver observer)
{
    the_canvas.flip_observer = observer;
}

} // namespace canvas
