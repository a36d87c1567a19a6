/*
 * Runs a headless sway in a temporary runtime folder and works it through command-line clients.
 * The constructor returns only once the Wayland and IPC sockets are there; later calls find them
 * again by listing the folder, so no socket name is stored. Clients go through command(), which
 * gives them an environment built from those sockets. find_window() reads swaymsg's tree as text,
 * and the place it returns becomes the screenshot area of wait_for_picture(). The destructor ends
 * sway before it removes the folder.
 */
#include "wayland_display.hpp"

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <pwd.h>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace test_support {

namespace {

// The names in folder that begin with prefix and do not end with suffix.
std::vector<std::string> entries(const std::string& folder, std::string_view prefix, std::string_view suffix)
{
    std::vector<std::string> names;
    // A folder that cannot be opened gives the same empty list as one with no match.
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name.starts_with(prefix) && !name.ends_with(suffix)) {
                names.emplace_back(name);
            }
        }
        closedir(dir);
    }
    return names;
}

// The number after "name": in the JSON object that starts at text[start].
int field(const std::string& text, std::size_t start, const std::string& name)
{
    const std::size_t end = text.find('}', start);
    const std::size_t at = text.find("\"" + name + "\": ", start);
    // A missing name gives npos, which is never below end, so the result is 0. The 4 counts the
    // two quotes, the colon and the space: for x the number starts 5 characters after at.
    return at < end ? std::atoi(text.c_str() + at + name.size() + 4) : 0;
}

// The text value of field name in the node whose brace is at open, or empty
// where the node has none (a window's node holds no other node, only
// objects such as its rectangles).
std::string text_field(const std::string& tree, std::size_t open, const std::string& name)
{
    std::size_t close = open;
    // The brace at open raises depth to 1, and close stops at the brace that brings it back to 0.
    for (int depth = 0; close < tree.size(); ++close) {
        depth += tree[close] == '{' ? 1 : tree[close] == '}' ? -1 : 0;
        if (depth == 0) {
            break;
        }
    }
    // The key takes in the value's opening quote, so a null app_id does not match and reads as
    // empty.
    const std::string key = "\"" + name + "\": \"";
    const std::size_t at = tree.find(key, open);
    if (at == std::string::npos || at > close) {
        return "";
    }
    const std::size_t start = at + key.size();
    return tree.substr(start, tree.find('"', start) - start);
}

} // namespace

WaylandDisplay::WaylandDisplay()
{
    const char* folder = std::getenv("TMPDIR");
    runtime_ =
        std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/necklaces-wayland-XXXXXX";
    // mkdtemp writes the final name over the X's in runtime_ itself, so the paths built from it
    // must come after this call.
    if (mkdtemp(runtime_.data()) == nullptr) {
        throw std::runtime_error("cannot make a runtime folder for sway: " + runtime_);
    }
    config_ = runtime_ + "/config";
    // The temporary stream is closed at the end of this statement, so the config is complete
    // before sway reads it.
    std::ofstream(config_) << "for_window [title=\".*\"] floating enable\n";
    std::vector<std::string> command{"sway", "-c", config_};
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        // mkdtemp makes the folder for its owner alone, so nobody must own it to create sockets
        // there.
        if (nobody == nullptr || chown(runtime_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0 ||
            chown(config_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            throw std::runtime_error("cannot give sway's runtime folder to nobody");
        }
        command.insert(command.begin(), {"setpriv", "--reuid=" + std::to_string(nobody->pw_uid),
                                         "--regid=" + std::to_string(nobody->pw_gid), "--clear-groups"});
    }
    // The bare names DISPLAY and WAYLAND_DISPLAY remove those variables, so sway does not see the
    // caller's display. The 24h limit is cut short by the destructor's own deadline.
    sway_ = std::make_unique<ChildProcess>(
        command, Input::END_OF_FILE, Output::PIPE,
        std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtime_, "HOME=" + runtime_, "WLR_BACKENDS=headless",
                                 "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman", "DISPLAY",
                                 "WAYLAND_DISPLAY"},
        24h);
    const auto deadline = std::chrono::steady_clock::now() + scaled(20s);
    // The suffix keeps a lock file such as wayland-1.lock from passing for the socket wayland-1.
    while (entries(runtime_, "wayland-", ".lock").empty() || swaymsg_socket().empty()) {
        // A sway that has already ended fails here at once, without using up the 20 seconds.
        if (!sway_->running() || std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("sway did not start: " + sway_->end_and_describe());
        }
        sway_->read_for(50ms);
    }
}

WaylandDisplay::~WaylandDisplay()
{
    sway_->signal(SIGTERM);
    sway_->set_deadline(scaled(10s));
    sway_->finish();
    run_program({"rm", "-rf", runtime_}, Input::END_OF_FILE, Output::NONE);
}

std::string WaylandDisplay::swaymsg_socket() const
{
    const std::vector<std::string> sockets = entries(runtime_, "sway-ipc.", ".lock");
    return sockets.empty() ? "" : runtime_ + "/" + sockets.front();
}

std::vector<std::string> WaylandDisplay::display_environment() const
{
    // front() needs a socket in the folder, which the constructor's wait has established.
    return {"XDG_RUNTIME_DIR=" + runtime_,
            "WAYLAND_DISPLAY=" + entries(runtime_, "wayland-", ".lock").front(),
            "SWAYSOCK=" + swaymsg_socket(), "DISPLAY"};
}

