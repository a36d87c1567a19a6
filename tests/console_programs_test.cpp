// The console programs as real processes: their output byte for byte,
// their pacing on the Enter key, and what they do in bad surroundings.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "programs/list_lyndon/list_lyndon.hpp"
#include "support/golden.hpp"
#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/text.hpp"

using namespace std::chrono_literals;
using namespace test_support;

namespace {

// A console program with its standard input and output as pipes.
ChildProcess start_interactive(const std::string& name)
{
    return {{program_path(name)}, Input::PIPE, Output::PIPE, {}, scaled(60s)};
}

// What a program has printed when it reaches each of its waits: the golden
// output cut before every heading but the first.
std::vector<std::string> steps_of_list_lyndon()
{
    const std::string all = golden_text("list_lyndon");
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
void press_last_enter(ChildProcess& child)
{
    ASSERT_TRUE(child.write_input("\n"));
    const ProgramRun run = child.finish();
    EXPECT_EQ(run.exit.describe(), "exited with status 0");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

} // namespace

TEST(console_programs_test, output_matches_the_golden_output_with_input_at_end_of_file_or_closed)
{
    for (const std::string& name : console_programs()) {
        for (const Input input : {Input::END_OF_FILE, Input::CLOSED}) {
            SCOPED_TRACE(name + (input == Input::CLOSED ? ", input closed" : ", input at end of file"));
            const ProgramRun r = run_program({program_path(name)}, input, Output::PIPE);
            EXPECT_TRUE(r.exit.exited);
            EXPECT_EQ(r.exit.describe(), "exited with status 0");
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(compare_text(r.out, golden_text(name)), "") << "against " << golden_text_path(name);
        }
    }
}

TEST(console_programs_test, count_lyndon_keeps_its_untouched_table_out_of_memory)
{
    const ProgramRun r = run_program({program_path("count_lyndon")}, Input::END_OF_FILE, Output::NONE);
    ASSERT_EQ(r.exit.describe(), "exited with status 0");
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    // The table spans 1.12 GB; only its first page is ever touched.
    EXPECT_LT(usage.ru_maxrss, 100 * 1024) << "peak resident set of the largest child, in KB";
}

TEST(console_programs_test, count_necklaces_shows_everything_then_waits_for_one_line)
{
    ChildProcess child = start_interactive("count_necklaces");
    const std::string expected = golden_text("count_necklaces");
    EXPECT_EQ(child.read_output(expected.size()), expected);
    EXPECT_EQ(child.read_for(300ms), "") << "nothing more before Enter";
    EXPECT_TRUE(child.running()) << "waits for Enter; " << child.end_and_describe();
    press_last_enter(child);
}

// The build's list of programs says how often each waits (programs.txt,
// which the scripts and the browser test read); list_lyndon's count is that
// of its lengths, and one more.
TEST(console_programs_test, the_build_lists_list_lyndons_waits_as_its_lengths_give_them)
{
    const int lengths = list_lyndon::LAST_LENGTH - list_lyndon::FIRST_LENGTH + 1;
    EXPECT_NE(read_file(PROGRAMS_LIST).find("console list_lyndon " + std::to_string(lengths + 1) + "\n"),
              std::string::npos);
}

TEST(console_programs_test, list_lyndon_shows_one_length_per_line_and_ends_after_the_sixteenth)
{
    const std::vector<std::string> steps = steps_of_list_lyndon();
    ASSERT_EQ(steps.size(),
              static_cast<std::size_t>(list_lyndon::LAST_LENGTH - list_lyndon::FIRST_LENGTH + 1));
    ChildProcess child = start_interactive("list_lyndon");
    for (std::size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE("length " + std::to_string(list_lyndon::FIRST_LENGTH + static_cast<int>(k)));
        EXPECT_EQ(child.read_output(steps[k].size()), steps[k]);
        EXPECT_EQ(child.read_for(200ms), "") << "nothing more before Enter";
        ASSERT_TRUE(child.running()) << child.end_and_describe();
        ASSERT_TRUE(child.write_input("\n"));
    }
    EXPECT_EQ(child.read_for(300ms), "");
    EXPECT_TRUE(child.running()) << "waits once more after the last length; " << child.end_and_describe();
    press_last_enter(child);
}

TEST(console_programs_test, output_that_cannot_be_written_is_reported)
{
    struct Case {
        Output output;
        const char* reason;
    };
    const Case cases[] = {{Output::DEV_FULL, "No space left on device"},
                          {Output::CLOSED, "Bad file descriptor"}};
    for (const std::string& name : console_programs()) {
        for (const Case& c : cases) {
            for (const Input input : {Input::END_OF_FILE, Input::CLOSED}) {
                SCOPED_TRACE(name + ", " + c.reason + (input == Input::CLOSED ? ", input closed" : ""));
                const ProgramRun r = run_program({program_path(name)}, input, c.output);
                EXPECT_TRUE(r.exit.exited);
                EXPECT_EQ(r.exit.describe(), "exited with status 1");
                EXPECT_EQ(r.err, name + ": cannot write standard output: " + c.reason + "\n");
            }
        }
    }
}

// With SIGPIPE or SIGXFSZ ignored, the write fails instead, and the message
// names why the first write failed, however much the program goes on trying.
TEST(console_programs_test, with_the_signal_ignored_the_first_failed_write_is_named)
{
    struct Case {
        const char* what;
        const char* script;            // $0 is the program
        std::size_t read_before_going; // bytes a reader takes before it goes; 0: none
        const char* reason;
    };
    const std::string to_a_file = "f=$(mktemp) && trap '' XFSZ && ulimit -f ";
    const std::string then_clean = " && \"$0\" >\"$f\"; s=$?; rm -f \"$f\"; exit $s";
    const std::string no_room = to_a_file + "0" + then_clean;
    const std::string some_room = to_a_file + "100" + then_clean; // 100 blocks: a part of the listing
    const Case cases[] = {
        {"a file with no room", no_room.c_str(), 0, "File too large"},
        {"a file with room for a part", some_room.c_str(), 0, "File too large"},
        {"a reader that goes", "trap '' PIPE && exec \"$0\"", 100000, "Broken pipe"},
    };
    for (const Case& c : cases) {
        for (const std::string& name : console_programs()) {
            if (c.read_before_going > golden_text(name).size() / 2 ||
                (c.script == some_room && name != "list_lyndon")) {
                continue; // the whole output fits where it goes
            }
            SCOPED_TRACE(name + ", " + c.what);
            ChildProcess child({"sh", "-c", c.script, program_path(name)}, Input::END_OF_FILE, Output::PIPE,
                               {}, scaled(60s));
            if (c.read_before_going > 0) {
                EXPECT_EQ(child.read_output(c.read_before_going).substr(0, 100),
                          golden_text(name).substr(0, 100));
                child.close_output();
            }
            const ProgramRun r = child.finish();
            EXPECT_EQ(r.exit.describe(), "exited with status 1");
            EXPECT_EQ(r.err, name + ": cannot write standard output: " + c.reason + "\n");
        }
    }
}

TEST(console_programs_test, a_pipe_without_reader_ends_every_program_by_sigpipe)
{
    for (const std::string& name : console_programs()) {
        for (const Input input : {Input::END_OF_FILE, Input::CLOSED}) {
            SCOPED_TRACE(name + (input == Input::CLOSED ? ", input closed" : ""));
            const ProgramRun r = run_program({program_path(name)}, input, Output::BROKEN_PIPE);
            EXPECT_FALSE(r.exit.exited);
            EXPECT_EQ(r.exit.signal, SIGPIPE);
            EXPECT_EQ(r.err, "");
        }
    }
}

TEST(console_programs_test, a_reader_that_goes_during_a_wait_ends_the_program_by_sigpipe)
{
    ChildProcess child = start_interactive("list_lyndon");
    const std::string first = steps_of_list_lyndon().front();
    ASSERT_EQ(child.read_output(first.size()), first);
    child.close_output();
    ASSERT_TRUE(child.write_input("\n"));
    const Exit exit = child.finish().exit;
    EXPECT_FALSE(exit.exited) << exit.describe();
    EXPECT_EQ(exit.signal, SIGPIPE);
}
