// Programs run as real processes, the way a user runs them: standard input
// and output as pipes, files or closed, and the status they end with. Every
// test that starts a process goes through ChildProcess, which reads the
// child's output while it waits, so that no pipe fills and blocks the child,
// and holds one deadline over the whole exchange.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace test_support {

// /dev/null, no descriptor 0, a pipe kept open.
enum class Input : std::uint8_t { END_OF_FILE, CLOSED, PIPE };
// NONE: /dev/null; BROKEN_PIPE: a pipe whose reader has gone before the start.
enum class Output : std::uint8_t { PIPE, DEV_FULL, CLOSED, NONE, BROKEN_PIPE };

// Deadlines are written for the plain build; this stretches them for the
// slower runs: the sanitizer build's, and any run under valgrind.
enum class Slowdown : std::uint8_t { BUILD, VALGRIND };
std::chrono::milliseconds scaled(std::chrono::milliseconds plain, Slowdown slowdown = Slowdown::BUILD);

struct Exit {
    bool exited = false; // ended by itself, with status
    int status = -1;
    int signal = 0;         // the signal that ended it, when it did not exit
    bool timed_out = false; // killed at the deadline
    std::chrono::seconds deadline{0};

    // "exited with status 1", "ended by signal 13", "timed out after 20 s".
    std::string describe() const;
};

struct ProgramRun {
    Exit exit;
    std::string out;
    std::string err;
};

class ChildProcess {
public:
    // Starts command (the program's path, then its arguments). Extra environment entries ("NAME=value") are
    // added to the test's own, and a bare "NAME" removes that variable. The deadline, already scaled, holds
    // for everything done with the child from now on.
    ChildProcess(const std::vector<std::string>& command, Input input, Output output,
                 const std::vector<std::string>& environment, std::chrono::milliseconds deadline);
    // Kills and reaps the child unless it was finished, and kills whatever it
    // started that is still running: each child leads a process group.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }

    // Standard output from where the last read stopped: until it holds at least size bytes, up to and with a
    // line break, or what arrives within time (and before the deadline). Standard error is read meanwhile.
    std::string read_output(std::size_t size);
    std::string read_line();
    std::string read_for(std::chrono::milliseconds time);

    // Writes to the child's standard input (Input::PIPE); false when it cannot.
    bool write_input(std::string_view data);
    void close_input();
    // Closes our end of its standard output, as a reader that goes away.
    void close_output();

    // True while the child has not ended.
    bool running();

    // Moves the deadline to time from now, for a child that lives as long as the test needs it.
    void set_deadline(std::chrono::milliseconds time);

    // Sends the child a signal, such as SIGTERM before finish().
    void signal(int number) const;

    // For a child that should have shown something by now: ends it (SIGTERM, then a short deadline) and says
    // whether it was still running, how it ended and what it wrote to standard error.
    std::string end_and_describe();

    // Reads standard output and error to their end and waits for the child, all before the deadline; at the
    // deadline kills and reaps it and keeps what was read. Returns what standard output held beyond the
    // reads above.
    ProgramRun finish();

private:
    // Reads what the pipes offer until done() holds, the time given passes or the deadline comes.
    template <typename Done>
    void pump(Done done, std::chrono::steady_clock::time_point until);
    bool reap(bool block);
    void kill_and_reap();

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    int error_ = -1;
    std::chrono::steady_clock::time_point deadline_;
    std::chrono::milliseconds allowed_;
    std::string out_; // standard output not yet handed out by a read
    std::string err_;
    Exit exit_;
    bool reaped_ = false;
};

// A whole run: starts the program with standard input at its end (a pipe is closed at once), reads standard
// output and error to their end and waits, all within timeout (scaled here).
ProgramRun run_program(const std::vector<std::string>& command, Input input, Output output,
                       const std::vector<std::string>& environment = {},
                       std::chrono::milliseconds timeout = std::chrono::seconds(60),
                       Slowdown slowdown = Slowdown::BUILD);

} // namespace test_support
