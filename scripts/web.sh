#!/bin/sh
# make web: the seven programs as WebAssembly, built by the distribution's
# Emscripten from the same CMake tree, with their pages, into build/web/.
set -eu
cd "$(dirname "$0")/.."
# Emscripten keeps the system libraries it builds in a cache; where the
# distribution's cannot be written (a user who is not root), one in build/.
if [ ! -w "$(em-config CACHE)" ]; then
    export EM_CACHE="$PWD/build/emscripten-cache"
fi
# Debian's Emscripten needs node-acorn, which Debian's node finds by itself
# and any other node finds here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emcmake cmake -S . -B build/web-build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/web-build -j "$(nproc)"
echo "The pages are in build/web/; make serve shows them."
