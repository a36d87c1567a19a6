// Benchmarks of the kernel's enumerations and of list_lyndon's walk; the
// figures per code are in docs/performance.md.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <vector>

#include "programs/list_lyndon/list_lyndon.hpp"
#include "words/anagrams.hpp"
#include "words/binary_words.hpp"

namespace {

// Time per code, shown in nanoseconds.
void per_code(benchmark::State& state, int code_count)
{
    state.counters["per_code"] =
        benchmark::Counter(static_cast<double>(code_count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void sweep_necklaces(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<int> marks(std::size_t{1} << n);
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(marks.begin(), marks.end(), 0);
        state.ResumeTiming();
        int visits = 0;
        words::sweep_necklaces(n, 1 << n, marks, [&](words::WordCode) { ++visits; });
        benchmark::DoNotOptimize(visits);
    }
    per_code(state, 1 << n);
}
BENCHMARK(sweep_necklaces)->Arg(16)->Arg(20)->Arg(24)->Unit(benchmark::kMillisecond);

void mark_non_lyndon(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<int> marks(std::size_t{1} << n);
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(marks.begin(), marks.end(), 0);
        state.ResumeTiming();
        words::mark_non_lyndon(n, 1 << n, marks);
        benchmark::DoNotOptimize(marks.data());
        benchmark::ClobberMemory();
    }
    per_code(state, 1 << n);
}
BENCHMARK(mark_non_lyndon)->Arg(16)->Arg(20)->Arg(24)->Unit(benchmark::kMillisecond);

// list_lyndon's whole run without its printing: every length from 2 to 16,
// the visited table cleared for each.
void list_lyndon_walk(benchmark::State& state)
{
    std::array<int, list_lyndon::MARK_CAPACITY> visited{};
    std::array<int, list_lyndon::ORBIT_CAPACITY> orbit{};
    int codes = 0;
    for (int n = list_lyndon::FIRST_LENGTH; n <= list_lyndon::LAST_LENGTH; ++n) {
        codes += 1 << n;
    }
    for (auto _ : state) {
        int words_found = 0;
        for (int n = list_lyndon::FIRST_LENGTH; n <= list_lyndon::LAST_LENGTH; ++n) {
            std::fill(visited.begin(), visited.begin() + (1 << (n - 1)), 0);
            list_lyndon::walk_lyndon_words(n, 1 << n, visited, orbit,
                                           [&](std::span<const int>) { ++words_found; });
        }
        benchmark::DoNotOptimize(words_found);
    }
    per_code(state, codes);
}
BENCHMARK(list_lyndon_walk)->Unit(benchmark::kMicrosecond);

void anagrams_six_and_six(benchmark::State& state)
{
    std::array<int, 100> letters{};
    std::array<int, 20> work{};
    std::vector<words::WordCode> list(1000);
    std::vector<int> marks(1000);
    for (auto _ : state) {
        const int count = words::enumerate_anagrams({6, 6}, letters, list);
        words::reduce_rotation_classes(list, count, 12, marks, work);
        benchmark::DoNotOptimize(marks.data());
        benchmark::ClobberMemory();
    }
    per_code(state, 924);
}
BENCHMARK(anagrams_six_and_six)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
