#!/bin/sh
# make run, on a machine without a display: gallery $2 of build folder $1 on
# the virtual display that run.sh started for it (xvfb-run), its screen saved
# as a PNG in the build folder once it has settled (two screenshots in a row
# alike), then a key pressed for the user.
set -eu
build=$1
program=$2
shots=$build/run
"$build/bin/$program" &
pid=$!
# Its window bears its pid (_NET_WM_PID), where its SDL writes that right
# (the classic SDL 1.2 does not on 64-bit big-endian machines), and its name
# in its class (WM_CLASS): on this display of its own, either is its window.
window=$(timeout 20 xdotool search --sync --onlyvisible --any --pid "$pid" --classname "$program" 2>/dev/null |
    head -n 1) || true
if [ -z "$window" ]; then
    echo "$program: its window did not appear" >&2
    kill "$pid" 2>/dev/null || true
    wait "$pid" || true
    exit 1
fi
previous=""
for _ in $(seq 50); do
    current=$(xwd -silent -id "$window" | cksum)
    [ "$current" = "$previous" ] && break
    previous=$current
    sleep 0.2
done
mkdir -p "$shots"
xwd -silent -id "$window" | "$build/tools/xwd_to_png" "$shots/$program.png"
echo "$program: no display here, so it ran on a virtual one; its screen is in $shots/$program.png"
xdotool keydown --window "$window" space 2>/dev/null
wait "$pid"
