#!/usr/bin/env python3
"""The browser build played in headless Chromium: the page served on loopback loads without an
error, the canvas shows the pitch, a held and lifted touch kicks the ball into the goals, the
stores survive a reload, a second tab is refused and focus loss pauses the run.

    web_test.py --root build/web [--bench FILE]

--bench also plays the Campinho run for a while and writes the figures (frame rate, frame times,
time to the first frame, transferred sizes) as JSON to FILE.
"""

import argparse
import base64
import gzip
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
# Chromium draws WebGL without a GPU through its software renderer.
BROWSER_FLAGS = ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--autoplay-policy=no-user-gesture-required"]
PAGE_FILES = ["index.html", "kickchain-page.js", "kickchain.js", "kickchain.wasm",
              "kickchain.data.js", "kickchain.data"]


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


def open_game(browser, url, viewport=(WIDTH, HEIGHT), **metrics):
    page = browser.open_page(url, viewport=viewport, **metrics)
    state = page.wait_for("window.kickchain && kickchain.state !== 'loading' && kickchain.state",
                          timeout=90)
    check(state == "running", "the page starts the game", state)
    return page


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


# --- Figures ----------------------------------------------------------------------------------


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


def bench(browser, url, root, seconds):
    page = open_game(browser, url)
    first_frame_ms = page.evaluate("kickchain.frameStats(false).firstFrameMs")
    browser.pump(1.5)
    page.evaluate("kickchain.frameStats(true) && 0")
    deadline = time.monotonic() + seconds
    kicks = 0
    while time.monotonic() < deadline:
        try:
            kick(page)
            kicks += 1
        except Failed:
            break
    stats = page.evaluate("kickchain.frameStats(false)")
    intervals, work = stats["intervalsMs"], stats["workMs"]
    sizes = {}
    for name in PAGE_FILES:
        with open(os.path.join(root, name), "rb") as f:
            data = f.read()
        sizes[name] = {"bytes": len(data), "gzip": len(gzip.compress(data, 6))}
    figures = {
        "frames": len(intervals),
        "kicks": kicks,
        "fps": 1000.0 * len(intervals) / max(1e-9, sum(intervals)),
        "frame_ms_p50": percentile(intervals, 50),
        "frame_ms_p99": percentile(intervals, 99),
        "work_ms_p50": percentile(work, 50),
        "work_ms_p99": percentile(work, 99),
        "first_frame_ms": first_frame_ms,
        "transfer_bytes": sum(s["bytes"] for s in sizes.values()),
        "transfer_gzip_bytes": sum(s["gzip"] for s in sizes.values()),
        "files": sizes,
    }
    page.close()
    return figures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--bench")
    parser.add_argument("--bench-seconds", type=float, default=30.0)
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    chromium = cdp.find_chromium()
    if not chromium:
        print("web: no Chromium on PATH (./scripts/install-deps web installs it)")
        return 1
    server = serve_web.make_server(root, port=0, quiet=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_port}/index.html?scene=Campinho&seed=1"
    browser = cdp.Browser(chromium, extra_flags=BROWSER_FLAGS)
    try:
        if args.bench:
            figures = bench(browser, url, root, args.bench_seconds)
            with open(args.bench, "w", encoding="utf-8") as f:
                json.dump(figures, f, indent=2)
            print(json.dumps({k: v for k, v in figures.items() if k != "files"}, indent=2))
        else:
            play(browser, url)
        print("web: 1 passed, 0 failed")
        return 0
    except (Failed, cdp.BrowserError) as e:
        print(f"web: {e}")
        for page_log in browser.console_lines():
            print("  console:", page_log)
        print("web: 0 passed, 1 failed")
        return 1
    finally:
        browser.close()
        server.shutdown()


if __name__ == "__main__":
    sys.exit(main())
