#include "virtual_display.hpp"

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>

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
        auto xvfb = std::make_unique<ChildProcess>(
            std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-noreset",
                                     "-nolisten", "tcp"},
            Input::END_OF_FILE, Output::PIPE, std::vector<std::string>{}, scaled(20s));
        const std::string number = xvfb->read_line();
        if (!number.empty() && number.back() == '\n') {
            name_ = ":" + number.substr(0, number.size() - 1);
            xvfb->set_deadline(24h); // it serves until stop()
            xvfb_ = std::move(xvfb);
            break;
        }
        xvfb->signal(SIGTERM);
        xvfb->set_deadline(scaled(10s));
        const ProgramRun run = xvfb->finish();
        failure = run.err + " (" + run.exit.describe() + ")";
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
    if (xvfb_) {
        xvfb_->signal(SIGTERM);
        xvfb_->set_deadline(scaled(10s));
        xvfb_->finish();
        xvfb_.reset();
    }
}

ProgramRun VirtualDisplay::run_on_display(const std::vector<std::string>& argv,
                                          std::chrono::milliseconds timeout, Slowdown slowdown) const
{
    if (xvfb_) {
        xvfb_->read_for(0ms); // keeps Xvfb's own pipes from filling
    }
    return run_program(argv, Input::END_OF_FILE, Output::PIPE, {display_variable()}, timeout, slowdown);
}

bool VirtualDisplay::command(const std::vector<std::string>& argv, std::string* out,
                             std::chrono::milliseconds timeout, Slowdown slowdown) const
{
    const ProgramRun run = run_on_display(argv, timeout, slowdown);
    if (out != nullptr) {
        *out = run.out;
    }
    return run.exit.exited && run.exit.status == 0;
}

std::string VirtualDisplay::find_window(pid_t pid, std::chrono::milliseconds timeout, Slowdown slowdown) const
{
    // --sync waits for a window; it runs a few seconds at a time, so that the
    // deadline holds however the search goes. sdl12-compat may put up a first
    // window and replace it while SDL2 chooses how to draw, so a window counts
    // once it is still there a moment later.
    const auto deadline = std::chrono::steady_clock::now() + scaled(timeout, slowdown);
    const std::vector<std::string> search{"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)};
    std::vector<std::string> wait_for_one = search;
    wait_for_one.insert(wait_for_one.begin() + 2, "--sync");
    while (std::chrono::steady_clock::now() < deadline) {
        std::string found;
        command(wait_for_one, &found, 5s);
        std::string window = found.substr(0, found.find('\n'));
        if (window.empty()) {
            continue;
        }
        std::this_thread::sleep_for(scaled(500ms, slowdown));
        std::string still;
        command(search, &still);
        if (("\n" + still).find("\n" + window + "\n") != std::string::npos) {
            return window;
        }
    }
    return "";
}

Image VirtualDisplay::screenshot(const std::string& window, std::string* failure) const
{
    const ProgramRun run = run_on_display({"xwd", "-silent", "-id", window}, 30s);
    if (!(run.exit.exited && run.exit.status == 0)) {
        if (failure != nullptr) {
            *failure = "xwd " + run.exit.describe() + ": " + run.err;
        }
        return {};
    }
    return read_xwd(run.out);
}

std::string VirtualDisplay::wait_for_picture(const std::string& window, const std::string& golden,
                                             std::chrono::milliseconds timeout, Slowdown slowdown) const
{
    const Image expected = read_png(golden_picture_path(golden));
    const auto deadline = std::chrono::steady_clock::now() + scaled(timeout, slowdown);
    while (true) {
        std::string failure;
        const Image shown = screenshot(window, &failure);
        if (shown.rgb == expected.rgb && shown.width == expected.width) {
            return "";
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return failure.append(compare_images(shown, expected, golden + ".window"));
        }
        std::this_thread::sleep_for(100ms);
    }
}

} // namespace test_support
