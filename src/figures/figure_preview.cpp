/*
 * Draws a figure's records on a canvas, scaled by FitPreview to fit with a margin.
 * PaintFigurePreview clears the area and takes the records in list order, setting pen and brush
 * before drawing each one. The order matters, because Painter carries state from record to record:
 * the outline gathered from polygon edges, the last red and blue points, and the weight of the
 * last text, which dimensions reuse. Some drawing steps also rewrite the angles in the records.
 */
#include "figures/figure_preview.h"
#include <QComboBox>
#include <algorithm>
#include <array>
#include <tuple>
#include <cmath>
#include <cstdlib>
#include <vector>
#include "platform/canvas.h"
#include "render/patterns.h"
#include "render/render_settings.h"
#include "render/renderstate.h"
#include "state/mainwindow.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/entities.h"

namespace {

using LD = long double;
constexpr LD Pi = 3.141592653589793238462643383279502884L;
// The most points an outline may hold; add drops those beyond it.
constexpr int OutlineRoom = 7201;
// Colours are laid out as blue, green, red from the high byte down, so 0xFF0000 is blue.
constexpr TColor Grey = 0x808080, Blue = 0xFF0000, Green = 0x008000;

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int whole(LD v) { return int(std::nearbyint(v)); }
LD rad(LD degrees) { return degrees * Pi / 180; }

struct Painter {
    TCanvas& c;
    const PreviewView& v;
    LD k;                               // pixels per figure unit
    std::vector<TPoint> outline;        // the closed outline being gathered
    PreviewMarks marks;
    // The last red point and the last blue point, from which point() measures the stretches to
    // later marks.
    LD p1x = 0, p1y = 0, p2x = 0, p2y = 0;
    // Stays 0 until a text has been drawn.
    int32_t lastWeight = 0;

    Painter(TCanvas& canvas, const PreviewView& view) : c(canvas), v(view), k(view.zoom / view.scale) {}

    // The same mapping as View in figure_pick.cpp. The two must agree, or a press would be matched
    // against places other than those drawn.
    LD fx(LD x) const { return (x - v.originX) / v.scale * v.zoom + 10 * v.zoom; }
    LD fy(LD y) const { return (y - v.originY) / v.scale * v.zoom + 10 * v.zoom; }
    int sx(LD x) const { return whole(fx(x)); }
    int sy(LD y) const { return whole(fy(y)); }

    void attributes(const TFigureEntity& e) {
        // Black on a black background would vanish, so it is drawn white.
        const TColor colour = BackColour == 0 && e.Colour == 0 ? 0xFFFFFF : e.Colour;
        c.Pen.Color = colour;
        c.Font.Color = colour;
        static constexpr TPenStyle styles[] = {psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame};
        // The sign does not affect the style; edge() reads it as the direction of an elliptical
        // arc. Values outside 1 .. 7 leave the style as it was.
        const int32_t lt = std::abs(e.LineType);
        if (lt >= 1 && lt <= 7) c.Pen.Style = styles[lt - 1];
        c.Pen.Width = e.Width;
        // A brush colour makes a clear brush solid.
        c.Brush.Color = TColor(e.FillColour);
        if (c.Brush.Style == bsClear) SetBrushStyle(c, bsSolid);
        if (e.Pattern == 0) {
            static constexpr TBrushStyle brushes[] = {bsSolid, bsClear, bsBDiagonal, bsFDiagonal, bsCross, bsDiagCross, bsHorizontal, bsVertical};
            if (e.BrushStyle >= 1 && e.BrushStyle <= 8) SetBrushStyle(c, brushes[e.BrushStyle - 1]);
            c.Brush.Bitmap = TBitmap();
            return;
        }
        c.Brush.Bitmap = PatternBrush(e.Pattern, TColor(e.FillColour));
        switch (e.DrawMode) {
        case 0: c.Pen.Mode = pmMask; break;
        case 1: c.Pen.Mode = pmCopy; break;
        case 2: c.Pen.Mode = pmNotXor; break;
        case 3: c.Pen.Mode = pmMergePenNot; break;
        default: break;
        }
        // On a black background the draw mode chosen above is overruled.
        if (BackColour == 0) c.Pen.Mode = pmCopy;
    }

    void dot(LD x, LD y) { c.Ellipse(sx(x) - 3, sy(y) - 3, sx(x) + 3, sy(y) + 3); }

