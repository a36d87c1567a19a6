#!/bin/sh
# Runs the suite's programs one after another, in the order of
# programs.txt in the build folder: the console programs on this
# terminal (press Enter where one waits; with standard input at end of file
# they run straight through), then the galleries, each in its window
# until a key is pressed or the window is closed. Without a display, each
# gallery runs on a private virtual display (xvfb-run, with a cookie of its
# own) instead: its final screen is saved as a PNG in the build folder and
# the key is pressed for the user.
set -eu
build=${1:-build}
bin=$build/bin

# xvfb-run makes its files in TMPDIR, and fails with mktemp's words where
# that names no folder.
if [ -z "${DISPLAY:-}" ] && [ -n "${TMPDIR:-}" ] && [ ! -d "$TMPDIR" ]; then
    echo "TMPDIR=$TMPDIR is not a folder: the virtual displays keep their files in /tmp instead" >&2
    TMPDIR=/tmp
    export TMPDIR
fi

status=0
# programs.txt comes on descriptor 3: standard input stays the user's.
while read -r kind program waits <&3; do
    printf '\n===== %s =====\n' "$program"
    if [ "$kind" = console ]; then
        case $waits in
        0) ;;
        1) echo "(it waits for Enter once, at the end: press Enter to go on)" ;;
        *) echo "(it waits for Enter $waits times: press Enter to go on each time)" ;;
        esac
        "$bin/$program" || status=1
        printf '\n'
    elif [ -n "${DISPLAY:-}" ]; then
        echo "(press a key in its window, or close it, to go on)"
        "$bin/$program" || status=1
    else
        xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -noreset -nolisten tcp" \
            sh "$(dirname "$0")/run_headless.sh" "$build" "$program" </dev/null || status=1
    fi
done 3<"$build/programs.txt"
exit $status
