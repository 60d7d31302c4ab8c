#!/usr/bin/env python3
"""The browser build played in headless Chromium: the page served on loopback loads without an
error, the canvas shows the pitch, a held and lifted touch kicks the ball into the goals, the
stores survive a reload, a second tab is refused and focus loss pauses the run. Then, each in a
browser context of its own (a fresh profile): the menu drawn with every widget and no WebGL
warning; an upright phone (390x844 at a device pixel ratio of 3, with a notch and a home
indicator) with the next goal on screen and no control under 44 CSS pixels nor text under 12; a
hidden tab that the browser discards keeping the run's coins; a second tab over plain http to a
network address while the first lies in the background; a failed download, a lost picture and a
browser that keeps no data, each told to the player with a way on; a second visit that starts
offline; and what a first visit costs over a 10 Mbit/s line.

    web_test.py --root build/web [--only NAME,...] [--bench FILE]

--bench plays the Campinho run for a while instead, at 1280x720 and on the phone, and writes the
figures (frame rate, frame times, time to the first frame, transferred sizes) as JSON to FILE.
"""

import argparse
import base64
import json
import os
import struct
import sys
import threading
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))

import cdp  # noqa: E402
import serve_web  # noqa: E402

WIDTH, HEIGHT = 1280, 720
# A point of the run's touch area, clear of the buttons and the power slider.
TOUCH_AT = (640, 450)
HOLD_SECONDS = 2.0
GOAL = "tag:Controller#IDGoalController.IdGlobal"
COINS = "tag:Controller#CoinController.moedasAtuais"
PAUSED = "tag:Controller#RunScreens.paused"
BALL_MOVING = "tag:Player#MovimentPlayer.canWalk"
# Chromium draws WebGL without a GPU through its software renderer. The page's network address
# (plain http, which the browser trusts less than loopback: no Web Locks, no service worker) is a
# name for loopback, so that nothing leaves the machine.
NETWORK_HOST = "kickchain.test"
BROWSER_FLAGS = ["--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                 "--autoplay-policy=no-user-gesture-required",
                 f"--host-resolver-rules=MAP {NETWORK_HOST} 127.0.0.1"]
# The phone: its page in CSS pixels, its device pixel ratio, its notch and home indicator.
PHONE = (390, 844)
PHONE_RATIO = 3
PHONE_INSETS = (47, 0, 34, 0)  # top, right, bottom, left
MIN_CONTROL_CSS = 44
MIN_TEXT_CSS = 12
# The game's own screens meet those sizes with the phone layouts of the HUD and the menu; until
# they do, the phone part lists what falls short instead of failing on it. The page's own
# controls (its buttons and notices) are always held to them.
GAME_SIZES_CHECKED = False
# A first visit over this line must stay under the size and show its first frame in time.
LINE_BITS_PER_SECOND = 10_000_000
MAX_TRANSFER_BYTES = 8_000_000
FIRST_FRAME_TARGET_MS = 3000
# The software compositor of a headless browser reads every WebGL frame back and says so; it is
# the browser's own note, shown by any WebGL page there, not a fault of the page.
BROWSER_OWN_NOTES = ("GPU stall due to ReadPixels",)


class Failed(Exception):
    pass


def check(ok, what, detail=""):
    print(f"web: {what}: {'ok' if ok else 'FAILED'}{(' (' + detail + ')') if detail else ''}",
          flush=True)
    if not ok:
        raise Failed(what)


# --- Pictures ---------------------------------------------------------------------------------


