// The DXF writer's ENTITIES body: each live entity by its kind as LINE,
// CIRCLE, ARC and TEXT entities; points, dimensions, ellipses and elliptical
// arcs as several of them.
#include <cmath>
#include <numbers>
#include "exchange/dxf_write.h"
#include "output/export_common.h"
#include "platform/canvas.h"
#include "render/dimensions.h"
#include "platform/sjis.h"

namespace {

constexpr double degree = std::numbers::pi / 180;

// Entities that a save once purged from the drawing: left out of the file only.
bool degenerate(const TDrawEntity& e) {
    if (e.X1 == 0 && e.Y1 == 0 && e.X2 == 0 && e.Y2 == 0 && e.Z1 == 0 && e.Z2 == 0) return true;
    if (e.Kind == ekCircle) return e.X1 == e.X2 || e.Y1 == e.Y2;
    if (e.Kind == ekArc || e.Kind == ekEllipticalArc || e.Kind == ekEllipse) return e.X2 == 0;
    return false;
}

void writeLine(DxfWriter& w, const TDrawEntity& e) {
    if (e.X1 == e.X2 && e.Y1 == e.Y2 && e.Z1 == e.Z2) return;
    const double s = w.groupScale[e.Group & 15];
    w.start("LINE", e);
    w.point(e, e.X1, e.Y1);
    w.fixed(" 30", -double(e.Z1) * s);
    w.fixed(" 11", w.x(e.X2, e.Group));
    w.fixed(" 21", w.y(e.Y2, e.Group));
    w.fixed(" 31", -double(e.Z2) * s);
}

void writeCircle(DxfWriter& w, const TDrawEntity& e) {
    const double s = w.groupScale[e.Group & 15];
    w.start("CIRCLE", e);
    w.fixed(" 10", (double(e.X1) + e.X2) / 2 * s);
    w.fixed(" 20", w.top - (double(e.Y1) + e.Y2) / 2 * s);
    w.fixed(" 30", 0);
    // The radius comes from the box's width alone.
    w.fixed(" 40", std::fabs(double(e.X2) - e.X1) / 2 * s);
}

void writeArc(DxfWriter& w, const TDrawEntity& e) {
    if (!(e.X2 > 0)) return;
    w.start("ARC", e);
    w.point(e, e.X1, e.Y1);
    w.fixed(" 30", 0);
    w.fixed(" 40", double(e.X2) * w.groupScale[e.Group & 15]);
    w.fixed(" 50", e.Z1);
    w.fixed(" 51", e.Z2);
}

// A small circle at a stored point, half a millimetre on paper, in fixed attributes.
void writeMark(DxfWriter& w, const TDrawEntity& e, float px, float py) {
    w.start("CIRCLE", e, false);
    w.pair("  6", "CONTINUOUS");
    w.pair(" 62", "    8");
    w.point(e, px, py);
    w.fixed(" 30", 0);
    w.fixed(" 40", w.scale / 2);
}

void writeDimension(DxfWriter& w, const TDrawEntity& drawn) {
    if (drawn.X1 == drawn.X2 && drawn.Y1 == drawn.Y2) return;
    // The value the screen shows, whatever text the record keeps; one never
    // drawn gets the place a draw would give it.
    const TDrawEntity e = ExportMeasured(drawn);
    const double s = w.groupScale[e.Group & 15];
    w.start("LINE", e, false);
    w.pair("  6", "CONTINUOUS");
    w.pair(" 62", "    3");
    w.point(e, e.X1, e.Y1);
    w.fixed(" 30", 0);
    w.fixed(" 11", w.x(e.X2, e.Group));
    w.fixed(" 21", w.y(e.Y2, e.Group));
    w.fixed(" 31", 0);
    writeMark(w, e, e.X1, e.Y1);
    writeMark(w, e, e.X2, e.Y2);
    w.start("TEXT", e, false);
    w.fixed(" 10", double(e.Z1) * s);
    w.fixed(" 20", w.top - double(e.Z2) * s);
    w.fixed(" 30", 0);
    w.fixed(" 40", double(e.LineType) * s * 72 / 96);
    w.pair(" 50", std::to_string(e.Pattern));
    w.pair(" 62", "    2");
    w.pair("  1", DimensionValueFor(e, e.Pattern));
}

// Leading and trailing blanks and control characters go.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
    return s;
}

void writeText(DxfWriter& w, const TDrawEntity& e) {
    const double s = w.groupScale[e.Group & 15], a = e.Pattern * degree;
    const double size = e.LineType / 10.0;
    // The reference corner moves by an eighth of the size, turned with the text.
    const double d = e.LineType * s * 12 / 96 / 10;
    const bool vertical = e.PolyIndex == -1;
    w.start("TEXT", e, false);
    w.fixed(" 10", double(e.X1) * s + d * (std::cos(a) + std::sin(a)));
    w.fixed(" 20", w.top - (double(e.Y1) * s + d * (std::sin(a) - std::cos(a))));
    w.fixed(" 30", 0);
    w.fixed(" 40", size * s * 72 / 96);
    // A text of size 0 has no width to compare with: normal width.
    if (e.FillColour != 0 && e.LineType != 0) w.fixed(" 41", (e.FillColour / 10.0) / size);
    else w.pair(" 41", "1");
    w.pair(" 50", std::to_string(vertical ? int64_t(e.Pattern) + 90 : int64_t(e.Pattern)));
    w.pair(" 62", DxfColourText(e.Colour));
    w.pair("  1", DxfValueText(trimmed(e.Text)));
    w.pair("  7", vertical ? "TATEGAKI" : "STANDARD");
}

