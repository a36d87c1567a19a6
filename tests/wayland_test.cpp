// The galleries in real Wayland windows, on a private headless sway:
// their pictures taken from the compositor, a key typed into them and the
// compositor's close request. Run on each SDL 1.2 the machine has that speaks
// Wayland: sdl12-compat, over SDL2 or SDL3 (the classic SDL 1.2 does not).
// With only a Wayland display named, the galleries choose it themselves.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "support/parts.hpp"
#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/sdl_implementation.hpp"
#include "support/wayland_display.hpp"

using namespace std::chrono_literals;
using namespace test_support;

namespace {

class wayland_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<Part> parts{{"sway", "sway"}, {"grim", "grim"}, {"wtype", "wtype"}};
        if (!compat_folder().empty()) {
            parts.push_back({compat_folder() + "/libSDL-1.2.so.0", "libsdl1.2-compat"});
        }
        check_parts(parts);
        if (!IsSkipped() && !HasFailure() && expected_sdl() != SDL12_COMPAT) {
            GTEST_SKIP() << "the classic SDL 1.2 does not speak Wayland";
        }
    }
};

// For each gallery, on a compositor of its own: starts it, waits for its
// window and its picture, and hands it to body(display, child, window). A
// gallery whose picture differs is named and ended there, with its
// ChildProcess: the rest would only wait on it.
template <typename Body>
void for_each_gallery_window(Body&& body)
{
    for (const std::string& name : galleries()) {
        SCOPED_TRACE(name + " on " + expected_sdl());
        WaylandDisplay display;
        std::vector<std::string> environment = sdl_environment();
        const std::vector<std::string> display_part = display.display_environment();
        environment.insert(environment.end(), display_part.begin(), display_part.end());
        environment.emplace_back("SDL_VIDEODRIVER");
        ChildProcess child({program_path(name)}, Input::END_OF_FILE, Output::PIPE, environment, scaled(120s));
        const WindowPlace window = display.find_window(child.pid());
        if (window.width == 0) {
            ADD_FAILURE() << "no window appeared; " << child.end_and_describe();
            continue;
        }
        EXPECT_EQ(loaded_sdl(child.pid()), SDL12_COMPAT);
        EXPECT_EQ(std::to_string(window.width) + "x" + std::to_string(window.height), "800x600");
        EXPECT_EQ(window.app_id, std::string(APP_ID) + "." + name) << "the desktop entry's id, for a dock";
        EXPECT_EQ(window.title, window_title(name));
        const std::string picture = display.wait_for_picture(window, name);
        if (!picture.empty()) {
            ADD_FAILURE() << picture;
            continue;
        }
        body(display, child);
        child.set_deadline(scaled(20s));
        const ProgramRun run = child.finish();
        EXPECT_EQ(run.exit.describe(), "exited with status 0");
        EXPECT_EQ(run.out, "");
    }
}

} // namespace

TEST_F(wayland_test, shows_the_golden_picture_and_ends_on_a_key)
{
    for_each_gallery_window(
        [](const WaylandDisplay& display, ChildProcess& /*child*/) { EXPECT_TRUE(display.type_key("x")); });
}

TEST_F(wayland_test, the_compositors_close_request_ends_the_final_wait)
{
    for_each_gallery_window([](const WaylandDisplay& display, ChildProcess& child) {
        EXPECT_TRUE(display.close_windows_of(child.pid()));
    });
}
