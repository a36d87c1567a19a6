#!/bin/sh
# browser_client.sh FOLDER [CLIENT]: installs a client of the browser tests
# into FOLDER, at the versions and checksums that its package-lock.json
# records (npm checks the checksums): by default tests/browser's,
# puppeteer-core and axe-core (into build/ci/browser-test); with CLIENT
# lighthouse, tests/browser/lighthouse's, Lighthouse (into
# build/ci/lighthouse). No browser is downloaded: the tests drive the
# system's Chromium and Firefox ESR. Does nothing when those versions are
# already there (installed.json: the lock of the last install that ended
# well).
set -eu
folder=$1
source=$(dirname "$0")/../tests/browser${2:+/$2}
if cmp -s "$source/package-lock.json" "$folder/installed.json"; then
    exit 0
fi
mkdir -p "$folder"
cp "$source/package.json" "$source/package-lock.json" "$source/.npmrc" "$folder/"
rm -f "$folder/installed.json"
(cd "$folder" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
cp "$source/package-lock.json" "$folder/installed.json"
