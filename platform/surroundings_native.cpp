#include "platform/surroundings.hpp"

#include <algorithm>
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

// Waits until fd is ready for events, false where the X server has said
// nothing for X_GIVE_UP_AFTER_MS since asked; once it has said nothing for
// X_NOTE_AFTER_MS, note says so. A signal ends the process meanwhile
// (signals.hpp); poll is only begun again for one that did not.
bool ready_in_time(int fd, short events, Clock::time_point asked, const char* note)
{
    for (;;) {
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked).count();
        const bool before_the_note = waited < X_NOTE_AFTER_MS;
        const auto left = (before_the_note ? X_NOTE_AFTER_MS : X_GIVE_UP_AFTER_MS) - waited;
        pollfd wait{fd, events, 0};
        const int ready = poll(&wait, 1, static_cast<int>(left > 0 ? left : 0));
        if (ready == 0 && before_the_note) {
            std::fputs(note, stderr);
        } else if (ready >= 0 || errno != EINTR) {
            return ready == 1;
        }
    }
}

// A connection to an X server at address, or -1 with why not in failure:
// NOBODY where nothing listens there, SILENT where it has no room for
// another connection (a stopped server's queue is full) or does not take it
// in time; any other failure (a network out of reach) is left to SDL.
int connect_to(const sockaddr* address, socklen_t length, Clock::time_point asked, const char* note,
               XServerAnswer& failure)
{
    const int fd = socket(address->sa_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    int error = fd < 0 ? errno : connect(fd, address, length) == 0 ? 0 : errno;
    if (error == EINPROGRESS) {
        socklen_t size = sizeof error;
        const bool connected = ready_in_time(fd, POLLOUT, asked, note);
        error = connected && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 ? error : ETIMEDOUT;
    }
    if (error == 0) {
        return fd;
    }
    if (fd >= 0) {
        close(fd);
    }
    if (error == EAGAIN || error == ETIMEDOUT) {
        failure = XServerAnswer::SILENT;
    } else if ((error == ECONNREFUSED || error == ENOENT) && failure != XServerAnswer::SILENT) {
        failure = XServerAnswer::NOBODY;
    }
    return -1;
}

// Opens a connection to the X server of display, as Xlib makes it (a local
// display's first at its abstract socket, the path after a zero byte, then
// at the one in the file system; a host's at each of its addresses), and
// sends what every X client sends first: its byte order and protocol
// version, here with no authorisation. The server's answer comes back in
// reply: its first byte 1 where it takes the client, 0 or 2 where it does
// not, with its reason from the ninth byte on. A version no server speaks
// (major 0) is refused at once, before the server looks at any
// authorisation, so that the first question costs SDL's start one round
// trip and no more; the server then closes the connection, as it does any
// client's (one started with -terminate and no other client ends there).
// A host whose name is not found is left to SDL.
XServerAnswer ask_x_server(const char* display, std::uint8_t major_version, std::span<std::uint8_t> reply)
{
    const Clock::time_point asked = Clock::now();
    std::array<char, 128> note{};
    std::snprintf(note.data(), note.size(),
                  "%s: the display at DISPLAY=%s has not answered for %d s; still waiting\n",
                  program_invocation_short_name, shortened(display).data(), X_NOTE_AFTER_MS / 1000);
    std::array<char, sizeof sockaddr_un::sun_path - 1> path{};
    std::array<char, 256> host{};
    int port = 0;
    XServerAnswer failure = XServerAnswer::UNKNOWN;
    int fd = -1;
    if (remote_x_port(display, host, port)) {
        addrinfo wanted{};
        wanted.ai_socktype = SOCK_STREAM;
        wanted.ai_flags = AI_NUMERICSERV;
        addrinfo* found = nullptr;
        std::array<char, 8> service{};
        std::snprintf(service.data(), service.size(), "%d", port);
        if (getaddrinfo(host.data(), service.data(), &wanted, &found) == 0) {
            for (const addrinfo* address = found; address != nullptr && fd < 0; address = address->ai_next) {
                fd = connect_to(address->ai_addr, address->ai_addrlen, asked, note.data(), failure);
            }
            freeaddrinfo(found);
        }
    } else if (local_x_socket(display, path)) {
        for (const std::size_t abstract : {1U, 0U}) {
            sockaddr_un address{AF_UNIX, {}};
            const std::size_t length = std::strlen(path.data());
            std::memcpy(address.sun_path + abstract, path.data(), length);
            const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + abstract + length);
            fd = fd < 0 ? connect_to(reinterpret_cast<const sockaddr*>(&address), size, asked, note.data(),
                                     failure)
                        : fd;
        }
    }
    if (fd < 0) {
        return failure;
    }
    // 'B': the numbers that follow are big-endian: the protocol's major and
    // minor version, then the lengths of the authorisation's name and data.
    const std::array<std::uint8_t, 12> request{'B', 0, 0, major_version, 0, 0, 0, 0, 0, 0, 0, 0};
    // A send that cannot wait is not interrupted by a signal.
    const ssize_t sent = send(fd, request.data(), request.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    using enum XServerAnswer;
    std::size_t got = 0;
    std::size_t wanted = 1; // of a refusal, its 8 bytes, then as many 4-byte units as they say
    ssize_t piece = sent < 0 && errno != EAGAIN ? 0 : 1;
    while (sent > 0 && piece > 0 && got < std::min(wanted, reply.size() - 1) &&
           ready_in_time(fd, POLLIN, asked, note.data())) {
        piece = recv(fd, &reply[got], reply.size() - 1 - got, MSG_DONTWAIT);
        got += piece > 0 ? static_cast<std::size_t>(piece) : 0;
        wanted = reply[0] == 1 ? 1U : got < 8 ? 8U : 8U + 4U * (reply[6] << 8U | reply[7]);
    }
    const XServerAnswer answer = got > 0 ? ANSWERS : piece > 0 ? SILENT : HUNG_UP;
    close(fd);
    return answer;
}

// Whether TERM names an entry of the terminal database, looked up where
// ncurses looks, filed under its first letter or that letter's hexadecimal
// code: without one, SDL's terminal drivers fail (ncurses ends the process)
// or write their control codes anywhere.
bool term_known()
{
    const char* term = value_of("TERM");
    if (term == nullptr || std::strchr(term, '/') != nullptr) {
        return false;
    }
    // TERMINFO, ~/.terminfo, the folders of TERMINFO_DIRS, then the system's: a
    // list of folders separated by colons.
    const char* home = value_of("HOME");
    std::array<char, 8192> folders{};
    std::snprintf(folders.data(), folders.size(),
                  "%s:%s%s:%s:/etc/terminfo:/lib/terminfo:/usr/share/terminfo",
                  value_of("TERMINFO") != nullptr ? value_of("TERMINFO") : "", home != nullptr ? home : "",
                  home != nullptr ? "/.terminfo" : "",
                  value_of("TERMINFO_DIRS") != nullptr ? value_of("TERMINFO_DIRS") : "");
    for (const char* folder = folders.data(); *folder != '\0';) {
        const int length = static_cast<int>(std::strcspn(folder, ":"));
        for (const char* format : {"%.*s/%c/%s", "%.*s/%02x/%s"}) {
            std::array<char, 4096> path{};
            std::snprintf(path.data(), path.size(), format, length, folder,
                          static_cast<unsigned char>(term[0]), term);
            struct stat entry = {};
            if (length > 0 && stat(path.data(), &entry) == 0) {
                return true;
            }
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
    // Only the display SDL is to use is asked: no other start waits.
    if (x_display_is_used(surroundings)) {
        std::array<std::uint8_t, 8> reply{};
        surroundings.x_server = ask_x_server(surroundings.x_display, 0, reply);
    }
    return surroundings;
}

void ask_why_the_x_display_failed(Surroundings& surroundings)
{
    if (!x_display_is_used(surroundings)) {
        return;
    }
    // Asked as SDL asked it, but with no authorisation: a server that refuses
    // that for want of it (in its reason's words), or hangs up on it (ssh -X's
    // forwarding does), refused SDL's cookie too; one that refuses for another
    // reason (no room for one more client) says which; one that is no longer
    // there went away while the window opened.
    std::array<std::uint8_t, 8 + 81> reply{};
    const XServerAnswer now = ask_x_server(surroundings.x_display, 11, reply);
    const bool refused = now == XServerAnswer::ANSWERS && reply[0] != 1;
    // A refusal (0) gives its reason's length in its second byte; one that asks
    // to authenticate (2) asks for authorisation, whatever its words.
    const std::size_t length = refused && reply[0] == 0 ? reply[1] : 0;
    const auto* says = reinterpret_cast<const char*>(&reply[8]);
    const std::size_t shown = std::min({length, std::strcspn(says, "\n"), surroundings.x_says.size() - 1});
    std::snprintf(surroundings.x_says.data(), surroundings.x_says.size(), "%.*s", static_cast<int>(shown),
                  says);
    // Its words are shown as they are, but no byte that a terminal would take for a control.
    std::ranges::replace_if(
        surroundings.x_says, [](char c) { return c != '\0' && (c < ' ' || c > '~'); }, '?');
    surroundings.x_wants_authorisation =
        now == XServerAnswer::HUNG_UP ||
        (refused && (reply[0] == 2 || std::strstr(says, "uthori") != nullptr));
    surroundings.x_server = now == XServerAnswer::NOBODY ? XServerAnswer::HUNG_UP : now;
}

} // namespace platform
