// The helper that every test starts its processes through: it keeps reading
// while it waits, holds its deadline whatever the child does, and leaves no
// child unreaped.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>

#include "support/process.hpp"

using namespace std::chrono_literals;
using namespace test_support;

namespace {

constexpr std::size_t MEGABYTE = 1 << 20;

// A shell command as a child process's command line.
std::vector<std::string> shell(const std::string& script)
{
    return {"sh", "-c", script};
}

// True while the process pid exists and has not ended (a zombie has ended).
bool alive(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(file, stat);
    const std::size_t state = stat.rfind(") ");
    return state != std::string::npos && stat.compare(state + 2, 1, "Z") != 0;
}

// True when pid is no child of ours any more: it has been reaped.
bool reaped(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == -1 && errno == ECHILD;
}

} // namespace

TEST(process_test, output_larger_than_a_pipe_is_read_while_the_child_runs)
{
    const ProgramRun run = run_program(shell("head -c 1048576 /dev/zero; head -c 1048576 /dev/zero >&2"),
                                       Input::END_OF_FILE, Output::PIPE, {}, 20s);
    EXPECT_EQ(run.exit.describe(), "exited with status 0");
    EXPECT_EQ(run.out.size(), MEGABYTE);
    EXPECT_EQ(run.err.size(), MEGABYTE);
}

TEST(process_test, a_child_that_outlives_its_deadline_is_killed_and_reaped_with_its_output_kept)
{
    const auto started = std::chrono::steady_clock::now();
    ChildProcess child(shell("head -c 1048576 /dev/zero >&2; echo done; sleep 600"), Input::END_OF_FILE,
                       Output::PIPE, {}, 2s);
    const ProgramRun run = child.finish();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << "reported within its deadline";
    EXPECT_TRUE(run.exit.timed_out);
    EXPECT_EQ(run.exit.describe(), "timed out after 2 s");
    EXPECT_EQ(run.out, "done\n");
    EXPECT_EQ(run.err.substr(0, MEGABYTE), std::string(MEGABYTE, '\0'));
    EXPECT_NE(run.err.find("timed out after 2 s"), std::string::npos) << "the diagnosis says so";
    EXPECT_TRUE(reaped(child.pid()));
}

TEST(process_test, reads_stop_at_the_deadline)
{
    ChildProcess child(shell("echo partial; sleep 600"), Input::END_OF_FILE, Output::PIPE, {}, 1s);
    EXPECT_EQ(child.read_output(100), "partial\n");
    EXPECT_EQ(child.read_line(), "");
    EXPECT_TRUE(child.finish().exit.timed_out);
}

TEST(process_test, every_child_is_reaped_however_it_ends)
{
    pid_t exited = 0;
    pid_t running = 0;
    {
        ChildProcess quick(shell("exit 3"), Input::END_OF_FILE, Output::PIPE, {}, 10s);
        EXPECT_EQ(quick.finish().exit.describe(), "exited with status 3");
        exited = quick.pid();
        ChildProcess left(shell("sleep 600"), Input::PIPE, Output::PIPE, {}, 60s);
        running = left.pid(); // never finished: ended when it goes out of scope
    }
    EXPECT_TRUE(reaped(exited));
    EXPECT_TRUE(reaped(running));
}

// What a child starts ends with it, whether the child is ended at its
// deadline, when the test drops it, or has already ended by itself.
TEST(process_test, nothing_a_child_started_outlives_it)
{
    const char* const scripts[] = {
        "sleep 600 & echo $!; wait",      // killed at the deadline
        "sleep 600 & echo $!; sleep 600", // dropped while running
        "sleep 600 >/dev/null & echo $!", // already ended
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        pid_t grandchild = 0;
        {
            ChildProcess child(shell(script), Input::END_OF_FILE, Output::PIPE, {}, 2s);
            grandchild = std::stoi(child.read_line());
            EXPECT_TRUE(alive(grandchild));
            if (script == scripts[0]) {
                EXPECT_TRUE(child.finish().exit.timed_out);
            }
        }
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (alive(grandchild) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_FALSE(alive(grandchild)) << "process " << grandchild << " outlived its parent's test";
    }
}

TEST(process_test, a_signal_is_told_apart_from_an_exit)
{
    const ProgramRun run = run_program(shell("kill -TERM $$"), Input::END_OF_FILE, Output::PIPE);
    EXPECT_EQ(run.exit.describe(), "ended by signal 15");
}
