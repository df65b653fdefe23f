// Offset copies of the picked line, circle, arc, ellipse or elliptical arc:
// the preview shows the copy through the pointer, a release makes it there
// or at the distance typed into the input box on the pointer's side. A left
// release goes back to picking; a right release takes the copy as the base
// of the next one at the same distance; a Ctrl release on a line hands the
// copy's line over to the fixed-direction step, to draw only part of it.
// Each copy is one shape and one undo step.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <QComboBox>
#include "state/workingview.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/pickstate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "input/selectparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "platform/paintbox.h"
#include "render/incremental.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "tools/lines/centre_line.h"
#include "tools/lines/closed_figure.h"
#include "tools/lines/rubber_band.h"
#include "tools/lines/skeleton.h"
#include "state/band.h"
#include "state/drawingwindow.h"
#include "state/undostate.h"

namespace {

using LD = long double;
constexpr int32_t NoColour = 0x1FFFFFFF;

// ---- the copies, in drawing units of the current group ------------------

struct Segment {
    LD x1, y1, x2, y2;
};

Segment pickedLine() { return {PickLine[0], PickLine[1], PickLine[2], PickLine[3]}; }
bool horizontal(const Segment& l) { return l.y1 == l.y2; }
bool vertical(const Segment& l) { return l.x1 == l.x2; }
Segment moved(const Segment& l, LD dx, LD dy) { return {l.x1 + dx, l.y1 + dy, l.x2 + dx, l.y2 + dy}; }

// The foot of the perpendicular from w on the line (a horizontal line is
// tested first, so a line of one point counts horizontal).
DrawingPoint footOn(const Segment& l, DrawingPoint w) {
    if (horizontal(l)) return {w.x, l.y1};
    if (vertical(l)) return {l.x1, w.y};
    const LD m = (l.y2 - l.y1) / (l.x2 - l.x1);
    const LD fx = (w.y - l.y1 + w.x / m + m * l.x1) / (m + 1 / m);
    return {fx, l.y1 + m * (fx - l.x1)};
}

// The line moved by the way from foot to w: through w when foot is w's own.
Segment lineThrough(const Segment& l, DrawingPoint foot, DrawingPoint w) { return moved(l, w.x - foot.x, w.y - foot.y); }

// The line moved d to side s (+1: towards larger x, or larger y when level).
Segment lineAtDistance(const Segment& l, int side, LD d) {
    if (horizontal(l)) return moved(l, 0, side * d);
    if (vertical(l)) return moved(l, side * d, 0);
    const LD q = (l.x1 - l.x2) / (l.y2 - l.y1), n = std::sqrt(1 + q * q);
    return moved(l, side * d / n, side * d * q / n);
}

DrawingPoint centre() { return {PickLine[0], PickLine[1]}; }
LD distance(DrawingPoint a, DrawingPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }
DrawingPoint world(ScreenPoint p) { return {PreviewWorldX(p.x), PreviewWorldY(p.y)}; }
DrawingPoint pickPoint() { return world({BasePointX, BasePointY}); }

// A circle's copy whose ring lies as far out as `radial` (the pointer's
// distance from the centre) lies beyond the pick.
LD ringRadius(LD radial) { return PickLine[2] - distance(pickPoint(), centre()) + radial; }

// The cosine and sine of the picked ellipse's rotation, worked out once for
// the moves of a pick rather than on every move.
struct Turn {
    LD degrees = 0, cos = 1, sin = 0;
    double cosD = 1, sinD = 0;   // the outline's, as double works them out
    bool made = false;
};

const Turn& turnOf(Turn& turn, LD degrees) {
    if (turn.made && turn.degrees == degrees) return turn;
    const LD r = degrees * DegreesToRadians;
    turn = {degrees, std::cos(r), std::sin(r), std::cos(double(r)), std::sin(double(r)), true};
    return turn;
}

// The signed offset of the picked ellipse (centre, rotation rho, radius a
// and ratio q) to w along the ray from its centre: negative inside. Only the
// cosines and sines of the angles are needed: the ray's come from the
// pointer's way from the centre, the ellipse point's from tan(phi) = tan(t) / q
// on the side of t, so a move calls no trigonometry.
LD ellipseOffsetAt(DrawingPoint c, const Turn& rho, DrawingPoint w) {
    const LD a = CrossPointY, q = PickAngle;
    const LD dx = w.x - c.x, dy = c.y - w.y, toW = std::sqrt(dx * dx + dy * dy);
    // The pointer on the centre looks straight down.
    const LD cosW = toW > 0 ? dx / toW : 0, sinW = toW > 0 ? dy / toW : -1;
    const LD cosT = cosW * rho.cos + sinW * rho.sin, sinT = sinW * rho.cos - cosW * rho.sin;
    // (u, v) points along phi, scaled by |q|; a ray along the ellipse's own
    // y axis still finds its point on the ray's side whatever the ratio's sign.
    const LD u = cosT * std::fabs(q), v = std::signbit(q) ? -sinT : sinT, n = std::sqrt(u * u + v * v);
    const LD cosPhi = u / n, sinPhi = v / n;
    WorkX3 = float(a * cosPhi);
    WorkY3 = float(a * sinPhi * q);
    const DrawingPoint on{c.x + rho.cos * WorkX3 - rho.sin * WorkY3, c.y - rho.sin * WorkX3 - rho.cos * WorkY3};
    const LD ox = on.x - c.x, oy = on.y - c.y, ex = w.x - on.x, ey = w.y - on.y;
    const LD d = std::sqrt(ex * ex + ey * ey);
    return toW < std::sqrt(ox * ox + oy * oy) ? -d : d;
}

// An elliptical arc runs from its start angle up to an end angle above it.
void raiseEllipticalArcEnd() {
    if (PickLine[2] > PickLine[3]) PickLine[3] += 360;
}

struct EllipseCopy {
    DrawingPoint centre;
    LD rotation, a, b;     // both radii grow by the offset: no scaled ellipse
    bool arc;
    LD start = 0, end = 0;
};

EllipseCopy ellipseCopy(LD offset) {
    EllipseCopy e{centre(), 0, std::fabs(CrossPointY) + offset, std::fabs(CrossPointY * PickAngle) + offset,
                  PickedKind1 == ekEllipticalArc};
    e.rotation = e.arc ? PickLine[4] : PickLine[2];
    if (e.arc) {
        raiseEllipticalArcEnd();
        e.start = PickLine[2], e.end = PickLine[3];
    }
    return e;
}

// ---- the preview ----------------------------------------------------------

// Cosine and sine of every whole degree.
using DegreeTable = std::array<std::array<double, 2>, 360>;
const DegreeTable WholeDegrees = [] {
    DegreeTable t{};
    for (int d = 0; d < 360; ++d) t[size_t(d)] = {std::cos(d * std::numbers::pi / 180), std::sin(d * std::numbers::pi / 180)};
    return t;
}();

// The unit circle a whole degree at a time after an angle, by the sum of the
// two angles. It stays for the moves of one preview: only the radii change.
struct UnitOutline {
    double cosFrom = 0, sinFrom = 0;
    bool made = false;
    std::array<double, 360> cos{}, sin{};   // apart, so that the points are worked out a row at a time
};

// What the preview drew, so that the erase draws the very figure again.
struct Figure {
    enum class Form : uint8_t { None, Segment, Ring, Arc, Outline, OpenOutline } form = Form::None;
    std::array<int, 8> v{};
    std::array<TPoint, 360> points{};
    TPen pen{.Mode = pmNotXor};
};

struct Steps {
    // The figure shown and the one the next move fills, by turns: the move
    // fills one in place while the other is drawn over.
    std::array<Figure, 2> figures;
    size_t shownAt = 0;
    Figure& shown() { return figures[shownAt]; }
    Figure& next() { return figures[1 - shownAt]; }
    // What a copy measured, for the repeats and the typed copies.
    DrawingPoint foot{}, pointer{};   // line
    LD radial = 0;                    // circle: the pointer's distance from the centre
    LD arcWayOut = 0, arcOffset = 0;  // arc: the pointer's way out from it, the offset used
    LD ellipseOffset = 0, ellipseStep = 0;
    int side = 1;                     // typed line and circle copies
    UnitOutline unit;                 // the ellipse preview's
    Turn turn;                        // the picked ellipse's
};
Steps steps;

void reset() { steps = {}; }

void drawFigure(TCanvas& c, const Figure& f) {
    c.Pen = f.pen;
    SetBrushStyle(c, bsClear);
    const auto& v = f.v;
    switch (f.form) {
    case Figure::Form::None: break;
    case Figure::Form::Segment:
        c.MoveTo(v[0], v[1]);
        c.LineTo(v[2], v[3]);
        break;
    case Figure::Form::Ring: c.Ellipse(v[0], v[1], v[2], v[3]); break;
    case Figure::Form::Arc: c.Arc(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]); break;
    case Figure::Form::Outline: c.Polygon(f.points.data(), int(f.points.size())); break;
    case Figure::Form::OpenOutline: c.Polyline(f.points.data(), int(f.points.size())); break;
    }
}

