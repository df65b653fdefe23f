// Where an edit drag ends at its release: the snapped point that replaces
// the pointer, and the offset typed into the X= and Y= boxes of the
// coordinate band that the carry-outs take instead of the pointer's way.
#pragma once

class TMDIChild;

struct TypedEditOffset {
    bool given = false;   // a typed point waits or a box holds text
    float x = 0, y = 0;   // drawing units of the current group, y downward
};

// The boxes' values through the calculator (an empty box is 0), the Y value
// negated since the user's y counts upward, the pair turned by the negative
// base angle; the boxes are emptied and the typed point is taken. False when
// a box holds no number: the boxes are emptied, "数値入力エラー" is shown and
// nothing else changes, so that the command waits for another release.
bool ReadTypedEditOffset(TMDIChild& window, TypedEditOffset& offset);

// A snapped later point replaces the destination (client pixels): as it is,
// or with the orthogonal snap its foot on the line from the base point
// through the destination (upright: the base's x; level: the base's y). The
// snap is used up and acknowledged; false when there was none.
bool TakeSnappedDestination(float baseX, float baseY, float& destX, float& destY);
