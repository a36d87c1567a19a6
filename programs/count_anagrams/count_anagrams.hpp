// count_anagrams: the arrangements of six letters 0 and six letters 1 (924),
// and the necklaces among them, one per rotation class (80).
#pragma once

namespace count_anagrams {

inline constexpr const char* PROGRAM = "count_anagrams";
inline constexpr int ANAGRAM_ZEROS = 6;
inline constexpr int ANAGRAM_ONES = 6;
inline constexpr int ANAGRAM_LIST_CAPACITY = 1000000; // codes of the arrangements
inline constexpr int MARK_CAPACITY = 1000000;         // one flag per list entry
inline constexpr int LETTER_CAPACITY = 100;           // the working arrangement
inline constexpr int WORK_CAPACITY = 20;              // the reduction's working copy

// The whole program; returns the exit status.
int run();

} // namespace count_anagrams
