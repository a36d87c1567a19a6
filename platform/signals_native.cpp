#include "platform/signals.hpp"

#include <SDL.h>
#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace platform {

namespace {

volatile std::sig_atomic_t ending_signal = 0;
volatile std::sig_atomic_t give_back_first = 0;

extern "C" void take_the_signal(int signal)
{
    if (give_back_first == 0) {
        end_by_signal(signal);
    }
    if (ending_signal == 0) {
        ending_signal = signal;
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

} // namespace

void take_ending_signals()
{
    // SDL2 and SDL3 leave a taken signal alone anyway; this says it to them
    // in their own terms.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    give_back_first = 0;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action = {};
        sigaction(signal, nullptr, &action); // as exec left it: the default, or ignored
        if (action.sa_handler != SIG_IGN) {
            action.sa_handler = take_the_signal;
            sigaction(signal, &action, nullptr);
        }
    }
}

void give_back_before_ending()
{
    give_back_first = 1;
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
