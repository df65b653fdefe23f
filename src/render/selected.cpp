/*
 * Marks entities as picked by swapping their colour, and undoes it singly or for a whole drawing.
 * Both DeselectOnScreen and DeselectAll restore the colour through DeselectEntity.
 */
#include "render/selected.h"
#include "render/damage.h"
#include "store/place_index.h"

void SelectEntity(TDrawEntity& e) {
    // Saved before the overwrite; a second call on a selected entity would save PickColour as its
    // own.
    e.SavedColour = e.Colour;
    e.Colour = PickColour;
    e.DrawState = -1;
}

void DeselectEntity(TDrawEntity& e) {
    NotePickGoing(e);
    e.Colour = e.SavedColour;
    e.SavedColour = 0;
    e.DrawState = -1;
}

void DeselectOnScreen(TDrawEntity& e) {
    RecordEntityDamage(e);
    DeselectEntity(e);
}

int32_t DeselectAll(uint8_t d) {
    int32_t count = 0;
    for (TDrawEntity* e : NotedEntitiesOf(d)) count += DeselectIfSelected(*e, d);
    return count;
}

bool AnythingSelected(uint8_t d) {
    if (d < 1 || d > BatchSlot) return false;
    for (const TDrawEntity* e : NotedEntitiesOf(d))
        if (EntityLive(e->Step, d) && IsSelected(*e)) return true;
    for (const TBitmapItem& b : BitmapsOf(DrawingBitmaps[d]))
        if (EntityLive(b.Step, d) && b.Picked == 1) return true;
    return false;
}
