#!/bin/sh
# Builds the .deb from a Release build, checks it with lintian, unpacks it into a scratch
# root with dpkg -x, validates the desktop entry and the AppStream metainfo there, and runs
# the unpacked game headless for a few seconds.
set -eu
build="$1"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/brisquel-package.$$.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch/out" >/dev/null)
deb=$(ls "$scratch"/out/brisquel_*.deb)
echo "package: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"
dpkg-deb --field "$deb" Section | grep -qx games
dpkg-deb --field "$deb" Depends | grep -q 'fonts-quicksand'
dpkg-deb --field "$deb" Depends | grep -q 'libsdl2'
lintian --fail-on error,warning --info "$deb"

root="$scratch/root"
dpkg -x "$deb" "$root"
app=games.brisquel.Brisquel
desktop-file-validate "$root/usr/share/applications/$app.desktop"
grep -qx 'Exec=/usr/games/brisquel' "$root/usr/share/applications/$app.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml"
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$root/usr/share/icons/hicolor/${size}x$size/apps/$app.png"
  file "$icon" | grep -q "PNG image data, $size x $size"
done
zcat "$root/usr/share/man/man6/brisquel.6.gz" | grep -q '^\.TH BRISQUEL "\?6'
test -s "$root/usr/share/doc/brisquel/copyright"
program="$root/usr/libexec/brisquel/brisquel"
if readelf -S "$program" | grep -q '\.debug_info'; then echo "the packaged program is not stripped"; exit 1; fi

# The unpacked game finds its own assets and nothing else.
cd /
env -u BRISQUEL_ASSETS XDG_STATE_HOME="$scratch/state" "$root/usr/games/brisquel" --headless --seconds 3 \
  --data-dir "$scratch/save" --screenshot "$scratch/shot.png"
test -s "$scratch/shot.png"
echo "the packaged game ran"
