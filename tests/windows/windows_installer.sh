#!/usr/bin/env bash
# The installer under Wine: a silent install for the current user puts the game and the libraries'
# notices under the user's programs folder with a Start-menu shortcut and an entry in the list of
# installed programs that gives its size; the installed game, started from another folder, draws
# its first frame; while it runs neither the installer nor the uninstaller touches it and both
# fail; the silent uninstall then leaves none of it behind but the player's options, which the
# uninstaller's pages remove when the player checks them.
#
#   windows_installer.sh <Windows build folder, holding beatmire-<version>-win64-setup.exe>
set -u
build=$(cd "${1:?usage: windows_installer.sh <Windows build folder>}" && pwd)
source "$(dirname "$0")/../game/screens/player.sh"
wine_run="$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-run.sh"
# A prefix of its own: one Wine server serves one X display, and the unit tests hold the
# build's prefix on the test run's display while this test plays on a display of its own.
export WINEPREFIX="$build/wineprefix-player"
# A Wine server still up from a start on another display (the prefix's preparation) would hand
# the game that display's desktop: wait until it has ended.
wineserver -w 2>/dev/null
setup=$(ls "$build"/beatmire-*-win64-setup.exe 2>/dev/null | head -n1)
[ -n "$setup" ] || { echo "FAIL: no installer in $build (cpack)"; exit 1; }

user_folder=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData 2>/dev/null | grep -v /Public/ | head -n1)
[ -n "$user_folder" ] || { echo "FAIL: no user folder in $WINEPREFIX"; exit 1; }
installed="$user_folder/Local/Programs/Beatmire"
shortcut="$user_folder/Roaming/Microsoft/Windows/Start Menu/Programs/Beatmire.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Beatmire'
registered() { "$wine_run" reg query "$key" >/dev/null 2>&1; }

# What an earlier, interrupted run left.
[ -x "$installed/Uninstall.exe" ] && "$wine_run" "$installed/Uninstall.exe" /S >/dev/null 2>&1
rm -rf "$installed" "$user_folder/Roaming/Beatmire"

echo "== silent install"
"$wine_run" "$setup" /S >"$work/setup.log" 2>&1 || fail "the installer exited with $?"
[ -f "$installed/Beatmire.exe" ] || fail "no Beatmire.exe under $installed"
[ -f "$installed/data/newlayout.txt" ] || fail "no data/ beside the installed game"
[ -f "$installed/Uninstall.exe" ] || fail "no uninstaller"
[ -f "$installed/THIRD-PARTY-NOTICES.txt" ] || fail "no THIRD-PARTY-NOTICES.txt beside the installed game"
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
registered || fail "no entry in the list of installed programs"
"$wine_run" reg query "$key" /v QuietUninstallString 2>/dev/null | grep -q 'Uninstall.exe" /S' ||
    fail "the entry has no silent uninstall command"
