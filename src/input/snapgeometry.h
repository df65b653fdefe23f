// What the snap steps share, and what the hover search of the move handler
// may call too: the view of a layer group with the pointer in its drawing
// units, the candidate test and walk, and the plane geometry of lines,
// rings and ellipses. Values kept between steps are float; expressions are
// worked out in long double.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>
#include "input/snapcascade.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/place_index.h"

// The tolerance box and the running best distance start from this, in pixels.
float SnapTolerance();

struct SnapView;
// A group's view in doubles, for the tests of outlines and points against the
// pointer: made once with its view, as every record near the pointer is
// tested with it.
struct OutlineView {
    double originX = 0, originY = 0, perUnit = 0, X = 0, Y = 0;
    // The outline reach and what the pointer's float in drawing units may be off.
    double reach = 0;
    // What the pointer's float in drawing units is in pixels.
    double pointerPixels = 0;
    bool usable = false;
    OutlineView() = default;
    explicit OutlineView(const SnapView& v);
    double pixelX(double x) const { return (x - originX) * perUnit; }
    double pixelY(double y) const { return (y - originY) * perUnit; }
    // How far off an outline may lie, of points summing `pixels` in size on
    // the screen and `units` in drawing units: a pixel and the floats'
    // rounding beyond the reach, and `slack` more. Not a number: within.
    double limit(double pixels, double units, double slack) const {
        return reach + 1 + slack + 1e-6 * (pixels + std::fabs(X) + std::fabs(Y) + units * std::fabs(perUnit));
    }
    // How near a line from (x1, y1) to (x2, y2) comes, less that room: at
    // most the reach where it comes within it, infinite where it does not,
    // minus infinity where rounding leaves it open.
    double segment(double x1, double y1, double x2, double y2, double slack) const;
    // The same of a centre, or either ring about it.
    double ring(double cx, double cy, double r, double r2, double slack) const;
    // The same of a point alone, as that point of a line or ring whose
    // points sum `pixels` and `units` in size.
    double point(double x, double y, double pixels, double units, double slack) const;
    double nearWithin(double d, double limit) const { return std::min(d - (limit - reach), reach); }
};

// The view of one layer group: pixels of its drawing coordinates (no back
// image margin, unrounded) and the pointer (X, Y) in its drawing units.
struct SnapView {
    ScreenTransform screen;
    float wx, wy;   // the pointer in drawing units of the group
    bool usable;    // scale, zoom and group scale are finite and not 0
    // Drawing units beyond which nothing can come within `reach` pixels of
    // the pointer, with room for rounding.
    long double nearX, nearY;
    float nearLoX, nearHiX, nearLoY, nearHiY;   // that reach, widened to floats
    // The box of a line, circle or arc whose outline comes within the
    // outline reach meets this one (two pixels beyond it, and room for rounding).
    PlaceBox outlineBox;
    // Pixels from the pointer within which a step takes a point of a line,
    // circle or arc (on its outline, its centre), rounding aside.
    long double outlineReach;
    int pointerX, pointerY;
    OutlineView outline;
    SnapView(long double groupScale, int X, int Y, long double reach = 0, long double outlineReach = 0);
    // The box from (x1, y1) to (x2, y2), grown by r on each side, comes that near.
    bool Near(long double x1, long double y1, long double x2, long double y2, long double r = 0) const {
        return std::min(x1, x2) - r <= wx + nearX && std::max(x1, x2) + r >= wx - nearX &&
               std::min(y1, y2) - r <= wy + nearY && std::max(y1, y2) + r >= wy - nearY;
    }
    // A quick test in float: true only where Near is false, never with a
    // value that is not finite. The room covers float rounding.
    bool FarInFloat(float x1, float y1, float x2, float y2, float r = 0) const {
        const float room = r == 0 ? 0 : 1e-6f * (std::fabs(x1) + std::fabs(y1) + std::fabs(x2) + std::fabs(y2) + r);
        return std::min(x1, x2) - r - room > nearHiX || std::max(x1, x2) + r + room < nearLoX ||
               std::min(y1, y2) - r - room > nearHiY || std::max(y1, y2) + r + room < nearLoY;
    }
    float X(long double x) const { return screen.X(x); }
    float Y(long double y) const { return screen.Y(y); }
    // A length in drawing units as pixels, and back.
    float Pixels(long double length) const { return float(length / screen.scale * (long double)Zoom); }
    long double Units(long double pixels) const { return pixels * screen.scale / (long double)Zoom; }
};

