// Text join: the first text picked is marked, and when the second is picked
// the first one's characters go before or after its own and the first text
// leaves the drawing. The first text stays in the drawing until then, so a
// join given up loses nothing. One join is one undo step.
#include "state/editstate.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/inplace_edits.h"
#include "tools/edit/corner.h"
#include "state/drawingwindow.h"

namespace {

bool isText(const TDrawEntity& e) { return e.Kind == ekText || e.Kind == ekOldText; }

}  // namespace

ReleaseFlow RunTextJoinPass(DrawingWindowBase& w, uint8_t d) {
    if (TextJoinStep == 1) {
        // The text just picked is the first; a first text given back earlier is not.
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
            if (!EntityLive(e.Step, d) || !isText(e)) continue;
            if (!IsSelected(e)) {
                if (e.WorkMark == 1) e.WorkMark = 0;
            } else if (e.WorkMark == 0) {
                e.WorkMark = 1;
            }
        }
        return ReleaseFlow::Continue;
    }
    if (TextJoinStep != 2 && TextJoinStep != 3) return ReleaseFlow::Continue;
    TDrawEntity *first = nullptr, *second = nullptr;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!EntityLive(e.Step, d) || !isText(e) || !IsSelected(e)) continue;
        if (e.WorkMark == 1) first = &e;
        else second = &e;
    }
    if (!first || !second) return ReleaseFlow::Continue;
    w.ImageErase();
    TInPlaceEdit& edit = BeginInPlaceEdit(ecJoinTexts);
    KeepStateBefore(edit, *first);
    KeepStateBefore(edit, *second);
    second->Text = TextJoinStep == 2 ? second->Text + first->Text : first->Text + second->Text;
    RestorePicked(*second);
    second->Step = edit.Generation;
    RestorePicked(*first);
    first->Step = -1;
    return ReleaseFlow::Continue;
}
