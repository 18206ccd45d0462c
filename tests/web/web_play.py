#!/usr/bin/python3
"""Plays the browser build in headless Chromium, as a player would, through WebDriver.

    web_play.py BUILD_DIR PACKAGE_DIR MENU_PNG

Serves BUILD_DIR on 127.0.0.1 and opens two pages of it. The package's own page (PACKAGE_DIR, what
a web host serves) must show its click layer, start its audio context at the click and reach the
main menu drawn as the desktop build draws it (MENU_PNG, within a tolerance for SwiftShader).
beatmire_probe.html, the same game telling the page what it does, is played: F11 takes the page
fullscreen and back, Play enters a room, held W moves Alex, the mouse turns the shield, Escape
pauses and resumes, a pad walks Alex, an option changed survives a reload, and the densest room
is played for its frame rate. A browser without WebGL2 must get the page's notice. Every input is
held across frames. Prints the time to the first frame and the densest room's frame rate, and
leaves the screenshots in BUILD_DIR/web-shots/.
"""

import functools
import http.server
import math
import os
import shutil
import sys
import tempfile
import threading
import time

from PIL import Image, ImageChops
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

build_dir, package_dir, menu_png = sys.argv[1:4]
shots = os.path.join(build_dir, "web-shots")
os.makedirs(shots, exist_ok=True)
WIDTH, HEIGHT = 800, 600
failures = []


def check(ok, what, detail=""):
    print(("ok   " if ok else "FAIL ") + what + (": " + detail if detail else ""), flush=True)
    if not ok:
        failures.append(what)
    return ok


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(
    ("127.0.0.1", 0), functools.partial(QuietHandler, directory=build_dir))
threading.Thread(target=server.serve_forever, daemon=True).start()
base = "http://127.0.0.1:%d/" % server.server_address[1]

profiles = []


