#include "platform/screen.hpp"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// ---- Which video driver SDL may use, decided before SDL starts ----

// An environment variable that is set to something; SDL itself takes an
// empty one for unset.
const char* named(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

enum class Answer : std::uint8_t { ANSWERS, SILENT, UNKNOWN };

// Whether an X server listens at a local display (":N", ":N.S", "unix:N"),
// by connecting to its socket as Xlib would, first the abstract one, then
// the one in the file system. The server's welcome is not asked for: a
// display that is there but refuses this program still answers. Displays on
// other hosts, and other forms, are left to SDL.
Answer x_display_answers(const char* display)
{
    const char* colon = std::strrchr(display, ':');
    if (colon == nullptr || !(colon == display || std::strncmp(display, "unix:", 5) == 0)) {
        return Answer::UNKNOWN;
    }
    const char* number = colon + 1;
    const std::size_t digits = std::strspn(number, "0123456789");
    if (digits == 0 || digits > 6 || (number[digits] != '\0' && number[digits] != '.')) {
        return Answer::UNKNOWN;
    }
    for (const int abstract : {1, 0}) {
        // The abstract name is the path after a zero byte.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const int length = std::snprintf(address.sun_path + abstract, sizeof address.sun_path - 1,
                                         "/tmp/.X11-unix/X%.*s", static_cast<int>(digits), number);
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return Answer::UNKNOWN;
        }
        const bool connected =
            connect(fd, reinterpret_cast<const sockaddr*>(&address),
                    static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + abstract + length)) == 0;
        close(fd);
        if (connected) {
            return Answer::ANSWERS;
        }
    }
    return Answer::SILENT;
}

// Whether an entry for term is in the terminal database folder, filed under
// its first letter or that letter's hexadecimal code.
bool terminfo_has(const char* folder, std::size_t folder_length, const char* term)
{
    std::array<char, 4096> path{};
    for (const char* format : {"%.*s/%c/%s", "%.*s/%02x/%s"}) {
        std::snprintf(path.data(), path.size(), format, static_cast<int>(folder_length), folder,
                      static_cast<unsigned char>(term[0]), term);
        struct stat entry = {};
        if (folder_length > 0 && stat(path.data(), &entry) == 0) {
            return true;
        }
    }
    return false;
}

// Whether the terminal the gallery was started in is one that SDL's terminal
// drivers can draw in: standard input and output both that terminal, and a
// TERM that the terminal database knows, looked up where ncurses looks.
// Without one, those drivers fail (ncurses ends the process) or write their
// control codes into a file or a pipe.
bool terminal_can_be_drawn_in()
{
    const char* term = named("TERM");
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0 || term == nullptr ||
        std::strchr(term, '/') != nullptr) {
        return false;
    }
    std::array<char, 4096> home{};
    if (const char* value = named("HOME")) {
        std::snprintf(home.data(), home.size(), "%s/.terminfo", value);
    }
    const char* const singles[] = {named("TERMINFO"), home.data(), "/etc/terminfo", "/lib/terminfo",
                                   "/usr/share/terminfo"};
    for (const char* folder : singles) {
        if (folder != nullptr && terminfo_has(folder, std::strlen(folder), term)) {
            return true;
        }
    }
    // TERMINFO_DIRS: a list of folders, separated by colons.
    for (const char* folder = named("TERMINFO_DIRS"); folder != nullptr && *folder != '\0';) {
        const std::size_t length = std::strcspn(folder, ":");
        if (terminfo_has(folder, length, term)) {
            return true;
        }
        folder += length + (folder[length] == ':' ? 1 : 0);
    }
    return false;
}

// Where the user named no video driver, SDL falls back by itself from a
// display it cannot use to drivers that may show nothing to anyone: SDL2's
// and SDL3's offscreen and dummy drivers, and the classic SDL's terminal
// drivers, which start drawing, or fail, before the program hears of it. So
// the display the user named is the one driver SDL may try, and where none
// is named SDL chooses only where there is a terminal to draw in; the
// drivers that show nothing are refused once SDL has chosen. A driver the
// user names (SDL_VIDEODRIVER=dummy, say) is theirs.
struct DriverChoice {
    bool users = false;              // the user named SDL's video driver
    std::array<char, 192> refusal{}; // why SDL is not even started; empty when it may be
};

