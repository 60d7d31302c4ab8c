#!/usr/bin/env python3
"""Writes the browser page's icons (src/platform/web/page/icons/*.png): the ball on the pitch's
green, as the home screen, the tab and the install dialog show them.

Run from the repository root:  python3 tools/webicons/make_icons.py
The output is committed; rerun after changing the drawing below.

  favicon-32.png   the tab's icon
  icon-180.png     the home screen icon of phones that ask for a touch icon
  icon-192.png     the manifest's small icon
  icon-512.png     the manifest's large icon (and the splash screen)
  maskable-512.png the same with the ball inside the middle 80 %, for launchers that cut the
                   icon to a circle or a rounded square of their own
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "src", "platform", "web", "page", "icons")

GREEN = (0x2f, 0x8a, 0x3a)
DARK_GREEN = (0x1d, 0x3a, 0x17)
WHITE = (0xf7, 0xf7, 0xf2)
PATCH = (0x1b, 0x1d, 0x22)
LINE = (0xff, 0xff, 0xff)
# Samples per pixel along each axis: smooth edges.
SUPERSAMPLE = 3


def pentagon(cx, cy, radius, turn):
    return [(cx + radius * math.sin(turn + k * 2 * math.pi / 5),
             cy - radius * math.cos(turn + k * 2 * math.pi / 5)) for k in range(5)]


def inside(poly, x, y):
    hit = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def ball_patches(r):
    """The ball's dark patches around its centre (unit square coordinates), a middle one and five
    at its rim that the ball's outline cuts."""
    patches = [pentagon(0.5, 0.5, r * 0.34, 0.0)]
    for k in range(5):
        a = k * 2 * math.pi / 5 + math.pi / 5
        patches.append(pentagon(0.5 + r * 0.86 * math.sin(a), 0.5 - r * 0.86 * math.cos(a),
                                r * 0.3, a + math.pi))
    return patches


def colour_at(x, y, ball_radius, rounded):
    """Colour of a point of the unit square; None outside the icon (transparent)."""
    if rounded:
        corner = 0.18
        qx = min(x, 1 - x)
        qy = min(y, 1 - y)
        if qx < corner and qy < corner and math.hypot(corner - qx, corner - qy) > corner:
            return None
    # The pitch: two shades of green in stripes, and a white line of the centre circle.
    stripe = int(y * 6) % 2
    base = GREEN if stripe == 0 else tuple(int(c * 0.88) for c in GREEN)
    d = math.hypot(x - 0.5, y - 0.5)
    if abs(d - ball_radius * 1.32) < 0.012:
        base = LINE
    if d <= ball_radius:
        for patch in ball_patches(ball_radius):
            if inside(patch, x, y):
                return PATCH
        # A little shade towards the lower right gives the ball its roundness.
        shade = max(0.0, ((x - 0.5) + (y - 0.5)) / ball_radius) * 0.18
        return tuple(int(c * (1 - shade)) for c in WHITE)
    if d <= ball_radius * 1.06:
        return DARK_GREEN
    return base


def render(size, ball_radius, rounded):
    rows = []
    n = SUPERSAMPLE
    for py in range(size):
        row = bytearray()
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(n):
                for sx in range(n):
                    c = colour_at((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size,
                                  ball_radius, rounded)
                    if c is not None:
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        acc[3] += 255
            count = n * n
            alpha = acc[3] // count
            if alpha == 0:
                row += bytes(4)
            else:
                covered = acc[3] / 255
                row += bytes([int(acc[0] / covered), int(acc[1] / covered),
                              int(acc[2] / covered), alpha])
        rows.append(bytes(row))
    return rows


def write_png(path, size, rows):
    raw = b"".join(b"\0" + r for r in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    icons = [("favicon-32.png", 32, 0.40, True), ("icon-180.png", 180, 0.34, False),
             ("icon-192.png", 192, 0.34, True), ("icon-512.png", 512, 0.34, True),
             ("maskable-512.png", 512, 0.27, False)]
    for name, size, radius, rounded in icons:
        write_png(os.path.join(OUT, name), size, render(size, radius, rounded))
        print("wrote", name)


if __name__ == "__main__":
    main()