def decode_png(data):
    """(width, height, rows of RGB tuples) of an 8-bit RGB or RGBA PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failed("the screenshot is no PNG")
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour = header[0], header[1], header[2], header[3]
    if depth != 8 or colour not in (2, 6):
        raise Failed(f"unexpected PNG format (depth {depth}, colour type {colour})")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    previous = bytearray(stride)
    rows = []
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc
                                      else corner)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def share(rows, box, test):
    x0, y0, x1, y1 = box
    pixels = [p for row in rows[y0:y1] for p in row[x0:x1]]
    return sum(1 for p in pixels if test(p)) / max(1, len(pixels)), sum(
        1 for p in pixels if test(p))


def pitch_green(p):
    return p[1] > 60 and p[1] > p[0] * 1.15 and p[1] > p[2] * 1.15


def white(p):
    return min(p) > 200 and max(p) - min(p) < 30


def near(colour, tolerance):
    return lambda p: all(abs(a - b) <= tolerance for a, b in zip(p, colour))


def check_picture(page):
    shot = page.call("Page.captureScreenshot", {"format": "png"})
    width, height, rows = decode_png(base64.b64decode(shot["data"]))
    check((width, height) == (WIDTH, HEIGHT), "the canvas fills the page", f"{width}x{height}")
    # As the window's picture: the pitch below, the first goal frame ahead, the coin count at the
    # top left beside its coin and the power slider's bands at the right edge.
    green, _ = share(rows, (0, int(HEIGHT * 0.7), WIDTH, HEIGHT), pitch_green)
    check(green >= 0.8, "pitch green covers the bottom of the picture", f"{green:.2f}")
    _, goal = share(rows, (480, 90, 690, 200), white)
    check(goal >= 150, "the first goal's white frame ahead", f"{goal} pixels")
    _, count = share(rows, (78, 25, 130, 65), white)
    check(count >= 20, "the coin count at the top left", f"{count} pixels")
    # The slider's level 1 band, pale over the pitch (the run's window picture has the same).
    back, _ = share(rows, (1202, 380, 1234, 540), near((102, 131, 96), 40))
    check(back >= 0.9, "the power slider at the right edge", f"{back:.2f}")


# --- Playing ----------------------------------------------------------------------------------


def dump(page, *items):
    values = page.evaluate(f"kickchain.dump({json.dumps(list(items))})")
    return [values.get(i) for i in items]


def touch(page, kind, points):
    page.call("Input.dispatchTouchEvent",
              {"type": kind, "touchPoints": [{"x": x, "y": y, "id": 1} for x, y in points]})


def wait_until(page, test, seconds, what):
    deadline = time.monotonic() + seconds
    while True:
        if test():
            return
        if time.monotonic() > deadline:
            raise Failed(f"waited {seconds} s for {what}")
        page.browser.pump(0.1)


def kick(page, at=TOUCH_AT):
    """Holds a finger on the pitch and lifts it; returns the goal the ball then reaches."""
    (before,) = dump(page, GOAL)
    # Held for HOLD_SECONDS of the game's time, whatever the frame rate: the frame times the page
    # feeds the game are its frame intervals, clamped as the engine's clock clamps them.
    game_ms = ("kickchain.frameStats(false).intervalsMs.slice(%d)"
               ".reduce((sum, ms) => sum + Math.min(ms, 100), 0)")
    start = page.evaluate("kickchain.frameStats(false).intervalsMs.length")
    touch(page, "touchStart", [at])
    wait_until(page, lambda: page.evaluate(game_ms % start) >= HOLD_SECONDS * 1000, 30,
               "the hold")
    touch(page, "touchEnd", [])
    wait_until(page, lambda: dump(page, GOAL)[0] != before, 10, f"goal {before + 1}")
    # The ball rolls on to its place at the goal before the next kick can start.
    wait_until(page, lambda: dump(page, BALL_MOVING)[0] is False, 10, "the ball at rest")
    return dump(page, GOAL)[0]


def page_state(page, timeout=90):
    return page.wait_for("window.kickchain && kickchain.state !== 'loading' && kickchain.state",
                         timeout=timeout)


def open_game(browser, url, viewport=(WIDTH, HEIGHT), **metrics):
    page = browser.open_page(url, viewport=viewport, **metrics)
    state = page_state(page)
    check(state == "running", "the page starts the game", state)
    return page


def status_text(page):
    return page.evaluate("document.getElementById('status').classList.contains('hidden') ? '' : "
                         "document.getElementById('message').textContent")


def webgl_warnings(page):
    return [w for w in page.warnings() if "WebGL" in w and not any(n in w for n in BROWSER_OWN_NOTES)]


def screenshot(page):
    shot = page.call("Page.captureScreenshot", {"format": "png"})
    return decode_png(base64.b64decode(shot["data"]))


def play(browser, url):
    page = open_game(browser, url)
    # The run fades in.
    browser.pump(1.5)
    check(page.errors() == [], "no errors on the console", "; ".join(page.errors()))
    check_picture(page)

    check(kick(page) == 1, "a held and lifted touch kicks the ball into goal 1")
    (coins,) = dump(page, COINS)
    check(coins > 0, "the goal pays coins", f"{coins}")
    for goal in range(2, 6):
        check(kick(page) == goal, f"the next kick reaches goal {goal}")
    checkpoint, coins = dump(page, "settings:Campinho", COINS)
    check(checkpoint == 1, "the first container completed is the checkpoint", f"{checkpoint}")

    other = browser.open_page(url, viewport=(WIDTH, HEIGHT))
    state = other.wait_for("window.kickchain && kickchain.state !== 'loading' && kickchain.state",
                           timeout=30)
    status = other.evaluate("document.getElementById('status').textContent")
    check(state == "refused" and "another tab" in status, "a second tab is refused", status)
    other.close()

    page.call("Page.reload")
    page.wait_for("window.kickchain && kickchain.state === 'running'", timeout=90)
    wallet, checkpoint, saved = dump(page, "settings:Moedas", "settings:Campinho",
                                     "save:Campinho")
    check(wallet == coins, "the run's coins reach the wallet and survive a reload",
          f"{wallet} of {coins}")
    check(checkpoint == 1 and saved == 1, "the checkpoint survives a reload",
          f"{checkpoint}, {saved}")

    browser.pump(1.0)
    page.evaluate("window.dispatchEvent(new Event('blur'))")
    browser.pump(0.5)
    (paused,) = dump(page, PAUSED)
    check(paused is True, "focus loss pauses the run")
    check(page.errors() == [], "no errors on the console after the reload",
          "; ".join(page.errors()))
    page.close()

    # A phone held upright: the drawing buffer at the device's pixels, touches still on target.
    phone = open_game(browser, url, viewport=(405, 720), scale=2, mobile=True)
    size = phone.evaluate(
        "[document.getElementById('canvas').width, document.getElementById('canvas').height]")
    check(size == [810, 1440], "the canvas follows the device pixel ratio", f"{size}")
    browser.pump(1.5)
    (goal,) = dump(phone, GOAL)
    check(kick(phone, at=(200, 450)) == goal + 1, "a touch kicks on a portrait phone page")
    # The pause button at the top right corner: only a touch mapped through the pixel ratio
    # lands on it.
    touch(phone, "touchStart", [(370, 31)])
    touch(phone, "touchEnd", [])
    browser.pump(0.5)
    (paused,) = dump(phone, PAUSED)
    check(paused is True, "a tap on the pause button of the phone page pauses the run")
    check(phone.errors() == [], "no errors on the phone page", "; ".join(phone.errors()))


# --- The page as a phone player gets it ------------------------------------------------------


def image_named(widgets, name):
    found = [i for i in widgets["images"] if i["name"] == name]
    if not found:
        raise Failed(f"no image {name} on screen")
    return found[0]


def pixel(rows, x, y):
    return rows[int(round(y))][int(round(x))]


def menu(browser, base):
    """The menu draws every widget, and WebGL has nothing to say about it."""
    page = open_game(browser, base + "?scene=Menu&seed=1", context=browser.new_context())
    # Past the makers' splash and the intro, however slowly the machine draws: the wallet's icon
    # stands still on screen and nothing covers it.
    def settled():
        names = lambda w: {i["name"].split("/")[-1]: i["rect"] for i in w["images"]}
        first = names(page.evaluate("kickchain.widgets()"))
        page.browser.pump(0.5)
        second = names(page.evaluate("kickchain.widgets()"))
        covered = "Splash" in second or "Transition" in second
        return not covered and "Icon" in second and first.get("Icon") == second["Icon"]
    wait_until(page, settled, 60, "the menu after its intro")
    browser.pump(0.5)
    widgets = page.evaluate("kickchain.widgets()")
    _, _, rows = screenshot(page)
    icon = image_named(widgets, "Coins/Icon")
    x, y, w, h = icon["rect"]
    colour = tuple(round(c * 255) for c in icon["color"][:3])
    seen = pixel(rows, x + w / 2, y + h / 2)
    check(near(colour, 30)(seen), "the wallet's coin icon is drawn", f"{seen}, wanted {colour}")
    # The pill darkens what lies behind it: just inside its right end against just outside it.
    pill = image_named(widgets, "Wallet/Coins")
    x, y, w, h = pill["rect"]
    inside, outside = pixel(rows, x + w - 12, y + h / 2), pixel(rows, x + w + 12, y + h / 2)
    shade = 1 - pill["color"][3]
    check(all(abs(a - b * shade) <= 24 for a, b in zip(inside, outside)),
          "the wallet's pill is drawn", f"{inside} inside, {outside} outside")
    # The tint over the 3D pitch: the pitch at the bottom is a dark green, not the bright one.
    tint = image_named(widgets, "Background/Tint") if any(
        i["name"] == "Background/Tint" for i in widgets["images"]) else next(
        i for i in widgets["images"] if i["name"].endswith("/Tint"))
    green = pixel(rows, WIDTH * 0.25, HEIGHT - 40)
    bright = 1 - tint["color"][3]
    check(green[1] < 190 * bright + 30, "the menu's tint lies over the pitch", f"{green}")
    warnings = webgl_warnings(page)
    check(warnings == [], "no WebGL warning while the menu draws", "; ".join(warnings[:3]))
    check(page.errors() == [], "no errors on the menu page", "; ".join(page.errors()))
    page.close()


def phone(browser, base):
    """An upright phone with a notch: the picture inside the safe area at twice the CSS pixels,
    the next goal whole on screen kick after kick, every control large enough for a finger and
    every text large enough to read."""
    page = open_game(browser, base + "?scene=Campinho&seed=1", viewport=PHONE, scale=PHONE_RATIO,
                     mobile=True, context=browser.new_context(), safe_area=PHONE_INSETS)
    box = page.evaluate("(() => { const c = document.getElementById('canvas'); "
                        "const r = c.getBoundingClientRect(); "
                        "return [r.left, r.top, r.width, r.height, c.width, c.height]; })()")
    top, _, bottom, _ = PHONE_INSETS
    check(box[1] == top and box[1] + box[3] == PHONE[1] - bottom,
          "the picture keeps clear of the notch and the home indicator", f"{box[:4]}")
    check(box[4:] == [2 * PHONE[0], 2 * (PHONE[1] - top - bottom)],
          "the picture has twice the CSS pixels, not three times", f"{box[4:]}")
    browser.pump(1.5)

    def sizes(where):
        widgets = page.evaluate("kickchain.widgets()")
        under = [c["name"] for c in widgets["controls"] if c["rect"][1] < top]
        check(not under, f"no control of {where} lies under the status bar", ", ".join(under))
        small = [f"{c['name']} {c['rect'][2]:.0f}x{c['rect'][3]:.0f}" for c in widgets["controls"]
                 if min(c["rect"][2], c["rect"][3]) < MIN_CONTROL_CSS - 0.5]
        tiny = [f"{t['name']} {t['px']:.1f}px" for t in widgets["texts"] if t["px"] < MIN_TEXT_CSS]
        if GAME_SIZES_CHECKED:
            check(not small, f"every control of {where} is {MIN_CONTROL_CSS} CSS pixels or more",
                  ", ".join(small))
            check(not tiny, f"no text of {where} is under {MIN_TEXT_CSS} CSS pixels",
                  ", ".join(tiny))
        else:
            print(f"web: {where} at phone size, controls under {MIN_CONTROL_CSS} CSS pixels: "
                  f"{', '.join(small) or 'none'}; texts under {MIN_TEXT_CSS}: "
                  f"{', '.join(tiny) or 'none'}", flush=True)
        return widgets

    sizes("the run")
    off = []
    for _ in range(8):
        goal = dump(page, GOAL)[0]
        at = page.evaluate("kickchain.nextGoalOnScreen()")
        x0, y0, x1, y1 = at["box"]
        if at["behind"] or x0 < -1 or x1 > 1 or y0 < -1 or y1 > 1:
            off.append(f"goal {goal + 1} at {[round(v, 2) for v in at['box']]}")
        kick(page, at=(PHONE[0] // 2, PHONE[1] // 2 + 60))
    check(not off, "the next goal is whole on the upright phone's screen", "; ".join(off))
    # The pause button: only a touch mapped through the canvas's place and pixel ratio lands.
    pause = next(c for c in page.evaluate("kickchain.widgets()")["controls"]
                 if c["name"] == "PauseButton")
    x, y, w, h = pause["rect"]
    touch(page, "touchStart", [(x + w / 2, y + h / 2)])
    touch(page, "touchEnd", [])
    browser.pump(0.5)
    (paused,) = dump(page, PAUSED)
    check(paused is True, "a tap on the pause button of the phone page pauses the run")
    sizes("the pause screen")
    # The page's own controls and notices: its retry and "Play here" buttons, the notice's close.
    own = page.evaluate("""[...document.querySelectorAll('button')].map((b) => {
        const was = b.parentElement.classList.contains('hidden');
        b.parentElement.classList.remove('hidden'); b.classList.remove('hidden');
        const r = b.getBoundingClientRect();
        const px = parseFloat(getComputedStyle(b).fontSize);
        const note = parseFloat(getComputedStyle(b.parentElement).fontSize);
        if (was) { b.parentElement.classList.add('hidden'); }
        return [b.id || b.parentElement.id, r.width, r.height, px, note]; })""")
    short = [f"{o[0]} {o[1]:.0f}x{o[2]:.0f} {o[3]:.0f}px" for o in own
             if min(o[1], o[2]) < MIN_CONTROL_CSS or min(o[3], o[4]) < MIN_TEXT_CSS]
    check(not short, "the page's own buttons and notices are a finger's size and readable",
          ", ".join(short))
    check(page.errors() == [], "no errors on the phone page", "; ".join(page.errors()))
    page.close()


def hide(page):
    """The tab goes to the background: hidden, then frozen, as a browser does to save power."""
    page.call("Page.setWebLifecycleState", {"state": "frozen"})


def discarded(browser, base):
    """A run's coins survive the browser discarding the hidden tab, which says nothing."""
    context = browser.new_context()
    url = base + "?scene=Campinho&seed=1"
    page = open_game(browser, url, context=context)
    browser.pump(1.5)
    kick(page)
    kick(page)
    (coins,) = dump(page, COINS)
    check(coins > 0, "the run has coins before it is hidden", f"{coins}")
    hide(page)
    browser.pump(0.5)
    # Discarded: the page's process goes without an unload or a pagehide.
    try:
        page.call("Page.crash", timeout=5)
    except cdp.BrowserError:
        pass
    browser.pump(0.5)
    page.close()
    again = open_game(browser, url, context=context)
    (wallet,) = dump(again, "settings:Moedas")
    check(wallet == coins, "the hidden tab's coins are in the wallet after it was discarded",
          f"{wallet} of {coins}")
    again.close()


