// The gallery's choice of SDL's video driver and its words for a window that
// cannot open, case by case, with no display: what it is given stands in
// each row; then how the process reads what it is given. The window tests
// prove the same choices end to end, on real displays and terminals.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/driver_choice.hpp"
#include "platform/surroundings.hpp"

using platform::Answer;
using platform::Surroundings;

namespace {

constexpr const char* NO_TERMINAL = "DISPLAY is not set, and there is no terminal to draw in";

struct ChoiceCase {
    const char* what;
    Surroundings around;
    const char* driver;  // the one SDL may try; nullptr: SDL's own choice
    const char* refusal; // "": SDL is started
};

} // namespace

// The environment each test starts from: no display, no driver, and a
// terminal database of the test's own.
class driver_choice_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A terminal database of two entries, filed as ncurses files them:
        // under the first letter, or under its code in hexadecimal.
        folder_ = ::testing::TempDir() + "terminfo_" + std::to_string(getpid());
        for (const char* entry : {"/x/xterm-here", "/79/yterm-here"}) {
            const std::string path = folder_ + entry;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::ofstream(path) << "entry";
        }
        setenv("TERMINFO", folder_.c_str(), 1);
        for (const char* variable :
             {"TERMINFO_DIRS", "HOME", "SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
            unsetenv(variable);
        }
    }
    std::string folder_;
};

TEST_F(driver_choice_test, a_display_named_alone_is_the_one_driver_and_a_silent_one_is_refused)
{
    const ChoiceCase cases[] = {
        {"an X display that answers",
         {nullptr, ":3", nullptr, false, nullptr, false, Answer::ANSWERS},
         "x11",
         ""},
        {"an X display on another host",
         {nullptr, "far:0", nullptr, false, nullptr, false, Answer::UNKNOWN},
         "x11",
         ""},
        {"a local X display nobody serves",
         {nullptr, ":3.0", nullptr, true, "xterm", true, Answer::SILENT},
         "x11",
         "no display at DISPLAY=:3.0"},
        {"a Wayland display",
         {nullptr, nullptr, "wayland-1", false, nullptr, false, Answer::UNKNOWN},
         "wayland",
         ""},
        {"both displays: SDL's own choice",
         {nullptr, ":3", "wayland-1", false, nullptr, false, Answer::SILENT},
         nullptr,
         ""},
        {"no display, in a terminal it knows",
         {nullptr, nullptr, nullptr, true, "xterm", true, Answer::UNKNOWN},
         nullptr,
         ""},
        {"no display, in a terminal whose TERM this system does not know",
         {nullptr, nullptr, nullptr, true, "nonesuch", false, Answer::UNKNOWN},
         nullptr,
         "DISPLAY is not set, and TERM=nonesuch names no terminal that this system knows"},
        {"no display, in a terminal, no TERM",
         {nullptr, nullptr, nullptr, true, nullptr, false, Answer::UNKNOWN},
         nullptr,
         NO_TERMINAL},
        {"no display, a known TERM but no terminal",
         {nullptr, nullptr, nullptr, false, "xterm", true, Answer::UNKNOWN},
         nullptr,
         NO_TERMINAL},
        {"no display, no TERM, no terminal",
         {nullptr, nullptr, nullptr, false, nullptr, false, Answer::UNKNOWN},
         nullptr,
         NO_TERMINAL},
        {"the user's own driver, even with a silent display",
         {"dummy", ":3", nullptr, false, nullptr, false, Answer::SILENT},
         nullptr,
         ""},
        {"the user's own driver, with nothing else",
         {"caca", nullptr, nullptr, false, nullptr, false, Answer::UNKNOWN},
         nullptr,
         ""},
    };
    for (const ChoiceCase& row : cases) {
        SCOPED_TRACE(row.what);
        const platform::DriverChoice choice = platform::choose_video_driver(row.around);
        EXPECT_EQ(choice.users, row.around.video_driver != nullptr);
        EXPECT_EQ(std::string(choice.driver != nullptr ? choice.driver : "(SDL's choice)"),
                  std::string(row.driver != nullptr ? row.driver : "(SDL's choice)"));
        EXPECT_EQ(std::string(choice.refusal.data()), row.refusal);
    }
}

TEST_F(driver_choice_test, only_local_x_displays_have_a_socket_to_ask)
{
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
        int port = 0;
        EXPECT_EQ(platform::remote_x_port(row.display, host, port), *row.host != '\0');
        EXPECT_EQ(std::string(host.data()), row.host);
        EXPECT_EQ(port, row.port);
    }
}

