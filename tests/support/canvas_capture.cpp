/*
 * Reads the canvas back one pixel at a time, as packed colours or as rows of characters, and
 * prepares the tests that draw on it. The canvas has to be open before a picture is captured, as
 * the pixel format comes from SDL's current video surface. The time limit is independent of the
 * canvas: it rests on SIGALRM and the process's alarm timer.
 */
#include "canvas_capture.hpp"

#include <SDL.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "canvas/canvas.hpp"
#include "support/process.hpp"

namespace test_support {

Image capture_canvas()
{
    Image image;
    image.width = canvas::CANVAS_WIDTH;
    image.height = canvas::CANVAS_HEIGHT;
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height);
    const SDL_PixelFormat* format = SDL_GetVideoSurface()->format;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            SDL_GetRGB(canvas::get_pixel(x, y), const_cast<SDL_PixelFormat*>(format), &r, &g, &b);
            // Rows follow one another from the top, red in the high byte: r 255, g 128, b 0 is
            // stored as 0xff8000.
            image.rgb[static_cast<std::size_t>(y) * image.width + x] =
                static_cast<std::uint32_t>(r << 16 | g << 8 | b);
        }
    }
    return image;
}

std::vector<std::string> canvas_picture(int x0, int y0, int width, int height)
{
    const canvas::Colour white = canvas::map_colour(255, 255, 255);
    std::vector<std::string> rows;
    for (int y = y0; y < y0 + height; ++y) {
        std::string row;
        for (int x = x0; x < x0 + width; ++x) {
            row += canvas::get_pixel(x, y) == white ? '.' : '#';
        }
        rows.push_back(row);
    }
    return rows;
}

int queued_events(int type)
{
    // The array caps the answer: with more than 8 such events queued, the count is still 8.
    SDL_Event events[8];
    return SDL_PeepEvents(events, 8, SDL_PEEKEVENT, SDL_EVENTMASK(type));
}

namespace {

void end_at_the_deadline(int /*signal*/)
{
    constexpr char MESSAGE[] = "the test did not end within its deadline: a wait that should have ended?\n";
    // A signal can interrupt code that holds a stdio or heap lock, so the handler keeps to write
    // and _exit, which are safe there.
    const ssize_t written = write(STDERR_FILENO, MESSAGE, sizeof MESSAGE - 1);
    _exit(written >= 0 ? 1 : 2);
}

} // namespace

void end_this_test_after(std::chrono::seconds plain)
{
    std::signal(SIGALRM, end_at_the_deadline);
    // There is one alarm per process, so a later call replaces the earlier limit, and 0 seconds
    // cancels it. With a build factor of 4, a plain 30 s becomes 120.
    alarm(static_cast<unsigned>(std::chrono::duration_cast<std::chrono::seconds>(scaled(plain)).count()));
}

void open_dummy_canvas()
{
    // SDL picks its driver when video starts, so this has to come before canvas_open.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!canvas::canvas_open("test", "test")) {
        std::fprintf(stderr, "cannot open the dummy canvas: %s\n", canvas::canvas_error());
        std::exit(1);
    }
}

} // namespace test_support
