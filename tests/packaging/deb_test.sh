#!/bin/sh
# The Debian package as a distribution checks it: its control data and
# contents, lintian, the desktop entry, and the companion run from the
# unpacked files. Argument: the folder `make deb` built it in.
set -eu
build=$1
check="deb test"
. "$(dirname "$0")/scratch.sh"

set -- "$build"/velmora-tanzuri_*_amd64.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one velmora-tanzuri_VERSION_amd64.deb in $build"
deb=$1

[ "$(dpkg-deb --field "$deb" Package)" = velmora-tanzuri ] || fail "wrong package name"
[ "$(dpkg-deb --field "$deb" Architecture)" = amd64 ] || fail "wrong architecture"
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libjpeg62-turbo libqt6widgets6 libqt6multimedia6 libstdc++6; do
    echo "$depends" | grep -q "$library" || fail "Depends lacks $library: $depends"
done

dpkg-deb --contents "$deb" | awk '{ print $6 }' >"$work/contents"
for file in ./usr/games/velmora-tanzuri ./usr/games/tanzuri-cli ./usr/share/applications/velmora-tanzuri.desktop \
    ./usr/share/metainfo/velmora-tanzuri.metainfo.xml ./usr/share/mime/packages/velmora-tanzuri.xml \
    ./usr/share/man/man6/velmora-tanzuri.6.gz ./usr/share/man/man6/tanzuri-cli.6.gz \
    ./usr/share/icons/hicolor/256x256/apps/velmora-tanzuri.png ./usr/share/doc/velmora-tanzuri/copyright \
    ./usr/share/doc/velmora-tanzuri/changelog.gz ./usr/include/tanzuri_jpeg.h; do
    grep -qx "$file" "$work/contents" || fail "$file is not in the package"
done
grep -q '^\./usr/lib/x86_64-linux-gnu/libtanzuri-jpeg\.so\.1\.' "$work/contents" || fail "the JPEG library is missing"
grep -qx './usr/lib/x86_64-linux-gnu/velmora-tanzuri/tanzuri-sound.so' "$work/contents" || fail "the sound module is missing"
dpkg-deb --contents "$deb" | awk '$1 ~ /s/ { print }' | grep . && fail "something is installed setuid or setgid"

dpkg-deb --ctrl-tarfile "$deb" | tar -x -C "$work" ./postinst
grep -q 'install -d -o root -g games -m 2775 "$dir"' "$work/postinst" || fail "postinst does not make the score folder"

lintian --no-tag-display-limit "$deb" >"$work/lintian" 2>&1 || true
if grep '^E:' "$work/lintian"; then fail "lintian reports errors"; fi

dpkg -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/velmora-tanzuri.desktop"
LD_LIBRARY_PATH=$work/root/usr/lib/x86_64-linux-gnu "$work/root/usr/games/tanzuri-cli" deal 1 >"$work/deal"
grep -q '^{"game":1,"draws":51408,' "$work/deal" || fail "the unpacked companion does not deal game 1"
echo "deb test: passed ($(grep -c '^W:' "$work/lintian") lintian warnings)"
