#!/bin/sh
# Installs the Debian packages that a make command needs, when any of them is
# missing; silent when all are there. The sets, each adding to what build
# needs:
#   build  the compiler, CMake, Ninja, SDL 1.2, libpng and librsvg (the icon);
#   run    and the headless run's virtual display (Xvfb, xauth, xdotool, xwd);
#   web    and Emscripten, terser (the scripts) and openssl (the policy's hashes);
#   bench  and Google Benchmark and hyperfine;
#   package and dpkg-dev;
#   platform and what the tests of make test-platform use (real windows,
#          Wayland, the package);
#   test   and everything the tests use.
# A package this system does not have is named and left out. For all but
# platform and test that is a failure; the tests that need such a package skip,
# saying so, and its name is kept in build/not-packaged.txt for them.
# `setup.sh --list SET` prints the set's packages and installs nothing.
set -eu
list_only=no
if [ "${1:-}" = --list ]; then
    list_only=yes
    shift
fi
set_name=${1:-build}
build=${2:-build}

build_set="g++ cmake ninja-build make libsdl1.2-dev libpng-dev librsvg2-bin"
run_set="$build_set xvfb xauth xdotool x11-apps"
web_set="$build_set emscripten terser openssl"
bench_set="$build_set libbenchmark-dev hyperfine"
package_set="$build_set dpkg-dev file"
rpm_set="$package_set rpm rpmlint desktop-file-utils appstream git"
platform_set="$run_set $package_set libgtest-dev libx11-dev libxres-dev libsdl2-2.0-0 libsdl1.2-compat sway grim wtype lintian \
desktop-file-utils appstream appstream-compose librsvg2-common mandoc devscripts debhelper build-essential git python3"
test_set="$platform_set $web_set $bench_set rpm rpmlint valgrind clang-format clang-tidy debootstrap poppler-utils chromium chromium-sandbox \
firefox-esr"
# (chromium-sandbox: Debian's setuid sandbox, for Chromium where user
# namespaces are not allowed, as in a chroot.)
# Node.js and npm run the browser tests' client, unless a node of its own is
# there already (one from another source brings its npm with it).
command -v node >/dev/null 2>&1 || test_set="$test_set nodejs"
command -v npm >/dev/null 2>&1 || test_set="$test_set npm"

case $set_name in
build) packages=$build_set ;;
run) packages=$run_set ;;
web) packages=$web_set ;;
bench) packages=$bench_set ;;
package) packages=$package_set ;;
rpm) packages=$rpm_set ;;
platform) packages=$platform_set ;;
test) packages=$test_set ;;
*) echo "setup.sh: no package set '$set_name' (build, run, web, bench, package, rpm, platform or test)" >&2; exit 2 ;;
esac
if [ "$list_only" = yes ]; then
    printf '%s\n' $packages
    exit 0
fi
mkdir -p "$build"

installed() {
    dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null | grep -q '^install ok installed$'
}
missing=""
for package in $packages; do
    installed "$package" || case " $missing " in *" $package "*) ;; *) missing="$missing $package" ;; esac
done
case $set_name in platform | test) : >"$build/not-packaged.txt" ;; esac
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=""
else
    sudo="sudo"
fi
echo "Installing what make $set_name needs:$missing"
$sudo apt-get update -qq
available=""
absent=""
# A package counts as packaged when apt has a version of it to install: a name
# that the archive knows only from other packages' relations (testing's
# libsdl1.2-compat, now part of libsdl1.2debian) has none.
for package in $missing; do
    candidate=$(apt-cache policy "$package" 2>/dev/null | sed -n 's/^ *Candidate: *//p')
    if [ -n "$candidate" ] && [ "$candidate" != "(none)" ]; then
        available="$available $package"
    else
        absent="$absent $package"
    fi
done
if [ -n "$available" ]; then
    # shellcheck disable=SC2086 # one word per package
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $available \
        >"$build/apt.log" 2>&1 || { cat "$build/apt.log" >&2; exit 1; }
fi
[ -z "$absent" ] && exit 0
case $set_name in
platform | test)
    echo "Not packaged for this system, left out:$absent (the tests that need them skip, saying so)"
    echo "$absent" >"$build/not-packaged.txt"
    exit 0
    ;;
esac
echo "make $set_name needs$absent, which this system does not package" >&2
exit 1
