// The JWW writer's records: the prefix they all begin with, the colour and
// line type maps, and the line, arc, text and point records, each class
// after its introduction and every later record after its class's tag.
#include <algorithm>
#include <cmath>
#include "exchange/jww/jww_write.h"
#include "platform/sjis.h"
#include "render/dimensions.h"

namespace {

// Goes into each class introduction and has to equal the version the header writes in
// jww_write.cpp.
constexpr uint16_t Schema = 230;
constexpr long double Pi = 3.141592653589793238462643383279502884L;
constexpr long double Degree = Pi / 180;

// The font names as the file spells them, in CP932.
const std::string& minchoName() {
    // Converted on the first call and kept for later texts.
    static const std::string name = Utf8ToSjis("ＭＳ 明朝");
    return name;
}
const std::string& gothicName() {
    static const std::string name = Utf8ToSjis("ＭＳ ゴシック");
    return name;
}

// A text's characters up to the first zero, in CP932.
std::string textBytes(const std::string& utf8) { return Utf8ToSjis(std::string_view(utf8).substr(0, utf8.find('\0'))); }

// One section: the introduction before the first record, the tag before every later one.
template <typename Wanted, typename Record>
void section(JwwRecordOut& w, TDList* entities, int32_t step, uint32_t count, std::string_view name,
             uint32_t index, Wanted wanted, Record record) {
    // A class without records gets no introduction and takes no archive index, which the index
    // sums in WriteJwwRecords rely on.
    if (count == 0) return;
    w.out.declareClass(Schema, name);
    bool first = true;
    for (const TDrawEntity& e : EntitiesOf(entities)) {
        // Asks recordsOf again, as the counting pass did, so the records written match the count
        // in the file as long as the list is unchanged in between.
        const uint32_t n = wanted(w.recordsOf(e, step));
        for (uint32_t i = 0; i < n; ++i) {
            // The introduction already stands before the first record, so a tag there would be one
            // too many.
            if (!first) w.out.classTag(index);
            first = false;
            record(e, i);
        }
    }
}

}  // namespace

uint16_t JwwPenOfColour(TColor c) {
    // The match is exact and the position plus one is the pen number: 0x000000 gives 2, while a
    // colour outside the table gives 4.
    static constexpr TColor pens[9] = {0x808000, 0x000000, 0x008000, 0x008080, 0x800080,
                                       0xFF0000, 0xFFFF00, 0xFF00FF, 0x808080};
    for (uint16_t i = 0; i < 9; ++i)
        if (pens[i] == c) return uint16_t(i + 1);
    return 4;
}

uint8_t JwwLineTypeNumber(int32_t lineType) {
    // Types 2 and 3 change places, and a type not listed is written as 1.
    switch (lineType) {
    case 2: return 3;
    case 3: return 2;
    case 4: return 5;
    case 5: return 7;
    case 13: return 9;
    default: return 1;
    }
}

// These 13 bytes open every record. Solids pass colour code 10, which is not a pen number from
// JwwPenOfColour.
void JwwRecordOut::prefix(const TDrawEntity& e, uint8_t lineType, uint16_t colour, uint16_t flags) {
    out.u32(0);
    out.u8(lineType);
    out.u16(colour);
    out.u16(e.Layer);
    out.u16(e.Group);
    out.u16(flags);
}

void JwwRecordOut::lineRecord(const TDrawEntity& e) {
    prefix(e, JwwLineTypeNumber(e.LineType), JwwPenOfColour(e.Colour), 0);
    out.f64(x(e, e.X1));
    out.f64(y(e, e.Y1));
    out.f64(x(e, e.X2));
    out.f64(y(e, e.Y2));
}

void JwwRecordOut::arcRecord(const TDrawEntity& e) {
    prefix(e, JwwLineTypeNumber(e.LineType), JwwPenOfColour(e.Colour), 0);
    // Centre in X1, Y1 and radius in X2 hold for every kind here but the circle, which replaces
    // them.
    long double cx = e.X1, cy = e.Y1, r = e.X2, start = 0, sweep = 0, tilt = 0, flat = 1;
    uint32_t whole = 0;
    switch (e.Kind) {
    case ekCircle:
        // A circle is stored by two opposite points: X1 = 10 and X2 = 30 give centre 20 and radius
        // 10. Widening before the sum keeps it from being rounded to float.
        cx = ((long double)e.X1 + e.X2) / 2, cy = ((long double)e.Y1 + e.Y2) / 2;
        r = std::fabs((long double)e.X1 - e.X2) / 2;
        sweep = 2 * Pi;
        break;
    case ekArc:
        start = e.Z1 * Degree, sweep = ((long double)e.Z2 - e.Z1) * Degree;
        break;
    case ekEllipticalArc:
        start = e.Z1 * Degree, sweep = ((long double)e.Z2 - e.Z1) * Degree;
        // Pattern holds thousandths of a degree here, so 45000 is a tilt of 45 degrees; in texts
        // it holds whole degrees.
        tilt = e.Pattern / 1000.0L * Degree, flat = e.Y2;
        break;
    default:   // ellipse
        // An ellipse keeps its tilt in Z1, where the arcs keep their start angle. It goes out with
        // a sweep of pi and the closing word set to 1.
        sweep = Pi, tilt = e.Z1 * Degree, flat = e.Y2, whole = 1;
        break;
    }
    out.f64(x(e, cx));
    out.f64(y(e, cy));
    out.f64(length(e, r));
    for (long double v : {start, sweep, tilt, flat}) out.f64(double(v));
    out.u32(whole);
}

