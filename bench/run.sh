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
    --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 \
    --benchmark_out="$results" --benchmark_out_format=csv
echo
echo "library over raw loop, medians per code:"
# The CSV, after a few lines about the machine, has a header naming the
# columns; per_code is a counter of words_bench's own, in seconds.
awk -F, '
    /^name,/ { for (i = 1; i <= NF; ++i) if ($i == "\"per_code\"") column = i; next }
    $1 ~ /_median"$/ { name = $1; gsub(/"|_median/, "", name); per_code[name] = $column }
    END {
        if (!column) { print "no per_code column in the results" > "/dev/stderr"; exit 1 }
        split("sweep_necklaces:raw_sweep mark_non_lyndon:raw_marking", pairs, " ")
        for (p = 1; p <= 2; ++p) {
            split(pairs[p], both, ":")
            for (n = 16; n <= 24; n += 4)
                printf "  %-16s n = %d: %.2f\n", both[1], n, per_code[both[1] "/" n] / per_code[both[2] "/" n]
        }
    }' "$results"
echo
sh "$here/compare_programs.sh" "$build"
