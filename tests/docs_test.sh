#!/bin/sh
# The facts that prose repeats hold to where they are written once: every
# relative link of the README, CONTRIBUTING.md and docs/ leads to a file of
# the checkout; the README's first screen shows a gallery and the two
# commands, and CONTRIBUTING.md holds what a newcomer looks for; the README
# shows every program of the build's list
# (programs.txt, given as $1); each manual page's one-line description
# is its program's summary (programs/facts.cmake); and the counts of
# programs that the prose spells out are the list's.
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
    description=""
    if [ -f "$root/man/$program.1" ]; then
        description=$(sed -n 's/^\.Nd //p' "$root/man/$program.1")
    else
        fail "there is no manual page man/$program.1 for $program (a $kind program of the build's list)"
    fi
    [ -n "$summary" ] || fail "programs/facts.cmake has no summary of $program"
    [ "$description" = "$summary" ] ||
        fail "man/$program.1 describes it as \"$description\"; its summary is \"$summary\""
    : "$waits"
done <"$1"

# Wherever prose counts the programs in words ("Seven small programs", "four
# console programs", "three galleries draw"), the count is the build's list's:
# every program, the console ones or the galleries. (NEWS.md and the
# changelog tell of releases as they were, and keep their counts.)
programs=$(grep -c . "$1")
consoles=$(grep -c '^console ' "$1")
galleries=$(grep -c '^gallery ' "$1")
english="zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen"
french="zéro un deux trois quatre cinq six sept huit neuf dix onze douze treize quatorze quinze"
# The number that word $1 spells, in English or in French; none for another word.
number_of() {
    n=0
    for word in $english; do
        [ "$word" = "$1" ] && { echo $n; return; }
        n=$((n + 1))
    done
    n=0
    for word in $french; do
        [ "$word" = "$1" ] && { echo $n; return; }
        n=$((n + 1))
    done
}
words=$(echo "$english $french" | tr ' ' '|')
for page in README.md CONTRIBUTING.md docs/*.md man/*.1 web/words.cmake tests/offline_test.sh; do
    [ -f "$root/$page" ] || continue
    grep -noiE "(^|[^a-z])($words) (small programs|petits programmes|console programs|programmes console|galleries draw|galeries dessinent)" \
        "$root/$page" | tr 'A-Z' 'a-z' | while IFS=: read -r line phrase; do
        phrase=$(echo "$phrase" | sed 's/^[^a-zé]*//')
        word=${phrase%% *}
        case $phrase in
        *console*) wanted=$consoles what="console programs" ;;
        *galler* | *galer*) wanted=$galleries what="galleries" ;;
        *) wanted=$programs what="programs" ;;
        esac
        [ "$(number_of "$word")" = "$wanted" ] ||
            echo "$page:$line says \"$phrase\"; the build's list (programs/facts.cmake) has $wanted $what"
    done
done >"${TMPDIR:-/tmp}/docs-counts.$$"
if [ -s "${TMPDIR:-/tmp}/docs-counts.$$" ]; then
    cat "${TMPDIR:-/tmp}/docs-counts.$$"
    status=1
fi
rm -f "${TMPDIR:-/tmp}/docs-counts.$$"
# The README's opening says how many count and how many draw.
grep -qi "$(echo $english | cut -d' ' -f$((consoles + 1))) count and list them on the console, \
$(echo $english | cut -d' ' -f$((galleries + 1))) draw them" "$root/README.md" ||
    fail "README.md:4 does not say \"$consoles count and list them on the console, $galleries draw them\" in words, as the build's list (programs/facts.cmake) has them"
exit $status
