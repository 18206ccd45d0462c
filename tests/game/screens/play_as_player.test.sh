#!/usr/bin/env bash
# Plays the real program from outside, as a person would: on a virtual display of its own, with
# real X key and button events held over several frames, watching the window and the screen.
#
#   play_as_player.test.sh <path to the beatmire binary>
#
# Run from the repository root (the game reads data/ from its working directory).
set -u

game=${1:?usage: play_as_player.test.sh <beatmire binary>}
here=$(cd "$(dirname "$0")" && pwd)
compare="python3 $here/xwd_compare.py"
work=$(mktemp -d)
screen_w=1280
screen_h=960
failures=0
xvfb_pid=""
game_pid=""

cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for tool in Xvfb xdotool xwd python3; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh)"; exit 1; }
done

# A display of our own, so that no other test's window takes the input focus.
Xvfb -displayfd 3 -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export BEATMIRE_NO_DIALOGS=1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

window=""
win_w=0
win_h=0

# Starts the game and waits (bounded) for its window titled "Beatmire".
start_game() {
    "$game" >"$work/game.out" 2>"$work/game.err" &
    game_pid=$!
    window=""
    for _ in $(seq 200); do
        window=$(xdotool search --onlyvisible --name '^Beatmire$' 2>/dev/null | head -n1)
        [ -n "$window" ] && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        fail "no window titled Beatmire appeared"
        cat "$work/game.err"
        return 1
    fi
    xdotool windowfocus "$window" 2>/dev/null
    return 0
}

# Waits (bounded) for the game to end; sets exit_code, 124 when it did not end in time.
wait_for_exit() {
    exit_code=124
    for _ in $(seq "${1:-150}"); do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            wait "$game_pid"
            exit_code=$?
            game_pid=""
            return
        fi
        sleep 0.1
    done
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    game_pid=""
}

read_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)"
    win_w=${WIDTH:-0}
    win_h=${HEIGHT:-0}
}

# Waits (bounded) until the window covers the whole screen.
wait_for_fullscreen() {
    for _ in $(seq 100); do
        read_geometry
        [ "$win_w" -eq "$screen_w" ] && [ "$win_h" -eq "$screen_h" ] && return 0
        sleep 0.1
    done
    return 1
}

# A key pressed and held for a few frames, as a person presses it.
press() {
    xdotool keydown "$@"
    sleep 0.12
    xdotool keyup "$@"
    sleep 0.25
}

# Moves the pointer to a world point of the 800 x 600 design area, shown whole and centred.
point_at() {
    read_geometry
    python3 - "$1" "$2" "$win_w" "$win_h" >"$work/point" <<'EOF'
import sys
x, y, w, h = map(float, sys.argv[1:])
f = min(w, h * 4 / 3)
print(int(w / 2 + x * f / 800), int(h / 2 - y * f / 800))
EOF
    read -r px py <"$work/point"
    xdotool mousemove --window "$window" "$px" "$py"
    sleep 0.1
}

click_at() {
    point_at "$1" "$2"
    xdotool mousedown 1
    sleep 0.12
    xdotool mouseup 1
    sleep 0.4
}

# A screenshot with the pointer at a spot where no screen has a button.
shot() {
    point_at -300 200
    sleep 0.2
    xwd -root -silent >"$work/$1.xwd"
}

differs() {
    local d
    d=$($compare diff "$work/$1.xwd" "$work/$2.xwd")
    python3 -c "import sys; sys.exit(0 if $d > 8 else 1)"
}

same() {
    local d
    d=$($compare diff "$work/$1.xwd" "$work/$2.xwd")
    python3 -c "import sys; sys.exit(0 if $d < 2 else 1)"
}

# World positions of the buttons used below.
gear="280 250"
options_back="350 -270"
exit_button="5 -135"
yes_button="-90 -30"
how_to_play="-87 -15"
credits="95 -15"

echo "== the main path: logos, menu, options and back, quit through the exit confirmation"
if start_game; then
    [ "$(xdotool getwindowname "$window")" = "Beatmire" ] || fail "window title is not Beatmire"
    wait_for_fullscreen || fail "window did not go fullscreen (${win_w}x${win_h})"

    "$game" >/dev/null 2>&1 &
    second=$!
    second_code=124
    for _ in $(seq 100); do
        if ! kill -0 "$second" 2>/dev/null; then
            wait "$second"
            second_code=$?
            break
        fi
        sleep 0.1
    done
    kill "$second" 2>/dev/null
    [ "$second_code" -eq 1 ] || fail "a second instance exited with $second_code, 1 expected"
    count=$(xdotool search --onlyvisible --name '^Beatmire$' 2>/dev/null | wc -l)
    [ "$count" -eq 1 ] || fail "$count windows titled Beatmire, 1 expected"

    shot logo1
    press space
    press space
    press space
    shot menu
    differs logo1 menu || fail "three presses of Space did not leave the first logo"
    # The menu stays: its music plays, no timer runs.
    sleep 4.5
    shot menu_later
    same menu menu_later || fail "the screen after the logos did not stay (not the main menu?)"

    click_at $gear
    shot options
    differs menu options || fail "the gear button did not open the options"
    click_at $options_back
    shot menu_again
    same menu menu_again || fail "the options' back button did not return to the main menu"

    click_at $exit_button
    shot confirm
    differs menu confirm || fail "the exit button did not open the confirmation"
    kill -0 "$game_pid" 2>/dev/null || fail "the exit button quit without a confirmation"
    click_at $yes_button
    wait_for_exit
    [ "$exit_code" -eq 0 ] || fail "quitting through the confirmation exited with $exit_code"
    if grep -qi 'remaining' "$work/game.err"; then
        fail "the leak report at exit is not empty:"
        cat "$work/game.err"
    fi
fi

# Alt+F4 from a screen reached by the given clicks after the logos ("" stays on the first logo).
alt_f4_from() {
    local where=$1
    shift
    echo "== Alt+F4 on $where"
    start_game || return
    wait_for_fullscreen
    if [ "$where" != "the logo screen" ]; then
        press space
        press space
        press space
    fi
    while [ $# -ge 2 ]; do
        click_at "$1" "$2"
        shift 2
    done
    press F4
    kill -0 "$game_pid" 2>/dev/null || fail "F4 alone quit on $where"
    press alt+F4
    wait_for_exit 100
    [ "$exit_code" -eq 0 ] || fail "Alt+F4 on $where: exit code $exit_code, 0 expected"
}

alt_f4_from "the logo screen"
alt_f4_from "the main menu"
alt_f4_from "the options" $gear
alt_f4_from "the how-to-play screen" $how_to_play
alt_f4_from "the credits" $credits
alt_f4_from "the exit confirmation" $exit_button

if [ "$failures" -eq 0 ]; then
    echo "play_as_player: all checks passed"
    exit 0
fi
echo "play_as_player: $failures failed"
exit 1
