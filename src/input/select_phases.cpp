// A click pick of an edit command after its reaction: the picked entity's
// whole shape follows it, the pick is booked, and the command moves on to
// its next phase (a prompt, the hand-over to a drawing tool, the figure
// buffer of the cut-outs, the base of a parallel line, the cut of a line).
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/forms.h"
#include "state/among.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/selectparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/macro_settings.h"
#include "state/palette_settings.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "render/erase.h"
#include "render/renderstate.h"
#include "render/selected.h"
#include "store/place_index.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "state/shadowstate.h"
#include "state/band.h"
#include "state/drawingwindow.h"
#include "state/requests.h"
#include "state/undostate.h"
#include "state/windowvars.h"

namespace {

constexpr TColor NoColour = 0x1FFFFFFF;

// The corner commands: trim, join and the chamfers.
bool cornerCommand(int32_t c) { return among(c, {ecTrim, ecButtJoint, ecSquareChamfer, ecConcaveChamfer, ecRoundChamfer}); }

// Line figures and filled figures are told apart by the edge number.
bool passesShapeFilter(const TDrawEntity& e) {
    if (SelectionFilter == 5) return e.PolyIndex == 0;
    if (SelectionFilter == 6) return e.PolyIndex != 0;
    return true;
}

bool takenAlong(const TDrawEntity& e, uint8_t d, int32_t shape) {
    return EntityLive(e.Step, d) && e.ShapeNo == shape && passesShapeFilter(e) && e.Text != "heimen";
}

void selectWholeShape(uint8_t d) {
    std::vector<TDrawEntity*> shape;
    EntitiesOfShape(d, FirstPickShapeNo, shape);
    for (TDrawEntity* member : shape) {
        TDrawEntity& e = *member;
        if (IsSelected(e) || !takenAlong(e, d, FirstPickShapeNo)) continue;
        if (EditCommand == ecMakeCurved) {
            // Not selected, but drawn anew: a picked closing edge gives the
            // whole figure its pen.
            e.DrawState = -1;
        } else if (EditCommand == ecAddVertex) {
            // Shown picked at once, as a repaint shows it.
            e.SavedColour = e.Colour;
            e.Colour = PickColour;
            e.DrawState = -1;
        } else {
            SelectShapeMember(e);
        }
    }
    FirstPickShapeNo = -1;
}

void deselectWholeShape(uint8_t d) {
    for (TDrawEntity* e : NotedEntitiesOf(d))
        if (IsSelected(*e) && takenAlong(*e, d, UnpickShapeNo)) DeselectOnScreen(*e);
}


float checked(long double v) {
    const float f = float(v);
    if (!std::isfinite(f)) throw EMathError("overflow");
    return f;
}

// Pixels of a drawing point of group g, and the drawing point of a pixel in
// the current group.
float pixelX(long double x, uint8_t g) { return checked(ScreenX(x, GroupScale[g & 15])); }
float pixelY(long double y, uint8_t g) { return checked(ScreenY(y, GroupScale[g & 15])); }
float unitX(long double px) {
    const long double s = GroupScale[CurrentGroup & 15];
    return checked(px * (ScaleDenominator / s) / Zoom + ViewOriginX / s);
}
float unitY(long double py) {
    const long double s = GroupScale[CurrentGroup & 15];
    return checked(py * (ScaleDenominator / s) / Zoom + ViewOriginY / s);
}
// Pixels of a drawing point without a group factor.
float plainPixelX(long double x) { return checked((x - ViewOriginX) / ScaleDenominator * Zoom); }
float plainPixelY(long double y) { return checked((y - ViewOriginY) / ScaleDenominator * Zoom); }

void handOverFlags(const ToolEvent& event) {
    SelectionDone = EditPicked = SelectionClickPending = 0;
    ToolBusyFlag = FirstPointTaken = SelectionStepTaken = 1;
    LastPointer = TPoint{event.x, event.y};
}

// Offset: the offset tool takes over from the picked point.
void handOverOffset() {
    const uint8_t d = CurrentDrawing, g = CurrentGroup;
    BasePointX = pixelX(CrossPointX, g);
    BasePointY = pixelY(CrossPointY, g);
    StatusWarning = 0;
    ToolAuxFlag = PreviewEraseSkipOnce = 1;
    TypedSizePending = 0;
    // A release before the pointer moves makes no copy.
    OffsetPreviewShown = 0;
    ToolMode = tmOffset;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d) && e.WorkMark != 0) e.WorkMark = 0;
    EditCommand = ecNone;
}

