# Seeds of the table-file fuzz targets: hand-made workbook streams of the
# three layouts and a few CSV files. The xlwt workbook beside them was
# written by tests/paste/xlwt_workbook.py.
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))


def rec(rid, body):
    return struct.pack("<HH", rid, len(body)) + body


def bof8(t):
    return rec(0x0809, struct.pack("<HH", 0x0600, t) + bytes(12))


def bof5(t):
    return rec(0x0809, struct.pack("<HH", 0x0500, t) + bytes(4))


eof = rec(0x000A, b"")
rk = lambda r, c, v: rec(0x027E, struct.pack("<HHHI", r, c, 15, v))
jp = "日本語テキスト".encode("utf-16-le")
sst = rec(0x00FC, struct.pack("<IIHB", 2, 2, 7, 1) + jp[:6]) + rec(0x003C, b"\x01" + jp[6:] + struct.pack("<HB", 3, 0) + b"a") \
    + rec(0x003C, b"\x00bc")
streams = {
    "biff2.xls": rec(0x0009, struct.pack("<HH", 2, 0x10)) + rec(0x0002, struct.pack("<HH", 0, 1) + bytes(3) + struct.pack("<H", 65535))
    + rec(0x0003, struct.pack("<HH", 1, 0) + bytes(3) + struct.pack("<d", 1e20))
    + rec(0x0004, struct.pack("<HH", 2, 0) + bytes(3) + b"\x04" + "図面".encode("cp932"))
    + rec(0x0006, struct.pack("<HH", 3, 0) + bytes(3) + bytes(6) + b"\xff\xff") + rec(0x0007, b"\x02ok") + eof,
    "biff5.xls": bof5(5) + rec(0x0085, struct.pack("<IHB", 0, 0, 2) + b"S1") + eof + bof5(0x10) + rk(0, 0, 0x196)
    + rec(0x007D, struct.pack("<HHH", 2, 4, 2340) + bytes(6)) + rec(0x0204, struct.pack("<HHHH", 0, 1, 0, 2) + b"xy") + eof,
    "biff8.xls": bof8(5) + rec(0x0085, struct.pack("<IHBB", 0, 0, 2, 1) + "一覧".encode("utf-16-le")) + sst + eof + bof8(0x10)
    + rec(0x00FD, struct.pack("<HHHI", 0, 0, 0, 0)) + rec(0x00FD, struct.pack("<HHHI", 1, 0, 0, 1))
    + rec(0x00BD, struct.pack("<HHHIHIH", 2, 3, 0, 0x197, 0, 0x3FF00000, 4))
    + rec(0x0006, struct.pack("<HHH", 3, 0, 0) + bytes(6) + b"\xff\xff" + bytes(6)) + rec(0x0207, struct.pack("<HB", 2, 1) + "あい".encode("utf-16-le"))
    + eof,
}
csvs = {
    "plain.csv": b"1,2,3\r\n4,5,6\r\n",
    "quoted.csv": b'"x,y",z\r\n"say ""hi""",\r\n"two\r\nlines",a\r\n',
    "formula.csv": b"1\n2\n=SUM(A1:A2)\n\x1aafter",
    "japanese.csv": "図面,表\r\n,,\r\n".encode("cp932"),
    # User-defined, NEC and IBM extension characters, which have more than one
    # code for some characters.
    "cp932-extensions.csv": b"\xf0\x40,\x87\x40,\xed\x40,\xfa\x40,\x81\xca,\xee\xef,\xfa\x54\r\n",
}
for folder, files in (("xls_reader", streams), ("csv_reader", csvs)):
    os.makedirs(os.path.join(here, "corpus", folder), exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(here, "corpus", folder, name), "wb") as f:
            f.write(data)
