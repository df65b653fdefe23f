// Gradations are painted into a bitmap holding the visible part of the
// figure's box, then copied onto the back image through the figure's clip.
#include "render/gradations.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "platform/bitmap.h"
#include "render/gradation_steps.h"

// SRCAND combines the gradation with what is already there, so white parts leave the image
// unchanged. For an unlisted code rop is not set, and the caller must not use it.
bool GradationCopyMode(uint16_t drawMode, TCopyMode& rop) {
    switch (drawMode) {
    case 3: case 4: case 6: case 7: rop = SRCAND; return true;
    case 0: case 1: case 2: case 5: rop = SRCCOPY; return true;
    default: return false;
    }
}

// Pen and brush share the colour so that the outline of a ring or slice merges with its inside.
// The settings stay on the canvas afterwards.
void SetSolidPenAndBrush(TCanvas& c, TColor colour, int penWidth) {
    c.Pen.Color = colour;
    c.Pen.Style = psSolid;
    c.Pen.Width = penWidth;
    c.Pen.Mode = pmCopy;
    c.Brush.Color = colour;
    SetBrushStyle(c, bsSolid);
}

namespace {

int rnd(double v) { return RoundPixel(float(v)); }

// Size, destination on the back image and shift of the drawing, along one axis.
struct Span {
    int size, dest, shift;
};

// A box reaching past an end of the back image gets a bitmap cut at that
// end, also when it only touches the other one, so that the bitmap never
// exceeds the image however far the figure reaches.
Span place(float lo, float hi, int off, int extent) {
    // With off = 100 and extent = 1000, a box from -150 to 200 gives size 300, dest 0 and shift
    // -50, its start lying 50 pixels before the bitmap. A box from 800 to 1100 gives size 100,
    // dest 900 and shift 0.
    const float l = off + lo, r = off + hi;
    const int start = RoundPixel(lo) + off;
    if (l < 0 && r < extent) return {RoundPixel(hi) + off, 0, start};
    if (l < 0) return {extent, 0, start};
    // Also taken when the box ends exactly at the edge. The size becomes 0 when the box starts
    // there, which the caller has to check.
    if (r >= extent) return {extent - start, start, 0};
    return {RoundPixel(std::fabs(hi - lo)), start, 0};
}

// The state of one PaintGradation call. It holds references to the canvas and the look, so it must
// not outlive them. bw and bh measure the whole box even when the bitmap holds only part of it;
// shx and shy move box coordinates onto the bitmap.
struct Painting {
    TCanvas& c;
    const GradationLook& g;
    double bw, bh;
    int shx, shy;
    GradRgb s, end, mid;
    GradationWork* work;

    // Reports the increments to a caller that asked for them; a run of two colours passes an empty
    // second set.
    void steps(const GradIncrement& first, const GradIncrement& second) const {
        if (!work) return;
        for (int i = 0; i < 3; ++i) work->step1[size_t(i)] = float(first.k[i]), work->step2[size_t(i)] = float(second.k[i]);
    }

    bool parallel() const {
        const double th = g.angle * std::numbers::pi / 180.0;
        const double cs = std::cos(th), sn = std::sin(th);
        // The box's extent along the direction, so the run just spans it from corner to corner: a
        // box of 100 x 50 gives 100 at 0 degrees, 50 at 90 and about 106 at 45. A disc has the
        // same extent at every angle.
        const double lg = g.disc ? bw : std::fabs(cs) * bw + std::fabs(sn) * bh;
        if (!(lg > 0)) return false;   // nothing to run along
        const int h = rnd((std::fabs(sn) * bw + std::fabs(cs) * bh) / 2);
        const int half = rnd(lg / 2);
        // A disc's bands run from -H to Round(1.5 D), each from 2H before the centre line to Round(1.5 D) - H past it.
        const int first = g.disc ? -half : 0, last = g.disc ? rnd(1.5 * lg) : rnd(lg);
        // Ends of a band on either side of the centre line. For a disc 100 wide, half is 50 and
        // last is 150, so bands reach from -100 to 100.
        const double a1 = g.disc ? -2.0 * half : -h, a2 = g.disc ? double(last - half) : h;
        auto line = [&](int ci, TColor colour) {
            // Both placements agree when lg / 2 is a whole number; they can differ only where it
            // has a fraction.
            const double d = g.bandsFromRoundedHalf ? double(ci - half) : double(rnd(ci - lg / 2));
            const int x1 = rnd(bw / 2 + d * cs - a1 * sn) + shx, y1 = rnd(bh / 2 + d * sn + a1 * cs) + shy;
            const int x2 = rnd(bw / 2 + d * cs - a2 * sn) + shx, y2 = rnd(bh / 2 + d * sn + a2 * cs) + shy;
            // Lines off the bitmap are left out: a figure zoomed far in has many.
            if (std::max(x1, x2) < -2 || std::min(x1, x2) > c.Width() + 2 || std::max(y1, y2) < -2 ||
                std::min(y1, y2) > c.Height() + 2)
                return;
            SetSolidPenAndBrush(c, colour, 2);
            c.MoveTo(x1, y1);
            c.LineTo(x2, y2);
        };
        const TColor before = GradColour(s, {}, 0), beyond = GradColour(end, {}, 0);
        const GradSplit split = GradationSplit(gkParallel, g.position, lg);
        if (!split.three) {
            const GradIncrement st = GradIncrementOf(s, end, lg);
            steps(st, {});
            // Without disc, ci stays within 0 to rnd(lg), so the plain colours before and beyond
            // the run serve discs only.
            for (int ci = first; ci <= last; ++ci)
                line(ci, ci < 0 ? before : ci > rnd(lg) ? beyond : GradColour(s, st, ci));
            return true;
        }
        const GradIncrement st1 = GradIncrementOf(s, mid, split.firstOver), st2 = GradIncrementOf(mid, end, split.secondOver);
        steps(st1, st2);
        const int rp = rnd(split.firstOver);
        for (int ci = first; ci <= rp; ++ci) line(ci, ci < 0 ? before : GradColour(s, st1, ci));
        // Band rp is painted by both loops; the second starts at step 0 and lays the exact middle
        // colour over it.
        for (int ci = rp; ci <= last; ++ci) line(ci, g.disc && ci > lg ? beyond : GradColour(mid, st2, ci - rp));
        return true;
    }

