#include "canvas/canvas.hpp"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

#include "platform/screen.hpp"

namespace canvas {

namespace {

// The one canvas of the process; SDL owns the surface.
struct Canvas {
    SDL_Surface* screen = nullptr;
    FlipObserver flip_observer = nullptr;
    std::array<char, 256> error{}; // SDL's reason when opening failed
};
Canvas the_canvas;

bool display_is_set()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

// Puts the reason the canvas will not open in its error, naming the display
// first: none set, or the one that SDL could not use.
void blame_the_display(const char* consequence)
{
    if (display_is_set()) {
        std::snprintf(the_canvas.error.data(), the_canvas.error.size(), "no display at DISPLAY=%s, and %s",
                      std::getenv("DISPLAY"), consequence);
    } else {
        std::snprintf(the_canvas.error.data(), the_canvas.error.size(), "DISPLAY is not set, and %s",
                      consequence);
    }
}

// Keeps SDL's reason for a failure, which SDL_Quit may clear, and shuts down.
// Where the user named no driver, the display is the likely cause whatever
// SDL calls it.
bool fail_to_open()
{
    const char* reason = SDL_GetError();
    if (std::getenv("SDL_VIDEODRIVER") != nullptr) {
        std::snprintf(the_canvas.error.data(), the_canvas.error.size(), "%s", reason);
    } else {
        std::array<char, 256> says{};
        std::snprintf(says.data(), says.size(), "SDL says: %s", reason);
        blame_the_display(says.data());
    }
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

bool is_one_of(const char* name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(),
                       [name](const char* candidate) { return std::strcmp(name, candidate) == 0; });
}

// When the user named no video driver, SDL falls back by itself from a
// display it cannot use to drivers that may show nothing to anyone: SDL2's
// offscreen and dummy drivers, and the classic SDL's terminal drivers, with
// no terminal to draw in. The program would then wait for a key that nobody
// can press, so this puts the reason it will not open in the canvas's error
// instead, and leaves that empty when SDL's choice is fine. A driver the user
// names (SDL_VIDEODRIVER=dummy, say) is theirs to choose, and a terminal
// driver with a terminal is a window of sorts where no display was asked for.
void refuse_a_driver_that_shows_nothing()
{
    if (std::getenv("SDL_VIDEODRIVER") != nullptr) {
        return;
    }
    std::array<char, 64> name{};
    if (SDL_VideoDriverName(name.data(), static_cast<int>(name.size())) == nullptr) {
        return;
    }
    const bool invisible = is_one_of(name.data(), {"offscreen", "dummy"});
    const bool terminal = is_one_of(name.data(), {"caca", "aalib"});
    const bool display_asked = display_is_set();
    const bool no_terminal = isatty(STDIN_FILENO) == 0 && isatty(STDOUT_FILENO) == 0;
    std::array<char, 128> consequence{};
    if (invisible) {
        std::snprintf(consequence.data(), consequence.size(), "SDL's %s video driver would show nothing",
                      name.data());
    } else if (terminal && (display_asked || no_terminal)) {
        std::snprintf(consequence.data(), consequence.size(),
                      no_terminal ? "SDL's %s video driver has no terminal to draw in"
                                  : "SDL's %s video driver would draw in the terminal instead",
                      name.data());
    } else {
        return;
    }
    blame_the_display(consequence.data());
}

} // namespace

bool canvas_open(const char* title)
{
    the_canvas.error[0] = '\0';
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return fail_to_open();
    }
    refuse_a_driver_that_shows_nothing();
    if (the_canvas.error[0] != '\0') {
        SDL_Quit();
        return false;
    }
    SDL_WM_SetCaption(title, title);
    the_canvas.screen =
        SDL_SetVideoMode(CANVAS_WIDTH, CANVAS_HEIGHT, CANVAS_DEPTH, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (the_canvas.screen == nullptr) {
        return fail_to_open();
    }
    platform::hold_screen(the_canvas.screen);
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
    platform::fill_screen(the_canvas.screen, colour);
}

void flip_canvas()
{
    platform::show_screen(the_canvas.screen);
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
    // A failed wait ends the wait rather than spinning on an event that
    // never comes.
    SDL_Event event;
    while (platform::next_event(&event)) {
        if (event.type == SDL_KEYDOWN || event.type == SDL_QUIT) {
            return;
        }
        if (event.type == SDL_VIDEOEXPOSE) {
            platform::show_screen(the_canvas.screen);
        }
    }
}

void set_flip_observer(FlipObserver observer)
{
    the_canvas.flip_observer = observer;
}

} // namespace canvas
