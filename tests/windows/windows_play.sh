#!/usr/bin/env bash
# Plays the Windows program under Wine as a person would, unpacked from the portable zip into a
# folder whose name has a space and a non-ASCII letter and started from another folder: the logo and the main menu look as
# the Linux program draws them, Play leads into a room, a second start says why it exits 1 and
# brings the running game to the front, Alt+F4 exits 0,
# the options are read from %APPDATA%\Beatmire, saved there at every change and read again at the
# next start, the debug interface's layout is written there,
# and without data/ the report reaches standard error, and a message box when dialogs may show,
# and the game ends with exit code 5; below OpenGL 3.3 a message box says so though Windows sets no
# DISPLAY.
#
#   windows_play.sh <Windows build folder> [Linux beatmire binary, for the comparison]
set -u
build=$(cd "${1:?usage: windows_play.sh <Windows build folder> [Linux beatmire]}" && pwd)
linux_game=${2:-}
source "$(dirname "$0")/../game/screens/player.sh"
wine_run="$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-run.sh"
# A prefix of its own: one Wine server serves one X display, and the unit tests hold the
# build's prefix on the test run's display while this test plays on a display of its own.
export WINEPREFIX="$build/wineprefix-player"
# A Wine server still up from a start on another display (the prefix's preparation) would hand
# the game that display's desktop: wait until it has ended.
wineserver -w 2>/dev/null

# The portable zip, unpacked as a player would: one folder, renamed.
zip=$(ls "$build"/beatmire-*-win64.zip 2>/dev/null | head -n1)
[ -n "$zip" ] || { echo "FAIL: no portable zip in $build (cpack)"; exit 1; }
mkdir -p "$work/Zoë/Games"
unzip -q "$zip" -d "$work/Zoë/Games" || { echo "FAIL: unzip $zip"; exit 1; }
mv "$work/Zoë/Games/$(basename "$zip" .zip)" "$work/Zoë/Games/Beat mire"
folder="$work/Zoë/Games/Beat mire"
for file in Beatmire.exe LICENSE.txt README.txt THIRD-PARTY-NOTICES.txt data/newlayout.txt; do
    [ -f "$folder/$file" ] || fail "the zip has no $file"
done
# Every library linked into the program, with its version and licence; the read-me points there
# and says where the options are kept.
for library in "SDL2 (version 2" "SDL2_mixer, with its MP3 decoder dr_mp3 (version" "GLEW (version" \
    "Dear ImGui (version 1.86)" "stb (version" "mingw-w64 runtime and winpthreads (version" \
    "GCC runtime: libgcc and libstdc++ (version 12"; do
    grep -qF -- "  - $library" "$folder/THIRD-PARTY-NOTICES.txt" || fail "THIRD-PARTY-NOTICES.txt lacks $library"
done
for licence in "zlib" "dr_libs" "GCC RUNTIME LIBRARY EXCEPTION" "winpthreads" "Permission is hereby granted"; do
    grep -qF "$licence" "$folder/THIRD-PARTY-NOTICES.txt" || fail "THIRD-PARTY-NOTICES.txt lacks the text of $licence"
done
grep -q "THIRD-PARTY-NOTICES.txt" "$folder/README.txt" || fail "the read-me does not point to the notices"
grep -qF '%APPDATA%\Beatmire\settings.ini' "$folder/README.txt" || fail "the read-me does not say where the options are"
# The resources Explorer and Windows read: the icon at every size they pick from, read from the
# program's icon group, each image the icon file's own, the version information, and the
# manifest's per-monitor DPI awareness, UTF-8 code page and long paths.
python3 - "$folder/Beatmire.exe" "$(dirname "$0")/../../desktop/windows/Beatmire.ico" <<'CHECK' || fail "Beatmire.exe lacks a resource"
import struct, sys
exe = open(sys.argv[1], "rb").read()
# The resource section's tree: type, name, language, then the data's place.
pe = struct.unpack_from("<I", exe, 0x3C)[0]
sections, optional = struct.unpack_from("<2xH12xH", exe, pe + 4)
for s in range(sections):
    name, _, vaddr, rsize, raddr = struct.unpack_from("<8sIIII", exe, pe + 24 + optional + 40 * s)
    if name.rstrip(b"\0") == b".rsrc":
        rsrc = exe[raddr:raddr + rsize]
        break
