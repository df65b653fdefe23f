/*
 * Draws the held entities of CopyBuffer as pen outlines at a list of places, first those to erase
 * and then those to draw. DrawHeldOutlines walks the buffer, sets the pen for an entity and builds
 * an EntityOutline, which turns defining points into pixels relative to the base point and then
 * places them. Curves are worked out anew at each place, because unequal magnification can change
 * their shape, and end either as a canvas arc or as points in the shared CurvePoints array. The
 * walk is not read-only: measuring an elliptical arc may raise its end angle in the held entity.
 */
#include "tools/edit/outline.h"
#include <cmath>
#include <optional>
#include "state/workingview.h"
#include "platform/faults.h"
#include "render/circles.h"
#include "render/renderstate.h"
#include "tools/edit/transform.h"

namespace {

constexpr int32_t AuxLineType = 13;

// Infinity and NaN stop here as EMathError, before they can reach the rounding to whole pixels.
long double checked(long double v) {
    if (!std::isfinite(v)) throw EMathError("no finite pixel");
    return v;
}

TPoint rounded(double x, double y) { return TPoint{RoundPixel(float(x)), RoundPixel(float(y))}; }
TPoint rounded(OutlinePoint p) { return rounded(p.x, p.y); }

OutlinePoint operator-(OutlinePoint a, OutlinePoint b) { return {a.x - b.x, a.y - b.y}; }
OutlinePoint operator+(OutlinePoint a, OutlinePoint b) { return {a.x + b.x, a.y + b.y}; }
double squared(OutlinePoint a) { return a.x * a.x + a.y * a.y; }

// Where a relative point lands at a place, with or without its magnification.
OutlinePoint placed(OutlinePoint q, const OutlinePlace& p) { return {q.x * p.sx + p.at.x, q.y * p.sy + p.at.y}; }
OutlinePoint shifted(OutlinePoint q, const OutlinePlace& p) { return q + p.at; }

// The screen transforms of the 16 layer groups, made once for a drawing pass.
class GroupTransforms {
public:
    OutlinePoint pixel(const TFigureEntity& e, long double x, long double y) {
        const ScreenTransform& t = made_.of(e.Group);
        return {double(checked(t.X(x))), double(checked(t.Y(y)))};
    }

private:
    GroupScreenTransforms made_;
};

// What one held entity draws at its places: its points relative to the base
// point are worked out once, then placed at each.
class EntityOutline {
public:
    // The base must be in unrounded paint-box pixels, since it is subtracted from converted
    // points. Kinds not named in the switch keep shown_ false, so at() draws nothing for them.
    EntityOutline(TCanvas& c, OutlineForm form, OutlinePoint base, TFigureEntity& e, GroupTransforms& groups)
        : c_(c), form_(form), base_(base), e_(e), groups_(groups) {
        switch (e_.Kind) {
            case ekLine:
            case ekCircle:
                // Lines and circles of 4 pixels or less are left out.
                q_[0] = relative(e_.X1, e_.Y1);
                q_[1] = relative(e_.X2, e_.Y2);
                // The test uses the size before magnification: a line exactly 4 pixels long gives
                // 16 > 16, which is false, and it stays hidden even at a place that enlarges it.
                shown_ = squared(q_[0] - q_[1]) > 16;
                break;
            case ekText: textFrame(); break;
            case ekArc:
            case ekEllipticalArc:
            case ekEllipse: shown_ = true; break;
            default: break;
        }
    }

    void at(const OutlinePlace& p) {
        if (!shown_) return;
        switch (e_.Kind) {
            case ekLine: {
                const TPoint pts[2] = {rounded(placed(q_[0], p)), rounded(placed(q_[1], p))};
                return c_.Polyline(pts, 2);
            }
            case ekCircle: {
                const TPoint l = rounded(placed(q_[0], p)), r = rounded(placed(q_[1], p));
                return c_.Ellipse(l.x, l.y, r.x, r.y);
            }
            case ekText: {
                TPoint pts[5];
                for (int i = 0; i < 4; ++i) pts[i] = rounded(shifted(q_[i], p));
                pts[4] = pts[0];
                return c_.Polyline(pts, 5);
            }
            default: return curve(p);
        }
    }

private:
    OutlinePoint relative(long double x, long double y) const { return groups_.pixel(e_, x, y) - base_; }

