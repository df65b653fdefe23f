// The last step of a line of fixed direction from a fixed start: the centre
// line between two picked reference lines, or the part of an offset line
// that the offset's Ctrl click hands over. The band runs from the start
// along the direction (PickLine) as far as the pointer; the click makes the
// line the band showed, one shape and one undo step, and the command waits
// for its next pick.
#include <cmath>
#include "state/mainwindow.h"
#include "state/editstate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "tools/lines/centre_line.h"
#include "tools/lines/rubber_band.h"
#include "tools/lines/skeleton.h"
#include "state/band.h"
#include "state/drawingwindow.h"

namespace {

SegmentBand band;

void reset() { band = {}; }

// The band's end for the pointer p from the start b: on the direction line's
// parallel through b, taking the pointer's x while the line lies nearer the
// horizontal (45 degrees included), its y otherwise.
ScreenPoint endAlong(ScreenPoint b, ScreenPoint p) {
    const long double x1 = PickLine[0], y1 = PickLine[1], x2 = PickLine[2], y2 = PickLine[3];
    if (x1 == x2) return {b.x, p.y};
    if (y1 == y2) return {p.x, b.y};
    const long double m = (y1 - y2) / (x1 - x2), c = b.y - m * b.x;
    if (std::fabs(x1 - x2) >= std::fabs(y1 - y2)) return {p.x, m * p.x + c};
    return {p.y / m - c / m, p.y};
}

void move(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) return;
    TCanvas& c = *w.image1->Canvas();
    const ScreenPoint b = BandBaseOnScreen();
    const ScreenPoint last = endAlong(b, {(long double)LastPointer.x, (long double)LastPointer.y});
    const ScreenPoint end = endAlong(b, {(long double)ev.x, (long double)ev.y});
    WorkX1 = float(last.x), WorkY1 = float(last.y);
    WorkX2 = float(end.x), WorkY2 = float(end.y);
    EraseSegmentBand(c, band, CountErasePasses(EraseForm::Cover));
    SetPreviewPen(c, PreviewPen::Offset);
    DrawSegmentBand(c, band, b, end);
}

void release(DrawingWindowBase& w, const ToolEvent&) {
    if (!FirstPointTaken) return;
    const long double scale = GroupScale[CurrentGroup & 15];
    BandBaseOnScreen();
    if (EditCommand == ecCentreLine) SetStatusText("中心基準線を選んでください。");
    else if (EditCommand == ecOffsetLines) SetStatusText("複線化要素をクリックして選択してください。");
    BeginShape();
    FirstPointTaken = ToolBusyFlag = 0;
    ToolMode = tmEditCommand;
    EraseSegmentBand(*w.image1->Canvas(), band, PreviewStillShown(w) ? 1 : 0);
    SetNewLine();
    EntityTemplate.X1 = PixelToDrawingX(BasePointX, scale);
    EntityTemplate.Y1 = PixelToDrawingY(BasePointY, scale);
    // The end the band showed, not the release position.
    EntityTemplate.X2 = PixelToDrawingX(WorkX2, scale);
    EntityTemplate.Y2 = PixelToDrawingY(WorkY2, scale);
    EntityTemplate.Z1 = EntityTemplate.Z2 = 0;
    AddTemplateEntity(w, Recorded::Yes);
    w.ImageDraw2();
    if (EditCommand == ecOffsetLines) TypedSizePending = 0;
}

}  // namespace

extern const ToolArm CentreLineTool = {nullptr, move, release, nullptr, nullptr, reset};

// The start of the step: the band begins at (x, y) pixels, with no length
// until the pointer moves.
void StartCentreLineBand(float x, float y) {
    band = {};
    WorkX1 = WorkX2 = x;
    WorkY1 = WorkY2 = y;
}
