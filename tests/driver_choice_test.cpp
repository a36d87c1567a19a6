// The gallery's choice of SDL's video driver and its words for a window that
// cannot open, case by case, with no display: what it is given stands in
// each row; then how the process reads what it is given. The window tests
// prove the same choices end to end, on real displays and terminals.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/driver_choice.hpp"
#include "platform/surroundings.hpp"
#include "support/fake_x_server.hpp"

using platform::Surroundings;
using platform::XServerAnswer;
using test_support::Behaviour;
using test_support::FakeXServer;
using test_support::loopback_works;
using namespace std::chrono_literals;

namespace {

// Three rows expect this same text: a terminal without TERM, a known TERM without a terminal, and
// neither of them. A terminal with an unknown TERM gets its own words, which quote the value.
constexpr const char* NO_TERMINAL = "DISPLAY is not set, and there is no terminal to draw in";
// 5006 characters: "host", 5000 times "x" and ":0". The refusal expected for it quotes the first
// 40, which are "host" and 36 "x", then "...". It lives at namespace scope because a row keeps a
// bare pointer into it through c_str().
const std::string LONG_DISPLAY = "host" + std::string(5000, 'x') + ":0";

// One row for choose_video_driver. The surroundings hold plain pointers, so the strings a row
// names must outlive the row; literals and LONG_DISPLAY do.
struct ChoiceCase {
    const char* what;
    Surroundings surroundings;
    // It is also nullptr in the rows where the user named a driver: that name is reported through
    // named_by_user and not repeated here.
    const char* driver;  // the one SDL may try; nullptr: SDL's own choice
    // A std::string and not a const char*, because the row with the shortened display builds its
    // text by concatenation.
    std::string refusal; // "": SDL is started
};

} // namespace

