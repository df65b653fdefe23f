/*
 * Takes a centre and a vertex and turns them, through the figure's own corner function, first into
 * a rubber band and then into stored entities. The move handler redraws the band while a centre is
 * held; the release handler takes the centre on one click and builds the figure on the next.
 * FirstPointTaken tells the two clicks apart, and both handlers read the centre from BasePointX
 * and BasePointY. Doubling runs the same corner function on a vertex pushed outwards and one
 * pulled inwards.
 */
#include "tools/polygons/regular_figure.h"
#include <cmath>
#include "state/editstate.h"
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "state/drawingwindow.h"
#include "input/preview.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "tools/curves/circle_frame.h"
#include "tools/lines/closed_figure.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/rectangle_bands.h"

namespace {

using LD = long double;
constexpr LD Pi = 3.141592653589793238462643383279502884L;
constexpr const char* VertexPrompt = "左クリック：頂点の指示、右クリック：作図キャンセル";

bool same(ScreenPoint a, ScreenPoint b) { return a.x == b.x && a.y == b.y; }

// The outer and inner vertex of a doubled figure: the outer outline the left
// offset outside, the inner the right offset inside, each side moved by it.
void offsetVertices(const RegularFigure& f, ScreenPoint c, ScreenPoint v, ScreenPoint& outer, ScreenPoint& inner) {
    // The caller must rule out v equal to c, as r would be 0 and the direction undefined.
    const LD r = std::hypot(v.x - c.x, v.y - c.y), ux = (v.x - c.x) / r, uy = (v.y - c.y) / r;
    // For the hexagon spread is 1 / cos 30°, about 1.155, so an offset of 10 pixels moves the
    // vertex 11.55 and each side exactly 10.
    const LD out = f.spread * DoubleLineOffsetPixels(DoubleLineLeftOffset);
    const LD in = f.spread * DoubleLineOffsetPixels(DoubleLineRightOffset);
    outer = {v.x + ux * out, v.y + uy * out};
    inner = {v.x - ux * in, v.y - uy * in};
}

// The span only points into q; a temporary passed here lasts just to the end of the calling
// statement.
std::span<const ScreenPoint> all(const RegularCorners& q) { return {q.p.data(), q.n}; }

// The vertex of the committing click: where the band last ended (the
// release point when no band of this gesture was drawn), a snap with its
// marker, a typed point; the flags are used up when `consume`.
ScreenPoint vertexOf(DrawingWindowBase& w, ScreenPoint v, bool consume) {
    if (SnapHitNext) {
        v = {SnapNextX, SnapNextY};
        ShowSnapMarker(*w.image1->Canvas(), v);
        if (consume) SnapHitNext = 0;
    }
    // Tested after the snap, and both read SnapNextX and SnapNextY, so with both flags set the
    // point is the same and the marker still shows.
    if (TypedPointPending) {
        v = {SnapNextX, SnapNextY};
        if (consume) TypedPointPending = 0;
    }
    StepScreenX = float(v.x);
    StepScreenY = float(v.y);
    return v;
}

}  // namespace

template <size_t N>
RegularCorners TurnedCorners(ScreenPoint c, ScreenPoint v, const std::array<int, N>& degrees) {
    RegularCorners q;
    q.n = N;
    const LD dx = v.x - c.x, dy = v.y - c.y;
    for (size_t k = 0; k < N; ++k) {
        // Angle 0 copies v untouched, so the clicked corner carries no rounding from the sine and
        // cosine.
        if (degrees[k] == 0) {
            q.p[k] = v;
            continue;
        }
        const LD t = degrees[k] * Pi / 180, co = std::cos(t), si = std::sin(t);
        // With y running down, a positive angle turns clockwise: an offset of (10, 0) turned by
        // 60° becomes (5, 8.66).
        q.p[k] = {c.x + dx * co - dy * si, c.y + dx * si + dy * co};
    }
    return q;
}
// The template's body is visible only here, so a figure with another number of angles needs its
// own instantiation to link.
template RegularCorners TurnedCorners(ScreenPoint, ScreenPoint, const std::array<int, 5>&);
template RegularCorners TurnedCorners(ScreenPoint, ScreenPoint, const std::array<int, 6>&);

// Entries of out from q.n onwards keep what they held.
void StoreCorners(const RegularCorners& q, DrawingPoint shift, std::array<DrawingPoint, 36>& out) {
    for (size_t k = 0; k < q.n; ++k) out[k] = StoredPoint(q.p[k], shift);
}

