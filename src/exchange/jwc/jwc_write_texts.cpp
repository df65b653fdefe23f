// The JWC writer's second half: a text record for every text and every
// dimension's value, the heap of their strings, the point records (two a
// dimension) and the layer and group names.
#include <cmath>
#include <numbers>
#include "exchange/jwc/jwc_write.h"
#include "output/export_common.h"
#include "platform/sjis.h"
#include "render/dimensions.h"
#include "render/texts.h"
#include "store/drawings.h"

namespace {

constexpr size_t HeapLimit = 0xFFFF;

// The string a record's heap entry holds, in the file's code page.
std::string heapString(const TDrawEntity& m) {
    return m.Kind == ekDimension ? DimensionValueFor(m, m.Pattern) : Utf8ToSjis(m.Text);
}

JwcText textRecord(const JwcRecordOut& w, const TDrawEntity& m, size_t length) {
    const long double pi = std::numbers::pi_v<long double>;
    const long double t = w.denominator(m.Group), s = w.context.Write.GroupScales[m.Group & 15];
    const long double th = -m.Pattern * pi / 180, c = std::cos(th), sn = std::sin(th);
    const JwcPaper& p = w.paper(m.Group);
    JwcText r;
    r.layer = uint8_t((m.Group & 15) * 16 + (m.Layer & 15));
    if (m.Kind == ekText) {
        // The record starts an eighth of the height along and above the anchor.
        const float l = float(((m.LineType / s) / 10) * 12 / 96);
        const float dx = float(l * c + l * sn), dy = float(l * sn - l * c);
        const long double x = (long double)m.X1 + dx, y = (long double)m.Y1 + dy;
        r.x1 = float(p.fromX(x)), r.y1 = float(p.fromY(y));
        r.x2 = float(p.fromX(x + m.Z1 * c)), r.y2 = float(p.fromY(y + m.Z1 * sn));
        r.type = uint8_t(JwcTextTypeOf(m.LineType / 10.0L, t));
        r.direction = m.PolyIndex < 0 ? JwcVertical : 0;
    } else {
        const float half = float(int32_t(int64_t(length) * m.LineType) / 2.0L);
        r.x1 = float(p.fromX(m.Z1)), r.y1 = float(p.fromY(m.Z2));
        r.x2 = float(r.x1 + p.fromLength(c * half)), r.y2 = float(r.y1 - p.fromLength(sn * half));
        r.type = uint8_t(JwcTextTypeOf(m.LineType, t));
    }
    return r;
}

void point(JwcRecordOut& w, const TDrawEntity& e, float x, float y) {
    const JwcPaper& p = w.paper(e.Group);
    JwcAppend(w.out, JwcPoint{float(p.fromX(x)), float(p.fromY(y)), uint8_t((e.Group & 15) * 16 + (e.Layer & 15))});
}

// A name in its field: blank when unnamed, else cut on a character boundary
// and padded with blanks; a zero byte would end it early, so it is a blank too.
void name(std::string& out, const std::string& utf8, size_t size) {
    std::string field = utf8.empty() || utf8 == " " ? std::string() : SjisCutBytes(Utf8ToSjis(utf8), int(size));
    for (char& ch : field)
        if (ch == '\0') ch = ' ';
    field.resize(size, ' ');
    out += field;
}

}  // namespace

std::optional<size_t> WriteJwcTextsPointsAndNames(JwcRecordOut& w, TDList* entities, uint8_t d) {
    std::string heap;
    for (const TDrawEntity& e : EntitiesOf(entities)) {
        if (!JwcRecordsOf(e, w.drawingStep).texts) continue;
        const TDrawEntity m = ExportMeasured(e);
        const std::string s = heapString(m);
        JwcText r = textRecord(w, m, s.size());
        r.heapOffset = int32_t(heap.size());
        heap += s;
        heap += '\0';
        if (heap.size() > HeapLimit) return std::nullopt;
        JwcAppend(w.out, r);
    }
    w.out += heap;
    for (const TDrawEntity& e : EntitiesOf(entities)) {
        const int64_t points = JwcRecordsOf(e, w.drawingStep).points;
        if (points >= 1) point(w, e, e.X1, e.Y1);
        if (points == 2) point(w, e, e.X2, e.Y2);
    }
    for (const auto& group : DrawingLayerNames[d])
        for (const std::string& layer : group) name(w.out, layer, JwcLayerNameSize);
    for (const std::string& group : DrawingGroupNames[d]) name(w.out, group, JwcGroupNameSize);
    return heap.size();
}
