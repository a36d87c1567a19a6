// count_lyndon: the binary Lyndon words of length eight counted twice, by the
// marking pass and by the Moebius formula (30 both times).
#pragma once

namespace count_lyndon {

inline constexpr const char* PROGRAM = "count_lyndon";
inline constexpr int WORD_LENGTH = 8;
// One flag per code, room for words of up to 28 letters. It is zero-initialised
// static storage, so the pages the marking pass never touches cost nothing.
inline constexpr int MARK_CAPACITY = 280000000;

// The whole program, once per process (its table is zero only at start).
// Returns the exit status.
int run();

} // namespace count_lyndon