void JwwRecordOut::textRecord(const TDrawEntity& e) {
    prefix(e, 0, JwwPenOfColour(e.Colour), e.PolyIndex < 0 ? 0x20 : 0);
    const long double a = e.Pattern * Degree, g = q(e.Group);
    out.f64(x(e, e.X1));
    out.f64(y(e, e.Y1));
    // The angle is negated because drawing y runs down, and y() turns it up again. With Pattern 90
    // and Z1 20 the end lies at Y1 - 20, which is above the start on paper.
    out.f64(x(e, e.X1 + std::cos(-a) * e.Z1));
    out.f64(y(e, e.Y1 + std::sin(-a) * e.Z1));
    // The italic digit is tested first, so a style of 0x1001 is written as 10000, not 20000.
    out.i32((e.BrushStyle >> 12) == 1 ? 10000 : (e.BrushStyle & 0x0F) == 1 ? 20000 : 0);
    out.f64(double(e.FillColour / g / 10 * 0.85L));
    // Text sizes are kept in tenths of a drawing unit: a LineType of 3000 at 100 units per
    // millimetre is 3 mm.
    out.f64(double(e.LineType / g / 10));
    out.f64(0.0);
    out.f64(double(e.Pattern));
    const auto& fonts = context.Read.InstalledFonts;
    // The index is checked against the list before use; one beyond it gives the gothic name.
    const bool mincho = e.Width < fonts.size() && fonts[e.Width].find("明朝") != std::string::npos;
    out.string(mincho ? minchoName() : gothicName());
    out.string(textBytes(e.Text));
}

void JwwRecordOut::dimensionTextRecord(const TDrawEntity& drawn) {
    // Placing the value may alter the entity, so it works on a copy and the drawing stays as it
    // was. It has to come before the coordinates are read.
    TDrawEntity e = drawn;
    PlaceUndrawnDimensionValue(e);
    prefix(e, 0, JwwPenOfColour(e.Colour), e.PolyIndex < 0 ? 0x20 : 0);
    const long double a = e.Pattern * Degree, g = q(e.Group);
    const long double sx = x(e, e.Z1), sy = y(e, e.Z2);
    // Ends that round to the same whole number count as aligned: X1 = 10.2 and X2 = 9.8 both give
    // 10, and the text's end keeps the start's x.
    const long double ex = std::nearbyint(e.X1) == std::nearbyint(e.X2) ? sx : sx + 5 + std::cos(a) * e.LineType;
    const long double ey = std::nearbyint(e.Y1) == std::nearbyint(e.Y2) ? sy : sy - 5 + std::sin(a) * e.LineType;
    for (long double v : {sx, sy, ex, ey}) out.f64(double(v));
    out.i32(0);
    // A dimension's LineType is in whole drawing units, so it is not divided by 10 as a text's is.
    out.f64(double(e.LineType / g));
    out.f64(double(e.LineType / g));
    out.f64(0.0);
    out.f64(double(e.Pattern));
    out.string(gothicName());
    out.string(DimensionValueFor(e, e.Pattern));
}

void JwwRecordOut::pointRecord(const TDrawEntity& e, float px, float py) {
    prefix(e, 0, 0, 0);
    out.f64(x(e, px));
    out.f64(y(e, py));
    out.u32(0);
}

void JwwRecordOut::roundSolidRecord(const TDrawEntity& e) {
    // Colour code 10: the exact fill colour follows the eight numbers.
    prefix(e, JwwRoundSolidLineType, 10, 0);
    // These defaults describe a full round; each kind below replaces what differs. JwwRecordsOf
    // gives solids to circles, ellipses and sectors, so the last branch is the sector's.
    long double cx = e.X1, cy = e.Y1, r = std::fabs((long double)e.X2), flat = 1, tilt = 0, start = 0, sweep = 2 * Pi;
    long double mode = 0;
    if (e.Kind == ekCircle) {
        cx = ((long double)e.X1 + e.X2) / 2, cy = ((long double)e.Y1 + e.Y2) / 2;
        r = std::fabs((long double)e.X1 - e.X2) / 2;
    } else if (e.Kind == ekEllipse) {
        flat = e.Y2, tilt = e.Z1 * Degree;
    } else {
        // Brings the sweep above 0 and up to 360: from 350 to 10 the remainder is -340, which
        // becomes 20. Equal angles give 0 and so a full turn.
        long double span = std::fmod((long double)e.Z2 - e.Z1, 360.0L);
        if (span <= 0) span += 360;
        start = e.Z1 * Degree, sweep = span * Degree, mode = JwwSectorSolidMode;
    }
    out.f64(x(e, cx));
    out.f64(y(e, cy));
    out.f64(length(e, r));
    for (long double v : {flat, tilt, start, sweep, mode}) out.f64(double(v));
    out.u32(uint32_t(e.FillColour) & 0xFFFFFF);
}

