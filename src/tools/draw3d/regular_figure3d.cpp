// The triangle, circle, square, pentagon, hexagon and n-gon by their centre in
// a 3D view: a regular polygon about the centre in the work plane (or on the
// ground at the Z box height), a corner under the pointer, or the middle of a
// side for a circumscribed n-gon. Stored as one face off the plane toward the
// eye, or swept into a prism, frustum or pyramid; with the double option a
// ring of quadrilaterals, or two swept rings. One undo step either way. The
// circle by diameter and the square by diagonal take these steps with their
// own corners and faces.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>
#include "input/preview.h"
#include "input/releaseparts.h"
#include "platform/paintbox.h"
#include "render/circles.h"
#include "render/renderstate.h"
#include "state/dragstate.h"
#include "state/drawingwindow.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/projection3d.h"
#include "state/releasestate.h"
#include "state/toolstate.h"
#include "state/view3d_settings.h"
#include "tools/draw3d/conventions3d.h"
#include "tools/draw3d/line_ends3d.h"
#include "tools/draw3d/regular_corners3d.h"
#include "tools/draw3d/regular_figure3d.h"

namespace {

using LD = long double;
constexpr LD Pi = 3.141592653589793238462643383279502884L;
constexpr TColor Silver = 0xC0C0C0, Grey = 0x808080;

using Figure = RegularCorners3D;
// The same carried into 3D: world offsets from the centre.
struct Carried {
    std::vector<Point3D> main, outer, inner;
};

struct Steps {
    Band3D band;
    Figure now, kept;   // kept: the star's corners fixed by its first pass
    Carried carried;
};
Steps steps;

bool nGon() { return ToolMode == tmRegularPolygon; }
// The star's flags and the circumscribed form belong to the n-gon alone.
bool inscribed() { return !nGon() || PolygonInscribed; }
bool starSecondPass() { return nGon() && StarSuspended; }
bool squareByCentre() { return ToolMode == tmSquareByCentre; }
// The figures by diameter; their edges keep the pen's look with the auxiliary line type.
bool byDiameter() { return ToolMode == tmCircleByDiameter || ToolMode == tmSquare; }
// Four corners whose top the second ratio scales across the other pair of sides.
bool twoRatios() { return squareByCentre() || ToolMode == tmSquare; }

int sides() {
    switch (ToolMode) {
        case tmTriangle: return 3;
        case tmSquareByCentre:
        case tmSquare: return 4;
        case tmCircleByDiameter: return 24;
        case tmPentagon: return 5;
        case tmHexagon: return 6;
        case tmCircle: return int(360 / DivisionAngle3D());
        default: return std::clamp<int>(PolygonSides, 3, 36);
    }
}

long double groupScale() { return GroupScale[CurrentGroup & 15]; }
Point3D base() { return {LastPoint3DX, LastPoint3DY, LastPoint3DZ}; }
Point3D foot() { return {D3PerpX, D3PerpY, D3PerpZ}; }
Point3D plus(Point3D a, Point3D b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point3D scaled(Point3D a, LD k) { return {a.x * k, a.y * k, a.z * k}; }

PlaneCoords planeOffset(Point3D p) {
    const Point3D s = base();
    return PlaneCoordinates(p.x - s.x, p.y - s.y, p.z - s.z);
}

// The figure for a pointer at plane offset e: the first corner there, or the
// middle of the first side for a circumscribed n-gon.
std::optional<Figure> figureFor(PlaneCoords e) {
    const int n = sides();
    if (byDiameter()) return DiameterCorners3D(e, n);
    const LD t = std::tan(Pi / n);
    const PlaneCoords v1 = inscribed() ? e : PlaneCoords{e.u - e.v * t, e.v + e.u * t};
    return RegularCorners(v1, n, DoubleAllFigures, starSecondPass() ? &steps.kept.main : nullptr);
}

// Once per pass; the vertex arrays hold the polygon from 1, then the rings.
void carry(const Figure& f) {
    steps.carried = {PlacedInPlane(f.main), PlacedInPlane(f.outer), PlacedInPlane(f.inner)};
    CarryToVertices3D({&steps.carried.main, &steps.carried.outer, &steps.carried.inner});
}

TPoint pixel(Point3D p) { return Pixel3D(p, groupScale()); }

void outline(TCanvas& c, Point3D at, const std::vector<Point3D>& ring) {
    std::vector<TPoint> q;
    q.reserve(ring.size());
    for (const Point3D& o : ring) q.push_back(pixel(plus(at, o)));
    steps.band.Polygon(c, q);
}

void drawFigure(TCanvas& c, Point3D guideTo) {
    const Carried& f = steps.carried;
    SetFacePen3D(c, !DoubleAllFigures && !byDiameter());
    if (DoubleAllFigures) {
        c.Pen.Color = Grey;
        c.Pen.Style = psDashDot;
    }
    outline(c, base(), f.main);
    c.Pen.Style = psSolid;
    if (ZBoxNonZero) {
        c.Pen.Color = Silver;
        outline(c, foot(), f.main);
    }
    if (!f.outer.empty()) {
        SetFacePen3D(c, false);
        outline(c, base(), f.outer);
        outline(c, base(), f.inner);
    }
    c.Pen.Color = Grey;
    c.Pen.Style = psDot;
    steps.band.Line(c, pixel(foot()), pixel(guideTo));
}

// The top of corner k before the sweep vector: scaled by the first ratio,
// the square by centre across each pair of sides by its own.
Point3D topOffset(const std::vector<Point3D>& ring, size_t k) {
    // A ring carried over from a figure of other corners is not a square.
    const bool square = ring.size() == 4 && k < 4 && !DoubleAllFigures;
    if (ToolMode == tmSquare && square) return DiagonalSquareTop3D(ring, k);
    if (squareByCentre() && square)
        return CentredTopOffset3D({ring[0], ring[1], ring[2], ring[3]}, k, SweepTopRatioX, SweepTopRatioY);
    return scaled(ring[k], SweepTopRatioX);
}

void drawSweep(TCanvas& c, long double pixelY) {
    SetFacePen3D(c, !DoubleAllFigures && !byDiameter());
    const Point3D s = base(), up = SweepVectorAt(pixelY);
    const Carried& f = steps.carried;
    for (const std::vector<Point3D>* ring : DoubleAllFigures ? std::vector{&f.outer, &f.inner} : std::vector{&f.main})
        for (size_t k = 0; k < ring->size(); ++k) {
            const size_t j = (k + 1) % ring->size();
            DrawSideFace3D(steps.band, c, plus(s, (*ring)[k]), plus(s, (*ring)[j]),
                           OffsetBy(plus(s, topOffset(*ring, k)), up), OffsetBy(plus(s, topOffset(*ring, j)), up));
        }
}

}  // namespace

void RegularFigureMove3D(DrawingWindowBase& w, const ToolEvent& e) {
    TCanvas* band = BeginMove3D(w, steps.band, e.y, drawSweep);
    if (!band) return;
    const Point3D p{D3ProjX2, D3ProjY2, D3ProjH};
    if (const std::optional<Figure> f = figureFor(planeOffset(p))) {
        steps.now = *f;
    } else {
        // On the centre the figure collapses onto it.
        steps.now.main.assign(size_t(sides()), PlaneCoords{});
        steps.now.outer.clear(), steps.now.inner.clear();
    }
    carry(steps.now);
    drawFigure(*band, p);
}

namespace {

// A ring as a face; three corners split the closing side at its middle.
void ringFace(const std::vector<Point3D>& ring) {
    if (ring.size() != 3) {
        AppendFace3D(ring);
        return;
    }
    const Point3D face[4] = {ring[0], ring[1], ring[2], scaled(plus(ring[2], ring[0]), 0.5L)};
    AppendFace3D(face);
}

void quad(Point3D a, Point3D b, Point3D c, Point3D d) {
    const Point3D q[4] = {a, b, c, d};
    AppendFace3D(q);
}

// One quadrilateral per corner between the rings a and b; the figure by
// diameter gives each after the first a shape and fill number of its own.
void ringQuads(const std::vector<Point3D>& a, const std::vector<Point3D>& b) {
    for (size_t k = 0; k < a.size(); ++k) {
        const size_t j = (k + 1) % a.size();
        if (k > 0 && byDiameter()) NextFaceNumbers3D(true);
        quad(a[k], a[j], b[j], b[k]);
    }
}

template <typename F>
std::vector<Point3D> placed(const std::vector<Point3D>& ring, F&& at) {
    std::vector<Point3D> out;
    out.reserve(ring.size());
    for (size_t k = 0; k < ring.size(); ++k) out.push_back(at(ring, k));
    return out;
}

void storeFlat(DrawingWindowBase& w) {
    FirstPointTaken = ToolBusyFlag = 0;
    InputPhase = 1;
    SetFaceEdgeLook(!byDiameter());
    StampFigure3D();
    const Carried& f = steps.carried;
    const Point3D s = base(), d = EyeSideOffset(plus(s, f.main[0]));
    auto at = [&](const std::vector<Point3D>& ring, size_t k) { return OffsetBy(plus(s, ring[k]), d); };
    if (DoubleAllFigures) ringQuads(placed(f.outer, at), placed(f.inner, at));
    else ringFace(placed(f.main, at));
    w.ImageDraw2();
}

void sweepRelease(DrawingWindowBase& w) {
    if (nGon() && PolygonStar) {
        // The star's first pass: its corners stand and every second one moves on.
        StarSuspended = 1, PolygonStar = 0;
        steps.kept = steps.now;
        steps.band.TakeOff(w);
        SweepHeightPhase = 0;
        InputPhase = 1;
        PreviewEraseSkipOnce = 1;
        return;
    }
    const std::optional<LD> height = BeginSweepStore3D(w, steps.band, !byDiameter());
    if (!height) return;
    const LD h = *height;
    if (nGon() && StarSuspended) StarSuspended = 0, PolygonStar = 1;
    const Point3D s = base(), up = SweepOffset(h), lift = SweepBottomLift(h);
    const LD rx = SweepTopRatioX, ry = twoRatios() ? LD(SweepTopRatioY) : 1;
    auto bottom = [&](const std::vector<Point3D>& ring, size_t k) { return OffsetBy(plus(s, ring[k]), lift); };
    auto top = [&](const std::vector<Point3D>& ring, size_t k) { return OffsetBy(plus(s, topOffset(ring, k)), up); };
    auto walls = [&](const std::vector<Point3D>& ring) {
        const std::vector<Point3D> b = placed(ring, bottom), t = placed(ring, top);
        for (size_t k = 0; k < ring.size(); ++k) {
            const size_t j = (k + 1) % ring.size();
            quad(b[k], b[j], t[j], t[k]);
        }
    };
    const Carried& f = steps.carried;
    if (!DoubleAllFigures) {
        if (CapEnds3D) ringFace(placed(f.main, bottom));
        walls(f.main);
        if (CapEnds3D && rx != 0 && ry != 0) ringFace(placed(f.main, top));
    } else {
        // Side by side: the figure by diameter numbers each side's faces apart.
        const std::vector<Point3D> bo = placed(f.outer, bottom), bi = placed(f.inner, bottom);
        const std::vector<Point3D> to = placed(f.outer, top), ti = placed(f.inner, top);
        for (size_t k = 0; k < bo.size(); ++k) {
            const size_t j = (k + 1) % bo.size();
            if (k > 0 && byDiameter()) NextFaceNumbers3D(true);
            if (CapEnds3D) quad(bo[k], bo[j], bi[j], bi[k]);
            if (CapEnds3D && rx != 0) quad(to[k], to[j], ti[j], ti[k]);
            quad(bo[k], bo[j], to[j], to[k]);
            quad(bi[k], bi[j], ti[j], ti[k]);
        }
    }
    w.ImageDraw2();
}

void shapeRelease(DrawingWindowBase& w, const ToolEvent& e) {
    const Point3D kept = base();
    const ShapeClick3D click = TakeShapeClick3D(w, e);
    const std::optional<Figure> f = figureFor(planeOffset(click.point));
    if (!f || (DoubleAllFigures && f->outer.empty())) {
        RestoreFirstPoint3D(kept);   // a figure of no size, or rings that do not fit: the click is ignored
        return;
    }
    PreviewDrawn = 1;
    steps.now = *f;
    PressPoint = LastPointer = TPoint{e.x, e.y};
    if (click.kind == ShapeClick3D::Plain) NextPointX = float(e.x), NextPointY = float(e.y);
    carry(steps.now);
    PreviewEraseSkipOnce = 1;
    if (SweepAfterDrawing == 1) {
        EnterSweepStep3D();
        return;
    }
    if (SweepAfterDrawing == 0) storeFlat(w);
}

void firstClick(DrawingWindowBase& w, const ToolEvent& e) {
    steps.kept = {};
    TakeFigureStart3D(w, e);
}

}  // namespace

void RegularFigureRelease3D(DrawingWindowBase& w, const ToolEvent& e) {
    if (e.button != Qt::LeftButton) return;
    if (LaterRelease3D(w, e, steps.band, sweepRelease, firstClick)) shapeRelease(w, e);
}

void RegularFigureReset3D() { steps = {}; }

extern const ToolArm RegularFigure3DTool = {nullptr, RegularFigureMove3D, RegularFigureRelease3D, nullptr, nullptr,
                                            RegularFigureReset3D};
