#include "platform/surroundings.hpp"

#include <array>
#include <cstddef>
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

// An environment variable that is set to something; SDL itself takes an
// empty one for unset.
const char* named(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// Whether an X server listens at a local display, by connecting to its
// socket as Xlib would, first the abstract one (the path after a zero byte),
// then the one in the file system. The server's welcome is not asked for: a
// display that is there but refuses this program still answers.
Answer x_display_answers(const char* display)
{
    std::array<char, sizeof sockaddr_un::sun_path - 1> path{};
    if (display == nullptr || !local_x_socket(display, path)) {
        return Answer::UNKNOWN;
    }
    const std::size_t length = std::strlen(path.data());
    for (const std::size_t abstract : {1U, 0U}) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + abstract, path.data(), length);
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

// Whether TERM names an entry of the terminal database, looked up where
// ncurses looks: without one, SDL's terminal drivers fail (ncurses ends the
// process) or write their control codes anywhere.
bool term_known()
{
    const char* term = named("TERM");
    if (term == nullptr || std::strchr(term, '/') != nullptr) {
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

} // namespace

Surroundings read_surroundings()
{
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver != nullptr && *driver == '\0') {
        unsetenv("SDL_VIDEODRIVER");
    }
    Surroundings around;
    around.video_driver = named("SDL_VIDEODRIVER");
    around.x_display = named("DISPLAY");
    around.wayland_display = named("WAYLAND_DISPLAY");
    around.in_a_terminal = isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
    around.term_known = term_known();
    around.x_answers = x_display_answers(around.x_display);
    return around;
}

} // namespace platform
