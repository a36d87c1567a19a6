// x_helper: what the real-window tests do to a display that xdotool cannot.
//   x_helper close WINDOW    asks the window to close the way a window manager
//                            does, with a WM_DELETE_WINDOW client message
//                            (xdotool windowclose destroys it instead, which
//                            is no request)
//   x_helper cover MS        maps a window over the whole screen for MS
//                            milliseconds, then removes it, so that every
//                            window under it has to be drawn again
//   x_helper class WINDOW    prints the window's class hint (WM_CLASS), its
//                            name and its class on a line each
//   x_helper icon WINDOW     prints the size of the window's icon, where it
//                            has one: the pixels of _NET_WM_ICON (as SDL2
//                            sets it), or the pixmap of its WM_HINTS (as the
//                            classic SDL does)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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

int print_icon(Display* display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 2, False,
                           XA_CARDINAL, &type, &format, &items, &left, &data) == Success &&
        data != nullptr && items == 2) {
        const auto* size = reinterpret_cast<const long*>(data);
        std::printf("%ldx%ld\n", size[0], size[1]);
        XFree(data);
        return 0;
    }
    if (data != nullptr) {
        XFree(data);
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

} // namespace

int main(int argc, char** argv)
{
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    const bool cover_all = argc == 3 && std::strcmp(argv[1], "cover") == 0;
    const bool window_class = argc == 3 && std::strcmp(argv[1], "class") == 0;
    const bool icon = argc == 3 && std::strcmp(argv[1], "icon") == 0;
    if (!close && !cover_all && !window_class && !icon) {
        std::fprintf(stderr, "usage: x_helper close WINDOW | x_helper cover MILLISECONDS | x_helper class "
                             "WINDOW | x_helper icon WINDOW\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x_helper: cannot open the display\n");
        return 1;
    }
    const Window window = std::strtoul(argv[2], nullptr, 0);
    const int status = close          ? close_request(display, window)
                       : cover_all    ? cover(display, std::atoi(argv[2]))
                       : window_class ? print_class(display, window)
                                      : print_icon(display, window);
    XCloseDisplay(display);
    return status;
}
