#!/usr/bin/env python3
"""The interactive steps that look for records near a point or in a box, on
A3 plans at 1/100 of 10,000, 100,000 and 1,000,000 lines, arcs and circles,
each against the same step at 10,000 entities. The plain plan's records are
small (a line's run and a circle's or arc's radius 0.01 to 0.3 m); the dense
plan's are long: lines of any direction up to 20 m, circles and arcs of radii
up to 15 m, so that every place of the sheet lies within the boxes of many.

    bench/place_walks.py [BUILD] [--sizes 10000,100000,1000000] [--runs 5]
                         [--core 7] [--read-cores 4-7] [--plans DIR]
                         [--only ROW,ROW...]

BUILD is an optimised build with the benches on (default build/release). The
plans are made once by `qelvra_probe play` (QLS, then DXF by `convert`) and
kept in DIR (default BUILD/place_plans). --only measures the rows named (the
names --list prints), and makes only the plans they need. Measured, pinned to one core (but the reads), each
run RUNS times and the fastest taken:
- with `qelvra_probe play` scripts and their `clock` lines, per step: the
  press step of the line tool with five snaps on (left press and release,
  right press and release), on the plain plan and on the dense one with the
  sheet filling the window, the pointer move with a line started, and the
  delete of one line (its pick, the right click, the repair), and the undo
  of one line drawn with the line tool;
- against a full repaint of the plan timed in the same play, just before:
  the window selection of every entity in the move tool (平行移動, a window
  over the sheet filling the window), the click that moves them all (the
  pointer already at its place: the move there, which draws the outlines of
  them all, is shown on a line of its own without a goal) and its undo;
- with the bench programs: the door commit, the opening cut (also with the
  wall clear of the random lines, whose repair then draws none of them) and
  the detailed three-track opening (bench_architecture), the layer dialog's move drop of
  1,000 entities (bench_layers), the read of each plan through the format
  table, alone and with the place index built (bench_plan_read, pinned to
  READ_CORES: a read makes its index on the processors beside its own), and
  the index's bytes against the records' own;
- against a reference measured beside it in each run: the peak memory of
  opening each plan as DXF against opening it as QLS (qelvra_probe play with
  an empty script), the QLS read with its index against the read without it
  on the last 1, 2 and 4 of READ_CORES (wall time, the reader's CPU beside
  it), bench_qls's read of its 100,000 entities against a plain read of
  the same bytes; and, with `qelvra_probe play` scripts and their `clock`
  lines, the repaint of a view zoomed in 64x on the sheet's middle against
  the same view of a plan holding only the plain plan's records near it
  (made into DIR too), and the zoom in (拡大) from the whole sheet against a
  quarter of the whole sheet's repaint, taken in turn with it; the repaint
  of a plan of 100,000 texts all different (row texts, at that size
  whatever the sizes), naming ＭＳ ゴシック and ＭＳ 明朝 in turn, 8 to 20
  pixels high on the whole sheet, one in ten turned, against `bare texts`:
  the same strings at the same pixel sizes drawn by QPainter alone.
"""
import argparse
import json
import math
import os
import random
import re
import subprocess
import sys
import tempfile

SNAPS = ("SnapEndpoint", "SnapMidpoint", "SnapIntersection", "SnapTangent", "SnapOnLine")
WIDTH, HEIGHT = 1200, 800   # the play window's paint box; the sheet fills its height


SHEET_W, SHEET_H = 42000, 29700   # A3 at 1/100, in the drawing's millimetres
LOOK = "LineType=1 Width=1 BrushStyle=2 DrawMode=1"


def plan_head():
    return ["set DrawingScale[1] 100", "set DrawingPaperWidth[1] 420", "set DrawingPaperHeight[1] 297"]


def plan_tail(n):
    return ["set DrawingShapeCounter[1] %d" % n, "view 1 0 0", "repaint"]


def plain_plan_script(n):
    """Lines, arcs and circles of a plan's sizes at random places, each its own shape."""
    rng = random.Random(23)
    out = plan_head()
    look = LOOK
    for i in range(n):
        cx, cy, r = rng.uniform(0, 42000), rng.uniform(0, 29700), rng.uniform(10, 300)
        shape = "%s ShapeNo=%d" % (look, i + 1)
        if i % 5 == 0:
            out.append("add Kind=2 %s X1=%.1f Y1=%.1f X2=%.1f Y2=%.1f" % (shape, cx - r, cy - r, cx + r, cy + r))
        elif i % 5 == 1:
            a = rng.uniform(0, 360)
            out.append("add Kind=5 %s X1=%.1f Y1=%.1f X2=%.1f Y2=1 Z1=%.1f Z2=%.1f"
                       % (shape, cx, cy, r, a, a + rng.uniform(0, 360)))
        else:
            out.append("add Kind=1 %s X1=%.1f Y1=%.1f X2=%.1f Y2=%.1f"
                       % (shape, cx, cy, cx + r, cy + rng.uniform(10, 300) - 150))
    out += plan_tail(n)
    return "\n".join(out) + "\n"


