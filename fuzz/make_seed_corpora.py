#!/usr/bin/env python3
"""Writes the seed corpora of the metafile player, the BMP decoder, the
settings reader and the expression evaluator: a few small inputs each, built
from the file layouts. Findings of fuzzing sit beside them and are kept."""
import os
import struct

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def put(target, name, data):
    os.makedirs(os.path.join(here, target), exist_ok=True)
    with open(os.path.join(here, target, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("cp932"))


def i32(*v):
    return struct.pack("<%di" % len(v), *v)


def u32(*v):
    return struct.pack("<%dI" % len(v), *v)


def i16(*v):
    return struct.pack("<%dh" % len(v), *v)


def f32(*v):
    return struct.pack("<%df" % len(v), *v)


# A 2 x 2 picture, 24-bit, bottom-up rows: blue, green / red, white.
DIB_INFO = i32(40, 2, 2) + i16(1, 24) + i32(0, 16, 0, 0, 0, 0)
DIB_BITS = bytes([255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0])


# --- Enhanced metafiles: 100 x 100 device pixels of 0.1 mm.
def emf(records):
    body = b"".join(i32(t, 8 + len(p)) + p for t, p in records)
    eof = i32(14, 20, 0, 16, 20)
    head = i32(1, 88, 0, 0, 99, 99, 0, 0, 1000, 1000) + u32(0x464D4520, 0x10000)
    head += i32(88 + len(body) + len(eof), len(records) + 2, 4, 0, 0, 0, 100, 100, 10, 10)
    return head + body + eof


RED_BRUSH = [(39, i32(2, 0, 0x0000FF, 0)), (37, i32(2))]
DASH_PEN = [(38, i32(1, 1, 1, 0, 0x00FF00)), (37, i32(1))]
TEXT_FONT = (82, i32(3, -20, 0, 0, 0, 400) + bytes([0, 0, 0, 128]) + i32(0) + "Ｍ".encode("utf-16-le").ljust(64, b"\0"))


def ext_text(x, y, text):
    units = text.encode("utf-16-le")
    return (84, i32(0, 0, 0, 0, 1) + f32(1, 1) + i32(x, y, len(text), 76, 0, 0, 0, 0, 0, 0) + units)


put("metafile_player", "emf-lines.emf", emf(DASH_PEN + [(27, i32(10, 10)), (54, i32(90, 50)), (54, i32(10, 90)),
                                                       (4, i32(0, 0, 0, 0, 3, 5, 5, 50, 95, 95, 5))]))
put("metafile_player", "emf-shapes.emf", emf(RED_BRUSH + [
    (42, i32(10, 10, 60, 60)), (43, i32(40, 40, 90, 90)), (44, i32(5, 60, 40, 95, 10, 10)),
    (47, i32(50, 0, 100, 50, 100, 25, 75, 0)), (19, i32(2)),
    (86, i32(0, 0, 0, 0, 4) + i16(0, 0, 50, 90, 90, 10, 20, 95)),
    (8, i32(0, 0, 0, 0, 2, 8, 4, 4, 10, 10, 90, 10, 90, 90, 10, 90, 30, 30, 60, 30, 60, 60, 30, 60))]))
put("metafile_player", "emf-mapping-and-clip.emf", emf(RED_BRUSH + [
    (17, i32(8)), (9, i32(10, 10)), (11, i32(100, 100)), (33, b""), (30, i32(1, 1, 6, 6)),
    (35, f32(1, 0.2, -0.2, 1, 0.5, 0.5)), (43, i32(0, 0, 8, 8)), (34, i32(-1)),
    (29, i32(4, 4, 5, 5)), (42, i32(2, 2, 9, 9))]))
put("metafile_player", "emf-path-clip-and-text.emf", emf(RED_BRUSH + [
    (59, b""), (27, i32(10, 10)), (54, i32(90, 20)), (54, i32(50, 90)), (60, b""), (67, i32(5)),
    (43, i32(0, 0, 100, 100)), (TEXT_FONT), (37, i32(3)), (22, i32(24)), (18, i32(1)), ext_text(20, 60, "図W"),
    (59, b""), (42, i32(0, 0, 40, 40)), (60, b""), (63, b"")]))
bitblt = (i32(0, 0, 0, 0, 40, 40, 2, 2) + u32(0x00CC0020) + i32(0, 0) + f32(1, 0, 0, 1, 0, 0)
          + u32(0xFFFFFF, 0) + i32(100, 40, 140, 16))
stretchblt = (i32(0, 0, 0, 0, 0, 0, 100, 50) + u32(0x00CC0020) + i32(0, 0) + f32(1, 0, 0, 1, 0, 0)
              + u32(0xFFFFFF, 0) + i32(108, 40, 148, 16) + i32(2, 2))
put("metafile_player", "emf-pictures.emf", emf(RED_BRUSH + [
    (76, bitblt + DIB_INFO + DIB_BITS), (77, stretchblt + DIB_INFO + DIB_BITS),
    (81, i32(0, 0, 0, 0, 0, 50, 0, 0, 2, 2, 80, 40, 120, 16, 0) + u32(0x00CC0020) + i32(100, 50) + DIB_INFO + DIB_BITS),
    (76, i32(0, 0, 0, 0, 10, 10, 20, 20) + u32(0x00F00021) + i32(0, 0) + f32(1, 0, 0, 1, 0, 0) + u32(0, 0) + i32(0, 0, 0, 0))]))


# --- Windows metafiles: placeable, the box 0..100 at 96 units per inch, or plain.
def wmf(records, placeable=True):
    body = b"".join(struct.pack("<IH", 3 + len(p) // 2, fn) + p for fn, p in records)
    words = 9 + len(body) // 2 + 3
    out = b""
    if placeable:
        out = struct.pack("<IH4hH4x", 0x9AC6CDD7, 0, 0, 0, 100, 100, 96)
        check = 0
        for k in range(0, len(out), 2):
            check ^= struct.unpack_from("<H", out, k)[0]
        out += struct.pack("<H", check)
    return out + struct.pack("<HHHIHIH", 1, 9, 0x300, words, 2, 100, 0) + body + struct.pack("<IH", 3, 0)


W_BRUSH = [(0x02FC, struct.pack("<HIH", 0, 0x0000FF, 0)), (0x012D, i16(0))]
face = "ＭＳ ゴシック".encode("cp932").ljust(32, b"\0")
text = "図面".encode("cp932")
put("metafile_player", "wmf-shapes.wmf", wmf(W_BRUSH + [
    (0x02FA, i16(2, 1, 0) + u32(0xFF0000)), (0x012D, i16(1)), (0x0214, i16(10, 50)), (0x0213, i16(90, 50)),
    (0x0418, i16(80, 80, 20, 20)), (0x041B, i16(95, 95, 60, 60)), (0x0817, i16(0, 100, 50, 0, 100, 100, 0, 0)),
    (0x0324, i16(3, 10, 10, 90, 10, 50, 90)),
    (0x0538, i16(2, 4, 4, 10, 10, 90, 10, 90, 90, 10, 90, 40, 40, 60, 40, 60, 60, 40, 60)),
    (0x0416, i16(100, 50, 0, 0)), (0x01F0, i16(1))]))
put("metafile_player", "wmf-text-plain.wmf", wmf([
    (0x020B, i16(0, 0)), (0x020C, i16(100, 100)), (0x0102, i16(1)),
    (0x02FB, i16(-40, 0, 0, 0, 400) + bytes([0, 0, 0, 128]) + i16(0, 0) + face), (0x012D, i16(0)),
    (0x0521, i16(len(text)) + text + i16(30, 10)),
    (0x0A32, i16(60, 10, 2, 6, 5, 55, 40, 70) + b"AB")], placeable=False))
put("metafile_player", "wmf-pictures.wmf", wmf(W_BRUSH + [
    (0x0F43, u32(0x00CC0020) + i16(0, 2, 2, 0, 0, 100, 100, 0, 0) + DIB_INFO + DIB_BITS),
    (0x0B41, u32(0x00CC0020) + i16(2, 2, 0, 0, 50, 50, 25, 25) + DIB_INFO + DIB_BITS),
    (0x0940, u32(0x00F00021) + i16(0, 0, 0, 60, 60, 20, 20)),
    (0x0D33, i16(0, 0, 0) + i16(0, 0, 30, 30, 70, 70) + DIB_INFO + DIB_BITS)]))


# --- BMP files.
def bmp(bpp, width, height, rows, palette=b"", header=None, compression=0, masks=b""):
    info = header if header is not None else i32(40, width, height) + i16(1, bpp) + i32(compression, 0, 2835, 2835, len(palette) // 4, 0)
    off = 14 + len(info) + len(masks) + len(palette)
    data = b"".join(r.ljust((len(r) + 3) // 4 * 4, b"\0") for r in rows)
    return b"BM" + u32(off + len(data), 0, off) + info + masks + palette + data


gray4 = b"".join(bytes([v, v, v, 0]) for v in (0, 85, 170, 255))
put("bmp_reader", "mono.bmp", bmp(1, 10, 2, [b"\xA5\x40", b"\x5A\x80"], palette=b"\0\0\0\0\xff\xff\xff\0"))
put("bmp_reader", "four-bit.bmp", bmp(4, 3, 2, [b"\x01\x20", b"\x32\x10"], palette=gray4 + b"\0" * 48))
put("bmp_reader", "eight-bit-top-down.bmp",
    bytes(bmp(8, 2, -2, [b"\x00\x03", b"\x02\x01"], palette=gray4)))
put("bmp_reader", "rgb24.bmp", bmp(24, 2, 2, [DIB_BITS[:6], DIB_BITS[8:14]]))
put("bmp_reader", "rgb32.bmp", bmp(32, 2, 1, [b"\x10\x20\x30\x00\x40\x50\x60\x00"]))
put("bmp_reader", "bitfields565.bmp", bmp(16, 2, 1, [b"\x1f\x00\xe0\x07"], compression=3, masks=u32(0xF800, 0x07E0, 0x001F)))
put("bmp_reader", "core-header.bmp", bmp(1, 2, 1, [b"\x80"], palette=b"\0\0\0\xff\xff\xff",
                                         header=struct.pack("<IHHHH", 12, 2, 1, 1, 1)))

# --- Settings files: the program's ini and a drawing template.
put("settings_reader", "qelvra.ini", "\r\n".join([
    "[Gamen]", "BackGround=16777215", "ObiColor=$FF00FF", "Monitor=150", "Snappixel=5", "Grid=1", "Smooth=0",
    "; a comment", "", "[Menu]", "Open0=/home/user/図面/plan.qls", 'Open1="/tmp/a b.qls"',
    "[Kankyo]", "default.qel=Default.QEL", "[ShortCut]", "K137=Ctrl+L", "[Color]", "Color1=0x1F", "Color2=-1", ""]))
put("settings_reader", "default.qel", "\r\n".join([
    "[Page1]", "page1=平面図", "shukushaku1=10000", "layer1=壁", "senshu1=2", "senshoku1=255",
    "[Page]", "yousi=A3横", "[Print]", "prtcolor1=0", "prtthick1=3", "prtsenshu1_3=0", "fontcolor=1",
    "[TokubetuLayer]", "mojilayer=3", "[page1]", "layer2 = 通り芯 ", "senshu2=abc", ""]))
put("settings_reader", "registered.QEL", "\r\n".join([
    "[Page1]", "page1=事務所", "shukushaku1=10000", "[Page2]", "page2=", "shukushaku2=200", "[Page]", "yousi=A3横",
    "[Print]", "prtcolor3=1193046", "prtthick3=55", "prtcolor17=-1", "fontcolor=0", "prtsenshu17_3=25", ""]))
put("settings_reader", "presets.Con", "\r\n".join([
    "[torokumei]", "0=標準", "1=abc", "3=lost", "[標準]", "X=10000", "Y=-1", "nijusen=", "[abc]", "X=12", ""]))

# --- Expressions: the first line, then macro variables "Type Name Value".
for name, text in [
    ("products.txt", "1+2*3-4*5"), ("groups.txt", "(1+2*3)*(4*5)/7"), ("names.txt", "YOUSIW/2+PI*YOUSIH"),
    ("functions.txt", "SQRT(16)+SQR(3)-ABS(-2.5)+INT(2.7)+FRAC(2.75)+ARCTAN(1)+EXP(1)+LN(2)+SIN(1)+COS(1)+RANDOM(10)"),
    ("variables.txt", "A*2+(B)\nR A 2.5\nI B 7\nS T text"), ("text-join.txt", 'A+"+"+A+(B+C)\nS A abc\nS B x\nS C y'),
    ("signs.txt", "2*-3+-1--5"), ("unclosed.txt", "((1+2)"),
]:
    put("expression_evaluator", name, text)


# --- DXF files: a few pairs of every kind the reader builds (the files
# written by python3-ezdxf come from scripts/check_dxf_reader.py --corpus).
def dxf(pairs, crlf=False):
    eol = "\r\n" if crlf else "\n"
    return eol.join("%3d%s%s" % (c, eol, v) for c, v in pairs) + eol


def dxf_section(name, pairs):
    return [(0, "SECTION"), (2, name)] + pairs + [(0, "ENDSEC")]


DXF_HEADER = dxf_section("HEADER", [(9, "$ACADVER"), (1, "AC1015"), (9, "$EXTMIN"), (10, "0"), (20, "0"),
                                    (9, "$EXTMAX"), (10, "42000"), (20, "29700")])
DXF_TABLES = dxf_section("TABLES", [
    (0, "TABLE"), (2, "LTYPE"), (0, "LTYPE"), (2, "MINE"), (3, "____ . ____"), (0, "ENDTAB"),
    (0, "TABLE"), (2, "LAYER"), (0, "LAYER"), (2, "0"), (70, "0"), (62, "7"), (6, "CONTINUOUS"),
    (0, "LAYER"), (2, "壁"), (70, "1"), (62, "-3"), (6, "MINE"), (0, "ENDTAB"),
    (0, "TABLE"), (2, "STYLE"), (0, "STYLE"), (2, "TATE"), (70, "    68"), (0, "ENDTAB")])
DXF_ENTITIES = dxf_section("ENTITIES", [
    (0, "LINE"), (8, "壁"), (62, "15"), (10, "10"), (20, "20"), (30, "5"), (11, "110"), (21, "20"), (31, "5"),
    (0, "POINT"), (62, "3"), (10, "1"), (20, "2"),
    (0, "CIRCLE"), (10, "100"), (20, "50"), (30, "12.5"), (40, "10"),
    (0, "ARC"), (10, "100"), (20, "50"), (40, "10"), (50, "350"), (51, "10"),
    (0, "ELLIPSE"), (10, "0"), (20, "0"), (11, "-4"), (21, "0"), (40, "0.5"), (41, "0"), (42, "6.283185"),
    (0, "TEXT"), (10, "100"), (20, "50"), (40, "2.5"), (50, "30"), (71, "6"), (7, "TATE"), (1, "%%c25 %%u平面図%%%"),
    (0, "ATTRIB"), (10, "0"), (20, "0"), (11, "30"), (21, "40"), (70, "1"), (1, "x"),
    (0, "POLYLINE"), (66, "1"), (70, "1"), (0, "VERTEX"), (10, "0"), (20, "0"), (42, "0.5"),
    (0, "VERTEX"), (10, "10"), (20, "0"), (70, "16"), (0, "VERTEX"), (10, "10"), (20, "10"), (0, "SEQEND"),
    (0, "POLYLINE"), (70, "17"), (71, "2"), (72, "2"), (0, "VERTEX"), (10, "0"), (20, "0"),
    (0, "VERTEX"), (10, "1"), (20, "0"), (0, "VERTEX"), (10, "0"), (20, "1"), (0, "VERTEX"), (10, "1"), (20, "1"),
    (0, "SEQEND"),
    (0, "LWPOLYLINE"), (90, "4"), (70, "1"), (43, "2"), (10, "0"), (20, "0"), (10, "10"), (20, "0"), (42, "1"),
    (10, "10"), (20, "10"), (40, "1"), (41, "3"), (10, "0"), (20, "10"),
    (0, "INSERT"), (2, "B"), (10, "0"), (20, "0"), (0, "WIPEOUT"), (10, "LINE")])
put("dxf_reader", "every-kind.dxf", dxf(DXF_HEADER + DXF_TABLES + DXF_ENTITIES + [(0, "EOF")]))
put("dxf_reader", "crlf-r12.dxf", dxf(dxf_section("HEADER", [(9, "$ACADVER"), (1, "AC1009")]) + DXF_TABLES +
                                      DXF_ENTITIES + [(0, "EOF")], crlf=True))
with open(os.path.join(here, "dxf_reader", "utf8-r2018.dxf"), "wb") as f:
    f.write(dxf(dxf_section("HEADER", [(9, "$ACADVER"), (1, "AC1032")]) + DXF_TABLES + DXF_ENTITIES +
                [(0, "EOF")]).encode("utf-8"))
put("dxf_reader", "cut-inside-an-entity.dxf", dxf(DXF_ENTITIES[:12]))
put("dxf_reader", "blocks-frame.dxf", dxf(dxf_section("BLOCKS", [
    (0, "BLOCK"), (8, "0"), (2, "B"), (10, "100"), (20, "50"), (0, "LINE"), (10, "100"), (20, "50"),
    (11, "150"), (21, "80"), (0, "ENDBLK"), (0, "BLOCK"), (2, "C"), (0, "ENDBLK")]) + DXF_ENTITIES + [(0, "EOF")]))

# Blocks: nested and arrayed INSERTs, a dimension's block, multiline texts,
# solids, 3D faces, splines and leaders, in blocks and in the drawing.
DXF_BLOCKS = dxf_section("BLOCKS", [
    (0, "BLOCK"), (8, "0"), (2, "A"), (10, "0"), (20, "0"),
    (0, "LINE"), (8, "0"), (10, "0"), (20, "0"), (11, "1"), (21, "0"),
    (0, "ARC"), (8, "壁"), (10, "0"), (20, "0"), (40, "1"), (50, "0"), (51, "90"),
    (0, "ELLIPSE"), (10, "0"), (20, "0"), (11, "2"), (21, "1"), (40, "0.5"), (41, "0"), (42, "1.5707963"),
    (0, "TEXT"), (10, "0"), (20, "0"), (40, "2.5"), (50, "350"), (1, "%%c25"),
    (0, "MTEXT"), (10, "0"), (20, "0"), (40, "2.5"), (71, "5"), (3, "{\\fArial;表\\P"), (1, "ソ\\S1^2;}"),
    (0, "SOLID"), (62, "3"), (10, "0"), (20, "0"), (11, "1"), (21, "0"), (12, "0"), (22, "1"), (13, "1"), (23, "1"),
    (0, "SPLINE"), (10, "0"), (20, "0"), (10, "1"), (20, "1"), (10, "2"), (20, "0"),
    (0, "LEADER"), (10, "0"), (20, "0"), (10, "5"), (20, "5"),
    (0, "3DFACE"), (2, "X"), (10, "9"), (0, "ENDBLK"),
    (0, "BLOCK"), (8, "0"), (2, "B"), (10, "5"), (20, "5"),
    (0, "INSERT"), (8, "0"), (2, "A"), (10, "10"), (20, "0"), (41, "2"), (42, "-1"), (50, "30"),
    (0, "INSERT"), (2, "B"), (10, "0"), (20, "0"), (0, "ENDBLK"),
    (0, "BLOCK"), (2, "*D1"), (0, "LINE"), (10, "100"), (20, "50"), (11, "200"), (21, "50"),
    (0, "MTEXT"), (10, "150"), (20, "52"), (40, "1.875"), (1, "\\A1;100"), (0, "ENDBLK")])
DXF_PLACED = dxf_section("ENTITIES", [
    (0, "INSERT"), (8, "壁"), (62, "1"), (2, "B"), (10, "0"), (20, "0"), (70, "3"), (71, "2"), (44, "10"), (45, "5"),
    (0, "INSERT"), (2, "A"), (41, "-1"), (10, "0"), (20, "0"),
    (0, "DIMENSION"), (2, "*D1"), (8, "壁"), (62, "5"),
    (0, "MTEXT"), (10, "0"), (20, "0"), (40, "2.5"), (71, "9"), (11, "1"), (21, "-1"), (1, "AB\\PCD\\LEF\\l"),
    (0, "SOLID"), (8, "0"), (10, "0"), (20, "0"), (11, "1"), (21, "0"), (12, "0"), (22, "1"),
    (0, "3DFACE"), (10, "0"), (20, "0"), (30, "5"), (11, "1"), (21, "0"), (31, "5"),
    (0, "SPLINE"), (10, "0"), (20, "0"), (10, "1"), (20, "1"),
    (0, "LEADER"), (10, "0"), (20, "0"), (30, "3"), (10, "5"), (20, "5")])
put("dxf_reader", "blocks-nested.dxf", dxf(DXF_HEADER + DXF_TABLES + DXF_BLOCKS + DXF_PLACED + [(0, "EOF")]))
put("dxf_reader", "dimension-colours.dxf", dxf(dxf_section("HEADER", [(9, "$DIMCLRD"), (70, "1"), (9, "$DIMCLRT"),
                                                                       (70, "3")]) + DXF_BLOCKS + DXF_PLACED[:2] +
                                               [(0, "DIMENSION"), (2, "*D1"), (0, "ENDSEC"), (0, "EOF")]))


# --- Plug-in results: the information block's length (16 bits), the
# information block (header and table), then the rows.
def spi_result(info, bits):
    return struct.pack("<H", len(info)) + info + bits


put("spi_decode", "rgb24.bin", spi_result(DIB_INFO, DIB_BITS))
put("spi_decode", "eight-bit.bin", spi_result(i32(40, 3, -2) + i16(1, 8) + i32(0, 8, 0, 0, 0, 0) +
                                              bytes(range(256)) * 4, bytes(range(8))))
put("spi_decode", "four-bit-three-colours.bin", spi_result(i32(40, 5, 1) + i16(1, 4) + i32(0, 4, 0, 0, 3, 0) +
                                                           b"\0\0\0\0\xff\xff\xff\0\0\0\xff\0", b"\x01\x20\x00\x00"))
put("spi_decode", "bitfields565.bin", spi_result(i32(40, 2, 1) + i16(1, 16) + i32(3, 4, 0, 0, 0, 0) +
                                                 u32(0xF800, 0x07E0, 0x001F), b"\x1f\x00\xe0\x07"))