    void point(const TFigureEntity& e) {
        c.Pen.Style = psSolid;
        SetBrushStyle(c, bsSolid);
        c.Brush.Bitmap = TBitmap();
        c.Brush.Color = c.Pen.Color;
        // Blue lifts the mode from 0 to 1 but does not lower a 2 set by green, so the order of the
        // points does not matter.
        if (e.Colour == Blue && marks.refMode == 0) marks.refMode = 1;
        if (e.Colour == Green) marks.refMode = 2;
        dot(e.X1, e.Y1);
        if (e.Colour == clRed) p1x = e.X1, p1y = e.Y1;
        const bool blue = e.Colour == Blue, green = e.Colour == Green;
        if (!blue && !green) return;
        // A blue point is joined to the last red one and a green point to the last blue one, so
        // the records must come in that order.
        const LD fromX = blue ? p1x : p2x, fromY = blue ? p1y : p2y;
        if (blue) {
            marks.refPoint2Shown = true;
            p2x = e.X1, p2y = e.Y1;
        }
        // The mid points of the stretch from the previous mark.
        const int g = e.Group;
        if (g < 1) return;
        c.Pen.Color = c.Brush.Color = Grey;
        // Group gives the number of dots between the marks. With 3 dots from 0 to 100 they fall at
        // 25, 50 and 75, as the stretch is cut into 4.
        for (int j = 1; j <= g; ++j) dot(fromX + (e.X1 - fromX) * j / (g + 1), fromY + (e.Y1 - fromY) * j / (g + 1));
    }

    // The point on the square round (x, y) of half side r where the ray at a meets it.
    TPoint rayPoint(LD x, LD y, LD r, LD a, int L, int T, int R, int B) const {
        // The axis directions are answered exactly, which keeps rounding in tan, cos and sin away
        // from them. Elsewhere the side is chosen by the 45 degree corners, so the slope used
        // stays at most 1: at 45 the result is the upper right corner.
        if (a == 0) return {R, whole(y)};
        if (a == 90) return {whole(x), T};
        if (a == 180) return {L, whole(y)};
        if (a == 270) return {whole(x), B};
        if (a < 45 || a >= 315) return {R, whole(y - r * std::tan(rad(a)))};
        if (a < 135) return {whole(x + r * std::cos(rad(a)) / std::sin(rad(a))), T};
        if (a < 225) return {L, whole(y + r * std::tan(rad(a)))};
        return {whole(x - r * std::cos(rad(a)) / std::sin(rad(a))), B};
    }

    void arc(TFigureEntity& e) {
        const LD r = e.X2 * k;
        if (whole(r) <= 1) return;
        if (e.Kind == ekArc) SetBrushStyle(c, bsClear);
        const LD x = fx(e.X1), y = fy(e.Y1);
        const int L = whole(x - r), T = whole(y - r), R = whole(x + r), B = whole(y + r);
        // Rewrites the record's angles into 0 .. 360, one turn at most. This also takes back the
        // 360 that a pick adds to an arc's end, so 370 becomes 10 again.
        for (float* z : {&e.Z1, &e.Z2}) {
            if (*z > 360) *z -= 360;
            else if (*z < 0) *z += 360;
        }
        const TPoint a = rayPoint(x, y, r, e.Z1, L, T, R, B), b = rayPoint(x, y, r, e.Z2, L, T, R, B);
        // Ends that round to the same pixel draw nothing.
        if (a.x == b.x && a.y == b.y) return;
        if (e.Kind == ekArc) c.Arc(L, T, R, B, a.x, a.y, b.x, b.y);
        else c.Pie(L, T, R, B, a.x, a.y, b.x, b.y);
    }

    // Takes a point in the curve's own axes with y upwards, turns it counterclockwise and flips it
    // to the screen. With turn 90, (5, 0) lands 5 units above the centre.
    TPoint turned(LD cx, LD cy, LD ex, LD ey, LD turn) const {
        const LD ct = std::cos(rad(turn)), st = std::sin(rad(turn));
        return {sx(cx + ex * ct - ey * st), sy(cy - (ex * st + ey * ct))};
    }

