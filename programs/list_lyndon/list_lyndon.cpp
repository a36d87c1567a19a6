#include "programs/list_lyndon/list_lyndon.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "console/console.hpp"

namespace list_lyndon {

namespace {
std::array<int, MARK_CAPACITY> visited; // candidates already met, codes below 2^(n-1)
std::array<int, ORBIT_CAPACITY> orbit;  // the current candidate turned 1, 2, ... n times

// How each letter is printed: " %d " of the letter, taken ready-made, so
// that a word line costs one formatted call rather than one per letter.
constexpr std::array<std::array<char, 3>, 2> LETTER_TEXT{{{' ', '0', ' '}, {' ', '1', ' '}}};

// The letters of the word being printed, three characters each.
std::array<char, 3 * ORBIT_CAPACITY + 1> letter_line;

// Standard output's buffer, large enough for the longest length's listing,
// so that each length goes out in one write when it is flushed at its wait.
std::array<char, OUTPUT_BUFFER_SIZE> output_buffer;
} // namespace

int run()
{
    std::setvbuf(stdout, output_buffer.data(), _IOFBF, output_buffer.size());
    int power_of_two = 2;
    for (int n = FIRST_LENGTH; n <= LAST_LENGTH; ++n) {
        std::printf("\n MOTS DE LYNDON DE LONGUEUR %d\n", n);
        for (int i = 0; i < std::pow(2.0, n - 1); ++i) {
            visited[i] = 0;
        }
        power_of_two *= 2;
        int word_number = 0;
        walk_lyndon_words(n, power_of_two, visited, orbit, [&](std::span<const int> word) {
            ++word_number;
            char* end = letter_line.data();
            for (const int rotation : word) {
                end = std::copy(LETTER_TEXT[rotation % 2].begin(), LETTER_TEXT[rotation % 2].end(), end);
            }
            *end = '\0';
            std::printf("\n %3.d : %s", word_number, letter_line.data());
        });
        if (!console::wait_for_enter(PROGRAM)) {
            return 1;
        }
    }
    if (!console::wait_for_enter(PROGRAM)) {
        return 1;
    }
    return console::finish(PROGRAM);
}

} // namespace list_lyndon
