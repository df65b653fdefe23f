// The pick of an edit command at the release: a click (not a drag) finds
// the entity under the pointer and the command reacts to it; a click on
// nothing tries the borders of the pasted pictures and says so.
#include <cmath>
#include <cstdlib>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "input/pick.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "state/toolstate.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/undostate.h"
#include "tools/edit/pick_act.h"

namespace {

bool CornerCommand() {
    switch (EditCommand) {
        case ecTrim:
        case ecButtJoint:
        case ecSquareChamfer:
        case ecConcaveChamfer:
        case ecRoundChamfer: return true;
        default: return false;
    }
}

// The corner commands cannot work on an edge of a closed figure: such a pick
// is void.
void RefuseFigureEdges(PickHits& hits, uint8_t slot) {
    if (hits.counter == 0 || !CornerCommand()) return;
    for (TDrawEntity* e : hits.marked) {
        if (e->DrawState != hits.counter || !PickEligible(*e, slot) || e->PolyIndex == 0) continue;
        e->DrawState = 0;
        hits.counter = 0;
        return;
    }
}

// A pasted picture is picked by its border, within the tolerance of it.
bool BorderHit(const TBitmapItem& b, int X, int Y) {
    const ScreenTransform screen(GroupScale[b.Group & 15]);
    const long double left = std::min(screen.X(b.X1), screen.X(b.X2)), right = std::max(screen.X(b.X1), screen.X(b.X2));
    const long double top = std::min(screen.Y(b.Y1), screen.Y(b.Y2)), bottom = std::max(screen.Y(b.Y1), screen.Y(b.Y2));
    const long double sp = SnapPixelsWorking;
    return (Y >= top && Y <= bottom && (std::fabs(X - left) < sp || std::fabs(X - right) < sp)) ||
           (X >= left && X <= right && (std::fabs(Y - top) < sp || std::fabs(Y - bottom) < sp));
}

// Nothing was hit: the work tags and marks of the entities are cleared, the
// pictures are tried, and the command says it found nothing.
void MissedPick(const PickHits& hits, const ToolEvent& event, uint8_t slot) {
    for (TDrawEntity* e : hits.touchedOnMiss) {
        if (WorkTagged(*e)) e->Text.clear();
        if (!hits.keepMarks) e->WorkMark = 0;
    }
    PickHit = 0;
    if (SelectionFilter == 1 || SelectionFilter == 4) {
        for (TBitmapItem& b : BitmapsOf(DrawingBitmaps[slot])) {
            if (!EntityLive(b.Step, slot) || b.TileMode != 0 || !BorderHit(b, event.x, event.y)) continue;
            b.Picked = 1;
            b.EditMark = 2;
            PickHit = 1;
        }
    }
    StatusWarning = 1;
    if (EditCommand == ecTrim) SetStatusText("トリムはできません。");
    else if (CornerCommand()) SetStatusText("面取はできません。");
    else SetStatusText("対象線を検出できません。");
    ToolBusyFlag = 0;
    SelectionClickPending = 0;
}

}  // namespace

ReleaseFlow RunEditPick(DrawingWindowBase& window, const ToolEvent& event, PickOutcome& pick) {
    pick = PickOutcome{};
    // The drag from the base point, in the turned axes the windows select by.
    const long double angle = Is3DView ? 0 : BaseCoordAngle * DegreesToRadians;
    const long double c = std::cos(angle), s = std::sin(angle);
    const long double dx = event.x - (long double)BasePointX, dy = event.y - (long double)BasePointY;
    pick.dx = float(c * dx - s * dy);
    pick.dy = float(s * dx + c * dy);
    CommandUndoDone = 1;

    pick.clickPick = SelectionClickPending && std::abs(event.x - PressPoint.x) <= 3 &&
                     std::abs(event.y - PressPoint.y) <= 3 && EditCommand != ecEnvelope;
    if (!pick.clickPick) return ReleaseFlow::Continue;

    const uint8_t slot = CurrentDrawing;
    static PickHits hits;   // kept to reuse its room from click to click
    FindPickedEntities(event.x, event.y, hits);
    RefuseFigureEdges(hits, slot);
    pick.counter = hits.counter;
    pick.footX = hits.footX, pick.footY = hits.footY;
    if (hits.counter == 0) {
        MissedPick(hits, event, slot);
        return ReleaseFlow::Continue;
    }
    for (TDrawEntity* e : hits.marked) {
        if (e->DrawState != hits.counter || !PickEligible(*e, slot)) continue;
        if (EditCommand == ecPickEntity && !Is3DView &&
            (e->Kind == ekLine || e->Kind == ekDimension || e->Kind == ekFilledEdge))
            return PickAndActOnLine(window, event, *e, pick);
        if (ReactToPick(window, event, *e, pick) == ReleaseFlow::End) return ReleaseFlow::End;
    }
    return ReleaseFlow::Continue;
}
