// A selection dragged from one drawing window into another: the drag leaves
// the source with the selection prepared by the release (CopyBuffer and the
// base point), and the receiving window makes new entities of the held
// records at the drop point, in its current group, under one generation. A
// move retires the originals only once the drop has landed, so a drag that
// ends nowhere loses nothing.
#include "paste/transfer.h"
#include "paste/drop_snap.h"
#include <QPointer>
#include "state/workingview.h"
#include "state/dragstate.h"
#include "state/editstate.h"
#include "input/releaseparts.h"
#include "input/selectparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "platform/paintbox.h"
#include "platform/transferdrag.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "tools/edit/transform.h"
#include "state/drawingwindow.h"

namespace {

QPointer<QWidget> landedIn;   // the drawing window the drag landed on
KEEP_START_WITH(landedIn, [] { landedIn = nullptr; });

bool transferCommand(int32_t command) { return command == ecMoveToDrawing || command == ecCopyToDrawing; }

// The window's drawing becomes the current one, with its view where the
// slot holds a sound one.
uint8_t selectDrawing(DrawingWindowBase& w) {
    const uint8_t d = w.SelectOwnDrawing();
    if (d == 0) return 0;
    if (DrawingScale[d] > 0 && DrawingPaperWidth[d] > 0 && DrawingPaperHeight[d] > 0) LoadDrawingView(d);
    GroupScale = DrawingGroupScales[d];
    return d;
}

// Retires the selection of the move's source as an operation of that
// drawing, so that its own undo brings the originals back. The generation.
int32_t retireOriginals(uint8_t source) {
    const uint8_t was = CurrentDrawing;
    CurrentDrawing = source;
    TInPlaceEdit& edit = BeginInPlaceEdit();
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[source])) {
        if (!EntityLive(e.Step, source) || !IsSelected(e)) continue;
        DeselectEntity(e);
        edit.Steps[&e] = {e.Step, -1};
        e.Step = -1;
    }
    CurrentDrawing = was;
    return edit.Generation;
}

// One entity of the drop from a held record, displaced so that the base
// point lands on (wx, wy); stored lengths are never rescaled.
void placeHeld(const TFigureEntity& held, uint8_t t, int32_t step, long double wx, long double wy) {
    TDrawEntity e = EntityFromFigure(held);
    e.Group = DrawingCurrentGroup[t];
    e.Colour = held.SavedColour;
    e.SavedColour = 0;
    e.DrawState = -1;
    e.Step = step;
    e.FillNo = 0;
    // The edges of one closed figure share the shape number of its first edge.
    if (held.PolyIndex == 0 || held.PolyIndex == -1) ++DrawingShapeCounter[t];
    e.ShapeNo = DrawingShapeCounter[t];
    auto shift = [&](float& x, float& y, float&) {
        x = CheckedFloat(x - MoveBaseX + wx);
        y = CheckedFloat(y - MoveBaseY + wy);
    };
    if (CurveKind(held.Kind)) shift(e.X1, e.Y1, e.Z1);
    else ForEachEnd(e, shift);
    EntityTemplate = e;
    AddEntityFromTemplate(0);
}

}  // namespace

bool UndoesLastDrop(uint8_t d) { return DropTransferDone && d == DropSlot && DrawingStep[d] == DropStep; }

void DrawingWindowBase::Image1StartDrag() {
    const uint8_t d = selectDrawing(*this);
    TransferSource = d;
    TransferCommand = EditCommand;
    TransferLanded = 0;
    landedIn = nullptr;
    SelectionClickPending = SelectionDone = EditPicked = ToolBusyFlag = 0;
    if (d == 0 || TransferCommand != ecCopyToDrawing) return;
    // The copy's sources show their own colours again at once.
    ImageErase();
    DeselectAll(d);
    ImageDraw2();
}

void DrawingWindowBase::Image1DragDrop(int X, int Y) {
    if (!transferCommand(TransferCommand)) return;
    const uint8_t t = selectDrawing(*this);
    if (t == 0 || !DrawingEntities[t]) return;
    const uint8_t source = TransferSource;
    const bool move = TransferCommand == ecMoveToDrawing && source >= 1 && source <= MaxDrawings &&
                      DrawingEntities[source];
    float px, py;
    SnapDropPoint(t, float(X), float(Y), px, py);
    SnapHitNext = 0;
    const long double s = GroupScale[DrawingCurrentGroup[t] & 15];
    const long double wx = PixelToDrawingX(px, s), wy = PixelToDrawingY(py, s);

    if (move && source == t) ImageErase();
    int32_t step = move ? retireOriginals(source) : 0;
    // Into another drawing the drop is a generation of its own.
    if (!move || source != t) step = BeginDrawingOperation();
    for (const TFigureEntity& held : RecordsOf<TFigureEntity>(CopyBuffer))
        if (held.Step > 0) placeHeld(held, t, step, wx, wy);
    DrawingModified[t] = 1;
    DropTransferDone = 1;
    DropSlot = t;
    DropStep = step;
    TransferLanded = 1;
    landedIn = Widget();
    ImageDraw2();
}

void DrawingWindowBase::Image1EndDrag() {
    SetTransferDragAutomatic(image1, false);
    const bool move = TransferCommand == ecMoveToDrawing;
    TransferCommand = 0;
    const uint8_t d = selectDrawing(*this);
    if (d != 0 && move) {
        if (!TransferLanded) {
            // Dropped nowhere: the selection stays, unpicked, where it was.
            ImageErase();
            DeselectAll(d);
            ImageDraw2();
        } else if (landedIn != Widget()) {
            FullRepaintNow();   // the originals have gone from this drawing
        }
    }
    // The drawing the user dropped into stays the current one.
    if (landedIn && landedIn != Widget())
        if (auto* target = dynamic_cast<DrawingWindowBase*>(landedIn.data())) selectDrawing(*target);
}

void InstallTransferHandlers(DrawingWindowBase& w) {
    // Drag mode outlives a change of command; only the transfer commands drag.
    auto start = [&w] {
        if (!transferCommand(EditCommand)) return false;
        w.Image1StartDrag();
        return true;
    };
    InstallTransferDrag(w.image1,
                        {start, [&w](int x, int y) { w.Image1DragDrop(x, y); }, [&w] { w.Image1EndDrag(); }});
}
