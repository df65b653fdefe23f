/*
 * Turns clicks and pointer positions into ellipses: rubber bands on the screen while a tool is
 * asking, entities in the drawing once it knows enough. EllipseRelease picks the step from
 * FirstPointTaken and RotateStepAsked, and the steps leave their results in shared Work variables.
 * Bands are drawn in an inverting pen mode and a copy is kept per slot, so drawing the copy again
 * removes them. The Emit functions fill the shared EntityTemplate field by field before each add,
 * so values set for one entity stay for the next unless overwritten.
 */
#include "tools/curves/ellipse_frame.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <QComboBox>
#include "calc/keisan.h"
#include "state/mainwindow.h"
#include "state/rectangle_settings.h"
#include "state/projection3d.h"
#include "state/pickstate.h"
#include "state/colour_settings.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "platform/programstate.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/rectangle_bands.h"
#include "state/drawingwindow.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

using LD = long double;
constexpr LD DegreesToRad = 3.141592653589793238462643383279502884L / 180;

// What is needed to repeat a drawing exactly, pens included. The serial is the paint box's refill
// count when the band was drawn; a different count now means the pixels are gone.
struct KeptBand {
    uint8_t count = 0;
    std::array<EllipseBand::Outline, 3> outlines{};
    BandShapes shapes;
    uint64_t serial = 0;
    bool drawn = false;
};
// Indexed by BandSlot, so the size must match the number of values in that enum.
std::array<KeptBand, 2> keptBands;
KEEP_START_VALUE(keptBands);

KeptBand& kept(BandSlot slot) { return keptBands[size_t(slot)]; }

void drawKept(TCanvas& c, const KeptBand& k) {
    // Drawing twice in this mode restores the pixels beneath, so showing and erasing share this
    // function. The clear brush keeps Polygon from inverting the interior too.
    c.Pen.Mode = pmNotXor;
    SetBrushStyle(c, bsClear);
    for (uint8_t i = 0; i < k.count; ++i) {
        const EllipseBand::Outline& o = k.outlines[i];
        c.Pen.Color = o.colour;
        c.Pen.Style = o.style;
        c.Pen.Width = o.width;
        if (o.closed) c.Polygon(o.points.data(), int(o.points.size()));
        else c.Polyline(o.points.data(), int(o.points.size()));
    }
    DrawBandShapes(c, k.shapes);
}

// Modes 1 to 5 select the filled entity kinds; any other mode stores the face with the plain ones.
// Modes 1 and 2 also get a fill picture.
bool filledKind() { return FillMode >= 1 && FillMode <= 5; }

// An ellipse reuses the coordinate fields: X1, Y1 hold the centre, X2 the first radius, Y2 the
// ratio, Z1 the turn in degrees. All six are written, so no coordinate of the entity before
// survives.
void setEllipse(const DrawingPoint& c, LD a, LD ratio, LD turn) {
    EntityTemplate.X1 = CheckedFloat(c.x);
    EntityTemplate.Y1 = CheckedFloat(c.y);
    EntityTemplate.X2 = CheckedFloat(a);
    EntityTemplate.Y2 = CheckedFloat(ratio);
    EntityTemplate.Z1 = CheckedFloat(turn);
    EntityTemplate.Z2 = 0;
}

// The fill picture over the box from c - (hx, hy) to c + (hx, hy).
int32_t addPicture(const DrawingPoint& c, LD hx, LD hy) {
    const std::array<DrawingPoint, 2> corners = {DrawingPoint{c.x - hx, c.y - hy}, DrawingPoint{c.x + hx, c.y + hy}};
    return AddFillPicture(corners);
}

void addOutline(DrawingWindowBase& w, const DrawingPoint& c, LD a, LD ratio, LD turn) {
    // Kind and index are set anew because a face added before leaves its own in the template. The
    // look is not set here; the caller does that first.
    EntityTemplate.Kind = ekEllipse;
    EntityTemplate.PolyIndex = 0;
    setEllipse(c, a, ratio, turn);
    AddTemplateEntity(w, Recorded::Yes);
}

