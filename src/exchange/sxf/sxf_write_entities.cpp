// The SXF writer's drawing elements, in three passes: the filled closed
// figures (a polyline and its composite curve each), every other entity in
// list order with open chains joined into polylines, then the fills. What
// the passes note of the entities stays in their own state.
#include <cmath>
#include "exchange/sxf/sxf_write.h"
#include "output/export_common.h"
#include "platform/sjis.h"
#include "render/dimensions.h"
#include "exchange/no_pen.h"
#include "store/drawings.h"

int32_t SxfColourCode(TColor colour) {
    switch (colour) {
    case 0x0000F7: case 0x0000FF: return 2;
    case 0x008000: return 3;
    case 0x800000: case 0xFF0000: return 4;
    case 0x008080: case 0x00FFFF: return 5;
    case 0x800080: case 0xFF00FF: return 6;
    case 0x808000: case 0xFFFF00: return 7;
    case 0xC0C0C0: return 8;
    default: return 1;
    }
}

int32_t SxfLineTypeCode(int32_t lineType) { return lineType >= 2 && lineType <= 5 ? lineType + 15 : 1; }

namespace {

constexpr int32_t AuxiliaryLineType = 13;

// A circle or ellipse of its own filled solid: its curve bounds its fill.
bool filledRound(const TDrawEntity& e) {
    return (e.Kind == ekCircle || e.Kind == ekEllipse) && e.PolyIndex == 0 && e.BrushStyle == 1;
}

// A text, a point and a dimension keep a size or a marker in their line
// type, so only the drawn kinds are auxiliary lines.
bool considered(const TDrawEntity& e, uint8_t d) {
    if (!EntitySaved(e, d) || e.Colour == TColor(0xFFFFFF) || ExportDegenerate(e)) return false;
    // A face with no pen is written only as a fill (the filled-figure pass).
    if (DrawsNoLine(e) && (e.Kind != ekLine || e.PolyIndex == 0 || e.BrushStyle != 1) && !filledRound(e)) return false;
    return e.LineType != AuxiliaryLineType || e.Kind == ekText || e.Kind == ekPoint || e.Kind == ekDimension;
}

// Lines collected for one polyline, in written coordinates; single
// precision, as the points are kept until they are written.
struct Points {
    std::vector<float> xs, ys;
    void add(double x, double y) { xs.push_back(float(x)), ys.push_back(float(y)); }
    void clear() { xs.clear(), ys.clear(); }
};

struct Fill {
    int32_t layer, colour;
    int64_t curve;
};

struct Elements {
    SxfOut& w;
    uint8_t d;
    const FileContext& c;
    double top;   // the sheet's height at full size: y is measured up from its bottom
    Points points;
    std::vector<Fill> fills;
    int64_t curves = 0;
    // Per entity in list order: an edge pass A wrote within its figure's outline.
    std::vector<bool> outlined;
    // The open chain being collected: the look and end of its last line.
    const TDrawEntity* chainLast = nullptr;

    double scale(const TDrawEntity& e) const { return c.Write.GroupScales[size_t(e.Group & 15)]; }
    double x(const TDrawEntity& e, double v) const { return v * scale(e); }
    double y(const TDrawEntity& e, double v) const { return top - v * scale(e); }
    double length(const TDrawEntity& e, double v) const { return v * scale(e); }

    static int32_t layerCode(const TDrawEntity& e) { return 16 * (e.Group & 15) + (e.Layer & 15) + 1; }
    void look(const TDrawEntity& e, int32_t lineType) {
        w.plain(layerCode(e));
        w.plain(SxfColourCode(e.Colour));
        w.plain(lineType);
        w.plain("3");
    }

    void polyline(const TDrawEntity& e) {
        w.begin("polyline_feature");
        look(e, SxfLineTypeCode(e.LineType));
        w.plain(int64_t(points.xs.size()));
        w.list(points.xs);
        w.list(points.ys);
        w.end();
        points.clear();
    }

    // An ellipse's and an elliptical arc's first parameters: look, centre and radii.
    void ellipse(const TDrawEntity& e, std::string_view feature) {
        w.begin(feature);
        look(e, SxfLineTypeCode(e.LineType));
        w.number(x(e, e.X1));
        w.number(y(e, e.Y1));
        w.number(length(e, e.X2));
        w.number(length(e, (double)e.X2 * e.Y2));
    }

