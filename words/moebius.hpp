// Integer powers, divisor lists, the Moebius function, and the closed-form
// count of binary Lyndon words L(n) = (1/n) * sum over d | n of mu(d) * 2^(n/d).
#pragma once

#include <span>

namespace words {

// mu(i) at index i for 1 <= i <= n; index 0 is never used.
using MoebiusTable = std::span<int>;
inline constexpr int MOEBIUS_TABLE_SIZE = 100;

// The divisors of one integer i >= 2, each once: 1 first, i last.
using DivisorList = std::span<int>;
inline constexpr int DIVISOR_LIST_SIZE = 100;

// base^exponent by repeated squaring, 1 for any exponent <= 0. The result must
// fit an int; no intermediate value overflows, also for ipow(2, 30).
// Example: ipow(3, 5) squares 3 -> 9 -> 81 and multiplies 3 * 81 = 243.
int ipow(int base, int exponent);

// Writes the divisors of i >= 2 into list and returns how many there are:
// 1, then the pairs (k, i/k) by increasing k (a square root once), then i.
// Example: 12 gives 1, 2, 6, 3, 4, 12 and returns 6.
int list_divisors(int i, DivisorList list);

// Writes mu(1) .. mu(n) into table for n >= 2, each mu(i) being minus the sum
// of mu over the proper divisors of i; list is scratch and on return holds the
// divisors of n, whose number is returned.
// Example: n = 12 gives 1, -1, -1, 0, -1, 1, -1, 0, 0, 1, -1, 0 and returns 6.
int fill_moebius_table(int n, MoebiusTable table, DivisorList list);

// The number of binary Lyndon words of length n, 2 <= n <= 30.
// Example: n = 8 sums 2^8 - 2^4 = 240 over the divisors 1, 2, 4, 8 and gives 30.
int lyndon_count_by_formula(int n);

} // namespace words
