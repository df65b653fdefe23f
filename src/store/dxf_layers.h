// The layer table of a drawing read from DXF, per slot, by table position
// 1..256 (group (i-1)/16, layer (i-1)%16): each layer's colour number as the
// file gave it, which the DXF writer writes back, and its line-type name.
#pragma once
#include <array>
#include <string>
#include "platform/programstate.h"
#include "store/drawings.h"

using DxfLayerTable = std::array<std::string, 257>;
inline PerDrawing<DxfLayerTable> DrawingDxfLayerColours;
inline PerDrawing<DxfLayerTable> DrawingDxfLayerLineTypes;
KEEP_START_VALUE(DrawingDxfLayerColours, DrawingDxfLayerLineTypes);
