#!/usr/bin/python3
"""Checks the DXF reader against files written by an independent writer
(python3-ezdxf): a small plan of every kind the reader builds, in the R12,
R2000 and R2018 forms, each opened by `qelvra_probe dump`; the records of
each kind are counted and compared with what the file holds. Not part of CI.

    scripts/check_dxf_reader.py [build/test/qelvra_probe] [--corpus]

--corpus also writes the files as seeds of fuzz/corpus/dxf_reader/."""
import collections
import os
import subprocess
import sys
import tempfile

import ezdxf

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(here)

LINE, CIRCLE, TEXT, ARC, POINT, ELLIPTICAL_ARC = 1, 2, 4, 5, 6, 13


def plan(version):
    """A drawing of one version and the records of each kind it should give."""
    doc = ezdxf.new(version)
    doc.layers.add("壁", color=1)
    doc.layers.add("建具", color=3, linetype="DASHED") if "DASHED" in doc.linetypes else doc.layers.add("建具", color=3)
    msp = doc.modelspace()
    want = collections.Counter()
    msp.add_line((0, 0), (1000, 0), dxfattribs={"layer": "壁"})
    msp.add_line((0, 0), (0, 800), dxfattribs={"layer": "壁", "color": 5})
    want[LINE] += 2
    msp.add_circle((500, 400), 100, dxfattribs={"layer": "建具"})
    want[CIRCLE] += 1
    msp.add_arc((500, 400), 150, 30, 120)
    want[ARC] += 1
    msp.add_text("平面図 1/100", dxfattribs={"height": 25, "layer": "壁"}).set_placement((100, 900))
    msp.add_text("%%c25", dxfattribs={"height": 10}).set_placement((100, 950))
    want[TEXT] += 2
    msp.add_point((10, 10))
    want[POINT] += 1
    # Two straight segments and one with a bulge, closed: three lines and an arc.
    poly = msp.add_polyline2d([(0, 0), (100, 0), (100, 100)], close=True)
    poly.vertices[1].dxf.bulge = 0.5
    want[LINE] += 2
    want[ARC] += 1
    if version != "R12":
        msp.add_lwpolyline([(200, 0), (300, 0), (300, 100), (200, 100)], close=True)
        want[LINE] += 4
        msp.add_ellipse((700, 700), major_axis=(200, 0), ratio=0.5)
        want[ELLIPTICAL_ARC] += 1
    return doc, want


def dumped_kinds(probe, path):
    out = subprocess.run([probe, "dump", path], capture_output=True, text=True,
                         env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    if out.returncode != 0:
        raise RuntimeError(f"{path}: probe failed: {out.stderr.strip()}")
    lines = out.stdout.splitlines()
    kinds = collections.Counter(int(line.split("\t")[0]) for line in lines[1:] if line)
    texts = [line.split("\t")[-1] for line in lines[1:] if line.startswith("4\t")]
    return kinds, texts


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    probe = args[0] if args else os.path.join(root, "build", "test", "qelvra_probe")
    corpus = "--corpus" in sys.argv
    failed = False
    if corpus:
        seeds = os.path.join(root, "fuzz", "corpus", "dxf_reader")
        os.makedirs(seeds, exist_ok=True)
        for version in ("R12", "R2000", "R2018"):
            plan(version)[0].saveas(os.path.join(seeds, f"ezdxf_{version.lower()}.dxf"))
    with tempfile.TemporaryDirectory() as tmp:
        for version in ("R12", "R2000", "R2018"):
            doc, want = plan(version)
            path = os.path.join(tmp, f"plan_{version}.dxf")
            doc.saveas(path)
            got, texts = dumped_kinds(probe, path)
            ok = got == want and "平面図 1/100" in texts and "φ25" in texts
            failed |= not ok
            print(f"{version}: {'ok' if ok else 'DIFFERENT'} got {dict(got)} want {dict(want)} texts {texts}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
