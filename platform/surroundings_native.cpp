#include "platform/surroundings.hpp"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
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
const char* value_of(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

using Clock = std::chrono::steady_clock;

// The milliseconds left until deadline, at least 0.
int left_until(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until fd is ready for events, or until deadline; false at the deadline.
bool ready_before(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd wait{fd, events, 0};
        const int ready = poll(&wait, 1, left_until(deadline));
        if (ready >= 0 || errno != EINTR) {
            return ready == 1;
        }
    }
}

// A connection to an X server on a host, at its port, or -1 with why not in
// failure: nothing listens there (a refusal), no answer before deadline, or
// a host whose name is not found, which is left to SDL.
int connect_to_port(const char* host, int port, Clock::time_point deadline, XServerAnswer& failure)
{
    addrinfo wanted{};
    wanted.ai_socktype = SOCK_STREAM;
    wanted.ai_flags = AI_NUMERICSERV;
    std::array<char, 8> service{};
    std::snprintf(service.data(), service.size(), "%d", port);
    addrinfo* found = nullptr;
    failure = XServerAnswer::UNKNOWN;
    if (getaddrinfo(host, service.data(), &wanted, &found) != 0) {
        return -1;
    }
    int connected = -1;
    for (const addrinfo* address = found; address != nullptr && connected < 0; address = address->ai_next) {
        const int fd = socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            continue;
        }
        int error = connect(fd, address->ai_addr, address->ai_addrlen) == 0 ? 0 : errno;
        if (error == EINPROGRESS) {
            socklen_t length = sizeof error;
            error = ready_before(fd, POLLOUT, deadline) &&
                            getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0
                        ? error
                        : ETIMEDOUT;
        }
        if (error == 0) {
            connected = fd;
            continue;
        }
        close(fd);
        if (error == ECONNREFUSED) {
            failure = XServerAnswer::NOBODY;
        } else if (error == ETIMEDOUT && failure == XServerAnswer::UNKNOWN) {
            failure = XServerAnswer::SILENT;
        }
    }
    freeaddrinfo(found);
    return connected;
}

// A connection to the X server of a local display, as Xlib makes it: first
// at the abstract socket (the path after a zero byte), then at the one in
// the file system; -1 with failure NOBODY where neither takes it, SILENT
// where one has no room for another connection (a stopped server's queue
// is full).
int connect_to_socket(const char* path, XServerAnswer& failure)
{
    const std::size_t length = std::strlen(path);
    failure = XServerAnswer::NOBODY;
    for (const std::size_t abstract : {1U, 0U}) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + abstract, path, length);
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            failure = XServerAnswer::UNKNOWN;
            return -1;
        }
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address),
                    static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + abstract + length)) == 0) {
            return fd;
        }
        if (errno == EAGAIN) {
            failure = XServerAnswer::SILENT;
        }
        close(fd);
    }
    return -1;
}

// Opens a connection to the X server of display and sends what every X
// client sends first: its byte order and protocol version, here with no
// authorisation. The server's first byte comes back in first: 1 where it
// takes the client, 0 or 2 where it does not. A version no server speaks
// (major 0) is refused at once without a client ever being made: a client
// made and gone would reset a server that has no other (Xvfb does), and the
// display SDL is about to open would be in the middle of its reset.
XServerAnswer ask_x_server(const char* display, std::uint8_t major_version, std::uint8_t& first)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(X_ANSWER_DEADLINE_MS);
    std::array<char, sizeof sockaddr_un::sun_path - 1> path{};
    std::array<char, 256> host{};
    int port = 0;
    XServerAnswer failure = XServerAnswer::UNKNOWN;
    int fd = -1;
    if (remote_x_port(display, host, port)) {
        fd = connect_to_port(host.data(), port, deadline, failure);
    } else if (local_x_socket(display, path)) {
        fd = connect_to_socket(path.data(), failure);
    }
    if (fd < 0) {
        return failure;
    }
    // 'B': the numbers that follow are big-endian: the protocol's major and
    // minor version, then the lengths of the authorisation's name and data.
    const std::array<std::uint8_t, 12> request{'B', 0, 0, major_version, 0, 0, 0, 0, 0, 0, 0, 0};
    ssize_t sent = -1;
    do {
        sent = send(fd, request.data(), request.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (sent < 0 && errno == EINTR);
    XServerAnswer answer = XServerAnswer::SILENT;
    if (sent < 0 && errno != EAGAIN) {
        answer = XServerAnswer::HUNG_UP;
    } else if (sent > 0 && ready_before(fd, POLLIN, deadline)) {
        std::array<std::uint8_t, 8> reply{};
        const ssize_t got = recv(fd, reply.data(), reply.size(), MSG_DONTWAIT);
        answer = got > 0 ? XServerAnswer::ANSWERS : XServerAnswer::HUNG_UP;
        first = reply[0];
    }
    close(fd);
    return answer;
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
    const char* term = value_of("TERM");
    if (term == nullptr || std::strchr(term, '/') != nullptr) {
        return false;
    }
    std::array<char, 4096> home{};
    if (const char* value = value_of("HOME")) {
        std::snprintf(home.data(), home.size(), "%s/.terminfo", value);
    }
    const char* const singles[] = {value_of("TERMINFO"), home.data(), "/etc/terminfo", "/lib/terminfo",
                                   "/usr/share/terminfo"};
    for (const char* folder : singles) {
        if (folder != nullptr && terminfo_has(folder, std::strlen(folder), term)) {
            return true;
        }
    }
    // TERMINFO_DIRS: a list of folders, separated by colons.
    for (const char* folder = value_of("TERMINFO_DIRS"); folder != nullptr && *folder != '\0';) {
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
    Surroundings surroundings;
    surroundings.video_driver = value_of("SDL_VIDEODRIVER");
    surroundings.x_display = value_of("DISPLAY");
    surroundings.wayland_display = value_of("WAYLAND_DISPLAY");
    surroundings.in_a_terminal = isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
    surroundings.term = value_of("TERM");
    surroundings.term_known = term_known();
    surroundings.x_authority = value_of("XAUTHORITY");
    // Only the display SDL is to use is asked; no other start waits on a
    // connection.
    if (x_display_is_used(surroundings)) {
        std::uint8_t first = 0;
        surroundings.x_server = ask_x_server(surroundings.x_display, 0, first);
    }
    return surroundings;
}

void ask_why_the_x_display_failed(Surroundings& surroundings)
{
    if (!x_display_is_used(surroundings)) {
        return;
    }
    // Asked as SDL asked it, but with no authorisation: a server that refuses
    // that, or hangs up on it (ssh -X's forwarding does), refused SDL's cookie
    // too; one that is no longer there went away while the window opened.
    std::uint8_t first = 0;
    const XServerAnswer now = ask_x_server(surroundings.x_display, 11, first);
    surroundings.x_wants_authorisation =
        now == XServerAnswer::HUNG_UP || (now == XServerAnswer::ANSWERS && first != 1);
    if (now == XServerAnswer::NOBODY) {
        surroundings.x_server = XServerAnswer::HUNG_UP;
    }
}

} // namespace platform