// The views of the 16 groups for one pointer, made once per step; they reach
// as far as any step looks: twice the tolerance (an ellipse's point), or the
// best distance; a step takes a point of a line, circle or arc within the
// tolerance, or the best distance.
struct GroupViews {
    std::array<SnapView, 16> views;
    int X, Y;
    long double reach, outlineReach;
    GroupViews(int X, int Y) : GroupViews(X, Y, Reach(), OutlineReach()) {}
    GroupViews(int X, int Y, long double reach, long double outlineReach)
        : GroupViews(X, Y, reach, outlineReach, std::make_index_sequence<16>{}) {}
    const SnapView& operator[](uint8_t group) const { return views[group & 15]; }
    static long double Reach();
    static long double OutlineReach();

private:
    template <size_t... g>
    GroupViews(int X, int Y, long double reach, long double outlineReach, std::index_sequence<g...>)
        : views{SnapView(GroupScale[g], X, Y, reach, outlineReach)...}, X(X), Y(Y), reach(reach),
          outlineReach(outlineReach) {}
};

// An entity the snaps look at: live in the slot, on a shown layer of a shown
// group, and of a kind some snap reads (line, circle, arc, point, dimension,
// elliptical arc, ellipse).
// The cheapest tests first.
inline bool SnapCandidate(const TDrawEntity& e, uint8_t slot) {
    constexpr uint32_t snapKinds = (1u << ekLine) | (1u << ekCircle) | (1u << ekArc) | (1u << ekPoint) |
                                   (1u << ekDimension) | (1u << ekEllipticalArc) | (1u << ekEllipse);
    return e.Kind < 32 && (snapKinds >> e.Kind & 1) && GroupVisible[slot][e.Group & 15] == 1 &&
           LayerVisible[slot][e.Group & 15][e.Layer & 15] == 1 && EntityLive(e.Step, slot);
}

// An arc or elliptical arc whose start lies above its end keeps its shape
// with the end a turn higher; the entity is changed in place.
void RaiseEndAngle(TDrawEntity& e);

// Asks for the fields a snap step reads first, a few records ahead of their
// turn: the waits for memory overlap.
inline void PrefetchSnapFields(const TDrawEntity& e) {
    __builtin_prefetch(&e.Kind);
    __builtin_prefetch(&e.Z2);
}

// Every candidate of the current drawing in list order (the 3D snap, whose
// projection no box of the records follows).
template <class F> void ForEachSnapCandidate(F&& f) {
    const uint8_t slot = CurrentDrawing;
    const auto records = EntitiesOf(DrawingEntities[slot]);
    auto ahead = records.begin();
    for (int i = 0; i < 6 && ahead != records.end(); ++i) ++ahead;
    for (TDrawEntity& e : records) {
        if (ahead != records.end()) PrefetchSnapFields(*ahead), ++ahead;
        if (SnapCandidate(e, slot)) f(e);
    }
}
// Whether the point of arc e at `degrees` (ArcPoint), as a snap step works
// out its pixels, surely lies outside the box of T pixels about the pointer
// (X, Y): found in doubles, without the long sines of the exact point.
bool ArcPointMissesSnapBox(const SnapView& v, const TDrawEntity& e, long double degrees, int X, int Y, long double T);
// The point halfway between (X1, Y1) and (X2, Y2): a line's midpoint, the
// centre of a circle (the corners of its bounding square).
long double MiddleX(const TDrawEntity& e);
long double MiddleY(const TDrawEntity& e);
long double CircleRadius(const TDrawEntity& e);

