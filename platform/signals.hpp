// The signals that end a gallery, told apart from the window's own close
// request.
//
// SDL turns SIGINT and SIGTERM into a close request, which the galleries
// answer as they answer the window's own: they would end with status 0, and
// a script or a shell loop that stops one with Ctrl-C would take that for
// success. So the signal is noted before SDL's handler queues its request,
// and the wait that hears the request ends the process by that signal. A
// hang-up is taken the same way, so that a terminal SDL draws in is given
// back too.
#pragma once

namespace platform {

// Where SDL installed its handler for SIGTERM, puts the note in front of it
// for SIGINT, SIGTERM and SIGHUP; a signal ignored when the program started
// (nohup, a background job) stays ignored. Called once SDL has started.
void note_ending_signals();

// The signal noted, or 0 where none came.
int noted_signal();

// Ends the process by signal, as a program that had not caught it would end.
[[noreturn]] void end_by_signal(int signal);

} // namespace platform
