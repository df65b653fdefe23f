// The free curve: a start point and control points clicked one after
// another; the curve runs along every leg and turns at every inner control
// point on the arc that touches both legs at one distance from the corner,
// from the middle of the first leg to the middle of the last. Each corner is
// made by the click after it: the arc and the two lines from the legs'
// middles, marked 100 until a right click finishes the curve. While the
// curve is open the control polygon follows the pointer as grey dots.
#include <algorithm>
#include <cmath>
#include <vector>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/drawingwindow.h"
#include "input/preview.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "platform/beep.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/curves/curve_steps.h"
#include "tools/lines/polyline_state.h"
#include "tools/lines/skeleton.h"

namespace {

using LD = long double;
constexpr LD Pi = 3.141592653589793238462643383279502884L;
constexpr const char* PointPrompt = "左クリック：制御点の追加、右クリック：終了";
constexpr int32_t Unfinished = 100;
// The control polygon's n + 2 points and the pointer fill the 256 of the band.
constexpr int32_t MostPoints = PreviewPointCount - 3;

struct FloatPoint {
    float x = 0, y = 0;
    bool operator==(const FloatPoint&) const = default;
};

// The corner being built, in drawing units.
struct Corner {
    FloatPoint start, corner, end, midIn, midOut, tangentIn, tangentOut, centre;
};

struct Steps {
    Corner corner;
    KeptPolyline band;
};
Steps steps;
void reset() { steps = {}; }

LD scale() { return GroupScale[CurrentGroup & 15]; }
FloatPoint drawingPoint(ScreenPoint p) { return {PixelToDrawingX(p.x, scale()), PixelToDrawingY(p.y, scale())}; }
TPoint rounded(ScreenPoint p) { return TPoint{int(std::nearbyint(p.x)), int(std::nearbyint(p.y))}; }

void guidePen(TCanvas& c) { SetPreviewPen(c, PreviewPen::Guide); }

// The control polygon up to index n + 1 and on to the pointer, padded to the band's 256 points.
std::vector<TPoint> polygonTo(TPoint end) {
    const int32_t last = std::clamp(FreeCurvePointCount + 1, 0, MostPoints + 1);
    std::vector<TPoint> p(PreviewPointCount, end);
    for (int32_t i = 0; i <= last; ++i)
        p[size_t(i)] = TPoint{RoundPixel(PreviewX(VertexX[size_t(i)])), RoundPixel(PreviewY(VertexY[size_t(i)]))};
    return p;
}

void move(DrawingWindowBase& w, const ToolEvent&) {
    if (!FirstPointTaken) return;
    TPaintBox& box = *w.image1;
    guidePen(*box.Canvas());
    steps.band.TakeOff(box);
    std::vector<TPoint> p = polygonTo(TPoint{RoundPixel(NewEndX), RoundPixel(NewEndY)});
    std::copy(p.begin(), p.end(), PreviewPoints2.begin());
    guidePen(*box.Canvas());
    steps.band.Draw(box, std::move(p));
}

// The open curve ends: its band goes and the next press starts a new gesture.
void closeCurve(DrawingWindowBase& w) {
    steps.band.TakeOff(*w.image1);
    FirstPointTaken = 0;
    ToolBusyFlag = 0;
}

void refuse(DrawingWindowBase& w, const char* message) {
    closeCurve(w);
    StatusWarning = 1;
    SetStatusText(message);
}

void start(DrawingWindowBase& w, const ToolEvent& ev) {
    FirstPointTaken = 1;
    SetStatusText(PointPrompt);
    PressPoint = LastPointer = TPoint{ev.x, ev.y};
    const ScreenPoint p = SnappedOrTypedStart(*w.image1->Canvas(), ev);
    OldEndX = NewEndX = float(p.x);
    OldEndY = NewEndY = float(p.y);
    BasePointX = float(p.x);
    BasePointY = float(p.y);
    DoublePolyStage = 0;
    const FloatPoint s = drawingPoint(p);
    steps.corner = {};
    steps.corner.start = s;
    for (size_t i = 0; i < 3; ++i) VertexX[i] = s.x, VertexY[i] = s.y;
    PreviewPoints2.fill(rounded(p));
    FreeCurvePointCount = 1;
    BaseX = s.x;
    BaseY = s.y;
    steps.band = {};
}

// Direction of a tangent point seen from the centre, degrees as the screen
// turns anticlockwise (y down).
LD angleOf(FloatPoint p, FloatPoint c) {
    if (p.x > c.x) return std::atan(((LD)p.y - c.y) / ((LD)c.x - p.x)) * 180 / Pi;
    if (p.x < c.x) return std::atan(((LD)p.y - c.y) / ((LD)c.x - p.x)) * 180 / Pi + 180;
    return p.y < c.y ? 90 : -90;
}

LD length(FloatPoint a, FloatPoint b) { return std::hypot((LD)a.x - b.x, (LD)a.y - b.y); }

FloatPoint along(FloatPoint from, FloatPoint to, LD t) {
    const LD d = length(from, to);
    return {CheckedFloat(from.x + ((LD)to.x - from.x) * t / d), CheckedFloat(from.y + ((LD)to.y - from.y) * t / d)};
}

// Looks of the corner's three entities.
void cornerLook(uint8_t kind, uint8_t group) {
    TDrawEntity& t = EntityTemplate;
    t.Kind = kind;
    t.Group = group;
    t.Layer = CurrentLayer;
    t.Colour = PenColour;
    t.LineType = LineStyle + 1;
    t.Width = uint8_t(PenWidth);
    t.FillColour = 0;
    t.BrushStyle = 2;
    t.DrawMode = 1;
    t.PolyIndex = 0;
    t.DrawState = -1;
}

void addLine(DrawingWindowBase& w, FloatPoint from, FloatPoint to) {
    cornerLook(ekLine, CurrentGroup);
    TDrawEntity& t = EntityTemplate;
    t.X1 = from.x, t.Y1 = from.y, t.X2 = to.x, t.Y2 = to.y;
    t.Z1 = t.Z2 = 0;
    AddTemplateEntity(w, Recorded::Yes, Unfinished);
}

// The arc takes the snapped start's group only where its scale is the one
// the points were reckoned in.
uint8_t arcGroup() {
    const LD first = GroupScale[SnapFirstGroup & 15];
    return first == GroupScale[SnapNextGroup & 15] && first == scale() ? SnapFirstGroup : CurrentGroup;
}

// Builds the corner of start, corner and end; false with the curve closed
// where the three give none.
bool buildCorner(DrawingWindowBase& w) {
    Corner& k = steps.corner;
    const FloatPoint s = k.start, a = k.corner, b = k.end;
    if ((s.x == a.x && a.x == b.x) || (s.y == a.y && a.y == b.y)) {
        refuse(w, "同一線キャンセル");
        return false;
    }
    k.midIn = {float(((LD)s.x + a.x) / 2), float(((LD)s.y + a.y) / 2)};
    k.midOut = {float(((LD)a.x + b.x) / 2), float(((LD)a.y + b.y) / 2)};
    k.tangentIn = k.midIn;
    k.tangentOut = k.midOut;
    if (a == b || a == s) {
        refuse(w, "同一点キャンセル");
        return false;
    }
    const LD tIn = length(a, k.midIn), tOut = length(a, k.midOut);
    if (tIn * tIn <= tOut * tOut) k.tangentOut = along(a, b, tIn);
    else k.tangentIn = along(a, s, tOut);
    LD radius = 0, z1 = 0, z2 = 0;
    const bool square = (s.y == a.y && a.x == b.x) || (b.y == a.y && s.x == a.x);
    if (square) {
        radius = std::min(tIn, tOut);
        k.centre = {CheckedFloat((LD)k.tangentIn.x + k.tangentOut.x - a.x),
                    CheckedFloat((LD)k.tangentIn.y + k.tangentOut.y - a.y)};
        const bool right = a.x > k.centre.x, above = a.y < k.centre.y;
        z1 = right ? (above ? 0 : -90) : (above ? 90 : 180);
        z2 = z1 + 90;
    } else {
        LD cx = 0, cy = 0;
        const bool inFlat = s.y == a.y, outFlat = b.y == a.y;
        const LD mIn = inFlat ? 0 : ((LD)a.x - s.x) / ((LD)s.y - a.y);
        const LD mOut = outFlat ? 0 : ((LD)a.x - b.x) / ((LD)b.y - a.y);
        const LD bIn = k.tangentIn.y - mIn * k.tangentIn.x, bOut = k.tangentOut.y - mOut * k.tangentOut.x;
        if (inFlat) {
            cx = k.tangentIn.x;
            cy = mOut * cx + bOut;
        } else if (outFlat) {
            cx = k.tangentOut.x;
            cy = mIn * cx + bIn;
        } else {
            if (mIn == mOut) {
                refuse(w, "同一線キャンセル");
                return false;
            }
            cx = (bOut - bIn) / (mIn - mOut);
            cy = mIn * cx + bIn;
        }
        k.centre = {CheckedFloat(cx), CheckedFloat(cy)};
        radius = length(k.centre, k.tangentIn);
        FloatPoint from = k.tangentIn, to = k.tangentOut;
        const bool inFirst = a.y > k.centre.y   ? k.tangentIn.x < k.tangentOut.x
                             : a.y < k.centre.y ? k.tangentIn.x > k.tangentOut.x
                             : a.x > k.centre.x ? k.tangentIn.y > k.tangentOut.y
                                                : k.tangentIn.y < k.tangentOut.y;
        if (!inFirst) std::swap(from, to);
        z1 = angleOf(from, k.centre);
        z2 = angleOf(to, k.centre);
        // The renderers raise an end below the start by a turn as they draw
        // it; stored raised, the record stays as its generation made it.
        if (z2 < z1) z2 += 360;
    }
    cornerLook(ekArc, arcGroup());
    TDrawEntity& t = EntityTemplate;
    t.X1 = k.centre.x, t.Y1 = k.centre.y;
    t.X2 = CheckedFloat(radius);
    t.Z1 = CheckedFloat(z1);
    t.Z2 = CheckedFloat(z2);
    AddTemplateEntity(w, Recorded::Yes, Unfinished);
    addLine(w, k.midIn, k.tangentIn);
    addLine(w, k.midOut, k.tangentOut);
    k.start = a;
    k.corner = b;
    DoublePolyStage = 1;
    w.ImageDraw2();
    return true;
}

// A right click: the corners made so far become the finished curve.
void finish(DrawingWindowBase& w) {
    SetStatusText(StartPointPrompt);
    closeCurve(w);
    const uint8_t d = CurrentDrawing;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (e.Step >= 1 && e.Step <= DrawingStep[d] && e.WorkMark == Unfinished) {
            e.WorkMark = 0;
            e.DrawState = -1;
        }
    w.ImageDraw2();
}

void later(DrawingWindowBase& w, const ToolEvent& ev) {
    if (ev.button == Qt::LeftButton && FreeCurvePointCount >= MostPoints) {
        MessageBeep(MB_OK);
        return;
    }
    BeginShape();
    ScreenPoint p{(LD)ev.x, (LD)ev.y};
    if (SnapHitNext) {
        SnapHitNext = 0;
        p = {SnapNextX, SnapNextY};
        ShowSnapMarker(*w.image1->Canvas(), p);
    }
    ScreenPoint prev{(LD)LastPointer.x, (LD)LastPointer.y}, end = p;
    if (SnapOrtho) {
        const ScreenPoint base{BasePointX, BasePointY};
        prev = RightAngleConstraint(prev, base, true);
        end = RightAngleConstraint(end, base, true);
    }
    OldEndX = float(prev.x), OldEndY = float(prev.y);
    NewEndX = float(end.x), NewEndY = float(end.y);
    const int32_t n = ++FreeCurvePointCount;
    const FloatPoint prevAt = drawingPoint(prev), endAt = drawingPoint(end);
    VertexX[size_t(n)] = prevAt.x, VertexY[size_t(n)] = prevAt.y;
    VertexX[size_t(n + 1)] = endAt.x, VertexY[size_t(n + 1)] = endAt.y;
    SetStatusText(PointPrompt);
    if (ev.button == Qt::RightButton) return finish(w);
    ++DoublePolyStage;
    LastPointer = rounded(prev);
    const TPoint base = rounded(end);
    BasePointX = float(base.x);
    BasePointY = float(base.y);
    BaseX = endAt.x;
    BaseY = endAt.y;
    const FloatPoint baseAt = drawingPoint({(LD)base.x, (LD)base.y});
    if (DoublePolyStage == 1) {
        steps.corner.corner = baseAt;
        return;
    }
    steps.corner.end = baseAt;
    // The band goes before the corner is drawn and comes back at the next move.
    guidePen(*w.image1->Canvas());
    steps.band.TakeOff(*w.image1);
    buildCorner(w);
}

void release(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) start(w, ev);
    else later(w, ev);
}

}  // namespace

// After a repaint the crosshair's recovery draws the band again as it was.
void RecoverFreeCurveBand(DrawingWindowBase& w) {
    if (!FirstPointTaken || steps.band.points.empty() || steps.band.Shown(*w.image1)) return;
    TCanvas& c = *w.image1->Canvas();
    c.Pen = steps.band.pen;
    SetBrushStyle(c, bsClear);
    steps.band.Draw(*w.image1, steps.band.points);
}

extern const ToolArm FreeCurveTool = {nullptr, move, release, nullptr, nullptr, reset};
