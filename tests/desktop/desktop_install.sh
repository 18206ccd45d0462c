#!/usr/bin/env bash
# The desktop install as a player's machine gets it: `cmake --install` into a scratch prefix, the
# installed game started from a folder that has nothing to do with it (its data found from its own
# location, then from its own folder, then nowhere), the menu entry and the software-centre
# metadata validated, and the Debian package built and listed.
#
#   desktop_install.sh <build folder>
set -u

build=$(cd "${1:?usage: desktop_install.sh <build folder>}" && pwd)
game=""
source "$(dirname "$0")/../game/screens/player.sh"

for tool in desktop-file-validate appstreamcli cpack dpkg-deb; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh)"; exit 1; }
done

# The package takes the longest to build; it builds while the game runs.
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 &
cpack_pid=$!

root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install failed"; }
usr="$root/usr"
icons=()
for side in 16 32 48 64 128 256; do
    icons+=("share/icons/hicolor/${side}x${side}/apps/beatmire.png")
done
installed=(bin/beatmire share/beatmire/data/FavIcon.ico share/beatmire/data/newlayout.txt
           share/applications/beatmire.desktop share/metainfo/org.beatmire.Beatmire.metainfo.xml
           share/doc/beatmire/copyright "${icons[@]}")

echo "== installed files"
for file in "${installed[@]}"; do
    [ -f "$usr/$file" ] || fail "$file is not installed"
done
# The licence names the libraries whose code is in the program itself, with their licences.
for library in "Dear ImGui (version 1.86)" "stb (version"; do
    grep -qF -- "  - $library" "$usr/share/doc/beatmire/copyright" || fail "the copyright file does not list $library"
done
grep -qF "Permission is hereby granted" "$usr/share/doc/beatmire/copyright" || fail "the copyright file lacks our licence"
desktop-file-validate "$usr/share/applications/beatmire.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$usr/share/metainfo/org.beatmire.Beatmire.metainfo.xml" ||
    fail "appstreamcli validate"

# Starts the game from an empty folder, goes through the logos to the main menu (kept as
# screenshot `name`; which logo shows first depends on how fast the machine is, the main menu does
# not) and quits it with Alt+F4, which ends it with the exit code given (0 unless said).
menu_and_alt_f4() {
    local name=$1 expected_exit=${2:-0}
    mkdir -p "$work/elsewhere"
    pushd "$work/elsewhere" >/dev/null || return 1
    start_game
    local started=$?
    popd >/dev/null || return 1
    [ "$started" -eq 0 ] || return 1
    through_logos || return 1
    cp "$work/menu.xwd" "$work/$name.xwd"
    press_to_exit alt+F4
    [ "$exit_code" -eq "$expected_exit" ] || fail "Alt+F4: exit code $exit_code, $expected_exit expected"
}

echo "== the installed game, started from an unrelated folder"
game="$usr/bin/beatmire"
if menu_and_alt_f4 installed; then
    [ -s "$work/game.err" ] && { fail "the installed game wrote to standard error:"; cat "$work/game.err"; }
fi

echo "== the game with data/ in its own folder"
mkdir "$work/portable"
cp "$usr/bin/beatmire" "$work/portable/"
mv "$usr/share/beatmire/data" "$work/portable/data"
game="$work/portable/beatmire"
if menu_and_alt_f4 portable; then
    [ -s "$work/game.err" ] && { fail "the game beside its data wrote to standard error:"; cat "$work/game.err"; }
    same installed portable || fail "the main menu differs from the installed game's"
fi

echo "== the game with no data anywhere: it runs, says where it looked, and ends with 5"
game="$usr/bin/beatmire"
if menu_and_alt_f4 nodata 5; then
    differs installed nodata || fail "without data the main menu looks the same as with it"
    lines=$(wc -l <"$work/game.err")
    [ "$lines" -eq 1 ] || fail "$lines lines on standard error, 1 expected"
    for folder in "$work/elsewhere/data" "$usr/bin/data" "$usr/bin/../share/beatmire/data"; do
        grep -qF "$folder" "$work/game.err" || fail "the message does not name $folder"
    done
    cat "$work/game.err"
fi

echo "== the Debian package"
wait "$cpack_pid" || { cat "$work/cpack.log"; fail "cpack failed"; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$work/package/beatmire_${version}_amd64.deb"
if [ -f "$deb" ]; then
    dpkg-deb --contents "$deb" >"$work/contents"
    for file in "${installed[@]}"; do
        grep -qE " \./usr/$file\$" "$work/contents" || fail "$file is not in the package"
    done
    depends=$(dpkg-deb --field "$deb" Depends)
    for library in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libglew; do
        [[ "$depends" == *"$library"* ]] || fail "the package does not depend on $library: $depends"
    done
else
    ls "$work/package"
    fail "no package beatmire_${version}_amd64.deb"
fi

if [ "$failures" -eq 0 ]; then
    echo "desktop_install: all checks passed"
    exit 0
fi
echo "desktop_install: $failures failed"
exit 1
