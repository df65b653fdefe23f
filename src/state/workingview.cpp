/*
 * Copies the view and the layer tables between the per-slot arrays and the one working set. A load
 * overwrites the working set, so changes made there reach a slot only through the matching store.
 */
#include "state/workingview.h"

void LoadDrawingView(uint8_t d) {
    ScaleDenominator = DrawingScale[d];
    PaperWidth = DrawingPaperWidth[d];
    PaperHeight = DrawingPaperHeight[d];
    // Element 0 is the current view; the one saved before the last zoom stays untouched.
    Zoom = DrawingZoom[d][0];
    ViewOriginX = DrawingViewX[d][0];
    ViewOriginY = DrawingViewY[d][0];
}

void LoadWorkingView(uint8_t d) {
    LoadDrawingView(d);
    GroupScale = DrawingGroupScales[d];
    CurrentGroup = DrawingCurrentGroup[d];
    CurrentLayer = DrawingCurrentLayer[d];
}

// CurrentGroup and CurrentLayer are not written back, so the next LoadWorkingView replaces them
// with the slot's values.
void StoreWorkingView(uint8_t d) {
    DrawingScale[d] = ScaleDenominator;
    DrawingGroupScales[d] = GroupScale;
    DrawingPaperWidth[d] = PaperWidth;
    DrawingPaperHeight[d] = PaperHeight;
    DrawingZoom[d][0] = Zoom;
    DrawingViewX[d][0] = ViewOriginX;
    DrawingViewY[d][0] = ViewOriginY;
}

void LoadPageNames(uint8_t d) {
    for (size_t g = 0; g < 16; ++g) {
        PageNames[g] = DrawingGroupNames[d][g];
        // Group 2, layer 3 lands at 2 * 16 + 3 + 1 = 36.
        for (size_t l = 0; l < 16; ++l) LayerNames[g * 16 + l + 1] = DrawingLayerNames[d][g][l];
    }
}

void LoadLayerTables(uint8_t d) {
    LoadPageNames(d);
    for (size_t g = 0; g < 16; ++g)
        for (size_t l = 0; l < 16; ++l) {
            LayerLineTypes[g * 16 + l + 1] = DrawingLayerLineTypes[d][g][l];
            LayerColors[g * 16 + l + 1] = DrawingLayerColours[d][g][l];
        }
}

void StoreLayerTables(uint8_t d) {
    for (size_t g = 0; g < 16; ++g) {
        DrawingGroupNames[d][g] = PageNames[g];
        for (size_t l = 0; l < 16; ++l) {
            const size_t i = g * 16 + l + 1;
            DrawingLayerNames[d][g][l] = LayerNames[i];
            DrawingLayerLineTypes[d][g][l] = LayerLineTypes[i];
            DrawingLayerColours[d][g][l] = LayerColors[i];
        }
    }
    // LoadLayerTables does not fill PageScales, so the caller must set all 16 first.
    DrawingScale[d] = PageScales[0];
    for (size_t g = 1; g < 16; ++g) DrawingGroupScales[d][g] = PageScales[g];
}