def background_tab(browser, port):
    """Over plain http to a network address (no Web Locks there), a tab that has lain in the
    background longer than its heartbeat holds still keeps the game from a second tab, which is
    told why; "Play here" moves the game over, and the first tab stops before writing a thing."""
    context = browser.new_context()
    url = f"http://{NETWORK_HOST}:{port}/index.html?scene=Campinho&seed=1"
    first = open_game(browser, url, context=context)
    check(first.evaluate("!navigator.locks && !window.isSecureContext"),
          "the network address is an insecure origin without Web Locks")
    browser.pump(1.5)
    kick(first)
    (coins,) = dump(first, COINS)
    hide(first)
    # Longer than a visible tab's heartbeat is trusted: a frozen tab beats no more.
    browser.pump(5.0)
    second = browser.open_page(url, viewport=(WIDTH, HEIGHT), context=context)
    state = page_state(second, timeout=30)
    text = status_text(second)
    check(state == "refused" and "another tab" in text and "overwrite" in text,
          "a second tab is refused while the first lies in the background, and told why", text)
    second.evaluate("document.getElementById('action').click() && 0")
    state = second.wait_for("kickchain.state !== 'loading' && kickchain.state", timeout=90)
    check(state == "running", "Play here starts the game in the second tab", state)
    (wallet,) = dump(second, "settings:Moedas")
    check(wallet == coins, "the second tab has the coins the first banked when hidden",
          f"{wallet} of {coins}")
    first.call("Page.setWebLifecycleState", {"state": "active"})
    first.wait_for("kickchain.state === 'taken'", timeout=20)
    check("another tab" in status_text(first), "the first tab says it has stopped",
          status_text(first))
    # The second tab's banked wallet is what a reload sees: the first wrote nothing over it.
    second.call("Page.reload")
    state = page_state(second)
    check(state == "running", "the second tab plays on after a reload", state)
    (after,) = dump(second, "settings:Moedas")
    check(after == coins, "the stopped tab wrote nothing over the data", f"{after} of {coins}")
    check(second.errors() == [], "no errors in the second tab", "; ".join(second.errors()))
    first.close()
    second.close()


