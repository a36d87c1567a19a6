#!/bin/sh
# The Build-Depends line that docs/building.md gives a Debian maintainer holds to
# what lintian asks of one (no build-essential package, no alternative that
# debhelper would not use, a version where the build needs one) and to the
# build: cmake at the version the build requires, the build's own packages
# unmarked, and the tests' marked <!nocheck>.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
line=$(sed -n '/^    Build-Depends:/,/^$/p' "$root/docs/building.md" | sed 's/^    Build-Depends://' | tr '\n' ' ')
[ -n "$line" ] || { echo "docs/building.md gives no Build-Depends line"; exit 1; }
status=0
fail() { echo "$*"; status=1; }
setup=$root/scripts/setup.sh
build_set=$(sh "$setup" --list build)
test_set=$(sh "$setup" --list test)
cmake_needed=$(sed -n 's/^cmake_minimum_required(VERSION \([0-9.]*\)).*/\1/p' "$root/CMakeLists.txt")
printf '%s\n' "$line" | tr ',' '\n' | sed 's/^ *//; s/ *$//' | grep -v '^$' >"${TMPDIR:-/tmp}/build-depends.$$"
while read -r entry; do
    name=${entry%% *}
    case $entry in *"|"*) fail "an alternative debhelper does not use: $entry" ;; esac
    case $name in
    build-essential | gcc | g++ | make | libc6-dev | libc-dev | dpkg-dev)
        fail "a build-essential package, which lintian refuses to see named: $entry" ;;
    debhelper-compat) ;;
    cmake)
        [ "$entry" = "cmake (>= $cmake_needed)" ] || fail "the build needs cmake $cmake_needed: $entry" ;;
    *)
        case $entry in
        *"<!nocheck>")
            printf '%s\n' $test_set | grep -qx "$name" || fail "marked for the tests, but no test needs it: $entry"
            printf '%s\n' $build_set | grep -qx "$name" && fail "the build needs it, but it is marked <!nocheck>: $entry" ;;
        *)
            printf '%s\n' $build_set | grep -qx "$name" || fail "not the build's, so it wants <!nocheck>: $entry" ;;
        esac ;;
    esac
done <"${TMPDIR:-/tmp}/build-depends.$$"
rm -f "${TMPDIR:-/tmp}/build-depends.$$"
# Every package the build needs, but the compiler, make and Ninja, is there.
for package in $build_set; do
    case $package in g++ | make | ninja-build) continue ;; esac
    printf '%s\n' "$line" | tr ',' '\n' | grep -q "^ *$package\( \|$\)" || fail "the build needs $package"
done
exit $status
