#include "process.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace test_support {

namespace {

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

} // namespace

Child start(const std::vector<std::string>& command, Input input, Output output,
            const std::vector<std::string>& environment)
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
        close(out_pipe[0]);
    }
    check(pipe2(err_pipe, O_CLOEXEC) == 0, "pipe");

    std::vector<std::string> entries;
    for (char** e = environ; *e != nullptr; ++e) {
        entries.emplace_back(*e);
    }
    for (const std::string& extra : environment) {
        const std::size_t equals = extra.find('=');
        const std::string name = extra.substr(0, equals) + "=";
        std::erase_if(entries, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
        if (equals != std::string::npos) {
            entries.push_back(extra);
        }
    }
    std::vector<std::string> arguments = command;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    envp.reserve(entries.size() + 1);
    for (std::string& e : entries) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    const pid_t pid = fork();
    check(pid >= 0, "fork");
    if (pid == 0) {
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
        signal(SIGPIPE, SIG_DFL);
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    Child child;
    child.pid = pid;
    if (input == Input::PIPE) {
        close(in_pipe[0]);
        child.input = in_pipe[1];
    }
    if (output == Output::PIPE) {
        close(out_pipe[1]);
        child.output = out_pipe[0];
    } else if (output == Output::BROKEN_PIPE) {
        close(out_pipe[1]);
    }
    close(err_pipe[1]);
    child.error = err_pipe[0];
    return child;
}

std::string read_at_least(int fd, std::size_t size, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string data;
    char buffer[65536];
    while (data.size() < size) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        data.append(buffer, static_cast<std::size_t>(got));
    }
    return data;
}

std::string read_line(int fd, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string line;
    char c = 0;
    while (line.empty() || line.back() != '\n') {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0 || read(fd, &c, 1) != 1) {
            break;
        }
        line += c;
    }
    return line;
}

std::string read_for(int fd, std::chrono::milliseconds time)
{
    return read_at_least(fd, static_cast<std::size_t>(-1), time);
}

std::string read_all(int fd)
{
    std::string data;
    char buffer[65536];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) {
        data.append(buffer, static_cast<std::size_t>(got));
    }
    return data;
}

Exit wait_for(pid_t pid, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Exit exit;
    if (WIFEXITED(status)) {
        exit.exited = true;
        exit.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        exit.signal = WTERMSIG(status);
    }
    return exit;
}

bool running(pid_t pid)
{
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

ProgramRun run_program(const std::vector<std::string>& command, Input input, Output output,
                       const std::vector<std::string>& environment, std::chrono::milliseconds timeout)
{
    Child child = start(command, input, output, environment);
    ProgramRun result;
    if (child.input >= 0) {
        close(child.input); // the program reads end of file
    }
    // Standard output and error are read side by side so that neither pipe fills.
    std::thread error_reader([&] { result.err = read_all(child.error); });
    if (child.output >= 0) {
        result.out = read_all(child.output);
        close(child.output);
    }
    error_reader.join();
    close(child.error);
    result.exit = wait_for(child.pid, timeout);
    return result;
}

std::string read_file(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

} // namespace test_support
