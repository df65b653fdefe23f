// A line by two clicks: the first fixes the start, the rubber band follows
// the pointer, the second makes the line with its end marks (a point or an
// open arrowhead at either end) as one shape and one undo step. The end may
// be snapped, tangent to a circle, typed, or given by length and angle.
#include <cmath>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "tools/lines/arrow_barbs.h"
#include "tools/lines/rubber_band.h"
#include "tools/lines/skeleton.h"
#include "state/band.h"
#include "state/drawingwindow.h"
#include "state/windowvars.h"

namespace {

using LD = long double;


// A snapped end under the orthogonal snap keeps the band's direction: the
// foot of the perpendicular from it onto the band's line.
ScreenPoint alongBand(ScreenPoint p, ScreenPoint b, ScreenPoint r) {
    if (b.x == r.x) return {b.x, p.y};
    if (b.y == r.y) return {p.x, b.y};
    const LD dx = r.x - b.x, dy = r.y - b.y;
    const LD t = ((p.x - b.x) * dx + (p.y - b.y) * dy) / (dx * dx + dy * dy);
    return {b.x + t * dx, b.y + t * dy};
}

enum class Mark : uint8_t { None, Point, Arrow };
Mark markOf(uint8_t setting) { return setting == 1 ? Mark::Point : setting == 2 ? Mark::Arrow : Mark::None; }

// An open arrowhead at tip in the current pen.
void addArrow(DrawingWindowBase& w, float tipX, float tipY, float otherX, float otherY) {
    const LD s = GroupScale[CurrentGroup & 15], u = ScaleDenominator;
    ScreenPoint ends[2];
    if (!ArrowBarbEnds(tipX, tipY, otherX, otherY, ArrowLength * u / s, ArrowWidth * u / s, ends)) return;
    EntityTemplate.Kind = ekLine;
    SetLineLook();
    EntityTemplate.X1 = tipX;
    EntityTemplate.Y1 = tipY;
    for (const ScreenPoint& end : ends) {
        const float x = CheckedFloat(end.x), y = CheckedFloat(end.y);
        EntityTemplate.X2 = x;
        EntityTemplate.Y2 = y;
        AddTemplateEntity(w, Recorded::No);
    }
}

// The marks of the line just made (in the template), start first; they take
// its attributes, generation and shape. Only the start point is recorded.
void addMarks(DrawingWindowBase& w, TCanvas& c) {
    const TDrawEntity line = EntityTemplate;
    for (const bool atStart : {true, false}) {
        const float tipX = atStart ? line.X1 : line.X2, tipY = atStart ? line.Y1 : line.Y2;
        const float otherX = atStart ? line.X2 : line.X1, otherY = atStart ? line.Y2 : line.Y1;
        switch (markOf(atStart ? LineStartMark : LineEndMark)) {
        case Mark::Point:
            EntityTemplate.Kind = ekPoint;
            EntityTemplate.LineType = PointKind;
            EntityTemplate.X1 = tipX;
            EntityTemplate.Y1 = tipY;
            EntityTemplate.X2 = line.X2;
            EntityTemplate.Y2 = line.Y2;
            AddTemplateEntity(w, atStart ? Recorded::Yes : Recorded::No);
            ShowCrossMark(c, tipX, tipY);
            break;
        case Mark::Arrow: addArrow(w, tipX, tipY, otherX, otherY); break;
        case Mark::None: break;
        }
    }
}

void commit(DrawingWindowBase& w) {
    float zNext = 0;
    if (!ReadZBox(w, zNext)) return;
    SetStatusText(StartPointPrompt);
    FirstPointTaken = ToolBusyFlag = 0;
    BeginShape();
    TCanvas& c = *w.image1->Canvas();
    SetBrushStyle(c, bsClear);
    EraseLineRubberBand(c, tmLine);
    c.Pen.Mode = PenColour == BackColour ? pmNotCopy : pmCopy;

    const ScreenPoint offset = OffsetPixels(), base{BasePointX, BasePointY};
    ScreenPoint s = base + offset, e = RubberBandEnd() + offset;
    if (SnapHitNext) {
        const ScreenPoint snapped{SnapNextX, SnapNextY};
        const ScreenPoint end = SnapOrtho ? alongBand(snapped, base, RubberBandEnd()) : snapped;
        NewEndX = float(end.x);
        NewEndY = float(end.y);
        e = RubberBandEnd() + offset;
        ShowSnapMarker(c, snapped);
        SnapHitNext = 0;
    } else if (TangentCircleNext) {
        ShowSnapMarker(c, {PickScreenPts[2], PickScreenPts[3]});
        TangentClickEnd(s, e);
    }
    TangentCircleNext = 0;
    TakeTypedEnd(w, offset, e);
    SnapNextZ = zNext;
    TangentCircleFirst = TangentArcFirst = 0;

    const LD scale = GroupScale[ConversionGroup() & 15];
    SetNewLine();
    SetTemplatePoints(s, e, scale);
    AddTemplateEntity(w, Recorded::Yes);
    // The auxiliary line type makes bare lines, whatever the marks say.
    if (!AuxLineTypeSelected) addMarks(w, c);
    w.ImageDraw2();
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    if (!FirstPointTaken) TakeFirstPoint(w, e);
    else commit(w);
}

}  // namespace

extern const ToolArm LineTool = {nullptr, MoveLineRubberBand, release, nullptr, nullptr, nullptr};
