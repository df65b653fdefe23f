// The circle inscribed in a square: the first click gives a corner, the
// second the diagonal corner, whose horizontal distance sets the side while
// its side of the first corner chooses the quadrant. The corners keep the
// click order in what is stored. A corner level with the first or straight
// above it gives no circle. One undo step, doubled or not.
#include <cmath>
#include "state/mainwindow.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/movestate.h"
#include "input/releaseparts.h"
#include "state/palette_settings.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "tools/curves/circle_frame.h"
#include "tools/lines/skeleton.h"
#include "state/drawingwindow.h"
#include "state/requests.h"

namespace {

using LD = long double;
constexpr const char* CornerPrompt = "内接円の外接正方形の頂点を指示してください。(左クリック)";
constexpr const char* DiagonalPrompt = "左クリック：外接正方形の対角頂点の指示、右クリック：作図キャンセル";
constexpr const char* NoThickness = "円の厚みがありません。";

// The corner diagonal to b: at p's x, as far from b in y as in x, on p's side.
ScreenPoint farCorner(ScreenPoint b, ScreenPoint p) {
    const LD d = p.x - b.x;
    return {p.x, (p.x - b.x) * (p.y - b.y) > 0 ? b.y + d : b.y - d};
}

void move(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) return;
    TCanvas& c = *w.image1->Canvas();
    BeginCircleBandMove(c);
    const ScreenPoint b{BasePointX, BasePointY}, p{(LD)ev.x, (LD)ev.y};
    BandBuilder band(c);
    const LD q = (p.x - b.x) * (p.y - b.y);
    if (q != 0) {
        const ScreenPoint k = farCorner(b, p);
        band.pen(PreviewPen::Guide);
        band.rectangle(b, k);
        if (!CircleDoubled()) {
            band.pen(PreviewPen::AttributeVisible);
            band.ellipse(b, k);
        } else {
            const LD s = q > 0 ? 1 : -1;
            const LD l = DoubleLineOffsetPixels(DoubleLineLeftOffset), r = DoubleLineOffsetPixels(DoubleLineRightOffset);
            band.pen(PreviewPen::DoubleLineCentre);
            band.ellipse(b, k);
            band.pen(PreviewPen::DoubleLine);
            band.ellipse({b.x - l, b.y - s * l}, {k.x + l, k.y + s * l});
            band.ellipse({b.x + r, b.y + s * r}, {k.x - r, k.y - s * r});
        }
    }
    ShowCircleBand(c, band);
}

// The first box lies O1 beyond the square along the drag, the second O2 within.
CircleBox offsetBox(const CircleBox& b, LD e, LD o) { return {b.x1 - o, b.y1 - e * o, b.x2 + o, b.y2 + e * o}; }

void secondClick(DrawingWindowBase& w, const ToolEvent& ev) {
    TCanvas& c = *w.image1->Canvas();
    // A refused circle books no generation.
    const DrawingPoint shift = BeginCircleClick(CornerPrompt, false);
    const ScreenPoint b{BasePointX, BasePointY}, release{(LD)ev.x, (LD)ev.y};
    // Where the last band was drawn, or the click when no move drew one.
    const ScreenPoint last = CircleBandMoved() ? ScreenPoint{(LD)LastPointer.x, (LD)LastPointer.y} : release;
    if (!CircleDoubled() && (last.x - b.x) * (last.y - b.y) == 0) {
        ForgetCircleBand();
        return RefuseCircle(NoThickness);
    }
    EraseCircleBand(c);
    const ScreenPoint p = CircleLaterPoint(w, release);
    EntityTemplate.DrawState = -1;
    const LD q = (p.x - b.x) * (p.y - b.y);
    if (q == 0) return RefuseCircle(NoThickness);
    BeginShape();
    const DrawingPoint first = StoredPoint(b, shift), second = StoredPoint(farCorner(b, p), shift);
    const CircleBox box{first.x, first.y, second.x, second.y};
    const LD e = q > 0 ? 1 : -1;
    EmitCircleFigure(w, box, offsetBox(box, e, DoubleLineLeftOffset), offsetBox(box, e, -LD(DoubleLineRightOffset)), true);
}

void release(DrawingWindowBase& w, const ToolEvent& ev) { TwoClickCircleRelease(w, ev, DiagonalPrompt, secondClick); }

}  // namespace

extern const ToolArm InscribedCircleTool = {nullptr, move, release, nullptr, nullptr, ForgetCircleBand};
