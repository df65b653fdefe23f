// Gradations of filled circles and ellipses: painted in shape coordinates
// into a work bitmap that holds only the part of the shape on the back
// image, then copied through the round clip.
#include <algorithm>
#include <array>
#include <cmath>
#include "render/fills.h"
#include "render/gradations.h"

namespace {

long double channel(TColor c, int k) { return (c >> (8 * k)) & 0xFF; }

// A colour run: from + t * step per channel, each rounded on its own.
struct Run {
    std::array<long double, 3> from{}, step{};
    Run(TColor a, TColor b, long double length) {
        for (int k = 0; k < 3; ++k) {
            from[k] = channel(a, k);
            step[k] = length != 0 ? (channel(b, k) - from[k]) / length : 0;
        }
    }
    TColor at(long double t) const {
        TColor c = 0;
        for (int k = 0; k < 3; ++k)
            c |= TColor(std::clamp<long double>(std::nearbyint(from[k] + t * step[k]), 0, 255)) << (8 * k);
        return c;
    }
};

int rnd(long double v) { return RoundPixel(float(v)); }

// The work canvas in shape coordinates: every point is moved by the shift.
struct Work {
    TCanvas& c;
    int dx, dy;
    void look(TColor colour, int width) { SetSolidPenAndBrush(c, colour, width); }
    int width() const { return c.Width(); }
    int height() const { return c.Height(); }
    // Work-bitmap pixels of a shape-coordinate box; only those are painted,
    // so a shape zoomed far beyond the image costs what its visible part does.
    bool touches(long double l, long double t, long double r, long double b) const {
        return r + dx >= -2 && b + dy >= -2 && l + dx <= width() + 2 && t + dy <= height() + 2;
    }
    // The filled circle covers the whole work bitmap.
    bool covers(int cx, int cy, long double radius) const {
        const long double fx = std::max(std::fabs((long double)cx + dx), std::fabs((long double)cx + dx - width()));
        const long double fy = std::max(std::fabs((long double)cy + dy), std::fabs((long double)cy + dy - height()));
        return fx * fx + fy * fy + 2 < radius * radius;
    }
    void line(long double x1, long double y1, long double x2, long double y2) {
        if (!touches(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2))) return;
        c.MoveTo(rnd(x1) + dx, rnd(y1) + dy);
        c.LineTo(rnd(x2) + dx, rnd(y2) + dy);
    }
};

struct Colours {
    TColor S, E, M;
    int m;
    bool middle() const { return m != 0 && m != 10; }
};

// Parallel bands of a circle of diameter D: lines long enough to cross it
// in every direction.
void parallelCircle(Work& w, const Colours& k, long double D, long double th) {
    const long double cs = std::cos(th), sn = std::sin(th);
    const int r = rnd(D / 2), end = rnd(1.5L * D);
    auto band = [&](int i, TColor colour) {
        w.look(colour, 2);
        const long double d = i - r, cx = D / 2 + d * cs, cy = D / 2 + d * sn;
        w.line(cx + 2 * r * sn, cy - 2 * r * cs, cx - (end - r) * sn, cy + (end - r) * cs);
    };
    if (!k.middle()) {
        const Run run(k.S, k.E, D);
        for (int i = -r; i <= end; ++i) band(i, i < 0 ? k.S : i > rnd(D) ? k.E : run.at(i));
        return;
    }
    const long double p = k.m * D / 10;
    const Run a(k.S, k.M, p), b(k.M, k.E, D - p);
    for (int i = -r; i <= rnd(p); ++i) band(i, i < 0 ? k.S : a.at(i));
    for (int i = rnd(p); i <= end; ++i) band(i, i > D ? k.E : b.at(i - rnd(p)));
}

