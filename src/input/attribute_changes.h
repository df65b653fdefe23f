// The pending changes of the change-attributes command: every palette and
// dialog that records one goes through MarkPendingChange, which tests the
// picked entities, names the change and lists all of them in the prompt.
// The chosen line and fill colours wait here by record, not in the records,
// so that a full repaint in between cannot wipe them.
#pragma once
#include <cstdint>
#include <unordered_map>
#include "platform/programstate.h"
#include "platform/tcolor.h"
#include "render/renderstate.h"
#include "render/selected.h"
#include "state/editstate.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/entities.h"

inline std::unordered_map<const TDrawEntity*, TColor> PendingLineColours, PendingFillColours;
KEEP_START_VALUE(PendingLineColours, PendingFillColours);

// The pending changes named in slot order, then the confirmation hint, in status panel 1.
void ShowPendingAttrPrompt();
// Names the change in its slot and shows the prompt.
void NameChangedAttribute(int slot, const char* name);
// Every marker, slot and pending colour back to nothing pending.
void ClearPendingAttributes();

// Marks a pending change of the picked live entities of the active drawing
// that `accepts` takes: `mark` runs for each of them; when there was one the
// slot is named (a null name leaves the slots as they are) and the prompt
// shown. Nothing accepted changes nothing.
template <class Accepts, class Mark>
bool MarkPendingChange(int slot, const char* name, Accepts accepts, Mark mark) {
    if (EditCommand != 23) return false;
    const uint8_t d = uint8_t(CurrentDrawing);
    bool any = false;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!IsSelected(e) || !EntityLive(e.Step, d) || !accepts(e)) continue;
        mark(e);
        any = true;
    }
    if (any && name) NameChangedAttribute(slot, name);
    return any;
}
// A dialog's change, which carries its value itself: its marker set and its
// slot named, without a test of the picked entities. Outside the command nothing.
bool MarkDialogChange(int slot, const char* name, uint8_t& marker);
// The dialog's change taken back: marker and slot cleared, the prompt
// rewritten from what stays pending.
void WithdrawDialogChange(int slot, uint8_t& marker);

// The writers of the property palette and the colour palette.
inline constexpr TColor NoLineColour = 0x1FFFFFFF;
// Line type from the line-type box: code 1..5, 13 auxiliary, 6 transparent.
bool MarkLineTypeChange(int32_t code);
bool MarkLineWidthChange(int32_t width);
// Pen colour: a text with a fill takes it into its picture item at the confirmation.
bool MarkLineColourChange(TColor c);
bool MarkFillColourChange(TColor c);
