// The arc through three points: the first two clicks give its ends, each
// marked with a red cross, and the band shows the arc through them and the
// pointer until the third click, whose side of the chord the arc takes. One
// undo step. The same steps bend a line picked for 曲線化 into the arc
// through its ends and a click, or of a typed bulge; the line keeps its
// record, and one undo gives back the line as it was.
#include <cmath>
#include <utility>
#include <vector>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/preview.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "render/fills.h"
#include "render/renderstate.h"
#include "render/selected.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "tools/curves/arc_bands.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/rectangle_bands.h"
#include "state/drawingwindow.h"
#include "state/requests.h"
#include "state/undostate.h"
#include "state/windowvars.h"

namespace {

using LD = long double;
constexpr LD Pi = 3.141592653589793238462643383279502884L;
constexpr const char* FirstPrompt = "円弧の一番目の端点を指示してください。";
constexpr const char* SecondPrompt = "円弧の二番目の端点を指示してください。";
constexpr const char* ThirdPrompt = "左クリック：円弧の三点目の指示、右クリック：作図キャンセル";
constexpr TColor NoColour = 0x1FFFFFFF;

bool converting() { return EditCommand2 == ecMakeCurved; }

ScreenPoint arcCentre() { return {ArcCentreX, ArcCentreY}; }

// The circle through the ends and q into ArcCentreX/Y (kept for three points
// on one line) and ArcRadius; false when there is none yet.
bool circleThrough(ScreenPoint a, ScreenPoint b, ScreenPoint q, bool known) {
    PixelCircle circle;
    if (CircleThroughPoints(a, b, q, circle)) {
        ArcCentreX = CheckedFloat(circle.centre.x);
        ArcCentreY = CheckedFloat(circle.centre.y);
    } else if (!known) {
        return false;
    }
    ArcRadius = CheckedFloat(std::hypot(a.x - ArcCentreX, a.y - ArcCentreY));
    return true;
}

// The arc from a to b through the side of q: the canvas runs anticlockwise,
// so the ends' order follows the side.
void addArc(BandBuilder& band, ScreenPoint a, ScreenPoint b, ScreenPoint q) {
    const ScreenPoint c = arcCentre();
    const LD r = ArcRadius;
    if (r == 0) return;
    ScreenPoint pa = a, pb = b;
    if (a.x != b.x && !(RayPoint(c, r, a, pa) && RayPoint(c, r, b, pb))) return;
    const LD k = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    if (k <= 0) std::swap(pa, pb);
    const ArcBand form = DoubleAllFigures && !converting() ? ArcBand::Doubled : ArcBand::Plain;
    AddArcToBand(band, c, r, pa, pb, form);
}

void move(DrawingWindowBase& w, const ToolEvent& ev) {
    TCanvas& c = *w.image1->Canvas();
    if (!ThreePointBandMove(c)) return;
    PreviewDrawn = 0;
    const ScreenPoint a = FirstThreePoint(), b = SecondThreePoint(), q{(LD)ev.x, (LD)ev.y};
    StepScreenX = float(a.x), StepScreenY = float(a.y);
    LineCrossWork[0] = float(b.x), LineCrossWork[1] = float(b.y);
    BandBuilder band(c);
    // On the second end's pixel the pointer gives no arc.
    const bool onEnd = q.x == RoundPixel(float(b.x)) && q.y == RoundPixel(float(b.y));
    if (!onEnd && circleThrough(a, b, q, true)) addArc(band, a, b, q);
    ShowCircleBand(c, band);
}

void secondClick(DrawingWindowBase& w, const ToolEvent& ev) {
    ScreenPoint p{(LD)ev.x, (LD)ev.y};
    TCanvas& c = *w.image1->Canvas();
    // A typed point is not taken here; it stays pending.
    if (SnapHitNext) {
        p = {SnapNextX, SnapNextY};
        ShowSnapMarker(c, p);
        SnapHitNext = 0;
    }
    BasePointX = LineCrossWork[0] = float(p.x);
    BasePointY = LineCrossWork[1] = float(p.y);
    PressPoint = LastPointer = TPoint{RoundPixel(float(p.x)), RoundPixel(float(p.y))};
    ThreePointStep3 = PreviewDrawn = FirstPointTaken = 1;
    const DrawingPoint anchor = DrawingPointOf(p);
    RefPoint2X = CheckedFloat(anchor.x);
    RefPoint2Y = CheckedFloat(anchor.y);
    ForgetCircleBand();
    PreviewEraseSkipOnce = 1;
    ShowThreePointCrosses(c);
    SetStatusText(ThirdPrompt);
}

// The stored angles of the arc from a to b (pixels) about the centre on the
// side of the release r; none for a release on the chord's line.
struct ArcAngles {
    bool set = false;
    LD z1 = 0, z2 = 0;
    bool fromA = false;    // the arc starts at a
    bool upright = false;  // the chord was upright: reckoned with x and y exchanged
};

ArcAngles anglesOnSide(ScreenPoint a, ScreenPoint b, ScreenPoint c, ScreenPoint r) {
    ArcAngles out;
    out.upright = a.x == b.x;
    if (out.upright) {
        for (ScreenPoint* p : {&a, &b, &c, &r}) std::swap(p->x, p->y);
        if (a.x == b.x) return out;
    }
    const LD m = (a.y - b.y) / (a.x - b.x), k = (a.x * b.y - b.x * a.y) / (a.x - b.x);
    const LD side = (r.y - (m * r.x + k)) * (b.x - a.x);
    if (side == 0) return out;
    LD ta = 0, tb = 0;
    if (!DirectionAngle(c, a, ta) || !DirectionAngle(c, b, tb)) return out;
    out.set = true;
    out.fromA = side > 0;
    out.z1 = out.fromA ? ta : tb;
    out.z2 = out.fromA ? tb : ta;
    if (out.upright) out.z1 += 90, out.z2 += 90;
    return out;
}

// A typed bulge: the arc's middle that far from the chord on the release's
// side; false for a zero bulge, which keeps the arc last shown.
bool takeBulge(ScreenPoint a, ScreenPoint b, ScreenPoint r, LD h) {
    TypedPointPending = 0;
    if (h == 0) {
        SetStatusText("入力値ゼロを無視します。");
        SnapNextX = float(r.x);
        return false;
    }
    LD dir = b.x > a.x ? std::atan((b.y - a.y) / (b.x - a.x)) : b.x < a.x ? std::atan((b.y - a.y) / (b.x - a.x)) + Pi
                                                                        : b.y > a.y ? Pi / 2 : -Pi / 2;
    const LD t = std::sin(-dir) * (r.x - a.x) + std::cos(-dir) * (r.y - a.y);
    const LD chord = std::cos(-dir) * (b.x - a.x) - std::sin(-dir) * (b.y - a.y);
    const LD d = (chord * chord / 4 - h * h) / (2 * h);
    const LD e = t > 0 ? -d : d;
    ArcRadius = CheckedFloat(d + h);
    ArcCentreX = CheckedFloat(a.x + chord / 2 * std::cos(dir) - e * std::sin(dir));
    ArcCentreY = CheckedFloat(a.y + chord / 2 * std::sin(dir) + e * std::cos(dir));
    return true;
}

// A picked closing edge showed the whole outline picked: only a repaint
// takes that back.
void drawChanged(DrawingWindowBase& w, bool whole) {
    if (whole) {
        ViewRebuild = 1;
        w.Image1Paint();
    } else {
        w.ImageDraw2();
    }
    // The crosses on the line's ends go with the pick, even when its line went
    // meanwhile and nothing is drawn anew.
    w.image1->Invalidate();
}

// The picked line goes back to its command unchanged.
void releaseLine(DrawingWindowBase& w, uint8_t d) {
    w.ImageErase();
    bool closing = false;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!EntityLive(e.Step, d) || e.WorkMark != -2) continue;
        e.Colour = OwnColour(e);
        e.SavedColour = e.WorkMark = 0;
        e.DrawState = -1;
        closing |= e.PolyIndex > 0;
    }
    drawChanged(w, closing);
}