    void circle(const TDrawEntity& e);
    void wholeEllipse(const TDrawEntity& e);
    // The composite curve of the figure just written and the fill it bounds.
    void bounded(const TDrawEntity& e, TColor outline);
    void filledFigures();
    void entity(const TDrawEntity& e);
    void chainLine(const TDrawEntity& e);
    void endChain();
    void line(const TDrawEntity& e, int32_t lineType, double x1, double y1, double x2, double y2);
    void arc(const TDrawEntity& e);
    void text(const TDrawEntity& e, double tx, double ty, double height, double width, const std::string& s);
    void marker(const TDrawEntity& e, double px, double py, int32_t code);
    void fillFeatures();
};

void Elements::circle(const TDrawEntity& e) {
    w.begin("circle_feature");
    look(e, SxfLineTypeCode(e.LineType));
    w.number(x(e, ((double)e.X1 + e.X2) / 2));
    w.number(y(e, ((double)e.Y1 + e.Y2) / 2));
    w.number(length(e, std::fabs((double)e.X2 - e.X1) / 2));
    w.end();
}

void Elements::wholeEllipse(const TDrawEntity& e) {
    ellipse(e, "ellipse_feature");
    w.number(e.Z1 < 0 ? e.Z1 + 360.0 : e.Z1);
    w.end();
}

void Elements::bounded(const TDrawEntity& e, TColor outline) {
    // The outline keeps its edges' colour when read back.
    w.begin("composite_curve_org_feature");
    w.plain(SxfColourCode(outline));
    w.plain(SxfLineTypeCode(e.LineType));
    w.plain("3");
    w.plain("1");
    w.end();
    fills.push_back({layerCode(e), SxfColourCode(TColor(e.FillColour)), ++curves});
}

// A figure is written when its closing edge comes; the edges of one that
// never closes are written as lines by the next pass. A filled circle or
// ellipse is a curve of its own, written here with its fill.
void Elements::filledFigures() {
    std::vector<size_t> pending;
    size_t i = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        const size_t at = i++;
        outlined.push_back(false);
        if (considered(e, d) && filledRound(e)) {
            // A face with no pen draws its curve in its fill colour.
            TDrawEntity curve = e;
            if (DrawsNoLine(e)) curve.Colour = TColor(e.FillColour);
            if (e.Kind == ekCircle) circle(curve);
            else wholeEllipse(curve);
            bounded(e, curve.Colour);
            outlined[at] = true;
            continue;
        }
        if (!considered(e, d) || e.Kind != ekLine || e.PolyIndex == 0 || e.BrushStyle != 1) continue;
        if (e.PolyIndex == -1) points.clear(), pending.clear();
        points.add(x(e, e.X1), y(e, e.Y1));
        pending.push_back(at);
        if (e.PolyIndex < 0) continue;
        points.add(x(e, e.X2), y(e, e.Y2));
        // A face with no pen draws its edge in its fill colour, which shows
        // no line of its own beside the figure's outline.
        TDrawEntity edge = e;
        if (DrawsNoLine(e)) edge.Colour = TColor(e.FillColour);
        polyline(edge);
        bounded(e, edge.Colour);
        for (size_t k : pending) outlined[k] = true;
        pending.clear();
    }
    points.clear();
}

void Elements::line(const TDrawEntity& e, int32_t lineType, double x1, double y1, double x2, double y2) {
    w.begin("line_feature");
    look(e, lineType);
    w.number(x(e, x1));
    w.number(y(e, y1));
    w.number(x(e, x2));
    w.number(y(e, y2));
    w.end();
}

// Angles a turn on when below 0, a turn back when 360 or more.
double turned(double a) {
    if (a < 0) a += 360;
    if (a >= 360) a -= 360;
    return a;
}

void Elements::arc(const TDrawEntity& e) {
    w.begin("arc_feature");
    look(e, SxfLineTypeCode(e.LineType));
    w.number(x(e, e.X1));
    w.number(y(e, e.Y1));
    w.number(length(e, e.X2));
    w.plain("0");
    w.number(turned(e.Z1));
    w.number(turned(e.Z2));
    w.end();
}

void Elements::text(const TDrawEntity& e, double tx, double ty, double height, double width, const std::string& s) {
    w.begin("text_string_feature");
    w.plain(layerCode(e));
    w.plain(SxfColourCode(e.Colour));
    w.plain("1");
    w.text(s);
    w.number(x(e, tx));
    w.number(y(e, ty));
    w.number(length(e, height));
    w.number(length(e, width));
    w.plain("0.0000");
    // The format holds 0 <= angle < 360; other readers pass over a text outside it.
    w.number(double((e.Pattern % 360 + 360) % 360));
    w.plain("0.0000");
    w.plain("1");
    w.plain("1");
    w.end();
}

