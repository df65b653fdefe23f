// The crosshair: two not-xor guide lines through the pointer, turned by the
// base angle, on the paper in 2D and on the work plane in 3D; the edge rule
// that takes them off when the pointer leaves; and the redraw of the guide
// lines and the tools' construction marks after a repaint wiped them.
#include "pointer/moveparts.h"
#include <algorithm>
#include <cmath>
#include "state/workingview.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/movestate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "tools/annotation/dimension_chain.h"
#include "tools/rectangles/rectangle_bands.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/windowvars.h"
#include "state/overlays.h"
#include "tools/curves/curve_steps.h"
#include "tools/lines/skeleton.h"

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

int rounded(long double v) { return RoundPixel(float(v)); }

void line(TCanvas& c, long double x1, long double y1, long double x2, long double y2) {
    c.MoveTo(rounded(x1), rounded(y1));
    c.LineTo(rounded(x2), rounded(y2));
}

// The base angle in radians; straight up or down the lines stand as at 0.
long double guideAngle() {
    if (std::fmod(std::fabs(BaseCoordAngle), 180.0f) == 90.0f) return 0;
    return BaseCoordAngle * Pi / 180;
}

bool drawingCursorShown() { return ScreenCursorNumber != crDefault; }

// The crosshair's moves draw and take off its lines now.
bool guideLinesLive() { return Jujicursor && JujicursorActive && !ZoomGesture && drawingCursorShown(); }

// Ticks at whole grid steps from p along one guide line, out to half a
// window beyond either edge.
void ticks(TCanvas& c, TPoint p, long double step, long double a, int extent, bool across) {
    if (!(step > 3)) return;
    const long double ca = std::cos(-a), sa = std::sin(-a);
    auto tick = [&](long double t) {
        const long double u1 = across ? -3 : t, v1 = across ? t : -3, u2 = across ? 3 : t, v2 = across ? t : 3;
        const TPoint pts[2] = {{p.x + rounded(u1 * ca - v1 * sa), p.y + rounded(u1 * sa + v1 * ca)},
                               {p.x + rounded(u2 * ca - v2 * sa), p.y + rounded(u2 * sa + v2 * ca)}};
        c.Polyline(pts, 2);
        return (across ? p.y : p.x) + rounded(t);
    };
    for (long k = -1; tick(k * step) >= -0.5 * extent; --k) {}
    for (long k = 1; tick(k * step) <= 1.5 * extent; ++k) {}
}

// Where the guide lines were drawn last, which the next move takes them off
// from: a tool's click may set LastPointer to the point it took, a snapped or
// typed one, away from the pointer the lines pass through.
TPoint guideLinesAt{};
KEEP_START_VALUE(guideLinesAt);

}  // namespace

void SetGuidePen(TCanvas& c) {
    c.Pen.Mode = pmNotXor;
    c.Pen.Color = BackColour == 0xC0C0C0 && JujiColor == 0x808080 ? TColor(0) : JujiColor;
    static constexpr int styles[7] = {-1, psSolid, psDash, psDot, psDashDot, psDashDotDot, psSolid};
    if (JujiSenshu >= 1 && JujiSenshu <= 6) c.Pen.Style = TPenStyle(styles[JujiSenshu]);
    c.Pen.Width = 1;
    SetBrushStyle(c, bsClear);
}

void DrawGuideLines2D(TCanvas& c, TPoint p, int W, int H) {
    const long double a = guideAngle(), t = std::sin(a) / std::cos(a);
    const long double px = p.x, py = p.y;
    line(c, px - t * py, 0, t * (H - py) + px, H);
    line(c, 0, t * px + py, W, py - t * (W - px));
    if (JujiSenshu != 6) return;
    ticks(c, p, GridScaleX / (long double)ScaleDenominator * Zoom, a, W, false);
    ticks(c, p, GridScaleY / (long double)ScaleDenominator * Zoom, a, H, true);
}

bool CrosshairEdgeExit(DrawingWindowBase& w, int X, int Y) {
    if (!Jujicursor || ZoomGesture) return false;
    const int W = w.image1->width(), H = w.image1->height();
    const int nextX = 2 * X - LastPointer.x, nextY = 2 * Y - LastPointer.y;
    const bool leaving = nextX < 0 || nextX > W || nextY < 0 || nextY > H || X < 5 || X > W - 5 || Y < 5 || Y > H - 5;
    if (!leaving) return false;
    if (ToolMode != tmPlaceFigure) w.image1->Repaint();
    CrosshairOffScreen = 1;
    SetScreenCursor(crDefault);
    LastPointer = guideLinesAt = TPoint{X, Y};
    return true;
}

