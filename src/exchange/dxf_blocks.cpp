// DXF blocks placed: an INSERT copies its block's members into the drawing
// (in columns and rows, scaled, mirrored and turned) or into the block being
// defined, so that blocks nest; a DIMENSION copies the block that holds its
// drawn lines and texts. Nothing of a block outlives the read.
#include <cmath>
#include <numbers>
#include "exchange/dxf_read.h"

namespace {

constexpr double degree = std::numbers::pi / 180;

bool isText(uint8_t kind) { return kind == ekText || kind == ekOldText; }

// What one INSERT says, and the attributes that members on layer "0" take from it.
struct Insert {
    std::string name;
    double ix = 0, iy = 0;   // the insertion point, transformed
    double sx = 1, sy = 1, angle = 0, dc = 0, dr = 0;
    uint16_t columns = 1, rows = 1;
    int32_t layerZero = -1;
    uint8_t group = 0, layer = 0;
    TColor colour = 0;
    int32_t lineType = 1, fillColour = 0;
    int line = 0;
};

Insert readInsert(DxfReader& r) {
    Insert in;
    in.line = r.current().line;
    in.ix = r.wx(0);
    in.iy = r.wy(0);
    TDrawEntity& t = r.tpl;
    t.LineType = 1;
    r.layerZero = -1;
    static constexpr DxfAttributeRules rules{DxfLineTypes::WithoutDotX2, DxfLineTypes::WithoutDotX2};
    while (const DxfPair* p = r.nextPair()) {
        switch (p->code) {
        case 2: in.name = std::string(p->value); break;
        case 8: case 6: DxfCommonCode(r, *p, rules); break;
        case 62: {
            TColor c = 0;
            if (DxfColour256(DxfInteger(*p), c)) t.Colour = c;
            break;
        }
        case 67: if (!r.inBlock) r.paperSpace = DxfInteger(*p); break;
        case 10: in.ix = r.wx(DxfNumber(*p)); break;
        case 20: in.iy = r.wy(DxfNumber(*p)); break;
        case 41: in.sx = DxfNumber(*p); break;
        case 42: in.sy = DxfNumber(*p); break;
        case 50: in.angle = DxfNumber(*p); break;
        case 70: in.columns = uint16_t(DxfInteger(*p)); break;
        case 71: in.rows = uint16_t(DxfInteger(*p)); break;
        case 44: in.dc = DxfNumber(*p); break;
        case 45: in.dr = DxfNumber(*p); break;
        default: break;
        }
    }
    // By layer and by block keep the colour the layer gave, as pen and as fill.
    t.FillColour = int32_t(t.Colour);
    in.layerZero = r.layerZero;
    in.group = t.Group;
    in.layer = t.Layer;
    in.colour = t.Colour;
    in.lineType = t.LineType;
    in.fillColour = t.FillColour;
    return in;
}

bool equalScales(const Insert& in) { return float(std::fabs(in.sx)) == float(std::fabs(in.sy)); }

// The sweep of an arc in degrees, at most one turn whatever its angles.
double sweepOf(double z1, double z2) {
    double sweep = z2 - z1;
    if (sweep < 0) sweep = std::fmod(sweep, 360.0) + 360;
    return std::min(sweep, 360.0);
}

bool cutIntoLines(const TBlockEntity& m, const Insert& in) {
    return (m.Kind == ekArc || m.Kind == ekEllipticalArc) && !equalScales(in);
}

// The records one member makes in one cell.
int64_t recordsOf(const TBlockEntity& m, const Insert& in) {
    return cutIntoLines(m, in) ? int64_t(sweepOf(m.Z1, m.Z2)) + 1 : 1;
}

// Start and end angle of a mirrored copy, in the member's own terms.
void mirrorAngles(double sx, double sy, double z1, double z2, double& a1, double& a2) {
    if (sx >= 0 && sy >= 0) a1 = z1, a2 = z2;
    else if (sx >= 0) a1 = 360 - z2, a2 = 360 - z1;
    else if (sy >= 0) a1 = 180 - z2, a2 = 180 - z1;
    else a1 = 180 + z1, a2 = 180 + z2;
}

// Places the members of one INSERT.
class Placement {
public:
    Placement(DxfReader& r, const Insert& in)
        : r_(r), in_(in), cos_(std::cos(in.angle * degree)), sin_(std::sin(in.angle * degree)), base_(r.tpl) {
        base_.Text.clear();
    }

