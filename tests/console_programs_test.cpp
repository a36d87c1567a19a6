// The four console programs as real processes: their output byte for byte,
// their pacing on the Enter key, and what they do in bad surroundings.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "support/process.hpp"

using namespace std::chrono_literals;
using namespace test_support;

namespace {

const std::string PROGRAMS[] = {"count_necklaces", "list_lyndon", "count_anagrams", "count_lyndon"};

std::string program_path(const std::string& name)
{
    return std::string(PROGRAM_DIR) + "/" + name;
}

std::string golden(const std::string& name)
{
    return read_file(std::string(GOLDEN_DIR) + "/" + name + ".txt");
}

// What a program has printed when it reaches each of its waits: the golden
// output cut before every heading but the first.
std::vector<std::string> steps_of_list_lyndon()
{
    const std::string all = golden("list_lyndon");
    const std::string heading = "\n MOTS DE LYNDON DE LONGUEUR";
    std::vector<std::string> steps;
    std::size_t begin = 0;
    while (true) {
        const std::size_t next = all.find(heading, begin + 1);
        steps.push_back(all.substr(begin, next - begin));
        if (next == std::string::npos) {
            return steps;
        }
        begin = next;
    }
}

// Presses Enter at the program's last wait: it ends at once, with status 0,
// printing nothing more.
void press_last_enter(Child& child)
{
    ASSERT_EQ(write(child.input, "\n", 1), 1);
    EXPECT_EQ(read_all(child.output), "");
    const Exit exit = wait_for(child.pid, 10s);
    EXPECT_TRUE(exit.exited);
    EXPECT_EQ(exit.status, 0);
    EXPECT_EQ(read_all(child.error), "");
    close(child.input);
    close(child.output);
    close(child.error);
}

} // namespace

TEST(console_output_test, matches_golden_output_with_input_at_end_of_file_or_closed)
{
    for (const std::string& name : PROGRAMS) {
        for (const Input input : {Input::END_OF_FILE, Input::CLOSED}) {
            SCOPED_TRACE(name + (input == Input::CLOSED ? ", input closed" : ", input at end of file"));
            const ProgramRun r = run_program({program_path(name)}, input, Output::PIPE);
            EXPECT_TRUE(r.exit.exited);
            EXPECT_EQ(r.exit.status, 0);
            EXPECT_EQ(r.err, "");
            EXPECT_TRUE(r.out == golden(name)) << "output differs from " << name << ".txt";
        }
    }
}

TEST(console_output_test, count_lyndon_keeps_its_untouched_table_out_of_memory)
{
    const ProgramRun r = run_program({program_path("count_lyndon")}, Input::END_OF_FILE, Output::NONE);
    ASSERT_EQ(r.exit.status, 0);
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    // The table spans 1.12 GB; only its first page is ever touched.
    EXPECT_LT(usage.ru_maxrss, 100 * 1024) << "peak resident set of the largest child, in KB";
}

TEST(console_pacing_test, count_necklaces_shows_everything_then_waits_for_one_line)
{
    Child child = start({program_path("count_necklaces")}, Input::PIPE, Output::PIPE);
    const std::string expected = golden("count_necklaces");
    EXPECT_EQ(read_at_least(child.output, expected.size(), 10s), expected);
    EXPECT_EQ(read_for(child.output, 300ms), "") << "nothing more before Enter";
    EXPECT_TRUE(running(child.pid)) << "waits for Enter";
    press_last_enter(child);
}

TEST(console_pacing_test, list_lyndon_shows_one_length_per_line_and_ends_after_the_sixteenth)
{
    const std::vector<std::string> steps = steps_of_list_lyndon();
    ASSERT_EQ(steps.size(), 15U);
    Child child = start({program_path("list_lyndon")}, Input::PIPE, Output::PIPE);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE("length " + std::to_string(k + 2));
        EXPECT_EQ(read_at_least(child.output, steps[k].size(), 10s), steps[k]);
        EXPECT_EQ(read_for(child.output, 200ms), "") << "nothing more before Enter";
        ASSERT_TRUE(running(child.pid));
        ASSERT_EQ(write(child.input, "\n", 1), 1);
    }
    EXPECT_EQ(read_for(child.output, 300ms), "");
    EXPECT_TRUE(running(child.pid)) << "waits once more after the last length";
    press_last_enter(child);
}

TEST(console_failure_test, output_that_cannot_be_written_is_reported)
{
    struct Case {
        Output output;
        const char* reason;
    };
    const Case cases[] = {{Output::DEV_FULL, "No space left on device"},
                          {Output::CLOSED, "Bad file descriptor"}};
    for (const std::string& name : PROGRAMS) {
        for (const Case& c : cases) {
            for (const Input input : {Input::END_OF_FILE, Input::CLOSED}) {
                SCOPED_TRACE(name + ", " + c.reason + (input == Input::CLOSED ? ", input closed" : ""));
                const ProgramRun r = run_program({program_path(name)}, input, c.output);
                EXPECT_TRUE(r.exit.exited);
                EXPECT_EQ(r.exit.status, 1);
                EXPECT_EQ(r.err, name + ": cannot write standard output: " + c.reason + "\n");
            }
        }
    }
}

TEST(console_failure_test, a_pipe_without_reader_ends_every_program_by_sigpipe)
{
    for (const std::string& name : PROGRAMS) {
        for (const Input input : {Input::END_OF_FILE, Input::CLOSED}) {
            SCOPED_TRACE(name + (input == Input::CLOSED ? ", input closed" : ""));
            const ProgramRun r = run_program({program_path(name)}, input, Output::BROKEN_PIPE);
            EXPECT_FALSE(r.exit.exited);
            EXPECT_EQ(r.exit.signal, SIGPIPE);
            EXPECT_EQ(r.err, "");
        }
    }
}

TEST(console_failure_test, a_reader_that_goes_during_a_wait_ends_the_program_by_sigpipe)
{
    Child child = start({program_path("list_lyndon")}, Input::PIPE, Output::PIPE);
    const std::string first = steps_of_list_lyndon().front();
    ASSERT_EQ(read_at_least(child.output, first.size(), 10s), first);
    close(child.output);
    ASSERT_EQ(write(child.input, "\n", 1), 1);
    const Exit exit = wait_for(child.pid, 10s);
    EXPECT_FALSE(exit.exited);
    EXPECT_EQ(exit.signal, SIGPIPE);
    close(child.input);
    close(child.error);
}
