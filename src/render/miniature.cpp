#include "render/miniature.h"
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>
#include "render/circles.h"
#include "render/incremental.h"
#include "render/kind_blocks.h"
#include "render/patterns.h"
#include "render/renderstate.h"
#include "render/texts.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/entities.h"
#include "store/place_index.h"

int MiniatureScale::Pixel(long double v) const { return RoundPixel(float(Length(v))); }

namespace {

// The scale of one page's drawing values in the boxes.
MiniatureScale scaleOf(uint8_t group, long double boxScale) {
    return MiniatureScale((long double)ScaleDenominator / GroupScale[group & 15], boxScale);
}

int nearest(long double v) { return RoundPixel(float(v)); }

// The point at parameter angle t (degrees) of an ellipse turned by r degrees.
TPoint ellipsePoint(const TDrawEntity& e, const MiniatureScale& k, long double t, long double r) {
    const CosSin ct = DegreeCosSin(t), cr = DegreeCosSin(r);
    const long double a = e.X2 * ct.cos, b = e.X2 * e.Y2 * ct.sin;
    return {k.Pixel(e.X1 + a * cr.cos - b * cr.sin), k.Pixel(e.Y1 - (a * cr.sin + b * cr.cos))};
}

// A line type without a style of its own keeps the entity before's.
void setPenStyle(TCanvas& c, int32_t lineType) {
    if ((lineType >= 1 && lineType <= 7) || lineType == 13) SetLineTypeStyle(c, lineType);
    c.Pen.Width = 1;
}

void setBrushAndMode(TCanvas& c, const TDrawEntity& e) {
    c.Brush.Color = TColor(e.FillColour);
    if (e.Pattern == 0) {
        static constexpr TBrushStyle styles[9] = {bsSolid,  bsSolid, bsClear, bsBDiagonal, bsFDiagonal,
                                                  bsCross, bsDiagCross, bsHorizontal, bsVertical};
        if (e.BrushStyle >= 1 && e.BrushStyle <= 8) SetBrushStyle(c, styles[e.BrushStyle]);
        else if (!c.Brush.Bitmap.Empty()) c.Brush.Bitmap = TBitmap();
    } else {
        // Outside 1..20 the work image stays blank.
        c.Brush.Bitmap = PatternBrush(e.Pattern, TColor(e.FillColour));
    }
    switch (e.DrawMode) {
    case 0: c.Pen.Mode = BackColour == clBlack ? pmCopy : pmMask; break;
    case 2: c.Pen.Mode = pmNotXor; break;
    case 3: c.Pen.Mode = pmMergePenNot; break;
    default: c.Pen.Mode = pmCopy; break;
    }
}

// One edge of a closed figure into PolyPoints; writes stop at the buffer's end.
void appendPoint(TPoint p) {
    if (PolyCursor >= PolyPointsHigh) return;
    PolyPoints[size_t(++PolyCursor)] = p;
}

void appendEdge(const TDrawEntity& e, const MiniatureScale& k) {
    const TPoint first{k.Pixel(e.X1), k.Pixel(e.Y1)};
    if (e.Kind == ekArc || e.Kind == ekEllipticalArc) {
        const bool arc = e.Kind == ekArc;
        if (arc && !(k.Length(std::fabs(e.X2)) > 2.0L)) return appendPoint(first);
        const long double z1 = e.Z1, z2 = e.Z1 > e.Z2 ? (long double)e.Z2 + 360 : e.Z2;
        const long double step = arc ? 10 : 2;
        const int32_t count = int32_t(std::clamp<long double>(std::trunc((z2 - z1) / step), 0, PolyPointsHigh));
        const bool forward = arc ? e.Y2 == 1 : e.LineType > 0;
        const bool backward = arc ? e.Y2 == 2 : e.LineType < 0;
        if (!forward && !backward) return;
        const long double turn = arc ? 0 : EdgeRotation(e);
        auto at = [&](long double t) {
            if (!arc) return ellipsePoint(e, k, t, turn);
            const CosSin a = DegreeCosSin(t);
            return TPoint{k.Pixel(e.X1 + e.X2 * a.cos), k.Pixel(e.Y1 - e.X2 * a.sin)};
        };
        if (forward) {
            for (int32_t i = 0; i <= count && PolyCursor < PolyPointsHigh; ++i) appendPoint(at(z1 + step * i));
            appendPoint(at(z2));
        } else {
            appendPoint(at(z2));
            for (int32_t i = count; i >= 0 && PolyCursor < PolyPointsHigh; --i) appendPoint(at(z1 + step * i));
        }
        return;
    }
    if (e.Kind == ekEllipse && e.PolyIndex < 0) {
        for (int t = 0; t <= 360; t += 2) appendPoint(ellipsePoint(e, k, t, e.Z1));
        return;
    }
    appendPoint(first);
}

// The point where the ray from the centre at angle z meets the bounding square.
TPoint rayPoint(long double z, int cx, int cy, long double r, int l, int t, int rt, int b) {
    if (z == 0) return {rt, cy};
    if (z == 90) return {cx, t};
    if (z == 180) return {l, cy};
    if (z == 270) return {cx, b};
    const CosSin a = DegreeCosSin(z);
    if (z < 45 || z >= 315) return {rt, nearest(cy - r * (a.sin / a.cos))};
    if (z < 135) return {nearest(cx + r * a.cos / a.sin), t};
    if (z < 225) return {l, nearest(cy + r * (a.sin / a.cos))};
    return {nearest(cx - r * a.cos / a.sin), b};
}

void drawArcOrSector(TCanvas& c, const TDrawEntity& e, const MiniatureScale& k) {
    const long double r = k.Length(e.X2);
    if (nearest(r) < 2) return;
    if (e.Kind == ekArc) SetBrushStyle(c, bsClear);
    const long double fx = k.Length(e.X1), fy = k.Length(e.Y1);
    const int cx = nearest(fx), cy = nearest(fy);
    const int l = nearest(fx - r), t = nearest(fy - r), rt = nearest(fx + r), b = nearest(fy + r);
    // Brought into 0..360 for the drawing only: the record keeps its angles.
    auto within = [](long double z) {
        if (z > 360) z -= 360;
        if (z < 0) z += 360;
        return z;
    };
    const TPoint s = rayPoint(within(e.Z1), cx, cy, r, l, t, rt, b);
    const TPoint f = rayPoint(within(e.Z2), cx, cy, r, l, t, rt, b);
    if (s == f) return;
    if (e.Kind == ekArc) c.Arc(l, t, rt, b, s.x, s.y, f.x, f.y);
    else c.Pie(l, t, rt, b, s.x, s.y, f.x, f.y);
}

void drawText(TCanvas& c, const TDrawEntity& e, const MiniatureScale& k) {
    const long double h = k.Length(e.LineType / 10.0L);
    if (nearest(h) < 1) return;
    if (c.Font.Color == BackColour && BackColour != clWhite) c.Font.Color = clWhite;
    SetBrushStyle(c, bsClear);
    TLogFont lf;
    lf.lfHeight = nearest(k.Length(e.LineType) / 10);
    lf.lfWidth = e.FillColour != 0 ? nearest(k.Length(e.FillColour * 0.85L) / 2 / 10) : 0;
    lf.lfEscapement = int32_t(std::clamp<int64_t>(int64_t(e.Pattern) * 10, INT32_MIN, INT32_MAX));
    auto on = [&](int shift) { return ((e.BrushStyle >> shift) & 15) == 1; };
    lf.lfWeight = on(0) ? 700 : 0;
    lf.lfStrikeOut = on(4);
    lf.lfUnderline = on(8);
    lf.lfItalic = on(12);
    lf.lfCharSet = 1;
    lf.lfOutPrecision = 4;
    lf.lfFaceName = TextFaceName(e);
    c.Font.Assign(lf);
    const CosSin a = DegreeCosSin(e.Pattern);
    c.SetBkMode(TRANSPARENT);
    c.TextOut(nearest(k.Length(e.X1) - a.sin * h), nearest(k.Length(e.Y1) - a.cos * h), e.Text);
}

void drawEllipticalArc(TCanvas& c, const TDrawEntity& e, const MiniatureScale& k) {
    // An end below the start runs back to it.
    const long double sweep = (long double)e.Z2 - e.Z1;
    const int m = nearest(k.Length(2 * e.X2 * 3.141592653589793238L * std::fabs(sweep) / 360 / 10)) + 5;
    if (m < 2) return;
    // A segment per ten pixels never needs more than the biggest box takes.
    const int segments = std::min(m, 4096);
    const long double turn = (long double)e.Pattern / 1000;
    TPoint from = ellipsePoint(e, k, e.Z1, turn);
    for (int j = 1; j <= segments; ++j) {
        const TPoint to = ellipsePoint(e, k, e.Z1 + sweep / segments * j, turn);
        c.MoveTo(from.x, from.y);
        c.LineTo(to.x, to.y);
        from = to;
    }
}

// Out of line: its extended arithmetic, inlined, kept x87 registers busy
// along the walk's every branch.
[[gnu::noinline]] void drawEntity(TCanvas& c, TDrawEntity& e, const MiniatureScale& k) {
    const TPoint p1{k.Pixel(e.X1), k.Pixel(e.Y1)}, p2{k.Pixel(e.X2), k.Pixel(e.Y2)};
    const bool edge = e.PolyIndex != 0;
    const bool edgeKind = e.Kind == ekLine || e.Kind == ekDimension || e.Kind == ekArc || e.Kind == ekEllipticalArc ||
                          e.Kind == ekEllipse;
    if (edge && edgeKind) {
        // Under the stretch command a hollow figure shows its line edges one by one.
        if (EditCommand == ecStretch && e.BrushStyle == 2) {
            if (e.Kind == ekLine || e.Kind == ekDimension) {
                c.MoveTo(p1.x, p1.y);
                c.LineTo(p2.x, p2.y);
            }
            return;
        }
        appendEdge(e, k);
        if (e.PolyIndex > 0) {
            if (PolyCursor >= 0) c.Polygon(PolyPoints.data(), PolyPointCount());
            PolyCursor = -1;
        }
        return;
    }
    switch (e.Kind) {
    case ekLine:
    case ekDimension:
        c.MoveTo(p1.x, p1.y);
        c.LineTo(p2.x, p2.y);
        break;
    case ekCircle: c.Ellipse(p1.x, p1.y, p2.x, p2.y); break;
    case ekArc:
    case ekSector: drawArcOrSector(c, e, k); break;
    case ekText: drawText(c, e, k); break;
    case ekEllipticalArc: drawEllipticalArc(c, e, k); break;
    case ekEllipse: {
        std::array<TPoint, 360> ring;
        for (int t = 0; t < 360; ++t) ring[size_t(t)] = ellipsePoint(e, k, t, e.Z1);
        c.Polygon(ring.data(), int(ring.size()));
        break;
    }
    default: break;
    }
}

}  // namespace

