/*
 * Turns clicks into points in pixels and drawing units, and those into the fields of the shared
 * EntityTemplate from which entities are added. The first click leaves its base point in globals,
 * where the rubber band's moves pick it up; a later click starts from the band's end or its own
 * point and may have it replaced by typed input. The snap and typed-point flags are cleared by the
 * function that uses them, so they serve one click. AddTemplateEntity comes last, once the step,
 * look and points are in the template.
 */
#include "tools/lines/skeleton.h"
#include "state/screen_marks.h"
#include <QComboBox>
#include <QLineEdit>
#include "calc/keisan.h"
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/movestate.h"
#include "input/pick.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "input/macro_lines.h"
#include "state/macro_settings.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "state/band.h"
#include "state/drawingwindow.h"
#include "state/windowvars.h"

bool ReadZBox(DrawingWindowBase& w, float& z) {
    if (!w.Edit3->isEnabled()) {
        z = 0;
        return true;
    }
    // The sign is turned here: a box holding 250 gives z = -250. On a text that is no number z
    // keeps the caller's value.
    try {
        z = CheckedFloat(-StrToFloat(w.Edit3->text().toStdString()));
        return true;
    } catch (const EConvertError&) {
        StatusWarning = 1;
        SetStatusText("数値入力エラー");
        return false;
    }
}

void ShowSnapMarker(TCanvas& c, ScreenPoint p) {
    PickBeep();
    c.Pen.Mode = pmNotXor;
    c.Pen.Color = clRed;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    SetBrushStyle(c, bsClear);
    const int x = RoundPixel(float(p.x)), y = RoundPixel(float(p.y));
    // Each circle drawn twice flashes and goes; the last one stays.
    for (int r = 100; r >= 3; --r) {
        // In not-xor mode the second ellipse restores the pixels the first one changed, so the
        // pair has to be identical.
        c.Ellipse(x - r, y - r, x + r, y + r);
        c.Ellipse(x - r, y - r, x + r, y + r);
    }
    c.Ellipse(x - 3, y - 3, x + 3, y + 3);
    KeepMarkOnScreen({x - 3, y - 3, x + 4, y + 4});
}

void ShowCrossMark(TCanvas& c, float x, float y, TColor colour) {
    const long double s = GroupScale[CurrentGroup & 15];
    ShowCrossMarkAt(c, RoundPixel(ScreenX(x, s)), RoundPixel(ScreenY(y, s)), colour);
}

void DrawCrossGlyph(TCanvas& c, int x, int y, TColor colour) {
    c.Font.Color = colour;
    c.Font.SetHeight(20);
    c.SetBkMode(TRANSPARENT);
    SetBrushStyle(c, bsClear);
    c.TextOut(x - 10, y - 10, "×");
}

void ShowCrossMarkAt(TCanvas& c, int x, int y, TColor colour) {
    DrawCrossGlyph(c, x, y, colour);
    // Measured after the glyph is drawn, because DrawCrossGlyph sets the font height that
    // TextWidth and TextHeight depend on.
    const int left = x - 10, top = y - 10;
    KeepMarkOnScreen({left, top, left + c.TextWidth("×") + 1, top + c.TextHeight("×") + 1});
}

void TakeFirstPoint(DrawingWindowBase& w, const ToolEvent& e) {
    float z = 0;
    if (!ReadZBox(w, z)) return;
    ScreenPoint p{(long double)e.x, (long double)e.y};
    bool marked = true;
    if (SnapHitFirst) p = {SnapFirstX, SnapFirstY};
    else if (TangentCircleFirst || TangentArcFirst) p = {PickScreenPts[0], PickScreenPts[1]};
    else marked = false;
    // The marker stays at the snapped or tangent point even when a typed point takes over as the
    // base.
    const ScreenPoint marker = p;
    if (TypedPointPending) p = {SnapNextX, SnapNextY};
    const long double s = GroupScale[CurrentGroup & 15];
    const float baseX = PixelToDrawingX(p.x, s), baseY = PixelToDrawingY(p.y, s);

    FirstPointTaken = 1;
    PressPoint = LastPointer = TPoint{e.x, e.y};
    OldEndX = NewEndX = float(e.x);
    OldEndY = NewEndY = float(e.y);
    TCanvas& c = *w.image1->Canvas();
    SetBrushStyle(c, bsClear);
    SnapFirstZ = z;
    if (SnapHitFirst) SnapHitFirst = 0;
    // A tangent start keeps its flags for the commit; the first move chooses the tangent's side.
    else if (marked) PreviewDrawn = 1;
    if (marked) ShowSnapMarker(c, marker);
    TypedPointPending = 0;
    BasePointX = float(p.x);
    BasePointY = float(p.y);
    // No band is on the screen yet; while this is set EraseLineRubberBand returns without drawing,
    // which would otherwise leave a stray line.
    PreviewEraseSkipOnce = 1;
    BaseX = baseX;
    BaseY = baseY;
    SetStatusText(EndPointPrompt);
}

ScreenPoint TakeStepPoint(TCanvas& c, const ToolEvent& e) {
    ScreenPoint p{(long double)e.x, (long double)e.y};
    if (SnapHitNext) {
        p = {SnapNextX, SnapNextY};
        ShowSnapMarker(c, p);
        SnapHitNext = 0;
    }
    StepScreenX = float(p.x);
    StepScreenY = float(p.y);
    return p;
}