void say(std::span<char> reason, const char* format, const char* a, const char* b = "")
{
    std::snprintf(reason.data(), reason.size(), format, a, b);
}

DriverChoice choose_video_driver()
{
    DriverChoice choice;
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver != nullptr && *driver == '\0') {
        unsetenv("SDL_VIDEODRIVER");
    }
    choice.users = named("SDL_VIDEODRIVER") != nullptr;
    if (choice.users) {
        return choice;
    }
    const char* x_display = named("DISPLAY");
    const char* wayland_display = named("WAYLAND_DISPLAY");
    if (x_display != nullptr && wayland_display == nullptr) {
        if (x_display_answers(x_display) == Answer::SILENT) {
            say(choice.refusal, "no display at DISPLAY=%s", x_display);
        }
        setenv("SDL_VIDEODRIVER", "x11", 1);
    } else if (wayland_display != nullptr && x_display == nullptr) {
        setenv("SDL_VIDEODRIVER", "wayland", 1);
    } else if (x_display == nullptr && !terminal_can_be_drawn_in()) {
        say(choice.refusal, "%s", "DISPLAY is not set, and there is no terminal to draw in");
    }
    return choice;
}

// The displays the user named, for a reason: "DISPLAY=:1", say, or empty.
using Displays = std::array<char, 256>;
Displays named_displays()
{
    Displays names{};
    const char* x_display = named("DISPLAY");
    const char* wayland_display = named("WAYLAND_DISPLAY");
    if (x_display != nullptr && wayland_display != nullptr) {
        std::snprintf(names.data(), names.size(), "DISPLAY=%s and WAYLAND_DISPLAY=%s", x_display,
                      wayland_display);
    } else if (x_display != nullptr) {
        std::snprintf(names.data(), names.size(), "DISPLAY=%s", x_display);
    } else if (wayland_display != nullptr) {
        std::snprintf(names.data(), names.size(), "WAYLAND_DISPLAY=%s", wayland_display);
    }
    return names;
}

bool is_one_of(const char* name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(),
                       [name](const char* candidate) { return std::strcmp(name, candidate) == 0; });
}

// Once SDL has started: where it chose by itself a driver that shows nothing,
// or a terminal while a display was named, says why that is no window.
bool refuse_what_sdl_chose(std::span<char> reason)
{
    std::array<char, 64> name{};
    if (SDL_VideoDriverName(name.data(), static_cast<int>(name.size())) == nullptr) {
        return false;
    }
    const Displays displays = named_displays();
    if (is_one_of(name.data(), {"offscreen", "dummy"})) {
        if (displays[0] == '\0') {
            say(reason, "DISPLAY is not set, and SDL's %s video driver would show nothing", name.data());
        } else {
            say(reason, "the display at %s cannot be used, and SDL's %s video driver would show nothing",
                displays.data(), name.data());
        }
        return true;
    }
    if (is_one_of(name.data(), {"caca", "aalib"}) && displays[0] != '\0') {
        say(reason,
            "the display at %s cannot be used, and SDL's %s video driver would draw in the terminal instead",
            displays.data(), name.data());
        return true;
    }
    return false;
}

// SDL's reason for a failure, after ours: where the user named no driver, the
// display is the likely cause whatever SDL calls it.
void keep_sdls_reason(const DriverChoice& choice, std::span<char> reason)
{
    const char* says = SDL_GetError();
    const Displays displays = named_displays();
    if (choice.users) {
        say(reason, "%s", says);
    } else if (displays[0] == '\0') {
        say(reason, "DISPLAY is not set, and SDL says: %s", says);
    } else {
        say(reason, "the display at %s cannot be used; SDL says: %s", displays.data(), says);
    }
}

// ---- Signals ----

