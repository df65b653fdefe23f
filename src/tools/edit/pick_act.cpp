// The pick-and-act command on a 2D line. Its starter chose what it does
// (EditCommand2 and the triangle-area and sun-shadow flags); it acts at once
// on the line the click picked. The arrowhead and the symbols keep the
// command for the next pick; the others hand over or give the pointer back.
#include "render/repaint.h"
#include "tools/edit/pick_act.h"
#include <cmath>
#include "input/pick.h"
#include "input/snapcascade.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/drawingwindow.h"
#include "state/editstate.h"
#include "state/mainwindow.h"
#include "state/palette_settings.h"
#include "state/pickstate.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/shadowstate.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/lines/arrow_barbs.h"

namespace {

using LD = long double;
constexpr LD RadiansToDegrees = 1 / DegreesToRadians;

// Two barbs at the end of the line nearer the pointer, in the line's look
// and shape, as one generation; the line itself stays as it is.
void addArrowhead(DrawingWindowBase& w, const TDrawEntity& line, const ToolEvent& event) {
    const LD s = GroupScale[CurrentGroup & 15];
    if (!(s != 0)) throw EMathError("group scale 0");
    const LD perPixel = (LD)ScaleDenominator / s / Zoom;
    const LD x = event.x * perPixel + ViewOriginX / s, y = event.y * perPixel + ViewOriginY / s;
    const bool firstNearer = std::hypot(x - line.X1, y - line.Y1) < std::hypot(x - line.X2, y - line.Y2);
    const float tipX = firstNearer ? line.X1 : line.X2, tipY = firstNearer ? line.Y1 : line.Y2;
    const float otherX = firstNearer ? line.X2 : line.X1, otherY = firstNearer ? line.Y2 : line.Y1;
    ScreenPoint ends[2];
    const LD unit = ScaleDenominator / s;
    if (!ArrowBarbEnds(tipX, tipY, otherX, otherY, ArrowLength * unit, ArrowWidth * unit, ends)) return;
    const float x0 = CheckedFloat(ends[0].x), y0 = CheckedFloat(ends[0].y);
    const float x1 = CheckedFloat(ends[1].x), y1 = CheckedFloat(ends[1].y);
    const int32_t step = BeginDrawingOperation();
    TDrawEntity t = line;
    t.Text = " ";
    t.Kind = ekLine;
    t.WorkMark = 0, t.SavedColour = 0, t.PolyIndex = 0;
    // Barbs are lines of their own: a fill colour kept on a line of no figure
    // would make them pieces of a chain, never drawn as a V but joined to the
    // next chain's end.
    t.FillColour = 0;
    t.DrawState = -1;
    t.Step = step;
    t.FillNo = 0;
    t.Z1 = t.Z2 = 0;
    t.X1 = tipX, t.Y1 = tipY;
    for (const auto& [ex, ey] : {std::pair{x0, y0}, std::pair{x1, y1}}) {
        t.X2 = ex, t.Y2 = ey;
        EntityTemplate = t;
        AddEntityFromTemplate();
    }
    w.ImageDraw2();
}

void triangleBase(const TDrawEntity& line) {
    PickBeep();
    PickLine[0] = line.X1, PickLine[1] = line.Y1, PickLine[2] = line.X2, PickLine[3] = line.Y2;
    StatusWarning = 0;
    SetStatusText("三角形の頂点を指示してください。");
    ToolMode = tmTriangleAreaTable;
    TriangleAreaPick = 0;
    EditCommand = ecNone;
    // The table's phase sets the texts in the default face: the view shows it at once.
    SyncActiveViewWithTool();
}

// The azimuth of the true north the line gives, in degrees 0 .. 180; a
// horizontal line points to the side of its middle where it was picked.
LD northOf(const TDrawEntity& line, const ToolEvent& event) {
    const LD pointerX = event.x * (LD)ScaleDenominator / Zoom + ViewOriginX;
    const LD middle = ((LD)line.X1 + line.X2) / 2;
    if (line.Y1 == line.Y2 && pointerX > middle) return 0;
    if (line.Y1 == line.Y2 && pointerX < middle) return 180;
    if (line.X1 == line.X2) return 90;
    LD azimuth = std::atan(((LD)line.Y1 - line.Y2) / ((LD)line.X2 - line.X1)) * RadiansToDegrees;
    if (line.X2 < line.X1) azimuth += 180;
    if (azimuth < 0) azimuth += 180;
    else if (azimuth > 180) azimuth -= 180;
    return azimuth;
}

void trueNorth(const TDrawEntity& line, const ToolEvent& event) {
    ShadowAzimuth = float(northOf(line, event));
    const bool firstLower = line.Y1 > line.Y2;
    WorkPointX = firstLower ? line.X1 : line.X2;
    WorkPointY = firstLower ? line.Y1 : line.Y2;
    PickBeep();
    ShadowPending = 1;
    StatusWarning = 0;
    SetStatusText("日影対象建築物を選択してください。");
    EditCommand = ecNone;
}

}  // namespace

ReleaseFlow PickAndActOnLine(DrawingWindowBase& w, const ToolEvent& event, TDrawEntity& line,
                             const PickOutcome& pick) {
    if (!ShadowDataReady && !TriangleAreaPick) {
        // The crosshair's guide lines go before the view changes under them.
        if (Jujicursor) w.image1->Repaint();
        if (EditCommand2 != ecPipingSymbol && EditCommand2 != ecArrow) BaseCoordAngle = float(BaseAngleOfLine(line));
    }
    EndEditCommand(event);
    CrosshairOffScreen = 1;
    const int32_t kept = EditCommand2;
    if (kept == ecArrow || kept == ecElectricSymbol || kept == ecPipingSymbol) {
        // The command stays for the next pick, also when the placement fails.
        struct Stay {
            ~Stay() { EditCommand = ecPickEntity; }
        } stay;
        if (kept == ecArrow) addArrowhead(w, line, event);
        else if (kept == ecElectricSymbol) PlaceElectricSymbol(w, line, pick.footX, pick.footY);
        else PlacePipingSymbol(w, line, pick.footX, pick.footY);
        return ReleaseFlow::End;
    }
    if (TriangleAreaPick && ToolMode != tmTriangleAreaTable) triangleBase(line);
    else if (ShadowDataReady && !ShadowPending) trueNorth(line, event);
    else ToolMode = PrevToolMode;
    return ReleaseFlow::End;
}