void MoveRegularBand(DrawingWindowBase& w, const ToolEvent&, const RegularFigure& f) {
    if (!FirstPointTaken) return;
    TCanvas& c = *w.image1->Canvas();
    BeginCircleBandMove(c);
    const ScreenPoint b{BasePointX, BasePointY}, e{NewEndX, NewEndY};
    BandBuilder band(c);
    if (!DoubleAllFigures) {
        band.pen(f.star ? PreviewPen::DoubleLine : PreviewPen::AttributeVisible);
    } else {
        // With the pointer on the centre there is no direction to offset along, so only the centre
        // outline is drawn.
        if (!same(b, e)) {
            ScreenPoint outer, inner;
            offsetVertices(f, b, e, outer, inner);
            band.pen(PreviewPen::DoubleLine);
            band.polygon(all(f.corners(b, outer)));
            band.polygon(all(f.corners(b, inner)));
        }
        band.pen(PreviewPen::DoubleLineCentre);
    }
    band.polygon(all(f.corners(b, e)));
    band.pen(PreviewPen::Guide);
    band.line(b, e);
    ShowCircleBand(c, band);
    VertexX[1] = NewEndX;
    VertexY[1] = NewEndY;
}

void RegularRelease(DrawingWindowBase& w, const ToolEvent& ev, const RegularFigure& f) {
    TCanvas& c = *w.image1->Canvas();
    SetBrushStyle(c, bsClear);
    if (!FirstPointTaken) {
        TakeFirstPoint(w, ev);
        // TakeFirstPoint can return without a centre taken; the prompt then stays as it was.
        if (FirstPointTaken) SetStatusText(VertexPrompt);
        return;
    }
    float zn = 0;
    // Leaves before the band is erased, so the gesture still waits for its vertex.
    if (f.heights && !ReadZBox(w, zn)) return;
    // Without a band of this gesture on the screen the click itself is the vertex.
    const ScreenPoint release = CircleBandMoved() ? ScreenPoint{NewEndX, NewEndY} : ScreenPoint{(LD)ev.x, (LD)ev.y};
    const DrawingPoint shift = BeginCircleClick(f.centrePrompt);
    EraseCircleBand(c);
    EntityTemplate.Text = " ";
    const ScreenPoint b{BasePointX, BasePointY};
    std::array<DrawingPoint, 36> d{};
    if (!DoubleAllFigures || WLineShowBaseLine) {
        // When doubled, the flags are kept here so that the second vertexOf call below finds the
        // same snapped or typed vertex.
        const RegularCorners q = f.corners(b, vertexOf(w, release, !DoubleAllFigures));
        StoreCorners(q, shift, d);
        std::array<float, 36> z{};
        FigureRules rules;
        rules.facesWhileDoubled = false;
        rules.baseLineLook = true;
        rules.setsDrawMode = false;
        rules.brushOnOutline = f.star;
        if (f.heights) {
            SnapNextZ = zn;
            // The vertex is the last corner; the others lie where a turned
            // side of the tilted triangle takes them.
            const float zc = CheckedFloat(zn - std::sqrt(3.0L) * (LD(zn) - SnapFirstZ));
            for (size_t k = 0; k + 1 < q.n; ++k) z[k] = zc;
            z[q.n - 1] = zn;
            // The rules hold a bare pointer into z, which has to outlive the EmitClosedFigure
            // call.
            rules.heights = z.data();
        }
        EmitClosedFigure(w, std::span<const DrawingPoint>(d.data(), q.n), rules);
        w.ImageDraw2();
    }
    if (!DoubleAllFigures) return;
    const ScreenPoint v = vertexOf(w, release, true);
    if (same(v, b)) return;
    ScreenPoint outer, inner;
    offsetVertices(f, b, v, outer, inner);
    const RegularCorners o = f.corners(b, outer), i = f.corners(b, inner);
    // Room for two closed outlines of 36 corners, 2 × 37 points.
    std::array<DrawingPoint, 74> ring{};
    size_t k = 0;
    // Running to j = n repeats the first corner to close the outline; a hexagon gives 7 outer
    // points, then 7 inner.
    for (size_t j = 0; j <= o.n; ++j) ring[k++] = DrawingPointOf(o.p[j % o.n]);
    for (size_t j = 0; j <= i.n; ++j) ring[k++] = DrawingPointOf(i.p[j % i.n]);
    EmitDoubleRing(w, std::span<const DrawingPoint>(ring.data(), k), shift, false, f.star);
    w.ImageDraw2();
}

void ForgetRegularBand() { ForgetCircleBand(); }
