// The hit test of an edit command's click: a walk over the drawing clears
// the marks of the last click, and the records the place index finds within
// the click's reach are measured, kind by kind, for how near they pass to the
// pointer. An improving hit raises the counter and marks the entity with it,
// so the entities left with the last value are the pick.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include "state/workingview.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "input/pick.h"
#include "state/toolstate.h"
#include "platform/canvas.h"
#include "render/erase.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/place_index.h"
#include "state/projection3d.h"
#include "state/requests.h"

namespace {

using LD = long double;

// A bit per edit command, for the commands that pass over a kind.
constexpr uint64_t Commands(std::initializer_list<int32_t> commands) {
    uint64_t bits = 0;
    for (int32_t c : commands) bits |= uint64_t(1) << c;
    return bits;
}
bool CommandIn(uint64_t commands) { return EditCommand >= 0 && EditCommand < 64 && (commands >> EditCommand & 1); }

// The nearest float on one side of v: a float f is >= v exactly when it is
// >= FloatAtLeast(v), so float coordinates compare with float bounds.
float FloatAtLeast(LD v) {
    if (std::isnan(v)) return std::numeric_limits<float>::infinity();
    const float f = float(v);
    return f < v ? std::nextafter(f, std::numeric_limits<float>::infinity()) : f;
}
float FloatAtMost(LD v) {
    if (std::isnan(v)) return -std::numeric_limits<float>::infinity();
    const float f = float(v);
    return f > v ? std::nextafter(f, -std::numeric_limits<float>::infinity()) : f;
}

// The view of one layer group with the click in its units. A group whose
// scale, the drawing scale or the zoom leaves no finite view has nothing
// within reach.
struct GroupView {
    LD originX = 0, originY = 0;
    LD pixelsPerUnit = 0;
    LD px = 0, py = 0;                   // the click
    // The click's box, grown by the tolerance; the float bounds compare with
    // float coordinates exactly as the bounds themselves would.
    LD boxLoX = 0, boxHiX = 0, boxLoY = 0, boxHiY = 0;
    float loX = 0, hiX = 0, loY = 0, hiY = 0;

    void Set(LD groupScale, int X, int Y, LD sp) {
        const LD unitsPerPixel = (LD)ScaleDenominator / groupScale / (LD)Zoom;
        originX = (LD)ViewOriginX / groupScale, originY = (LD)ViewOriginY / groupScale;
        pixelsPerUnit = 1 / unitsPerPixel;
        px = originX + X * unitsPerPixel, py = originY + Y * unitsPerPixel;
        const bool usable = std::isfinite(pixelsPerUnit) && pixelsPerUnit != 0 && std::isfinite(px) &&
                            std::isfinite(py);
        constexpr LD inf = std::numeric_limits<LD>::infinity();
        boxLoX = usable ? originX + (X - sp) * unitsPerPixel : inf;
        boxHiX = usable ? originX + (X + sp) * unitsPerPixel : -inf;
        boxLoY = usable ? originY + (Y - sp) * unitsPerPixel : inf;
        boxHiY = usable ? originY + (Y + sp) * unitsPerPixel : -inf;
        loX = FloatAtLeast(boxLoX), hiX = FloatAtMost(boxHiX), loY = FloatAtLeast(boxLoY), hiY = FloatAtMost(boxHiY);
    }
    // The extent from (x1, y1) to (x2, y2) comes within the click's box.
    bool Reaches(float x1, float y1, float x2, float y2) const {
        return std::max(x1, x2) >= loX && std::min(x1, x2) <= hiX && std::max(y1, y2) >= loY &&
               std::min(y1, y2) <= hiY;
    }
    // So does the square of half side `half` about (cx, cy).
    bool ReachesAround(LD cx, LD cy, LD half) const {
        return cx + half >= boxLoX && cx - half <= boxHiX && cy + half >= boxLoY && cy - half <= boxHiY;
    }
    // What the place index is asked for: the click's box rounded outward,
    // which holds the click itself (a text is measured from it) and every
    // float the bounds above take; an unusable view asks for all.
    PlaceBox Question() const {
        if (boxLoX > boxHiX || boxLoY > boxHiY) {
            constexpr float inf = std::numeric_limits<float>::infinity();
            return {-inf, -inf, inf, inf};
        }
        return PlaceBox::Spanning(boxLoX, boxLoY, boxHiX, boxHiY);
    }
    LD PixelX(LD x) const { return (x - originX) * pixelsPerUnit; }
    LD PixelY(LD y) const { return (y - originY) * pixelsPerUnit; }
};

bool PassesEdgeFilter(const TDrawEntity& e) {
    const uint8_t f = SelectionFilter;
    return f == 1 || f == 3 || (f == 5 && e.PolyIndex == 0) || (f == 6 && e.PolyIndex != 0);
}
bool PassesBrushFilter(const TDrawEntity& e) {
    const uint8_t f = SelectionFilter;
    return f == 1 || f == 3 || (f == 5 && e.BrushStyle == 2) || (f == 6 && e.BrushStyle != 2);
}

// The commands that pass over each kind.
constexpr uint64_t PointSkippers = Commands({22, 29, 42, 45, 46, 54, 55});
constexpr uint64_t CircleSkippers = Commands({22, 42, 45, 46, 54, 55});
constexpr uint64_t ArcSkippers = Commands({42, 46, 54, 55});
constexpr uint64_t EllipticalArcSkippers = Commands({42, 45, 46, 54, 55});
constexpr uint64_t TextSkippers = Commands({22, 29, 42, 45, 46});
constexpr uint64_t LineSkippers = Commands({54, 55});
constexpr uint64_t DimensionSkippers = Commands({45, 46});
// Commands that take only lines that are no edge of a closed figure.
constexpr uint64_t OpenLineCommands = Commands({ecPartDelete, ecCutLine, ecLengthen});
// Commands for which a pick of nothing keeps the work marks.
constexpr uint64_t MarkKeepers = Commands({ecTrim, ecSquareChamfer, ecConcaveChamfer, ecRoundChamfer, ecButtJoint,
                                           ecCentreLine});

class Walk {
public:
    Walk(int X, int Y, PickHits& hits) : X_(X), Y_(Y), hits_(hits), sp_(SnapPixelsWorking) {
        for (size_t g = 0; g < 16; ++g) views_[g].Set(GroupScale[g], X, Y, sp_);
        if (Is3DView) projection_.emplace(true);
    }

