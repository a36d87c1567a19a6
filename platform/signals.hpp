// The signals that end a gallery, at any moment from its start.
//
// A gallery that a signal ends ends by that signal, so that a shell or a
// script sees the interruption (status 128+n); status 0 is the window's own
// close request alone. Left to themselves, SDL2 and SDL3 take SIGINT and
// SIGTERM for a close request of their own, the classic SDL too, and its
// parachute ignores SIGALRM and turns SIGQUIT and crashes into exit statuses.
// So the gallery takes the ending signals before SDL starts (and SDL leaves a
// signal that is taken alone), and starts SDL without its parachute. A signal
// then ends the process at once, but where SDL draws in a terminal, which it
// must give back as it was: there the signal is noted and a close request
// queued, as SDL's own handler would, and the wait that hears it shuts SDL
// down and ends the process by the signal (screen.hpp).
#pragma once

namespace platform {

// Takes SIGINT, SIGTERM and SIGHUP; a signal ignored when the program
// started (nohup, a background job) stays ignored. Called before SDL starts.
void take_ending_signals();

// From now on a signal is noted and a close request queued, for the wait to
// end the process once SDL has given the terminal back.
void give_back_before_ending();

// The signal noted, or 0 where none came.
int noted_signal();

// Ends the process by signal, as a program that had not caught it would end.
// Safe in a signal handler.
[[noreturn]] void end_by_signal(int signal);

} // namespace platform
