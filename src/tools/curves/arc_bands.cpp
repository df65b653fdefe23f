#include "tools/curves/arc_bands.h"
#include <cmath>
#include <utility>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/input_settings.h"
#include "state/movestate.h"
#include "input/preview.h"
#include "input/releaseparts.h"
#include "state/pressstate.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "platform/programstate.h"
#include "render/circles.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/rectangle_bands.h"
#include "state/drawingwindow.h"
#include "state/requests.h"

namespace {

using LD = long double;
constexpr LD Pi = 3.141592653589793238462643383279502884L;

// The direction of the last pointer that had one: a pointer on the centre
// decides the arc's way by it.
LD lastPointerAngle = 0;
KEEP_START_VALUE(lastPointerAngle);

bool same(ScreenPoint a, ScreenPoint b) { return a.x == b.x && a.y == b.y; }

void keepCorners(size_t at, ScreenPoint c, LD r, ScreenPoint from, ScreenPoint to) {
    const float values[8] = {float(c.x - r), float(c.y - r), float(c.x + r), float(c.y + r),
                             float(from.x), float(from.y), float(to.x),  float(to.y)};
    for (size_t k = 0; k < 8 && at + k < CornerPoints.size(); ++k) CornerPoints[at + k] = values[k];
}

void addArc(BandBuilder& band, ScreenPoint c, LD r, ScreenPoint from, ScreenPoint to, bool pie, size_t corners) {
    keepCorners(corners, c, r, from, to);
    band.arc({c.x - r, c.y - r}, {c.x + r, c.y + r}, from, to, pie);
}

// The pointer's previous direction (o) near the start's (s) decides which way
// the arc runs: the side of the start it came from.
void decideDirection(LD s, ScreenPoint centre, ScreenPoint o) {
    LD a = lastPointerAngle;
    if (DirectionAngle(centre, o, a)) lastPointerAngle = a;
    // Straight down: -90 and 270 are one direction.
    if ((s - 5 < a && a < s + 5) || (s == -90 && 265 < a && a <= 270)) PreviewDrawn = 1;
    if (!PreviewDrawn) return;
    if (s == -90) ToolAuxFlag = a >= -90 && a < 90 ? 1 : 0;
    else ToolAuxFlag = a >= s ? 1 : 0;
    PreviewDrawn = 0;
}

// Within a degree of the start both rays would fall together, and the canvas
// draws a whole circle for that.
bool nearStart(LD s, LD a) { return (s - 1 < a && a < s + 1) || (s == -90 && a > 269); }

ScreenPoint centreOnScreen() { return {PreviewX(BaseX), PreviewY(BaseY)}; }
ScreenPoint startOnScreen() { return {PreviewX(RefPoint1X), PreviewY(RefPoint1Y)}; }

}  // namespace

bool DirectionAngle(ScreenPoint c, ScreenPoint q, LD& degrees) {
    if (q.x > c.x) degrees = std::atan((c.y - q.y) / (q.x - c.x)) * 180 / Pi;
    else if (q.x < c.x) degrees = std::atan((c.y - q.y) / (q.x - c.x)) * 180 / Pi + 180;
    else if (q.y < c.y) degrees = 90;
    else if (q.y > c.y) degrees = -90;
    else return false;
    return true;
}

bool RayPoint(ScreenPoint c, LD r, ScreenPoint p, ScreenPoint& out) {
    const LD dx = p.x - c.x, dy = p.y - c.y;
    if (dx == 0 && dy == 0) return false;
    if (dx == 0 || dy == 0) out = p;
    else if (std::fabs(dx) >= std::fabs(dy) && dx > 0) out = {c.x + r, c.y + r * dy / dx};
    else if (std::fabs(dx) < std::fabs(dy) && dy < 0) out = {c.x - r * dx / dy, c.y - r};
    else if (std::fabs(dx) >= std::fabs(dy)) out = {c.x - r, c.y - r * dy / dx};
    else out = {c.x + r * dx / dy, c.y + r};
    return true;
}