// The stored point of parameter angle t on an ellipse turned by r degrees.
struct Stored {
    double x, y;
};
Stored ellipsePoint(const TDrawEntity& e, double t, double r) {
    const double a = e.X2, k = e.Y2;
    const double px = a * std::cos(t * degree), py = a * k * std::sin(t * degree);
    const double c = std::cos(r * degree), sn = std::sin(r * degree);
    return {e.X1 + (px * c - py * sn), e.Y1 - (px * sn + py * c)};
}

void writeChord(DxfWriter& w, const TDrawEntity& e, Stored p, Stored q) {
    const double s = w.groupScale[e.Group & 15];
    w.start("LINE", e);
    w.fixed(" 10", p.x * s);
    w.fixed(" 20", w.top - p.y * s);
    w.fixed(" 30", 0);
    w.fixed(" 11", q.x * s);
    w.fixed(" 21", w.top - q.y * s);
    w.fixed(" 31", 0);
}

// Chords of one degree of parameter angle from `from` over `span`, the last
// one shorter when the span is not whole.
void writeChords(DxfWriter& w, const TDrawEntity& e, double from, double span, double turn) {
    const double whole = std::floor(span);
    const int n = int(whole);
    Stored p = ellipsePoint(e, from, turn);
    for (int i = 0; i < n; ++i) {
        const Stored q = ellipsePoint(e, from + i + 1, turn);
        writeChord(w, e, p, q);
        p = q;
    }
    if (span > whole) writeChord(w, e, p, ellipsePoint(e, from + span, turn));
}

void writeEllipticalArc(DxfWriter& w, const TDrawEntity& e) {
    if (e.X2 == 0 || e.Y2 == 0) return;
    // An arc that passes 0 degrees runs on to its end plus 360; the entity keeps its angles.
    double span = double(e.Z2) - e.Z1;
    if (e.Z1 > e.Z2) span += 360;
    writeChords(w, e, e.Z1, span, e.Pattern / 1000.0);
}

void writeEllipse(DxfWriter& w, const TDrawEntity& e) {
    if (e.X2 == 0 || e.Y2 == 0) return;
    writeChords(w, e, 0, 360, e.Z1);
}

}  // namespace

std::string_view DxfColourText(TColor colour) {
    switch (colour) {
    case 0x000080: return "    9";
    case 0x0000F7: return "    1";
    case 0x008000: return "    3";
    case 0x008080: return "    2";
    case 0x00FF00: return "   94";
    case 0x00FFFF: return "   62";
    case 0x4080FF: return "   11";
    case 0x800000: return "    5";
    case 0x800080: return "    6";
    case 0x808000: return "    4";
    case 0x808080: return "    8";
    case 0xFF0000: return "    5";
    case 0xFF00FF: return "    6";
    case 0xFFFF00: return "    4";
    default: return "    7";   // black, pure red and every other colour
    }
}

std::string_view DxfLineTypeName(int32_t lineType) {
    switch (lineType) {
    case 2: return "DASHED2";
    case 3: return "DOT";
    case 4: return "CENTER2";
    case 5: return "PHANTOM2";
    default: return "CONTINUOUS";
    }
}

void DxfWriter::start(std::string_view type, const TDrawEntity& e, bool lineTypeAndColour) {
    pair("  0", type);
    pair("  8", layerText[size_t((e.Group & 15) * 16 + (e.Layer & 15) + 1)]);
    if (!lineTypeAndColour) return;
    pair("  6", DxfLineTypeName(e.LineType));
    pair(" 62", DxfColourText(e.Colour));
}

bool DxfWritten(const DxfWriter& w, const TDrawEntity& e) {
    // Records without a pen are the faces of closed figures and ellipses, whose outline is written already.
    return EntitySaved(e, w.d) && !IsAuxiliaryLine(e) && e.Colour != clWhite && e.Colour != clNone &&
           !degenerate(e);
}

bool DxfPolylinePiece(const DxfWriter& w, const TDrawEntity& e) {
    return w.polylines && (e.Kind == ekLine || e.Kind == ekArc) && (e.PolyIndex != 0 || e.FillColour != 0);
}

void WriteDxfEntities(DxfWriter& w) {
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[w.d])) {
        if (!DxfWritten(w, e)) continue;
        if (DxfPolylinePiece(w, e)) {
            WriteDxfPolylineEdge(w, e);
            continue;
        }
        switch (e.Kind) {
        case ekLine: writeLine(w, e); break;
        case ekCircle: writeCircle(w, e); break;
        case ekArc: writeArc(w, e); break;
        case ekPoint: writeMark(w, e, e.X1, e.Y1); break;
        case ekDimension: writeDimension(w, e); break;
        case ekText:
        case ekOldText: writeText(w, e); break;
        case ekEllipticalArc: writeEllipticalArc(w, e); break;
        case ekEllipse: writeEllipse(w, e); break;
        default: break;   // OLE frames, sectors, filled shapes: no DXF form
        }
    }
}
