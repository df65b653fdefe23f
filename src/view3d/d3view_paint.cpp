// What the 3D view window draws: the grid and the paper outline on the
// ground, lines standing at their heights, and circles, arcs and ellipses
// laid flat on the ground.
#include <cmath>
#include "render/circles.h"
#include "render/patterns.h"
#include "render/renderstate.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "view3d/d3view.h"

namespace {


// Projected drawing units to paint-box pixels.
struct Pixels {
    // Scale, zoom and origin are copied when the object is made, so one frame keeps one mapping.
    // With u = 100, z = 2 and ox = 0, a projected 1000 lands on pixel 20.
    long double u = ScaleDenominator, z = D3ViewZoom;
    float ox = D3ViewOriginX, oy = D3ViewOriginY;
    int X(float px) const { return RoundPixel(float((px - ox) / u * z)); }
    int Y(float py) const { return RoundPixel(float((py - oy) / u * z)); }
};

// Made anew for each paint. Points on the ground and raised points share the same X; only the Y
// takes the height into account.
struct View {
    ForwardProjection3D proj{ForwardProjection3D::PerspectiveNow{}, true};
    Pixels pix;
    TPoint ground(long double x, long double y) const {
        return {pix.X(float(proj.X(float(x), float(y)))), pix.Y(float(proj.Y(float(x), float(y))))};
    }
    TPoint raised(float x, float y, float z) const { return {pix.X(float(proj.X(x, y))), pix.Y(float(proj.YZ(x, y, z)))}; }
};

void drawGrid(TCanvas& c, const View& v) {
    const long double u = ScaleDenominator;
    // Number of whole spacings along one side: paper 420 at scale 100 with spacing 1000 gives 42.
    // A zero spacing yields infinity or NaN and counts as none, and the cap bounds the loops.
    auto count = [u](float paper, float spacing) {
        const long double n = std::trunc(paper * u / spacing);
        return !std::isfinite(n) || n < 0 ? 0 : int32_t(std::min<long double>(n, 65535));
    };
    const int32_t nx = count(PaperWidth, GridScaleX), ny = count(PaperHeight, GridScaleY);
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    // This mode outlasts the function: drawPaperOutline sets no mode of its own, so with the grid
    // on its lines are drawn not-xor too.
    c.Pen.Mode = pmNotXor;
    if (Zoom < 0.2f) return;
    const long double w = PaperWidth * u, h = PaperHeight * u;
    if (PointGrid) {
        c.Pen.Color = clGray;
        // Starts at 1, as the paper outline already runs along 0. Multiplying the index by the
        // spacing keeps rounding errors from adding up.
        for (int32_t i = 1; i <= nx; ++i)
            for (int32_t j = 1; j <= ny; ++j) {
                const TPoint p = v.ground((long double)i * GridScaleX, (long double)j * GridScaleY);
                c.SetPixels(p.x, p.y, c.Pen.Color);
            }
        return;
    }
    c.Pen.Color = clSilver;
    auto line = [&](long double x1, long double y1, long double x2, long double y2) {
        const TPoint a = v.ground(x1, y1), b = v.ground(x2, y2);
        c.MoveTo(a.x, a.y);
        c.LineTo(b.x, b.y);
    };
    for (int32_t i = 1; i <= nx; ++i) line((long double)i * GridScaleX, 0, (long double)i * GridScaleX, h);
    for (int32_t j = 1; j <= ny; ++j) line(0, (long double)j * GridScaleY, w, (long double)j * GridScaleY);
}

void drawPaperOutline(TCanvas& c, const View& v) {
    const long double w = PaperWidth * (long double)ScaleDenominator, h = PaperHeight * (long double)ScaleDenominator;
    const TColor colour = View3DElevation > 450 ? clRed : clBlue;   // seen from below
    c.Pen.Color = colour;
    c.Brush.Color = colour;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    const TPoint corners[5] = {v.ground(0, 0), v.ground(w, 0), v.ground(w, h), v.ground(0, h), v.ground(0, 0)};
    c.MoveTo(corners[0].x, corners[0].y);
    for (int k = 1; k < 5; ++k) c.LineTo(corners[k].x, corners[k].y);
    SetBrushStyle(c, bsSolid);
    // The corner (0, h) gets a filled square reaching 3 pixels to each side.
    const TPoint pivot = corners[3];
    c.Rectangle(pivot.x - 3, pivot.y - 3, pivot.x + 3, pivot.y + 3);
    // The brush is cleared again because setPenAndBrush does not set a style for each entity.
    SetBrushStyle(c, bsClear);
    c.Brush.Color = clNone;
}

void setPenStyle(TCanvas& c, const TDrawEntity& e) {
    static constexpr TPenStyle styles[8] = {psSolid, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame};
    // Entry 0 only fills the table. A LineType outside 1 to 7 keeps the pen style of the entity
    // before it.
    if (e.LineType >= 1 && e.LineType <= 7) c.Pen.Style = styles[e.LineType];
    if (e.Text == "kage") c.Pen.Style = psClear;   // a generated shadow
}

// Pen and brush of one entity. True when it is greyed as another layer's.
void setPenAndBrush(TCanvas& c, const TDrawEntity& e) {
    const bool greyed = e.Layer != CurrentLayer && GreyOtherLayers;
    // Limited to lines and circles because arcs, sectors and ellipses keep angles, not heights, in
    // Z1 and Z2.
    const bool flat = e.Z1 == 0 && e.Z2 == 0 && (e.Kind == ekLine || e.Kind == ekCircle);
    TColor colour = e.Colour;
    // Order matters: grey for another layer wins over silver for the plan, and black turns white
    // on a black background only when neither applies.
    if (greyed) colour = clGray;
    else if (e.Kind == ekArc || flat) colour = clSilver;   // the plan under the 3D lines
    else if (BackColour == clBlack && colour == clBlack) colour = clWhite;
    c.Pen.Color = colour;
    setPenStyle(c, e);
    c.Pen.Width = e.Width;
    if (greyed) {
        SetBrushStyle(c, bsClear);
        c.Brush.Color = clNone;
        return;
    }
    c.Brush.Color = TColor(e.FillColour);
    if (e.Pattern == 0) {
        static constexpr TBrushStyle styles[9] = {bsSolid, bsSolid, bsClear, bsBDiagonal, bsFDiagonal,
                                                  bsCross, bsDiagCross, bsHorizontal, bsVertical};
        // Values outside 1 to 8 leave the style as the previous entity set it.
        if (e.BrushStyle >= 1 && e.BrushStyle <= 8) SetBrushStyle(c, styles[e.BrushStyle]);
    } else if (e.Pattern >= 1 && e.Pattern <= 20 && e.Kind != 4 && e.Kind != 6) {
        c.Brush.Bitmap = PatternBrush(e.Pattern, TColor(e.FillColour));
    }
    // Comes after the pattern so that the selection hatch replaces it. Unfilled figures and lines
    // that belong to no polygon have no area to hatch.
    if (e.Colour == PickColour && (e.BrushStyle != 2 || e.Pattern != 0) && (e.Kind != ekLine || e.PolyIndex != 0))
        c.Brush.Bitmap = SelectionHatch();
    switch (e.DrawMode) {
    case 0: c.Pen.Mode = BackColour <= clSilver ? pmCopy : pmMask; break;
    // A line in the background's own colour is inverted so that it can be seen: white on white
    // comes out black.
    case 1: c.Pen.Mode = colour == BackColour && BackColour != clBlack ? pmNotCopy : pmCopy; break;
    case 2: c.Pen.Mode = pmNotXor; break;
    case 3: c.Pen.Mode = pmMergePenNot; break;
    default: c.Pen.Mode = pmCopy; break;
    }
}

// The sampled outline fills the rest of the buffer with its last point, so
// that one call with the whole buffer draws every outline.
void padCurve(int last) {
    // The repeated points add only segments of no length. last must be an index inside the buffer.
    for (size_t i = size_t(last) + 1; i < CurvePoints.size(); ++i) CurvePoints[i] = CurvePoints[size_t(last)];
}

// Degrees swept from start to end, the end raised by a turn when below the
// start; a span of more than one turn is taken as one turn, a span still
// below zero is brought up by whole turns. NaN: nothing to draw.
long double sweepOf(long double start, long double end) {
    // From 350 to 10 the end becomes 370 and the span 20. From 400 to 10 it is 370 - 400 = -30,
    // brought up to 330. A NaN passes through, as its comparisons are all false.
    long double span = (end < start ? end + 360 : end) - start;
    if (span > 360) span = 360;
    if (span < 0) span = std::fmod(span, 360.0L) + 360;
    return span;
}

// Ellipse point at parameter t (degrees), turned by theta degrees.
TPoint ellipsePoint(const View& v, const TDrawEntity& e, long double t, long double theta) {
    const CosSin ct = DegreeCosSin(t), cr = DegreeCosSin(theta);
    // X2 is one half axis and Y2 the ratio of the other to it. With X2 = 100, Y2 = 0.5, t = 90 and
    // no turn, the point lies 50 above the centre, since Y is subtracted.
    const long double A = e.X2 * ct.cos, B = e.X2 * e.Y2 * ct.sin;
    return v.ground(e.X1 + (A * cr.cos - B * cr.sin), e.Y1 - (A * cr.sin + B * cr.cos));
}

void drawArc(TCanvas& c, const View& v, const TDrawEntity& e) {
    const long double span = sweepOf(e.Z1, e.Z2);
    if (std::isnan(span)) return;
    const long double start = e.Z1, r = e.X2;
    // One point for each full 10 degrees, then the exact end: a span of 25 gives 0, 10, 20 and 25.
    // The span is at most 360, so n is at most 36 and a sector's centre goes to index 38 at most;
    // CurvePoints has to hold that many.
    const int n = int(std::trunc(span / 10));
    auto at = [&](long double a) {
        const CosSin cs = DegreeCosSin(a);
        return v.ground(e.X1 + r * cs.cos, e.Y1 - r * cs.sin);
    };
    for (int i = 0; i <= n; ++i) CurvePoints[size_t(i)] = at(start + 10.0L * i);
    CurvePoints[size_t(n + 1)] = at(start + span);
    // An arc stays open and unfilled; a sector adds its centre, and the polygon closes through it.
    if (e.Kind == ekArc) {
        SetBrushStyle(c, bsClear);
        padCurve(n + 1);
        c.Polyline(CurvePoints.data(), int(CurvePoints.size()));
        return;
    }
    CurvePoints[size_t(n + 2)] = v.ground(e.X1, e.Y1);
    padCurve(n + 2);
    c.Polygon(CurvePoints.data(), int(CurvePoints.size()));
}

void drawEllipticalArc(TCanvas& c, const View& v, const TDrawEntity& e) {
    const long double span = sweepOf(e.Z1, e.Z2);
    if (std::isnan(span)) return;
    // Pattern carries the ellipse's turn here, in thousandths of a degree: 30000 is 30 degrees.
    const long double theta = e.Pattern / 1000.0L;
    const int n = int(std::trunc(span / 10));
    for (int i = 0; i <= n; ++i) CurvePoints[size_t(i)] = ellipsePoint(v, e, e.Z1 + 10.0L * i, theta);
    CurvePoints[size_t(n + 1)] = ellipsePoint(v, e, e.Z1 + span, theta);
    SetBrushStyle(c, bsClear);
    padCurve(n + 1);
    c.Polyline(CurvePoints.data(), int(CurvePoints.size()));
}

void drawShape(TCanvas& c, const View& v, const TDrawEntity& e) {
    switch (e.Kind) {
    case ekLine: {
        // Lines are the only kind drawn at their heights, each end with its own.
        const TPoint a = v.raised(e.X1, e.Y1, e.Z1), b = v.raised(e.X2, e.Y2, e.Z2);
        c.MoveTo(a.x, a.y);
        c.LineTo(b.x, b.y);
        break;
    }
    case ekCircle: {
        if (View3DElevation == 0) break;
        // A circle is stored by two opposite corners of its box, and the radius comes from the
        // width alone: X1 = 10 and X2 = 50 give centre 30 and radius 20.
        const long double cx = ((long double)e.X1 + e.X2) / 2, cy = ((long double)e.Y1 + e.Y2) / 2;
        const long double r = ((long double)e.X2 - e.X1) / 2;
        // The points run from 0 to 350 degrees; Polygon draws the last side back to the first.
        for (int i = 0; i < 36; ++i) {
            const CosSin a = DegreeCosSin(10.0L * i);
            CurvePoints[size_t(i)] = v.ground(cx + r * a.cos, cy - r * a.sin);
        }
        padCurve(35);
        c.Polygon(CurvePoints.data(), int(CurvePoints.size()));
        break;
    }
    case ekArc:
    case ekSector: drawArc(c, v, e); break;
    case ekEllipticalArc: drawEllipticalArc(c, v, e); break;
    case ekEllipse: {
        if (View3DElevation == 0) break;
        // For a full ellipse Z1 is the turn, in plain degrees, unlike the thousandths an
        // elliptical arc keeps in Pattern.
        for (int i = 0; i < 36; ++i) CurvePoints[size_t(i)] = ellipsePoint(v, e, 10.0L * i, e.Z1);
        SetBrushStyle(c, bsClear);
        padCurve(35);
        c.Polygon(CurvePoints.data(), int(CurvePoints.size()));
        break;
    }
    default: break;   // texts, points, dimensions, filled figures, OLE frames
    }
}

}  // namespace