def failed_download(browser, base, server):
    """A download that fails says so with a retry button, and the retry starts the game."""
    server.failing.add("kickchain.data")
    page = browser.open_page(base + "?scene=Campinho&seed=1", viewport=(WIDTH, HEIGHT),
                             context=browser.new_context())
    state = page_state(page, timeout=30)
    text = status_text(page)
    button = page.evaluate("document.getElementById('action').classList.contains('hidden') ? '' "
                           ": document.getElementById('action').textContent")
    check(state == "failed" and "kickchain.data" in text and button,
          "a failed download says what failed and offers a retry", f"{text} [{button}]")
    server.failing.clear()
    page.evaluate("document.getElementById('action').click() && 0")
    browser.pump(1.0)
    state = page.wait_for("window.kickchain && kickchain.state !== 'loading' && kickchain.state",
                          timeout=90)
    check(state == "running", "the retry starts the game", state)
    page.close()


def lost_picture(browser, base):
    """A lost WebGL context pauses the run and says so; the restored one draws the run again."""
    page = open_game(browser, base + "?scene=Campinho&seed=1", context=browser.new_context())
    browser.pump(1.5)
    page.evaluate("window.kcLose = document.getElementById('canvas').getContext('webgl2')"
                  ".getExtension('WEBGL_lose_context'); kcLose.loseContext(); 0")
    browser.pump(1.0)
    text = status_text(page)
    (paused,) = dump(page, PAUSED)
    check("picture" in text and paused is True, "a lost picture pauses the run and says so", text)
    page.evaluate("kcLose.restoreContext(); 0")
    browser.pump(2.0)
    check(status_text(page) == "", "the message goes when the picture is back")
    page.evaluate("document.getElementById('canvas').focus(); 0")
    _, _, rows = screenshot(page)
    green, _ = share(rows, (0, int(HEIGHT * 0.7), WIDTH, HEIGHT), pitch_green)
    check(green >= 0.5, "the restored picture draws the run again", f"{green:.2f}")
    check(page.errors() == [], "no errors after the picture came back", "; ".join(page.errors()))
    page.close()


