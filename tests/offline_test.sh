#!/bin/sh
# A distribution builds without a network, loopback too (pbuilder's and
# sbuild's default), and in a checkout that holds its build folder
# (debhelper's obj-<architecture>/): the core tests of the build given ($1)
# pass there as they pass here, run in a network namespace of their own
# (but no_process_left, which would see the processes of the tests that run
# beside this one).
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
folder=$root/obj-$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || uname -m)-offline-test
mkdir -p "$folder/CMakeFiles"
trap 'rm -rf "$folder"' EXIT
echo 'int main() { return 0; }' >"$folder/CMakeFiles/CMakeCXXCompilerId.cpp"
: >"$folder/CMakeCache.txt"
$offline sh -c 'ip -o link show up 2>/dev/null | grep -q . && { echo "the namespace has a network"; exit 1; }
    exec ctest --test-dir "$0" -L "^core$" -E "^no_process_left$" -j 2 --output-on-failure' "$build"
