// The private X display of the window tests, which no other client may use.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/parts.hpp"
#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/sdl_implementation.hpp"
#include "support/virtual_display.hpp"

using namespace std::chrono_literals;

using namespace test_support;

class virtual_display_test : public ::testing::Test {
protected:
    void SetUp() override { check_parts(window_parts()); }
};

TEST_F(virtual_display_test, serves_only_the_clients_that_hold_its_cookie)
{
    const VirtualDisplay display;
    std::vector<std::string> stranger = display.display_environment();
    // This relies on XAUTHORITY being the last entry of display_environment(). An empty authority
    // file leaves xdotool without a cookie.
    stranger.back() = "XAUTHORITY=/dev/null";
    EXPECT_NE(
        run_program({"xdotool", "getmouselocation"}, Input::END_OF_FILE, Output::PIPE, stranger).exit.status,
        0);
    // The same query with the display's own environment must succeed, which shows that the server
    // was up and the refusal came from the cookie.
    EXPECT_TRUE(display.command({"xdotool", "getmouselocation"}));
}

// As on a 64-bit big-endian machine, where the classic SDL writes a wrong
// _NET_WM_PID: twenty copies of one gallery at once on one display, each
// window bearing the same wrong pid, and each copy's own window found.
TEST_F(virtual_display_test, finds_each_window_of_twenty_copies_whose_net_wm_pid_lies)
{
    const VirtualDisplay display;
    std::vector<std::string> environment = sdl_environment();
    const std::vector<std::string> display_part = display.display_environment();
    environment.insert(environment.end(), display_part.begin(), display_part.end());
    // LD_PRELOAD splits at spaces, which the build's path may hold: the
    // stand-in is named alone, and its folder is searched first.
    const std::string stand_in = LYING_PID;
    const std::string folder = stand_in.substr(0, stand_in.rfind('/'));
    auto library_path = std::find_if(environment.begin(), environment.end(), [](const std::string& entry) {
        return entry.rfind("LD_LIBRARY_PATH=", 0) == 0;
    });
    if (library_path != environment.end()) {
        library_path->insert(std::string("LD_LIBRARY_PATH=").size(), folder + ":");
    } else {
        environment.push_back("LD_LIBRARY_PATH=" + folder);
    }
    environment.insert(environment.end(),
                       {"SDL_VIDEODRIVER=x11", "LD_PRELOAD=" + stand_in.substr(folder.size() + 1)});
    // The sanitizers' runtime, loaded after the stand-in, would refuse to start.
    for (std::string& entry : environment) {
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0) {
            entry += ":verify_asan_link_order=0";
        }
    }
    const std::string name = galleries().front();
    const int count = 20;
    std::vector<std::unique_ptr<ChildProcess>> copies;
    copies.reserve(count);
    for (int copy = 0; copy < count; ++copy) {
        copies.push_back(std::make_unique<ChildProcess>(std::vector<std::string>{program_path(name)},
                                                        Input::END_OF_FILE, Output::PIPE, environment,
                                                        scaled(120s)));
    }
    // Each copy has one window, its own alone; the finder waits for those
    // not up yet (or, on sdl12-compat, not yet replaced by the last).
    std::vector<std::string> windows;
    windows.reserve(count);
    for (const std::unique_ptr<ChildProcess>& copy : copies) {
        std::string found;
        const std::string pid = std::to_string(copy->pid());
        if (!display.command({X_HELPER, "windows", pid}, &found) ||
            std::count(found.begin(), found.end(), '\n') != 1) {
            ASSERT_NE(display.find_window(copy->pid()), "") << copy->end_and_describe();
            ASSERT_TRUE(display.command({X_HELPER, "windows", pid}, &found));
        }
        ASSERT_EQ(std::count(found.begin(), found.end(), '\n'), 1)
            << "the windows of " << pid << ": " << found;
        windows.push_back(found);
    }
    std::sort(windows.begin(), windows.end());
    EXPECT_EQ(std::unique(windows.begin(), windows.end()), windows.end()) << "two copies, one window";
    // The lie holds: by _NET_WM_PID alone, no window is the first copy's.
    EXPECT_FALSE(display.command({"xdotool", "search", "--pid", std::to_string(copies.front()->pid())}));
}