def dense_plan_script(n):
    """The plain plan's mix of kinds, long: lines of 0.1 to 20 m in any
    direction, circles and arcs of radii 0.1 to 15 m, about random places."""
    rng = random.Random(29)
    out = plan_head()
    for i in range(n):
        cx, cy = rng.uniform(0, SHEET_W), rng.uniform(0, SHEET_H)
        shape = "%s ShapeNo=%d" % (LOOK, i + 1)
        if i % 5 == 0:
            r = rng.uniform(100, 15000)
            out.append("add Kind=2 %s X1=%.1f Y1=%.1f X2=%.1f Y2=%.1f" % (shape, cx - r, cy - r, cx + r, cy + r))
        elif i % 5 == 1:
            r, a = rng.uniform(100, 15000), rng.uniform(0, 360)
            out.append("add Kind=5 %s X1=%.1f Y1=%.1f X2=%.1f Y2=1 Z1=%.1f Z2=%.1f"
                       % (shape, cx, cy, r, a, a + rng.uniform(0, 360)))
        else:
            half, a = rng.uniform(100, 20000) / 2, rng.uniform(0, math.pi)
            dx, dy = half * math.cos(a), half * math.sin(a)
            out.append("add Kind=1 %s X1=%.1f Y1=%.1f X2=%.1f Y2=%.1f" % (shape, cx - dx, cy - dy, cx + dx, cy + dy))
    out += plan_tail(n)
    return "\n".join(out) + "\n"


PLANS = {"plan": plain_plan_script, "dense": dense_plan_script}
# The zoom at which the sheet fills the play window: its height, less a margin.
SHEET_ZOOM = 2.6


# The view that shows the whole sheet: its height fills the paint box.
FIT = HEIGHT / 297.0
ZOOMED = 64


def zoomed_view():
    """Zoom and origin of the view zoomed in ZOOMED times about the sheet's middle."""
    zoom = FIT * ZOOMED
    w, h = WIDTH * 100 / zoom, HEIGHT * 100 / zoom
    return zoom, SHEET_W / 2 - w / 2, SHEET_H / 2 - h / 2


def near_zoomed_view(line):
    """Whether an `add` line of a plan has its box within twice the view's size of the zoomed view."""
    zoom, ox, oy = zoomed_view()
    w, h = WIDTH * 100 / zoom, HEIGHT * 100 / zoom
    f = dict(kv.split("=") for kv in line.split()[1:])
    x1, y1, x2, y2 = (float(f[k]) for k in ("X1", "Y1", "X2", "Y2"))
    if f["Kind"] == "5":
        x1, y1, x2, y2 = x1 - x2, y1 - x2, x1 + x2, y1 + x2
    lx, hx, ly, hy = min(x1, x2), max(x1, x2), min(y1, y2), max(y1, y2)
    return hx >= ox - 2 * w and lx <= ox + 3 * w and hy >= oy - 2 * h and ly <= oy + 3 * h


def near_plan_script(n):
    """The plain plan's records near the zoomed view alone, in their order."""
    lines = plain_plan_script(n).splitlines()
    return "\n".join(l for l in lines if not l.startswith("add ") or near_zoomed_view(l)) + "\n"


PLANS["near"] = near_plan_script

TEXTS = 100000
WORDS = ("寝室", "A-101", "W1800", "洋室 6帖", "LDK", "収納", "EV", "D-3")


def text_plan_script(n):
    """Texts all different over the sheet, in the two faces in turn (the font
    list's first two: ＭＳ ゴシック and ＭＳ 明朝), 8 to 20 pixels high at FIT."""
    rng = random.Random(29)
    out = plan_head()
    for i in range(n):
        x, y = rng.uniform(0, SHEET_W), rng.uniform(0, SHEET_H)
        height = rng.randint(8, 20) * 1000 / FIT   # 1/1000 paper mm at 1/100, as the size follows the scale
        angle = rng.randint(1, 359) if i % 10 == 0 else 0
        out.append('add Kind=4 LineType=%d Width=%d Pattern=%d BrushStyle=0 DrawMode=0 X1=%.1f Y1=%.1f ShapeNo=%d Text="%s%d"'
                   % (round(height), i % 2, angle, x, y, i + 1, WORDS[i % len(WORDS)], i))
    out += ["set DrawingShapeCounter[1] %d" % n, "view %.6f 0 0" % FIT]
    return "\n".join(out) + "\n"


PLANS["texts"] = text_plan_script


def texts_script(steps, warm=1):
    """The repaint and the bare draw of the same texts, in turn."""
    out = ["view %.6f 0 0" % FIT, "clock view"]
    for k in range(warm + steps):
        out += ["repaint", "clock %s" % ("repaint" if k >= warm else "warm"),
                "bare texts", "clock %s" % ("bare" if k >= warm else "warm")]
    return out


