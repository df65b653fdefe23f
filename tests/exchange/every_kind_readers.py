#!/usr/bin/python3
"""Reads a file the program wrote with independent readers and prints what
they found as JSON, for the every-kind table test.

every_kind_readers.py FORMAT FILE WORKDIR

FORMAT dxf: ezdxf's audit and every model-space entity (type, layer, colour
number, text, its points in drawing units).
FORMAT pdf: the words pdftotext finds with their boxes (points from the top
left) and a picture by pdftoppm.
FORMAT svgz: xmllint's check, the texts of the file and a picture by rsvg-convert.
FORMAT emf: printemf's check, the texts and a picture through emf2svg-conv and rsvg-convert.
FORMAT wmf: the texts and a picture through libwmf's wmf2svg and rsvg-convert,
and a second picture by libwmf's wmf2gd ("png2").

A picture is a PNG of the whole sheet, 827 x 585 dots, named in "png".
"""
import html
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

# The sheet (A3) at about 50 dots an inch.
WIDTH, HEIGHT = 827, 585


def run(*command):
    r = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    return r.returncode, r.stdout.decode("utf-8", "replace"), r.stderr.decode("utf-8", "replace")


def points_of(e):
    pts = []
    for name in ("start", "end", "center", "insert", "location", "defpoint", "defpoint2", "defpoint3",
                 "defpoint4", "text_midpoint", "vtx0", "vtx1", "vtx2", "vtx3"):
        if e.dxf.hasattr(name):
            v = e.dxf.get(name)
            pts.append([v[0], v[1]])
    if e.dxftype() == "POLYLINE":
        pts += [[v.dxf.location[0], v.dxf.location[1]] for v in e.vertices]
    if e.dxftype() == "LWPOLYLINE":
        pts += [[p[0], p[1]] for p in e.get_points("xy")]
    return pts


def read_dxf(path, out):
    import ezdxf
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    out["audit"] = [str(x.message) for x in auditor.errors]
    items = []
    for e in doc.modelspace():
        item = {"type": e.dxftype(), "layer": e.dxf.get("layer", "0"), "colour": e.dxf.get("color", 256),
                "points": points_of(e)}
        if e.dxf.hasattr("radius"):
            item["radius"] = e.dxf.radius
        if e.dxf.hasattr("start_angle"):
            item["angles"] = [e.dxf.start_angle, e.dxf.end_angle]
        if e.dxftype() in ("TEXT", "ATTRIB", "MTEXT"):
            item["text"] = e.dxf.text if e.dxftype() != "MTEXT" else e.text
            item["height"] = e.dxf.get("char_height" if e.dxftype() == "MTEXT" else "height", 0)
        if e.dxftype() == "DIMENSION":
            item["text"] = e.dxf.get("text", "")
        if e.dxftype() == "POLYLINE":
            item["closed"] = e.is_closed
        items.append(item)
    out["items"] = items
    layers = {}
    for layer in doc.layers:
        layers[layer.dxf.name] = layer.dxf.color
    out["layers"] = layers


def svg_texts(root):
    texts = []
    for el in root.iter():
        if el.tag.split("}")[-1] == "text":
            s = "".join(el.itertext()).strip()
            if s:
                texts.append({"text": s})
    return texts


def picture(svg, png):
    code, _, err = run("rsvg-convert", "-w", str(WIDTH), "-h", str(HEIGHT), "-b", "white", "-o", png, svg)
    return code == 0, err


def texts_and_picture(text, svg, png, out):
    """The texts of an SVG document and its picture; False when rsvg-convert refuses it."""
    out["texts"] = svg_texts(ET.fromstring(text.encode("utf-8")))
    ok, err = picture(svg, png)
    if not ok:
        out["error"] = "rsvg-convert: " + err
        return False
    out["png"] = png
    return True