// Curve-ify: an arc through the pick point and the line's two ends.
void handOverCurve() {
    const uint8_t g = uint8_t(FirstPickGroup & 15);
    BasePointX = pixelX(CrossPointX, g);
    BasePointY = pixelY(CrossPointY, g);
    StepScreenX = pixelX(PickLine[0], g);
    StepScreenY = pixelY(PickLine[1], g);
    LineCrossWork[0] = pixelX(PickLine[2], g);
    LineCrossWork[1] = pixelY(PickLine[3], g);
    BaseX = unitX(BasePointX), BaseY = unitY(BasePointY);
    RefPoint1X = unitX(StepScreenX), RefPoint1Y = unitY(StepScreenY);
    RefPoint2X = unitX(LineCrossWork[0]), RefPoint2Y = unitY(LineCrossWork[1]);
    // Three points on one vertical make no arc.
    if (StepScreenX == LineCrossWork[0])
        LineCrossWork[0] = checked(LineCrossWork[0] + 0.1L / (ScaleDenominator / (long double)GroupScale[g]) * Zoom);
    ToolAuxFlag = PreviewEraseSkipOnce = 1;
    TypedSizePending = 0;
    ThreePointStep2 = ThreePointStep3 = PreviewOffScreen = 1;
    ToolMode = tmThreePointArc;
    EditCommand2 = ecMakeCurved;
    EditCommand = ecNone;
    InputPhase = 4;
}

// Add vertex: a triangle on the picked line, which comes back here.
void handOverVertex() {
    const uint8_t g = uint8_t(FirstPickGroup & 15);
    BasePointX = pixelX(PickLine[0], g);
    BasePointY = pixelY(PickLine[1], g);
    StepScreenX = pixelX(PickLine[2], g);
    StepScreenY = pixelY(PickLine[3], g);
    RefPoint1X = unitX(StepScreenX), RefPoint1Y = unitY(StepScreenY);
    BaseX = unitX(BasePointX), BaseY = unitY(BasePointY);
    PreviewEraseSkipOnce = 1;
    ToolStepCounter = 2;
    PreviewOffScreen = 1;
    ToolMode = tmTriangleBySide;
    EditCommand2 = ecAddVertex;
    EditCommand = ecNone;
}

ReleaseFlow handOver(const ToolEvent& event, void (*to)()) {
    handOverFlags(event);
    to();
    return ReleaseFlow::End;
}

TFigureEntity figureCopyOf(const TDrawEntity& e, int32_t step) {
    TFigureEntity c = FigureCopyOf(e);
    c.WorkMark = 0;
    c.Step = step;
    return c;
}

// A closed figure only part of whose edges a pick took (another figure's
// hidden edge near the one picked) is given back whole: a cut would join
// those edges to the picked figure's face and break its own.
void releasePartFigures(DrawingWindowBase& window, uint8_t d) {
    std::vector<TDrawEntity*> run;
    bool any = false, all = true, released = false;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!EntityLive(e.Step, d) || e.PolyIndex == 0) continue;
        if (e.PolyIndex == -1) run.clear(), any = false, all = true;
        run.push_back(&e);
        if (IsSelected(e)) any = true;
        else all = false;
        if (e.PolyIndex < 0) continue;
        if (any && !all) {
            for (TDrawEntity* r : run) {
                RecordEntityDamage(window, *r);
                DeselectIfSelected(*r, d);
            }
            released = true;
        }
        run.clear();
    }
    if (released) window.ImageDraw2();
}

