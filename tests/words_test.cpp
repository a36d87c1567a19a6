// The word kernel: codes and rotation, the two enumerations of rotation
// classes, the anagram list and its reduction, and the Moebius arithmetic;
// and list_lyndon's walk, the one walk over the kernel's rotation that lies
// outside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <set>
#include <vector>

#include "programs/list_lyndon/list_lyndon.hpp"
#include "words/anagrams.hpp"
#include "words/binary_words.hpp"
#include "words/moebius.hpp"

using namespace words;

namespace {

// The least member of the class of code, by turning it n times.
WordCode brute_least_rotation(WordCode code, int n)
{
    WordCode least = code;
    WordCode r = code;
    for (int s = 1; s < n; ++s) {
        r = ((r << 1) | (r >> (n - 1))) & ((1 << n) - 1);
        least = std::min(least, r);
    }
    return least;
}

// Codes whose numeral is strictly below those of all proper rotations.
bool brute_is_lyndon(WordCode code, int n)
{
    WordCode r = code;
    for (int s = 1; s < n; ++s) {
        r = ((r << 1) | (r >> (n - 1))) & ((1 << n) - 1);
        if (r <= code) {
            return false;
        }
    }
    return true;
}

std::vector<WordCode> swept(int n)
{
    std::vector<int> marks(1 << n);
    std::vector<WordCode> visited;
    sweep_necklaces(n, 1 << n, marks, [&](WordCode c) { visited.push_back(c); });
    EXPECT_TRUE(std::all_of(marks.begin(), marks.end(), [](int m) { return m == 1; }));
    return visited;
}

std::vector<WordCode> unmarked_after_marking(int n)
{
    std::vector<int> marks(1 << n);
    mark_non_lyndon(n, 1 << n, marks);
    std::vector<WordCode> left;
    for (WordCode c = 0; c < (1 << n); ++c) {
        if (marks[c] == 0) {
            left.push_back(c);
        }
    }
    return left;
}

} // namespace

TEST(words_test, rotation_wraps_the_last_bit_and_keeps_fixed_points)
{
    struct Case {
        WordCode code;
        int n;
        WordCode turned;
    };
    const Case cases[] = {
        {0, 6, 0},
        {63, 6, 63},
        {32, 6, 1},
        {48, 6, 33},
        {40, 6, 17},
        {31, 6, 62},
        {1, 1, 1},
        {1 << 29, 30, 1},
        {(1 << 30) - 1, 30, (1 << 30) - 1},
        // the orbits of period 3 and 2 among six letters
        {9, 6, 18},
        {18, 6, 36},
        {36, 6, 9},
        {21, 6, 42},
        {42, 6, 21},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rotate_code(c.code, 1 << c.n), c.turned) << c.code << " of " << c.n << " letters";
    }
}

TEST(words_test, decoding_and_encoding_letters_are_inverse)
{
    std::array<int, 8> letters{9, 9, 9, 9, 9, 9, 9, 9};
    decode_code(11, 6, letters);
    EXPECT_EQ(letters, (std::array<int, 8>{1, 1, 0, 1, 0, 0, 9, 9})) << "elements from n on stay";
    EXPECT_EQ(encode_letters(letters, 6), 11);
    for (int n = 1; n <= 8; ++n) {
        for (WordCode c = 0; c < (1 << n); ++c) {
            decode_code(c, n, letters);
            ASSERT_EQ(encode_letters(letters, n), c) << c << " of " << n << " letters";
        }
    }
}

TEST(words_test, the_sweep_visits_least_codes_in_order)
{
    EXPECT_EQ(swept(6), (std::vector<WordCode>{0, 1, 3, 5, 7, 9, 11, 13, 15, 21, 23, 27, 31, 63}));
    EXPECT_EQ(swept(1), (std::vector<WordCode>{0, 1}));
}

TEST(words_test, the_marking_leaves_exactly_the_lyndon_words)
{
    EXPECT_EQ(unmarked_after_marking(6), (std::vector<WordCode>{1, 3, 5, 7, 11, 13, 15, 23, 31}));
    EXPECT_EQ(unmarked_after_marking(8),
              (std::vector<WordCode>{1,  3,  5,  7,  9,  11, 13, 15, 19, 21, 23, 25, 27, 29,  31,
                                     37, 39, 43, 45, 47, 53, 55, 59, 61, 63, 87, 91, 95, 111, 127}));
    EXPECT_EQ(unmarked_after_marking(1), (std::vector<WordCode>{0, 1})) << "n = 1 marks nothing";
}

