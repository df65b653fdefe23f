// The incremental draw's per-entity set-up: where the entity lies on the
// screen, and the pen, brush and painter it is drawn with, which the cache
// canvas then copies.
#include <cmath>
#include "state/toolstate.h"
#include "render/incremental.h"
#include "render/kind_blocks.h"
#include "render/patterns.h"
#include "render/styleline.h"
#include "state/projection3d.h"
#include "state/windowvars.h"

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

// The perspective of the incremental draw: the eye distance is the view's
// own, whatever the group scale. Where a denominator is 0 (a point on the
// eye's horizon) the value stays as it was before that step.
struct Perspective {
    long double Yb, F, se, ce;

    // Height of a turned point at height 0 on the tilted plane.
    long double tilted(long double y, long double fallback) const {
        const long double den = se * (Yb - y) / F + 1;
        return den == 0 ? fallback : Yb - ce * (Yb - y) / den;
    }
    long double elevation(long double z) const {
        const long double den = se * z + ce * F;
        return den == 0 ? 0 : std::atan(se * F / den) * 900 / Pi;
    }
    // Horizontal scale of a point whose tilted height is h.
    long double scaled(long double x, long double h) const {
        if (ce == 0) return x;
        return (ce * F / se - (Yb - h)) * se / ce / F * x;
    }
    // The height step of one point (x, y) with height z, elevation angle p
    // (0.2-degree units) and line-end height h.
    void project(long double& x, long double& y, long double z, long double p, long double h) const {
        const long double P = p * Pi / 900;
        if (z == 0) {
            y = tilted(y, y);
            x = scaled(x, y);
        } else if (P > 0) {
            const long double den = std::sin(P) * (Yb - y) / F + 1;
            if (den == 0) return;
            y = Yb - std::cos(P) * (Yb - y) / den;
            x = scaled(x, h);
            y = std::sin(P) * z + y;
        } else if (P < 0) {
            const long double den = 1 - std::sin(P) * (Yb - y) / F;
            if (den == 0) return;
            y = Yb - std::cos(P) * (Yb - y) / den;
            x = scaled(x, h);
            y = 2 * Yb - y - std::sin(P) * z;
        }
    }
};

// Turned about the paper's lower-left corner (0, Yb) by R.
void turn(long double& x, long double& y, long double R, long double Yb) {
    const long double tx = std::cos(R) * x - std::sin(R) * (Yb - y);
    y = Yb - (std::sin(R) * x + std::cos(R) * (Yb - y));
    x = tx;
}

// Every kind loads and turns its own points; a circle turns its centre and
// keeps a square around it.
void projectPerspective(const TDrawEntity& e, long double s) {
    const long double Yb = (long double)ScaleDenominator / s * PaperHeight;
    const long double E = (long double)View3DElevation * Pi / 900, R = (long double)View3DRotation * Pi / 900;
    const Perspective v{Yb, View3DFactor, std::sin(E), std::cos(E)};
    const long double p1 = v.elevation(e.Z1), p2 = v.elevation(e.Z2);
    // Without a tilt nothing is projected; without an eye distance the points stay turned.
    ProjElevation1 = float(p1), ProjElevation2 = float(p2);
    long double x1 = e.X1, y1 = e.Y1, x2 = e.X2, y2 = e.Y2;
    if (v.se != 0) {
        if (e.Kind == ekCircle) {
            long double cx = ((long double)e.X1 + e.X2) / 2, cy = ((long double)e.Y1 + e.Y2) / 2;
            const long double r = std::fabs((long double)e.X1 - e.X2) / 2;
            turn(cx, cy, R, Yb);
            x1 = cx - r, x2 = cx + r, y1 = cy - r, y2 = cy + r;
        } else {
            turn(x1, y1, R, Yb);
            turn(x2, y2, R, Yb);
        }
    }
    if (v.se != 0 && v.F != 0) {
        const long double h1 = v.tilted(y1, y1), h2 = v.tilted(y2, y2);
        v.project(x1, y1, e.Z1, p1, h1);
        v.project(x2, y2, e.Z2, p2, h2);
    }
    WorkX1 = float(x1), WorkY1 = float(y1), WorkX2 = float(x2), WorkY2 = float(y2);
}

