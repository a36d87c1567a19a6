/*
 * Counts the Lyndon words of one length in two ways, tallying the codes left unmarked and
 * evaluating a formula, and prints both totals for comparison.
 */
#include "programs/count_lyndon/count_lyndon.hpp"

#include <array>
#include <cstdio>

#include "console/console.hpp"
#include "words/binary_words.hpp"
#include "words/moebius.hpp"

namespace count_lyndon {

namespace {
std::array<int, MARK_CAPACITY> marks; // one flag per code, zero at start
} // namespace

int run()
{
    const int code_count = words::ipow(2, WORD_LENGTH);
    // The pass must finish before the tally, which takes a zero flag for a Lyndon word.
    words::mark_non_lyndon(WORD_LENGTH, code_count, marks);
    int by_marking = 0;
    for (words::WordCode c = 0; c < code_count; ++c) {
        if (marks[c] == 0) {
            ++by_marking;
        }
    }
    std::printf("\n\n*** Nombre de colliers de %d perles = \n***  %d  ***", WORD_LENGTH, by_marking);
    std::printf("\n***  %d  ***", words::lyndon_count_by_formula(WORD_LENGTH));
    return console::finish(PROGRAM);
}

} // namespace count_lyndon
