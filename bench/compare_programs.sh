#!/bin/sh
# list_lyndon against an empty C program, standard input at end of file and
# standard output to a pipe. hyperfine times one command after the other, so
# the two take turns over ten rounds (in alternating order) and each round
# gives the ratio of the two median run times; the median of the ten is the
# figure to quote.
set -eu
build=${1:-build}
rounds=${NECKLACES_BENCH_ROUNDS:-10}
command -v hyperfine >/dev/null || { echo "compare_programs: hyperfine is not installed" >&2; exit 1; }
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

round=1
while [ "$round" -le "$rounds" ]; do
    if [ $((round % 2)) -eq 1 ]; then
        first="empty $build/bench/empty" second="list_lyndon $build/bin/list_lyndon"
    else
        first="list_lyndon $build/bin/list_lyndon" second="empty $build/bench/empty"
    fi
    # shellcheck disable=SC2086 # each holds a name and a path, split on purpose
    set -- $first $second
    if ! hyperfine --shell=none --output=pipe --warmup 20 --runs 200 --style none \
        --export-csv "$results/$round.csv" \
        --command-name "$1" "$2" --command-name "$3" "$4" </dev/null >/dev/null 2>"$results/$round.err"; then
        cat "$results/$round.err" >&2
        exit 1
    fi
    round=$((round + 1))
done

outliers=$(grep -l outliers "$results"/*.err | wc -l)
echo "hyperfine saw outliers (a busy machine) in $outliers of the rounds"
# Each CSV holds a header and one line per command: name, mean, stddev,
# median, ...
for r in $(seq "$rounds"); do cat "$results/$r.csv"; done | awk -F, '
    $1 == "empty" { empty[++e] = $4 }
    $1 == "list_lyndon" { lyndon[++l] = $4 }
    END {
        for (i = 1; i <= e; ++i) {
            ratio[i] = lyndon[i] / empty[i]
            printf "round %2d: empty %.2f ms, list_lyndon %.2f ms, ratio %.2f\n", i, empty[i] * 1000, lyndon[i] * 1000, ratio[i]
        }
        for (i = 2; i <= e; ++i)
            for (j = i; j > 1 && ratio[j - 1] > ratio[j]; --j) { t = ratio[j]; ratio[j] = ratio[j - 1]; ratio[j - 1] = t }
        median = (e % 2 == 1) ? ratio[(e + 1) / 2] : (ratio[e / 2] + ratio[e / 2 + 1]) / 2
        printf "list_lyndon over an empty C program: median ratio %.2f (%.2f to %.2f over %d rounds)\n", median, ratio[1], ratio[e], e
    }'