// These three build a projection for each call, while a paint keeps one in View for all its
// points.
float d3viewx(float x, float y) { return float(ForwardProjection3D(ForwardProjection3D::PerspectiveNow{}).X(x, y)); }
float d3viewy(float x, float y) { return float(ForwardProjection3D(ForwardProjection3D::PerspectiveNow{}).Y(x, y)); }
float d3viewyz(float x, float y, float z) {
    return float(ForwardProjection3D(ForwardProjection3D::PerspectiveNow{}, true).YZ(x, y, z));
}

void DrawD3View(TCanvas& c) {
    const uint8_t d = D3ViewDrawing;
    // A slot given back has no drawing to show.
    if (d < 1 || d > MaxDrawings || DrawingSlotFree[d]) return;
    // Built only after the slot check, and shared by the grid, the outline and the entities so
    // that they line up.
    const View v;
    if (ShowGrid) drawGrid(c, v);
    drawPaperOutline(c, v);
    const int32_t step = DrawingStep[d];
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        // Steps of 0 or below mark deleted entities, those above the drawing's current step are
        // undone ones.
        if (e.Step <= 0 || e.Step > step) continue;
        // Runs for hidden layers too: an entity whose style values are out of range takes over
        // what the one before it set, so moving this behind the visibility test could change the
        // picture.
        setPenAndBrush(c, e);
        // The masks keep both indices within 0 to 15; a layer 17 would be looked up as 1.
        if (LayerVisible[d][e.Group & 15][e.Layer & 15]) drawShape(c, v, e);
    }
}
