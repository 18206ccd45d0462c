# Plays the real program from outside, as a person does: a virtual display of its own, real X key
# and button events held over several frames, the window and the screen watched.
#
# Sourced by scripts that set `game` to the beatmire binary (and may set screen_w and screen_h);
# they run in a folder that holds data/ (ctest runs them in the build's test-run folder).

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
compare="python3 $here/xwd_tool.py"
work=$(mktemp -d)
screen_w=${screen_w:-1024}
screen_h=${screen_h:-768}
failures=0
xvfb_pid=""
game_pid=""

cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for tool in Xvfb xdotool xwd python3; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh)"; exit 1; }
done

# A display of our own, so that no other program's window takes the input focus.
Xvfb -displayfd 3 -screen 0 "${screen_w}x${screen_h}x24" -br -nolisten tcp 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export BEATMIRE_NO_DIALOGS=1
# The single-instance lock lives here: a game run by someone else does not count. The settings
# folder too is this run's own.
mkdir -m 700 "$work/runtime" "$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_CONFIG_HOME="$work/config"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

window=""
win_w=0
win_h=0

# Starts the game and waits (bounded) for its window titled "Beatmire". Screenshot "blank" is the
# display before the game draws anything. A game that ends before its window shows, as when the
# display refuses an OpenGL context under heavy load, is started once more. The bound is long: on a
# machine running many tests at once a window can take tens of seconds to show.
start_game() {
    for attempt in 1 2; do
        grab blank
        "$game" >"$work/game.out" 2>"$work/game.err" &
        game_pid=$!
        window=""
        local started=$SECONDS
        while [ $((SECONDS - started)) -lt 90 ]; do
            window=$(xdotool search --onlyvisible --name '^Beatmire$' 2>/dev/null | head -n1)
            [ -n "$window" ] && break
            kill -0 "$game_pid" 2>/dev/null || break
            sleep 0.1
        done
        if [ -n "$window" ]; then
            [ $((SECONDS - started)) -ge 20 ] && echo "note: the window took $((SECONDS - started)) s to show"
            xdotool windowfocus "$window" 2>/dev/null
            return 0
        fi
        if kill -0 "$game_pid" 2>/dev/null; then
            echo "note: the game ran $((SECONDS - started)) s without showing a window; it said:"
            cat "$work/game.err"
            echo "note: the display's windows:"
            xwininfo -root -tree 2>&1 | head -n 20
            if command -v gdb >/dev/null; then
                echo "note: where the game's threads were:"
                timeout 60 gdb -batch -p "$game_pid" -ex "thread apply all bt 12" 2>&1 | grep -E '^(Thread|#)' | head -n 60
            fi
            # Not left running past the script, nor in the way of the next start's lock.
            kill "$game_pid" 2>/dev/null
            wait "$game_pid" 2>/dev/null
            game_pid=""
            break
        fi
        wait "$game_pid"
        echo "note: the game ended with $? before its window showed (attempt $attempt):"
        cat "$work/game.err"
    done
    fail "no window titled Beatmire appeared"
    return 1
}

# Waits (bounded) for the game to end; sets exit_code, 124 when it did not end in time.
wait_for_exit() {
    exit_code=124
    for _ in $(seq "${1:-150}"); do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            wait "$game_pid"
            exit_code=$?
            game_pid=""
            return
        fi
        sleep 0.1
    done
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    game_pid=""
}

read_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)"
    win_w=${WIDTH:-0}
    win_h=${HEIGHT:-0}
}

# Waits (bounded) until the window covers the whole screen.
wait_for_fullscreen() {
    for _ in $(seq 100); do
        read_geometry
        [ "$win_w" -eq "$screen_w" ] && [ "$win_h" -eq "$screen_h" ] && return 0
        sleep 0.1
    done
    return 1
}

# Input is held until the game shows that it saw it, never for a fixed time: the game sees a key
# or button only in a frame that starts while it is down, and on a loaded machine one frame can
# last longer than any hold chosen beforehand. Every wait is bounded by `hold_limit` seconds.
hold_limit=30

# Grabs screenshot `name` until it shows another screen than screenshot `ref` (bounded); says
# how far it got when the screen stayed.
until_changed() {
    local ref=$1 name=$2 deadline=$((SECONDS + ${3:-$hold_limit}))
    while [ "$SECONDS" -lt "$deadline" ]; do
        grab "$name"
        differs "$ref" "$name" && return 0
        sleep 0.1
    done
    echo "note: the screen stayed for ${3:-$hold_limit} s (difference $($compare diff "$work/$ref.xwd" "$work/$name.xwd"), more than 8 is another screen)"
    return 1
}

# Holds keys (an xdotool key name or chord such as alt+F4) until the screen is no longer
# screenshot `ref`, lets go, and keeps the new screen, once it holds still, as screenshot `name`.
# An optional fourth argument shortens the wait.
press_to() {
    local key=$1 ref=$2 name=$3
    point_at -300 200
    xdotool keydown "$key"
    until_changed "$ref" "$name" "${4:-$hold_limit}"
    local seen=$?
    xdotool keyup "$key"
    [ "$seen" -eq 0 ] || return 1
    shot "$name"
    settle "$name"
}

