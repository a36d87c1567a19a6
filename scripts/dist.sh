#!/bin/sh
# make dist: the release tarball necklaces-VERSION.tar.gz of the last commit,
# in the folder given (build/). The same commit gives the same bytes every
# time: git's order of the files, owner and group 0, modes 0644 and 0755
# whatever the umask, the commit's time on every file, and gzip without a
# name or a time of its own. VERSION is project()'s in CMakeLists.txt.
set -eu
source=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "${1:-$source/build}"
folder=$(cd "${1:-$source/build}" && pwd)
if ! git -C "$source" rev-parse --verify -q HEAD >/dev/null; then
    echo "make dist: $source is not a git checkout with a commit, and a release is made of one" >&2
    exit 1
fi
version=$(sed -n 's/^project(necklaces VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
[ -n "$version" ] || { echo "make dist: no version in CMakeLists.txt's project()" >&2; exit 1; }
tarball=$folder/necklaces-$version.tar.gz
git -C "$source" -c tar.umask=0022 archive --format=tar --prefix="necklaces-$version/" HEAD |
    gzip -9n >"$tarball.part"
mv "$tarball.part" "$tarball"
[ -z "$(git -C "$source" status --porcelain --untracked-files=no)" ] ||
    echo "make dist: the tarball holds the last commit; the changes not committed are not in it" >&2
echo "The release: $tarball"