    // A box per layer group that holds every record the 2D tests can hit:
    // each test first asks for its record's extent (a text's, an arc's and an
    // ellipse's included, as the index measures them) to meet the click's box.
    GroupBoxes Reach() const {
        GroupBoxes boxes;
        for (size_t g = 0; g < 16; ++g) boxes[g] = views_[g].Question();
        return boxes;
    }

    void Test(TDrawEntity& e) {
        const GroupView& v = views_[e.Group & 15];
        if (Is3DView) {
            if (e.Kind == ekLine) Line3D(e);
            else if (e.Kind == ekEllipticalArc && EditCommand != ecOffsetLines) EllipticalArc3D(e);
            return;
        }
        switch (e.Kind) {
            case ekPoint:
                if (!CommandIn(PointSkippers) && (SelectionFilter == 1 || SelectionFilter == 3)) Point(e, v);
                return;
            case ekCircle:
                if (!CommandIn(CircleSkippers) && PassesBrushFilter(e)) Circle(e, v);
                return;
            case ekArc:
            case ekSector:
            case ekFilledArc:
                if (!CommandIn(ArcSkippers) && PassesEdgeFilter(e)) Arc(e, v);
                return;
            case ekEllipticalArc:
                if (!CommandIn(EllipticalArcSkippers) && PassesEdgeFilter(e)) Ellipse(e, v, true);
                return;
            case ekEllipse:
                if (!CommandIn(CircleSkippers) && PassesBrushFilter(e)) Ellipse(e, v, false);
                return;
            case ekText:
            case ekOldText:
                if (!CommandIn(TextSkippers) &&
                    (SelectionFilter == 1 || SelectionFilter == 2 || EditCommand == ecTextSize ||
                     EditCommand == ecJoinTexts))
                    Text(e, v);
                return;
            case ekLine:
            case ekFilledEdge:
            case ekDimension: {
                if (CommandIn(e.Kind == ekDimension ? DimensionSkippers : LineSkippers)) return;
                if (CommandIn(OpenLineCommands) && e.PolyIndex != 0) return;
                if (PassesEdgeFilter(e) || (e.Kind == ekDimension && EditCommand == ecTextSize)) Line(e, v);
                return;
            }
            default:
                return;
        }
    }

private:
    // An improving hit: the best distance, the counter and the entity's mark.
    void Record(TDrawEntity& e, float d) {
        PickDistance = d;
        ++hits_.counter;
        e.DrawState = hits_.counter;
        Mark(e);
    }
    // Outlines without a colour, and the filled kinds, share the next hit's
    // mark: they are picked only along with an entity hit after them.
    bool Shares(const TDrawEntity& e) const { return e.Colour == clNone || e.Kind >= ekFilledFloor; }
    void Share(TDrawEntity& e) {
        e.DrawState = hits_.counter + 1;
        Mark(e);
    }
    void Mark(TDrawEntity& e) {
        if (hits_.marked.empty() || hits_.marked.back() != &e) hits_.marked.push_back(&e);
    }
    bool Within(LD d) const { return float(d) <= PickDistance; }

