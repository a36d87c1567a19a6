#!/bin/sh
# make test-fresh: the README's commands on brand-new minimal Debian systems,
# as a new user meets them. For each release (NECKLACES_FRESH_RELEASES, of
# bookworm, trixie, forky and bookworm-i386) it unpacks a minimal system
# (debootstrap --variant=minbase with git, make, sudo and the certificate
# authorities; the base images are kept in build/fresh/), then
#   - installs the package that `make package` built here with apt-get, and
#     runs the console programs from /usr/bin and `man count_necklaces`
#     (where the system is of this machine's architecture);
#   - in a second fresh system, makes an ordinary user with passwordless
#     sudo, clones this checkout into that user's home (for bookworm, into a
#     folder whose path has spaces and an accent, as a user's may), and runs
#     `make run </dev/null`, then `make test`, as that user.
# Prints one line per release: each command's time and how many packages it
# installed; the whole output is kept in build/fresh/<release>.log. Needs
# root, debootstrap and mounts of /proc and /dev; where the machine cannot
# make a chroot, says why and does nothing. NECKLACES_DEBIAN_MIRROR names
# the mirror, which is otherwise the one this machine's apt uses.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cache=$root/build/fresh
releases=${NECKLACES_FRESH_RELEASES:-bookworm trixie forky bookworm-i386}
host_arch=$(dpkg --print-architecture)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/build/CMakeCache.txt" 2>/dev/null || true)
package=$root/build/necklaces_${version}_$host_arch.deb

skip() {
    echo "test-fresh: skipped: $*"
    exit 0
}
[ "$(id -u)" -eq 0 ] || skip "making a chroot needs root"
command -v debootstrap >/dev/null || skip "debootstrap is not installed"

# The mirror of this machine's apt sources, where debootstrap needs one named.
mirror=${NECKLACES_DEBIAN_MIRROR:-$(
    { sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null
      sed -n 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\) .*/\2/p' /etc/apt/sources.list 2>/dev/null; } |
        grep -v security | head -n 1
)}

mounted=""
unmount_all() {
    for point in $mounted; do
        umount -R "$point" 2>/dev/null || umount -lR "$point" 2>/dev/null || true
    done
    mounted=""
}
trap unmount_all EXIT INT TERM

# A release's suite, architecture and debootstrap script: testing is served
# by the script for sid.
suite_of() { echo "${1%-*}"; }
arch_of() { case $1 in *-*) echo "${1#*-}" ;; *) echo "$host_arch" ;; esac; }
script_of() { case $(suite_of "$1") in forky) echo sid ;; *) suite_of "$1" ;; esac; }