def zoomed_script(steps, warm=2):
    zoom, ox, oy = zoomed_view()
    out = []
    for k in range(warm + steps):
        if k == warm:
            out.append("clock warm")
        out.append("view %.6f %.3f %.3f" % (zoom, ox, oy))
    out.append("clock steps")
    return out


def zoom_in_script(steps, warm=1):
    """The whole sheet's repaint and the zoom in from it, in turn."""
    out = []
    for k in range(warm + steps):
        out += ["view %.6f 0 0" % FIT, "clock back", "repaint", "clock %s" % ("whole" if k >= warm else "warm"),
                "call TMDIChild.K76Click", "clock %s" % ("zoom" if k >= warm else "warm")]
    return out


def line_tool():
    return ["call TMDIChild.LineClick"] + ["set %s 1" % s for s in SNAPS]


def on_sheet(rng):
    return rng.randint(40, WIDTH - 120), rng.randint(40, HEIGHT - 40)


def press_script(steps, warm=3, zoom=None):
    rng = random.Random(5)
    out = line_tool()
    if zoom:
        out.append("view %g 0 0" % zoom)
    for k in range(warm + steps):
        if k == warm:
            out.append("clock warm")
        x, y = on_sheet(rng)
        x2, y2 = x + rng.randint(15, 60), y + rng.randint(-30, 30)
        out += ["press L px %d %d" % (x, y), "release L px %d %d" % (x, y),
                "press R px %d %d" % (x2, y2), "release R px %d %d" % (x2, y2)]
    out.append("clock steps")
    return out


def move_script(steps, warm=5):
    rng = random.Random(6)
    out = line_tool()
    x, y = WIDTH // 2, HEIGHT // 2
    out += ["press L px %d %d" % (x, y), "release L px %d %d" % (x, y)]
    for k in range(warm + steps):
        if k == warm:
            out.append("clock warm")
        # A hand's path: a few pixels a move, kept on the sheet.
        x = min(max(x + rng.randint(-12, 12), 40), WIDTH - 120)
        y = min(max(y + rng.randint(-12, 12), 40), HEIGHT - 40)
        out.append("move px %d %d" % (x, y))
    out.append("clock steps")
    return out


def delete_script(n, steps, warm=1):
    """Lines of their own added, then each deleted: its pick and the right click."""
    rng = random.Random(7)
    lines = []
    out = []
    for k in range(warm + steps):
        x, y = rng.uniform(2000, 38000), rng.uniform(2000, 27000)
        lines.append((x + 200, y + 50))
        out.append("add Kind=1 LineType=1 Width=1 BrushStyle=2 DrawMode=1 ShapeNo=%d X1=%.1f Y1=%.1f X2=%.1f Y2=%.1f"
                   % (n + 1 + k, x, y, x + 400, y + 100))
    out += ["set DrawingShapeCounter[1] %d" % (n + warm + steps), "repaint", "call TMDIChild.Delete2Click"]
    for k, (x, y) in enumerate(lines):
        if k == warm:
            out.append("clock warm")
        out += ["click L %.1f %.1f" % (x, y), "click R %.1f %.1f" % (x, y)]
    out += ["clock steps", "state DrawingStep[1]"]
    return out


def undo_line_script(steps, warm=2):
    """Lines drawn with the line tool, each undone at once: the undos are timed."""
    rng = random.Random(8)
    out = ["call TMDIChild.LineClick", "repaint"]
    for k in range(warm + steps):
        x, y = on_sheet(rng)
        out += ["click L px %d %d" % (x, y), "click L px %d %d" % (x + rng.randint(40, 120), y + rng.randint(-30, 30)),
                "clock draw", "call TMDIChild.UndoGo", "clock %s" % ("undo" if k >= warm else "warm")]
    out.append("state DrawingStep[1]")
    return out


def select_all_script(move):
    """The move tool's window over the sheet, which fills the window; with move, the pointer's move to the
    destination (the drag draws the outline of every record picked there), the click that moves them all and
    its undo. A full repaint just before is the reference."""
    out = ["call TMDIChild.K69Click", "view %g 0 0" % SHEET_ZOOM, "repaint", "clock warm", "repaint", "clock ref",
           "drag L px 2 2 px %d %d" % (WIDTH - 2, HEIGHT - 2), "clock select"]
    if move:
        out += ["click R px 600 400", "clock base", "move px 640 420", "clock drag", "click L px 640 420", "clock move",
                "call TMDIChild.UndoGo", "clock undo"]
    return out + ["state DrawingStep[1]"]