void CrosshairWarmUp() {
    if (!Jujicursor || ToolBusyFlag || FirstPointTaken || SelectionClickPending || ZoomGesture) return;
    if (MovesSinceActivate < 2) CrosshairOffScreen = 1;
    MovesSinceActivate = std::min(MovesSinceActivate + 1, 20);
}

namespace {

// Restore A, restore B and the move of the guide lines, shared by 2D and 3D:
// `pair` draws the pair of the old (false) or the new (true) pointer.
template <typename DrawPair> void guideLineSteps(int X, int Y, bool drawOnRestoreB, DrawPair pair) {
    if (JujicursorActive && !Jujicursor && drawingCursorShown()) {
        Jujicursor = 1;
        pair(false);
    } else if (Jujicursor && !JujicursorActive && !ZoomGesture && drawingCursorShown()) {
        JujicursorActive = 1;
        if (!drawOnRestoreB) {
            CrosshairOffScreen = 1;
        } else {
            if (guideLinesAt.x != 0 && guideLinesAt.y != 0) pair(false);
            return;
        }
    }
    if (guideLinesLive()) {
        pair(false);
        if (CrosshairOffScreen) pair(false);
        pair(true);
    }
    if (!ToolBusyFlag) LastPointer = TPoint{X, Y};
    guideLinesAt = TPoint{X, Y};
}

}  // namespace

void Crosshair2D(DrawingWindowBase& w, int X, int Y) {
    TCanvas& c = *w.image1->Canvas();
    const int W = w.Widget()->width(), H = w.Widget()->height();
    if (OrthoAnglePending) {
        OrthoAnglePending = 0;
        // The dialog's OK by the keyboard leaves the lines on the screen at the old angle.
        if (guideLinesLive() && !CrosshairOffScreen) {
            SetGuidePen(c);
            DrawGuideLines2D(c, guideLinesAt, W, H);
        }
        BaseCoordAngle = OrthoSnapBaseAngle;
        CrosshairOffScreen = 1;
    }
    guideLineSteps(X, Y, true, [&](bool current) {
        SetGuidePen(c);
        DrawGuideLines2D(c, current ? TPoint{X, Y} : guideLinesAt, W, H);
    });
}

namespace {

struct Segment {
    long double x1, y1, x2, y2;
};

struct GuidePair3D {
    bool inside = false;
    Segment first{}, second{};
    Segment firstAlt{}, secondAlt{};   // the ends on the other paper edges
};

// The pair through the work-plane point under pixel p, in drawing units.
GuidePair3D planePair(TPoint p, long double a) {
    GuidePair3D g;
    const float wx = PreviewWorldX(p.x), wy = PreviewWorldY(p.y);
    const long double x = d3changex(wx, wy), y = d3changey(wx, wy);
    const long double PW = (long double)PaperWidth * ScaleDenominator, PH = (long double)PaperHeight * ScaleDenominator;
    const long double t = std::tan(a);
    g.inside = 0 < x && x < PW && 0 < y && y < PH;
    g.first = {x - t * y, 0, x + t * (PH - y), PH};
    g.second = {0, y + t * x, PW, y - t * (PW - x)};
    const long double s = g.first.x1, e = g.first.x2, s2 = g.second.y1, e2 = g.second.y2;
    g.firstAlt = {0, (-s / (x - s)) * y, PW, PH + ((PW - e) / (e - x)) * (PH - y)};
    g.secondAlt = {(-(PH - s2) / (s2 - y)) * x, PH, PW + (e2 / (y - e2)) * (PW - x), 0};
    return g;
}

struct Pixel {
    long double x, y;
};

Pixel projected(long double x, long double y) {
    return {(Rd3changex(float(x), float(y)) - ViewOriginX) / ScaleDenominator * Zoom,
            (Rd3changey(float(x), float(y)) - ViewOriginY) / ScaleDenominator * Zoom};
}

// An end and its alternative: the one whose pixel lies nearer the pointer.
Pixel nearerEnd(long double x, long double y, long double ax, long double ay, bool alternatives, TPoint pointer) {
    const Pixel end = projected(x, y);
    if (!alternatives) return end;
    const Pixel alt = projected(ax, ay);
    if (!std::isfinite(alt.x) || !std::isfinite(alt.y)) return end;
    auto d2 = [&](Pixel q) { return (q.x - pointer.x) * (q.x - pointer.x) + (q.y - pointer.y) * (q.y - pointer.y); };
    return d2(alt) < d2(end) ? alt : end;
}

void drawPair3D(TCanvas& c, const GuidePair3D& g, bool alternatives, TPoint pointer) {
    if (!g.inside) return;
    SetGuidePen(c);
    for (const auto& [s, alt] : {std::pair{g.first, g.firstAlt}, std::pair{g.second, g.secondAlt}}) {
        const Pixel a = nearerEnd(s.x1, s.y1, alt.x1, alt.y1, alternatives, pointer);
        const Pixel b = nearerEnd(s.x2, s.y2, alt.x2, alt.y2, alternatives, pointer);
        line(c, a.x, a.y, b.x, b.y);
    }
}

}  // namespace

