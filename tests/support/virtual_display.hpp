// A private X display (Xvfb) for tests that open real windows, and the
// commands that act on its windows as a user would.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "support/image.hpp"
#include "support/process.hpp"

namespace test_support {

// Adds cookie to the authority file for display (":N"); true when xauth did.
bool add_cookie(const std::string& authority, const std::string& display, const std::string& cookie);

class VirtualDisplay {
public:
    // Starts Xvfb on a free display number, 1024x768 at 24 bits, open only to
    // clients that hold its cookie, a random one of its own.
    VirtualDisplay();
    // Ends it, unless stop() already did.
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Ends the X server now, as when it goes away under its clients.
    void stop();

    // "DISPLAY=:N" and "XAUTHORITY=" the file with its cookie, for the
    // environment of the programs it serves.
    std::vector<std::string> display_environment() const
    {
        return {"DISPLAY=" + name_, "XAUTHORITY=" + authority_};
    }

    // The visible window of process pid, waiting for it to map at most
    // timeout (scaled); empty when none appears.
    std::string find_window(pid_t pid, std::chrono::milliseconds timeout = std::chrono::seconds(60),
                            Slowdown slowdown = Slowdown::BUILD) const;

    // Runs a command (xdotool, xwd, ...) against this display, within timeout
    // (scaled); true when it exits with status 0.
    bool command(const std::vector<std::string>& argv, std::string* out = nullptr,
                 std::chrono::milliseconds timeout = std::chrono::seconds(30),
                 Slowdown slowdown = Slowdown::BUILD) const;

    // A screenshot of the window, as xwd takes it; empty when xwd fails, with
    // its reason in *failure.
    Image screenshot(const std::string& window, std::string* failure = nullptr) const;

    // Takes screenshots until one equals the golden picture or the time runs
    // out (scaled); returns the comparison of the last one (empty when equal).
    std::string wait_for_picture(const std::string& window, const std::string& golden,
                                 std::chrono::milliseconds timeout = std::chrono::seconds(15),
                                 Slowdown slowdown = Slowdown::BUILD) const;

private:
    // Runs argv against this display to its end, within timeout (scaled).
    ProgramRun run_on_display(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                              Slowdown slowdown = Slowdown::BUILD) const;

    std::unique_ptr<ChildProcess> xvfb_;
    std::string name_;
    std::string authority_; // the cookie's file, the test's own
};

} // namespace test_support