ScreenPoint SnappedOrTypedStart(TCanvas& c, const ToolEvent& e) {
    ScreenPoint p{(long double)e.x, (long double)e.y};
    if (SnapHitFirst) {
        SnapHitFirst = 0;
        p = {SnapFirstX, SnapFirstY};
        ShowSnapMarker(c, p);
    }
    // Tested after the snap, so the typed point wins; both flags are used up, and the snap's
    // marker is still shown.
    if (TypedPointPending) {
        TypedPointPending = 0;
        p = {SnapNextX, SnapNextY};
    }
    return p;
}

void ChainedClick(DrawingWindowBase& w, const ToolEvent& e, ToolStepFn first, ToolStepFn later) {
    if (FirstPointTaken) later(w, e);
    else if (e.button == Qt::LeftButton) first(w, e);
}

ScreenPoint RubberBandEnd() { return {NewEndX, NewEndY}; }

ScreenPoint OffsetPixels() {
    const long double s = GroupScale[CurrentGroup & 15], z = Zoom;
    if (ScaleDenominator == 0 || s == 0) throw EMathError("division by zero");
    // With Zoom 4, ScaleDenominator 100 and a group scale of 50, one unit is 4 / (100 / 50) = 2
    // pixels, so an offset of 5 becomes 10.
    const long double perUnit = z / (ScaleDenominator / s);
    return {OffsetBoxX * perUnit, OffsetBoxY * perUnit};
}

ScreenPoint operator+(ScreenPoint a, ScreenPoint b) { return {a.x + b.x, a.y + b.y}; }

// When neither input applies, e stays as it came and the offset is not added to it.
void TakeTypedEnd(DrawingWindowBase& w, ScreenPoint offset, ScreenPoint& e) {
    if (TypedPointPending) {
        TypedPointPending = 0;
        e = ScreenPoint{SnapNextX, SnapNextY} + offset;
    }
    if (InputPhase == 2) {
        // The end plainForm stored at the last move, so the line matches the band shown. Emptying
        // the boxes lets the next band follow the pointer freely.
        e = ScreenPoint{EntScreen[2], EntScreen[3]} + offset;
        w.Edit1->setEditText(QString());
        w.Edit2->setEditText(QString());
    }
}

uint8_t ConversionGroup() {
    // Snapped groups 2 and 5, both of scale 100, give 2; with scales 100 and 50 the current group
    // is used.
    return GroupScale[SnapFirstGroup & 15] == GroupScale[SnapNextGroup & 15] ? SnapFirstGroup : CurrentGroup;
}

// Call it once per committing click: a second call would start another step, and one undo would no
// longer take back the whole click. The drawing number is checked before any counter moves.
void BeginShape() {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > BatchSlot) throw EMathError("no drawing");
    EntityTemplate.Step = BeginDrawingOperation();
    EntityTemplate.ShapeNo = ++DrawingShapeCounter[d];
}

void SetLineLook() {
    if (AuxLineTypeSelected) {
        // -1 means no special layer is set, and the line goes on the current one.
        const int32_t auxLayer = SpecialLayers[7];
        EntityTemplate.Layer = auxLayer != -1 ? uint8_t(auxLayer) : CurrentLayer;
        EntityTemplate.Colour = clGray;
        EntityTemplate.LineType = 13;
        EntityTemplate.Width = 1;
        return;
    }
    SetPenLook();
}

void SetPenLook() {
    EntityTemplate.Layer = CurrentLayer;
    EntityTemplate.Colour = PenColour;
    // The clear style (5) stores 6, as in every tool.
    EntityTemplate.LineType = LineStyle + 1;
    EntityTemplate.Width = uint8_t(PenWidth);
}

// Leaves the points, step and shape number alone; they come from SetTemplatePoints and BeginShape.
void SetNewLine() {
    EntityTemplate.Kind = ekLine;
    EntityTemplate.Group = CurrentGroup;
    SetLineLook();
    EntityTemplate.FillColour = 0;
    EntityTemplate.BrushStyle = 2;
    EntityTemplate.SavedColour = 0;
    EntityTemplate.Pattern = 0;
    EntityTemplate.DrawMode = 1;
    EntityTemplate.PolyIndex = 0;
    EntityTemplate.DrawState = -1;
}

void SetTemplatePoints(ScreenPoint s, ScreenPoint e, long double scale) {
    EntityTemplate.X1 = PixelToDrawingX(s.x, scale);
    EntityTemplate.Y1 = PixelToDrawingY(s.y, scale);
    EntityTemplate.X2 = PixelToDrawingX(e.x, scale);
    EntityTemplate.Y2 = PixelToDrawingY(e.y, scale);
    // Both heights are read from globals, so they must be set before this call; TakeFirstPoint
    // stores the first.
    EntityTemplate.Z1 = SnapFirstZ;
    EntityTemplate.Z2 = SnapNextZ;
}

TDrawEntity* AddTemplateEntity(DrawingWindowBase& w, Recorded recorded, int32_t workMark) {
    if (recorded == Recorded::Yes) RecordMacroStatement(w, EntityTemplate);
    return AddEntityFromTemplate(workMark);
}
