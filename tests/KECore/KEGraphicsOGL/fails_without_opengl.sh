#!/usr/bin/env bash
# The renderer's test program where no display can be opened: it must fail and say why, never
# pass with every test skipped.
#
#   fails_without_opengl.sh <renderer test program>
set -u
program=${1:?usage: fails_without_opengl.sh <renderer test program>}
output=$(DISPLAY=:1023 SDL_VIDEODRIVER=x11 "$program" 2>&1)
status=$?
echo "$output" | tail -n 5
[ "$status" -ne 0 ] || { echo "FAIL: the renderer's tests passed without a display"; exit 1; }
grep -q "need a display with OpenGL 3.3" <<<"$output" || { echo "FAIL: the failure does not say why"; exit 1; }
echo "fails_without_opengl: the renderer's tests failed and said why"