    void Point(TDrawEntity& e, const GroupView& v) {
        if (!v.Reaches(e.X1, e.Y1, e.X1, e.Y1)) return;
        const LD d = std::hypot(X_ - v.PixelX(e.X1), Y_ - v.PixelY(e.Y1));
        if (Within(d)) Record(e, float(d));
    }

    void Circle(TDrawEntity& e, const GroupView& v) {
        if (!v.Reaches(e.X1, e.Y1, e.X2, e.Y2)) return;
        const LD cx = v.PixelX(((LD)e.X1 + e.X2) / 2), cy = v.PixelY(((LD)e.Y1 + e.Y2) / 2);
        const LD r = std::fabs((LD)e.X2 - e.X1) / 2 * v.pixelsPerUnit;
        const LD d = std::fabs(std::hypot(X_ - cx, Y_ - cy) - r);
        if (Within(d)) Record(e, float(d));
    }

    void Arc(TDrawEntity& e, const GroupView& v) {
        const LD r = std::fabs((LD)e.X2);
        if (!v.ReachesAround(e.X1, e.Y1, r)) return;
        const LD d = std::fabs(std::hypot(X_ - v.PixelX(e.X1), Y_ - v.PixelY(e.Y1)) - r * v.pixelsPerUnit);
        if (!Within(d)) return;
        if (e.Z1 > e.Z2) e.Z1 -= 360;
        const LD a = AngleSeenFrom(e.X1, e.Y1, v.px, v.py);
        const auto in = [&](LD angle) { return angle >= e.Z1 && angle <= e.Z2; };
        if (!in(a) && !in(a + 360) && !in(a - 360)) return;
        if (Shares(e)) Share(e);
        else Record(e, float(d));
    }

    // 360 points of the outline; each one within the best distance, as a
    // square about the click, is a hit of its own and sets the distance.
    void Ellipse(TDrawEntity& e, const GroupView& v, bool arc) {
        const LD a = e.X2, ratio = e.Y2;
        if (!v.ReachesAround(e.X1, e.Y1, std::fabs(std::fabs(ratio) > 1 ? a * ratio : a))) return;
        const LD turn = (arc ? e.Pattern / 1000.0L : (LD)e.Z1) * DegreesToRadians;
        const LD cosTurn = std::cos(turn), sinTurn = std::sin(turn);
        const LD from = arc ? (LD)e.Z1 : 0, step = arc ? ((LD)e.Z2 - e.Z1) / 360 : 1;
        for (int i = 0; i < 360; ++i) {
            const LD t = (from + i * step) * DegreesToRadians;
            const LD lx = a * std::cos(t), ly = a * ratio * std::sin(t);
            const LD sx = v.PixelX(e.X1 + (cosTurn * lx - sinTurn * ly));
            const LD sy = v.PixelY(e.Y1 - (sinTurn * lx + cosTurn * ly));
            if (std::fabs(sx - X_) <= PickDistance && std::fabs(sy - Y_) <= PickDistance)
                Record(e, float(std::hypot(sx - X_, sy - Y_)));
        }
    }

