/*
 * Counts binary Lyndon words from a table of the Moebius function. The table is filled upwards
 * from 1, each entry using the divisor list of its index, and the list left by the last index then
 * serves the final sum of powers of two.
 */
#include "words/moebius.hpp"

#include <array>
#include <cassert>

#include "words/binary_words.hpp"

namespace words {

int ipow(int base, int exponent)
{
    int result = 1;
    while (exponent > 0) {
        // Each odd exponent means a set binary digit, whose power base now holds.
        if (exponent % 2 == 1) {
            result = result * base;
        }
        exponent = exponent / 2;
        // The square after the last bit would never be read, and for 2^16 and
        // up it would overflow an int: skip it.
        if (exponent > 0) {
            base = base * base;
        }
    }
    return result;
}

int list_divisors(int i, DivisorList list)
{
    assert(i >= 2);
    int length = 0;
    list[length++] = 1;
    for (int k = 2; k * k <= i; ++k) {
        if (i % k == 0) {
            list[length++] = k;
            if (i / k != k) {
                list[length++] = i / k;
            }
        }
    }
    list[length++] = i;
    assert(length <= static_cast<int>(list.size()));
    return length;
}

int fill_moebius_table(int n, MoebiusTable table, DivisorList list)
{
    assert(n >= 2 && n < static_cast<int>(table.size()));
    table[1] = 1;
    int length = 0;
    for (int i = 2; i <= n; ++i) {
        length = list_divisors(i, list);
        int sum = 0;
        // The last divisor is i itself, whose entry is not yet set, so it is left out. For i = 6
        // the sum is 1 - 1 - 1 = -1, giving 1.
        for (int d = 0; d < length - 1; ++d) {
            sum += table[list[d]];
        }
        table[i] = -sum;
    }
    return length;
}

int lyndon_count_by_formula(int n)
{
    assert(n >= 2 && n <= MAX_WORD_LENGTH);
    std::array<int, MOEBIUS_TABLE_SIZE> table{};   // mu(i) at index i
    std::array<int, DIVISOR_LIST_SIZE> divisors{}; // the divisors of n
    const int length = fill_moebius_table(n, table, divisors);
    int sum = 0;
    for (int d = 0; d < length; ++d) {
        // For n = 6 the terms are 64 - 8 - 4 + 2 = 54, and 54 / 6 = 9.
        sum += ipow(2, n / divisors[d]) * table[divisors[d]];
    }
    return sum / n;
}

} // namespace words
