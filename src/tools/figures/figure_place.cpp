// Places the held figure (PlaceBuffer): it follows the pointer as a grey
// frame or in detail, turned by the typed angle and moved by the offset
// boxes; every left click places it once more as one undo step and one
// shape; a right click takes the preview away and ends the placement.
#include "tools/figures/figure_place.h"
#include <cmath>
#include <vector>
#include <QComboBox>
#include <QLineEdit>
#include "input/moveguards.h"
#include "input/preview.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "input/macro_lines.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "render/repaint.h"
#include "state/band.h"
#include "state/drawingwindow.h"
#include "state/figure_settings.h"
#include "state/input_settings.h"
#include "state/keystate.h"
#include "state/macro_settings.h"
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/overlays.h"
#include "state/pressstate.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/edit/picked_edit.h"
#include "tools/figures/figure_stretch.h"
#include "tools/figures/figure_transform.h"
#include "tools/lines/skeleton.h"

namespace {

using LD = double;   // pixels
constexpr LD Pi = 3.14159265358979323846;
constexpr int ArcSamples = 360;

// The preview on the screen: where and with which values it was drawn, and
// the paint box's refill it was drawn over, so that it is taken away again
// however the boxes changed since, and never where a refill wiped it.
struct Steps {
    bool shown = false;
    uint64_t refill = 0;
    int x = 0, y = 0;
    FigurePlacing placing;
};
Steps steps;
void reset() {
    steps = {};
    ResetStretch();
}

// Pixels to the nearest, halves to even, in double: the preview draws a
// thousand of them a move.
int whole(LD v) { return int(std::lrint(v)); }

LD pixelsPerUnit() { return Zoom * GroupScale[CurrentGroup & 15] / ScaleDenominator; }

void drawFrame(TCanvas& c, LD px, LD py, const FigurePlacing& p) {
    const LD s = GroupScale[CurrentGroup & 15], k = pixelsPerUnit();
    LD xl = (FigureXLow - p.baseX) * p.fx, xh = (FigureXHigh - p.baseX) * p.fx;
    LD yl = (FigureYLow - p.baseY) * p.fy, yh = (FigureYHigh - p.baseY) * p.fy;
    if (p.jwk) {
        const LD q = p.jwkScale * (p.scale / s);
        xl /= q, xh /= q, yl /= q, yh /= q;
    }
    const LD m = 3 * s, beta = Pi * BaseCoordAngle / 180;
    const LD ox = (std::cos(beta) * p.offsetX - std::sin(beta) * p.offsetY) * k;
    const LD oy = (std::sin(beta) * p.offsetX + std::cos(beta) * p.offsetY) * k;
    const LD corners[4][2] = {{xl * k - m, yl * k - m}, {xh * k + m, yl * k - m}, {xh * k + m, yh * k + m},
                              {xl * k - m, yh * k + m}};
    std::vector<TPoint> pts;
    for (const auto& [cx, cy] : corners) {
        const LD x = std::cos(p.rho) * cx - std::sin(p.rho) * cy, y = std::sin(p.rho) * cx + std::cos(p.rho) * cy;
        pts.push_back({whole(px + x + ox), whole(py + y + oy)});
    }
    c.Polygon(pts);
}

void drawDetail(TCanvas& c, LD px, LD py, const FigurePlacing& p) {
    const LD k = pixelsPerUnit();
    for (const TFigureEntity& e : RecordsOf<TFigureEntity>(PlaceBuffer)) {
        if (!PlacedRecord(e)) continue;
        if (e.Kind != ekLine && e.Kind != ekCircle && e.Kind != ekArc && e.Kind != ekEllipticalArc) continue;
        SetFigurePenStyle(c, e.LineType);
        const PlacedGeometry g = PlaceGeometry(e, p);
        const LD x1 = px + g.x1 * k, y1 = py + g.y1 * k;
        switch (e.Kind) {
        case ekLine: {
            const TPoint ends[2] = {{whole(x1), whole(y1)}, {whole(px + g.x2 * k), whole(py + g.y2 * k)}};
            c.Polyline(ends, 2);
            break;
        }
        case ekCircle: c.Ellipse(whole(x1), whole(y1), whole(px + g.x2 * k), whole(py + g.y2 * k)); break;
        case ekArc: DrawFigureArc(c, x1, y1, g.x2 * k, g.z1, g.z2); break;
        default: {
            const LD turn = (g.setsText ? std::strtol(g.text.c_str(), nullptr, 10) : g.pattern) / 1000.0;
            DrawFigureEllipticalArc(c, x1, y1, g.x2 * k, g.y2, turn, e.Z1, e.Z2);
        }
        }
    }
}

void drawWith(TCanvas& c, LD px, LD py, const FigurePlacing& p) {
    SetGreyPreviewPen(c);
    if (Shosaiido) drawDetail(c, px, py, p);
    else drawFrame(c, px, py, p);
}

// Takes the preview away where it still is.
void erase(TPaintBox& box) {
    TCanvas& c = *box.Canvas();
    if (steps.shown && steps.refill == box.RefillSerial()) drawWith(c, steps.x, steps.y, steps.placing);
    steps.shown = false;
}

void show(TPaintBox& box, int x, int y) {
    erase(box);
    steps.placing = FigurePlacing::Now();
    steps.x = x, steps.y = y;
    drawWith(*box.Canvas(), x, y, steps.placing);
    steps.shown = true;
    steps.refill = box.RefillSerial();
}

void move(DrawingWindowBase& w, const ToolEvent& e) {
    if (!FirstPointTaken) return;
    if (FigureRef1Given) return StretchMove(w, e);
    SetStatusText(HeldFigureRefMode == 0 ? "左クリック：図形の貼付け、右クリック：終了"
                                         : "基準点１を指示（クリック）してください。");
    if (w.Edit4 && !w.Edit4->isHidden()) ReadFigureOffsets(w);
    FigureRotation = float(-(BaseCoordAngle + ReadFigureAngle(w)) * Pi / 180);
    show(*w.image1, e.x, e.y);
}

// The click's point in pixels: the snapped point, with its marker, or the click.
void clickPoint(TCanvas& c, const ToolEvent& e, LD& x, LD& y) {
    x = e.x, y = e.y;
    if (!SnapHitNext) return;
    SnapHitNext = 0;
    ShowSnapMarker(c, {SnapNextX, SnapNextY});
    x = SnapNextX, y = SnapNextY;
}

void place(DrawingWindowBase& w, const ToolEvent& e) {
    const uint8_t d = CurrentDrawing;
    LD x, y;
    clickPoint(*w.image1->Canvas(), e, x, y);
    const LD s = GroupScale[CurrentGroup & 15];
    StepScreenX = PixelToDrawingX(x, s);
    StepScreenY = PixelToDrawingY(y, s);
    if (BeginStretch(e.x, e.y)) {
        // Nothing is placed yet: the stretch's last click makes the one undo step.
        erase(*w.image1);
        return;
    }
    const int32_t step = BeginDrawingOperation();
    const int32_t shape = ++DrawingShapeCounter[d];
    const FigurePlacing p = FigurePlacing::Now();
    {
        MacroMemoBatch recorded(w);
        for (const TFigureEntity& f : RecordsOf<TFigureEntity>(PlaceBuffer)) {
            if (!PlacedRecord(f)) continue;
            TransformHeldEntity(f, StepScreenX, StepScreenY, p);
            EntityTemplate.Step = step;
            EntityTemplate.ShapeNo = shape;
            // A placed figure records its lines, points, curves and texts; its dimensions stay unrecorded.
            if (EntityTemplate.Kind != ekDimension) RecordMacroStatement(w, EntityTemplate);
            // A figure's stretch codes mean nothing in the drawing.
            AddEntityFromTemplate(0);
        }
    }
    w.ImageDraw2();
    CacheBitmapStale = 1;
    if (PrevToolMode == tmSkyFactorPoint && EditCommand2 == ecSkyFactor) {
        // The diagram is placed once; its tool goes on with the point.
        erase(*w.image1);
        ToolMode = tmSkyFactorPoint;
        PrevToolMode = tmEditCommand;
        EditCommand = ecSkyFactor;
        EditCommand2 = ecNone;
        ToolBusyFlag = 0;
    }
}

void end(DrawingWindowBase& w) {
    if (FigureRef1Given) AbandonStretch(*w.image1);
    erase(*w.image1);
    ToolBusyFlag = FirstPointTaken = 0;
    ToolMode = tmEditCommand;
    InputPhase = 1;
    w.Edit1->setEditText(QString());
    TypedSizePending = 0;
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    if (!FirstPointTaken) return;
    if (e.button == Qt::RightButton) return end(w);
    if (e.button != Qt::LeftButton) return;
    if (FigureRef1Given) StretchClick(w, e);
    else place(w, e);
}

void showAt(DrawingWindowBase* w, int x, int y) {
    if (w) show(*w->image1, x, y);
}

// The Shift key redraws the preview through the state floor's seam.
const bool ServesShiftKey = (DrawFigurePreview = showAt, true);

}  // namespace