PLAY_MEASURES = [
    # row, name, plan, steps, script maker taking (entities, steps), goal
    ("press", "press step, five snaps", "plan", 40, lambda n, k: press_script(k), None),
    ("move", "pointer move, line started", "plan", 200, lambda n, k: move_script(k), None),
    ("delete", "delete of one line", "plan", 20, lambda n, k: delete_script(n, k), None),
    ("dense-press", "press step, dense plan", "dense", 40, lambda n, k: press_script(k, zoom=SHEET_ZOOM),
     (3.0, 16.7)),
    ("undo-line", "undo of one line", "plan", 10, lambda n, k: undo_line_script(k), (3.0, None)),
]
# The play rows timed against a full repaint in the same play: row, plan,
# script, [(label of the clock line, name, goal in full repaints or None)].
REPAINT_MEASURES = [
    ("select-all", "plan", lambda n: select_all_script(False),
     [("select", "window selection of every entity", 2.0)]),
    ("move-all", "plan", lambda n: select_all_script(True),
     [("base", "the base point's click", None), ("drag", "the pointer's move there (outlines)", None),
      ("move", "the click that moves everything", 1.5),
      ("undo", "its undo", 1.5)]),
]
# The clock lines a play row's figure adds up, per step (else its one "clock steps").
SUMMED = {"undo-line": "undo"}
# The bench programs' rows: row, label, program, case (of the size's tag or number).
BENCH_ROWS = [
    ("door", "door commit", "bench_architecture", "BM_DoorCommit/%s"),
    ("opening", "opening cut", "bench_architecture", "BM_OpeningCut/%s"),
    ("opening-clear", "opening cut, wall clear", "bench_architecture", "BM_OpeningCutClear/%s"),
    ("three-track", "three-track opening", "bench_architecture", "BM_DetailedThreeTrackOpening/%s"),
    ("layer-drop", "layer drop of 1,000", "bench_layers", "BM_MoveDrop/1000_of_%s"),
    ("read-qls", "read QLS", "bench_plan_read", "BM_Read/plan_%d.qls"),
    ("read-qls-index", "read QLS + index", "bench_plan_read", "BM_ReadIndexed/plan_%d.qls"),
    ("read-dxf", "read DXF", "bench_plan_read", "BM_Read/plan_%d.dxf"),
    ("read-dxf-index", "read DXF + index", "bench_plan_read", "BM_ReadIndexed/plan_%d.dxf"),
]
# Rows of a step against its reference, each measured beside the other in
# every run: row, label, goal (the greatest ratio).
REFERENCE_ROWS = [
    ("dxf-memory", "peak memory, DXF open / QLS open (MB)", 1.3),
    ("qls-index-1", "QLS read + index / read, 1 core (ms)", 1.3),
    ("qls-index-2", "QLS read + index / read, 2 cores (ms)", 1.3),
    ("qls-index-4", "QLS read + index / read, 4 cores (ms)", 1.3),
    ("qls-read", "QLS read / plain byte read, 100k (ms)", 6.0),
]
# Play steps against a reference, each played beside the other in every run:
# row, name, plan, steps, script, the step's clock label, the plan the
# reference plays the script on (None: the step's own run) and its clock
# label, the share of the reference taken, goal (ratio, and milliseconds or None).
PAIRED_ROWS = [
    ("zoomed", "view zoomed in %dx" % ZOOMED, "plan", 10, zoomed_script, "steps", "near", "steps", 1.0, (2.0, 16.7)),
    ("zoom-in", "zoom in (拡大)", "plan", 3, zoom_in_script, "zoom", None, "whole", 0.25, (1.2, None)),
]
PAIRED_REFERENCES = {"zoomed": "the same view of the plan's records near it alone",
                     "zoom-in": "a quarter of the whole sheet's repaint"}
TEXTS_ROW = ("texts", "repaint of 100,000 distinct texts (ＭＳ ゴシック, ＭＳ 明朝)",
             "bare QPainter, same strings and pixel sizes", 1.5)
ROWS = [m[0] for m in PLAY_MEASURES] + [b[0] for b in BENCH_ROWS] + [r[0] for r in REFERENCE_ROWS] + \
    [p[0] for p in PAIRED_ROWS] + [m[0] for m in REPAINT_MEASURES] + [TEXTS_ROW[0]]


def pinned(core, argv):
    return ["taskset", "-c", str(core)] + argv


def run(argv, env=None, check=True):
    r = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
    if check and r.returncode != 0:
        sys.exit("failed: %s\n%s%s" % (" ".join(argv), r.stdout[-2000:], r.stderr[-2000:]))
    return r


def make_plans(probe, sizes, plans, kinds):
    os.makedirs(plans, exist_ok=True)
    for kind in kinds:
        for n in sizes:
            make_plan(probe, n, plans, kind)


def make_plan(probe, n, plans, kind):
    qls, dxf = os.path.join(plans, "%s_%d.qls" % (kind, n)), os.path.join(plans, "%s_%d.dxf" % (kind, n))
    if not os.path.exists(qls):
        print("making %s ..." % qls, file=sys.stderr, flush=True)
        script = os.path.join(plans, "%s_%d.play" % (kind, n))
        with open(script, "w") as f:
            f.write(PLANS[kind](n))
        run([probe, "play", "new", script, qls + ".part.qls"])
        os.replace(qls + ".part.qls", qls)
        os.remove(script)
    if not os.path.exists(dxf):
        run([probe, "convert", qls, dxf + ".part.dxf"])
        os.replace(dxf + ".part.dxf", dxf)