    // The click turned about the text's anchor by the text's angle lies in
    // its box. A hit takes over from what came before without a distance.
    void Text(TDrawEntity& e, const GroupView& v) {
        const LD dx = v.px - e.X1, dy = v.py - e.Y1;
        const LD height = e.LineType / 10.0L;
        // Turning keeps the distance from the anchor, which the box bounds.
        const LD reach = (std::fabs((LD)e.Z1) + std::fabs(height)) * 1.001L + 1e-6L;
        if (std::fabs(dx) > reach || std::fabs(dy) > reach) return;
        LD qx = dx, qy = dy;
        if (e.Pattern != 0) {
            const LD angle = e.Pattern * DegreesToRadians, c = std::cos(angle), s = std::sin(angle);
            qx = c * dx - s * dy, qy = s * dx + c * dy;
        }
        qx += e.X1, qy += e.Y1;
        if (qx >= e.X1 && qx <= (LD)e.X1 + e.Z1 && qy >= (LD)e.Y1 - height && qy <= e.Y1) Record(e, PickDistance);
    }

    // The foot of the perpendicular from the click, within the segment.
    void Line(TDrawEntity& e, const GroupView& v) {
        if (!v.Reaches(e.X1, e.Y1, e.X2, e.Y2) || HasTag(e.Text, "-1")) return;
        const LD px = v.px, py = v.py;
        LD fx, fy;
        if (e.X1 == e.X2) {
            if (!(py > std::min(e.Y1, e.Y2) && py < std::max(e.Y1, e.Y2))) return;
            fx = e.X1, fy = py;
        } else if (e.Y1 == e.Y2) {
            if (!(px > std::min(e.X1, e.X2) && px < std::max(e.X1, e.X2))) return;
            fx = px, fy = e.Y1;
        } else {
            const LD ux = (LD)e.X2 - e.X1, uy = (LD)e.Y2 - e.Y1;
            const LD t = ((px - e.X1) * ux + (py - e.Y1) * uy) / (ux * ux + uy * uy);
            fx = e.X1 + t * ux, fy = e.Y1 + t * uy;
            if (!(fx >= std::min(e.X1, e.X2) && fx <= std::max(e.X1, e.X2))) return;
        }
        const LD d = std::hypot(px - fx, py - fy) * v.pixelsPerUnit;
        if (!Within(d)) return;
        if (Shares(e)) return Share(e);
        Record(e, float(d));
        hits_.footX = float(fx), hits_.footY = float(fy);
    }

    // In 3D the pixel of a projected value has no group scale.
    LD Pixel3DX(LD x) const { return (x - ViewOriginX) * Zoom / ScaleDenominator; }
    LD Pixel3DY(LD y) const { return (y - ViewOriginY) * Zoom / ScaleDenominator; }

    void Line3D(TDrawEntity& e) {
        if ((CommandIn(OpenLineCommands) && e.PolyIndex != 0) || e.Colour == clNone) return;
        const LD x1 = Pixel3DX(projection_->X(e.X1, e.Y1)), y1 = Pixel3DY(projection_->YZ(e.X1, e.Y1, e.Z1));
        const LD x2 = Pixel3DX(projection_->X(e.X2, e.Y2)), y2 = Pixel3DY(projection_->YZ(e.X2, e.Y2, e.Z2));
        if (!(X_ - sp_ <= std::max(x1, x2) && X_ + sp_ >= std::min(x1, x2) && Y_ - sp_ <= std::max(y1, y2) &&
              Y_ + sp_ >= std::min(y1, y2)))
            return;
        LD d;
        if (y1 == y2) {
            if (!(X_ >= std::min(x1, x2) && X_ <= std::max(x1, x2))) return;
            d = std::fabs(Y_ - y1);
        } else if (x1 == x2) {
            if (!(Y_ >= std::min(y1, y2) && Y_ <= std::max(y1, y2))) return;
            d = std::fabs(X_ - x1);
        } else {
            const LD ux = x2 - x1, uy = y2 - y1;
            const LD t = ((X_ - x1) * ux + (Y_ - y1) * uy) / (ux * ux + uy * uy);
            const LD fx = x1 + t * ux, fy = y1 + t * uy;
            const bool inX = fx >= std::min(x1, x2) && fx <= std::max(x1, x2);
            const bool inY = fy >= std::min(y1, y2) && fy <= std::max(y1, y2);
            if (!inX && !inY) return;
            d = std::hypot(X_ - fx, Y_ - fy);
        }
        if (float(d) < PickDistance) Record(e, float(d));
    }

