#!/usr/bin/env bash
# A session recorded by one system replays on the other to the same gameplay states. The Windows
# program records the runs through real rooms under Wine (the journals and a hash of the gameplay
# state every few frames); the Linux program replays those journals against those hashes; and the
# hashes the Windows program recorded are the ones recorded on Linux and kept in the repository,
# which the Windows unit tests replay the other way.
#
#   windows_replay.sh <Windows build folder> <Linux build folder>
set -u
windows=$(cd "${1:?usage: windows_replay.sh <Windows build> <Linux build>}" && pwd)
linux=$(cd "${2:?usage: windows_replay.sh <Windows build> <Linux build>}" && pwd)
root="$(cd "$(dirname "$0")/../.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$windows/wineprefix}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs='DeterminismTest.RecordedRunsReplayWithTheSameGameplayState:DeterminismTest.ARunThroughTheLevelReplaysWithTheSameState'

echo "== recorded by the Windows program"
BEATMIRE_RECORD_GAMEPLAY=1 BEATMIRE_GAMEPLAY_DATA="$work" \
    "$root/scripts/wine-run.sh" "$windows/tests/test_game_gameplay.exe" --gtest_filter="$runs" >"$work/record.log" 2>&1 ||
    { cat "$work/record.log"; echo "FAIL: the Windows program did not record"; exit 1; }
ls "$work"/*.journal >/dev/null 2>&1 || { echo "FAIL: no journal recorded"; exit 1; }

echo "== replayed by the Linux program"
if ! BEATMIRE_GAMEPLAY_DATA="$work" "$linux/tests/test_game_gameplay" --gtest_filter="$runs" >"$work/replay.log" 2>&1; then
    cat "$work/replay.log"
    echo "FAIL: the Linux program replayed the Windows journals to other states"
    exit 1
fi

status=0
for hashes in "$work"/*.hashes; do
    name=$(basename "$hashes")
    if cmp -s "$hashes" "$root/tests/game/gameplay/data/$name"; then
        echo "$name: the same on both systems"
    else
        echo "FAIL: $name recorded on Windows differs from the one recorded on Linux"
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "PASS"
exit "$status"