def play_figures(probe, sizes, plans, runs, core, work, measures):
    """Per measure and size: the fastest run's milliseconds per step."""
    best = {}
    for row, _, _, steps, maker, _ in measures:
        for n in sizes:
            path = os.path.join(work, "%s_%d.play" % (row, n))
            with open(path, "w") as f:
                f.write("\n".join(maker(n, steps)) + "\n")
    # Runs outermost, so that a busy spell of the machine falls on every size alike.
    for _ in range(runs):
        for row, _, plan, steps, _, _ in measures:
            for n in sizes:
                script = os.path.join(work, "%s_%d.play" % (row, n))
                qls = os.path.join(plans, "%s_%d.qls" % (plan, n))
                out = run(pinned(core, [probe, "play", qls, script, "-"])).stdout
                if row in SUMMED:
                    found = re.findall(r"^clock %s ([0-9.]+)$" % SUMMED[row], out, re.M)
                    if len(found) != steps:
                        sys.exit("%d clocks of %d in the output of %s:\n%s" % (len(found), steps, script, out))
                    total = sum(float(c) for c in found)
                else:
                    m = re.search(r"^clock steps ([0-9.]+)$", out, re.M)
                    if not m:
                        sys.exit("no clock in the output of %s:\n%s" % (script, out))
                    total = float(m.group(1))
                if row == "delete":
                    # Each delete books two generations: the pick and the delete.
                    step = int(re.search(r"^DrawingStep\[1\]=(\d+)$", out, re.M).group(1))
                    if step != 1 + 2 * (steps + 1):
                        sys.exit("%s: %d generations after %d deletes" % (script, step - 1, steps + 1))
                if row == "undo-line" and not re.search(r"^DrawingStep\[1\]=1$", out, re.M):
                    sys.exit("%s: a line is left after its undo:\n%s" % (script, out))
                t = total / steps
                key = (row, n)
                best[key] = min(best.get(key, t), t)
    return best


def clocks(out, label):
    """The sum of the play's clock lines of that label."""
    found = [float(m) for m in re.findall(r"^clock %s ([0-9.]+)$" % label, out, re.M)]
    if not found:
        sys.exit("no clock %s in the output:\n%s" % (label, out))
    return sum(found)


def paired_figures(probe, sizes, plans, runs, core, work, paired):
    """Per row and size: the fastest run's milliseconds per step and of its reference."""
    best = {}

    def keep(key, t):
        best[key] = min(best.get(key, t), t)

    def play(plan, n, script):
        return run(pinned(core, [probe, "play", os.path.join(plans, "%s_%d.qls" % (plan, n)), script, "-"])).stdout

    for row, _, _, steps, maker, *_ in paired:
        with open(os.path.join(work, row + ".play"), "w") as f:
            f.write("\n".join(maker(steps)) + "\n")
    # The step and its reference one after the other, run by run.
    for _ in range(runs):
        for row, _, plan, steps, _, label, ref_plan, ref_label, share, _ in paired:
            script = os.path.join(work, row + ".play")
            for n in sizes:
                out = play(plan, n, script)
                keep((row, n), clocks(out, label) / steps)
                if ref_plan is not None:
                    out = play(ref_plan, n, script)
                keep((row + " ref", n), clocks(out, ref_label) / steps * share)
    return best


def text_figures(probe, plans, runs, core, work):
    """The fastest repaint of the text plan and the fastest bare draw of its texts, in milliseconds."""
    script = os.path.join(work, "texts.play")
    with open(script, "w") as f:
        f.write("\n".join(texts_script(3)) + "\n")
    qls = os.path.join(plans, "texts_%d.qls" % TEXTS)
    best = {}
    for _ in range(runs):
        out = run(pinned(core, [probe, "play", qls, script, "-"])).stdout
        for label in ("repaint", "bare"):
            found = [float(m) for m in re.findall(r"^clock %s ([0-9.]+)$" % label, out, re.M)]
            if not found:
                sys.exit("no clock %s in the output of %s:\n%s" % (label, script, out))
            best[label] = min([best.get(label, found[0])] + found)
    return best


def repaint_figures(probe, sizes, plans, runs, core, work, measures):
    """Per measure, size and clock label: the fastest run's milliseconds, and
    that run's full repaint: the figures of one play are side by side."""
    best = {}
    for row, plan, maker, _ in measures:
        for n in sizes:
            with open(os.path.join(work, "%s_%d.play" % (row, n)), "w") as f:
                f.write("\n".join(maker(n)) + "\n")
    for _ in range(runs):
        for row, plan, _, steps in measures:
            for n in sizes:
                script = os.path.join(work, "%s_%d.play" % (row, n))
                out = run(pinned(core, [probe, "play", os.path.join(plans, "%s_%d.qls" % (plan, n)), script, "-"])).stdout
                timed = dict(re.findall(r"^clock (\w+) ([0-9.]+)$", out, re.M))
                for label, _, _ in steps:
                    if label not in timed or "ref" not in timed:
                        sys.exit("no clock %s in the output of %s:\n%s" % (label, script, out))
                    t, ref = float(timed[label]), float(timed["ref"])
                    key = (row, label, n)
                    # The run's ratio is what counts: the machine's pace changes between runs.
                    if key not in best or t / ref < best[key][0] / best[key][1]:
                        best[key] = (t, ref)
                if row == "move-all" and not re.search(r"^DrawingStep\[1\]=1$", out, re.M):
                    sys.exit("%s: the move is not undone:\n%s" % (script, out))
    return best


