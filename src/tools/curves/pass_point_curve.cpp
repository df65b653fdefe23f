// The parabola and the sine curve: two releases give the pass points, each
// marked with a red cross, and the drag after them bends the chord into the
// curve, the parabola's vertex or the sine's amplitude following the
// pointer's offset from the pass point clicked second; the next release
// makes the curve as one chain of short lines, one undo step.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/band.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/drawingwindow.h"
#include "input/preview.h"
#include "input/releaseparts.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/curves/curve_steps.h"
#include "tools/lines/skeleton.h"

namespace {

using LD = long double;
constexpr LD Pi = 3.141592653589793238462643383279502884L;
constexpr const char* FirstPrompt = "通過点１をクリックしてください。";
constexpr const char* SecondPrompt = "通過点２をクリックしてください。";
constexpr const char* ParabolaDrag = "ドラッグして放物線の頂点を決めてください。(右クリック：作図キャンセル）";
constexpr const char* SineDrag = "ドラッグしてｻｲﾝｶｰﾌﾞの振幅を決めてください。(右クリック：作図キャンセル)";
// The renderers gather a chain into 7,201 points.
constexpr int MostSteps = 7200;

// The marks and the curve on the paint box, as they were drawn.
struct Steps {
    // Refill serial of the paint box when the crosses were last drawn; a different serial now
    // means a refill took them and they must be drawn again.
    uint64_t marksSerial = 0;
    bool marksShown = false;
    KeptPolyline curve;
};
Steps steps;

// Stops a zero scale or zoom before it becomes a divisor. The two pass point steps call it first,
// so a throw leaves their state unchanged.
LD groupScale() {
    const LD g = GroupScale[CurrentGroup & 15];
    if (g == 0 || ScaleDenominator == 0 || Zoom == 0) throw EMathError("division by zero");
    return g;
}

// Pass points are held in drawing units, even in StepScreenX and StepScreenY, and are turned into
// pixels afresh for each set of samples.
struct WorldPoint {
    float x = 0, y = 0;
};
WorldPoint passPoint1() { return {StepScreenX, StepScreenY}; }
WorldPoint passPoint2() { return {LineCrossWork[2], LineCrossWork[3]}; }
void setPassPoints(WorldPoint a, WorldPoint b) {
    StepScreenX = a.x, StepScreenY = a.y;
    LineCrossWork[2] = b.x, LineCrossWork[3] = b.y;
}

// The second cross depends on FirstPointTaken, so a step that adds the second point must store it
// and set that flag before calling this.
void drawMarks(DrawingWindowBase& w) {
    TCanvas& c = *w.image1->Canvas();
    ShowCrossMark(c, StepScreenX, StepScreenY);
    if (FirstPointTaken) ShowCrossMark(c, LineCrossWork[2], LineCrossWork[3]);
    steps.marksSerial = w.image1->RefillSerial();
    steps.marksShown = true;
}
bool marksShown(DrawingWindowBase& w) { return steps.marksShown && steps.marksSerial == w.image1->RefillSerial(); }

std::vector<TPoint> pixels(const std::vector<ScreenPoint>& samples) {
    std::vector<TPoint> p;
    p.reserve(samples.size());
    for (const ScreenPoint& s : samples) p.push_back(TPoint{RoundPixel(float(s.x)), RoundPixel(float(s.y))});
    return p;
}

// The preview of the curve for the pointer (x, y), over the one on the screen.
void drawCurve(DrawingWindowBase& w, PassPointCurve kind, int x, int y) {
    TPaintBox& box = *w.image1;
    steps.curve.TakeOff(box);
    std::vector<ScreenPoint> samples;
    // Only a parabola with coincident pass points gets here; a sine curve there yields an empty
    // list instead.
    if (!PassPointCurveSamples(kind, x, y, samples)) throw EMathError("coincident pass points");
    SetPreviewPen(*box.Canvas(), PreviewPen::Pen);
    steps.curve.Draw(box, pixels(samples));
}

void passPoint1Step(DrawingWindowBase& w, int x, int y) {
    const LD g = groupScale();
    // Both flags describe swaps within one curve. Left over from the curve before, they would
    // measure the pointer's offset from the wrong pass point.
    CurveSecondPoint = 0;
    TypedSizePending = 0;
    // Kept in pixels, because the orthogonal snap of the second click compares pixels.
    PressPoint = TPoint{x, y};
    StepScreenX = PixelToDrawingX(x, g);
    StepScreenY = PixelToDrawingY(y, g);
    steps.curve = {};
    drawMarks(w);
    ParabolaSineState1 = 1;
    SetStatusText(SecondPrompt);
}

void passPoint2Step(DrawingWindowBase& w, int x, int y, PassPointCurve kind) {
    const LD g = groupScale();
    ScreenPoint p{(LD)x, (LD)y};
    if (SnapOrtho) p = RightAngleConstraint(p, {(LD)PressPoint.x, (LD)PressPoint.y}, false);
    WorldPoint a = passPoint1(), b{PixelToDrawingX(p.x, g), PixelToDrawingY(p.y, g)};
    // The first mark too when a refill took it since.
    if (marksShown(w)) ShowCrossMark(*w.image1->Canvas(), b.x, b.y);
    else steps.marksShown = false;
    LastPointer = TPoint{x, y};
    // The left point goes first, or the one with the smaller y when x is equal, so a flat chord
    // has a positive dx. Clicks at (5,2) and then (1,3) are stored as (1,3), (5,2), and
    // CurveSecondPoint becomes 1 because the second click now sits in the first slot.
    if (a.x > b.x || (a.x == b.x && a.y > b.y)) {
        std::swap(a, b);
        CurveSecondPoint = 1;
    }
    setPassPoints(a, b);
    SetStatusText(kind == PassPointCurve::Parabola ? ParabolaDrag : SineDrag);
    FirstPointTaken = 1;
    ParabolaSineState2 = 0;
    if (!steps.marksShown) drawMarks(w);
    steps.curve = {};
    drawCurve(w, kind, x, y);
}

void completion(DrawingWindowBase& w, int x, int y, PassPointCurve kind) {
    ParabolaSineState1 = FirstPointTaken = 0;
    SetStatusText(FirstPrompt);
    // The marks and the preview go with one refill of the paint box: painted
    // over, the marks would take the drawing under them along.
    steps.curve = {};
    steps.marksShown = false;
    w.image1->Repaint();
    BeginShape();
    std::vector<ScreenPoint> samples;
    if (!PassPointCurveSamples(kind, x, y, samples)) return;
    const int d = int(samples.size()) - 1;
    const uint8_t group = ConversionGroup();
    const LD gs = GroupScale[group & 15];
    // Each line carries its negative position and the last one the count, which closes the chain:
    // three lines are numbered -1, -2, 3.
    for (int i = 0; i < d; ++i)
        AddChainLine(samples[size_t(i)], samples[size_t(i + 1)], gs, group, i + 1 < d ? -(i + 1) : d, 0);
    w.ImageDraw2();
}

}  // namespace

