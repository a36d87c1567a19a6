// The three galleries as a user meets them: real windows on a private X
// display, their pictures taken from the screen, real key presses, mouse
// input, close requests, covered windows and an X server that goes away.
// CTest runs every test twice: on the classic SDL 1.2 the programs are built
// against ("classic-sdl-1.2:"), and on sdl12-compat over SDL2
// ("sdl12-compat:"), which NECKLACES_SDL12_COMPAT then names.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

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

// The folder of sdl12-compat's libSDL, or empty for the classic SDL 1.2.
std::string compat_folder()
{
    const char* folder = std::getenv("NECKLACES_SDL12_COMPAT");
    return folder == nullptr ? "" : folder;
}

std::string implementation()
{
    return compat_folder().empty() ? "classic SDL 1.2" : "sdl12-compat";
}

std::vector<std::string> program_environment(const VirtualDisplay& display)
{
    std::vector<std::string> environment{display.display_variable(), "SDL_VIDEODRIVER=x11"};
    if (compat_folder().empty()) {
        // In the sanitizer build, the leak that libX11 keeps inside SDL_Init
        // is suppressed, and only that (lsan.supp).
        environment.insert(environment.end(),
                           {"ASAN_OPTIONS=fast_unwind_on_malloc=0",
                            std::string("LSAN_OPTIONS=print_suppressions=0:") + LSAN_OPTIONS});
    } else {
        // SDL2, D-Bus and the rest under sdl12-compat keep dozens of blocks
        // to the end, reachable only through stacks that the fast unwinder
        // cannot follow (and the slow one makes SDL2's start-up take minutes).
        // The sanitizer still checks every access here; our own leaks are
        // checked on the classic SDL 1.2 and under valgrind.
        environment.insert(environment.end(),
                           {"LD_LIBRARY_PATH=" + compat_folder(), "ASAN_OPTIONS=detect_leaks=0"});
    }
    return environment;
}

// True when process pid has the SDL 1.2 of this run mapped.
bool runs_on_this_implementation(pid_t pid)
{
    const std::string maps = read_file("/proc/" + std::to_string(pid) + "/maps");
    const bool compat = maps.find("/sdl12-compat/libSDL-1.2.so") != std::string::npos;
    return compat == !compat_folder().empty() && maps.find("libSDL-1.2.so") != std::string::npos;
}

// A gallery running in its window, found on the display.
struct RunningGallery {
    Child child;
    std::string window;
};

// Starts the gallery and waits until its window shows the golden picture.
RunningGallery start_gallery(const VirtualDisplay& display, const std::string& name)
{
    if (!compat_folder().empty()) {
        EXPECT_EQ(access((compat_folder() + "/libSDL-1.2.so.0").c_str(), R_OK), 0)
            << "sdl12-compat is not unpacked in " << compat_folder() << "; `make test` fetches it";
    }
    RunningGallery gallery;
    gallery.child =
        start({program_path(name)}, Input::END_OF_FILE, Output::PIPE, program_environment(display));
    gallery.window = display.find_window(gallery.child.pid);
    EXPECT_NE(gallery.window, "") << "no window appeared";
    if (!gallery.window.empty()) {
        EXPECT_TRUE(runs_on_this_implementation(gallery.child.pid)) << "not on " << implementation();
        EXPECT_EQ(display.wait_for_picture(gallery.window, name), "");
    }
    return gallery;
}

// For each gallery, on a display of its own: starts it, waits for its
// picture, and hands it to body(display, gallery, name).
template <typename Body>
void for_each_running_gallery(Body&& body)
{
    for (const std::string& name : GALLERIES) {
        SCOPED_TRACE(name + " on " + implementation());
        VirtualDisplay display;
        RunningGallery gallery = start_gallery(display, name);
        if (!gallery.window.empty()) {
            body(display, gallery, name);
        }
    }
}

// Waits for the gallery to end and returns how; stdout and stderr go to *out
// and *err.
Exit finish(RunningGallery& gallery, std::string* out, std::string* err)
{
    const Exit exit = wait_for(gallery.child.pid, 20s);
    *out = read_all(gallery.child.output);
    *err = read_all(gallery.child.error);
    close(gallery.child.output);
    close(gallery.child.error);
    return exit;
}