void SetFigurePenStyle(TCanvas& c, int32_t lineType) {
    switch (std::abs(lineType)) {
    case 1: c.Pen.Style = psSolid; break;
    case 2: c.Pen.Style = psDash; break;
    case 3:
    case 13: c.Pen.Style = psDot; break;
    case 4: c.Pen.Style = psDashDot; break;
    case 5: c.Pen.Style = psDashDotDot; break;
    case 6: c.Pen.Style = psClear; break;
    case 7: c.Pen.Style = psInsideFrame; break;
    default: break;
    }
}

void DrawFigureArc(TCanvas& c, double cx, double cy, double r, double from, double to) {
    const TPoint a{whole(cx + r * std::cos(from * Pi / 180)), whole(cy - r * std::sin(from * Pi / 180))};
    const TPoint b{whole(cx + r * std::cos(to * Pi / 180)), whole(cy - r * std::sin(to * Pi / 180))};
    // Ends on one pixel would draw a whole circle.
    if (a.x == b.x && a.y == b.y) return;
    c.Arc(whole(cx - r), whole(cy - r), whole(cx + r), whole(cy + r), a.x, a.y, b.x, b.y);
}

void DrawFigureEllipticalArc(TCanvas& c, double cx, double cy, double radius, double ratio, double turn, double from, double to) {
    if (from > to) to += 360;
    const int n = int(std::min<LD>(std::trunc(to - from), ArcSamples - 2));
    const LD ct = std::cos(turn * Pi / 180), st = std::sin(turn * Pi / 180);
    std::vector<TPoint> pts;
    pts.reserve(ArcSamples);
    auto at = [&](LD t) {
        const LD ex = std::fabs(radius) * std::cos(t * Pi / 180), ey = std::fabs(radius) * std::sin(t * Pi / 180) * std::fabs(ratio);
        pts.push_back({whole(cx + ex * ct - ey * st), whole(cy - (ex * st + ey * ct))});
    };
    for (int i = 0; i <= n; ++i) at(from + i);
    at(to);
    while (pts.size() < size_t(ArcSamples)) pts.push_back(pts.back());
    c.Polyline(pts);
}