    // The click on the plan first, near the centre; then the projected
    // outline, where a point within the tolerance is a hit at any distance.
    void EllipticalArc3D(TDrawEntity& e) {
        const GroupView& current = views_[CurrentGroup & 15];
        const LD wx = d3changex(float(current.px), float(current.py));
        const LD wy = d3changey(float(current.px), float(current.py));
        const LD a = e.X2, ratio = e.Y2;
        const auto near = [&](LD half) {
            half = std::fabs(half);
            return std::fabs(wx - e.X1) <= half && std::fabs(wy - e.Y1) <= half;
        };
        if (!near(a * ratio) && !near(a / ratio)) return;
        const LD turn = e.Pattern / 1000.0L * DegreesToRadians;
        const LD cosTurn = std::cos(turn), sinTurn = std::sin(turn);
        const LD step = ((LD)e.Z2 - e.Z1) / 360;
        for (int i = 0; i < 360; ++i) {
            const LD t = (e.Z1 + i * step) * DegreesToRadians;
            const LD lx = a * std::cos(t), ly = a * ratio * std::sin(t);
            const float x = float(e.X1 + (cosTurn * lx - sinTurn * ly)), y = float(e.Y1 - (sinTurn * lx + cosTurn * ly));
            const LD d = std::hypot(Pixel3DX(projection_->X(x, y)) - X_, Pixel3DY(projection_->Y(x, y)) - Y_);
            if (d <= sp_) Record(e, float(d));
        }
    }

    const int X_, Y_;
    PickHits& hits_;
    const LD sp_;
    std::array<GroupView, 16> views_;
    std::optional<ForwardProjection3D> projection_;
};

}  // namespace

long double AngleSeenFrom(long double cx, long double cy, long double px, long double py) {
    if (px == cx) return py < cy ? 90 : -90;
    const LD a = std::atan((cy - py) / (px - cx)) / DegreesToRadians;
    return px < cx ? a + 180 : a;
}

void FindPickedEntities(int X, int Y, PickHits& hits) {
    hits.counter = 0;
    hits.marked.clear();
    hits.touchedOnMiss.clear();
    ShowPendingCopies = 0;
    PickDistance = float(SnapPixelsWorking);
    const uint8_t d = CurrentDrawing;
    // A display-only layer or group serves the offset command alone.
    const auto editable = [](uint8_t readOnly) { return readOnly == 0 || (readOnly == 1 && EditCommand == ecOffsetLines); };
    const bool keepMarks = CommandIn(MarkKeepers);
    hits.keepMarks = keepMarks;
    Walk walk(X, Y, hits);
    const auto test = [&](TDrawEntity& e) {
        const uint8_t g = e.Group & 15, l = e.Layer & 15;
        if (!LayerVisible[d][g][l] || !GroupVisible[d][g] || !editable(LayerReadOnly[d][g][l]) ||
            !editable(GroupReadOnly[d][g]) || !PickEligible(e, d))
            return;
        walk.Test(e);
    };
    // A test marks only its own record, after that record's clearing: the
    // clearing may run first over all, the tests after it over the near ones.
    // The clearing acts on marked and tagged records alone: on the plan the
    // noted ones serve, a 3D view tests every record anyway.
    const auto clear = [&](TDrawEntity& e) {
        // The marks of the last click go first; what is clear already is not
        // written again.
        if (e.Step > 0) {
            if (e.DrawState != 0) e.DrawState = 0;
            // A stretch's mark of one end keeps the entity's own colour too.
            const bool stretchMark = e.Colour == StretchPickColour && EditCommand == ecStretch;
            if (e.SavedColour != 0 && e.Colour != PickColour && !stretchMark) e.SavedColour = 0;
        }
        // A temporary record's mark is no pick mark: cleared, the record would stay for good.
        const bool pickMark = e.WorkMark != 0 && e.WorkMark != TemporaryRecordMark;
        if (e.Kind != ekText && ((!keepMarks && pickMark) || WorkTagged(e))) hits.touchedOnMiss.push_back(&e);
    };
    if (Is3DView) {
        // A 3D view measures projections, which no box of the plan holds.
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
            clear(e);
            test(e);
        }
        return;
    }
    for (TDrawEntity* e : NotedEntitiesOf(d)) clear(*e);
    static std::vector<TDrawEntity*> near;   // kept to reuse its room from click to click
    EntitiesMeeting(d, walk.Reach(), near);
    for (TDrawEntity* e : near) test(*e);
}
