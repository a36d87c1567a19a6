// The galleries as a user meets them: real windows on a private X
// display, their pictures taken from the screen, real key presses, mouse
// input, close requests, covered windows and an X server that goes away.
// CTest runs every test once on each SDL 1.2 implementation the machine has:
// the system's own, and sdl12-compat from the archive beside the classic one where
// the system's is classic (NECKLACES_SDL12_COMPAT then names its folder).
// Each run checks that its galleries really have that implementation loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

#include "support/fake_x_server.hpp"
#include "support/parts.hpp"
#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/sdl_implementation.hpp"
#include "support/text.hpp"
#include "support/virtual_display.hpp"

using namespace std::chrono_literals;
using namespace test_support;

namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr bool SANITIZER_BUILD = true;
#else
constexpr bool SANITIZER_BUILD = false;
#endif

std::vector<std::string> program_environment(const VirtualDisplay& display)
{
    std::vector<std::string> environment = sdl_environment();
    const std::vector<std::string> display_part = display.display_environment();
    environment.insert(environment.end(), display_part.begin(), display_part.end());
    environment.emplace_back("SDL_VIDEODRIVER=x11");
    return environment;
}

// A gallery running in its window, found on the display.
struct RunningGallery {
    std::unique_ptr<ChildProcess> child;
    std::string window;
};

// Starts the gallery and waits until its window shows the golden picture.
RunningGallery start_gallery(const VirtualDisplay& display, const std::string& name)
{
    RunningGallery gallery;
    gallery.child =
        std::make_unique<ChildProcess>(std::vector<std::string>{program_path(name)}, Input::END_OF_FILE,
                                       Output::PIPE, program_environment(display), scaled(120s));
    gallery.window = display.find_window(gallery.child->pid());
    if (gallery.window.empty()) {
        ADD_FAILURE() << "no window appeared; " << gallery.child->end_and_describe();
        return gallery;
    }
    EXPECT_EQ(loaded_sdl(gallery.child->pid()), expected_sdl()) << "runs on another SDL 1.2";
    // A picture that differs is named once; the test's later starts of that
    // gallery, and the rest of the test, would only wait on it again.
    static std::vector<std::string> wrong_pictures;
    if (std::find(wrong_pictures.begin(), wrong_pictures.end(), name) != wrong_pictures.end()) {
        ADD_FAILURE() << name << ": its picture differs, as said above";
        gallery.window.clear();
        return gallery;
    }
    const std::string picture = display.wait_for_picture(gallery.window, name);
    EXPECT_EQ(picture, "");
    if (!picture.empty()) {
        wrong_pictures.push_back(name);
        gallery.window.clear();
    }
    return gallery;
}

// For each gallery, on a display of its own: starts it, waits for its
// picture, and hands it to body(display, gallery, name). A gallery whose
// window never appeared is ended and reaped with its ChildProcess.
template <typename Body>
void for_each_running_gallery(Body&& body)
{
    for (const std::string& name : galleries()) {
        SCOPED_TRACE(name + " on " + expected_sdl());
        VirtualDisplay display;
        RunningGallery gallery = start_gallery(display, name);
        if (!gallery.window.empty()) {
            body(display, gallery, name);
        }
    }
}

// Waits for the gallery to end and checks that it ended as a success.
void expect_clean_exit(RunningGallery& gallery)
{
    gallery.child->set_deadline(scaled(20s));
    const ProgramRun run = gallery.child->finish();
    EXPECT_EQ(run.exit.describe(), "exited with status 0");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

} // namespace

// Every test here needs the tools of a real window, and on sdl12-compat beside
// the classic SDL 1.2, that sdl12-compat is installed.
class window_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<Part> parts = window_parts();
        if (!compat_folder().empty()) {
            parts.push_back({compat_folder() + "/libSDL-1.2.so.0", "libsdl1.2-compat"});
        }
        check_parts(parts);
    }
};