int pixel(LD v) { return RoundPixel(CheckedFloat(v)); }

// A segment cut at the paint box's edges (w x h) where its ends lie on two
// sides of one; a segment wholly beyond an edge stays as it is.
void clipToBox(LD& x1, LD& y1, LD& x2, LD& y2, LD w, LD h) {
    auto yAt = [&](LD x) { return y1 + (y2 - y1) * (x - x1) / (x2 - x1); };
    auto xAt = [&](LD y) { return x1 + (x2 - x1) * (y - y1) / (y2 - y1); };
    if (x1 < 0 && 0 < x2) y1 = yAt(0), x1 = 0;
    else if (x2 < 0 && 0 < x1) y2 = yAt(0), x2 = 0;
    if (y1 < 0 && 0 < y2) x1 = xAt(0), y1 = 0;
    else if (y2 < 0 && 0 < y1) x2 = xAt(0), y2 = 0;
    if (x1 < w && w < x2) y2 = yAt(w), x2 = w;
    else if (x2 < w && w < x1) y1 = yAt(w), x1 = w;
    if (y1 < h && h < y2) x2 = xAt(h), y2 = h;
    else if (y2 < h && h < y1) x1 = xAt(h), y1 = h;
}

void lineFigure(DrawingWindowBase& w, ScreenPoint p, Figure& f) {
    f.form = Figure::Form::None;
    const Segment l = pickedLine();
    // Level with (or plumb to) the pick, the copy is the line itself.
    if ((horizontal(l) && p.y == BasePointY) || (!horizontal(l) && vertical(l) && p.x == BasePointX)) return;
    const DrawingPoint at = world(p);
    const Segment copy = lineThrough(l, footOn(l, at), at);
    LD x1 = PreviewX(copy.x1), y1 = PreviewY(copy.y1), x2 = PreviewX(copy.x2), y2 = PreviewY(copy.y2);
    clipToBox(x1, y1, x2, y2, w.image1->width(), w.image1->height());
    f.form = Figure::Form::Segment;
    f.v = {pixel(x1), pixel(y1), pixel(x2), pixel(y2)};
}