// The cut-outs and the fill order take the selection into the figure buffer
// and go on with their drawing tool.
void fillFigureBuffer(DrawingWindowBase& window, uint8_t d) {
    if (EditCommand != ecFaceOrder) releasePartFigures(window, d);
    SelectionClickPending = SelectionDone = EditPicked = ToolBusyFlag = FirstPointTaken = 0;
    EditCommand2 = EditCommand;
    EditCommand = ecNone;
    ClickState = 10;
    PlacementCount = 0;
    EmptyBuffer(CopyBuffer);
    ++DrawingStep[d];
    const bool cutOut = EditCommand2 != ecFaceOrder;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!EntityLive(e.Step, d) || !IsSelected(e)) continue;
        TFigureEntity c = figureCopyOf(e, DrawingStep[d]);
        // An outline-less circle or ellipse cuts as the filled figure it is.
        if (cutOut && e.SavedColour == NoColour && e.Kind == ekCircle) {
            c.Kind = ekArc;
            c.X1 = (e.X1 + e.X2) / 2, c.Y1 = (e.Y1 + e.Y2) / 2;
            c.X2 = std::fabs(e.X1 - e.X2) / 2, c.Y2 = 1.0f;
            c.Z1 = 0, c.Z2 = 360;
            c.PolyIndex = -1;
        } else if (cutOut && e.SavedColour == NoColour && e.Kind == ekEllipse) {
            c.PolyIndex = -1;
        }
        if (e.PolyIndex > 0) CutOutEdgeBase = e.PolyIndex;
        if (e.Kind == ekCircle || e.Kind == ekEllipse) CutOutEdgeBase = 1;
        CopyBuffer->Append(TFigureEntity::Init(nullptr, c));
    }
    CommandUndoDone = 0;
    switch (EditCommand2) {
        case ecRectangleCutOut: ToolMode = tmRectangle; break;
        case ecCircleCutOut: ToolMode = tmCircle; break;
        case ecPolygonCutOut: ToolMode = tmPolygon; break;
        default:
            EditCommand2 = ecFaceOrderPlace;
            SetStatusText("左クリック：一番後ろに　右クリック：一番前に");
    }
}

void clearSelectionSteps() { SelectionClickPending = SelectionDone = EditPicked = SelectionStepTaken = 0; }

void deselectBase(DrawingWindowBase& window, TDrawEntity& e) {
    // The pick colour goes from the screen with the record's box: the line's
    // own colour laid in mask mode over it would darken it.
    if (IsSelected(e)) RecordEntityDamage(window, e);
    DeselectEntity(e);
    e.WorkMark = 0;
    window.ImageDraw2();
}

// A line as the base of a parallel or perpendicular line: its direction.
void lineBase(DrawingWindowBase& window) {
    const bool perpendicular = EditCommand == ecPerpendicularLine;
    const float x1 = PickLine[0], y1 = PickLine[1], x2 = PickLine[2], y2 = PickLine[3];
    const bool vertical = x1 == x2, horizontal = !vertical && y1 == y2;
    if (!vertical && !horizontal)
        PickLineSlope = perpendicular ? checked(-(long double)(x1 - x2) / (y1 - y2))
                                      : checked((long double)(y1 - y2) / (x1 - x2));
    BaseLineVertical = perpendicular ? horizontal : vertical;
    BaseLineHorizontal = perpendicular ? vertical : horizontal;
    EditCommand2 = EditCommand;
    EditCommand = ecNone;
    ToolBusyFlag = FirstPointTaken = 0;
    ToolMode = tmGuidedLine;
    clearSelectionSteps();
    if (perpendicular && SnapPerpendicular) {
        // The perpendicular starts at the pick point; the band starts from its drawing point.
        BasePointX = plainPixelX(CrossPointX);
        BasePointY = plainPixelY(CrossPointY);
        BaseX = unitX(BasePointX), BaseY = unitY(BasePointY);
        ToolBusyFlag = FirstPointTaken = 1;
        if (horizontal) window.ImageDraw2();
    }
}

// A circle or arc as the base: a concentric arc (parallel) or a line from
// its centre (perpendicular).
void ringBase(DrawingWindowBase& window, const ToolEvent& event) {
    const bool perpendicular = EditCommand == ecPerpendicularLine;
    EditCommand2 = EditCommand;
    EditCommand = ecNone;
    BasePointX = plainPixelX(PickLine[0]);
    BasePointY = plainPixelY(PickLine[1]);
    LastPointer = TPoint{event.x, event.y};
    if (!perpendicular) {
        // The arc's band starts at the next move, from its centre's drawing point.
        BaseX = unitX(BasePointX), BaseY = unitY(BasePointY);
        ArcStartAsked = 0;
        ToolBusyFlag = FirstPointTaken = 1;
        ToolMode = tmArc;
        clearSelectionSteps();
        return;
    }
    if (!SnapPerpendicular) {
        // So does the line's, from the centre: a line drawn here would be no
        // band the line tool knows to take away.
        BaseX = unitX(BasePointX), BaseY = unitY(BasePointY);
        PreviewEraseSkipOnce = 1;
        ToolBusyFlag = FirstPointTaken = 1;
        ToolMode = tmLine;
        return;
    }
    ToolMode = tmGuidedLine;
    if (CrossPointX != PickLine[0]) {
        PickLineSlope = checked((long double)(CrossPointY - PickLine[1]) / (CrossPointX - PickLine[0]));
        BaseLineVertical = BaseLineHorizontal = 0;
    } else {
        BaseLineVertical = 1;
    }
    BasePointX = plainPixelX(CrossPointX);
    BasePointY = plainPixelY(CrossPointY);
    BaseX = unitX(BasePointX), BaseY = unitY(BasePointY);
    ToolBusyFlag = FirstPointTaken = 1;
    window.ImageDraw2();
}

