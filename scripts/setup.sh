#!/bin/sh
# Installs the Debian packages that the build, the tests and `make run` need,
# when any of them is missing; silent when all are there.
set -eu

packages="g++ cmake make libgtest-dev libbenchmark-dev libsdl1.2-dev libpng-dev \
xvfb xdotool x11-apps libx11-dev libsdl2-2.0-0 valgrind clang-format clang-tidy \
dpkg-dev file lintian mandoc debootstrap hyperfine emscripten chromium"
# Node.js and npm, for the browser tests' client, unless a node of its own is
# there already (one from another source brings its npm with it).
command -v node >/dev/null 2>&1 || packages="$packages nodejs"
command -v npm >/dev/null 2>&1 || packages="$packages npm"

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing the missing packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
    sudo=""
else
    sudo="sudo"
fi
$sudo apt-get update -qq
# shellcheck disable=SC2086 # one word per package
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
