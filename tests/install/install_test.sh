#!/bin/sh
# Installs the build into a temporary prefix and starts the installed game
# headless for a few seconds; checks the exit codes of --help and a bad option.
set -eu
build="$1"
prefix=$(mktemp -d)
data=$(mktemp -d)
trap 'rm -rf "$prefix" "$data"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
game="$prefix/bin/brisquel"
desktop="$prefix/share/applications/games.brisquel.Brisquel.desktop"
test -f "$prefix/share/icons/hicolor/scalable/apps/games.brisquel.Brisquel.svg"
test -f "$prefix/share/icons/hicolor/48x48/apps/games.brisquel.Brisquel.png"
grep -q '^Categories=Game;LogicGame;' "$desktop"
# The entry starts the installed program, whether or not the prefix's bin is on PATH.
grep -qx "Exec=$prefix/bin/brisquel" "$desktop"
"$game" --help | grep -q -- '--headless'
"$game" --version | grep -q '^brisquel '
set +e
"$game" --no-such-option 2>/dev/null; bad=$?
"$game" --size 12 2>/dev/null; badsize=$?
set -e
[ "$bad" -eq 2 ] || { echo "a bad option exited $bad, not 2"; exit 1; }
[ "$badsize" -eq 2 ] || { echo "a bad value exited $badsize, not 2"; exit 1; }
# Without a display (the dummy video driver) only --headless runs.
set +e
SDL_VIDEODRIVER=dummy "$game" --seconds 1 --data-dir "$data/refused" 2>"$data/nodisplay.txt"; nodisplay=$?
set -e
[ "$nodisplay" -eq 1 ] || { echo "a start without a display exited $nodisplay, not 1"; exit 1; }
grep -q -- '--headless' "$data/nodisplay.txt" || { echo "no hint at --headless:"; cat "$data/nodisplay.txt"; exit 1; }
# Run from somewhere else, so only the installed assets can be found.
cd /
env -u BRISQUEL_ASSETS XDG_STATE_HOME="$data/state" "$game" --headless --seconds 3 --data-dir "$data/save" \
  --screenshot "$data/shot.png"
test -s "$data/shot.png"
# With --data-dir the log goes into that folder.
test -f "$data/save/brisquel.log"
test ! -e "$data/state/brisquel/brisquel.log"
echo "installed game ran"
