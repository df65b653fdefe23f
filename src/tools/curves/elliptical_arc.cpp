// The elliptical arc by its centre: the centre, the shape point and the turn
// as for the ellipse by centre, then the start and the end, each from the
// pointer's direction or an angle typed into the X box, measured from the
// ellipse's first radius. The turned ellipse stands as a guide while the
// angles are asked. Angles are the ellipse's own parameter, so the arc ends
// on the rays clicked. A click on the centre gives no direction and is not
// taken. One arc is one undo step; a double one is two, or three with its
// grey base arc, one generation each.
#include <cmath>
#include <QComboBox>
#include "state/mainwindow.h"
#include "state/rectangle_settings.h"
#include "state/colour_settings.h"
#include "state/projection3d.h"
#include "input/releaseparts.h"
#include "state/pickstate.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "platform/programstate.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/curves/ellipse_frame.h"
#include "tools/lines/closed_figure.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/rectangle_bands.h"
#include "state/drawingwindow.h"

namespace {

using LD = long double;
constexpr LD DegreesToRad = 3.141592653589793238462643383279502884L / 180;
constexpr const char* CentrePrompt = "楕円弧の中心を指示してください。(左クリック)";
constexpr const char* ShapePrompt = "左クリック：楕円形状の決定、右クリック：作図キャンセル";
constexpr const char* TurnPrompt = "左クリック：楕円の回転角の指示、右クリック：作図キャンセル";
constexpr const char* StartPrompt = "左クリック：楕円弧の開始角の指示、右クリック：作図キャンセル";
constexpr const char* EndPrompt = "左クリック：楕円弧の終角の指示、右クリック：作図キャンセル";

enum Step : int32_t { ShapeStep = 1, TurnStep = 2, StartStep = 3, EndStep = 4 };

// The start and end angles, the ellipse's parameter in degrees.
struct Angles {
    float start = 0, end = 0;
};
Angles angles;
KEEP_START_VALUE(angles);

ScreenPoint centre() { return {PreviewX(BaseX), PreviewY(BaseY)}; }
LD radiusPixels() { return PreviewPixels(WorkX1); }

// The parameter of the ellipse point in the direction tau from its first
// radius (-90 .. 270): tan E = tan tau / r.
LD parameterOf(LD tau) {
    LD t = std::fmod(tau, 360.0L);
    if (t < 0) t += 360;
    if (t == 90) return 90;
    if (t == 270) return -90;
    const LD c = std::cos(t * DegreesToRad), s = std::sin(t * DegreesToRad);
    const LD e = std::atan(s / WorkY1 / c) / DegreesToRad;
    return c > 0 ? e : e + 180;
}

// The guide ellipse, and from the start on the line to the start's guide point.
void showGuides(DrawingWindowBase& w) {
    const ScreenPoint b = centre();
    EllipseBand band(*w.image1->Canvas());
    band.pen(PreviewPen::Guide);
    const LD p = radiusPixels();
    band.outline(b, p, p * WorkY1, WorkX2);
    if (ToolStepCounter == EndStep) band.shapes().line(b, {PreviewX(WorkX3), PreviewY(WorkY3)});
    ShowEllipseBand(w, band, BandSlot::Standing);
}

void move(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) return;
    TCanvas& c = *w.image1->Canvas();
    const ScreenPoint b = centre(), p{(LD)ev.x, (LD)ev.y};
    BasePointX = float(b.x), BasePointY = float(b.y);
    // The guides come back where a repaint took them.
    if (ToolStepCounter >= StartStep && !EllipseBandShown(w, BandSlot::Standing)) showGuides(w);
    // On the centre's upright the shape step keeps the ellipse it showed.
    EllipsePoints kept{};
    const bool keeps = KeptEllipseOutline() != nullptr;
    if (keeps) kept = *KeptEllipseOutline();
    EraseEllipseBand(w);
    EllipseBand band(c);
    band.pen(PreviewPen::Guide);
    if (ToolStepCounter == ShapeStep) {
        if (p.x != b.x) band.outline(b, std::fabs(p.x - b.x), std::fabs(p.y - b.y), BaseCoordAngle);
        else if (keeps) band.outline(kept);
    } else if (ToolStepCounter == TurnStep) {
        WorkX2 = CheckedFloat(PointerTurn(b, {NewEndX, NewEndY}, {WorkX3, WorkY3}, WorkX2));
        const LD a = radiusPixels();
        band.outline(b, a, a * WorkY1, WorkX2);
    }
    band.shapes().line(b, p);
    ShowEllipseBand(w, band);
}

void firstClick(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!TakeEllipseCentre(w, ev, ShapePrompt)) return;
    ToolStepCounter = ShapeStep;
    WorkX1 = 0, WorkY1 = 1, WorkX2 = 0;
    WorkX3 = float(ev.x), WorkY3 = float(ev.y);
    angles = {};
}

void shapeClick(DrawingWindowBase& w, const ToolEvent& ev) {
    SetStatusText(TurnPrompt);
    ScreenPoint p{(LD)ev.x, (LD)ev.y};
    if (!TakeShapePoint(w, centre(), p)) return;
    WorkX3 = float(p.x), WorkY3 = float(p.y);
    ToolStepCounter = TurnStep;
    InputPhase = 5;
}