void AddArcToBand(BandBuilder& band, ScreenPoint c, LD r, ScreenPoint from, ScreenPoint to, ArcBand form) {
    switch (form) {
        case ArcBand::Plain:
            band.pen(PreviewPen::Attribute);
            addArc(band, c, r, from, to, false, 0);
            break;
        case ArcBand::Sector:
            band.pen(PreviewPen::DoubleLine);
            addArc(band, c, r, from, to, true, 0);
            break;
        case ArcBand::Doubled: {
            band.pen(PreviewPen::DoubleLineCentre);
            addArc(band, c, r, from, to, false, 0);
            band.pen(PreviewPen::Pen);
            addArc(band, c, r + DoubleLineOffsetPixels(DoubleLineLeftOffset), from, to, false, 8);
            addArc(band, c, r - DoubleLineOffsetPixels(DoubleLineRightOffset), from, to, false, 16);
            break;
        }
    }
}

void MoveCentreArcBand(DrawingWindowBase& w, bool sector) {
    if (!FirstPointTaken) return;
    TCanvas& c = *w.image1->Canvas();
    BeginCircleBandMove(c);
    const ScreenPoint b{BasePointX, BasePointY}, o{OldEndX, OldEndY}, n{NewEndX, NewEndY};
    BandBuilder band(c);
    if (!ArcStartAsked) {
        band.pen(PreviewPen::Guide);
        if (!same(b, n)) band.line(b, n);
        return ShowCircleBand(c, band);
    }
    const ScreenPoint s = startOnScreen();
    const LD r = PreviewPixels(RefPoint2X);
    StepScreenX = float(s.x), StepScreenY = float(s.y);
    ArcCentreX = float(r);
    const LD toPointer = std::hypot(n.x - b.x, n.y - b.y);
    if (!sector && toPointer > 0) {
        band.pen(PreviewPen::Guide);
        band.line(b, {b.x + (n.x - b.x) * r / toPointer, b.y + (n.y - b.y) * r / toPointer});
    }
    LD start = 0, end = 0;
    ScreenPoint ray;
    if (DirectionAngle(b, s, start)) {
        decideDirection(start, b, o);
        if (DirectionAngle(b, n, end) && !nearStart(start, end) && RayPoint(b, r, n, ray)) {
            const ArcBand form = sector ? ArcBand::Sector : DoubleAllFigures ? ArcBand::Doubled : ArcBand::Plain;
            if (ToolAuxFlag) AddArcToBand(band, b, r, s, ray, form);
            else AddArcToBand(band, b, r, ray, s, form);
        }
    }
    ShowCircleBand(c, band);
}

namespace {
void takeArcStart(DrawingWindowBase& w, const ToolEvent& ev) {
    TCanvas& c = *w.image1->Canvas();
    ArcStartAsked = 1;
    SetStatusText("左クリック：円弧の終点の指示、右クリック：作図キャンセル");
    // The band's end stands for the click while a band of this gesture was drawn.
    ScreenPoint s = CircleBandMoved() ? ScreenPoint{NewEndX, NewEndY} : ScreenPoint{(LD)ev.x, (LD)ev.y};
    const ScreenPoint pointer = s;
    EraseCircleBand(c);
    if (SnapHitNext) {
        s = {SnapNextX, SnapNextY};
        ShowSnapMarker(c, s);
        SnapHitNext = 0;
    }
    // The next move's previous pointer is where the pointer was: a snapped
    // start would decide the arc's way round from a tie no pointer made.
    LastPointer = TPoint{RoundPixel(float(pointer.x)), RoundPixel(float(pointer.y))};
    const ScreenPoint b = centreOnScreen();
    const LD r = std::hypot(s.x - b.x, s.y - b.y);
    ArcCentreX = float(r);
    ScreenPoint q{StepScreenX, StepScreenY};
    RayPoint(b, r, s, q);
    StepScreenX = float(q.x), StepScreenY = float(q.y);
    const DrawingPoint world = DrawingPointOf(q);
    RefPoint1X = CheckedFloat(world.x);
    RefPoint1Y = CheckedFloat(world.y);
    RefPoint2X = CheckedFloat(r / PixelsPerUnit());
}
}  // namespace

