/*
 * Takes a figure on a base side through three clicks: the start, the base end, then the click that
 * settles the other corners. BaseSideGiven tells the second click from the third, in both the move
 * and the release. The corners are worked out in plane coordinates, carried into world offsets
 * from the start, and kept in steps.carried, from which preview, flat face and sweep all read. A
 * sweep therefore needs carry to have run at the third click, and adds one more release that sets
 * the height.
 */
#include "tools/draw3d/side_figure3d.h"
#include "input/preview.h"
#include "input/releaseparts.h"
#include "render/renderstate.h"
#include "state/dragstate.h"
#include "state/drawingwindow.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/projection3d.h"
#include "state/releasestate.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "state/view3d_settings.h"
#include "tools/draw3d/line_ends3d.h"

namespace {

using LD = long double;
constexpr TColor Silver = 0xC0C0C0;

// The figure carried into 3D: world offsets from the start A.
struct Carried {
    std::vector<Point3D> main, outer, inner;
};

struct Steps {
    Band3D band;
    // Replaced whole by carry and left standing after the third click, so the sweep's preview and
    // its stored faces use the very same corners.
    Carried carried;
};
Steps steps;

bool square() { return ToolMode == tmSquareBySide; }
long double groupScale() { return GroupScale[CurrentGroup & 15]; }
Point3D start() { return {LastPoint3DX, LastPoint3DY, LastPoint3DZ}; }
// World coordinates of the base side's end, as baseEndClick left them; they count only while
// BaseSideGiven is set.
Point3D baseEnd() { return {StepScreenX, StepScreenY, StepPointZ}; }
Point3D foot() { return {D3PerpX, D3PerpY, D3PerpZ}; }
Point3D pointer() { return {D3ProjX2, D3ProjY2, D3ProjH}; }
Point3D plus(Point3D a, Point3D b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point3D minus(Point3D a, Point3D b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
TPoint pixel(Point3D p) { return Pixel3D(p, groupScale()); }

// Measured from the first point as it stands at the call, so a change to LastPoint3DX,
// LastPoint3DY or LastPoint3DZ shifts every later result.
PlaneCoords planeOffset(Point3D p) {
    const Point3D d = minus(p, start());
    return PlaneCoordinates(d.x, d.y, d.z);
}

// Once per pass; the vertex arrays hold the corners from 1, then the rings.
void carry(const SideCorners3D& f) {
    steps.carried = {PlacedInPlane(f.main), PlacedInPlane(f.outer), PlacedInPlane(f.inner)};
    CarryToVertices3D({&steps.carried.main, &steps.carried.outer, &steps.carried.inner});
}

// For the rectangle, a base (4, 0) and a pointer (2, 3) give the side (0, 3), hence the corners
// (0, 0), (0, 3), (4, 3), (4, 0); the pointer's place along the base has no effect here.
std::optional<SideCorners3D> thirdCorners(PlaneCoords p) {
    const PlaneCoords b = planeOffset(baseEnd());
    return square() ? SideSquareCorners3D(b, p) : SideRectangleCorners3D(b, p);
}

// The ring holds offsets, not positions, so the same corners can be drawn at the start and again
// at the foot point.
void outline(TCanvas& c, Point3D at, const std::vector<Point3D>& ring) {
    std::vector<TPoint> q;
    for (const Point3D& o : ring) q.push_back(pixel(plus(at, o)));
    steps.band.Polygon(c, q);
}

// The base side from A to `to`, its ground copy at the foot point.
void drawBaseSide(TCanvas& c, Point3D to) {
    SetFacePen3D(c, false);
    if (square() && DoubleAllFigures) c.Pen.Style = psDashDot;
    steps.band.Line(c, pixel(start()), pixel(to));
    if (ZBoxNonZero) {
        c.Pen.Color = Silver;
        // The copy starts at the foot point and runs by the same vector as the base side, which
        // keeps the two parallel and equally long.
        steps.band.Line(c, pixel(foot()), pixel(plus(foot(), minus(to, start()))));
    }
}

// The walls of a ring swept straight up by `up`: bottom k, bottom k + 1, top k + 1, top k.
template <typename Face>
void walls(const std::vector<Point3D>& ring, Face&& face) {
    // The remainder closes the ring: four corners give the sides 0-1, 1-2, 2-3 and 3-0.
    for (size_t k = 0; k < ring.size(); ++k) face(ring[k], ring[(k + 1) % ring.size()]);
}

// The pointers lead into steps.carried, so they must be used before the next carry or reset
// replaces the rings.
std::vector<const std::vector<Point3D>*> sweptRings() {
    const Carried& f = steps.carried;
    if (!f.outer.empty()) return {&f.outer, &f.inner};
    return {&f.main};
}

void drawSweep(TCanvas& c, long double pixelY) {
    SetFacePen3D(c, false);
    const Point3D s = start(), up = SweepVectorAt(pixelY);
    for (const std::vector<Point3D>* ring : sweptRings())
        walls(*ring, [&](Point3D a, Point3D b) {
            // Bottom and top differ by the one vector up, with no scaling of the top, so the walls
            // stay parallel to the sweep.
            DrawSideFace3D(steps.band, c, plus(s, a), plus(s, b), OffsetBy(plus(s, a), up), OffsetBy(plus(s, b), up));
        });
}

void quad(Point3D a, Point3D b, Point3D c, Point3D d) {
    const Point3D q[4] = {a, b, c, d};
    AppendFace3D(q);
}

template <typename F>
std::vector<Point3D> placed(const std::vector<Point3D>& ring, F&& at) {
    std::vector<Point3D> out;
    for (const Point3D& o : ring) out.push_back(at(o));
    return out;
}

void storeFlat(DrawingWindowBase& w) {
    FirstPointTaken = ToolBusyFlag = BaseSideGiven = 0;
    InputPhase = 1;
    SetFaceEdgeLook(false);
    StampFigure3D();
    const Carried& f = steps.carried;
    // The offset toward the eye is taken once, at the first corner, and used for all corners, so
    // the face keeps its shape.
    const Point3D s = start(), d = EyeSideOffset(plus(s, f.main[0]));
    auto at = [&](Point3D o) { return OffsetBy(plus(s, o), d); };
    if (f.outer.empty()) {
        AppendFace3D(placed(f.main, at));
    } else {
        // One ring face per side, each with a shape and fill number of its own.
        const std::vector<Point3D> o = placed(f.outer, at), i = placed(f.inner, at);
        for (size_t k = 0; k < o.size(); ++k) {
            const size_t j = (k + 1) % o.size();
            // The first quadrilateral goes out before any such call; a ring of four sides makes
            // three of them.
            if (k > 0) NextFaceNumbers3D(true);
            quad(o[k], o[j], i[j], i[k]);
        }
    }
    w.ImageDraw2();
}

void sweepRelease(DrawingWindowBase& w) {
    const std::optional<LD> height = BeginSweepStore3D(w, steps.band, false);
    // Without a height nothing is stored and BaseSideGiven keeps its value, so the figure is not
    // closed here.
    if (!height) return;
    const LD h = *height;
    BaseSideGiven = 0;
    const Point3D s = start(), up = SweepOffset(h), lift = SweepBottomLift(h);
    auto bottom = [&](Point3D o) { return OffsetBy(plus(s, o), lift); };
    auto top = [&](Point3D o) { return OffsetBy(plus(s, o), up); };
    const Carried& f = steps.carried;
    // The double square's rings get their walls only.
    const bool caps = CapEnds3D && f.outer.empty();
    if (caps) AppendFace3D(placed(f.main, bottom));
    for (const std::vector<Point3D>* ring : sweptRings())
        walls(*ring, [&](Point3D a, Point3D b) { quad(bottom(a), bottom(b), top(b), top(a)); });
    if (caps) AppendFace3D(placed(f.main, top));
    w.ImageDraw2();
}

void firstClick(DrawingWindowBase& w, const ToolEvent& e) {
    TakeFigureStart3D(w, e);
    BaseSideGiven = 0;
}

void baseEndClick(DrawingWindowBase& w, const ToolEvent& e) {
    // Read before the click is taken, because the first point may have to be put back when the
    // click turns out to give no base.
    const Point3D kept = start();
    const Point3D b = TakeShapePoint3D(w, e);
    const PlaneCoords at = planeOffset(b);
    if (at.u == 0 && at.v == 0) {
        RestoreFirstPoint3D(kept);   // a base side of no length: the click is ignored
        return;
    }
    StepScreenX = CheckedFloat(b.x), StepScreenY = CheckedFloat(b.y), StepPointZ = CheckedFloat(b.z);
    BaseSideGiven = 1;
    PreviewEraseSkipOnce = 1;
    // The square has its side length from the base already and needs no typed value, so its input
    // phase is left alone.
    if (!square()) {
        InputPhase = 4;   // the coordinate panel takes the other side's length
        LastPointer = GroundPixel3D(b, groupScale());
    }
}

void thirdClick(DrawingWindowBase& w, const ToolEvent& e) {
    const PlaneCoords p = planeOffset(pointer());
    std::optional<SideCorners3D> f;
    if (square()) {
        NextPointX = float(e.x), NextPointY = float(e.y);
        f = thirdCorners(p);
    } else {
        // The rectangle's click may be answered by a typed length or a snapped point instead of
        // the pointer offset p, so its corners come from a function of their own.
        f = SideRectangleClick3D(w, e, planeOffset(baseEnd()), p);
    }
    // A rectangle of no width, or rings that do not fit: the click is ignored.
    if (!f || (f->main[1].u == 0 && f->main[1].v == 0)) return;
    // Reached only with usable corners; an ignored click returns above with BaseSideGiven still
    // set, and the next click can try the third point again.
    PressPoint = LastPointer = TPoint{e.x, e.y};
    PreviewEraseSkipOnce = 1;
    carry(*f);
    // The sweep step leaves steps.carried in place for drawSweep and sweepRelease, while the flat
    // face is stored at once and ends the figure.
    if (SweepAfterDrawing == 1) EnterSweepStep3D();
    else if (SweepAfterDrawing == 0) storeFlat(w);
}

}  // namespace

void SideFigureMove3D(DrawingWindowBase& w, const ToolEvent& e) {
    TCanvas* band = BeginMove3D(w, steps.band, e.y, drawSweep);
    // A null band means there is nothing for this function to draw; the sweep preview is handed
    // over as drawSweep instead.
    if (!band) return;
    TCanvas& c = *band;
    if (!BaseSideGiven) {
        drawBaseSide(c, pointer());
        return;
    }
    if (square()) {
        // The fixed base side stands until the square's side is given.
        drawBaseSide(c, baseEnd());
        return;
    }
    const std::optional<SideCorners3D> f = thirdCorners(planeOffset(pointer()));
    if (!f) return;
    // The rectangle's corners are carried anew on each move, but the click computes its own, since
    // a typed or snapped side can differ from the one previewed.
    carry(*f);
    SetFacePen3D(c, false);
    outline(c, start(), steps.carried.main);
    if (ZBoxNonZero) {
        c.Pen.Color = Silver;
        outline(c, foot(), steps.carried.main);
    }
}

void SideFigureRelease3D(DrawingWindowBase& w, const ToolEvent& e) {
    if (e.button != Qt::LeftButton) return;
    // sweepRelease and firstClick are passed in as handlers; only a true result leads on to the
    // base end or the third click.
    if (!LaterRelease3D(w, e, steps.band, sweepRelease, firstClick)) return;
    if (!BaseSideGiven) baseEndClick(w, e);
    else thirdClick(w, e);
}

// Clears the band and the carried corners but not BaseSideGiven, which firstClick sets to 0 when
// the next figure starts.
void SideFigureReset3D() { steps = {}; }
