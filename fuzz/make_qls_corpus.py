#!/usr/bin/env python3
"""Writes the seed corpus of the drawing-file reader: a few small files of
several versions, built from the file layout."""
import os
import struct
import sys

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "qls_reader")


def s(b):
    return bytes([len(b) + 1]) + b + b"\0"


def i32(*v):
    return struct.pack("<%di" % len(v), *v)


def f32(*v):
    return struct.pack("<%df" % len(v), *v)


def header(ver, entities, bitmaps=0, metafiles=0):
    n = int(ver[10]) * 100 + int(ver[12:14])
    h = s(ver.encode()) + i32(entities, bitmaps, metafiles, 297, 420, 100)
    if n >= 240:
        h += b"\x01"
    if n >= 227:
        h += b"\x01\x00" * 16 + b"\x01\x00" * 256
    if n >= 228:
        h += i32(*[10000] * 16) + (b"\x01" + i32(0)) * 17
        if n >= 230:
            h += b"\x00"
        h += b"".join(s(b"G") for _ in range(16))
    else:
        h += b"".join(i32(10000) + b"\x01" + i32(0) + s(b"G") for _ in range(16))
    h += (s(b"L") + b"\x01" + i32(0)) * 256 + i32(*[0xFFFFFF] * 16) + b"\x01" + s(b"F")
    return h


def current(kind, compact, ints, text=None, corners=(1, 2, 3, 4)):
    c = i32 if ints else f32
    r = c(*corners) + i32(kind + 65536 * 2)
    if not (compact and kind == 1):
        r += c(0, 0)
    r += i32(0, 1, 1 + 4096, 0, 0, 1) + (b"" if compact else i32(1)) + i32(0)
    return r + (s(text) if kind == 4 else b"")


def old(kind, compact, fill_no, text=None):
    a = (1 << 20) | (1 << 12) | kind
    r = i32(100, 200, 300, 400, a, (1 << 20) | 2)
    if not (compact and kind == 1):
        r += i32(0, 0)
    r += i32((255 << 20) | 1, 5, 0) + (i32(1) if fill_no else b"")
    return r + (s(text) if kind == 4 else b"")


bitmap_none = bytes(16) + i32(1, 0) + f32(0, 0, 10, 10) + i32(-1)
metafile_empty = bytes(12) + i32(2, 0) + f32(0, 0, 5, 5) + i32(0)

files = {
    "v270_compact.qls": header("Qelvra ver2.70_2", 2, 1, 1) + current(1, True, False) + current(4, True, False, b"\x82\xa0")
    + bitmap_none + metafile_empty,
    "v270_full.qls": header("Qelvra ver2.70", 2) + current(1, False, False) + current(13, False, False),
    "v228.qls": header("Qelvra ver2.28", 1) + current(4, False, True, b"abc"),
    "v225.qls": header("Qelvra ver2.25", 2) + old(1, False, True) + old(4, False, True, b"x"),
    "v114_compact.qls": header("Qelvra ver1.14_2", 1) + old(1, True, False),
    # Lines whose whole extent is 1e-36 wide, or a few of the least floats (corners X1, X2, Y1, Y2).
    "tiny_extent_lines.qls": header("Qelvra ver2.70", 3) + current(1, False, False, corners=(0, 1e-36, 0, 0))
    + current(1, False, False, corners=(1e-36, 1e-36, 1e-36, 0)) + current(1, False, False, corners=(1e-45, 0, 0, 1e-45)),
    # A NaN corner among them, which the reader refuses.
    "nan_corner.qls": header("Qelvra ver2.70", 2) + current(1, False, False, corners=(0, 1e-36, 0, 0))
    + current(1, False, False, corners=(float("nan"), 0, 5, 5)),
    "figure.qls": s(b"Qelvraz ver.1.03") + i32(0),
    "dotted.qls": s(b"Qelvra ver.1.02") + i32(0),
}
os.makedirs(out, exist_ok=True)
for name, data in files.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
