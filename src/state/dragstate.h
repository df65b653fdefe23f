// What the edit drags (move, copy, rotate, scale, stretch) share between the
// commit that fixes their base point, the pointer moves that preview them and
// the release that carries them out.
#pragma once
#include <array>
#include <cstdint>
#include "platform/canvas.h"
#include "platform/programstate.h"

// The selection's box as offsets from the base point: in pixels (2D) or in
// drawing units on the plan or the work plane (3D, two more for heights),
// and in drawing units of the current group.
inline std::array<float, 6> SelBoxScreen{};
inline std::array<float, 4> SelBoxWorld{};
// 3D: the old pointer's point (the new one is D3ProjX2, D3ProjY2, D3ProjH)
// and the foot of the perpendicular from the base point on the work plane.
inline float D3ProjX1 = 0, D3ProjY1 = 0, D3ProjH1 = 0;
inline float D3PerpX = 0, D3PerpY = 0, D3PerpZ = 0;
// The commit point in drawing units of the current group (the third stays 0),
// and the destination the pointer last showed, in pixels.
inline float MoveBaseX = 0, MoveBaseY = 0, MoveBaseZ = 0;
inline float MoveDestX = 0, MoveDestY = 0;
// Sampled outlines of the copies: the erasing and the drawing halves.
inline std::array<TPoint, 720> CirclePoints{};

KEEP_START_VALUE(SelBoxScreen, SelBoxWorld, D3ProjX1, D3ProjY1, D3ProjH1, D3PerpX, D3PerpY, D3PerpZ, MoveBaseX,
                 MoveBaseY, MoveBaseZ, MoveDestX, MoveDestY, CirclePoints);
