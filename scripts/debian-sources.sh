# Sourced by the scripts that build dependencies for another platform from Debian's own source
# packages: fetches the sources of the given binary packages, at the versions installed here, into
# a folder, through a private apt state, so the system's stays as it is and apt verifies every file
# it fetches against the signed indexes.
#
#   debian_fetch_sources WORK LOG PACKAGE...    (the sources unpack into WORK)
#   debian_source_dir WORK SOURCE-NAME          (prints the folder of one unpacked source)

version_of() { dpkg-query -W -f='${source:Version}' "$1"; }
source_of() { dpkg-query -W -f='${source:Package}' "$1"; }

debian_fetch_sources() {
  local work=$1 log=$2
  shift 2
  mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/sources.list.d"
  # The machine's own apt sources, as source lists.
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*deb\b.*$/Types: deb-src/' "$f" > "$work/apt/sources.list.d/$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list > "$work/apt/sources.list.d/sources.list"
  fi
  local apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
                  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache"
                  -o APT::Sandbox::User=root -qq)
  apt-get "${apt_opts[@]}" update >>"$log" 2>&1
  local sources=() p
  for p in "$@"; do sources+=("$(source_of "$p")=$(version_of "$p")"); done
  (cd "$work" && apt-get "${apt_opts[@]}" source "${sources[@]}") >>"$log" 2>&1
}

debian_source_dir() { find "$1" -maxdepth 1 -type d -name "$2-[0-9]*" | head -n1; }
