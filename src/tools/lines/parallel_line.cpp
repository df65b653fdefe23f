// Lines parallel or perpendicular to a picked base line, one after another:
// a click gives the start, the band runs from it in the base line's
// direction as far as the pointer, and the next click makes the line, one
// shape and one undo step. A right click (the release frame's) goes back to
// picking a base line.
#include <cmath>
#include "state/mainwindow.h"
#include "state/editstate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "tools/lines/rubber_band.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/rectangle_bands.h"
#include "state/drawingwindow.h"

namespace {

SegmentBand band;

void reset() { band = {}; }

bool perpendicular() { return EditCommand2 == ecPerpendicularLine; }

// The end of a line from s for the pointer p: along the recorded direction,
// above or below the pointer while the slope is at most 1, level with it
// beyond. The band and the release both end here.
ScreenPoint guidedEnd(ScreenPoint s, ScreenPoint p) {
    const long double m = PickLineSlope;
    if (BaseLineHorizontal) return {p.x, s.y};
    if (BaseLineVertical) return {s.x, p.y};
    if (std::fabs(m) <= 1) return {p.x, s.y + m * (p.x - s.x)};
    return {s.x + (p.y - s.y) / m, p.y};
}

void move(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) return;
    TCanvas& c = *w.image1->Canvas();
    const ScreenPoint b = BandBaseOnScreen();
    EraseSegmentBand(c, band, CountErasePasses(EraseForm::Cover));
    // The first move after the click starts from the click itself: no band yet.
    if (LastPointer.x == PressPoint.x && LastPointer.y == PressPoint.y) return;
    SetPreviewPen(c, PreviewPen::Attribute);
    DrawSegmentBand(c, band, b, guidedEnd(b, {(long double)ev.x, (long double)ev.y}));
}

void takeStart(DrawingWindowBase& w, const ToolEvent& e) {
    TakeFirstPoint(w, e);
    if (!FirstPointTaken) return;
    band = {};
    EditCommand = ecNone;
    SetStatusText(perpendicular() ? "左クリック：終点の指示、右クリック：垂線の終了"
                                  : "左クリック：終点の指示、右クリック：平行線の終了");
}

void commit(DrawingWindowBase& w, const ToolEvent& e) {
    FirstPointTaken = ToolBusyFlag = 0;
    SetStatusText(perpendicular() ? "左クリック：始点の指示、右クリック：垂線の終了"
                                  : "左クリック：始点の指示、右クリック：平行線の終了");
    const DrawingPoint offset = TurnedOffset();
    if (SnapPerpendicular || SnapTangentMenu) {
        SelectionDone = EditPicked = SelectionClickPending = 0;
        EditCommand = ecPerpendicularLine;
    }
    BeginShape();
    TCanvas& c = *w.image1->Canvas();
    EraseSegmentBand(c, band, PreviewStillShown(w) ? 1 : 0);
    const ScreenPoint s{BasePointX, BasePointY};
    const ScreenPoint end = guidedEnd(s, {(long double)e.x, (long double)e.y});
    const long double scale = GroupScale[CurrentGroup & 15];
    SetNewLine();
    EntityTemplate.X1 = CheckedFloat(PixelToDrawingX(s.x, scale) + offset.x);
    EntityTemplate.Y1 = CheckedFloat(PixelToDrawingY(s.y, scale) + offset.y);
    EntityTemplate.X2 = CheckedFloat(PixelToDrawingX(end.x, scale) + offset.x);
    EntityTemplate.Y2 = CheckedFloat(PixelToDrawingY(end.y, scale) + offset.y);
    EntityTemplate.Z1 = EntityTemplate.Z2 = 0;
    AddTemplateEntity(w, Recorded::Yes);
    w.ImageDraw2();
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    if (!FirstPointTaken) takeStart(w, e);
    else commit(w, e);
}

}  // namespace

extern const ToolArm ParallelLineTool = {nullptr, move, release, nullptr, nullptr, reset};
