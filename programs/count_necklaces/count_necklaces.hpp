// count_necklaces: the least code of every binary necklace of six beads, then
// how many there are, and a wait for Enter.
#pragma once

namespace count_necklaces {

inline constexpr const char* PROGRAM = "count_necklaces";
inline constexpr int WORD_LENGTH = 6;       // beads of each necklace
inline constexpr int MARK_CAPACITY = 10000; // enough for words of up to 13 letters

// The whole program, once per process (its table is zero only at start).
// Returns the exit status.
int run();

} // namespace count_necklaces
