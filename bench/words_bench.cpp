// Benchmarks of the kernel's enumerations, each beside a raw-pointer loop of
// the same steps, and of list_lyndon's walk; the figures per code are in
// docs/performance.md.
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

// The kernel's two enumerations written as plain loops over a raw pointer:
// the same table tests, rotations and marks, for the floor to compare with.
[[gnu::noinline]] int raw_sweep_necklaces(int n, int code_count, int* marks)
{
    int visits = 0;
    for (int c = 0; c < code_count; ++c) {
        if (marks[c] != 0) {
            continue;
        }
        ++visits;
        marks[c] = 1;
        int r = c;
        for (int step = 1; step < n; ++step) {
            r = 2 * r;
            if (r >= code_count) {
                r = r + 1 - code_count;
            }
            marks[r] = 1;
        }
    }
    return visits;
}

[[gnu::noinline]] void raw_mark_non_lyndon(int n, int code_count, int* marks)
{
    for (int i = 0; i < code_count; ++i) {
        if (marks[i] != 0) {
            continue;
        }
        int r = i;
        for (int step = 1; step < n; ++step) {
            r = 2 * r;
            if (r >= code_count) {
                r = r + 1 - code_count;
            }
            marks[r] = 1;
        }
    }
}

// Runs one enumeration over a table cleared before each run (not timed).
template <typename Enumeration>
void enumerate(benchmark::State& state, Enumeration&& enumeration)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<int> marks(std::size_t{1} << n);
    for (auto _ : state) {
        state.PauseTiming();
        std::ranges::fill(marks, 0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(enumeration(n, 1 << n, marks));
        benchmark::ClobberMemory();
    }
    per_code(state, 1 << n);
}

void sweep_necklaces(benchmark::State& state)
{
    enumerate(state, [](int n, int code_count, std::vector<int>& marks) {
        int visits = 0;
        words::sweep_necklaces(n, code_count, marks, [&](words::WordCode) { ++visits; });
        return visits;
    });
}

void raw_sweep(benchmark::State& state)
{
    enumerate(state, [](int n, int code_count, std::vector<int>& marks) {
        return raw_sweep_necklaces(n, code_count, marks.data());
    });
}

void mark_non_lyndon(benchmark::State& state)
{
    enumerate(state, [](int n, int code_count, std::vector<int>& marks) {
        words::mark_non_lyndon(n, code_count, marks);
        return marks.data();
    });
}

void raw_marking(benchmark::State& state)
{
    enumerate(state, [](int n, int code_count, std::vector<int>& marks) {
        raw_mark_non_lyndon(n, code_count, marks.data());
        return marks.data();
    });
}

// Library and raw loop side by side, in turn, at each length.
BENCHMARK(sweep_necklaces)->Arg(16)->Arg(20)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(raw_sweep)->Arg(16)->Arg(20)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(mark_non_lyndon)->Arg(16)->Arg(20)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(raw_marking)->Arg(16)->Arg(20)->Arg(24)->Unit(benchmark::kMillisecond);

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
            std::fill_n(visited.begin(), 1 << (n - 1), 0);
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
