#!/usr/bin/env python3
"""Writes the seed corpus of the JWW reader: small drawings of versions 230,
351 and 600 built from the file layout, each with every record class; block
drawings (nested, mirrored, turned, placing a missing definition or itself);
and the drawings Jw_cad saved (version 700, from tests/data/jww)."""
import os
import shutil
import struct

root = os.path.dirname(os.path.abspath(__file__))
here = os.path.join(root, "corpus", "jww_reader")


def sjis(s):
    b = s.encode("cp932")
    return bytes([len(b)]) + b


def header(version):
    out = b"JwwData." + struct.pack("<i", version) + sjis("seed")
    out += struct.pack("<ii", 3, 0)
    for g in range(16):
        out += struct.pack("<iid", 1, 0, 100.0 if g != 2 else 50.0) + struct.pack("<i", 0)
        out += struct.pack("<32i", *([1, 0] * 16))
    out += bytes(21 * 4 + 3 * 8 + 2 * 4 + 5 * 8)
    for i in range(256):
        out += sjis("壁" if i == 1 else "")
    for i in range(16):
        out += sjis("平面" if i == 0 else "")
    skip = 1322 if version <= 230 else 1522
    return out + bytes(skip)


class Records:
    def __init__(self, version):
        self.v = version
        self.out = b""
        self.index = 0
        self.classes = {}

    def start(self, name, colour=2, flag=0, group=0, line_type=1):
        key = name[:8]
        if key in self.classes:
            self.out += struct.pack("<H", 0x8000 + self.classes[key])
        else:
            self.out += struct.pack("<HHH", 0xFFFF, self.v, len(name)) + name.encode()
            self.index += 1
            self.classes[key] = self.index
        self.index += 1
        self.attr(colour, flag, group, line_type)

    def attr(self, colour=2, flag=0, group=0, line_type=1):
        self.out += struct.pack("<iBH", 0, line_type, colour)
        if self.v > 350:
            self.out += struct.pack("<H", 0)
        self.out += struct.pack("<HHH", 0, group, flag)

    def text_body(self, text, font="ＭＳ 明朝"):
        self.out += struct.pack("<4di4d", -20, 10, 20, 10, 10005, 3, 3.5, 1, 45.5) + sjis(font) + sjis(text)


def drawing(version):
    r = Records(version)
    r.out += struct.pack("<H", 9)
    r.start("CDataSen"); r.out += struct.pack("<4d", 0, 0, 10, 0)
    r.start("CDataSen", group=2); r.out += struct.pack("<4d", 0, 0, 0, 10)
    r.start("CDataEnko"); r.out += struct.pack("<7di", 5, 5, 3, 0, 6.283185307179586, 0.5, 0.5, 0)
    r.start("CDataTen"); r.out += struct.pack("<2di", 1, 1, 0)
    r.start("CDataSolid", colour=10); r.out += struct.pack("<8di", 0, 0, 5, 0, 5, 5, 0, 5, 0x0000FF)
    r.start("CDataMoji", flag=0x21); r.text_body("縦書き")
    r.start("CDataSunpou"); r.attr(3); r.out += struct.pack("<4d", 0, -5, 10, -5); r.attr(6); r.text_body("1000", "ＭＳ ゴシック")
    r.start("CDataBlock"); r.out += struct.pack("<5dI", 10, 10, 1, 1, 0, 1)
    r.start("CDataSen"); r.out += struct.pack("<4d", -10, -10, 10, 10)
    r.out += struct.pack("<H", 1)
    r.start("CDataList"); r.out += struct.pack("<Iii", 1, 0, 0) + sjis("部品") + struct.pack("<H", 2)
    r.start("CDataSen"); r.out += struct.pack("<4d", 0, 0, 1, 1)
    r.start("CDataTen"); r.out += struct.pack("<2di", 1, 1, 0)
    return header(version) + r.out


def ref(r, x, y, sx, sy, angle, number):
    r.start("CDataBlock"); r.out += struct.pack("<5dI", x, y, sx, sy, angle, number)


def definition(r, number, count):
    r.start("CDataList"); r.out += struct.pack("<Iii", number, 0, 0) + sjis("部品%d" % number) + struct.pack("<H", count)


