#!/bin/sh
# Installs the browser tests' client, puppeteer-core, and axe-core into the
# folder given (build/browser-test), at the versions and checksums that
# tests/browser/package-lock.json records; npm checks the checksums. No
# browser is downloaded: the tests drive the system's Chromium and Firefox
# ESR. Does nothing when those versions are already there.
set -eu
folder=$1
source=$(dirname "$0")/../tests/browser
if [ -f "$folder/node_modules/puppeteer-core/package.json" ] &&
    cmp -s "$source/package-lock.json" "$folder/package-lock.json"; then
    exit 0
fi
mkdir -p "$folder"
cp "$source/package.json" "$source/package-lock.json" "$source/.npmrc" "$folder/"
(cd "$folder" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