void Crosshair3D(DrawingWindowBase& w, int X, int Y) {
    if ((!JujicursorActive && !Jujicursor) || ViewpointMoveMode) return;
    const long double a = BaseCoordAngle * Pi / 180;
    const bool alternatives = BaseCoordAngle != 0 && BaseCoordAngle != 90;
    const TPoint oldP = guideLinesAt, newP{X, Y};
    const GuidePair3D oldPair = planePair(oldP, a), newPair = planePair(newP, a);
    // The geometry of this move keeps the angle it was computed with.
    if (OrthoAnglePending) {
        OrthoAnglePending = 0;
        BaseCoordAngle = OrthoSnapBaseAngle;
        CrosshairOffScreen = 1;
    }
    TCanvas& c = *w.image1->Canvas();
    guideLineSteps(X, Y, false, [&](bool current) {
        if (current) drawPair3D(c, newPair, alternatives, newP);
        else drawPair3D(c, oldPair, alternatives, oldP);
    });
}

// ---------------------------------------------------------------------------
// Repaint recovery

namespace {

void crossMark(TCanvas& c, long double x, long double y) { ShowCrossMarkAt(c, rounded(x), rounded(y), clRed); }

// The 3D arcs draw their whole band again after a repaint themselves.
void recoverMarks(TCanvas& c) {
    const bool taken = FirstPointTaken != 0;
    // A busy dimension's moves go on moving its frame, a command in hand or
    // none; one whose gesture a command has ended moves none: a frame drawn
    // again would stay.
    if (ToolMode == tmHorizontalDimension || ToolMode == tmVerticalDimension || ToolMode == tmAlignedDimension)
        return ToolBusyFlag || EditCommand == ecNone ? RedrawDimensionFrame(c) : void();
    if (ToolMode == tmThreePointCircle || ToolMode == tmThreePointArc || ToolMode == tmThreePointEllipse ||
               ToolMode == tmThreePointEllipticalArc) {
        if (!taken && ThreePointStep2) {
            crossMark(c, PreviewX(RefPoint1X), PreviewY(RefPoint1Y));
        } else if (taken && ThreePointStep3) {
            crossMark(c, PreviewX(RefPoint1X), PreviewY(RefPoint1Y));
            crossMark(c, PreviewX(RefPoint2X), PreviewY(RefPoint2Y));
        }
    }
}

}  // namespace

void RepaintRecovery(DrawingWindowBase& w, int X, int Y) {
    // What opened over the drawing took the marks as well, crosshair or none.
    const bool takenOff = OverlaysTakenOff != 0;
    OverlaysTakenOff = MarksRecovered = 0;
    if (ZoomGesture || ContinuousCopyActive) return;
    const bool asked = Jujicursor && (CrosshairOffScreen || (PreviewOffScreen && ToolBusyFlag && FirstPointTaken));
    if (!takenOff && !asked) return;
    MarksRecovered = 1;
    if (asked && !ViewpointMoveMode && !SelectionClickPending) w.image1->Repaint();
    // A tool left for another keeps no marks: this move ends its gesture.
    if (ToolSwitchResetDue()) return;
    // The curve tools keep their bands as drawn and draw them again themselves.
    if (ToolMode == tmFreeCurve) RecoverFreeCurveBand(w);
    else if (ToolMode == tmParabola || ToolMode == tmSineCurve) RecoverPassPointCurve(w);
    else if (ToolMode == tmBezierCurve || ToolMode == tmOpenSpline || ToolMode == tmClosedSpline)
        RecoverSmoothCurveBands(w);
    else recoverMarks(*w.image1->Canvas());
    // The square on a side's fixed base side, as its band drew it; the 3D
    // arm's band draws itself again.
    if (ToolMode == tmSquareBySide && BaseSideGiven && FirstPointTaken && !Is3DView) RedrawFixedBaseSide(w);
}