    // The copies of m, with the attributes e made of it, in the cell of
    // column c and row k (both from 0).
    void place(const TBlockEntity& m, TDrawEntity& e, int c, int k) {
        offX_ = c * in_.dc;
        offY_ = k * in_.dr;
        if (cutIntoLines(m, in_)) return cut(m, e);
        if (m.Kind == ekCircle) {
            double x = 0, y = 0;
            at((m.X1 + m.X2) / 2.0, (m.Y1 + m.Y2) / 2.0, x, y);
            const double radius = std::fabs((double(m.X2) - m.X1) * in_.sx) / 2;
            return put(e, x - radius, y - radius, x + radius, y + radius, m.Z1, m.Z2, false);
        }
        if (m.Kind == ekArc || m.Kind == ekEllipticalArc) {
            double x = 0, y = 0, a1 = 0, a2 = 0;
            at(m.X1, m.Y1, x, y);
            mirrorAngles(in_.sx, in_.sy, m.Z1, m.Z2, a1, a2);
            if (m.Kind == ekArc) {
                a1 += in_.angle;
                a2 += in_.angle;
            } else {
                // An ellipse turns by its rotation; mirrored once, its own turn runs the other way.
                const bool once = (in_.sx < 0) != (in_.sy < 0);
                e.Pattern = DxfRound((once ? -m.Pattern : m.Pattern) + in_.angle * 1000);
            }
            if (a1 > a2) a2 += 360;
            return put(e, x, y, std::fabs(m.X2 * in_.sx), m.Y2, a1, a2, false);
        }
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        at(m.X1, m.Y1, x1, y1);
        at(m.X2, m.Y2, x2, y2);
        if (isText(m.Kind) && !r_.inBlock) {
            // The block's hundredths become tenths, moved by an eighth of the
            // size; its own point counts in the drawing's box, as a TEXT's does.
            const double d = e.LineType / 10.0 * 12 / 96;
            if (DxfEmitAt(r_, e, x1 - d, y1 + d, x2, y2, m.Z1, m.Z2)) DxfWidenBox(r_, x1, y1);
            return;
        }
        put(e, x1, y1, x2, y2, m.Z1, m.Z2, true);
    }

    // What every copy of m takes, set into e once before its cells; e is
    // reused from member to member, so only a text member copies a text.
    void attributesOf(const TBlockEntity& m, TDrawEntity& e) const;

private:
    // Scaled, moved to the cell, turned counter-clockwise on the drawing and
    // placed at the insertion point. Cells lie along the turned axes, rows
    // upward, at spacings the scales leave alone.
    void at(double x, double y, double& ox, double& oy) const {
        const double px = x * in_.sx + offX_, py = y * in_.sy - offY_;
        ox = in_.ix + px * cos_ + py * sin_;
        oy = in_.iy - px * sin_ + py * cos_;
    }

    // An arc or elliptical arc under unequal scales: one line per degree,
    // the last one the rest of the sweep. The scales act in the block, after
    // the ellipse's own turn.
    void cut(const TBlockEntity& m, TDrawEntity& e) {
        double cx = 0, cy = 0;
        at(m.X1, m.Y1, cx, cy);
        const double a = m.X2, ratio = m.Kind == ekEllipticalArc ? double(m.Y2) : 1.0;
        const double own = m.Kind == ekEllipticalArc ? m.Pattern / 1000.0 * degree : 0;
        const double co = std::cos(own), so = std::sin(own);
        const double sweep = sweepOf(m.Z1, m.Z2);
        auto point = [&](double t, double& x, double& y) {
            const double u0 = a * std::cos(t * degree), v0 = a * ratio * std::sin(t * degree);
            const double p = (u0 * co - v0 * so) * in_.sx, q = (u0 * so + v0 * co) * in_.sy;
            x = cx + p * cos_ - q * sin_;
            y = cy - (p * sin_ + q * cos_);
        };
        e.Kind = ekLine;
        e.PolyIndex = 0;
        const int n = int(sweep);
        for (int k = 0; k <= n; ++k) {
            const double t0 = m.Z1 + k, t1 = k == n ? m.Z1 + sweep : m.Z1 + k + 1;
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            point(t0, x1, y1);
            point(t1, x2, y2);
            put(e, x1, y1, x2, y2, 0, 0, false);
        }
    }

    void put(const TDrawEntity& e, double x1, double y1, double x2, double y2, double z1, double z2, bool widens) {
        if (!DxfEmitAt(r_, e, x1, y1, x2, y2, z1, z2) || r_.inBlock || !widens) return;
        DxfWidenBox(r_, x1, y1);
        DxfWidenBox(r_, x2, y2);
    }

