#include "platform/surroundings.hpp"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <netdb.h>
#include <poll.h>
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

// Whether an X server listens at a display on a host, by connecting to its
// port: a refusal is no display there; a host that does not answer within a
// second, or whose name is not found, is left to SDL.
Answer x_port_answers(const char* host, int port)
{
    addrinfo wanted{};
    wanted.ai_socktype = SOCK_STREAM;
    wanted.ai_flags = AI_NUMERICSERV;
    std::array<char, 8> service{};
    std::snprintf(service.data(), service.size(), "%d", port);
    addrinfo* found = nullptr;
    if (getaddrinfo(host, service.data(), &wanted, &found) != 0) {
        return Answer::UNKNOWN;
    }
    Answer answer = Answer::UNKNOWN;
    for (const addrinfo* address = found; address != nullptr && answer != Answer::ANSWERS;
         address = address->ai_next) {
        const int fd = socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            continue;
        }
        int error = connect(fd, address->ai_addr, address->ai_addrlen) == 0 ? 0 : errno;
        if (error == EINPROGRESS) {
            pollfd wait{fd, POLLOUT, 0};
            socklen_t length = sizeof error;
            error = poll(&wait, 1, 1000) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0
                        ? error
                        : ETIMEDOUT;
        }
        close(fd);
        if (error == 0) {
            answer = Answer::ANSWERS;
        } else if (error == ECONNREFUSED) {
            answer = Answer::SILENT;
        }
    }
    freeaddrinfo(found);
    return answer;
}

// Whether an X server listens at a display, by connecting as Xlib would: for
// a local one to its socket, first the abstract one (the path after a zero
// byte), then the one in the file system; for one on a host to its port. The
// server's welcome is not asked for: a display that is there but refuses
// this program still answers.
Answer x_display_answers(const char* display)
{
    std::array<char, sizeof sockaddr_un::sun_path - 1> path{};
    std::array<char, 256> host{};
    int port = 0;
    if (display != nullptr && remote_x_port(display, host, port)) {
        return x_port_answers(host.data(), port);
    }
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
    around.term = named("TERM");
    around.term_known = term_known();
    // Only a display named alone, with no driver named, is one the choice
    // asks about; no other start waits on a connection.
    if (around.video_driver == nullptr && around.wayland_display == nullptr) {
        around.x_answers = x_display_answers(around.x_display);
    }
    return around;
}

} // namespace platform
