#!/bin/sh
# browser_test: the pages of the browser build in the system's Chromium.
# Where a part is missing, says which and exits 77, CTest's skip; under
# `make test` (NECKLACES_REQUIRE_PARTS=1) that is a failure instead, unless
# the system does not package the part (NECKLACES_NOT_PACKAGED).
set -eu
missing=""
required=no
check() { # what, the package that brings it, then the command that finds it
    what=$1
    package=$2
    shift 2
    "$@" >/dev/null 2>&1 && return 0
    case " ${NECKLACES_NOT_PACKAGED:-} " in
    *" $package "*) what="$what, not packaged for this system" ;;
    *) [ "${NECKLACES_REQUIRE_PARTS:-}" = 1 ] && required=yes ;;
    esac
    missing="$missing${missing:+, }$what"
}
check "node (nodejs)" nodejs command -v node
check "chromium (chromium)" chromium command -v "${CHROMIUM:-chromium}"
check "the browser client (make test installs it)" npm \
    test -f "$NECKLACES_BROWSER_CLIENT/node_modules/playwright-core/package.json"
check "the pages (make web builds them)" emscripten test -f "$NECKLACES_WEB_DIR/index.html"
if [ -n "$missing" ]; then
    if [ "$required" = yes ]; then
        echo "missing: $missing; make test installs and prepares these" >&2
        exit 1
    fi
    echo "skipped: missing $missing"
    exit 77
fi
exec node --test "$(dirname "$0")/pages_test.js"
