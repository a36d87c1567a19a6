#!/bin/sh
# make rpm: the RPMs of the last commit, binary and source, in the build
# folder given (build/), as a distribution builds them: make dist's tarball,
# then rpmbuild -ta on it (the RPM build recipe in its packaging/), then
# rpmlint on both, with the Fedora guidelines' settings
# (packaging/rpmlint.toml).
set -eu
source=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "${1:-$source/build}"
build=$(cd "${1:-$source/build}" && pwd)
for tool in rpmbuild rpmlint; do
    command -v $tool >/dev/null ||
        { echo "make rpm: $tool is not installed (Debian's rpm and rpmlint packages)" >&2; exit 1; }
done
release=$(sh "$source/scripts/dist.sh" "$build" | sed -n 's/^The release: \(.*\) (its checksum.*/\1/p')
# Debian's rpm has no database of the system's packages, which would hold
# the build's dependencies: there, rpmbuild does not ask for them.
nodeps=""
rpm -q rpm >/dev/null 2>&1 || nodeps=--nodeps
# rpmbuild's tarball and its own folders in a temporary folder, since rpm
# takes no path with spaces; its log in the build folder.
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
cp "$release" "$top/"
rpmbuild -ta $nodeps --define "_topdir $top" "$top/${release##*/}" >"$build/rpm-build.log" 2>&1 || {
    tail -n 40 "$build/rpm-build.log"
    echo "make rpm: rpmbuild failed (the log's end above; all of it in $build/rpm-build.log)" >&2
    exit 1
}
# The binary RPM and the source one (not the debug information's, which
# some rpm configurations add).
rm -f "$build"/necklaces-*.rpm
cp "$top"/RPMS/*/necklaces-[0-9]*.rpm "$top"/SRPMS/necklaces-*.src.rpm "$build/"
rpmlint -c "$source/packaging/rpmlint.toml" "$build"/necklaces-*.rpm
echo "The RPMs: $(cd "$build" && ls necklaces-*.rpm | tr '\n' ' ')"
