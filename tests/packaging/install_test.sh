#!/bin/sh
# The installed tree as a player's desktop and another program's build see
# it, after the prefix has been moved. Arguments: BUILD_DIR SOURCE_DIR VERSION.
set -eu
build=$1
source=$2
version=$3
check="install test"
. "$(dirname "$0")/scratch.sh"

cmake --install "$build" --prefix "$work/prefix" >/dev/null
mv "$work/prefix" "$work/moved"
root=$work/moved

for file in bin/velmora-tanzuri bin/tanzuri-cli share/applications/velmora-tanzuri.desktop \
    share/metainfo/velmora-tanzuri.metainfo.xml share/mime/packages/velmora-tanzuri.xml \
    share/man/man6/velmora-tanzuri.6.gz share/man/man6/tanzuri-cli.6.gz include/tanzuri_jpeg.h \
    share/doc/velmora-tanzuri/copyright share/doc/velmora-tanzuri/README.md; do
    [ -f "$root/$file" ] || fail "$file is not installed"
done

# A PNG's width and height are the two big-endian words after "IHDR".
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'
}
for size in 16 24 32 48 64 128 256; do
    icon=$root/share/icons/hicolor/${size}x$size/apps/velmora-tanzuri.png
    [ -f "$icon" ] || fail "no $size-pixel icon"
    [ "$(png_size "$icon")" = "${size}x$size" ] || fail "the $size-pixel icon is $(png_size "$icon")"
done

desktop-file-validate "$root/share/applications/velmora-tanzuri.desktop"
appstreamcli validate --no-net "$root/share/metainfo/velmora-tanzuri.metainfo.xml" >/dev/null ||
    fail "the AppStream file does not validate"
grep -q '^MimeType=application/x-velmora-tanzuri-save;$' "$root/share/applications/velmora-tanzuri.desktop" ||
    fail "the desktop entry does not open saved games"
cp -r "$root/share/mime" "$work/mime"
update-mime-database "$work/mime" 2>/dev/null
grep -qx 'application/x-velmora-tanzuri-save:\*\.tzs' "$work/mime/globs" || fail "*.tzs is not a saved game"

[ -z "$(find "$root" -perm /6000)" ] || fail "something is installed setuid or setgid"

# The sound module where the program looks for it, and the program itself free of the audio libraries.
[ -n "$(find "$root" -path '*/lib*/velmora-tanzuri/tanzuri-sound.so')" ] || fail "the sound module is not installed"
ldd "$root/bin/velmora-tanzuri" | grep -qE 'Multimedia|pulse' && fail "the program loads the audio libraries at start"

pc=$(find "$root" -name tanzuri-jpeg.pc)
[ -n "$pc" ] || fail "no pkg-config file"
libdir=$(dirname "$(dirname "$pc")")
flags=$(PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --cflags --libs tanzuri-jpeg)
# shellcheck disable=SC2086 # the flags are words
cc -Wall -Wextra -Werror ${TANZURI_USER_CFLAGS:-} -o "$work/user" "$source/tests/packaging/installed_library_user.c" \
    $flags -Wl,-rpath,"$libdir"
readelf -d "$libdir/libtanzuri-jpeg.so.1" | grep -q 'SONAME.*libtanzuri-jpeg\.so\.1\]' || fail "no versioned soname"

picture=$source/resources/pictures/background.jpg
[ "$("$work/user" "$picture" - IDJ_DEF_BCKG "$(wc -c <"$picture")")" = "800x600 800x600" ] ||
    fail "the installed library does not decode the built-in picture"
# A module from a Windows toolchain whose face sheet is a JPEG resource of
# 4211 bytes, as its TilesetSize export says.
module=$source/tests/platform/module/fixtures/mingw/mingw-pe32-jpeg.tzt
[ "$("$work/user" "$picture" "$module" IDB_TILESET 4211)" = "800x600 30x42" ] ||
    fail "the installed library does not read a module's JPEG resource"

hd=$root/share/velmora-tanzuri/tilesets/velmora-hd.tzt
"$root/bin/tanzuri-cli" tileset "$hd" | grep -q '^{"ok":true,"version":200,"tileWidth":108,"tileHeight":138,' ||
    fail "the installed Velmora HD set does not load"

[ "$(XDG_DATA_DIRS=/nonexistent XDG_DATA_HOME=/nonexistent "$root/bin/tanzuri-cli" layouts |
    grep -c '"origin":"velmora-tanzuri","name":"[^"]*","places":')" = 13 ] ||
    fail "the installed companion does not find the installed layouts"
"$root/bin/tanzuri-cli" deal 1 | grep -q '^{"game":1,"draws":51408,' || fail "the installed companion does not deal"
for program in velmora-tanzuri tanzuri-cli; do
    [ "$("$root/bin/$program" --version)" = "$program $version" ] || fail "$program --version"
    "$root/bin/$program" --help | grep -q "^usage: $program" || fail "$program --help"
done
echo "install test: passed"