void DrawHeldFigure(TCanvas& c, int x, int y) { drawWith(c, x, y, FigurePlacing::Now()); }

void HoldFigure(const FigureHandOver& h) {
    // Whatever preview was shown before is no longer this figure's to take
    // away, nor the tool's it swaps: it goes off the screen now.
    steps.shown = false;
    TakeOverlaysOffScreen();
    ToolMode = tmPlaceFigure;
    FirstPointTaken = ToolBusyFlag = PreviewOffScreen = 1;
    EditCommand = ecNone;
    // A window a press left pending for that command goes with it: the
    // figure's moves with the button still down would draw it from that press.
    EndPickedSelection();
    InputPhase = 5;
    ToolSwitched = TypedSizePending = 0;
    FigureRef1Given = FigureRef2Given = 0;
    if (!h.libraryFigure) HeldFigureRefMode = 0;
    HeldFigureFromTable = h.table;
    HeldFigureFromFittings = h.fromFittings;
    if (h.table) HeldFigureRefMode = 2;
    FigureBaseX = h.baseX;
    FigureBaseY = h.baseY;
    FigureScaleX = h.scaleX;
    FigureScaleY = h.scaleY;
    ZukeiFromJwk = h.fromJwk;
    if (h.toolStepCounter) ToolStepCounter = *h.toolStepCounter;
    FigureRotation = 0;
    NumFigureWidth = h.numericBox ? h.boxWidth : 0;
    NumFigureHeight = h.numericBox ? h.boxHeight : 0;
    // Taken up from the boundary fill, the view gets its grid and corner mark back at once.
    SyncActiveViewWithTool();
}

extern const ToolArm FigurePlaceTool = {nullptr, move, release, nullptr, nullptr, reset};
