#!/bin/sh
# Unpacks sdl12-compat (SDL 1.2 on top of SDL2) into the folder given, so that
# the tests can run the galleries on it with LD_LIBRARY_PATH beside the
# classic SDL 1.2 that the system has. Installing the package would replace
# the classic one, so it is only downloaded and unpacked; the SDL2 runtime
# under it is an ordinary package that scripts/setup.sh installs.
#
# Where the system's own SDL 1.2 already is sdl12-compat (Debian 13 and on),
# there is no second implementation to fetch: the classic SDL 1.2 is not
# packaged there, and the tests run on the system's one alone.
set -eu
folder=$1
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
library=$folder/usr/lib/$multiarch/sdl12-compat/libSDL-1.2.so.0

source=$(dpkg-query -W -f='${source:Package}' libsdl1.2debian 2>/dev/null || true)
if [ "$source" = "sdl12-compat" ]; then
    echo "The classic SDL 1.2 is not packaged here; the system's SDL 1.2 is sdl12-compat, and the window tests run on it alone."
    exit 0
fi
[ -e "$library" ] && exit 0

download=$(mktemp -d)
trap 'rm -rf "$download"' EXIT
# apt-get download writes into the current folder, as apt's own user _apt
# when run by root: the folder is made that user's, and nobody else's.
if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then
    chown _apt "$download"
fi
chmod 700 "$download"
if ! (cd "$download" && apt-get download -qq libsdl1.2-compat 2>/dev/null); then
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    $sudo apt-get update -qq
    (cd "$download" && apt-get download -qq libsdl1.2-compat)
fi
mkdir -p "$folder"
dpkg -x "$download"/libsdl1.2-compat_*.deb "$folder"
[ -e "$library" ] || { echo "fetch_sdl12_compat: no $library in the package" >&2; exit 1; }
echo "sdl12-compat unpacked in $folder"
