// The JWW writer's frame: the counting pass, the header with its group
// table, the names, the settings block and the record count, then the
// records and the end; the whole file is made in memory and saved at once.
#include "exchange/jww/jww_write.h"

#include <cmath>
#include <vector>
#include "platform/files.h"
#include "platform/sjis.h"
#include "exchange/no_pen.h"
#include "store/drawings.h"

namespace {

// The header states this version, and jww_write_records.cpp puts its own Schema constant into
// every class introduction, so the two have to change together.
constexpr uint16_t Schema = 230;

// A header name: its CP932 bytes and a zero, both counted by the length
// byte. A length byte of 255 would announce the long form, so a name keeps
// at most 253 bytes.
void headerName(JwwArchiveOut& a, const std::string& utf8) {
    // The cut comes before the length is taken, so the length byte is at most 253 + 1 = 254. An
    // empty name becomes length 1 and the zero.
    const std::string sjis = SjisCutBytes(Utf8ToSjis(utf8), 253);
    a.u8(uint8_t(sjis.size() + 1));
    a.raw(sjis);
    a.u8(0);
}

// The values are positional and carry no marks, so adding or dropping one shifts everything after
// it, down to the record count. Paper code and names come from slot d; scale, paper size and group
// scales come from the context.
void header(JwwArchiveOut& a, uint8_t d, const FileContext& c) {
    const long double u = c.Scale, w = c.PaperWidth, h = c.PaperHeight;
    a.raw("JwwData.");
    a.u32(Schema);
    a.string("From Qelvra");
    a.u32(JwwPaperCode(DrawingPaperWidth[d]));
    a.u32(0);
    for (int g = 0; g < 16; ++g) {
        a.u32(g == 0 ? 3 : 2);
        a.u32(0);
        // The same quotient that q() divides coordinates by, so header and records agree: Scale
        // 100 with a group scale of 2 gives 50.
        a.f64(double(u / c.Write.GroupScales[g]));
        a.u32(0);
        for (int l = 0; l < 16; ++l) {
            a.u32(l == 0 ? 3 : 2);
            a.u32(0);
        }
    }
    for (int i = 0; i < 14 + 5 + 1 + 1; ++i) a.u32(0);
    for (double v : {0.0, 0.0, 1.0}) a.f64(v);
    a.u32(0);
    a.u32(0);
    for (double v : {15.0, 5.0, 5.0}) a.f64(v);
    // Coordinates count from the sheet's centre, so a 420 wide paper gives -210 here.
    a.f64(double(-w / 2));
    a.f64(double(-h / 2));
    // Names carry no index; their place in this order, layers group by group and then the groups,
    // ties each to its owner.
    for (const auto& group : DrawingLayerNames[d])
        for (const std::string& name : group) headerName(a, name);
    for (const std::string& name : DrawingGroupNames[d]) headerName(a, name);
}

// Apart from the paper size multiplied by the scale, everything here is constant and independent
// of the drawing.
void settings(JwwArchiveOut& a, const FileContext& c) {
    const long double u = c.Scale, w = c.PaperWidth, h = c.PaperHeight;
    a.f64(1.5);
    a.f64(36.0);
    a.u32(0);
    a.f64(0.0);
    a.u32(0);
    for (double v : {1.0, 0.0, 0.0, 1.0, 0.0, 0.0}) a.f64(v);
    for (int i = 0; i < 4; ++i)
        for (double v : {1.0, 0.0, 0.0}) a.f64(v);
    for (int i = 0; i < 10; ++i) a.f64(1.0);
    a.f64(0.0);
    static constexpr uint32_t pens[10] = {0xFFFFFF, 0xC0C000, 0x000000, 0x00C000, 0x00C0C0,
                                          0xC000C0, 0xFF0000, 0x808000, 0x8000FF, 0xC0C0C0};
    for (uint32_t pen : pens) {
        a.u32(pen);
        a.u32(1);
    }
    for (uint32_t pen = 0; pen < 10; ++pen) {
        a.u32(pen);
        a.u32(1);
        a.f64(3.0);
    }
    static constexpr uint32_t lineTypes[8][2] = {{0x66CCCCCC, 4},  {0x3C3C3C3C, 8},  {0x3F3F3F3F, 8},
                                                 {0x33FF33FF, 16}, {0x33FFFFFF, 32}, {0x24FF24FF, 16},
                                                 {0x24FFFFFF, 32}, {0x22222222, 4}};
    for (const auto& t : lineTypes) {
        a.u32(t[0]);
        a.u32(t[1]);
        a.u32(1);
        a.u32(10);
    }
    for (int i = 0; i < 5 * 5 + 4 * 4; ++i) a.u32(1);
    for (int i = 0; i < 11; ++i) a.u32(0);
    a.u32(10);
    for (int i = 0; i < 4; ++i) a.u32(0);
    for (int i = 0; i < 5; ++i) a.f64(0.0);
    // Paper size in drawing units: 420 wide at scale 100 gives 42000.
    a.f64(double(w * u));
    a.f64(double(w * u));
    a.f64(double(h * u));
    a.f64(4.0);
    a.u32(1);
    a.u32(1);
    static constexpr double textSizes[10] = {2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0};
    for (int t = 0; t < 10; ++t) {
        a.f64(textSizes[t]);
        a.f64(textSizes[t]);
        a.f64(0.0);
        // Integer division pairs the sizes: the first two get 1, the next two 2, and the last two
        // 5.
        a.u32(uint32_t(t / 2 + 1));
    }
    for (double v : {2.5, 2.5, 0.0}) a.f64(v);
    a.u32(1);
    a.u32(1);
    a.f64(1.0);
    a.f64(1.0);
    a.u32(0);
    for (double v : {-1.0, 0.0, 1.0, -1.0, 0.0, 1.0}) a.f64(v);
}

// Every division the file needs has a divisor that is a finite number other than 0.
bool usable(const FileContext& c) {
    // NaN compares unequal to 0, so the finite test is what refuses it. Negative values pass.
    auto fine = [](float v) { return std::isfinite(v) && v != 0; };
    if (!fine(c.Scale) || !fine(c.PaperWidth) || !fine(c.PaperHeight)) return false;
    // Groups without entities are tested too, because the header divides by every group's scale.
    for (float s : c.Write.GroupScales)
        if (!fine(s)) return false;
    return true;
}

}  // namespace

