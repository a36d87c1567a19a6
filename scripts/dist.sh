#!/bin/sh
# make dist: the release tarball necklaces-VERSION.tar.gz of the last commit,
# in the folder given (build/). The same commit gives the same bytes every
# time: git's order of the files, owner and group 0, modes 0644 and 0755
# whatever the umask, the commit's time on every file, and gzip without a
# name or a time of its own, and its SHA-256 checksum beside it. VERSION is
# the commit's own (scripts/version.sh). Beside the commit's files, the RPM build
# recipe of that version.
set -eu
source=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "${1:-$source/build}"
folder=$(cd "${1:-$source/build}" && pwd)
if ! sh "$source/scripts/own_checkout.sh" "$source" || ! git -C "$source" rev-parse --verify -q HEAD >/dev/null; then
    echo "make dist: $source is not a git checkout with a commit, and a release is made of one" >&2
    exit 1
fi
# A release's name for a tree that is no longer the release's is refused.
sh "$source/scripts/release_check.sh" "$source"
# The commit's tree, as the tarball holds it, gives its version
# (scripts/version.sh: a release's, or a pre-release's where its NEWS opens
# with work not yet released) and the RPM build recipe (scripts/rpm_recipe.sh), which
# the tarball holds too, in packaging/. Both are the commit's alone, whatever
# date the user gives this build.
unset SOURCE_DATE_EPOCH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tree" "$work/packaging"
git -C "$source" archive --format=tar HEAD | tar -C "$work/tree" -xf -
version=$(sh "$work/tree/scripts/version.sh" "$work/tree")
name=necklaces-$version.tar.gz
set --
if [ -f "$work/tree/packaging/necklaces.rpm.in" ]; then
    recipe=$work/packaging/$(sh "$work/tree/scripts/rpm_recipe.sh" --file-name)
    sh "$work/tree/scripts/rpm_recipe.sh" "$work/tree" >"$recipe"
    set -- "--prefix=necklaces-$version/packaging/" "--add-file=$recipe"
fi
git -C "$source" -c tar.umask=0022 archive --format=tar "$@" --prefix="necklaces-$version/" HEAD |
    gzip -9n >"$folder/$name.part"
mv "$folder/$name.part" "$folder/$name"
# Its checksum, for sha256sum -c in the folder of the two.
(cd "$folder" && sha256sum "$name" >"$name.sha256")
[ -z "$(git -C "$source" status --porcelain --untracked-files=no)" ] ||
    echo "make dist: the tarball holds the last commit; the changes not committed are not in it" >&2
echo "The release: $folder/$name (its checksum: $name.sha256)"
