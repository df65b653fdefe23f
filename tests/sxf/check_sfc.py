#!/usr/bin/python3
"""Checks an SXF feature file (SFC) written by Qelvra for what any reader
relies on, and prints what it found, so that a test or a person can compare
it with the drawing:

    ok (or one line per fault)
    features composite_curve_org_feature=1 line_feature=4 ...
    text <layer> <colour> <the text as decoded>

Faults looked for: a line not ended by CR LF, bytes that are not CP932, a
header other than the fifteen lines, a feature outside its block of
"/*SXF", instance line, "SXF*/" and an empty line, instance numbers other
than 10, 20, 30 .. in order, a parameter not enclosed (plain ones in
apostrophes, texts between \\' pairs), a polyline whose lists do not hold
its count of values, a fill naming no composite curve written before it,
and an end other than "ENDSEC;" and "END-ISO-10303-21;".

    tests/sxf/check_sfc.py FILE.sfc

Exits with 1 when it found a fault."""
import collections
import re
import sys

HEADER = [
    "ISO-10303-21;",
    "HEADER;",
    "FILE_DESCRIPTION(('SCADEC level2 feature_mode'),",
    "        '2;1');",
    "FILE_NAME('',",
    "        '',",
    "        (''),",
    "        (''),",
    "        'SCADEC_API_Ver2.01',",
    "        'Qelvra',",
    "        '');",
    "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));",
    "ENDSEC;",
    "DATA;",
    "",
]
INSTANCE = re.compile(r"#(\d+) = ([a-z_]+)\((.*)\)$")


def parameters(text):
    """The parameters of an instance as (kind, content); None when one is not enclosed."""
    out = []
    at = 0
    while True:
        if text.startswith("\\'", at):
            end = at + 2
            while True:
                end = text.find("\\'", end)
                if end < 0:
                    return None
                if end + 2 == len(text) or text[end + 2] == ",":
                    break
                end += 1
            out.append(("text", text[at + 2:end]))
            at = end + 2
        elif text.startswith("'", at):
            end = text.find("'", at + 1)
            if end < 0:
                return None
            out.append(("plain", text[at + 1:end]))
            at = end + 1
        else:
            return None
        if at == len(text):
            return out
        if text[at] != ",":
            return None
        at += 1


def number_list(value):
    if not (value.startswith("(") and value.endswith(")")):
        return None
    inner = value[1:-1]
    return [] if inner == "" else inner.split(",")


def main(path):
    raw = open(path, "rb").read()
    faults = []
    if not raw.endswith(b"\r\n"):
        faults.append("the last line has no CR LF")
    if re.search(rb"(?<!\r)\n", raw) or re.search(rb"\r(?!\n)", raw):
        faults.append("a line not ended by CR LF")
    try:
        text = raw.decode("cp932")
    except UnicodeDecodeError as e:
        print("not CP932:", e)
        return 1
    lines = text.split("\r\n")[:-1]
    if lines[:15] != HEADER:
        faults.append("the header is not the fifteen lines")
    if lines[-2:] != ["ENDSEC;", "END-ISO-10303-21;"]:
        faults.append("the file does not end with ENDSEC; and END-ISO-10303-21;")
    body = lines[15:-2]
    counts = collections.Counter()
    curves = 0
    texts = []
    expected = 10
    for k in range(0, len(body), 4):
        block = body[k:k + 4]
        if len(block) != 4 or block[0] != "/*SXF" or block[2] != "SXF*/" or block[3] != "":
            faults.append("not a feature block at line %d" % (16 + k))
            break
        m = INSTANCE.match(block[1])
        if not m:
            faults.append("not an instance line: " + block[1])
            continue
        number, name, rest = int(m.group(1)), m.group(2), m.group(3)
        if number != expected or m.group(1).startswith("0"):
            faults.append("instance #%s where #%d belongs" % (m.group(1), expected))
        expected = number + 10
        counts[name] += 1
        params = parameters(rest)
        if params is None:
            faults.append("a parameter not enclosed: " + block[1])
            continue
        if name == "polyline_feature":
            n = int(params[4][1])
            xs, ys = number_list(params[5][1]), number_list(params[6][1])
            if xs is None or ys is None or len(xs) != n or len(ys) != n:
                faults.append("a polyline's lists do not hold %d values: %s" % (n, block[1]))
        elif name == "composite_curve_org_feature":
            curves += 1
        elif name == "fill_area_style_colour_feature":
            if not 1 <= int(params[2][1]) <= curves:
                faults.append("a fill names no written composite curve: " + block[1])
        elif name == "text_string_feature":
            texts.append("text %s %s %s" % (params[0][1], params[1][1], params[3][1]))
    for f in faults:
        print(f)
    if not faults:
        print("ok")
    print("features", " ".join("%s=%d" % kv for kv in sorted(counts.items())))
    for t in texts:
        print(t)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