// The parallel and perpendicular commands take their base from the marked
// entity; true when they went on to their drawing tool.
bool takeBaseLine(DrawingWindowBase& window, const ToolEvent& event, uint8_t d) {
    if (EditCommand == ecPerpendicularLine) clearSelectionSteps();
    SetStatusText("始点を指示してください。(左クリック)");
    // A figure's outline and its face edge are picked together, the face's
    // edge first in the list: the outline is the base and the edge goes with it.
    TDrawEntity* base = nullptr;
    std::vector<TDrawEntity*> others;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!EntityLive(e.Step, d) || e.WorkMark != 1) continue;
        if (!base && (e.Kind == ekLine || e.Kind == ekCircle || e.Kind == ekArc)) base = &e;
        else others.push_back(&e);
    }
    if (!base) return false;   // another kind stays marked
    for (TDrawEntity* e : others) {
        if (IsSelected(*e)) RecordEntityDamage(window, *e);
        DeselectIfSelected(*e, d);
        e->WorkMark = 0;
    }
    deselectBase(window, *base);
    if (base->Kind == ekLine) lineBase(window);
    else ringBase(window, event);
    return true;
}

// A two-pick command: the first pick asks for the second, the second
// completes the command.
ReleaseFlow twoPicks(DrawingWindowBase& window, const ToolEvent& event, uint8_t& firstPicked, const char* prompt,
                     ReleaseFlow (*complete)(DrawingWindowBase&, const ToolEvent&)) {
    if (firstPicked) return complete(window, event);
    SetStatusText(prompt);
    firstPicked = 1;
    return ReleaseFlow::Continue;
}

// The prompt of a selecting command after a click, first row that matches.
const char* clickPrompt() {
    struct Row {
        std::initializer_list<int32_t> commands;
        const char* prompt;
    };
    static const Row rows[] = {
        {{ecMacroOnSelection}, "選択確定：画面を右クリックしてください。"},
        {{ecMove, ecRotateMove}, "選択確定：移動元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。"},
        {{ecMoveToDrawing}, "選択確定：移動元図面の移動元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。"},
        {{ecCopyToDrawing}, "選択確定：複写元図面の複写元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。"},
        {{ecCopy, ecRotateCopy}, "選択確定：複写元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。"},
        {{ecDelete}, "選択確定：画面を右クリックしてください。左クリックorドラッグ：選択解除、追加。"},
        {{ecMirrorMove, ecMirrorCopy}, "選択確定：反転基準線を右クリックしてください。左クリックorドラッグ：選択解除、追加。"},
        {{ecRegisterFigure}, "選択確定：図形基準点を右クリックしてください。左クリックorドラッグ：選択解除、追加。"},
    };
    for (const Row& row : rows)
        if (among(EditCommand, row.commands)) return row.prompt;
    return nullptr;
}

}  // namespace

bool WholeShapeCommand() {
    // A click takes whole shapes in a few more commands than a window does.
    return ShadowPending || ShapeCommandForWindows(EditCommand) ||
           among(EditCommand, {ecChangeAttributes, ecApplyAttributes, ecMakeCurved, ecAddVertex, ecFaceOrder});
}