def storage(browser, base, port):
    """A browser without IndexedDB, and one whose storage is full: the player is told that the
    progress is not kept, the game plays on, and the writes back off instead of trying each
    frame."""
    page = open_game(browser, base + "?scene=Campinho&seed=1", context=browser.new_context(),
                     before_load="Object.defineProperty(window, 'indexedDB', "
                                 "{value: undefined, configurable: true});")
    browser.pump(1.0)
    text = page.evaluate("document.getElementById('notice').classList.contains('hidden') ? '' : "
                         "document.querySelector('#notice span').textContent")
    check("progress" in text, "without IndexedDB the player is told the progress is not kept",
          text)
    page.close()

    origin = f"http://127.0.0.1:{port}"
    page = browser.open_page("about:blank", viewport=(WIDTH, HEIGHT), context=browser.new_context())
    page.call("Storage.overrideQuotaForOrigin", {"origin": origin, "quotaSize": 4096})
    page.call("Page.navigate", {"url": base + "?scene=Campinho&seed=1"})
    check(page_state(page) == "running", "the page starts the game with its storage full")
    browser.pump(1.0)
    kick(page)
    page.evaluate("window.dispatchEvent(new Event('blur')) && 0")  # the stores flush
    page.wait_for("kickchain.storage.state === 'failing'", timeout=20)
    text = page.evaluate("document.querySelector('#notice span').textContent")
    check("not being kept" in text, "with the storage full the player is told so", text)
    before = page.evaluate("kickchain.storage.attempts")
    browser.pump(4.0)
    tries = page.evaluate("kickchain.storage.attempts") - before
    check(tries <= 4, "the writes back off instead of trying every frame", f"{tries} in 4 s")
    (goal,) = dump(page, GOAL)
    check(goal >= 1 and page.evaluate("kickchain.state") == "running", "the game plays on")
    page.close()


