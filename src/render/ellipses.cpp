// Ellipses and elliptical arcs are always polygons and polylines of computed
// points: the canvas has no rotated ellipse.
#include "render/ellipses.h"
#include "state/palette_settings.h"
#include "render/kind_blocks.h"
#include "state/projection3d.h"
#include "state/windowvars.h"

namespace {

WorldPoint pointAt(const TDrawEntity& e, long double degrees, const Turn& r) {
    const CosSin a = DegreeCosSin(degrees);
    return EllipsePoint(e, a.cos, a.sin, r);
}

// Kind 13 keeps its rotation in Pattern, in 0.001 degree; 14 and 34 in Z1, in degrees.
Turn rotationOf(const TDrawEntity& e) { return Turn(e.Kind == ekEllipticalArc ? (long double)e.Pattern / 1000 : e.Z1); }

// Only ellipses larger than 5 pixels on screen show their marks; there is
// no test against the draw rectangle.
void ellipseMarks(const RenderSurface& s, const TDrawEntity& e, const ScreenTransform& t) {
    if (!((long double)e.X2 / t.scale * Zoom > 5)) return;
    TCanvas& c = *s.Back;
    const Turn r = rotationOf(e);
    auto mark = [&](WorldPoint p, TColor colour) { MarkSquare(c, t.X(p.x), t.Y(p.y), colour); };
    if (SnapEndpoint && ShowEndpoints) {
        if (e.Kind == ekEllipticalArc) {
            mark(pointAt(e, e.Z1, r), EndpointMarkColour);
            mark(pointAt(e, e.Z2, r), EndpointMarkColour);
        } else {
            for (const int a : {0, 90, 180, 270}) mark(pointAt(e, a, r), EndpointMarkColour);
        }
    }
    if (SnapMidpoint && ShowMidpoints) mark({e.X1, e.Y1}, MidpointMarkColour);
}

void drawPlanEllipticalArc(const RenderSurface& s, TDrawEntity& e) {
    const ScreenTransform t(GroupScale[e.Group & 15]);
    const long double h = e.Y2 >= 1 ? std::fabs((long double)e.X2 * e.Y2) : std::fabs(e.X2);
    TRect box;
    if (!SquareInDrawRect(s, t, e, h, box)) return;
    if (e.Z1 > e.Z2) e.Z2 += 360;
    TCanvas& c = *s.Back;
    SetBrushStyle(c, bsClear);
    const Turn r = rotationOf(e);
    const EllipsePixels at(t, e, r);
    PadCurvePoints(SweepIntoCurve(e.Z1, e.Z2, 1, 0, [&](long double a) { return at(DegreeCosSin(a)); }));
    c.Polyline(CurvePoints.data(), int(CurvePoints.size()));
    ellipseMarks(s, e, t);
}

void drawPlanEllipse(const RenderSurface& s, const TDrawEntity& e) {
    const ScreenTransform t(GroupScale[e.Group & 15]);
    const Turn r = rotationOf(e);
    EllipseRingIntoCurve(t, e, r);
    if (e.Kind == ekEllipse) s.Back->Polygon(CurvePoints.data(), int(CurvePoints.size()));
    else FillRoundShape(s);
    ellipseMarks(s, e, t);
}

void drawEllipticalArc3D(const RenderSurface& s, TDrawEntity& e) {
    if (e.Z1 > e.Z2) e.Z2 += 360;
    SetBrushStyle(*s.Back, bsClear);
    const Turn r = rotationOf(e);
    PadCurvePoints(SweepIntoCurve(e.Z1, e.Z2, DivisionAngle3D(), 0,
                                  [&](long double a) { return ViewPixel3D(pointAt(e, a, r)); }));
    s.Back->Polyline(CurvePoints.data(), int(CurvePoints.size()));
}

void drawEllipse3D(const RenderSurface& s, const TDrawEntity& e) {
    SetBrushStyle(*s.Back, bsClear);
    const Turn r = rotationOf(e);
    RingIntoCurve3D([&](long double a) { return ViewPixel3D(pointAt(e, a, r)); });
    s.Back->Polygon(CurvePoints.data(), int(CurvePoints.size()));
}

}  // namespace

