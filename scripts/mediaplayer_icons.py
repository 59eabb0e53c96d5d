#!/usr/bin/env python3
"""Draws the media-file player's pictures into the ZuZivezo pack (src/resources/packs/ZuZivezo): the control
buttons in their states, the play modes, the fold button, the speaker levels, the row's delete button, the title-bar
buttons and the record player (background, disc, tone arm). Plain geometric glyphs; run again after a change."""
import math
import os
import struct
import zlib

from sharetoolbar_icons import png

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PACK = os.path.join(ROOT, "src", "resources", "packs", "ZuZivezo")
ICONS = os.path.join(PACK, "icons")
MEETING = os.path.join(PACK, "res", "meeting")
COLOURS = {"normal": (255, 255, 255, 204), "hover": (83, 187, 255, 255), "click": (53, 160, 230, 255),
           "over": (83, 187, 255, 255), "disable": (255, 255, 255, 64)}
RED = (255, 102, 102, 255)


def glyph(name, c):
    if name == "play":
        return [("tri", c, (0.28, 0.15, 0.28, 0.85, 0.85, 0.5))]
    if name == "pause":
        return [("rect", c, (0.24, 0.15, 0.42, 0.85)), ("rect", c, (0.58, 0.15, 0.76, 0.85))]
    if name == "pre":
        return [("rect", c, (0.2, 0.2, 0.3, 0.8)), ("tri", c, (0.8, 0.2, 0.8, 0.8, 0.32, 0.5))]
    if name == "next":
        return [("rect", c, (0.7, 0.2, 0.8, 0.8)), ("tri", c, (0.2, 0.2, 0.2, 0.8, 0.68, 0.5))]
    if name == "addMedia":
        return [("rect", c, (0.44, 0.12, 0.56, 0.88)), ("rect", c, (0.12, 0.44, 0.88, 0.56))]
    if name == "delete":
        return [("rect", c, (0.25, 0.3, 0.75, 0.9)), ("rect", c, (0.15, 0.16, 0.85, 0.24)),
                ("rect", c, (0.4, 0.08, 0.6, 0.16))]
    if name == "playMode":  # sequence: lines and an arrow
        return [("rect", c, (0.1, 0.2, 0.7, 0.3)), ("rect", c, (0.1, 0.45, 0.7, 0.55)),
                ("rect", c, (0.1, 0.7, 0.55, 0.8)), ("tri", c, (0.65, 0.62, 0.65, 0.88, 0.9, 0.75))]
    if name == "signle_play":  # loop with a one inside
        return [("ring", c, (0.5, 0.5, 0.4, 0.09)), ("rect", c, (0.45, 0.3, 0.56, 0.7))]
    if name == "loop_play":
        return [("ring", c, (0.5, 0.5, 0.4, 0.09)), ("tri", c, (0.78, 0.3, 0.98, 0.3, 0.88, 0.5))]
    if name == "random_play":
        return [("line", c, (0.12, 0.25, 0.88, 0.75, 0.1)), ("line", c, (0.12, 0.75, 0.88, 0.25, 0.1))]
    if name == "clear":
        return [("line", c, (0.2, 0.2, 0.8, 0.8, 0.12)), ("line", c, (0.2, 0.8, 0.8, 0.2, 0.12))]
    if name in ("fold", "expand"):
        back = (36, 41, 54, 230)
        arrow = (0.62, 0.42, 0.62, 0.58, 0.38, 0.5) if name == "fold" else (0.38, 0.42, 0.38, 0.58, 0.62, 0.5)
        return [("tri", c, arrow), ("rect", back, (0.0, 0.0, 1.0, 1.0))]
    if name.startswith("mic_"):
        level = {"mic_high": 3, "mic_mid": 2, "mic_low": 1, "mic_mute": 0}[name]
        shapes = [("rect", c, (0.1, 0.38, 0.3, 0.62)), ("tri", c, (0.25, 0.5, 0.55, 0.15, 0.55, 0.85))]
        if level == 0:
            return shapes + [("line", RED, (0.62, 0.35, 0.9, 0.65, 0.08)), ("line", RED, (0.62, 0.65, 0.9, 0.35, 0.08))]
        # Sound waves: rings cut to their right halves by a clear mask.
        return shapes + [("rect", (0, 0, 0, 0), (0.0, 0.0, 0.58, 1.0))] + [
            ("ring", c, (0.45, 0.5, 0.2 + 0.14 * i, 0.06)) for i in range(level)]
    if name == "min":
        return [("rect", c, (0.3, 0.48, 0.7, 0.54))]
    if name == "max":
        return [("ring", (0, 0, 0, 0), (0, 0, 0, 0)), ("rect", (0, 0, 0, 0), (0.34, 0.34, 0.66, 0.66)),
                ("rect", c, (0.3, 0.3, 0.7, 0.7))]
    if name == "close":
        return [("line", c, (0.32, 0.32, 0.68, 0.68, 0.05)), ("line", c, (0.32, 0.68, 0.68, 0.32, 0.05))]
    raise ValueError(name)


