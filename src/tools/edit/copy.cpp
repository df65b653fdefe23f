// The parallel copy at its destination: copies of the selection as it was at
// the commit, in a row or as an array, each source shape a new shape, all
// under new generations; a continuous copy waits for the next destination.
#include <algorithm>
#include <vector>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/editstate.h"
#include "store/entities.h"
#include "input/releaseparts.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "state/editoption_settings.h"
#include "platform/paintbox.h"
#include "render/erase.h"
#include "render/fills.h"
#include "store/drawings.h"
#include "tools/edit/copies.h"
#include "tools/edit/movedrag.h"
#include "tools/edit/placement.h"
#include "tools/edit/transform.h"
#include "state/drawingwindow.h"

namespace {

constexpr TColor CopySourceMark = TColor(-1);

bool copiedKind(uint8_t kind) {
    switch (kind) {
        case ekLine:
        case ekCircle:
        case ekPoint:
        case ekDimension:
        case ekFilledEdge:
        case ekFilledCircle:
        case ekText: return true;
        default: return CurveKind(kind);
    }
}

}  // namespace

TDrawEntity EntityFromHeld(const TFigureEntity& r) {
    // A copy starts unmarked, of no generation and no shape; its caller stamps it.
    TDrawEntity e = EntityFromFigure(r);
    e.WorkMark = e.Step = e.ShapeNo = 0;
    return e;
}

namespace {

// One copy of the held selection displaced by `by`; each source shape
// becomes a shape of its own. The new records join `made`.
void copyOnce(uint8_t d, Displacement by, int index, long double zBox, std::vector<TDrawEntity*>& made) {
    const int32_t step = DrawingStep[d];
    RecordPlacer placer(by, ScaleTextOnCopy, true);
    bool first = true;
    int32_t lastShape = 0;
    for (const TFigureEntity& r : RecordsOf<TFigureEntity>(CopyBuffer)) {
        if (r.Step <= 0 || !copiedKind(r.Kind)) continue;
        if (!first && r.ShapeNo != lastShape && !Is3DView) ++DrawingShapeCounter[d];
        first = false;
        lastShape = r.ShapeNo;
        TDrawEntity e = EntityFromHeld(r);
        if (Is3DView) PlaceRecord3D(e, index, zBox);
        else placer.place(e);
        e.WorkMark = 0;
        e.DrawState = -1;
        e.Step = step;
        e.ShapeNo = DrawingShapeCounter[d];
        GiveCopyItsOwnFillPicture(d, e, step);
        EntityTemplate = e;
        if (TDrawEntity* copy = AddEntityFromTemplate(0)) made.push_back(copy);
    }
    for (TBitmapItem& b : BitmapsOf(DrawingBitmaps[d])) {
        // Only what was there before this copy; the walk reaches what it adds.
        if (b.Picked != 1 || b.TileMode != 0 || b.Step == step || !EntityLive(b.Step, d)) continue;
        const long double s = GroupScale[b.Group & 15];
        TBitmapItem* copy = TBitmapItem::Init(nullptr, b);
        copy->X1 = CheckedFloat(b.X1 + by.x / s), copy->Y1 = CheckedFloat(b.Y1 + by.y / s);
        copy->X2 = CheckedFloat(b.X2 + by.x / s), copy->Y2 = CheckedFloat(b.Y2 + by.y / s);
        copy->Step = step;
        copy->Picked = 0;
        copy->EditMark = 2;
        DrawingBitmaps[d]->Add(copy);
    }
}

Displacement times(Displacement v, long double i, long double j) { return {v.x * i, v.y * j}; }

}  // namespace

ReleaseFlow CopyCarryOut(DrawingWindowBase& w, const ToolEvent& e, const MoveTarget& t, long double zBox) {
    const uint8_t d = CurrentDrawing;
    SetStatusText("複写要素を選択してください。");
    w.ImageErase();
    RetireCutOutPieces(w, d);
    w.ImageDraw2();
    ++DrawingStep[d];
    std::vector<TDrawEntity*> made;
    if (ArrayCopy) {
        for (int i = 0; i < ArrayCountX; ++i) {
            ++DrawingShapeCounter[d];
            for (int j = 0; j < ArrayCountY; ++j) {
                if (i == 0 && j == 0) continue;
                ++DrawingShapeCounter[d];
                copyOnce(d, times(t.offset, i, j), std::max(i, j), zBox, made);
            }
        }
    } else {
        for (int i = 1; i <= RepeatCount; ++i) {
            ++DrawingStep[d];
            ++DrawingShapeCounter[d];
            copyOnce(d, times(t.offset, i, i), i, zBox, made);
        }
    }
    // A copied face's pictures, made where its source's are, go onto the
    // copy even on a hidden layer.
    PlaceEditedFigurePictures(made);
    // The newest copies keep nothing; the sources and older copies are marked
    // as copied from, for undo.
    RecordPickedDamage(w, d);
    for (TDrawEntity& ent : EntitiesOf(DrawingEntities[d])) {
        if (!EntityLive(ent.Step, d) || !IsSelected(ent)) continue;
        ent.WorkMark = 0;
        ent.Colour = ent.SavedColour;
        ent.SavedColour = ent.Step == DrawingStep[d] ? 0 : CopySourceMark;
        ent.DrawState = -1;
    }
    const bool next = ContinuousCopyActive && e.button == Qt::LeftButton;
    if (!next) {
        ClearBaseMark(*w.image1->Canvas());
        EditPicked = SelectionDone = ToolBusyFlag = FirstPointTaken = ContinuousCopyActive = 0;
    }
    FinishPickedPictures(w, d);
    // The next copy's preview over what was drawn, for the next move to take away.
    if (next) RedrawMoveDrag(*w.image1->Canvas());
    return ReleaseFlow::End;
}
