#include "programs/list_lyndon/list_lyndon.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "console/console.hpp"

namespace list_lyndon {

namespace {
std::array<int, MARK_CAPACITY> visited; // candidates already met, codes below 2^(n-1)
std::array<int, ORBIT_CAPACITY> orbit;  // the current candidate turned 1, 2, ... n times

// A word line is the text of its number, "\n %3.d : ", then " %d " for each
// letter. The numbers 1, 2, ... recur at every length, so each number's text
// is formatted once, when it first comes, and copied after that: a line is
// then a few copies into the listing rather than a formatted call for the
// number and one per letter.
constexpr int NUMBER_TEXT_SIZE = 10; // "\n 4080 : " and the terminating zero
std::array<std::array<char, NUMBER_TEXT_SIZE>, NUMBER_CAPACITY + 1> number_text;
std::array<int, NUMBER_CAPACITY + 1> number_text_length;
int numbers_formatted = 0;

// Word lines of the current length, written to standard output when the
// next line might not fit and before each wait.
constexpr int LINE_CAPACITY = NUMBER_TEXT_SIZE + 3 * ORBIT_CAPACITY;
std::array<char, LISTING_CAPACITY> listing;
int listing_used = 0;

void write_listing()
{
    console::write_output({listing.data(), static_cast<std::size_t>(listing_used)});
    listing_used = 0;
}

// The text of word number `number`, formatted the first time it is asked for.
void format_number(int number)
{
    assert(number <= NUMBER_CAPACITY);
    if (number > numbers_formatted) {
        number_text_length[number] =
            std::snprintf(number_text[number].data(), NUMBER_TEXT_SIZE, "\n %3.d : ", number);
        numbers_formatted = number;
    }
}

// Adds the line of word number `number` to the listing, writing the listing
// first when the line might not fit.
void add_word_line(int number, std::span<const int> turns)
{
    format_number(number);
    if (listing_used + LINE_CAPACITY > LISTING_CAPACITY) {
        write_listing();
    }
    char* end =
        std::copy_n(number_text[number].data(), number_text_length[number], listing.data() + listing_used);
    // Turned l + 1 times, the word's low bit is digit l of its numeral.
    for (const int rotation : turns) {
        *end++ = ' ';
        *end++ = static_cast<char>('0' + rotation % 2);
        *end++ = ' ';
    }
    listing_used = static_cast<int>(end - listing.data());
}

} // namespace

int run()
{
    int power_of_two = 2;
    // Unrolled, the clearing loop's pow has a constant argument at each
    // length, which the compiler works out, so no mathematics library loads.
#pragma GCC unroll(LAST_LENGTH - FIRST_LENGTH + 1)
    for (int n = FIRST_LENGTH; n <= LAST_LENGTH; ++n) {
        // The listing is empty here: each length's starts with its heading.
        listing_used = std::snprintf(listing.data(), listing.size(), "\n MOTS DE LYNDON DE LONGUEUR %d\n", n);
        for (int i = 0; i < std::pow(2.0, n - 1); ++i) {
            visited[i] = 0;
        }
        power_of_two *= 2;
        int word_number = 0;
        walk_lyndon_words(n, power_of_two, visited, orbit,
                          [&](std::span<const int> turns) { add_word_line(++word_number, turns); });
        write_listing();
        if (!console::wait_for_enter(PROGRAM)) {
            return console::finish_failed();
        }
    }
    if (!console::wait_for_enter(PROGRAM)) {
        return console::finish_failed();
    }
    return console::finish(PROGRAM);
}

} // namespace list_lyndon
