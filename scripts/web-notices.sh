#!/usr/bin/env bash
# Writes the notices of the libraries a package carries: for each, its name and version and its
# Debian copyright file (the licence texts of the source package it was built from).
#
#   scripts/web-notices.sh DEPS-PREFIX OUTPUT
#
# DEPS-PREFIX holds versions.txt (source-version lines) and share/licenses/<source>.copyright, as
# scripts/web-deps.sh leaves them; stb's and emscripten's (its C and C++ runtime is in the program)
# come from the system's packages.
set -euo pipefail
prefix=$1
output=$2
{
  echo "Beatmire in the browser carries these libraries, built from Debian's source packages."
  echo "Each one's copyright and licence follow, as Debian ships them."
  while read -r entry; do
    [ -n "$entry" ] || continue
    name=${entry%%-[0-9]*}
    file="$prefix/share/licenses/$name.copyright"
    case $name in
    googletest) continue ;;  # only in the tests
    libstb) file=/usr/share/doc/libstb-dev/copyright ;;
    # Its C and C++ libraries and runtime are in the program.
    emscripten) file=/usr/share/doc/emscripten/copyright ;;
    esac
    [ -f "$file" ] || continue
    echo
    echo "================================================================================"
    echo "$entry"
    echo "================================================================================"
    cat "$file"
  done < "$prefix/versions.txt"
} > "$output"
