#!/bin/sh
# make format and make format-check look at the project's own C++ sources and
# nothing else: a release unpacked inside another project's git checkout,
# with the README's obj/ and debhelper's obj-* build folders in it, lists
# what the checkout tracks, and not a file of the build folders.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd -P)
# The project's own checkout holds the list to compare with; a release
# unpacked on its own has none (CTest counts the exit status 77 as a skip).
if [ "$(git -C "$root" rev-parse --show-toplevel 2>/dev/null)" != "$root" ]; then
    echo "skipped: the sources are not a git checkout of their own, so there is no list to compare with"
    exit 77
fi
# In the checkout itself, the build folders of the README's CMake path and of
# debhelper (obj-<architecture>/) are git's to ignore, so that nothing they
# hold counts as the project's.
for built in build/x.cpp obj/x.cpp obj-x86_64-linux-gnu/CMakeFiles/CMakeCXXCompilerId.cpp; do
    git -C "$root" check-ignore -q --no-index "$built" ||
        { echo "git does not ignore $built, a build folder's file, in the checkout"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git init -q "$work/another-project"
release="$work/another-project/vendor/necklaces-1.0"
mkdir -p "$release"
# The project's files as they are now, those not yet committed too.
files() { git -C "$root" ls-files --cached --others --exclude-standard "$@" | while read -r file; do
    [ -f "$root/$file" ] && printf '%s\n' "$file"; done | LC_ALL=C sort -u; }
(cd "$root" && files | tar -cf - --no-recursion -T -) | tar -C "$release" -xf -
for folder in obj obj-x86_64-linux-gnu; do
    mkdir -p "$release/$folder/generated"
    : >"$release/$folder/CMakeCache.txt"
    echo 'int  generated ( ) ;' >"$release/$folder/generated/made.cpp"
done
expected=$(files '*.cpp' '*.hpp')
listed=$(sh "$release/scripts/sources.sh")
if [ "$listed" != "$expected" ]; then
    printf '%s\n' "$expected" >"$work/expected"
    echo "sources.sh in an unpacked release lists otherwise than the project has (< listed, > the project's):"
    printf '%s\n' "$listed" | diff - "$work/expected" || true
    exit 1
fi
