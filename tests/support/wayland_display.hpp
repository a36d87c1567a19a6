// A private Wayland display for tests that open real Wayland windows: sway
// on its headless back-end, drawing in memory, with every window floating at
// its own size, and the commands that act on its windows as a user would:
// grim for the picture, wtype for a key, swaymsg for a close request.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "support/image.hpp"
#include "support/process.hpp"

namespace test_support {

// Where a window is on the output, how large its content is, and the app id
// and title it gave the compositor.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string app_id;
    std::string title;
};

class WaylandDisplay {
public:
    // Starts sway in a runtime folder of its own. sway does not run as root:
    // run by root, it runs as nobody, whose socket root's clients still reach.
    WaylandDisplay();
    ~WaylandDisplay();
    WaylandDisplay(const WaylandDisplay&) = delete;
    WaylandDisplay& operator=(const WaylandDisplay&) = delete;

    // XDG_RUNTIME_DIR and WAYLAND_DISPLAY for its clients, with no X display.
    std::vector<std::string> display_environment() const;

    // Runs a client command (grim, wtype, swaymsg, ...) to its end within
    // timeout (scaled); true when it exits with status 0.
    bool command(const std::vector<std::string>& argv, std::string* out = nullptr,
                 std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;

    // The window of process pid, waiting for it to map at most timeout
    // (scaled); width 0 when none appears.
    WindowPlace find_window(pid_t pid, std::chrono::milliseconds timeout = std::chrono::seconds(60)) const;

    // Takes screenshots of the window's content until one equals the golden
    // picture or the time runs out (scaled); returns the comparison of the
    // last one (empty when equal).
    std::string wait_for_picture(const WindowPlace& window, const std::string& golden,
                                 std::chrono::milliseconds timeout = std::chrono::seconds(15)) const;

    // Types a key into the focused window. A virtual keyboard that comes
    // after a window has the focus reaches it only once the focus enters it
    // again, so the key is typed after a pause in which the focus leaves the
    // window's workspace and comes back.
    bool type_key(const std::string& key) const;

    // The compositor's close request to the windows of process pid.
    bool close_windows_of(pid_t pid) const;

private:
    std::string swaymsg_socket() const;

    std::unique_ptr<ChildProcess> sway_;
    std::string runtime_; // the runtime folder, the display's socket in it
    std::string config_;
};

} // namespace test_support
