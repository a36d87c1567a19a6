#!/bin/sh
# The version is written once, in CMakeLists.txt's project() (given as $1),
# and a tree's tarball and package bear $2, what scripts/version.sh makes of
# it: the Debian changelog's newest entry is project()'s, and NEWS.md opens
# either with that release, dated as the changelog dates it, or with work
# not yet released, which bears the next version marked as a pre-release.
# In the project's git checkout, the last commit's files are those of the
# release that NEWS.md names first, if it names one (scripts/release_check.sh).
# Then the rules themselves, on trees of their own: what version.sh gives, how
# dpkg orders it, what make dist names its tarball and checksum, and when it
# refuses a release's name.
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

if sh "$root/scripts/own_checkout.sh" "$root" && git -C "$root" rev-parse --verify -q HEAD >/dev/null; then
    sh "$root/scripts/release_check.sh" "$root" || fail "the last commit bears a release's name with another content"
else
    echo "not a git checkout of its own with a commit: whether its last commit is the release NEWS.md names" \
        "was not checked"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree() { # folder, project()'s version, NEWS.md's first heading
    mkdir -p "$work/$1/scripts"
    for script in version dist own_checkout release_check; do cp "$root/scripts/$script.sh" "$work/$1/scripts/"; done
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
if command -v rpm >/dev/null; then
    order=$(rpm --eval '%{lua: print(rpm.vercmp("1.1.0", "1.2.0~dev") .. " " .. rpm.vercmp("1.2.0~dev", "1.2.0"))}')
    [ "$order" = "-1 -1" ] || fail "rpm does not order 1.1.0 < 1.2.0~dev < 1.2.0: $order"
fi

if command -v git >/dev/null; then
    commit() { git -C "$work/$1" add -A && git -C "$work/$1" -c user.name=t -c user.email=t@example.org commit -qm "$2"; }
    for case in "Not yet released|1.2.0~dev" "1.1.0 (2026-12-25)|1.1.0"; do
        heading=${case%|*}
        expected=${case#*|}
        rm -rf "$work/dist"
        tree dist 1.1.0 "$heading"
        git -C "$work/dist" init -q
        commit dist tree
        sh "$work/dist/scripts/dist.sh" "$work/dist/build" >/dev/null
        (cd "$work/dist/build" && ls) >"$work/listed"
        printf 'necklaces-%s.tar.gz\nnecklaces-%s.tar.gz.sha256\n' "$expected" "$expected" | cmp -s - "$work/listed" ||
            fail "make dist of a tree opening \"$heading\" wrote $(tr '\n' ' ' <"$work/listed")"
        (cd "$work/dist/build" && sha256sum -c --quiet "necklaces-$expected.tar.gz.sha256") ||
            fail "sha256sum -c does not accept make dist's checksum"
    done

    # After the commit that released 1.1.0: what was committed since, and
    # whether make dist names a tarball (status 0) or refuses (1).
    opened() { sed -i "0,/^## /s/^## /## $1\n\n- more\n\n## /" "$work/release/NEWS.md"; }
    for case in "nothing|0|:" \
        "a change|1|echo '# more' >>CMakeLists.txt" \
        "a change of NEWS.md alone|1|echo '- more' >>NEWS.md" \
        "a change under Not yet released|0|echo '# more' >>CMakeLists.txt && opened 'Not yet released'" \
        "a change, then Not yet released|0|echo '# more' >>CMakeLists.txt && commit release more && opened 'Not yet released'" \
        "a change released as 1.2.0|0|echo '# more' >>CMakeLists.txt && opened '1.2.0 (2027-01-02)'"; do
        IFS='|' read -r since expected edit <<CASE
$case
CASE
        rm -rf "$work/release"
        tree release 1.1.0 "1.1.0 (2026-12-25)"
        git -C "$work/release" init -q
        commit release "Release 1.1.0"
        (cd "$work/release" && eval "$edit")
        commit release since >/dev/null || true
        got=0
        sh "$work/release/scripts/dist.sh" "$work/release/build" >"$work/said" 2>&1 || got=1
        [ "$got" = "$expected" ] || fail "make dist after 1.1.0's commit with $since since: status $got: $(cat "$work/said")"
        if [ "$got" = 1 ] && [ -e "$work/release/build/necklaces-1.1.0.tar.gz" ]; then
            fail "make dist refused a tree with $since since 1.1.0 but wrote its tarball"
        fi
    done

    # Sources inside another's work tree are no checkout to release.
    tree release/inside 1.1.0 "1.1.0 (2026-12-25)"
    commit release inside
    sh "$work/release/inside/scripts/dist.sh" "$work/release/inside/build" >"$work/said" 2>&1 &&
        fail "make dist released sources that lie inside another's git work tree"
    grep -q "not a git checkout" "$work/said" || fail "make dist inside another's work tree said: $(cat "$work/said")"
else
    echo "no git here: make dist's names and refusals were not tried"
fi
exit $status
