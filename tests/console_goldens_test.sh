#!/bin/sh
# The console programs' golden output is what make_console_goldens.py derives
# by brute force, byte for byte.
set -eu
golden=$(cd "$(dirname "$0")/golden" && pwd)
derived=$(mktemp -d)
trap 'rm -rf "$derived"' EXIT
python3 "$golden/make_console_goldens.py" "$derived"
status=0
for file in "$golden"/*.txt; do
    cmp "$derived/$(basename "$file")" "$file" || status=1
done
exit $status
