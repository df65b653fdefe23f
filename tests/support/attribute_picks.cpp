/*
 * Brings a drawing window into the state of a started change-attributes command with entities
 * picked, by calling the tool and selection functions directly instead of sending clicks to the
 * window.
 */
#include "support/attribute_picks.h"
#include "input/selectparts.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "window/mdichild.h"

void PickForAttributeChange(TMDIChild* w, uint8_t d, std::initializer_list<TDrawEntity*> picked) {
    w->ImageDraw2();
    StartTool(EditCommandStart(ecChangeAttributes));
    w->Image1MouseMove({}, 5, 5);
    for (TDrawEntity* e : picked) SelectEntity(*e);
    ++DrawingStep[d];
    ToolBusyFlag = 1;
    w->ImageDraw2();   // the picks shown as the clicks show them
}
