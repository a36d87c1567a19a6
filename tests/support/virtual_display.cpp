#include "virtual_display.hpp"

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>
#include <unistd.h>

#include "support/process.hpp"

using namespace std::chrono_literals;

namespace test_support {

VirtualDisplay::VirtualDisplay()
{
    // -displayfd picks a free display number and writes it to standard output,
    // the number and its line break in two writes: the pipe stays open until
    // both are read, or Xvfb fails on the second. Servers starting side by
    // side can still collide on a number; the loser ends at once, and a second
    // try then finds another.
    std::string failure;
    for (int attempt = 0; attempt < 5 && name_.empty(); ++attempt) {
        Child xvfb =
            start({"Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-noreset", "-nolisten", "tcp"},
                  Input::END_OF_FILE, Output::PIPE);
        const std::string number = read_line(xvfb.output, 20s);
        close(xvfb.output);
        if (!number.empty() && number.back() == '\n') {
            pid_ = xvfb.pid;
            name_ = ":" + number.substr(0, number.size() - 1);
            error_ = xvfb.error;
            break;
        }
        kill(xvfb.pid, SIGTERM);
        wait_for(xvfb.pid, 10s);
        failure = read_all(xvfb.error);
        close(xvfb.error);
    }
    if (name_.empty()) {
        throw std::runtime_error("Xvfb did not start: " + failure);
    }
}

VirtualDisplay::~VirtualDisplay()
{
    stop();
}

void VirtualDisplay::stop()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        wait_for(pid_, 10s);
        close(error_);
        pid_ = -1;
    }
}

bool VirtualDisplay::command(const std::vector<std::string>& argv, std::string* out) const
{
    const ProgramRun run = run_program(argv, Input::END_OF_FILE, Output::PIPE, {display_variable()}, 30s);
    if (out != nullptr) {
        *out = run.out;
    }
    return run.exit.exited && run.exit.status == 0;
}

std::string VirtualDisplay::find_window(pid_t pid) const
{
    std::string out;
    // --sync waits for the window; the outer bound keeps a missing one from
    // hanging the test.
    command({"timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(pid)},
            &out);
    return out.substr(0, out.find('\n'));
}

Image VirtualDisplay::screenshot(const std::string& window) const
{
    std::string dump;
    if (!command({"xwd", "-silent", "-id", window}, &dump)) {
        return {};
    }
    return read_xwd(dump);
}

std::string VirtualDisplay::wait_for_picture(const std::string& window, const std::string& golden,
                                             std::chrono::milliseconds timeout) const
{
    const Image expected = read_png(golden_picture_path(golden));
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const Image shown = screenshot(window);
        if (shown.rgb == expected.rgb && shown.width == expected.width) {
            return "";
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return compare_images(shown, expected, golden + ".window");
        }
        std::this_thread::sleep_for(100ms);
    }
}

} // namespace test_support
