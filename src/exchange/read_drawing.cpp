/*
 * Puts a finished read into a drawing slot, and holds the failure result and the rounding that
 * readers share. The handover replaces the slot's lists first, then its counters, paper, view,
 * groups and layers, and builds the place index last, once the new records are in place.
 */
#include "exchange/read_drawing.h"

#include <cmath>
#include <limits>
#include <utility>
#include "store/drawings.h"
#include "store/place_index.h"

void HandOverReadDrawing(uint8_t d, TDList*& entities, const ReadDrawing& v) {
    FreeDrawingLists(d);
    // The caller's pointer is cleared as the slot takes the list, so only one owner is left to
    // free it.
    DrawingEntities[d] = std::exchange(entities, nullptr);
    DrawingBitmaps[d] = TDList::Init();
    DrawingMetafiles[d] = TDList::Init();
    // The whole file is one step: undo right after opening does not take it apart.
    DrawingStep[d] = 1;
    DrawingShapeCounter[d] = v.shapeCounter;
    DrawingFillCounter[d] = 0;
    DrawingPictureCounter[d] = 0;
    DrawingScale[d] = v.scale;
    DrawingPaperWidth[d] = v.paperWidth;
    DrawingPaperHeight[d] = v.paperHeight;
    DrawingGroupScales[d] = v.groupScales;
    DrawingViewX[d] = {0, 0};
    DrawingViewY[d] = {0, 0};
    DrawingCurrentGroup[d] = v.currentGroup;
    DrawingCurrentLayer[d] = v.currentLayer;
    GroupVisible[d] = v.groupShown;
    GroupReadOnly[d].fill(0);
    for (int g = 0; g < 16; ++g) {
        DrawingGroupNames[d][g] = v.groupNames[g];
        for (int l = 0; l < 16; ++l) {
            DrawingLayerNames[d][g][l] = v.layerNames[g][l];
            LayerVisible[d][g][l] = v.layerShown[g][l];
            LayerReadOnly[d][g][l] = 0;
        }
    }
    BuildPlaceIndexInParts(d);
}

FileResult CannotOpenFile(const std::string& name) {
    FileResult result;
    result.Warning = name + "を開けません";
    result.Message = result.Warning;
    return result;
}

int32_t RoundHalfEven(double v) {
    if (!(v == v)) return 0;
    const double r = std::nearbyint(v);
    // The limits are tested before the cast, since casting a double outside the int32_t range is
    // undefined. 2.5 gives 2, and 3e9 gives 2147483647.
    if (r >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (r <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return int32_t(r);
}
