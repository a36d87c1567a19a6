#!/bin/sh
# french_test.sh WEB_DIR DESKTOP_DIR: every French text the build writes, as
# French is printed: the pages (their text, labels, descriptions and the
# scripts' messages), the French manifest, the desktop entries' [fr] keys and
# the metadata's xml:lang="fr" elements. No straight apostrophe or quote
# (’ and « »), a no-break space (U+00A0) before a colon and inside « », a
# narrow one (U+202F) before ; ! ?. Each fault is named with its file and
# text. Without the pages (make web builds them; make test-platform and a
# distribution's build do not) only the desktop's files are read, and the
# test says so and skips; make test's browser tests fail without the pages.
set -eu
web=$1
desktop=$2
if [ ! -f "$web/index.fr.html" ]; then
    skip=yes
    set --
else
    skip=no
    set -- "$web"/*.fr.html "$web/manifest.fr.webmanifest" "$web/loading.js" "$web/necklaces.js" "$web/offline.js"
fi
# shellcheck disable=SC2016 # Perl's own variables.
perl -CSD -Mutf8 -e '
use strict;
my $faults = 0;
sub check {
    my ($file, $text) = @_;
    $text =~ s/[ \t\r\n]+/ /g;
    my @faults;
    push @faults, "a straight apostrophe" if $text =~ /\x27/;
    push @faults, "a straight quote" if $text =~ /"/;
    push @faults, "a colon without U+00A0 before it" if $text =~ /(?<!\x{a0}):(?=[ \n]|$)/;
    push @faults, "; ! or ? without U+202F before it" if $text =~ /(?<!\x{202f})[;!?]/;
    push @faults, "« » without U+00A0 inside" if $text =~ /«(?!\x{a0})|(?<!\x{a0})»/;
    for my $fault (@faults) {
        print "$file: $fault: $text\n";
        ++$faults;
    }
}
for my $file (@ARGV) {
    open(my $in, "<", $file) or die "$file: $!\n";
    local $/;
    my $all = <$in>;
    my @texts;
    if ($file =~ /\.html$/) {
        # Words, not code: the style, the scripts, the names and the
        # programs’ own output (samp) left out; the policy is no words.
        $all =~ s{<(style|script|code|samp)\b[^>]*>.*?</\1>}{ }gs;
        $all =~ s{<meta http-equiv[^>]*>}{}g;
        push @texts, $1 while $all =~ /\b(?:alt|title|aria-label|content)="([^"]*)"/g;
        $all =~ s/<[^>]*>/\n/g;
        push @texts, grep { /\S/ } split /\n/, $all;
    } elsif ($file =~ /\.webmanifest$/) {
        push @texts, $1 while $all =~ /"(?:name|short_name|description|label)": "([^"]*)"/g;
    } elsif ($file =~ /\.js$/) {
        # The French messages: the strings of each script’s fr: { } of words.
        while ($all =~ /\bfr:\{(.*?)\}/gs) {
            my $words = $1;
            push @texts, $1 while $words =~ /"((?:[^"\\]|\\.)*)"/g;
        }
        # And a message chosen by the page’s language ("fr" ? French : ...).
        while ($all =~ /"fr"===[^?]*\?((?:[^:"]|"(?:[^"\\]|\\.)*")*):/g) {
            my $words = $1;
            push @texts, $1 while $words =~ /"((?:[^"\\]|\\.)*)"/g;
        }
    } elsif ($file =~ /\.desktop$/) {
        push @texts, $1 while $all =~ /^(?:Name|GenericName|Comment)\[fr\]=(.*)$/mg;
    } else {
        while ($all =~ /<(\w+) xml:lang="fr">(.*?)<\/\1>/gs) {
            push @texts, $2;
        }
    }
    die "$file: no French text found\n" unless @texts;
    check($file, $_) for @texts;
}
exit($faults ? 1 : 0);
' "$@" "$desktop"/*.desktop "$desktop"/*.metainfo.xml
if [ "$skip" = yes ]; then
    echo "skipped: the pages are not in $web (make web builds them); the desktop's files hold"
    exit 77
fi
