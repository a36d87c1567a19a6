#include "console/console.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// In the browser there is no standard input to read from: the page resolves
// this wait when Enter is pressed or its button is clicked.
EM_ASYNC_JS(void, wait_for_enter_in_page, (), { await Module.waitForEnter(); });
#endif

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
#ifdef __EMSCRIPTEN__
    wait_for_enter_in_page();
#else
    std::getchar();
#endif
    return true;
}

int finish(const char* program)
{
    const int status = flush_output(program) ? 0 : 1;
#ifdef __EMSCRIPTEN__
    // In the browser, main's return after a wait that the page answered
    // reaches nobody; ending here tells the page that the program has ended.
    emscripten_force_exit(status);
#endif
    return status;
}

} // namespace console
