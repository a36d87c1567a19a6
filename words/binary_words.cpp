/*
 * Converts between letters and codes by repeated doubling and halving, and marks the codes that
 * are not Lyndon words. The marking pass relies on a table that is zero on entry and on visiting
 * codes in increasing order.
 */
#include "words/binary_words.hpp"

namespace words {

WordCode encode_letters(std::span<const int> letters, int n)
{
    assert(n >= 1 && n <= MAX_WORD_LENGTH && static_cast<int>(letters.size()) >= n);
    WordCode sum = 0;
    WordCode weight = 1;
    for (int k = 0; k < n; ++k) {
        sum += letters[k] * weight;
        weight *= 2;
    }
    return sum;
}

void decode_code(WordCode code, int n, LetterArray letters)
{
    assert(n >= 1 && n <= MAX_WORD_LENGTH && static_cast<int>(letters.size()) >= n);
    for (int k = 0; k < n; ++k) {
        // The lowest bit comes off first: 11 leaves 5, 2, 1, 0 while giving 1, 1, 0, 1, and
        // further letters are 0.
        letters[k] = code % 2;
        code = code / 2;
    }
}

namespace detail {

void assert_a_whole_enumeration_fits([[maybe_unused]] int n, [[maybe_unused]] int code_count,
                                     [[maybe_unused]] MarkTable marks)
{
    assert(n >= 1 && n <= MAX_WORD_LENGTH);
    // The range check above comes first because it keeps this shift within an int.
    assert(code_count == 1 << n);
    assert(static_cast<int>(marks.size()) >= code_count);
    assert(std::all_of(marks.begin(), marks.begin() + code_count, [](int flag) { return flag == 0; }));
}

} // namespace detail

void mark_non_lyndon(int n, int code_count, MarkTable marks)
{
    detail::assert_a_whole_enumeration_fits(n, code_count, marks);
    for (WordCode i = 0; i < code_count; ++i) {
        // A mark here was set by a smaller code of the same class, which has already marked all
        // its rotations.
        if (marks[i] != 0) {
            continue;
        }
        mark_rotations(i, n, code_count, marks);
    }
}

} // namespace words
