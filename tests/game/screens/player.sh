# Plays the real program from outside, as a person does: a virtual display of its own, real X key
# and button events held over several frames, the window and the screen watched.
#
# Sourced by scripts that set `game` to the beatmire binary (and may set screen_w and screen_h);
# they run from the repository root, where the game finds data/.

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
compare="python3 $here/xwd_tool.py"
work=$(mktemp -d)
screen_w=${screen_w:-1280}
screen_h=${screen_h:-960}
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
Xvfb -displayfd 3 -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export BEATMIRE_NO_DIALOGS=1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

window=""
win_w=0
win_h=0

# Starts the game and waits (bounded) for its window titled "Beatmire".
start_game() {
    "$game" >"$work/game.out" 2>"$work/game.err" &
    game_pid=$!
    window=""
    for _ in $(seq 200); do
        window=$(xdotool search --onlyvisible --name '^Beatmire$' 2>/dev/null | head -n1)
        [ -n "$window" ] && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        fail "no window titled Beatmire appeared"
        cat "$work/game.err"
        return 1
    fi
    xdotool windowfocus "$window" 2>/dev/null
    return 0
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

# Waits (bounded) until the window covers the whole screen, then a moment more: the logo
# screen goes fullscreen as it starts, before its first frame has run.
wait_for_fullscreen() {
    for _ in $(seq 100); do
        read_geometry
        if [ "$win_w" -eq "$screen_w" ] && [ "$win_h" -eq "$screen_h" ]; then
            sleep 1
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# A key pressed and held for a few frames, as a person presses it.
press() {
    xdotool keydown "$@"
    sleep 0.15
    xdotool keyup "$@"
    sleep 0.25
}

# Moves the pointer to a world point of the 800 x 600 design area, shown whole and centred.
point_at() {
    read_geometry
    python3 - "$1" "$2" "$win_w" "$win_h" >"$work/point" <<'EOF'
import sys
x, y, w, h = map(float, sys.argv[1:])
f = min(w, h * 4 / 3)
print(int(w / 2 + x * f / 800), int(h / 2 - y * f / 800))
EOF
    read -r px py <"$work/point"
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

# A screenshot with the pointer at a spot where no screen has a button.
shot() {
    point_at -300 200
    sleep 0.2
    xwd -root -silent >"$work/$1.xwd"
}

# The screenshot as a PNG file.
save_png() {
    $compare png "$work/$1.xwd" "$2"
}

differs() {
    local d
    d=$($compare diff "$work/$1.xwd" "$work/$2.xwd")
    python3 -c "import sys; sys.exit(0 if $d > 8 else 1)"
}

same() {
    local d
    d=$($compare diff "$work/$1.xwd" "$work/$2.xwd")
    python3 -c "import sys; sys.exit(0 if $d < 2 else 1)"
}