// The outer and inner ratio of a double ellipse: the second radius grows by
// the outer offset and shrinks by the inner one, on the side of the ratio.
LD offsetRatio(LD a, LD ratio, LD by) {
    const LD sign = ratio < 0 ? -1 : 1;
    const LD b = a + by;
    if (b == 0) throw EMathError("division by zero");
    // With a = 10, ratio 0.5 and by = 2 the radii 10 and 5 become 12 and 7, ratio 0.583; with by =
    // -2 they become 8 and 3, ratio 0.375. A ratio of -0.5 gives the same values negated.
    return sign * (std::fabs(ratio) * a + by) / b;
}

}  // namespace

namespace {
// Cosine and sine of every half degree from 0 to 359.5, exact on the axes:
// the bands compute outlines at every move.
struct HalfDegrees {
    std::array<double, 720> cos{}, sin{};
    HalfDegrees() {
        for (size_t k = 0; k < 720; ++k) {
            const LD t = LD(k) / 2 * DegreesToRad;
            // Entry k stands for k / 2 degrees, so the axes fall on 0, 180, 360 and 540. There
            // std::cos and std::sin of a rounded angle could leave a tiny remainder instead of 0.
            const bool axis = k % 180 == 0;
            cos[k] = axis ? (k == 0 ? 1 : k == 360 ? -1 : 0) : double(std::cos(t));
            sin[k] = axis ? (k == 180 ? 1 : k == 540 ? -1 : 0) : double(std::sin(t));
        }
    }
};
const HalfDegrees halfDegrees;

// Halves to even as the current rounding does, without a library call: the
// sum is rounded to a whole number where |x| < 2^51.
int32_t roundHalfEven(double x) {
    constexpr double shift = 6755399441055744.0;   // 1.5 * 2^52
    // Near 1.5 * 2^52 neighbouring doubles are 1 apart, so the addition itself rounds: 2.5 gives 2
    // and 3.5 gives 4. The parentheses matter; if the two shifts cancelled, the cast would merely
    // truncate.
    return int32_t((x + shift) - shift);
}
}  // namespace

void EllipseOutline(EllipsePoints& out, ScreenPoint c, LD p, LD q, LD turn, bool half) {
    const double ct = double(std::cos(turn * DegreesToRad)), st = double(std::sin(turn * DegreesToRad));
    const double cx = double(c.x), cy = double(c.y), pp = double(p), qq = double(q);
    // Every point lies within the reach of the radii about the centre.
    const double reach = std::fabs(pp) + std::fabs(qq);
    // Written as a negated "less than" so that NaN is refused as well. The bound stays below the
    // int32_t limit of 2147483647, which keeps the cast in roundHalfEven in range.
    if (!(std::fabs(cx) + reach < 2e9 && std::fabs(cy) + reach < 2e9)) throw EMathError("no finite pixel");
    const size_t stride = half ? 1 : 2;
    for (size_t i = 0; i < out.size(); ++i) {
        const double vx = pp * halfDegrees.cos[i * stride], vy = qq * halfDegrees.sin[i * stride];
        // Screen y grows downward, hence the minus before vx * st: a turn of 90 puts the point of
        // parameter 0 above the centre. At turn 0 and positive radii, parameter 90 lies below it,
        // so the points run clockwise on the screen.
        out[i] = TPoint{roundHalfEven(cx + vx * ct + vy * st), roundHalfEven(cy - vx * st + vy * ct)};
    }
}

LD DirectionFrom(ScreenPoint c, ScreenPoint p, LD same) {
    if (p.x > c.x) return std::atan((c.y - p.y) / (p.x - c.x)) / DegreesToRad;
    // The arctangent cannot tell opposite directions apart, so the left half is moved by 180. For
    // c at (0, 0) and p at (-10, 10), below and to the left, it gives 45 and the result is 225.
    if (p.x < c.x) return std::atan((c.y - p.y) / (p.x - c.x)) / DegreesToRad + 180;
    if (p.y < c.y) return 90;
    if (p.y > c.y) return -90;
    return same;
}

LD PointerTurn(ScreenPoint c, ScreenPoint e, ScreenPoint s, LD kept) {
    if (e.x == c.x && e.y == c.y) return kept;
    const LD phi = DirectionFrom(c, e, kept);
    if (SnapOrtho) return phi;
    // The shape point's line, whichever side of the centre it lies.
    const LD psi = s.x == c.x && s.y == c.y ? 0 : std::atan((c.y - s.y) / (s.x - c.x)) / DegreesToRad;
    return phi - psi;
}

