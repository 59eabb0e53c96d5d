#!/usr/bin/env python3
"""Draws the share toolbar pack's pictures (triple resolution PNGs) into src/resources/packs/KyShareToolbar/icons.

Plain geometric glyphs in the toolbar's colours; run again after changing a glyph."""
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "src", "resources", "packs", "KyShareToolbar", "icons")
STATES = {"normal": (255, 255, 255, 204), "hover": (68, 181, 255, 255), "click": (35, 148, 220, 255),
          "pressed": (35, 148, 220, 255), "disable": (255, 255, 255, 76)}
RED = (255, 102, 102, 255)
WHITE = (255, 255, 255, 230)


def png(path, size, shapes):
    """shapes: list of (kind, colour, params) in a 0..1 box; 4x4 supersampling."""
    w, h = size
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            acc = [0, 0, 0, 0]
            for sy in range(4):
                for sx in range(4):
                    px, py = (x + (sx + 0.5) / 4) / w, (y + (sy + 0.5) / 4) / h
                    for kind, colour, p in shapes:
                        if inside(kind, p, px, py):
                            for i in range(4):
                                acc[i] += colour[i]
                            break
            a = acc[3] / 16
            if a == 0:
                row += bytes(4)
            else:
                row += bytes([int(acc[0] / 16), int(acc[1] / 16), int(acc[2] / 16), int(a)])
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", raw) + chunk(b"IEND", b""))


