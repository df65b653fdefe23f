// The boundary fill's search: the flood fill, the box of the marked area,
// the candidates near it and their crossings. Slopes, angles and points are
// floats and compared exactly, as the trace that reads them expects.
#include "tools/polygons/fill_search.h"
#include <array>
#include <cmath>
#include <numbers>
#include "input/place_walk.h"
#include "platform/canvas.h"
#include "render/incremental.h"
#include "state/colour_settings.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/place_index.h"

namespace {

constexpr TColor NoPen = 0x1FFFFFFF;
constexpr float Pi = std::numbers::pi_v<float>;
// How far beyond its ends a line still holds a crossing, in drawing units.
constexpr float LineReach = 2.0f;

float worldX(long double px, long double s) { return float(ViewOriginX / s + px * (ScaleDenominator / s) / Zoom); }
float worldY(long double py, long double s) { return float(ViewOriginY / s + py * (ScaleDenominator / s) / Zoom); }

bool shown(uint8_t d, uint8_t group, uint8_t layer) {
    return group < 16 && layer < 16 && GroupVisible[d][group] && LayerVisible[d][group][layer];
}

bool boundaryKind(uint8_t kind) { return kind == ekLine || ((kind == ekCircle || kind == ekArc) && PaintCircleBounds); }

FillCandidate candidateOf(const TDrawEntity& e) {
    FillCandidate c;
    c.entity = &e;
    c.kind = e.Kind, c.group = e.Group;
    c.x1 = e.X1, c.y1 = e.Y1, c.x2 = e.X2, c.y2 = e.Y2, c.z1 = e.Z1, c.z2 = e.Z2;
    if (c.kind != ekLine) {
        // The same arc with its end after its start, within one turn up.
        if (c.z1 > c.z2) c.z2 += 360;
        if (c.z1 > 360 && c.z2 > 360) c.z1 -= 360, c.z2 -= 360;
        if (c.z1 < 0 && c.z2 < 0) c.z1 += 360, c.z2 += 360;
    }
    c.bounds = !FillByLineColour || e.Colour == PenColour;
    return c;
}

// The pixel box in the units of each group.
struct WorldBox {
    float left, right, top, bottom;
};
using WorldBoxes = std::array<WorldBox, 16>;
WorldBoxes groupBoxes(const FillSearch& s) {
    WorldBoxes out;
    for (size_t g = 0; g < out.size(); ++g) {
        const long double scale = GroupScale[g];
        out[g] = {worldX(s.boxLeft, scale), worldX(s.boxRight, scale), worldY(s.boxTop, scale), worldY(s.boxBottom, scale)};
    }
    return out;
}

// Whether the candidate reaches into the pixel box, taken in its group's units.
bool nearBox(const FillCandidate& c, const WorldBoxes& boxes) {
    const auto [left, right, top, bottom] = boxes[c.group & 15];
    if (c.kind == ekLine)
        return !((c.x1 < left && c.x2 < left) || (c.x1 > right && c.x2 > right) || (c.y1 < top && c.y2 < top) ||
                 (c.y1 > bottom && c.y2 > bottom));
    const FillCircle k = CircleOf(c);
    return !(k.cx - k.r > right || k.cx + k.r < left || k.cy - k.r > bottom || k.cy + k.r < top);
}

bool withinX(const FillCandidate& l, float x) {
    return std::min(l.x1, l.x2) - LineReach <= x && x <= std::max(l.x1, l.x2) + LineReach;
}
bool withinY(const FillCandidate& l, float y) {
    return std::min(l.y1, l.y2) - LineReach <= y && y <= std::max(l.y1, l.y2) + LineReach;
}

// On an arc, or a turn either way of it, give or take two drawing units of its length.
bool onArc(const FillCandidate& c, float x, float y) {
    if (c.kind != ekArc) return true;
    const float widen = 360.0f / (Pi * std::fabs(c.x2));
    return FillAngleInSpan(FillAngle(c.x1, c.y1, x, y), c.z1, c.z2, widen, true);
}

// A line's direction; a line of no length lies level.
float direction(const FillCandidate& l) {
    if (l.x1 != l.x2) return std::atan((l.y1 - l.y2) / (l.x1 - l.x2));
    if (l.y1 > l.y2) return Pi / 2;
    if (l.y1 < l.y2) return -Pi / 2;
    return 0;
}

struct Rotation {
    float c, s;
    explicit Rotation(float a) : c(std::cos(a)), s(std::sin(a)) {}
    FillPoint back(FillPoint p) const { return {p.x * c - p.y * s, p.x * s + p.y * c}; }      // by +a
    FillPoint forth(FillPoint p) const { return {p.x * c + p.y * s, -p.x * s + p.y * c}; }    // by -a
};

class Crossings {
public:
    explicit Crossings(FillSearch& s) : s_(s) {}

