#!/bin/sh
# Prints the Debian changelog of the sources in the folder given (the
# project's by default): packaging/changelog's releases, and atop them, for
# a tree whose NEWS.md opens with work not yet released, an entry for the
# pre-release version that its package bears (scripts/version.sh), dated
# with the time that stands for the build's (scripts/source_date.sh).
set -eu
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
version=$(sh "$root/scripts/version.sh" "$root")
case $version in
*~dev)
    released=$(sed -n '1s/^necklaces (\([^)]*\)).*/\1/p' "$root/packaging/changelog")
    date=$(LC_ALL=C date -u -d "@$(sh "$root/scripts/source_date.sh" "$root")" -R)
    printf 'necklaces (%s) unstable; urgency=medium\n\n' "$version"
    printf '  * Not yet released: the work since %s, as NEWS.md lists it.\n\n' "$released"
    printf ' -- The necklaces developers <necklaces@example.org>  %s\n\n' "$date"
    ;;
esac
cat "$root/packaging/changelog"
