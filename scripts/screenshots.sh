#!/usr/bin/env bash
# Takes the README's screenshots from the real game, played on a virtual 800 x 600 display:
# the main menu, the options, a how-to-play page and a room in play, and three rooms of the set
# a second into play (the game started in a folder whose layout file holds only that room), as
# PNG files under docs/.
#
#   scripts/screenshots.sh [beatmire binary, default build/release/beatmire]
set -u
cd "$(dirname "$0")/.."
game=${1:-build/release/beatmire}
screen_w=800
screen_h=600
source tests/game/screens/player.sh
mkdir -p docs

start_game || exit 1
wait_for_fullscreen || echo "warning: the window did not cover the display"
through_logos || exit 1
save_png menu docs/menu.png
click_to 280 250 menu options || exit 1
save_png options docs/options.png
click_to 350 -270 options menu || exit 1
click_to -87 -15 menu how_to_play || exit 1
press_to space how_to_play how_to_play_2 || exit 1
save_png how_to_play_2 docs/how-to-play.png
click_to 350 -270 how_to_play_2 menu_again || exit 1
click_to 5 57 menu_again room || exit 1
# A few steps with the shield towards the middle of the room, while the enemies start to fire.
point_at 0 0
xdotool keydown d
sleep 0.4
xdotool keyup d
sleep 1.5
grab room
save_png room docs/room.png
press_to_exit alt+F4

# Rooms by their number in data/newlayout.txt and the file they are saved as.
shots="docs/menu.png docs/options.png docs/how-to-play.png docs/room.png"
game=$(realpath "$game")
source_dir=$PWD
for room in "20 first-note" "21 mind-the-gap" "19 headliner"; do
    set -- $room
    folder="$work/room$1"
    mkdir -p "$folder/data"
    for entry in "$source_dir"/data/*; do
        ln -s "$entry" "$folder/data/"
    done
    rm "$folder/data/newlayout.txt"
    sed -n "$((($1 - 1) * 28 + 1)),$(($1 * 28))p" "$source_dir/data/newlayout.txt" >"$folder/data/newlayout.txt"
    cd "$folder"
    start_game || exit 1
    wait_for_fullscreen || echo "warning: the window did not cover the display"
    through_logos || exit 1
    click_to 5 57 menu "room$1" || exit 1
    point_at 0 100
    sleep 1
    grab "room$1"
    cd "$source_dir"
    save_png "room$1" "docs/room-$2.png"
    shots="$shots docs/room-$2.png"
    press_to_exit alt+F4
done
echo "$shots"
[ "$failures" -eq 0 ]
