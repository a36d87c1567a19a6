#!/bin/sh
# The version is written once, in CMakeLists.txt's project() (given as $1),
# and a tree's tarball and package bear $2, what scripts/version.sh makes of
# it: the Debian changelog's newest entry is project()'s, and NEWS.md opens
# either with that release, dated as the changelog dates it, or with work
# not yet released, which bears the next version marked as a pre-release.
# Then the rule itself, on trees of its own: what version.sh gives, how dpkg
# orders it, and what make dist names its tarball and checksum.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
status=0
fail() { echo "$*"; status=1; }

changelog=$(sed -n '1s/^necklaces (\([^)]*\)).*/\1/p' "$root/packaging/changelog")
[ "$changelog" = "$1" ] || fail "packaging/changelog's newest entry is $changelog, project() says $1"
newest=$(sed -n 's/^## //p' "$root/NEWS.md" | head -n 1)
if [ "$newest" = "Not yet released" ]; then
    case $2 in *~dev) ;; *) fail "NEWS.md opens with work not yet released, but the tree's version is $2" ;; esac
else
    date=$(sed -n 's/^ -- .*  [A-Z][a-z][a-z], \([0-9]*\) \([A-Z][a-z][a-z]\) \([0-9]*\) .*/\1 \2 \3/p' \
        "$root/packaging/changelog" | head -n 1)
    date=$(LC_ALL=C date -u -d "$date" +%F)
    [ "$newest" = "$1 ($date)" ] ||
        fail "NEWS.md's newest heading is \"$newest\"; project() and the changelog say \"$1 ($date)\""
    [ "$2" = "$1" ] || fail "a released tree bears $2, not its release's version $1"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree() { # folder, project()'s version, NEWS.md's first heading
    mkdir -p "$work/$1/scripts"
    cp "$root/scripts/version.sh" "$root/scripts/dist.sh" "$work/$1/scripts/"
    echo "project(necklaces VERSION $2 DESCRIPTION \"x\"" >"$work/$1/CMakeLists.txt"
    printf '# News\n\n## %s\n\n- a change\n\n## 1.0.0 (2026-12-22)\n' "$3" >"$work/$1/NEWS.md"
}
for case in "1.1.0|1.1.0 (2026-12-25)|1.1.0" "1.1.0|Not yet released|1.2.0~dev" "2.9.3|Not yet released|2.10.0~dev"; do
    IFS='|' read -r project heading expected <<CASE
$case
CASE
    tree rule "$project" "$heading"
    got=$(sh "$work/rule/scripts/version.sh" "$work/rule")
    [ "$got" = "$expected" ] || fail "project() $project, NEWS.md opening \"$heading\": version $got, not $expected"
done
dpkg --compare-versions 1.1.0 lt 1.2.0~dev && dpkg --compare-versions 1.2.0~dev lt 1.2.0 ||
    fail "dpkg does not order 1.1.0 < 1.2.0~dev < 1.2.0"

if command -v git >/dev/null; then
    for case in "Not yet released|1.2.0~dev" "1.1.0 (2026-12-25)|1.1.0"; do
        heading=${case%|*}
        expected=${case#*|}
        rm -rf "$work/dist"
        tree dist 1.1.0 "$heading"
        git -C "$work/dist" init -q
        git -C "$work/dist" add -A
        git -C "$work/dist" -c user.name=t -c user.email=t@example.org commit -qm tree
        sh "$work/dist/scripts/dist.sh" "$work/dist/build" >/dev/null
        (cd "$work/dist/build" && ls) >"$work/listed"
        printf 'necklaces-%s.tar.gz\nnecklaces-%s.tar.gz.sha256\n' "$expected" "$expected" | cmp -s - "$work/listed" ||
            fail "make dist of a tree opening \"$heading\" wrote $(tr '\n' ' ' <"$work/listed")"
        (cd "$work/dist/build" && sha256sum -c --quiet "necklaces-$expected.tar.gz.sha256") ||
            fail "sha256sum -c does not accept make dist's checksum"
    done
else
    echo "no git here: make dist's names were not tried"
fi
exit $status