uint32_t JwwPaperCode(float paperWidth) {
    // The limits lie a little below the sheet widths, so 841 gives 1, 420 gives 3 and 297 gives 4.
    // A width under 292, or NaN, which fails every comparison, falls through to 3.
    const double w = std::nearbyint(double(paperWidth));
    if (w >= 1175) return 0;
    if (w >= 835) return 1;
    if (w >= 589) return 2;
    if (w >= 415) return 3;
    if (w >= 292) return 4;
    return 3;
}

JwwRecordCounts JwwRecordsOf(const TDrawEntity& e, int32_t drawingStep) {
    JwwRecordCounts n;
    if (e.Step < 1 || e.Step > drawingStep || e.Colour == TColor(0xFFFFFF)) return n;
    // A filled circle, ellipse or sector is a solid; its pen, where it
    // draws one apart from the fill, an arc besides.
    const bool round = e.Kind == ekCircle || e.Kind == ekEllipse || e.Kind == ekSector;
    // This comes before the DrawsNoLine test so that a filled shape without a pen still gives its
    // solid.
    if (round && e.PolyIndex == 0 && e.BrushStyle == 1) {
        n.solids = 1;
        n.arcs = e.Kind != ekSector && !DrawsNoLine(e) && e.Colour != TColor(e.FillColour);
        return n;
    }
    if (DrawsNoLine(e)) return n;
    switch (e.Kind) {
    case ekLine: n.lines = 1; break;
    case ekDimension: n.lines = 1, n.texts = 1, n.points = 2; break;
    case ekCircle: case ekArc: case ekEllipticalArc: case ekEllipse: n.arcs = 1; break;
    case ekText: n.texts = 1; break;
    case ekPoint: n.points = 1; break;
    default: break;
    }
    return n;
}

namespace {
// An edge's pen shows apart from its figure's fill.
bool penApart(const TDrawEntity& e) { return !DrawsNoLine(e) && e.Colour != TColor(e.FillColour); }
}  // namespace

JwwRecordCounts JwwRecordOut::recordsOf(const TDrawEntity& e, int32_t drawingStep) const {
    // The key is the entity's address, so the entity must be the one in the list, not a copy, and
    // findFigureSolids must have run. An edge found with all counts 0 gives nothing; it does not
    // fall back to JwwRecordsOf.
    const auto it = figureEdges.find(&e);
    return it == figureEdges.end() ? JwwRecordsOf(e, drawingStep) : it->second;
}

