// What the canvas holds, read back pixel by pixel for the pixel tests.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "support/image.hpp"

namespace test_support {

// The whole surface as an image.
Image capture_canvas();

// The rectangle of the surface from (x0, y0), width by height, as rows of
// characters: '#' where the pixel is not white, '.' where it is.
std::vector<std::string> canvas_picture(int x0, int y0, int width, int height);

// How many events of SDL's event type are queued, without taking them. Tests
// count only the kinds they queued themselves: sdl12-compat queues window
// events of its own.
int queued_events(int type);

// A wait on the dummy canvas that never ends would hold the test until
// CTest's own timeout: this ends the test program, failed and saying so,
// once plain (scaled) has passed.
void end_this_test_after(std::chrono::seconds plain);

// Opens the canvas on SDL's dummy driver, which needs no display; exits the
// test program when it cannot.
void open_dummy_canvas();

} // namespace test_support
