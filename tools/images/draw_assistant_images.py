#!/usr/bin/env python3
"""Draws the assistant's own pictures (resources/images): its default avatar, a chat bubble
with three dots on the assistant's teal, and the arrow of the view-all card. Plain Python, so
the pictures can be drawn again anywhere: python3 tools/images/draw_assistant_images.py"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.join(HERE, "..", "..", "resources", "images")
SAMPLES = 4  # per axis, for smooth edges


def write_png(path, width, height, pixel):
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = pixel(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                row += bytes(int(round(c / acc[3])) for c in acc[:3])
            else:
                row += bytes(3)
            row.append(int(round(alpha * 255)))
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def in_rounded_rect(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 and left <= x <= right and top <= y <= bottom


TEAL = (11, 188, 214)
DEEP = (6, 128, 160)
WHITE = (255, 255, 255)


def avatar(x, y):
    size = 80.0
    if not in_rounded_rect(x, y, 0, 0, size, size, 14):
        return (0, 0, 0, 0)
    # The sender's square, lighter at the top.
    t = y / size
    background = tuple(int(TEAL[i] * (1 - t) + DEEP[i] * t) for i in range(3))
    # A speech bubble with a tail at its lower left.
    bubble = ((x - 40) / 26) ** 2 + ((y - 37) / 19) ** 2 <= 1
    tail = 20 <= x <= 34 and 48 <= y <= 64 and (x - 20) >= (y - 48) * 0.9 and (34 - x) >= (64 - y) * 0.0 and y - 48 <= (34 - x) * 1.2
    if bubble or tail:
        for dx in (-12, 0, 12):
            if (x - 40 - dx) ** 2 + (y - 37) ** 2 <= 4.2 ** 2:
                return background + (1.0,)
        return WHITE + (1.0,)
    return background + (1.0,)


def arrow(x, y):
    # A chevron pointing right, 3 points thick at 2x scale.
    def distance_to_segment(px, py, ax, ay, bx, by):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - (ax + t * dx), py - (ay + t * dy))

    d = min(distance_to_segment(x, y, 15, 8, 28, 20), distance_to_segment(x, y, 28, 20, 15, 32))
    if d <= 2.5:
        return (68, 138, 255, 1.0)
    return (0, 0, 0, 0)


if __name__ == "__main__":
    write_png(os.path.join(IMAGES, "assistantDefaultAvatar@2x.png"), 80, 80, avatar)
    write_png(os.path.join(IMAGES, "arrowRight@2x.png"), 40, 40, arrow)
