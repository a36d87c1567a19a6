#!/bin/sh
# make update-golden: runs the galleries' flows in process with
# NECKLACES_UPDATE_GOLDEN=1, which rewrites every golden picture that differs
# from what the build now draws and names it; then the README's copies of the
# pictures follow. Review the changed pictures by eye before committing them.
set -eu
build=${1:-build}
cd "$(dirname "$0")/.."
NECKLACES_UPDATE_GOLDEN=1 ctest --test-dir "$build" -R '^gallery_flow_test\.' -V |
    grep -E ': updated |tests passed|tests failed' || true
for picture in tests/golden/gallery_*.png; do
    cmp -s "$picture" "docs/$(basename "$picture")" || { cp "$picture" docs/; echo "copied $picture to docs/"; }
done
git status --short tests/golden docs
