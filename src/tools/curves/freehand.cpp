// The freehand line: a click starts a stroke, every pointer move adds a
// short line through the middles of the last pointer steps, a left click
// closes it to the click and draws it, a right click throws it away. The
// stroke's lines share one generation and one shape, so one undo takes it.
#include <algorithm>
#include <cmath>
#include <vector>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "state/view3d_settings.h"
#include "state/drawingwindow.h"
#include "input/preview.h"
#include "input/releaseparts.h"
#include "platform/paintbox.h"
#include "render/erase.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/curves/curve_steps.h"
#include "tools/curves/freehand.h"
#include "tools/lines/skeleton.h"

namespace {

constexpr const char* StrokePrompt = "ドラッグ：作図、左クリック：終了、右クリック：作図キャンセル";

// A segment a move drew on the paint box, with its pen.
struct Drawn {
    TPoint a, b;
    TPen pen;
};

// The view the stroke's pointer pixels were taken in: a view key amid the
// stroke moves the drawing under the pointer. A new rotation centre moves the
// records and the view alike, the drawing staying where it shows.
struct View {
    float x = 0, y = 0, zoom = 1, scale = 100, centreX = 0, centreY = 0;
    bool operator==(const View&) const = default;
};
View viewNow() { return {ViewOriginX, ViewOriginY, Zoom, ScaleDenominator, D3CentreX, D3CentreY}; }

// The stroke in progress: its drawing, generation and shape, the moves'
// segments still on the paint box (since its last refill), the view of its
// pointer pixels and where its last line ended, in drawing units.
struct Steps {
    uint8_t slot = 0;
    int32_t step = 0, shape = 0;
    std::vector<Drawn> shown;
    uint64_t serial = 0;
    View view;
    bool open = false;   // begun and neither ended nor thrown away
    bool ended = false;
    float endX = 0, endY = 0;
};
Steps steps;
void reset() { steps = {}; }

ScreenPoint middle(TPoint a, TPoint b) {
    return {((long double)a.x + b.x) / 2.0L, ((long double)a.y + b.y) / 2.0L};
}

// A line of the stroke from a to b (pixels) with its ordinal. It starts where
// the one before ended, whatever view that was drawn in: the chain's pieces join.
void addSegment(ScreenPoint a, ScreenPoint b, int32_t ordinal) {
    EntityTemplate.Step = steps.step;
    EntityTemplate.ShapeNo = steps.shape;
    const long double s = GroupScale[CurrentGroup & 15];
    const float x1 = steps.ended ? steps.endX : PixelToDrawingX(a.x, s);
    const float y1 = steps.ended ? steps.endY : PixelToDrawingY(a.y, s);
    const float x2 = PixelToDrawingX(b.x, s), y2 = PixelToDrawingY(b.y, s);
    AddChainLineAt(x1, y1, x2, y2, CurrentGroup, ordinal, 1);
    steps.ended = true, steps.endX = x2, steps.endY = y2;
}

// Where a pixel of the view was shows in the view now.
TPoint inViewNow(TPoint p, const View& was) {
    const View now = viewNow();
    const auto pixel = [&](int v, long double wasOrigin, long double nowOrigin) {
        const long double at = (v * (long double)was.scale / was.zoom + wasOrigin - nowOrigin) * now.zoom / now.scale;
        return std::isfinite(at) ? int(std::lround(std::clamp(at, -1e7L, 1e7L))) : v;
    };
    return {pixel(p.x, (long double)was.x + was.centreX, (long double)now.x + now.centreX),
            pixel(p.y, (long double)was.y + was.centreY, (long double)now.y + now.centreY)};
}

// The pointer's last pixels taken into a view a key changed amid the stroke.
void followView() {
    const View now = viewNow();
    if (now == steps.view) return;
    if (steps.view.zoom != 0 && now.scale != 0) {
        PressPoint = inViewNow(PressPoint, steps.view);
        LastPointer = inViewNow(LastPointer, steps.view);
    }
    // Where the last line ended moved with the records it joins.
    if (const long double s = GroupScale[CurrentGroup & 15]; steps.ended && s != 0) {
        steps.endX = float(steps.endX + (steps.view.centreX - now.centreX) / s);
        steps.endY = float(steps.endY + (steps.view.centreY - now.centreY) / s);
    }
    steps.view = now;
}

// Every line of the stroke in progress, drawn or not.
template <class F> void forEachSegment(F f) {
    const uint8_t d = steps.slot;
    if (d < 1 || d > BatchSlot || !DrawingEntities[d] || steps.step <= 0) return;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (e.Kind == ekLine && e.Step == steps.step && e.ShapeNo == steps.shape) f(e);
}

// The moves' segments drawn once more, which takes them off the paint box,
// when no refill took them already.
void takeOffShown(DrawingWindowBase& w) {
    TCanvas& c = *w.image1->Canvas();
    if (steps.serial == w.image1->RefillSerial()) {
        for (const Drawn& s : steps.shown) {
            c.Pen = s.pen;
            c.MoveTo(s.a.x, s.a.y);
            c.LineTo(s.b.x, s.b.y);
        }
    }
    steps.shown.clear();
}

void start(const ToolEvent& ev) {
    const uint8_t d = CurrentDrawing;
    VertexCount = 0;
    FirstPointTaken = 1;
    PressPoint = TPoint{ev.x, ev.y};
    BeginShape();
    steps.slot = d;
    steps.step = EntityTemplate.Step;
    steps.shape = EntityTemplate.ShapeNo;
    steps.shown.clear();
    steps.view = viewNow();
    steps.open = true;
    steps.ended = false;
    SetStatusText(StrokePrompt);
}

void finish(DrawingWindowBase& w, const ToolEvent& ev) {
    const int32_t k = ++VertexCount;
    takeOffShown(w);
    followView();
    TCanvas& c = *w.image1->Canvas();
    c.Pen.Mode = PenColour == BackColour ? pmNotCopy : pmCopy;
    // The stroke ends the pointer gesture: the next press starts a new one.
    FirstPointTaken = ToolBusyFlag = 0;
    steps.open = false;
    SetStatusText(StartPointPrompt);
    // From where the moves' segments end, so the chain's pieces join: the
    // pieces' boxes then hold all the chain draws, as a repair asks of them.
    addSegment(middle(PressPoint, LastPointer), {(long double)ev.x, (long double)ev.y}, k);
    // The renderers draw the stroke as one chain: a repaint amid the stroke
    // passed over its open start, which is drawn with the rest now.
    forEachSegment([](TDrawEntity& e) { e.DrawState = -1; });
    w.ImageDraw2();
}

// Every line of the stroke goes, drawn or not, and whatever the screen shows
// of it is painted over; the generation and shape it took are given back.
void cancel(DrawingWindowBase& w) {
    FirstPointTaken = ToolBusyFlag = 0;
    steps.open = false;
    VertexCount = 0;
    takeOffShown(w);
    const uint8_t d = steps.slot;
    std::vector<TDrawEntity*> stroke;
    forEachSegment([&stroke](TDrawEntity& e) {
        e.DrawState = -2;
        stroke.push_back(&e);
    });
    if (d == CurrentDrawing) {
        ImageEraseRecords(w, stroke);
        for (TDrawEntity* e : stroke) e->Step = -1;
        if (DrawingStep[d] == steps.step) --DrawingStep[d];
        if (DrawingShapeCounter[d] == steps.shape) --DrawingShapeCounter[d];
        RepairDamage(w);
    }
    StatusWarning = 1;
    SetStatusText("作図キャンセル");
}

void release(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) return start(ev);
    if (ev.button == Qt::LeftButton) finish(w, ev);
    else if (ev.button == Qt::RightButton) cancel(w);
}

