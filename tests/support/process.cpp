#include "process.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test_support {

namespace {

// How many times the plain deadlines a run may take. The sanitizer build's
// programs run a few times slower; valgrind's memcheck tens of times.
#ifdef NECKLACES_SANITIZE_BUILD
constexpr int BUILD_FACTOR = 4;
#else
constexpr int BUILD_FACTOR = 1;
#endif
constexpr int VALGRIND_FACTOR = 10;

using Clock = std::chrono::steady_clock;

void check(bool ok, const char* what)
{
    if (!ok) {
        throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
    }
}

// Puts fd on descriptor target in the child, or closes target when fd < 0.
void place(int fd, int target)
{
    if (fd < 0) {
        close(target);
    } else if (fd != target) {
        dup2(fd, target);
        close(fd);
    }
}

void close_fd(int& fd)
{
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

int milliseconds_until(Clock::time_point until)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1000));
}

// The test's environment with the extra entries applied.
std::vector<std::string> child_environment(const std::vector<std::string>& environment)
{
    std::vector<std::string> entries;
    for (char** e = environ; *e != nullptr; ++e) {
        entries.emplace_back(*e);
    }
    // The mark of this build folder's tests, which the last test looks for.
    std::vector<std::string> extras{"NECKLACES_TEST_RUN=" TEST_RUN};
    extras.insert(extras.end(), environment.begin(), environment.end());
    for (const std::string& extra : extras) {
        const std::size_t equals = extra.find('=');
        const std::string name = extra.substr(0, equals) + "=";
        std::erase_if(entries, [&](const std::string& e) { return e.starts_with(name); });
        if (equals != std::string::npos) {
            entries.push_back(extra);
        }
    }
    return entries;
}

std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    result.reserve(strings.size() + 1);
    for (std::string& s : strings) {
        result.push_back(s.data());
    }
    result.push_back(nullptr);
    return result;
}

} // namespace

std::chrono::milliseconds scaled(std::chrono::milliseconds plain, Slowdown slowdown)
{
    return plain * BUILD_FACTOR * (slowdown == Slowdown::VALGRIND ? VALGRIND_FACTOR : 1);
}

std::string Exit::describe() const
{
    if (timed_out) {
        return "timed out after " + std::to_string(deadline.count()) + " s";
    }
    if (exited) {
        return "exited with status " + std::to_string(status);
    }
    return "ended by signal " + std::to_string(signal);
}

ChildProcess::ChildProcess(const std::vector<std::string>& command, Input input, Output output,
                           const std::vector<std::string>& environment, std::chrono::milliseconds deadline)
    : deadline_(Clock::now() + deadline), allowed_(deadline)
{
    int in_pipe[2] = {-1, -1};
    int out_pipe[2] = {-1, -1};
    int err_pipe[2] = {-1, -1};
    if (input == Input::PIPE) {
        check(pipe2(in_pipe, O_CLOEXEC) == 0, "pipe");
    }
    if (output == Output::PIPE || output == Output::BROKEN_PIPE) {
        check(pipe2(out_pipe, O_CLOEXEC) == 0, "pipe");
    }
    if (output == Output::BROKEN_PIPE) {
        close_fd(out_pipe[0]);
    }
    check(pipe2(err_pipe, O_CLOEXEC) == 0, "pipe");

    std::vector<std::string> arguments = command;
    std::vector<std::string> entries = child_environment(environment);
    std::vector<char*> argv = pointers(arguments);
    std::vector<char*> envp = pointers(entries);

    // The child leads a process group of its own, so that whatever it starts
    // ends with it (kill_and_reap). Both sides set the group, so that it is
    // there whichever runs first.
    pid_ = fork();
    check(pid_ >= 0, "fork");
    if (pid_ == 0) {
        setpgid(0, 0);
        int in = -1;
        if (input == Input::END_OF_FILE) {
            in = open("/dev/null", O_RDONLY);
        } else if (input == Input::PIPE) {
            in = dup(in_pipe[0]);
        }
        int out = -1;
        if (output == Output::PIPE || output == Output::BROKEN_PIPE) {
            out = dup(out_pipe[1]);
        } else if (output == Output::DEV_FULL) {
            out = open("/dev/full", O_WRONLY);
        } else if (output == Output::NONE) {
            out = open("/dev/null", O_WRONLY);
        }
        const int err = dup(err_pipe[1]);
        place(in, 0);
        place(out, 1);
        place(err, 2);
        // The dispositions a program started from a terminal has.
        for (const int number : {SIGPIPE, SIGINT, SIGTERM, SIGHUP}) {
            ::signal(number, SIG_DFL);
        }
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    setpgid(pid_, pid_);
    close_fd(in_pipe[0]);
    input_ = in_pipe[1];
    close_fd(out_pipe[1]);
    output_ = out_pipe[0];
    close_fd(err_pipe[1]);
    error_ = err_pipe[0];
}

ChildProcess::~ChildProcess()
{
    kill_and_reap();
    close_fd(input_);
    close_fd(output_);
    close_fd(error_);
}

template <typename Done>
void ChildProcess::pump(Done done, Clock::time_point until)
{
    until = std::min(until, deadline_);
    char buffer[65536];
    while (!done() && (output_ >= 0 || error_ >= 0)) {
        pollfd fds[2] = {{output_, POLLIN, 0}, {error_, POLLIN, 0}};
        const int wait = milliseconds_until(until);
        if (poll(fds, 2, wait) < 0 && errno != EINTR) {
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                continue;
            }
            int& fd = i == 0 ? output_ : error_;
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got > 0) {
                (i == 0 ? out_ : err_).append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                close_fd(fd);
            }
        }
        if (wait == 0) {
            return; // the time is up; what was ready has been read
        }
    }
}