// The picked line becomes the arc in place, in a generation of its own that
// keeps the line as it was for the undo.
void convert(DrawingWindowBase& w, const ArcAngles& angles) {
    const uint8_t d = CurrentDrawing;
    EditCommand2 = ecNone;
    EditCommand = ecMakeCurved;
    ToolMode = tmEditCommand;
    if (!angles.set) return releaseLine(w, d);
    const LD g = GroupScale[FirstPickGroup & 15];
    if (g == 0 || ScaleDenominator == 0 || Zoom == 0) throw EMathError("division by zero");
    const LD unit = (ScaleDenominator / g) / Zoom;
    const float x1 = CheckedFloat(ArcCentreX * unit + ViewOriginX / g), y1 = CheckedFloat(ArcCentreY * unit + ViewOriginY / g);
    const float radius = CheckedFloat(ArcRadius * unit);
    // Run from the line's first end to its second, as the line did.
    float direction = angles.fromA ? 1.0f : 2.0f;
    if (angles.upright) direction = direction == 1.0f ? 2.0f : 1.0f;
    TInPlaceEdit& edit = BeginInPlaceEdit(ecMakeCurved);
    // The line goes from the screen even when an undo meanwhile gave it back its own colour.
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d) && e.WorkMark == -2) e.DrawState = -2;
    w.ImageErase();
    bool repaint = false;
    std::vector<TDrawEntity*> bent;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!EntityLive(e.Step, d) || e.WorkMark != -2) continue;
        KeepStateBefore(edit, e);
        bent.push_back(&e);
        const bool filledEdge = e.Kind > 30;
        e.Kind = filledEdge ? ekFilledArc : ekArc;
        // An undo since the pick gave the line its own colour back already.
        e.Colour = OwnColour(e);
        repaint |= filledEdge || e.Colour == NoColour || e.PolyIndex > 0;
        e.WorkMark = 0;
        e.SavedColour = 0;
        if (!filledEdge) e.DrawState = -1;
        e.X1 = x1, e.Y1 = y1, e.X2 = radius, e.Y2 = direction;
        StoreArcAngles(e, angles.z1, angles.z2);
    }
    // A face's pictures follow its new edge even on a hidden layer.
    PlaceEditedFigurePictures(bent);
    drawChanged(w, repaint);
    CommandUndoDone = 0;
}

