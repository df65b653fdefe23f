#!/usr/bin/env python3
"""Writes jis_reference.txt: the CP932 bytes of every JIS X 0208 code from
0x2121 to 0x7E7E, by the shift coding, checked with python's own cp932
codec. One line per row byte: the row in hex, a colon, then one token per
code of that row in the range, in cell order: the result's bytes in hex,
"-" for none."""
import os

def default(b):
    lead = 0x81 <= b <= 0x9F or 0xE0 <= b <= 0xFC
    none = b in (0x80, 0xA0) or b >= 0xFD or 0 < b < 0x20 or b == 0x7F
    return b"?" if lead or none else bytes([b])

def convert(code):
    j1, j2 = code >> 8, code & 0xFF
    if not 0x21 <= j2 <= 0x7E or j1 == 0x23:
        return default(j2)
    if code == 0x2121:
        return b"  "
    if code in (0x2639, 0x2659, 0x2D3F):
        return b""
    lead = (j1 + 1) // 2 + (0x70 if j1 <= 0x5E else 0xB0)
    trail = j2 + (0x1F if j2 <= 0x5F else 0x20) if j1 % 2 else j2 + 0x7E
    pair = bytes([lead, trail])
    try:
        pair.decode("cp932")
    except UnicodeDecodeError:
        return default(j2)
    return pair

lines = []
for row in range(0x21, 0x7F):
    tokens = []
    for cell in range(256):
        code = row << 8 | cell
        if 0x2121 <= code <= 0x7E7E:
            r = convert(code)
            tokens.append(r.hex().upper() if r else "-")
    lines.append("%02X:%s" % (row, " ".join(tokens)))
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "jis_reference.txt"), "w") as f:
    f.write("\n".join(lines) + "\n")