def blocks(version, kind):
    """The drawing places definition 2, which places definition 1."""
    r = Records(version)
    r.out += struct.pack("<H", 3)
    if kind == "mirrored":
        ref(r, 10, 10, -1, 1, 0, 2); ref(r, 10, 10, 1, -2, 0, 2)
    elif kind == "turned":
        ref(r, 10, 10, 2, 2, 0.5, 2); ref(r, -10, 0, 1, 3, 3.0, 2)
    elif kind == "missing":
        ref(r, 0, 0, 1, 1, 0, 9); ref(r, 0, 0, 1, 1, 0, 2)
    else:
        ref(r, 0, 0, 1, 1, 0, 2); ref(r, 5, 5, 0.5, 0.5, 1.0, 1)
    r.start("CDataSen"); r.out += struct.pack("<4d", -10, -10, 10, 10)
    r.out += struct.pack("<H", 3)
    definition(r, 1, 5)
    r.start("CDataSen"); r.out += struct.pack("<4d", 0, 0, 1, 1)
    r.start("CDataEnko"); r.out += struct.pack("<7di", 1, 1, 2, 0.5, 3.0, 0.25, 0.5, 0)
    r.start("CDataTen"); r.out += struct.pack("<2di", 1, 1, 0)
    r.start("CDataSolid", colour=10); r.out += struct.pack("<8di", 0, 0, 1, 0, 1, 1, 0, 1, 0x00FF00)
    r.start("CDataMoji"); r.text_body("扉", "ＭＳ Ｐ明朝")
    if kind == "recursive":
        definition(r, 2, 4)
        ref(r, 0, 1, 1, 1, 0, 2); ref(r, 1, 0, 1, 1, 0, 2)
        ref(r, 0, 0, 1, 1, 0, 1); ref(r, 0, 2, 1, 1, 0, 2)
    else:
        definition(r, 2, 3)
        ref(r, 0, 0, 1, 1, 0, 1); ref(r, 2, 0, 1, -1, 0.5, 1)
        ref(r, 0, 0, 1, 1, 0, 3)   # later in the file
    definition(r, 3, 1)
    r.start("CDataSen"); r.out += struct.pack("<4d", 0, 0, 2, 2)
    return header(version) + r.out


def round_solids(version):
    """Solids of line type 101 and above: a disc, a flat one, a sector, an arc
    closed by its chord, and a block of one placed turned, mirrored and
    under unequal scales."""
    r = Records(version)
    r.out += struct.pack("<H", 7)
    for p in ((1, 2, 5, 1, 0, 0, 6.283185307179586, 0), (0, 0, 5, 0.5, 0.5, 0, 6.283185307179586, 0),
              (0, 0, 5, 1, 0, 0.5, -1.5, 100), (0, 0, 5, 0.25, 0.3, 1, 2, 0)):
        r.start("CDataSolid", colour=10, line_type=101); r.out += struct.pack("<8di", *p, 0x0000FF)
    ref(r, 10, 10, 2, 2, 0.5, 1); ref(r, 10, 10, -1, -1, 0, 1); ref(r, 10, 10, 1, 3, 0, 1)
    r.out += struct.pack("<H", 1)
    definition(r, 1, 1)
    r.start("CDataSolid", colour=10, line_type=105); r.out += struct.pack("<8di", 1, 1, 2, 1, 0, 0, 3, 100, 0x00FF00)
    return header(version) + r.out


os.makedirs(here, exist_ok=True)
with open(os.path.join(here, "round-solids-600.jww"), "wb") as f:
    f.write(round_solids(600))
for kind in ("nested", "mirrored", "turned", "missing", "recursive"):
    with open(os.path.join(here, "blocks-%s-600.jww" % kind), "wb") as f:
        f.write(blocks(600, kind))
for v in (230, 351, 600):
    with open(os.path.join(here, "every-class-%d.jww" % v), "wb") as f:
        f.write(drawing(v))
for name in ("non_block.jww", "2blocks.jww", "2-circles-blocks.jww", "3blocks.jww", "copy-block.jww",
             "out1_in2.jww", "sqr-circle-blocks.jww"):
    shutil.copy(os.path.join(root, "..", "tests", "data", "jww", name), os.path.join(here, "saved-700-" + name))
