#!/bin/sh
# make web: the programs as WebAssembly, built by the distribution's
# Emscripten from the same CMake tree, with their pages, into build/web/.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
# Emscripten keeps the system libraries it builds in a cache. A frozen cache
# (Debian's) comes filled and is used as it is, read-only. Any other is
# filled as the build goes: the user's own where it can be made or written,
# one in the build folder where it cannot.
if [ "$(em-config FROZEN_CACHE)" != True ]; then
    cache=$(em-config CACHE)
    if ! { mkdir -p "$cache" 2>/dev/null && [ -w "$cache" ]; }; then
        export EM_CACHE="$PWD/$build/emscripten-cache"
    fi
fi
# Debian's Emscripten needs node-acorn, which Debian's node finds by itself
# and any other node finds here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# The host's compiler flags (a distribution's hardening, say) are for native
# code; WebAssembly gets Emscripten's own.
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS
emcmake cmake -S . -B "$build/web-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DNECKLACES_WEB_DIR="$PWD/$build/web" >/dev/null
cmake --build "$build/web-build"
echo "The pages are in $build/web/; make serve shows them."