// The window is titled with its menu entry's name, carries the suite's icon,
// and its X11 class is its desktop entry's id, by which a dock knows it.
TEST_F(window_test, shows_the_golden_picture_in_its_titled_window_and_ends_on_a_key)
{
    for_each_running_gallery([](VirtualDisplay& display, RunningGallery& gallery, const std::string& name) {
        std::string geometry;
        display.command({"xdotool", "getwindowgeometry", gallery.window}, &geometry);
        EXPECT_NE(geometry.find("Geometry: 800x600"), std::string::npos) << geometry;
        std::string title;
        display.command({"xdotool", "getwindowname", gallery.window}, &title);
        EXPECT_EQ(title, window_title(name) + "\n");
        std::string icon;
        EXPECT_TRUE(display.command({X_HELPER, "icon", gallery.window}, &icon));
        EXPECT_EQ(icon, "32x32\n");
        // The hint's class, which a dock matches; its name is SDL's to choose
        // (SDL3 gives the program's name).
        std::string hint;
        EXPECT_TRUE(display.command({X_HELPER, "class", gallery.window}, &hint));
        const std::string id = std::string(APP_ID) + "." + name;
        EXPECT_EQ(hint.substr(hint.find('\n') + 1), id + "\n") << hint;

        EXPECT_TRUE(display.command({"xdotool", "keydown", "--window", gallery.window, "space"}));
        expect_clean_exit(gallery);
    });
}

// In a French session the window is titled with its menu entry's French
// name, as the menus show it.
TEST_F(window_test, in_a_french_session_the_window_has_the_entrys_french_name)
{
    for (const std::string& name : galleries()) {
        SCOPED_TRACE(name + " on " + expected_sdl());
        const VirtualDisplay display;
        std::vector<std::string> environment = program_environment(display);
        environment.insert(environment.end(), {"LANG=fr_FR.UTF-8", "LC_ALL", "LC_MESSAGES", "LANGUAGE"});
        ChildProcess child({program_path(name)}, Input::END_OF_FILE, Output::PIPE, environment, scaled(60s));
        const std::string window = display.find_window(child.pid());
        ASSERT_NE(window, "") << child.end_and_describe();
        std::string title;
        display.command({"xdotool", "getwindowname", window}, &title);
        EXPECT_EQ(title, window_title(name, true) + "\n");
        EXPECT_TRUE(display.command({"xdotool", "keydown", "--window", window, "space"}));
        EXPECT_EQ(child.finish().exit.describe(), "exited with status 0");
    }
}

// A user's own SDL_APP_ID names the window where the SDL in use honours it;
// where it does not (the classic SDL, SDL2), the entry's id still does, never
// the binary's name.
TEST_F(window_test, a_users_own_app_id_names_the_window_or_leaves_it_the_entrys)
{
    for (const std::string& name : galleries()) {
        SCOPED_TRACE(name + " on " + expected_sdl());
        const VirtualDisplay display;
        std::vector<std::string> environment = program_environment(display);
        environment.emplace_back("SDL_APP_ID=org.example.users_own");
        ChildProcess child({program_path(name)}, Input::END_OF_FILE, Output::PIPE, environment, scaled(60s));
        const std::string window = display.find_window(child.pid());
        ASSERT_NE(window, "") << child.end_and_describe();
        std::string hint;
        EXPECT_TRUE(display.command({X_HELPER, "class", window}, &hint));
        const std::string window_class = hint.substr(hint.find('\n') + 1);
        EXPECT_TRUE(window_class == "org.example.users_own\n" ||
                    window_class == std::string(APP_ID) + "." + name + "\n")
            << hint;
        EXPECT_TRUE(display.command({"xdotool", "keydown", "--window", window, "space"}));
        EXPECT_EQ(child.finish().exit.describe(), "exited with status 0");
    }
}

