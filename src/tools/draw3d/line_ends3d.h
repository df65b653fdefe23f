// The clicks the 3D line and double line share: the start point, and the end
// of the second click, snapped, typed or where the pointer's band ended.
#pragma once
#include <cstdint>
#include <optional>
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

// The first click of a figure with a turn step (rectangles, ellipses): the
// start as the line takes it, no turn asked yet.
void TakeFigureStart3D(DrawingWindowBase& window, const ToolEvent& event);

// The shape point of a figure's second click. A snapped or typed point moves
// the first point (LastPoint3DX/Y/Z) as the line's end moves its start; a plain
// click takes the pointer's point, its pixels into LastPointer.
Point3D TakeShapePoint3D(DrawingWindowBase& window, const ToolEvent& event);
// The same, saying how the point was given: the arcs size themselves by it.
struct ShapeClick3D {
    enum Kind : uint8_t { Plain, Snapped, Typed } kind = Plain;
    Point3D point;
};
ShapeClick3D TakeShapeClick3D(DrawingWindowBase& window, const ToolEvent& event);
// Sets the first point; a figure that refuses its shape click puts it back.
void RestoreFirstPoint3D(Point3D p);

// The click of a turn step: a snapped point gives the direction angle of its
// plan offset from the first point (none on the first point itself), a typed
// X value the turn in degrees; a plain click gives neither and the figure
// turns as the pointer last turned it.
struct TurnClick3D {
    enum Kind : uint8_t { Plain, Snapped, Typed } kind = Plain;
    std::optional<long double> angle;
};
TurnClick3D TakeTurnClick3D(DrawingWindowBase& window, const ToolEvent& event);