def read_pdf(path, work, out):
    box = os.path.join(work, "words.html")
    code, _, err = run("pdftotext", "-bbox", path, box)
    if code != 0:
        out["error"] = "pdftotext: " + err
        return
    words = []
    with open(box, encoding="utf-8") as f:
        for m in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>',
                             f.read()):
            words.append({"text": html.unescape(m.group(5)), "box": [float(m.group(i)) for i in range(1, 5)]})
    out["texts"] = words
    base = os.path.join(work, "page")
    code, _, err = run("pdftoppm", "-scale-to-x", str(WIDTH), "-scale-to-y", str(HEIGHT), "-png", "-singlefile",
                       path, base)
    if code != 0:
        out["error"] = "pdftoppm: " + err
        return
    out["png"] = base + ".png"


def read_svgz(path, work, out):
    code, _, err = run("xmllint", "--noout", path)
    if code != 0:
        out["error"] = "xmllint: " + err
        return
    code, text, err = run("xmllint", "--format", path)
    texts_and_picture(text, path, os.path.join(work, "svg.png"), out)


def drawable(svg, data):
    """The converted metafile as UTF-8, its pens at least a 400th of the
    picture wide, so that a picture of the whole sheet shows every line: a
    pen of one logical unit is a real millimetre, far below one dot."""
    try:
        data.decode("utf-8")
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        # libwmf copies a text's bytes as the file has them (CP932).
        text = data.decode("cp932", "replace")
    m = re.search(r'<svg[^>]*width="([\d.]+)', text)
    least = float(m.group(1)) / 400 if m else 1
    text = re.sub(r'stroke-width="([\d.]+)"', lambda w: 'stroke-width="%g"' % max(float(w.group(1)), least), text)
    text = re.sub(r'stroke-width:([\d.]+)', lambda w: 'stroke-width:%g' % max(float(w.group(1)), least), text)
    text = re.sub(r'encoding="[^"]*"', 'encoding="UTF-8"', text, count=1)
    # wmf2svg gives a polyline no fill, which SVG fills black: a metafile's polyline is never filled.
    text = re.sub(r'(<polyline[^>]*style=")(?![^"]*fill:)', r'\1fill:none; ', text)
    with open(svg, "w", encoding="utf-8") as f:
        f.write(text)
    return text


def read_metafile(path, work, out, enhanced):
    svg = os.path.join(work, "metafile.svg")
    if enhanced:
        code, dump, err = run("printemf", path)
        if code != 0:
            out["error"] = "printemf: " + err.strip()[:300]
            return
        code, _, err = run("emf2svg-conv", "-i", path, "-o", svg)
    else:
        code, _, err = run("wmf2svg", "-o", svg, path)
    if code != 0 or not os.path.exists(svg):
        out["error"] = ("emf2svg-conv: " if enhanced else "wmf2svg: ") + err.strip()[:300]
        return
    with open(svg, "rb") as f:
        text = drawable(svg, f.read())
    if not texts_and_picture(text, svg, os.path.join(work, "metafile.png"), out):
        return
    if not enhanced:
        # libwmf's svg writer leaves an arc about the sheet's corner; its gd
        # raster draws it in place (but fills no Ellipse record).
        gd = os.path.join(work, "metafile-gd.png")
        code, _, err = run("wmf2gd", "-t", "png", "--maxwidth=%d" % WIDTH, "--maxheight=%d" % HEIGHT, "-o", gd, path)
        if code != 0:
            out["error"] = "wmf2gd: " + err.strip()[:300]
            return
        out["png2"] = gd


def main():
    form, path, work = sys.argv[1:4]
    out = {}
    try:
        if form == "dxf":
            read_dxf(path, out)
        elif form == "pdf":
            read_pdf(path, work, out)
        elif form == "svgz":
            read_svgz(path, work, out)
        elif form in ("emf", "wmf"):
            read_metafile(path, work, out, form == "emf")
        else:
            out["error"] = "no reader for " + form
    except Exception as x:   # what the reader refused is the test's finding
        out["error"] = type(x).__name__ + ": " + str(x)
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
