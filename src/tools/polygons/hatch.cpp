// Hatching: each left click adds a corner of the boundary, a right click
// closes it and fills it with the built-in pattern or a tiled picture. The
// corners are held in pixels of the current view (VertexX/Y); the release's
// common tail keeps them in drawing units, so a zoom between clicks keeps
// the boundary where it lies.
#include <algorithm>
#include <cmath>
#include <vector>
#include "input/preview.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "platform/beep.h"
#include "platform/cursors.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/colour_settings.h"
#include "state/drawingwindow.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/lines/closed_figure.h"
#include "tools/lines/skeleton.h"
#include "tools/polygons/hatch.h"
#include "tools/polygons/hatch_pattern.h"

namespace {

// Corners 0 .. 254: the band runs through them and the pointer in 256 points.
constexpr int32_t LastCorner = PreviewPointCount - 2;
constexpr TColor NoColour = 0x1FFFFFFF;

// The band on the screen, as it was drawn (PreviewPoints), and the paint
// box's refill it was drawn over: a repaint since took it away, though a
// move under no busy gesture saw the box as the preview's own again.
struct Steps {
    bool bandShown = false;
    uint64_t serial = 0;
};
Steps steps;
void reset() { steps = {}; }

void bandPen(TCanvas& c) {
    c.Pen.Color = clRed;
    c.Pen.Style = psDot;
    c.Pen.Width = 1;
    c.Pen.Mode = pmNotXor;
    SetBrushStyle(c, bsClear);
}

void eraseBand(DrawingWindowBase& w) {
    if (steps.bandShown && steps.serial == w.image1->RefillSerial() && !PreviewOffScreen &&
        !w.image1->OverlayWiped()) {
        TCanvas& c = *w.image1->Canvas();
        bandPen(c);
        c.Polyline(PreviewPoints.data(), PreviewPointCount);
    }
    steps.bandShown = false;
}

// The open boundary through the corners and on to the end e.
void drawBand(DrawingWindowBase& w, long double ex, long double ey) {
    const int32_t h = std::clamp<int32_t>(HatchVertexCount, 0, LastCorner);
    for (int32_t k = 0; k <= h; ++k)
        PreviewPoints[size_t(k)] = TPoint{RoundPixel(VertexX[size_t(k)]), RoundPixel(VertexY[size_t(k)])};
    const TPoint end{RoundPixel(float(ex)), RoundPixel(float(ey))};
    for (size_t k = size_t(h) + 1; k < PreviewPoints.size(); ++k) PreviewPoints[k] = end;
    TCanvas& c = *w.image1->Canvas();
    bandPen(c);
    c.Polyline(PreviewPoints.data(), PreviewPointCount);
    steps.bandShown = true;
    steps.serial = w.image1->RefillSerial();
}

void move(DrawingWindowBase& w, const ToolEvent&) {
    if (!FirstPointTaken) return;
    BasePointX = PreviewX(BaseX);
    BasePointY = PreviewY(BaseY);
    eraseBand(w);
    drawBand(w, NewEndX, NewEndY);
}

void firstClick(DrawingWindowBase& w, const ToolEvent& e) {
    HatchDotPass = 0;
    FirstPointTaken = 1;
    PressPoint = LastPointer = TPoint{e.x, e.y};
    OldEndX = NewEndX = float(e.x);
    OldEndY = NewEndY = float(e.y);
    const ScreenPoint p = SnappedOrTypedStart(*w.image1->Canvas(), e);
    BasePointX = float(p.x);
    BasePointY = float(p.y);
    PreviewEraseSkipOnce = 1;
    VertexX[0] = float(p.x);
    VertexY[0] = float(p.y);
    HatchVertexCount = 0;
    const long double s = GroupScale[CurrentGroup & 15];
    BaseX = PixelToDrawingX(p.x, s);
    BaseY = PixelToDrawingY(p.y, s);
    steps.bandShown = false;
}

// The corners in drawing units.
std::vector<DrawingPoint> corners() {
    const long double s = GroupScale[CurrentGroup & 15];
    std::vector<DrawingPoint> v;
    for (int32_t k = 0; k <= HatchVertexCount; ++k)
        v.push_back({PixelToDrawingX(VertexX[size_t(k)], s), PixelToDrawingY(VertexY[size_t(k)], s)});
    return v;
}

// The boundary as a face of kind 31 filled with the tiled picture.
void pictureFill(DrawingWindowBase& w) {
    BeginShape();
    const std::vector<DrawingPoint> v = corners();
    const int32_t id = AddPictureItem(v, HatchByBitmap != 0, 2, int32_t(std::nearbyint(HatchPitch * 100.0L)));
    TDrawEntity& t = EntityTemplate;
    t.Text = " ";
    t.Kind = ekFilledEdge;
    t.Group = CurrentGroup;
    t.Layer = CurrentLayer;
    t.Colour = NoColour;
    t.LineType = 6;
    t.Width = 1;
    t.FillColour = id;
    t.BrushStyle = HatchByBitmap ? 0 : 1;
    t.Pattern = FillPatternImage;
    t.DrawMode = Toumei;
    t.DrawState = -1;
    const int32_t n = int32_t(v.size()) - 1;
    auto edge = [&](DrawingPoint a, DrawingPoint b, int32_t index) {
        t.PolyIndex = index;
        t.X1 = CheckedFloat(a.x), t.Y1 = CheckedFloat(a.y), t.X2 = CheckedFloat(b.x), t.Y2 = CheckedFloat(b.y);
        AddEntityFromTemplate();
    };
    for (int32_t i = 1; i <= n; ++i) edge(v[size_t(i - 1)], v[size_t(i)], -i);
    edge(v[size_t(n)], v[0], n + 1);
    (void)w;
}

void closeAndFill(DrawingWindowBase& w) {
    FirstPointTaken = ToolBusyFlag = 0;
    w.image1->Canvas()->Pen.Color = PenColour;
    // The right click's own point is no corner.
    --HatchVertexCount;
    if (HatchByType) {
        GenerateHatchPattern();
    } else if (HatchByMetafile || HatchByBitmap) {
        pictureFill(w);
    }
    ShowScreenCursor(crDefault);
    w.ImageDraw2();
}

void laterClick(DrawingWindowBase& w, const ToolEvent& e) {
    const bool right = e.button == Qt::RightButton;
    // At the limit only the right click still closes the boundary.
    if (!right && HatchVertexCount >= LastCorner) {
        MessageBeep(MB_OK);
        return;
    }
    BeginShape();
    TCanvas& c = *w.image1->Canvas();
    TakeStepPoint(c, e);
    if (SnapOrtho) {
        OrthoMovingEnds(BasePointX, BasePointY, LastPointer.x, LastPointer.y, StepScreenX, StepScreenY);
    } else {
        NewEndX = StepScreenX, NewEndY = StepScreenY;
        OldEndX = float(LastPointer.x), OldEndY = float(LastPointer.y);
    }
    eraseBand(w);
    ++HatchVertexCount;
    VertexX[size_t(HatchVertexCount)] = NewEndX;
    VertexY[size_t(HatchVertexCount)] = NewEndY;
    LastPointer = TPoint{RoundPixel(OldEndX), RoundPixel(OldEndY)};
    BasePointX = NewEndX;
    BasePointY = NewEndY;
    if (right) closeAndFill(w);
}

void release(DrawingWindowBase& w, const ToolEvent& e) { ChainedClick(w, e, firstClick, laterClick); }

}  // namespace

void TakeBackHatchVertex(DrawingWindowBase& w) {
    if (HatchVertexCount <= 0) return;
    eraseBand(w);
    --HatchVertexCount;
}

extern const ToolArm HatchTool = {nullptr, move, release, nullptr, nullptr, reset};
