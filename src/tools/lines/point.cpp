// A point entity at each click, marked as the point kind says, each its own
// shape and undo step. While an external program asks for points, a click
// is not drawn but handed to it as the next picked point.
#include <cmath>
#include "state/workingview.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "input/macro_lines.h"
#include "state/macro_settings.h"
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "tools/lines/skeleton.h"
#include "state/band.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"

namespace {

using LD = long double;
constexpr LD DegreesToRad = 3.141592653589793238462643383279502884L / 180;

// The point picked for the external program: drawing units of the current
// group, y upward from the paper's lower edge, without the offsets.
void handToExternalProgram(DrawingWindowBase& w) {
    const LD s = GroupScale[CurrentGroup & 15], u = ScaleDenominator;
    const LD x = PixelToDrawingX(BasePointX, s);
    const LD y = PaperHeight * u / s - PixelToDrawingY(BasePointY, s);
    ++ExtTransformPicked;
    w.ExchangeLines.push_back(PickedPointText(ExtTransformPicked, x, y));
    ToolMode = tmExternalTransform;
    PrevToolMode = tmEditCommand;
    ToolBusyFlag = 0;
    w.Gaiburead();
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    // The offsets turn with the base angle.
    const LD a = BaseCoordAngle * DegreesToRad;
    const float offsetX = CheckedFloat(std::cos(a) * OffsetBoxX - std::sin(a) * OffsetBoxY);
    const float offsetY = CheckedFloat(std::sin(a) * OffsetBoxX + std::cos(a) * OffsetBoxY);
    BeginShape();
    TCanvas& c = *w.image1->Canvas();
    c.Pen.Mode = pmCopy;
    ToolBusyFlag = 0;
    ScreenPoint p{(LD)e.x, (LD)e.y};
    if (SnapHitFirst) {
        SnapHitFirst = 0;
        p = {SnapFirstX, SnapFirstY};
        ShowSnapMarker(c, p);
    }
    if (TypedPointPending) {
        p = {SnapNextX, SnapNextY};
        TypedPointPending = 0;
    }
    BasePointX = float(p.x);
    BasePointY = float(p.y);
    PreviewEraseSkipOnce = 1;
    if (PrevToolMode == tmExternalTransform) return handToExternalProgram(w);

    // The press of this tool never snaps a later point: SnapNextGroup is what
    // the last tool that did left.
    const uint8_t g = ConversionGroup();
    const LD s = GroupScale[g & 15];
    EntityTemplate.Kind = ekPoint;
    EntityTemplate.Group = g;
    EntityTemplate.Layer = CurrentLayer;
    EntityTemplate.Colour = PenColour;
    EntityTemplate.LineType = PointKind;
    EntityTemplate.Width = 1;
    EntityTemplate.FillColour = int32_t(PenColour);
    EntityTemplate.BrushStyle = 1;
    EntityTemplate.Pattern = 0;
    EntityTemplate.DrawMode = 1;
    EntityTemplate.PolyIndex = 0;
    EntityTemplate.DrawState = -1;
    EntityTemplate.X1 = CheckedFloat(PixelToDrawingX(BasePointX, s) + (LD)offsetX);
    EntityTemplate.Y1 = CheckedFloat(PixelToDrawingY(BasePointY, s) + (LD)offsetY);
    EntityTemplate.X2 = EntityTemplate.Y2 = EntityTemplate.Z1 = EntityTemplate.Z2 = 0;
    AddTemplateEntity(w, Recorded::Yes);
    w.ImageDraw2();
    CacheBitmapStale = 1;
}

}  // namespace

extern const ToolArm PointTool = {nullptr, nullptr, release, nullptr, nullptr, nullptr};
