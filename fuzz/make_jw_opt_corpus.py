#!/usr/bin/env python3
"""Writes the seed corpus of the Jw_cad data reader: a byte for the kind (0 to
3: fittings in plan, section, elevation; line symbols), then a data file."""
import os

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "jw_opt_reader")

door = ("#扉/窓\r\n\r\n999\r\n  3 片開き戸\r\nS 10\r\n700 1.5\r\n1 3 0 0 0 2300 2 2\r\n"
        "1 3 0 0 900 0 2 1 0 E 90 3\r\n1 3 0 0 900 0 2 1 0 E -90 7\r\n1 1 0 0 0 0 2 1 0 E 0 8\r\n"
        "2 2 0 0 0 0 30000\r\n1 1 0 0 10 0 10000 400 0 \"AB\"\r\n#\r\n  4 A / B*C\r\n10005 30005 0 -600 0 0\r\n==\r\n")
elevation = "\r\n999\r\n  3 窓\r\nS 4\r\n1 3 0 1000 0 1000\r\n1 3 0 1000 30 30 0 0 0 E -5 1\r\n"
symbols = ("999\r\n999\r\n800 17.857142\r\n01 記号*\r\n01 00 0 0 100 0 10000 400 0 \"AB\"\r\n301　302 0 0 10 0\r\n"
           "100 00 0 0 100 0 0\r\n00 00 0 0 0 360 0 0 0 E -10 0.5\r\n309 00 0 0 1 1\r\n20000 00 0 0 1 1 10000 0 0 \"C\"\r\n")


def put(name, kind, text):
    with open(os.path.join(here, name), "wb") as f:
        f.write(bytes([kind]) + text.encode("cp932"))


os.makedirs(here, exist_ok=True)
put("plan.dat", 0, door)
put("section.dat", 1, door)
put("elevation.dat", 2, elevation)
put("symbols.dat", 3, symbols)
put("bad-level.dat", 0, "\r\n999\r\n  3 a\r\nS 0\r\n")
put("no-header.dat", 0, "  3 a\r\n1 3 0 0 0 0\r\n")