    bool circular() const {
        const double dm = g.ringDiameter > 0 ? g.ringDiameter : bh > bw ? bh : bw;
        if (!(dm > 0)) return false;
        const int cx = rnd(bw / 2) + shx, cy = rnd(bh / 2) + shy;
        SetSolidPenAndBrush(c, GradColour(end, {}, 0), 1);
        // Ground in the end colour for the corners that the rings leave free. With dm the larger
        // side, this square covers the whole box.
        c.Rectangle(shx, shy, shx + rnd(dm), shy + rnd(dm));
        const int rim = rnd(dm / 2);
        // Rings missing the bitmap, or covering it wholly while the next does too, change nothing.
        const double nearX = std::max({0.0, -double(cx), double(cx) - c.Width()});
        const double nearY = std::max({0.0, -double(cy), double(cy) - c.Height()});
        const double farX = std::max(std::fabs(double(cx)), std::fabs(double(cx) - c.Width()));
        const double farY = std::max(std::fabs(double(cy)), std::fabs(double(cy) - c.Height()));
        // Distances from the centre to the closest and the farthest point of the bitmap. A centre
        // at (-300, 50) beside a 100 x 100 bitmap gives 300 and about 403, so rings below 297 or
        // above 407 are skipped.
        const double nearest = std::hypot(nearX, nearY), farthest = std::hypot(farX, farY);
        auto ring = [&](int r, TColor colour) {
            if (nearest > r + 3 || r - 4 > farthest) return;
            SetSolidPenAndBrush(c, colour, g.position > 0 && g.position < 10 ? (g.disc ? 2 : 3) : 1);
            c.Ellipse(cx - r, cy - r, cx + r, cy + r);
        };
        const GradSplit split = GradationSplit(gkCircular, g.position, dm / 2);
        if (!split.three) {
            const GradIncrement st = GradIncrementOf(s, end, dm / 2);
            steps(st, {});
            // Rings must shrink, since each is filled and covers those inside it. The rim takes
            // the end colour as given instead of a computed step.
            for (int r = rim; r >= 0; --r) ring(r, r == rim ? g.end : GradColour(s, st, r));
            return true;
        }
        const GradIncrement st1 = GradIncrementOf(s, mid, split.firstOver), st2 = GradIncrementOf(mid, end, split.secondOver);
        steps(st1, st2);
        const int rp = rnd(split.firstOver);
        for (int r = rim; r >= rp; --r) ring(r, r == rim ? g.end : GradColour(mid, st2, r - rp));
        // Draws ring rp again, now in the given middle colour. With dm = 100 and p = 3, rp is 15:
        // rings 50 to 15 run from end to middle, then 15 to 0 from middle to start.
        for (int r = rp; r >= 0; --r) ring(r, r == rp ? g.middle : GradColour(s, st1, r));
        return true;
    }

