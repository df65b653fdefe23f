// The metafile export walks the entity list once. The canvas keeps its pen,
// brush and font from one entity to the next: each kind sets only its own.
#include "output/metafile_export.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
#include "exchange/no_pen.h"
#include "output/print/print_colour.h"
#include "platform/files.h"
#include "render/dimensions.h"
#include "state/projection3d.h"
#include "state/toolstate.h"
#include "store/drawings.h"

// The field counts from 1: 1 is solid, 2 clear; 0 or anything above 8 comes out as clear.
TBrushStyle FigureBrushStyle(int field) {
    static const TBrushStyle styles[] = {bsSolid, bsClear, bsBDiagonal, bsFDiagonal, bsCross, bsDiagCross,
                                         bsHorizontal, bsVertical};
    return field >= 1 && field <= 8 ? styles[field - 1] : bsClear;
}

namespace {

constexpr double degree = M_PI / 180;

// Gives 0 for a value that is not finite or reaches 2e9, which keeps the casts to int at the
// callers within 32 bits.
long rounded(double v) { return std::isfinite(v) && std::fabs(v) < 2e9 ? long(std::nearbyint(v)) : 0; }

// The sign is dropped, since a negative type marks an elliptical edge walked backwards (see
// appendEdge). Types 1 to 7 map to styles 0 to 6; others leave the pen's style as it was, except
// 13 on a circle.
void penStyleOf(TPen& pen, int32_t lineType, bool circle) {
    const long t = std::labs(long(lineType));
    if (t >= 1 && t <= 7) pen.Style = TPenStyle(t - 1);
    else if (circle && t == 13) pen.Style = psDot;
}

void brushStyleOf(TBrush& brush, int field) {
    if (field >= 1 && field <= 8) brush.Style = FigureBrushStyle(field);
}

// Takes the entities in list order, for a closed figure comes as several records: points_ gathers
// their edges until the last one draws it. v_ holds for the whole walk, k_ for the entity in hand.
class Recorder {
public:
    Recorder(TCanvas& c, uint8_t d, const FileContext& context) : c_(c), d_(d), x_(context) {
        v_ = MetafileUnitsPerMm(context.Scale);
    }

    void entity(const TDrawEntity& e) {
        if (e.Group > 15 || e.Step < 1 || !EntityLive(e.Step, d_) || IsAuxiliaryLine(e)) return;
        if (LayerVisible[d_][size_t(e.Group)][size_t(e.Layer & 15)] == 0) return;
        // A face with no pen shows only by its fill.
        if (DrawsNoLine(e) && e.BrushStyle == 2) return;
        // Stored coordinates times k_ are canvas units; a scale that makes this infinite leaves
        // the entity out.
        k_ = v_ * x_.Write.GroupScales[size_t(e.Group)];
        if (!std::isfinite(k_)) return;
        c_.Pen.Width = MetafilePenWidth(x_.Values.PrtThick[size_t(PrintColourIndex(e.Colour))], v_);
        const bool edge = e.PolyIndex != 0;
        switch (e.Kind) {
        case ekLine: return line(e);
        case ekArc: case ekEllipticalArc: case ekEllipse:
            // With a PolyIndex an arc is an edge of a closed figure and goes to line(), which
            // gathers it.
            if (edge) return line(e);
            return e.Kind == ekArc ? arc(e) : e.Kind == ekEllipse ? ellipse(e) : ellipticalArc(e);
        case ekCircle: return circle(e);
        case ekText: return text(e);
        case ekDimension: case ekTriangleAreaMark: return dimension(e);
        default: return;
        }
    }

private:
    TCanvas& c_;
    uint8_t d_;
    const FileContext& x_;
    double v_ = 1, k_ = 1;
    std::vector<TPoint> points_;   // the closed figure being gathered
    TLogFont font_;                // the font record, kept from one text to the next