void turnClick(DrawingWindowBase& w, const ToolEvent& ev) {
    SetStatusText(StartPrompt);
    const ScreenPoint b = centre();
    if (!EllipseBandShown(w)) WorkX2 = CheckedFloat(PointerTurn(b, {(LD)ev.x, (LD)ev.y}, {WorkX3, WorkY3}, WorkX2));
    EraseEllipseBand(w);
    LD typed = 0;
    if (TakeTypedAngle(w, typed)) WorkX2 = CheckedFloat(typed + BaseCoordAngle);
    ToolStepCounter = StartStep;
    showGuides(w);
}

// The angle of a start or end click: a typed one from the X box, else the
// release's direction. False for a release on the centre's pixel.
bool clickAngle(DrawingWindowBase& w, const ToolEvent& ev, LD& tau) {
    const ScreenPoint b = centre();
    if (TypedPointPending) {
        TypedPointPending = TypedAnglePending = 0;
        w.Edit1->setEditText(QString());
        tau = SnapNextX + LD(BaseCoordAngle);
        return true;
    }
    if (ev.x == std::nearbyint(b.x) && ev.y == std::nearbyint(b.y)) return false;
    tau = DirectionFrom(b, {(LD)ev.x, (LD)ev.y}, 0) - WorkX2;
    return true;
}

void startClick(DrawingWindowBase& w, const ToolEvent& ev) {
    LD tau = 0;
    if (!clickAngle(w, ev, tau)) return;
    SetStatusText(EndPrompt);
    angles.start = CheckedFloat(parameterOf(tau));
    // The start's guide point: the first radius along the clicked ray.
    const ScreenPoint b = centre();
    const LD a = WorkX1, turn = (tau + WorkX2) * DegreesToRad;
    const DrawingPoint o = DrawingPointOf(b);
    WorkX3 = CheckedFloat(o.x + a * std::cos(turn));
    WorkY3 = CheckedFloat(o.y - a * std::sin(turn));
    ToolStepCounter = EndStep;
    PreviewDrawn = 1;
    EraseEllipseBand(w, BandSlot::Standing);
    showGuides(w);
}

// One arc of the figure in its own look, with its statement.
void addArc(DrawingWindowBase& w, const DrawingPoint& c, LD a, LD ratio) {
    EntityTemplate.Text = " ";
    EntityTemplate.Kind = ekEllipticalArc;
    EntityTemplate.Group = CurrentGroup;
    EntityTemplate.FillColour = 0;
    EntityTemplate.DrawMode = 1;
    EntityTemplate.PolyIndex = 0;
    EntityTemplate.BrushStyle = 2;
    EntityTemplate.Pattern = int32_t(std::nearbyint(LD(WorkX2) * 1000));
    EntityTemplate.DrawState = -1;
    EntityTemplate.X1 = CheckedFloat(c.x);
    EntityTemplate.Y1 = CheckedFloat(c.y);
    EntityTemplate.X2 = CheckedFloat(a);
    EntityTemplate.Y2 = CheckedFloat(ratio);
    EntityTemplate.Z1 = angles.start;
    EntityTemplate.Z2 = angles.end;
    AddTemplateEntity(w, Recorded::Yes);
}

void endClick(DrawingWindowBase& w, const ToolEvent& ev) {
    LD tau = 0;
    if (!clickAngle(w, ev, tau)) return;
    SetStatusText(CentrePrompt);
    angles.end = CheckedFloat(parameterOf(tau));
    if (angles.start > angles.end) angles.start -= 360;
    FirstPointTaken = ToolBusyFlag = 0;
    InputPhase = 1;
    ToolStepCounter = 0;
    EraseEllipseBand(w, BandSlot::Standing);
    EraseEllipseBand(w);
    const DrawingPoint shift = TurnedOffset(), o = DrawingPointOf(centre());
    const DrawingPoint c{o.x + shift.x, o.y + shift.y};
    const LD a = WorkX1, r = WorkY1;
    if (!DoubleAllFigures) {
        BeginShape();
        SetLineLook();
        addArc(w, c, a, r);
    } else {
        const LD R = DoubleLineLeftOffset, L = DoubleLineRightOffset;
        if (WLineShowBaseLine) {
            BeginShape();
            SetBaseLineLook();
            addArc(w, c, a, r);
        }
        for (const LD by : {R, -L}) {
            BeginShape();
            SetPenLook();
            addArc(w, c, a + by, (a * r + by) / (a + by));
        }
    }
    w.ImageDraw2();
}

void release(DrawingWindowBase& w, const ToolEvent& ev) {
    SetBrushStyle(*w.image1->Canvas(), bsClear);
    if (!FirstPointTaken) return firstClick(w, ev);
    switch (ToolStepCounter) {
        case ShapeStep: return shapeClick(w, ev);
        case TurnStep: return turnClick(w, ev);
        case StartStep: return startClick(w, ev);
        case EndStep: return endClick(w, ev);
        default: return;
    }
}

void reset() {
    angles = {};
    ForgetEllipseBands();
}

}  // namespace

extern const ToolArm EllipticalArcTool = {nullptr, move, release, nullptr, nullptr, reset};