void DrawMiniature(TCanvas& c, int width, int height, const MiniatureBox& b) {
    c.Pen = TPen{BackColour, psSolid, 1, pmCopy};
    SetBrushStyle(c, bsSolid);
    c.Brush.Color = BackColour;
    c.Rectangle(0, 0, width + 1, height + 1);
    const uint8_t d = CurrentDrawing;
    const int32_t step = DrawingStep[d];
    auto live = [step](int32_t s) { return s >= 1 && s <= step; };

    c.Pen = TPen{clGray, psSolid, 1, pmCopy};
    SetBrushStyle(c, bsClear);
    for (TBitmapItem& m : BitmapsOf(DrawingBitmaps[d])) {
        if (!live(m.Step) || !InMiniatureBox(m.Group, m.Layer, b.box, b.pageView, b.listedPage)) continue;
        const MiniatureScale k = scaleOf(m.Group, b.scale);
        const int x1 = k.Pixel(m.X1), y1 = k.Pixel(m.Y1), x2 = k.Pixel(m.X2), y2 = k.Pixel(m.Y2);
        c.Rectangle(x1, y1, x2, y2);
        const TPoint down[2] = {{x1, y1}, {x2, y2}}, up[2] = {{x2, y1}, {x1, y2}};
        c.Polyline(down, 2);
        c.Polyline(up, 2);
    }

    PolyCursor = -1;
    const bool greyed = b.grey && b.box - 1 != (b.pageView ? CurrentGroup : CurrentLayer);
    // The sixteen pages' scales, worked out once for the walk.
    const auto scales = [&]<size_t... g>(std::index_sequence<g...>) {
        return std::array<MiniatureScale, 16>{scaleOf(uint8_t(g), b.scale)...};
    }(std::make_index_sequence<16>{});
    // Plain lines in a row under one pen and brush go to the canvas as one
    // list; the list is drawn under the state its lines were set up with.
    std::vector<TPoint> ends;
    TPen runPen;
    TBrush runBrush;
    const TDrawEntity* last = nullptr;   // the run's last line
    auto sameState = [&] {
        return c.Pen == runPen && c.Brush.Style == runBrush.Style && c.Brush.Color == runBrush.Color &&
               c.Brush.Bitmap.image.cacheKey() == runBrush.Bitmap.image.cacheKey();
    };
    auto flush = [&] {
        std::swap(c.Pen, runPen);
        std::swap(c.Brush, runBrush);
        c.Lines(ends.data(), int(ends.size()));
        std::swap(c.Pen, runPen);
        std::swap(c.Brush, runBrush);
        ends.clear();
    };
    // Inlined: most of a run's lines take no other step.
    auto join = [&](const TDrawEntity& e) __attribute__((always_inline)) {
        const float v[4] = {e.X1, e.Y1, e.X2, e.Y2};
        TPoint p1, p2;
        scales[e.Group & 15].StoredPixels(v, p1, p2);
        ends.push_back(p1);
        ends.push_back(p2);
        last = &e;
    };
    // The pen and brush an entity sets, then the entity drawn, or a run begun with it.
    auto setUp = [&](TDrawEntity& e, bool line) __attribute__((noinline)) {
        TColor colour = greyed ? clGray : TColor(e.Colour);
        if (!greyed && BackColour == clBlack && e.Colour == clBlack) colour = clWhite;
        c.Pen.Color = c.Font.Color = colour;
        c.Pen.Mode = pmCopy;
        setPenStyle(c, e.LineType);
        if (greyed) SetBrushStyle(c, bsClear);
        else setBrushAndMode(c, e);
        if (e.PolyIndex == 0 && e.Kind != ekCircle && e.Colour != clNone) SetBrushStyle(c, bsClear);
        if (!ends.empty() && (!line || !sameState())) flush();
        if (!line) return drawEntity(c, e, scales[e.Group & 15]);
        if (ends.empty()) runPen = c.Pen, runBrush = c.Brush;
        join(e);
    };
    // Inlined into the walks: a line joining the run takes no call.
    auto drawShown = [&](TDrawEntity& e) __attribute__((always_inline)) {
        const bool line = e.PolyIndex == 0 && (e.Kind == ekLine || e.Kind == ekDimension);
        // A line that looks as the run's last one would set the pen and brush
        // as they stand: it only joins the run.
        if (line && !ends.empty() && e.Pattern == 0 && e.Colour == last->Colour && e.LineType == last->LineType &&
            e.FillColour == last->FillColour && e.BrushStyle == last->BrushStyle && e.DrawMode == last->DrawMode &&
            e.Pattern == last->Pattern) {
            return join(e);
        }
        setUp(e, line);
    };
    if (b.known) {
        // Each one live, in the box and not left out: no test.
        ends.reserve(2 * b.known->size());
        for (TDrawEntity* e : *b.known) drawShown(*e);
    } else {
        // The box's own records from the index, in list order.
        std::vector<TDrawEntity*> inBox;
        const MiniatureLayer shown = MiniatureBoxLayer(b.box, b.pageView, b.listedPage);
        EntitiesOnLayer(d, shown.group, shown.layer, inBox);
        for (TDrawEntity* e : inBox) {
            if (!live(e->Step) || !InMiniatureBox(e->Group, e->Layer, b.box, b.pageView, b.listedPage)) continue;
            if (!b.leaveOut.empty() && std::binary_search(b.leaveOut.begin(), b.leaveOut.end(), e, std::less<>()))
                continue;
            drawShown(*e);
        }
    }
    if (!ends.empty()) flush();
    // A figure left without its closing edge is not carried into the next paint.
    PolyCursor = -1;
}
