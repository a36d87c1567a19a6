/*
 * Turns the facts gathered in a Surroundings value into a choice of SDL video driver, or into a
 * one-line reason why no window can open. The functions work on their arguments alone: they read
 * no environment variable and open no connection, so the answers about the X server must already
 * be filled in. One group chooses a driver and judges the one SDL settled on, another splits a
 * DISPLAY value into a socket path or a host and port, and the last words failures. Reasons go
 * through write_reason, and the user's values are cut by shortened first, so one long variable
 * cannot crowd out the rest of a sentence.
 */
#include "platform/driver_choice.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace platform {

namespace {

// A reason longer than REASON_LENGTH (long values, or SDL's words that
// repeat them) ends in "..." there.
template <typename... Values>
void write_reason(std::span<char> reason, const char* format, Values... values)
{
    // snprintf returns the length the whole text would have had, so a reason that the buffer
    // already cut is still recognised as too long.
    const int length = std::snprintf(reason.data(), reason.size(), format, values...);
    // The dots fill the last three places before REASON_LENGTH and the terminator lands at that
    // index, so the span must be larger than REASON_LENGTH; a smaller one keeps snprintf's plain
    // cut.
    if (length > REASON_LENGTH && reason.size() > REASON_LENGTH) {
        std::snprintf(&reason[REASON_LENGTH - 3], 4, "...");
    }
}

// The displays the user named, for a reason: "DISPLAY=:1", say, or empty.
using Displays = std::array<char, 128>;
// Callers test the first character to learn whether any display was named. An unset variable adds
// nothing, as shortened turns null into an empty string; with both set the result reads like
// "DISPLAY=:1 and WAYLAND_DISPLAY=wayland-0".
Displays named_displays(const Surroundings& surroundings)
{
    Displays names{};
    const char* x = surroundings.x_display;
    const char* wayland = surroundings.wayland_display;
    std::snprintf(names.data(), names.size(), "%s%s%s%s%s", x != nullptr ? "DISPLAY=" : "",
                  shortened(x).data(), x != nullptr && wayland != nullptr ? " and " : "",
                  wayland != nullptr ? "WAYLAND_DISPLAY=" : "", shortened(wayland).data());
    return names;
}

// The length of the display number that number starts with, as Xlib reads
// "N" or "N.S": 1 to max_digits digits, then the end or a screen; 0 for any
// other form.
std::size_t display_number_length(const char* number, std::size_t max_digits)
{
    // "1.0" gives 1 and "12" gives 2, but "12a" gives 0, because the character after the digits
    // decides; what follows the dot is not looked at.
    const std::size_t digits = std::strspn(number, "0123456789");
    return digits > 0 && digits <= max_digits && (number[digits] == '\0' || number[digits] == '.') ? digits
                                                                                                   : 0;
}

// Whether name, where set, is one of names.
bool is_one_of(const char* name, std::initializer_list<const char*> names)
{
    return name != nullptr && std::any_of(names.begin(), names.end(), [name](const char* candidate) {
               return std::strcmp(name, candidate) == 0;
           });
}

} // namespace

// Null gives an empty string, and a value of exactly SHOWN_VALUE_LENGTH characters stays whole.
// The four extra places hold the dots and the terminator. The array is returned by value, so a
// caller may pass its data() straight to a formatting call, where the temporary lives until that
// call ends.
std::array<char, SHOWN_VALUE_LENGTH + 4> shortened(const char* value)
{
    std::array<char, SHOWN_VALUE_LENGTH + 4> shown{};
    value = value != nullptr ? value : "";
    const bool long_ = std::strlen(value) > static_cast<std::size_t>(SHOWN_VALUE_LENGTH);
    std::snprintf(shown.data(), shown.size(), "%.*s%s", SHOWN_VALUE_LENGTH, value, long_ ? "..." : "");
    return shown;
}

// With no driver named, a set WAYLAND_DISPLAY makes this false even though DISPLAY is set; naming
// x11 makes it true again.
bool x_display_is_used(const Surroundings& surroundings)
{
    return surroundings.x_display != nullptr &&
           ((surroundings.video_driver == nullptr && surroundings.wayland_display == nullptr) ||
            is_one_of(surroundings.video_driver, {"x11"}));
}

DriverChoice choose_video_driver(const Surroundings& surroundings)
{
    DriverChoice choice;
    const bool x = surroundings.x_display != nullptr;
    const bool wayland = surroundings.wayland_display != nullptr;
    choice.named_by_user = surroundings.video_driver != nullptr;
    // The display SDL is to use, where its server was asked and did not answer.
    const bool nobody = surroundings.x_server == XServerAnswer::NOBODY;
    // A refusal written here does not end the function, so a driver may still be set beside it.
    // The later refusals all require DISPLAY to be unset, so none overwrites this one.
    if (x_display_is_used(surroundings) && (nobody || surroundings.x_server == XServerAnswer::SILENT)) {
        write_reason(choice.refusal,
                     nobody ? "no display at DISPLAY=%s" : "the display at DISPLAY=%s does not answer",
                     shortened(surroundings.x_display).data());
    }
    // A driver the user named is never replaced: this branch returns before driver is assigned.
    if (choice.named_by_user) {
        if (is_one_of(surroundings.video_driver, {"x11"}) && !x) {
            write_reason(choice.refusal, "%s",
                         "SDL_VIDEODRIVER=x11 names the X11 driver, but DISPLAY is not set");
        }
        choice.shows_nothing = is_one_of(surroundings.video_driver, {"dummy", "offscreen"});
        return choice;
    }
    // With both displays set no branch applies, and driver keeps its initial value. The same holds
    // with neither set in a terminal whose TERM is known.
    if (x && !wayland) {
        choice.driver = "x11";
    } else if (wayland && !x) {
        choice.driver = "wayland";
    } else if (!x && surroundings.in_a_terminal && surroundings.term != nullptr && !surroundings.term_known) {
        write_reason(choice.refusal,
                     "DISPLAY is not set, and TERM=%s names no terminal that this system knows",
                     shortened(surroundings.term).data());
    } else if (!x && !(surroundings.in_a_terminal && surroundings.term_known)) {
        write_reason(choice.refusal, "%s", "DISPLAY is not set, and there is no terminal to draw in");
    }
    return choice;
}