    DxfReader& r_;
    const Insert& in_;
    const double cos_, sin_;
    double offX_ = 0, offY_ = 0;
    TDrawEntity base_;   // the template without its text
};

void Placement::attributesOf(const TBlockEntity& m, TDrawEntity& e) const {
    e = base_;
    e.Kind = m.Kind;
    if (m.LayerZero != -1) {
        e.Group = m.Group;
        e.Layer = m.Layer;
        e.LineType = m.LineType;
        e.Colour = m.Colour;
        e.FillColour = m.FillColour;
    } else {
        e.Group = in_.group;
        e.Layer = in_.layer;
        e.LineType = in_.lineType;
        e.Colour = in_.colour;
        e.FillColour = in_.fillColour;
    }
    e.Width = m.Width;
    e.PolyIndex = m.PolyIndex;
    e.BrushStyle = m.BrushStyle;
    e.Pattern = m.Pattern;
    e.DrawMode = m.DrawMode;
    if (!r_.inBlock) {
        e.WorkMark = 0;
        e.ShapeNo = r_.shapeNo;
    }
    if (!isText(m.Kind)) return;
    // A multiline text placed in the drawing is an ordinary text, so it is drawn and saved.
    if (!r_.inBlock) e.Kind = ekText;
    e.DrawMode = 0;
    e.Text = m.Text;
    e.Width = DxfFontNumber(r_);
    // Mirrored copies keep their size.
    const double unit = r_.inBlock ? 1 : 10;
    e.LineType = DxfRound(std::fabs(m.LineType * in_.sy) / unit);
    e.FillColour = DxfRound(std::fabs(m.FillColour * (in_.sx != 0 ? in_.sx : in_.sy)) / unit);
    e.Pattern = m.Pattern + DxfRound(in_.angle);
    if (e.Pattern == 360) e.Pattern = 0;
}

// The members of name that an INSERT with serial below `below` may copy
// (0: all), every one in every cell. The store grows while it is walked when
// a block inserts itself; what it gains carries the INSERT's serial and is left.
void expand(DxfReader& r, const Insert& in, int32_t below) {
    const std::vector<TBlockEntity*>* found = r.store.find(in.name);
    if (in.name.empty() || !found || in.columns == 0 || in.rows == 0) return;
    const std::vector<TBlockEntity*>& members = *found;
    const size_t n = members.size();
    auto selected = [&](const TBlockEntity& m) { return below == 0 || (m.Serial >= 1 && m.Serial < below); };
    // What the INSERT would make is known before it makes anything.
    int64_t total = 0;
    for (size_t i = 0; i < n; ++i)
        if (selected(*members[i])) total += recordsOf(*members[i], in);
    total *= int64_t(in.columns) * in.rows;
    if (!WithinRecordLimit(r.records, total)) throw DxfReadError{in.line};
    Placement placement(r, in);
    TDrawEntity e;
    for (size_t i = 0; i < n; ++i) {
        const TBlockEntity& m = *members[i];
        if (!selected(m)) continue;
        placement.attributesOf(m, e);
        for (int c = 0; c < in.columns; ++c)
            for (int k = 0; k < in.rows; ++k) placement.place(m, e, c, k);
    }
}

}  // namespace

void ExpandInsertIntoBlock(DxfReader& r) {
    if (r.pass == 1) return DxfSkipEntity(r);
    const int32_t serial = ++r.blockSerial;
    Insert in = readInsert(r);
    r.memberSerial = serial;
    r.layerZero = in.layerZero;
    expand(r, in, serial);
}

void ExpandInsertIntoDrawing(DxfReader& r) {
    ++r.figures;
    ++r.shapeNo;
    r.paperSpace = 0;
    Insert in = readInsert(r);
    // All that one INSERT makes is one shape.
    r.tpl.ShapeNo = ++r.shapeNo;
    if (r.paperSpace || in.name == "*PAPER_SPACE") return;
    expand(r, in, 0);
}

// DIMENSION

