#!/bin/sh
# Prints the RPM build recipe of the sources in the folder given (the project's
# by default), from packaging/necklaces.rpm.in: their version
# (scripts/version.sh), the homepage (packaging/addresses.cmake's) and the
# changelog (scripts/changelog.sh's entries, in RPM's form). make dist
# writes it into the tarball's packaging/, for rpmbuild -ta.
#
# `rpm_recipe.sh --file-name` prints the recipe's file name there instead:
# rpmbuild -ta takes the tarball's recipe by rpm's own extension.
set -eu
if [ "${1:-}" = --file-name ]; then
    echo necklaces.spec
    exit 0
fi
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
version=$(sh "$root/scripts/version.sh" "$root")
homepage=$(sed -n 's/^set(NECKLACES_HOMEPAGE "\([^"]*\)".*/\1/p' "$root/packaging/addresses.cmake")
sed -e "s|@VERSION@|$version|" -e "s|@HOMEPAGE@|$homepage|" "$root/packaging/necklaces.rpm.in"
# Each Debian entry, "necklaces (V) ...", its items and its trailer
# " -- Name <address>  Fri, 25 Dec 2026 12:00:00 +0000", as
# "* Fri Dec 25 2026 Name <address> - V-1" and its items.
sh "$root/scripts/changelog.sh" "$root" | awk '
    /^necklaces \(/ { version = substr($2, 2, length($2) - 2); items = ""; next }
    /^  \* / { items = items "- " substr($0, 5) "\n"; next }
    /^    / { items = items "  " substr($0, 5) "\n"; next }
    /^ -- / {
        split($0, trailer, "  ")
        split(trailer[2], date, " ")
        sub(/,$/, "", date[1])
        printf "%s* %s %s %s %s %s - %s-1\n%s", separator, date[1], date[3], date[2], date[4],
            substr(trailer[1], 5), version, items
        separator = "\n"
    }'
