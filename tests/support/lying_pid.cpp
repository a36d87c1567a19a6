// Loaded before Xlib (LD_PRELOAD), gives every window the same wrong
// _NET_WM_PID, as the classic SDL 1.2 gives its windows on 64-bit
// big-endian machines, so that the tests' window finder meets that lie on
// any machine.
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {

// A pid that no gallery has: the first process's.
const long LIE = 1;

} // namespace

extern "C" int XChangeProperty(Display* display, Window window, Atom property, Atom type, int format,
                               int mode, const unsigned char* data, int count)
{
    using Real = int (*)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "XChangeProperty"));
    if (property == XInternAtom(display, "_NET_WM_PID", False) && format == 32 && count == 1) {
        return real(display, window, property, type, format, mode,
                    reinterpret_cast<const unsigned char*>(&LIE), 1);
    }
    return real(display, window, property, type, format, mode, data, count);
}
