// The right release that commits a selection for the move, copy and rotate
// commands (figure registration and the transfer to another drawing share
// it): the entities as they were go to CopyBuffer for undo, the release
// fixes the base point, and the selection is measured for the previews.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/dragstate.h"
#include "state/editstate.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "input/selectparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "platform/paintbox.h"
#include "render/circles.h"
#include "render/damage.h"
#include "render/erase.h"
#include "render/selected.h"
#include "render/renderstate.h"
#include "tools/draw3d/conventions3d.h"
#include "tools/edit/copies.h"
#include "tools/edit/movedrag.h"
#include "tools/lines/skeleton.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/undostate.h"

namespace {

constexpr int BoxSamples = 36;
constexpr TColor DragGrey = 0x808080;

// The points that measure an entity for the selection's box: its two points,
// or points around the curve of the arc kinds (sectors and points none).
template <class Widen> void measurePoints(const TDrawEntity& e, Widen&& widen) {
    switch (e.Kind) {
        case ekLine:
        case ekCircle:
        case ekOleFrame:
        case ekText:
        case ekDimension:
        case ekFilledEdge:
        case ekFilledCircle:
            widen(e.X1, e.Y1);
            widen(e.X2, e.Y2);
            return;
        case ekArc:
        case ekFilledArc:
            for (int i = 0; i < BoxSamples; ++i) {
                const CosSin a = DegreeCosSin(e.Z1 + ((long double)e.Z2 - e.Z1) * i / BoxSamples);
                widen(e.X1 + e.X2 * a.cos, e.Y1 - e.X2 * a.sin);
            }
            return;
        case ekEllipticalArc:
        case ekFilledEllipticalArc:
        case ekEllipse:
        case ekFilledEllipse: {
            const bool arc = e.Kind == ekEllipticalArc || e.Kind == ekFilledEllipticalArc;
            const CosSin turn = DegreeCosSin(arc ? e.Pattern / 1000.0L : (long double)e.Z1);
            for (int i = 0; i < BoxSamples; ++i) {
                const CosSin t = DegreeCosSin(arc ? e.Z1 + ((long double)e.Z2 - e.Z1) * i / BoxSamples : 10.0L * i);
                const long double x = e.X2 * t.cos, y = (long double)e.X2 * e.Y2 * t.sin;
                widen(e.X1 + x * turn.cos - y * turn.sin, e.Y1 - (x * turn.sin + y * turn.cos));
            }
            return;
        }
        default: return;
    }
}

// How far from its centre a curve's measuring points can lie each way, or
// nothing for the other kinds: the sines and cosines are at most 1. An
// ellipse's turned axes get a sliver more for their roundings, its x a
// sliver of the centre's size too: its sum is rounded once on the way.
std::optional<long double> curveReach(const TDrawEntity& e) {
    switch (e.Kind) {
        case ekArc:
        case ekFilledArc: return std::fabs((long double)e.X2);
        case ekEllipticalArc:
        case ekFilledEllipticalArc:
        case ekEllipse:
        case ekFilledEllipse: {
            const long double a = std::fabs((long double)e.X2);
            return (a + a * std::fabs((long double)e.Y2)) * (1 + 0x1p-40L) +
                   (std::fabs((long double)e.X1) + std::fabs((long double)e.Y1)) * 0x1p-52L;
        }
        default: return std::nullopt;
    }
}

// A measured point as the box takes it: pixels of its group in 2D, the plan
// point in 3D, or its coordinates in the work plane's frame about `origin`.
// The groups' screen transforms are made once for a selection's many points.
struct Measure {
    long double x, y;
};
class Measurer {
public:
    explicit Measurer(const long double (&origin)[3]) : origin_(origin) {}
    Measure operator()(long double x, long double y, long double z, uint8_t group) {
        if (!Is3DView) {
            const ScreenTransform& t = screens_.of(group);
            return {t.X(x), t.Y(y)};
        }
        if (!WorkPlaneDefined) return {x, y};
        const PlaneCoords c = PlaneCoordinates(x - origin_[0], y - origin_[1], z - origin_[2]);
        return {c.u, c.v};
    }
    // Whether none of a curve's measuring points can widen `box`: on the
    // screen each coordinate is measured on its own and keeps its order, so
    // the points lie within what the square of its reach measures. A selection
    // of many curves then takes the sines of the few at its edges only.
    bool curveWithin(const TDrawEntity& e, const std::array<float, 6>& box) {
        const std::optional<long double> reach = curveReach(e);
        if (Is3DView || !reach) return false;
        const ScreenTransform& t = screens_.of(e.Group);
        const float x0 = t.X(e.X1 - *reach), x1 = t.X(e.X1 + *reach), y0 = t.Y(e.Y1 - *reach), y1 = t.Y(e.Y1 + *reach);
        if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return false;
        return std::min(x0, x1) >= box[0] && std::min(y0, y1) >= box[1] && std::max(x0, x1) <= box[2] &&
               std::max(y0, y1) <= box[3];
    }

private:
    const long double (&origin_)[3];
    GroupScreenTransforms screens_;
};

void widenBox(long double x, long double y) {
    SelBoxScreen[0] = std::min<float>(SelBoxScreen[0], float(x));
    SelBoxScreen[1] = std::min<float>(SelBoxScreen[1], float(y));
    SelBoxScreen[2] = std::max<float>(SelBoxScreen[2], float(x));
    SelBoxScreen[3] = std::max<float>(SelBoxScreen[3], float(y));
}

const char* basePointPrompt() {
    switch (EditCommand) {
        case ecMove: return "移動先原点をクリックしてください。";
        case ecCopy: return "複写先原点をクリックしてください。";
        default: return "回転先原点をクリックしてください。";
    }
}

}  // namespace

