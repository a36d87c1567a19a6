/*
 * Lists the arrangements of a multiset of 0s and 1s and marks those that are rotations of earlier
 * ones. Enumeration starts from the sorted letters and steps in place to the next arrangement,
 * storing a code each time, until no step is left. The reduction then works on such a list of
 * codes, decoding an entry only to build its rotations. All storage comes from the caller.
 */
#include "words/anagrams.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

namespace words {

bool next_anagram(LetterArray letters, int n)
{
    assert(n >= 1 && static_cast<int>(letters.size()) >= n);
    // The pivot is the last letter smaller than its successor; the k > 0 test
    // comes first so that letters[k - 1] is never read before element 0.
    int k = n - 1;
    // Equal neighbours are passed over too, which is what keeps repeated letters from producing an
    // arrangement twice.
    while (k > 0 && letters[k - 1] >= letters[k]) {
        --k;
    }
    if (k == 0) {
        return false;
    }
    const int p = k - 1;
    int l = n - 1;
    // This needs no bounds test: letters[k] is greater than the pivot, so the search stops there
    // at the latest.
    while (letters[l] <= letters[p]) {
        --l;
    }
    std::swap(letters[p], letters[l]);
    // After the swap the tail still never increases, so reversing it gives its smallest order. For
    // 0 1 1 0 the swap gives 1 1 0 0 and the reversal 1 0 0 1.
    for (int i = k, j = n - 1; i < j; ++i, --j) {
        std::swap(letters[i], letters[j]);
    }
    return true;
}

int enumerate_anagrams(const LetterCounts& counts, LetterArray letters, AnagramList list)
{
    const int n = counts[0] + counts[1];
    assert(counts[0] >= 0 && counts[1] >= 0);
    assert(n >= 1 && n <= MAX_ANAGRAM_LENGTH && static_cast<int>(letters.size()) >= n);
    int position = 0;
    for (int letter = 0; letter < 2; ++letter) {
        for (int copy = 0; copy < counts[letter]; ++copy) {
            letters[position++] = letter;
        }
    }
    int index = 0;
    while (true) {
        assert(index < static_cast<int>(list.size()));
        list[index] = encode_letters(letters, n);
        if (!next_anagram(letters, n)) {
            return index + 1;
        }
        ++index;
    }
}

void reduce_rotation_classes(std::span<const WordCode> list, int count, int n, MarkTable marks,
                             LetterArray work)
{
    assert(n >= 1 && n <= MAX_ANAGRAM_LENGTH && static_cast<int>(work.size()) >= n);
    assert(count >= 0 && count <= static_cast<int>(list.size()));
    assert(count <= static_cast<int>(marks.size()));
    std::fill_n(marks.begin(), count, 0);
    for (int i = 0; i < count; ++i) {
        // A marked entry's class already has its representative, whose rotations have all been
        // sought.
        if (marks[i] == 1) {
            continue;
        }
        decode_code(list[i], n, work);
        for (int shift = 1; shift < n; ++shift) {
            // The code whose letter k is letter (k + shift) mod n of entry i.
            WordCode turned = 0;
            WordCode weight = 1;
            for (int k = 0; k < n; ++k) {
                turned += work[(k + shift) % n] * weight;
                weight *= 2;
            }
            // Codes in the list are distinct, so one match is enough. For 12 with n = 4, shift 1
            // gives 6, which marks entry 2.
            for (int j = i + 1; j < count; ++j) {
                if (list[j] == turned) {
                    marks[j] = 1;
                    break;
                }
            }
        }
    }
}

} // namespace words
