// The triangle-area table (三斜計算): each triangle measured by its picked
// base and its snapped apex, marked in the drawing and kept for the table
// that a right press and a click place.
#pragma once
#include <cstdint>

class DrawingWindowBase;

// The triangles whose marks stand in the drawing (an undone one is left out
// and its sign is given again).
int32_t LiveTriangleCount();
// The tool started afresh: no triangle recorded.
void ForgetTriangles();
// The right press while a base is awaited: the table follows the pointer.
void StartTriangleTablePlacing(DrawingWindowBase& window);
