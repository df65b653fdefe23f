#include "tools/annotation/dimension_chain.h"
#include <cmath>
#include <utility>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/movestate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/overlays.h"
#include "state/palette_settings.h"
#include "platform/canvas.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "render/dimensions.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "tools/lines/later_point.h"
#include "tools/lines/skeleton.h"
#include "state/drawingwindow.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

using LD = long double;

LD currentScale() { return GroupScale[CurrentGroup & 15]; }

void line(TCanvas& c, LD x1, LD y1, LD x2, LD y2) {
    c.MoveTo(RoundPixel(float(x1)), RoundPixel(float(y1)));
    c.LineTo(RoundPixel(float(x2)), RoundPixel(float(y2)));
}

// The fields every entity of a dimension click shares.
void dimensionLook(uint8_t kind, LD x1, LD y1, LD x2, LD y2) {
    EntityTemplate.Kind = kind;
    EntityTemplate.Group = CurrentGroup;
    const int32_t layer = SpecialLayers[2];
    EntityTemplate.Layer = layer == -1 ? CurrentLayer : uint8_t(layer);
    EntityTemplate.Colour = 0x8000;
    EntityTemplate.Width = 1;
    EntityTemplate.DrawMode = 1;
    EntityTemplate.PolyIndex = 0;
    EntityTemplate.DrawState = -1;
    EntityTemplate.X1 = CheckedFloat(x1);
    EntityTemplate.Y1 = CheckedFloat(y1);
    EntityTemplate.X2 = CheckedFloat(x2);
    EntityTemplate.Y2 = CheckedFloat(y2);
    EntityTemplate.Z1 = EntityTemplate.Z2 = 0;
}

}  // namespace

long double DimensionUnits() {
    const LD s = currentScale();
    if (s == 0) throw EMathError("division by zero");
    return ScaleDenominator / s;
}

ScreenPoint DimensionPixel(float x, float y) { return {PreviewX(x), PreviewY(y)}; }
float DimensionWorldX(long double px) { return PixelToDrawingX(px, currentScale()); }
float DimensionWorldY(long double py) { return PixelToDrawingY(py, currentScale()); }

void DimensionPointsFromWorld() {
    const ScreenPoint b = DimensionPixel(RefPoint1X, RefPoint1Y), e = DimensionPixel(RefPoint2X, RefPoint2Y);
    DimBaseX = float(b.x), DimBaseY = float(b.y);
    DimEndX = float(e.x), DimEndY = float(e.y);
}

void DimensionPointsToWorld() {
    RefPoint1X = DimensionWorldX(DimBaseX), RefPoint1Y = DimensionWorldY(DimBaseY);
    RefPoint2X = DimensionWorldX(DimEndX), RefPoint2Y = DimensionWorldY(DimEndY);
}

void TakeDimensionBase(DrawingWindowBase& w, const ToolEvent& e) {
    SetStatusText(DimensionEndPrompt);
    DimPointCount = 0;
    DimPointsSet = 1;
    PressPoint = LastPointer = TPoint{e.x, e.y};
    // A point typed into the band wins over the click and its snap, as in every tool.
    const ScreenPoint p = SnappedOrTypedStart(*w.image1->Canvas(), e);
    BasePointX = DimBaseX = float(p.x);
    BasePointY = DimBaseY = float(p.y);
    DimLinePlaced = 0;
    DimExtGap = hikidasisen ? 0.0f : CheckedFloat(SunpoOff * DimensionUnits());
    DimLineShift = 0;
    DimChainForward = 2;
    RefPoint1X = DimensionWorldX(p.x);
    RefPoint1Y = DimensionWorldY(p.y);
}

void EndDimensionChain(const ToolEvent& e) {
    SetStatusText(DimensionBasePrompt);
    FirstPointTaken = ToolBusyFlag = DimLinePlaced = DimPointsSet = 0;
    PressPoint = TPoint{e.x, e.y};
    if (PrevToolMode == tmAlignedDimension) {
        ToolMode = tmAlignedDimension;
        PrevToolMode = tmEditCommand;
    }
}

ScreenPoint TakeDimensionEnd(DrawingWindowBase& w, const ToolEvent& e) {
    return SnappedOrTypedLater(*w.image1->Canvas(), {LD(e.x), LD(e.y)});
}

void RecordDimensionBase(float x, float y) {
    ++DimPointCount;
    // Beyond the record undo takes the dimensions back as plain steps.
    if (DimPointCount < 1 || DimPointCount > VertexHigh) return;
    VertexX[size_t(DimPointCount)] = x;
    VertexY[size_t(DimPointCount)] = y;
}

bool OnlyCtrl(const ToolEvent& e) { return e.shift == TShiftState(ssCtrl); }

