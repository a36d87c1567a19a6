#!/bin/sh
# Runs after every other test (CTest's fixture clean-up): fails when a process
# that a test started is still there. Each test runs with
# NECKLACES_TEST_RUN=$1 in its environment, and what it starts inherits it;
# this check does not, so it does not find itself.
set -eu
marker="NECKLACES_TEST_RUN=$1"
survivors() {
    for environ in /proc/[0-9]*/environ; do
        if { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "$marker"; then
            pid=${environ#/proc/}
            echo "${pid%/environ}"
        fi
    done
}
# A process killed a moment ago may take a moment to go.
for _ in 1 2 3 4 5 6 7 8 9 10; do
    left=$(survivors)
    [ -z "$left" ] && exit 0
    sleep 0.5
done
echo "processes the tests started are still running:"
for pid in $left; do
    printf '  %s: %s\n' "$pid" "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
done
exit 1
