#!/usr/bin/env bash
# Plays the real program with a pad alone, from outside, as a player on a couch would: SDL's
# virtual game controller inside the game process, driven through a named pipe
# (BEATMIRE_VIRTUAL_PAD; this machine has no uinput for a pad the kernel would see). Past the
# logos with A, Play reached with the D-pad, Alex walked with the left stick, the shield turned
# with the right stick, Start pausing and resuming, the pad pulled out (the room pauses) and put
# back, and quitting through the pause menu and its confirmation.
#
#   play_level_with_pad.test.sh <path to the beatmire binary>
set -u

game=${1:?usage: play_level_with_pad.test.sh <beatmire binary>}
game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")
data=$(cd "$(dirname "$0")/../../../data" && pwd)
screen_w=800
screen_h=600
source "$(dirname "$0")/../screens/player.sh"
source "$(dirname "$0")/walled_in_room.sh"
walled_in_room "$work/play" "$data"
cd "$work/play" || exit 1

mkfifo "$work/pad"
export BEATMIRE_VIRTUAL_PAD="$work/pad"
# Held open for the whole run, so that the game never reads the pipe's end.
exec 4<>"$work/pad"

# XInput's button bits.
A=4096 B=8192 START=16 DOWN=2

pad() { echo "$*" >&4; }
# A button held for a few frames, then let go, as a thumb presses it.
tap() {
    pad "pad $1 0 0 0 0 0 0"
    sleep 0.4
    pad "pad 0 0 0 0 0 0 0"
    sleep 0.3
}
taps() {
    for _ in $(seq "$2"); do tap "$1"; done
}
# The sticks (LX LY RX RY) held, then back at rest.
tilt() {
    pad "pad 0 0 0 $1 $2 $3 $4"
    sleep "$5"
    pad "pad 0 0 0 0 0 0 0"
    sleep 0.3
}
# Waits (bounded) for the screen to change from `ref`, without touching the mouse.
next_pad_screen() {
    local ref=$1 name=$2
    for _ in $(seq 100); do
        grab "$name"
        differs "$ref" "$name" && return 0
        sleep 0.2
    done
    return 1
}
# The pictures differ around Alex's start, world (0, -25).
moved_at() {
    [ "$($compare offset "$work/$1.xwd" "$work/$2.xwd" 400 325 40 40)" != none ]
}

echo "== a room played with the pad alone"
if start_game; then
    wait_for_fullscreen || fail "window did not cover the display (${win_w}x${win_h})"
    # Out of the way of every button; the pad never moves it.
    xdotool mousemove 100 500
    pad attach
    next_pad_screen blank logo1 || fail "the first logo did not appear"
    taps $A 3
    next_pad_screen logo1 menu || fail "A did not skip the logos"
    sleep 0.5
    grab menu
    # The first stops in screen order: the gear, the fullscreen button, Play.
    taps $DOWN 3
    tap $A
    if next_pad_screen menu room; then
        sleep 0.5
        grab room
        tilt 32767 0 0 0 0.4
        grab right
        moved_at room right || fail "the left stick did not move Alex away from the start"
        tilt -32767 0 0 0 0.4
        grab back
        moved_at right back || fail "the left stick did not bring Alex back"
        tilt 0 0 0 32767 0.4
        grab aimed
        moved_at back aimed || fail "the right stick did not turn the shield"

        tap $START
        grab paused
        differs aimed paused || fail "Start did not pause"
        tap $START
        grab resumed
        differs paused resumed || fail "Start did not resume"

        pad detach
        sleep 0.5
        grab unplugged
        differs resumed unplugged || fail "pulling the pad did not pause"
        pad attach
        sleep 0.3
        tap $START
        grab replugged
        differs unplugged replugged || fail "the pad put back did not resume"

        # Quit: pause, down past the fullscreen button and six buttons to exit, then yes.
        tap $START
        taps $DOWN 7
        tap $A
        grab confirm
        tap $DOWN
        tap $A
        wait_for_exit
        [ "$exit_code" -eq 0 ] || fail "quitting with the pad exited with $exit_code"
    else
        fail "the D-pad and A did not start a room"
    fi
    if [ -n "$game_pid" ]; then
        press alt+F4
        wait_for_exit
    fi
    if grep -qi 'remaining' "$work/game.err"; then
        fail "the leak report at exit is not empty:"
        cat "$work/game.err"
    fi
fi

if [ "$failures" -eq 0 ]; then
    echo "play_level_with_pad: all checks passed"
    exit 0
fi
echo "play_level_with_pad: $failures failed"
exit 1