// Copies the canvas pen as it is now, so the pen must be chosen before the outline is added. When
// all three places are taken it returns nullptr and the callers drop the outline.
EllipseBand::Outline* EllipseBand::add(bool closed) {
    if (count == outlines.size()) return nullptr;
    Outline& o = outlines[count++];
    o.colour = c_.Pen.Color;
    o.style = c_.Pen.Style;
    o.width = c_.Pen.Width;
    o.closed = closed;
    return &o;
}

void EllipseBand::outline(ScreenPoint c, LD p, LD q, LD turn, bool closed, bool half) {
    if (Outline* o = add(closed)) EllipseOutline(o->points, c, p, q, turn, half);
}

void EllipseBand::outline(const EllipsePoints& points, bool closed) {
    if (Outline* o = add(closed)) o->points = points;
}

const EllipsePoints* KeptEllipseOutline(BandSlot slot) {
    const KeptBand& k = kept(slot);
    // Points into the kept slot itself: the next show, erase or reset of that slot changes the
    // points, so use or copy them before. A result does not mean that the band is still on the
    // screen.
    return k.count ? &k.outlines[0].points : nullptr;
}

void AddEllipseToBand(EllipseBand& band, ScreenPoint c, LD p, LD q, LD turn) {
    if (!DoubleAllFigures) {
        band.pen(PreviewPen::AttributeVisible);
        band.outline(c, p, q, turn);
        return;
    }
    const LD R = DoubleLineOffsetPixels(DoubleLineLeftOffset), L = DoubleLineOffsetPixels(DoubleLineRightOffset);
    band.pen(PreviewPen::DoubleLine);
    band.outline(c, p + R, q + R, turn);
    band.outline(c, p - L, q - L, turn);
    band.pen(PreviewPen::DoubleLineCentre);
    // The undisplaced ellipse comes last, so last() returns it for single and double figures
    // alike. A double figure takes all three places of the band.
    band.outline(c, p, q, turn);
}

const EllipsePoints& EllipseBand::last() const { return outlines[count ? count - 1 : 0].points; }

// Overwrites the slot without erasing, so an earlier band in it must be taken away first;
// otherwise its pixels stay and nothing remembers how to remove them.
void ShowEllipseBand(DrawingWindowBase& w, const EllipseBand& band, BandSlot slot) {
    TCanvas& c = *w.image1->Canvas();
    KeptBand& k = kept(slot);
    k.count = band.count;
    for (uint8_t i = 0; i < band.count; ++i) k.outlines[i] = band.outlines[i];
    k.shapes = band.figures();
    drawKept(c, k);
    k.serial = w.image1->RefillSerial();
    k.drawn = true;
    // The band knows what is on the screen: no one-shot erase is owed.
    PreviewEraseSkipOnce = 0;
}

bool EllipseBandShown(DrawingWindowBase& w, BandSlot slot) {
    const KeptBand& k = kept(slot);
    // The canvas first: a refill the box still owes counts.
    w.image1->Canvas();
    return k.drawn && k.serial == w.image1->RefillSerial();
}

void EraseEllipseBand(DrawingWindowBase& w, BandSlot slot) {
    // On a refilled canvas a second drawing would paint the band instead of removing it, hence the
    // test.
    if (EllipseBandShown(w, slot)) drawKept(*w.image1->Canvas(), kept(slot));
    kept(slot) = {};
}

// Draws nothing, so it removes no pixels; EraseEllipseBand does that.
void ForgetEllipseBands() { keptBands = {}; }

ScreenPoint EllipseSnapOrRelease(DrawingWindowBase& w, ScreenPoint release) {
    if (!SnapHitNext) return release;
    const ScreenPoint p{SnapNextX, SnapNextY};
    ShowSnapMarker(*w.image1->Canvas(), p);
    // The hit is used up, so the next call returns its release unless a new snap is found.
    SnapHitNext = 0;
    return p;
}