void ringFigure(ScreenPoint p, Figure& f) {
    const DrawingPoint c = centre();
    const LD r = ringRadius(distance(world(p), c));
    f.form = Figure::Form::Ring;
    f.v = {pixel(PreviewX(c.x - r)), pixel(PreviewY(c.y - r)), pixel(PreviewX(c.x + r)), pixel(PreviewY(c.y + r))};
}

void arcFigure(ScreenPoint p, Figure& f) {
    const DrawingPoint c = centre();
    const LD rho = PreviewPixels(distance(world(p), c));
    const LD cx = PreviewX(c.x), cy = PreviewY(c.y);
    const LD sa = PickLine[4] * DegreesToRadians, ea = PickLine[5] * DegreesToRadians;
    f.form = Figure::Form::Arc;
    f.v = {pixel(cx - rho), pixel(cy - rho), pixel(cx + rho), pixel(cy + rho),
           pixel(cx + std::cos(sa) * rho), pixel(cy - std::sin(sa) * rho), pixel(cx + std::cos(ea) * rho),
           pixel(cy - std::sin(ea) * rho)};
}

// The nearest pixel as RoundPixel gives it, for a value within 2^22 of
// zero: adding 1.5 * 2^23 leaves a float of either sign no fraction.
int32_t nearPixel(float v) {
    constexpr float shift = 3 << 22;
    return int32_t((v + shift) - shift);
}