ReleaseFlow CommitEditSelection(DrawingWindowBase& w, const ToolEvent& e) {
    const uint8_t d = CurrentDrawing;
    const int X = e.x, Y = e.y;
    CommandUndoDone = 0;
    if (EditCommand == ecMoveToDrawing || EditCommand == ecCopyToDrawing) DropTransferDone = 0;
    const long double s = GroupScale[CurrentGroup & 15], u = ScaleDenominator;
    MoveBaseX = PixelToDrawingX(X, s);
    MoveBaseY = PixelToDrawingY(Y, s);
    if (Is3DView && !WorkPlaneDefined) {
        const Point3D ground = GroundPointUnder(X, Y);
        MoveBaseX = CheckedFloat(ground.x);
        MoveBaseY = CheckedFloat(ground.y);
    }
    MoveBaseZ = 0;
    SelectionStepTaken = 0;
    if (Is3DView) SelBoxScreen = {PaperWidth * float(u), PaperHeight * float(u), -PaperWidth * float(u), -PaperHeight * float(u), 0, 0};
    else SelBoxScreen = {float(w.image1->width()), float(w.image1->height()), 0, 0, SelBoxScreen[4], SelBoxScreen[5]};
    // On a work plane the box is measured about the release's point on it.
    const Point3D under = PlanePointUnder(X, Y);
    const long double origin[3] = {under.x, under.y, under.z};

    // The pictures and entities as they were, and what they cover.
    KeepPickedPicturesForUndo(d);
    std::vector<TDrawEntity*> held;
    int32_t picked = KeepSelectionForUndo(d, UndoCopyMarks::ClearUnselected, &held);
    Measurer measured(origin);
    for (const TBitmapItem& b : BitmapsOf(DrawingBitmaps[d])) {
        if (b.Picked != 1 || b.TileMode != 0 || !EntityLive(b.Step, d)) continue;
        ++picked;
        const Measure a = measured(b.X1, b.Y1, 0, b.Group), c = measured(b.X2, b.Y2, 0, b.Group);
        widenBox(a.x, a.y);
        widenBox(c.x, c.y);
    }
    for (const TDrawEntity* ent : held) {
        if (measured.curveWithin(*ent, SelBoxScreen)) continue;
        measurePoints(*ent, [&](long double x, long double y) {
            const Measure m = measured(x, y, ent->Z1, ent->Group);
            widenBox(m.x, m.y);
        });
    }
    if (picked == 0) {
        StatusWarning = 1;
        SetStatusText("選択図形がありません");
        CommandUndoDone = 1;
        ToolBusyFlag = SelectionClickPending = SelectionDone = EditPicked = 0;
        return ReleaseFlow::End;
    }
    if (!Is3DView) {
        SelBoxScreen[0] -= float(X), SelBoxScreen[2] -= float(X);
        SelBoxScreen[1] -= float(Y), SelBoxScreen[3] -= float(Y);
    } else if (!WorkPlaneDefined) {
        SelBoxScreen[0] -= MoveBaseX, SelBoxScreen[2] -= MoveBaseX;
        SelBoxScreen[1] -= MoveBaseY, SelBoxScreen[3] -= MoveBaseY;
    }
    SetStatusText(basePointPrompt());

    TCanvas& c = *w.image1->Canvas();
    c.Pen.Color = DragGrey;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    SetBrushStyle(c, bsClear);
    PressPoint = LastPointer = TPoint{X, Y};
    BasePointX = float(X), BasePointY = float(Y);
    if (SnapHitNext) {
        BasePointX = SnapNextX, BasePointY = SnapNextY;
        ShowSnapMarker(c, {SnapNextX, SnapNextY});
        SnapHitNext = 0;
    }
    if (Is3DView && WorkPlaneDefined) {
        D3PerpX = CheckedFloat(origin[0]);
        D3PerpY = CheckedFloat(origin[1]);
        D3PerpZ = CheckedFloat(origin[2]);
    }
    EditPicked = PreviewOffScreen = PreviewEraseSkipOnce = 1;
    SetDragFiguresShown(false);
    BaseX = PixelToDrawingX(BasePointX, s);
    BaseY = PixelToDrawingY(BasePointY, s);
    if (!Is3DView)
        for (size_t i = 0; i < SelBoxWorld.size(); ++i) SelBoxWorld[i] = CheckedFloat(SelBoxScreen[i] * (u / s) / Zoom);
    return ReleaseFlow::End;
}

// The pick look goes from the screen with each picked record's box, a face's
// hatch with the box of all its edges: its own fill, laid over the hatch by
// mask, would leave it standing.
void RecordPickedDamage(DrawingWindowBase& w, uint8_t d) {
    std::optional<TRect> face;
    for (const TDrawEntity& ent : EntitiesOf(DrawingEntities[d])) {
        if (!EntityLive(ent.Step, d) || !IsSelected(ent)) continue;
        const std::optional<TRect> box = EntityScreenBox(ent);
        if (Is3DView || !box) RecordEntityDamage(w, ent);
        else if (ent.PolyIndex == 0) RecordScreenDamage(w, *box);
        else if (!face) face = box;
        else face = Rect(std::min(face->Left, box->Left), std::min(face->Top, box->Top),
                         std::max(face->Right, box->Right), std::max(face->Bottom, box->Bottom));
        if (face && ent.PolyIndex > 0) RecordScreenDamage(w, *std::exchange(face, std::nullopt));
    }
    if (face) RecordScreenDamage(w, *face);
}