// Preview and stored chain both take their pixel points from here, so they follow the same curve.
// False means a parabola without a chord; true with an empty list means nothing to draw. The call
// can also reorder the stored pass points.
bool PassPointCurveSamples(PassPointCurve kind, LD x, LD y, std::vector<ScreenPoint>& samples) {
    samples.clear();
    const LD g = groupScale(), u = ScaleDenominator, z = Zoom;
    WorldPoint a = passPoint1(), b = passPoint2();
    if (kind == PassPointCurve::Parabola && a.x == b.x && a.y == b.y) return false;
    const LD dx0 = (LD)b.x - a.x, dy0 = (LD)b.y - a.y;
    // A 45-degree chord takes the flat rule.
    const bool vertical = a.x == b.x, flat = !vertical && std::fabs(dx0) >= std::fabs(dy0);
    // A steep chord must run towards larger y to give a positive extent. The swap is stored, and
    // flipping CurveSecondPoint keeps the offset tied to the same clicked point.
    if (!vertical && !flat && a.y > b.y && !TypedSizePending) {
        std::swap(a, b);
        setPassPoints(a, b);
        TypedSizePending = 1;
        CurveSecondPoint ^= 1;
    }
    const WorldPoint q = CurveSecondPoint ? a : b;
    // The pointer goes from pixels to drawing units, so that its offset can be taken from the pass
    // point.
    const LD px = (u / g) * x / z + ViewOriginX / g, py = (u / g) * y / z + ViewOriginY / g;
    const LD dx = (LD)b.x - a.x, dy = (LD)b.y - a.y;
    LD extent = 0, theta = 0, h = 0;
    if (flat) {
        extent = dx;
        theta = std::atan(dy / dx);
        h = py - q.y;
    } else if (!vertical) {
        extent = dy;
        // After the swap dx can be negative, where atan alone points backwards. With dx -1 and dy
        // 2 it gives -63.4 degrees; less 180 that is -243.4, the same direction as 116.6, from the
        // first point to the second.
        theta = std::atan(dy / dx) - (((LD)a.y - b.y) * dx > 0 ? Pi : 0);
        h = px - q.x;
    } else {
        extent = dy;
        theta = LD(float(Pi / 2));
        h = px - q.x;
    }
    // k is pixels per drawing unit, the inverse of the factor applied to the pointer above.
    const LD k = z * g / u, chord = std::hypot(dx, dy);
    const LD extentPixels = extent * k;
    const LD rounded = std::nearbyint(extentPixels);
    // A chord that rounds to no pixel along its main axis, or has no finite length, leaves the
    // list empty.
    if (!std::isfinite(rounded) || rounded < 1) return true;
    const int d = int(std::min<LD>(rounded, MostSteps));
    const LD xa = ((LD)a.x - ViewOriginX / g) * k, ya = ((LD)a.y - ViewOriginY / g) * k;
    const LD c = std::cos(theta), s = std::sin(theta);
    const LD waves = SineWaves;
    samples.reserve(size_t(d) + 1);
    for (int i = 0; i <= d; ++i) {
        // Up to the cap, t advances one pixel along the main axis per sample: an extent of 10.4
        // pixels gives d 10 and a last t of about 0.96. Beyond the cap the samples spread evenly
        // from 0 to 1.
        const LD t = rounded > MostSteps ? LD(i) / d : i / extentPixels;
        const LD along = t * chord * k;
        // v is the offset at right angles to the chord, in pixels. The parabola peaks at h * k
        // halfway: with h 10 and k 2 on a flat chord, v is 15 at t 0.25 and 20 at 0.5. Positive v
        // moves a steep chord's points towards smaller x, hence the -4 there.
        LD v = 0;
        if (kind == PassPointCurve::Sine) v = -h * k * std::sin(2 * Pi * waves * t);
        else v = (flat ? 4 : -4) * h * k * t * (1 - t);
        const ScreenPoint p{xa + along * c - v * s, ya + along * s + v * c};
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) throw EMathError("no finite curve");
        samples.push_back(p);
    }
    return true;
}

