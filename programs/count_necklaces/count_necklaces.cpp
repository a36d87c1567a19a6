/*
 * Prints each code the sweep hands to its callback, counts those calls, then prints the total and
 * waits for Enter.
 */
#include "programs/count_necklaces/count_necklaces.hpp"

#include <array>
#include <cmath>
#include <cstdio>

#include "console/console.hpp"
#include "words/binary_words.hpp"

namespace count_necklaces {

namespace {
std::array<int, MARK_CAPACITY> marks; // one flag per code, zero at start
} // namespace

int run()
{
    const int code_count = static_cast<int>(std::pow(2.0, WORD_LENGTH));
    int necklace_count = 0;
    words::sweep_necklaces(WORD_LENGTH, code_count, marks, [&](words::WordCode code) {
        std::printf("\n%d  ", code);
        ++necklace_count;
    });
    std::printf("\n\n*** Nombre de colliers de %d perles = %d", WORD_LENGTH, necklace_count);
    // A wait that fails leaves by finish_failed, when the list and the total are already printed.
    if (!console::wait_for_enter(PROGRAM)) {
        return console::finish_failed();
    }
    return console::finish(PROGRAM);
}

} // namespace count_necklaces
