#include "platform/signals.hpp"

#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace platform {

namespace {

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

} // namespace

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

int noted_signal()
{
    return ending_signal;
}

void end_by_signal(int signal)
{
    std::signal(signal, SIG_DFL);
    sigset_t just_this{};
    sigemptyset(&just_this);
    sigaddset(&just_this, signal);
    sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
    std::raise(signal);
    std::_Exit(128 + signal); // not reached: the signal ends the process
}

} // namespace platform
