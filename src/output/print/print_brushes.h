// The brush of each printed entity: its colour (in 3D views by the display
// mode), its style (the diagonals and the horizontals exchanged on a turned
// page) and the 32 x 32 tile of a fill pattern.
#pragma once
#include "output/print/print_job.h"
#include "store/entities.h"

inline constexpr int PrintTileSize = 32;

// The canvas brush style of a stored brush style 1 .. 8; false for any other value.
bool PrintBrushStyle(int32_t brushStyle, bool turned, TBrushStyle& out);

// Draws pattern 1 .. 20 in the colour on a fresh white 32 x 32 tile; false,
// and the tile as it was, for any other number.
bool PrintDrawTile(int32_t pattern, TColor colour, bool turned, TBitmap& tile);

// The brush step of the set-up: colour, style in plan views when the entity
// has no pattern, and the tile of a patterned figure of a plan view.
void PrintSetBrush(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page);
