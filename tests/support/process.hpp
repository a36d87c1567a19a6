// Programs run as real processes, the way a user runs them: standard input
// and output as pipes, files or closed, and the status they end with.
#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace test_support {

enum class Input { END_OF_FILE, CLOSED, PIPE }; // /dev/null, no descriptor 0, a pipe kept open
// NONE: /dev/null; BROKEN_PIPE: a pipe whose reader has gone before the start.
enum class Output { PIPE, DEV_FULL, CLOSED, NONE, BROKEN_PIPE };

struct Child {
    pid_t pid = -1;
    int input = -1;  // write end of its standard input, with Input::PIPE
    int output = -1; // read end of its standard output, with Output::PIPE
    int error = -1;  // read end of its standard error
};

// Starts command (the program's path, then its arguments) with the given standard input and output; extra
// environment entries ("NAME=value") are added to the test's own, and a bare "NAME" removes that variable.
Child start(const std::vector<std::string>& command, Input input, Output output,
            const std::vector<std::string>& environment = {});

// Reads from fd until it holds at least size bytes, it reaches end of file or
// the time runs out.
std::string read_at_least(int fd, std::size_t size, std::chrono::milliseconds timeout);

// Reads from fd up to and with the first line break, or until end of file or
// the time runs out.
std::string read_line(int fd, std::chrono::milliseconds timeout);

// Reads whatever arrives on fd within the time given.
std::string read_for(int fd, std::chrono::milliseconds time);

// Reads fd to end of file.
std::string read_all(int fd);

struct Exit {
    bool exited = false; // ended by itself, with status
    int status = -1;
    int signal = 0; // the signal that ended it, when it did not exit
};

// Waits for the child to end, at most timeout; kills it if it does not.
Exit wait_for(pid_t pid, std::chrono::milliseconds timeout);

// True when the child is still running.
bool running(pid_t pid);

// A whole run with standard output and error read to the end.
struct ProgramRun {
    Exit exit;
    std::string out;
    std::string err;
};
ProgramRun run_program(const std::vector<std::string>& command, Input input, Output output,
                       const std::vector<std::string>& environment = {},
                       std::chrono::milliseconds timeout = std::chrono::seconds(60));

// The whole contents of a file.
std::string read_file(const std::string& path);

} // namespace test_support
