// The clicked corners of the 3D polyline, polygon and distance: absolute
// points in VertexX/Y/Z from entry 0, VertexCount the last; their rubber
// band through the corners to the pointer; and the swept sides.
#pragma once
#include <cstddef>
#include <vector>
#include "input/plane3d.h"
#include "platform/canvas.h"
#include "state/tooltable.h"
#include "tools/draw3d/conventions3d.h"

class DrawingWindowBase;

Point3D Vertex3D(int i);
// Whether the arrays hold that many entries (index 0 on); false, with
// "頂点数が上限を超えました。", when they do not.
bool VerticesFit3D(size_t entries);
// Appends a corner; false, with "頂点数が上限を超えました。", when the arrays are full.
bool AddVertex3D(Point3D p);

// The first corner of the polyline and the polygon into vertex 0 (and the
// start of the band into LastPoint3DX/Y/Z); a snapped corner off a work
// plane starts the band on its foot unless Ctrl alone is held.
void TakeFirstVertex3D(DrawingWindowBase& window, const ToolEvent& event);
// A later corner: snapped, or the pointer's point as the band showed it.
// Leaves the band's next start as the rules say; false when it was refused.
bool TakeNextVertex3D(DrawingWindowBase& window, const ToolEvent& event);

// The pixels of the collected corners, once per move: the band's old and new
// outlines differ only in their moving point.
std::vector<TPoint> VertexPixels3D(long double groupScale, bool ground);

// The swept sides for the pointer at pixel y: sides i -> i + 1 for
// i = 0 .. VertexCount - 1 where `side` says so, and the closing side last
// when `closing`; the first side is drawn closed when `firstClosed`.
void DrawSweptSides3D(Band3D& band, TCanvas& canvas, long double pixelY, bool (*side)(int), bool closing,
                      bool firstClosed);
// The move of the tools that collect corners: the band taken off, then the
// swept sides in the sweep step, else the flat figure to the pointer's point.
void MoveVertexBand3D(DrawingWindowBase& window, Band3D& band, long double pixelY, bool (*side)(int), bool closing,
                      bool firstClosed, void (*drawFlat)(TCanvas&, Point3D));
// Whether a sweep of height h may be made: a height of 0 makes no solid.
// The walls bottom (lifted off the plane by 1/1000 of the scale) to top.
void AppendSweptWalls3D(long double h, bool (*side)(int), bool closing);