// Edges of a figure stand next to each other in the list, numbered -1, -2 and so on in PolyIndex,
// with the closing edge holding the positive count: a triangle is -1, -2, 3. Any entity that does
// not qualify ends the run. Edges of a rejected run stay out of the maps and are written as plain
// entities.
void JwwRecordOut::findFigureSolids(TDList* entities, int32_t drawingStep) {
    std::vector<const TDrawEntity*> edges;
    for (const TDrawEntity& e : EntitiesOf(entities)) {
        const bool live = e.Step >= 1 && e.Step <= drawingStep && e.Colour != TColor(0xFFFFFF);
        if (!live || (e.Kind != ekLine && e.Kind != ekArc) || e.PolyIndex == 0 || e.BrushStyle != 1 || e.Pattern != 0) {
            edges.clear();
            continue;
        }
        if (e.PolyIndex == -1) edges.clear();
        edges.push_back(&e);
        if (e.PolyIndex < 0) continue;
        const size_t n = edges.size();
        bool whole = e.PolyIndex == int32_t(n);
        for (size_t i = 0; i < n; ++i) {
            whole = whole && edges[i]->Group == e.Group && (i + 1 == n || edges[i]->PolyIndex == -int32_t(i + 1));
            // An arc is accepted solely as the first of two edges and with Y2 of 1; every other
            // edge must be a line.
            whole = whole && (edges[i]->Kind == ekLine || (i == 0 && n == 2 && edges[i]->Y2 == 1));
        }
        if (whole && (n == 2 ? edges[0]->Kind == ekArc : n == 3 || n == 4)) {
            for (const TDrawEntity* x : edges) {
                JwwRecordCounts c;
                if (penApart(*x)) (x->Kind == ekArc ? c.arcs : c.lines) = 1;
                figureEdges[x] = c;
            }
            // Set after the loop, which assigns whole count sets and would wipe it. The closing
            // edge can thus give both a pen line and the solid.
            figureEdges[&e].solids = 1;
            figures[&e] = edges;
        }
        edges.clear();
    }
}

std::optional<std::string> WriteJwwDrawing(uint8_t d, const FileContext& context) {
    if (!usable(context)) return std::nullopt;
    JwwArchiveOut a;
    // Filled in member order, with empty counts and maps. It refers to the buffer and the context,
    // so both must outlive it.
    JwwRecordOut w{a, context, {}, context.Scale, context.PaperWidth, context.PaperHeight, {}, {}};
    TDList* entities = DrawingEntities[d];
    w.findFigureSolids(entities, DrawingStep[d]);
    // Totals are needed before any record is written: the record count precedes the records, and
    // the class indices are computed from them.
    for (const TDrawEntity& e : EntitiesOf(entities)) {
        const JwwRecordCounts n = w.recordsOf(e, DrawingStep[d]);
        w.counts.lines += n.lines, w.counts.arcs += n.arcs, w.counts.texts += n.texts, w.counts.points += n.points;
        w.counts.solids += n.solids;
    }
    const JwwRecordCounts& n = w.counts;
    // An estimate that spares reallocations and has no effect on the content. A line's 47 bytes
    // are its tag, a 13 byte prefix and four 8 byte coordinates.
    a.bytes().reserve(5000 + size_t(n.lines) * 47 + size_t(n.arcs) * 75 + size_t(n.texts) * 120 + size_t(n.points) * 35 +
                      size_t(n.solids) * 79);
    header(a, d, context);
    settings(a, context);
    a.count(w.counts.lines + w.counts.arcs + w.counts.texts + w.counts.points + w.counts.solids);
    WriteJwwRecords(w, entities, DrawingStep[d]);
    a.u16(0);
    return std::move(a.bytes());
}

FileResult SaveJwwFile(uint8_t slot, const std::string& path, const FileContext& context) {
    FileResult result;
    std::optional<std::string> bytes;
    // The range is tested before the slot indexes the array. A bad slot, an unusable scale and a
    // failed write all end in the same message.
    if (slot >= 1 && slot <= BatchSlot && DrawingEntities[slot]) bytes = WriteJwwDrawing(slot, context);
    result.Ok = bytes && AtomicWriteFile(path, *bytes);
    if (result.Ok) result.Status = "保存しました";
    else result.Message = SaveFailedMessage();
    return result;
}