// Whether a point a step reads of line e (on it), or of a circle or arc with
// centre (cx, cy) and radius r or r2 (its ring, its centre), can lie within
// the view's outline reach; true where rounding leaves it open.
bool LineNearPointer(const TDrawEntity& e, const SnapView& v);
bool RingNearPointer(const SnapView& v, long double cx, long double cy, long double r, long double r2);
// Whether candidate e can come within the views' reach: a line, circle or
// arc by its outline, the others by their boxes.
inline bool NearPointer(const TDrawEntity& e, const SnapView& v) {
    switch (e.Kind) {
        case ekLine:
            if (v.FarInFloat(e.X1, e.Y1, e.X2, e.Y2)) return false;
            return v.Near(e.X1, e.Y1, e.X2, e.Y2) && LineNearPointer(e, v);
        case ekCircle: {
            // The ring of corners wider than high reaches beyond them; the
            // quadrant points of corners that are no square lie on two rings.
            const long double r = CircleRadius(e), r2 = std::fabs((long double)e.Y1 - e.Y2) / 2;
            const long double cx = MiddleX(e), cy = MiddleY(e), half = std::max(r, r2);
            return v.Near(cx, cy, cx, cy, half) && RingNearPointer(v, cx, cy, r, r2);
        }
        case ekArc:
            if (v.FarInFloat(e.X1, e.Y1, e.X1, e.Y1, std::fabs(e.X2))) return false;
            return v.Near(e.X1, e.Y1, e.X1, e.Y1, std::fabs((long double)e.X2)) &&
                   RingNearPointer(v, e.X1, e.Y1, std::fabs((long double)e.X2), std::fabs((long double)e.X2));
        case ekEllipticalArc:
        case ekEllipse:
            if (v.FarInFloat(e.X1, e.Y1, e.X1, e.Y1, std::max(std::fabs(e.X2), std::fabs(e.X2 * e.Y2)))) return false;
            return v.Near(e.X1, e.Y1, e.X1, e.Y1,
                          std::max(std::fabs((long double)e.X2), std::fabs((long double)e.X2 * e.Y2)));
        default:
            if (v.FarInFloat(e.X1, e.Y1, e.X2, e.Y2)) return false;
            return v.Near(e.X1, e.Y1, e.X2, e.Y2);
    }
}

// Lower bounds, in pixels, of the distance from the pointer of any point a
// step may take of a record: a middle or centre (the midpoint step), an end,
// corner or quadrant point (the end point step), a point of its outline (the
// crossing, tangent and on-line steps), rounding aside. A step takes no point
// farther than the best distance, so it passes over a record whose bound lies
// beyond it without reading it. Minus infinity where no bound is worked out:
// of the kinds with no cheap one, and of an arc whose end a step may still
// raise (which must be read).
struct NearSnapBounds {
    float middle, end, outline;
};
NearSnapBounds SnapBoundsOf(const TDrawEntity& e, const SnapView& v);
enum class SnapBound : uint8_t { None, Middle, End, Outline };
// One of those (not None) of a line or ring by its entry in the place
// index, unread: an arc's by its centre and ring alone.
float SnapBoundOf(const PlaceNearEntry& n, const SnapView& v, SnapBound which);
inline float BoundOf(const NearSnapBounds& b, SnapBound which) {
    return which == SnapBound::Middle ? b.middle : which == SnapBound::End ? b.end : b.outline;
}

