// The programs under valgrind's memcheck, as real processes: no memory
// error and no leak of our own. The suppressions name what the SDL 1.2 in use
// keeps to the end by itself (valgrind.supp for the classic one and
// valgrind-sdl12-compat.supp for sdl12-compat over SDL2).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/golden.hpp"
#include "support/parts.hpp"
#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/sdl_implementation.hpp"
#include "support/text.hpp"
#include "support/virtual_display.hpp"

using namespace std::chrono_literals;
using namespace test_support;

namespace {

// valgrind's status when it found an error or a leak.
constexpr int MEMCHECK_FAILED = 99;

std::vector<std::string> under_memcheck(const std::string& program)
{
    const std::string suppressions =
        expected_sdl() == SDL12_COMPAT ? "valgrind-sdl12-compat.supp" : "valgrind.supp";
    return {"valgrind",
            "--quiet",
            "--error-exitcode=" + std::to_string(MEMCHECK_FAILED),
            "--leak-check=full",
            "--errors-for-leak-kinds=definite,indirect",
            "--suppressions=" + std::string(SUPPRESSIONS_DIR) + "/" + suppressions,
            program_path(program)};
}

// Every test here needs valgrind, and for the galleries a real window.
class memory_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<Part> parts = window_parts();
        parts.push_back({"valgrind", "valgrind"});
        check_parts(parts);
    }
};

} // namespace

TEST_F(memory_test, console_programs_have_no_memory_error_and_no_leak)
{
    for (const std::string& name : console_programs()) {
        SCOPED_TRACE(name);
        const ProgramRun run =
            run_program(under_memcheck(name), Input::END_OF_FILE, Output::PIPE, {}, 30s, Slowdown::VALGRIND);
        EXPECT_EQ(run.exit.describe(), "exited with status 0") << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(compare_text(run.out, golden_text(name)), "") << "against " << golden_text_path(name);
    }
}

TEST_F(memory_test, galleries_have_no_memory_error_and_no_leak_of_their_own)
{
    for (const std::string& name : galleries()) {
        SCOPED_TRACE(name + " on " + expected_sdl());
        VirtualDisplay display;
        // valgrind runs the program in the process it was started as.
        std::vector<std::string> environment = display.display_environment();
        environment.emplace_back("SDL_VIDEODRIVER=x11");
        ChildProcess child(under_memcheck(name), Input::END_OF_FILE, Output::PIPE, environment,
                           scaled(60s, Slowdown::VALGRIND));
        const std::string window = display.find_window(child.pid(), 20s, Slowdown::VALGRIND);
        ASSERT_NE(window, "") << "no window appeared; " << child.end_and_describe();
        EXPECT_EQ(display.wait_for_picture(window, name, 15s, Slowdown::VALGRIND), "");
        EXPECT_TRUE(display.command({"xdotool", "keydown", "--window", window, "space"}));
        const ProgramRun run = child.finish();
        EXPECT_EQ(run.exit.describe(), "exited with status 0") << run.err;
        EXPECT_EQ(run.err, "");
    }
}