EllipsePixels::EllipsePixels(const ScreenTransform& t, const TDrawEntity& e, const Turn& r)
    : t_(t), e_(e), r_(r), offX_(OffsetX()), offY_(OffsetY()) {
    // The pixel x is ((X1 + cR ex - sR ey - originX) / scale) Zoom, with ex = X2 cos
    // and ey = X2 Y2 sin; y the same of Y1 - (sR ex + cR ey).
    const double k = double(Zoom) / double(t.scale);
    const double cR = double(r.cosR), sR = double(r.sinR), a = e.X2, b = double(e.X2) * e.Y2;
    const double ox = double(t.originX), oy = double(t.originY);
    ax_ = (e.X1 - ox) * k, ay_ = (e.Y1 - oy) * k;
    // The scale first: what underflow loses is then never multiplied up.
    xc_ = a * k * cR, xs_ = b * k * sR;
    yc_ = a * k * sR, ys_ = b * k * cR;
    // Every term of either way, in double or extended, is at most `size`, and
    // each of the twenty or so roundings errs by at most 2^-53 of it (2^-64 in
    // extended): 2^-44 of it is over ten times both together. 2^-1000 covers
    // what underflow loses.
    const double size = std::fabs(k) * (std::fabs(e.X1) + std::fabs(ox) + std::fabs(e.Y1) + std::fabs(oy) +
                                        std::fabs(a) + std::fabs(b));
    const double slack = std::ldexp(size, -44) + std::ldexp(1.0, -1000);
    limit_ = 0.5 - 2 * slack - 0x1p-40;
    fast_ = std::isfinite(k) && size < 1e300 && std::isfinite(ax_ + xc_ + xs_) && std::isfinite(ay_ + yc_ + ys_);
}

TPoint EllipsePixels::extended(const CosSin& a) const { return PlanPixel(t_, EllipsePoint(e_, a.cos, a.sin, r_)); }

void EllipsePixels::Ring(TPoint* out) const {
    if (!fast_) {
        for (size_t i = 0; i < 360; ++i) out[i] = extended(WholeDegrees()[i]);
        return;
    }
    // The cosines and the sines each in a row of their own, so that the loop
    // below takes several degrees at a time.
    static const struct Rows {
        std::array<double, 360> cos, sin;
        Rows() {
            for (size_t i = 0; i < 360; ++i) cos[i] = double(WholeDegrees()[i].cos), sin[i] = double(WholeDegrees()[i].sin);
        }
    } rows;
    // Every point the double way first, without a branch; the few it leaves
    // undecided go the extended way after.
    std::array<uint8_t, 360> undecided;
    uint8_t any = 0;
    for (size_t i = 0; i < 360; ++i) {
        double px, py;
        const bool ok = decides(rows.cos[i], rows.sin[i], px, py);
        // An undecided value may lie beyond int: it is not converted.
        out[i] = TPoint{int32_t(ok ? px : 0) + offX_, int32_t(ok ? py : 0) + offY_};
        undecided[i] = !ok;
        any |= !ok;
    }
    if (any)
        for (size_t i = 0; i < 360; ++i)
            if (undecided[i]) out[i] = extended(WholeDegrees()[i]);
}

void EllipseRingIntoCurve(const ScreenTransform& t, const TDrawEntity& e, const Turn& r) {
    EllipsePixels(t, e, r).Ring(CurvePoints.data());
    PadCurvePoints(359);
}

void DrawEllipticalArc(const RenderSurface& s) {
    TDrawEntity& e = *CurEntity;
    if (!Is3DView) {
        if (e.PolyIndex == 0) drawPlanEllipticalArc(s, e);
    } else if (View3DElevation != 0) {
        drawEllipticalArc3D(s, e);
    }
}

void DrawEllipse(const RenderSurface& s) {
    const TDrawEntity& e = *CurEntity;
    if (!Is3DView) {
        if (e.PolyIndex == 0) drawPlanEllipse(s, e);
    } else if (e.Kind == ekEllipse && View3DElevation != 0) {
        drawEllipse3D(s, e);
    }
}

void EllipseSnapMarks(const RenderSurface& s, const TDrawEntity& e) {
    ellipseMarks(s, e, ScreenTransform(GroupScale[e.Group & 15]));
}
