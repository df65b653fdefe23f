// What an entity's selection is: the pick colour in place of its own, kept
// in SavedColour until it is deselected.
#pragma once
#include <cstdint>
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"

// Selecting and deselecting one entity; a point shows it in its fill colour.
void SelectEntity(TDrawEntity& e);
void DeselectEntity(TDrawEntity& e);
// Deselecting a record the screen shows picked: the pick colour goes with the
// record's box, as its own colour laid in mask mode over it would darken it.
void DeselectOnScreen(TDrawEntity& e);
// Every live selected entity of drawing d deselected; how many there were.
int32_t DeselectAll(uint8_t d);
// Drawing d has a live selected entity or a picked picture.
bool AnythingSelected(uint8_t d);
inline bool IsSelected(const TDrawEntity& e) { return e.Colour == PickColour; }
// The colour an entity has of its own, picked or not.
inline TColor OwnColour(const TDrawEntity& e) { return IsSelected(e) ? e.SavedColour : e.Colour; }
// DeselectAll's step on one record: true when e was live and selected.
inline bool DeselectIfSelected(TDrawEntity& e, uint8_t d) {
    if (!IsSelected(e) || !EntityLive(e.Step, d)) return false;
    DeselectEntity(e);
    return true;
}
