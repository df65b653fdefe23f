// The clicks the 3D line and double line share: the start point, and the end
// of the second click, snapped, typed or where the pointer's band ended.
#pragma once
#include "input/plane3d.h"
#include "state/tooltable.h"

class DrawingWindowBase;

// The first click: the start point into LastPoint3DX/Y/Z. A snapped start off
// a work plane keeps its height unless Ctrl alone is held; without a plane the
// Z box takes the snapped height ("0" with Ctrl alone).
void TakeFirstPoint3DOfLine(DrawingWindowBase& window, const ToolEvent& event);

// The second click's ends when it was snapped or typed; a plain click gives
// none and the band's vertices stand.
struct LineEnd3D {
    bool given = false;
    Point3D start, end;
};
LineEnd3D TakeLineEnd3D(DrawingWindowBase& window, const ToolEvent& event);
