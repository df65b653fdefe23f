// The double line: two clicks give a base line, and the click that commits
// makes a line at the left and one at the right offset of it (left and right
// as seen walking from the start to the end). With closed ends the two and
// their end edges are one closed figure, filled with the current picture
// when there is one; the base line itself can be kept as a grey dash-dot
// line. Open lines and the base line are each a shape and an undo step.
#include <algorithm>
#include <cmath>
#include <string>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/colour_settings.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "state/palette_settings.h"
#include "tools/lines/closed_figure.h"
#include "tools/lines/rubber_band.h"
#include "tools/lines/skeleton.h"
#include "state/band.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"

namespace {

using LD = long double;
constexpr LD DegreesToRad = 3.141592653589793238462643383279502884L / 180;

bool pictureFill() { return WLineCloseEnds && (FillMode == 1 || FillMode == 2); }

// The orthogonal snap puts the end on the horizontal or the vertical through
// the start, turned by the base angle, by the release point's way from it.
void orthogonalEnds(const ToolEvent& ev, ScreenPoint b, ScreenPoint offset, ScreenPoint& s, ScreenPoint& e) {
    const LD X = ev.x, Y = ev.y;
    if (BaseCoordAngle == 0) {
        if (std::fabs(X - b.x) >= std::fabs(Y - b.y)) e.y = b.y + offset.y;
        else e.x = b.x + offset.x;
        return;
    }
    if (X == b.x) return;
    const LD t = BaseCoordAngle * DegreesToRad;
    const LD a = -std::atan((Y - b.y) / (X - b.x)) / DegreesToRad - BaseCoordAngle;
    if (-45 < a && a <= 45) {
        e.y = b.y - (X - b.x) * std::tan(t) + std::cos(t) * offset.y - std::sin(t) * offset.x;
        s.y = b.y + std::cos(t) * offset.y - std::sin(t) * offset.x;
    } else {
        e.x = b.x + (Y - b.y) * std::tan(t) + std::sin(t) * offset.y + std::cos(t) * offset.x;
        s.x = b.x + std::sin(t) * offset.y + std::cos(t) * offset.x;
    }
}

DrawingPoint inDrawing(ScreenPoint p, LD scale) { return {PixelToDrawingX(p.x, scale), PixelToDrawingY(p.y, scale)}; }
DrawingPoint shifted(DrawingPoint p, DrawingPoint n, LD by) { return {p.x + by * n.x, p.y + by * n.y}; }

// The fill picture over the four corners, in the current group's units; its
// picture id links the figure's edges to it.
int32_t addFillPicture(ScreenPoint s, ScreenPoint e, DrawingPoint left) {
    const LD scale = GroupScale[CurrentGroup & 15];
    const DrawingPoint S = inDrawing(s, scale), E = inDrawing(e, scale);
    const LD L = DoubleLineLeftOffset, R = -DoubleLineRightOffset;
    const DrawingPoint corners[4] = {shifted(S, left, L), shifted(E, left, L), shifted(E, left, R), shifted(S, left, R)};
    return AddFillPicture(corners);
}

void setFill(int32_t pictureId) {
    if (!WLineCloseEnds) {
        EntityTemplate.FillColour = 0;
        EntityTemplate.BrushStyle = 2;
        EntityTemplate.Pattern = 0;
        EntityTemplate.DrawMode = 1;
        return;
    }
    SetFaceFill(pictureId, FaceKind::DoubleLine);
}

// The base line as it was given: grey dash-dot, its own shape and step, not recorded.
void addBaseLine(DrawingWindowBase& w, TCanvas& c, ScreenPoint s, ScreenPoint e, LD scale) {
    BeginShape();
    c.Pen.Mode = pmNotXor;
    c.Pen.Color = clGray;
    c.Pen.Style = psDashDot;
    c.Pen.Width = 1;
    c.MoveTo(RoundPixel(float(s.x)), RoundPixel(float(s.y)));
    c.LineTo(RoundPixel(float(e.x)), RoundPixel(float(e.y)));
    SetBaseLineLook();
    EntityTemplate.WorkMark = 0;
    EntityTemplate.DrawMode = 0;
    EntityTemplate.DrawState = -1;
    SetTemplatePoints(s, e, scale);
    AddTemplateEntity(w, Recorded::No);
}

void commit(DrawingWindowBase& w, const ToolEvent& ev) {
    float zNext = 0;
    if (!ReadZBox(w, zNext)) return;
    FirstPointTaken = ToolBusyFlag = 0;
    BeginShape();
    SetStatusText(StartPointPrompt);
    TCanvas& c = *w.image1->Canvas();
    EraseLineRubberBand(c, tmDoubleLine);

    const ScreenPoint offset = OffsetPixels(), base{BasePointX, BasePointY};
    ScreenPoint s = base + offset, e = RubberBandEnd() + offset;
    if (SnapHitNext) {
        const ScreenPoint snapped{SnapNextX, SnapNextY};
        e = snapped + offset;
        ShowSnapMarker(c, snapped);
        SnapHitNext = 0;
    } else if (TangentCircleNext) {
        ShowSnapMarker(c, {PickScreenPts[2], PickScreenPts[3]});
        // The status shows which of the common tangents was taken.
        if (const int row = TangentClickEnd(s, e)) SetStatusText(std::to_string(row));
    }
    TangentCircleNext = 0;
    TakeTypedEnd(w, offset, e);
    SnapNextZ = zNext;
    if (SnapOrtho) orthogonalEnds(ev, base, offset, s, e);
    TangentCircleFirst = TangentArcFirst = 0;

    // The closed figure's edges are walked one way round: the right line runs back.
    const bool closed = WLineCloseEnds && !AuxLineTypeSelected;
    const bool hasLength = s.x != e.x || s.y != e.y;
    const uint8_t g = ConversionGroup();
    const LD scale = GroupScale[g & 15];
    const LD dx = e.x - s.x, dy = e.y - s.y, D = std::hypot(dx, dy);
    const DrawingPoint left = hasLength ? DrawingPoint{dy / D, -dx / D} : DrawingPoint{0, 0};
    // A segment of no length has no sides for a picture to cover.
    const int32_t pictureId = pictureFill() && hasLength ? addFillPicture(s, e, left) : 0;
    EntityTemplate.Kind = pictureFill() ? ekFilledEdge : ekLine;
    EntityTemplate.Group = g;
    SetLineLook();
    setFill(pictureId);
    EntityTemplate.SavedColour = 0;
    EntityTemplate.DrawState = -1;

    if (hasLength) {
        const DrawingPoint S = inDrawing(s, scale), E = inDrawing(e, scale);
        const LD L = DoubleLineLeftOffset, R = -DoubleLineRightOffset;
        const float z1 = SnapFirstZ, z2 = SnapNextZ;
        AddEdge(w, shifted(S, left, L), shifted(E, left, L), closed ? -1 : 0, z1, z2);
        if (closed) AddEdge(w, shifted(E, left, L), shifted(E, left, R), -2, z2, z2);
        else BeginShape();
        AddEdge(w, shifted(E, left, R), shifted(S, left, R), closed ? -3 : 0, z2, z1);
        if (closed) AddEdge(w, shifted(S, left, R), shifted(S, left, L), 4, z1, z1);
    }
    if (WLineShowBaseLine) addBaseLine(w, c, s, e, scale);
    w.ImageDraw2();
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    if (!FirstPointTaken) TakeFirstPoint(w, e);
    else commit(w, e);
}

}  // namespace

extern const ToolArm DoubleLineTool = {nullptr, MoveLineRubberBand, release, nullptr, nullptr, nullptr};
