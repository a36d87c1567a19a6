#include "console/console.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace console {

namespace {

// Flushes standard output; on failure names it on standard error.
bool flush_output(const char* program)
{
    errno = 0;
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {
        return true;
    }
    const int error = errno;
    std::fprintf(stderr, "%s: cannot write standard output: %s\n", program,
                 error != 0 ? std::strerror(error) : "write error");
    return false;
}

} // namespace

bool wait_for_enter(const char* program)
{
    if (!flush_output(program)) {
        return false;
    }
    std::getchar();
    return true;
}

int finish(const char* program)
{
    return flush_output(program) ? 0 : 1;
}

} // namespace console
