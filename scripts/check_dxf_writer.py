#!/usr/bin/python3
"""Checks a DXF file written by Qelvra with an independent reader
(python3-ezdxf): the file must load with `readfile` and its `audit` must
report no error and nothing to fix. Prints what the reader found, so that a
test or a person can compare it with the drawing:

    error/fix lines from the audit (none when the file is sound)
    version AC1009 codepage cp932
    counts LINE=4 POLYLINE=1 TEXT=2 ...
    layers 256
    polyline closed 5 vertices, bulges 0 0.414 0 0 0
    text <colour> <style> <height> <the text as decoded>
    colours 1 2 7 ...

    scripts/check_dxf_writer.py FILE.dxf

Exits with 1 when the audit found an error or a fix. The build's tests run
it when python3-ezdxf is installed (scripts/setup installs it)."""
import collections
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for e in auditor.errors:
        print("error", e.code, e.message)
    for f in auditor.fixes:
        print("fix", f.code, f.message)
    print("version", doc.dxfversion, "codepage", doc.encoding)
    msp = doc.modelspace()
    layers = set(layer.dxf.name for layer in doc.layers)
    counts = collections.Counter()
    for e in msp:
        counts[e.dxftype()] += 1
        if e.dxf.layer not in layers:
            print("no layer", e.dxf.layer)
    print("counts", " ".join("%s=%d" % kv for kv in sorted(counts.items())))
    print("layers", len(layers - {"Defpoints"}))
    for p in msp.query("POLYLINE LWPOLYLINE"):
        points = list(p.get_points("xyb")) if p.dxftype() == "LWPOLYLINE" else \
            [(v.dxf.location.x, v.dxf.location.y, v.dxf.bulge) for v in p.vertices]
        print("polyline", "closed" if p.is_closed else "open", len(points), "vertices, bulges",
              " ".join("%g" % round(b, 3) for _, _, b in points))
    for e in msp.query("TEXT"):
        print("text", e.dxf.color, e.dxf.style, "%g" % e.dxf.height, e.dxf.text)
    print("colours", " ".join(sorted(set(str(e.dxf.color) for e in msp))))
    return 1 if auditor.errors or auditor.fixes else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
