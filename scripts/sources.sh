#!/bin/sh
# Prints the project's C++ sources, a path a line, for make format and make
# format-check: in its own git checkout, the files git tracks; anywhere else
# (a release unpacked on its own, or inside another project's checkout), the
# files below the project's folder but those of any build folder in it, which
# CMake marks with its CMakeCache.txt (build/, obj/, debhelper's obj-*).
set -eu
cd "$(dirname "$0")/.."
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
    git ls-files '*.cpp' '*.hpp'
else
    find . -type d \( -name .git -o -exec test -e '{}/CMakeCache.txt' ';' \) -prune -o \
        -type f \( -name '*.cpp' -o -name '*.hpp' \) -print | sed 's|^\./||' | LC_ALL=C sort
fi
