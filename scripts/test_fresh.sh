#!/bin/sh
# make test-fresh: the README's commands on brand-new minimal Debian systems,
# as a new user meets them. The table of fresh systems in docs/testing.md
# says which systems (NECKLACES_FRESH_RELEASES chooses among bookworm, trixie, forky and
# bookworm-i386) and, for each, what runs there. For each it unpacks a
# minimal system (debootstrap --variant=minbase with git, make, sudo and the
# certificate authorities; the base images are kept in build/fresh/), then
#   - where the table says so, installs the package that `make package`
#     built here with apt-get, and runs the console programs from /usr/bin
#     and `man count_necklaces`;
#   - in a second fresh system, makes an ordinary user with passwordless
#     sudo, clones this checkout into that user's home (for bookworm, into a
#     folder whose path has spaces and an accent, as a user's may), and runs
#     the table's make commands as that user, with no standard input;
#   - then, where the table says so, in the same system: the package tests
#     as root, the release tarball built and tested outside git, and the
#     window tests without /dev/pts.
# The systems are made NECKLACES_FRESH_LANES (2) at a time. Prints the ten
# slowest tests of each release, then one line per release: each command's
# time and how many packages it installed, and the release's time in all,
# and under a failed one the tests that failed (or its log's tail); the whole
# output is kept in build/fresh/<release>.log. Needs root, debootstrap and
# mounts of /proc and /dev; where the machine cannot make a chroot, says why
# and does nothing. NECKLACES_DEBIAN_MIRROR names the mirror, which is otherwise the
# one this machine's apt uses.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cache=$root/build/fresh
# docs/testing.md's table of fresh systems, a row a release:
# | `bookworm` (...) | `make run </dev/null`, then `make test` | installed with apt |
table=$(sed -n '/^| system | as a user, from a fresh clone /,/^$/p' "$root/docs/testing.md" | grep '^| `')
row_of() { printf '%s\n' "$table" | grep "^| \`$1\` " | head -n 1; }
# The make commands of release $1's row, one a line: "run", "test".
commands_of() { row_of "$1" | cut -d'|' -f3 | grep -o '`make [^`<]*' | sed 's/^`make *//; s/ *$//'; }
# Whether release $1's row has the package installed with apt.
installs_package() { row_of "$1" | cut -d'|' -f4 | grep -q 'installed with apt'; }
# The surroundings that release $1's row tries in the same system after the
# user's commands, one a line: root, tarball, no-pts.
surroundings_of() {
    cases=$(row_of "$1" | cut -d'|' -f5)
    case $cases in *"as root"*) echo root ;; esac
    case $cases in *tarball*) echo tarball ;; esac
    case $cases in *"/dev/pts"*) echo no-pts ;; esac
}
releases=${NECKLACES_FRESH_RELEASES:-$(printf '%s\n' "$table" | cut -d'`' -f2)}
lanes=${NECKLACES_FRESH_LANES:-2}
host_arch=$(dpkg --print-architecture)
# What `make package` built, named with the tree's version (a pre-release's
# too, which project() does not hold).
version=$(sh "$root/scripts/version.sh" "$root")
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
    # dpkg need not wait for each file to reach the disk in a system that is
    # thrown away after the run.
    echo force-unsafe-io >"$system/etc/dpkg/dpkg.cfg.d/unsafe-io" || return 1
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

# How many packages system $1 has installed.
installed_count() { chroot "$1" dpkg-query -W -f='${Status}\n' | grep -c '^install ok installed'; }

# As user $2 in system $1, runs make $3 in the clone; prints its time in
# seconds and the packages it installed, or FAILED. make run starts a
# virtual display through xvfb-run, whose choice of a free display number
# sees only its own system's files while the systems share the abstract
# sockets of one network: one system at a time runs it.
timed_make() {
    before=$(installed_count "$1")
    started=$(date +%s)
    if [ "$3" = run ]; then
        exec 9>"$cache/make-run.lock"
        flock 9
    fi
    if in_system "$1" "$2" "cd ~/'$clone' && make $3" >>"$log" 2>&1 9>&-; then
        echo "make $3 passed in $(($(date +%s) - started)) s, $(($(installed_count "$1") - before)) packages installed"
    else
        echo "make $3 FAILED after $(($(date +%s) - started)) s"
    fi
}
# In system $1, after the user's make test there, tries surroundings $2
# (surroundings_of) on the same packages and build; prints what it tried,
# and its time or FAILED. What differs as root is the network namespace the
# offline build makes (as a user in a chroot, offline_test skips): root runs
# that test in the user's build.
try_surroundings() {
    started=$(date +%s)
    user=tester
    tests="cd ~/'$clone' && ctest --test-dir build/ci -j 2 --output-on-failure"
    case $2 in
    root)
        what="as root, the offline build (offline_test)"
        user=root
        # (git works in the user's checkout for root too.)
        script="git config --global --add safe.directory '*' && cd '/home/tester/$clone' &&
            ctest --test-dir build/ci --output-on-failure -R '^offline_test\$'"
        ;;
    tarball)
        what="the release tarball outside git, cmake and ctest -L 'core|package'"
        script="cd ~/'$clone' && make dist >/dev/null && rm -rf ~/release && mkdir ~/release &&
            tar -C ~/release -xzf build/necklaces-*.tar.gz && cd ~/release/necklaces-* &&
            cmake -S . -B obj -G Ninja >/dev/null && cmake --build obj -j 2 >/dev/null &&
            ctest --test-dir obj -j 2 --output-on-failure -L '^(core|package)\$'"
        ;;
    no-pts)
        what="without /dev/pts, ctest -L 'window|sdl12-compat'"
        # An empty folder over the system's /dev/pts (its /dev is a slave
        # of this machine's, so this machine's stays as it is).
        mount -t tmpfs -o size=1m none "$1/dev/pts" || { echo "$what: FAILED (no mount)"; return; }
        script="$tests -L '^(window|sdl12-compat)\$'"
        ;;
    esac
    if in_system "$1" "$user" "$script" >>"$log" 2>&1; then
        result="$what: passed in $(($(date +%s) - started)) s"
    else
        result="$what: FAILED after $(($(date +%s) - started)) s"
    fi
    [ "$2" = no-pts ] && umount "$1/dev/pts"
    echo "$result"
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