def bench_figures(build, sizes, plans, runs, core, read_cores, work, rows):
    """The fastest repetition of each bench case, in milliseconds, and what the programs printed."""
    names = {10000: "10k", 100000: "100k", 1000000: "1M"}
    tags = "|".join(names[n] for n in sizes if n in names)
    files = " ".join(os.path.join(plans, "plan_%d.%s" % (n, ext)) for n in sizes for ext in ("qls", "dxf"))
    cases = [
        ("bench_architecture", "^(BM_DoorCommit|BM_OpeningCut|BM_OpeningCutClear|BM_DetailedThreeTrackOpening)/(%s)/" % tags, {}),
        ("bench_layers", "^BM_MoveDrop/1000_of_(%s)/" % tags, {}),
        ("bench_plan_read", ".", {"QELVRA_BENCH_PLANS": files}),
    ]
    wanted = {b[2] for b in BENCH_ROWS if b[0] in rows}
    best, printed = {}, []
    for program, pattern, extra in cases:
        if program not in wanted:
            continue
        where = read_cores if program == "bench_plan_read" else core
        out = os.path.join(work, program + ".json")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", **extra)
        r = run(pinned(where, [os.path.join(build, program), "--benchmark_filter=" + pattern,
                              "--benchmark_repetitions=%d" % runs, "--benchmark_out=" + out,
                              "--benchmark_out_format=json"]), env=env)
        printed += [l for l in r.stdout.splitlines() if "records" in l and "index" in l]
        with open(out) as f:
            for b in json.load(f)["benchmarks"]:
                if b.get("run_type") != "iteration" or b.get("error_occurred"):
                    continue
                name = re.sub(r"/(iterations|repeats|min_time):[^/]*", "", b["run_name"])
                scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
                t = b["real_time"] * scale
                best[name] = min(best.get(name, t), t)
    return best, printed


# Forks the program given and prints its exit status and peak resident
# memory (KB). A child's peak starts from the resident high-water mark of the
# process it is forked from (its pages are counted until the exec), so the
# bench, which may have grown large making plans, does not fork it itself:
# this small launcher's ten-odd MB are the least a run can show.
PEAK_LAUNCHER = r"""
import os, sys
pid = os.fork()
if pid == 0:
    quiet = os.open(os.devnull, os.O_WRONLY)
    os.dup2(quiet, 1)
    try:
        os.execvp(sys.argv[1], sys.argv[1:])
    finally:
        os._exit(127)
_, status, usage = os.wait4(pid, 0)
print(os.waitstatus_to_exitcode(status), usage.ru_maxrss)
"""


def peak_mb(argv):
    """The peak resident memory of a run of argv, in MB: its own, whatever this process holds."""
    r = subprocess.run([sys.executable, "-c", PEAK_LAUNCHER] + argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       text=True, errors="replace")
    status, _, kb = r.stdout.strip().rpartition("\n")[2].partition(" ")
    if r.returncode != 0 or status != "0":
        sys.exit("failed: %s\n%s" % (" ".join(argv), r.stderr[-2000:]))
    return int(kb) / 1024.0


def last_cores(cores, k):
    """The last k processors of a taskset list such as 4-7 or 1,3,5,7."""
    out = []
    for part in cores.split(","):
        lo, _, hi = part.partition("-")
        out += list(range(int(lo), int(hi or lo) + 1))
    if len(out) < k:
        sys.exit("--read-cores %s has fewer than %d processors" % (cores, k))
    return ",".join(str(c) for c in out[-k:])


def bench_best(argv, env, work, name):
    """Per case of one bench run: (wall, CPU) of its fastest repetition or its best aggregate, in ms."""
    out = os.path.join(work, name + ".json")
    run(argv + ["--benchmark_out=" + out, "--benchmark_out_format=json"], env=env)
    got = {}
    with open(out) as f:
        for b in json.load(f)["benchmarks"]:
            if b.get("error_occurred") or (b.get("run_type") == "aggregate" and b.get("aggregate_name") != "best"):
                continue
            case = re.sub(r"/(iterations|repeats|min_time):[^/]*", "", b["run_name"])
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
            t = (b["real_time"] * scale, b["cpu_time"] * scale)
            if case not in got or t[0] < got[case][0]:
                got[case] = t
    return got


