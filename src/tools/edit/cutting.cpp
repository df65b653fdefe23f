/*
 * Keeps a record's state before it is altered and adds new pieces, all under one edit begun on
 * demand. The generation from change() goes on to changed(), and piece() comes after that.
 */
#include "tools/edit/cutting.h"
#include "render/selected.h"

int32_t Cutting::begin() {
    if (!edit) edit = &BeginInPlaceEdit(command);
    return edit->Generation;
}

int32_t Cutting::change(TDrawEntity& e) {
    begin();
    KeepStateBefore(*edit, e);
    return edit->Generation;
}

void Cutting::changed(TDrawEntity& e, int32_t step) {
    if (IsSelected(e)) e.Colour = e.SavedColour, e.SavedColour = 0;
    e.Step = step;
}

TDrawEntity* Cutting::piece(const TDrawEntity& e, float x1, float y1, float x2, float y2, float z1, float z2) {
    // Fields not set below come from e, its colour included.
    EntityTemplate = e;
    EntityTemplate.DrawState = -1;
    EntityTemplate.Step = begin();
    EntityTemplate.ShapeNo = shape;
    EntityTemplate.X1 = x1, EntityTemplate.Y1 = y1, EntityTemplate.X2 = x2, EntityTemplate.Y2 = y2;
    EntityTemplate.Z1 = z1, EntityTemplate.Z2 = z2;
    TDrawEntity* made = AddEntityFromTemplate(e.WorkMark);
    if (made) drawn.push_back(made);
    return made;
}
