#!/usr/bin/env bash
# Valgrind's memcheck on the real game replaying a session: first the session is played live and
# recorded (the logos, the main menu, Play, walking and catching in a room, the pause menu and
# back, more play, the pause menu again, Alt+F4), then the recording is replayed under memcheck.
# Fails on any invalid read, write or free, any use of uninitialised memory, and any leak that is
# not one of the system libraries' own start-up allocations (scripts/memcheck.supp), and when the
# replay stops short of the recording. Too slow for CI: several minutes.
#
#   scripts/memcheck.sh [beatmire binary]      (build/release/beatmire unless given)
#
# The log is kept in build/memcheck.log.
set -u
cd "$(dirname "$0")/.."
root=$PWD
game=${1:-build/release/beatmire}
[ -x "$game" ] || { echo "no game binary at $game (build it first)"; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is missing"; exit 1; }
screen_w=800
screen_h=600
source tests/game/screens/player.sh
log="$root/build/memcheck.log"
journal="$work/session.journal"

echo "== recording a session"
export BEATMIRE_JOURNAL_RECORD="$journal"
start_game || exit 1
through_logos || exit 1
click_to 5 57 menu level || { fail "Play did not open the level"; exit 1; }
walk() {
    for key in "$@"; do
        xdotool keydown "$key"
        sleep 0.6
        xdotool keyup "$key"
    done
}
point_at 200 100
xdotool mousedown 1
walk d w a
xdotool mouseup 1
point_at -150 -100
xdotool click 3
walk s a d
shot playing
press_to Escape playing paused || fail "Escape did not pause"
click_to 0 180 paused playing || fail "Resume did not return to the room"
walk w d s a
press_to Escape playing paused || fail "Escape did not pause"
press_to_exit alt+F4
unset BEATMIRE_JOURNAL_RECORD
[ "$exit_code" -eq 0 ] || { fail "the recorded session exited with $exit_code"; cat "$work/game.err"; exit 1; }
echo "recorded $(stat -c %s "$journal") bytes"

echo "== replaying it under memcheck (slow)"
export BEATMIRE_JOURNAL_PLAY="$journal"
export LP_NUM_THREADS=1
valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
    --errors-for-leak-kinds=definite,indirect --track-origins=yes --num-callers=40 \
    --suppressions="$root/scripts/memcheck.supp" --gen-suppressions=all --error-exitcode=99 \
    --log-file="$log" "$game" >"$work/replay.out" 2>"$work/replay.err"
code=$?
unset BEATMIRE_JOURNAL_PLAY
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|suppressed:" "$log" | sed 's/^==[0-9]*== //'
cat "$work/replay.err"
case $code in
    0) echo "memcheck: no invalid access and no leak of our own; the replay reached the journal's end" ;;
    3) fail "the replay stopped short of the recording" ;;
    99) fail "memcheck found errors (see $log)" ;;
    *) fail "the replay exited with $code" ;;
esac
[ "$failures" -eq 0 ]
