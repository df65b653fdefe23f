// Places the held figure in a 3D view: every left click puts a copy at the
// pointer's point of the work plane (or of the ground at the Z box height),
// laid flat in it or standing up, its circles and arcs in straight pieces;
// held by other than the figure dialog, the figure's outline goes to the 3D
// polyline's sweep instead and comes back held. A right click ends it.
#include "tools/draw3d/figure_place3d.h"
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>
#include "input/moveguards.h"
#include "input/pick.h"
#include "input/releaseparts.h"
#include "input/preview.h"
#include "input/snapcascade.h"
#include "platform/paintbox.h"
#include "render/render_settings.h"
#include "render/renderstate.h"
#include "state/band.h"
#include "state/draw3d_state.h"
#include "state/drawingwindow.h"
#include "state/editstate.h"
#include "state/figure_settings.h"
#include "state/keystate.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/projection3d.h"
#include "state/releasestate.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/entities.h"
#include "tools/draw3d/conventions3d.h"
#include "tools/draw3d/vertices3d.h"
#include "tools/figures/figure_place.h"
#include "tools/figures/figure_transform.h"

namespace {

using LD = long double;
constexpr LD Pi = 3.141592653589793238462643383279502884L;
constexpr TColor Grey = 0x808080;

struct Steps {
    Band3D band;
};
Steps steps;
void reset() { steps = {}; }

Point3D base() { return {LastPoint3DX, LastPoint3DY, LastPoint3DZ}; }
Point3D plus(Point3D a, Point3D b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// Figure units per drawing unit: a Jw_cad figure keeps its own.
LD figureUnit() {
    const LD k = ZukeiFromJwk ? LD(FigureScale) * ScaleDenominator : 1;
    return k == 0 ? 1 : k;
}

// Where the figure lands: the pointer in plane coordinates and the turn.
struct Landing {
    PlaneCoords at;
    LD c = 1, s = 0;
    bool standing = false;
};
Landing landingNow(bool standing) {
    const Point3D o = base();
    const PlaneCoords at = PlaneCoordinates(LD(D3ProjX2) - o.x, LD(D3ProjY2) - o.y, LD(D3ProjH) - o.z);
    return {at, std::cos(LD(PlaceAngle)), std::sin(LD(PlaceAngle)), standing};
}

struct FigurePoint {
    LD x = 0, y = 0, h = 0;
};

// A figure point in the world. Standing, the figure's y is the height and
// its base point's y the depth, as the preview's frame stands.
Point3D worldOf(const Landing& l, FigurePoint p) {
    const LD k = figureUnit(), qx = (p.x - FigureBaseX) / k;
    const LD qy = l.standing ? FigureBaseY / (ZukeiFromJwk && ScaleDenominator != 0 ? LD(ScaleDenominator) : 1)
                             : (p.y - FigureBaseY) / k;
    const LD n = l.standing ? (p.y - FigureBaseY) / k : p.h;
    return plus(base(), PlacePlanePoint(l.c * qx - l.s * qy + l.at.u, l.s * qx + l.c * qy + l.at.v, n));
}

bool placedKind(const TFigureEntity& e) {
    if (!PlacedRecord(e)) return false;
    return e.Kind == ekLine || e.Kind == ekCircle || e.Kind == ekArc || e.Kind == ekEllipticalArc || e.Kind == ekEllipse;
}

// Calls piece(a, b) for each straight piece of an element, round shapes
// divided by the circle division angle (the elliptical arc by 15, 5 or 1
// degrees as its span allows).
template <typename Piece> void piecesOf(const TFigureEntity& e, Piece&& piece) {
    if (e.Kind == ekLine) {
        piece(FigurePoint{e.X1, e.Y1, e.Z1}, FigurePoint{e.X2, e.Y2, e.Z2});
        return;
    }
    const LD alpha = std::clamp<int32_t>(CircleDivisionAngle, 1, 360);
    FigurePoint last;
    bool first = true;
    auto to = [&](FigurePoint p) {
        if (!first) piece(last, p);
        last = p;
        first = false;
    };
    // A point of the ellipse of radius a and ratio r turned by `turn` degrees about (cx, cy).
    auto ellipseAt = [](LD cx, LD cy, LD a, LD r, LD turn, LD t) {
        const LD x = a * std::cos(t * Pi / 180), y = a * r * std::sin(t * Pi / 180), g = turn * Pi / 180;
        return FigurePoint{cx + std::cos(g) * x - std::sin(g) * y, cy - (std::sin(g) * x + std::cos(g) * y), 0};
    };
    // The arc from `from` to `to` by `step` degrees, the end point last;
    // backward from the end point when an outline passes it so.
    auto arc = [&](LD from, LD end, LD step, auto at, bool backward = false) {
        const int m = int(std::trunc((end - from) / step));
        std::vector<FigurePoint> points;
        for (int i = 0; i <= m; ++i) points.push_back(at(from + i * step));
        points.push_back(at(end));
        if (backward) std::reverse(points.begin(), points.end());
        for (const FigurePoint& p : points) to(p);
    };
    auto closed = [&](auto at) {
        const int n = int(360 / alpha);
        for (int i = 0; i < n; ++i) to(at(i * alpha));
        to(at(0));
    };
    switch (e.Kind) {
    case ekCircle: {
        const LD cx = (LD(e.X1) + e.X2) / 2, cy = (LD(e.Y1) + e.Y2) / 2, r = (LD(e.X2) - e.X1) / 2;
        closed([&](LD t) { return ellipseAt(cx, cy, r, 1, 0, t); });
        break;
    }
    case ekArc: {
        const LD end = e.Z2 < e.Z1 ? LD(e.Z2) + 360 : LD(e.Z2);
        // The direction mark 2: the outline runs from the end angle to the start.
        arc(e.Z1, end, alpha, [&](LD t) { return ellipseAt(e.X1, e.Y1, e.X2, 1, 0, t); }, e.Y2 == 2);
        break;
    }
    case ekEllipticalArc: {
        const LD end = e.Z1 > e.Z2 ? LD(e.Z2) + 360 : LD(e.Z2), span = end - e.Z1;
        const LD step = std::trunc(span / 15) != 0 ? 15 : std::trunc(span / 5) != 0 ? 5 : 1;
        arc(e.Z1, end, step, [&](LD t) { return ellipseAt(e.X1, e.Y1, e.X2, e.Y2, e.Pattern / 1000.0L, t); });
        break;
    }
    case ekEllipse: closed([&](LD t) { return ellipseAt(e.X1, e.Y1, e.X2, e.Y2, e.Z1, t); }); break;
    default: break;
    }
}

// The element's own look; the pieces are lines of the current group and layer.
void lookOf(const TFigureEntity& e, bool standing) {
    TDrawEntity& t = EntityTemplate;
    t.Text = e.Text;
    t.Kind = ekLine;
    t.Colour = e.Colour;
    t.LineType = e.LineType;
    t.Width = e.Width;
    t.FillColour = e.FillColour;
    t.BrushStyle = standing ? 2 : e.BrushStyle;
    t.SavedColour = e.SavedColour;
    t.Pattern = e.Pattern;
    if (!standing && e.Kind == ekEllipticalArc)
        t.Pattern = int32_t(std::lround(e.Pattern - LD(PlaceAngle) * 180 / Pi * 1000));
    t.DrawMode = e.DrawMode;
    t.PolyIndex = e.PolyIndex;
    t.Group = CurrentGroup;
    t.Layer = CurrentLayer;
    t.DrawState = -1;
}

void setEnds(Point3D a, Point3D b) {
    TDrawEntity& t = EntityTemplate;
    t.X1 = CheckedFloat(a.x), t.Y1 = CheckedFloat(a.y), t.Z1 = CheckedFloat(a.z);
    t.X2 = CheckedFloat(b.x), t.Y2 = CheckedFloat(b.y), t.Z2 = CheckedFloat(b.z);
}

void placeFigure(bool standing) {
    StampFigure3D();
    const Landing l = landingNow(standing);
    for (const TFigureEntity& e : RecordsOf<TFigureEntity>(PlaceBuffer)) {
        if (!placedKind(e)) continue;
        lookOf(e, standing);
        piecesOf(e, [&](FigurePoint a, FigurePoint b) {
            setEnds(worldOf(l, a), worldOf(l, b));
            // A figure's stretch codes mean nothing in the drawing.
            AddEntityFromTemplate(0);
        });
    }
}

void putVertex(int i, Point3D p) {
    VertexX[size_t(i)] = CheckedFloat(p.x), VertexY[size_t(i)] = CheckedFloat(p.y), VertexZ[size_t(i)] = CheckedFloat(p.z);
}

// The outline into the 3D polyline's corners, then its sweep step; an
// outline the corners cannot hold is refused and the figure stays held.
void handOutline(DrawingWindowBase& w, const ToolEvent& e) {
    size_t pieces = 0;
    for (const TFigureEntity& f : RecordsOf<TFigureEntity>(PlaceBuffer))
        if (placedKind(f)) piecesOf(f, [&](FigurePoint, FigurePoint) { ++pieces; });
    if (pieces == 0) return;   // nothing to sweep
    if (!VerticesFit3D(PolyVerticesJoined ? pieces + 1 : 2 * pieces)) return;
    const Landing l = landingNow(false);
    VertexCount = 0;
    for (const TFigureEntity& f : RecordsOf<TFigureEntity>(PlaceBuffer)) {
        if (!placedKind(f)) continue;
        piecesOf(f, [&](FigurePoint a, FigurePoint b) {
            a.h = b.h = 0;
            putVertex(VertexCount, worldOf(l, a));
            putVertex(VertexCount + 1, worldOf(l, b));
            VertexCount += PolyVerticesJoined ? 1 : 2;
        });
    }
    steps.band.TakeOff(w);
    ToolMode = tmPolyline;
    ToolBusyFlag = FirstPointTaken = 1;
    EnterSweepStep3D();
    LastPointer = TPoint{e.x, e.y};
    NextPointX = float(e.x), NextPointY = float(e.y);
    SnapNextZ = 0;
    FigureSweepReturn = 1;
}

// The frame the figure's extent makes at the pointer: in the plane, three
// pixels out, or standing with its y as the height.
void drawFrame(TCanvas& c, bool standing) {
    const Landing l = landingNow(standing);
    const LD k = figureUnit();
    const LD g = GroupScale[CurrentGroup & 15];
    const LD m = standing || g == 0 || Zoom == 0 ? 0 : 3 * (ScaleDenominator / g) / Zoom * k;
    const LD xl = FigureXLow - m, xh = FigureXHigh + m, yl = FigureYLow - m, yh = FigureYHigh + m;
    const FigurePoint corners[4] = {{xl, yl, 0}, {xh, yl, 0}, {xh, yh, 0}, {xl, yh, 0}};
    std::array<TPoint, 4> q;
    for (size_t i = 0; i < 4; ++i) q[i] = Pixel3D(worldOf(l, corners[i]), g);
    steps.band.Polygon(c, q);
}

void move(DrawingWindowBase& w, const ToolEvent&) {
    if (!FirstPointTaken) return;
    TypedSizePending = 0;
    steps.band.TakeOff(w);
    TCanvas& c = steps.band.Begin(w);
    c.Pen.Color = Grey;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    PlaceAngle = float(-(LD(BaseCoordAngle) + ReadFigureAngle3D(w)) * Pi / 180);
    // Standing, a figure past the dialog's step shows nothing.
    if (ZukeiElevationInput && ToolStepCounter > 9) return;
    drawFrame(c, ZukeiElevationInput && ToolStepCounter == 9);
}

void end(DrawingWindowBase& w) {
    steps.band.TakeOff(w);
    ToolBusyFlag = FirstPointTaken = 0;
    ToolMode = tmEditCommand;
    InputPhase = 1;
    w.Edit1->setEditText(QString());
    TypedSizePending = 0;
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    if (!FirstPointTaken) return;
    if (e.button == Qt::RightButton) return end(w);
    if (e.button != Qt::LeftButton || !PlaceBuffer) return;
    // A snapped or typed point is taken note of; the figure lands at the pointer.
    if (SnapHitNext) {
        PickBeep();
        SnapHitNext = 0;
    }
    TypedPointPending = 0;
    if (ToolStepCounter < 9) handOutline(w, e);
    else if (ToolStepCounter == 9) placeFigure(ZukeiElevationInput != 0);
    w.ImageDraw2();
}

}  // namespace

void ReturnToFigurePlacement3D() {
    FigureHandOver h;
    h.baseX = FigureBaseX, h.baseY = FigureBaseY;
    h.scaleX = FigureScaleX, h.scaleY = FigureScaleY;
    h.fromJwk = ZukeiFromJwk;
    h.libraryFigure = true;
    h.numericBox = NumFigureWidth != 0 || NumFigureHeight != 0;
    h.boxWidth = NumFigureWidth, h.boxHeight = NumFigureHeight;
    HoldFigure(h);
}

extern const ToolArm FigurePlace3DTool = {nullptr, move, release, nullptr, nullptr, reset};