    // The text's frame from its anchor, turned by its angle; the frame takes
    // no magnification.
    void textFrame() {
        const CosSin t = DegreeCosSin(e_.Pattern);
        const long double dx = (long double)e_.X2 - e_.X1, dy = (long double)e_.Y2 - e_.Y1;
        // The diagonal from anchor to opposite corner is resolved along the text's own axes,
        // giving its width and height. At angle 0 this is w = dx and h = -dy, and the corners
        // become (X1, Y2), (X2, Y2) and (X2, Y1); at other angles the second of them is still (X2,
        // Y2).
        const long double w = t.cos * dx - t.sin * dy;
        const long double h = -t.sin * dx - t.cos * dy;
        const OutlinePoint corner[3] = {{double(-h * t.sin), double(h * t.cos)},
                                        {double(w * t.cos - h * t.sin), double(w * t.sin + h * t.cos)},
                                        {double(w * t.cos), double(w * t.sin)}};
        q_[0] = relative(e_.X1, e_.Y1);
        for (int i = 0; i < 3; ++i) q_[i + 1] = relative(e_.X1 + corner[i].x, e_.Y1 - corner[i].y);
        // Only the side along the height is measured, so text 4 pixels high or less gets no frame,
        // however long it is.
        shown_ = squared(q_[0] - q_[1]) > 16;
    }

    void curve(const OutlinePlace& p) {
        // A circular arc under unequal factors becomes elliptical and needs a span too. The span
        // is taken before ScaledCurve is handed the entity, because taking it may raise Z2.
        const bool elliptical = e_.Kind == ekEllipticalArc || (e_.Kind == ekArc && p.sx != p.sy);
        const long span = elliptical ? EllipticalArcSpan(e_) : 0;
        const CurveShape s = ScaledCurve(e_, p.sx, p.sy, false);
        const OutlinePoint centre = placed(relative(e_.X1, e_.Y1), p);
        const long double r = HeldPixels(e_, s.radius);
        // The turn as the entity will store it, in thousandths of a degree.
        const long double turn = std::nearbyint(s.turn * 1000) / 1000;
        // The branch follows the kind after scaling, not the entity's own kind.
        if (s.kind == ekArc) return circularArc(centre, r, s.from, s.to);
        if (s.kind == ekEllipse) {
            SampleEllipse(buffer(), centre, r, s.ratio, turn);
            return c_.Polygon(buffer().data(), int(buffer().size()));
        }
        // The exact comparison with 0 relies on the rounding above: a turn of 89.9996 has become
        // 90 and takes the upright path.
        if (form_ == OutlineForm::Move && std::fmod(turn, 90) == 0) return uprightArc(centre, r, s.ratio, turn, s.from, s.to);
        SampleEllipticalArc(buffer(), centre, r, s.ratio, turn, s.from, s.to, span);
        c_.Polyline(buffer().data(), int(buffer().size()));
    }

    // Ends that meet on the screen would make a whole circle of the arc.
    bool endsMeet(OutlinePoint c, long double r, long double from, long double to) const {
        const CosSin a = DegreeCosSin(from), b = DegreeCosSin(to);
        return rounded(c.x + r * a.cos, c.y - r * a.sin) == rounded(c.x + r * b.cos, c.y - r * b.sin);
    }
    void circularArc(OutlinePoint c, long double r, long double from, long double to) {
        const CosSin a = DegreeCosSin(from), b = DegreeCosSin(to);
        const TPoint s = rounded(c.x + r * a.cos, c.y - r * a.sin), e = rounded(c.x + r * b.cos, c.y - r * b.sin);
        // Compared after rounding, so a short arc or a small radius can also drop out here. The
        // Copy form still passes such an arc on.
        if (form_ == OutlineForm::Move && s == e) return;
        const TPoint l = rounded(c.x - r, c.y - r), h = rounded(c.x + r, c.y + r);
        c_.Arc(l.x, l.y, h.x, h.y, s.x, s.y, e.x, e.y);
    }
    // An elliptical arc at a quarter turn drawn in its upright box.
    void uprightArc(OutlinePoint c, long double r, long double k, long double turn, long double from,
                    long double to) {
        if (endsMeet(c, r, from, to)) return;
        const long quarter = std::lround(turn);
        bool across;   // the first radius runs across the screen
        long double shift;
        // The shift moves the arc's parameters into the upright box's own angles. With turn 90, r
        // = 100, k = 0.5 and an arc from 0 to 90, the box has rx = 50 and ry = 100, and the angles
        // become 90 to 180: the arc starts 100 pixels above the centre and ends 50 to its left.
        if (quarter == 0 || quarter == -360) across = true, shift = 0;
        else if (quarter == 90 || quarter == -270) across = false, shift = 90;
        else if (quarter == 180 || quarter == -180) across = true, shift = 180;
        else if (quarter == 270 || quarter == -90) across = false, shift = -90;
        else return;
        const long double rx = across ? r : k * r, ry = across ? k * r : r;
        const CosSin a = DegreeCosSin(from + shift), b = DegreeCosSin(to + shift);
        const TPoint l = rounded(c.x - rx, c.y - ry), h = rounded(c.x + rx, c.y + ry);
        const TPoint s = rounded(c.x + rx * a.cos, c.y - ry * a.sin), e = rounded(c.x + rx * b.cos, c.y - ry * b.sin);
        c_.Arc(l.x, l.y, h.x, h.y, s.x, s.y, e.x, e.y);
    }
    // One array serves all entities, so its points must be drawn before the next curve is sampled.
    CurveBuffer& buffer() { return CurvePoints; }

