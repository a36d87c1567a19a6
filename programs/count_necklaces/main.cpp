/*
 * Runs the program once and passes its status to the system.
 */
#include "programs/count_necklaces/count_necklaces.hpp"

int main()
{
    return count_necklaces::run();
}