void JwwRecordOut::figureSolidRecord(const TDrawEntity& e) {
    // at() throws for an entity that is not a closing edge, so callers look it up in figures
    // first.
    const std::vector<const TDrawEntity*>& edges = figures.at(&e);
    const size_t n = edges.size();
    prefix(e, n == 2 ? JwwRoundSolidLineType : JwwLineTypeNumber(e.LineType), 10, 0);
    if (n == 2) {
        // An arc run forward and the chord back to its start.
        const TDrawEntity& arc = *edges[0];
        long double span = std::fmod((long double)arc.Z2 - arc.Z1, 360.0L);
        if (span <= 0) span += 360;
        out.f64(x(arc, arc.X1));
        out.f64(y(arc, arc.Y1));
        out.f64(length(arc, std::fabs((long double)arc.X2)));
        // Flatness 1, no tilt, start, sweep, and mode 0, where a sector has JwwSectorSolidMode.
        for (long double v : {1.0L, 0.0L, arc.Z1 * Degree, span * Degree, 0.0L}) out.f64(double(v));
    } else {
        // A triangle's fourth corner is its third.
        for (size_t i = 0; i < 4; ++i) {
            // Each edge adds its start point alone, so the corners are right when every edge
            // begins where the one before ended.
            const TDrawEntity& k = *edges[std::min(i, n - 1)];
            out.f64(x(k, k.X1));
            out.f64(y(k, k.Y1));
        }
    }
    // The closing edge's fill colour stands for the whole figure, masked to its low 24 bits.
    out.u32(uint32_t(e.FillColour) & 0xFFFFFF);
}

void WriteJwwRecords(JwwRecordOut& w, TDList* entities, int32_t step) {
    const JwwRecordCounts& n = w.counts;
    // Archive indices start at 1, and each introduced class and each record takes one. With 3
    // lines, 2 arcs and 1 text, the line class is 1 and its records 2 to 4, the arc class is 5
    // with 6 and 7, and the text class is 1 + 3 + 2 + 2 = 8. The sections must therefore stay in
    // this order.
    const uint32_t used = (n.lines > 0) + (n.arcs > 0), usedWithTexts = used + (n.texts > 0);
    const uint32_t usedWithPoints = usedWithTexts + (n.points > 0);
    section(w, entities, step, n.lines, "CDataSen", 1, [](const JwwRecordCounts& c) { return c.lines; },
            [&](const TDrawEntity& e, uint32_t) { w.lineRecord(e); });
    section(w, entities, step, n.arcs, "CDataEnko", n.lines == 0 ? 1 : n.lines + 2,
            [](const JwwRecordCounts& c) { return c.arcs; }, [&](const TDrawEntity& e, uint32_t) { w.arcRecord(e); });
    section(w, entities, step, n.texts, "CDataMoji", 1 + n.lines + n.arcs + used,
            [](const JwwRecordCounts& c) { return c.texts; }, [&](const TDrawEntity& e, uint32_t) {
                if (e.Kind == ekDimension) w.dimensionTextRecord(e);
                else w.textRecord(e);
            });
    section(w, entities, step, n.points, "CDataTen", 1 + n.lines + n.arcs + n.texts + usedWithTexts,
            [](const JwwRecordCounts& c) { return c.points; }, [&](const TDrawEntity& e, uint32_t i) {
                // A dimension gives two points, one at each end; a point entity gives one and
                // never reaches the second case.
                if (i == 0) w.pointRecord(e, e.X1, e.Y1);
                else w.pointRecord(e, e.X2, e.Y2);
            });
    section(w, entities, step, n.solids, "CDataSolid", 1 + n.lines + n.arcs + n.texts + n.points + usedWithPoints,
            [](const JwwRecordCounts& c) { return c.solids; },
            [&](const TDrawEntity& e, uint32_t) {
                // Figures are recognised by their closing edge, whose kind is a line and which
                // roundSolidRecord would misread as a sector.
                if (w.figures.count(&e)) w.figureSolidRecord(e);
                else w.roundSolidRecord(e);
            });
}
