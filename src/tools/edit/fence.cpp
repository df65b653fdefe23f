// The fence: in line-select mode a drag of a selecting command toggles
// every line, dimension, circle and arc its stroke crosses, the cut-line
// command cuts each crossed line in two where the stroke crosses it, and in
// trim's second stage the crossed lines are trimmed against the edge.
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>
#include "input/place_walk.h"
#include "input/selectparts.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "render/selected.h"
#include "state/among.h"
#include "state/drawingwindow.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/mainwindow.h"
#include "state/pressstate.h"
#include "state/projection3d.h"
#include "state/shadowstate.h"
#include "state/toolstate.h"
#include "state/undostate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/edit/corner.h"
#include "tools/edit/cutting.h"
#include "tools/edit/fence.h"
#include "tools/lines/skeleton.h"

namespace {

using LD = long double;

// Inclusive: the point lies in the box of a and b.
bool within(FencePoint p, FencePoint a, FencePoint b) {
    return (p.x - a.x) * (p.x - b.x) <= 0 && (p.y - a.y) * (p.y - b.y) <= 0;
}

// The two points where the fence's line meets a circle; none when the line
// passes at the radius or farther.
bool ringCrossings(FencePoint c, LD r, FencePoint f0, FencePoint f1, FencePoint& u, FencePoint& v) {
    if (f0.x == f1.x) {
        const LD k = r * r - (f0.x - c.x) * (f0.x - c.x);
        if (!(k > 0)) return false;
        const LD h = std::sqrt(k);
        u = {f0.x, c.y - h}, v = {f0.x, c.y + h};
        return true;
    }
    if (f0.y == f1.y) {
        const LD k = r * r - (f0.y - c.y) * (f0.y - c.y);
        if (!(k > 0)) return false;
        const LD h = std::sqrt(k);
        u = {c.x - h, f0.y}, v = {c.x + h, f0.y};
        return true;
    }
    const LD m = (f0.y - f1.y) / (f0.x - f1.x), b = (f0.x * f1.y - f1.x * f0.y) / (f0.x - f1.x);
    const LD A = m * m + 1, B = 2 * m * b - 2 * c.x - 2 * c.y * m, K = b * b + c.x * c.x - 2 * c.y * b + c.y * c.y - r * r;
    const LD disc = B * B - 4 * A * K;
    if (!(disc > 0)) return false;   // tangent or clear of the circle
    const LD s = std::sqrt(disc);
    const LD x1 = (-B - s) / (2 * A), x2 = (-B + s) / (2 * A);
    u = {x1, m * x1 + b}, v = {x2, m * x2 + b};
    return true;
}

LD angleSeen(FencePoint c, FencePoint p) { return AngleAbout({c.x, c.y}, {p.x, p.y}, AngleRange::Full); }

// On the arc read counterclockwise from its start to its end, modulo 360.
bool onArc(const TDrawEntity& arc, LD angle) {
    return ArcSpan(arc.Z1, angle) <= ArcSpan(arc.Z1, arc.Z2) || arc.Z2 - arc.Z1 >= 360;
}

bool takesPart(const TDrawEntity& e) {
    const bool figures = (SelectionFilter == 1 || SelectionFilter == 3);
    switch (e.Kind) {
        case ekLine: case ekFilledEdge: return figures && EditCommand != ecTextSize;
        case ekDimension: return figures || EditCommand == ecTextSize;
        case ekCircle: case ekArc: return figures;
        default: return false;
    }
}

// The commands that keep the shape of the last toggled entity whole.
bool widensShape() {
    return among(EditCommand, {ecMove, ecCopy, ecMirrorMove, ecMirrorCopy, ecRotateMove, ecRotateCopy,
                               ecMacroOnSelection, ecMoveToDrawing, ecCopyToDrawing, ecMoveAlongZ, ecCopyAlongZ,
                               ecDelete, ecStretch, ecGroup, ecUngroup, ecRegisterFigure, ecRectangleCutOut,
                               ecCircleCutOut, ecPolygonCutOut});
}

void widenShapes(uint8_t d) {
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!EntityLive(e.Step, d)) continue;
        if (e.ShapeNo == FirstPickShapeNo && !IsSelected(e)) SelectShapeMember(e);
        else if (e.ShapeNo == UnpickShapeNo && IsSelected(e)) DeselectOnScreen(e);
    }
}

