#!/usr/bin/env python3
"""Draws the program's icon, corvane.ico: the blue tile with the white dial of the title bands.

Run it by hand after changing the design (python3 make_icon.py); the icon it writes is kept in the
tree so that the build needs nothing but the file. Sizes 16, 24, 32 and 48, 32-bit with alpha.
"""
import math
import os
import struct

BAND_TOP = (40, 126, 226)
BAND_BOTTOM = (18, 80, 172)
EDGE = (14, 60, 140)
WHITE = (255, 255, 255)
ACCENT = (255, 186, 84)

SAMPLES = 4  # per axis, for smooth edges


def round_rect_inside(x, y, r):
    # The unit square with rounded corners of radius r.
    qx = abs(x - 0.5) - (0.5 - r)
    qy = abs(y - 0.5) - (0.5 - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r <= 0


def ring(x, y, cx, cy, r_out, r_in, a0, a1):
    dx, dy = x - cx, cy - y
    r = math.hypot(dx, dy)
    if not (r_in <= r <= r_out):
        return False
    a = math.degrees(math.atan2(dy, dx))
    if a < a0:
        a += 360
    return a <= a1


def segment(x, y, x0, y0, x1, y1, half):
    vx, vy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((x - x0) * vx + (y - y0) * vy) / (vx * vx + vy * vy)))
    return math.hypot(x - (x0 + t * vx), y - (y0 + t * vy)) <= half


def colour_at(x, y, size):
    """The colour at a point of the unit square, or None outside the tile."""
    if not round_rect_inside(x, y, 0.2):
        return None
    # A one-pixel darker rim keeps the tile apart from light task bars.
    rim = 1.0 / size
    inner = round_rect_inside((x - rim) / (1 - 2 * rim), (y - rim) / (1 - 2 * rim), 0.2)
    t = y
    c = tuple(BAND_TOP[i] + (BAND_BOTTOM[i] - BAND_TOP[i]) * t for i in range(3))
    if not inner:
        c = EDGE
    cx, cy = 0.5, 0.56
    thick = max(0.085, 1.4 / size)
    if ring(x, y, cx, cy, 0.34, 0.34 - thick, -40, 220):
        return WHITE
    if segment(x, y, cx, cy, cx + 0.2, cy - 0.19, max(0.045, 0.8 / size)):
        return WHITE
    if math.hypot(x - cx, y - cy) <= max(0.07, 1.2 / size):
        return ACCENT
    return c


def draw(size):
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0]
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size, size)
                    if c is not None:
                        hits += 1
                        for i in range(3):
                            acc[i] += c[i]
            if hits == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(round(acc[i] / hits)) for i in range(3)) + (int(round(255 * hits / SAMPLES ** 2)),))
        rows.append(row)
    return rows


def icon_image(size):
    rows = draw(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(struct.pack("<BBBB", b, g, r, a) for row in reversed(rows) for (r, g, b, a) in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + pixels + bytes(mask)


def main():
    sizes = (16, 24, 32, 48)
    images = [icon_image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, img in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    out += b"".join(images)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corvane.ico")
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
