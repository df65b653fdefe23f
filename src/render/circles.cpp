// Circles, arcs and sectors in the plan and in 3D views, with the marks that
// show where the end-point and mid-point snaps will hit.
#include "render/circles.h"
#include <algorithm>
#include <cmath>
#include "state/palette_settings.h"
#include "render/kind_blocks.h"
#include "render/render_settings.h"
#include "state/projection3d.h"
#include "state/windowvars.h"

const std::array<CosSin, 360>& WholeDegrees() {
    static const auto table = [] {
        std::array<CosSin, 360> t;
        for (int i = 0; i < 360; ++i) {
            const long double a = (long double)i * DegreesToRadians;
            t[size_t(i)] = {std::cos(a), std::sin(a)};
        }
        return t;
    }();
    return table;
}

CosSin DegreeCosSin(long double degrees) {
    // Whole numbers are found through a double: the processor turns a long
    // double into an integer only by switching its rounding there and back,
    // which cost more than the rest of the sums here.
    if (degrees >= 0 && degrees < 360 && !std::signbit(degrees)) {
        const int whole = int(double(degrees));
        if (whole == degrees) return WholeDegrees()[size_t(whole)];
    }
    if (!std::isfinite(degrees)) return {std::cos(degrees), std::sin(degrees)};
    // Brought to an eighth of a turn in degrees, where each step is exact:
    // the library's own reduction of a larger angle costs most of the call,
    // and the draw of every arc asks two.
    // Below two turns, as an arc's end mostly is, the remainder is a plain
    // difference and as exact; the library's costs as much as the sines.
    const long double a = std::fabs(degrees);
    const long double x = a < 360 ? a : a < 720 ? a - 360 : std::fmod(a, 360.0L);
    const int quarter = x >= 270 ? 3 : x >= 180 ? 2 : x >= 90 ? 1 : 0;
    const long double r = x - 90.0L * quarter;
    // Both at once: the library's same two kernels behind one test of range.
    long double c, s;
    if (r <= 45) sincosl(r * DegreesToRadians, &s, &c);
    else sincosl((90 - r) * DegreesToRadians, &c, &s);
    CosSin out;
    switch (quarter) {
    case 0: out = {c, s}; break;
    case 1: out = {-s, c}; break;
    case 2: out = {-c, -s}; break;
    default: out = {s, -c}; break;
    }
    if (std::signbit(degrees)) out.sin = -out.sin;
    return out;
}

WorldPoint ArcPoint(const TDrawEntity& e, long double degrees) {
    const long double r = e.X2;
    const CosSin a = DegreeCosSin(degrees);
    return {e.X1 + r * a.cos, e.Y1 - r * a.sin};
}

TPoint ViewPixel3D(WorldPoint p) {
    const long double px = Rd3changex(float(p.x), float(p.y)), py = Rd3changey(float(p.x), float(p.y));
    const long double u = ScaleDenominator, z = Zoom;
    return TPoint{RoundPixel(float((px - ViewOriginX) / u * z)) + OffsetX(),
                  RoundPixel(float((py - ViewOriginY) / u * z)) + OffsetY()};
}

long double DivisionAngle3D() { return std::clamp<int32_t>(CircleDivisionAngle, 1, 360); }

void PadCurvePoints(int32_t last) {
    for (int32_t i = last + 1; i < int32_t(CurvePoints.size()); ++i) CurvePoints[i] = CurvePoints[last];
}

void MarkSquare(TCanvas& c, float x, float y, TColor colour) {
    SetMarkLook(c, colour);
    c.Rectangle(RoundPixel(x - 3) + OffsetX(), RoundPixel(y - 3) + OffsetY(), RoundPixel(x + 3) + OffsetX(),
                RoundPixel(y + 3) + OffsetY());
}

void NormaliseArcAngles(TDrawEntity& e) {
    for (float* a : {&e.Z1, &e.Z2}) {
        if (*a > 360) *a -= 360;
        else if (*a < 0) *a += 360;
    }
    if (e.Z1 > e.Z2) e.Z2 += 360;
}

void NormaliseAnglesAsDrawn(TDrawEntity& e) {
    switch (e.Kind) {
    case ekArc: case ekSector:
        if (e.PolyIndex == 0) return NormaliseArcAngles(e);
        [[fallthrough]];
    case ekFilledArc: case ekEllipticalArc: case ekFilledEllipticalArc:
        if (e.Z1 > e.Z2) e.Z2 += 360;
        return;
    default: return;
    }
}

