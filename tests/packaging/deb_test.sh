#!/bin/sh
# The Debian packages (the game, libtanzuri-jpeg1, libtanzuri-jpeg-dev) as a
# distribution checks them: their control data and contents, lintian, the
# hardening, the desktop entry, the companion and pkg-config run from the
# unpacked files, and an install, a removal and a purge by dpkg.
# Argument: the folder `make deb` built them in.
set -eu
build=$1
check="deb test"
. "$(dirname "$0")/scratch.sh"

version=$(sed -n 's/^project(VelmoraTanzuri VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
for package in velmora-tanzuri libtanzuri-jpeg1 libtanzuri-jpeg-dev; do
    [ -f "$build/${package}_${version}_amd64.deb" ] || fail "no ${package}_${version}_amd64.deb in $build"
done
game=$build/velmora-tanzuri_${version}_amd64.deb
library=$build/libtanzuri-jpeg1_${version}_amd64.deb
dev=$build/libtanzuri-jpeg-dev_${version}_amd64.deb

# field DEB NAME EXPECTED: the control field, or a failure naming it.
field() {
    [ "$(dpkg-deb --field "$1" "$2")" = "$3" ] || fail "$(basename "$1"): $2 is '$(dpkg-deb --field "$1" "$2")', not '$3'"
}
field "$game" Package velmora-tanzuri
field "$game" Section games
field "$library" Package libtanzuri-jpeg1
field "$library" Section libs
field "$dev" Package libtanzuri-jpeg-dev
field "$dev" Section libdevel
field "$dev" Depends "libtanzuri-jpeg1 (= $version)"
for deb in "$game" "$library" "$dev"; do field "$deb" Architecture amd64; done
depends=$(dpkg-deb --field "$game" Depends)
for needed in libc6 libjpeg62-turbo libqt6widgets6 libqt6multimedia6 libstdc++6; do
    echo "$depends" | grep -q "$needed" || fail "the game's Depends lacks $needed: $depends"
done
dpkg-deb --field "$library" Depends | grep -q libjpeg62-turbo || fail "the library does not depend on libjpeg62-turbo"
dpkg-deb --field "$library" Depends | grep -q qt6 && fail "the library depends on Qt"

# contents DEB: the paths it installs, one a line.
contents() { dpkg-deb --contents "$1" | awk '{ print $6 }'; }
contents "$game" >"$work/game"
contents "$library" >"$work/library"
contents "$dev" >"$work/dev"
for file in ./usr/games/velmora-tanzuri ./usr/games/tanzuri-cli ./usr/share/applications/velmora-tanzuri.desktop \
    ./usr/share/metainfo/velmora-tanzuri.metainfo.xml ./usr/share/mime/packages/velmora-tanzuri.xml \
    ./usr/share/man/man6/velmora-tanzuri.6.gz ./usr/share/man/man6/tanzuri-cli.6.gz \
    ./usr/share/icons/hicolor/256x256/apps/velmora-tanzuri.png ./usr/share/doc/velmora-tanzuri/copyright \
    ./usr/share/doc/velmora-tanzuri/changelog.gz ./usr/share/doc/velmora-tanzuri/README.md; do
    grep -qx "$file" "$work/game" || fail "$file is not in the game's package"
done
# The About box's home page is the README the package installs.
dpkg-deb --fsys-tarfile "$game" | tar -xOf - ./usr/games/velmora-tanzuri |
    grep -a 'file:///usr/share/doc/velmora-tanzuri/README\.md' >/dev/null || fail "the About box names no installed README"
grep -qx './usr/lib/x86_64-linux-gnu/velmora-tanzuri/tanzuri-sound.so' "$work/game" || fail "the sound module is missing"
grep -q 'libtanzuri-jpeg\|/usr/include' "$work/game" && fail "the game's package carries the JPEG library"
for file in ./usr/lib/x86_64-linux-gnu/libtanzuri-jpeg.so.1 ./usr/share/doc/libtanzuri-jpeg1/copyright \
    ./usr/share/doc/libtanzuri-jpeg1/changelog.gz; do
    grep -qx "$file" "$work/library" || fail "$file is not in the library's package"
done
grep -q '^\./usr/lib/x86_64-linux-gnu/libtanzuri-jpeg\.so\.1\.' "$work/library" || fail "the JPEG library is missing"
grep -q '/usr/include\|\.pc$\|\.so$' "$work/library" && fail "the library's package carries development files"
for file in ./usr/include/tanzuri_jpeg.h ./usr/lib/x86_64-linux-gnu/libtanzuri-jpeg.so \
    ./usr/lib/x86_64-linux-gnu/pkgconfig/tanzuri-jpeg.pc ./usr/share/doc/libtanzuri-jpeg-dev/copyright; do
    grep -qx "$file" "$work/dev" || fail "$file is not in the development package"
done
grep -q '\.so\.1' "$work/dev" && fail "the development package carries the library itself"
for deb in "$game" "$library" "$dev"; do
    dpkg-deb --contents "$deb" | awk '$1 ~ /s/ { print }' | grep . && fail "something is installed setuid or setgid"
done
# Programs find the library through dpkg's trigger, not a maintainer script's ldconfig.
dpkg-deb --ctrl-tarfile "$library" | tar -t >"$work/library-control"
grep -qx './shlibs' "$work/library-control" || fail "the library's package has no shlibs"
grep -qx './triggers' "$work/library-control" || fail "the library's package has no ldconfig trigger"
grep -q 'postinst\|postrm' "$work/library-control" && fail "the library's package has maintainer scripts"
# The symbols file lists exactly what the library exports.
dpkg-deb --ctrl-tarfile "$library" | tar -xO ./symbols | awk '/^ / { sub(/@.*/, "", $1); print $1 }' | sort \
    >"$work/symbols"
dpkg-deb --fsys-tarfile "$library" | tar -xO ./usr/lib/x86_64-linux-gnu/libtanzuri-jpeg.so.1.0.0 >"$work/library.so"
nm -D --defined-only "$work/library.so" | awk '{ print $3 }' | sort >"$work/exports"
cmp -s "$work/symbols" "$work/exports" || fail "the symbols file and the exports differ: $(diff "$work/symbols" "$work/exports")"

for deb in "$game" "$library" "$dev"; do
    lintian --tag-display-limit 0 "$deb" >>"$work/lintian" 2>&1 || true
done
if grep '^[EW]:' "$work/lintian"; then fail "lintian reports errors or warnings"; fi

for deb in "$game" "$library" "$dev"; do dpkg -x "$deb" "$work/root"; done
desktop-file-validate "$work/root/usr/share/applications/velmora-tanzuri.desktop"
# Debian's hardening flags, all of them: position-independent programs, bound at load.
for binary in usr/games/velmora-tanzuri usr/games/tanzuri-cli usr/lib/x86_64-linux-gnu/libtanzuri-jpeg.so.1 \
    usr/lib/x86_64-linux-gnu/velmora-tanzuri/tanzuri-sound.so; do
    readelf -d "$work/root/$binary" | grep -q 'FLAGS.*BIND_NOW' || fail "$binary is not bound at load (-z now)"
    readelf -lW "$work/root/$binary" | grep -q GNU_RELRO || fail "$binary has no read-only relocations"
done
for binary in usr/games/velmora-tanzuri usr/games/tanzuri-cli; do
    readelf -h "$work/root/$binary" | grep -q 'Type:.*DYN' || fail "$binary is not position-independent"
done
# The header lies in the compiler's own folder: pkg-config adds no -I.
pc=$work/root/usr/lib/x86_64-linux-gnu/pkgconfig
[ "$(PKG_CONFIG_PATH=$pc pkg-config --cflags tanzuri-jpeg)" = "" ] || fail "pkg-config adds an include folder"
[ "$(PKG_CONFIG_PATH=$pc pkg-config --libs tanzuri-jpeg | tr -d ' ')" = "-ltanzuri-jpeg" ] ||
    fail "pkg-config adds a library folder"
LD_LIBRARY_PATH=$work/root/usr/lib/x86_64-linux-gnu "$work/root/usr/games/tanzuri-cli" deal 1 >"$work/deal"
grep -q '^{"game":1,"draws":51408,' "$work/deal" || fail "the unpacked companion does not deal game 1"

# Installed and purged for real, by dpkg into a scratch root (as root, or
# under fakeroot): remove keeps the shared score table, purge takes away
# the folders install made, but nothing it did not make.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        fakeroot -i "$work/fakeroot" -s "$work/fakeroot" "$@"
    fi
}
: >"$work/fakeroot"
# dpkg_in ROOT ACTION ARGUMENTS: dpkg on the scratch root, the scripts run from here.
dpkg_in() {
    root=$1
    shift
    DPKG_ROOT=$root as_root dpkg --root="$root" --force-script-chrootless --force-depends --force-not-root \
        --log=/dev/null "$@" >>"$work/dpkg.log" 2>&1 || fail "dpkg $* failed: $(tail -5 "$work/dpkg.log")"
}
new_root() {
    mkdir -p "$1/var/lib/dpkg/updates" "$1/var/lib/dpkg/info"
    : >"$1/var/lib/dpkg/status"
}
sys=$work/system
new_root "$sys"
dpkg_in "$sys" -i "$game" "$library" "$dev"
[ "$(as_root stat -c '%U:%G %a' "$sys/var/games/velmora-tanzuri")" = "root:games 2775" ] ||
    fail "the score folder is $(as_root stat -c '%U:%G %a' "$sys/var/games/velmora-tanzuri"), not root:games 2775"
echo "a score" >"$sys/var/games/velmora-tanzuri/machine.reg"
dpkg_in "$sys" -r velmora-tanzuri libtanzuri-jpeg-dev libtanzuri-jpeg1
[ -f "$sys/var/games/velmora-tanzuri/machine.reg" ] || fail "removing the package lost the score table"
dpkg_in "$sys" -P velmora-tanzuri libtanzuri-jpeg-dev libtanzuri-jpeg1
left=$(cd "$sys" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg*')
[ -z "$left" ] || fail "purge leaves: $left"
# Another game's scores beside ours stay, and so does their folder.
other=$work/shared
new_root "$other"
mkdir -p "$other/var/games/another-game"
dpkg_in "$other" -i "$game"
dpkg_in "$other" -P velmora-tanzuri
[ -d "$other/var/games/another-game" ] || fail "purge took another game's folder"
[ ! -e "$other/var/games/velmora-tanzuri" ] || fail "purge leaves the score folder"

echo "deb test: passed"