// A burst of mouse and release events, sent by one xdotool run faster than
// the program reads them (with no pause after a click either), is not a key
// press. Sent while the program is stopped, so that all of it and the key
// after it wait together, it pushes no key out of SDL's queue either.
TEST_F(window_test, a_burst_of_mouse_and_release_events_leaves_the_wait_to_the_key_press)
{
    for_each_running_gallery([](VirtualDisplay& display, RunningGallery& gallery, const std::string& name) {
        std::vector<std::string> burst{"xdotool"};
        const std::string& w = gallery.window;
        for (int i = 0; i < 300; ++i) {
            burst.insert(burst.end(),
                         {"mousemove", "--window", w, std::to_string(10 + 2 * i), std::to_string(10 + i)});
        }
        for (int i = 0; i < 200; ++i) {
            burst.insert(burst.end(), {"keyup", "--window", w, "--delay", "0", "a"});
        }
        for (int i = 0; i < 20; ++i) {
            burst.insert(burst.end(), {"click", "--delay", "0", "--window", w, "1"});
        }
        EXPECT_TRUE(display.command(burst));
        std::this_thread::sleep_for(1s);
        EXPECT_TRUE(gallery.child->running()) << "the burst ended the wait";
        EXPECT_EQ(display.wait_for_picture(gallery.window, name), "") << "the picture stays";

        gallery.child->signal(SIGSTOP);
        EXPECT_TRUE(display.command(burst));
        EXPECT_TRUE(display.command({"xdotool", "keydown", "--window", gallery.window, "space"}));
        gallery.child->signal(SIGCONT);
        expect_clean_exit(gallery);
    });
}

// A key held down from before the gallery started (Return, still down in
// the terminal it was started from) is no press, however long the server
// repeats it to the window that the window manager then gives the focus to;
// let up and pressed again, it ends the gallery. The start is the
// platform's, alike for all galleries: one shows it.
TEST_F(window_test, a_key_held_from_before_the_window_opened_is_no_press_until_pressed_again)
{
    const std::string name = galleries().front();
    SCOPED_TRACE(name + " on " + expected_sdl());
    VirtualDisplay display;
    ChildProcess terminal({X_HELPER, "terminal"}, Input::PIPE, Output::PIPE, program_environment(display),
                          scaled(120s));
    ASSERT_NE(terminal.read_line(), "") << terminal.end_and_describe();
    ASSERT_TRUE(display.command({"xdotool", "keydown", "Return"}));
    std::string held;
    ASSERT_TRUE(display.command({X_HELPER, "held"}, &held));
    ASSERT_NE(held, "") << "the server holds no key down: the test would try nothing";
    RunningGallery gallery = start_gallery(display, name);
    if (!gallery.window.empty()) {
        ASSERT_TRUE(display.command({"xdotool", "windowfocus", "--sync", gallery.window}));
        std::this_thread::sleep_for(scaled(1500ms)); // some 25 repeats a second
        ASSERT_TRUE(gallery.child->running())
            << "the held key ended it: " << gallery.child->end_and_describe();
        EXPECT_TRUE(display.command({"xdotool", "keyup", "Return"}));
        EXPECT_TRUE(display.command({"xdotool", "key", "Return"}));
        expect_clean_exit(gallery);
    }
    terminal.close_input();
    EXPECT_EQ(terminal.finish().exit.describe(), "exited with status 0");
}

TEST_F(window_test, a_close_request_ends_the_final_wait)
{
    for_each_running_gallery(
        [](VirtualDisplay& display, RunningGallery& gallery, const std::string& /*name*/) {
            EXPECT_TRUE(display.command({X_HELPER, "close", gallery.window}));
            expect_clean_exit(gallery);
        });
}

TEST_F(window_test, a_window_that_was_covered_shows_its_picture_again)
{
    for_each_running_gallery([](VirtualDisplay& display, RunningGallery& gallery, const std::string& name) {
        EXPECT_TRUE(display.command({X_HELPER, "cover", "300"}));
        EXPECT_EQ(display.wait_for_picture(gallery.window, name), "") << "not drawn again after the cover";
        EXPECT_TRUE(display.command({"xdotool", "keydown", "--window", gallery.window, "space"}));
        expect_clean_exit(gallery);
    });
}