// Parallel bands of an ellipse's box w x h, as closed figures have them.
void parallelBox(Work& w, const Colours& k, long double bw, long double bh, long double th) {
    const long double cs = std::cos(th), sn = std::sin(th);
    const long double L = std::fabs(cs) * bw + std::fabs(sn) * bh;
    const int q = rnd((std::fabs(sn) * bw + std::fabs(cs) * bh) / 2);
    auto band = [&](int c, TColor colour) {
        w.look(colour, 2);
        const long double d = c - rnd(L / 2), cx = bw / 2 + d * cs, cy = bh / 2 + d * sn;
        w.line(cx + q * sn, cy - q * cs, cx - q * sn, cy + q * cs);
    };
    if (!k.middle()) {
        const Run run(k.S, k.E, L);
        for (int c = 0; c <= rnd(L); ++c) band(c, run.at(c));
        return;
    }
    const long double p = k.m * L / 10;
    const Run a(k.S, k.M, p), b(k.M, k.E, L - p);
    for (int c = 0; c <= rnd(p); ++c) band(c, a.at(c));
    for (int c = rnd(p); c <= rnd(L); ++c) band(c, b.at(c - rnd(p)));
}

// Rings from the rim inwards on the end colour's square.
void circular(Work& w, const Colours& k, long double D, int cx, int cy, int middleWidth) {
    w.look(k.E, 1);
    w.c.Rectangle(w.dx, w.dy, rnd(D) + w.dx, rnd(D) + w.dy);
    auto ring = [&](int r, TColor colour, int width) {
        // Hidden under the next ring, or beside the work bitmap: not painted.
        if (w.covers(cx, cy, r - 2) || !w.touches(cx - r, cy - r, cx + r, cy + r)) return;
        w.look(colour, width);
        w.c.Ellipse(cx - r + w.dx, cy - r + w.dy, cx + r + w.dx, cy + r + w.dy);
    };
    const long double R = D / 2;
    const int outer = rnd(R);
    if (!k.middle()) {
        const Run run(k.S, k.E, R);
        for (int r = outer; r >= 0; --r) ring(r, r == outer ? k.E : run.at(r), 1);
        return;
    }
    const long double p = k.m * R / 10;
    const int rp = rnd(p);
    const Run a(k.S, k.M, p), b(k.M, k.E, R - p);
    for (int r = outer; r >= rp; --r) ring(r, r == outer ? k.E : b.at(r - rp), middleWidth);
    for (int r = rp; r >= 0; --r) ring(r, r == rp ? k.M : a.at(r), middleWidth);
}

// Pairs of 6-degree wedges on both sides of the direction, the end colour
// along it.
void conical(Work& w, const Colours& k, long double bw, long double bh, long double D, long double theta) {
    const int cx = rnd(bw / 2), cy = rnd(bh / 2);
    auto radial = [&](long double deg) {
        const long double a = deg * DegreesToRadians;
        return TPoint{cx + rnd(D / 2 * std::cos(a)) + w.dx, cy - rnd(D / 2 * std::sin(a)) + w.dy};
    };
    const int l = -rnd(bw / 2) + w.dx, t = -rnd(bh / 2) + w.dy, r = rnd(1.5L * bw) + w.dx, b = rnd(1.5L * bh) + w.dy;
    auto pair = [&](int j, TColor colour) {
        w.look(colour, 1);
        for (const auto& [from, to] : {std::pair{theta + 3 * (j - 1), theta + 3 * (j + 1)},
                                       std::pair{theta - 3 * (j + 1), theta - 3 * (j - 1)}}) {
            const TPoint p1 = radial(from), p2 = radial(to);
            w.c.Pie(l, t, r, b, p1.x, p1.y, p2.x, p2.y);
        }
    };
    if (!k.middle()) {
        const Run run(k.S, k.E, 60);
        for (int j = 1; j <= 59; ++j) pair(j, run.at(60 - j));
        return;
    }
    const int s = 6 * k.m;
    const Run outer(k.S, k.M, 60 - s), inner(k.M, k.E, s);
    for (int j = 1; j <= s; ++j) pair(j, inner.at(s - j));
    for (int j = s; j <= 59; ++j) pair(j, outer.at(60 - j));
}

}  // namespace

