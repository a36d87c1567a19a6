// A private X display (Xvfb) for tests that open real windows, and the
// commands that act on its windows as a user would.
#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

#include "support/image.hpp"

namespace test_support {

class VirtualDisplay {
public:
    // Starts Xvfb on a free display number, 1024x768 at 24 bits.
    VirtualDisplay();
    // Ends it by its process id, unless stop() already did.
    ~VirtualDisplay();

    // Ends the X server now, as when it goes away under its clients.
    void stop();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // "DISPLAY=:N", for the environment of the programs it serves.
    std::string display_variable() const { return "DISPLAY=" + name_; }

    // The visible window of process pid, waiting for it to map; empty when
    // none appears.
    std::string find_window(pid_t pid) const;

    // Runs a command (xdotool, xwd, ...) against this display; true when it
    // exits with status 0.
    bool command(const std::vector<std::string>& argv, std::string* out = nullptr) const;

    // A screenshot of the window, as xwd takes it.
    Image screenshot(const std::string& window) const;

    // Takes screenshots until one equals the golden picture or the time runs
    // out; returns the comparison of the last one (empty when equal).
    std::string wait_for_picture(const std::string& window, const std::string& golden,
                                 std::chrono::milliseconds timeout = std::chrono::seconds(15)) const;

    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int error_ = -1; // Xvfb's standard error, kept open while it runs
    std::string name_;
};

} // namespace test_support