bool WaylandDisplay::command(const std::vector<std::string>& argv, std::string* out,
                             std::chrono::milliseconds timeout) const
{
    sway_->read_for(0ms); // keeps sway's own pipes from filling
    const ProgramRun run =
        run_program(argv, Input::END_OF_FILE, Output::PIPE, display_environment(), timeout);
    if (out != nullptr) {
        *out = run.out;
    }
    return run.exit.exited && run.exit.status == 0;
}

WindowPlace WaylandDisplay::find_window(pid_t pid, std::chrono::milliseconds timeout) const
{
    // A window counts once it is where it was a moment before: sdl12-compat
    // may put up a first window and replace it while SDL chooses how to draw.
    const auto deadline = std::chrono::steady_clock::now() + scaled(timeout);
    WindowPlace seen;
    while (std::chrono::steady_clock::now() < deadline) {
        std::string tree;
        command({"swaymsg", "-t", "get_tree"}, &tree);
        const std::string key = "\"pid\": " + std::to_string(pid);
        std::size_t at = tree.find(key);
        // The key for pid 412 also matches the start of 4123, so a match followed by another digit
        // is passed over.
        while (at != std::string::npos &&
               std::isdigit(static_cast<unsigned char>(tree[at + key.size()])) != 0) {
            at = tree.find(key, at + 1);
        }
        WindowPlace place;
        if (at != std::string::npos) {
            // The window's node, whatever the order of its fields: from the
            // brace that opens it, its rectangle on the output and its
            // content's within it (a window's node holds no other node).
            std::size_t open = at;
            // Walking back, a closing brace adds 1 and an opening one takes 1 away, so objects
            // passed on the way cancel out. Depth reaches -1 at the brace that opens the node
            // itself.
            for (int depth = 0; open > 0 && depth >= 0;) {
                --open;
                depth += tree[open] == '}' ? 1 : tree[open] == '{' ? -1 : 0;
            }
            const std::size_t rect = tree.find("\"rect\": {", open);
            const std::size_t content = tree.find("\"window_rect\": {", open);
            if (rect != std::string::npos && content != std::string::npos) {
                // The content's rectangle is relative to the window's: x 240 and an inner x of 2
                // give 242 on the output.
                place = {field(tree, rect, "x") + field(tree, content, "x"),
                         field(tree, rect, "y") + field(tree, content, "y"),
                         field(tree, content, "width"),
                         field(tree, content, "height"),
                         text_field(tree, open, "app_id"),
                         text_field(tree, open, "name")};
            }
        }
        // The width test keeps two polls that found nothing, both all zeros, from counting as a
        // settled window.
        if (place.width > 0 && place.x == seen.x && place.y == seen.y && place.width == seen.width &&
            place.height == seen.height) {
            return place;
        }
        seen = place;
        std::this_thread::sleep_for(scaled(500ms));
    }
    return {};
}

std::string WaylandDisplay::wait_for_picture(const WindowPlace& window, const std::string& golden,
                                             std::chrono::milliseconds timeout) const
{
    const std::string shot = runtime_ + "/shot.png";
    // grim takes the area as position then size, such as "240,60 800x600".
    const std::string geometry = std::to_string(window.x) + "," + std::to_string(window.y) + " " +
                                 std::to_string(window.width) + "x" + std::to_string(window.height);
    const auto take = [&](std::string* failure) {
        if (!command({"grim", "-g", geometry, shot})) {
            *failure = "grim failed; ";
            return Image{};
        }
        return read_png(shot);
    };
    return wait_for_golden(take, golden, golden + ".wayland", scaled(timeout));
}

bool WaylandDisplay::type_key(const std::string& key) const
{
    // wtype makes its keyboard, sleeps for this many milliseconds and then types. The pause is
    // longer than the 2 seconds allowed below for the keyboard to show up, which leaves time to
    // move the focus.
    const std::string pause = std::to_string(scaled(3s).count());
    std::vector<std::string> environment = display_environment();
    ChildProcess wtype({"wtype", "-s", pause, key}, Input::END_OF_FILE, Output::PIPE, environment,
                       scaled(30s));
    const auto deadline = std::chrono::steady_clock::now() + scaled(2s);
    std::string inputs;
    while (inputs.find("\"virtual keyboard\"") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        command({"swaymsg", "-t", "get_inputs"}, &inputs);
    }
    // Going to another workspace takes the focus off the window, and back_and_forth returns it
    // while wtype still sleeps.
    const bool refocused = command({"swaymsg", "workspace", "necklaces-away"}) &&
                           command({"swaymsg", "workspace", "back_and_forth"});
    // wtype is waited for even when the refocus failed, and the result is judged afterwards.
    const ProgramRun run = wtype.finish();
    return refocused && run.exit.exited && run.exit.status == 0;
}

bool WaylandDisplay::close_windows_of(pid_t pid) const
{
    // sway's kill asks the matching windows to close; it sends the process no signal.
    return command({"swaymsg", "[pid=" + std::to_string(pid) + "]", "kill"});
}

} // namespace test_support