void FillRoundGradation(const RenderSurface& s, const TDrawEntity& e, const TRegion& outline, const TCopyMode* copyMode,
                        bool evenDiameter) {
    const bool circle = e.Kind == ekFilledCircle;
    const long double unit = (long double)ScaleDenominator / GroupScale[e.Group & 15];
    FillRect box;
    if (circle) {
        box = ItemScreenRect(e.X1, e.Y1, e.X2, e.Y2, e.Group);
    } else {
        const auto [xl, xh] = std::minmax_element(CurvePoints.begin(), CurvePoints.end(),
                                                  [](TPoint a, TPoint b) { return a.x < b.x; });
        const auto [yl, yh] = std::minmax_element(CurvePoints.begin(), CurvePoints.end(),
                                                  [](TPoint a, TPoint b) { return a.y < b.y; });
        box = {float(xl->x - OffsetX()), float(yl->y - OffsetY()), float(xh->x - OffsetX()), float(yh->y - OffsetY())};
    }
    const long double bw = std::fabs((long double)box.x2 - box.x1), bh = std::fabs((long double)box.y2 - box.y1);
    const long double radius = std::fabs(std::fabs(e.Y2) > 1 ? (long double)e.X2 * e.Y2 : e.X2) / unit * Zoom;
    const long double D = circle ? bw : evenDiameter ? 2.0L * rnd(radius) : 2 * radius;
    // A shape without width or height on the screen has nothing to fill.
    if (!(bw >= 1) || !(bh >= 1) || !std::isfinite(D)) return;

    // Destination on the back image (margin added) and the part of it on the image.
    const TRect dest{RoundPixel(std::min(box.x1, box.x2)) + OffsetX(), RoundPixel(std::min(box.y1, box.y2)) + OffsetY(),
                     RoundPixel(std::max(box.x1, box.x2)) + OffsetX(), RoundPixel(std::max(box.y1, box.y2)) + OffsetY()};
    const TRect vis{std::max(dest.Left, 0), std::max(dest.Top, 0), std::min(dest.Right, s.BackWidth),
                    std::min(dest.Bottom, s.BackHeight)};
    if (vis.Width() <= 0 || vis.Height() <= 0) return;
    // The work bitmap has the shape's size at the scale dest has; only the
    // visible part of it is made.
    const long double fx = dest.Width() / (circle ? std::max<long double>(rnd(D), 1) : std::max(rnd(bw), 1));
    const long double fy = dest.Height() / (circle ? std::max<long double>(rnd(D), 1) : std::max(rnd(bh), 1));
    const int wx = std::max(1, int(std::ceil(vis.Width() / fx))), wy = std::max(1, int(std::ceil(vis.Height() / fy)));
    const int shiftX = -int(std::floor((vis.Left - dest.Left) / fx)), shiftY = -int(std::floor((vis.Top - dest.Top) / fy));
    TBitmap work;
    work.SetSize(wx, wy);
    Work w{*work.Canvas(), shiftX, shiftY};
    const Colours k{TColor(e.FillColour), e.Colour, TColor(e.LineType), e.Width};
    const long double theta = e.Pattern / 100.0L * DegreesToRadians;
    switch (e.BrushStyle) {
    case 2:
        if (circle) parallelCircle(w, k, D, theta);
        else parallelBox(w, k, bw, bh, theta);
        break;
    case 3:
        if (circle) circular(w, k, D, rnd(D / 2), rnd(D / 2), 2);
        else circular(w, k, D, rnd(bw / 2), rnd(bh / 2), 1);
        break;
    default:
        conical(w, k, circle ? D : bw, circle ? D : bh, circle ? D : std::max(bw, bh), e.Pattern / 100.0L);
        break;
    }

    TCanvas& c = *s.Back;
    const TRegion clip = circle ? CreateEllipticRgn(dest.Left, dest.Top, dest.Right, dest.Bottom) : outline;
    c.SelectClipRgn(&clip);
    c.CopyMode = copyMode ? *copyMode : FillCopyMode(e.DrawMode);
    const int l = dest.Left + RoundPixel(float(-shiftX * fx)), t = dest.Top + RoundPixel(float(-shiftY * fy));
    c.StretchDraw(Rect(l, t, l + RoundPixel(float(wx * fx)), t + RoundPixel(float(wy * fy))), work);
    c.SelectClipRgn(nullptr);
}
