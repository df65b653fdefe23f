#!/usr/bin/env python3
"""Writes the JWC fixtures of the tests field by field from the file layout
(four text blocks of 200 bytes, the fixed tables from offset 800, the line,
arc, text and point records, the text heap, the layer and group names), and
copies them into the fuzz corpus of the JWC reader."""
import os
import shutil
import struct

here = os.path.dirname(os.path.abspath(__file__))
corpus = os.path.join(here, "..", "..", "..", "fuzz", "corpus", "jwc_reader")

SIGNATURE = "jw_cad(c)data.......a...m..............."
TAIL = "3,1,15.6943,6.4942,4,4,0,0,0,0,0,0,0,100,100,0,0,0,518,0"
COLOURS = [2, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6]
WIDTHS = [13, 17, 21, 26, 30, 34, 38, 42, 51, 60, 68]
HEIGHTS = [15, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80]
SPACINGS = [0, 0, 0, 0, 5, 5, 5, 10, 10, 10, 10]


def block(text, line_feed=True):
    b = text.encode("cp932") + b"\0"
    b += b" " * (199 - len(b))
    return b + (b"\n" if line_feed else b" ")


def angle(v):
    whole = int(v)
    return struct.pack("<HH", round((v - whole) * 65535), whole)


def line(x1, y1, x2, y2, linetype, colour, layer):
    return struct.pack("<4f", x1, y1, x2, y2) + bytes([linetype, colour, layer, 0, 1, 1])


def arc(x, y, r, flatness, start, end, rotation, linetype, colour, layer):
    return (struct.pack("<3fH", x, y, r, flatness) + angle(start) + angle(end) + angle(rotation) +
            bytes([linetype, colour, layer, 0xFF, 0, 0]))


def text(x1, y1, x2, y2, heap_offset, kind, layer, vertical):
    return struct.pack("<4fi", x1, y1, x2, y2, heap_offset) + bytes([kind, layer, 0x20 if vertical else 0, 0])


def point(x, y, layer):
    return struct.pack("<2f", x, y) + bytes([1, 1, layer, 1])


def jwc(lines=(), arcs=(), texts=(), points=(), scales=None, paper="3", scale=None, floats=False,
        shown_groups=None, shown_layers=None, layer_names=None, group_names=None, counts=None,
        heap=None, names=True, settings=None):
    """texts: (record fields without the heap offset, string)."""
    scales = scales or [100] + [0] * 15
    scale = scales[0] if scale is None else scale
    signature = SIGNATURE[:22] + "f" + SIGNATURE[23:] if floats else SIGNATURE
    n = counts or (len(lines), len(arcs), len(texts), len(points))
    if settings is None:
        settings = "%d,%d,%d,%d,0,3,2,3,1,%d,0,%s,%s" % (n[0], n[1], n[2], n[3], scale, paper, TAIL)
    out = block(signature) + block(settings) + block("0.1,0.0")
    body = bytes(404) + bytes(404) + bytes([16] * 101)
    for table in (COLOURS, WIDTHS, HEIGHTS, SPACINGS):
        body += struct.pack("<11h", *table)
    body += struct.pack("<16f", *scales) if floats else struct.pack("<16h", *scales)
    groups = shown_groups or [1] * 16
    layers = shown_layers or [1] * 256
    body += bytes(groups) + bytes(layers) + bytes(groups) + bytes(layers) + bytes([1] * 16)
    body += b"".join(lines) + b"".join(arcs)
    strings = b""
    for fields, s in texts:
        body += text(*fields[:4], len(strings), *fields[4:])
        strings += s.encode("cp932") + b"\0"
    body += strings if heap is None else heap
    heap_at = 800 + len(body) - len(strings)
    body += b"".join(points)
    if names:
        ln = layer_names or {}
        for k in range(256):
            body += ln.get(k, "").encode("cp932")[:8].ljust(8, b" ")
        gn = group_names or {}
        for g in range(16):
            body += gn.get(g, "").encode("cp932")[:16].ljust(16, b" ")
    a = heap_at - 800 + 1
    out += block("%04X:0000,%04X:%04X,0" % (a, a, len(strings)), line_feed=False)
    return out + body


