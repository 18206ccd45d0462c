#!/usr/bin/env bash
# Plays the real program as a person would and checks what the player sees: the window, the
# fullscreen start, the way through the logos, the menu, the options and the exit confirmation,
# the single instance, and Alt+F4 on every screen.
#
#   play_as_player.test.sh <path to the beatmire binary>
#
# Run in a folder that holds data/ (the game reads it from its working directory).
set -u

game=${1:?usage: play_as_player.test.sh <beatmire binary>}
source "$(dirname "$0")/player.sh"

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

    if through_logos; then
        # The main menu stays: no timer runs there.
        sleep 4.5
        shot menu_later
        same menu menu_later || fail "the screen after the logos did not stay (not the main menu?)"
        differs logo1 menu || fail "the main menu looks like the first logo"

        click_to $gear menu options || fail "the gear button did not open the options"
        click_to $options_back options menu_again || fail "the options' back button did nothing"
        same menu menu_again || fail "the options' back button did not return to the main menu"
        click_to $exit_button menu_again confirm || fail "the exit button did not open the confirmation"
    fi
    kill -0 "$game_pid" 2>/dev/null || fail "the exit button quit without a confirmation"
    click_to_exit $yes_button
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
    if [ "$where" = "the logo screen" ]; then
        next_screen blank logo1 || fail "the first logo did not appear"
    else
        through_logos || return
        shot here
        while [ $# -ge 2 ]; do
            click_to "$1" "$2" here there || fail "no new screen on the way to $where"
            cp "$work/there.xwd" "$work/here.xwd"
            shift 2
        done
    fi
    press F4
    kill -0 "$game_pid" 2>/dev/null || fail "F4 alone quit on $where"
    press_to_exit alt+F4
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
