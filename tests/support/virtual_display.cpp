#include "virtual_display.hpp"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace test_support {

namespace {

// Whether process pid has ended (a zombie, not yet reaped) or is gone: a
// window will never come from it.
bool has_ended(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return true;
    }
    const std::size_t after_name = line.rfind(')');
    return after_name == std::string::npos || line.compare(after_name, 3, ") Z") == 0;
}

// A new file of the test's own, readable by it alone, holding a random
// cookie that the server takes and its clients present, as xvfb-run does.
// The server takes every cookie in the file whatever display it names, so
// the first entry names a placeholder; the display's own comes once its
// number is known.
std::string new_authority(std::string& cookie)
{
    const char* folder = std::getenv("TMPDIR");
    std::string path =
        std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/necklaces-xauth-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) {
        throw std::runtime_error("cannot make a file for the display's cookie: " + path);
    }
    close(fd);
    std::ifstream random("/dev/urandom", std::ios::binary);
    std::array<unsigned char, 16> bytes{};
    random.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    cookie.clear();
    for (const unsigned char byte : bytes) {
        constexpr std::string_view DIGITS = "0123456789abcdef";
        cookie += DIGITS[byte >> 4];
        cookie += DIGITS[byte & 15];
    }
    if (!random || !add_cookie(path, ":0", cookie)) {
        unlink(path.c_str());
        throw std::runtime_error("cannot write the display's cookie with xauth");
    }
    return path;
}

} // namespace

bool add_cookie(const std::string& authority, const std::string& display, const std::string& cookie)
{
    const ProgramRun run = run_program({"xauth", "-q", "-f", authority, "add", display, ".", cookie},
                                       Input::END_OF_FILE, Output::PIPE);
    return run.exit.exited && run.exit.status == 0;
}

VirtualDisplay::VirtualDisplay()
{
    std::string cookie;
    authority_ = new_authority(cookie);
    // -displayfd picks a free display number and writes it to standard output,
    // the number and its line break in two writes: the pipe stays open until
    // both are read, or Xvfb fails on the second. Servers starting side by
    // side can still collide on a number; the loser ends at once, and a second
    // try then finds another.
    std::string failure;
    for (int attempt = 0; attempt < 5 && name_.empty(); ++attempt) {
        auto xvfb = std::make_unique<ChildProcess>(
            std::vector<std::string>{"Xvfb", "-displayfd", "1", "-auth", authority_, "-screen", "0",
                                     "1024x768x24", "-noreset", "-nolisten", "tcp"},
            Input::END_OF_FILE, Output::PIPE, std::vector<std::string>{}, scaled(20s));
        const std::string number = xvfb->read_line();
        if (!number.empty() && number.back() == '\n') {
            name_ = number.substr(0, number.size() - 1).insert(0, 1, ':');
            xvfb->set_deadline(24h); // it serves until stop()
            xvfb_ = std::move(xvfb);
            break;
        }
        xvfb->signal(SIGTERM);
        xvfb->set_deadline(scaled(10s));
        const ProgramRun run = xvfb->finish();
        failure = run.err + " (" + run.exit.describe() + ")";
    }
    if (name_.empty() || !add_cookie(authority_, name_, cookie)) {
        stop();
        unlink(authority_.c_str());
        throw std::runtime_error("Xvfb did not start: " + failure);
    }
}

VirtualDisplay::~VirtualDisplay()
{
    stop();
    unlink(authority_.c_str());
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
    return run_program(argv, Input::END_OF_FILE, Output::PIPE, display_environment(), timeout, slowdown);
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
    // x_helper asks the server which client each window is, rather than
    // trusting the window's _NET_WM_PID alone. sdl12-compat may put up a
    // first window and replace it while SDL2 chooses how to draw, so a
    // window counts once it is still there a moment later.
    const auto deadline = std::chrono::steady_clock::now() + scaled(timeout, slowdown);
    const std::vector<std::string> search{X_HELPER, "windows", std::to_string(pid)};
    while (std::chrono::steady_clock::now() < deadline && !has_ended(pid)) {
        std::string found;
        command(search, &found, 5s);
        std::string window = found.substr(0, found.find('\n'));
        if (window.empty()) {
            std::this_thread::sleep_for(100ms);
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
    return wait_for_golden([&](std::string* failure) { return screenshot(window, failure); }, golden,
                           golden + ".window", scaled(timeout, slowdown));
}

} // namespace test_support
