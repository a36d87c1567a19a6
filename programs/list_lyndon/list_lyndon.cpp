#include "programs/list_lyndon/list_lyndon.hpp"

#include <array>
#include <cmath>
#include <cstdio>

#include "console/console.hpp"

namespace list_lyndon {

namespace {
std::array<int, MARK_CAPACITY> visited; // candidates already met, codes below 2^(n-1)
std::array<int, ORBIT_CAPACITY> orbit;  // the current candidate turned 1, 2, ... n times
} // namespace

int run()
{
    int power_of_two = 2;
    for (int n = FIRST_LENGTH; n <= LAST_LENGTH; ++n) {
        std::printf("\n MOTS DE LYNDON DE LONGUEUR %d\n", n);
        for (int i = 0; i < std::pow(2.0, n - 1); ++i) {
            visited[i] = 0;
        }
        power_of_two *= 2;
        int word_number = 0;
        walk_lyndon_words(n, power_of_two, visited, orbit, [&](std::span<const int> word) {
            ++word_number;
            std::printf("\n %3.d : ", word_number);
            for (const int rotation : word) {
                std::printf(" %d ", rotation % 2);
            }
        });
        if (!console::wait_for_enter("list_lyndon")) {
            return 1;
        }
    }
    if (!console::wait_for_enter("list_lyndon")) {
        return 1;
    }
    return console::finish("list_lyndon");
}

} // namespace list_lyndon
