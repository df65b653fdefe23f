// View and 3D commands of the drawing window's menus: zoom, full view, redraw,
// the entity count, the 3D switch and viewpoint items, and the 3D rotation centre.
#include <QAction>
#include <QLineEdit>
#include <cmath>
#include "state/appstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "calc/keisan.h"
#include "state/mainwindow.h"
#include "state/toolstate.h"
#include "palettes/tooldlg2.h"
#include "platform/paintbox.h"
#include "render/incremental.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "view3d/d3datadlg.h"
#include "view3d/d3dlg.h"
#include "view3d/d3steps.h"
#include "window/mdichild.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "window/viewcache.h"

namespace {

using Real = long double;

// Slots count from 1, so 0 is refused as well as anything above MaxDrawings; the commands test
// this before they index a per-drawing array.
bool validSlot(uint8_t d) { return d >= 1 && d <= MaxDrawings; }

// Hands fn each stored record unfiltered, so a caller that wants only the current state must test
// the step itself, as K151Click does.
template <typename F> void forEachEntity(uint8_t d, F&& fn) {
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) fn(e);
}

void freeCacheBitmap(uint8_t d) {
    if (DrawingCacheValid[d]) DropCachedPicture(d);
}

}  // namespace

// Slot d must already hold a picture, because its pointer is followed without a test;
// ShowCachedView checks that first. w and h serve only to work out the margin offsets, which
// ShowCachedView reads afterwards to place the image.
void CopyCachedPicture(TImage* backImage, uint8_t d, int w, int h) {
    BackOffsetX[d] = MemoryPriority ? 0 : int(std::nearbyint(w * BackMargin));
    BackOffsetY[d] = MemoryPriority ? 0 : int(std::nearbyint(h * BackMargin));
    TCanvas* back = backImage->Canvas();
    const TBitmap& cache = *DrawingCacheBitmap[d];
    back->CopyMode = SRCCOPY;
    // The whole cached picture goes onto the whole back canvas, margin included.
    back->CopyRect(Rect(0, 0, back->Width(), back->Height()), cache, Rect(0, 0, cache.Width(), cache.Height()));
    backImage->Changed();
}

void TMDIChild::ConnectViewCommands() {
    using W = TMDIChild;
    const std::pair<const char*, void (W::*)()> handlers[] = {
        {"K76", &W::K76Click},   {"K77", &W::K77Click},   {"K93", &W::K93Click},   {"K177", &W::K177Click},
        {"K151", &W::K151Click}, {"K3D1", &W::K3D1Click}, {"K92", &W::K92Click},   {"K118", &W::K118Click},
        {"K162", &W::K162Click}, {"K163", &W::K163Click}, {"K169", &W::K169Click}, {"K170", &W::K170Click},
        {"K171", &W::K171Click}, {"K172", &W::K172Click}, {"K173", &W::K173Click}, {"K174", &W::K174Click},
    };
    for (const auto& [name, handler] : handlers) OnItem(name, handler);
}

// The repaint comes first, then the overview if it is open. The zoom and full view commands pass
// true.
void TMDIChild::EndViewCommand(bool overview) {
    FullRepaintNow();
    if (overview && SkyDlgOpen) RepaintOverview();
}

void TMDIChild::K76Click() {
    const uint8_t d = SelectOwnDrawing();
    const Real u = ScaleDenominator;
    if (validSlot(d) && Zoom > 0 && u > 0 && 2 * Zoom < 400) {
        Zoom = 2 * Zoom;
        ViewWidth = image1->width();
        ViewHeight = image1->height();
        ViewOriginX = float(ViewOriginX + 0.5L * ViewWidth * u / Zoom);
        ViewOriginY = float(ViewOriginY + 0.5L * ViewHeight * u / Zoom);
        StoreWorkingView(d);
    }
    EndViewCommand(true);
}

void TMDIChild::K77Click() {
    const uint8_t d = SelectOwnDrawing();
    const Real u = ScaleDenominator;
    // The limit is 1/256, tested before halving, so the result stays above 1/512.
    if (validSlot(d) && Zoom > 0.00390625f && u > 0) {
        Zoom = Zoom / 2;
        ViewWidth = image1->width();
        ViewHeight = image1->height();
        // Zoom is already halved here, hence a quarter and not a half: 800 pixels at 100 and a new
        // Zoom of 2 show 40000 instead of 20000, so the origin goes back by 10000 and the centre
        // stays put.
        ViewOriginX = float(ViewOriginX - 0.25L * ViewWidth * u / Zoom);
        ViewOriginY = float(ViewOriginY - 0.25L * ViewHeight * u / Zoom);
        StoreWorkingView(d);
    }
    EndViewCommand(true);
}