// Waits for the gallery to end and checks that it ended as a success.
void expect_clean_exit(RunningGallery& gallery)
{
    std::string out;
    std::string err;
    const Exit exit = finish(gallery, &out, &err);
    EXPECT_TRUE(exit.exited) << "ended by signal " << exit.signal;
    EXPECT_EQ(exit.status, 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
}

} // namespace

TEST(window_test, shows_the_golden_picture_ignores_the_mouse_and_a_release_and_ends_on_a_key)
{
    for_each_running_gallery([](VirtualDisplay& display, RunningGallery& gallery, const std::string& name) {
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
    });
}

TEST(window_test, a_burst_of_mouse_and_release_events_leaves_the_wait_to_the_key_press)
{
    for_each_running_gallery([](VirtualDisplay& display, RunningGallery& gallery,
                                const std::string& /*name*/) {
        // One xdotool run sends them all, faster than the program reads them.
        std::vector<std::string> burst{"xdotool"};
        const std::string& w = gallery.window;
        for (int i = 0; i < 300; ++i) {
            burst.insert(burst.end(),
                         {"mousemove", "--window", w, std::to_string(10 + 2 * i), std::to_string(10 + i)});
        }
        for (int i = 0; i < 200; ++i) {
            burst.insert(burst.end(), {"keyup", "--window", w, "--delay", "0", "a"});
        }
        for (int i = 0; i < 20; ++i) {
            burst.insert(burst.end(), {"click", "--window", w, "1"});
        }
        EXPECT_TRUE(display.command(burst));
        std::this_thread::sleep_for(1s);
        EXPECT_TRUE(running(gallery.child.pid)) << "the burst ended the wait";
        EXPECT_TRUE(display.command({"xdotool", "keydown", "--window", gallery.window, "space"}));
        expect_clean_exit(gallery);
    });
}

TEST(window_test, a_close_request_ends_the_final_wait)
{
    for_each_running_gallery(
        [](VirtualDisplay& display, RunningGallery& gallery, const std::string& /*name*/) {
            EXPECT_TRUE(display.command({X_HELPER, "close", gallery.window}));
            expect_clean_exit(gallery);
        });
}

TEST(window_test, a_window_that_was_covered_shows_its_picture_again)
{
    for_each_running_gallery([](VirtualDisplay& display, RunningGallery& gallery, const std::string& name) {
        EXPECT_TRUE(display.command({X_HELPER, "cover", "300"}));
        EXPECT_EQ(display.wait_for_picture(gallery.window, name), "") << "not drawn again after the cover";
        EXPECT_TRUE(display.command({"xdotool", "keydown", "--window", gallery.window, "space"}));
        expect_clean_exit(gallery);
    });
}

TEST(window_test, ends_with_a_message_when_the_x_server_goes_away)
{
    for_each_running_gallery(
        [](VirtualDisplay& display, RunningGallery& gallery, const std::string& /*name*/) {
            display.stop();
            std::string out;
            std::string err;
            const Exit exit = finish(gallery, &out, &err);
            EXPECT_TRUE(exit.exited) << "ended by signal " << exit.signal << ", or hung";
            EXPECT_NE(exit.status, 0) << "a lost display is no success";
            EXPECT_NE(err.find("X server"), std::string::npos) << err;
        });
}

TEST(window_test, without_a_display_says_why_and_fails)
{
    for (const std::string& name : GALLERIES) {
        SCOPED_TRACE(name + " on " + implementation());
        std::vector<std::string> environment{"DISPLAY", "SDL_VIDEODRIVER=x11"};
        if (!compat_folder().empty()) {
            environment.push_back("LD_LIBRARY_PATH=" + compat_folder());
        }
        const ProgramRun run =
            run_program({program_path(name)}, Input::END_OF_FILE, Output::PIPE, environment);
        EXPECT_TRUE(run.exit.exited);
        EXPECT_EQ(run.exit.status, 1);
        EXPECT_EQ(run.out, "");
        const std::string prefix = name + ": cannot open the window: ";
        EXPECT_EQ(run.err.rfind(prefix, 0), 0U) << run.err;
        EXPECT_GT(run.err.size(), prefix.size() + 1) << "SDL's reason is missing: " << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
}