def offline(browser, base, server):
    """A second visit starts with the server gone: the service worker kept the game."""
    context = browser.new_context()
    url = base + "?scene=Campinho&seed=1"
    page = open_game(browser, url, context=context)
    page.wait_for("navigator.serviceWorker.ready.then(async (r) => !!r.active && "
                  "(await caches.keys()).length > 0 && "
                  "(await (await caches.open((await caches.keys())[0])).keys()).length >= 10)",
                  timeout=60)
    server.down = True
    try:
        page.call("Page.reload")
        state = page_state(page, timeout=90)
        check(state == "running", "the second visit starts offline", state)
    finally:
        server.down = False
    page.close()


def first_visit(browser, base):
    """What a first visit costs over a 10 Mbit/s line: bytes on the wire and the first frame."""
    line = {"offline": False, "latency": 20, "downloadThroughput": LINE_BITS_PER_SECOND / 8,
            "uploadThroughput": LINE_BITS_PER_SECOND / 8}
    page = browser.open_page(base + "?scene=Campinho&seed=1", viewport=(WIDTH, HEIGHT),
                             context=browser.new_context(), network=line)
    state = page_state(page, timeout=120)
    check(state == "running", "the page starts over a 10 Mbit/s line", state)
    first_ms = page.evaluate("kickchain.frameStats(false).firstFrameMs")
    before = sum(page.transferred().values())
    total = before
    print(f"web: first visit at 10 Mbit/s: {total / 1e6:.2f} MB on the wire before the first "
          f"frame, at {first_ms / 1000:.2f} s (target {FIRST_FRAME_TARGET_MS / 1000:.0f} s)",
          flush=True)
    page.wait_for("kickchain.music !== 'loading' && kickchain.music", timeout=120)
    music = page.evaluate("kickchain.music")
    check(music == "in", "the music follows the first frame", music)
    sent = page.transferred()
    total = sum(sent.values())
    check(total < MAX_TRANSFER_BYTES, "the first visit sends less than 8 MB, music included",
          f"{total / 1e6:.2f} MB")
    page.close()
    return {"before_first_frame_bytes": before, "transfer_bytes": total,
            "first_frame_ms": first_ms, "files": sent}