# Holds keys until the game has ended, then lets go; sets exit_code as wait_for_exit does.
press_to_exit() {
    xdotool keydown "$1"
    local deadline=$((SECONDS + hold_limit))
    while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$game_pid" 2>/dev/null; do
        sleep 0.1
    done
    xdotool keyup "$1"
    wait_for_exit
}

# A key pressed and held for a moment, for input that must change nothing: when it shows no
# effect, nothing tells whether the game saw it, so a check built on it can only pass falsely
# (on a machine so loaded that no frame started meanwhile), never fail falsely.
press() {
    xdotool keydown "$@"
    sleep 0.4
    xdotool keyup "$@"
    sleep 0.25
}

# Moves the pointer to a world point of the 800 x 600 design area, shown whole and centred.
point_at() {
    read_geometry
    local fitted=$((win_w < win_h * 4 / 3 ? win_w : win_h * 4 / 3))
    local px=$((win_w / 2 + $1 * fitted / 800))
    local py=$((win_h / 2 - $2 * fitted / 800))
    xdotool mousemove --window "$window" "$px" "$py"
    sleep 0.1
}

# Holds the left button down on a world point until the game has ended; sets exit_code.
click_to_exit() {
    point_at "$1" "$2"
    xdotool mousedown 1
    local deadline=$((SECONDS + hold_limit))
    while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$game_pid" 2>/dev/null; do
        sleep 0.1
    done
    xdotool mouseup 1
    wait_for_exit
}

# A screenshot of the whole display. A display that has gone leaves nothing to wait for.
grab() {
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "FAIL: the virtual display ended; its last words:"
        tail -n 5 "$work/xvfb.log"
        exit 1
    fi
    xwd -root -silent >"$work/$1.xwd"
}

# A screenshot with the pointer at a spot where no screen has a button.
shot() {
    point_at -300 200
    sleep 0.2
    grab "$1"
}

# Waits (bounded) until the screen shows something other than the screenshot `ref`, and then until
# it holds still, and keeps that as screenshot `name`. A screen that loads keeps showing the
# frame before it until its first frame is drawn, and input given meanwhile is lost.
next_screen() {
    local ref=$1 name=$2
    for _ in $(seq 150); do
        shot "$name"
        differs "$ref" "$name" && { settle "$name"; return 0; }
        sleep 0.2
    done
    return 1
}

# Waits (bounded) until two screenshots in a row agree; keeps the last as screenshot `name`.
settle() {
    local name=$1
    for _ in $(seq 50); do
        cp "$work/$name.xwd" "$work/settle.xwd"
        sleep 0.3
        shot "$name"
        same settle "$name" && return 0
    done
    return 1
}

# Screenshots that show different screens, or the same one.
differs() {
    $compare differs "$work/$1.xwd" "$work/$2.xwd"
}

same() {
    $compare same "$work/$1.xwd" "$work/$2.xwd"
}

# From the start of the game through the logos to the main menu, with Space. The logos also move
# on by themselves every four seconds, and under load the first frames take long enough that the
# first screen seen may be a later logo, so the number of presses is not known: Space goes on
# until a press changes nothing for longer than a logo shows, which only the main menu does. Once
# a run has seen the main menu, the next runs stop as soon as it shows. Screenshot "logo1" is the
# first screen seen, "menu" the main menu.
through_logos() {
    next_screen blank logo1 || { fail "the first logo did not appear"; return 1; }
    cp "$work/logo1.xwd" "$work/menu.xwd"
    local presses=0
    while [ "$presses" -lt 3 ]; do
        [ -f "$work/menu_seen.xwd" ] && same menu_seen menu && break
        press_to space menu next 10 >/dev/null || break
        cp "$work/next.xwd" "$work/menu.xwd"
        presses=$((presses + 1))
    done
    cp "$work/menu.xwd" "$work/menu_seen.xwd"
}

# Holds the left button down on a world point until the screen shows another screen than
# before (buttons act as the button goes down), lets go, and keeps the new screen, once it holds
# still, as screenshot `name`. The pointer stays on the point meanwhile, so that the game sees the
# button go down there, and the screen before is taken with it there too, so that the button's
# own look under the pointer does not count. `ref` is the screen the caller saw before.
click_to() {
    local name=$4
    point_at "$1" "$2"
    sleep 0.2
    grab "${name}_before"
    differs "$3" "${name}_before" && echo "note: the screen changed before the click"
    xdotool mousedown 1
    until_changed "${name}_before" "$name"
    local seen=$?
    xdotool mouseup 1
    [ "$seen" -eq 0 ] || return 1
    shot "$name"
    settle "$name"
}

# The screenshot as a PNG file.
save_png() {
    $compare png "$work/$1.xwd" "$2"
}
