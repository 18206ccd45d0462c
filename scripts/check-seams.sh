#!/usr/bin/env bash
# The engine meets the OS only in its platform layer; the game meets its sound library only in audio/.
# The peer comparison's SDL_Renderer program is neither: it draws the room with SDL's own renderer.
set -u
cd "$(dirname "$0")/.."
inc='#[[:space:]]*include[[:space:]]*[<"](SDL2/)?SDL'
outside=$(grep -rlE "$inc" KECore game bench 2>/dev/null | grep -v -E '^(KECore/src/Platform/|game/audio/|bench/peers/peer_sdl.cpp$)')
mixer=$(grep -rlE "${inc}_mixer" KECore bench 2>/dev/null)
if [ -n "$outside$mixer" ]; then
  echo "SDL included outside its seams:"
  printf '%s\n' $outside $mixer | sort -u
  exit 1
fi