void SetDimensionFramePen(TCanvas& c) {
    c.Pen.Mode = pmNotXor;
    c.Pen.Color = 0x8000;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
}

void DrawHorizontalDimensionFrame(TCanvas& c, long double p) {
    line(c, DimBaseX, DimBaseY, DimBaseX, p);
    line(c, DimEndX, DimBaseY, DimEndX, p);
    line(c, DimBaseX, p, DimEndX, p);
}

void DrawVerticalDimensionFrame(TCanvas& c, long double p) {
    line(c, DimBaseX, DimBaseY, p, DimBaseY);
    line(c, DimBaseX, DimEndY, p, DimEndY);
    line(c, p, DimBaseY, p, DimEndY);
}

ScreenPoint DimensionFoot(ScreenPoint b, ScreenPoint e, ScreenPoint p) {
    const LD m = (e.y - b.y) / (e.x - b.x), m2 = (e.x - b.x) / (e.y - b.y);
    const LD fx = ((p.y - b.y) + m2 * p.x + m * b.x) / (m + m2);
    return {fx, b.y - m * (b.x - fx)};
}

bool DrawAlignedDimensionFrame(TCanvas& c, ScreenPoint p) {
    const ScreenPoint b{DimBaseX, DimBaseY}, e{DimEndX, DimEndY};
    if (b.x == e.x || b.y == e.y) return false;
    const ScreenPoint f = DimensionFoot(b, e, p);
    const LD dx = p.x - f.x, dy = p.y - f.y;
    line(c, b.x, b.y, b.x + dx, b.y + dy);
    line(c, e.x, e.y, e.x + dx, e.y + dy);
    line(c, b.x + dx, b.y + dy, e.x + dx, e.y + dy);
    return true;
}

namespace {
void frameAtLastPointer(TCanvas& c) {
    const bool aligned = ToolMode == tmAlignedDimension;
    if (!aligned && ToolMode != tmHorizontalDimension && ToolMode != tmVerticalDimension) return;
    SetDimensionFramePen(c);
    SetBrushStyle(c, bsClear);
    const ScreenPoint last{LD(LastPointer.x), LD(LastPointer.y)};
    if (aligned) {
        if (DrawAlignedDimensionFrame(c, last)) return;
        PrevToolMode = ToolMode;
        ToolMode = DimBaseX == DimEndX ? tmVerticalDimension : tmHorizontalDimension;
    }
    if (ToolMode == tmHorizontalDimension) DrawHorizontalDimensionFrame(c, last.y);
    else DrawVerticalDimensionFrame(c, last.x);
}
}  // namespace

void RedrawDimensionFrame(TCanvas& c) {
    if (!FirstPointTaken || DimLinePlaced) return;
    // The view may have moved since the points were last drawn: the moves
    // place the frame from the points kept in the drawing's units, and so
    // does this, or the next move takes off a frame where none is.
    DimensionPointsFromWorld();
    frameAtLastPointer(c);
}

bool DimensionFrameShown() {
    // A repaint wiped it, unless this move's recovery has drawn it again.
    return !PreviewOffScreen || MarksRecovered;
}

void NoteDimensionFrameDrawn(TPaintBox& box) {
    // A refill before the click wiped nothing of it, though no move noted that
    // refill: the move a new tool spends on its reset ends first, and a base
    // kept through a tool start makes the next click the end click.
    NoteWipedOverlay(box);
    NoteOverlayDrawn(box);
    PreviewOffScreen = 0;
}

void AddExtensionLine(DrawingWindowBase& w, long double x1, long double y1, long double x2, long double y2) {
    dimensionLook(ekLine, x1, y1, x2, y2);
    EntityTemplate.LineType = 1;
    EntityTemplate.FillColour = 0;
    EntityTemplate.Pattern = 0;
    AddTemplateEntity(w, Recorded::Yes);
}

void AddDimensionEntity(DrawingWindowBase& w, long double x1, long double y1, long double x2, long double y2,
                        int32_t fillColour, int32_t angle, bool recorded) {
    SetDimensionTemplate(x1, y1, x2, y2, fillColour, angle);
    AddTemplateEntity(w, recorded ? Recorded::Yes : Recorded::No);
}

void SetDimensionTemplate(long double x1, long double y1, long double x2, long double y2, int32_t fillColour,
                          int32_t angle) {
    dimensionLook(ekDimension, x1, y1, x2, y2);
    EntityTemplate.LineType = int32_t(std::nearbyint(DimensionUnits() * FSSize / 10));
    EntityTemplate.FillColour = fillColour;
    EntityTemplate.Pattern = angle;
    // Stored upward, as its first redraw would turn it: a record that
    // changes when drawn would differ from what undo keeps of it.
    TurnDimensionUpward(EntityTemplate);
}