// While a cascade runs, the first step that walks the drawing notes the
// candidates within reach, and the far arcs and elliptical arcs whose end
// angle a later step may still raise; the later steps of that press visit
// only those, in list order. Nothing in the cascade moves an entity or
// changes which are candidates, so they see what a full walk would show them.
// No step takes a point farther than the best distance, which only
// shrinks, so the outlines noted reach no farther than it when noted, nor
// than a point a step is known to take (CascadeTakesWithin).
class SnapCascadeScope {
public:
    SnapCascadeScope();
    ~SnapCascadeScope();
    SnapCascadeScope(const SnapCascadeScope&) = delete;
    SnapCascadeScope& operator=(const SnapCascadeScope&) = delete;
};
struct NearSnapCandidates {
    bool active = false, gathered = false;
    uint8_t slot = 0;
    int X = 0, Y = 0;
    long double reach = 0, outlineReach = 0;
    // The lines and rings of fine pens the place index settles by their
    // boxes, unread, each with how near it comes (OutlineView), in pixels
    // beyond what a step may take of it: thousands in a dense drawing, of
    // which a step reads the few its bounds leave.
    std::vector<PlaceNearEntry> settled;
    std::vector<TDrawEntity*> settledRecords;   // their records, one for one
    // The other records within reach, their places in the list's order and
    // their bounds, one for one.
    std::vector<TDrawEntity*> near;
    std::vector<int32_t> nearOrder;
    std::vector<NearSnapBounds> bounds;
    std::vector<TDrawEntity*> farRaisable;
    std::vector<TDrawEntity*> read;   // room for the index's answer
    float within = INFINITY;
    // Gathered for this walk: same drawing, pointer and reach.
    bool Covers(const GroupViews& views, uint8_t slot) const;
    // A walk now would note the candidates for this press.
    bool StillToGather() const { return active && !gathered; }
    // Starts noting for this walk; false outside a cascade or once noted.
    bool StartGathering(const GroupViews& views, uint8_t slot);
    // Notes the candidates of slot within the views' reach.
    void Gather(const GroupViews& views, uint8_t slot);
};
NearSnapCandidates& CascadeNearCandidates();
// The step about to walk will surely take a point d pixels away, or nearer.
void CascadeTakesWithin(float d);
// The lines and rings whose middle (a line's, a ring's centre) may lie
// within the views' outline reach, unread, the nearest first by their
// nearness, and the other records near the pointer: from these few the
// midpoint step learns how near its point comes at least, before the walk
// that notes the outlines near the pointer.
struct SnapMiddles {
    std::vector<PlaceNearEntry> entries;
    std::vector<TDrawEntity*> others;
};
const SnapMiddles& SnapMiddleCandidates(const GroupViews& views);
// Kinds whose end angle a step raises.
constexpr uint32_t RaisableKinds = 1u << ekArc | 1u << ekEllipticalArc;

// Test switch: the steps read every candidate of a usable view, near or not,
// as a walk of the whole list would, to be held against what they read of
// the place index's answer.
void SetSnapReadsEveryCandidate(bool on);
bool SnapReadsEveryCandidate();

// The candidates that can come within reach, each handed with the view of its
// group. Of the kinds in raiseEndsOf (bits by kind, within RaisableKinds)
// every candidate first has its end angle raised (RaiseEndAngle), near or not.
// With a bound, a step that takes only points at most SnapBestDist away (as
// it stands at each record) is not handed the records whose bound of that
// kind lies beyond it: of the lines and rings the index settles, neither
// read nor bounded where their nearness already lies beyond it. Of equally
// near points the one a walk of the whole list meets last (or first) is the
// one taken still, as every record that can give a point as near is handed
// in list order.
template <class F>
void ForEachSnapCandidate(const GroupViews& views, F&& f, uint32_t raiseEndsOf = 0, SnapBound bound = SnapBound::None) {
    NearSnapCandidates& cascade = CascadeNearCandidates();
    const uint8_t slot = CurrentDrawing;
    if (SnapReadsEveryCandidate()) {
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[slot])) {
            if (!SnapCandidate(e, slot)) continue;
            if (raiseEndsOf >> e.Kind & 1) RaiseEndAngle(e);
            if (views[e.Group].usable) f(e, views[e.Group]);
        }
        return;
    }
    // Outside a cascade, or for another pointer or reach, noted for this walk alone.
    NearSnapCandidates once;
    NearSnapCandidates* kept = &cascade;
    if (!cascade.Covers(views, slot)) {
        if (!cascade.StartGathering(views, slot)) kept = &once;
        kept->Gather(views, slot);
        kept->gathered = kept == &cascade;
    }
    // The far ones are not read, so when they are raised does not matter.
    if (raiseEndsOf)
        for (TDrawEntity* e : kept->farRaisable)
            if (raiseEndsOf >> e->Kind & 1) RaiseEndAngle(*e);
    auto visit = [&](TDrawEntity& e) {
        if (raiseEndsOf >> e.Kind & 1) RaiseEndAngle(e);
        f(e, views[e.Group]);
    };
    auto beyond = [bound](const NearSnapBounds& b) { return bound != SnapBound::None && BoundOf(b, bound) > SnapBestDist; };
    // The entries and the records read, merged in list order; of the
    // entries, only those whose bounds leave them near enough are read.
    const std::vector<PlaceNearEntry>& settled = kept->settled;
    const size_t entries = settled.size(), records = kept->near.size();
    for (size_t i = 0, j = 0; i < entries || j < records;) {
        if (j == records || (i < entries && settled[i].seq < kept->nearOrder[j])) {
            const size_t at = i++;
            const PlaceNearEntry& n = settled[at];
            if (bound != SnapBound::None &&
                (n.nearness > SnapBestDist || SnapBoundOf(n, views.views[n.page], bound) > SnapBestDist))
                continue;
            TDrawEntity& e = *kept->settledRecords[at];
            if (SnapCandidate(e, slot)) visit(e);
        } else {
            const size_t at = j++;
            if (!beyond(kept->bounds[at])) visit(*kept->near[at]);
        }
    }
}

