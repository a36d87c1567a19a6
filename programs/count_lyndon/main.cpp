/*
 * Starts the count through run, whose result becomes the exit status.
 */
#include "programs/count_lyndon/count_lyndon.hpp"

int main()
{
    return count_lyndon::run();
}
