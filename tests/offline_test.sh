#!/bin/sh
# A distribution builds without a network, loopback too (pbuilder's and
# sbuild's default), and in a checkout that holds its build folder
# (debhelper's obj-<architecture>/). In a network namespace of their own:
#   - the core tests of the build given ($1) pass, as they pass here, in a
#     checkout that holds a debhelper build folder;
#   - docs/building.md's debhelper recipe builds the package in a git
#     checkout of the sources, the core tests pass in its obj-<architecture>/,
#     and lintian finds nothing in the package, info and pedantic tags too.
# (no_process_left is left out: it would see the processes of the tests that
# run beside this one. The recipe's build runs without its own dh_auto_test,
# which would run every label, the slow ones too: the core tests stand for it.)
set -eu
build=$1
root=$(cd "$(dirname "$0")/.." && pwd)
# A namespace of its own needs root, or a user namespace that maps the user
# to root in it.
if unshare -n true 2>/dev/null; then
    offline="unshare -n"
elif unshare -rn true 2>/dev/null; then
    offline="unshare -rn"
else
    echo "skipped: this system lets this user make no network namespace (unshare -n, unshare -rn)"
    exit 77
fi
# What make test installs, a missing one is a failure there
# (NECKLACES_REQUIRE_PARTS), a skip anywhere else.
missing() {
    if [ "${NECKLACES_REQUIRE_PARTS:-}" = 1 ]; then
        echo "$1 is not installed, and make test installs it"
        exit 1
    fi
    echo "skipped: $1 is not installed (make test installs it)"
    exit 77
}
for tool in dpkg-buildpackage dh lintian; do
    command -v $tool >/dev/null 2>&1 || missing $tool
done
# dpkg-buildpackage's check of the build dependencies wants build-essential,
# which a brand-new system (a container, a CI runner) is without.
dpkg-query -W -f='${Status}\n' build-essential 2>/dev/null | grep -q '^install ok installed$' ||
    missing build-essential
architecture=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
work=$(mktemp -d)
folder=$root/obj-$architecture-offline-test
trap 'rm -rf "$work" "$folder"' EXIT
core_tests() {
    echo "ip -o link show up 2>/dev/null | grep -q . && { echo 'the namespace has a network'; exit 1; }
        exec ctest --test-dir '$1' -L '^core\$' -E '^no_process_left\$' -j 2 --output-on-failure"
}

# The plain CMake path, with a debhelper build folder beside it.
mkdir -p "$folder/CMakeFiles"
echo 'int main() { return 0; }' >"$folder/CMakeFiles/CMakeCXXCompilerId.cpp"
: >"$folder/CMakeCache.txt"
$offline sh -c "$(core_tests "$build")"

# The debhelper recipe, in a copy of the sources as they are now (those not
# yet committed too): in the project's own checkout, the files git lists;
# anywhere else (a release unpacked), the files there but build/ and the
# build folders, which CMake marks with its CMakeCache.txt. The copy is a git
# checkout, as a maintainer's is, where there is git.
source=$work/necklaces
mkdir -p "$source/debian/source"
files() {
    if command -v git >/dev/null 2>&1 && [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
        git ls-files --cached --others --exclude-standard
    else
        find . \( -path ./build -o -name .git -o -type d -exec test -e '{}/CMakeCache.txt' ';' \) -prune -o \
            -type f -print | sed 's|^\./||'
    fi
}
(cd "$root" && files | while read -r file; do
    [ -f "$file" ] && printf '%s\n' "$file"; done | tar -cf - --no-recursion -T -) | tar -C "$source" -xf -
if command -v git >/dev/null 2>&1; then
    git -C "$source" init -q
    git -C "$source" add -A
fi
# The indented block (blank lines in it too) that starts with the line given.
recipe() { awk -v first="    $1" 'index($0, first) == 1 { on = 1 } on && /^[^ ]/ { exit } on' "$root/docs/building.md" |
    sed 's/^    //'; }
{ printf '#!/usr/bin/make -f\n'; recipe 'export DEB_BUILD_MAINT_OPTIONS'; } >"$source/debian/rules"
chmod +x "$source/debian/rules"
grep -q 'dh \$@' "$source/debian/rules" || { echo "docs/building.md gives no debian/rules"; exit 1; }
{
    printf 'Source: necklaces\nSection: math\nPriority: optional\n'
    printf 'Maintainer: The necklaces developers <necklaces@example.org>\n'
    printf 'Rules-Requires-Root: no\nStandards-Version: 4.6.2\n'
    recipe 'Build-Depends:' | sed '/^$/d'
    printf '\nPackage: necklaces\nArchitecture: any\n'
    printf 'Depends: ${shlibs:Depends}, ${misc:Depends}\n'
    printf 'Description: binary necklaces, Lyndon words and two-letter anagrams\n'
    printf ' Four console programs count binary necklaces and Lyndon words, list\n'
    printf ' the Lyndon words and count two-letter anagrams; three galleries draw\n'
    printf ' necklaces, Lyndon words and balanced necklaces as rings of beads.\n'
} >"$source/debian/control"
(cd "$source" && eval "$(recipe 'sh scripts/changelog.sh')")
grep -q "^necklaces ($(sh "$root/scripts/version.sh")) " "$source/debian/changelog" ||
    { echo "docs/building.md's changelog does not open with the package's version"; exit 1; }
cp "$root/packaging/copyright" "$source/debian/copyright"
echo '3.0 (native)' >"$source/debian/source/format"
(cd "$source" && $offline sh -c 'ip -o link show up 2>/dev/null | grep -q . && { echo "the namespace has a network"; exit 1; }
    DEB_BUILD_OPTIONS="nocheck parallel=2" exec dpkg-buildpackage -us -uc -b' >"$work/build.log" 2>&1) ||
    { tail -40 "$work/build.log"; echo "the debhelper recipe failed offline (the log's end above)"; exit 1; }
# A distribution's build makes no pages: the tests that read them skip.
NECKLACES_REQUIRE_PARTS= $offline sh -c "$(core_tests "$source/obj-$architecture")"
# (lintian leaves files of its own in TMPDIR.)
TMPDIR=$work lintian -I --pedantic --fail-on error,warning,info,pedantic "$work"/necklaces_*.deb
