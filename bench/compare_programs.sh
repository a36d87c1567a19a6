#!/bin/sh
# list_lyndon against an empty C program, in one hyperfine run that
# alternates the two: standard input at end of file, standard output to a
# pipe. hyperfine's summary gives the ratio.
set -eu
build=${1:-build}
command -v hyperfine >/dev/null || { echo "compare_programs: hyperfine is not installed" >&2; exit 1; }
hyperfine --shell=none --output=pipe --warmup 100 --runs 1000 --style basic \
    --command-name empty "$build/bench/empty" \
    --command-name list_lyndon "$build/bin/list_lyndon" </dev/null
