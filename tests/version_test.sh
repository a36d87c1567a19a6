#!/bin/sh
# The version is written once, in CMakeLists.txt's project() (given as $1):
# the Debian changelog's newest entry and NEWS.md's newest release agree
# with it. (The metadata's release takes it from the build.)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
status=0
changelog=$(sed -n '1s/^necklaces (\([^)]*\)).*/\1/p' "$root/packaging/changelog")
[ "$changelog" = "$1" ] || { echo "packaging/changelog's newest entry is $changelog, project() says $1"; status=1; }
news=$(sed -n 's/^## \([0-9][0-9.]*\) .*/\1/p' "$root/NEWS.md" | head -n 1)
[ "$news" = "$1" ] || { echo "NEWS.md's newest release is ${news:-none}, project() says $1"; status=1; }
exit $status
