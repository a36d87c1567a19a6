// The private X display of the window tests, which no other client may use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/parts.hpp"
#include "support/process.hpp"
#include "support/virtual_display.hpp"

using namespace test_support;

class virtual_display_test : public ::testing::Test {
protected:
    void SetUp() override { check_parts(window_parts()); }
};

TEST_F(virtual_display_test, serves_only_the_clients_that_hold_its_cookie)
{
    const VirtualDisplay display;
    std::vector<std::string> stranger = display.display_environment();
    // This relies on XAUTHORITY being the last entry of display_environment(). An empty authority
    // file leaves xdotool without a cookie.
    stranger.back() = "XAUTHORITY=/dev/null";
    EXPECT_NE(
        run_program({"xdotool", "getmouselocation"}, Input::END_OF_FILE, Output::PIPE, stranger).exit.status,
        0);
    // The same query with the display's own environment must succeed, which shows that the server
    // was up and the refusal came from the cookie.
    EXPECT_TRUE(display.command({"xdotool", "getmouselocation"}));
}