def plan():
    # 1/50 on A3; group 1 at 1/100. A paper unit is 420/518 mm.
    scales = [50, 100] + [0] * 14
    lines = [
        line(0, 0, 259, 259, 3, 5, 0x02),
        line(259, 0, 518, 0, 0, 0, 0x13),     # codes 0: the previous record's line type and colour
        line(0, 100, 518, 100, 9, 1, 0x05),   # an auxiliary line
    ]
    arcs = [
        arc(259, 259, 51.8, 10000, 0, 360, 0, 1, 2, 0x00),
        arc(259, 259, 51.8, 10000, 300, 30, 0, 1, 3, 0x00),
        arc(259, 259, 51.8, 5000, 0, 360, 12.5, 1, 4, 0x00),
    ]
    texts = [
        ((0, 0, 259, 0, 1, 0x01, False), "平面図"),
        ((259, 259, 259, 0, 11, 0x01, True), ""),
        ((0, 0, 259, 0, 0, 0x01, False), "a"),
        ((0, 0, 259, 0, 12, 0x01, False), "b"),
    ]
    points = [point(259, 259, 0x24)]
    shown_groups = [1] * 16
    shown_groups[3] = 0
    shown_layers = [1] * 256
    shown_layers[5] = 0
    return jwc(lines, arcs, texts, points, scales=scales, shown_groups=shown_groups, shown_layers=shown_layers,
               layer_names={1: "壁", 2: "ABCDEFGHIJ"}, group_names={0: "平面図"})


def files():
    yield "plan.jwc", plan()
    yield "empty.jwc", jwc(scales=[200] + [0] * 15, paper="12", shown_groups=[0] + [1] * 15,
                           layer_names={0: "柱"}, group_names={1: "立面"})
    yield "float.jwc", jwc([line(0, 0, 518, 0, 1, 1, 0x10)], scales=[100.0, 50.0] + [0.0] * 14, floats=True)
    yield "paper-3a.jwc", jwc(paper="3a")
    yield "no-comma.jwc", jwc(settings="0,0,0,0,0,3,2,3,1,100,0")
    yield "heap-without-zero.jwc", jwc(texts=[((0, 0, 259, 0, 1, 0, False), "x")], heap=b"x", names=False)
    yield "more-counted.jwc", jwc([line(0, 0, 259, 0, 1, 1, 0)], counts=(200, 0, 0, 0))
    yield "no-names.jwc", jwc([line(0, 0, 259, 0, 1, 1, 0)], names=False)
    yield "scale-from-settings.jwc", jwc([line(0, 0, 518, 0, 1, 1, 0)], scales=[0] * 16, scale=100)
    yield "no-scale.jwc", jwc([line(0, 0, 518, 0, 1, 1, 0)], scales=[0] * 16, scale=0)
    # Lines whose whole extent is a few tiny floats, and a NaN corner.
    yield "tiny-and-nan.jwc", jwc([line(0, 0, 1e-38, 0, 1, 1, 0), line(1e-38, 1e-38, 1e-38, 0, 1, 1, 0),
                                   line(1e-45, 0, 0, 1e-45, 1, 1, 0), line(float("nan"), 0, 5, 5, 1, 1, 0)])
    yield "long-line.jwc", jwc([line(0, 0, 518 * 6, 0, 1, 1, 0), line(0, 0, 518, 0, 1, 1, 0)])


def main():
    os.makedirs(corpus, exist_ok=True)
    for name, data in files():
        with open(os.path.join(here, name), "wb") as f:
            f.write(data)
        shutil.copyfile(os.path.join(here, name), os.path.join(corpus, name))


if __name__ == "__main__":
    main()