// The copy's outline point at an angle of t degrees, on the paint box.
class Outline {
public:
    Outline(const EllipseCopy& e, const Turn& turn) : a_(double(e.a)), b_(double(e.b)), cr_(turn.cosD), sr_(turn.sinD) {
        const ScreenTransform screen(GroupScale[CurrentGroup & 15]);
        perUnit_ = double(Zoom / screen.scale);
        x0_ = double((e.centre.x - screen.originX) * Zoom / screen.scale);
        y0_ = double((e.centre.y - screen.originY) * Zoom / screen.scale);
        // Every point lies in the box about the centre that the larger radius
        // gives: where that is finite, so is each of them.
        const double reach = std::max(std::fabs(a_), std::fabs(b_)) * perUnit_;
        for (const double edge : {x0_ - reach, x0_ + reach, y0_ - reach, y0_ + reach}) pixel(edge);
        const double near = 1 << 21;
        near_ = std::fabs(x0_) + reach < near && std::fabs(y0_) + reach < near;
    }
    TPoint at(double cosT, double sinT) const {
        const double u = cosT * a_, v = sinT * b_;
        return {RoundPixel(float(x0_ + (cr_ * u - sr_ * v) * perUnit_)),
                RoundPixel(float(y0_ - (sr_ * u + cr_ * v) * perUnit_))};
    }
    TPoint at(LD degrees) const {
        const double t = double(degrees * DegreesToRadians);
        return at(std::cos(t), std::sin(t));
    }
    // The first `count` points of the unit outline on this one.
    void along(const UnitOutline& unit, int count, TPoint* out) const {
        if (!near_) {
            for (size_t k = 0; k < size_t(count); ++k) out[k] = at(unit.cos[k], unit.sin[k]);
            return;
        }
        // The members held apart from the points written, for the loop's sake.
        const double a = a_, b = b_, cr = cr_, sr = sr_, perUnit = perUnit_, x0 = x0_, y0 = y0_;
        const double *cosT = unit.cos.data(), *sinT = unit.sin.data();
        for (size_t k = 0; k < size_t(count); ++k) {
            const double u = cosT[k] * a, v = sinT[k] * b;
            out[k] = {nearPixel(float(x0 + (cr * u - sr * v) * perUnit)), nearPixel(float(y0 - (sr * u + cr * v) * perUnit))};
        }
    }

private:
    double a_, b_, cr_, sr_;
    double perUnit_ = 0, x0_ = 0, y0_ = 0;   // pixels a drawing unit, the centre's pixel
    bool near_ = false;                       // every point well inside nearPixel's range
};

const UnitOutline& unitOutlineAfter(UnitOutline& unit, double cosFrom, double sinFrom) {
    if (unit.made && unit.cosFrom == cosFrom && unit.sinFrom == sinFrom) return unit;
    unit.cosFrom = cosFrom, unit.sinFrom = sinFrom, unit.made = true;
    for (size_t k = 0; k < unit.cos.size(); ++k) {
        const auto& [c, s] = WholeDegrees[k];
        unit.cos[k] = cosFrom * c - sinFrom * s, unit.sin[k] = sinFrom * c + cosFrom * s;
    }
    return unit;
}

