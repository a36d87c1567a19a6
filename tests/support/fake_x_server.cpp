/*
 * Plays an X server at a local or loopback socket and behaves as the chosen Behaviour says. The
 * constructor binds a socket and names it as a display, then starts an accepting thread unless
 * nobody is to listen or connections are to wait unanswered. That thread gives each client a
 * thread running serve, which refuses, answers, hangs up or relays to a real display. The
 * descriptors it takes go into connections_ under mutex_ and stay open until go_away, which shuts
 * them down, joins the threads and only then closes them.
 */
#include "support/fake_x_server.hpp"

#include <arpa/inet.h>
#include <array>
#include <cstddef>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

#include "support/process.hpp"

namespace test_support {

namespace {

// An abstract name starts with a zero byte and has no terminator, so length must count exactly the
// bytes used: a 17-character path gives 2 + 1 + 17 = 20 on Linux. The path must fit in sun_path
// together with that leading byte.
sockaddr_un unix_address(const std::string& path, bool abstract, socklen_t& length)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + (abstract ? 1 : 0), path.data(), path.size());
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) + path.size());
    return address;
}

// Passes what comes from either side to the other, until one closes; the
// server's first bytes after hold.
void relay(int client, int server, std::chrono::milliseconds hold)
{
    std::array<char, 65536> buffer{};
    bool replied = false;
    for (;;) {
        std::array<pollfd, 2> ends{{{client, POLLIN, 0}, {server, POLLIN, 0}}};
        // Waits without limit: an idle relay ends only when one side closes or go_away shuts the
        // sockets down.
        if (poll(ends.data(), ends.size(), -1) < 0) {
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (ends[i].revents == 0) {
                continue;
            }
            const ssize_t got = recv(ends[i].fd, buffer.data(), buffer.size(), 0);
            if (got <= 0) {
                return;
            }
            if (i == 1 && !replied) {
                replied = true;
                // The bytes are already read and wait here; nothing passes in the other direction
                // meanwhile either.
                std::this_thread::sleep_for(hold);
            }
            // MSG_NOSIGNAL turns a write to a closed peer into an error; SIGPIPE would end the
            // whole test program.
            if (send(ends[1 - i].fd, buffer.data(), static_cast<std::size_t>(got), MSG_NOSIGNAL) != got) {
                return;
            }
        }
    }
}

} // namespace

