// A running macro takes each click as its next point: snapped, clicked or
// typed, in macro coordinates (y upward from the paper's lower edge) into
// the point's two variables. The last point runs the body.
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "calc/keisan.h"
#include "platform/paintbox.h"
#include "state/drawingwindow.h"
#include "state/macro_settings.h"
#include "state/mainwindow.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "tools/lines/skeleton.h"

namespace {

using LD = long double;

void release(DrawingWindowBase& w, const ToolEvent& e) {
    // Only the release of a left press that began this gesture.
    if (!ToolBusyFlag) return;
    const int32_t n = ++MacroPointsTaken;
    int32_t y = FindMacroVar(MacroPointName('y', n));
    if (y < 2) {
        AddMacroVar("R", MacroPointName('x', n));
        y = AddMacroVar("R", MacroPointName('y', n));
    }
    ScreenPoint p{(LD)e.x, (LD)e.y};
    if (SnapHitFirst && !FirstPointTaken) {
        SnapHitFirst = 0;
        p = {SnapFirstX, SnapFirstY};
        ShowSnapMarker(*w.image1->Canvas(), p);
    } else if (SnapHitNext && FirstPointTaken) {
        SnapHitNext = 0;
        p = {SnapNextX, SnapNextY};
        ShowSnapMarker(*w.image1->Canvas(), p);
    }
    if (TypedPointPending) {
        TypedPointPending = 0;
        p = {SnapNextX, SnapNextY};
    }
    const LD s = GroupScale[CurrentGroup & 15];
    const LD x = PixelToDrawingX(p.x, s), up = LD(PaperHeight) * ScaleDenominator - PixelToDrawingY(p.y, s);
    MacroVar(y - 1).Value = FloatToStrF(x, ffFixed, 10, 2);
    MacroVar(y).Value = FloatToStrF(up, ffFixed, 10, 2);
    FirstPointTaken = 1;
    if (n < MacroPointsNeeded) {
        SetStatusText("次の点をクリックしてください。");
        return;
    }
    ToolBusyFlag = FirstPointTaken = 0;
    ToolMode = tmEditCommand;
    MacroPointsNeeded = MacroPointsTaken = 0;
    w.Macrodo2();
}

}  // namespace

extern const ToolArm MacroPointTool = {nullptr, nullptr, release, nullptr, nullptr, nullptr};
