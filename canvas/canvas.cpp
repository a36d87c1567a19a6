#include "canvas/canvas.hpp"

#include <SDL.h>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdio>

namespace canvas {

namespace {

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

} // namespace

bool canvas_open(const char* title)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return fail_to_open();
    }
    SDL_WM_SetCaption(title, title);
    the_canvas.screen =
        SDL_SetVideoMode(CANVAS_WIDTH, CANVAS_HEIGHT, CANVAS_DEPTH, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (the_canvas.screen == nullptr) {
        return fail_to_open();
    }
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
    SDL_FillRect(the_canvas.screen, nullptr, colour);
}

void flip_canvas()
{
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
