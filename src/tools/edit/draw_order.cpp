// The draw order of the picked figures, once their picks are done: a right
// press brings them to the front (made again at the end of the list, drawn
// last), a left press sends them to the back (made again at its head, drawn
// first). The originals go in place and the new ones come in one generation,
// with the fill pictures of the last figure's generation and the picked
// pictures, so that one undo takes the change back whole.
#include <vector>
#include "input/rightpress.h"
#include "render/renderstate.h"
#include "render/selected.h"
#include "state/drawingwindow.h"
#include "state/mainwindow.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "tools/edit/picked_edit.h"

namespace {

// The figure as it is made again: its own colour, no marks, no fill number.
TDrawEntity madeAgain(const TDrawEntity& e, int32_t step, bool toFront) {
    TDrawEntity r = e;
    DeselectEntity(r);
    r.WorkMark = 0;
    r.DrawState = toFront ? -1 : 0;
    r.Step = step;
    r.FillNo = 0;
    return r;
}

// The fill pictures of the last figure's generation follow it; picked
// pictures are made again at the end of their list, sharing their picture.
void movePictures(TInPlaceEdit& edit, uint8_t d, int32_t lastStep) {
    std::vector<TBitmapItem*> items;
    for (TBitmapItem& b : BitmapsOf(DrawingBitmaps[d]))
        if (b.Step > 0) items.push_back(&b);
    for (TBitmapItem* b : items) {
        if (b->TileMode != 0 && b->Step == lastStep) {
            KeepStateBefore(edit, *b);
            b->Step = edit.Generation;
        } else if (b->Picked == 1 && b->TileMode == 0) {
            TBitmapItem copy = *b;
            copy.Step = edit.Generation;
            copy.Picked = 0;
            copy.EditMark = 2;
            KeepStateBefore(edit, *b);
            TBitmapItem::Init(b, TBitmapItem{});
            DrawingBitmaps[d]->Add(TBitmapItem::Init(nullptr, copy));
        } else if (b->Picked == 1) {
            b->Picked = 0;
        }
    }
}

bool anyPictureFigure(uint8_t d) {
    for (const TBitmapItem& b : BitmapsOf(DrawingBitmaps[d]))
        if (EntityLive(b.Step, d) && b.Picked == 1 && b.TileMode == 0) return true;
    return false;
}

}  // namespace

void FinishDrawOrder(DrawingWindowBase& w, Qt::MouseButton button) {
    const bool toFront = button == Qt::RightButton;
    const uint8_t d = CurrentDrawing;
    SetStatusText("");
    // The command starts over with a new pick.
    EditCommand = ecFaceOrder;
    EditCommand2 = ecNone;
    if (d < 1 || d > MaxDrawings || !DrawingEntities[d]) return;
    const std::vector<TDrawEntity*> picked = LivePickedEntities(d);
    // Nothing picked: nothing changes and no generation is booked.
    if (picked.empty() && !anyPictureFigure(d)) return;
    w.ImageErase();
    TInPlaceEdit& edit = BeginInPlaceEdit(ecFaceOrder);
    std::vector<TDrawEntity> made;
    made.reserve(picked.size());
    int32_t lastStep = 0;
    for (const TDrawEntity* e : picked) {
        made.push_back(madeAgain(*e, edit.Generation, toFront));
        lastStep = e->Step;
    }
    RetireInPlace(edit, picked);
    if (toFront) {
        for (const TDrawEntity& r : made) AddRecord(r);
    } else {
        // Pushed in front from the last, so that they keep their order at the head.
        for (auto r = made.rbegin(); r != made.rend(); ++r) AddRecord(*r, true);
    }
    if (DrawingBitmaps[d]) movePictures(edit, d, lastStep);
    w.ImageDraw2();
    if (toFront) return;
    // What lies under the others is only shown by drawing the whole view again.
    ViewRebuild = 1;
    w.Image1Paint();
}
