// The sky factor at the click: the selected building edges projected into
// the sky hemisphere above the point, the free sky filled and counted.
#include <cmath>
#include <string>
#include "calc/sky_projection.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "platform/canvas.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/drawingwindow.h"
#include "state/editstate.h"
#include "state/forms.h"
#include "state/pressstate.h"
#include "state/skyfactor.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/lines/skeleton.h"

namespace {

constexpr float K = 95.15f;                      // the hemisphere's radius in pixels
constexpr TColor Sky = 0xFFFF00, Grey = 0x808080;

int pixel(long double v) { return int(std::nearbyint(v)); }

// A white picture with the rim of the sky drawn.
void clearWithRim(TCanvas& c) {
    c.Pen.Mode = pmCopy;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Pen.Color = clWhite;
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.Rectangle(0, 0, 200, 200);
    c.Pen.Color = Sky;
    c.Brush.Style = bsClear;
    c.Ellipse(5, 5, 196, 196);
}

// The sky connected to the centre filled; its pixels and the rim's counted.
int fillAndCount(TCanvas& c, const QImage& picture) {
    c.Brush.Color = Sky;
    c.Brush.Style = bsSolid;
    c.FloodFill(100, 100, clWhite, fsSurface);
    c.Flush();
    int count = 0;
    for (int y = 0; y < SkyPictureSize; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < SkyPictureSize; ++x) count += (row[x] & 0xFFFFFF) == 0x00FFFF;   // aqua as Qt keeps it
    }
    return count;
}

// The whole sky as the picture counts it: a share is taken of the disc that
// is counted, so an open sky is 100 %.
int openSkyPixels() {
    static const int whole = [] {
        QImage picture(SkyPictureSize, SkyPictureSize, QImage::Format_RGB32);
        TCanvas c(&picture);
        clearWithRim(c);
        return fillAndCount(c, picture);
    }();
    return whole;
}

// The picture of the sky over (cx, cy) in drawing units; the counted pixels of sky.
int drawSky(long double cx, long double cy) {
    if (SkyFactorPicture.isNull()) {
        SkyFactorPicture = QImage(SkyPictureSize, SkyPictureSize, QImage::Format_RGB32);
        SkyFactorPicture.fill(Qt::white);
    }
    TCanvas c(&SkyFactorPicture);
    clearWithRim(c);
    c.Pen.Color = Grey;
    const uint8_t d = CurrentDrawing;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (e.Kind != ekLine || e.Colour != PickColour || e.Step <= 0 || e.Step > DrawingStep[d]) continue;
        ProjectSkyObstruction(e, cx, cy, K, -1, [&](const SkyPoint& p, const SkyPoint& q) {
            const int x = pixel(q.x + 100), y = pixel(q.y + 100);
            c.MoveTo(pixel(p.x + 100), pixel(p.y + 100));
            c.LineTo(x, y);
            // The end pixel too: edges meeting at a corner close their outline
            // whichever way each was drawn.
            c.SetPixels(x, y, Grey);
        });
    }
    return fillAndCount(c, SkyFactorPicture);
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    float x = float(e.x), y = float(e.y);
    if (SnapHitFirst) {
        SnapHitFirst = 0;
        x = SnapFirstX;
        y = SnapFirstY;
        // On the shown image, as the window's other passing marks: a repaint takes it away.
        ShowSnapMarker(*w.image1->Canvas(), {x, y});
    }
    BasePointX = x;
    BasePointY = y;
    const long double s = GroupScale[CurrentGroup & 15];
    PickedShape[0] = PixelToDrawingX(x, s);
    PickedShape[1] = PixelToDrawingY(y, s);
    const int count = drawSky(PickedShape[0], PickedShape[1]);
    SkyFactorResult = SkyFactorPercent(count, openSkyPixels());
    SkyFactorMeasured = 1;
    if (Forms.showSkyFactor) Forms.showSkyFactor();
    ToolBusyFlag = 0;
}

}  // namespace

extern const ToolArm SkyFactorPointTool = {nullptr, nullptr, release, nullptr, nullptr, nullptr};