    void pair(FillCandidate& e, const FillCandidate& f) {
        const bool eLine = e.kind == ekLine, fLine = f.kind == ekLine;
        if (eLine && fLine) return lines(e, f);
        if (eLine) return lineAndCurve(e, f, e, ScaleDenominator / Zoom);
        if (fLine) return lineAndCurve(f, e, e, ScaleDenominator / (GroupScale[e.group & 15] * Zoom));
        curves(e, f);
    }

private:
    bool inBox(FillPoint p) const {
        return s_.worldLeft <= p.x && p.x <= s_.worldRight && s_.worldTop <= p.y && p.y <= s_.worldBottom;
    }
    // A point counts for the outer candidate e; a second one after a curve took part lowers the points needed.
    void count(FillCandidate& e, bool curve) {
        if (e.mark == fmNoPoint) e.mark = fmOnePoint;
        else if (e.mark == fmOnePoint) {
            e.mark = fmTraceable;
            if (curve) s_.minPoints = 2;
        }
    }
    void store(FillCandidate& e, FillPoint p, bool curve) {
        if (!inBox(p)) return;
        s_.points.push_back(p);
        count(e, curve);
    }

    void lines(FillCandidate& e, const FillCandidate& f) {
        if (e.x1 == f.x1 && e.y1 == f.y1 && e.x2 == f.x2 && e.y2 == f.y2) return;
        const bool eUpright = e.x1 == e.x2, fUpright = f.x1 == f.x2;
        if (eUpright && fUpright) return;
        auto slope = [](const FillCandidate& l) { return (l.y1 - l.y2) / (l.x1 - l.x2); };
        auto intercept = [](const FillCandidate& l) { return (l.x1 * l.y2 - l.x2 * l.y1) / (l.x1 - l.x2); };
        FillPoint p;
        if (!eUpright && !fUpright) {
            const float mE = slope(e), cE = intercept(e), mF = slope(f), cF = intercept(f);
            if (mE == mF) return;
            p = {(cF - cE) / (mE - mF), (mE * cF - cE * mF) / (mE - mF)};
        } else {
            const FillCandidate& upright = eUpright ? e : f;
            const FillCandidate& other = eUpright ? f : e;
            p.x = upright.x1;
            p.y = slope(other) * p.x + intercept(other);
        }
        if (withinX(e, p.x) && withinY(e, p.y) && withinX(f, p.x) && withinY(f, p.y)) store(e, p, false);
    }

    // The line turned level: where the circle meets it (touching within the tolerance t).
    void lineAndCurve(const FillCandidate& line, const FillCandidate& curve, FillCandidate& e, float t) {
        const FillCircle k = CircleOf(curve);
        const Rotation turn(direction(line));
        const float yL = turn.forth({line.x1, line.y1}).y;
        const FillPoint c = turn.forth({k.cx, k.cy});
        const float dy = yL - c.y;
        FillPoint found[2];
        int n = 0;
        if (std::fabs(k.r - std::fabs(dy)) < t) {
            found[n++] = {c.x, yL};
        } else if (k.r * k.r > dy * dy) {
            const float h = std::sqrt(k.r * k.r - dy * dy);
            found[n++] = {c.x - h, yL};
            found[n++] = {c.x + h, yL};
        }
        const bool alongX = std::fabs(line.x1 - line.x2) >= std::fabs(line.y1 - line.y2);
        for (int i = 0; i < n; ++i) {
            const FillPoint p = turn.back(found[i]);
            if (!onArc(curve, p.x, p.y)) continue;
            if (alongX ? !withinX(line, p.x) : !withinY(line, p.y)) continue;
            store(e, p, true);
        }
    }