// 360 points: the whole ellipse, or the arc a degree at a time and its end,
// the last point repeated; an arc of 359 degrees or more keeps 358 whole
// degrees before its end, so that its end has a place.
void ellipseFigure(LD offset, Figure& f) {
    const EllipseCopy e = ellipseCopy(offset);
    const Outline outline(e, turnOf(steps.turn, e.rotation));
    if (!e.arc) {
        f.form = Figure::Form::Outline;
        outline.along(unitOutlineAfter(steps.unit, 1, 0), 360, f.points.data());
        return;
    }
    f.form = Figure::Form::OpenOutline;
    const int m = int(std::min<LD>(std::trunc(e.end - e.start), 358));
    const double start = double(e.start * DegreesToRadians);
    outline.along(unitOutlineAfter(steps.unit, std::cos(start), std::sin(start)), m + 1, f.points.data());
    const TPoint last = outline.at(e.end);
    for (size_t k = size_t(m) + 1; k < f.points.size(); ++k) f.points[k] = last;
}

LD ellipseOffsetFor(ScreenPoint p) {
    const LD rotation = PickedKind1 == ekEllipticalArc ? PickLine[4] : PickLine[2];
    return ellipseOffsetAt(centre(), turnOf(steps.turn, rotation), world(p));
}

// The copy through the pointer p as the preview draws it, into f.
void figureFor(DrawingWindowBase& w, ScreenPoint p, Figure& f) {
    switch (PickedKind1) {
    case ekLine: return lineFigure(w, p, f);
    case ekCircle: return ringFigure(p, f);
    case ekArc: return arcFigure(p, f);
    case ekEllipse:
    case ekEllipticalArc:
        // The release reads the offset the preview showed last.
        WorkX1 = float(ellipseOffsetFor(p));
        return ellipseFigure(WorkX1, f);
    default: f.form = Figure::Form::None;
    }
}

void move(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) return;
    TCanvas& c = *w.image1->Canvas();
    const int passes = CountErasePasses(EraseForm::OneShot);
    for (int k = 0; k < passes; ++k) drawFigure(c, steps.shown());
    const ScreenPoint p{(LD)ev.x, (LD)ev.y};
    Figure& f = steps.next();
    figureFor(w, p, f);
    SetPreviewPen(c, PreviewPen::Offset);
    f.pen = c.Pen;
    drawFigure(c, f);
    steps.shownAt = 1 - steps.shownAt;
    if (f.form == Figure::Form::Segment) {
        OldEndX = float(f.v[0]), OldEndY = float(f.v[1]);
        NewEndX = float(f.v[2]), NewEndY = float(f.v[3]);
    }
    OffsetPreviewShown = 1;
}

// ---- the release ------------------------------------------------------------

struct Release {
    bool typed;        // the input box gives the distance d
    bool repeat;       // no preview since the last copy: its measures again
    LD d;
    DrawingPoint pointer;   // LastPointer in drawing units
    ScreenPoint at;         // the release
};

// The typed copies take their side from the pointer while a preview shows where.
void takeSide(const Release& r, bool positive) {
    if (r.typed && !r.repeat) steps.side = positive ? 1 : -1;
}

Segment lineCopy(const Release& r) {
    const Segment l = pickedLine();
    if (!r.typed) {
        if (!TypedSizePending) steps.foot = footOn(l, r.pointer), steps.pointer = r.pointer;
        return lineThrough(l, steps.foot, steps.pointer);
    }
    const DrawingPoint f = footOn(l, r.pointer);
    takeSide(r, horizontal(l) ? r.pointer.y > l.y1 : vertical(l) ? r.pointer.x > l.x1 : r.pointer.x > f.x);
    return lineAtDistance(l, steps.side, r.d);
}

LD circleRadius(const Release& r) {
    const DrawingPoint c = centre();
    if (!r.typed) {
        if (!TypedSizePending) steps.radial = distance(r.pointer, c);
        return ringRadius(steps.radial);
    }
    takeSide(r, distance(world(r.at), c) >= PickLine[2]);
    return PickLine[2] + steps.side * r.d;
}