    TPoint at(double x, double y) const { return Point(int(rounded(x * k_)), int(rounded(y * k_))); }

    // The sampled points of an arc edge from a0 to a1 every 2 degrees, then a1.
    template <class F> std::vector<TPoint> sampled(double a0, double a1, F point) const {
        if (a0 > a1) a1 += 360;
        // Four turns at most bound the number of points; a span that is not finite gives just the
        // first point and a1.
        const double span = std::isfinite(a1 - a0) ? std::min(a1 - a0, 1440.0) : 0;
        const long n = long(std::trunc(span / 2));
        std::vector<TPoint> pts;
        for (long i = 0; i <= n; ++i) pts.push_back(point(a0 + 2.0 * double(i)));
        // 0 to 5 gives 0, 2, 4 and 5; 0 to 4 gives 4 twice.
        pts.push_back(point(a1));
        return pts;
    }
    std::vector<TPoint> ellipticalPoints(const TDrawEntity& e, double a0, double a1, double theta) const {
        const double cx = e.X1 * k_, cy = e.Y1 * k_, r = e.X2 * k_, ratio = e.Y2;
        const double ct = std::cos(theta * degree), st = std::sin(theta * degree);
        return sampled(a0, a1, [&](double t) {
            const double dx = r * std::cos(t * degree), dy = r * ratio * std::sin(t * degree);
            // Turned by theta, then y is subtracted, because canvas y grows downwards while the
            // angles run counter-clockwise: theta 90 and t 0 land r above the centre.
            return Point(int(rounded(cx + dx * ct - dy * st)), int(rounded(cy - (dx * st + dy * ct))));
        });
    }
    std::vector<TPoint> ellipsePoints(const TDrawEntity& e) const {
        std::vector<TPoint> pts = ellipticalPoints(e, 0, 360, e.Z1);
        pts.pop_back();   // 0..360 by 2 gives 181 samples; the repeated end adds nothing
        return pts;
    }

    void appendEdge(const TDrawEntity& e) {
        std::vector<TPoint> pts;
        switch (e.Kind) {
        // Just the start, since the next edge brings its end and Polygon closes the last one;
        // three lines give three points.
        case ekLine: pts.push_back(at(e.X1, e.Y1)); break;
        case ekArc: {
            const double cx = e.X1 * k_, cy = e.Y1 * k_, r = e.X2 * k_;
            pts = sampled(e.Z1, e.Z2, [&](double t) {
                return Point(int(rounded(cx + r * std::cos(t * degree))), int(rounded(cy - r * std::sin(t * degree))));
            });
            // Sampling runs from Z1 up to Z2; an edge the figure passes the other way has its
            // points turned round.
            if (e.Y2 == 2.0f) std::reverse(pts.begin(), pts.end());
            break;
        }
        case ekEllipticalArc: {
            char* end = nullptr;
            const long turn = std::strtol(e.Text.c_str(), &end, 10);
            // The tilt is thousandths of a degree in Text, "30000" for 30; a text that is not
            // wholly a number means no tilt.
            const bool whole = !e.Text.empty() && end && *end == 0;
            pts = ellipticalPoints(e, e.Z1, e.Z2, whole ? turn / 1000.0 : 0);
            if (e.LineType < 0) std::reverse(pts.begin(), pts.end());
            break;
        }
        case ekEllipse: pts = ellipsePoints(e); break;
        }
        points_.insert(points_.end(), pts.begin(), pts.end());
    }

