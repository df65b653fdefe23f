#!/usr/bin/python3
# Writes blocks_plan.dxf with ezdxf, an independent DXF writer: nested
# INSERTs in a 10 x 10 array, dimensions and multiline texts; then reads it
# back with ezdxf and prints the records of each kind the reader should
# make of it. The file is kept in the repository; the tests do not need ezdxf.
#   /usr/bin/python3 tests/data/dxf/make_blocks_plan.py tests/data/dxf/blocks_plan.dxf
import collections
import re
import sys

import ezdxf

doc = ezdxf.new("R2000", setup=True)
doc.header["$DIMCLRD"] = 1
doc.header["$DIMCLRT"] = 3
doc.layers.add("WALL", color=5)
doc.layers.add("DIM", color=4)

# A window: a frame on layer 0 and a sill on its own layer.
win = doc.blocks.new("WIN", base_point=(0, 0))
win.add_line((0, 0), (900, 0))
win.add_line((0, 100), (900, 100))
win.add_line((0, 0), (0, 100), dxfattribs={"layer": "WALL"})
win.add_arc((450, 50), 40, 0, 180)
# A room: four walls, a door arc and a window placed inside.
room = doc.blocks.new("ROOM", base_point=(0, 0))
room.add_lwpolyline([(0, 0), (3000, 0), (3000, 2000), (0, 2000)], close=True, dxfattribs={"layer": "WALL"})
room.add_circle((1500, 1000), 100)
room.add_blockref("WIN", (1000, 2000))
room.add_mtext("居室\\P表示ソ", dxfattribs={"char_height": 150, "insert": (200, 1800)})

msp = doc.modelspace()
msp.reset_extents((-1000, -2000, 0), (41000, 40000, 0))
msp.add_blockref("ROOM", (0, 0), dxfattribs={"layer": "WALL"}).grid(size=(10, 10), spacing=(4000, 3000))
for k in range(3):
    dim = msp.add_linear_dim(base=(0, -500 - 300 * k), p1=(0, 0), p2=(3000 * (k + 1), 0),
                             dxfattribs={"layer": "DIM"})
    dim.render()
msp.add_mtext("平面図 1/100\\P設計 表ソ", dxfattribs={"char_height": 300, "insert": (0, 32000), "attachment_point": 7})
msp.add_solid([(0, 31000), (500, 31000), (0, 31500), (500, 31500)])
msp.add_spline(fit_points=None, degree=3, dxfattribs={}).set_open_uniform([(0, 0), (1000, 500), (2000, 0), (3000, 500)])
msp.add_leader([(0, 0), (500, 500), (1500, 500)])
path = sys.argv[1] if len(sys.argv) > 1 else "blocks_plan.dxf"
doc.saveas(path, encoding="cp932")

# What the file holds, placed: lines (closed outlines and control polygons
# as their lines, solids as four), circles, arcs, and a text per line.
doc = ezdxf.readfile(path)


def count(entities, times=1):
    c = collections.Counter()
    for e in entities:
        t = e.dxftype()
        if t == "LINE":
            c["line"] += times
        elif t == "LWPOLYLINE":
            points = e.get_points("xyseb")
            for i in range(len(points) if e.closed else len(points) - 1):
                wide = points[i][2] or points[i][3] or e.dxf.const_width
                c["line"] += (4 if wide else 1) * times
        elif t in ("CIRCLE", "ARC"):
            c[t.lower()] += times
        elif t == "SOLID":
            c["line"] += 4 * times
        elif t == "SPLINE":
            c["line"] += (len(e.control_points) - 1) * times
        elif t == "LEADER":
            c["line"] += (len(e.vertices) - 1) * times
        elif t == "MTEXT":
            c["text"] += len(re.split(r"\\P", e.text)) * times
        elif t == "INSERT":
            c.update(count(doc.blocks[e.dxf.name], times * e.dxf.get("row_count", 1) * e.dxf.get("column_count", 1)))
        elif t == "DIMENSION":
            c.update(count(doc.blocks[e.dxf.geometry], times))
    return c


print(dict(count(doc.modelspace())))
