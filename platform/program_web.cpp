#include "platform/program.hpp"

#include <emscripten.h>

// There is no standard input to read from in a page: the page resolves this
// promise when Enter is pressed or its button is clicked.
EM_ASYNC_JS(void, wait_for_enter_in_page, (), { await Module.waitForEnter(); });

namespace platform {

void wait_for_enter()
{
    wait_for_enter_in_page();
}

// main's return after a wait that the page answered reaches nobody: ending
// here is what tells the page that the program has ended.
int end_program(int status)
{
    emscripten_force_exit(status);
    return status;
}

} // namespace platform
