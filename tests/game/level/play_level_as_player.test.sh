#!/usr/bin/env bash
# Plays a room of the real program as a person would, with real X input held over several
# frames: past the logos, Play, Alex walked with W A S D, a key bound to walking right through the
# pause's Controls and walked with, Escape pausing a frozen room, Resume, and back to the main menu
# behind its confirmation.
#
#   play_level_as_player.test.sh <path to the beatmire binary>
#
# The game plays the walled-in room of walled_in_room.sh.
set -u

game=${1:?usage: play_level_as_player.test.sh <beatmire binary>}
game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")
data=$(cd "$(dirname "$0")/../../../data" && pwd)
screen_w=800
screen_h=600
source "$(dirname "$0")/../screens/player.sh"
source "$(dirname "$0")/walled_in_room.sh"
walled_in_room "$work/play" "$data"
cd "$work/play" || exit 1

# The display pixel of a world point: the design area fills the 800 x 600 display.
pixel_x() { echo $((400 + $1)); }
pixel_y() { echo $((300 - $1)); }

# Where Alex is along an axis, from the pictures: the centre of what changed since screenshot
# "room" (Alex on the start) in a band through the start along that axis, less the start, in
# display pixels (y down). An Alex gone d pixels leaves a change that spans both places, so the
# centre lies d / 2 away, give or take the lopsidedness of Alex's picture (the shield faces the
# pointer, parked at the top left). The bands run to the room's edges, which stop Alex, and keep
# clear of the walled-in enemy, the top strip and the parked pointer.
alex_offset() {
    local band="400 60"
    [ "$2" = y ] && band="100 275"
    local offset
    offset=$($compare offset "$work/room.xwd" "$work/$1.xwd" "$(pixel_x 0)" "$(pixel_y -25)" $band)
    [ "$offset" = none ] && offset="0 0"
    echo "$offset"
}

# Walks with a key in short steps until Alex's offset along an axis passes a bound, as in
# `walk_until d x -ge 20`. However many frames each step gives, the steps go on until the picture
# shows Alex there (bounded); the picture is then kept as screenshot `walked`.
walk_until() {
    local key=$1 axis=$2 test=$3 bound=$4 deadline=$((SECONDS + hold_limit)) dx dy
    while [ "$SECONDS" -lt "$deadline" ]; do
        xdotool keydown "$key"
        sleep 0.1
        xdotool keyup "$key"
        sleep 0.05
        grab walked
        read -r dx dy <<<"$(alex_offset walked "$axis")"
        [ "$axis" = x ] && [ "$dx" "$test" "$bound" ] && return 0
        [ "$axis" = y ] && [ "$dy" "$test" "$bound" ] && return 0
    done
    echo "Alex's offset: $dx $dy"
    return 1
}

# Holds a key (or, given "click", the left button) until the part of the display around the world
# point (x, y), about the size of a key box, differs from screenshot `ref`, then keeps screenshot
# `name`: a key box is too small a part of the screen for a whole screen's difference.
box_changes_by() {
    local input=$1 x=$2 y=$3 ref=$4 name=$5 deadline=$((SECONDS + hold_limit)) seen=1
    if [ "$input" = click ]; then xdotool mousedown 1; else xdotool keydown "$input"; fi
    while [ "$SECONDS" -lt "$deadline" ]; do
        grab "$name"
        if [ "$($compare offset "$work/$ref.xwd" "$work/$name.xwd" "$(pixel_x "$x")" "$(pixel_y "$y")" 60 14)" != none ]; then
            seen=0
            break
        fi
        sleep 0.1
    done
    if [ "$input" = click ]; then xdotool mouseup 1; else xdotool keyup "$input"; fi
    return $seen
}

echo "== a room played: walking, rebinding, pausing, resuming, back to the main menu"
if start_game; then
    wait_for_fullscreen || fail "window did not cover the display (${win_w}x${win_h})"
    if through_logos && click_to 5 57 menu room; then
        differs menu room || fail "Play did not leave the main menu"
        # Each key takes Alex away from the start or back onto it (or past it).
        walk_until d x -ge 20 || fail "D did not move Alex right, away from the start"
        walk_until a x -le 0 || fail "A did not bring Alex back"
        walk_until w y -le -30 || fail "W did not move Alex up, away from the start"
        walk_until s y -ge 0 || fail "S did not bring Alex back"

        # The second key for walking right (the right arrow) becomes L: pause, Options, Controls,
        # its box, L, back to the room.
        shot before_controls
        press_to Escape before_controls paused_for_controls || fail "Escape did not pause"
        click_to 0 40 paused_for_controls options_view || fail "the pause's Options did not open"
        click_to 0 -235 options_view controls_view || fail "Controls did not open the Controls view"
        point_at 100 54
        grab box_hovered
        box_changes_by click 100 54 box_hovered box_waiting || fail "the box did not wait for a key"
        box_changes_by l 100 54 box_waiting box_bound || fail "the box did not take L"
        click_to 75 -250 box_bound options_again || fail "Back did not return to the options"
        click_to 350 -270 options_again paused_again_for_room || fail "the options' back did not close them"
        click_to 0 180 paused_again_for_room back_in_room || fail "Resume did not return to the room"
        walk_until l x -ge 20 || fail "L, bound to walking right, did not move Alex right"
        walk_until a x -le 0 || fail "A did not bring Alex back after L"
        grep -q '^walk_right_second = L$' "$XDG_CONFIG_HOME/beatmire/settings.ini" ||
            fail "settings.ini did not keep the new binding: $(cat "$XDG_CONFIG_HOME/beatmire/settings.ini")"

        shot down
        press_to Escape down paused || fail "Escape did not show the pause menu"
        sleep 1
        shot paused_later
        same paused paused_later || fail "the room moved on while paused"
        press d
        shot paused_walked
        same paused paused_walked || fail "Alex walked while paused"

        click_to 0 180 paused resumed || fail "Resume did not return to the room"
        press_to Escape resumed paused_again || fail "a second Escape did not pause"
        click_to 0 -100 paused_again confirm || fail "the menu button did not ask first"
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended at the menu button"
        click_to -90 -30 confirm menu_again || fail "yes did not leave the room"
        same menu menu_again || fail "yes did not lead to the main menu"
    fi
    press_to_exit alt+F4
    [ "$exit_code" -eq 0 ] || fail "Alt+F4 in the main menu exited with $exit_code"
    if grep -qi 'remaining' "$work/game.err"; then
        fail "the leak report at exit is not empty:"
        cat "$work/game.err"
    fi
fi

if [ "$failures" -eq 0 ]; then
    echo "play_level_as_player: all checks passed"
    exit 0
fi
echo "play_level_as_player: $failures failed"
exit 1