def reference_figures(build, sizes, plans, runs, core, read_cores, work, rows):
    """Per row and size: the fastest (step, reference) of the runs, and the step's CPU where it is timed."""
    probe = os.path.join(build, "qelvra_probe")
    empty = os.path.join(work, "empty.play")
    with open(empty, "w") as f:
        f.write("\n")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    best, cpu = {}, {}

    def keep(row, n, step, ref, step_cpu=None):
        key = (row, n)
        if key not in best or step < best[key][0]:
            best[key] = (step, ref)
            if step_cpu is not None:
                cpu[key] = step_cpu
        elif ref < best[key][1]:
            best[key] = (best[key][0], ref)

    for _ in range(runs):
        for row, _, _ in REFERENCE_ROWS:
            if row not in rows:
                continue
            for n in sizes:
                qls = os.path.join(plans, "plan_%d.qls" % n)
                if row == "dxf-memory":
                    dxf = os.path.join(plans, "plan_%d.dxf" % n)
                    ref = peak_mb(pinned(core, [probe, "play", qls, empty, "-"]))
                    step = peak_mb(pinned(core, [probe, "play", dxf, empty, "-"]))
                    keep(row, n, step, ref)
                elif row.startswith("qls-index-"):
                    k = int(row.rsplit("-", 1)[1])
                    got = bench_best(pinned(last_cores(read_cores, k), [
                        os.path.join(build, "bench_plan_read"),
                        "--benchmark_filter=^BM_Read(Indexed)?/plan_%d\\.qls/" % n, "--benchmark_repetitions=1"]),
                        dict(env, QELVRA_BENCH_PLANS=qls), work, row)
                    step, ref = got["BM_ReadIndexed/plan_%d.qls" % n], got["BM_Read/plan_%d.qls" % n]
                    keep(row, n, step[0], ref[0], step[1])
            if row == "qls-read":
                # The format bench's own drawing of 100,000 entities.
                got = bench_best(pinned(core, [os.path.join(build, "bench_qls"),
                                               "--benchmark_filter=^BM_(QlsRead|PlainRead)/"]), env, work, row)
                step, ref = got["BM_QlsRead"], got["BM_PlainRead"]
                keep(row, 100000, step[0], ref[0], step[1])
    return best, cpu


