// The view gestures the release finishes: a both-button click pops the user
// toolbox up or closes it, a both-button drag zooms (to actual size, into a
// box, out, to the previous or the whole view) or, with the automatic
// palettes, shows one palette at the pointer; and the pan ends. Each
// drawing keeps two views, the current one and the one before the last
// zoom, so the previous-view gesture goes back and forth between them.
#include <cmath>
#include <cstdlib>
#include <utility>
#include "state/appstate.h"
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/env_settings.h"
#include "state/editstate.h"
#include "pointer/moveparts.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "state/releasestate.h"
#include "state/toolstate.h"
#include "palettes/colordlg.h"
#include "palettes/maketool.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg1.h"
#include "palettes/tooldlg2.h"
#include "palettes/tooldlg3.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/view3d_settings.h"
#include "state/drawingwindow.h"
#include "state/requests.h"

namespace {

using Real = long double;

Real quotient(Real a, Real b) {
    if (b == 0) throw EMathError("division by zero");
    return a / b;
}

// A gesture ends the tool's pending click unless the tool has its first
// point, the command keeps its picks or a dimension has its points; a drag
// also spares the mirror commands.
void endRule(bool drag) {
    if (FirstPointTaken || !ToolBusyFlag) return;
    if (EditCommand == ecCopy || EditCommand == ecMove || EditCommand == ecRotateCopy ||
        EditCommand == ecRotateMove || EditCommand == ecStretch)
        return;
    if (drag && (EditCommand == ecMirrorMove || EditCommand == ecMirrorCopy)) return;
    const bool dimension =
        ToolMode == tmHorizontalDimension || ToolMode == tmVerticalDimension || ToolMode == tmAlignedDimension;
    if (DimPointsSet && dimension) return;
    ToolBusyFlag = 0;
}

// At a zoom limit an edit command without a pick drops its gesture.
void dropPicklessGesture() {
    if (ToolMode == tmEditCommand && !EditPicked) ToolBusyFlag = 0;
}

void saveView(uint8_t d) {
    DrawingZoom[d][1] = Zoom;
    DrawingViewX[d][1] = ViewOriginX;
    DrawingViewY[d][1] = ViewOriginY;
}

void setView(Real zoom, Real x, Real y) {
    const float z = CheckedFloat(zoom), ox = CheckedFloat(x), oy = CheckedFloat(y);
    Zoom = z;
    ViewOriginX = ox;
    ViewOriginY = oy;
}

enum class Gesture : uint8_t { ActualSize, ZoomBox, ZoomOut, PreviousView, FullView };

// The drag from the gesture's start G to the release.
struct Drag {
    TPoint g;
    int x, y;
    Real dx() const { return std::abs(x - g.x); }
    Real dy() const { return std::abs(y - g.y); }
};

// False when the gesture ended the release early.
bool actualSize(uint8_t d, const Drag& drag) {
    saveView(d);
    const Real u = ScaleDenominator, z = Zoom;
    setView(quotient(1, MmPerPixel), ViewOriginX + quotient(drag.g.x * u, z), ViewOriginY + quotient(drag.g.y * u, z));
    StoreWorkingView(d);
    return true;
}

bool zoomBox(DrawingWindowBase& w, uint8_t d, const Drag& drag) {
    saveView(d);
    const Real vw = w.image1->width(), vh = w.image1->height();
    const Real u = ScaleDenominator, z = Zoom, dx = drag.dx(), dy = drag.dy();
    if (Zoom >= 1600 || quotient(vh, dy) * z >= 1600 || quotient(vw, dx) * z >= 1600) {
        dropPicklessGesture();
        return false;
    }
    const Real gx = ViewOriginX + drag.g.x * u / z, gy = ViewOriginY + drag.g.y * u / z;
    // The box fills the window by its height or by its width, centred the other way.
    Real zoom, x = gx, y = gy;
    if (quotient(dy, dx) > quotient(vh, vw)) {
        zoom = vh / dy * z;
        x -= (dy * vw / vh - dx) / 2 * u / z;
    } else {
        zoom = vw / dx * z;
        y -= (dx * vh / vw - dy) / 2 * u / z;
    }
    if (zoom < 1600) setView(zoom, x, y);
    StoreWorkingView(d);
    return true;
}

bool zoomOut(DrawingWindowBase& w, uint8_t d, const Drag& drag) {
    saveView(d);
    const Real vw = w.Widget()->width(), vh = w.Widget()->height();
    const Real z = Zoom, dx = drag.dx(), dy = drag.dy();
    if (Zoom <= 0.01f) {
        dropPicklessGesture();
        return false;
    }
    // The window shrinks into the box; a view smaller than the paper puts the paper there.
    Real zoom;
    bool keepOrigin;
    if (quotient(dy, dx) > quotient(vh, vw)) {
        keepOrigin = PaperHeight * z > vh;
        zoom = keepOrigin ? dy / vh * z : quotient(dy, PaperHeight);
    } else {
        keepOrigin = PaperWidth * z > vw;
        zoom = keepOrigin ? dx / vw * z : quotient(dx, PaperWidth);
    }
    const Real perPixel = quotient(ScaleDenominator, zoom);
    const Real x = (keepOrigin ? ViewOriginX : 0) - drag.x * perPixel;
    const Real y = (keepOrigin ? ViewOriginY : 0) - drag.y * perPixel;
    if (zoom > 0.01L) setView(zoom, x, y);
    StoreWorkingView(d);
    return true;
}

void previousView(uint8_t d) {
    if (DrawingZoom[d][1] == 0) return;
    std::swap(DrawingZoom[d][0], DrawingZoom[d][1]);
    std::swap(DrawingViewX[d][0], DrawingViewX[d][1]);
    std::swap(DrawingViewY[d][0], DrawingViewY[d][1]);
    Zoom = DrawingZoom[d][0];
    ViewOriginX = DrawingViewX[d][0];
    ViewOriginY = DrawingViewY[d][0];
}

void fullView(DrawingWindowBase& w, uint8_t d) {
    saveView(d);
    const Real sqrt2 = 1.4142135623730950488L;
    const Real width = w.image1->width();
    Real vh = w.image1->height();
    if (width < sqrt2 * vh) vh = width / sqrt2;
    setView(quotient(vh, PaperHeight), Is3DView ? -D3CentreX : 0, Is3DView ? -D3CentreY : 0);
    StoreWorkingView(d);
}

// A drag's direction chooses its gesture, or with the automatic palettes
// (and the class and palette the moves found) a palette instead.
struct DragRow {
    bool (*matches)(const Drag&);
    uint8_t gestureClass, palette;   // 0: no palette
    int leftShift;
    Gesture gesture;
};

QWidget* paletteOf(uint8_t palette) {
    switch (palette) {
    case 1: return ToolDlg2;
    case 2: return ToolDlg1;
    case 3: return ColorDlg;
    case 4: return ToolDlg3;
    }
    return nullptr;
}

const DragRow dragRows[] = {
    {[](const Drag& d) { return d.x > d.g.x && std::abs(d.g.y - d.y) < 5; }, 0, 0, 0, Gesture::ActualSize},
    {[](const Drag& d) { return d.x > d.g.x && d.y > d.g.y; }, 2, 1, -53, Gesture::ZoomBox},
    {[](const Drag& d) { return d.x < d.g.x && d.y < d.g.y; }, 1, 2, 0, Gesture::ZoomOut},
    {[](const Drag& d) { return d.x < d.g.x && d.y > d.g.y; }, 4, 3, 0, Gesture::PreviousView},
    {[](const Drag& d) { return d.x > d.g.x && d.y < d.g.y; }, 3, 4, 0, Gesture::FullView},
};

void showPaletteAtStart(DrawingWindowBase& w, const DragRow& row, const Drag& drag) {
    if (TheMainWindow()) {
        const QWidget* child = w.Frame();
        const int left = child->x() + drag.g.x + TheMainWindow()->Widget()->x() + w.BackPL->x() + row.leftShift;
        const int top = child->y() + drag.g.y + TheMainWindow()->Widget()->y() + 50 + w.BackPL->y();
        TheMainWindow()->ShowOnlyPalette(paletteOf(row.palette), left, top);
    }
}

// The view as the gesture left it: the cached whole view when it fits, else drawn anew.
void showView(DrawingWindowBase& w, uint8_t d, Gesture gesture) {
    if (w.ShowCachedView(d)) return;
    if (gesture == Gesture::FullView && !Is3DView) {
        CacheBitmapStale = 0;
        DropCachedPicture(d);
        FitToPaper = 1;
    }
    ViewRebuild = 1;
    w.BackImage->ClearPicture();
    w.Image1Paint();
}

void afterDrag(DrawingWindowBase& w, uint8_t d, Gesture gesture) {
    PreviewOffScreen = CrosshairOffScreen = 1;
    PreviewDrawn = 0;
    PreviewEraseSkipOnce = 1;
    const bool stretchGoesOn = EditCommand == ecStretch && (StretchSelected || StretchBaseFixed);
    if (ToolMode == tmEditCommand && !EditPicked && !SelectionDone && !stretchGoesOn) ToolBusyFlag = 0;
    w.DrawPartDeleteMark();
    endRule(true);
    showView(w, d, gesture);
}

void toggleUserToolbox(DrawingWindowBase& w, int X, int Y) {
    UserToolClosedByTool = ToolBusyFlag = FirstPointTaken = 0;
    if (!MakeTool || !MakeTool->isVisible()) {
        if (TheMainWindow())
            TheMainWindow()->PopUpUserToolbox(w.BackPL->x() + X + 6 + TheMainWindow()->Widget()->x(), w.BackPL->y() + Y + TheMainWindow()->Widget()->y() + 25);
    } else {
        UserToolLive = 0;
        UserToolClosedByTool = 1;
        MakeTool->close();
    }
}

void bothButtonClick(DrawingWindowBase& w, int X, int Y) {
    ClickState = 10;
    if (UserToolEnable) toggleUserToolbox(w, X, Y);
    if (ToolBox3 && TheMainWindow()) TheMainWindow()->ShowOnlyPalette(nullptr, 0, 0);
    UserToolClosedByTool = 1;
    endRule(false);
}

}  // namespace

