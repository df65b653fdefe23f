// Ellipses and elliptical arcs in the plan and in 3D views, and the point of
// a rotated ellipse that the closed-figure outlines share.
#pragma once
#include "render/circles.h"

// Kind 13: elliptical arc; kinds 14 and 34: ellipse and filled ellipse.
void DrawEllipticalArc(const RenderSurface& s);
void DrawEllipse(const RenderSurface& s);
// The snap-point marks of an ellipse or elliptical arc.
void EllipseSnapMarks(const RenderSurface& s, const TDrawEntity& e);

// The rotation of an ellipse, turned once into its cosine and sine.
struct Turn {
    long double cosR, sinR;
    explicit Turn(long double degrees) : Turn(DegreeCosSin(degrees)) {}

private:
    explicit Turn(CosSin a) : cosR(a.cos), sinR(a.sin) {}
};

// The point of parameter angle a (given as cos a, sin a) of the ellipse with
// centre (X1, Y1), radius X2 and ratio Y2, rotated counter-clockwise on the screen.
inline WorldPoint EllipsePoint(const TDrawEntity& e, long double cosA, long double sinA, const Turn& r) {
    const long double ex = (long double)e.X2 * cosA;
    const long double ey = (long double)e.X2 * e.Y2 * sinA;
    const long double gx = r.cosR * ex - r.sinR * ey;
    const long double gy = r.sinR * ex + r.cosR * ey;
    return {e.X1 + gx, e.Y1 - gy};
}

// The pixels PlanPixel(t, EllipsePoint(e, cos, sin, r)) gives, found in double
// for the rings of hundreds of points: each coordinate is taken with a bound of
// its error, larger than the distance between the double result and the
// extended one, and where that interval comes near a half pixel the point
// goes the extended way.
class EllipsePixels {
public:
    EllipsePixels(const ScreenTransform& t, const TDrawEntity& e, const Turn& r);
    TPoint operator()(const CosSin& a) const {
        TPoint p;
        if (fast_ && quick(double(a.cos), double(a.sin), p)) return p;
        return extended(a);
    }
    // The pixel of the double way; false where it cannot decide.
    bool Quick(const CosSin& a, TPoint& p) const {
        return fast_ && quick(double(a.cos), double(a.sin), p);
    }
    // The points of the 360 whole degrees, into out[0..359].
    void Ring(TPoint* out) const;

private:
    // Out of line, so that the double way stays small enough to inline.
    TPoint extended(const CosSin& a) const;

    const ScreenTransform& t_;
    const TDrawEntity& e_;
    const Turn& r_;
    bool fast_ = false;
    // Pixel = a + cos * c -+ sin * s per coordinate, the view's scale taken in.
    double ax_ = 0, xc_ = 0, xs_ = 0, ay_ = 0, yc_ = 0, ys_ = 0, limit_ = 0;
    int32_t offX_ = 0, offY_ = 0;

    // Whether the double way decides the pixel, its whole coordinates (less
    // the offsets) then in px and py: limit_ leaves room for the slack
    // between the double and the extended values.
    bool decides(double c, double s, double& px, double& py) const {
        const double x = ax_ + c * xc_ - s * xs_, y = ay_ - c * yc_ - s * ys_;
        px = NearestWhole(x), py = NearestWhole(y);
        return std::max(FloatPixelError(x, px), FloatPixelError(y, py)) < limit_;
    }
    bool quick(double c, double s, TPoint& p) const {
        double px, py;
        if (!decides(c, s, px, py)) return false;
        p = TPoint{int32_t(px) + offX_, int32_t(py) + offY_};
        return true;
    }
};

// CurvePoints as the ellipse's closed outline in the plan, one point per whole degree.
void EllipseRingIntoCurve(const ScreenTransform& t, const TDrawEntity& e, const Turn& r);
