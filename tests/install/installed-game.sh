#!/bin/sh
# Installs the build into a fresh prefix and plays the installed program
# headless from another folder: it must find its own content there, with no
# --content, and fly the first mission.
#   installed-game.sh CMAKE BUILD_DIR
set -eu
cmake_command="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$cmake_command" --install "$build" --prefix "$work/prefix" >"$work/install.log"

fail() {
    echo "installed-game: $*" >&2
    exit 1
}
for file in bin/skyfray share/applications/skyfray.desktop share/icons/hicolor/256x256/apps/skyfray.png \
    share/icons/hicolor/scalable/apps/skyfray.svg share/skyfray/content/obj/objs.xml \
    share/skyfray/content/mission/0/1-1-1.xml; do
    [ -s "$work/prefix/$file" ] || fail "$file not installed"
done
[ ! -e "$work/prefix/share/skyfray/content/.stamp" ] || fail "the build's stamp file was installed"
grep -qx 'Exec=skyfray' "$work/prefix/share/applications/skyfray.desktop" || fail "desktop entry does not start skyfray"
grep -qx 'Icon=skyfray' "$work/prefix/share/applications/skyfray.desktop" || fail "desktop entry names no icon"

# A mission flies only when its content was found.
mkdir "$work/elsewhere" "$work/data"
cd "$work/elsewhere"
ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    "$work/prefix/bin/skyfray" --headless --frames 30 --mission 0-1-1 --data-dir "$work/data" \
    --state "$work/state.jsonl" >"$work/run.log" 2>&1 || { cat "$work/run.log"; fail "the installed game did not run"; }
grep -q '"player":{"x":' "$work/state.jsonl" || { cat "$work/run.log" "$work/state.jsonl"; fail "no mission flown"; }
if grep -q 'content folder not found' "$work/run.log"; then cat "$work/run.log"; fail "content not found"; fi
echo "installed-game: ok"
