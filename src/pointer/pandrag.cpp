// The pan drag: the back image follows the pointer, and the release (input/
// release_gestures.cpp) moves the view by the whole drag.
#include "state/workingview.h"
#include "pointer/moveparts.h"
#include "state/pressstate.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/drawingwindow.h"

void PanDrag(DrawingWindowBase& w, int X, int Y) {
    ShowCursorNumber(5);
    // The slot keeps the view the drag started from; only its picture moves.
    const uint8_t d = CurrentDrawing;
    StoreWorkingView(d);
    const int left = w.PanImageLeft + X - w.PanPressX, top = w.PanImageTop + Y - w.PanPressY;
    w.BackImage->move(left, top);
    BackOffsetX[d] = -left;
    BackOffsetY[d] = -top;
    w.image1->Repaint();
    GestureLast = TPoint{X, Y};
    PanOffsetX = ViewOriginX;
    PanOffsetY = ViewOriginY;
}
