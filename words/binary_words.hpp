// Binary words held as integers, their rotation, and the two enumerations of
// rotation classes: the necklace sweep and the Lyndon marking pass.
#pragma once

#include <algorithm>
#include <cassert>
#include <span>

namespace words {

// A word of n letters 0 and 1: letter k is bit k, of weight 2^k. Its numeral
// is the n digits from letter n-1 down to letter 0, so numeric order of codes
// is lexicographic order of numerals (code 11 of six letters reads 001011).
using WordCode = int;

// The letters of one word, element k holding letter k (0 or 1). The array
// belongs to the caller and may be longer than the word.
using LetterArray = std::span<int>;

// Flags indexed by code (or by list position): 0 not marked, 1 marked. The
// table belongs to the caller; the enumerations need it all zero on entry.
using MarkTable = std::span<int>;

// Longest word the kernel serves: 2^n and the doubled code fit an int.
inline constexpr int MAX_WORD_LENGTH = 30;

// The code of letters[0 .. n-1], letter k of weight 2^k.
// Example: the letters 1, 1, 0, 1, 0, 0 give 1 + 2 + 8 = 11.
WordCode encode_letters(std::span<const int> letters, int n);

// Writes the n letters of code into letters[0 .. n-1]; later elements stay.
// Example: 11 with n = 6 gives 1, 1, 0, 1, 0, 0.
void decode_code(WordCode code, int n, LetterArray letters);

// The code turned one place: letter n-1 wraps to letter 0, every other letter
// k moves to k+1. One doubling and at most one subtraction, never a remainder,
// so 0 and 2^n - 1 stay where they are.
// Example (n = 6, code count 64): 48 -> 33, 40 -> 17, 31 -> 62.
inline WordCode rotate_code(WordCode code, int code_count)
{
    WordCode r = 2 * code;
    if (r >= code_count) {
        r = r + 1 - code_count;
    }
    return r;
}

// Marks the n-1 proper rotations of code: the whole class but code itself,
// which is marked too only when the class is periodic.
// Example (n = 6): 21 marks 42 and 21; 11 marks 22, 44, 25, 50 and 37.
inline void mark_rotations(WordCode code, int n, int code_count, MarkTable marks)
{
    WordCode r = code;
    for (int step = 1; step < n; ++step) {
        r = rotate_code(r, code_count);
        marks[r] = 1;
    }
}

namespace detail {
void assert_a_whole_enumeration_fits(int n, int code_count, MarkTable marks);
}

// Calls visit(c) once per rotation class, with its least code c, in increasing
// order of c; on return every code below code_count is marked. When a class is
// visited, every class of a smaller code is already fully marked.
// Example (n = 6): visits 0, 1, 3, 5, 7, 9, 11, 13, 15, 21, 23, 27, 31, 63.
template <typename Visitor>
void sweep_necklaces(int n, int code_count, MarkTable marks, Visitor&& visit)
{
    detail::assert_a_whole_enumeration_fits(n, code_count, marks);
    for (WordCode c = 0; c < code_count; ++c) {
        if (marks[c] != 0) {
            continue;
        }
        visit(c);
        marks[c] = 1;
        mark_rotations(c, n, code_count, marks);
    }
}

// Marks every code below code_count except the Lyndon words: the least code of
// each class is reached unmarked, and its n-1 proper rotations mark the rest
// of its class, and the code itself only when the class is periodic.
// Example (n = 6): leaves exactly 1, 3, 5, 7, 11, 13, 15, 23, 31 unmarked.
void mark_non_lyndon(int n, int code_count, MarkTable marks);

} // namespace words
