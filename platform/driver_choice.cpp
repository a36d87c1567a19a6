#include "platform/driver_choice.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace platform {

namespace {

void say(std::span<char> reason, const char* format, const char* a, const char* b = "")
{
    std::snprintf(reason.data(), reason.size(), format, a, b);
}

// The displays the user named, for a reason: "DISPLAY=:1", say, or empty.
using Displays = std::array<char, 256>;
Displays named_displays(const Surroundings& around)
{
    Displays names{};
    if (around.x_display != nullptr && around.wayland_display != nullptr) {
        std::snprintf(names.data(), names.size(), "DISPLAY=%s and WAYLAND_DISPLAY=%s", around.x_display,
                      around.wayland_display);
    } else if (around.x_display != nullptr) {
        std::snprintf(names.data(), names.size(), "DISPLAY=%s", around.x_display);
    } else if (around.wayland_display != nullptr) {
        std::snprintf(names.data(), names.size(), "WAYLAND_DISPLAY=%s", around.wayland_display);
    }
    return names;
}

// The length of the display number that number starts with, as Xlib reads
// "N" or "N.S": 1 to max_digits digits, then the end or a screen; 0 for any
// other form.
std::size_t display_number_length(const char* number, std::size_t max_digits)
{
    const std::size_t digits = std::strspn(number, "0123456789");
    return digits > 0 && digits <= max_digits && (number[digits] == '\0' || number[digits] == '.') ? digits
                                                                                                   : 0;
}

bool is_one_of(const char* name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(),
                       [name](const char* candidate) { return std::strcmp(name, candidate) == 0; });
}

} // namespace

DriverChoice choose_video_driver(const Surroundings& around)
{
    DriverChoice choice;
    choice.users = around.video_driver != nullptr;
    if (choice.users) {
        return choice;
    }
    const bool x = around.x_display != nullptr;
    const bool wayland = around.wayland_display != nullptr;
    if (x && !wayland) {
        if (around.x_answers == Answer::SILENT) {
            say(choice.refusal, "no display at DISPLAY=%s", around.x_display);
        }
        choice.driver = "x11";
    } else if (wayland && !x) {
        choice.driver = "wayland";
    } else if (!x && around.in_a_terminal && around.term != nullptr && !around.term_known) {
        say(choice.refusal, "DISPLAY is not set, and TERM=%s names no terminal that this system knows",
            around.term);
    } else if (!x && !(around.in_a_terminal && around.term_known)) {
        say(choice.refusal, "%s", "DISPLAY is not set, and there is no terminal to draw in");
    }
    return choice;
}

bool local_x_socket(const char* display, std::span<char> path)
{
    path[0] = '\0';
    const char* colon = std::strrchr(display, ':');
    if (colon == nullptr || !(colon == display || std::strncmp(display, "unix:", 5) == 0)) {
        return false;
    }
    const char* number = colon + 1;
    // Xlib takes no display number of more than six digits.
    const std::size_t digits = display_number_length(number, 6);
    if (digits == 0) {
        return false;
    }
    std::snprintf(path.data(), path.size(), "/tmp/.X11-unix/X%.*s", static_cast<int>(digits), number);
    return true;
}

bool remote_x_port(const char* display, std::span<char> host, int& port)
{
    host[0] = '\0';
    const char* colon = std::strchr(display, ':');
    const std::size_t host_length = static_cast<std::size_t>(colon != nullptr ? colon - display : 0);
    if (colon == nullptr || host_length == 0 || host_length >= host.size() ||
        std::strchr(colon + 1, ':') != nullptr || std::strncmp(display, "unix:", 5) == 0 ||
        std::memchr(display, '/', host_length) != nullptr) {
        return false;
    }
    const char* number = colon + 1;
    // A TCP port is at most 65535, so a display number at most 59535.
    if (display_number_length(number, 5) == 0) {
        return false;
    }
    const int display_number = std::atoi(number);
    if (display_number > 65535 - 6000) {
        return false;
    }
    std::snprintf(host.data(), host.size(), "%.*s", static_cast<int>(host_length), display);
    port = 6000 + display_number;
    return true;
}

bool refuse_what_sdl_chose(const Surroundings& around, const char* sdls_driver, std::span<char> reason)
{
    const Displays displays = named_displays(around);
    if (is_one_of(sdls_driver, {"offscreen", "dummy"})) {
        if (displays[0] == '\0') {
            say(reason, "DISPLAY is not set, and SDL's %s video driver would show nothing", sdls_driver);
        } else {
            say(reason, "the display at %s cannot be used, and SDL's %s video driver would show nothing",
                displays.data(), sdls_driver);
        }
        return true;
    }
    if (is_one_of(sdls_driver, {"caca", "aalib"}) && displays[0] != '\0') {
        say(reason,
            "the display at %s cannot be used, and SDL's %s video driver would draw in the terminal instead",
            displays.data(), sdls_driver);
        return true;
    }
    return false;
}

void explain_sdls_failure(const Surroundings& around, const char* sdl_says, std::span<char> reason)
{
    const Displays displays = named_displays(around);
    if (around.video_driver != nullptr) {
        say(reason, "%s", sdl_says);
    } else if (displays[0] == '\0') {
        say(reason, "DISPLAY is not set, and SDL says: %s", sdl_says);
    } else {
        say(reason, "the display at %s cannot be used; SDL says: %s", displays.data(), sdl_says);
    }
}

} // namespace platform