LD arcRadius(const Release& r) {
    if (!r.repeat) {
        // A typed copy takes its side from where the pointer is now (typing
        // marks the measure as kept); exactly on the arc it goes outward, as on a circle.
        if (!TypedSizePending || r.typed) steps.arcWayOut = distance(r.pointer, centre()) - PickLine[2];
        steps.arcOffset = !r.typed ? steps.arcWayOut : steps.arcWayOut < 0 ? -r.d : r.d;
    }
    return PickLine[2] + steps.arcOffset;
}

LD ellipseOffset(const Release& r) {
    if (!r.repeat) {
        steps.ellipseOffset = !r.typed ? WorkX1 : WorkX1 > 0 ? r.d : -r.d;
        steps.ellipseStep = steps.ellipseOffset;
    }
    return steps.ellipseOffset;
}

// The fields every copy shares; the kind's own come after.
void copyLook(uint8_t kind, int32_t fill) {
    SetNewLine();
    EntityTemplate.Kind = kind;
    EntityTemplate.FillColour = fill;
}

// The copy of the picked element into the template; false when there is
// none to add (another kind, a ring or ellipse shrunk to nothing, or the
// line whose part the Ctrl release draws instead).
bool fillCopy(const Release& r, bool lineHandOver, Segment& line) {
    const DrawingPoint c = centre();
    switch (PickedKind1) {
    case ekLine:
        line = lineCopy(r);
        copyLook(ekLine, 0);
        EntityTemplate.X1 = CheckedFloat(line.x1), EntityTemplate.Y1 = CheckedFloat(line.y1);
        EntityTemplate.X2 = CheckedFloat(line.x2), EntityTemplate.Y2 = CheckedFloat(line.y2);
        EntityTemplate.Z1 = EntityTemplate.Z2 = 0;
        return !lineHandOver;
    case ekCircle: {
        const LD radius = circleRadius(r);
        if (!(radius > 0)) return false;
        copyLook(ekCircle, NoColour);
        EntityTemplate.X1 = CheckedFloat(c.x - radius), EntityTemplate.Y1 = CheckedFloat(c.y - radius);
        EntityTemplate.X2 = CheckedFloat(c.x + radius), EntityTemplate.Y2 = CheckedFloat(c.y + radius);
        EntityTemplate.Z1 = EntityTemplate.Z2 = 0;
        return true;
    }
    case ekArc: {
        const LD radius = arcRadius(r);
        if (!(radius > 0)) return false;
        copyLook(ekArc, 0);
        EntityTemplate.X1 = CheckedFloat(c.x), EntityTemplate.Y1 = CheckedFloat(c.y);
        EntityTemplate.X2 = CheckedFloat(radius), EntityTemplate.Y2 = 1;
        EntityTemplate.Z1 = PickLine[4], EntityTemplate.Z2 = PickLine[5];
        return true;
    }
    case ekEllipse:
    case ekEllipticalArc: {
        const EllipseCopy e = ellipseCopy(ellipseOffset(r));
        if (!(e.a > 0 && e.b > 0)) return false;
        copyLook(PickedKind1 == ekEllipse ? ekEllipse : ekEllipticalArc, NoColour);
        EntityTemplate.X1 = CheckedFloat(e.centre.x), EntityTemplate.Y1 = CheckedFloat(e.centre.y);
        EntityTemplate.X2 = CheckedFloat(e.a), EntityTemplate.Y2 = CheckedFloat(e.b / e.a);
        if (e.arc) {
            EntityTemplate.Pattern = int32_t(std::nearbyint(e.rotation * 1000));
            EntityTemplate.Z1 = CheckedFloat(e.start), EntityTemplate.Z2 = CheckedFloat(e.end);
        } else {
            EntityTemplate.Z1 = CheckedFloat(e.rotation), EntityTemplate.Z2 = 0;
        }
        return true;
    }
    default: return false;
    }
}

