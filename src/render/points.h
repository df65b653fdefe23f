// Point entities: small marks of a fixed screen size, chosen per point.
#pragma once
#include "render/renderstate.h"

// Kind 6, in the plan and in 3D views, at the frame's EntScreen position.
void DrawPoint(const RenderSurface& s);

// Size unit of the marks in pixels at a zoom: grows with the zoom, at least
// 2 wherever the dot would vanish, at most 6.
float PointSizeUnit(float zoom);