else:
    sys.exit("no resource section")
def children(offset):
    named, ids = struct.unpack_from("<12xHH", rsrc, offset)
    return dict(struct.unpack_from("<II", rsrc, offset + 16 + 8 * i) for i in range(named + ids))
def first_leaf(offset):
    while offset & 0x80000000:
        offset = next(iter(children(offset & 0x7FFFFFFF).values()))
    address, length = struct.unpack_from("<II", rsrc, offset)
    return rsrc[address - vaddr:address - vaddr + length]
group = first_leaf(children(0)[14])  # RT_GROUP_ICON
sizes = sorted(group[6 + 14 * i] or 256 for i in range(struct.unpack_from("<H", group, 4)[0]))
if sizes != [16, 24, 32, 48, 64, 256]:
    sys.exit(f"the icon has the sizes {sizes}")
ico = open(sys.argv[2], "rb").read()
count = struct.unpack_from("<H", ico, 4)[0]
for i in range(count):
    size, offset = struct.unpack_from("<II", ico, 6 + 16 * i + 8)
    if ico[offset:offset + size] not in exe:
        sys.exit(f"icon image {i} is missing")
for needle in ["ProductVersion".encode("utf-16-le"), b"PerMonitorV2", b"<activeCodePage", b">UTF-8<",
               b"<longPathAware", b">true</longPathAware>"]:
    if needle not in exe:
        sys.exit(f"{needle!r} is missing")
CHECK
# Only Windows' own DLLs: everything else is linked in.
x86_64-w64-mingw32-objdump -p "$folder/Beatmire.exe" | sed -n 's/^\tDLL Name: //p' >"$work/dlls"
grep -viE '^(kernel32|user32|gdi32|shell32|ole32|oleaut32|advapi32|imm32|setupapi|version|winmm|opengl32|msvcrt)\.dll$' \
    "$work/dlls" >"$work/foreign" && fail "Beatmire.exe imports $(tr '\n' ' ' <"$work/foreign")"
mkdir -p "$work/elsewhere" "$work/nodata"
cp "$folder/Beatmire.exe" "$work/nodata/"
printf '#!/usr/bin/env bash\ncd "%s" && exec "%s" "%s"\n' "$work/elsewhere" "$wine_run" "$folder/Beatmire.exe" >"$work/windows-game"
printf '#!/usr/bin/env bash\ncd "%s" && exec "%s" "%s"\n' "$work/elsewhere" "$wine_run" "$work/nodata/Beatmire.exe" >"$work/windows-nodata"
chmod +x "$work/windows-game" "$work/windows-nodata"

# Waits (bounded, long: Wine on a loaded machine is slow to switch) until a window titled Beatmire
# covers the display, and takes that one: Wine may replace the game's first X window on the way.
covering_window() {
    for _ in $(seq 600); do
        for candidate in $(xdotool search --onlyvisible --name '^Beatmire$' 2>/dev/null); do
            window=$candidate
            read_geometry
            [ "$win_w" -eq "$screen_w" ] && [ "$win_h" -eq "$screen_h" ] && return 0
        done
        sleep 0.1
    done
    return 1
}

# The logo and the main menu of a program, kept as screenshots <prefix>logo1 and <prefix>menu.
logo_and_menu() {
    local prefix=$1
    start_game || return 1
    covering_window || fail "$prefix: the window did not cover the display (${win_w}x${win_h})"
    xdotool windowfocus "$window" 2>/dev/null
    through_logos || return 1
    cp "$work/logo1.xwd" "$work/${prefix}logo1.xwd"
    cp "$work/menu.xwd" "$work/${prefix}menu.xwd"
}

