// Delete of a confirmed selection. The entities stay in their list as dead
// records (kind 0, generation 0), neither drawn nor saved; the delete keeps
// their whole records before and after, so that undo brings them back in
// place and in their own generations, and redo deletes them again.
#include "state/pressstate.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "render/erase.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "tools/edit/copies.h"
#include "tools/edit/handover.h"
#include <QWidget>
#include "state/drawingwindow.h"
#include "state/requests.h"
#include "state/undostate.h"

namespace {

void deleteSelection(DrawingWindowBase& w, uint8_t d) {
    KeepPickedPicturesForUndo(d);
    // The records in hand spare a large drawing two more walks.
    std::vector<TDrawEntity*> going;
    const int32_t copies = KeepSelectionForUndo(d, UndoCopyMarks::AsTheyAre, &going);
    std::vector<TBitmapItem*> pictures;
    for (TBitmapItem& b : BitmapsOf(DrawingBitmaps[d]))
        if (b.Picked == 1) pictures.push_back(&b);
    SelectionStepTaken = 0;
    // Nothing selected: nothing is deleted and no generation is booked.
    if (copies == 0 && pictures.empty() && !OleFramePickedForDelete) return;
    // The records stay where they are in their lists, so undo gives them
    // back in place, in their own generations.
    TInPlaceEdit& edit = BeginInPlaceEdit(ecDelete);
    const int32_t step = edit.Generation;
    for (TFigureEntity& c : RecordsOf<TFigureEntity>(CopyBuffer)) c.Step = step;
    ImageEraseRecords(w, going);
    KeepStatesBefore(edit, going);
    for (TDrawEntity* e : going) TDrawEntity::Init(e, TDrawEntity{});
    for (TBitmapItem* b : pictures) {
        KeepStateBefore(edit, *b);
        TBitmapItem empty;
        empty.Step = -1;
        TBitmapItem::Init(b, empty);
    }
    // Pictures alone are taken back by the command's own undo too.
    if (copies > 0 || !pictures.empty()) CommandUndoDone = 0;
    if (!OleFramePickedForDelete) return;
    OleFramePickedForDelete = 0;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (e.Kind == ekOleFrame && e.Step > 0) {
            KeepStateBefore(edit, e);
            e.Step = -1;
        }
    if (w.OleContainer1) w.OleContainer1->hide();
    ViewRebuild = 1;
    w.Image1Paint();
}

}  // namespace

ReleaseFlow DeleteCarryOut(DrawingWindowBase& w, const ToolEvent& e) {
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