    TCanvas& c_;
    OutlineForm form_;
    OutlinePoint base_;
    TFigureEntity& e_;
    GroupTransforms& groups_;
    // Lines and circles use the first two points, texts all four as frame corners; the other
    // curves leave them unused.
    OutlinePoint q_[4] = {};
    bool shown_ = false;
};

}  // namespace

OutlinePoint HeldPixel(const TFigureEntity& e, long double x, long double y) {
    const ScreenTransform t(GroupScale[e.Group & 15]);
    return {double(checked(t.X(x))), double(checked(t.Y(y)))};
}

long double HeldPixels(const TFigureEntity& e, long double length) {
    // With a denominator of 50, a group scale of 2 and a zoom of 2, a length of 100 gives 100 / 25
    // * 2 = 8 pixels.
    return checked(length / ((long double)ScaleDenominator / GroupScale[e.Group & 15]) * Zoom);
}

bool OutlineLeftOut(const TFigureEntity& e) {
    return e.Step <= 0 || e.LineType == AuxLineType || e.SavedColour == clNone;
}

void SetOutlineStyle(TCanvas& c, int32_t lineType, bool sixClear) {
    // The sign of a line type is ignored. An unlisted type keeps the style the previous entity
    // left, so the result depends on the order of the buffer.
    switch (std::abs(lineType)) {
        case 1: c.Pen.Style = psSolid; break;
        case 2: c.Pen.Style = psDash; break;
        case 3: c.Pen.Style = psDot; break;
        case 4: c.Pen.Style = psDashDot; break;
        case 5: c.Pen.Style = psDashDotDot; break;
        case 6: c.Pen.Style = sixClear ? psClear : psSolid; break;
        case 7: c.Pen.Style = psInsideFrame; break;
        case AuxLineType: c.Pen.Style = psDot; break;
        default: break;
    }
}

void SampleEllipticalArc(CurveBuffer& out, OutlinePoint centre, long double r, long double k, long double turn,
                         long double from, long double to, long span) {
    const CosSin b = DegreeCosSin(turn);
    auto point = [&](long double degrees) {
        const CosSin a = DegreeCosSin(degrees);
        const long double x = r * a.cos, y = k * r * a.sin;
        return rounded(centre.x + x * b.cos - y * b.sin, centre.y - (x * b.sin + y * b.cos));
    };
    // The limits keep the index inside the array: a span below 0 samples nothing and fills it with
    // the end point, while 359 or more fills it with whole degrees and leaves no room for the end.
    const long last = std::min<long>(std::max<long>(span, -1), long(out.size()) - 1);
    for (long i = 0; i <= last; ++i) out[size_t(i)] = point(from + i);
    if (last + 1 >= long(out.size())) return;
    const TPoint end = point(to);
    // The tail repeats the end point, so the caller can always draw the full array. From 10 to
    // 90.5 with span 80, entries 0 to 80 hold 10 to 90 degrees and the rest hold 90.5.
    for (size_t i = size_t(last + 1); i < out.size(); ++i) out[i] = end;
}

void SampleEllipse(CurveBuffer& out, OutlinePoint centre, long double r, long double k, long double turn) {
    const CosSin b = DegreeCosSin(turn);
    const auto& degrees = WholeDegrees();
    for (size_t i = 0; i < out.size(); ++i) {
        const long double x = r * degrees[i].cos, y = k * r * degrees[i].sin;
        // Y is subtracted because screen rows grow downwards while angles turn anticlockwise. The
        // first point is not repeated at the end; Polygon closes the figure.
        out[i] = rounded(centre.x + x * b.cos - y * b.sin, centre.y - (x * b.sin + y * b.cos));
    }
}

long EllipticalArcSpan(TFigureEntity& e) {
    // From 350 to 10, the end becomes 370 and the span 20; a second call finds the angles in order
    // and changes nothing.
    if (e.Z1 > e.Z2) e.Z2 += 360;
    return long(std::trunc((long double)e.Z2 - e.Z1));
}

void DrawHeldOutlines(TCanvas& c, OutlineForm form, OutlinePoint base, const std::vector<OutlinePlace>& erase,
                      int passes, const std::vector<OutlinePlace>& draw) {
    // Every pass starts from the same style, so that erasing meets drawing.
    c.Pen.Style = psSolid;
    GroupTransforms groups;
    // The reference is not const because outlining an elliptical arc may write its Z2.
    for (TFigureEntity& e : RecordsOf<TFigureEntity>(CopyBuffer)) {
        if (OutlineLeftOut(e)) continue;
        SetOutlineStyle(c, e.LineType);
        EntityOutline outline(c, form, base, e, groups);
        for (const OutlinePlace& p : erase)
            for (int k = 0; k < passes; ++k) outline.at(p);
        // Erasing and drawing make identical calls; only the caller's pen mode decides what a
        // repeated figure does to the one beneath. Each entity finishes both before the next
        // begins.
        for (const OutlinePlace& p : draw) outline.at(p);
    }
}