    void curves(FillCandidate& e, const FillCandidate& f) {
        const FillCircle a = CircleOf(e), b = CircleOf(f);
        if (a.cx == b.cx && a.cy == b.cy) return;
        const float dx = a.cx - b.cx, dy = a.cy - b.cy;
        if (a.r + b.r < std::sqrt(dx * dx + dy * dy)) return;
        const float dir = a.cx != b.cx ? std::atan((b.cy - a.cy) / (b.cx - a.cx)) : (b.cy > a.cy ? Pi / 2 : -Pi / 2);
        const Rotation turn(dir);
        const FillPoint c1 = turn.forth({a.cx, a.cy}), c2 = turn.forth({b.cx, b.cy});
        const float xr = (c2.x * c2.x + a.r * a.r - b.r * b.r - c1.x * c1.x) / (2 * (c2.x - c1.x));
        const float k = a.r * a.r - (xr - c1.x) * (xr - c1.x);
        if (k < 0) return;
        const float h = std::sqrt(k);
        const FillPoint found[2] = {turn.back({xr, c1.y - h}), turn.back({xr, c1.y + h})};
        for (int i = 0; i < 2; ++i) {
            const FillPoint p = found[i];
            if (!onArc(e, p.x, p.y) || !onArc(f, p.x, p.y) || !inBox(p)) continue;
            // The pair's other order finds the same two points: the second is kept once.
            if (i == 1 && listed(p)) {
                count(e, true);
                continue;
            }
            store(e, p, true);
        }
    }

    bool listed(FillPoint p) const {
        const float x = std::nearbyint(p.x), y = std::nearbyint(p.y);
        for (const FillPoint& q : s_.points)
            if (std::nearbyint(q.x) == x && std::nearbyint(q.y) == y) return true;
        return false;
    }

