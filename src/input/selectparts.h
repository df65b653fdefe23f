// The selection of the edit commands after a pick (pointer/release_select.cpp
// runs them): what a click pick does to whole shapes and to the command's
// next phase (select_phases.cpp), and the selection by window
// (select_window.cpp). The blocks of later commands are called at their
// places and do nothing until those commands come (select_hooks.cpp).
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "input/releaseparts.h"
#include "platform/canvas.h"
#include "render/renderstate.h"
#include "render/selected.h"
#include "store/drawings.h"
#include "store/entities.h"


// A click pick: whole shapes, booking, macro lines, the next phase.
ReleaseFlow RunClickSelection(DrawingWindowBase& window, const ToolEvent& event, const PickOutcome& pick);
// The end of a selection drag: refusals, fence, the window modes.
ReleaseFlow RunWindowSelection(DrawingWindowBase& window, const ToolEvent& event, const PickOutcome& pick);
// The command's next phase after a booked click pick.
ReleaseFlow RunNextPhase(DrawingWindowBase& window, const ToolEvent& event);
// Every selection release ends here: the release goes on to the carry-outs.
ReleaseFlow EndSelectionRelease(DrawingWindowBase& window, const ToolEvent& event);

// Selected as a member of a picked shape: the entity's generation is also
// kept in WorkMark (texts excepted). Its Step stays: a selection changes no
// generation that a later undo could see.
void SelectShapeMember(TDrawEntity& e);
// The commands whose pick always takes whole shapes. Their selected
// entities hold an earlier generation in WorkMark, never a first-pick mark,
// so the mark keeps none of them from being deselected.
bool WholeShapeCommand();
// A selected entity that a click leaves selected for its work mark: the
// first pick of a two-pick command.
inline bool WorkMarkKeepsSelected(const TDrawEntity& e) { return e.WorkMark != 0 && !WholeShapeCommand(); }
// On a shown layer of a shown group, neither of them display-only.
inline bool OnEditableLayer(const TDrawEntity& e, uint8_t slot) {
    const uint8_t g = e.Group & 15, l = e.Layer & 15;
    return GroupVisible[slot][g] == 1 && GroupReadOnly[slot][g] == 0 && LayerVisible[slot][g][l] == 1 &&
           LayerReadOnly[slot][g][l] == 0;
}

// A work list emptied: its records freed, a new list in its place.
void EmptyBuffer(TDList*& buffer);

// The corners of a selection window from the base point to the far corner,
// its sides along the base angle (degrees) of the drawing.
std::vector<TPoint> SelectionWindowCorners(float baseX, float baseY, TPoint far, float angle);
// The selection window as the pointer move draws it and the release takes
// it away (input/select_preview.cpp): from the base point (pixels) to the far
// corner, an upright rectangle, or in 2D with a base angle the rectangle
// turned by it. Drawn with the pen of SetGreyPreviewPen.
void DrawSelectionWindow(TCanvas& canvas, float baseX, float baseY, TPoint far);

// The commands that always select or deselect whole shapes by window.
bool ShapeCommandForWindows(int32_t command);

// The prompt of a selecting command once something was selected by window,
// empty when it writes none (rows tested in order, the last match stays).
// `inside`: the window was a 範内 window; `count`: what it selected.
std::string WindowSelectionPrompt(bool inside, int32_t count);

// The macro memo's statements of one shape (they begin "<shape>:") are
// coloured red, and the memo takes the focus.
void MarkMacroLinesOfShape(DrawingWindowBase& window, int32_t shapeNo);

// Blocks of later commands, called where the selection hands over to them.
// The pass of trim, corner join, chamfers and text join after a click pick.
ReleaseFlow RunTrimJoinPass(DrawingWindowBase& window, const ToolEvent& event, const PickOutcome& pick);
// The second pick of a corner join, and of a chamfer.
ReleaseFlow CompleteCornerJoin(DrawingWindowBase& window, const ToolEvent& event);
ReleaseFlow CompleteChamfer(DrawingWindowBase& window, const ToolEvent& event);
// The second line of the centre-line command.
ReleaseFlow RunCentreLineOfPicks(DrawingWindowBase& window, const ToolEvent& event);
// A drag in line-select mode, or any drag of the cut-line command.
ReleaseFlow RunFenceSelection(DrawingWindowBase& window, const ToolEvent& event);
// The envelope command's drag to the lower right; it ends the release.
ReleaseFlow RunEnvelope(DrawingWindowBase& window, const ToolEvent& event);
// The cut-out window (a drag to the upper right).
ReleaseFlow RunCutOutWindow(DrawingWindowBase& window, const ToolEvent& event);
// A drag that takes no window mode at all.
ReleaseFlow RefuseDragWithoutMode(DrawingWindowBase& window, const ToolEvent& event);