// One segment per move, from the middle of the last pointer step to the
// middle of this one; on the screen with the halves cut as whole pixels.
void move(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) return;
    followView();
    const int32_t k = ++VertexCount;
    TCanvas& c = *w.image1->Canvas();
    SetPreviewPen(c, PreviewPen::Pen);
    const TPoint p{ev.x, ev.y};
    const TPoint a{(PressPoint.x + LastPointer.x) / 2, (PressPoint.y + LastPointer.y) / 2};
    const TPoint b{(LastPointer.x + p.x) / 2, (LastPointer.y + p.y) / 2};
    if (steps.serial != w.image1->RefillSerial()) {
        steps.shown.clear();
        steps.serial = w.image1->RefillSerial();
    }
    c.MoveTo(a.x, a.y);
    c.LineTo(b.x, b.y);
    steps.shown.push_back({a, b, c.Pen});
    addSegment(middle(PressPoint, LastPointer), middle(LastPointer, p), -k);
    PressPoint = LastPointer;
    LastPointer = p;
}

}  // namespace

void EndOpenFreehandStroke(DrawingWindowBase& w) {
    if (!steps.open || Is3DView || steps.slot != CurrentDrawing) return;
    steps.open = false;
    takeOffShown(w);
    // Another tool chosen amid the stroke has its own gesture and prompt.
    if (ToolMode == tmFreehand) {
        FirstPointTaken = ToolBusyFlag = 0;
        SetStatusText(StartPointPrompt);
    }
    VertexCount = 0;
    // The last segment drawn ends the chain, as the click's own would.
    TDrawEntity* last = nullptr;
    forEachSegment([&last](TDrawEntity& e) {
        e.DrawState = -1;
        last = &e;
    });
    if (last && last->FillColour < 0) last->FillColour = -last->FillColour;
    w.ImageDraw2();
}

extern const ToolArm FreehandTool = {nullptr, move, release, nullptr, nullptr, reset};
