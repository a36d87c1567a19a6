#!/bin/sh
# browser_test ENGINE: the pages of the browser build in the system's
# Chromium (chromium) or Firefox ESR (firefox); CTest runs one test an
# engine, side by side. run.sh lighthouse: Lighthouse's audit of the pages,
# in Chromium. Where a part is missing, says which and exits 77,
# CTest's skip; under `make test` (NECKLACES_REQUIRE_PARTS=1) that is a
# failure instead, unless the system does not package the part
# (NECKLACES_NOT_PACKAGED).
set -eu
engine=${1:?"usage: run.sh chromium|firefox|lighthouse"}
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
    return 1
}
runnable=yes
check "node (nodejs)" nodejs command -v node || runnable=no
check "the browser client (make test installs it)" npm \
    test -f "$NECKLACES_BROWSER_CLIENT/node_modules/puppeteer-core/package.json" || runnable=no
if [ "$engine" = lighthouse ]; then
    check "Lighthouse (make test-lighthouse installs it)" npm \
        test -f "$NECKLACES_LIGHTHOUSE_CLIENT/node_modules/lighthouse/package.json" || runnable=no
fi
check "the pages (make web builds them)" emscripten test -f "$NECKLACES_WEB_DIR/index.html" || runnable=no
# pdftotext reads the printed page's text; without it that one case is left out.
PDFTOTEXT=""
if check "pdftotext (poppler-utils)" poppler-utils command -v pdftotext; then
    PDFTOTEXT=$(command -v pdftotext)
fi
# The engine's browser: its package and its command (CHROMIUM or FIREFOX).
case $engine in
chromium | lighthouse) package=chromium browser=${CHROMIUM:-chromium} ;;
firefox) package=firefox-esr browser=${FIREFOX:-firefox-esr} ;;
*) echo "run.sh: no engine '$engine' (chromium, firefox or lighthouse)" >&2; exit 2 ;;
esac
check "$package ($package)" "$package" command -v "$browser" || runnable=no
browser=$(command -v "$browser" || true)
case $engine in chromium | lighthouse) CHROMIUM=$browser ;; firefox) FIREFOX=$browser ;; esac
if [ "$required" = yes ]; then
    echo "missing: $missing; make test installs and prepares these" >&2
    exit 1
fi
if [ "$runnable" = no ]; then
    echo "skipped: missing $missing"
    exit 77
fi
[ -z "$missing" ] || echo "left out: $missing"
export CHROMIUM FIREFOX PDFTOTEXT NECKLACES_ENGINES="$engine"
if [ "$engine" = lighthouse ]; then
    exec node --test "$(dirname "$0")/lighthouse_test.js"
fi
exec node --test "$(dirname "$0")/pages_test.js"