size=$("$wine_run" reg query "$key" /v EstimatedSize 2>/dev/null | sed -n 's/.*REG_DWORD[[:space:]]*0x\([0-9a-fA-F]*\).*/\1/p')
[ -n "$size" ] && [ $((16#$size)) -gt 10000 ] || fail "the entry gives no size in KiB (EstimatedSize: '$size')"
# The setup program's own version information and DPI awareness, which Windows reads from it.
python3 - "$setup" <<'CHECK' || fail "the setup program lacks a resource"
import sys
exe = open(sys.argv[1], "rb").read()
for needle in ["ProductVersion".encode("utf-16-le"), "Beatmire".encode("utf-16-le"), b"WindowsSettings\">true</dpiAware>"]:
    if needle not in exe:
        sys.exit(f"{needle!r} is missing")
CHECK

echo "== the installed game, started from another folder"
mkdir -p "$work/elsewhere"
printf '#!/usr/bin/env bash\ncd "%s" && exec "%s" "%s"\n' "$work/elsewhere" "$wine_run" "$installed/Beatmire.exe" >"$work/installed-game"
chmod +x "$work/installed-game"
game="$work/installed-game"
if start_game; then
    next_screen blank logo1 || fail "the installed game drew no first frame"
    echo "== the installer and the uninstaller while the game runs"
    "$wine_run" "$setup" /S >"$work/setup-running.log" 2>&1
    code=$?
    [ "$code" -ne 0 ] || fail "the installer reported success over the running game"
    # In its own folder (_?=), the uninstaller's exit code is its own; as the list of installed
    # programs starts it, it hands over to a copy of itself.
    "$wine_run" "$installed/Uninstall.exe" /S "_?=$("$wine_run" winepath -w "$installed" 2>/dev/null | tr -d '\r')" \
        >"$work/uninstall-running.log" 2>&1
    code=$?
    [ "$code" -ne 0 ] || fail "the uninstaller reported success under the running game"
    "$wine_run" "$installed/Uninstall.exe" /S >>"$work/uninstall-running.log" 2>&1
    sleep 5
    for file in Beatmire.exe Uninstall.exe data/newlayout.txt; do
        [ -f "$installed/$file" ] || fail "the uninstaller removed $file under the running game"
    done
    registered || fail "the uninstaller removed the entry under the running game"
    kill -0 "$game_pid" 2>/dev/null || fail "the game did not run on"
    xdotool windowfocus "$(xdotool search --onlyvisible --name '^Beatmire$' 2>/dev/null | tail -n1)" 2>/dev/null
    press alt+F4
    wait_for_exit 300
    [ "$exit_code" -eq 0 ] || fail "Alt+F4: exit code $exit_code, 0 expected"
fi

echo "== silent uninstall"
"$wine_run" "$installed/Uninstall.exe" /S >"$work/uninstall.log" 2>&1
# The uninstaller runs from a copy of itself and returns at once; its work ends a little later.
for _ in $(seq 100); do
    [ -e "$installed" ] || break
    sleep 0.3
done
[ -e "$installed" ] && fail "the uninstall left $(find "$installed" | head -n5 | tr '\n' ' ')"
[ -e "$shortcut" ] && fail "the uninstall left the Start-menu shortcut"
registered && fail "the uninstall left the entry in the list of installed programs"
[ -f "$user_folder/Roaming/Beatmire/imgui.ini" ] || fail "the silent uninstall removed the player's folder of options"

echo "== the uninstaller through its pages, the options checked for removal"
"$wine_run" "$setup" /S >>"$work/setup.log" 2>&1 || fail "the second install exited with $?"
"$wine_run" "$installed/Uninstall.exe" >"$work/uninstall-pages.log" 2>&1 &
pages=""
for _ in $(seq 300); do
    pages=$(xdotool search --onlyvisible --name '^Beatmire .* Uninstall' 2>/dev/null | head -n1)
    [ -n "$pages" ] && break
    sleep 0.1
done
if [ -n "$pages" ]; then
    # Confirmation, then the components: the options are the second row, unchecked until now.
    xdotool windowfocus "$pages" 2>/dev/null
    sleep 1
    xdotool key Return
    sleep 2
    xdotool key Down
    sleep 0.3
    xdotool key space
    sleep 0.3
    xdotool key Return
    for _ in $(seq 100); do
        [ -e "$installed" ] || [ -e "$user_folder/Roaming/Beatmire" ] || break
        sleep 0.3
    done
    [ -e "$user_folder/Roaming/Beatmire" ] && fail "the options checked for removal were kept"
    [ -e "$installed" ] && fail "the uninstall through its pages left the game"
    sleep 1
    xdotool key Return
else
    fail "the uninstaller showed no pages"
fi
rm -rf "$user_folder/Roaming/Beatmire"

[ "$failures" -eq 0 ] && echo "PASS" || echo "$failures failure(s)"
[ "$failures" -eq 0 ]