ReleaseFlow FinishZoomGesture(DrawingWindowBase& w, const ToolEvent& e) {
    ZoomGesture = 0;
    // The box goes first: no way out of the gesture leaves it on the screen.
    EraseZoomBox(w);
    const Drag drag{GestureStart, e.x, e.y};
    if (drag.dx() <= 2 && drag.dy() <= 2 && !ZoomGestureMoved) {
        bothButtonClick(w, e.x, e.y);
        return ReleaseFlow::End;
    }
    const uint8_t d = CurrentDrawing;
    for (const DragRow& row : dragRows) {
        if (!row.matches(drag)) continue;
        const bool palette = ToolBox3 && row.palette && ZoomGestureClass == row.gestureClass &&
                             PaletteGesture == row.palette;
        if (row.gesture != Gesture::PreviousView || palette || DrawingZoom[d][1] != 0) ClickState = 10;
        if (palette) {
            showPaletteAtStart(w, row, drag);
            return ReleaseFlow::End;
        }
        bool goesOn = true;
        switch (row.gesture) {
        case Gesture::ActualSize: goesOn = actualSize(d, drag); break;
        case Gesture::ZoomBox: goesOn = zoomBox(w, d, drag); break;
        case Gesture::ZoomOut: goesOn = zoomOut(w, d, drag); break;
        case Gesture::PreviousView: previousView(d); break;
        case Gesture::FullView: fullView(w, d); break;
        }
        if (goesOn) afterDrag(w, d, row.gesture);
        break;
    }
    return ReleaseFlow::End;
}

