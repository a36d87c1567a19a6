#!/bin/sh
# One version, one content: where the last commit's NEWS.md opens with a
# release's heading, the last commit's files (what make dist puts in the
# tarball) must be those of the commit that wrote that heading. A change
# after it opens a "Not yet released" section, and so bears the next
# pre-release's version, or is itself the next release. For the git
# checkout of the sources in the folder given (the project's by default).
set -eu
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
newest=$(git -C "$root" show HEAD:NEWS.md | sed -n 's/^## //p' | head -n 1)
[ "$newest" != "Not yet released" ] || exit 0
release=$(git -C "$root" log -1 --format=%H -S"## $newest" HEAD -- NEWS.md)
[ -n "$release" ] || { echo "release check: no commit wrote NEWS.md's heading \"$newest\"" >&2; exit 1; }
changed=$(git -C "$root" diff --name-only "$release" HEAD)
[ -z "$changed" ] || {
    echo "release check: NEWS.md names release \"$newest\", but these files changed since its commit" \
        "$(git -C "$root" log -1 --format=%h "$release"):" $changed >&2
    echo "open a \"## Not yet released\" section atop NEWS.md (the version becomes a pre-release's)," \
        "or release the tree as the next version" >&2
    exit 1
}
