/*
 * Hands control to run and returns its result as exit status.
 */
#include "programs/count_anagrams/count_anagrams.hpp"

int main()
{
    return count_anagrams::run();
}
