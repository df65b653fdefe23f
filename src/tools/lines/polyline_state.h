// What the polyline and the polygon keep between their clicks: the measured
// lengths and area, the double polyline's stage and the vertex before the
// last one, and the polygon's vertices. The pointer move reads them to draw
// the bands again from the drawing units after a zoom or a scroll.
#pragma once
#include <array>
#include <cstdint>
#include "platform/programstate.h"

inline float SegmentLength = 0, TotalLength = 0;   // distance measuring, drawing units
inline float MeasuredArea = 0;                    // area measuring, signed, square drawing units
// The double polyline: 0 after the first vertex, 1 after the second, 2 from the third on.
inline int32_t DoublePolyStage = 0;
inline float PrevVertexX = 0, PrevVertexY = 0;          // the vertex before the last, pixels
inline float PolylineAnchorX = 0, PolylineAnchorY = 0;  // the same in drawing units
// The polygon's vertices 0 .. VertexCount, drawing units of the current group.
inline constexpr int PolyVertexCount = 256;
inline std::array<float, PolyVertexCount> PolyVertexX{}, PolyVertexY{};

KEEP_START_VALUE(SegmentLength, TotalLength, MeasuredArea, DoublePolyStage, PrevVertexX, PrevVertexY,
                 PolylineAnchorX, PolylineAnchorY, PolyVertexX, PolyVertexY);
