#include "programs/count_anagrams/count_anagrams.hpp"

#include <algorithm>
#include <array>
#include <cstdio>

#include "console/console.hpp"
#include "words/anagrams.hpp"

namespace count_anagrams {

namespace {
std::array<int, LETTER_CAPACITY> letters;                    // the working arrangement
std::array<words::WordCode, ANAGRAM_LIST_CAPACITY> anagrams; // codes in lexicographic order
std::array<int, MARK_CAPACITY> marks;                        // 1 where an entry turns an earlier one
} // namespace

int run()
{
    const words::LetterCounts counts{ANAGRAM_ZEROS, ANAGRAM_ONES};
    const int n = counts[0] + counts[1];
    std::array<int, WORK_CAPACITY> work{}; // the letters of the entry being reduced
    const int count = words::enumerate_anagrams(counts, letters, anagrams);
    std::printf("Nombre anagrammes : %d\n\n", count);
    words::reduce_rotation_classes(anagrams, count, n, marks, work);
    const auto necklaces = std::count(marks.begin(), marks.begin() + count, 0);
    std::printf("\n Number of necklaces : %d\n", static_cast<int>(necklaces));
    return console::finish(PROGRAM);
}

} // namespace count_anagrams
