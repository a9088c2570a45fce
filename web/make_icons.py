#!/usr/bin/env python3
"""Draws the home-screen icons into the folder given: a bar of soap cut in three, with bubbles.

    make_icons.py OUT_FOLDER

Writes icon-180.png (the phone's touch icon), icon-192.png, icon-512.png (rounded corners, for
the manifest) and icon-maskable-512.png (full bleed, the drawing inside the central safe zone,
for launchers that cut their own shape). Only the standard library: shapes are signed distance
fields, each pixel covered by how far its centre lies inside.
"""
import math
import os
import struct
import sys
import zlib

BACKGROUND_TOP = (0.98, 0.74, 0.84)
BACKGROUND_BOTTOM = (0.91, 0.52, 0.71)
SOAP = (0.74, 0.95, 0.86)
SOAP_SHADE = (0.56, 0.84, 0.74)
SHADOW = (0.55, 0.25, 0.42)


def rounded_box(px, py, cx, cy, half_w, half_h, radius):
    """Signed distance (negative inside) from a point to a rounded rectangle."""
    qx = abs(px - cx) - half_w + radius
    qy = abs(py - cy) - half_h + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def over(dst, color, alpha):
    return tuple(d + (c - d) * alpha for d, c in zip(dst, color))


def draw(size, maskable):
    """RGBA rows for one icon of size x size pixels."""
    s = float(size)
    # The maskable icon keeps its drawing inside the central 80 % that every launcher shows.
    scale = 0.8 if maskable else 1.0
    corner = 0.0 if maskable else 0.22 * s

    def u(v):  # drawing units (0..1 across the safe zone) to pixels from the centre
        return v * s * scale

    pieces = []  # (centre x, centre y, half width, half height) of the three cut pieces, pixels
    width, height, gap = 0.74, 0.26, 0.04
    piece_w = (width - 2 * gap) / 3
    for i in range(3):
        cx = -width / 2 + piece_w / 2 + i * (piece_w + gap)
        lift = (-0.03, 0.0, 0.025)[i]  # the cut pieces sit a little out of line
        pieces.append((s / 2 + u(cx), s / 2 + u(0.08 + lift), u(piece_w / 2), u(height / 2)))
    bubbles = [(-0.26, -0.22, 0.075), (-0.1, -0.31, 0.045), (0.17, -0.25, 0.095), (0.33, -0.1, 0.035)]
    bubbles = [(s / 2 + u(x), s / 2 + u(y), u(r)) for x, y, r in bubbles]
    radius = u(0.05)
    margin = 0.03 * s
    soap_left = min(cx - hw for cx, cy, hw, hh in pieces) - margin
    soap_right = max(cx + hw for cx, cy, hw, hh in pieces) + margin
    soap_top = min(cy - hh for cx, cy, hw, hh in pieces) - margin
    soap_bottom = max(cy + hh for cx, cy, hw, hh in pieces) + u(0.03) + margin
    rows = []
    for y in range(size):
        row = bytearray()
        py = y + 0.5
        t = py / s
        base = tuple(a + (b - a) * t for a, b in zip(BACKGROUND_TOP, BACKGROUND_BOTTOM))
        for x in range(size):
            px = x + 0.5
            color = base
            # Shapes are only looked at near their bounds, which keeps the pure-Python loop quick.
            near_soap = soap_left <= px <= soap_right and soap_top <= py <= soap_bottom
            for cx, cy, hw, hh in pieces if near_soap else ():
                d = rounded_box(px, py, cx, cy + u(0.03), hw, hh, radius)  # soft shadow below
                color = over(color, SHADOW, 0.25 * min(max(0.5 - d / (0.02 * s), 0.0), 1.0))
            for cx, cy, hw, hh in pieces if near_soap else ():
                d = rounded_box(px, py, cx, cy, hw, hh, radius)
                cover = min(max(0.5 - d, 0.0), 1.0)
                if cover > 0.0:
                    # A lighter top face: the upper third of each piece.
                    face = SOAP if py < cy - hh / 3 else SOAP_SHADE
                    color = over(color, face, cover)
            for cx, cy, r in bubbles:
                if abs(px - cx) > r + margin or abs(py - cy) > r + margin:
                    continue
                ring = abs(circle(px, py, cx, cy, r)) - max(1.0, 0.012 * s)
                color = over(color, (1.0, 1.0, 1.0), 0.9 * min(max(0.5 - ring, 0.0), 1.0))
                inside = circle(px, py, cx, cy, r)
                color = over(color, (1.0, 1.0, 1.0), 0.18 * min(max(0.5 - inside, 0.0), 1.0))
            alpha = 1.0
            if corner > 0.0 and (min(px, s - px) < corner and min(py, s - py) < corner):
                alpha = min(max(0.5 - rounded_box(px, py, s / 2, s / 2, s / 2, s / 2, corner), 0.0), 1.0)
            row.extend(int(round(255 * min(max(c, 0.0), 1.0))) for c in color)
            row.append(int(round(255 * alpha)))
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    raw = b"".join(b"\x00" + row for row in rows)  # filter type 0 on every row
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, size, maskable in [("icon-180.png", 180, False), ("icon-192.png", 192, False),
                                 ("icon-512.png", 512, False), ("icon-maskable-512.png", 512, True)]:
        with open(os.path.join(folder, name), "wb") as f:
            f.write(png(size, draw(size, maskable)))


if __name__ == "__main__":
    main()
