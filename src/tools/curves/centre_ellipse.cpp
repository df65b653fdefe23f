// The ellipse by its centre: the first click gives the centre, the second a
// point whose horizontal and vertical distances give the two radii, the
// third the turn, from the pointer's direction or an angle typed into the X
// box. A shape point level with the centre or straight above it gives no
// ellipse, nor does a double ellipse whose inner outline would vanish; the
// tool then waits for another shape point. One ellipse, or a double one
// about it, is one undo step.
#include <cmath>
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
#include "render/renderstate.h"
#include "tools/curves/circle_frame.h"
#include "tools/curves/ellipse_frame.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/rectangle_bands.h"
#include "state/drawingwindow.h"

namespace {

using LD = long double;
constexpr const char* CentrePrompt = "楕円の中心を指示してください。(左クリック)";
constexpr const char* ShapePrompt = "左クリック：楕円形状の決定、右クリック：作図キャンセル";
constexpr const char* TurnPrompt = "左クリック：回転角の指示、右クリック：作図キャンセル";

ScreenPoint centre() { return {PreviewX(BaseX), PreviewY(BaseY)}; }
ScreenPoint shapePoint() { return {PreviewX(WorkX3), PreviewY(WorkY3)}; }

// The turn for the pointer e; a pointer on the centre keeps the last.
LD turnFor(ScreenPoint b, ScreenPoint e) { return PointerTurn(b, e, shapePoint(), WorkX2); }

void move(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) return;
    TCanvas& c = *w.image1->Canvas();
    const ScreenPoint b = centre(), p{(LD)ev.x, (LD)ev.y};
    BasePointX = float(b.x), BasePointY = float(b.y);
    EraseEllipseBand(w);
    EllipseBand band(c);
    if (!RotateStepAsked) {
        if (p.x != b.x) AddEllipseToBand(band, b, std::fabs(p.x - b.x), std::fabs(p.y - b.y), BaseCoordAngle);
    } else {
        WorkX2 = CheckedFloat(turnFor(b, {NewEndX, NewEndY}));
        const LD a = PreviewPixels(WorkX1);
        AddEllipseToBand(band, b, a, a * WorkY1, WorkX2);
    }
    band.pen(PreviewPen::Guide);
    band.shapes().line(b, p);
    ShowEllipseBand(w, band);
}

void shapeClick(DrawingWindowBase& w, const ToolEvent& ev) {
    SetStatusText(TurnPrompt);
    ScreenPoint p{(LD)ev.x, (LD)ev.y};
    if (!TakeShapePoint(w, centre(), p)) return;
    AskForTurn(p);
}

void turnClick(DrawingWindowBase& w, const ToolEvent& ev) {
    const ScreenPoint b = centre();
    // Without a band of this step on the screen the release gives the turn.
    if (!EllipseBandShown(w)) WorkX2 = CheckedFloat(turnFor(b, {(LD)ev.x, (LD)ev.y}));
    EraseEllipseBand(w);
    LD typed = 0;
    if (TakeTypedAngle(w, typed)) WorkX2 = CheckedFloat(typed + BaseCoordAngle);
    RotateStepAsked = 0;
    InputPhase = 1;
    const DrawingPoint shift = BeginCircleClick(CentrePrompt);
    const DrawingPoint o = DrawingPointOf(b);
    const LD a = WorkX1, r = WorkY1;
    EmitEllipseFigure(w, {{o.x + shift.x, o.y + shift.y}, a, r, WorkX2}, r <= 1 ? a : a * r, AuxLineTypeSelected);
}

void release(DrawingWindowBase& w, const ToolEvent& ev) { EllipseRelease(w, ev, ShapePrompt, shapeClick, turnClick); }

}  // namespace

extern const ToolArm CentreEllipseTool = {nullptr, move, release, nullptr, nullptr, ForgetEllipseBands};