void ExpandDimension(DxfReader& r) {
    ++r.figures;
    ++r.shapeNo;
    r.paperSpace = 0;
    TDrawEntity& t = r.tpl;
    t.LineType = 1;
    std::string name;
    double ix = r.wx(0), iy = r.wy(0);
    bool layer = false, colour = false;
    const int line = r.current().line;
    static constexpr DxfAttributeRules rules{DxfLineTypes::WithoutDotX2, DxfLineTypes::None};
    while (const DxfPair* p = r.nextPair()) {
        switch (p->code) {
        case 2: name = std::string(p->value); break;
        case 8: {
            const TColor kept = t.Colour;
            DxfCommonCode(r, *p, rules);
            if (colour) t.Colour = kept;   // an explicit colour stays
            layer = true;
            t.FillColour = int32_t(t.Colour);
            break;
        }
        case 62: {
            const int number = DxfInteger(*p);
            if (number == 0 || number == 256) break;
            DxfDecadeColour(number, t.Colour);
            colour = true;
            t.FillColour = int32_t(t.Colour);
            break;
        }
        case 67: r.paperSpace = DxfInteger(*p); break;
        case 12: ix = r.wx(DxfNumber(*p)); break;
        case 22: iy = r.wy(DxfNumber(*p)); break;
        case 50: case 70: case 71: DxfNumber(*p); break;   // nothing is turned
        default: break;
        }
    }
    t.ShapeNo = ++r.shapeNo;
    const std::vector<TBlockEntity*>* found = r.store.find(name);
    if (r.paperSpace || name.empty() || name == "*PAPER_SPACE" || !found) return;
    const std::vector<TBlockEntity*>& members = *found;
    if (!WithinRecordLimit(r.records, int64_t(members.size()))) throw DxfReadError{line};
    TColor lineColour = 0, textColour = 0;
    const bool lineColoured = r.dimLineColour > 0 && !colour && DxfDecadeColour(r.dimLineColour, lineColour);
    const bool textColoured = r.dimTextColour > 0 && r.dimTextColour != r.dimLineColour && !colour &&
                              DxfDecadeColour(r.dimTextColour, textColour);
    // One entity serves every member, so only a text member copies a text.
    TDrawEntity base = t, e;
    base.Text.clear();
    for (const TBlockEntity* member : members) {
        const TBlockEntity& m = *member;
        e = base;
        e.Kind = m.Kind;
        e.Group = m.Group;
        e.Layer = m.Layer;
        const bool ownColour = !layer && !colour;
        if (ownColour) e.Colour = m.Colour;
        e.FillColour = ownColour ? m.FillColour : int32_t(e.Colour);
        if (!layer) e.LineType = m.LineType;
        e.Width = m.Width;
        e.PolyIndex = m.PolyIndex;
        e.BrushStyle = m.BrushStyle;
        e.WorkMark = 0;
        e.SavedColour = 0;
        e.Pattern = m.Pattern;
        e.DrawMode = m.DrawMode;
        if (lineColoured) {
            e.Colour = lineColour;
            e.FillColour = int32_t(lineColour);
        }
        double x1 = ix + m.X1, y1 = iy + m.Y1, x2 = ix + m.X2, y2 = iy + m.Y2, z2 = m.Z2;
        const double anchorX = x1, anchorY = y1;
        if (isText(m.Kind)) {
            if (textColoured) e.Colour = textColour;
            e.Kind = ekText;
            e.Text = m.Text;
            e.Width = uint8_t(r.context && r.context->DefaultFont >= 0 ? r.context->DefaultFont : 255);
            e.LineType = DxfRound(m.LineType / 10.0);
            e.FillColour = DxfRound(m.FillColour / 10.0);
            e.DrawMode = 0;
            if (e.Pattern == 360) e.Pattern = 0;
            const double d = e.LineType / 10.0 * 12 / 96;
            x1 -= d;
            y1 += d;
        }
        if (m.Kind == ekCircle) {
            if (e.PolyIndex == 0) e.FillColour = 0;
            const double cx = (double(m.X1) + m.X2) / 2, cy = (double(m.Y1) + m.Y2) / 2;
            const double radius = std::fabs(double(m.X2) - m.X1) / 2;
            x1 = ix + cx - radius, y1 = iy + cy - radius, x2 = ix + cx + radius, y2 = iy + cy + radius;
        } else if (m.Kind == ekArc || m.Kind == ekEllipticalArc) {
            x2 = m.X2, y2 = m.Y2;
            if (m.Z1 > z2) z2 += 360;
        }
        if (!DxfEmitAt(r, e, x1, y1, x2, y2, m.Z1, z2)) continue;
        if (m.Kind == ekCircle || m.Kind == ekArc || m.Kind == ekEllipticalArc) continue;
        // A text counts by its own point, as a TEXT's does.
        if (isText(m.Kind)) {
            DxfWidenBox(r, anchorX, anchorY);
            continue;
        }
        DxfWidenBox(r, x1, y1);
        DxfWidenBox(r, x2, y2);
    }
}
