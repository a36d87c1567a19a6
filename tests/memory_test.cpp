// The seven programs under valgrind's memcheck, as real processes: no memory
// error and no leak of our own (valgrind.supp names the one leak libX11 keeps
// inside SDL_Init).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/process.hpp"
#include "support/virtual_display.hpp"

using namespace std::chrono_literals;
using namespace test_support;

namespace {

// valgrind's status when it found an error or a leak.
constexpr int MEMCHECK_FAILED = 99;

std::vector<std::string> under_memcheck(const std::string& program)
{
    return {"valgrind",
            "--quiet",
            "--error-exitcode=" + std::to_string(MEMCHECK_FAILED),
            "--leak-check=full",
            "--errors-for-leak-kinds=definite,indirect",
            "--suppressions=" + std::string(VALGRIND_SUPPRESSIONS),
            std::string(PROGRAM_DIR) + "/" + program};
}

} // namespace

TEST(memory_test, console_programs_have_no_memory_error_and_no_leak)
{
    for (const std::string name : {"count_necklaces", "list_lyndon", "count_anagrams", "count_lyndon"}) {
        SCOPED_TRACE(name);
        const ProgramRun run = run_program(under_memcheck(name), Input::END_OF_FILE, Output::PIPE, {}, 5min);
        EXPECT_TRUE(run.exit.exited);
        EXPECT_EQ(run.exit.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(run.out == read_file(std::string(GOLDEN_DIR) + "/" + name + ".txt"));
    }
}

TEST(memory_test, galleries_have_no_memory_error_and_no_leak_of_their_own)
{
    for (const std::string name : {"gallery_necklaces", "gallery_lyndon", "gallery_balanced"}) {
        SCOPED_TRACE(name);
        VirtualDisplay display;
        Child child = start(under_memcheck(name), Input::END_OF_FILE, Output::PIPE,
                            {display.display_variable(), "SDL_VIDEODRIVER=x11"});
        // valgrind runs the program in the process it was started as.
        const std::string window = display.find_window(child.pid);
        ASSERT_NE(window, "") << "no window appeared";
        EXPECT_EQ(display.wait_for_picture(window, name, 120s), "");
        EXPECT_TRUE(display.command({"xdotool", "keydown", "--window", window, "space"}));
        const Exit exit = wait_for(child.pid, 120s);
        const std::string err = read_all(child.error);
        EXPECT_TRUE(exit.exited);
        EXPECT_EQ(exit.status, 0) << err;
        EXPECT_EQ(err, "");
        close(child.output);
        close(child.error);
    }
}
