#include "sdl_implementation.hpp"

#include <cstdlib>

#include "support/process.hpp"
#include "text.hpp"

namespace test_support {

std::string compat_folder()
{
    const char* folder = std::getenv("NECKLACES_SDL12_COMPAT");
    return folder == nullptr ? "" : folder;
}

std::string expected_sdl()
{
    return compat_folder().empty() ? SYSTEM_SDL : SDL12_COMPAT;
}

std::string loaded_sdl(pid_t pid)
{
    const std::string maps = read_file("/proc/" + std::to_string(pid) + "/maps");
    if (maps.find("/libSDL-1.2.so") == std::string::npos) {
        return "";
    }
    return maps.find("/libSDL2-2.0.so") != std::string::npos ? SDL12_COMPAT : CLASSIC_SDL;
}

std::vector<std::string> sdl_environment()
{
    std::vector<std::string> environment;
    if (!compat_folder().empty()) {
        environment.push_back("LD_LIBRARY_PATH=" + compat_folder());
    }
    if (expected_sdl() == CLASSIC_SDL) {
        // The one leak that libX11 keeps inside SDL_Init is suppressed, and
        // only that (lsan.supp); matching its frames needs the slow unwinder.
        environment.insert(
            environment.end(),
            {"ASAN_OPTIONS=fast_unwind_on_malloc=0",
             // Quoted, for a source folder with a space in its path.
             std::string("LSAN_OPTIONS=print_suppressions=0:suppressions=\"") + LSAN_SUPPRESSIONS + "\""});
    } else {
        // SDL2, Mesa, D-Bus and the rest under sdl12-compat keep dozens of
        // blocks to the end, reachable only through stacks that the fast
        // unwinder cannot follow (and the slow one makes SDL2's start-up take
        // minutes). The sanitizer still checks every access here; our own
        // leaks are checked on the classic SDL 1.2 and under valgrind.
        environment.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    }
    return environment;
}

} // namespace test_support
