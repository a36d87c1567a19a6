#!/bin/sh
# The facts that prose repeats hold to where they are written once: every
# relative link of the README, CONTRIBUTING.md and docs/ leads to a file of
# the checkout; the README's first screen shows a gallery and the two
# commands, and CONTRIBUTING.md holds what a newcomer looks for; the README
# shows every program of the build's list
# (programs.txt, given as $1); and each manual page's one-line description
# is its program's summary (programs/facts.cmake).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
status=0
fail() { echo "$*"; status=1; }

for page in "$root/README.md" "$root/CONTRIBUTING.md" "$root"/docs/*.md; do
    folder=$(dirname "$page")
    # The target of each [text](target) that is no address and no anchor
    # alone, without its anchor.
    for target in $(grep -o '](\([^)#][^)]*\))' "$page" | sed 's/^](//; s/)$//; s/#.*//' |
        grep -v '^[a-z][a-z]*:'); do
        [ -e "$folder/$target" ] || fail "${page#"$root"/} links to $target, which is not there"
    done
done

first_screen=$(head -n 40 "$root/README.md")
for wanted in '![' '    make run ' '    make test ' 'make web && make serve'; do
    case $first_screen in *"$wanted"*) ;; *) fail "the README's first 40 lines lack $wanted" ;; esac
done
for topic in 'ctest --preset ci -R' 'make update-golden' 'programs/facts.cmake' 'make format' 'make tidy' \
    'duplicate' '72 characters' 'Where each concern lives'; do
    grep -qF -- "$topic" "$root/CONTRIBUTING.md" || fail "CONTRIBUTING.md says nothing of $topic"
done

while read -r kind program waits; do
    grep -q "^\*\*\`$program\`\*\*" "$root/README.md" ||
        fail "the README has no paragraph on $program (a $kind program of the build's list)"
    summary=$(sed -n "s/^set(NECKLACES_SUMMARY_$program \"\(.*\)\")$/\1/p" "$root/programs/facts.cmake")
    description=$(sed -n 's/^\.Nd //p' "$root/man/$program.1")
    [ -n "$summary" ] || fail "programs/facts.cmake has no summary of $program"
    [ "$description" = "$summary" ] ||
        fail "man/$program.1 describes it as \"$description\"; its summary is \"$summary\""
    : "$waits"
done <"$1"
exit $status