// The Ctrl release on a line: the copy's line becomes the direction of the
// fixed-direction step, which starts at the release's foot on it.
void handOverPart(const Segment& copy, const ToolEvent& ev) {
    const ScreenPoint a{PreviewX(copy.x1), PreviewY(copy.y1)}, b{PreviewX(copy.x2), PreviewY(copy.y2)};
    const ScreenPoint at{(LD)ev.x, (LD)ev.y};
    ScreenPoint start;
    if (a.x == b.x) start = {a.x, at.y};
    else if (a.y == b.y) start = {at.x, a.y};
    else {
        const LD dx = b.x - a.x, dy = b.y - a.y, t = ((at.x - a.x) * dx + (at.y - a.y) * dy) / (dx * dx + dy * dy);
        start = {a.x + t * dx, a.y + t * dy};
    }
    ToolMode = tmCentreLine;
    PickLine[0] = float(a.x), PickLine[1] = float(a.y), PickLine[2] = float(b.x), PickLine[3] = float(b.y);
    FirstPointTaken = ToolBusyFlag = 1;
    BasePointX = float(start.x), BasePointY = float(start.y);
    LastPointer = TPoint{ev.x, ev.y};
    BaseX = PreviewWorldX(start.x), BaseY = PreviewWorldY(start.y);
    StartCentreLineBand(BasePointX, BasePointY);
}

// The copy just made becomes the base of the next, at the same distance.
void repeatFrom(const TDrawEntity& copy) {
    switch (PickedKind1) {
    case ekLine: PickLine[0] = copy.X1, PickLine[1] = copy.Y1, PickLine[2] = copy.X2, PickLine[3] = copy.Y2; break;
    case ekCircle: PickLine[2] = std::fabs(copy.X1 - copy.X2) / 2; break;
    case ekArc: PickLine[2] = copy.X2, PickLine[4] = copy.Z1, PickLine[5] = copy.Z2; break;
    default: steps.ellipseOffset += steps.ellipseStep; break;
    }
    ToolMode = tmOffset;
    ToolBusyFlag = OffsetPreviewShown = PreviewEraseSkipOnce = TypedSizePending = 1;
}

void release(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!OffsetPreviewShown) return;
    EntityTemplate.DrawState = -1;
    FirstPointTaken = ToolBusyFlag = OffsetPreviewShown = 0;
    EditCommand = ecOffsetLines;
    ToolMode = tmEditCommand;
    SelectionDone = EditPicked = SelectionClickPending = 0;
    if (w.Edit1->currentText().isEmpty()) TypedPointPending = 0;
    const LD scale = GroupScale[CurrentGroup & 15];
    Release r{TypedPointPending != 0, PreviewEraseSkipOnce != 0, 0, world({(LD)LastPointer.x, (LD)LastPointer.y}),
              {(LD)ev.x, (LD)ev.y}};
    if (r.typed) {
        InputBoxOvertype = 1;
        r.d = CheckedFloat(SnapNextX * (ScaleDenominator / scale) / Zoom);
    }
    TCanvas& c = *w.image1->Canvas();
    if (PreviewStillShown(w)) drawFigure(c, steps.shown());
    steps.shown().form = Figure::Form::None;
    // The picked element is let go: it can be picked again, and undo takes
    // the copy. What was selected before the copy is deselected by the
    // draw's own walk; a copy that fails still lets it go.
    const TDList* list = DrawingEntities[CurrentDrawing];
    const TDrawEntity* last = list && list->last ? &EntityAt(list->last) : nullptr;
    CommandUndoDone = 0;

    const bool handOver = PickedKind1 == ekLine && ev.shift == TShiftState(ssCtrl);
    Segment line{};
    bool made = false;
    try {
        made = fillCopy(r, handOver, line);
        if (handOver) handOverPart(line, ev);
        if (made) {
            BeginShape();
            AddTemplateEntity(w, Recorded::Yes);
        }
    } catch (...) {
        DeselectAll(CurrentDrawing);
        throw;
    }
    if (!handOver) {
        if (made && ev.button == Qt::RightButton) {
            repeatFrom(EntityTemplate);
        } else {
            ToolBusyFlag = FirstPointTaken = TypedSizePending = 0;
        }
    }
    ImageDraw2Deselecting(w, last);
}

}  // namespace

extern const ToolArm OffsetTool = {nullptr, move, release, nullptr, nullptr, reset};
