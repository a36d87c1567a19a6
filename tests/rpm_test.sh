#!/bin/sh
# make rpm, from a clone of the last commit: rpmbuild -ta on make dist's
# tarball gives the binary and the source RPM, of the tree's version, and
# rpmlint finds no error in them (make rpm fails on one). The binary RPM
# holds every program and its manual page, the users' documentation with
# the licence marked as such, the desktop files, the licence and the
# homepage in its header, and nothing of Debian's packaging. $1: the
# build's programs.txt, $2: the version, $3: the homepage.
set -eu
programs=$1 version=$2 homepage=$3
root=$(cd "$(dirname "$0")/.." && pwd)
for tool in rpmbuild rpmlint git; do
    command -v $tool >/dev/null 2>&1 ||
        { echo "skipped: $tool is not installed (make test installs it)"; exit 77; }
done
sh "$root/scripts/own_checkout.sh" "$root" && git -C "$root" rev-parse --verify -q HEAD >/dev/null ||
    { echo "skipped: the sources are not a git checkout with a commit, so there is no commit to clone"; exit 77; }
status=0
fail() { echo "$*"; status=1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git -C "$root" log -1 --format='built from commit %h, %s'
git clone -q "$root" "$work/one"
sh "$work/one/scripts/rpm.sh" "$work/out" >"$work/said" 2>&1 || { cat "$work/said"; echo "make rpm failed"; exit 1; }
binary=$(echo "$work/out/necklaces-$version-1".*.rpm | tr ' ' '\n' | grep -v '\.src\.rpm$' || true)
source_rpm=$work/out/necklaces-$version-1.src.rpm
[ -f "$binary" ] && [ -f "$source_rpm" ] || { cat "$work/said"; fail "no binary and source RPM of $version"; exit 1; }

[ "$(rpm -qp --qf '%{LICENSE} %{URL}' "$binary")" = "MIT $homepage" ] ||
    fail "the RPM's licence and URL: $(rpm -qp --qf '%{LICENSE} %{URL}' "$binary")"
rpm -qpl "$binary" >"$work/files"
while read -r kind program _; do
    grep -qx "/usr/bin/$program" "$work/files" || fail "the RPM lacks /usr/bin/$program"
    grep -q "^/usr/share/man/man1/$program\.1" "$work/files" || fail "the RPM lacks $program's manual page"
    if [ "$kind" = gallery ]; then
        grep -q "^/usr/share/applications/.*\.$program\.desktop$" "$work/files" || fail "the RPM lacks $program's entry"
    fi
done <"$programs"
grep -q '^/usr/share/metainfo/.*\.metainfo\.xml$' "$work/files" || fail "the RPM lacks the AppStream metadata"
rpm -qpL "$binary" | grep -q '/LICENSE$' || fail "the RPM marks no licence file: $(rpm -qpL "$binary")"
rpm -qpd "$binary" | grep -q '/README.md$' || fail "the RPM marks no README as documentation"
! grep -i 'debian\|/copyright$\|changelog\.gz$\|building\.md\|testing\.md' "$work/files" ||
    fail "the RPM holds the files above, of Debian's packaging or the developers'"
rpm -qpl "$source_rpm" | sort | tr '\n' ' ' >"$work/sources"
[ "$(cat "$work/sources")" = "necklaces-$version.tar.gz $(sh "$root/scripts/rpm_recipe.sh" --file-name) " ] ||
    fail "the source RPM holds: $(cat "$work/sources")"
exit $status
