// x_helper: what the real-window tests do to a display that xdotool cannot.
//   x_helper close WINDOW    asks the window to close the way a window manager
//                            does, with a WM_DELETE_WINDOW client message
//                            (xdotool windowclose destroys it instead, which
//                            is no request)
//   x_helper cover MS        maps a window over the whole screen for MS
//                            milliseconds, then removes it, so that every
//                            window under it has to be drawn again
//   x_helper terminal        maps a small window named terminal in a corner
//                            and gives it the keyboard focus, as the terminal
//                            a user starts a gallery from; prints its id, and
//                            keeps it until standard input ends
//   x_helper held            prints the keycodes of the keys that the server
//                            holds down, one a line
//   x_helper class WINDOW    prints the window's class hint (WM_CLASS), its
//                            name and its class on a line each
//   x_helper icon WINDOW     prints the size of the window's icon, where it
//                            has one: the pixels of _NET_WM_ICON (as SDL2
//                            sets it), or the pixmap of its WM_HINTS (as the
//                            classic SDL does)
//   x_helper windows PID     prints the visible top-level windows of process
//                            PID, one a line: those whose client the server
//                            knows as PID (X-Resource), and those whose
//                            _NET_WM_PID says PID (a property the classic SDL
//                            writes wrong on 64-bit big-endian machines, but
//                            the only word for a client that reaches the
//                            server through a forwarder or over TCP, which
//                            the server knows as another process or none)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

int close_request(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return 0;
}

int cover(Display* display, int milliseconds)
{
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(display, screen);
    const Window window = XCreateWindow(
        display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(DisplayWidth(display, screen)),
        static_cast<unsigned>(DisplayHeight(display, screen)), 0, CopyFromParent, InputOutput, CopyFromParent,
        CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, window);
    XSync(display, False);
    usleep(static_cast<useconds_t>(milliseconds) * 1000);
    XDestroyWindow(display, window);
    XSync(display, False);
    return 0;
}

int terminal(Display* display)
{
    const int screen = DefaultScreen(display);
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), DisplayWidth(display, screen) - 100,
                            DisplayHeight(display, screen) - 100, 100, 100, 0, BlackPixel(display, screen),
                            WhitePixel(display, screen));
    XStoreName(display, window, "terminal");
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    XEvent event{};
    do { // only a window that shows can take the focus
        XNextEvent(display, &event);
    } while (event.type != MapNotify);
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    std::printf("%lu\n", window);
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}

int print_held_keys(Display* display)
{
    std::array<char, 32> keys{};
    XQueryKeymap(display, keys.data());
    for (unsigned code = 8; code < 256; ++code) {
        if ((static_cast<unsigned char>(keys[code / 8]) >> (code % 8) & 1U) != 0) {
            std::printf("%u\n", code);
        }
    }
    return 0;
}

int print_class(Display* display, Window window)
{
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) == 0) {
        std::fprintf(stderr, "x_helper: the window has no class hint\n");
        return 1;
    }
    std::printf("%s\n%s\n", hint.res_name, hint.res_class);
    XFree(hint.res_name);
    XFree(hint.res_class);
    return 0;
}

// The first count values of the window's CARDINAL property name into
// values; false where it has fewer.
bool read_cardinals(Display* display, Window window, const char* name, long count, long* values)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, count, False,
                                         XA_CARDINAL, &type, &format, &items, &left, &data) == Success &&
                      data != nullptr && items == static_cast<unsigned long>(count);
    if (read) {
        const auto* longs = reinterpret_cast<const long*>(data);
        std::copy(longs, longs + count, values);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return read;
}

int print_icon(Display* display, Window window)
{
    long size[2] = {0, 0};
    if (read_cardinals(display, window, "_NET_WM_ICON", 2, size)) {
        std::printf("%ldx%ld\n", size[0], size[1]);
        return 0;
    }
    XWMHints* hints = XGetWMHints(display, window);
    if (hints != nullptr && (hints->flags & IconPixmapHint) != 0) {
        Window root = 0;
        int x = 0;
        int y = 0;
        unsigned width = 0;
        unsigned height = 0;
        unsigned border = 0;
        unsigned depth = 0;
        XGetGeometry(display, hints->icon_pixmap, &root, &x, &y, &width, &height, &border, &depth);
        std::printf("%ux%u\n", width, height);
        XFree(hints);
        return 0;
    }
    if (hints != nullptr) {
        XFree(hints);
    }
    std::fprintf(stderr, "x_helper: the window has no icon\n");
    return 1;
}

// The process the server knows for the client of window, by the
// credentials of its connection; -1 where it knows none (a connection over
// the network, or a server without X-Resource 1.2).
long client_pid(Display* display, Window window, bool has_resource_extension)
{
    if (!has_resource_extension) {
        return -1;
    }
    XResClientIdSpec client{window, XRES_CLIENT_ID_PID_MASK};
    long count = 0;
    XResClientIdValue* ids = nullptr;
    long pid = -1;
    if (XResQueryClientIds(display, 1, &client, &count, &ids) == Success) {
        for (long i = 0; i < count; ++i) {
            if (XResGetClientIdType(&ids[i]) == XRES_CLIENT_ID_PID) {
                pid = XResGetClientPid(&ids[i]);
            }
        }
        XResClientIdsDestroy(count, ids);
    }
    return pid;
}

long net_wm_pid(Display* display, Window window)
{
    long pid = -1;
    return read_cardinals(display, window, "_NET_WM_PID", 1, &pid) ? pid : -1;
}

int print_windows(Display* display, long pid)
{
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    const bool has_resource_extension = XResQueryExtension(display, &event_base, &error_base) != 0 &&
                                        XResQueryVersion(display, &major, &minor) != 0 &&
                                        (major > 1 || (major == 1 && minor >= 2));
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        std::fprintf(stderr, "x_helper: cannot list the windows\n");
        return 1;
    }
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable) {
            continue;
        }
        const long known = client_pid(display, children[i], has_resource_extension);
        if (known == pid || net_wm_pid(display, children[i]) == pid) {
            std::printf("%lu\n", children[i]);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    const bool cover_all = argc == 3 && std::strcmp(argv[1], "cover") == 0;
    const bool window_class = argc == 3 && std::strcmp(argv[1], "class") == 0;
    const bool icon = argc == 3 && std::strcmp(argv[1], "icon") == 0;
    const bool windows = argc == 3 && std::strcmp(argv[1], "windows") == 0;
    const bool a_terminal = argc == 2 && std::strcmp(argv[1], "terminal") == 0;
    const bool held = argc == 2 && std::strcmp(argv[1], "held") == 0;
    if (!close && !cover_all && !window_class && !icon && !windows && !a_terminal && !held) {
        std::fprintf(stderr, "usage: x_helper close WINDOW | x_helper cover MILLISECONDS | x_helper class "
                             "WINDOW | x_helper icon WINDOW | x_helper windows PID | x_helper terminal | "
                             "x_helper held\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x_helper: cannot open the display\n");
        return 1;
    }
    const Window window = argc == 3 ? std::strtoul(argv[2], nullptr, 0) : 0;
    const int status = a_terminal     ? terminal(display)
                       : held         ? print_held_keys(display)
                       : close        ? close_request(display, window)
                       : cover_all    ? cover(display, std::atoi(argv[2]))
                       : window_class ? print_class(display, window)
                       : windows      ? print_windows(display, std::strtol(argv[2], nullptr, 10))
                                      : print_icon(display, window);
    XCloseDisplay(display);
    return status;
}