// list_lyndon's walk, for every length it lists, gives the words the marking
// pass leaves, in the same order; a word's numeral is read off its orbit.
TEST(words_test, list_lyndons_walk_gives_the_words_the_marking_leaves_at_every_length)
{
    for (int n = list_lyndon::FIRST_LENGTH; n <= list_lyndon::LAST_LENGTH; ++n) {
        std::vector<int> visited(static_cast<std::size_t>(list_lyndon::MARK_CAPACITY));
        std::array<int, list_lyndon::ORBIT_CAPACITY> orbit{};
        std::vector<WordCode> walked;
        list_lyndon::walk_lyndon_words(n, 1 << n, visited, orbit, [&](std::span<const int> word) {
            WordCode code = 0;
            for (const int turned : word) {
                code = 2 * code + turned % 2;
            }
            walked.push_back(code);
        });
        EXPECT_EQ(walked, unmarked_after_marking(n)) << n << " letters";
    }
}

// Every n from 1 to 18: the sweep, the marking pass, the formula and a
// brute-force least-rotation count agree on necklaces and Lyndon words.
TEST(words_test, the_enumerations_agree_with_brute_force)
{
    for (int n = 1; n <= 18; ++n) {
        std::vector<WordCode> least;
        std::vector<WordCode> lyndon;
        for (WordCode c = 0; c < (1 << n); ++c) {
            if (brute_least_rotation(c, n) == c) {
                least.push_back(c);
            }
            if (brute_is_lyndon(c, n)) {
                lyndon.push_back(c);
            }
        }
        ASSERT_EQ(swept(n), least) << n << " letters";
        ASSERT_EQ(unmarked_after_marking(n), lyndon) << n << " letters";
        if (n >= 2) {
            ASSERT_EQ(lyndon_count_by_formula(n), static_cast<int>(lyndon.size())) << n << " letters";
        }
    }
}

// Beyond the brute-force cross-check: at 30 letters the largest partial sum
// is 2^30 and every term fits.
TEST(words_test, lyndon_counts_of_thirty_letters_fit_an_int)
{
    EXPECT_EQ(lyndon_count_by_formula(30), 1073708010 / 30);
}

TEST(words_test, ipow_gives_powers_without_overflow)
{
    struct Case {
        int base;
        int exponent;
        int power;
    };
    const Case cases[] = {{2, 0, 1},   {5, -3, 1},          {0, 0, 1},      {2, 8, 256},
                          {3, 5, 243}, {2, 30, 1073741824}, {2, 16, 65536}, {3, 19, 1162261467},
                          {-2, 3, -8}, {7, 1, 7},           {1, 1000, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ipow(c.base, c.exponent), c.power) << c.base << "^" << c.exponent;
    }
}

TEST(words_test, divisors_come_in_pairs_then_the_number_itself)
{
    std::array<int, DIVISOR_LIST_SIZE> list{};
    auto listed = [&](int i) {
        return std::vector<int>(list.begin(), list.begin() + list_divisors(i, list));
    };
    EXPECT_EQ(listed(8), (std::vector<int>{1, 2, 4, 8}));
    EXPECT_EQ(listed(12), (std::vector<int>{1, 2, 6, 3, 4, 12}));
    EXPECT_EQ(listed(36), (std::vector<int>{1, 2, 18, 3, 12, 4, 9, 6, 36})) << "the root once";
    EXPECT_EQ(listed(97), (std::vector<int>{1, 97}));
    EXPECT_EQ(listed(2), (std::vector<int>{1, 2}));
}

TEST(words_test, moebius_matches_a_table_of_its_first_values)
{
    std::array<int, MOEBIUS_TABLE_SIZE> table{};
    std::array<int, DIVISOR_LIST_SIZE> list{};
    EXPECT_EQ(fill_moebius_table(15, table, list), 4) << "the divisors of 15 are left";
    EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + 4), (std::vector<int>{1, 3, 5, 15}));
    EXPECT_EQ(std::vector<int>(table.begin() + 1, table.begin() + 16),
              (std::vector<int>{1, -1, -1, 0, -1, 1, -1, 0, 0, 1, -1, 0, -1, 1, 1}));
    fill_moebius_table(99, table, list);
    EXPECT_EQ(table[97], -1);
    EXPECT_EQ(table[98], 0);
    EXPECT_EQ(table[30], -1);
}