bool SquareInDrawRect(const RenderSurface& s, const ScreenTransform& t, const TDrawEntity& e, long double h, TRect& box) {
    box = TRect{RoundPixel(t.X(e.X1 - h)), RoundPixel(t.Y(e.Y1 - h)), RoundPixel(t.X(e.X1 + h)), RoundPixel(t.Y(e.Y1 + h))};
    const int32_t left = -OffsetX(), top = -OffsetY();
    const int32_t right = 2 * s.PaintWidth - OffsetX(), bottom = 2 * s.PaintHeight - OffsetY();
    return !((box.Left < left && box.Right < left) || (box.Top < top && box.Bottom < top) ||
             (box.Left > right && box.Right > right) || (box.Top > bottom && box.Bottom > bottom));
}

long double PlanCircleDiagonal(float x1, float y1, float x2, float y2) {
    if (RoundPixel(x1) == RoundPixel(x2)) return 0;
    const long double dx = (long double)x2 - x1, dy = (long double)y2 - y1, D = std::sqrt(dx * dx + dy * dy);
    return D > 2.0L ? D : 0;
}

namespace {

WorldPoint circlePoint(const TDrawEntity& e, long double r, long double degrees) {
    const CosSin a = DegreeCosSin(degrees);
    return {((long double)e.X1 + e.X2) / 2 + r * a.cos, ((long double)e.Y1 + e.Y2) / 2 - r * a.sin};
}

void circleMarks(TCanvas& c) {
    const float x1 = EntScreen[0], y1 = EntScreen[1], x2 = EntScreen[2], y2 = EntScreen[3];
    const float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    if (SnapMidpoint && ShowMidpoints) MarkSquare(c, cx, cy, MidpointMarkColour);
    if (SnapEndpoint && ShowEndpoints) {
        MarkSquare(c, x1, cy, EndpointMarkColour);
        MarkSquare(c, x2, cy, EndpointMarkColour);
        MarkSquare(c, cx, y1, EndpointMarkColour);
        MarkSquare(c, cx, y2, EndpointMarkColour);
    }
}

void drawPlanCircle(const RenderSurface& s, const TDrawEntity& e) {
    const ScreenTransform t(GroupScale[e.Group & 15]);
    const float cx = t.X(((long double)e.X1 + e.X2) / 2), cy = t.Y(((long double)e.Y1 + e.Y2) / 2);
    const float r = float(std::fabs((long double)e.X1 - e.X2) / 2 / t.scale * Zoom);
    const float offX = float(OffsetX()), offY = float(OffsetY());
    const float W = float(s.PaintWidth), H = float(s.PaintHeight);
    if ((cx - r < -offX && cx + r < -offX) || (cy - r < -offY && cy + r < -offY) ||
        (cx - r > offX + W && cx + r > offX + W) || (cy - r > offY + H && cy + r > offY + H))
        return;
    const float x1 = EntScreen[0], y1 = EntScreen[1], x2 = EntScreen[2], y2 = EntScreen[3];
    const long double D = PlanCircleDiagonal(x1, y1, x2, y2);
    if (D == 0) return;
    TCanvas& c = *s.Back;
    if (e.Kind == ekFilledCircle) {
        FillRoundShape(s);
    } else if (D < 2000) {
        c.Ellipse(RoundPixel(x1) + OffsetX(), RoundPixel(y1) + OffsetY(), RoundPixel(x2) + OffsetX(),
                  RoundPixel(y2) + OffsetY());
    } else {
        // From 2000 pixels on, one vertex per degree: beyond what the canvas's ellipse draws well.
        const long double R = std::fabs((long double)e.X1 - e.X2) / 2;
        RingIntoCurve(360, 1, [&](long double a) { return PlanPixel(t, circlePoint(e, R, a)); });
        c.Polygon(CurvePoints.data(), int(CurvePoints.size()));
    }
    if (D > 10) circleMarks(c);
}

void drawCircle3D(const RenderSurface& s, const TDrawEntity& e) {
    const long double r = ((long double)e.X2 - e.X1) / 2;
    RingIntoCurve3D([&](long double a) { return ViewPixel3D(circlePoint(e, r, a)); });
    s.Back->Polygon(CurvePoints.data(), int(CurvePoints.size()));
}

// The start and end marks, then the mid point of the sweep and the centre.
void arcMarks(const RenderSurface& s, const TDrawEntity& e) {
    if (SnapEndpoint && ShowEndpoints) {
        for (const float a : {e.Z1, e.Z2}) {
            const WorldPoint p = ArcPoint(e, a);
            DrawSnapMark(s, p.x, p.y, EndpointMarkColour);
        }
    }
    if (!(SnapMidpoint && ShowMidpoints)) return;
    long double a = e.Z1, b = e.Z2;
    if (a < 0) a += 360;
    if (b < 0) b += 360;
    if (b < a) b += 360;
    // The grey look holds for the centre even when the mid point is off the image.
    SetMarkLook(*s.Back, MidpointMarkColour);
    const WorldPoint m = ArcPoint(e, (a + b) / 2);
    DrawSnapMark(s, m.x, m.y, MidpointMarkColour);
    DrawSnapMark(s, e.X1, e.Y1, MidpointMarkColour);
}

void drawPlanArc(const RenderSurface& s, TDrawEntity& e) {
    TCanvas& c = *s.Back;
    const ScreenTransform t(GroupScale[e.Group & 15]);
    const long double r = e.X2, onScreen = std::fabs(r) / t.scale * Zoom;
    if (RoundPixel(float(onScreen)) <= 0) return;
    if (e.Kind == ekArc) SetBrushStyle(c, bsClear);
    TRect box;
    if (!SquareInDrawRect(s, t, e, std::fabs(r), box)) return;
    NormaliseArcAngles(e);
    const TPoint S = PlanPixel(t, ArcPoint(e, e.Z1)), E = PlanPixel(t, ArcPoint(e, e.Z2));
    if (!(S == E) && r / t.scale * Zoom > 1.0L) {
        const int32_t ox = OffsetX(), oy = OffsetY();
        if (e.Kind == ekSector) {
            c.Pie(box.Left + ox, box.Top + oy, box.Right + ox, box.Bottom + oy, S.x, S.y, E.x, E.y);
        } else if (onScreen < 1000) {
            c.Arc(box.Left + ox, box.Top + oy, box.Right + ox, box.Bottom + oy, S.x, S.y, E.x, E.y);
        } else {
            // Beyond what the canvas's arc draws well: one vertex per whole degree.
            const int32_t last = SweepIntoCurve(e.Z1, e.Z2, 1, 0, [&](long double a) { return PlanPixel(t, ArcPoint(e, a)); });
            PadCurvePoints(last);
            c.Polyline(CurvePoints.data(), int(CurvePoints.size()));
        }
    }
    arcMarks(s, e);
}

void drawArc3D(const RenderSurface& s, TDrawEntity& e) {
    TCanvas& c = *s.Back;
    if (e.Kind == ekArc) SetBrushStyle(c, bsClear);
    if (e.Z2 < e.Z1) e.Z2 += 360;
    const bool sector = e.Kind == ekSector;
    int32_t last = SweepIntoCurve(e.Z1, e.Z2, DivisionAngle3D(), sector ? 1 : 0,
                                  [&](long double a) { return ViewPixel3D(ArcPoint(e, a)); });
    if (sector) CurvePoints[++last] = ViewPixel3D({e.X1, e.Y1});
    PadCurvePoints(last);
    if (sector) c.Polygon(CurvePoints.data(), int(CurvePoints.size()));
    else c.Polyline(CurvePoints.data(), int(CurvePoints.size()));
}

}  // namespace

void DrawCircle(const RenderSurface& s) {
    const TDrawEntity& e = *CurEntity;
    if (!Is3DView) drawPlanCircle(s, e);
    else if (e.Kind == ekCircle && View3DElevation != 0) drawCircle3D(s, e);
}

void DrawArcOrSector(const RenderSurface& s) {
    TDrawEntity& e = *CurEntity;
    if (Is3DView) {
        if (View3DElevation != 0) drawArc3D(s, e);
    } else if (e.PolyIndex == 0 && (e.Kind == ekSector || e.FillColour == 0)) {
        drawPlanArc(s, e);
    }
}

void CircleSnapMarks(TCanvas& c) { circleMarks(c); }
void ArcSnapMarks(const RenderSurface& s, const TDrawEntity& e) { arcMarks(s, e); }
