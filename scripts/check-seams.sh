#!/usr/bin/env bash
# The engine meets the OS only in its platform layer; the game meets its sound library only in
# audio/, which includes SDL_mixer and nothing else of SDL; the game includes only the engine's
# public headers (KECore/include); the gameplay rules stand below the screens and the level, and
# include neither. The peer comparison's SDL_Renderer program and the start-up's hello window are
# neither engine nor game: they draw with SDL's own renderer.
set -u
cd "$(dirname "$0")/.."
inc='#[[:space:]]*include[[:space:]]*[<"](SDL2/)?SDL'
failed=0
report() {
  if [ -n "$2" ]; then
    echo "$1"
    printf '%s\n' $2 | sort -u
    failed=1
  fi
}
report "SDL included outside its seams:" \
  "$(grep -rlE "$inc" KECore game bench 2>/dev/null | grep -v -E '^(KECore/src/Platform/|game/audio/|bench/peers/peer_sdl.cpp$|bench/peers/hello_window.cpp$)')"
report "SDL_mixer included outside game/audio:" "$(grep -rlE "${inc}_mixer" KECore bench 2>/dev/null)"
report "game/audio includes SDL beside SDL_mixer.h:" \
  "$(grep -rHE "$inc" game/audio 2>/dev/null | grep -v -E "${inc}_mixer\.h[>\"]" | cut -d: -f1)"
private=$(ls KECore/src | grep -v '\.cpp$' | tr '\n' '|')
report "the game includes the engine's own headers:" \
  "$(grep -rlE "#[[:space:]]*include[[:space:]]*\"(${private%|})[\"/]" game 2>/dev/null)"
report "gameplay includes the screens or the level:" \
  "$(grep -rlE '#[[:space:]]*include[[:space:]]*"(screens|level)/' game/gameplay 2>/dev/null)"
exit $failed
