// Where the move and the parallel copy put an entity: the destination the
// release gives (a typed offset, a snapped point or the pointer), the
// displacement in the units of each layer group, and the one change of a
// record that both make.
#pragma once
#include <cstdint>
#include "store/entities.h"

class DrawingWindowBase;
struct ToolEvent;

// A displacement of the drawing; in a group of scale s it is (x, y) / s.
struct Displacement {
    long double x = 0, y = 0;
};

struct MoveTarget {
    bool typed = false;
    Displacement offset;           // base point to destination
    float destX = 0, destY = 0;    // the destination pixel
};

// The typed offset of the X= and Y= boxes (the Y value counting upward),
// turned by the base angle, when one is typed; the boxes are emptied.
// EConvertError when a box holds no number: nothing is emptied then.
bool ReadTypedOffset(DrawingWindowBase& window, Displacement& offset);
// The destination of the release: the typed offset, else a snapped point
// (on the line of the orthogonal constraint when it is on), else the
// pointer as the drag constrained it.
MoveTarget TakeMoveTarget(DrawingWindowBase& window, const ToolEvent& event, bool typed, Displacement typedOffset);

// The base point in the units of a group of scale s.
long double BaseInGroupX(long double s);
long double BaseInGroupY(long double s);

// The records of a move or copy (2D): each point scaled about the base point
// by the magnification and displaced by `by` (the units of group scale 1);
// texts exchange their corners where a factor is negative and take the
// magnification into their size when `scaleText`; the arc family changes
// its shape as the magnification asks (`copy`: the copy's rule for filled
// arcs). A point keeps its unused fields. Each layer group's base point and
// displacement are worked out once.
class RecordPlacer {
public:
    RecordPlacer(Displacement by, bool scaleText, bool copy);
    void place(TDrawEntity& e);

private:
    struct Group {
        bool made = false;
        long double bx = 0, by = 0, dx = 0, dy = 0;
    };
    const Group& group(uint8_t g);
    Displacement by_;
    bool scaleText_, copy_;
    long double sx_, sy_;
    Group groups_[16];
};

// The same in a 3D view, to the point the last pointer move found (copy
// `index` that many displacements on): on the plan the points scale about
// the base point and rise by the Z box's value; on a work plane they move
// with the pointer's point. A curve moves its centre and keeps its shape.
void PlaceRecord3D(TDrawEntity& e, int index, long double zBox);
// The Z box's value (0 when empty); EConvertError when it is no number.
long double ZBoxValue(DrawingWindowBase& window);
