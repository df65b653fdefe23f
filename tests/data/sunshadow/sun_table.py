#!/usr/bin/python3
# Recomputes the sun-shadow dialog's table rows that the tests expect, from the
# formulas, each step rounded to single precision. Run by hand:
#   /usr/bin/python3 tests/data/sunshadow/sun_table.py
import math
import struct


def single(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def row(latitude, declination, start, i, interval):
    phi, delta = math.radians(latitude), math.radians(declination)
    t = start + i * interval / 60
    h = single(math.radians((t - 12) * 15))
    s = single(math.cos(h) * math.cos(phi) * math.cos(delta) + math.sin(phi) * math.sin(delta))
    alt = single(abs(math.atan(s / math.sqrt(1 - s * s))))
    ratio = single(math.cos(alt) / math.sin(alt))
    az = single(math.degrees(math.asin(max(-1.0, min(1.0, single(math.sin(h) * math.cos(delta) / math.cos(alt)))))))
    whole = math.trunc(az)
    sign = "-" if az < 0 and whole == 0 else ""
    minutes = single(abs(az - whole) * 60)
    text = "%d時%d分 %.3f %s%d°%.1f′" % (math.trunc(t), (start * 60 + i * interval) % 60, ratio, sign, whole, minutes)
    return text, s > 0


LATITUDE = 35 + 41 / 60
for day, decl, start, i, interval in [("冬至", -23.45, 8, 4, 60), ("冬至", -23.45, 8, 0, 60), ("冬至", -23.45, 8, 8, 60),
                                      ("夏至", 23.45, 8, 0, 60), ("春秋分", 0, 8, 2, 60), ("冬至", -23.45, 8, 32, 10),
                                      ("冬至", -23.45, 8, 1, 1), ("冬至", -23.45, 7, 0, 10)]:
    text, up = row(LATITUDE, decl, start, i, interval)
    print(day, text, "" if up else "(below the horizon)")