// Pixel distance from the pointer.
float PixelDistance(long double px, long double py, int X, int Y);
// abs(px - X) and abs(py - Y) both below T, or at most T when inclusive.
bool InSnapBox(long double px, long double py, long double X, long double Y, long double T, bool inclusive);

// Accepts a point at pixel distance d when d <= SnapBestDist: the best
// distance, hit flag and point of the set. The group is the caller's.
bool AcceptSnap(const SnapResultSet& set, float d, float x, float y);

// Angle in degrees of point (px, py) about centre (cx, cy), counter-clockwise
// on the screen (y grows downward), between -90 and 270; -90 at the centre.
float AngleAbout(long double px, long double py, long double cx, long double cy);

// angle within [z1, z2], or that range moved a turn down or up; bounds
// included or not.
bool InAngleRange(long double angle, long double z1, long double z2, bool inclusive);

// The angle of the middle of an arc, from its start and end brought above 0.
long double ArcMiddleAngle(const TDrawEntity& e);

// A point found on an entity: its distance from the pointer and its pixels.
struct PointOnEntity {
    float d, x, y;
};

// A line that is not vertical as y = m x + c.
struct LineForm {
    long double m, c;
};
LineForm LineFormOf(long double x1, long double y1, long double x2, long double y2);

// The point of line e nearest the pointer: on a vertical (horizontal) line
// the pointer's height (width) within T pixels of it and inside its span,
// bounds included or not; on a sloped line the foot of the perpendicular
// within its x span, at any distance. None when degenerate.
std::optional<PointOnEntity> NearestOnLine(const TDrawEntity& e, const SnapView& v, int X, int Y, float T,
                                           bool spanInclusive);

// The pointer against the ring of a circle or arc with centre (cx, cy) and
// radius r in drawing units: the point of the ring on the ray from its centre
// through the pointer, at distance d = abs(q - r) from it, q the pointer's
// distance from the centre. None at the centre.
std::optional<PointOnEntity> NearestOnRing(const SnapView& v, long double cx, long double cy, long double r, int X,
                                           int Y);
// Whether no point of that ring, as a snap step works out its pixels, can
// lie in the box of T pixels about the pointer: an arc far from it is
// passed over without the sines of its points.
bool RingMissesSnapBox(const SnapView& v, long double cx, long double cy, long double r, int X, int Y, long double T);

// The rotation in degrees of an ellipse (Z1) or an elliptical arc (Pattern / 1000).
long double EllipseRotation(const TDrawEntity& e);
// The parameter angle of the point of an ellipse of ratio k seen at angle
// theta (degrees, from its first axis); none for a ratio of 0.
std::optional<float> EllipseParameter(long double theta, long double k);
// The point of an ellipse or elliptical arc on the ray from its centre through
// the pointer (none with the pointer at the centre or a ratio of 0): its
// parameter angle t and its pixels.
struct EllipseRayPoint {
    float t, x, y;
};
std::optional<EllipseRayPoint> EllipsePointTowardsPointer(const TDrawEntity& e, const SnapView& v);

// Grid points per paper side at the grid spacing: none (false) when a spacing
// is not a positive finite number or a count is not positive.
bool GridCounts(int64_t& nx, int64_t& ny);
