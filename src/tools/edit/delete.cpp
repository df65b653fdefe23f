// Delete of a confirmed selection. The entities stay in their list as dead
// records (kind 0, generation 0), neither drawn nor saved; their copies in
// CopyBuffer carry the delete's generation and the deleted pictures wait in
// the held picture list, so that one undo brings both back.
#include "input/pressstate.h"
#include "input/selectparts.h"
#include "input/toolstate.h"
#include "render/erase.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/edit/copies.h"
#include "tools/edit/handover.h"
#include "window/mdichild.h"
#include "window/requests.h"
#include "window/undo.h"

namespace {

void deleteSelection(TMDIChild& w, uint8_t d) {
    KeepPickedPicturesForUndo(d);
    // The records in hand spare a large drawing two more walks.
    std::vector<TDrawEntity*> going;
    const int32_t copies = KeepSelectionForUndo(d, UndoCopyMarks::AsTheyAre, &going);
    const int32_t step = BeginDrawingOperation();
    for (TFigureEntity& c : RecordsOf<TFigureEntity>(CopyBuffer)) c.Step = step;
    ImageEraseRecords(w, going);
    SelectionStepTaken = 0;
    for (TDrawEntity* e : going) TDrawEntity::Init(e, TDrawEntity{});
    int32_t pictures = 0;
    for (TBitmapItem& b : BitmapsOf(DrawingBitmaps[d])) {
        if (b.Picked != 1) continue;
        TBitmapItem empty;
        empty.Step = -1;
        TBitmapItem::Init(&b, empty);
        ++pictures;
    }
    // Pictures alone are taken back by the command's own undo too.
    if (copies > 0 || pictures > 0) CommandUndoDone = 0;
    if (!OleFramePickedForDelete) return;
    OleFramePickedForDelete = 0;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (e.Kind == ekOleFrame && e.Step > 0) e.Step = -1;
    if (w.OleContainer1) w.OleContainer1->hide();
    ViewRebuild = 1;
    w.Image1Paint();
}

}  // namespace

ReleaseFlow DeleteCarryOut(TMDIChild& w, const ToolEvent& e) {
    if (ToolMode != tmEditCommand || EditCommand != ecDelete || !SelectionDone || e.button != Qt::RightButton)
        return ReleaseFlow::Continue;
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > MaxDrawings || !DrawingEntities[d]) return ReleaseFlow::Continue;
    // The selection ends and the drawing is shown again even when the delete fails part-way.
    auto finish = [&w] {
        SelectionDone = ToolBusyFlag = 0;
        w.ImageDraw2();
    };
    try {
        deleteSelection(w, d);
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return ReleaseFlow::End;
}
