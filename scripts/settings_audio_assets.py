#!/usr/bin/env python3
"""Draws the audio settings pictures into src/resources/res/SettingsPage and writes the speaker test's ring sound
src/resources/raw/ring.wav. Plain geometric glyphs at twice the shown size; run again after changing one."""
import math
import os
import struct
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sharetoolbar_icons import png  # noqa: E402  (the shared PNG rasteriser)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PICTURES = os.path.join(ROOT, "src", "resources", "res", "SettingsPage")
RAW = os.path.join(ROOT, "src", "resources", "raw")
GREY = (153, 160, 174, 255)
BLUE = (56, 118, 255, 255)
ICON = (102, 110, 128, 255)
DISABLED = (102, 110, 128, 90)


def hint(c):
    """A ring with an "i": the hint buttons."""
    return [("ring", c, (0.5, 0.5, 0.46, 0.09)), ("disc", c, (0.5, 0.3, 0.07)),
            ("line", c, (0.5, 0.45, 0.5, 0.74, 0.12))]


def speaker(c, waves):
    shapes = [("rect", c, (0.12, 0.38, 0.3, 0.62)), ("tri", c, (0.22, 0.5, 0.52, 0.16, 0.52, 0.84))]
    for i in range(waves):
        r = 0.2 + 0.16 * i
        # An arc right of the cone, drawn as short segments.
        steps = 8
        for s in range(steps):
            a0 = -0.8 + 1.6 * s / steps
            a1 = -0.8 + 1.6 * (s + 1) / steps
            shapes.append(("line", c, (0.5 + r * math.cos(a0), 0.5 + r * math.sin(a0),
                                       0.5 + r * math.cos(a1), 0.5 + r * math.sin(a1), 0.07)))
    return shapes


def ring_sound(path):
    """About a second and a half of a two-tone telephone ring, 16 kHz mono 16 bit."""
    rate = 16000
    frames = bytearray()
    for burst in range(2):
        for n in range(int(rate * 0.4)):
            t = n / rate
            envelope = min(1.0, n / 400, (rate * 0.4 - n) / 400)
            v = 0.3 * envelope * (math.sin(2 * math.pi * 440 * t) + math.sin(2 * math.pi * 480 * t))
            frames += struct.pack("<h", int(v * 32767 / 2))
        frames += bytes(2 * int(rate * 0.3))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def main():
    os.makedirs(PICTURES, exist_ok=True)
    size = (24, 24)
    png(os.path.join(PICTURES, "waitcomment.png"), size, hint(GREY))
    png(os.path.join(PICTURES, "iwaitcomment.png"), size, hint(BLUE))
    for name, waves in (("volume_low", 0), ("volume_high", 2)):
        png(os.path.join(PICTURES, name + ".png"), (32, 32), speaker(ICON, waves))
        png(os.path.join(PICTURES, name + "_disable.png"), (32, 32), speaker(DISABLED, waves))
    ring_sound(os.path.join(RAW, "ring.wav"))


if __name__ == "__main__":
    main()
