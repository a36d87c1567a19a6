#!/bin/sh
# make test-fresh: the README's commands on brand-new minimal Debian systems,
# as a new user meets them. For each release it unpacks a minimal system
# (debootstrap --variant=minbase with git and make; the base images are kept
# in build/fresh/), then
#   - installs the package that `make package` built here with apt-get, and
#     runs the console programs from /usr/bin and `man count_necklaces`;
#   - clones this checkout into a second fresh system and runs
#     `make test && make run </dev/null` there.
# Prints one line per release; the whole output of each is kept in
# build/fresh/<release>.log. Needs root, debootstrap and mounts of /proc and
# /dev; where the machine cannot make a chroot, says why and does nothing.
# NECKLACES_FRESH_RELEASES chooses the releases, NECKLACES_DEBIAN_MIRROR the
# mirror debootstrap uses (its own default otherwise).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cache=$root/build/fresh
releases=${NECKLACES_FRESH_RELEASES:-bookworm trixie}
package=$(ls "$root"/build/necklaces_*_amd64.deb 2>/dev/null | head -n 1)

skip() {
    echo "test-fresh: skipped: $*"
    exit 0
}
[ "$(id -u)" -eq 0 ] || skip "making a chroot needs root"
command -v debootstrap >/dev/null || skip "debootstrap is not installed"

mounted=""
unmount_all() {
    for point in $mounted; do
        umount -R "$point" 2>/dev/null || umount -lR "$point" 2>/dev/null
    done
    mounted=""
}
trap unmount_all EXIT INT TERM

# A new system in folder $2 from the base image of release $1, with /proc and
# /dev mounted and the network's name service.
fresh_system() {
    release=$1
    system=$2
    image=$cache/$release.tar
    if [ ! -s "$image" ]; then
        base=$cache/$release.base
        rm -rf --one-file-system "$base"
        # shellcheck disable=SC2086 # no mirror: debootstrap's own
        debootstrap --variant=minbase --include=git,make,ca-certificates "$release" "$base" \
            ${NECKLACES_DEBIAN_MIRROR:-} >"$cache/$release.debootstrap.log" 2>&1 ||
            { echo "debootstrap of $release failed (build/fresh/$release.debootstrap.log)"; return 1; }
        tar -C "$base" -cf "$image.part" . && mv "$image.part" "$image"
        rm -rf --one-file-system "$base"
    fi
    rm -rf --one-file-system "$system"
    mkdir -p "$system"
    tar -C "$system" -xf "$image"
    cp /etc/resolv.conf "$system/etc/resolv.conf"
    # The certificate authorities this machine adds to Debian's (a network
    # that inspects TLS has one of its own) go along, as they would on any
    # machine of that network.
    if ls /usr/local/share/ca-certificates/*.crt >/dev/null 2>&1; then
        cp /usr/local/share/ca-certificates/*.crt "$system/usr/local/share/ca-certificates/"
        chroot "$system" update-ca-certificates >/dev/null 2>&1
    fi
    mount -t proc proc "$system/proc" || return 1
    mounted="$mounted $system/proc"
    mount --rbind /dev "$system/dev" && mount --make-rslave "$system/dev" || return 1
    mounted="$mounted $system/dev"
}

# Runs the shell script $2 as root in system $1, with no standard input.
in_system() {
    chroot "$1" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 CI=true \
        NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt sh -c "$2" </dev/null
}

mkdir -p "$cache"
# Can this machine make a chroot at all? A try on a scratch folder says.
probe=$cache/probe
mkdir -p "$probe/proc"
if ! mount -t proc proc "$probe/proc" 2>"$cache/probe.log"; then
    skip "cannot mount /proc for a chroot here: $(cat "$cache/probe.log")"
fi
umount "$probe/proc"
rm -rf "$probe"

status=0
for release in $releases; do
    log=$cache/$release.log
    : >"$log"
    started=$(date +%s)
    installed="not tried (no build/necklaces_*.deb: run make package first)"
    if [ -n "$package" ]; then
        if fresh_system "$release" "$cache/$release-package" >>"$log" 2>&1; then
            cp "$package" "$cache/$release-package/srv/"
            # Each console program from /usr/bin against its golden output.
            mkdir -p "$cache/$release-package/srv/golden"
            cp "$root"/tests/golden/*.txt "$cache/$release-package/srv/golden/"
            if in_system "$cache/$release-package" '
                set -e
                apt-get update -qq
                DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /srv/necklaces_*.deb man-db
                for program in count_necklaces list_lyndon count_anagrams count_lyndon; do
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
        rm -rf --one-file-system "$cache/$release-package"
    fi

    commands="FAILED"
    if fresh_system "$release" "$cache/$release-clone" >>"$log" 2>&1 &&
        git clone -q "$root" "$cache/$release-clone/srv/necklaces" >>"$log" 2>&1 &&
        in_system "$cache/$release-clone" 'cd /srv/necklaces && make test && make run </dev/null' >>"$log" 2>&1; then
        commands="make test and make run passed"
    else
        status=1
    fi
    unmount_all
    rm -rf --one-file-system "$cache/$release-clone"
    version=$(tar -xOf "$cache/$release.tar" ./etc/debian_version 2>/dev/null || echo "?")
    minutes=$((($(date +%s) - started + 59) / 60))
    echo "Debian $version ($release), fresh minimal system: $commands; package: $installed ($minutes min; build/fresh/$release.log)"
done
exit $status