def goal_text(goal, t, sizes, base):
    """The goal of a row, ratio to the first size and milliseconds, and whether the figures meet it."""
    ratio, ms = goal
    within = "goal <= %.1fx" % ratio + (", < %.1f ms" % ms if ms is not None else "")
    if not t[base]:
        return within
    met = all(t[n] is not None and t[n] / t[base] <= ratio and (ms is None or t[n] < ms) for n in sizes)
    return "%s: %s" % (within, "met" if met else "NOT met")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("build", nargs="?", default="build/release")
    ap.add_argument("--sizes", default="10000,100000,1000000")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--core", default="7")
    ap.add_argument("--read-cores", default="4-7")
    ap.add_argument("--plans")
    ap.add_argument("--only", help="the rows to measure, by name, comma-separated (default: all)")
    ap.add_argument("--list", action="store_true", help="print the rows' names and what they measure")
    a = ap.parse_args()
    if a.list:
        for row, name, plan, _, _, _ in PLAY_MEASURES:
            print("%-16s %s (%s)" % (row, name, plan))
        for row, plan, _, steps in REPAINT_MEASURES:
            print("%-16s %s (%s, against a full repaint)" % (row, ", ".join(s[1] for s in steps), plan))
        for row, label, program, _ in BENCH_ROWS:
            print("%-16s %s (%s)" % (row, label, program))
        for row, label, goal in REFERENCE_ROWS:
            print("%-16s %s, goal <= %.1fx" % (row, label, goal))
        for row, name, plan, *_ in PAIRED_ROWS:
            print("%-16s %s (%s), against %s" % (row, name, plan, PAIRED_REFERENCES[row]))
        print("%-16s %s, against %s, goal <= %.1fx" % TEXTS_ROW)
        return
    rows = a.only.split(",") if a.only else ROWS
    unknown = [r for r in rows if r not in ROWS]
    if unknown:
        sys.exit("no row named %s; --list names them" % ", ".join(unknown))
    build = os.path.abspath(a.build)
    sizes = [int(s) for s in a.sizes.split(",")]
    plans = os.path.abspath(a.plans or os.path.join(build, "place_plans"))
    probe = os.path.join(build, "qelvra_probe")
    os.environ["QT_QPA_PLATFORM"] = "offscreen"
    measures = [m for m in PLAY_MEASURES if m[0] in rows]
    repaints = [m for m in REPAINT_MEASURES if m[0] in rows]
    kinds = {m[2] for m in measures} | {m[1] for m in repaints}
    if any(b[0] in rows for b in BENCH_ROWS) or any(r[0] in rows and r[0] != "qls-read" for r in REFERENCE_ROWS):
        kinds.add("plan")
    paired = [p for p in PAIRED_ROWS if p[0] in rows]
    kinds |= {p[2] for p in paired} | {p[6] for p in paired if p[6]}
    make_plans(probe, sizes, plans, sorted(kinds))
    if TEXTS_ROW[0] in rows:
        make_plan(probe, TEXTS, plans, "texts")
    with tempfile.TemporaryDirectory() as work:
        played = play_figures(probe, sizes, plans, a.runs, a.core, work, measures)
        repainted = repaint_figures(probe, sizes, plans, a.runs, a.core, work, repaints)
        benched, printed = bench_figures(build, sizes, plans, a.runs, a.core, a.read_cores, work, rows)
        against, step_cpu = reference_figures(build, sizes, plans, a.runs, a.core, a.read_cores, work, rows)
        viewed = paired_figures(probe, sizes, plans, a.runs, a.core, work, paired)
        texts = text_figures(probe, plans, a.runs, a.core, work) if TEXTS_ROW[0] in rows else None

    tag = {10000: "10k", 100000: "100k", 1000000: "1M"}
    table = [(name, {n: played.get((row, n)) for n in sizes}, goal) for row, name, _, _, _, goal in measures]
    for row, label, _, case in BENCH_ROWS:
        if row in rows:
            at = lambda n: case % (tag.get(n, n) if "%s" in case else n)
            table.append((label, {n: benched.get(at(n)) for n in sizes}, None))

    base = sizes[0]
    head = "%-28s" % "ms (fastest of %d)" % a.runs + "".join("%12s" % tag.get(n, n) for n in sizes) + \
        "".join("%12s" % ("%s/%s" % (tag.get(n, n), tag.get(base, base))) for n in sizes[1:])
    if table:
        print(head)
    for label, t, goal in table:
        cells = "".join("%12s" % ("%.3f" % t[n] if t[n] is not None else "-") for n in sizes)
        ratios = "".join("%12s" % ("%.2fx" % (t[n] / t[base]) if t[n] and t[base] else "-") for n in sizes[1:])
        print("%-28s%s%s%s" % (label, cells, ratios, "   " + goal_text(goal, t, sizes, base) if goal else ""))
    if repaints:
        print("%-36s" % "ms: step / full repaint (best of %d)" % a.runs + "".join("%28s" % tag.get(n, n) for n in sizes))
    for row, _, _, steps in repaints:
        for label, name, goal in steps:
            got = [repainted.get((row, label, n)) for n in sizes]
            cells = "".join("%28s" % ("%.1f / %.1f = %.2fx" % g if g else "-")
                            for g in ((t, ref, t / ref) if (t, ref) != (None, None) else None
                                      for t, ref in (g or (None, None) for g in got)))
            if goal is None:
                print("%-36s%s" % (name, cells))
                continue
            met = all(g and g[0] / g[1] <= goal for g in got)
            print("%-36s%s   goal <= %.1f full repaints: %s" % (name, cells, goal, "met" if met else "NOT met"))
    for line in printed:
        print(line)

    # Step / reference per size, the step's CPU where a bench times it, and the goal.
    shown = [r for r in REFERENCE_ROWS if r[0] in rows]
    if shown:
        print("\n%-40s" % "against the reference (fastest of %d)" % a.runs +
              "".join("%36s" % tag.get(n, n) for n in sizes))
    for row, label, goal in shown:
        cells, ratios = "", []
        for n in sizes:
            if (row, n) not in against:
                cells += "%36s" % "-"
                continue
            step, ref = against[(row, n)]
            ratios.append(step / ref)
            extra = " (cpu %.1f)" % step_cpu[(row, n)] if (row, n) in step_cpu else ""
            cells += "%36s" % ("%.1f%s / %.1f = %.2fx" % (step, extra, ref, step / ref))
        met = ratios and all(r <= goal for r in ratios)
        print("%-40s%s   goal <= %.1fx: %s" % (label, cells, goal, "met" if met else "NOT met"))

    for row, name, *_, (ratio, ms) in paired:
        print("\n%s, against %s; goal <= %.1fx%s" % (name, PAIRED_REFERENCES[row], ratio,
                                                      ", < %.1f ms" % ms if ms else ""))
        for n in sizes:
            t, r = viewed[(row, n)], viewed[(row + " ref", n)]
            met = t / r <= ratio and (ms is None or t < ms)
            print("  %-6s %10.3f ms   reference %10.3f ms   %6.2fx   %s"
                  % (tag.get(n, n), t, r, t / r, "met" if met else "NOT met"))

    if texts:
        _, name, reference, goal = TEXTS_ROW
        t, r = texts["repaint"], texts["bare"]
        print("\n%s, against %s; goal <= %.1fx" % (name, reference, goal))
        print("  %-6s %10.3f ms   reference %10.3f ms   %6.2fx   %s"
              % ("100k", t, r, t / r, "met" if t / r <= goal else "NOT met"))


if __name__ == "__main__":
    main()
