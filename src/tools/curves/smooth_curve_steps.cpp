// The steps the Bezier curve and the open and closed splines share. The
// curve and the control polygon are kept as drawn, so that what goes off the
// screen is what is on it: a left click takes the curve off (the next move
// draws the one with the new point), the finish takes off both.
#include <algorithm>
#include <vector>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/rectangle_settings.h"
#include "state/colour_settings.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "state/drawingwindow.h"
#include "input/preview.h"
#include "input/releaseparts.h"
#include "platform/beep.h"
#include "platform/paintbox.h"
#include "render/fills.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/curves/curve_smoothing.h"
#include "tools/curves/curve_steps.h"
#include "tools/lines/closed_figure.h"
#include "tools/lines/polyline_state.h"
#include "tools/lines/skeleton.h"

namespace {

constexpr const char* StartPrompt = "始点を指示してください。(左クリック)";
constexpr const char* ClosedStartPrompt = "最初の制御点を指示してください。(左クリック)";
constexpr const char* OpenPointPrompt = "左クリック：制御点の追加、右クリック：終点を追加し終了";
constexpr const char* ClosedPointPrompt = "左クリック：制御点の追加、右クリック：制御点を追加して終了";

struct Steps {
    KeptPolyline curve, polygon;
};
Steps steps;

bool closedKind(SmoothCurveKind kind) { return kind == SmoothCurveKind::ClosedSpline; }

TPoint pixelOf(float x, float y) { return TPoint{RoundPixel(PreviewX(x)), RoundPixel(PreviewY(y))}; }

// The curve buffer on the screen; a closed curve runs back to its start.
std::vector<TPoint> curvePixels(bool closed) {
    std::vector<TPoint> p(PreviewPointCount);
    for (size_t i = 0; i < p.size(); ++i) p[i] = pixelOf(VertexX[i], VertexY[i]);
    std::copy(p.begin(), p.end(), PreviewPoints.begin());
    if (closed) p.push_back(p[0]);
    return p;
}

// Control points 0..n and the pointer, padded with the pointer (an open
// polygon) or with the first point (closed back to it).
std::vector<TPoint> polygonPixels(int32_t n, TPoint pointer, bool closed) {
    std::vector<TPoint> p(PreviewPointCount);
    for (int32_t i = 0; i <= n; ++i) p[size_t(i)] = pixelOf(PolyVertexX[size_t(i)], PolyVertexY[size_t(i)]);
    p[size_t(n + 1)] = pointer;
    std::fill(p.begin() + n + 2, p.end(), closed ? p[0] : pointer);
    std::copy(p.begin(), p.end(), PreviewPoints2.begin());
    return p;
}

void curvePen(TCanvas& c, SmoothCurveKind kind) {
    SetPreviewPen(c, PreviewPen::Pen);
    // A closed curve in the clear style shows grey.
    if (closedKind(kind) && LineStyle == 5) {
        c.Pen.Color = 0x808080;
        c.Pen.Style = psSolid;
        c.Pen.Width = 1;
    }
}

void takeOffBands(DrawingWindowBase& w) {
    steps.curve.TakeOff(*w.image1);
    steps.polygon.TakeOff(*w.image1);
}

void start(const ToolEvent& e, SmoothCurveKind kind) {
    VertexCount = 0;
    PressPoint = LastPointer = TPoint{e.x, e.y};
    const float x = PreviewWorldX(e.x), y = PreviewWorldY(e.y);
    PolyVertexX[0] = x, PolyVertexY[0] = y;
    VertexX.fill(x), VertexY.fill(y);
    PreviewPoints.fill(LastPointer);
    PreviewPoints2.fill(LastPointer);
    PreviewDrawn = 0;
    FirstPointTaken = 1;
    steps = {};
    SetStatusText(closedKind(kind) ? ClosedPointPrompt : OpenPointPrompt);
}

void addPoint(DrawingWindowBase& w, const ToolEvent& e, SmoothCurveKind kind) {
    // The smoothing buffer takes no more.
    if (VertexCount >= MostControlPoints(kind)) {
        MessageBeep(MB_OK);
        return;
    }
    steps.curve.TakeOff(*w.image1);
    const int32_t n = ++VertexCount;
    PolyVertexX[size_t(n)] = PreviewWorldX(e.x);
    PolyVertexY[size_t(n)] = PreviewWorldY(e.y);
    PressPoint = LastPointer = TPoint{e.x, e.y};
    PreviewDrawn = 1;
    SetStatusText(closedKind(kind) ? ClosedPointPrompt : OpenPointPrompt);
}

// An open curve: lines from point to point of the buffer, the last one to `end`.
void addOpenChain(int32_t lines, float endX, float endY) {
    const uint8_t group = CurrentGroup;
    EntityTemplate.Pattern = 0;
    for (int32_t k = 1; k <= lines; ++k) {
        const bool last = k == lines;
        AddChainLineAt(VertexX[size_t(k - 1)], VertexY[size_t(k - 1)], last ? endX : VertexX[size_t(k)],
                       last ? endY : VertexY[size_t(k)], group, last ? lines : -k, 1);
    }
}

// The closed curve: the fill picture over the clicked points, the face
// unless depoly, then the outline, each a ring of the buffer's points.
void addClosedFigure(DrawingWindowBase& w, int32_t n) {
    const int32_t count = SmoothCurvePointCount(SmoothCurveKind::ClosedSpline, n);
    std::vector<DrawingPoint> ring(static_cast<size_t>(count)), clicked(static_cast<size_t>(n + 1));
    for (int32_t k = 0; k < count; ++k) ring[size_t(k)] = {VertexX[size_t(k)], VertexY[size_t(k)]};
    for (int32_t k = 0; k <= n; ++k) clicked[size_t(k)] = {PolyVertexX[size_t(k)], PolyVertexY[size_t(k)]};
    EntityTemplate.Text = " ";
    std::vector<TDrawEntity*> face;
    auto edges = [&](std::vector<TDrawEntity*>* made) {
        for (int32_t k = 0; k < count; ++k) {
            TDrawEntity* e = AddEdge(w, ring[size_t(k)], ring[size_t((k + 1) % count)], k + 1 < count ? -(k + 1) : count,
                                     0, 0, false);
            if (made && e) made->push_back(e);
        }
    };
    if (!depoly) {
        const int32_t id = FillMode == 1 || FillMode == 2 ? AddFillPicture(clicked) : 0;
        SetFaceLook(id);
        edges(&face);
    }
    SetOutlineLook(OutlineKind::DoubleFigure);
    EntityTemplate.FillColour = 0;
    edges(nullptr);
    // The curve runs outside its clicked points: its picture goes onto it at
    // once, even on a hidden layer, as the draw would place it.
    PlaceEditedFigurePictures(face);
}

void finish(DrawingWindowBase& w, const ToolEvent& e, SmoothCurveKind kind) {
    takeOffBands(w);
    FirstPointTaken = 0;
    ToolBusyFlag = 0;
    SetStatusText(closedKind(kind) ? ClosedStartPrompt : StartPrompt);
    const int32_t n = VertexCount;
    BeginShape();
    if (kind == SmoothCurveKind::ClosedSpline) {
        addClosedFigure(w, n);
    } else if (kind == SmoothCurveKind::Bezier) {
        const int32_t lines = 3 * n + 66;
        addOpenChain(lines, VertexX[size_t(lines)], VertexY[size_t(lines)]);
    } else {
        // The open spline's last line runs to where the button came up.
        addOpenChain(7 * n + 40, PreviewWorldX(e.x), PreviewWorldY(e.y));
        VertexCount = 0;
    }
    w.ImageDraw2();
}

}  // namespace

