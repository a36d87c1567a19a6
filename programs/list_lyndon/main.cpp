/*
 * Starts the listing through run, whose result becomes the exit status.
 */
#include "programs/list_lyndon/list_lyndon.hpp"

int main()
{
    return list_lyndon::run();
}
