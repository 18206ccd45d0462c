#!/usr/bin/env bash
# Writes the notices of the libraries whose code is linked into a program: for each, its name, its
# version and its licence texts, as the Debian source package it was built from states them (the
# package's copyright file, which the installed binary package keeps under /usr/share/doc).
#
#   scripts/third-party-notices.sh [--crlf] [--intro TEXT] OUTPUT NAME=PACKAGE[=VERSION] ...
#
# PACKAGE is an installed binary package of the source package the library was built from, such
# as libsdl2-dev; VERSION, when given, replaces the upstream version read from the package's.
# --crlf ends the lines as Windows' editors
# want them. Fails, writing nothing, when a package is not installed or has no copyright file.
set -euo pipefail

crlf=0
intro="The program has the code of these libraries linked in, and each keeps its own licence, given here as the Debian source package it was built from states it."
while [ $# -gt 0 ]; do
    case $1 in
    --crlf) crlf=1; shift ;;
    --intro) intro=${2:?--intro needs a text}; shift 2 ;;
    *) break ;;
    esac
done
out=${1:?usage: third-party-notices.sh [--crlf] [--intro TEXT] OUTPUT NAME=PACKAGE[=VERSION] ...}
shift
[ $# -gt 0 ] || { echo "third-party-notices.sh: no library given" >&2; exit 2; }

rule=$(printf '=%.0s' $(seq 78))
text="$intro"$'\n'
contents=""
bodies=""
for library in "$@"; do
    IFS='=' read -r name package version <<<"$library"
    if [ -z "$name" ] || [ -z "${package:-}" ]; then
        echo "third-party-notices.sh: '$library' is not NAME=PACKAGE" >&2
        exit 2
    fi
    if ! source=$(dpkg-query -W -f='${source:Package} ${source:Version}' "$package" 2>/dev/null); then
        echo "third-party-notices.sh: the package $package is not installed" >&2
        exit 1
    fi
    copyright="/usr/share/doc/$package/copyright"
    if [ ! -s "$copyright" ]; then
        echo "third-party-notices.sh: $package has no copyright file ($copyright)" >&2
        exit 1
    fi
    if [ -z "${version:-}" ]; then
        # The upstream version of the binary package (GCC's runtime is versioned as the GCC it was
        # built from): no epoch, no Debian revision, no repacking mark (+dfsg, +ds).
        version=$(dpkg-query -W -f='${Version}' "$package")
        version=${version#*:}
        version=${version%-*}
        version=${version%%+*}
    fi
    contents+="  - $name (version $version)"$'\n'
    bodies+=$'\n'"$rule"$'\n'"$name (version $version)"$'\n'"From the Debian source package ${source% *}, version ${source#* }."$'\n'"$rule"$'\n\n'
    bodies+="$(cat "$copyright")"$'\n'
done
text+=$'\n'"$contents$bodies"

tmp="$out.tmp"
if [ "$crlf" -eq 1 ]; then
    printf '%s' "$text" | sed 's/$/\r/' >"$tmp"
else
    printf '%s' "$text" >"$tmp"
fi
mv "$tmp" "$out"
