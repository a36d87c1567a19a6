#!/bin/sh
# Prints the version of the tree in the folder given (the project's by
# default). Where NEWS.md names its newest release first, that release's
# version, project()'s in CMakeLists.txt. Where it opens with work not yet
# released, the next minor version marked as a pre-release, in a form that
# dpkg orders before that release and after the last one: 1.1.0 gives
# 1.2.0~dev. So no tarball or package of unreleased work bears a release's
# name.
set -eu
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
version=$(sed -n 's/^project(necklaces VERSION \([0-9][0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "version.sh: no version in CMakeLists.txt's project()" >&2; exit 1; }
newest=$(sed -n 's/^## //p' "$root/NEWS.md" | head -n 1)
case $newest in
"Not yet released")
    echo "$version" | awk -F. '{ printf "%d.%d.0~dev\n", $1, $2 + 1 }'
    ;;
*)
    echo "$version"
    ;;
esac
