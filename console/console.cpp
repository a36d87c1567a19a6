#include "console/console.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/program.hpp"

namespace console {

namespace {

// errno just after the first write to standard output that failed, 0 while
// none has; a later flush finds only the stream's error flag.
int first_write_error = 0;

// Flushes standard output; on failure names it on standard error.
bool flush_output(const char* program)
{
    errno = 0;
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {
        return true;
    }
    const int error = first_write_error != 0 ? first_write_error : errno;
    std::fprintf(stderr, "%s: cannot write standard output: %s\n", program,
                 error != 0 ? std::strerror(error) : "write error");
    return false;
}

} // namespace

void write_output(std::span<const char> bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() && first_write_error == 0) {
        first_write_error = errno;
    }
}

bool wait_for_enter(const char* program)
{
    if (!flush_output(program)) {
        return false;
    }
    platform::wait_for_enter();
    return true;
}

int finish(const char* program)
{
    return platform::end_program(flush_output(program) ? 0 : 1);
}

int finish_failed()
{
    return platform::end_program(1);
}

} // namespace console