    bool conical() const {
        // Stays in degrees, unlike the angle in parallel(); at() converts it after the slice's own
        // angle has been added.
        const double th = g.angle;
        const double dm = bh > bw ? bh : bw;
        const int cx = rnd(bw / 2) + shx, cy = rnd(bh / 2) + shy;
        // Half a box is added on every side, which gives an ellipse with half-axes bw and bh. The
        // box's corners lie well inside it, so the slices fill the whole box.
        const int l = shx - rnd(bw / 2), t = shy - rnd(bh / 2), r = shx + rnd(1.5 * bw), b = shy + rnd(1.5 * bh);
        auto at = [&](double deg) {
            const double a = deg * std::numbers::pi / 180.0;
            return TPoint{cx + rnd(std::cos(a) * dm / 2), cy - rnd(std::sin(a) * dm / 2)};
        };
        // Paints slice j and its mirror image about the gradation's angle, each 6 degrees wide at
        // steps of 3, so the next j covers half of it.
        auto slices = [&](int j, TColor colour) {
            SetSolidPenAndBrush(c, colour, 1);
            TPoint p1 = at(3.0 * (j - 1) + th), p2 = at(3.0 * (j + 1) + th);
            c.Pie(l, t, r, b, p1.x, p1.y, p2.x, p2.y);
            p1 = at(-3.0 * (j + 1) + th), p2 = at(-3.0 * (j - 1) + th);
            c.Pie(l, t, r, b, p1.x, p1.y, p2.x, p2.y);
        };
        const GradSplit split = GradationSplit(gkConical, g.position, 60);
        if (!split.three) {
            const GradIncrement st = GradIncrementOf(s, end, 60);
            steps(st, {});
            // Counts down from 59 steps beside the angle to 1 step opposite it, so the end colour
            // lies along the angle and the start colour behind it.
            for (int j = 1; j <= 59; ++j) slices(j, GradColour(s, st, 60 - j));
            return true;
        }
        const int sm = split.m;
        const GradIncrement st1 = GradIncrementOf(s, mid, split.firstOver), st2 = GradIncrementOf(mid, end, split.secondOver);
        steps(st1, st2);
        for (int j = 1; j <= sm; ++j) slices(j, GradColour(mid, st2, sm - j));
        // Slice sm is drawn by both loops and is the middle colour in both: for p = 3, sm is 18
        // and 60 - 18 = 42 steps is the whole first segment.
        for (int j = sm; j <= 59; ++j) slices(j, GradColour(s, st1, 60 - j));
        return true;
    }
};

}  // namespace

// box holds the figure's left, top, right and bottom in pixels without the margin, while clip
// applies on the back image itself, margin included.
void DrawGradationFill(const RenderSurface& s, const TDrawEntity& e, const std::array<float, 4>& box,
                       const TRegion& clip) {
    const float minx = box[0], miny = box[1], maxx = box[2], maxy = box[3];
    const int offX = OffsetX(), offY = OffsetY();
    // Nothing beyond the back image is ever seen: the bitmap stops at its edges.
    const int ex = s.BackWidth > 0 ? std::min(2 * s.PaintWidth, s.BackWidth) : 2 * s.PaintWidth;
    const int ey = s.BackHeight > 0 ? std::min(2 * s.PaintHeight, s.BackHeight) : 2 * s.PaintHeight;
    // Written as a negated test so that a box with a NaN coordinate is dropped too. A box that
    // only touches the image passes here and may still end with size 0 below.
    if (!(offX + maxx >= 0 && offY + maxy >= 0 && offX + minx <= ex && offY + miny <= ey)) return;
    TCopyMode rop;
    if (!GradationCopyMode(e.DrawMode, rop)) return;
    if (e.BrushStyle < 2 || e.BrushStyle > 4) return;
    const Span x = place(minx, maxx, offX, ex), y = place(miny, maxy, offY, ey);
    if (x.size <= 0 || y.size <= 0) return;

    TBitmap bmp;
    bmp.SetSize(x.size, y.size);
    TCanvas& c = *bmp.Canvas();
    c.CopyMode = SRCCOPY;
    const double bw = std::fabs(double(maxx) - minx), bh = std::fabs(double(maxy) - miny);
    // Gets the full size of the box, not the bitmap's, so the colours keep their places on the
    // figure however much of it is cut off.
    PaintGradation(c, GradationLookOf(e), bw, bh, x.shift, y.shift);

    s.Back->SelectClipRgn(&clip);
    BitBlt(s.Back, x.dest, y.dest, x.size, y.size, &c, 0, 0, rop);
    // Removes the clip so that later drawing on the back image is not confined to this figure. A
    // clip selected earlier is not restored.
    s.Back->SelectClipRgn(nullptr);
}

// Gradation entities reuse other fields: LineType holds the middle colour, Width its position in
// tenths and Pattern the angle in hundredths of a degree, so 4500 means 45. Brush styles 2 to 4
// become kinds 0 to 2.
GradationLook GradationLookOf(const TDrawEntity& e) {
    return {e.BrushStyle - 2, TColor(e.FillColour), e.Colour, TColor(e.LineType), e.Width, e.Pattern / 100.0, false};
}

// False when the kind is unknown or the box gives no length to run along; nothing is painted then.
bool PaintGradation(TCanvas& c, const GradationLook& g, double bw, double bh, int shx, int shy, GradationWork* work) {
    const Painting p{c, g, bw, bh, shx, shy, SplitColour(g.start), SplitColour(g.end), SplitColour(g.middle), work};
    // The colours are stored in the order start, end, middle. The steps are cleared first because
    // a painter that returns early reports none.
    if (work) {
        for (size_t i = 0; i < 3; ++i) {
            work->rgb[i] = uint8_t(p.s.k[i]);
            work->rgb[3 + i] = uint8_t(p.end.k[i]);
            work->rgb[6 + i] = uint8_t(p.mid.k[i]);
        }
        work->step1 = work->step2 = {};
    }
    switch (g.kind) {
    case gkParallel: return p.parallel();
    case gkCircular: return p.circular();
    case gkConical: return p.conical();
    default: return false;
    }
}