void Elements::marker(const TDrawEntity& e, double px, double py, int32_t code) {
    w.begin("point_marker_feature");
    w.plain(layerCode(e));
    w.plain(SxfColourCode(e.Colour));
    w.number(x(e, px));
    w.number(y(e, py));
    w.plain(code);
    w.plain("0.0000");
    w.plain("1.0000");
    w.end();
}

// The chain's lines collected so far become one polyline, ending at the
// last line's end.
void Elements::endChain() {
    if (!chainLast) return;
    const TDrawEntity& last = *chainLast;
    points.add(x(last, last.X2), y(last, last.Y2));
    polyline(last);
    chainLast = nullptr;
}

// A line goes on the chain's polyline while it starts where the last one
// ended and looks the same; a first segment, a gap (a segment deleted,
// white or auxiliary) or another look begins a new polyline, so nothing is
// drawn where the drawing has no line and no line is dropped.
void Elements::chainLine(const TDrawEntity& e) {
    if (chainLast) {
        const TDrawEntity& p = *chainLast;
        const bool continues = e.FillColour != -1 && e.X1 == p.X2 && e.Y1 == p.Y2 && (e.Group & 15) == (p.Group & 15) &&
                               layerCode(e) == layerCode(p) && SxfColourCode(e.Colour) == SxfColourCode(p.Colour) &&
                               SxfLineTypeCode(e.LineType) == SxfLineTypeCode(p.LineType);
        if (!continues) endChain();
    }
    points.add(x(e, e.X1), y(e, e.Y1));
    chainLast = &e;
    if (e.FillColour > 0) endChain();
}

void Elements::entity(const TDrawEntity& e) {
    const bool chained = e.PolyIndex == 0 && e.FillColour != 0;
    switch (e.Kind) {
    case ekLine:
        if (chained) chainLine(e);
        else line(e, SxfLineTypeCode(e.LineType), e.X1, e.Y1, e.X2, e.Y2);
        break;
    case ekCircle:
        if (e.PolyIndex == 0) circle(e);
        break;
    case ekText: {
        const TDrawEntity m = ExportMeasured(e);
        text(m, m.X1, m.Y1, m.LineType / 10.0, m.Z1, Utf8ToSjis(m.Text));
        break;
    }
    case ekArc:
        if (e.PolyIndex != 0) break;
        if (chained) endChain();
        arc(e);
        break;
    case ekPoint:
        marker(e, e.X1, e.Y1, e.LineType);
        break;
    case ekDimension: {
        // The value the screen shows, whatever text the record keeps; one
        // never drawn gets the place a draw would give it.
        const TDrawEntity m = ExportMeasured(e);
        line(m, 1, m.X1, m.Y1, m.X2, m.Y2);
        marker(m, m.X1, m.Y1, 3);
        marker(m, m.X2, m.Y2, 3);
        const std::string value = DimensionValueFor(m, m.Pattern);
        text(m, m.Z1, m.Z2, m.LineType, double(value.size()) * m.LineType / 2, value);
        break;
    }
    case ekEllipticalArc: {
        int32_t r = e.Pattern;
        if (r < 0) r += 360000;
        if (r >= 360000) r -= 360000;
        ellipse(e, "ellipse_arc_feature");
        w.plain("0");
        w.number(r / 1000.0);
        w.number(turned(e.Z1));
        w.number(turned(e.Z2));
        w.end();
        break;
    }
    case ekEllipse:
        if (e.PolyIndex == 0) wholeEllipse(e);
        break;
    default:
        break;
    }
}

void Elements::fillFeatures() {
    for (const Fill& f : fills) {
        w.begin("fill_area_style_colour_feature");
        w.plain(f.layer);
        w.plain(f.colour);
        w.plain(f.curve);
        w.plain("0");
        w.plain("()");
        w.end();
    }
}

}  // namespace

void WriteSxfElements(SxfOut& w, uint8_t d, const FileContext& context) {
    Elements p{w, d, context, double(context.PaperHeight) * context.Scale, {}, {}, 0, {}, nullptr};
    p.filledFigures();
    // A line's feature is some 110 bytes.
    w.bytes().reserve(w.bytes().size() + p.outlined.size() * 112 + 256 * 40 + 1024);
    size_t i = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        const size_t at = i++;
        if (!considered(e, d)) continue;
        if (e.Kind != ekLine && p.outlined[at]) continue;   // a filled circle or ellipse, written with its fill
        // An edge of a closed figure: in its outline, or a line of its own.
        if (e.Kind == ekLine && e.PolyIndex != 0) {
            if (!p.outlined[at] && !DrawsNoLine(e)) p.line(e, SxfLineTypeCode(e.LineType), e.X1, e.Y1, e.X2, e.Y2);
            continue;
        }
        p.entity(e);
    }
    p.endChain();
    p.fillFeatures();
}