TEST_F(window_test, ends_with_a_message_when_the_x_server_goes_away)
{
    for_each_running_gallery([](VirtualDisplay& display, RunningGallery& gallery, const std::string& name) {
        display.stop();
        gallery.child->set_deadline(scaled(20s));
        const ProgramRun run = gallery.child->finish();
        EXPECT_EQ(run.exit.describe(), "exited with status 1") << "a lost display is a failure";
        EXPECT_NE(run.err.find(name + ": the window is gone: its display went away"), std::string::npos)
            << "and says so in the gallery's words: " << run.err;
    });
}

// Another program may destroy the window, not ask it to close (xdotool
// windowclose, a window manager's forced close): the gallery cannot go on
// without it, and ends at once as a failure that says so.
TEST_F(window_test, a_window_another_program_destroys_ends_the_gallery_as_a_failure)
{
    for_each_running_gallery([](VirtualDisplay& display, RunningGallery& gallery, const std::string& name) {
        EXPECT_TRUE(display.command({"xdotool", "windowclose", gallery.window}));
        gallery.child->set_deadline(scaled(20s));
        const ProgramRun run = gallery.child->finish();
        EXPECT_EQ(run.exit.describe(), "exited with status 1");
        const std::string line =
            ": the window is gone: its display went away, or another program destroyed it\n";
        EXPECT_NE(run.err.find(name + line), std::string::npos) << run.err;
    });
}

TEST_F(window_test, without_a_display_says_why_and_fails)
{
    for (const std::string& name : galleries()) {
        SCOPED_TRACE(name + " on " + expected_sdl());
        std::vector<std::string> environment = sdl_environment();
        environment.insert(environment.end(), {"DISPLAY", "SDL_VIDEODRIVER=x11"});
        const ProgramRun run =
            run_program({program_path(name)}, Input::END_OF_FILE, Output::PIPE, environment);
        EXPECT_EQ(run.exit.describe(), "exited with status 1");
        EXPECT_EQ(run.out, "");
        const std::string prefix = name + ": cannot open the window: ";
        EXPECT_EQ(run.err.rfind(prefix, 0), 0U) << run.err;
        EXPECT_GT(run.err.size(), prefix.size() + 1) << "SDL's reason is missing: " << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
}

// A signal ends a gallery as it ends any other program, killed by it, so
// that a shell or a script sees the interruption; only the window's own close
// request is the user's ending, with status 0.
TEST_F(window_test, a_signal_at_the_final_wait_ends_the_gallery_by_that_signal)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGALRM}) {
        SCOPED_TRACE("signal " + std::to_string(signal));
        for_each_running_gallery(
            [signal](VirtualDisplay& /*display*/, RunningGallery& gallery, const std::string& /*name*/) {
                gallery.child->signal(signal);
                gallery.child->set_deadline(scaled(20s));
                const ProgramRun run = gallery.child->finish();
                EXPECT_EQ(run.exit.describe(), "ended by signal " + std::to_string(signal));
                EXPECT_EQ(run.out, "");
            });
    }
}

