#include "state/workingview.h"

void LoadDrawingView(uint8_t d) {
    ScaleDenominator = DrawingScale[d];
    PaperWidth = DrawingPaperWidth[d];
    PaperHeight = DrawingPaperHeight[d];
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

void StoreWorkingView(uint8_t d) {
    DrawingScale[d] = ScaleDenominator;
    DrawingGroupScales[d] = GroupScale;
    DrawingPaperWidth[d] = PaperWidth;
    DrawingPaperHeight[d] = PaperHeight;
    DrawingZoom[d][0] = Zoom;
    DrawingViewX[d][0] = ViewOriginX;
    DrawingViewY[d][0] = ViewOriginY;
}
