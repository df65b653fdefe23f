// The circle by its centre: the first click gives the centre, the second
// the radius, from the click, a snapped or typed point, or a point that
// makes the circle touch a picked circle, arc or line. One circle, or a
// double one about it, is one undo step. While a circular cut-out is under
// way the circle is the hole it cuts.
#include <cmath>
#include "state/mainwindow.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "input/releaseparts.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "tools/curves/circle_frame.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/cut_out.h"
#include "tools/rectangles/rectangle_bands.h"
#include "state/drawingwindow.h"
#include "state/requests.h"

namespace {

using LD = long double;
constexpr const char* CentrePrompt = "円の中心を指示してください。(左クリック)";
constexpr const char* RadiusPrompt = "左クリック：半径の指示、右クリック：作図キャンセル";

bool cutOut() { return EditCommand2 == ecCircleCutOut; }

void move(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) return;
    TCanvas& c = *w.image1->Canvas();
    BeginCircleBandMove(c);
    const ScreenPoint b{BasePointX, BasePointY}, p{(LD)ev.x, (LD)ev.y};
    BandBuilder band(c);
    AddCircleToBand(band, b, std::hypot(p.x - b.x, p.y - b.y));
    band.pen(PreviewPen::Guide);
    band.line(b, p);
    ShowCircleBand(c, band);
}

// The radius point: the snap, a tangent pick (not for a double circle), or
// the release; a typed point wins.
ScreenPoint radiusPoint(DrawingWindowBase& w, const ToolEvent& ev, ScreenPoint b) {
    ScreenPoint release{(LD)ev.x, (LD)ev.y};
    if (!SnapHitNext && !CircleDoubled()) {
        TCanvas& c = *w.image1->Canvas();
        if (TangentCircleNext || TangentArcNext) {
            ShowSnapMarker(c, {PickScreenPts[2], PickScreenPts[3]});
            release = TouchOnLineOfCentres(b, release);
            TangentCircleNext = TangentArcNext = 0;
        } else if (TangentLineNext) {
            ShowSnapMarker(c, {PickScreenPts[2], PickScreenPts[3]});
            release = FootOnPickedLine(b);
            TangentLineNext = 0;
        }
    }
    return CircleLaterPoint(w, release);
}

void secondClick(DrawingWindowBase& w, const ToolEvent& ev) {
    TCanvas& c = *w.image1->Canvas();
    // A cut whose figure has no face to cut makes nothing.
    const bool cuts = cutOut() && CutOutHasFace();
    const DrawingPoint shift = BeginCircleClick(CentrePrompt, false);
    EraseCircleBand(c);
    const ScreenPoint b{BasePointX, BasePointY}, p = radiusPoint(w, ev, b);
    const LD r = std::hypot(p.x - b.x, p.y - b.y);
    if (cutOut()) {
        if (!cuts) return;
        BeginShape();
        CutOutCircle(w, DrawingPointOf(b), r / PixelsPerUnit(), shift);
        return;
    }
    // A single circle of radius 0 makes nothing and books no generation.
    if (r == 0 && !CircleDoubled()) return;
    BeginShape();
    EmitConcentricCircle(w, StoredCircleBox(b, r, shift), false);
}

void release(DrawingWindowBase& w, const ToolEvent& ev) { TwoClickCircleRelease(w, ev, RadiusPrompt, secondClick); }

}  // namespace

extern const ToolArm CentreCircleTool = {nullptr, move, release, nullptr, nullptr, ForgetCircleBand};