bool hasTag(const TDrawEntity& e, const char* tag) { return e.Text == tag; }

// Brush colour, style and pattern; not for entities drawn grey.
void setBrush(TCanvas& c, const TDrawEntity& e) {
    const bool view3d = Is3DView != 0;
    const bool hikage = hasTag(e, "hikage"), tag2d = hasTag(e, "2d");
    c.Brush.Color = TColor(e.FillColour);
    if (view3d && Render3DMode == 2 && !hasTag(e, "kage") && !hikage && !tag2d) c.Brush.Color = TColor(e.Pattern);
    else if (view3d && Render3DMode == 0 && !hikage && !tag2d) c.Brush.Color = clNone;
    if (FaceFilledIn3D(e)) {
        c.Brush.Bitmap = TBitmap();
        SetEntityBrushStyle(c, e);
        return;
    }
    // A sun-shadow fill keeps its colour in a 3D view, as in the plan.
    if (BrushOfItsStyle(e) && (!view3d || Render3DMode == 0 || hikage)) {
        SetEntityBrushStyle(c, e);
    } else if (e.Kind != ekText && e.Kind != ekPoint) {
        const TBitmap& pattern = PatternBrush(e.Pattern, TColor(e.FillColour));
        // A 3D view's pass keeps the style it has; the repaint draws no
        // pattern there.
        if (view3d) c.Brush.Bitmap = pattern;
        else SetPatternBrush(c, pattern);
    }
    if (view3d && Render3DMode == 0 && !hikage && !tag2d) SetBrushStyle(c, bsClear);
}

void setPenMode(TCanvas& c, const TDrawEntity& e) {
    const TPenMode maskUnlessBlack = BackColour != 0 ? pmMask : pmCopy;
    if (e.BrushStyle == 2 && e.Pattern == 0) {
        c.Pen.Mode = BackColour == clWhite ? pmMask : pmCopy;
        // A pen in the background colour stays visible.
        if (c.Pen.Color == BackColour && BackColour != 0) c.Pen.Mode = pmNotXor;
        return;
    }
    switch (e.DrawMode) {
    case 0: case 2: case 3: case 4: c.Pen.Mode = maskUnlessBlack; break;
    case 1: case 5: case 6: case 7: c.Pen.Mode = pmCopy; break;
    default: c.Pen.Mode = pmMask; break;
    }
    // The pick hatch as the full repaint lays it, so that a face drawn now
    // and one repaired later show the same pixels.
    if (LaysPickHatch(e)) {
        c.Brush.Bitmap = SelectionHatch();
        c.Pen.Mode = pmMask;
        c.Pen.Style = psClear;
        SelectionFillDrawn = 1;
    }
}

}  // namespace

bool IncrementalEntityScreen() {
    const TDrawEntity& e = *CurEntity;
    if (!Is3DView || ParallelView()) return ComputeEntityScreen();
    const long double s = GroupScale[e.Group & 15];
    projectPerspective(e, s);
    const ScreenTransform t(s);
    EntScreen = {t.X(WorkX1), t.Y(WorkY1), t.X(WorkX2), t.Y(WorkY2)};
    return std::isfinite(EntScreen[0]) && std::isfinite(EntScreen[1]) && std::isfinite(EntScreen[2]) &&
           std::isfinite(EntScreen[3]);
}

void SetUpIncrementalAttributes(const IncrementalSurface& s) {
    const TDrawEntity& e = *CurEntity;
    TCanvas& c = *s.Screen.Back;
    // The style of the line type's size, as the full redraw takes it: a
    // repair must draw the entity as the whole view does.
    SetEntityPen(c, e, std::abs(e.LineType), s.Screen.StyleLine);
    if (EntityGreyed(e)) {
        c.Brush.Color = clNone;
        SetBrushStyle(c, bsClear);
    } else {
        setBrush(c, e);
        setPenMode(c, e);
    }
    if (e.Colour == PickColour) c.Pen.Mode = pmCopy;
    if (TCanvas* cache = s.Cache) {
        cache->Pen = c.Pen;
        cache->Font.Color = c.Font.Color;
        cache->Brush = c.Brush;
    }
}