// SDL turns SIGINT and SIGTERM into a close request, which the galleries
// answer as they answer the window's own: they end with status 0, and a
// script or a shell loop that stops one with Ctrl-C takes that for success.
// So the signal is noted here before SDL's handler queues its request, and
// the wait that hears the request ends the process by that signal. A hang-up
// is taken the same way, so that a terminal SDL draws in is given back too.
using Handler = void (*)(int);
volatile std::sig_atomic_t ending_signal = 0;
Handler sdls_quit_handler = nullptr; // SDL's own, which queues a close request

extern "C" void note_the_signal(int signal)
{
    if (ending_signal == 0) {
        ending_signal = signal;
    }
    // SDL2 and SDL3 queue a request for SIGINT and SIGTERM only, and each call
    // puts SDL's handler back for the signal it is given.
    sdls_quit_handler(signal == SIGHUP ? SIGTERM : signal);
}

// Where SDL installed its handler for SIGTERM, puts the note in front of it
// for the three signals; a signal ignored when the program started (nohup,
// a background job) stays ignored.
void note_ending_signals()
{
    struct sigaction sdls = {};
    if (sigaction(SIGTERM, nullptr, &sdls) != 0 || (sdls.sa_flags & SA_SIGINFO) != 0 ||
        sdls.sa_handler == SIG_DFL || sdls.sa_handler == SIG_IGN) {
        return;
    }
    sdls_quit_handler = sdls.sa_handler;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction now = {};
        sigaction(signal, nullptr, &now);
        if (now.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction note = {};
        note.sa_handler = note_the_signal;
        sigemptyset(&note.sa_mask);
        sigaction(signal, &note, nullptr);
    }
}

} // namespace

SDL_Surface* open_screen(int width, int height, int depth, const char* title, std::span<char> reason)
{
    reason[0] = '\0';
    const DriverChoice choice = choose_video_driver();
    if (choice.refusal[0] != '\0') {
        say(reason, "%s", choice.refusal.data());
        return nullptr;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        keep_sdls_reason(choice, reason);
        SDL_Quit();
        return nullptr;
    }
    if (!choice.users && refuse_what_sdl_chose(reason)) {
        SDL_Quit();
        return nullptr;
    }
    note_ending_signals();
    SDL_WM_SetCaption(title, title);
    SDL_Surface* screen = SDL_SetVideoMode(width, height, depth, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (screen == nullptr) {
        keep_sdls_reason(choice, reason);
        SDL_Quit();
        return nullptr;
    }
    // SDL's queue holds some 128 events and drops what comes when it is full,
    // a key press too: a burst of mouse motion over the window of a program
    // that was stopped for a while can fill it. So the kinds of event the
    // canvas's wait drops are dropped as they come instead, and never take a
    // place in the queue.
    constexpr std::array<Uint8, 7> UNHEARD{SDL_ACTIVEEVENT,     SDL_KEYUP,         SDL_MOUSEMOTION,
                                           SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_SYSWMEVENT,
                                           SDL_VIDEORESIZE};
    for (const Uint8 type : UNHEARD) {
        SDL_EventState(type, SDL_IGNORE);
    }
    return screen;
}

void close_screen()
{
    SDL_Quit();
}

void fill_screen(SDL_Surface* screen, Uint32 colour)
{
    SDL_FillRect(screen, nullptr, colour);
}

void show_screen(SDL_Surface* screen)
{
    SDL_Flip(screen);
}

bool next_event(SDL_Event* event, std::span<char> reason)
{
    if (SDL_WaitEvent(event) > 0) { // sdl12-compat fails with -1, the classic SDL with 0
        return true;
    }
    say(reason, "%s", SDL_GetError());
    return false;
}

void end_if_signalled()
{
    const int signal = ending_signal;
    if (signal == 0) {
        return;
    }
    SDL_Quit();
    std::signal(signal, SIG_DFL);
    sigset_t just_this{};
    sigemptyset(&just_this);
    sigaddset(&just_this, signal);
    sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
    std::raise(signal);
    std::_Exit(128 + signal); // not reached: the signal ends the process
}

} // namespace platform