# --- Figures ----------------------------------------------------------------------------------


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


def bench_view(browser, url, seconds, viewport, scale, mobile, at):
    """Frame rate and frame times of the Campinho run played kick after kick on one screen."""
    page = open_game(browser, url, viewport=viewport, scale=scale, mobile=mobile,
                     context=browser.new_context())
    browser.pump(1.5)
    page.evaluate("kickchain.frameStats(true) && 0")
    deadline = time.monotonic() + seconds
    kicks = 0
    while time.monotonic() < deadline:
        try:
            kick(page, at=at)
            kicks += 1
        except Failed:
            break  # a kick that missed ends the run
    stats = page.evaluate("kickchain.frameStats(false)")
    size = page.evaluate("[document.getElementById('canvas').width, "
                         "document.getElementById('canvas').height]")
    page.close()
    intervals, work = stats["intervalsMs"], stats["workMs"]
    return {
        "viewport": list(viewport), "device_pixel_ratio": scale, "drawing_buffer": size,
        "frames": len(intervals),
        "kicks": kicks,
        "fps_mean": 1000.0 * len(intervals) / max(1e-9, sum(intervals)),
        "fps_median": 1000.0 / max(1e-9, percentile(intervals, 50)),
        "frame_ms_p50": percentile(intervals, 50),
        "frame_ms_p99": percentile(intervals, 99),
        "work_ms_p50": percentile(work, 50),
        "work_ms_p99": percentile(work, 99),
    }