bool TakeEllipseCentre(DrawingWindowBase& w, const ToolEvent& ev, const char* prompt) {
    TakeFirstPoint(w, ev);
    if (!FirstPointTaken) return false;
    // Clearing RotateStepAsked makes EllipseRelease send the next release to the second step, even
    // after an earlier figure got as far as its turn.
    RotateStepAsked = PreviewDrawn = 0;
    InputPhase = 1;
    SetStatusText(prompt);
    return true;
}

void EllipseRelease(DrawingWindowBase& w, const ToolEvent& ev, const char* prompt, ToolStepFn second, ToolStepFn third) {
    SetBrushStyle(*w.image1->Canvas(), bsClear);
    if (!FirstPointTaken) TakeEllipseCentre(w, ev, prompt);
    else if (!RotateStepAsked) second(w, ev);
    else third(w, ev);
}

void AskForTurn(ScreenPoint s) {
    const DrawingPoint o = DrawingPointOf(s);
    WorkX3 = CheckedFloat(o.x);
    WorkY3 = CheckedFloat(o.y);
    // From here EllipseRelease passes releases to the tool's third step.
    RotateStepAsked = 1;
    InputPhase = 5;
}

// p goes in as the release and comes out as the point actually used, so the caller must go on with
// the changed value. On refusal the Work values and RotateStepAsked stay as they were.
bool TakeShapePoint(DrawingWindowBase& w, ScreenPoint b, ScreenPoint& p) {
    EraseEllipseBand(w);
    PreviewDrawn = 1;
    p = EllipseSnapOrRelease(w, p);
    // A typed point gives the radii and the shape point's line.
    if (TypedPointPending) {
        TypedPointPending = 0;
        p = {SnapNextX, SnapNextY};
    }
    const LD k = PixelsPerUnit();
    const LD a = std::fabs(p.x - b.x) / k, second = std::fabs(p.y - b.y) / k;
    // Must precede the ratio below, which divides by the horizontal distance.
    if (SameScreenLine(p.x, b.x) || SameScreenLine(p.y, b.y) || !DoubleEllipseHasThickness(a, second)) {
        RefuseEllipse();
        return false;
    }
    WorkX1 = CheckedFloat(a);
    // Taken from pixels, since the scale cancels out. A point 30 pixels across and 15 up at 2
    // pixels per unit gives WorkX1 = 15 and WorkY1 = 0.5.
    WorkY1 = CheckedFloat(std::fabs(p.y - b.y) / std::fabs(p.x - b.x));
    return true;
}

// Use degrees only when the result is true: text that reads as an infinite value is stored there
// before it is refused, while unreadable text leaves it alone.
bool TakeTypedAngle(DrawingWindowBase& w, LD& degrees) {
    const std::string text = w.Edit1->currentText().toStdString();
    if (text.empty()) return false;
    bool taken = true;
    try {
        degrees = StrToFloat(text);
    } catch (const EConvertError&) {
        taken = false;
    }
    w.Edit1->setEditText(QString());
    TypedPointPending = TypedAnglePending = 0;
    return taken && std::isfinite(degrees);
}

bool SameScreenLine(LD p, LD b) {
    // The tolerance grows with the coordinates: about 0.001 pixel at 1000. The 1.0 keeps it from
    // shrinking to nothing near the origin.
    return std::fabs(p - b) <= 8 * std::numeric_limits<float>::epsilon() * std::max({std::fabs(p), std::fabs(b), 1.0L});
}

void RefuseEllipse() {
    StatusWarning = 1;
    SetStatusText(NoEllipseThickness);
}

bool DoubleEllipseHasThickness(LD a, LD b) {
    if (!DoubleAllFigures) return true;
    const LD inner = DoubleLineRightOffset;
    // Strictly greater: a radius equal to the offset would leave an inner radius of 0, and for the
    // first radius offsetRatio would then divide by zero.
    return std::fabs(a) > inner && std::fabs(b) > inner;
}

void EmitEllipse(DrawingWindowBase& w, const EllipseGeometry& g, LD pictureHalf, bool outlineOnly) {
    EntityTemplate.Text = " ";
    if (!outlineOnly) {
        const int32_t id = FillMode == 1 || FillMode == 2 ? addPicture(g.centre, pictureHalf, pictureHalf) : 0;
        SetFaceLook(id);
        EntityTemplate.Kind = filledKind() ? ekFilledEllipse : ekEllipse;
        EntityTemplate.PolyIndex = 0;
        setEllipse(g.centre, g.a, g.ratio, g.turn);
        // The face goes in unrecorded and before the outline, which addOutline records.
        AddTemplateEntity(w, Recorded::No);
    }
    SetOutlineLook(OutlineKind::DoubleFigure);
    addOutline(w, g.centre, g.a, g.ratio, g.turn);
}

