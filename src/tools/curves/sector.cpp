// The sector: the arc tool's three clicks (centre, start, end), stored as one
// filled figure that carries the pen as its outline and the brush as its
// fill. No fill picture, no gradation and no double form; one undo step.
#include <utility>
#include "state/workingview.h"
#include "state/colour_settings.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "state/movestate.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "tools/curves/arc_bands.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/rectangle_bands.h"
#include "state/drawingwindow.h"

namespace {

using LD = long double;
constexpr const char* CentrePrompt = "扇形の中心を指示してください。(左クリック)";

void move(DrawingWindowBase& w, const ToolEvent&) { MoveCentreArcBand(w, true); }

// The start's direction; unlike the arc's, straight down is 270.
bool startAngle(ScreenPoint c, ScreenPoint s, LD& degrees) {
    if (!DirectionAngle(c, s, degrees)) return false;
    if (degrees == -90) degrees = 270;
    return true;
}

void endClick(DrawingWindowBase& w, const ToolEvent& ev) {
    const DrawingPoint shift = BeginCircleClick(CentrePrompt, false);
    const CentreArcEnd e = TakeArcEnd(w, ev);
    LD z1 = 0, z2 = 0;
    // An end on the centre makes no sector and books no generation.
    if (!startAngle(e.centre, e.start, z1) || !DirectionAngle(e.centre, e.end, z2)) return;
    BeginShape();
    if (!ToolAuxFlag) std::swap(z1, z2);
    TDrawEntity& t = EntityTemplate;
    t.Text = " ";
    t.Kind = ekSector;
    t.Group = CurrentGroup;
    SetPenLook();
    t.FillColour = int32_t(BrushColour);
    if (FillPatternImage == 0 && BrushPattern <= 7) t.BrushStyle = BrushStyleOfPattern[BrushPattern];
    t.Pattern = FillPatternImage;
    t.DrawMode = Toumei;
    t.PolyIndex = 0;
    t.DrawState = -1;
    t.X1 = CheckedFloat(BaseX + shift.x);
    t.Y1 = CheckedFloat(BaseY + shift.y);
    t.X2 = CheckedFloat(e.radius);
    t.Y2 = 1.0f;
    StoreArcAngles(t, z1, z2);
    AddTemplateEntity(w, Recorded::Yes);
    w.ImageDraw2();
}

void release(DrawingWindowBase& w, const ToolEvent& ev) { CentreArcRelease(w, ev, endClick); }

}  // namespace

extern const ToolArm SectorTool = {nullptr, move, release, nullptr, nullptr, ForgetCircleBand};