std::string ChildProcess::read_output(std::size_t size)
{
    pump([&] { return out_.size() >= size; }, deadline_);
    std::string data = std::move(out_);
    out_.clear();
    return data;
}

std::string ChildProcess::read_line()
{
    pump([&] { return out_.find('\n') != std::string::npos; }, deadline_);
    const std::size_t end = out_.find('\n');
    const std::size_t length = end == std::string::npos ? out_.size() : end + 1;
    std::string line = out_.substr(0, length);
    out_.erase(0, length);
    return line;
}

std::string ChildProcess::read_for(std::chrono::milliseconds time)
{
    pump([] { return false; }, Clock::now() + time);
    std::string data = std::move(out_);
    out_.clear();
    return data;
}

bool ChildProcess::write_input(std::string_view data)
{
    // A child that has ended leaves the pipe with no reader: the write fails
    // (EPIPE) rather than end the test by SIGPIPE. Children start with the
    // default disposition again.
    std::signal(SIGPIPE, SIG_IGN);
    return input_ >= 0 && write(input_, data.data(), data.size()) == static_cast<ssize_t>(data.size());
}

void ChildProcess::close_input()
{
    close_fd(input_);
}

void ChildProcess::close_output()
{
    close_fd(output_);
}

bool ChildProcess::reap(bool block)
{
    if (reaped_) {
        return true;
    }
    int status = 0;
    pid_t got = 0;
    do {
        got = waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == 0) {
        return false;
    }
    reaped_ = true;
    if (got == pid_ && WIFEXITED(status)) {
        exit_.exited = true;
        exit_.status = WEXITSTATUS(status);
    } else if (got == pid_ && WIFSIGNALED(status)) {
        exit_.signal = WTERMSIG(status);
    }
    return true;
}

// Ends the child's whole process group, the child and anything it started
// that is still there, even when the child itself has ended.
void ChildProcess::kill_and_reap()
{
    if (pid_ > 0) {
        kill(-pid_, SIGKILL);
        reap(true);
    }
}

bool ChildProcess::running()
{
    return !reap(false);
}

void ChildProcess::set_deadline(std::chrono::milliseconds time)
{
    deadline_ = Clock::now() + time;
    allowed_ = time;
}

void ChildProcess::signal(int number) const
{
    if (!reaped_) {
        kill(pid_, number);
    }
}

std::string ChildProcess::end_and_describe()
{
    const bool was_running = running();
    signal(SIGTERM);
    set_deadline(scaled(std::chrono::seconds(10)));
    const ProgramRun run = finish();
    return std::string(was_running ? "it was still running" : "it had ended") + ", then " +
           run.exit.describe() + ", standard error: " + run.err;
}

ProgramRun ChildProcess::finish()
{
    close_fd(input_);
    // The pipes reach their end when the child and whatever it started have
    // closed them. Once the child has ended, what it started gets a moment
    // more to close them.
    std::optional<Clock::time_point> ended;
    while (Clock::now() < deadline_) {
        pump([] { return false; }, Clock::now() + std::chrono::milliseconds(10));
        if (!ended && reap(false)) {
            ended = Clock::now();
        }
        const bool drained = output_ < 0 && error_ < 0;
        if (ended && (drained || Clock::now() > *ended + std::chrono::seconds(1))) {
            break;
        }
        if (drained) {
            usleep(5000);
        }
    }
    if (!reap(false)) {
        kill_and_reap();
        exit_ = Exit{};
        exit_.timed_out = true;
        exit_.deadline = std::chrono::duration_cast<std::chrono::seconds>(allowed_);
        err_ += "\n[" + exit_.describe() + "]\n";
    }
    close_fd(output_);
    close_fd(error_);
    ProgramRun run{exit_, std::move(out_), std::move(err_)};
    out_.clear();
    err_.clear();
    return run;
}

ProgramRun run_program(const std::vector<std::string>& command, Input input, Output output,
                       const std::vector<std::string>& environment, std::chrono::milliseconds timeout,
                       Slowdown slowdown)
{
    ChildProcess child(command, input, output, environment, scaled(timeout, slowdown));
    return child.finish();
}

} // namespace test_support
