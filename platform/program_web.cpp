#include "platform/program.hpp"

#include <emscripten.h>

// There is no standard input to read from in a page: the page resolves this
// promise when Enter is pressed or its button is clicked, or at once for an
// Enter typed before the wait.
EM_ASYNC_JS(void, wait_for_enter_in_page, (), { await Module.waitForEnter(); });

// After a wait that the page answered, main's own return reaches nobody, and
// ending the runtime from inside that resumed wait would throw past the page:
// the page is told instead.
EM_JS(void, tell_the_page_it_ended, (int status), { Module.programEnded(status); });

namespace platform {

void wait_for_enter()
{
    wait_for_enter_in_page();
}

int end_program(int status)
{
    tell_the_page_it_ended(status);
    return status;
}

} // namespace platform
