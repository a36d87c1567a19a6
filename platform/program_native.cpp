/*
 * Blocks on buffered standard input, and passes the exit status through unchanged.
 */
#include "platform/program.hpp"

#include <cstdio>

namespace platform {

void wait_for_enter()
{
    std::getchar();
}

int end_program(int status)
{
    return status;
}

} // namespace platform