def browser(*extra):
    """Headless Chromium on SwiftShader's WebGL2, with a profile of its own, its page 800 x 600."""
    profile = tempfile.mkdtemp(prefix="beatmire-chromium-")
    profiles.append(profile)
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--no-first-run", "--user-data-dir=" + profile] + list(extra):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    chromium = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    # The page's viewport, not the window, at the game's own size: the canvas fills it.
    chromium.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                             {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": False})
    return chromium


driver = browser()


def js(script, *args):
    return driver.execute_script(script, *args)


def wait_for(condition, seconds, step=0.1):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(step)
    return condition()


def probe():
    return js("return window.Module && Module.probe ? Module.probe : null") or {}


def screenshot(name):
    path = os.path.join(shots, name + ".png")
    driver.save_screenshot(path)
    return Image.open(path).convert("RGB")


def hold_key(key, seconds):
    ActionChains(driver).key_down(key).perform()
    time.sleep(seconds)
    ActionChains(driver).key_up(key).perform()


def to_pixels(x, y):
    """A world point (800 x 600 centred, y up) in the page's pixels, through the letterboxing."""
    fitted = min(WIDTH, HEIGHT * 4 / 3)
    return (int(WIDTH / 2 + x * fitted / 800), int(HEIGHT / 2 - y * fitted / 800))


def point_at(x, y):
    px, py = to_pixels(x, y)
    actions = ActionBuilder(driver)
    actions.pointer_action.move_to_location(max(0, min(WIDTH - 1, px)), max(0, min(HEIGHT - 1, py)))
    actions.perform()


def press_button(name, hold=0.15):
    """Clicks the button of that name where the game has it now; False when it is not shown."""
    place = wait_for(lambda: (probe().get("buttons") or {}).get(name), 3)
    if not place:
        return False
    click_at(place[0], place[1], hold)
    return True


def click_at(x, y, hold=0.15):
    point_at(x, y)
    actions = ActionBuilder(driver)
    actions.pointer_action.pointer_down()
    actions.perform()
    time.sleep(hold)
    actions = ActionBuilder(driver)
    actions.pointer_action.pointer_up()
    actions.perform()


# The picture of the main menu where the browser's differs on purpose: no Exit button (a page
# has no program to end), and the fullscreen button shows "go fullscreen" since the page starts
# in the page. Pixels that differ by more than a SwiftShader rounding count as different.
MENU_MASKS = [(351, 406, 459, 464), (721, 21, 779, 79)]


def menu_difference(image):
    reference = Image.open(menu_png).convert("RGB")
    if image.size != reference.size:
        return 1.0
    diff = ImageChops.difference(image, reference).convert("L")
    for box in MENU_MASKS:
        diff.paste(0, box)
    counts = diff.point(lambda v: 255 if v > 40 else 0).histogram()
    masked = sum((b[2] - b[0]) * (b[3] - b[1]) for b in MENU_MASKS)
    return counts[255] / float(WIDTH * HEIGHT - masked)


def start(page):
    driver.get(base + page)
    check(js("return !!document.createElement('canvas').getContext('webgl2')"), page + ": WebGL2 is there")
    check(wait_for(lambda: js("return document.getElementById('play').style.display !== 'none'"), 5)
          and not js("return Module.frames || 0"), page + ": the click layer is shown and no frame is drawn")
    button = wait_for(lambda: driver.find_element("id", "play-button"), 10)
    ActionChains(driver).move_to_element(button).click().perform()
    first = wait_for(lambda: js("return Module.firstFrameAt"), 60)
    check(first is not None, page + ": the first frame is drawn after the click")
    return first, js("return Module.clickedAt")


def reach_menu_by_picture(page):
    point_at(-300, 200)  # where the desktop's screenshot has the cursor
    seen = [1.0]

    def on_menu():
        seen[0] = menu_difference(screenshot("menu"))
        return seen[0] < 0.01
    return check(wait_for(on_menu, 30, 0.5), page + ": the logos lead to the main menu, drawn as on the desktop",
                 "%.2f %% of the pixels differ" % (100 * seen[0]))


# ---- The package's page: what a web host serves ---------------------------------------------------
package_page = os.path.relpath(package_dir, build_dir) + "/index.html"
first_frame, clicked = start(package_page)
if first_frame is not None:
    print("time to the first frame: %.0f ms after the page was asked for, %.0f ms after the click"
          % (first_frame, first_frame - clicked))
check(wait_for(lambda: js("return Module.SDL2 && Module.SDL2.audioContext ? "
                          "Module.SDL2.audioContext.state : null") == "running", 5),
      "the audio context runs after the first input")
reach_menu_by_picture(package_page)

# ---- The probe's page: play ---------------------------------------------------------------------
start("beatmire_probe.html")
check(wait_for(lambda: probe().get("state") == 9, 30), "the probe sees the main menu")
check(probe().get("clientWidth") == WIDTH and probe().get("clientHeight") == HEIGHT,
      "the game's window is the page's size", "%sx%s" % (probe().get("clientWidth"), probe().get("clientHeight")))
check(js("return getComputedStyle(document.getElementById('canvas')).cursor") == "none",
      "the system cursor is hidden over the canvas")
prevented = js("var e = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});"
               "return !document.getElementById('canvas').dispatchEvent(e);")
check(prevented, "the right button opens no browser menu over the canvas")

# F11 asks for fullscreen; the page takes it as the key is let go, through the Fullscreen API.
hold_key(Keys.F11, 0.3)
check(wait_for(lambda: js("return !!document.fullscreenElement"), 2), "F11 takes the page fullscreen")
hold_key(Keys.F11, 0.3)
check(wait_for(lambda: not js("return !!document.fullscreenElement"), 2), "F11 again leaves fullscreen")
# Left the browser's way (its Escape), the game's setting follows, so one F11 goes back in.
hold_key(Keys.F11, 0.3)
wait_for(lambda: js("return !!document.fullscreenElement"), 2)
js("document.exitFullscreen()")
check(wait_for(lambda: probe().get("fullscreenOn") is False, 2), "leaving fullscreen the browser's way turns the setting off")
time.sleep(0.3)  # the page's own F11 is let go after 0.1 s
hold_key(Keys.F11, 0.3)
check(wait_for(lambda: js("return !!document.fullscreenElement"), 2), "and one F11 goes fullscreen again")
hold_key(Keys.F11, 0.3)
wait_for(lambda: not js("return !!document.fullscreenElement"), 2)

press_button("PlayB")
check(wait_for(lambda: probe().get("inRoom"), 20), "Play enters a room")
time.sleep(0.5)
screenshot("room")
before = probe()
hold_key("w", 0.5)
after = wait_for(lambda: probe() if probe().get("alexY", 0) > before.get("alexY", 0) + 8 else None, 2)
check(after is not None, "held W moves Alex up",
      "y %.1f -> %.1f" % (before.get("alexY", 0), probe().get("alexY", 0)))

alex = probe()
point_at(alex.get("alexX", 0) + 200, alex.get("alexY", 0))
time.sleep(0.3)
right = probe().get("shieldRotation", 0)
point_at(alex.get("alexX", 0) - 200, alex.get("alexY", 0))
time.sleep(0.3)
left = probe().get("shieldRotation", 0)
turn = abs(math.atan2(math.sin(right - left), math.cos(right - left)))
check(turn > 2.5, "the mouse turns the shield", "%.2f rad between right and left" % turn)

hold_key(Keys.ESCAPE, 0.2)
check(wait_for(lambda: probe().get("levelMode") == 0, 2), "Escape pauses")
screenshot("pause")
hold_key(Keys.ESCAPE, 0.2)
check(wait_for(lambda: probe().get("levelMode") == 1, 2), "Escape resumes")

# A pad through the browser's Gamepad API: Chromium without a pad gets one made in the page, in
# the API's standard layout, which SDL reads as it reads any (its left stick walks Alex).
js("""
window.testPad = {id: 'Test pad', index: 0, connected: true, mapping: 'standard', timestamp: 1,
    axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
navigator.getGamepads = function () { return [window.testPad, null, null, null]; };
var connected = new Event('gamepadconnected');
connected.gamepad = window.testPad;
window.dispatchEvent(connected);
""")
time.sleep(0.3)
before = probe()
js("window.testPad.axes[1] = 1; window.testPad.timestamp += 1;")
moved = wait_for(lambda: probe() if probe().get("alexY", 0) < before.get("alexY", 0) - 8 else None, 2)
js("window.testPad.axes[1] = 0; window.testPad.timestamp += 1;")
check(moved is not None, "a pad's left stick walks Alex down",
      "y %.1f -> %.1f" % (before.get("alexY", 0), probe().get("alexY", 0)))

# The options from the main menu: music off, kept over a reload.
hold_key(Keys.ESCAPE, 0.2)
wait_for(lambda: probe().get("levelMode") == 0, 2)
press_button("MenuB")  # the pause's main menu button, then yes
time.sleep(0.5)
screenshot("confirm")
saves = js("return Module.settingsSaves || 0")
press_button("YESExitB")
left_room = wait_for(lambda: probe().get("state") == 9, 5)
check(left_room, "the pause's main menu button leads to the main menu")
press_button("OptionsB")  # the gear
check(wait_for(lambda: probe().get("state") == 144, 5), "the gear opens the options")
screenshot("options")
music_before = probe().get("musicOn")
press_button("BGMObj")  # music on or off
check(wait_for(lambda: probe().get("musicOn") != music_before, 2), "the music option changes")
check(wait_for(lambda: js("return Module.settingsSaves || 0") > saves, 5), "the settings are saved to the page's store")
driver.refresh()
start("beatmire_probe.html")
check(wait_for(lambda: probe().get("state") == 9, 30), "the reloaded page reaches the main menu")
check(probe().get("musicOn") == (not music_before), "the option is kept over a reload")

# The densest room of the layout file, alone, for its frame rate under SwiftShader.
tiles = set("EWHSDOCPK")
rooms, current = [], []
with open(os.path.join(os.path.dirname(os.path.abspath(menu_png)), "..", "data", "newlayout.txt")) as layout:
    for line in layout.read().split("\n"):
        if line.startswith("#"):
            rooms.append(current + [line])
            current = []
        else:
            current.append(line)
densest = max(rooms, key=lambda room: sum(ch in tiles for row in room[:-1] for ch in row))
js("FS.writeFile('/probe-layout.txt', arguments[0]); Module.probeUseLayout = true;", "\n".join(densest) + "\n")
press_button("PlayB")
check(wait_for(lambda: probe().get("inRoom"), 20), "Play enters the densest room")
time.sleep(1.0)
frames0, t0 = probe().get("frames", 0), time.monotonic()
time.sleep(5.0)
frames1, t1 = probe().get("frames", 0), time.monotonic()
print("densest room under SwiftShader: %.1f frames a second (at most 60)" % ((frames1 - frames0) / (t1 - t0)))
screenshot("densest-room")

for entry in driver.get_log("browser"):
    if entry["level"] == "SEVERE" and "favicon" not in entry["message"]:
        print("browser: " + entry["message"])
driver.quit()

# A browser without WebGL2: the page says so, and the game does not start.
driver = browser("--disable-webgl2")
driver.get(base + package_page)
time.sleep(1.0)
notice = js("var n = document.getElementById('notice'); return n.style.display === 'flex' ? n.innerText : ''")
check("WebGL2" in notice and not js("return Module.frames || 0"),
      "without WebGL2 the page says so and starts nothing", notice.replace("\n", " ")[:80])
driver.quit()

server.shutdown()
for profile in profiles:
    shutil.rmtree(profile, ignore_errors=True)
if failures:
    print("%d of the checks failed: %s" % (len(failures), "; ".join(failures)))
    sys.exit(1)
print("every check passed")