void EmitDoubleEllipse(DrawingWindowBase& w, const EllipseGeometry& g) {
    const LD R = DoubleLineLeftOffset, L = DoubleLineRightOffset;
    const LD outerA = g.a + R, innerA = g.a - L;
    // The inner radii must stay above zero, which DoubleEllipseHasThickness checks; nothing here
    // tests it again.
    const LD outerRatio = offsetRatio(g.a, g.ratio, R), innerRatio = offsetRatio(g.a, g.ratio, -L);
    EntityTemplate.Text = " ";
    EntityTemplate.DrawState = -1;
    if (WLineShowBaseLine) {
        EntityTemplate.Group = CurrentGroup;
        SetBaseLineLook();
        EntityTemplate.Kind = ekEllipse;
        setEllipse(g.centre, g.a, g.ratio, g.turn);
        AddTemplateEntity(w, Recorded::No);
    }
    if (!depoly) {
        const LD c = std::cos(g.turn * DegreesToRad), s = std::sin(g.turn * DegreesToRad);
        int32_t id = 0;
        if (FillMode == 1 || FillMode == 2) {
            // The box of the outer ellipse's rectangle turned; its second half
            // side is taken from the outer ratio, as stored.
            const LD A = outerA, B = g.a * std::fabs(outerRatio) + R;
            // Half width and half height of the turned rectangle. At a turn of 90 the cosine
            // vanishes and A and B swap axes.
            id = addPicture(g.centre, std::fabs(A * c) + std::fabs(B * s), std::fabs(A * s) + std::fabs(B * c));
        }
        SetFaceLook(id);
        const uint8_t ellipseKind = filledKind() ? ekFilledEllipse : ekEllipse;
        const uint8_t lineKind = filledKind() ? ekFilledEdge : ekLine;
        // The seam ends are the points of parameter 0 on both ellipses, with the same sign for y
        // as in EllipseOutline.
        const DrawingPoint outerSeam{g.centre.x + outerA * c, g.centre.y - outerA * s};
        const DrawingPoint innerSeam{g.centre.x + innerA * c, g.centre.y - innerA * s};
        auto ringEllipse = [&](LD a, LD ratio, int32_t index) {
            EntityTemplate.Kind = ellipseKind;
            EntityTemplate.PolyIndex = index;
            setEllipse(g.centre, a, ratio, g.turn);
            AddTemplateEntity(w, Recorded::No);
        };
        // The ring is one chain in this order: outer ellipse, edge inward, inner ellipse, edge
        // back. The parts are given -1, -2, -3 and 4, so only the closing one is positive.
        ringEllipse(outerA, outerRatio, -1);
        EntityTemplate.Kind = lineKind;
        AddEdge(w, outerSeam, innerSeam, -2, 0, 0, false);
        ringEllipse(innerA, innerRatio, -3);
        // Set again because ringEllipse has just put the ellipse kind into the template.
        EntityTemplate.Kind = lineKind;
        AddEdge(w, innerSeam, outerSeam, 4, 0, 0, false);
    }
    SetOutlineLook(OutlineKind::DoubleFigure);
    addOutline(w, g.centre, outerA, outerRatio, g.turn);
    // Has to stand between the two outlines: the outer one keeps the current shape number and the
    // inner one gets the next. Without depoly both share one.
    if (depoly) EntityTemplate.ShapeNo = ++DrawingShapeCounter[CurrentDrawing];
    addOutline(w, g.centre, innerA, innerRatio, g.turn);
}

// A double figure ignores pictureHalf and outlineOnly. The redraw comes once, after every entity
// has been added.
void EmitEllipseFigure(DrawingWindowBase& w, const EllipseGeometry& g, LD pictureHalf, bool outlineOnly) {
    if (DoubleAllFigures) EmitDoubleEllipse(w, g);
    else EmitEllipse(w, g, pictureHalf, outlineOnly);
    w.ImageDraw2();
}