// A display that is there but refuses the gallery (no cookie) is named as
// such, not as a display that is missing.
TEST_F(window_test, a_display_that_refuses_the_gallery_is_named_as_refusing)
{
    const VirtualDisplay display;
    for (const std::string& name : galleries()) {
        SCOPED_TRACE(name + " on " + expected_sdl());
        std::vector<std::string> environment = sdl_environment();
        const std::vector<std::string> display_part = display.display_environment();
        environment.insert(environment.end(), {display_part.front(), "XAUTHORITY=/dev/null",
                                               "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
        const ProgramRun run =
            run_program({program_path(name)}, Input::END_OF_FILE, Output::PIPE, environment);
        EXPECT_EQ(run.exit.describe(), "exited with status 1");
        // Xlib may say the server's words first; the gallery's line is the last.
        const std::string line =
            name + ": cannot open the window: the display at " + display_part.front() +
            " refused the connection: it asks for authorisation, and XAUTHORITY=/dev/null "
            "holds no cookie that it takes\n";
        EXPECT_TRUE(run.err.ends_with(line)) << run.err;
    }
}

// A gallery held in its start by a display that does not answer (a local
// display's abstract socket that takes the connection and says nothing, as
// behind a dead tunnel) notes the silence after 3 s, and gives the display
// up after 30 s as a failure that names it; a signal that comes meanwhile
// ends it at once, and a server lost then is named too. The 30 s are waited
// once, with the first gallery, and not again in the sanitizer's build: the
// wait is the platform's, alike for all.

TEST_F(window_test, a_start_held_by_a_display_that_does_not_answer_ends_saying_why_or_by_a_signal)
{
    const struct {
        const char* what;
        int signal;     // sent while the gallery is held; 0: none
        bool goes_away; // the server, while the gallery is held
        const char* reason;
    } cases[] = {
        {"nothing more", 0, false, "does not answer"},
        {"SIGINT", SIGINT, false, nullptr},
        {"SIGTERM", SIGTERM, false, nullptr},
        {"SIGHUP", SIGHUP, false, nullptr},
        {"SIGALRM", SIGALRM, false, nullptr},
        {"the server goes away", 0, true, "went away while the window was opening"},
    };
    for (const auto& row : cases) {
        for (const std::string& name : galleries()) {
            const bool waits_it_out = row.signal == 0 && !row.goes_away;
            if (waits_it_out && (name != galleries().front() || SANITIZER_BUILD)) {
                continue;
            }
            SCOPED_TRACE(name + " on " + expected_sdl() + ", " + row.what);
            FakeXServer display(false, Behaviour::SILENT);
            std::vector<std::string> environment = sdl_environment();
            environment.insert(environment.end(), {"DISPLAY=" + display.display(), "WAYLAND_DISPLAY",
                                                   "SDL_VIDEODRIVER", "XAUTHORITY=/dev/null"});
            ChildProcess child({program_path(name)}, Input::END_OF_FILE, Output::PIPE, environment,
                               scaled(60s));
            ASSERT_TRUE(display.hold_the_next_client(20s)) << child.end_and_describe();
            if (row.signal != 0) {
                child.signal(row.signal);
            }
            if (row.goes_away) {
                display.go_away();
            }
            const ProgramRun run = child.finish();
            EXPECT_EQ(run.out, "");
            if (row.reason == nullptr) {
                EXPECT_EQ(run.exit.describe(), "ended by signal " + std::to_string(row.signal));
                EXPECT_EQ(run.err, "");
                continue;
            }
            EXPECT_EQ(run.exit.describe(), "exited with status 1");
            const std::string note = name + ": the display at DISPLAY=" + display.display() +
                                     " has not answered for 3 s; still waiting\n";
            const std::string line = name +
                                     ": cannot open the window: the display at DISPLAY=" + display.display() +
                                     " " + row.reason + "\n";
            EXPECT_EQ(run.err, waits_it_out ? note + line : line);
        }
    }
}

// Displays that a gallery meets in the world, and what it says there: a
// server with no room for one more client, whose own reason is given; a
// slow link (a forwarder that holds the server's first reply for 5 s), on
// which the window opens after the note that the gallery waits; a request
// of the window's opening that the server refuses, under a limit on address
// space (sdl12-compat's SDL2 asks for an OpenGL context that Mesa cannot
// make; the classic SDL asks for nothing of the kind, and so has no such
// case), where the display still answers and so is not gone.
TEST_F(window_test, a_full_or_slow_or_refusing_display_is_met_as_it_is)
{
    const VirtualDisplay real;
    const std::vector<std::string> real_environment = real.display_environment();
    const std::string real_name = real_environment.front().substr(std::strlen("DISPLAY="));
    const std::string authority = real_environment.back().substr(std::strlen("XAUTHORITY="));
    // The sanitizer's shadow memory takes more than any such limit.
    const bool limits_address_space = expected_sdl() == SDL12_COMPAT && !SANITIZER_BUILD;
    const struct {
        const char* what;
        bool runs;
        Behaviour behaviour;
        std::string what_it_takes; // the reason it refuses with, the display it passes to
        std::chrono::milliseconds hold;
        const char* address_space; // ulimit -v, or nullptr
        const char* said;          // after "NAME: " and "the display at DISPLAY=:N"
        bool opens;
        bool every_gallery; // the others alike: the start is the platform's
    } fixtures[] = {
        {"a full server", true, Behaviour::REFUSES, "Maximum number of clients reached", 0ms, nullptr,
         " refused the connection: it says \"Maximum number of clients reached\"", false, true},
        {"a slow link", true, Behaviour::FORWARDS, real_name, 5s, nullptr,
         " has not answered for 3 s; still waiting", true, false},
        {"a request refused", limits_address_space, Behaviour::FORWARDS, real_name, 0ms, "150000",
         " refused a request of the window's opening (Xlib's lines above name it) and still answers", false,
         false},
    };
    for (const auto& fixture : fixtures) {
        for (const std::string& name : galleries()) {
            if (!fixture.runs || (!fixture.every_gallery && name != galleries().front())) {
                continue;
            }
            SCOPED_TRACE(name + " on " + expected_sdl() + ", " + fixture.what);
            FakeXServer display(false, fixture.behaviour, fixture.what_it_takes, fixture.hold);
            // The real display's cookie, for the forwarder's display too.
            std::string cookies;
            real.command({"xauth", "-f", authority, "list", real_name}, &cookies);
            ASSERT_TRUE(add_cookie(authority, display.display(), cookies.substr(cookies.rfind(' ') + 1, 32)));
            std::vector<std::string> environment = sdl_environment();
            environment.insert(environment.end(), {"DISPLAY=" + display.display(), "XAUTHORITY=" + authority,
                                                   "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
            std::vector<std::string> command{program_path(name)};
            if (fixture.address_space != nullptr) {
                command = {"sh", "-c", std::string("ulimit -v ") + fixture.address_space + " && exec \"$0\"",
                           program_path(name)};
            }
            ChildProcess child(command, Input::END_OF_FILE, Output::PIPE, environment, scaled(120s));
            const std::string line = name + ": " + (fixture.opens ? "" : "cannot open the window: ") +
                                     "the display at DISPLAY=" + display.display() + fixture.said + "\n";
            if (fixture.opens) {
                const std::string window = real.find_window(child.pid());
                ASSERT_NE(window, "") << child.end_and_describe();
                EXPECT_EQ(real.wait_for_picture(window, name), "");
                EXPECT_TRUE(real.command({"xdotool", "keydown", "--window", window, "space"}));
            }
            child.set_deadline(scaled(30s));
            const ProgramRun run = child.finish();
            // Newer SDL2s and SDL3 ask nothing of the server that the limit
            // makes it refuse: without Xlib's report of a refused request
            // there is no such case to meet.
            if (fixture.address_space != nullptr &&
                run.err.find("X Error of failed request") == std::string::npos) {
                std::cout << "not tried here: under ulimit -v " << fixture.address_space << ", "
                          << expected_sdl() << " made no request that the server refused ("
                          << run.exit.describe() << ")\n";
                continue;
            }
            EXPECT_EQ(run.exit.describe(), fixture.opens ? "exited with status 0" : "exited with status 1");
            EXPECT_EQ(run.out, "");
            // Xlib may say the server's words first; the gallery's line is the last.
            EXPECT_TRUE(run.err.ends_with(line)) << run.err;
        }
    }
}

// With no video driver named, SDL falls back by itself from a display it
// cannot use: sdl12-compat to drivers that show nothing, the classic SDL to
// drawing in the terminal, where its terminal library may end the process or
// write control codes wherever standard output goes. Where that would leave
// a wait for a key nobody can press, or a window asked for on a display, the
// gallery says why it cannot open instead, and writes nothing to standard
// output. The classic SDL's terminal, where there is one and no display was
// asked for, is a window of sorts: the gallery draws there and a key typed
// there ends it.
struct FallbackCase {
    const char* what;
    std::vector<std::string> environment; // "NAME=value", or a bare "NAME" to remove it
    bool from_nothing;                    // env -i: the SDL library's variables and these alone
    bool in_a_terminal;                   // standard input and output a pseudo-terminal
    std::optional<std::string> reason;    // what the message starts with; none: waits in the terminal
    bool output_to_a_file = false;        // in the terminal, standard output redirected to a file
};

// Whether a pseudo-terminal can be made here: a builder's chroot or
// container may have no /dev/pts.
bool pseudo_terminals_can_be_made()
{
    const int primary = posix_openpt(O_RDWR | O_NOCTTY);
    if (primary < 0) {
        return false;
    }
    bool made = false;
    if (grantpt(primary) == 0 && unlockpt(primary) == 0 && ptsname(primary) != nullptr) {
        const int secondary = open(ptsname(primary), O_RDWR | O_NOCTTY);
        made = secondary >= 0;
        if (made) {
            close(secondary);
        }
    }
    close(primary);
    return made;
}

// word quoted for sh, whatever it holds.
std::string shell_quoted(const std::string& word)
{
    std::string quoted = "'";
    for (const char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

TEST_F(window_test, with_no_driver_named_a_display_that_cannot_be_used_is_a_failure_that_says_why)
{
    // A display that nobody serves: its number is far above any the tests take.
    const std::optional<std::string> in_the_terminal =
        expected_sdl() == SDL12_COMPAT ? std::optional<std::string>("DISPLAY is not set") : std::nullopt;
    const FallbackCase cases[] = {
        {"no display, no terminal", {"DISPLAY", "TERM=xterm"}, false, false, "DISPLAY is not set"},
        {"a display nobody serves", {"DISPLAY=:9999"}, false, false, "no display at DISPLAY=:9999"},
        {"a display nobody serves, in a terminal",
         {"DISPLAY=:9999", "TERM=xterm"},
         false,
         true,
         "no display at DISPLAY=:9999"},
        {"no display, in a terminal", {"DISPLAY", "TERM=xterm"}, false, true, in_the_terminal},
        {"an empty video driver, no display, in a terminal",
         {"DISPLAY", "TERM=xterm", "SDL_VIDEODRIVER="},
         false,
         true,
         in_the_terminal},
        {"an empty video driver, no display, no terminal",
         {"DISPLAY", "SDL_VIDEODRIVER="},
         false,
         false,
         "DISPLAY is not set"},
        {"env -i, in a terminal", {}, true, true, "DISPLAY is not set"},
        {"a TERM that names no terminal, in a terminal",
         {"DISPLAY", "TERM=nonexistent"},
         false,
         true,
         "DISPLAY is not set, and TERM=nonexistent names no terminal that this system knows"},
        {"the user's x11, no display",
         {"DISPLAY", "SDL_VIDEODRIVER=x11"},
         false,
         false,
         "SDL_VIDEODRIVER=x11 names the X11 driver, but DISPLAY is not set"},
        {"the user's driver, one this SDL does not have",
         {"SDL_VIDEODRIVER=nonsense"},
         false,
         false,
         "SDL_VIDEODRIVER=nonsense names no video driver that this SDL can start; SDL says: "},
        {"the user's driver, of 300 characters that SDL's words repeat",
         {"SDL_VIDEODRIVER=" + std::string(300, 'v')},
         false,
         false,
         "SDL_VIDEODRIVER=" + std::string(40, 'v') +
             "... names no video driver that this SDL can start; SDL says: "},
        {"a display of thousands of characters",
         {"DISPLAY=:" + std::string(5000, '1')},
         false,
         false,
         "the display at DISPLAY=:" + std::string(39, '1') + "... cannot be used; SDL says: "},
        {"standard input a terminal, standard output a file",
         {"DISPLAY", "TERM=xterm"},
         false,
         true,
         "DISPLAY is not set",
         true},
    };
    const bool terminals = pseudo_terminals_can_be_made();
    int left_out = 0;
    for (const FallbackCase& fallback : cases) {
        if (fallback.in_a_terminal && !terminals) {
            ++left_out;
            continue;
        }
        for (const std::string& name : galleries()) {
            SCOPED_TRACE(name + " on " + expected_sdl() + ", " + fallback.what);
            std::vector<std::string> environment = sdl_environment();
            environment.insert(environment.end(), {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"});
            environment.insert(environment.end(), fallback.environment.begin(), fallback.environment.end());
            std::vector<std::string> command{program_path(name)};
            if (fallback.from_nothing) {
                command = {"env", "-i"};
                std::copy_if(environment.begin(), environment.end(), std::back_inserter(command),
                             [](const std::string& entry) { return entry.find('=') != std::string::npos; });
                command.push_back(program_path(name));
            }
            // script(1) gives the gallery a pseudo-terminal, both its output
            // and its error, and passes on what is written to its input; its
            // command is a line for the shell.
            const std::string file = std::string(OUTPUT_DIR) + "/" + expected_sdl() + "_" + name + ".out";
            if (fallback.in_a_terminal) {
                std::string line;
                for (const std::string& word : command) {
                    line += shell_quoted(word) + " ";
                }
                if (fallback.output_to_a_file) {
                    line.append(">").append(shell_quoted(file));
                }
                command = {"script", "-qec", line, "/dev/null"};
            }
            ChildProcess child(command, Input::PIPE, Output::PIPE, environment, scaled(30s));
            if (!fallback.reason) {
                child.read_for(1s);
                EXPECT_TRUE(child.running()) << "waits in the terminal; " << child.end_and_describe();
                EXPECT_TRUE(child.write_input("x")) << "a key typed in the terminal";
                EXPECT_EQ(child.finish().exit.describe(), "exited with status 0");
                continue;
            }
            const ProgramRun run = child.finish();
            EXPECT_EQ(run.exit.describe(), "exited with status 1");
            // SDL, where it was started, may say things of its own first; the
            // gallery's line is the last, and nothing was drawn in a terminal.
            const std::string said = fallback.in_a_terminal ? run.out : run.err;
            const std::string trimmed = said.substr(0, said.find_last_not_of("\r\n") + 1);
            const std::string line = name + ": cannot open the window: " + *fallback.reason;
            const std::string last = trimmed.substr(trimmed.rfind('\n') + 1);
            EXPECT_EQ(last.rfind(line, 0), 0U) << said;
            EXPECT_LE(last.size(), 240U) << "a line a terminal shows whole";
            EXPECT_LT(said.size(), 1000U) << "drew in a terminal nobody sees";
            if (!fallback.in_a_terminal) {
                EXPECT_EQ(run.out, "");
            }
            if (fallback.output_to_a_file) {
                EXPECT_EQ(read_file(file), "") << "standard output";
            }
        }
    }
    if (left_out > 0) {
        GTEST_SKIP() << "no pseudo-terminal can be made here (no /dev/pts): the " << left_out
                     << " cases in a terminal were not tried, the others passed";
    }
}

// The user's own driver that shows nothing and takes no key (SDL's dummy
// driver) is used, and the gallery draws; but its wait could never end, so it
// says so and ends as a failure instead.
TEST_F(window_test, a_video_driver_the_user_names_that_takes_no_key_ends_the_wait_as_a_failure)
{
    for (const std::string& name : galleries()) {
        SCOPED_TRACE(name + " on " + expected_sdl());
        std::vector<std::string> environment = sdl_environment();
        environment.insert(environment.end(), {"DISPLAY", "SDL_VIDEODRIVER=dummy"});
        const ProgramRun run =
            run_program({program_path(name)}, Input::END_OF_FILE, Output::PIPE, environment, 30s);
        EXPECT_EQ(run.exit.describe(), "exited with status 1");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, name +
                               ": SDL_VIDEODRIVER=dummy names SDL's dummy video driver, which shows nothing "
                               "and takes no key, so no key can end the wait\n");
    }
}