// FirstPointTaken is tested first because ParabolaSineState1 stays set from the first release
// until completion.
void PassPointCurveRelease(DrawingWindowBase& w, int x, int y, PassPointCurve kind) {
    w.image1->Canvas()->Pen.Color = PenColour;
    if (FirstPointTaken) completion(w, x, y, kind);
    else if (ParabolaSineState1) passPoint2Step(w, x, y, kind);
    else passPoint1Step(w, x, y);
}

void PassPointCurveMove(DrawingWindowBase& w, int x, int y, PassPointCurve kind) {
    if (!FirstPointTaken) {
        if (ParabolaSineState1 && !marksShown(w)) drawMarks(w);
        return;
    }
    ParabolaSineState2 = 1;
    // The crosses go back before the curve, so that a refill between two moves does not lose them.
    if (!marksShown(w)) drawMarks(w);
    drawCurve(w, kind, x, y);
}

void ForgetPassPointCurve() { steps = {}; }

// Redraws what a refill took, using the kept points and pen, so no pointer position is needed and
// the pass points are left alone.
void RecoverPassPointCurve(DrawingWindowBase& w) {
    if (!ParabolaSineState1) return;
    if (!marksShown(w)) drawMarks(w);
    if (!FirstPointTaken || steps.curve.points.empty() || steps.curve.Shown(*w.image1)) return;
    TCanvas& c = *w.image1->Canvas();
    c.Pen = steps.curve.pen;
    SetBrushStyle(c, bsClear);
    steps.curve.Draw(*w.image1, steps.curve.points);
}
