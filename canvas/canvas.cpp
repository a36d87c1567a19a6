#include "canvas/canvas.hpp"

#include <SDL.h>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdio>

#include "platform/screen.hpp"

namespace canvas {

namespace {

// The one canvas of the process; SDL owns the surface.
struct Canvas {
    SDL_Surface* screen = nullptr;
    FlipObserver flip_observer = nullptr;
    void* flip_context = nullptr;
    std::array<char, 512> error{}; // why opening or a wait failed
    bool failed_wait = false;      // and then no event ever comes
};
Canvas the_canvas;

// Address of pixel (x, y): rows are addressed by the pitch, which on the usual
// surfaces is exactly the width times four bytes.
Uint32* pixel_address(int x, int y)
{
    SDL_Surface* screen = the_canvas.screen;
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) +
                                     static_cast<std::ptrdiff_t>(y) * screen->pitch) +
           x;
}

} // namespace

bool canvas_open(const char* program, const char* title)
{
    the_canvas.failed_wait = false;
    the_canvas.screen =
        platform::open_screen(CANVAS_WIDTH, CANVAS_HEIGHT, CANVAS_DEPTH, program, title, the_canvas.error);
    return the_canvas.screen != nullptr;
}

const char* canvas_error()
{
    return the_canvas.error.data();
}

void canvas_close()
{
    the_canvas.screen = nullptr;
    platform::close_screen();
}

Colour map_colour(int red, int green, int blue)
{
    return SDL_MapRGB(the_canvas.screen->format, static_cast<Uint8>(red), static_cast<Uint8>(green),
                      static_cast<Uint8>(blue));
}

void clear_canvas(Colour colour)
{
    platform::fill_screen(the_canvas.screen, colour);
}

void flip_canvas()
{
    platform::show_screen(the_canvas.screen);
    if (the_canvas.flip_observer != nullptr) {
        the_canvas.flip_observer(the_canvas.flip_context);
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
    // After a failed wait every later one returns at once, rather than wait
    // for an event that never comes; the program ends as a failure.
    SDL_Event event;
    while (!the_canvas.failed_wait) {
        if (!platform::next_event(&event, the_canvas.error)) {
            the_canvas.failed_wait = true;
            return;
        }
        if (event.type == SDL_KEYDOWN) {
            return;
        }
        if (event.type == SDL_QUIT) {
            platform::end_if_signalled();
            return;
        }
        if (event.type == SDL_VIDEOEXPOSE) {
            platform::show_screen(the_canvas.screen);
        }
    }
}

bool canvas_wait_failed()
{
    return the_canvas.failed_wait;
}

void set_flip_observer(FlipObserver observer, void* context)
{
    the_canvas.flip_observer = observer;
    the_canvas.flip_context = context;
}

} // namespace canvas