    // PolyIndex picks the path: 0 draws a line on its own, -1 starts a figure, other negatives add
    // to it, and a positive one adds the last edge, fills the polygon and empties points_. The
    // figure is drawn with the pen and brush set by its closing record.
    void line(const TDrawEntity& e) {
        c_.Pen.Color = e.Colour == 0xFFFFFF ? clWhite : clBlack;
        penStyleOf(c_.Pen, e.LineType, false);
        if (DrawsNoLine(e)) c_.Pen.Style = psClear;
        c_.Brush.Color = TColor(e.FillColour);
        if (Is3DView) {
            if (Render3DMode == 2 && e.Text != "kage" && e.Text != "hikage") c_.Brush.Color = TColor(e.Pattern);
            else if (Render3DMode == 0 && e.Text != "hikage") c_.Brush.Color = clWhite;
        }
        if (e.Pattern == 0 && !Is3DView && e.Kind != ekEllipticalArc) brushStyleOf(c_.Brush, e.BrushStyle);
        // A figure is filled with its own brush style, never the one the
        // figure before left: a picture pattern, a 3D face or an elliptical
        // closing edge too, and none given is no fill.
        if (e.PolyIndex > 0) c_.Brush.Style = FigureBrushStyle(e.BrushStyle);
        if (e.PolyIndex == 0) {
            const TPoint pts[] = {at(e.X1, e.Y1), at(e.X2, e.Y2)};
            c_.Polyline(pts, 2);
            return;
        }
        if (e.PolyIndex < 0) {
            if (e.PolyIndex == -1) points_.clear();
            appendEdge(e);
            return;
        }
        if (Is3DView && e.Text == " ") {
            c_.Pen.Style = psSolid;
            if (Render3DMode == 0) {
                const TColor fill = TColor(e.FillColour);
                c_.Pen.Color = fill == clWhite || fill == clBlack ? clBlack : fill;
            } else {
                // Pattern is also the fill colour in mode 2, so with HideLines3D the outline
                // merges into the face.
                c_.Pen.Color = Render3DMode == 2 && HideLines3D ? TColor(e.Pattern) : clBlack;
            }
        }
        appendEdge(e);
        if (!points_.empty()) c_.Polygon(points_);
        points_.clear();
    }

    // Round figures are filled in their own colour, as the figures of lines
    // and the print fill theirs, not in black.
    void circle(const TDrawEntity& e) {
        c_.Pen.Color = clBlack;
        penStyleOf(c_.Pen, e.LineType, true);
        if (DrawsNoLine(e)) c_.Pen.Style = psClear;
        c_.Brush.Color = TColor(e.FillColour);
        brushStyleOf(c_.Brush, e.BrushStyle);
        const TPoint a = at(e.X1, e.Y1), b = at(e.X2, e.Y2);
        c_.Ellipse(a.x, a.y, b.x, b.y);
    }

    void ellipse(const TDrawEntity& e) {
        c_.Pen.Color = clBlack;
        penStyleOf(c_.Pen, e.LineType, false);
        if (DrawsNoLine(e)) c_.Pen.Style = psClear;
        c_.Brush.Color = TColor(e.FillColour);
        brushStyleOf(c_.Brush, e.BrushStyle);
        c_.Polygon(ellipsePoints(e));
    }

    void ellipticalArc(const TDrawEntity& e) {
        c_.Pen.Color = clBlack;
        penStyleOf(c_.Pen, e.LineType, false);
        // The tilt is read from Pattern in thousandths of a degree, not from Text as for an edge
        // of a figure. The curve is open, so no brush is set.
        c_.Polyline(ellipticalPoints(e, e.Z1, e.Z2, e.Pattern / 1000.0));
    }

