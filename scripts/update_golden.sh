#!/bin/sh
# make update-golden: runs the galleries' flows in process with
# NECKLACES_UPDATE_GOLDEN=1, which rewrites every golden picture that differs
# from what the build now draws and names it (the README shows them where
# they are). Review the changed pictures by eye before committing them.
set -eu
build=${1:-build}
cd "$(dirname "$0")/.."
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# --no-tests=error: a filter that matches no test is a failure, not a pass.
status=0
NECKLACES_UPDATE_GOLDEN=1 ctest --test-dir "$build" --no-tests=error -R '^gallery_flows_test\.gallery_' -V >"$log" 2>&1 ||
    status=$?
grep -E ': updated |tests passed|tests failed|No tests were found' "$log" || :
[ "$status" -eq 0 ] || { echo "update-golden: the flows did not pass (status $status): $log kept" >&2; trap - EXIT; exit 1; }
git status --short tests/golden
