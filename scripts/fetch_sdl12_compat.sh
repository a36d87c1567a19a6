#!/bin/sh
# Unpacks sdl12-compat (SDL 1.2 on top of SDL2, which newer distributions ship
# in place of the classic SDL 1.2) into the folder given, so that the tests can
# run the galleries on it with LD_LIBRARY_PATH. Installing the package would
# replace the classic SDL 1.2 that the suite builds against, so it is only
# downloaded and unpacked; the SDL2 runtime under it is an ordinary package
# that scripts/setup.sh installs. Does nothing when already unpacked.
set -eu
folder=$1
library=$folder/usr/lib/x86_64-linux-gnu/sdl12-compat/libSDL-1.2.so.0
[ -e "$library" ] && exit 0

download=$(mktemp -d)
trap 'rm -rf "$download"' EXIT
# apt-get download writes into the current folder, as the user _apt when it can.
chmod 777 "$download"
if ! (cd "$download" && apt-get download -qq libsdl1.2-compat 2>/dev/null); then
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    $sudo apt-get update -qq
    (cd "$download" && apt-get download -qq libsdl1.2-compat)
fi
mkdir -p "$folder"
dpkg -x "$download"/libsdl1.2-compat_*.deb "$folder"
[ -e "$library" ] || { echo "fetch_sdl12_compat: no $library in the package" >&2; exit 1; }
echo "sdl12-compat unpacked in $folder"
