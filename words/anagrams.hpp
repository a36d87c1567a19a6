// Every arrangement of a fixed multiset of letters 0 and 1, in lexicographic
// order, and its reduction to one arrangement per rotation class.
#pragma once

#include <array>
#include <span>

#include "words/binary_words.hpp"

namespace words {

// How many letters of each value: entry 0 counts the 0s, entry 1 the 1s.
using LetterCounts = std::array<int, 2>;

// Codes of arrangements in enumeration order, each exactly once. The array
// belongs to the caller; its count is returned by enumerate_anagrams.
using AnagramList = std::span<WordCode>;

// Longest arrangement the kernel serves: the callers' working letter arrays
// are sized for it. The list it gives grows to C(20, 10) = 184,756 codes;
// each caller's table holds the lists of its own letter counts only
// (gallery_balanced's 50,000 entries its C(10, 5) = 252), so a caller with
// other counts sizes its table for them.
inline constexpr int MAX_ANAGRAM_LENGTH = 20;

// Turns letters[0 .. n-1] into the next arrangement in lexicographic order
// (read from element 0) and returns true; on the last one, whose letters never
// increase, returns false and leaves it as it is.
// Example: 0 1 1 0 -> 1 0 0 1; 1 1 0 0 -> false.
bool next_anagram(LetterArray letters, int n);

// Sets letters to counts[0] 0s then counts[1] 1s, stores the code of every
// arrangement into list in lexicographic order and returns their number. On
// return letters holds the last arrangement, all 1s then all 0s.
// Example: counts 2 and 2 give 12, 10, 6, 9, 5, 3 and return 6.
int enumerate_anagrams(const LetterCounts& counts, LetterArray letters, AnagramList list);

// Clears marks[0 .. count-1], then marks every entry that is a rotation of an
// earlier entry, seeking each rotation of an unmarked entry among the later
// entries only; work is scratch for the letters of the entry being reduced.
// Afterwards exactly the first entry of each class, in list order, is 0.
// Example: 12, 10, 6, 9, 5, 3 (n = 4) leaves entries 0 and 1 unmarked.
void reduce_rotation_classes(std::span<const WordCode> list, int count, int n, MarkTable marks,
                             LetterArray work);

} // namespace words
