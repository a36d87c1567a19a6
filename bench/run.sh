#!/bin/sh
# `make bench`: the benchmarks of words_bench, interleaved at random over ten
# repetitions so that the library and the raw loops share the machine's
# moods alike, then each library enumeration's median over the raw loop's;
# then the real list_lyndon against an empty C program (compare_programs.sh).
set -eu
build=${1:-build}
here=$(dirname "$0")
results=$(mktemp)
trap 'rm -f "$results"' EXIT
"$build/bench/words_bench" --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 | tee "$results"
echo
echo "library over raw loop, medians per code:"
awk '
    /_median/ {
        split($1, name, "_median"); split(name[1], part, "/")
        for (i = 2; i <= NF; ++i) if ($i ~ /^per_code=/) { v = $i; sub("per_code=", "", v); sub("ns", "", v) }
        t[part[1] "/" part[2]] = v
    }
    END {
        split("sweep_necklaces:raw_sweep mark_non_lyndon:raw_marking", pairs, " ")
        for (p in pairs) {
            split(pairs[p], both, ":")
            for (n = 16; n <= 24; n += 4)
                printf "  %-16s n = %d: %.2f\n", both[1], n, t[both[1] "/" n] / t[both[2] "/" n]
        }
    }' "$results"
echo
sh "$here/compare_programs.sh" "$build"