    void arc(const TDrawEntity& e) {
        c_.Pen.Color = clBlack;
        penStyleOf(c_.Pen, e.LineType, false);
        const int l = int(rounded((e.X1 - e.X2) * k_)), t = int(rounded((e.Y1 - e.X2) * k_));
        const int r = int(rounded((e.X1 + e.X2) * k_)), b = int(rounded((e.Y1 + e.X2) * k_));
        const double cx = e.X1 * k_, cy = e.Y1 * k_, rad = e.X2 * k_;
        // One turn is enough for -90 or 370, which become 270 and 10; 360 stays and falls in the
        // sector from 315.
        auto wrap = [](double a) { return a > 360 ? a - 360 : a < 0 ? a + 360 : a; };
        // The point where the radial at t leaves the box.
        auto onBox = [&](double a) {
            const double tn = std::tan(a * degree);
            if (a == 0) return Point(r, int(rounded(cy)));
            if (a == 90) return Point(int(rounded(cx)), t);
            if (a == 180) return Point(l, int(rounded(cy)));
            if (a == 270) return Point(int(rounded(cx)), b);
            // The side is chosen so that the point stays on the box. With a radius of 100, 30
            // degrees gives the right side 57.7 above the centre, 60 degrees the top side 57.7 to
            // the right.
            if (a < 45 || a >= 315) return Point(r, int(rounded(cy - rad * tn)));
            if (a < 135) return Point(int(rounded(cx + rad / tn)), t);
            if (a < 225) return Point(l, int(rounded(cy + rad * tn)));
            return Point(int(rounded(cx - rad / tn)), b);
        };
        const TPoint s = onBox(wrap(e.Z1)), f = onBox(wrap(e.Z2));
        if (s == f) return;
        c_.Arc(l, t, r, b, s.x, s.y, f.x, f.y);
    }

    std::string faceOf(const TDrawEntity& e) const {
        const auto& fonts = x_.Read.InstalledFonts;
        return e.Width < fonts.size() ? fonts[e.Width] : std::string("ＭＳ ゴシック");
    }

    void text(const TDrawEntity& e) {
        c_.Brush.Style = bsClear;
        // A text reuses the line fields: LineType is its height and FillColour its letter width,
        // both in tenths, and Pattern its angle in degrees.
        const double h = e.LineType, a = e.Pattern;
        font_.lfEscapement = int32_t(rounded(a * 10));
        font_.lfHeight = int32_t(rounded(h / 10 * k_));
        // 0 lets the font choose its width, so a narrow letter is held at 1 or more. FillColour 40
        // with k_ 10 gives 40 * 0.85 / 2 = 17.
        font_.lfWidth = e.FillColour != 0 ? std::max<int32_t>(1, int32_t(rounded(e.FillColour / 10.0 * k_ * 0.85 / 2))) : 0;
        font_.lfCharSet = 1;
        font_.lfOutPrecision = 4;
        // On Windows a face name with "@" in front is the font's form for vertical writing.
        font_.lfFaceName = (e.PolyIndex < 0 ? "@" : "") + faceOf(e);
        c_.Font.Assign(font_);
        c_.Font.Color = clBlack;
        const double hh = h / 10 * k_;
        // TextOut takes the top left corner, so the point is moved by the height, square to the
        // baseline: straight up at angle 0, to the left at 90.
        c_.TextOut(int(rounded(e.X1 * k_ - std::sin(a * degree) * hh)), int(rounded(e.Y1 * k_ - std::cos(a * degree) * hh)),
                   e.Text);
    }

