# The environment every test runs in, for scripts/test.sh and for a test run by hand exactly as
# scripts/test.sh runs it. Source it from bash:
#
#   source scripts/test-env.sh
#   ctest --test-dir build/asan -R NAME --output-on-failure
#
# The tests get a virtual X display: the clone's own, started by the first source and found
# still running by the next ones (stop it with `beatmire_stop_display build/test-home`), or with
# BEATMIRE_TEST_DISPLAY=new one for this shell alone (its folder in $beatmire_display_folder), or
# the display BEATMIRE_TEST_DISPLAY names. The settings, data and cache folders of programs (XDG_*) point into
# build/test-home, so that no test reads or writes the user's.

beatmire_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
beatmire_home="$beatmire_root/build/test-home"
mkdir -p "$beatmire_home/config" "$beatmire_home/data" "$beatmire_home/cache" "$beatmire_home/state"
export XDG_CONFIG_HOME="$beatmire_home/config"
export XDG_DATA_HOME="$beatmire_home/data"
# The Windows dependencies are built once per machine into the user's own cache, outside any
# clone, so a fresh clone reuses them: keep where that cache is before pointing XDG_* here.
export BEATMIRE_USER_CACHE_HOME="${BEATMIRE_USER_CACHE_HOME:-${XDG_CACHE_HOME:-$HOME/.cache}}"
export XDG_CACHE_HOME="$beatmire_home/cache"
export XDG_STATE_HOME="$beatmire_home/state"

# Nobody answers dialogs in a test run: their text goes to standard error instead (the game's
# programs read BEATMIRE_NO_DIALOGS, the engine alone KILN_NO_DIALOGS).
export BEATMIRE_NO_DIALOGS=1 KILN_NO_DIALOGS=1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# GCC 12's sanitizer runtime can mistake a dynamic TLS block for an old glibc layout when it
# intercepts __tls_get_addr, and the leak checker's tracer then crashes at exit (Mesa and SDL use
# dynamic TLS); without the interception the leak check itself is unchanged.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$beatmire_root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Many test processes run at once; Mesa's software rasteriser would start a thread per core in
# each of them, which only adds load (and gives the leak checker more threads to stop at exit).
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"

# The virtual display covers the largest window the tests make (1600 x 1200) and is wider than
# 4:3, as the fitting tests need; the screens that start fullscreen draw no more than that. Its
# process id and number are kept in the folder given, where a later call finds it still running.
beatmire_display() {
    local folder=$1 _
    if [ -s "$folder/xvfb.pid" ] && [ -s "$folder/xvfb.display" ] &&
        [ "$(cat "/proc/$(cat "$folder/xvfb.pid")/comm" 2>/dev/null)" = Xvfb ]; then
        export DISPLAY=":$(head -n1 "$folder/xvfb.display")"
        return 0
    fi
    command -v Xvfb >/dev/null || { echo "test-env.sh: Xvfb is missing (scripts/install-deps.sh)" >&2; return 1; }
    rm -f "$folder/xvfb.pid" "$folder/xvfb.display"
    Xvfb -displayfd 3 -screen 0 1680x1200x24 -nolisten tcp 3>"$folder/xvfb.display" \
        >"$folder/xvfb.log" 2>&1 </dev/null &
    echo $! >"$folder/xvfb.pid"
    for _ in $(seq 100); do
        [ -s "$folder/xvfb.display" ] && break
        sleep 0.1
    done
    if [ ! -s "$folder/xvfb.display" ]; then
        echo "test-env.sh: Xvfb did not start:" >&2
        cat "$folder/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$(head -n1 "$folder/xvfb.display")"
}

# Stops the virtual display kept in the folder given.
beatmire_stop_display() {
    [ -s "$1/xvfb.pid" ] && kill "$(cat "$1/xvfb.pid")" 2>/dev/null
    rm -f "$1/xvfb.pid" "$1/xvfb.display"
}

case "${BEATMIRE_TEST_DISPLAY:-}" in
"") beatmire_display "$beatmire_home" ;;
new) beatmire_display_folder=$(mktemp -d) && beatmire_display "$beatmire_display_folder" ;;
*) export DISPLAY="$BEATMIRE_TEST_DISPLAY" ;;
esac
