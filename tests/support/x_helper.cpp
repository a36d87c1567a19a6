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

} // namespace

int main(int argc, char** argv)
{
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    const bool cover_all = argc == 3 && std::strcmp(argv[1], "cover") == 0;
    const bool window_class = argc == 3 && std::strcmp(argv[1], "class") == 0;
    if (!close && !cover_all && !window_class) {
        std::fprintf(stderr,
                     "usage: x_helper close WINDOW | x_helper cover MILLISECONDS | x_helper class WINDOW\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x_helper: cannot open the display\n");
        return 1;
    }
    const int status = close       ? close_request(display, std::strtoul(argv[2], nullptr, 0))
                       : cover_all ? cover(display, std::atoi(argv[2]))
                                   : print_class(display, std::strtoul(argv[2], nullptr, 0));
    XCloseDisplay(display);
    return status;
}
