// The ellipse and the half ellipse on a diameter: the first two clicks give
// the ends of one diameter, each marked with a red cross, which fix the
// centre, the first radius and the turn; the third gives the bulge, whose
// distance from the diameter's line is the second radius and whose side is
// the ratio's sign. The half ellipse is the elliptical arc from the first
// end to the second on the bulge's side. A second end on the first one's
// pixel is not taken. The ellipse is one undo step; a double half ellipse
// is two or three, one generation an arc.
#include <cmath>
#include <QComboBox>
#include "state/mainwindow.h"
#include "state/rectangle_settings.h"
#include "state/colour_settings.h"
#include "state/projection3d.h"
#include "input/releaseparts.h"
#include "state/pickstate.h"
#include "state/movestate.h"
#include "platform/faults.h"
#include "state/pressstate.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/curves/circle_frame.h"
#include "tools/curves/ellipse_frame.h"
#include "tools/lines/closed_figure.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/rectangle_bands.h"
#include "state/drawingwindow.h"
#include "state/requests.h"

namespace {

using LD = long double;
constexpr LD DegreesToRad = 3.141592653589793238462643383279502884L / 180;
constexpr const char* FirstEndPrompt = "楕円軸の始点を指示してください。(左クリック)";
constexpr const char* SecondEndPrompt = "楕円軸の終点をクリックで指示してください。";
constexpr const char* BulgePrompt = "左クリック：楕円の膨らみの指示、右クリック：作図キャンセル";

bool half() { return ToolMode == tmThreePointEllipticalArc; }

ScreenPoint onScreen(float x, float y) { return {PreviewX(x), PreviewY(y)}; }
ScreenPoint firstEnd() { return onScreen(RefPoint1X, RefPoint1Y); }
ScreenPoint secondEnd() { return onScreen(RefPoint2X, RefPoint2Y); }

void crosses(TCanvas& c) {
    ShowCrossMark(c, RefPoint1X, RefPoint1Y);
    if (ThreePointStep3) ShowCrossMark(c, RefPoint2X, RefPoint2Y);
}

// The half diameter in pixels, and the ratio for the bulge point e: its
// signed distance from the diameter's line over the half diameter.
struct Bulge {
    LD a = 0, ratio = 0;
};
Bulge bulgeAt(ScreenPoint e) {
    const ScreenPoint p1 = firstEnd(), p2 = secondEnd(), c = onScreen(BaseX, BaseY);
    const LD phi = WorkX3 * DegreesToRad;
    const LD a = std::hypot(p1.x - p2.x, p1.y - p2.y) / 2;
    if (a == 0) throw EMathError("no diameter");
    const LD h = -std::sin(phi) * (e.x - c.x) + std::cos(phi) * (e.y - c.y);
    return {a, h / a};
}

void move(DrawingWindowBase& w, const ToolEvent&) {
    TCanvas& c = *w.image1->Canvas();
    if (!FirstPointTaken) {
        if (ThreePointStep2 && PreviewOffScreen && !ThreePointIdle()) crosses(c);
        return;
    }
    if (PreviewOffScreen) crosses(c);
    const ScreenPoint centre = onScreen(BaseX, BaseY), p1 = firstEnd(), p2 = secondEnd();
    BasePointX = float(centre.x), BasePointY = float(centre.y);
    StepScreenX = float(p1.x), StepScreenY = float(p1.y);
    LineCrossWork[0] = float(p2.x), LineCrossWork[1] = float(p2.y);
    const Bulge g = bulgeAt({NewEndX, NewEndY});
    WorkX1 = CheckedFloat(g.a);
    WorkY1 = CheckedFloat(g.ratio);
    EraseEllipseBand(w);
    EllipseBand band(c);
    const LD turn = -LD(WorkX3);
    const bool halfSweep = half();
    const bool closed = !half();
    const LD b = g.a * g.ratio;
    if (!DoubleAllFigures) {
        band.pen(PreviewPen::Attribute);
        band.outline(centre, g.a, b, turn, closed, halfSweep);
    } else {
        // The half ellipse keeps the bulge's side; the whole one needs none.
        const LD side = half() && b < 0 ? -1 : 1, q = std::fabs(b);
        const LD R = DoubleLineOffsetPixels(DoubleLineLeftOffset), L = DoubleLineOffsetPixels(DoubleLineRightOffset);
        band.pen(PreviewPen::DoubleLine);
        band.outline(centre, g.a + R, side * (q + R), turn, closed, halfSweep);
        band.outline(centre, g.a - L, side * (q - L), turn, closed, halfSweep);
        band.pen(PreviewPen::DoubleLineCentre);
        band.outline(centre, g.a, side * q, turn, closed, halfSweep);
    }
    ShowEllipseBand(w, band);
}

void firstClick(DrawingWindowBase& w, const ToolEvent& ev) { TakeFirstOfThreePoints(w, ev, SecondEndPrompt); }

void secondClick(DrawingWindowBase& w, const ToolEvent& ev) {
    // The second end is clicked: a typed point is dropped, not left for the
    // bulge to take as its length.
    TypedPointPending = 0;
    const ScreenPoint p1 = firstEnd();
    // On the first end's pixel the diameter has no length: the tool waits.
    const ScreenPoint at = SnapHitNext ? ScreenPoint{SnapNextX, SnapNextY} : ScreenPoint{(LD)ev.x, (LD)ev.y};
    if (std::nearbyint(at.x) == std::nearbyint(p1.x) && std::nearbyint(at.y) == std::nearbyint(p1.y)) {
        SnapHitNext = 0;
        return;
    }
    SetStatusText(BulgePrompt);
    const ScreenPoint p2 = EllipseSnapOrRelease(w, {(LD)ev.x, (LD)ev.y});
    StepScreenX = float(p1.x), StepScreenY = float(p1.y);
    LineCrossWork[0] = float(p2.x), LineCrossWork[1] = float(p2.y);
    const ScreenPoint c{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    BasePointX = float(c.x), BasePointY = float(c.y);
    LD phi = 0;
    if (p2.x > p1.x) phi = std::atan((p1.y - p2.y) / (p1.x - p2.x)) / DegreesToRad;
    else if (p2.x < p1.x) phi = std::atan((p1.y - p2.y) / (p1.x - p2.x)) / DegreesToRad + 180;
    else phi = p1.y > p2.y ? -90 : 90;
    WorkX3 = CheckedFloat(phi);
    PressPoint = LastPointer = TPoint{ev.x, ev.y};
    ThreePointStep3 = 1;
    PreviewDrawn = FirstPointTaken = 1;
    InputPhase = 4;
    const DrawingPoint oc = DrawingPointOf(c), o2 = DrawingPointOf(p2);
    BaseX = CheckedFloat(oc.x), BaseY = CheckedFloat(oc.y);
    RefPoint2X = CheckedFloat(o2.x), RefPoint2Y = CheckedFloat(o2.y);
    ForgetEllipseBands();
    crosses(*w.image1->Canvas());
}

// One half ellipse in its own look, with its statement.
void addHalf(DrawingWindowBase& w, const DrawingPoint& c, LD a, LD ratio) {
    EntityTemplate.Kind = ekEllipticalArc;
    EntityTemplate.Group = CurrentGroup;
    EntityTemplate.BrushStyle = 2;
    EntityTemplate.Pattern = int32_t(std::nearbyint(-LD(WorkX3) * 1000));
    EntityTemplate.PolyIndex = 0;
    EntityTemplate.DrawState = -1;
    EntityTemplate.X1 = CheckedFloat(c.x);
    EntityTemplate.Y1 = CheckedFloat(c.y);
    EntityTemplate.X2 = CheckedFloat(a);
    EntityTemplate.Y2 = CheckedFloat(ratio);
    // The end a turn above the start, as the list keeps it: its statement is the entity's.
    EntityTemplate.Z1 = 180;
    EntityTemplate.Z2 = 360;
    AddTemplateEntity(w, Recorded::Yes);
}

void halfEllipse(DrawingWindowBase& w, const DrawingPoint& c, LD a, LD r) {
    // Every arc is a generation of its own; no empty one without the base.
    if (!DoubleAllFigures || WLineShowBaseLine) {
        BeginShape();
        if (DoubleAllFigures) SetBaseLineLook();
        else SetPenLook();
        addHalf(w, c, a, r);
    }
    if (!DoubleAllFigures) return;
    const LD side = r < 0 ? -1 : 1;
    for (const LD by : {LD(DoubleLineLeftOffset), -LD(DoubleLineRightOffset)}) {
        BeginShape();
        SetPenLook();
        addHalf(w, c, a + by, side * (std::fabs(r) * a + by) / (a + by));
    }
}

void bulgeClick(DrawingWindowBase& w, const ToolEvent& ev) {
    Bulge g{WorkX1, WorkY1};
    if (SnapHitNext) {
        const ScreenPoint s{SnapNextX, SnapNextY};
        NewEndX = SnapNextX, NewEndY = SnapNextY;
        g = bulgeAt(s);
        ShowSnapMarker(*w.image1->Canvas(), s);
        SnapHitNext = 0;
    } else if (!EllipseBandShown(w)) {
        // Without a band of this step on the screen the release gives the bulge.
        g = bulgeAt({(LD)ev.x, (LD)ev.y});
    }
    if (TypedPointPending) {
        TypedPointPending = 0;
        g.ratio = SnapNextX / g.a * (g.ratio > 0 ? 1 : -1);
    }
    const LD k = PixelsPerUnit(), a = g.a / k, r = g.ratio;
    if (!DoubleEllipseHasThickness(a, a * r)) {
        EraseEllipseBand(w);
        return RefuseEllipse();
    }
    WorkX1 = CheckedFloat(g.a), WorkY1 = CheckedFloat(r);
    FirstPointTaken = ToolBusyFlag = 0;
    SetStatusText(FirstEndPrompt);
    EraseEllipseBand(w);
    const DrawingPoint shift = TurnedOffset(), o = DrawingPointOf(onScreen(BaseX, BaseY));
    const DrawingPoint c{o.x + shift.x, o.y + shift.y};
    EntityTemplate.Text = " ";
    EntityTemplate.FillColour = 0;
    EntityTemplate.DrawMode = 1;
    EntityTemplate.PolyIndex = 0;
    ThreePointStep2 = ThreePointStep3 = 0;
    const LD turn = -LD(WorkX3);
    if (half()) {
        halfEllipse(w, c, a, r);
        w.ImageDraw2();
    } else {
        BeginShape();
        EmitEllipseFigure(w, {c, a, r, turn}, std::max(a, std::fabs(r) * a), false);
    }
    w.Edit1->setEditText(QString());
    InputPhase = 1;
}

void release(DrawingWindowBase& w, const ToolEvent& ev) {
    SetBrushStyle(*w.image1->Canvas(), bsClear);
    if (FirstPointTaken) bulgeClick(w, ev);
    else if (!ThreePointStep2) firstClick(w, ev);
    else if (!ThreePointStep3) secondClick(w, ev);
}

}  // namespace

extern const ToolArm ThreePointEllipseTool = {nullptr, move, release, nullptr, nullptr, ForgetEllipseBands};