TEST_F(driver_choice_test, a_driver_sdl_chose_that_shows_nothing_is_refused_saying_why)
{
    const Surroundings x{nullptr, ":3", nullptr, false, nullptr, false, Answer::ANSWERS};
    const Surroundings nothing{};
    const Surroundings both{nullptr, ":3", "wayland-1", false, nullptr, false, Answer::ANSWERS};
    const struct {
        const Surroundings& around;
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
        EXPECT_EQ(platform::refuse_what_sdl_chose(row.around, row.driver, reason), *row.reason != '\0');
        EXPECT_EQ(std::string(reason.data()), row.reason);
    }
}

TEST_F(driver_choice_test, sdls_failure_is_put_down_to_the_display_unless_the_user_chose_the_driver)
{
    const struct {
        Surroundings around;
        const char* reason;
    } cases[] = {
        {{nullptr, ":312", nullptr, false, nullptr, false, Answer::ANSWERS},
         "the display at DISPLAY=:312 cannot be used; SDL says: x11 not available"},
        {{nullptr, nullptr, "wayland-9", false, nullptr, false, Answer::UNKNOWN},
         "the display at WAYLAND_DISPLAY=wayland-9 cannot be used; SDL says: x11 not available"},
        {{nullptr, nullptr, nullptr, true, "xterm", true, Answer::UNKNOWN},
         "DISPLAY is not set, and SDL says: x11 not available"},
        {{"x11", ":312", nullptr, false, nullptr, false, Answer::ANSWERS}, "x11 not available"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.reason);
        std::array<char, 256> reason{};
        platform::explain_sdls_failure(row.around, "x11 not available", reason);
        EXPECT_EQ(std::string(reason.data()), row.reason);
    }
}

// What the choice is given, as the process reads it: an empty variable is
// none, TERM is looked up in the terminal database where ncurses looks, and
// only a local X display's socket is asked.
TEST_F(driver_choice_test, an_empty_video_driver_is_none_and_is_unset)
{
    setenv("SDL_VIDEODRIVER", "", 1);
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
            unsetenv("TERM");
        }
        EXPECT_EQ(platform::read_surroundings().term_known, row.known);
    }
    setenv("TERMINFO", "/nonexistent", 1);
    setenv("TERMINFO_DIRS", ("/nonexistent:" + folder_).c_str(), 1);
    setenv("TERM", "yterm-here", 1);
    EXPECT_TRUE(platform::read_surroundings().term_known) << "the second folder of TERMINFO_DIRS";
}

// A port on this machine that refuses, or that answers, as a display on a
// host would: the port of a socket that was bound and closed, or one that
// listens.
class LoopbackPort {
public:
    explicit LoopbackPort(bool listening)
    {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        EXPECT_EQ(bind(fd_, reinterpret_cast<const sockaddr*>(&address), length), 0);
        EXPECT_EQ(getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length), 0);
        port_ = ntohs(address.sin_port);
        if (listening) {
            EXPECT_EQ(listen(fd_, 1), 0);
        } else {
            close(fd_);
            fd_ = -1;
        }
    }
    ~LoopbackPort()
    {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    LoopbackPort(const LoopbackPort&) = delete;
    LoopbackPort& operator=(const LoopbackPort&) = delete;
    // The display at this port: 127.0.0.1:N for port 6000 + N.
    std::string display() const { return "127.0.0.1:" + std::to_string(port_ - 6000); }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST_F(driver_choice_test, a_display_is_asked_whether_it_answers_at_its_socket_or_its_port)
{
    // A display number far above any a test or a user takes.
    setenv("DISPLAY", ":987654", 1);
    EXPECT_EQ(platform::read_surroundings().x_answers, Answer::SILENT);
    const LoopbackPort refusing(false);
    setenv("DISPLAY", refusing.display().c_str(), 1);
    EXPECT_EQ(platform::read_surroundings().x_answers, Answer::SILENT) << refusing.display();
    const LoopbackPort listening(true);
    setenv("DISPLAY", listening.display().c_str(), 1);
    EXPECT_EQ(platform::read_surroundings().x_answers, Answer::ANSWERS) << listening.display();
    unsetenv("DISPLAY");
    EXPECT_EQ(platform::read_surroundings().x_answers, Answer::UNKNOWN);
}
