#!/usr/bin/env bash
# Runs a Windows program under Wine in the Windows build's own prefix (build/windows/wineprefix
# unless WINEPREFIX says otherwise), quietly, and with its exit code. ctest starts the Windows
# tests through it.
set -u
export WINEPREFIX="${WINEPREFIX:-$(cd "$(dirname "$0")/.." && pwd)/build/windows/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installer dialogs: the game needs neither .NET nor a browser engine.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi
exec wine "$@"