def inside(kind, p, x, y):
    if kind == "rect":
        return p[0] <= x <= p[2] and p[1] <= y <= p[3]
    if kind == "disc":
        return (x - p[0]) ** 2 + (y - p[1]) ** 2 <= p[2] ** 2
    if kind == "ring":
        d = math.hypot(x - p[0], y - p[1])
        return p[2] - p[3] <= d <= p[2]
    if kind == "tri":  # (x0,y0,x1,y1,x2,y2)
        def s(ax, ay, bx, by):
            return (x - bx) * (ay - by) - (ax - bx) * (y - by)
        d1, d2, d3 = s(p[0], p[1], p[2], p[3]), s(p[2], p[3], p[4], p[5]), s(p[4], p[5], p[0], p[1])
        return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))
    if kind == "line":  # thick segment (x0,y0,x1,y1,width)
        dx, dy = p[2] - p[0], p[3] - p[1]
        t = max(0.0, min(1.0, ((x - p[0]) * dx + (y - p[1]) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - p[0] - t * dx, y - p[1] - t * dy) <= p[4] / 2
    return False


def glyph(name, c):
    if name == "more":
        return [("disc", c, (cx, 0.5, 0.08)) for cx in (0.25, 0.5, 0.75)]
    if name == "ano":
        return [("line", c, (0.25, 0.75, 0.72, 0.28, 0.12)), ("tri", c, (0.15, 0.85, 0.2, 0.68, 0.32, 0.8))]
    if name == "part":
        return [("disc", c, (0.5, 0.35, 0.15)), ("ring", c, (0.5, 0.95, 0.35, 0.08))]
    if name == "share":
        return [("line", c, (0.5, 0.75, 0.5, 0.25, 0.09)), ("tri", c, (0.3, 0.4, 0.7, 0.4, 0.5, 0.18)),
                ("line", c, (0.15, 0.85, 0.85, 0.85, 0.08))]
    if name == "start_record":
        return [("ring", c, (0.5, 0.5, 0.38, 0.07)), ("disc", c, (0.5, 0.5, 0.2))]
    if name == "stop_record":
        return [("ring", c, (0.5, 0.5, 0.38, 0.07)), ("rect", c, (0.36, 0.36, 0.64, 0.64))]
    if name == "camera":
        return [("rect", c, (0.12, 0.3, 0.62, 0.7)), ("tri", c, (0.64, 0.5, 0.9, 0.3, 0.9, 0.7))]
    if name == "open_camera":
        return [("line", RED, (0.12, 0.2, 0.88, 0.8, 0.07))] + glyph("camera", c)
    if name.startswith("mic"):
        level = int(name[3:] or 0)
        fill = [("rect", (68, 181, 255, 255), (0.4, 0.62 - 0.4 * level / 10, 0.6, 0.62))] if level else []
        return fill + [("ring", c, (0.5, 0.44, 0.12, 0.06)), ("rect", c, (0.38, 0.22, 0.62, 0.62)),
                       ("ring", c, (0.5, 0.5, 0.26, 0.06)), ("line", c, (0.5, 0.76, 0.5, 0.88, 0.06))]
    if name == "open_mic":
        return [("line", RED, (0.2, 0.2, 0.8, 0.8, 0.07))] + glyph("mic", c)
    if name == "hands_up":
        return [("rect", c, (0.3, 0.45, 0.72, 0.85))] + [("line", c, (x, 0.5, x, 0.18, 0.08))
                                                         for x in (0.36, 0.48, 0.6, 0.7)]
    if name == "hands_down":
        return [("line", RED, (0.15, 0.15, 0.85, 0.85, 0.07))] + glyph("hands_up", c)
    if name == "end_speaker":
        return [("ring", c, (0.5, 0.5, 0.38, 0.07)), ("rect", RED, (0.35, 0.35, 0.65, 0.65))]
    raise ValueError(name)


def main():
    os.makedirs(OUT, exist_ok=True)
    big = (72, 72)
    buttons = {"more": ("normal", "hover", "pressed"), "ano": ("normal", "hover", "click", "disable")}
    for base in ("icon_part", "share", "start_record", "stop_record", "hands_up", "hands_down"):
        buttons[base] = ("normal", "hover", "click", "disable")
    buttons["camera"] = ("normal", "hover", "click")
    buttons["end_speaker"] = ("normal", "hover", "click")
    for base, states in buttons.items():
        for state in states:
            shape = "part" if base == "icon_part" else base
            png(os.path.join(OUT, "%s_%s.png" % (base, state)), big, glyph(shape, STATES[state]))
    for base in ("open_camera", "open_mic"):
        for state in ("click", "hover"):
            png(os.path.join(OUT, "%s_%s.png" % (base, state)), big, glyph(base, STATES[state]))
    for state in ("hover", "click"):
        png(os.path.join(OUT, "mic_%s.png" % state), big, glyph("mic", STATES[state]))
    for level in range(11):
        png(os.path.join(OUT, "mic_normal_lev%d@3x.png" % level), big, glyph("mic%d" % level, STATES["normal"]))
    small = (36, 36)
    for level in range(1, 5):
        bars = [("rect", WHITE if i < level else (255, 255, 255, 80), (0.1 + i * 0.22, 0.8 - 0.18 * (i + 1),
                                                                       0.26 + i * 0.22, 0.85)) for i in range(4)]
        png(os.path.join(OUT, "contentbar_net_%d.png" % level), small, bars)
    png(os.path.join(OUT, "contentbar_lock.png"), small,
        [("rect", WHITE, (0.2, 0.45, 0.8, 0.9)), ("ring", WHITE, (0.5, 0.42, 0.22, 0.08))])
    png(os.path.join(OUT, "stopShare.png"), small, [("rect", WHITE, (0.2, 0.2, 0.8, 0.8))])
    png(os.path.join(OUT, "pauseShare.png"), small,
        [("rect", WHITE, (0.2, 0.15, 0.4, 0.85)), ("rect", WHITE, (0.6, 0.15, 0.8, 0.85))])
    png(os.path.join(OUT, "resumeShare.png"), small, [("tri", WHITE, (0.22, 0.12, 0.22, 0.88, 0.85, 0.5))])
    png(os.path.join(OUT, "collapse.png"), small, [("tri", WHITE, (0.2, 0.65, 0.8, 0.65, 0.5, 0.3))])


if __name__ == "__main__":
    main()