ReleaseFlow FinishPan(DrawingWindowBase& w, const ToolEvent& e) {
    ClickState = 10;
    PreviewOffScreen = CrosshairOffScreen = 1;
    PanGesture = 0;
    PreviewDrawn = 0;
    PreviewEraseSkipOnce = 1;
    const uint8_t d = CurrentDrawing;
    const Real perPixel = quotient(ScaleDenominator, Zoom);
    setView(Zoom, ViewOriginX - (e.x - w.PanPressX) * perPixel, ViewOriginY - (e.y - w.PanPressY) * perPixel);
    StoreWorkingView(d);
    // The pointer's last point goes with the view: the next move's previous
    // pointer, which decides an arc's way round, is the drawing point it was.
    LastPointer = TPoint{LastPointer.x + e.x - w.PanPressX, LastPointer.y + e.y - w.PanPressY};
    if (ToolMode == tmEditCommand && !EditPicked) ToolBusyFlag = 0;
    // The back image covers a margin round the window; only a pan beyond it draws anew.
    const Real marginX = 2 * BackMargin * w.image1->width(), marginY = 2 * BackMargin * w.image1->height();
    if (MemoryPriority || BackOffsetX[d] < 0 || BackOffsetX[d] > marginX || BackOffsetY[d] < 0 ||
        BackOffsetY[d] > marginY) {
        ViewRebuild = 1;
        w.Image1Paint();
    } else {
        w.UpdateViewEdges();
    }
    w.DrawPartDeleteMark();
    endRule(true);
    return ReleaseFlow::End;
}
