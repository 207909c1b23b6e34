#!/usr/bin/env python3
"""Draws the runner icons of the 2D race views: gazou/hito.png (32 x 32, the rows of the
university relays are 32 pixels high) and gazou/hito16.png (16 x 16, the 20-pixel rows of the
qualifier and the high-school views).

    python3 tools/assetgen/runner_icons.py           # writes assets/gazou/
    python3 tools/assetgen/runner_icons.py --check   # verifies them byte for byte

The figure is this project's own: a runner in mid-stride made of circles and round-ended
strokes, rendered with 4 x 4 supersampling into RGBA with a transparent background. It faces
left in the file because the views draw it mirrored, running to the right. The PNG is written
here with stored (uncompressed) deflate blocks, so the bytes do not depend on the zlib build.
"""

import math
import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import run  # noqa: E402

SKIN = (236, 196, 160)
SKIN_BACK = (204, 164, 132)
HAIR = (60, 42, 30)
SINGLET = (236, 236, 244)
SHORTS = (48, 72, 176)
SHOE = (224, 64, 40)

# Shapes in drawing order (later ones cover earlier ones), in a unit square, y downwards.
# ("line", x0, y0, x1, y1, width, colour) is a stroke with round ends; ("circle", x, y, r, colour).
SHOULDER = (0.47, 0.31)
HIP = (0.55, 0.58)
FIGURE = [
    # back arm and back leg, a shade darker
    ("line", *SHOULDER, 0.63, 0.43, 0.085, SKIN_BACK),
    ("line", 0.63, 0.43, 0.72, 0.34, 0.08, SKIN_BACK),
    ("line", *HIP, 0.68, 0.75, 0.11, SKIN_BACK),
    ("line", 0.68, 0.75, 0.84, 0.83, 0.095, SKIN_BACK),
    ("line", 0.84, 0.83, 0.91, 0.80, 0.09, SHOE),
    # neck, torso in the singlet, shorts
    ("line", 0.42, 0.20, 0.46, 0.28, 0.08, SKIN),
    ("line", 0.48, 0.30, 0.55, 0.52, 0.20, SINGLET),
    ("line", 0.53, 0.56, 0.58, 0.60, 0.20, SHORTS),
    ("line", *HIP, 0.63, 0.66, 0.13, SHORTS),
    # front leg
    ("line", 0.53, 0.62, 0.40, 0.74, 0.12, SKIN),
    ("line", 0.40, 0.74, 0.36, 0.92, 0.10, SKIN),
    ("line", 0.36, 0.92, 0.25, 0.93, 0.09, SHOE),
    ("line", 0.52, 0.60, 0.46, 0.67, 0.13, SHORTS),
    # front arm
    ("line", *SHOULDER, 0.33, 0.44, 0.085, SKIN),
    ("line", 0.33, 0.44, 0.24, 0.35, 0.08, SKIN),
    # head with hair at the back
    ("circle", 0.40, 0.15, 0.115, SKIN),
    ("line", 0.40, 0.06, 0.49, 0.12, 0.10, HAIR),
]
SAMPLES = 4


def covers(shape, x, y):
    if shape[0] == "circle":
        _, cx, cy, r, _ = shape
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    _, x0, y0, x1, y1, w, _ = shape
    dx, dy = x1 - x0, y1 - y0
    t = ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= w / 2


def render(size):
    """RGBA rows of the figure at size x size pixels (straight alpha)."""
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            acc = [0, 0, 0]
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / size
                    y = (py + (sy + 0.5) / SAMPLES) / size
                    colour = None
                    for shape in FIGURE:
                        if covers(shape, x, y):
                            colour = shape[-1]
                    if colour:
                        hits += 1
                        for k in range(3):
                            acc[k] += colour[k]
            if hits:
                row += bytes([round(acc[0] / hits), round(acc[1] / hits), round(acc[2] / hits),
                              round(255 * hits / (SAMPLES * SAMPLES))])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def stored_zlib(data):
    """A zlib stream of stored deflate blocks."""
    out = bytearray(b"\x78\x01")
    for start in range(0, max(len(data), 1), 65535):
        block = data[start:start + 65535]
        final = 1 if start + 65535 >= len(data) else 0
        out += struct.pack("<BHH", final, len(block), len(block) ^ 0xFFFF) + block
    out += struct.pack(">I", zlib.adler32(data))
    return bytes(out)


def png(rows):
    height, width = len(rows), len(rows[0]) // 4

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body)))

    raw = b"".join(b"\x00" + r for r in rows)  # filter type 0 on every row
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", stored_zlib(raw))
            + chunk(b"IEND", b""))


def generate():
    return {"gazou/hito.png": png(render(32)), "gazou/hito16.png": png(render(16))}


if __name__ == "__main__":
    sys.exit(run("Draw the runner icons into assets/gazou/.", generate))