void SmoothCurveRelease(DrawingWindowBase& w, const ToolEvent& e, SmoothCurveKind kind) {
    if (!FirstPointTaken) return start(e, kind);
    if (e.button == Qt::LeftButton) return addPoint(w, e, kind);
    if (e.button == Qt::RightButton) return finish(w, e, kind);
    // Another button drops an open curve; its bands go with it.
    if (closedKind(kind)) return;
    takeOffBands(w);
    FirstPointTaken = 0;
}

void SmoothCurveMove(DrawingWindowBase& w, const ToolEvent& e, SmoothCurveKind kind) {
    if (!FirstPointTaken) return;
    TPaintBox& box = *w.image1;
    TCanvas& c = *box.Canvas();
    const bool closed = closedKind(kind);
    const int32_t n = VertexCount;
    takeOffBands(w);
    if (n > 0) {
        SmoothCurve(kind, n, PreviewWorldX(e.x), PreviewWorldY(e.y));
        curvePen(c, kind);
        steps.curve.Draw(box, curvePixels(closed));
    }
    SetPreviewPen(c, PreviewPen::Guide);
    steps.polygon.Draw(box, polygonPixels(n, TPoint{e.x, e.y}, closed));
    PreviewDrawn = 0;
    LastPointer = TPoint{e.x, e.y};
}

void ForgetSmoothCurve() { steps = {}; }

// After a repaint the crosshair's recovery draws the bands again as they were.
void RecoverSmoothCurveBands(DrawingWindowBase& w) {
    if (!FirstPointTaken) return;
    TCanvas& c = *w.image1->Canvas();
    for (KeptPolyline* band : {&steps.curve, &steps.polygon}) {
        if (band->points.empty() || band->Shown(*w.image1)) continue;
        c.Pen = band->pen;
        SetBrushStyle(c, bsClear);
        band->Draw(*w.image1, band->points);
    }
}