ReleaseFlow RunClickSelection(DrawingWindowBase& window, const ToolEvent& event, const PickOutcome& pick) {
    if (RunTrimJoinPass(window, event, pick) == ReleaseFlow::End) return ReleaseFlow::End;
    const uint8_t d = CurrentDrawing;
    // The macro lines are those of the shape picked, before the whole-shape
    // rule forgets it.
    const int32_t pickedShape = FirstPickShapeNo;
    if (WholeShapeCommand()) {
        // Only a click that took something in takes its whole shape; an
        // older pick's shape is no part of this click.
        if (PickHit && FirstPickShapeNo != -1) selectWholeShape(d);
        else if (UnpickShapeNo != -1 && EditCommand != ecMakeCurved && EditCommand != ecAddVertex) deselectWholeShape(d);
        UnpickShapeNo = -1;
    }
    window.ImageDraw2();

    if (!PickHit && event.button == Qt::LeftButton) {
        if (!TrimEdgePicked) SelectionDone = EditPicked = SelectionClickPending = ToolBusyFlag = 0;
        else if (cornerCommand(EditCommand)) PickHit = 1;
    }
    if (!PickHit) return EndSelectionRelease(window, event);

    PickHit = 0;
    CommandUndoDone = 1;
    // The bend books its own generation when it is carried out: the pick alone makes nothing.
    if (!cornerCommand(EditCommand) && !among(EditCommand, {ecJoinTexts, ecMakeCurved})) ++DrawingStep[d];
    if (!cornerCommand(EditCommand) && EditCommand != ecOffsetLines) window.ImageDraw2();
    if (MacroRecording) MarkMacroLinesOfShape(window, pickedShape);
    return RunNextPhase(window, event);
}

ReleaseFlow RunNextPhase(DrawingWindowBase& window, const ToolEvent& event) {
    const uint8_t d = CurrentDrawing;
    const int32_t c = EditCommand;
    auto prompt = [](const char* text) { SetStatusText(text); };
    if (c == ecOffsetLines) return handOver(event, handOverOffset);
    if (c == ecMakeCurved) return handOver(event, handOverCurve);
    if (c == ecAddVertex) return handOver(event, handOverVertex);
    if (const char* text = clickPrompt()) {
        prompt(text);
    } else if (c == ecPartDelete) {
        prompt("削除始点をクリックしてください。");
        PartDeleteLinePicked = 1;
        if (Jujicursor) window.image1->Repaint();
        CommandUndoDone = 1;
        return ReleaseFlow::End;
    } else if (c == ecChangeAttributes) {
        prompt("プロパティボックスまたはテキストダイヤログで属性を変更してください。");
    } else if (among(c, {ecApplyAttributes, ecGroup, ecUngroup, ecExplodePolygon, ecLineCleanUp, ecSkyFactor}) ||
               ShadowPending) {
        prompt("選択確定：画面を右クリックしてください。左クリックorドラッグ：選択解除、追加。");
    } else if (among(c, {ecRectangleCutOut, ecCircleCutOut, ecPolygonCutOut, ecFaceOrder})) {
        fillFigureBuffer(window, d);
    } else if (c == ecParallelLine || c == ecPerpendicularLine) {
        if (takeBaseLine(window, event, d)) return ReleaseFlow::End;
    } else if (c == ecJoinTexts && (TextJoinStep == 2 || TextJoinStep == 3)) {
        TextJoinStep = 0;
        SelectionClickPending = SelectionDone = EditPicked = SelectionStepTaken = ToolBusyFlag = 0;
        window.ImageDraw2();
        CommandUndoDone = 0;
        return ReleaseFlow::End;
    } else if (c == ecTrim && !TrimEdgePicked) {
        prompt("トリムする線を選んでください。");
        EditCommand2 = ecTrim;
        EditCommand = ecButtJoint;
        TrimEdgePicked = LineSelectMode = 1;
    } else if (c == ecDivideLine) {
        if (!DivideLinePicked) {
            prompt("次の分割線を選んでください。");
            DivideLinePicked = 1;
        } else if (Forms.showDivideDialog) {
            Forms.showDivideDialog();
        }
    } else if (c == ecCentreLine) {
        if (twoPicks(window, event, CentreLineFirstPicked, "次の中心基準線を選んでください。", RunCentreLineOfPicks) ==
            ReleaseFlow::End)
            return ReleaseFlow::End;
    } else if (c == ecLengthen && !LengthenLinePicked) {
        prompt("伸縮先をクリックしてください。");
        LengthenLinePicked = 1;
        SelectionDone = EditPicked = 0;
    } else if (c == ecButtJoint) {
        if (twoPicks(window, event, TrimEdgePicked, "突合せする線を選んでください。", CompleteCornerJoin) ==
            ReleaseFlow::End)
            return ReleaseFlow::End;
    } else if (among(c, {ecSquareChamfer, ecConcaveChamfer, ecRoundChamfer})) {
        if (twoPicks(window, event, TrimEdgePicked, "面取りする線を選んでください。", CompleteChamfer) ==
            ReleaseFlow::End)
            return ReleaseFlow::End;
    } else if (c == ecCutLine) {
        RunClickCut(window, event);
    }
    return EndSelectionRelease(window, event);
}
