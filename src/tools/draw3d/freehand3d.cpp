// The freehand line in a 3D view: while the stroke lasts every pointer move
// adds a short line through the middles of the last pointer steps, lying on
// the work plane (or on the ground at the Z box height); the next click ends
// the stroke, or with sweeping after drawing the click after it. The lines
// share the stroke's one undo step.
#include <QLineEdit>
#include "calc/keisan.h"
#include "input/pick.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/colour_settings.h"
#include "state/dragstate.h"
#include "state/drawingwindow.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/releasestate.h"
#include "state/toolstate.h"
#include "state/view3d_settings.h"
#include "state/windowvars.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/draw3d/conventions3d.h"
#include "tools/draw3d/freehand3d.h"

namespace {

constexpr TColor NoColour = 0x1FFFFFFF;

Point3D middle(Point3D a, Point3D b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}; }

// The segment is drawn as the drawing has it, not as a band: the back image
// and a repaint show the stroke alike while it grows.
void move(DrawingWindowBase& w, const ToolEvent&) {
    if (!FirstPointTaken || SweepHeightPhase) return;
    // As the frame keeps its points, so that each segment starts where the last ended.
    const Point3D under = FramePointUnder(PressPoint.x, PressPoint.y);
    const Point3D pressed{float(under.x), float(under.y), float(under.z)};
    const Point3D was{D3ProjX1, D3ProjY1, D3ProjH1}, at{D3ProjX2, D3ProjY2, D3ProjH};
    // The segment's own fields, not left for the tools after it.
    const TDrawEntity kept = EntityTemplate;
    TDrawEntity& t = EntityTemplate;
    const uint8_t d = CurrentDrawing;
    t.Text = " ";
    t.Kind = ekLine;
    t.Group = CurrentGroup;
    t.Layer = CurrentLayer;
    t.Colour = PenColour;
    t.LineType = LineStyle + 1;
    t.Width = uint8_t(PenWidth);
    t.FillColour = int32_t(NoColour);
    t.BrushStyle = 2;
    t.DrawMode = 1;
    t.PolyIndex = 0;
    t.Step = DrawingStep[d];
    t.ShapeNo = DrawingShapeCounter[d];
    // Each segment lies on the plane points it joins, whatever the last entity left.
    t.DrawState = -1;
    const Point3D a = middle(pressed, was), b = middle(was, at);
    t.X1 = CheckedFloat(a.x), t.Y1 = CheckedFloat(a.y), t.Z1 = CheckedFloat(a.z);
    t.X2 = CheckedFloat(b.x), t.Y2 = CheckedFloat(b.y), t.Z2 = CheckedFloat(b.z);
    AddEntityFromTemplate();
    EntityTemplate = kept;
    w.ImageDraw2();
    PressPoint = LastPointer;
    BasePointX = float(LastPointer.x), BasePointY = float(LastPointer.y);
}

void end() {
    FirstPointTaken = SweepHeightPhase = 0;
    InputPhase = 1;
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    if (!FirstPointTaken) {
        FirstPointTaken = 1;
        PressPoint = TPoint{e.x, e.y};
        const long double g = GroupScale[CurrentGroup & 15];
        BasePointX = float(e.x), BasePointY = float(e.y);
        if (SnapHitFirst) {
            PickBeep();
            SnapHitFirst = 0;
            const TPoint at = GroundPixel3D({SnapFirstX, SnapFirstY, 0}, 1);
            BasePointX = float(at.x), BasePointY = float(at.y);
            if (!CtrlAlone(e)) w.Edit3->setText(QString::fromStdString(FloatToStr(-(long double)SnapFirstZ)));
            if (SnapFirstZ != 0) ZBoxNonZero = 1;
        }
        if (TypedPointPending) {
            const TPoint at = GroundPixel3D({SnapNextX, SnapNextY, 0}, g);
            BasePointX = float(at.x), BasePointY = float(at.y);
            TypedPointPending = 0;
        }
        PreviewEraseSkipOnce = 1;
        StampFigure3D();
        BaseX = PixelToDrawingX(BasePointX, g), BaseY = PixelToDrawingY(BasePointY, g);
        return;
    }
    if (SweepHeightPhase) {
        end();
        return;
    }
    PressPoint = LastPointer = TPoint{e.x, e.y};
    if (SweepAfterDrawing == 1) {
        SweepHeightPhase = 1;
        InputPhase = 6;
        return;
    }
    end();
}

}  // namespace

void EndOpenFreehandStroke3D() {
    if (ToolMode != tmFreehand || !Is3DView || !FirstPointTaken) return;
    end();
    ToolBusyFlag = 0;
}

extern const ToolArm Freehand3DTool = {nullptr, move, release, nullptr, nullptr, nullptr};