void CentreArcRelease(DrawingWindowBase& w, const ToolEvent& ev, ToolStepFn end) {
    SetBrushStyle(*w.image1->Canvas(), bsClear);
    if (FirstPointTaken && ArcStartAsked) return end(w, ev);
    if (FirstPointTaken) return takeArcStart(w, ev);
    TakeFirstPoint(w, ev);
    if (FirstPointTaken) SetStatusText("左クリック：円弧の始点の指示、右クリック：作図キャンセル");
}

CentreArcEnd TakeArcEnd(DrawingWindowBase& w, const ToolEvent& ev) {
    TCanvas& c = *w.image1->Canvas();
    CentreArcEnd out;
    out.end = CircleBandMoved() ? ScreenPoint{NewEndX, NewEndY} : ScreenPoint{(LD)ev.x, (LD)ev.y};
    EraseCircleBand(c);
    if (SnapHitNext) {
        out.end = {SnapNextX, SnapNextY};
        ShowSnapMarker(c, out.end);
        SnapHitNext = 0;
    }
    ArcStartAsked = FirstPointTaken = ToolBusyFlag = 0;
    out.centre = centreOnScreen();
    out.start = startOnScreen();
    out.radius = RefPoint2X;
    return out;
}

namespace {

void setArc(DrawingPoint centre, LD radius, LD z1, LD z2) {
    EntityTemplate.Kind = ekArc;
    EntityTemplate.PolyIndex = 0;
    EntityTemplate.X1 = CheckedFloat(centre.x);
    EntityTemplate.Y1 = CheckedFloat(centre.y);
    EntityTemplate.X2 = CheckedFloat(radius);
    EntityTemplate.Y2 = 1.0f;
    StoreArcAngles(EntityTemplate, z1, z2);
}

}  // namespace

void StoreArcAngles(TDrawEntity& e, LD z1, LD z2) {
    e.Z1 = CheckedFloat(z1);
    e.Z2 = CheckedFloat(z2);
    NormaliseArcAngles(e);
}

void EmitArc(DrawingWindowBase& w, DrawingPoint centre, LD radius, LD z1, LD z2, bool fullTurn, bool workMarks) {
    EntityTemplate.Text = " ";
    EntityTemplate.FillColour = 0;
    EntityTemplate.BrushStyle = 2;
    EntityTemplate.Pattern = 0;
    EntityTemplate.DrawMode = 1;
    if (!DoubleAllFigures) {
        if (workMarks) ++WorkMarkCounter;
        SetOutlineLook(OutlineKind::Figure);
        EntityTemplate.DrawMode = 1;
        if (fullTurn && z1 >= z2) z2 += 360;
        setArc(centre, radius, z1, z2);
        AddTemplateEntity(w, Recorded::Yes);
        return w.ImageDraw2();
    }
    if (workMarks) ++WorkMarkCounter;
    EntityTemplate.DrawState = -1;
    if (WLineShowBaseLine) {
        EntityTemplate.Group = CurrentGroup;
        SetBaseLineLook();
        setArc(centre, radius, z1, z2);
        AddTemplateEntity(w, Recorded::No);
    }
    if (workMarks) ++WorkMarkCounter;
    SetOutlineLook(OutlineKind::DoubleFigure);
    setArc(centre, radius + DoubleLineLeftOffset, z1, z2);
    AddTemplateEntity(w, Recorded::Yes);
    setArc(centre, radius - DoubleLineRightOffset, z1, z2);
    AddTemplateEntity(w, Recorded::Yes);
    w.ImageDraw2();
}