// Fits the paper's height to the window and starts the view at the origin, then shows the cached
// picture if it still matches; otherwise it repaints and, outside 3D, asks for a new cache.
void TMDIChild::K93Click() {
    const uint8_t d = SelectOwnDrawing();
    if (!validSlot(d)) return;
    const int w = image1->width(), h = image1->height();
    const Real sqrt2 = 1.4142135623730950488L;
    Real viewHeight = h;
    // The view is kept no taller than a 1:√2 landscape sheet of the window's width: 1000 x 800
    // gives a height of about 707, while 1000 x 600 keeps 600.
    if (w < viewHeight * sqrt2) viewHeight = w / sqrt2;
    ViewHeight = int(viewHeight);
    ViewWidth = w;
    if (PaperHeight > 0) {
        Zoom = float(viewHeight / PaperHeight);
        ViewOriginX = ViewOriginY = 0;
        StoreWorkingView(d);
    }
    if (!ShowCachedView(d)) {
        CacheBitmapStale = 0;
        if (!Is3DView) {
            freeCacheBitmap(d);
            FitToPaper = 1;
            CacheRebuildPending = 1;
        }
        EndViewCommand(true);
        return;
    }
    // The cached path skips EndViewCommand, so the overview has to be refreshed here.
    if (SkyDlgOpen) RepaintOverview();
}

bool TMDIChild::ShowCachedView(uint8_t d) {
    const float g = GroupScale[CurrentGroup & 15];
    // The cache holds the view at its zoom from the drawing's origin (the
    // incremental draw keeps it so): any other view is drawn anew.
    const bool cached = CacheHoldsView(d) && !CacheBitmapStale && !Is3DView && DrawingCacheBitmap[d] && Zoom > 0 && g != 0;
    // False means nothing was drawn and the caller must repaint. The tests on Zoom and g also
    // guard the divisions in UpdateViewEdges.
    if (!cached) return false;
    // The picture of the last fit is still good: show it as it is.
    CopyCachedPicture(BackImage, d, image1->width(), image1->height());
    // Moving the image left and up by the margin puts the picture's own corner at the paint box's
    // corner.
    BackImage->move(-BackOffsetX[d], -BackOffsetY[d]);
    UpdateViewEdges();
    image1->Invalidate();
    return true;
}

// World coordinates of the window's right and lower edges. 800 pixels at denominator 100, group
// scale 1 and Zoom 2 reach 40000 beyond the origin. Zoom and the group scale must not be zero.
void TMDIChild::UpdateViewEdges() {
    const Real u = ScaleDenominator, g = GroupScale[CurrentGroup & 15];
    ViewWorldRight = float(image1->width() * u / g / Zoom + ViewOriginX);
    ViewWorldBottom = float(u * image1->height() / g / Zoom + ViewOriginY);
}

void TMDIChild::K177Click() {
    const uint8_t d = SelectOwnDrawing();
    // The cache is rebuilt only when the view stands at the cached zoom; at any other zoom this is
    // a plain repaint.
    if (validSlot(d) && Zoom == DrawingCacheZoom[d]) {
        freeCacheBitmap(d);
        FitToPaper = 1;
        CacheRebuildPending = 1;
    }
    EndViewCommand(false);
}

void TMDIChild::K151Click() {
    const uint8_t d = SelectOwnDrawing();
    if (!validSlot(d)) return;
    int lines = 0, circles = 0, points = 0, texts = 0;
    forEachEntity(d, [&](const TDrawEntity& e) {
        if (!EntityLive(e.Step, d)) return;
        // A record whose six coordinates are all zero is not counted.
        if (e.X1 == 0 && e.Y1 == 0 && e.X2 == 0 && e.Y2 == 0 && e.Z1 == 0 && e.Z2 == 0) return;
        switch (e.Kind) {
        case ekLine: ++lines; break;
        case ekCircle: case ekArc: case ekEllipticalArc: case ekEllipse: ++circles; break;
        case ekPoint: ++points; break;
        case ekText: case ekDimension: ++texts; break;   // dimensions count as texts
        default: break;
        }
    });
    StatusWarning = 0;
    SetStatusText("線:" + std::to_string(lines) + "　円:" + std::to_string(circles) + "　点:" + std::to_string(points) +
                  "　文字:" + std::to_string(texts));
    EndViewCommand(false);
}

