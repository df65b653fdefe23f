// Height texts of a chosen figure ("2.4", "0,2.4", "0,3,,0.5,0,0.2,0.2") in
// metres, read when the figure is held: heights are stored negated, in
// millimetres.
#include <cmath>
#include <optional>
#include <string>
#include <vector>
#include "calc/keisan.h"
#include "figures/zukeidlg.h"
#include "store/entities.h"

namespace {

using LD = long double;
constexpr LD Pi = 3.141592653589793238462643383279502884L;
constexpr int RingRoom = 1024;

// endedAtComma tells "2.4" from "2.4,": after the comma, lineRule reads an empty second field as a
// top height of 0.
struct Field {
    std::string text;
    bool endedAtComma = false;
};

// Fields up to a comma, a blank or the end; the next is read only after a comma.
std::vector<Field> fieldsOf(const std::string& s, size_t most) {
    // At least one field comes back, empty for an empty text, so callers may use f[0] unchecked.
    // "0,,3" gives "0", "" and "3".
    std::vector<Field> fields;
    size_t i = 0;
    while (fields.size() < most) {
        Field f;
        while (i < s.size() && s[i] != ',' && s[i] != ' ') {
            // ".5" reads as 0.5 and "-.5" as -0.5.
            if (s[i] == '.' && (f.text.empty() || f.text == "-")) f.text += '0';
            f.text += s[i++];
        }
        f.endedAtComma = i < s.size() && s[i] == ',';
        fields.push_back(f);
        if (!f.endedAtComma) break;
        ++i;
    }
    return fields;
}

std::optional<LD> number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        const LD v = StrToFloat(text);
        if (std::isfinite(v)) return v;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

LD valueOr(const std::vector<Field>& f, size_t i, LD fallback) {
    if (i >= f.size()) return fallback;
    return number(f[i].text).value_or(fallback);
}

// 1199.6 and 1200.4 match at 1200, while 1200.4 and 1200.6 round apart.
bool sameMillimetre(LD a, LD b) { return std::nearbyint(a) == std::nearbyint(b); }

bool belongs(const TFigureEntity& text, const TFigureEntity& e, LD x, LD y) {
    return text.Group == e.Group && text.Layer == e.Layer && sameMillimetre(text.X1, x) && sameMillimetre(text.Y1, y);
}

// The copy keeps the source's group, layer, colour and step.
TFigureEntity edge(const TFigureEntity& from, LD x1, LD y1, LD z1, LD x2, LD y2, LD z2) {
    TFigureEntity g = from;
    g.Kind = ekLine;
    g.X1 = float(x1), g.Y1 = float(y1), g.Z1 = float(z1);
    g.X2 = float(x2), g.Y2 = float(y2), g.Z2 = float(z2);
    return g;
}

// A text at the start sets Z1, one at the end Z2. A second field adds an upright there, and
// uprights at both ends add the edge joining their tops. With "0,2.4" at both ends the line lies
// at height 0, and the three new edges, reaching -2400, close a rectangle with it. A later text at
// the same end overwrites the heights of an earlier one.
void lineRule(TFigureEntity& line, const std::vector<TFigureEntity>& texts, std::vector<TFigureEntity>& out) {
    std::optional<LD> topS, topE;
    for (const TFigureEntity& t : texts) {
        const std::vector<Field> f = fieldsOf(t.Text, 2);
        const LD h = valueOr(f, 0, 0);
        if (belongs(t, line, line.X1, line.Y1)) {
            line.Z1 = float(-1000 * h);
            if (!f[0].endedAtComma) continue;
            topS = valueOr(f, 1, 0);
            out.push_back(edge(line, line.X1, line.Y1, line.Z1, line.X1, line.Y1, -1000 * *topS));
        } else if (belongs(t, line, line.X2, line.Y2)) {
            line.Z2 = float(-1000 * h);
            if (!f[0].endedAtComma) continue;
            topE = valueOr(f, 1, 0);
            out.push_back(edge(line, line.X2, line.Y2, -1000 * *topE, line.X2, line.Y2, line.Z2));
        }
    }
    if (topS && topE) out.push_back(edge(line, line.X1, line.Y1, -1000 * *topS, line.X2, line.Y2, -1000 * *topE));
}

struct RingPoint {
    LD x, y;
};

void ring(const TFigureEntity& arc, int n, LD step, LD rx, LD ry, LD cx, LD cy, std::vector<RingPoint>& out) {
    // Pattern is the tilt in thousandths of a degree; the y part is subtracted below because y
    // grows downward.
    const LD r = arc.Pattern / 1000.0L * Pi / 180;
    // Points at whole steps, then one at the end angle itself: 0 to 100 degrees by 30 gives 0, 30,
    // 60, 90 and 100.
    for (int k = 0; k <= n + 1; ++k) {
        const LD a = (k <= n ? arc.Z1 + k * step : (LD)arc.Z2) * Pi / 180;
        const LD x = std::cos(a) * rx, y = std::sin(a) * ry;
        out.push_back({cx + x * std::cos(r) - y * std::sin(r), cy - (x * std::sin(r) + y * std::cos(r))});
    }
}

void arcRule(TFigureEntity& arc, const std::vector<TFigureEntity>& texts, int step, std::vector<TFigureEntity>& out) {
    // This stays in the record even if no edges follow: 270 to 90 becomes 270 to 450, so the span
    // is positive.
    if (arc.Z1 > arc.Z2) arc.Z2 += 360;
    if (step <= 0) return;
    const LD span = (LD)arc.Z2 - arc.Z1;
    const LD count = std::trunc(span / step);
    // The rings have room for 1,024 points.
    if (!(count >= 0) || count > RingRoom - 2) return;
    const int n = int(count);
    // Texts on the same centre are merged, a later one overwriting as many fields as it has.
    // Fields 0 and 1 are the bottom and top heights, 3 and 4 the top's shift, 5 and 6 its radii:
    // "0,3,,0.5,0,0.2,0.2" puts the top ring at -3000, 500 mm to the right, with radii of 200 mm.
    std::vector<Field> f(11);
    bool any = false;
    for (const TFigureEntity& t : texts) {
        if (!belongs(t, arc, arc.X1, arc.Y1)) continue;
        const std::vector<Field> read = fieldsOf(t.Text, 11);
        for (size_t i = 0; i < read.size(); ++i) f[i] = read[i];
        any = true;
    }
    if (!any || f[0].text.empty() || f[1].text.empty()) return;
    const LD z1 = -1000 * valueOr(f, 0, 0), z2 = -1000 * valueOr(f, 1, 0);
    const LD dx = 1000 * valueOr(f, 3, 0), dy = -1000 * valueOr(f, 4, 0);
    // Radii of 1 mm, typed as 0.001, are the bottom ring's shape.
    const double rx = 1000 * double(valueOr(f, 5, 0.001L)), ry = 1000 * double(valueOr(f, 6, 0.001L));
    std::vector<RingPoint> bottom, top;
    ring(arc, n, step, arc.X2, (LD)arc.X2 * arc.Y2, arc.X1, arc.Y1, bottom);
    if (rx != 1 || ry != 1) {
        ring(arc, n, step, rx, ry, arc.X1 + dx, arc.Y1 + dy, top);
    } else {
        for (const RingPoint& p : bottom) top.push_back({p.x + dx, p.y + dy});
    }
    const size_t m = bottom.size();
    // Index j wraps to 0, so the last point is joined to the first and an open arc is closed by a
    // chord. The uprights pair points of equal index, which needs both rings built with the same n
    // and step.
    for (size_t k = 0; k < m; ++k) {
        const size_t j = k + 1 < m ? k + 1 : 0;
        out.push_back(edge(arc, bottom[k].x, bottom[k].y, z1, bottom[j].x, bottom[j].y, z1));
        out.push_back(edge(arc, top[k].x, top[k].y, z2, top[j].x, top[j].y, z2));
        out.push_back(edge(arc, bottom[k].x, bottom[k].y, z1, top[k].x, top[k].y, z2));
    }
}

}  // namespace

void AddHeightEdges(TDList* buffer, int step) {
    // Edges are gathered in made and added after the walk, so the new lines are not themselves met
    // and given heights.
    std::vector<TFigureEntity> texts, made;
    for (const TFigureEntity& e : RecordsOf<TFigureEntity>(buffer))
        if (e.Step > 0 && e.Kind == ekText) texts.push_back(e);
    for (TFigureEntity& e : RecordsOf<TFigureEntity>(buffer)) {
        if (e.Step <= 0) continue;
        if (e.Kind == ekLine) lineRule(e, texts, made);
        else if (e.Kind == ekEllipticalArc) arcRule(e, texts, step, made);
    }
    for (const TFigureEntity& g : made) buffer->Add(TFigureEntity::Init(nullptr, g));
}
