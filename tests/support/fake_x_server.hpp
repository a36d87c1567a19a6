// X servers as a gallery meets them before it has a window, at a local
// display's abstract socket (which needs no network and no file) or at a
// port on the loopback interface: one that nobody serves, one that takes a
// connection and says nothing, one that answers, one that hangs up, one that
// refuses every client with its own reason, and a slow link in front of a
// real display.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

enum class Behaviour : std::uint8_t {
    NOBODY,   // nothing listens at the display
    SILENT,   // connections wait, taken by hold_the_next_client, and nobody answers
    ANSWERS,  // each client is taken (a first byte 1), after the delay
    HANGS_UP, // each connection is closed without a word
    REFUSES,  // each client is refused with the reason given, in its own byte order
    FORWARDS, // each connection is passed to the display given, its first reply held for the delay
};

// Whether a connection to a port on the loopback interface can be made: not
// in a network namespace of its own, as a distribution's build may be, where
// the interface is down.
bool loopback_works();

class FakeXServer {
public:
    // what: the reason of REFUSES, the display (":N") that FORWARDS passes to.
    FakeXServer(bool on_loopback, Behaviour behaviour, std::string what = "",
                std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    ~FakeXServer();
    FakeXServer(const FakeXServer&) = delete;
    FakeXServer& operator=(const FakeXServer&) = delete;

    // ":N" or "127.0.0.1:N"; empty where the socket could not be made.
    const std::string& display() const { return display_; }

    // SILENT: takes the next connection and the 12 bytes a client sends
    // first; true when they came within timeout (scaled).
    bool hold_the_next_client(std::chrono::milliseconds timeout);

    // Closes every connection and the socket, as a server that goes away.
    void go_away();

private:
    void serve(int client, bool first);

    Behaviour behaviour_;
    std::string what_;
    std::chrono::milliseconds delay_;
    int listener_ = -1;
    std::string display_;
    std::mutex mutex_;
    std::vector<int> connections_; // every fd taken, closed by go_away
    std::vector<std::thread> threads_;
};

} // namespace test_support