// The environment each test starts from: no display, no driver, and a
// terminal database of the test's own.
class driver_choice_test : public ::testing::Test {
protected:
    // Changes the environment of the whole test process, and TearDown does not put it back. Tests
    // may therefore leave variables behind: the next SetUp clears those listed here. TERM is not
    // among them, so a test whose result depends on it has to set or unset it itself.
    void SetUp() override
    {
        // A terminal database of two entries, filed as ncurses files them:
        // under the first letter, or under its code in hexadecimal.
        folder_ = ::testing::TempDir() + "terminfo_" + std::to_string(getpid());
        // The two names cover both ways of filing: "xterm-here" lies under its letter x,
        // "yterm-here" under 79, the hexadecimal code of y. A lookup that knew one way alone would
        // miss the other entry.
        for (const char* entry : {"/x/xterm-here", "/79/yterm-here"}) {
            const std::string path = folder_ + entry;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            // The temporary stream closes, and so writes the file out, at the end of this
            // statement. The content is no compiled terminal description, so a terminal counts as
            // known here by its file being there, not by what the file says.
            std::ofstream(path) << "entry";
        }
        // setenv copies the value, so the variable does not depend on folder_ staying alive or
        // unchanged.
        setenv("TERMINFO", folder_.c_str(), 1);
        // TERMINFO_DIRS and HOME would lead the lookup to other terminal databases, HOME by way of
        // ~/.terminfo. The other three would let the desktop or shell that runs the tests decide
        // their results.
        for (const char* variable :
             {"TERMINFO_DIRS", "HOME", "SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
            unsetenv(variable);
        }
    }
    // Removes the folder with both entries. A folder that is already gone is no error for
    // remove_all.
    void TearDown() override { std::filesystem::remove_all(folder_); }
    // Kept as a member because TearDown removes it and the test of TERM names it again in
    // TERMINFO_DIRS.
    std::string folder_;
};

// The rows call choose_video_driver directly, without read_surroundings, so the answer of the X
// server is a given value and nothing has to listen. They fix an order: a driver named by the user
// comes before the displays, and a display before the terminal.
TEST_F(driver_choice_test, a_display_named_alone_is_the_one_driver_and_a_silent_one_is_refused)
{
    // The values in braces stand for the user's driver, DISPLAY, WAYLAND_DISPLAY, whether there is
    // a terminal, TERM, whether TERM is known, and the X server's answer. For example, {nullptr,
    // ":3.0", nullptr, true, "xterm", true, NOBODY} is a dead display inside a usable terminal: it
    // is refused, with no falling back to the terminal. With both displays named, the same NOBODY
    // refuses nothing.
    const ChoiceCase cases[] = {
        {"an X display that answers",
         {nullptr, ":3", nullptr, false, nullptr, false, XServerAnswer::ANSWERS},
         "x11",
         ""},
        {"an X display on another host",
         {nullptr, "far:0", nullptr, false, nullptr, false, XServerAnswer::UNKNOWN},
         "x11",
         ""},
        {"a local X display nobody serves",
         {nullptr, ":3.0", nullptr, true, "xterm", true, XServerAnswer::NOBODY},
         "x11",
         "no display at DISPLAY=:3.0"},
        {"a Wayland display",
         {nullptr, nullptr, "wayland-1", false, nullptr, false, XServerAnswer::UNKNOWN},
         "wayland",
         ""},
        {"both displays: SDL's own choice",
         {nullptr, ":3", "wayland-1", false, nullptr, false, XServerAnswer::NOBODY},
         nullptr,
         ""},
        {"no display, in a terminal it knows",
         {nullptr, nullptr, nullptr, true, "xterm", true, XServerAnswer::UNKNOWN},
         nullptr,
         ""},
        {"no display, in a terminal whose TERM this system does not know",
         {nullptr, nullptr, nullptr, true, "nonesuch", false, XServerAnswer::UNKNOWN},
         nullptr,
         "DISPLAY is not set, and TERM=nonesuch names no terminal that this system knows"},
        {"no display, in a terminal, no TERM",
         {nullptr, nullptr, nullptr, true, nullptr, false, XServerAnswer::UNKNOWN},
         nullptr,
         NO_TERMINAL},
        {"no display, a known TERM but no terminal",
         {nullptr, nullptr, nullptr, false, "xterm", true, XServerAnswer::UNKNOWN},
         nullptr,
         NO_TERMINAL},
        {"no display, no TERM, no terminal",
         {nullptr, nullptr, nullptr, false, nullptr, false, XServerAnswer::UNKNOWN},
         nullptr,
         NO_TERMINAL},
        {"a local X display that takes the connection and says nothing",
         {nullptr, ":3", nullptr, false, nullptr, false, XServerAnswer::SILENT},
         "x11",
         "the display at DISPLAY=:3 does not answer"},
        {"a display of thousands of characters, shortened so that the reason is read",
         {nullptr, LONG_DISPLAY.c_str(), nullptr, false, nullptr, false, XServerAnswer::SILENT},
         "x11",
         "the display at DISPLAY=" + LONG_DISPLAY.substr(0, 40) + "... does not answer"},
        {"the user's own driver, even with a display nobody serves",
         {"dummy", ":3", nullptr, false, nullptr, false, XServerAnswer::NOBODY},
         nullptr,
         ""},
        {"the user's x11, with no display",
         {"x11", nullptr, nullptr, false, nullptr, false, XServerAnswer::UNKNOWN},
         nullptr,
         "SDL_VIDEODRIVER=x11 names the X11 driver, but DISPLAY is not set"},
        {"the user's x11, with a display that does not answer",
         {"x11", ":3", nullptr, false, nullptr, false, XServerAnswer::SILENT},
         nullptr,
         "the display at DISPLAY=:3 does not answer"},
        {"the user's own driver, with nothing else",
         {"caca", nullptr, nullptr, false, nullptr, false, XServerAnswer::UNKNOWN},
         nullptr,
         ""},
    };
    for (const ChoiceCase& row : cases) {
        SCOPED_TRACE(row.what);
        const platform::DriverChoice choice = platform::choose_video_driver(row.surroundings);
        EXPECT_EQ(choice.named_by_user, row.surroundings.video_driver != nullptr);
        // A std::string must not be built from a null pointer, so nullptr is replaced by a phrase
        // on both sides. Comparing strings also compares the text, where two const char* would be
        // compared by address.
        EXPECT_EQ(std::string(choice.driver != nullptr ? choice.driver : "(SDL's choice)"),
                  std::string(row.driver != nullptr ? row.driver : "(SDL's choice)"));
        // The driver and the refusal are checked independently: a display that is refused still
        // has "x11" as its driver, and a refusal can come with no driver at all.
        EXPECT_EQ(std::string(choice.refusal.data()), row.refusal);
    }
}

TEST_F(driver_choice_test, only_local_x_displays_have_a_socket_to_ask)
{
    // The digits after the colon become the end of the socket's name and a screen number is
    // dropped: ":12.1" gives X12, as ":12" does. Six digits are still taken and seven are not. A
    // host before the colon, other than "unix", leaves no local socket to ask.
    const struct {
        const char* display;
        const char* socket; // "": left to SDL
    } cases[] = {
        {":0", "/tmp/.X11-unix/X0"},
        {":12", "/tmp/.X11-unix/X12"},
        {":12.1", "/tmp/.X11-unix/X12"},
        {"unix:7", "/tmp/.X11-unix/X7"},
        {"unix:7.0", "/tmp/.X11-unix/X7"},
        {":999999", "/tmp/.X11-unix/X999999"},
        {":1234567", ""}, // more digits than Xlib takes
        {":", ""},
        {":x", ""},
        {":1x", ""},
        {"localhost:0", ""},
        {"127.0.0.1:5", ""},
        {"[::1]:0", ""},
        {"/tmp/launch-abc/org.xquartz:0", ""},
        {"", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.display);
        // Zeroed anew for each row, so that no text of the row before can pass for this one's, and
        // a display without a socket compares equal to "".
        std::array<char, 108> socket{};
        EXPECT_EQ(platform::local_x_socket(row.display, socket), *row.socket != '\0');
        EXPECT_EQ(std::string(socket.data()), row.socket);
    }
}

TEST_F(driver_choice_test, displays_on_a_host_have_a_port_to_ask)
{
    const struct {
        const char* display;
        const char* host; // "": not a display on a host
        int port;
    } cases[] = {
        {"127.0.0.1:5", "127.0.0.1", 6005},
        {"far.example:0.1", "far.example", 6000},
        {"localhost:59535", "localhost", 65535},
        {"localhost:59536", "", 0}, // past the last port
        {":5", "", 0},
        {"unix:5", "", 0},
        {"[::1]:0", "", 0},
        {"::1:0", "", 0},
        {"host:", "", 0},
        {"host:x", "", 0},
        {"/tmp/launch-abc/org.xquartz:0", "", 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.display);
        std::array<char, 256> host{};
        // Starts at 0 for each row, because the rows that are turned down expect 0 and would
        // otherwise see the port of an earlier row.
        int port = 0;
        EXPECT_EQ(platform::remote_x_port(row.display, host, port), *row.host != '\0');
        EXPECT_EQ(std::string(host.data()), row.host);
        EXPECT_EQ(port, row.port);
    }
}

// This is the check for the time after SDL has picked a driver by itself. The same driver can pass
// or fail by what was asked for: caca is accepted when no display was named, but refused when
// DISPLAY was set, since the user then expects a window and not drawing in the terminal. The dummy
// driver is refused even with no display.
TEST_F(driver_choice_test, a_driver_sdl_chose_that_shows_nothing_is_refused_saying_why)
{
    const Surroundings x{nullptr, ":3", nullptr, false, nullptr, false, XServerAnswer::ANSWERS};
    const Surroundings nothing{};
    const Surroundings both{nullptr, ":3", "wayland-1", false, nullptr, false, XServerAnswer::ANSWERS};
    const struct {
        // A reference, so x, nothing and both must stay in scope as long as the table does.
        const Surroundings& surroundings;
        const char* driver;
        const char* reason; // "": not refused
    } cases[] = {
        {x, "x11", ""},
        {nothing, "caca", ""}, // the terminal, where no display was named
        {x, "caca",
         "the display at DISPLAY=:3 cannot be used, and SDL's caca video driver would draw in the terminal "
         "instead"},
        {both, "aalib",
         "the display at DISPLAY=:3 and WAYLAND_DISPLAY=wayland-1 cannot be used, and SDL's aalib video "
         "driver "
         "would draw in the terminal instead"},
        {x, "offscreen",
         "the display at DISPLAY=:3 cannot be used, and SDL's offscreen video driver would show nothing"},
        {nothing, "dummy", "DISPLAY is not set, and SDL's dummy video driver would show nothing"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.driver);
        std::array<char, 256> reason{};
        EXPECT_EQ(platform::refuse_what_sdl_chose(row.surroundings, row.driver, reason), *row.reason != '\0');
        EXPECT_EQ(std::string(reason.data()), row.reason);
    }
}

TEST_F(driver_choice_test, sdls_failure_is_put_down_to_the_display_unless_the_user_chose_another_driver)
{
    const XServerAnswer answers = XServerAnswer::ANSWERS;
    // The last two values say that the server wants authorisation and what XAUTHORITY holds. The
    // variants below are copies that differ in one field each, so a changed reason can be traced
    // to that field.
    Surroundings refusing{nullptr, ":312", nullptr, false, nullptr, false, answers, true, "/dev/null"};
    Surroundings refusing_without_authority = refusing;
    refusing_without_authority.x_authority = nullptr;
    // ssh -X's forwarding hangs up on a wrong cookie, as on the probe.
    Surroundings forwarded_refusing = refusing;
    // With authorisation wanted, a hang-up is explained as a refused cookie. The row with HUNG_UP
    // and no such flag expects the other reading, that the display went away while the window was
    // opening.
    forwarded_refusing.x_server = XServerAnswer::HUNG_UP;
    // Long enough to need shortening twice. The name is quoted with its first 40 characters and
    // "...", then the whole reason is cut to REASON_LENGTH - 3 characters and given its own "...",
    // which makes it exactly REASON_LENGTH long.
    const std::string nonsense(5000, 'n');
    Surroundings full{nullptr, ":312", nullptr, false, nullptr, false, answers};
    // x_says is a fixed array inside the struct, so the text is copied in, bounded by the array's
    // size, and travels along when the row copies full.
    std::snprintf(full.x_says.data(), full.x_says.size(), "Maximum number of clients reached");
    const struct {
        // Held by value: the table copies the surroundings as they are when it is built, so every
        // change to them has to come before it.
        Surroundings surroundings;
        std::string sdl_says;
        std::string reason;
    } cases[] = {
        {{nullptr, ":312", nullptr, false, nullptr, false, answers},
         "x11 not available",
         "the display at DISPLAY=:312 cannot be used; SDL says: x11 not available"},
        {{nullptr, nullptr, "wayland-9", false, nullptr, false, XServerAnswer::UNKNOWN},
         "x11 not available",
         "the display at WAYLAND_DISPLAY=wayland-9 cannot be used; SDL says: x11 not available"},
        {{nullptr, nullptr, nullptr, true, "xterm", true, XServerAnswer::UNKNOWN},
         "x11 not available",
         "DISPLAY is not set, and SDL says: x11 not available"},
        {{"x11", ":312", nullptr, false, nullptr, false, answers},
         "x11 not available",
         "the display at DISPLAY=:312 cannot be used; SDL says: x11 not available"},
        {{nullptr, ":312", nullptr, false, nullptr, false, XServerAnswer::HUNG_UP},
         "x11 not available",
         "the display at DISPLAY=:312 went away while the window was opening"},
        {refusing, "No available video device",
         "the display at DISPLAY=:312 refused the connection: it asks for authorisation, and "
         "XAUTHORITY=/dev/null holds no cookie that it takes"},
        {forwarded_refusing, "No available video device",
         "the display at DISPLAY=:312 refused the connection: it asks for authorisation, and "
         "XAUTHORITY=/dev/null holds no cookie that it takes"},
        {refusing_without_authority, "No available video device",
         "the display at DISPLAY=:312 refused the connection: it asks for authorisation, and XAUTHORITY is "
         "not set, so ~/.Xauthority holds no cookie that it takes"},
        {{nonsense.c_str(), ":312", nullptr, false, nullptr, false, XServerAnswer::UNKNOWN},
         nonsense + " not available",
         ("SDL_VIDEODRIVER=" + nonsense.substr(0, 40) +
          "... names no video driver that this SDL can start; SDL says: " + nonsense)
                 .substr(0, platform::REASON_LENGTH - 3) +
             "..."},
        {full, "No available video device",
         "the display at DISPLAY=:312 refused the connection: it says \"Maximum number of clients reached\""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.reason);
        std::array<char, 512> reason{};
        platform::explain_sdls_failure(row.surroundings, row.sdl_says.c_str(), reason);
        EXPECT_EQ(std::string(reason.data()), row.reason);
    }
    std::array<char, 256> reason{};
    // Naming the driver alone is enough here: the fields left out of the braces take their default
    // values.
    platform::explain_a_wait_that_cannot_end({"dummy"}, reason);
    EXPECT_EQ(std::string(reason.data()), "SDL_VIDEODRIVER=dummy names SDL's dummy video driver, which shows "
                                          "nothing and takes no key, so no key can end the wait");
    EXPECT_TRUE(platform::choose_video_driver({"dummy"}).shows_nothing);
    EXPECT_FALSE(platform::choose_video_driver({"x11", ":3"}).shows_nothing);
}

// Whatever the surroundings, a reason leaves room for the program's own
// words before it within a line of 240 characters.
TEST_F(driver_choice_test, a_reason_is_short_whatever_the_surroundings)
{
    // The same 5000 digits serve as driver, display number, TERM, XAUTHORITY, the server's words
    // and SDL's words, so a value that some reason quotes without shortening it would show in the
    // length.
    const std::string long_value(5000, '9');
    // A named variable, because surroundings keeps a pointer into the string through the whole
    // loop.
    const std::string display = ":" + long_value;
    Surroundings surroundings{nullptr,
                              display.c_str(),
                              long_value.c_str(),
                              true,
                              long_value.c_str(),
                              false,
                              XServerAnswer::SILENT,
                              true,
                              long_value.c_str()};
    // Cuts the text to what the array holds and ends it with a null character, so x_says is as
    // full as it can be.
    std::snprintf(surroundings.x_says.data(), surroundings.x_says.size(), "%s", long_value.c_str());
    std::vector<std::string> reasons;
    // The cast gives the list one element type; a bare nullptr beside the const char* values would
    // leave the type of the loop's list undeducible. The three drivers and the two authorisation
    // flags make 6 rounds of 5 reasons, 30 in all.
    for (const char* driver : {static_cast<const char*>(nullptr), "x11", long_value.c_str()}) {
        surroundings.video_driver = driver;
        for (const bool wants_authorisation : {true, false}) {
            surroundings.x_wants_authorisation = wants_authorisation;
            std::array<char, 512> reason{};
            platform::explain_sdls_failure(surroundings, long_value.c_str(), reason);
            // Copied out at once, since the next call writes into the same buffer.
            reasons.emplace_back(reason.data());
            platform::refuse_what_sdl_chose(surroundings, "offscreen", reason);
            reasons.emplace_back(reason.data());
            platform::refuse_what_sdl_chose(surroundings, "caca", reason);
            reasons.emplace_back(reason.data());
            platform::explain_a_wait_that_cannot_end(surroundings, reason);
            reasons.emplace_back(reason.data());
            // The choice is a temporary that lives until the end of this statement, and the string
            // is built from its array before then.
            reasons.emplace_back(platform::choose_video_driver(surroundings).refusal.data());
        }
    }
    for (const std::string& reason : reasons) {
        // An empty reason passes as well: this test is about length alone, and the wording is
        // checked in the tests above.
        EXPECT_LE(reason.size(), static_cast<std::size_t>(platform::REASON_LENGTH)) << reason;
    }
}

// What the choice is given, as the process reads it: an empty variable is
// none, TERM is looked up in the terminal database where ncurses looks, and
// only a local X display's socket is asked.
TEST_F(driver_choice_test, an_empty_video_driver_is_none_and_is_unset)
{
    setenv("SDL_VIDEODRIVER", "", 1);
    // The order of these two checks matters: it is this call of read_surroundings that removes the
    // empty variable from the environment, which the next line then looks at.
    EXPECT_EQ(platform::read_surroundings().video_driver, nullptr);
    EXPECT_EQ(std::getenv("SDL_VIDEODRIVER"), nullptr) << "left for SDL to take its own way";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_STREQ(platform::read_surroundings().video_driver, "dummy");
}

TEST_F(driver_choice_test, term_is_known_where_the_terminal_database_has_it)
{
    const struct {
        const char* term; // nullptr: unset
        bool known;
    } cases[] = {
        {"xterm-here", true}, {"yterm-here", true},       {"nonesuch", false},
        {"", false},          {"x/../xterm-here", false}, // a path, not a name
        {nullptr, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.term != nullptr ? row.term : "(unset)");
        if (row.term != nullptr) {
            setenv("TERM", row.term, 1);
        } else {
            // Without this the value of the row before would still be set, and setenv cannot be
            // given a null pointer.
            unsetenv("TERM");
        }
        EXPECT_EQ(platform::read_surroundings().term_known, row.known);
    }
    // TERMINFO now leads nowhere, so the lookup has to go on to TERMINFO_DIRS. The first folder of
    // that list does not exist either, which must not end the search before it reaches folder_.
    setenv("TERMINFO", "/nonexistent", 1);
    setenv("TERMINFO_DIRS", ("/nonexistent:" + folder_).c_str(), 1);
    setenv("TERM", "yterm-here", 1);
    EXPECT_TRUE(platform::read_surroundings().term_known) << "the second folder of TERMINFO_DIRS";
}

// The probe meets the X servers of tests/support/fake_x_server.hpp, at a
// local display's abstract socket and at a port on the loopback interface.
TEST_F(driver_choice_test, the_x_server_of_the_display_sdl_is_to_use_is_asked_whether_it_answers)
{
    const struct {
        Behaviour behaviour;
        // The slow row waits 3.5 s, past the 3 s after which the note is printed, and must still
        // end as ANSWERS: the note does not give up on the server.
        std::chrono::milliseconds delay;
        XServerAnswer answer;
        bool noted; // the silence, on standard error
    } cases[] = {
        {Behaviour::NOBODY, 0ms, XServerAnswer::NOBODY, false},
        {Behaviour::ANSWERS, 0ms, XServerAnswer::ANSWERS, false},
        {Behaviour::HANGS_UP, 0ms, XServerAnswer::HUNG_UP, false},
        {Behaviour::ANSWERS, 3500ms, XServerAnswer::ANSWERS, true}, // a slow link: waited for, and said
    };
    const bool loopback = loopback_works();
    for (const bool on_loopback : {false, true}) {
        for (const auto& row : cases) {
            // The slow row runs on the local socket alone, so its wait is spent once. That makes
            // four servers locally and three on the loopback interface, or none there if it does
            // not work.
            if (on_loopback && (!loopback || row.noted)) {
                continue;
            }
            // Made before DISPLAY is set, because the display's name is known from the server. It
            // lasts for this round, so the next row meets a server of its own.
            const FakeXServer server(on_loopback, row.behaviour, "", row.delay);
            SCOPED_TRACE(server.display());
            if (server.display().empty()) {
                // Records a failure without leaving the test, so the remaining rows are still
                // tried.
                ADD_FAILURE() << "no socket for a display";
                continue;
            }
            setenv("DISPLAY", server.display().c_str(), 1);
            ::testing::internal::CaptureStderr();
            EXPECT_EQ(platform::read_surroundings().x_server, row.answer);
            const std::string note = std::string(program_invocation_short_name) +
                                     ": the display at DISPLAY=" + server.display() +
                                     " has not answered for 3 s; still waiting\n";
            // Compares all that was written to standard error, so for the rows without a note any
            // output at all is a failure.
            EXPECT_EQ(::testing::internal::GetCapturedStderr(), row.noted ? note : "");
        }
    }
    // With both displays named the choice of driver is SDL's, so the X server is not asked and its
    // answer stays UNKNOWN. Once DISPLAY is unset there is no X server to ask.
    setenv("DISPLAY", ":3", 1);
    setenv("WAYLAND_DISPLAY", "wayland-1", 1);
    EXPECT_EQ(platform::read_surroundings().x_server, XServerAnswer::UNKNOWN)
        << "not the display SDL is to use";
    unsetenv("DISPLAY");
    EXPECT_EQ(platform::read_surroundings().x_server, XServerAnswer::UNKNOWN);
    // Comes last because GTEST_SKIP leaves the test: by now the local displays have been checked,
    // and a failure among them is already recorded.
    if (!loopback) {
        GTEST_SKIP() << "this machine has no loopback interface (a network namespace of its own, as a "
                        "distribution's build has): displays on a host were not asked; local ones were";
    }
}

// Once SDL failed, the server is asked again: its own reason for a refusal
// is kept, and only a refusal for want of authorisation, or a hang-up (ssh
// -X's forwarding), is taken for a cookie refused.
TEST_F(driver_choice_test, a_display_that_failed_is_asked_why)
{
    const struct {
        Behaviour behaviour;
        std::string says;
        // The server's words made fit for one line of a terminal: the newline at the end is
        // dropped, and each escape character becomes "?", so "\x1b[31mred" is kept as "?[31mred"
        // and cannot colour the terminal.
        const char* kept; // the server's reason, as the gallery would say it
        bool wants_authorisation;
        // The state after asking again. A server that is gone counts as HUNG_UP and not as NOBODY,
        // since it had answered before; a refusal remains ANSWERS, because a server that refuses
        // is there.
        XServerAnswer x_server;
    } cases[] = {
        {Behaviour::REFUSES, "Maximum number of clients reached", "Maximum number of clients reached", false,
         XServerAnswer::ANSWERS},
        {Behaviour::REFUSES, "Authorization required, but no authorization protocol specified\n",
         "Authorization required, but no authorization protocol specified", true, XServerAnswer::ANSWERS},
        {Behaviour::REFUSES, "a \x1b[31mred\x1b[0m reason", "a ?[31mred?[0m reason", false,
         XServerAnswer::ANSWERS},
        {Behaviour::HANGS_UP, "", "", true, XServerAnswer::HUNG_UP},
        {Behaviour::ANSWERS, "", "", false, XServerAnswer::ANSWERS},
        {Behaviour::NOBODY, "", "", false, XServerAnswer::HUNG_UP}, // gone since it answered
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.says);
        const FakeXServer server(false, row.behaviour, row.says);
        // Starts from ANSWERS in all rows, as after a probe that went well, so the two rows that
        // expect HUNG_UP show that the second asking replaces the first answer.
        Surroundings surroundings{nullptr, server.display().c_str(), nullptr, false, nullptr,
                                  false,   XServerAnswer::ANSWERS};
        // Reports through its argument: it fills in x_says, x_wants_authorisation and x_server,
        // the fields from which explain_sdls_failure words its reason.
        platform::ask_why_the_x_display_failed(surroundings);
        EXPECT_EQ(std::string(surroundings.x_says.data()), row.kept);
        EXPECT_EQ(surroundings.x_wants_authorisation, row.wants_authorisation);
        EXPECT_EQ(surroundings.x_server, row.x_server);
    }
}
