# Plays the real program from outside, as a person does: a virtual display of its own, real X key
# and button events held over several frames, the window and the screen watched.
#
# Sourced by scripts that set `game` to the beatmire binary (and may set screen_w and screen_h);
# they run from the repository root, where the game finds data/.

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
# The single-instance lock lives here: a game run by someone else does not count.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
# The options are read from and saved here: each run starts from the start values.
mkdir -m 700 "$work/config"
export XDG_CONFIG_HOME="$work/config"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

window=""
win_w=0
win_h=0

# Starts the game and waits (bounded) for its window titled "Beatmire". Screenshot "blank" is the
# display before the game draws anything. A game that ends before its window shows, as when the
# display refuses an OpenGL context under heavy load, is started once more.
start_game() {
    for attempt in 1 2; do
        grab blank
        "$game" >"$work/game.out" 2>"$work/game.err" &
        game_pid=$!
        window=""
        for _ in $(seq 200); do
            window=$(xdotool search --onlyvisible --name '^Beatmire$' 2>/dev/null | head -n1)
            [ -n "$window" ] && break
            kill -0 "$game_pid" 2>/dev/null || break
            sleep 0.1
        done
        if [ -n "$window" ]; then
            xdotool windowfocus "$window" 2>/dev/null
            return 0
        fi
        kill -0 "$game_pid" 2>/dev/null && break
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

# A key pressed and held for a few frames, as a person presses it. Held long enough that a frame
# slowed down by a loaded machine (the sanitizer build under a full test run) still sees it down:
# a press and release within one frame are never seen.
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

click_at() {
    point_at "$1" "$2"
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep 0.4
}

# A screenshot of the whole display.
grab() {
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

# From the start of the game through the three logos to the main menu: once the first logo
# shows, Space three times. Screenshot "logo1" is the first logo, "menu" the main menu.
through_logos() {
    next_screen blank logo1 || { fail "the first logo did not appear"; return 1; }
    press space
    press space
    press space
    next_screen logo1 menu || { fail "Space did not skip the logos"; return 1; }
}

# Clicks a world point and waits for the screen to change from screenshot `ref`; keeps the new
# screen as screenshot `name`.
click_to() {
    click_at "$1" "$2"
    next_screen "$3" "$4"
}

# The screenshot as a PNG file.
save_png() {
    $compare png "$work/$1.xwd" "$2"
}

# Screenshots that show different screens, or the same one.
differs() {
    $compare differs "$work/$1.xwd" "$work/$2.xwd"
}

same() {
    $compare same "$work/$1.xwd" "$work/$2.xwd"
}

