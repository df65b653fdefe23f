// The JWC writer's frame: the count pass, the three text blocks, the fixed
// tables, the group-scale and visibility tables, the line and arc records;
// then the texts, points and names, and last the heap locator at 600.
#include "exchange/jwc/jwc_write.h"

#include <cmath>
#include <cstdio>
#include "exchange/jww/jww_write.h"
#include "platform/files.h"
#include "exchange/no_pen.h"
#include "store/drawings.h"

namespace {

constexpr int64_t MostRecords = 0xFFFF;
constexpr uint16_t Round = 10000;   // the flatness of a circle or arc

// Writes the value in the machine's own byte order and width, so the caller must pass the exact
// type the file holds.
template <typename T> void put(std::string& out, T v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

bool allZero(const TDrawEntity& e) {
    return e.X1 == 0 && e.Y1 == 0 && e.X2 == 0 && e.Y2 == 0 && e.Z1 == 0 && e.Z2 == 0;
}

bool degenerate(const TDrawEntity& e) {
    if (allZero(e)) return true;
    // A circle is held by its box, an arc or ellipse by its radius in X2, so each has its own test
    // for having no size. A line of no length stays unless all its coordinates are 0.
    if (e.Kind == ekCircle) return e.X1 == e.X2 || e.Y1 == e.Y2;
    if (e.Kind == ekArc || e.Kind == ekEllipticalArc || e.Kind == ekEllipse) return e.X2 == 0;
    return false;
}

uint8_t layerCode(const TDrawEntity& e) { return uint8_t((e.Group & 15) * 16 + (e.Layer & 15)); }

std::string settingsLine(const JwcRecordCounts& n, const FileContext& c) {
    std::string line;
    // The fields are four counts, five fixed values, the scale, a 0 and the paper; readHeader
    // takes numbers 1 to 4, 10 and 12. Ten lines, two arcs, three texts and no points at scale 100
    // begin "10,2,3,0,0,3,2,3,1,100,0," and the paper's code follows.
    for (int64_t count : {n.lines, n.arcs, n.texts, n.points}) line += std::to_string(count) + ",";
    line += "0,3,2,3,1," + std::to_string(int64_t(std::nearbyint(c.Scale))) + ",0,";
    line += std::to_string(JwcPaperCode(c.PaperWidth)) + ",";
    return line + std::string(JwcSettingsTail);
}

// The group-scale table: each group's own denominator. A group with no
// record written takes the nearest that fits; one that writes records and
// does not fit refuses the drawing, and `why` names it.
bool groupScales(std::string& out, const FileContext& c, const std::array<bool, 16>& used, std::string* why) {
    for (int g = 0; g < 16; ++g) {
        const long double k = g == 0 ? c.Scale : c.Scale / (long double)c.Write.GroupScales[size_t(g)];
        long double v = std::nearbyint(k);
        // Written as a negation so that a NaN fails too. A scale of 100 and a group scale of 2
        // give 50, which fits; 0.4 rounds to 0 and does not.
        if (!(v >= 1 && v <= 32767)) {
            if (used[size_t(g)]) {
                if (why) {
                    char scale[32];
                    std::snprintf(scale, sizeof scale, "%.6Lg", k);   // as precise as the group scale is kept
                    *why = "ページ" + std::to_string(g + 1) + "の縮尺 1/" + scale +
                           " はJWCファイルに書けません（1/1 から 1/32767 までの整数）。";
                }
                return false;
            }
            v = std::isnan(v) || v < 1 ? 1 : 32767;
        }
        put(out, int16_t(v));
    }
    return true;
}

void visibility(std::string& out, uint8_t d) {
    // Both copies are alike; readTables skips the first and takes the second.
    for (int copy = 0; copy < 2; ++copy) {
        for (int g = 0; g < 16; ++g) out += char(GroupVisible[d][g] != 0);
        for (int g = 0; g < 16; ++g)
            for (int l = 0; l < 16; ++l) out += char(LayerVisible[d][g][l] != 0);
    }
    out.append(16, char(1));
}

void lineRecord(JwcRecordOut& w, const TDrawEntity& e) {
    const JwcPaper& p = w.paper(e.Group);
    JwcLine r;
    r.x1 = float(p.fromX(e.X1)), r.y1 = float(p.fromY(e.Y1));
    r.x2 = float(p.fromX(e.X2)), r.y2 = float(p.fromY(e.Y2));
    // A dimension's line is written as type 1, whatever its own LineType.
    r.lineType = e.Kind == ekDimension ? 1 : JwcLineTypeCode(e.LineType);
    r.colour = JwcColourCode(e.Colour);
    r.layer = layerCode(e);
    JwcAppend(w.out, r);
}

// Angles below 0 are written a turn on, as the format holds no sign.
float turnOn(long double a, bool negative) { return float(negative ? a + 360 : a); }

// A NaN fails the comparison, so arcRecord refuses it as well.
bool fitsAngle(float a) { return a >= 0 && a < 65536; }

bool arcRecord(JwcRecordOut& w, const TDrawEntity& e) {
    const JwcPaper& p = w.paper(e.Group);
    JwcArc r;
    r.lineType = JwcLineTypeCode(e.LineType);
    r.colour = JwcColourCode(e.Colour);
    r.layer = layerCode(e);
    // A circle or a whole ellipse leaves this end in place and so is written as a full turn.
    r.end = JwcSplitAngle(360);
    float a = 0, b = 0, rotation = 0;
    long double flatness = Round;
    if (e.Kind == ekCircle) {
        r.x = float(p.fromX(((long double)e.X1 + e.X2) / 2)), r.y = float(p.fromY(((long double)e.Y1 + e.Y2) / 2));
        r.radius = float(p.fromLength(std::fabs((long double)e.X2 - e.X1) / 2));
    } else {
        r.x = float(p.fromX(e.X1)), r.y = float(p.fromY(e.Y1));
        r.radius = float(p.fromLength(e.Kind == ekArc ? (long double)e.X2 : std::fabs((long double)e.X2)));
        if (e.Kind != ekArc) flatness = std::nearbyint(std::fabs((long double)e.Y2) * Round);
        if (e.Kind == ekArc || e.Kind == ekEllipticalArc) {
            // Both angles turn together when either is below 0, which keeps the sweep: -10 to 10
            // becomes 350 to 370.
            const bool negative = e.Z1 < 0 || e.Z2 < 0;
            a = turnOn(e.Z1, negative), b = turnOn(e.Z2, negative);
            r.start = JwcSplitAngle(a), r.end = JwcSplitAngle(b);
        }
        if (e.Kind == ekEllipticalArc) rotation = turnOn(e.Pattern / 1000.0L, e.Pattern < 0);
        if (e.Kind == ekEllipse) rotation = turnOn(e.Z1, e.Z1 < 0);
        r.rotation = JwcSplitAngle(rotation);
    }
    // Tested before the cast to 16 bits, which would wrap, and before the record is appended. A
    // false here makes WriteJwcDrawing give up the whole file, not just this arc.
    if (!(flatness <= 0xFFFF) || !fitsAngle(a) || !fitsAngle(b) || !fitsAngle(rotation)) return false;
    r.flatness = uint16_t(flatness);
    JwcAppend(w.out, r);
    return true;
}

// The group scales are divisors in groupScales and denominator, so all of them must be above 0,
// those of empty groups too.
bool usable(const FileContext& c) {
    auto fine = [](float v) { return std::isfinite(v) && v > 0; };
    if (!fine(c.Scale) || !fine(c.PaperWidth) || !fine(c.PaperHeight)) return false;
    for (float s : c.Write.GroupScales)
        if (!fine(s)) return false;
    return true;
}

}  // namespace

// Asked again in the count pass and in each record walk, so it must give the same answer each
// time; otherwise the counts in the settings line would not match the records.
JwcRecordCounts JwcRecordsOf(const TDrawEntity& e, int32_t drawingStep) {
    if (degenerate(e)) return {};
    // Generated shadows are tagged; a text's characters are no tag.
    if (e.Kind != ekText && (e.Text == "kage" || e.Text == "inei")) return {};
    // Live, not white, and the same records a kind gives as in a JWW file.
    const JwwRecordCounts n = JwwRecordsOf(e, drawingStep);
    // A filled circle or ellipse, a solid in a JWW file, keeps its outline here.
    const bool outline = n.solids && e.Kind != ekSector && !DrawsNoLine(e);
    return {n.lines, outline ? 1 : n.arcs, n.texts, n.points};
}

int JwcTextTypeOf(long double h, long double t) {
    static constexpr long double bounds[] = {17.5, 22.5, 27.5, 32.5, 37.5, 42.5, 47.5, 55, 65, 75};
    // A height of 400 at denominator 100 gives 400 * 0.95 / 100 * 10 * 72 / 96 = 28.5, which
    // passes three bounds and so is type 4. A value equal to a bound takes the higher type.
    const long double p = (float(h * 0.95L) / t) * 10 * 72 / 96;
    int type = 1;
    for (long double bound : bounds)
        if (p >= bound) ++type;
    return type;
}

std::optional<std::string> WriteJwcDrawing(uint8_t d, const FileContext& context, std::string* why) {
    if (!usable(context)) return std::nullopt;
    std::string out;
    JwcRecordOut w{out, context, DrawingStep[d], {}};
    float paperWidth = 0, paperHeight = 0;
    JwcPaperOfCode(JwcPaperCode(context.PaperWidth), paperWidth, paperHeight);
    for (uint8_t g = 0; g < 16; ++g) w.papers[g] = JwcPaper(w.denominator(g), paperWidth, paperHeight);
    TDList* entities = DrawingEntities[d];
    std::array<bool, 16> used{};
    // Counting comes first, since the settings line near the file's start states the counts and
    // groupScales must know which groups write records.
    for (const TDrawEntity& e : EntitiesOf(entities)) {
        const JwcRecordCounts n = JwcRecordsOf(e, w.drawingStep);
        w.counts.lines += n.lines, w.counts.arcs += n.arcs, w.counts.texts += n.texts, w.counts.points += n.points;
        if (n.lines || n.arcs || n.texts || n.points) used[e.Group & 15] = true;
    }
    const JwcRecordCounts& n = w.counts;
    if (n.lines > MostRecords || n.arcs > MostRecords || n.texts > MostRecords || n.points > MostRecords)
        return std::nullopt;
    out.reserve(JwcOffsetsOf(false).lines + size_t(n.lines) * JwcLineSize + size_t(n.arcs) * JwcArcSize +
                size_t(n.texts) * (JwcTextSize + 16) + size_t(n.points) * JwcPointSize + JwcNamesSize);
    out += JwcTextBlock(JwcSignature);
    out += JwcTextBlock(settingsLine(n, context));
    out += JwcTextBlock(JwcBlock3);
    out.append(JwcBlockSize, ' ');   // the heap locator's place, filled last
    // Together with the next line this fills exactly the stretch that readTables skips, so the
    // text-type tables land in their place.
    out.append(JwcUnreadTables - 101, '\0');
    out.append(101, char(16));
    // The tables go out column by column: the colours of all types, then the widths, heights and
    // spacings.
    for (int table = 0; table < 4; ++table)
        for (const JwcTextType& t : JwcTextTypeTable) put(out, table == 0 ? t.colour : table == 1 ? t.width : table == 2 ? t.height : t.spacing);
    if (!groupScales(out, context, used, why)) return std::nullopt;
    visibility(out, d);
    for (const TDrawEntity& e : EntitiesOf(entities))
        if (JwcRecordsOf(e, w.drawingStep).lines) lineRecord(w, e);
    for (const TDrawEntity& e : EntitiesOf(entities))
        if (JwcRecordsOf(e, w.drawingStep).arcs && !arcRecord(w, e)) return std::nullopt;
    const std::optional<size_t> heap = WriteJwcTextsPointsAndNames(w, entities, d);
    if (!heap) return std::nullopt;
    // Counted from JwcBinaryStart, not from the start of the file.
    const size_t heapStart = JwcOffsetsOf(false).lines - JwcBinaryStart + size_t(n.lines) * JwcLineSize +
                             size_t(n.arcs) * JwcArcSize + size_t(n.texts) * JwcTextSize;
    // The replacement must be as long as the blank block, or everything behind it would move.
    out.replace(3 * JwcBlockSize, JwcBlockSize, JwcTextBlock(JwcHeapLocator(heapStart, *heap), false));
    return out;
}

FileResult SaveJwcFile(uint8_t slot, const std::string& path, const FileContext& context) {
    FileResult result;
    std::optional<std::string> bytes;
    std::string why;
    if (slot >= 1 && slot <= BatchSlot && DrawingEntities[slot]) bytes = WriteJwcDrawing(slot, context, &why);
    // The target is written to once the whole file has been made in memory, so a refused drawing
    // leaves it as it was.
    result.Ok = bytes && AtomicWriteFile(path, *bytes);
    if (!result.Ok) result.Message = why.empty() ? SaveFailedMessage() : "保存できません。\n" + why;
    return result;
}