    void ellipticalArc(const TFigureEntity& e) {
        LD to = e.Z2;
        if (e.Z1 > to) to += 360;   // a free arc's angles counted the right way round
        // About one segment per pixel of arc length, measured with the half axis X2: a quarter
        // turn with X2 = 50 and k = 1 gives 78.5, so 79. The comparison below is written so that a
        // NaN also returns.
        const LD n = std::nearbyint(2 * Pi * e.X2 * (to - e.Z1) / 360 * k);
        if (!(n >= 1)) return;
        const int count = int(std::min<LD>(n, 65535));
        const LD turn = e.Pattern / 1000.0L;
        for (int i = 0; i < count; ++i) {
            SetBrushStyle(c, bsClear);
            const LD t0 = e.Z1 + (to - e.Z1) * i / count, t1 = e.Z1 + (to - e.Z1) * (i + 1) / count;
            const TPoint a = turned(e.X1, e.Y1, e.X2 * std::cos(rad(t0)), e.X2 * e.Y2 * std::sin(rad(t0)), turn);
            const TPoint b = turned(e.X1, e.Y1, e.X2 * std::cos(rad(t1)), e.X2 * e.Y2 * std::sin(rad(t1)), turn);
            c.MoveTo(a.x, a.y);
            c.LineTo(b.x, b.y);
        }
    }

    void ellipse(const TFigureEntity& e) {
        std::vector<TPoint> pts;
        pts.reserve(360);
        // Stops at 359, since the polygon closes itself.
        for (int t = 0; t < 360; ++t)
            pts.push_back(turned(e.X1, e.Y1, e.X2 * std::cos(rad(t)), e.X2 * e.Y2 * std::sin(rad(t)), e.Z1));
        c.Polygon(pts);
    }

    void add(TPoint p) {
        if (outline.size() < size_t(OutlineRoom)) outline.push_back(p);
    }

    // Adds one edge of a polygon to the outline. An edge with a negative PolyIndex just gathers,
    // and one with a positive PolyIndex ends the outline and paints it, with the pen and brush set
    // for that last edge.
    void edge(TFigureEntity& e) {
        switch (e.Kind) {
        // The start alone is added; the line's end comes from the next edge or from the closing of
        // the polygon.
        case ekLine: add({sx(e.X1), sy(e.Y1)}); break;
        case ekArc:
        case ekEllipticalArc: {
            if (e.Z1 > e.Z2) e.Z2 += 360;
            // Steps of 2 degrees, with the exact end added after them. From 0 to 45, n is 22: the
            // points run 0, 2 .. 44 and then 45.
            const int n = int(std::min<LD>(std::trunc((e.Z2 - (LD)e.Z1) / 2), OutlineRoom));
            const bool elliptical = e.Kind == ekEllipticalArc;
            const LD turn = elliptical ? std::strtol(e.Text.c_str(), nullptr, 10) / 1000.0L : 0;
            const LD ratio = elliptical ? e.Y2 : 1;
            std::vector<TPoint> pts;
            for (int i = 0; i <= n + 1; ++i) {
                const LD t = i <= n ? e.Z1 + 2.0L * i : e.Z2;
                pts.push_back(turned(e.X1, e.Y1, e.X2 * std::cos(rad(t)), e.X2 * ratio * std::sin(rad(t)), turn));
            }
            // An edge may run against the direction of its angles. Its points are turned round so
            // that the outline goes on from the edge before without crossing itself over.
            const bool reversed = elliptical ? e.LineType < 0 : e.Y2 == 2;
            if (reversed) std::reverse(pts.begin(), pts.end());
            for (const TPoint& p : pts) add(p);
            break;
        }
        case ekEllipse:
            for (int t = 0; t <= 360; t += 2)
                add(turned(e.X1, e.Y1, e.X2 * std::cos(rad(t)), e.X2 * e.Y2 * std::sin(rad(t)), e.Z1));
            break;
        default: break;
        }
        if (e.PolyIndex > 0 && !outline.empty()) {
            c.Polygon(outline);
            outline.clear();
        }
    }

    void text(const TFigureEntity& e) {
        const int32_t weight = DrawFigureText(c, e, double(fx(e.X1)), double(fy(e.Y1)), double(k), 2);
        // -1 means the text was too small to draw, and the weight known so far is kept.
        if (weight >= 0) lastWeight = weight;
    }

