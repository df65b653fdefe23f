// Print and export settings.
#pragma once
#include <cstdint>
#include "platform/programstate.h"

inline int32_t PointPrintRadius = 3;
inline float BitmapPatternScale = 1;

// What the print-paper dialog leaves for the print-area pick (millimetres
// unless said): the print turned by 90 degrees, the printer's left margin,
// the printable area's margin in y, paper millimetres per drawing-paper
// millimetre, and the print paper.
inline uint8_t PrintRotate90 = 0;
inline float PrintOffsetX = 0, PrintOffsetY = 0, PrintBottomOffset = 0;
inline float PrintableWidth = 0, PrintableHeight = 0;   // the printer's printable area
inline float PrintScale = 1;
inline float PrintPaperWidth = 0, PrintPaperHeight = 0;
inline uint8_t PrintAreaFirstMove = 0;   // the print frame's first move repaints first
// The drawing point at the printable area's corner (no group scale).
inline float PrintOriginX = 0, PrintOriginY = 0;

KEEP_START_VALUE(PointPrintRadius, BitmapPatternScale, PrintRotate90, PrintOffsetX, PrintOffsetY, PrintBottomOffset, PrintableWidth, PrintableHeight, PrintScale,
                 PrintPaperWidth, PrintPaperHeight, PrintAreaFirstMove, PrintOriginX, PrintOriginY);
