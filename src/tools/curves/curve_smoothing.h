// The smooth curves of control points: the Bezier curve and the open and
// closed splines put extra points beside every control point and average
// neighbours many times. Float32 throughout, on fixed buffers: the preview
// runs this on every pointer move.
#pragma once
#include <cstdint>

enum class SmoothCurveKind : uint8_t { Bezier, OpenSpline, ClosedSpline };

// Control points after the first that the 256-point buffer can smooth.
int32_t MostControlPoints(SmoothCurveKind kind);

// Points of the curve of n + 1 control points and the moving one (n >= 1).
int32_t SmoothCurvePointCount(SmoothCurveKind kind, int32_t n);

// The curve of PolyVertexX/Y[0..n] and the moving point (mx, my), in drawing
// units, into VertexX/Y from index 0, entries up to 255 repeating its last
// point. n from 1 to MostControlPoints.
void SmoothCurve(SmoothCurveKind kind, int32_t n, float mx, float my);
