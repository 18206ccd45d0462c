#!/usr/bin/env bash
# Takes the README's screenshots from the real game, played on a virtual 800 x 600 display:
# the main menu, the options and a how-to-play page, as PNG files under docs/.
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
press space
next_screen how_to_play how_to_play_2 || exit 1
save_png how_to_play_2 docs/how-to-play.png
press alt+F4
wait_for_exit
echo "docs/menu.png docs/options.png docs/how-to-play.png"
[ "$failures" -eq 0 ]