echo "== the Windows program from '$folder', started in another folder"
game="$work/windows-game"
if logo_and_menu windows_; then
    # Another program's window in front of the game; the second start brings the game back.
    "$wine_run" notepad >/dev/null 2>&1 &
    notepad_pid=$!
    for _ in $(seq 300); do
        xdotool search --onlyvisible --name 'Notepad$' >/dev/null 2>&1 && break
        sleep 0.1
    done
    sleep 1
    shot covered
    differs menu covered || fail "Notepad's window did not show in front of the game"
    "$game" >/dev/null 2>"$work/second.err"
    second_code=$?
    [ "$second_code" -eq 1 ] || fail "a second start exited with $second_code, 1 expected"
    tr -d '\r' <"$work/second.err" | grep -qx "Beatmire is already running" ||
        { fail "a second start did not say that the game runs:"; cat "$work/second.err"; }
    sleep 1
    shot raised
    same menu raised || fail "a second start did not bring the running game to the front"
    kill "$notepad_pid" 2>/dev/null
    wait "$notepad_pid" 2>/dev/null
    xdotool windowfocus "$window" 2>/dev/null
    click_to 5 57 menu room || fail "Play did not leave the main menu"
    differs menu room || fail "Play did not lead into a room"
    press alt+F4
    wait_for_exit 300
    [ "$exit_code" -eq 0 ] || fail "Alt+F4 in the room: exit code $exit_code, 0 expected"
fi

if [ -n "$linux_game" ] && [ -x "$linux_game" ]; then
    echo "== the same screens from the Linux program"
    game="$linux_game"
    if logo_and_menu linux_; then
        press alt+F4
        wait_for_exit
        for screen in logo1 menu; do
            difference=$($compare diff "$work/linux_$screen.xwd" "$work/windows_$screen.xwd")
            echo "$screen: mean difference $difference of 255"
            same "linux_$screen" "windows_$screen" || fail "the Windows $screen differs from the Linux one ($difference)"
        done
    fi
else
    echo "note: no Linux program given; the screens are not compared"
fi

echo "== the settings in %APPDATA%\\Beatmire: read at the start, the layout file written there"
appdata="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming"
settings_saved() {
    for _ in $(seq 100); do
        tr -d '\r' <"$appdata/Beatmire/settings.ini" 2>/dev/null | grep -qx "$1" && return 0
        sleep 0.1
    done
    return 1
}
rm -rf "$appdata/Beatmire" "$appdata/beatmire" "$work/elsewhere/imgui.ini"
mkdir -p "$appdata/Beatmire"
printf 'fullscreen = false\nresolution = 0\nvsync = maybe\n' >"$appdata/Beatmire/settings.ini"
game="$work/windows-game"
if start_game; then
    # The first logo drawn, the start's choice of window is made.
    next_screen blank logo1 || fail "the first logo did not appear"
    read_geometry
    [ "$win_w" -eq 800 ] && [ "$win_h" -eq 600 ] ||
        fail "settings.ini asked for an 800 x 600 window, the game has ${win_w}x${win_h}"
    # Every change saves the file whole over the one before, the damaged one first. Wine may have
    # replaced the window the start focused.
    window=$(xdotool search --onlyvisible --name '^Beatmire$' 2>/dev/null | tail -n1)
    for saved in true false; do
        xdotool windowfocus "$window" 2>/dev/null
        press F11
        settings_saved "fullscreen = $saved" ||
            { fail "F11 did not save fullscreen = $saved:"; cat "$appdata/Beatmire/settings.ini" "$work/game.err"; }
    done
    grep -q maybe "$appdata/Beatmire/settings.ini" && fail "the damaged line was not rewritten"
    press alt+F4
    wait_for_exit 300
    [ "$exit_code" -eq 0 ] || fail "Alt+F4 in the window: exit code $exit_code, 0 expected"
    grep -qF 'AppData\Roaming\Beatmire\settings.ini": ignored line 3' "$work/game.err" ||
        { fail "the bad value was not reported with the file's path:"; cat "$work/game.err"; }
    [ -f "$appdata/Beatmire/imgui.ini" ] || fail "no imgui.ini in %APPDATA%\\Beatmire"
    [ -e "$work/elsewhere/imgui.ini" ] && fail "imgui.ini was written into the working folder"
