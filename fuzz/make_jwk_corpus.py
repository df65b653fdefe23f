#!/usr/bin/env python3
"""Writes the seed corpus of the Jw_cad figure reader: a figure of each record
kind with its texts, an empty one, a cut one and one whose counts overrun."""
import os
import struct

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "jwk_reader")


def header(lines, arcs, points, texts, scale="1", base=("0", "0")):
    text = "JWK\r\n%d,%d,%d,%d,%s,%s,%s,0,0\r\n" % (lines, arcs, points, texts, base[0], base[1], scale)
    return text.encode("cp932").ljust(400, b"\0")


def line(x1, y1, x2, y2, kind=1, colour=2, layer=0x12):
    return struct.pack("<4f3B3x", x1, y1, x2, y2, kind, colour, layer)


def arc(x, y, r, ratio, start, end, turn, kind=1, colour=5):
    words = [int(ratio * 10000)]
    for a in (start, end, turn):
        words += [int(round((a % 1) * 65535)), int(a)]
    return struct.pack("<3f7H3B3x", x, y, r, *words, kind, colour, 0)


def point(x, y):
    return struct.pack("<2fB3x", x, y, 0)


def text(x1, y1, x2, y2):
    return struct.pack("<4f5xB2x", x1, y1, x2, y2, 0x21)


def put(name, data):
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)


os.makedirs(here, exist_ok=True)
full = (header(2, 2, 1, 2, "1.5", ("10", "-5")) + line(0, 0, 100, 0) + line(0, 0, 0, 50, 0, 9)
        + arc(50, 50, 20, 0.5, 300, 30, 120) + arc(0, 0, 10, 1, 0, 360, 0)
        + point(5, 5) + text(0, 0, 30, 0) + text(10, 5, 10, 2)
        + "%%129ドア\0窓".encode("cp932") + b"\0")
put("figure.jwk", full)
put("empty.jwk", header(0, 0, 0, 0))
put("cut.jwk", full[:450])
put("overrun.jwk", header(9999, 0, 0, 0) + line(0, 0, 1, 1))
put("no-scale.jwk", header(1, 0, 0, 0, "0") + line(0, 0, 1, 1))
put("short-header.jwk", b"JWK\r\n1,2,3,4,5\r\n")
