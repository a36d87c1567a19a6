#!/bin/sh
# make run installs what building and running need, and nothing of what
# only the tests, the browser build or the benchmarks use; and docs/building.md's
# table names each set's packages as setup.sh has them.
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
# docs/building.md's row of each make command names, in backquotes after its
# colon, the packages its set adds to the sets it builds on (the build set's
# own, for make); the test set's Node.js and npm only where no node is
# installed.
readme=$(dirname "$0")/../docs/building.md
for set in build run web bench package rpm platform test; do
    case $set in
    build) command="" builds_on="" ;;
    platform) command="test-platform" builds_on="run package" ;;
    rpm) command=rpm builds_on="package" ;;
    test) command="test" builds_on="run web bench package rpm platform" ;;
    *) command=$set builds_on="build" ;;
    esac
    row=$(grep -F "| \`make${command:+ $command}\`" "$readme" | head -n 1)
    listed=$(printf '%s\n' "${row##*:}" | grep -o '`[^`]*`' | tr -d '`' | sort)
    wanted=$(sh "$setup" --list "$set" | sort)
    if [ -n "$builds_on" ]; then
        before=$(for other in $builds_on; do sh "$setup" --list "$other"; done | sort -u)
        wanted=$(printf '%s\n' "$wanted" | grep -vxF "$before" || true)
    fi
    if [ "$set" = test ]; then
        listed=$(printf '%s\n' "$listed" | grep -vx 'nodejs\|npm')
        wanted=$(printf '%s\n' "$wanted" | grep -vx 'nodejs\|npm' || true)
    fi
    if [ "$listed" != "$wanted" ]; then
        echo "docs/building.md's row for make${command:+ $command} names: $(echo $listed); setup.sh has: $(echo $wanted)"
        status=1
    fi
done
exit $status
