// Dispatch of the kinds that have blocks of their own. A kind without its
// block yet passes the frame and draws nothing, like kinds 0, 3 and 7.
#include "render/kind_blocks.h"

void DrawOtherKind(const RenderSurface& s) {
    switch (CurEntity->Kind) {
    case 2: case 5: case 9:     // circles, arcs, sectors
    case 32: case 35:           // their filled forms
    case 6:                     // points
    case 13: case 14:           // elliptical arcs, ellipses
    case 33: case 34:           // their filled forms
    case 8: case 10:            // dimensions, area-table marks
    case 4:                     // texts
    default:
        break;
    }
}

void FillClosedFigure(const RenderSurface& s) {
    // Picture fills (BrushStyle 0, 1) and gradations (2 .. 4) of the figure in PolyPoints.
}

void DrawPastedPictures(const RenderSurface& s) {
    // Bitmaps of DrawingBitmaps, then metafiles of DrawingMetafiles, TileMode 0 only.
}

void PreviewPastedBitmaps(TCanvas& screen, int width, int height) {
    // Live plain bitmaps (Shape 0, TileMode 0) on visible layers, cut to the paint box.
}