// ":1.0" and "unix:1" both give /tmp/.X11-unix/X1, while "host:1" returns false. On false the path
// is an empty string, so path needs at least one element.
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

// "host:1.0" gives "host" and port 6001. A second colon, a slash in the host part, an empty host
// or one that does not fit with its terminator returns false; port is written only on success.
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
    const int display_number = display_number_length(number, 5) > 0 ? std::atoi(number) : -1;
    // Five digits can still reach 99999, so the range is tested after conversion; 59535 gives port
    // 65535, the last one allowed.
    if (display_number < 0 || display_number > 65535 - 6000) {
        return false;
    }
    std::snprintf(host.data(), host.size(), "%.*s", static_cast<int>(host_length), display);
    port = 6000 + display_number;
    return true;
}

bool refuse_what_sdl_chose(const Surroundings& surroundings, const char* sdls_driver, std::span<char> reason)
{
    const Displays displays = named_displays(surroundings);
    const bool shows_nothing = is_one_of(sdls_driver, {"offscreen", "dummy"});
    // The text-drawing drivers are refused only when a display was named, since then a window was
    // expected; without one they pass, and reason is left untouched.
    if (shows_nothing || (is_one_of(sdls_driver, {"caca", "aalib"}) && displays[0] != '\0')) {
        // Both formats take the same three strings. With no display named the first is empty and
        // vanishes, which keeps the arguments in step.
        write_reason(
            reason,
            displays[0] == '\0' ? "DISPLAY is not set%s, and SDL's %s video driver would %s"
                                : "the display at %s cannot be used, and SDL's %s video driver would %s",
            displays.data(), sdls_driver, shows_nothing ? "show nothing" : "draw in the terminal instead");
        return true;
    }
    return false;
}

// The branches run from the most specific cause to the most general, so their order matters: SDL's
// own words are the fallback once nothing better is known about the display.
void explain_sdls_failure(const Surroundings& surroundings, const char* sdl_says, std::span<char> reason)
{
    const Displays displays = named_displays(surroundings);
    const auto display = shortened(surroundings.x_display);
    const bool x = x_display_is_used(surroundings);
    if (surroundings.video_driver != nullptr && !is_one_of(surroundings.video_driver, {"x11"})) {
        write_reason(reason, "SDL_VIDEODRIVER=%s names no video driver that this SDL can start; SDL says: %s",
                     shortened(surroundings.video_driver).data(), sdl_says);
    } else if (x && surroundings.x_wants_authorisation) {
        // The cookie file is named, not opened: which cookie SDL brought is Xlib's to know.
        const bool set = surroundings.x_authority != nullptr;
        write_reason(reason,
                     "the display at DISPLAY=%s refused the connection: it asks for authorisation, and %s%s "
                     "holds no cookie that it takes",
                     display.data(), set ? "XAUTHORITY=" : "XAUTHORITY is not set, so ~/.Xauthority",
                     shortened(surroundings.x_authority).data());
    } else if (x && surroundings.x_says[0] != '\0') {
        write_reason(reason, "the display at DISPLAY=%s refused the connection: it says \"%s\"",
                     display.data(), surroundings.x_says.data());
    } else if (x && surroundings.x_server == XServerAnswer::HUNG_UP) {
        // HUNG_UP is not ANSWERS, so this call gives the "went away" wording.
        explain_a_display_gone(surroundings, reason);
    } else if (displays[0] == '\0') {
        write_reason(reason, "DISPLAY is not set, and SDL says: %s", sdl_says);
    } else {
        write_reason(reason, "the display at %s cannot be used; SDL says: %s", displays.data(), sdl_says);
    }
}

void explain_a_wait_that_cannot_end(const Surroundings& surroundings, std::span<char> reason)
{
    const auto driver = shortened(surroundings.video_driver);
    write_reason(reason,
                 "SDL_VIDEODRIVER=%s names SDL's %s video driver, which shows nothing and takes no key, so "
                 "no key can end the wait",
                 driver.data(), driver.data());
}

// Only an X display that is in use and still answers gets the "refused a request" wording;
// otherwise, a Wayland display included, it is said to have gone away.
void explain_a_display_gone(const Surroundings& surroundings, std::span<char> reason)
{
    const Displays displays = named_displays(surroundings);
    if (x_display_is_used(surroundings) && surroundings.x_server == XServerAnswer::ANSWERS) {
        write_reason(reason,
                     "the display at %s refused a request of the window's opening (Xlib's lines above name "
                     "it) and still answers",
                     displays.data());
    } else {
        write_reason(reason, "the display at %s went away while the window was opening", displays.data());
    }
}

} // namespace platform