fi
echo "== the last save read at the next start"
if start_game; then
    next_screen blank logo1 || fail "the first logo did not appear"
    read_geometry
    [ "$win_w" -eq 800 ] && [ "$win_h" -eq 600 ] ||
        fail "the saved options asked for an 800 x 600 window, the game has ${win_w}x${win_h}"
    press alt+F4
    wait_for_exit 300
    grep -q "settings.ini" "$work/game.err" && { fail "the saved file was not read whole:"; cat "$work/game.err"; }
fi
rm -rf "$appdata/Beatmire"

echo "== without data/"
game="$work/windows-nodata"
if start_game; then
    sleep 1
    press alt+F4
    wait_for_exit 300
    [ "$exit_code" -eq 5 ] || fail "Alt+F4 without data: exit code $exit_code, 5 expected"
    grep -q 'No data folder found; looked in .*\\elsewhere\\data (no such folder), .*\\nodata\\data (no such folder)\. ' \
        "$work/game.err" ||
        { fail "no report of the missing data folder, in Windows' paths:"; cat "$work/game.err"; }
    grep -q "share" "$work/game.err" && fail "the report names the Linux install's data folder"
fi

echo "== without data/, started as from the desktop: the report in a message box"
printf '#!/usr/bin/env bash\ncd "%s" && exec env -u BEATMIRE_NO_DIALOGS "%s" "%s"\n' "$work/elsewhere" "$wine_run" \
    "$work/nodata/Beatmire.exe" >"$work/windows-nodata-dialog"
chmod +x "$work/windows-nodata-dialog"
game="$work/windows-nodata-dialog"
if start_game; then
    dialog=""
    for _ in $(seq 300); do
        for candidate in $(xdotool search --onlyvisible --name '^Beatmire$' 2>/dev/null); do
            window=$candidate
            read_geometry
            [ "$win_w" -gt 0 ] && [ "$win_w" -lt 600 ] && dialog=$candidate
        done
        [ -n "$dialog" ] && break
        sleep 0.1
    done
    if [ -n "$dialog" ]; then
        xdotool windowfocus "$dialog" 2>/dev/null
        press Return
        covering_window || fail "the game did not go on after the message box"
    else
        fail "no message box reported the missing data folder"
    fi
    press alt+F4
    wait_for_exit 300
    [ "$exit_code" -eq 5 ] || fail "Alt+F4 after the message box: exit code $exit_code, 5 expected"
fi

echo "== below OpenGL 3.3, started as from Explorer (no DISPLAY in its environment): a message box"
# The X connection is Wine's own; the game's Windows environment is left without DISPLAY.
printf '#!/usr/bin/env bash\ncd "%s" && exec env -u BEATMIRE_NO_DIALOGS MESA_GL_VERSION_OVERRIDE=3.0 "%s" cmd /c "set DISPLAY=&& Beatmire.exe"\n' \
    "$work/nodata" "$wine_run" >"$work/windows-old-driver"
chmod +x "$work/windows-old-driver"
game="$work/windows-old-driver"
if start_game; then
    dialog=""
    for _ in $(seq 300); do
        dialog=$(xdotool search --onlyvisible --name '^OpenGL 3.3 Not Supported$' 2>/dev/null | head -n1)
        [ -n "$dialog" ] && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -n "$dialog" ]; then
        xdotool windowfocus "$dialog" 2>/dev/null
        press Return
    else
        fail "no message box said that OpenGL 3.3 is missing:"
        cat "$work/game.err"
    fi
    wait_for_exit 300
    [ "$exit_code" -eq 2 ] || fail "without OpenGL 3.3: exit code $exit_code, 2 expected"
fi

[ "$failures" -eq 0 ] && echo "PASS" || echo "$failures failure(s)"
[ "$failures" -eq 0 ]
