// The three galleries as a user meets them: real windows on a private X
// display, their pictures taken from the screen, real key presses, mouse
// input and close requests.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/process.hpp"
#include "support/virtual_display.hpp"

using namespace std::chrono_literals;
using namespace test_support;

namespace {

const std::string GALLERIES[] = {"gallery_necklaces", "gallery_lyndon", "gallery_balanced"};

std::string program_path(const std::string& name)
{
    return std::string(PROGRAM_DIR) + "/" + name;
}

std::vector<std::string> program_environment(const VirtualDisplay& display)
{
    // In the sanitizer build, the leak that libX11 keeps inside SDL_Init is
    // suppressed, and only that (lsan.supp).
    return {display.display_variable(), "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=fast_unwind_on_malloc=0",
            std::string("LSAN_OPTIONS=print_suppressions=0:") + LSAN_OPTIONS};
}

// A gallery running in its window, found on the display.
struct RunningGallery {
    Child child;
    std::string window;
};

RunningGallery start_gallery(const VirtualDisplay& display, const std::string& name)
{
    RunningGallery gallery;
    gallery.child =
        start({program_path(name)}, Input::END_OF_FILE, Output::PIPE, program_environment(display));
    gallery.window = display.find_window(gallery.child.pid);
    return gallery;
}

// Waits for the gallery to end and checks that it ended as a success.
void expect_clean_exit(RunningGallery& gallery)
{
    const Exit exit = wait_for(gallery.child.pid, 20s);
    EXPECT_TRUE(exit.exited) << "ended by signal " << exit.signal;
    EXPECT_EQ(exit.status, 0);
    EXPECT_EQ(read_all(gallery.child.output), "");
    EXPECT_EQ(read_all(gallery.child.error), "");
    close(gallery.child.output);
    close(gallery.child.error);
}

} // namespace

TEST(window_test, shows_the_golden_picture_ignores_the_mouse_and_a_release_and_ends_on_a_key)
{
    for (const std::string& name : GALLERIES) {
        SCOPED_TRACE(name);
        VirtualDisplay display;
        RunningGallery gallery = start_gallery(display, name);
        ASSERT_NE(gallery.window, "") << "no window appeared";
        EXPECT_EQ(display.wait_for_picture(gallery.window, name), "");
        std::string geometry;
        display.command({"xdotool", "getwindowgeometry", gallery.window}, &geometry);
        EXPECT_NE(geometry.find("Geometry: 800x600"), std::string::npos) << geometry;
        std::string title;
        display.command({"xdotool", "getwindowname", gallery.window}, &title);
        EXPECT_EQ(title, name + "\n");

        EXPECT_TRUE(display.command({"xdotool", "mousemove", "--window", gallery.window, "100", "100"}));
        EXPECT_TRUE(display.command({"xdotool", "click", "--window", gallery.window, "1"}));
        EXPECT_TRUE(display.command({"xdotool", "keyup", "--window", gallery.window, "a"}));
        std::this_thread::sleep_for(500ms);
        EXPECT_TRUE(running(gallery.child.pid)) << "the mouse or a key release ended the wait";
        EXPECT_EQ(display.wait_for_picture(gallery.window, name), "") << "the picture stays";

        EXPECT_TRUE(display.command({"xdotool", "keydown", "--window", gallery.window, "space"}));
        expect_clean_exit(gallery);
    }
}

TEST(window_test, a_close_request_ends_the_final_wait)
{
    for (const std::string& name : GALLERIES) {
        SCOPED_TRACE(name);
        VirtualDisplay display;
        RunningGallery gallery = start_gallery(display, name);
        ASSERT_NE(gallery.window, "") << "no window appeared";
        EXPECT_EQ(display.wait_for_picture(gallery.window, name), "");
        EXPECT_TRUE(display.command({SEND_CLOSE_REQUEST, gallery.window}));
        expect_clean_exit(gallery);
    }
}

TEST(window_test, without_a_display_says_why_and_fails)
{
    for (const std::string& name : GALLERIES) {
        SCOPED_TRACE(name);
        const ProgramRun run = run_program({program_path(name)}, Input::END_OF_FILE, Output::PIPE,
                                           {"DISPLAY", "SDL_VIDEODRIVER=x11"});
        EXPECT_TRUE(run.exit.exited);
        EXPECT_EQ(run.exit.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(name + ": cannot open the window: ", 0), 0U) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
}
