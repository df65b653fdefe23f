// The selection after the pick of an edit command: a click pick widens to
// whole shapes and moves the command on; any other release ends a
// selection drag. What an entity's selection is lives here too.
#include <string>
#include "state/editstate.h"
#include "state/pressstate.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "window/macromemo.h"
#include "state/drawingwindow.h"

namespace {
constexpr TColor GreyPointFill = 0x808080;
}  // namespace

ReleaseFlow RunEditSelection(DrawingWindowBase& window, const ToolEvent& event, const PickOutcome& pick) {
    if (pick.clickPick) return RunClickSelection(window, event, pick);
    return RunWindowSelection(window, event, pick);
}

ReleaseFlow EndSelectionRelease(DrawingWindowBase& window, const ToolEvent& event) {
    PressPoint = TPoint{event.x, event.y};
    ToolBusyFlag = 0;
    SelectionStepTaken = 1;
    PickHit = 0;
    window.ImageDraw2();
    return ReleaseFlow::Continue;
}

void SelectEntity(TDrawEntity& e) {
    e.SavedColour = e.Colour;
    e.Colour = PickColour;
    e.DrawState = -1;
    if (e.Kind == ekPoint) e.FillColour = int32_t(PickColour);
}

void DeselectEntity(TDrawEntity& e) {
    e.Colour = e.SavedColour;
    e.SavedColour = 0;
    e.DrawState = -1;
    if (e.Kind == ekPoint) e.FillColour = int32_t(GreyPointFill);
}

int32_t DeselectAll(uint8_t d) {
    int32_t count = 0;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) count += DeselectIfSelected(e, d);
    return count;
}

bool AnythingSelected(uint8_t d) {
    if (d < 1 || d > BatchSlot) return false;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d) && IsSelected(e)) return true;
    for (const TBitmapItem& b : BitmapsOf(DrawingBitmaps[d]))
        if (EntityLive(b.Step, d) && b.Picked == 1) return true;
    return false;
}

void SelectShapeMember(TDrawEntity& e) {
    SelectEntity(e);
    if (e.Kind != ekText) e.WorkMark = e.Step;
}

void EmptyBuffer(TDList*& buffer) {
    FreeFigureList(buffer);
    buffer = TDList::Init();
}

void MarkMacroLinesOfShape(DrawingWindowBase& window, int32_t shapeNo) {
    if (window.MacroMemo) MarkMacroMemoLines(*window.MacroMemo, std::to_string(shapeNo) + ":", 0x0000FF);
}
