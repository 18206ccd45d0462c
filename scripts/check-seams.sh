#!/usr/bin/env bash
# The engine meets the OS (and the browser) only in its platform layer; the game meets its sound
# library only in audio/, which includes SDL_mixer and nothing else of SDL; the game includes only
# the engine's public headers (KECore/include); the gameplay rules stand below the screens and the
# level, and include neither. The peer comparison's SDL_Renderer program and the start-up's hello
# window are neither engine nor game: they draw with SDL's own renderer.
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
# The browser's own headers: emscripten's only in the platform layer (and the page's test probe),
# OpenGL ES only where the desktop's OpenGL is (the renderer, and the test harness reading frames).
report "emscripten included outside the platform layer:" \
  "$(grep -rlE '#[[:space:]]*include[[:space:]]*<emscripten' KECore game bench tests 2>/dev/null | grep -v -E '^(KECore/src/Platform/|tests/web/)')"
report "OpenGL ES included outside the renderer:" \
  "$(grep -rlE '#[[:space:]]*include[[:space:]]*<GLES' KECore game bench tests 2>/dev/null | grep -v -E '^(KECore/src/KEGraphicsOGL/|tests/support/)')"
private=$(ls KECore/src | grep -v '\.cpp$' | tr '\n' '|')
report "the game includes the engine's own headers:" \
  "$(grep -rlE "#[[:space:]]*include[[:space:]]*\"(${private%|})[\"/]" game 2>/dev/null)"
report "gameplay includes the screens or the level:" \
  "$(grep -rlE '#[[:space:]]*include[[:space:]]*"(screens|level)/' game/gameplay 2>/dev/null)"
exit $failed