    // Written from copies: the entity keeps its ends and its text.
    void dimension(const TDrawEntity& e) {
        c_.Pen.Color = clBlack;
        c_.Pen.Style = e.Kind == ekTriangleAreaMark ? psDot : psSolid;
        const TPoint ends[] = {at(e.X1, e.Y1), at(e.X2, e.Y2)};
        c_.Polyline(ends, 2);
        c_.Font.Color = clBlack;
        c_.Brush.Style = bsClear;
        double x1 = e.X1, y1 = e.Y1, x2 = e.X2, y2 = e.Y2;
        int angle = e.Pattern;
        // The ends change places with the sign, because x1 alone sets the value's distance from
        // the line at 90.
        if (angle == -90) angle = 90, std::swap(x1, x2), std::swap(y1, y2);
        const double vertical = std::fabs(std::nearbyint(y1 - y2)), horizontal = std::fabs(std::nearbyint(x1 - x2));
        const double aligned = std::nearbyint(std::hypot(x2 - x1, y2 - y1));
        const std::string value =
            DimensionValueText(angle == 90 ? vertical : angle == 0 ? horizontal : aligned);
        const double h = e.LineType;
        font_.lfEscapement = angle * 10;
        font_.lfHeight = int32_t(rounded(h * k_));
        font_.lfWidth = 0;
        font_.lfItalic = font_.lfUnderline = font_.lfStrikeOut = 0;
        font_.lfCharSet = 1;
        font_.lfOutPrecision = 4;
        font_.lfFaceName = "ＭＳ ゴシック";
        // Has to come before TextWidth, which measures with the canvas font.
        c_.Font.Assign(font_);
        const double w = c_.TextWidth(value), s = k_ / v_;
        auto spot = [&](double v) {
            const double k = v * s, a = angle * degree;
            if (angle == 90) return std::pair(x1 * k - h * k, (y1 + y2) / 2 * k + w * v / 2);
            if (angle == 0) return std::pair((x1 + x2) / 2 * k - w * v / 2, y1 * k - h * k);
            return std::pair((x1 + x2) / 2 * k - std::cos(a) * w * v / 2 - std::sin(a) * h * k,
                             (y1 + y2) / 2 * k + std::sin(a) * w * v / 2 - std::cos(a) * h * k);
        };
        const auto check = spot(1);
        // The line is already drawn; the value is left out when its place at factor 1 rounds to 0
        // on either axis.
        if (rounded(check.first) == 0 || rounded(check.second) == 0) return;
        const auto p = spot(v_);
        c_.TextOut(int(rounded(p.first)), int(rounded(p.second)), value);
    }
};

FileResult saveMetafile(uint8_t d, const std::string& path, const FileContext& context, bool enhanced) {
    FileResult result;
    // The slot is tested before it indexes DrawingEntities; a missing drawing and a failed write
    // give the same message.
    if (d >= 1 && d <= BatchSlot && DrawingEntities[d]) {
        TMetafile mf;
        RecordMetafile(mf, d, context);
        result.Ok = mf.SaveToFile(path, enhanced, context.PaperWidth, context.PaperHeight);
    }
    if (!result.Ok) result.Message = SaveFailedMessage();
    return result;
}

}  // namespace

// Below scale 10 the factor brings a paper millimetre to 10 units: scale 2 gives 5, and 2 * 5 is
// 10. From 10 up the scale alone gives at least that many, and the factor is 1.
double MetafileUnitsPerMm(float scale) {
    const double u = scale;
    const double w = u >= 10 ? u : 10 / u;
    return w == u ? 1 : w;
}

// Thickness is in hundredths of a millimetre: 25 at v 20 gives 5. A thickness of 0 gets width 1.
int MetafilePenWidth(int thickness, double v) {
    return rounded(thickness * v) > 0 ? int(rounded(thickness * v / 100)) : 1;
}

void RecordMetafile(TMetafile& mf, uint8_t d, const FileContext& context) {
    const double v = MetafileUnitsPerMm(context.Scale);
    mf.Width = std::max(1, int(rounded(context.PaperWidth * context.Scale * v)));
    mf.Height = std::max(1, int(rounded(context.PaperHeight * context.Scale * v)));
    TMetafileCanvas canvas(mf);
    Recorder recorder(canvas, d, context);
    // A slot out of range or empty leaves a metafile with a size and no drawing.
    if (TDList* list = d >= 1 && d <= BatchSlot ? DrawingEntities[d] : nullptr)
        for (const TDrawEntity& e : RecordsOf<TDrawEntity>(list)) recorder.entity(e);
}

FileResult SaveEmfFile(uint8_t d, const std::string& path, const FileContext& context) {
    return saveMetafile(d, path, context, true);
}

FileResult SaveWmfFile(uint8_t d, const std::string& path, const FileContext& context) {
    return saveMetafile(d, path, context, false);
}
