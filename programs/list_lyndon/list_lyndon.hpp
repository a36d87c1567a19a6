// list_lyndon: every binary Lyndon word of each length from 2 to 16, numbered,
// in lexicographic order, with a wait for Enter after each length and one more
// at the end.
#pragma once

#include <cassert>
#include <span>

#include "words/binary_words.hpp"

namespace list_lyndon {

inline constexpr const char* PROGRAM = "list_lyndon";
inline constexpr int FIRST_LENGTH = 2;
inline constexpr int LAST_LENGTH = 16;
// Visited flags for the codes below 2^(n-1): the walk uses at most 2^15 =
// 32,768 of them, at length 16; the table has room to spare.
inline constexpr int MARK_CAPACITY = 66000;
inline constexpr int ORBIT_CAPACITY = 20; // the orbit of one candidate, n entries
// Word numbers run up to 4080, the count of Lyndon words of length 16.
inline constexpr int NUMBER_CAPACITY = 4080;
// Bytes of word lines held before a write: as much as a pipe takes at once,
// in few enough pages that touching them costs little.
inline constexpr int LISTING_CAPACITY = 1 << 16;

// Walks the classes of words of length n (power_of_two = 2^n) and calls
// visit(orbit) for each Lyndon word, in increasing order; orbit[l] is the word
// turned l + 1 times, so orbit[l] % 2 is digit l of its numeral. Every class
// but {0} and {2^n - 1} has an odd least code of at most H = 2^(n-1) - 1, so
// the odd candidates in increasing order meet each class first at its least
// code; the walk marks the members up to H so that they are skipped later, and
// a walk of n steps is an aperiodic class, whose least code is a Lyndon word.
// visited[0 .. 2^(n-1) - 1] must be zero on entry; no other entry is touched.
// Example (n = 4): the candidates 1, 3 and 7 give 0001, 0011 and 0111, while
// 5 (0101) comes back after two steps and gives nothing.
template <typename Visitor>
void walk_lyndon_words(int n, int power_of_two, std::span<int> visited, std::span<int> orbit, Visitor&& visit)
{
    assert(n >= 2 && n <= LAST_LENGTH && power_of_two == 1 << n);
    const words::WordCode modulus = power_of_two - 1;
    const words::WordCode highest = modulus / 2;
    for (words::WordCode candidate = 1; candidate <= highest; candidate += 2) {
        if (visited[candidate] != 0) {
            continue;
        }
        visited[candidate] = 1;
        words::WordCode turned = candidate;
        int steps = 0;
        do {
            // Doubling modulo 2^n - 1, which for these codes is the kernel's
            // turn of one place.
            turned = words::rotate_code(turned, power_of_two);
            assert(steps < n);
            orbit[steps] = turned;
            ++steps;
            if (turned <= highest) {
                visited[turned] = 1;
            }
        } while (turned != candidate);
        if (steps == n) {
            visit(std::span<const int>(orbit.data(), n));
        }
    }
}

// The whole program; returns the exit status.
int run();

} // namespace list_lyndon