// The prompt after a fence, rows tested in order and the last match kept.
std::string fencePrompt() {
    struct Row {
        std::initializer_list<int32_t> commands;
        const char* prompt;
    };
    static const Row rows[] = {
        {{ecMacroOnSelection}, "選択確定：画面を右クリックしてください。"},
        {{ecMove, ecRotateMove}, "選択確定：移動元原点を右クリックしてください。"},
        {{ecCopy, ecRotateCopy}, "選択確定：複写元原点を右クリックしてください。"},
        {{ecMoveToDrawing}, "選択確定：移動元図面の移動元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。"},
        {{ecCopyToDrawing}, "選択確定：複写元図面の複写元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。"},
        {{ecMirrorMove, ecMirrorCopy}, "選択確定：反転基準線を右クリックしてください。"},
        {{ecRegisterFigure}, "選択確定：図形基準点を右クリックしてください。左クリックorドラッグ：選択解除、追加。"},
        {{ecDelete, ecGroup, ecUngroup, ecExplodePolygon, ecCompose3D, ecLineCleanUp},
         "選択確定：画面を右クリックしてください。左クリックorドラッグ：選択解除、追加。"},
        {{ecChangeAttributes}, "プロパティボックスまたはテキストダイヤログで属性を変更してください。"},
    };
    std::string prompt;
    for (const Row& row : rows)
        if (among(EditCommand, row.commands)) prompt = row.prompt;
    if (EditCommand == ecApplyAttributes || ShadowPending)
        prompt = "選択確定：画面を右クリックしてください。左クリックorドラッグ：選択解除、追加。";
    return prompt;
}

// The cut line: every selected line cut in two where the fence's line
// crosses it, each new piece a shape of its own; one in-place edit.
void cutSelectedLines(DrawingWindowBase& window, uint8_t d) {
    CommandUndoDone = 0;
    window.ImageErase();
    const FencePoint f0 = FenceEnd(PressPoint), f1 = FenceEnd(LastPointer);
    Cutting cut{ecCutLine};
    std::vector<TDrawEntity*> lines;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d) && IsSelected(e) && e.Kind == ekLine) lines.push_back(&e);
    for (TDrawEntity* at : lines) {
        TDrawEntity& e = *at;
        const auto i = FenceLineCrossing(e, f0, f1);
        // A line along the fence, or cut at one of its ends, keeps its shape.
        if (!i) continue;
        const float x = CheckedFloat(i->x), y = CheckedFloat(i->y);
        if ((x == e.X1 && y == e.Y1) || (x == e.X2 && y == e.Y2)) continue;
        const float oldX = e.X2, oldY = e.Y2;
        const int32_t step = cut.change(e);
        e.X2 = x, e.Y2 = y;
        e.WorkMark = 0;
        cut.changed(e, step);
        e.DrawState = -1;
        cut.shape = ++DrawingShapeCounter[d];
        cut.piece(e, x, y, oldX, oldY, e.Z1, e.Z2);
    }
    window.ImageDraw2();
}

}  // namespace

std::optional<FencePoint> FenceLineCrossing(const TDrawEntity& e, FencePoint f0, FencePoint f1) {
    const bool upright = e.X1 == e.X2, fenceUpright = f0.x == f1.x;
    if (upright && fenceUpright) return std::nullopt;
    if (upright) {
        if (f0.y == f1.y) return FencePoint{e.X1, f0.y};
        const LD mF = (f0.y - f1.y) / (f0.x - f1.x), cF = (f0.x * f1.y - f1.x * f0.y) / (f0.x - f1.x);
        return FencePoint{e.X1, mF * e.X1 + cF};
    }
    const LD x1 = e.X1, y1 = e.Y1, x2 = e.X2, y2 = e.Y2;
    const LD m = (y1 - y2) / (x1 - x2), c = (x1 * y2 - x2 * y1) / (x1 - x2);
    if (fenceUpright) return FencePoint{f0.x, y1 == y2 ? y1 : m * f0.x + c};
    const LD mF = (f0.y - f1.y) / (f0.x - f1.x), cF = (f0.x * f1.y - f1.x * f0.y) / (f0.x - f1.x);
    if (m == mF) return std::nullopt;
    FencePoint i{(cF - c) / (m - mF), (m * cF - c * mF) / (m - mF)};
    // A level line or fence gives its own y exactly, so that a stroke
    // ending on the line is on it.
    if (y1 == y2) i.y = y1;
    else if (f0.y == f1.y) i.y = f0.y;
    return i;
}

bool FenceCrosses(const TDrawEntity& e, FencePoint f0, FencePoint f1) {
    switch (e.Kind) {
        case ekLine: case ekFilledEdge: case ekDimension: {
            const auto i = FenceLineCrossing(e, f0, f1);
            return i && within(*i, {e.X1, e.Y1}, {e.X2, e.Y2}) && within(*i, f0, f1);
        }
        case ekCircle: {
            const FencePoint c{(LD(e.X1) + e.X2) / 2, (LD(e.Y1) + e.Y2) / 2};
            FencePoint u, v;
            if (!ringCrossings(c, std::fabs(LD(e.X2) - e.X1) / 2, f0, f1, u, v)) return false;
            return within(u, f0, f1) || within(v, f0, f1);
        }
        case ekArc: {
            const FencePoint c{e.X1, e.Y1};
            FencePoint u, v;
            if (!ringCrossings(c, std::fabs(LD(e.X2)), f0, f1, u, v)) return false;
            return (within(u, f0, f1) && onArc(e, angleSeen(c, u))) || (within(v, f0, f1) && onArc(e, angleSeen(c, v)));
        }
        default: return false;
    }
}

