#!/usr/bin/env python3
"""Writes the seed corpus of the figure reader: library figures of the three
versions, an early drawing read as a figure, and a cut one."""
import os
import struct

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "figure_reader")


def i32(*v):
    return struct.pack("<%di" % len(v), *v)


def s(text):
    b = text.encode("cp932")
    return bytes([len(b) + 1]) + b + b"\0"


def record(x1, x2, y1, y2, kind, colour, z1=0, z2=0, poly=0, pattern=0, line=1, extra=None):
    r = i32(x1 * 100, x2 * 100, y1 * 100, y2 * 100, kind + line * 4096 + 1048576, 1 + colour * 1048576,
            z1 * 100, z2 * 100, (poly + 255) * 1048576, pattern)
    return r + (i32(*extra) if extra is not None else b"")


def figure(version, records, texts, n=None):
    head = s(version) + i32(len(records) if n is None else n, -100, -100, 500, 300, 100)
    return head + b"".join(records) + b"".join(s(t) for t in texts)


def put(name, data):
    os.makedirs(here, exist_ok=True)
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)


v4 = [record(0, 400, 0, 200, 1, 1, extra=(0, 0, 1, 1)), record(100, 0, 100, 0, 4, 4, extra=(0, 0, 1, 2)),
      record(200, 50, 100, 1, 13, 8, 0, 90, -1, extra=(0, 0, 1, 3)), record(0, 0, 0, 0, 11, 4, extra=(0, 0, 1, 0)),
      record(300, 0, 0, 0, 11, 8, extra=(0, 0, 1, 0))]
put("figure-104.qls", figure("Qelvraz ver.1.04", v4, ["扉", "0"]))
v3 = [record(0, 400, 0, 200, 1, 2), record(0, 100, 0, 100, 2, 13), record(10, 0, 10, 0, 4, 1, line=2)]
put("figure-103.qls", figure("Qelvraz ver.1.03", v3, ["A"]))
tables = b"".join(i32(1) + b"\1" + i32(100) + s("g") for _ in range(16))
tables += b"".join(s("") + b"\1" + i32(0) for _ in range(256)) + i32(*range(16)) + b"\2" + s("a") + s("b")
put("drawing-111b.qls", s("Qelvra ver.1.11B") + i32(7, 1, 30, 40, 100) + tables + record(0, 400, 0, 200, 1, 1))
put("figure-cut.qls", figure("Qelvraz ver.1.04", v4, ["扉"])[:-9])
put("figure-no-scale.qls", s("Qelvraz ver.1.04") + i32(0, 0, 0, 0, 0, 0))