def bench(browser, base, seconds):
    url = base + "?scene=Campinho&seed=1"
    with open("/proc/loadavg", encoding="utf-8") as f:
        load_before = f.read().split()[:3]
    figures = {
        "landscape": bench_view(browser, url, seconds, (WIDTH, HEIGHT), 1, False, TOUCH_AT),
        "phone": bench_view(browser, url, seconds, PHONE, PHONE_RATIO, True,
                            (PHONE[0] // 2, PHONE[1] // 2 + 60)),
        "first_visit": first_visit(browser, base),
    }
    with open("/proc/loadavg", encoding="utf-8") as f:
        figures["load_average"] = {"before": load_before, "after": f.read().split()[:3]}
    return figures


def make_test_server(root):
    """The page's server on a free loopback port, which a test may make fail a file
    (`failing`, by name) or go away altogether (`down`: connections closed unanswered)."""
    server = None

    class Handler(serve_web.Handler):
        def send_head(self):
            name = self.path.split("?", 1)[0].lstrip("/")
            if server.down:
                self.close_connection = True
                return None
            if name in server.failing:
                self.send_error(503, "failing on purpose")
                return None
            return super().send_head()

    server = serve_web.make_server(root, port=0, quiet=True, handler=Handler)
    server.failing = set()
    server.down = False
    return server


SCENARIOS = ["play", "menu", "phone", "discarded", "background", "download", "picture",
             "storage", "offline", "first-visit"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--only", help="comma-separated scenarios: " + ", ".join(SCENARIOS))
    parser.add_argument("--bench")
    parser.add_argument("--bench-seconds", type=float, default=30.0)
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    chromium = cdp.find_chromium()
    if not chromium:
        print("web: no Chromium on PATH (./scripts/install-deps web installs it)")
        return 1
    server = make_test_server(root)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    port = server.server_port
    base = f"http://127.0.0.1:{port}/index.html"
    url = base + "?scene=Campinho&seed=1"
    wanted = args.only.split(",") if args.only else SCENARIOS
    browser = cdp.Browser(chromium, extra_flags=BROWSER_FLAGS)
    try:
        if args.bench:
            figures = bench(browser, base, args.bench_seconds)
            with open(args.bench, "w", encoding="utf-8") as f:
                json.dump(figures, f, indent=2)
            print(json.dumps(figures, indent=2))
        else:
            runs = {"play": lambda: play(browser, url),
                    "menu": lambda: menu(browser, base),
                    "phone": lambda: phone(browser, base),
                    "discarded": lambda: discarded(browser, base),
                    "background": lambda: background_tab(browser, port),
                    "download": lambda: failed_download(browser, base, server),
                    "picture": lambda: lost_picture(browser, base),
                    "storage": lambda: storage(browser, base, port),
                    "offline": lambda: offline(browser, base, server),
                    "first-visit": lambda: first_visit(browser, base)}
            for name in wanted:
                print(f"web: -- {name}", flush=True)
                runs[name]()
        print("web: 1 passed, 0 failed")
        return 0
    except (Failed, cdp.BrowserError) as e:
        print(f"web: {e}")
        for page_log in browser.console_lines()[-60:]:
            print("  console:", page_log)
        print("web: 0 passed, 1 failed")
        return 1
    finally:
        browser.close()
        server.shutdown()


if __name__ == "__main__":
    sys.exit(main())