FencePoint FenceEnd(TPoint pixel) {
    const LD s = GroupScale[CurrentGroup & 15];
    return {PixelToDrawingX(pixel.x, s), PixelToDrawingY(pixel.y, s)};
}

void RunClickCut(DrawingWindowBase& window, const ToolEvent& event) {
    const uint8_t d = CurrentDrawing;
    CommandUndoDone = 0;
    window.ImageErase();
    Cutting cut{ecCutLine};
    cut.shape = ++DrawingShapeCounter[d];
    std::vector<TPoint> feet;
    std::vector<TDrawEntity*> picked;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d) && IsSelected(e)) picked.push_back(&e);
    for (TDrawEntity* at : picked) {
        TDrawEntity& e = *at;
        if (e.Kind != ekLine && e.Kind != ekFilledEdge && e.Kind != ekDimension) {
            DeselectEntity(e);
            continue;
        }
        const uint8_t g = e.Group & 15;
        const LD s = GroupScale[g];
        const LD px = PixelToDrawingX(event.x, s), py = PixelToDrawingY(event.y, s);
        LD fx, fy;
        if (e.X1 == e.X2) {
            fx = e.X1, fy = py;
        } else if (e.Y1 == e.Y2) {
            fx = px, fy = e.Y1;
        } else {
            const LD dx = e.X2 - e.X1, dy = e.Y2 - e.Y1;
            const LD t = ((px - e.X1) * dx + (py - e.Y1) * dy) / (dx * dx + dy * dy);
            fx = e.X1 + t * dx, fy = e.Y1 + t * dy;
        }
        const float footX = CheckedFloat(fx), footY = CheckedFloat(fy);
        const float oldX = e.X2, oldY = e.Y2;
        const int32_t step = cut.change(e);
        e.X2 = footX, e.Y2 = footY;
        Cutting::changed(e, step);
        e.DrawState = -1;
        cut.piece(e, footX, footY, oldX, oldY, e.Z1, e.Z2);
        feet.push_back(TPoint{RoundPixel(CheckedFloat(ScreenX(footX, s))), RoundPixel(CheckedFloat(ScreenY(footY, s)))});
    }
    // The pieces on the screen first: a red cross drawn before them would go
    // with the refill that shows them.
    window.ImageDraw2();
    TCanvas& c = *window.image1->Canvas();
    for (const TPoint& p : feet) DrawCrossGlyph(c, p.x, p.y, clRed);
    SelectionDone = EditPicked = 0;
}

ReleaseFlow RunFenceSelection(DrawingWindowBase& window, const ToolEvent& event) {
    const uint8_t d = CurrentDrawing;
    DrawSelectionStroke(*window.image1->Canvas(), SelectionStrokeBase(), LastPointer);
    const FencePoint f0 = FenceEnd(PressPoint), f1 = FenceEnd(TPoint{event.x, event.y});
    EmptyBuffer(SelectionBuffer);
    bool crossed = false;
    auto taken = [&](const TDrawEntity& e) {
        return EntityLive(e.Step, d) && takesPart(e) && OnEditableLayer(e, d) && FenceCrosses(e, f0, f1);
    };
    // Every group is tested against the fence as it stands in the current
    // group's units: one box for all.
    static std::vector<TDrawEntity*> near;
    near.clear();
    if (!Is3DView) {
        const PlaceBox box = PlaceBoxWithSlack(f0.x, f0.y, f1.x, f1.y);
        RecordsForWalk(DrawingEntities[d], !FinitePlaceBox(box), [&](auto& out) { EntitiesMeeting(d, box, out); },
                       near, taken, "fence");
    }
    for (TDrawEntity* at : near) {
        TDrawEntity& e = *at;
        if (!taken(e)) continue;
        crossed = true;
        if (!IsSelected(e)) {
            FirstPickShapeNo = e.ShapeNo, UnpickShapeNo = -1;
            SelectEntity(e);
        } else if (e.WorkMark != 1 || WholeShapeCommand()) {
            // A shape member's mark is its generation, 1 for a drawing as read: no first pick there.
            FirstPickShapeNo = -1, UnpickShapeNo = e.ShapeNo;
            DeselectOnScreen(e);
        } else {
            continue;   // a two-pick command's first entity stays
        }
        e.DrawState = -1;
    }
    if (!crossed) {
        StatusWarning = 1;
        SetStatusText("選択図形がありません");
        ToolBusyFlag = 0;
        ClickState = 10;
    } else {
        CommandUndoDone = 1;
        if (widensShape()) widenShapes(d);
        window.ImageDraw2();
        if (EditCommand == ecCutLine) cutSelectedLines(window, d);
        else if (EditCommand == ecButtJoint && EditCommand2 == ecTrim && TrimEdgePicked) RunFenceTrim(window, d);
        const std::string prompt = fencePrompt();
        if (!prompt.empty()) SetStatusText(prompt);
    }
    PressPoint = TPoint{event.x, event.y};
    ToolBusyFlag = 0;
    SelectionStepTaken = 1;
    return ReleaseFlow::Continue;
}