void TMDIChild::K3D1Click() {
    if (ToolDlg2) ToolDlg2->ToggleD3Mode();
    // Read after the toggle, so that the check mark and the four dependent items follow the mode
    // actually in force, even when there is no palette to toggle it.
    const bool in3D = Is3DView != 0;
    if (QAction* item = MenuItem("K3D1")) {
        item->setCheckable(true);
        item->setChecked(in3D);
    }
    for (const char* name : {"K92", "K118", "K162", "K163"})
        if (QAction* item = MenuItem(name)) item->setEnabled(in3D);
    EndViewCommand(false);
}

void TMDIChild::K92Click() {
    ViewpointMoveStep3D();
    EndViewCommand(false);
}

void TMDIChild::K118Click() {
    FixViewpointStep3D(SelectOwnDrawing(), false);
    EndViewCommand(false);
}

void TMDIChild::K162Click() {
    WorkPlaneStep3D(false);
    EndViewCommand(false);
}

void TMDIChild::K163Click() {
    BaseCoordinatesStep3D(SelectOwnDrawing());
    EndViewCommand(false);
}

// Moves the rotation centre while the paper corner at (0, bottom) keeps its place on the screen.
// Records are held relative to the centre, so they are shifted back by the old one and then out by
// the new one.
void TMDIChild::MoveRotationCentre(float x, float y) {
    const uint8_t d = SelectOwnDrawing();
    const Real u = ScaleDenominator, z = Zoom;
    if (validSlot(d) && u > 0 && z > 0) {
        const float H = PaperHeight;
        const float bottom = float(H * u);
        // The corner's pixel position must be taken before the centre and the records change; the
        // new origin is solved from it below.
        const Real rx = (Rd3changex(0, bottom) - ViewOriginX) / u * z;
        const Real ry = (Rd3changey(0, bottom) - ViewOriginY) / u * z;
        const float cx0 = D3CentreX, cy0 = D3CentreY;
        ShiftByRotationCentre(d, cx0, cy0);
        D3CentreX = x;
        D3CentreY = y;
        // The same corner as held under the new centre: with the old x at 0 and the new at 1000,
        // it becomes -1000.
        const float px = cx0 - x, py = float(H * u + cy0 - y);
        ViewOriginX = float(Rd3changex(px, py) - rx * u / z);
        ViewOriginY = float(Rd3changey(px, py) - ry * u / z);
        DrawingViewX[d][0] = ViewOriginX;
        DrawingViewY[d][0] = ViewOriginY;
        ShiftByRotationCentre(d, -x, -y);
        // The kept whole view shows the records as they were held before.
        if (x != cx0 || y != cy0) CacheBitmapStale = 1;
    }
    EndViewCommand(false);
}

void TMDIChild::K169Click() { MoveRotationCentre(0, float(-(Real)PaperHeight * ScaleDenominator)); }
void TMDIChild::K171Click() { MoveRotationCentre(0, 0); }
void TMDIChild::K173Click() {
    // The paper's middle in drawing units: 420 x 297 at denominator 100 gives (21000, -14850).
    MoveRotationCentre(float((Real)PaperWidth / 2 * ScaleDenominator), float(-(Real)PaperHeight / 2 * ScaleDenominator));
}
void TMDIChild::K170Click() {
    MoveRotationCentre(float((Real)PaperWidth * ScaleDenominator), float(-(Real)PaperHeight * ScaleDenominator));
}
void TMDIChild::K172Click() { MoveRotationCentre(float((Real)PaperWidth * ScaleDenominator), 0); }
void TMDIChild::K174Click() {
    MoveRotationCentre(0, 0);
    // The centre is first reset to zero; this flag then leaves the new one to a later mouse click.
    Origin3DByMouse = 1;
    SetStatusText("新しい回転中心をマウスクリックしてください。");
}