void thirdClick(DrawingWindowBase& w, const ToolEvent& ev) {
    TCanvas& c = *w.image1->Canvas();
    const ScreenPoint release{(LD)ev.x, (LD)ev.y};
    const bool shown = CircleBandMoved();
    // A typed bulge, in pixels as the typed entry left it.
    const LD typed = SnapNextX;
    ScreenPoint third = release;
    if (SnapHitNext) {
        third = {SnapNextX, SnapNextY};
        ShowSnapMarker(c, third);
        SnapHitNext = 0;
    } else {
        SnapNextX = float(release.x), SnapNextY = float(release.y);
    }
    if (TypedPointPending && !converting()) TypedPointPending = 0;
    const ScreenPoint a = FirstThreePoint(), b = SecondThreePoint();
    // Where the release gives no circle of its own, the band's stands.
    bool circle = true;
    if (converting() && TypedPointPending) {
        if (!takeBulge(a, b, release, typed)) circle = shown || circleThrough(a, b, release, false);
    } else {
        circle = circleThrough(a, b, third, shown);
    }
    EraseCircleBand(c);
    if (!converting()) {
        RemoveThreePointCrosses(c);
        SetStatusText(FirstPrompt);
    }
    FirstPointTaken = ToolBusyFlag = 0;
    ThreePointStep2 = ThreePointStep3 = 0;
    ArcAngles angles;
    if (circle) angles = anglesOnSide(a, b, arcCentre(), release);
    if (converting()) return convert(w, angles);
    const DrawingPoint shift = TurnedOffset();
    // Points in a line make no arc and book no generation; the crosses go as
    // after an arc, not with what lay under them.
    if (!angles.set) return w.BackImage->Changed();
    BeginShape();
    const DrawingPoint centre = DrawingPointOf(arcCentre());
    EmitArc(w, {centre.x + shift.x, centre.y + shift.y}, ArcRadius / PixelsPerUnit(), angles.z1, angles.z2, false,
            true);
}

void release(DrawingWindowBase& w, const ToolEvent& ev) { ThreePointRelease(w, ev, SecondPrompt, secondClick, thirdClick); }

}  // namespace

extern const ToolArm ThreePointArcTool = {nullptr, move, release, nullptr, nullptr, ForgetCircleBand};