    void dimension(const TFigureEntity& e) {
        c.Pen.Style = psSolid;
        c.Pen.Width = 1;
        const LD x1 = fx(e.X1), y1 = fy(e.Y1), x2 = fx(e.X2), y2 = fy(e.Y2);
        if (e.Colour != 0x1FFFFFFF) {
            c.MoveTo(whole(x1), whole(y1));
            c.LineTo(whole(x2), whole(y2));
        }
        // The text height in pixels. When it rounds to 1 or less, the end marks are left out along
        // with the text.
        const LD hd = e.LineType * k;
        if (whole(hd) <= 1) return;
        c.Font.Color = BackColour == 0x008080 ? 0xFFFFFF : 0x008080;
        SetBrushStyle(c, bsClear);
        TLogFont lf = c.Font.Log;
        lf.lfEscapement = e.Pattern * 10;
        lf.lfHeight = whole(hd);
        lf.lfFaceName = "ＭＳ ゴシック";
        lf.lfWidth = 0;
        lf.lfItalic = lf.lfUnderline = lf.lfStrikeOut = 0;
        lf.lfWeight = lastWeight;
        lf.lfCharSet = 1;
        lf.lfOutPrecision = 4;
        c.Font.Assign(lf);
        const LD mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
        // The lengths shown are in figure units, rounded to whole numbers, and do not depend on
        // the zoom.
        const long vertical = std::labs(long(std::nearbyint(e.Y1 - (LD)e.Y2)));
        const long horizontal = std::labs(long(std::nearbyint(e.X1 - (LD)e.X2)));
        const long length = long(std::nearbyint(std::hypot((LD)e.X2 - e.X1, (LD)e.Y2 - e.Y1)));
        // The angle decides both place and measure: at 90 the text stands left of the line with
        // the vertical extent, at 0 above it with the horizontal one, and otherwise near the
        // middle with the true length.
        if (e.Pattern == 90) c.TextOut(whole(x1 - hd), whole(my + hd), PreviewDimensionText(vertical));
        else if (e.Pattern == 0) c.TextOut(whole(mx - hd), whole(y1 - hd), PreviewDimensionText(horizontal));
        else if (e.Pattern > 0) c.TextOut(whole(mx - hd), whole(my - hd), PreviewDimensionText(length));
        else c.TextOut(whole(mx - hd), whole(my - 2.5L * hd), PreviewDimensionText(length));
        endMarks(e, x1, y1, x2, y2);
    }

    void endMarks(const TFigureEntity& e, LD x1, LD y1, LD x2, LD y2) {
        if (sunpoya == 0) {
            c.Pen.Color = c.Brush.Color = BackColour == Grey ? 0xFFFFFF : Grey;
            SetBrushStyle(c, bsSolid);
            const LD d = 0.3L * v.zoom;
            for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}})
                c.Ellipse(whole(x - d), whole(y - d), whole(x + d), whole(y + d));
            return;
        }
        if (sunpoya != 1 && sunpoya != 2) return;
        c.Pen.Color = Green;
        if (sunpoya == 1) SetBrushStyle(c, bsClear);
        else c.Brush.Color = Green, SetBrushStyle(c, bsSolid);
        // s makes L point from the first end towards the second; for a vertical line the second
        // end being higher counts as forward. The second end gets -L, so both arrowheads open
        // inwards.
        const int s = x2 > x1 ? 1 : x2 < x1 ? -1 : (y2 < y1 ? 1 : -1);
        const LD L = s * sya_l * v.zoom, W = sya_w / 2 * v.zoom, b = rad(-e.Pattern);
        // A point l along the line and w across it from the tip, for the line's angle b. The angle
        // is negated because y grows downwards.
        auto barb = [&](LD px, LD py, LD l, LD w) {
            return TPoint{whole(px + l * std::cos(b) - w * std::sin(b)), whole(py + l * std::sin(b) + w * std::cos(b))};
        };
        for (const auto& [px, py, l] : {std::tuple{x1, y1, L}, std::tuple{x2, y2, -L}}) {
            const TPoint tip{whole(px), whole(py)}, a = barb(px, py, l, W), d = barb(px, py, l, -W);
            if (sunpoya == 2) {
                c.Polygon({tip, a, d});
            } else {
                c.MoveTo(tip.x, tip.y), c.LineTo(a.x, a.y);
                c.MoveTo(tip.x, tip.y), c.LineTo(d.x, d.y);
            }
        }
    }

    void draw(TFigureEntity& e) {
        const bool edgeKind = e.Kind == ekLine || e.Kind == ekArc || e.Kind == ekEllipticalArc || e.Kind == ekEllipse;
        // Edges of a polygon are not drawn one by one but handed to the outline.
        if (edgeKind && e.PolyIndex != 0) return edge(e);
        switch (e.Kind) {
        case ekLine:
            if (e.Group == 1) {
                // A stretch line: dotted, its gaps grey.
                c.Pen.Style = psDot;
                c.Brush.Color = Grey;
                SetBrushStyle(c, bsSolid);
            }
            c.MoveTo(sx(e.X1), sy(e.Y1));
            c.LineTo(sx(e.X2), sy(e.Y2));
            break;
        case ekCircle: c.Ellipse(sx(e.X1), sy(e.Y1), sx(e.X2), sy(e.Y2)); break;
        case ekText: text(e); break;
        case ekArc:
        case ekSector: arc(e); break;
        case ekPoint:
        case ekReferencePoint: point(e); break;
        case ekDimension: dimension(e); break;
        case ekEllipticalArc: ellipticalArc(e); break;
        case ekEllipse: ellipse(e); break;
        default: break;
        }
    }
};

}  // namespace

