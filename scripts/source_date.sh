#!/bin/sh
# Prints the time that stands for the build's (SOURCE_DATE_EPOCH, in seconds
# since 1970) for the sources in the folder given (the project's by
# default): the user's SOURCE_DATE_EPOCH where it is set; in the project's
# own git checkout, its last commit's time; in a release tarball, the time of
# the commit it was made of, which git archive writes into
# packaging/commit-time. Never the history of a git work tree that merely
# holds the sources (scripts/own_checkout.sh). Sources that are neither (a
# copy of a checkout, a checkout without a commit) take their changelog's
# time.
set -eu
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "$SOURCE_DATE_EPOCH"
elif sh "$root/scripts/own_checkout.sh" "$root" && last=$(git -C "$root" log -1 --format=%ct 2>/dev/null); then
    echo "$last"
else
    recorded=$(cat "$root/packaging/commit-time")
    case $recorded in
    "" | *[!0-9]*) stat -c %Y "$root/packaging/changelog" ;;
    *) echo "$recorded" ;;
    esac
fi
