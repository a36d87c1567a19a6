#!/bin/sh
# make package: the Debian package of the programs, in the build folder
# given (build/), built as Debian builds its own packages: with the flags of
# dpkg-buildflags and every hardening feature. It is reproducible: the same
# commit gives the same .deb, byte for byte, whatever the folder, the time,
# the umask, the time zone or the language of the build.
set -eu
source=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "${1:-$source/build}"
build=$(cd "${1:-$source/build}" && pwd)
umask 022
export LC_ALL=C.UTF-8 TZ=UTC
# The time of the last commit stands for the build's, from the project's own
# history only (scripts/source_date.sh).
SOURCE_DATE_EPOCH=$(sh "$source/scripts/source_date.sh" "$source")
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
# Where the compiler has them, control-flow protection flags that this
# release's dpkg-buildflags may not give yet. (The build's folder is left out
# of the debug information by NECKLACES_MAP_SOURCE_PATH.)
protection=""
case " $CXXFLAGS " in
*" -fcf-protection"*) ;;
*) echo 'int main() {}' | c++ -fcf-protection -x c++ -o /dev/null - 2>/dev/null && protection=-fcf-protection ;;
esac
export CFLAGS="$CFLAGS $protection" CXXFLAGS="$CXXFLAGS $protection"
# The maintainer the package names: NECKLACES_MAINTAINER="Name <address>",
# or the suite's own.
cmake -S "$source" -B "$build/package" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DNECKLACES_BUILD_EXTRAS=OFF \
    -DNECKLACES_MAP_SOURCE_PATH=ON ${NECKLACES_MAINTAINER:+"-DNECKLACES_MAINTAINER=$NECKLACES_MAINTAINER"} \
    --fresh >/dev/null
cmake --build "$build/package"
(cd "$build/package" && cpack -G DEB -B "$build/package/deb" >/dev/null)
cp "$build/package/deb/"necklaces_*.deb "$build/"
echo "The package: $(cd "$build" && ls necklaces_*.deb)"