// Chooses the largest zoom at which the box fits both ways. The 20 stands for the 10 units of
// margin on each side that fx and fy add; it also keeps the divisor above 0 for a box without
// extent. A width of 400 for 0 .. 180 at scale 1 gives zoom 2, and the figure spans pixels 20 to
// 380.
PreviewView FitPreview(int width, int height, float xLow, float yLow, float xHigh, float yHigh, float scale) {
    PreviewView v;
    v.scale = scale > 0 ? scale : 1;
    const LD zx = width / ((xHigh - (LD)xLow) / v.scale + 20), zy = height / ((yHigh - (LD)yLow) / v.scale + 20);
    v.zoom = float(zx < zy ? zx : zy);
    v.originX = xLow;
    v.originY = yLow;
    return v;
}

// Sets a single comma before the last three digits and pads them with zeros: 1005 gives "1,005"
// and 1234567 gives "1234,567".
std::string PreviewDimensionText(long v) {
    if (v < 1000) return std::to_string(v);
    const std::string low = std::to_string(v % 1000);
    return std::to_string(v / 1000) + "," + std::string(3 - low.size(), '0') + low;
}

int32_t DrawFigureText(TCanvas& c, const TFigureEntity& e, double px, double py, double k, int smallest) {
    // For a text, LineType holds the height in tenths of a figure unit. The early return below
    // leaves the canvas untouched.
    const LD h = e.LineType / 10.0L * k;
    if (whole(h) < smallest) return -1;
    SetBrushStyle(c, bsClear);
    TLogFont lf = c.Font.Log;
    lf.lfEscapement = e.Pattern * 10;
    lf.lfHeight = whole(h);
    std::string face;
    // Width is the index of the font in the combo box. Without the window, or with an index past
    // the end, the face name stays empty.
    if (TheMainWindow() && TheMainWindow()->ComboBox2 && e.Width < TheMainWindow()->ComboBox2->count())
        face = TheMainWindow()->ComboBox2->itemText(e.Width).toStdString();
    // A leading "@" asks Windows for the face with its glyphs turned for vertical writing.
    lf.lfFaceName = e.PolyIndex == -1 ? "@" + face : face;
    lf.lfWidth = e.FillColour != 0 ? whole(e.FillColour / 10.0L * 0.85L * k / 2) : 0;
    // The style sits in separate hexadecimal digits: 0x1101 means italic, underlined and bold but
    // not struck out.
    const unsigned b = e.BrushStyle;
    lf.lfItalic = (b >> 12) == 1;
    lf.lfUnderline = ((b & 0xFFF) >> 8) == 1;
    lf.lfStrikeOut = ((b & 0xFF) >> 4) == 1;
    lf.lfWeight = (b & 0xF) == 1 ? 700 : 0;
    lf.lfCharSet = 1;
    lf.lfOutPrecision = 4;
    c.Font.Assign(lf);
    const LD a = rad(e.Pattern);
    // The record gives the foot of the text, so the start is moved by the height in the text's own
    // upward direction: straight up at angle 0, to the left at 90.
    c.TextOut(whole(px - std::sin(a) * h), whole(py - std::cos(a) * h), e.Text);
    return lf.lfWeight;
}

PreviewMarks PaintFigurePreview(TCanvas& c, int width, int height, TDList* buffer, const PreviewView& view) {
    c.Pen.Color = BackColour;
    c.Pen.Mode = pmCopy;
    c.Brush.Color = BackColour;
    c.Brush.Bitmap = TBitmap();
    SetBrushStyle(c, bsSolid);
    // One more than the size, as a rectangle's right and bottom edges are not part of what is
    // painted.
    c.Rectangle(0, 0, width + 1, height + 1);
    Painter p(c, view);
    for (TFigureEntity& e : RecordsOf<TFigureEntity>(buffer)) {
        if (e.WorkMark == 100 || e.Kind == 50 || e.Kind == ekTriangleAreaMark) continue;
        // Must come before draw, whose steps override parts of it for points, dimensions and
        // stretch lines.
        p.attributes(e);
        p.draw(e);
    }
    // Records may have left a mixing pen mode or a pattern bitmap behind, which would otherwise
    // affect what is next drawn on this canvas.
    c.Pen.Mode = pmCopy;
    c.Brush.Bitmap = TBitmap();
    return p.marks;
}