bool loopback_works()
{
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 lets the kernel pick a free one, and getsockname reads it back for connect. The
    // connect completes from the listen queue, so no accept is needed.
    const bool works = bind(listener, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                       getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
                       listen(listener, 1) == 0 &&
                       connect(client, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(client);
    close(listener);
    return works;
}

FakeXServer::FakeXServer(bool on_loopback, Behaviour behaviour, std::string what,
                         std::chrono::milliseconds delay)
    : behaviour_(behaviour), what_(std::move(what)), delay_(delay)
{
    if (on_loopback) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // Without loopback (a build in a network namespace of its own) there is no port to ask.
        if (bind(listener_, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            ntohs(address.sin_port) <= 6000) {
            return;
        }
        // An X display N on TCP is port 6000 + N, so port 40123 becomes display 34123; a port of
        // 6000 or less has no such number.
        display_ = "127.0.0.1:" + std::to_string(ntohs(address.sin_port) - 6000);
    } else {
        // A display number far above any a user or another test takes, a few for each process.
        static int made = 0;
        // For process 12345 the first number is 800000 + 3345 * 10 + 0 = 833450. The last digit
        // wraps after ten servers, and a number still bound makes bind fail, leaving display_
        // empty.
        const std::string number = std::to_string(800000 + (getpid() % 9000) * 10 + made++ % 10);
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        socklen_t length = 0;
        const sockaddr_un address = unix_address("/tmp/.X11-unix/X" + number, true, length);
        if (bind(listener_, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
            return;
        }
        display_ = ":" + number;
    }
    // Binding first and closing afterwards yields a display name that was free a moment ago.
    if (behaviour == Behaviour::NOBODY) {
        close(listener_);
        listener_ = -1;
        return;
    }
    listen(listener_, 16);
    // The kernel still completes connections into the queue, where hold_the_next_client finds
    // them.
    if (behaviour == Behaviour::SILENT) {
        return;
    }
    threads_.emplace_back([this] {
        for (bool first = true;; first = false) {
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                return;
            }
            const std::lock_guard<std::mutex> lock(mutex_);
            connections_.push_back(client);
            threads_.emplace_back([this, client, first] { serve(client, first); });
        }
    });
}

void FakeXServer::serve(int client, bool first)
{
    if (behaviour_ == Behaviour::FORWARDS) {
        const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // Registered before connecting, so that go_away can shut this end down as well and
            // closes it later.
            connections_.push_back(server);
        }
        socklen_t length = 0;
        // Drops the leading colon: ":0" leads to /tmp/.X11-unix/X0, the socket file rather than
        // the abstract name.
        const sockaddr_un address = unix_address("/tmp/.X11-unix/X" + what_.substr(1), false, length);
        if (connect(server, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
            relay(client, server, first ? delay_ : std::chrono::milliseconds(0));
        }
        return;
    }
    std::array<std::uint8_t, 12> request{};
    // HANGS_UP is tested first, so it reads nothing; the others wait for the full 12 bytes, and a
    // client that closes early ends up here too.
    if (behaviour_ == Behaviour::HANGS_UP ||
        recv(client, request.data(), request.size(), MSG_WAITALL) != static_cast<ssize_t>(request.size())) {
        shutdown(client, SHUT_RDWR);
        return;
    }
    std::this_thread::sleep_for(delay_);
    if (behaviour_ == Behaviour::ANSWERS) {
        send(client, "\1", 1, MSG_NOSIGNAL);
        return;
    }
    // A refusal: 0, the reason's length, the protocol's version 11.0, the
    // length of what follows in four-byte units, then the reason, padded;
    // the numbers in the byte order the client asked for ('B' or 'l').
    const std::size_t units = (what_.size() + 3) / 4;
    const bool big = request[0] == 'B';
    // The size is sent in one byte, so a reason can have at most 255 characters. A 5-character
    // reason takes 2 units and gets 3 zero bytes of padding.
    std::string reply{0, static_cast<char>(what_.size()), 0, 11, 0, 0, 0, static_cast<char>(units)};
    if (!big) {
        std::swap(reply[2], reply[3]);
        std::swap(reply[6], reply[7]);
    }
    reply += what_ + std::string(units * 4 - what_.size(), '\0');
    send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
}

bool FakeXServer::hold_the_next_client(std::chrono::milliseconds timeout)
{
    pollfd incoming{listener_, POLLIN, 0};
    // A listener_ of -1 is ignored by poll, so without a socket this waits out the timeout and
    // returns false.
    if (poll(&incoming, 1, static_cast<int>(scaled(timeout).count())) != 1) {
        return false;
    }
    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    const std::lock_guard<std::mutex> lock(mutex_);
    // Kept open after the return, so the client goes on waiting for a reply until go_away.
    connections_.push_back(client);
    std::array<char, 12> request{};
    return client >= 0 && recv(client, request.data(), request.size(), MSG_WAITALL) == 12;
}

void FakeXServer::go_away()
{
    if (listener_ >= 0) {
        shutdown(listener_, SHUT_RDWR); // wakes the accept
    }
    // A client taken meanwhile starts a thread of its own: joined in turn.
    for (;;) {
        std::vector<std::thread> threads;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            for (const int fd : connections_) {
                shutdown(fd, SHUT_RDWR);
            }
            // Taken out under the lock but joined outside it, because the accepting thread and
            // serve need mutex_ to finish. Joining can last as long as a delay_ already being
            // slept.
            threads.swap(threads_);
        }
        if (threads.empty()) {
            break;
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
    }
    // No thread is left to use these descriptors, so their numbers cannot be reused under one.
    // Clearing the list and resetting listener_ lets the destructor call this again after a test
    // has.
    for (const int fd : connections_) {
        close(fd);
    }
    connections_.clear();
    if (listener_ >= 0) {
        close(listener_);
        listener_ = -1;
    }
}

FakeXServer::~FakeXServer()
{
    go_away();
}

} // namespace test_support
