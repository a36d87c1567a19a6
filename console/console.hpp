// Standard output and input of the console programs: what was printed is
// visible before every wait for Enter, and output that could not be written
// is reported as a failure instead of a success.
#pragma once

#include <span>

namespace console {

// Writes bytes to standard output. Where that fails, the report at the next
// flush or finish names the reason of this first failure, which a later
// flush no longer knows.
void write_output(std::span<const char> bytes);

// Flushes standard output, then reads one character from standard input; at
// end of file or on a closed input it returns at once. Returns false when the
// output could not be written (the message is already on standard error).
bool wait_for_enter(const char* program);

// Flushes standard output and returns the exit status: 0, or 1 with a
// one-line message on standard error when the output could not be written.
// Every program ends through finish or finish_failed, so that a page hears
// the end however it comes.
int finish(const char* program);

// The exit status 1 of a program whose output could not be written, the
// message already given (by wait_for_enter).
int finish_failed();

} // namespace console