TEST(words_test, next_anagram_steps_and_stops)
{
    std::array<int, 4> letters{0, 1, 1, 0};
    EXPECT_TRUE(next_anagram(letters, 4));
    EXPECT_EQ(letters, (std::array<int, 4>{1, 0, 0, 1}));
    letters = {1, 1, 0, 0};
    EXPECT_FALSE(next_anagram(letters, 4));
    EXPECT_EQ(letters, (std::array<int, 4>{1, 1, 0, 0})) << "the last arrangement stays";
    std::array<int, 1> single{1};
    EXPECT_FALSE(next_anagram(single, 1));
}

namespace {

struct Reduced {
    std::vector<WordCode> list;
    std::vector<int> marks;
    int unmarked = 0;
};

Reduced reduce(int zeros, int ones)
{
    std::array<int, MAX_ANAGRAM_LENGTH> letters{};
    std::array<int, MAX_ANAGRAM_LENGTH> work{};
    Reduced r;
    r.list.resize(200000);
    const int count = enumerate_anagrams({zeros, ones}, letters, r.list);
    r.list.resize(count);
    const int n = zeros + ones;
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(letters[k], k < ones ? 1 : 0) << "ends on the last arrangement";
    }
    r.marks.assign(count, 7); // whatever the table held before
    reduce_rotation_classes(r.list, count, n, r.marks, work);
    r.unmarked = static_cast<int>(std::count(r.marks.begin(), r.marks.end(), 0));
    return r;
}

} // namespace

TEST(words_test, small_anagram_lists_and_their_classes)
{
    const Reduced two = reduce(2, 2);
    EXPECT_EQ(two.list, (std::vector<WordCode>{12, 10, 6, 9, 5, 3}));
    EXPECT_EQ(two.marks, (std::vector<int>{0, 0, 1, 1, 1, 1}));
    const Reduced one = reduce(1, 1);
    EXPECT_EQ(one.list, (std::vector<WordCode>{2, 1}));
    EXPECT_EQ(one.marks, (std::vector<int>{0, 1}));
    const Reduced zeros_only = reduce(3, 0);
    EXPECT_EQ(zeros_only.list, (std::vector<WordCode>{0}));
    EXPECT_EQ(zeros_only.unmarked, 1);
    const Reduced single = reduce(0, 1);
    EXPECT_EQ(single.list, (std::vector<WordCode>{1}));
    EXPECT_EQ(single.unmarked, 1);
}

// For letter counts up to eight and eight (count_anagrams' six and six, and
// gallery_balanced's five and five, among them) the list is every
// arrangement once in lexicographic order, and the reduction keeps exactly
// one entry per class, the first in list order, as a brute-force class count
// finds them.
TEST(words_test, the_reduction_agrees_with_brute_force)
{
    for (int zeros = 0; zeros <= 8; ++zeros) {
        for (int ones = 0; ones <= 8; ++ones) {
            const int n = zeros + ones;
            if (n == 0) {
                continue;
            }
            const Reduced r = reduce(zeros, ones);
            std::set<WordCode> classes_seen;
            for (std::size_t i = 0; i < r.list.size(); ++i) {
                const bool first = classes_seen.insert(brute_least_rotation(r.list[i], n)).second;
                ASSERT_EQ(r.marks[i], first ? 0 : 1) << zeros << " and " << ones << ", entry " << i;
            }
            // The list is every arrangement once, in lexicographic order from letter 0.
            std::vector<WordCode> expected;
            for (WordCode c = 0; c < (1 << n); ++c) {
                if (std::popcount(static_cast<unsigned>(c)) == ones) {
                    expected.push_back(c);
                }
            }
            auto reversed_numeral = [n](WordCode c) {
                WordCode r = 0;
                for (int k = 0; k < n; ++k) {
                    r = (r << 1) | ((c >> k) & 1);
                }
                return r;
            };
            std::sort(expected.begin(), expected.end(),
                      [&](WordCode a, WordCode b) { return reversed_numeral(a) < reversed_numeral(b); });
            ASSERT_EQ(r.list, expected) << zeros << " and " << ones;
        }
    }
}