# A new system in folder $2 from the base image of release $1, with /proc and
# /dev mounted and the network's name service.
fresh_system() {
    release=$1
    system=$2
    image=$cache/$release.tar
    if [ ! -s "$image" ]; then
        base=$cache/$release.base
        rm -rf --one-file-system "$base"
        debootstrap --arch="$(arch_of "$release")" --variant=minbase --include=git,make,ca-certificates,sudo \
            "$(suite_of "$release")" "$base" "$mirror" "/usr/share/debootstrap/scripts/$(script_of "$release")" \
            >"$cache/$release.debootstrap.log" 2>&1 ||
            { echo "debootstrap of $release failed (build/fresh/$release.debootstrap.log)"; return 1; }
        tar -C "$base" -cf "$image.part" . && mv "$image.part" "$image"
        rm -rf --one-file-system "$base"
    fi
    # Called as a condition, where set -e does not act: each step says.
    rm -rf --one-file-system "$system" || return 1
    mkdir -p "$system" || return 1
    tar -C "$system" -xf "$image" || return 1
    cp /etc/resolv.conf "$system/etc/resolv.conf" || return 1
    # A snapshot of testing may carry a Release file past its Valid-Until
    # date, which the archive renews daily; a stable release's stays valid.
    if [ "$(suite_of "$release")" = forky ]; then
        echo 'Acquire::Check-Valid-Until "false";' >"$system/etc/apt/apt.conf.d/99snapshot-of-testing"
    fi
    # The certificate authorities this machine adds to Debian's (a network
    # that inspects TLS has one of its own) go along, as they would on any
    # machine of that network.
    if ls /usr/local/share/ca-certificates/*.crt >/dev/null 2>&1; then
        cp /usr/local/share/ca-certificates/*.crt "$system/usr/local/share/ca-certificates/"
        chroot "$system" update-ca-certificates >/dev/null 2>&1
    fi
    mount -t proc proc "$system/proc" || return 1
    mounted="$mounted $system/proc"
    mount --rbind /dev "$system/dev" || return 1
    mounted="$mounted $system/dev"
    mount --make-rslave "$system/dev" || return 1
}

# Runs the shell script $3 in system $1 as user $2, with no standard input.
in_system() {
    home=/root
    [ "$2" = root ] || home=/home/$2
    chroot --userspec="$2:$2" "$1" /usr/bin/env -i HOME="$home" USER="$2" PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 CI=true NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt sh -c "$3" </dev/null
}

# The clone's folder in the user's home for release $1.
clone_of() { case $1 in bookworm) echo "a folder with spaces/été/necklaces" ;; *) echo necklaces ;; esac; }

# As user $2 in system $1, runs make $3 in the clone; prints its time in
# seconds and the packages it installed, or FAILED.
timed_make() {
    before=$(chroot "$1" dpkg-query -W -f='${Status}\n' | grep -c '^install ok installed')
    started=$(date +%s)
    if in_system "$1" "$2" "cd ~/'$clone' && make $3" >>"$log" 2>&1; then
        after=$(chroot "$1" dpkg-query -W -f='${Status}\n' | grep -c '^install ok installed')
        echo "passed in $(($(date +%s) - started)) s, $((after - before)) packages installed"
    else
        echo "FAILED after $(($(date +%s) - started)) s"
    fi
}

mkdir -p "$cache"
# Can this machine make a chroot at all? A try on a scratch folder says.
probe=$(mktemp -d "$cache/probe.XXXXXX")
mkdir "$probe/proc"
if ! mount -t proc proc "$probe/proc" 2>"$probe.log"; then
    rmdir "$probe/proc" "$probe"
    skip "cannot mount /proc for a chroot here: $(cat "$probe.log")"
fi
umount "$probe/proc"
rmdir "$probe/proc" "$probe"
rm -f "$probe.log"

status=0
for release in $releases; do
    log=$cache/$release.log
    : >"$log"
    installed="not tried: the package built here is for $host_arch"
    if [ "$(arch_of "$release")" = "$host_arch" ]; then
        installed="FAILED (no $package: run make package first)"
        [ -f "$package" ] || status=1
    fi
    if [ "$(arch_of "$release")" = "$host_arch" ] && [ -f "$package" ]; then
        system=$cache/$release-package
        if fresh_system "$release" "$system" >>"$log" 2>&1; then
            cp "$package" "$system/srv/"
            # Each console program from /usr/bin against its golden output.
            mkdir -p "$system/srv/golden"
            cp "$root"/tests/golden/*.txt "$system/srv/golden/"
            cut -d' ' -f1,2 "$root/build/programs.txt" >"$system/srv/programs.txt"
            if in_system "$system" root '
                set -e
                apt-get update -qq
                DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /srv/necklaces_*.deb man-db
                grep "^console " /srv/programs.txt | while read -r kind program; do
                    /usr/bin/$program </dev/null >/tmp/$program.out
                    cmp /tmp/$program.out /srv/golden/$program.txt
                done
                ldd /usr/bin/gallery_necklaces | grep -q "libSDL-1.2.so.0 => /"
                man count_necklaces | grep -q count_necklaces' >>"$log" 2>&1; then
                installed="installed with apt, console programs exact, man page shown"
            else
                installed="FAILED"
                status=1
            fi
        else
            installed="FAILED (no fresh system)"
            status=1
        fi
        unmount_all
        rm -rf --one-file-system "$system"
    fi

    run_result="FAILED (no fresh system)"
    test_result="not tried"
    system=$cache/$release-clone
    clone=$(clone_of "$release")
    if fresh_system "$release" "$system" >>"$log" 2>&1 &&
        chroot "$system" useradd --create-home --shell /bin/sh tester >>"$log" 2>&1 &&
        echo 'tester ALL=(ALL) NOPASSWD: ALL' >"$system/etc/sudoers.d/tester" &&
        git clone -q "$root" "$system/home/tester/$clone" >>"$log" 2>&1 &&
        chroot "$system" chown -R tester:tester /home/tester; then
        run_result=$(timed_make "$system" tester "run")
        test_result=$(timed_make "$system" tester "test")
    fi
    case "$run_result $test_result $installed" in *FAILED*) status=1 ;; esac
    unmount_all
    rm -rf --one-file-system "$system"
    debian=$(tar -xOf "$cache/$release.tar" ./etc/debian_version 2>/dev/null || echo "?")
    echo "Debian $debian ($release), fresh minimal system, as a user with sudo, in ~/$clone: make run $run_result; make test $test_result; package: $installed (build/fresh/$release.log)"
done
exit $status
