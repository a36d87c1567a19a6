#!/bin/sh
# The golden output of each console program that the build lists
# (programs.txt, given) is what make_console_goldens.py derives by brute
# force, byte for byte.
set -eu
golden=$(cd "$(dirname "$0")/golden" && pwd)
derived=$(mktemp -d)
trap 'rm -rf "$derived"' EXIT
python3 "$golden/make_console_goldens.py" "$derived" "$1"
status=0
for program in $(sed -n 's/^console \([^ ]*\) .*/\1/p' "$1"); do
    if [ ! -f "$golden/$program.txt" ]; then
        echo "no golden output for $program: make_console_goldens.py writes it"
        status=1
    else
        cmp "$derived/$program.txt" "$golden/$program.txt" || status=1
    fi
done
exit $status