# Proves release $1 as its row of the table says, and writes its line to
# build/fresh/<release>.line.
prove_release() {
    release=$1
    log=$cache/$release.log
    : >"$log"
    began=$(date +%s)
    installed="not tried"
    if installs_package "$release" && [ "$(arch_of "$release")" != "$host_arch" ]; then
        installed="FAILED (the package built here is for $host_arch)"
    elif installs_package "$release" && [ ! -f "$package" ]; then
        installed="FAILED (no $package: run make package first)"
    elif installs_package "$release"; then
        system=$cache/$release-package
        if fresh_system "$release" "$system" >>"$log" 2>&1; then
            cp "$package" "$system/srv/"
            # Each console program from /usr/bin against its golden output.
            mkdir -p "$system/srv/golden"
            cp "$root"/tests/golden/*.txt "$system/srv/golden/"
            cut -d' ' -f1,2 "$root/build/package/programs.txt" >"$system/srv/programs.txt"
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
            fi
        else
            installed="FAILED (no fresh system)"
        fi
        unmount_all
        rm -rf --one-file-system "$system"
    fi

    results="FAILED (no fresh system)"
    system=$cache/$release-clone
    clone=$(clone_of "$release")
    if fresh_system "$release" "$system" >>"$log" 2>&1 &&
        chroot "$system" useradd --create-home --shell /bin/sh tester >>"$log" 2>&1 &&
        echo 'tester ALL=(ALL) NOPASSWD: ALL' >"$system/etc/sudoers.d/tester" &&
        git clone -q "$root" "$system/home/tester/$clone" >>"$log" 2>&1 &&
        chroot "$system" chown -R tester:tester /home/tester; then
        results=""
        for command in $(commands_of "$release"); do
            result=$(timed_make "$system" tester "$command")
            results="$results${results:+; }$result"
            case $result in *FAILED*) break ;; esac
        done
        case $results in
        *FAILED*) ;;
        *)
            for surroundings in $(surroundings_of "$release"); do
                results="$results; $(try_surroundings "$system" "$surroundings")"
            done
            ;;
        esac
    fi
    unmount_all
    rm -rf --one-file-system "$system"
    debian=$(tar -xOf "$cache/$release.tar" ./etc/debian_version 2>/dev/null || echo "?")
    echo "Debian $debian ($release), fresh minimal system, as a user with sudo, in ~/$clone:" \
        "$results; package: $installed; $(($(date +%s) - began)) s in all (build/fresh/$release.log)" \
        >"$cache/$release.line"
}

rm -f "$cache"/*.line
# The releases dealt round the lanes; each lane proves its releases one after
# another.
lane=0
while [ "$lane" -lt "$lanes" ]; do
    (
        trap unmount_all EXIT INT TERM
        index=0
        for release in $releases; do
            [ $((index % lanes)) -eq "$lane" ] && prove_release "$release"
            index=$((index + 1))
        done
    ) &
    lane=$((lane + 1))
done
wait

# The ten slowest tests of each system, from CTest's lines in its log; then
# each system's line, last, where the tail of a long log shows it.
for release in $releases; do
    echo "The slowest tests on $release:"
    sed -n 's/^ *[0-9]*\/[0-9]* *Test *#[0-9]*: \([^ ]*\) [ .]*\(Passed\|\*\*\*Failed\|\*\*\*Skipped\) *\([0-9.]*\) sec.*/\3 \1/p' \
        "$cache/$release.log" | sort -rn | head -n 10 | sed 's/^/  /'
done
status=0
for release in $releases; do
    line=$(cat "$cache/$release.line" 2>/dev/null || echo "$release: FAILED (no result)")
    echo "$line"
    case $line in
    *FAILED*)
        status=1
        # What failed, in CTest's words, or else the log's last lines.
        failed=$(grep -E '^[[:space:]]*[0-9]+ - .* \((Failed|Timeout|SEGFAULT|Subprocess aborted|Not Run)\)' "$cache/$release.log" 2>/dev/null)
        if [ -n "$failed" ]; then
            printf '%s\n' "$failed" | sed 's/^[[:space:]]*/  failed: /'
        else
            tail -n 5 "$cache/$release.log" 2>/dev/null | sed 's/^/  /'
        fi
        ;;
    esac
done
exit $status