def write_png(path, w, h, pixel):
    """A picture from pixel(x, y) -> (r, g, b, a), one sample a pixel (smooth shapes only)."""
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            row += bytes(pixel(x, y))
        rows.append(bytes(row))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def background(x, y, w=348, h=250):
    t = y / h
    r = int(30 + 12 * t + 6 * math.sin(x / w * math.pi))
    return (r, int(34 + 10 * t), int(48 + 22 * t), 255)


def vinyl(x, y, size=400):
    c = size / 2
    d = math.hypot(x - c + 0.5, y - c + 0.5)
    if d > c - 1:
        a = max(0.0, min(1.0, c - d))
        return (20, 20, 24, int(255 * a))
    if d < c * 0.3:  # the label, with a mark so that the turning shows
        if d < c * 0.04:
            return (10, 10, 12, 255)
        angle = math.atan2(y - c, x - c)
        if abs(angle) < 0.35 and d > c * 0.12:
            return (255, 255, 255, 255)
        return (83, 187, 255, 255)
    groove = 22 + int(10 * (1 + math.sin(d * 0.9)))
    shine = int(30 * max(0.0, math.cos(2 * math.atan2(y - c, x - c))))
    return (groove + shine, groove + shine, groove + 4 + shine, 255)


def arm(x, y, w=120, h=360):
    """The pivot at the top right, the arm going down and to the left to the head."""
    px, py = w - 30, 30
    if math.hypot(x - px, y - py) < 24:
        return (200, 204, 212, 255) if math.hypot(x - px, y - py) > 10 else (120, 124, 132, 255)
    hx, hy = 28, h - 50
    dx, dy = hx - px, hy - py
    t = max(0.0, min(1.0, ((x - px) * dx + (y - py) * dy) / (dx * dx + dy * dy)))
    if math.hypot(x - px - t * dx, y - py - t * dy) < 6:
        return (220, 224, 230, 255)
    if abs(x - hx) < 18 and hy - 10 <= y <= hy + 40:
        return (180, 184, 192, 255)
    return (0, 0, 0, 0)


def main():
    os.makedirs(ICONS, exist_ok=True)
    os.makedirs(MEETING, exist_ok=True)
    size = (48, 48)
    for name in ("play", "pause", "pre", "next"):
        for state in ("normal", "hover", "click", "disable"):
            png(os.path.join(ICONS, "%s_%s.png" % (name, state)), size, glyph(name, COLOURS[state]))
    for name in ("addMedia", "playMode", "delete", "signle_play", "loop_play", "random_play", "clear"):
        for state in ("normal", "hover", "click"):
            png(os.path.join(ICONS, "%s_%s.png" % (name, state)), size, glyph(name, COLOURS[state]))
    for name in ("fold", "expand"):
        for state in ("normal", "hover", "click"):
            png(os.path.join(ICONS, "%s_%s.png" % (name, state)), (20, 96), glyph(name, COLOURS[state]))
    for name in ("mic_high", "mic_mid", "mic_low", "mic_mute"):
        png(os.path.join(ICONS, name + ".png"), (60, 60), glyph(name, COLOURS["normal"]))
    for name in ("min", "max", "close"):
        for state in ("normal", "over", "click"):
            png(os.path.join(MEETING, "%s_%s.png" % (name, state)), (72, 64),
                glyph(name, RED if name == "close" and state != "normal" else COLOURS[state]))
    write_png(os.path.join(ICONS, "bg.png"), 348, 250, background)
    write_png(os.path.join(ICONS, "vinyl.png"), 400, 400, vinyl)
    write_png(os.path.join(ICONS, "arm.png"), 120, 360, arm)


if __name__ == "__main__":
    main()