    FillSearch& s_;
};

// The marks' colour as the back image holds it.
constexpr QRgb MarkRgb = qRgb(FillMarkColour & 0xFF, (FillMarkColour >> 8) & 0xFF, (FillMarkColour >> 16) & 0xFF);
bool markColoured(QRgb pixel) { return (pixel & 0xFFFFFF) == (MarkRgb & 0xFFFFFF); }

// The box of the marked pixels, sampled every fourth pixel both ways, grown
// by 12 pixels; left inverted when nothing is marked.
void measure(const FillSurface& surface, const TFloodArea& marks, FillSearch& s) {
    // Row by row from the picture's memory: the whole view is read.
    const QImage* view = surface.back->Image();
    const bool direct =
        view && view->depth() == 32 && view->width() >= surface.width && view->height() >= surface.height;
    int left = surface.width, top = surface.height, right = 0, bottom = 0;
    for (int y = 0; y < surface.height; y += 4) {
        const QRgb* row = direct ? reinterpret_cast<const QRgb*>(view->constScanLine(y)) : nullptr;
        for (int x = 0; x < surface.width; x += 4)
            if (row ? marks.Contains(x, y) || markColoured(row[x]) : FillMarked(surface, marks, x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    }
    s.boxLeft = left - 12 - surface.offsetX;
    s.boxTop = top - 12 - surface.offsetY;
    s.boxRight = right + 12 - surface.offsetX;
    s.boxBottom = bottom + 12 - surface.offsetY;
    const long double scale = GroupScale[CurrentGroup & 15];
    s.worldLeft = worldX(s.boxLeft, scale), s.worldRight = worldX(s.boxRight, scale);
    s.worldTop = worldY(s.boxTop, scale), s.worldBottom = worldY(s.boxBottom, scale);
}

// The border of the back image, inset 2 pixels, as four lines of the pen
// on the current layer: an area open to the border closes along it.
void addFrame(const FillSurface& surface, FillSearch& s, const WorldBoxes& boxes) {
    const long double scale = GroupScale[CurrentGroup & 15];
    const long double l = 2 - surface.offsetX, t = 2 - surface.offsetY;
    const long double r = surface.width - 2 - surface.offsetX, b = surface.height - 2 - surface.offsetY;
    const long double corners[5][2] = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
    if (!shown(CurrentDrawing, CurrentGroup, CurrentLayer)) return;
    for (int k = 0; k < 4; ++k) {
        FillCandidate c;
        c.group = CurrentGroup;
        c.x1 = worldX(corners[k][0], scale), c.y1 = worldY(corners[k][1], scale);
        c.x2 = worldX(corners[k + 1][0], scale), c.y2 = worldY(corners[k + 1][1], scale);
        if (nearBox(c, boxes)) s.candidates.push_back(c);
    }
}

}  // namespace

FillCircle CircleOf(const FillCandidate& c) {
    if (c.kind == ekCircle) return {(c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2, std::fabs(c.x1 - c.x2) / 2};
    return {c.x1, c.y1, std::fabs(c.x2)};
}

FillCircle CircleOf(const TDrawEntity& e) {
    FillCandidate c;
    c.kind = e.Kind, c.x1 = e.X1, c.y1 = e.Y1, c.x2 = e.X2, c.y2 = e.Y2;
    return CircleOf(c);
}

float FillAngle(float cx, float cy, float x, float y) {
    if (x > cx) return std::atan((cy - y) / (x - cx)) * 180 / Pi;
    if (x < cx) return std::atan((cy - y) / (x - cx)) * 180 / Pi + 180;
    if (y > cy) return -90;
    if (y < cy) return 90;
    return 0;
}

bool FillAngleInSpan(float a, float z1, float z2, float widen, bool inclusive) {
    for (float turn : {0.0f, -360.0f, 360.0f}) {
        const float lo = z1 + turn - widen, hi = z2 + turn + widen;
        if (inclusive ? lo <= a && a <= hi : lo < a && a < hi) return true;
    }
    return false;
}

bool FillMarked(const FillSurface& surface, const TFloodArea& marks, int x, int y) {
    return marks.Contains(x, y) || surface.back->Pixels(x, y) == FillMarkColour;
}

FillSearch SearchFill(const FillSurface& surface, int x, int y, TFloodArea& marks) {
    const uint8_t d = CurrentDrawing;
    FillSearch s;
    TCanvas& back = *surface.back;
    const int sx = x + surface.offsetX, sy = y + surface.offsetY;
    if (FillByLineColour) back.FloodArea(sx, sy, PenColour, fsBorder, marks);
    else back.FloodArea(sx, sy, back.Pixels(sx, sy), fsSurface, marks);
    measure(surface, marks, s);
    const WorldBoxes boxes = groupBoxes(s);

    // What the draw after the fill cleans up or draws is noted by the place index.
    for (TDrawEntity* e : NotedEntitiesOf(d))
        if (IncrementalDrawTouches(*e)) s.drawnNext.push_back(e);
    auto bounding = [&](const TDrawEntity& e) {
        if (!EntityLive(e.Step, d) || e.LineType != 1 || e.Colour == NoPen || !boundaryKind(e.Kind) ||
            !shown(d, e.Group, e.Layer))
            return false;
        const FillCandidate c = candidateOf(e);
        if (c.kind != ekLine && CircleOf(c).r == 0) return false;   // a point bounds nothing
        return nearBox(c, boxes);
    };
    // The candidates in list order, as the trace reads them.
    static std::vector<TDrawEntity*> near;
    GroupBoxes asked;
    bool finite = true;
    for (size_t g = 0; g < asked.size(); ++g) {
        asked[g] = PlaceBoxWithSlack(boxes[g].left, boxes[g].top, boxes[g].right, boxes[g].bottom);
        finite = finite && FinitePlaceBox(asked[g]);
    }
    RecordsForWalk(DrawingEntities[d], !finite, [&](auto& out) { EntitiesMeeting(d, asked, out); }, near, bounding,
                   "fill");
    for (const TDrawEntity* e : near)
        if (bounding(*e)) s.candidates.push_back(candidateOf(*e));
    addFrame(surface, s, boxes);

    Crossings crossings(s);
    for (FillCandidate& e : s.candidates) {
        if (!e.bounds) continue;
        for (const FillCandidate& f : s.candidates)
            if (f.bounds) crossings.pair(e, f);
    }
    return s;
}
