#!/bin/sh
# Runs the suite's seven programs one after another: the four console
# programs on this terminal (press Enter where one waits; with standard input
# at end of file they run straight through), then the three galleries, each
# in its window until a key is pressed or the window is closed. Without a
# display, each gallery runs on a private virtual display instead: its final
# screen is saved as a PNG under the build folder and the key is pressed for
# the user.
set -u
build=${1:-build}
bin=$build/bin
status=0

for program in count_necklaces list_lyndon count_anagrams count_lyndon; do
    printf '\n===== %s =====\n' "$program"
    "$bin/$program" || status=1
    printf '\n'
done

# The window of process $1 on the current display, once its picture has
# settled (two screenshots in a row alike).
settled_window() {
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -n 1)
    [ -n "$window" ] || return 1
    previous=""
    tries=0
    while [ $tries -lt 50 ]; do
        current=$(xwd -silent -id "$window" | cksum)
        [ "$current" = "$previous" ] && break
        previous=$current
        tries=$((tries + 1))
        sleep 0.2
    done
    echo "$window"
}

run_headless() {
    program=$1
    shots=$build/run
    mkdir -p "$shots"
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$display_file" 2>/dev/null &
    xvfb=$!
    tries=0
    while [ ! -s "$display_file" ] && [ $tries -lt 100 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    display=":$(cat "$display_file")"
    rm -f "$display_file"
    DISPLAY=$display SDL_VIDEODRIVER=x11 "$bin/$program" &
    pid=$!
    if window=$(DISPLAY=$display settled_window "$pid"); then
        DISPLAY=$display xwd -silent -id "$window" | "$build/tests/xwd_to_png" "$shots/$program.png"
        echo "$program: no display here, so it ran on a virtual one; its screen is in $shots/$program.png"
        DISPLAY=$display xdotool keydown --window "$window" space 2>/dev/null
    else
        echo "$program: its window did not appear" >&2
        kill "$pid"
    fi
    wait "$pid" || status=1
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null
}

for program in gallery_necklaces gallery_lyndon gallery_balanced; do
    printf '\n===== %s =====\n' "$program"
    if [ -n "${DISPLAY:-}" ]; then
        echo "(press a key in its window, or close it, to go on)"
        "$bin/$program" || status=1
    else
        run_headless "$program"
    fi
done
exit $status
