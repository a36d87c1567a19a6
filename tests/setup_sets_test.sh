#!/bin/sh
# make run installs what building and running need, and nothing of what
# only the tests, the browser build or the benchmarks use.
set -eu
setup=$(dirname "$0")/../scripts/setup.sh
status=0
for set in build run; do
    for package in $(sh "$setup" --list "$set"); do
        case $package in
        chromium* | firefox* | emscripten | nodejs | npm | clang* | lintian | valgrind | debootstrap | \
            hyperfine | devscripts | libgtest-dev | libbenchmark-dev)
            echo "the $set set holds $package, which only the tests, the browser build or the benchmarks use"
            status=1
            ;;
        esac
    done
done
for package in g++ cmake libsdl1.2-dev xvfb xauth xdotool x11-apps; do
    sh "$setup" --list run | grep -qx "$package" || { echo "the run set lacks $package"; status=1; }
done
exit $status
