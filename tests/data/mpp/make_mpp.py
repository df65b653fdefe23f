#!/usr/bin/env python3
"""Writes the DRA-CAD MPP fixtures from the file layout alone: 1,024 header
bytes, then seven columns of little-endian 16-bit words, one word a slot.
A slot is given as its seven words; the terminator slot (column 1 = -1)
is added at the end."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
HEADER = b"DRA-CAD fixture".ljust(1024, b"\0")


def word(kind, group, layer):
    """A record word: kind, layer group and layer + 1."""
    return kind << 8 | group << 4 | (layer + 1)


def attribute(colour, line_type):
    return colour << 8 | line_type


def columns(slots, terminator=(-1, 0, 0, 0, 0, 0, 0)):
    slots = list(slots) + [terminator]
    out = HEADER
    for c in range(7):
        out += b"".join(struct.pack("<h", s[c] if s[c] < 0x8000 else s[c] - 0x10000) for s in slots)
    return out


def line(x1, y1, x2, y2, colour=1, line_type=1, group=0, layer=0):
    return [(word(2, group, layer), 0, attribute(colour, line_type), x1, y1, x2, y2)]


def circle(cx, cy, r, start, end, colour=1, line_type=1, group=0, layer=0):
    return [(word(3, group, layer), 0, attribute(colour, line_type), cx, cy, r, 0),
            (0, 0, 0, 0, 0, start, end)]


def text(x, y, words, count, size, angle=0, double=False, colour=1, group=0, layer=0, slots=None):
    """A text record and its character slots, six words each, padded with 0."""
    n = slots if slots is not None else max(1, (len(words) + 5) // 6)
    chars = list(words) + [0] * (6 * n - len(words))
    out = [(word(6 if double else 5, group, layer), 0, attribute(colour, 0), x, y, count, 0),
           (0, 0, size, 0, angle, 0, 0)]
    for k in range(n):
        out.append((0,) + tuple(chars[6 * k:6 * k + 6]))
    return out


def ascii_words(s):
    return [ord(ch) for ch in s]


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


# Only the terminator: no record.
write("empty.mpp", columns([]))
# The layout's one line: group 1, layer 0, colour 1, line type 1, (100, -200)-(300, -400).
write("line.mpp", columns(line(100, -200, 300, -400, group=1)))
# A line from x 500 to 2500 in slot 1, a full circle and an arc.
write("circles.mpp", columns(line(500, 0, 2500, 0) + circle(1000, -300, 100, 0, 36000, colour=2, line_type=9)
                             + circle(1500, -600, 200, 9000, 18000, group=2, layer=3)))
# The same line after a circle: the paper reaches x = 0.
write("line-after-circle.mpp", columns(circle(1000, -300, 100, 0, 36000) + line(500, 0, 2500, 0)))
# One vertical line: no extent at all.
write("vertical.mpp", columns(line(300, 0, 300, -500)))
# Three lines (colour codes 2, 7, 0; line-type codes 9, 3, 12), an arc and a
# text "ABC" of size 5 at 45.5 degrees; a layer nibble of 0 on the last line.
write("plan.mpp", columns(
    line(0, -100, 1000, -100, colour=2, line_type=9)
    + line(0, -100, 0, -700, colour=7, line_type=3, group=1, layer=4)
    + [(2 << 8 | 3 << 4 | 0, 0, attribute(0, 12), 1000, -100, 1000, -700)]
    + circle(500, -400, 100, 9000, 18000)
    + text(100, -200, ascii_words("ABC"), 3, 5, angle=4550, colour=4)))
# A double-byte text "あA" and a single-byte one at 44.5 degrees.
write("jis-text.mpp", columns(
    text(100, -200, [0x2422, 0x2341], 2, 4, double=True, colour=3)
    + text(100, -300, ascii_words("xy"), 2, 4, angle=4450)))
# Text slot counts: the count and what follows decide.
letters = ascii_words("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnop")
write("text-10.mpp", columns(text(0, 0, letters[:12], 10, 3)))
write("text-40.mpp", columns(text(0, 0, letters, 40, 3, slots=7)))
write("text-40-double.mpp", columns(text(0, 0, [0x2422] * 36, 40, 3, double=True, slots=6)))
# L 20: slot i + 5 starts a line, so three character slots are all it gets.
write("text-20-guard.mpp", columns(text(0, 0, letters[:18], 20, 3, slots=3) + line(0, 0, 10, 0)))
# L 8: slot i + 3 starts a line, and one slot is too few: an empty text.
write("text-8-guard.mpp", columns(text(0, 0, letters[:6], 8, 3, slots=1) + line(0, 0, 10, 0)))
# A line starts right after a circle's start: its columns 6 and 7 are the circle's angles.
write("extension.mpp", columns([(word(3, 0, 0), 0, 0, 10, 20, 30, 0),
                                (word(2, 0, 0), 0, 0, 1, 2, 9000, 18000)]))
# Damaged: a file cut inside column 7, and a column 1 that never ends.
write("cut.mpp", columns(line(100, -200, 300, -400))[:-2])
write("no-terminator.mpp", HEADER + struct.pack("<8h", 0x0211, 0, 0, 0, 0, 0, 0, 0))

# A small plan with Japanese room names for looking at.
def jis(s):
    out = []
    for ch in s:
        b = ch.encode("cp932")
        if len(b) == 1:
            out.append(b[0])
            continue
        s1, s2 = b
        row = (s1 - 0x70 if s1 <= 0x9F else s1 - 0xB0) * 2 - 1
        if s2 >= 0x9F:
            out.append((row + 1) << 8 | (s2 - 0x7E))
        else:
            out.append(row << 8 | (s2 - (0x20 if s2 >= 0x80 else 0x1F)))
    return out

room = (line(0, 0, 8000, 0) + line(8000, 0, 8000, -5000) + line(8000, -5000, 0, -5000) + line(0, -5000, 0, 0)
        + line(4000, 0, 4000, -5000, colour=2, line_type=2) + circle(6000, -2500, 600, 0, 36000, colour=4)
        + circle(4000, -5000, 900, 0, 9000, colour=5)
        + text(1000, -2500, jis("居間"), 4, 400, double=True, colour=7)
        + text(4500, -1000, jis("台所　キッチン"), 14, 300, double=True, colour=3)
        + text(500, -4500, ascii_words("PLAN 1/100"), 10, 250, colour=7))
write("room.mpp", columns(room))
