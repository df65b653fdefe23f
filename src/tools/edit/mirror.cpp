// Mirror at a picked line: once the selection is confirmed, a right release
// on a line of the drawing takes it as the mirror line and reflects the
// selection in place (mirror-move) or appends reflected copies
// (mirror-copy), as one undo step.
#include <cmath>
#include <optional>
#include <unordered_set>
#include <vector>
#include "state/editstate.h"
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "tools/edit/edit_drags.h"
#include "state/input_settings.h"
#include "state/pressstate.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "render/erase.h"
#include "render/fills.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "tools/draw3d/conventions3d.h"
#include "tools/edit/copies.h"
#include "tools/edit/transform.h"
#include "state/drawingwindow.h"
#include "state/undostate.h"

namespace {

using LD = long double;
constexpr LD Pi = 3.141592653589793238462643383279502884L;
constexpr LD Degree = Pi / 180;
constexpr TColor CopySourceMark = TColor(-1);

LD atanDegrees(LD v) { return std::atan(v) / Degree; }

// The picked line, in the units of its own group.
struct MirrorLine {
    LD x1, y1, x2, y2;
    uint8_t group;
};

// The mirror line in the units of one entity's group, and the reflection in it.
class Reflection {
public:
    enum class Axis : uint8_t { Vertical, Horizontal, Oblique };

    Reflection(const MirrorLine& line, uint8_t group) {
        const LD k = LD(GroupScale[line.group & 15]) / GroupScale[group & 15];
        ax1 = line.x1 * k, ay1 = line.y1 * k, ax2 = line.x2 * k, ay2 = line.y2 * k;
        axis = ax1 == ax2 ? Axis::Vertical : ay1 == ay2 ? Axis::Horizontal : Axis::Oblique;
        dx = ax1 - ax2, dy = ay1 - ay2, c = ax1 * ay2 - ax2 * ay1;
        phi = axis == Axis::Oblique ? atanDegrees((ay1 - ay2) / (ax2 - ax1)) + (ax2 < ax1 ? 180 : 0) : 0;
    }

    struct Point {
        LD x, y;
    };
    Point operator()(LD x, LD y) const {
        switch (axis) {
        case Axis::Vertical: return {2 * ax1 - x, y};
        case Axis::Horizontal: return {x, 2 * ay1 - y};
        case Axis::Oblique: break;
        }
        const LD xr = (dx * dx * x + 2 * dx * dy * y - dy * dy * x - 2 * dy * c) / (dx * dx + dy * dy);
        return {xr, (dx / dy) * (x - xr) + y};
    }
    // Reflects a stored point in place.
    void reflect(float& x, float& y) const {
        const Point p = (*this)(x, y);
        x = CheckedFloat(p.x);
        y = CheckedFloat(p.y);
    }

    Axis axis;
    LD ax1, ay1, ax2, ay2, dx, dy, c;
    LD phi;   // the line's angle, degrees
};
using Axis = Reflection::Axis;

void reflectTwoPoints(TDrawEntity& e, const Reflection& r) {
    ForEachEnd(e, [&](float& x, float& y, float&) { r.reflect(x, y); });
}

void mirrorDimension(TDrawEntity& e, const Reflection& r) {
    reflectTwoPoints(e, r);
    if (r.axis == Axis::Horizontal) e.Pattern = -e.Pattern;
    if (r.axis != Axis::Oblique) return;
    if (e.X1 == e.X2) e.Pattern = e.Y1 > e.Y2 ? 90 : e.Y1 < e.Y2 ? -90 : e.Pattern;
    else e.Pattern = CheckedRound(atanDegrees((LD(e.Y1) - e.Y2) / (LD(e.X2) - e.X1)));
}

void mirrorCircle(TDrawEntity& e, const Reflection& r) {
    if (r.axis == Axis::Vertical) {
        // The box is not put back in order.
        e.X1 = CheckedFloat(r(e.X1, 0).x);
        e.X2 = CheckedFloat(r(e.X2, 0).x);
    } else if (r.axis == Axis::Horizontal) {
        e.Y1 = CheckedFloat(r(0, e.Y1).y);
        e.Y2 = CheckedFloat(r(0, e.Y2).y);
    } else {
        const Reflection::Point a = r(e.X1, e.Y1), b = r(e.X2, e.Y2);
        const LD cx = (a.x + b.x) / 2, cy = (a.y + b.y) / 2, half = (LD(e.X2) - e.X1) / 2;
        e.X1 = CheckedFloat(cx - half), e.Y1 = CheckedFloat(cy - half);
        e.X2 = CheckedFloat(cx + half), e.Y2 = CheckedFloat(cy + half);
    }
}

// A text at an oblique line: its unturned box is reflected, and the corner
// from which the reflected box reads left to right becomes the anchor.
void mirrorTextObliquely(TDrawEntity& e, const Reflection& r) {
    const LD t = e.Pattern * Degree, ddx = LD(e.X2) - e.X1, ddy = LD(e.Y2) - e.Y1;
    const LD ux = ddx * std::cos(t) - ddy * std::sin(t), uy = ddx * std::sin(t) + ddy * std::cos(t);
    const Reflection::Point q1 = r(e.X1, e.Y1), q2 = r(e.X1, e.Y1 + uy), q3 = r(e.X1 + ux, e.Y1 + uy),
                            q4 = r(e.X1 + ux, e.Y1);
    Reflection::Point anchor;
    if (q1.x > q4.x) {
        anchor = q4.y > q3.y ? q4 : q3;
        e.Pattern = CheckedRound(atanDegrees((q4.y - q1.y) / (q1.x - q4.x)));
    } else if (q1.x < q4.x) {
        anchor = q1.y > q2.y ? q1 : q2;
        e.Pattern = CheckedRound(atanDegrees((q1.y - q4.y) / (q4.x - q1.x)));
    } else if (q1.y > q4.y) {
        anchor = q2.x < q1.x ? q1 : q2;
        e.Pattern = 90;
    } else if (q1.y < q4.y) {
        anchor = q2.x < q1.x ? q4 : q3;
        e.Pattern = 90;
    } else {
        return;
    }
    e.X1 = CheckedFloat(anchor.x);
    e.Y1 = CheckedFloat(anchor.y);
}

void mirrorText(TDrawEntity& e, const Reflection& r) {
    switch (r.axis) {
    case Axis::Vertical: {
        // The former second corner's reflection keeps the text reading left to right.
        const float x1 = CheckedFloat(r(e.X2, 0).x), x2 = CheckedFloat(r(e.X1, 0).x);
        e.X1 = x1, e.X2 = x2;
        if (e.Pattern != 90 && e.Pattern != -90) e.Pattern = -e.Pattern;
        break;
    }
    case Axis::Horizontal:
        e.Y1 = CheckedFloat(r(0, e.Y1).y + e.LineType);
        e.Y2 = CheckedFloat(r(0, e.Y2).y + e.LineType);
        e.Pattern = -e.Pattern;
        break;
    case Axis::Oblique: mirrorTextObliquely(e, r); break;
    }
}

// Kinds 5, 9, 13 (33 as 13), 14, 34 and 35: the centre is reflected and
// the angles follow.
void mirrorArcFamily(TDrawEntity& e, const Reflection& r, bool inPlace) {
    r.reflect(e.X1, e.Y1);
    const float z1 = e.Z1, z2 = e.Z2;
    const bool elliptical = e.Kind == ekEllipticalArc || e.Kind == ekFilledEllipticalArc;
    const bool ellipse = !AngledCurveKind(e.Kind);
    if (ellipse) {
        e.Z1 = r.axis == Axis::Oblique ? CheckedFloat(2 * r.phi - z1) : -z1;
        return;
    }
    if (r.axis == Axis::Vertical) e.Z1 = 180 - z2, e.Z2 = 180 - z1;
    else if (r.axis == Axis::Horizontal || elliptical) e.Z1 = -z2, e.Z2 = -z1;
    else e.Z1 = CheckedFloat(2 * r.phi - z2), e.Z2 = CheckedFloat(2 * r.phi - z1);
    if (elliptical) {
        const int32_t turn = EllipticalTurn(e);
        SetEllipticalTurn(e, r.axis == Axis::Oblique ? CheckedRound(2 * r.phi * 1000 - turn) : -turn);
    }
    // A closed figure's arc runs the other way round now.
    if ((e.Kind == ekArc || e.Kind == ekFilledArc) && e.PolyIndex != 0) e.Y2 = e.Y2 == 1.0f ? 2.0f : e.Y2 == 2.0f ? 1.0f : e.Y2;
    if (inPlace && r.axis == Axis::Oblique && !ellipse && e.Z1 > e.Z2) e.Z2 += 360;
}

// The mirror line's reflections in the groups' units, each made when first
// asked for: a selection holds many records of few groups.
class Reflections {
public:
    explicit Reflections(const MirrorLine& line) : line_(line) {}
    const Reflection& of(uint8_t group) {
        return made_.of(group, [this](uint8_t g) { return Reflection(line_, g); });
    }

private:
    const MirrorLine& line_;
    PerGroup<Reflection> made_;
};

// The entity reflected; false for the kinds that are not mirrored.
bool mirrorEntity(TDrawEntity& e, Reflections& reflections, bool inPlace) {
    const Reflection& r = reflections.of(e.Group);
    if (CurveKind(e.Kind)) {
        mirrorArcFamily(e, r, inPlace);
        return true;
    }
    switch (e.Kind) {
    case ekLine: case ekPoint: case ekFilledEdge: reflectTwoPoints(e, r); return true;
    case ekDimension: mirrorDimension(e, r); return true;
    case ekCircle: case ekFilledCircle: mirrorCircle(e, r); return true;
    case ekText: mirrorText(e, r); return true;
    default: return false;
    }
}

// ---- The mirror line ----------------------------------------------------

struct Candidate {
    const TDrawEntity* line = nullptr;
    LD best;
};

// 2D: the nearest line within twice the snap radius of the release; at equal
// distance the later one in the list.
void tryLine2D(const TDrawEntity& e, int X, int Y, Candidate& found) {
    const LD s = GroupScale[e.Group & 15];
    const LD perPixel = LD(ScaleDenominator) / s / Zoom;
    const LD x = PixelToDrawingX(X, s), y = PixelToDrawingY(Y, s), reach = 6 * perPixel;
    if (std::max(e.X1, e.X2) < x - reach || std::min(e.X1, e.X2) > x + reach || std::max(e.Y1, e.Y2) < y - reach ||
        std::min(e.Y1, e.Y2) > y + reach)
        return;
    auto strictlyBetween = [](LD v, LD a, LD b) { return (a < v && v < b) || (b < v && v < a); };
    LD distance;
    if (e.X1 == e.X2) {
        if (!strictlyBetween(y, e.Y1, e.Y2)) return;
        distance = std::fabs(x - e.X1) / perPixel;
    } else if (e.Y1 == e.Y2) {
        if (!strictlyBetween(x, e.X1, e.X2)) return;
        distance = std::fabs(y - e.Y1) / perPixel;
    } else {
        const LD lx = LD(e.X2) - e.X1, ly = LD(e.Y2) - e.Y1;
        const LD t = ((x - e.X1) * lx + (y - e.Y1) * ly) / (lx * lx + ly * ly);
        const LD fx = e.X1 + t * lx, fy = e.Y1 + t * ly;
        if ((e.X1 - fx) * (e.X2 - fx) > 0) return;
        distance = std::hypot(x - fx, y - fy) / perPixel;
    }
    if (distance > found.best) return;
    found.best = distance;
    found.line = &e;
}

// 3D: the projected line within 5 pixels of the release; the last one found wins.
void tryLine3D(const TDrawEntity& e, int X, int Y, Candidate& found) {
    const LD s = GroupScale[e.Group & 15];
    const ScreenPoint a = ScreenOf3D(e.X1, e.Y1, e.Z1, s), b = ScreenOf3D(e.X2, e.Y2, e.Z2, s);
    auto strictlyBetween = [](LD v, LD p, LD q) { return (p < v && v < q) || (q < v && v < p); };
    constexpr LD near = 5;
    bool hit;
    if (a.x == b.x) {
        hit = std::fabs(X - a.x) <= near && strictlyBetween(Y, a.y, b.y);
    } else if (a.y == b.y) {
        hit = std::fabs(Y - a.y) <= near && strictlyBetween(X, a.x, b.x);
    } else {
        const LD slope = (b.y - a.y) / (b.x - a.x);
        if (slope * slope == 1) {
            const LD offY = std::fabs(Y - (a.y + slope * (X - a.x))), offX = std::fabs(X - (a.x + (Y - a.y) / slope));
            hit = std::min(offX, offY) <= std::sqrt(LD(2)) * near && strictlyBetween(Y, a.y, b.y);
        } else {
            const LD lx = b.x - a.x, ly = b.y - a.y;
            const LD t = ((X - a.x) * lx + (Y - a.y) * ly) / (lx * lx + ly * ly);
            const LD fx = a.x + t * lx, fy = a.y + t * ly;
            hit = std::fabs(fx - X) <= near && std::fabs(fy - Y) <= near && strictlyBetween(fx, a.x, b.x);
        }
    }
    if (hit) found.line = &e;
}

std::optional<MirrorLine> pickMirrorLine(uint8_t d, int X, int Y) {
    Candidate found{nullptr, 2 * LD(Snappixel)};
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!EntityLive(e.Step, d) || e.Kind != ekLine) continue;
        if (Is3DView) tryLine3D(e, X, Y, found);
        else tryLine2D(e, X, Y, found);
    }
    if (!found.line) return std::nullopt;
    const TDrawEntity& l = *found.line;
    return MirrorLine{l.X1, l.Y1, l.X2, l.Y2, l.Group};
}

// ---- The two commands -----------------------------------------------------

struct Planned {
    TDrawEntity* source;
    TDrawEntity result;   // the source reflected; its own fields otherwise
    bool mirrored;
};

// Every change is worked out before the first one is made, so a value with no
// finite result leaves the drawing as it was.
// `pieces`: a cut-out window's inside pieces the copy took off the drawing,
// mirrored all the same.
std::vector<Planned> plan(uint8_t d, const MirrorLine& line, bool inPlace,
                          const std::vector<const TDrawEntity*>& pieces = {}) {
    const std::unordered_set<const TDrawEntity*> piece(pieces.begin(), pieces.end());
    const auto picked = [d, &piece](const TDrawEntity& e) {
        return (EntityLive(e.Step, d) && IsSelected(e)) || (e.WorkMark == TemporaryRecordMark && piece.contains(&e));
    };
    size_t count = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) count += picked(e);
    std::vector<Planned> out;
    out.reserve(count);
    Reflections reflections(line);
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!picked(e)) continue;
        Planned& p = out.emplace_back(Planned{&e, e, false});
        p.mirrored = mirrorEntity(p.result, reflections, inPlace);
    }
    return out;
}

// A cut-out window's pieces go before a copy; what it kept is drawn again.
// The picked pieces, now off the drawing, are what the copy mirrors of the
// entities the window cut.
std::vector<const TDrawEntity*> dropPendingCutOutPieces(DrawingWindowBase& w, uint8_t d) {
    bool pending = false;
    std::vector<const TDrawEntity*> picked;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        pending |= e.Step > 0 && (e.WorkMark == TemporaryRecordMark || e.DrawState == -3);
        if (e.WorkMark == TemporaryRecordMark && EntityLive(e.Step, d) && IsSelected(e)) picked.push_back(&e);
    }
    if (!pending) return picked;
    w.ImageErase();
    RetireCutOutPieces(w, d);
    w.ImageDraw2();
    return picked;
}

void mirrorInPlace(DrawingWindowBase& w, const std::vector<Planned>& planned, TInPlaceEdit& edit) {
    const int32_t step = edit.Generation;
    edit.EntityStates.reserve(edit.EntityStates.size() + planned.size());
    std::vector<TDrawEntity*> mirrored;
    mirrored.reserve(planned.size());
    for (const Planned& p : planned) {
        TDrawEntity& e = *p.source;
        KeepStateBefore(edit, e);
        mirrored.push_back(&e);
        const TColor own = e.SavedColour;
        // A cut-out window may have taken only some pieces of a chain.
        ReshapeChainPiece(w, e, [&] {
            if (p.mirrored) e = p.result;
        });
        e.DrawState = -1;
        e.Step = step;
        e.Colour = own;
        e.SavedColour = 0;
    }
    // A face's pictures follow its edges even on a hidden layer.
    PlaceEditedFigurePictures(mirrored);
}

bool sharesShapeOfItsSource(uint8_t kind) {
    return kind == ekLine || kind == ekPoint || kind == ekDimension || kind == ekFilledEdge;
}

void mirrorCopies(uint8_t d, const std::vector<Planned>& planned, int32_t step) {
    std::vector<TDrawEntity*> made;
    int32_t& shapes = DrawingShapeCounter[d];
    ++shapes;
    bool shapeUnused = true;
    std::optional<int32_t> lastSourceShape;
    // Last marks of an earlier copy go.
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d) && !IsSelected(e) && e.SavedColour == CopySourceMark) e.SavedColour = 0;
    for (const Planned& p : planned) {
        TDrawEntity& source = *p.source;
        const TColor own = source.SavedColour;
        // A window's piece is off the drawing: its copy alone stays, no piece of its own.
        const bool piece = source.WorkMark == TemporaryRecordMark;
        if (!piece) {
            source.Colour = own;
            source.SavedColour = CopySourceMark;
            source.DrawState = -1;
        }
        if (!p.mirrored) continue;

        // Lines, points and dimensions of one source shape share a new shape
        // number (all of them in 3D); every other copy has one of its own.
        const bool shared = sharesShapeOfItsSource(source.Kind);
        const bool sameShape = shared && lastSourceShape && (Is3DView || *lastSourceShape == source.ShapeNo);
        if (!sameShape && !shapeUnused) ++shapes;
        shapeUnused = false;
        lastSourceShape = shared ? std::optional<int32_t>(source.ShapeNo) : std::nullopt;

        EntityTemplate = p.result;
        EntityTemplate.Colour = own;
        EntityTemplate.SavedColour = 0;
        EntityTemplate.DrawState = -1;
        EntityTemplate.Step = step;
        EntityTemplate.ShapeNo = shapes;
        GiveCopyItsOwnFillPicture(d, EntityTemplate, step);
        if (TDrawEntity* copy = AddEntityFromTemplate(piece ? int32_t(0) : int32_t(source.WorkMark))) made.push_back(copy);
    }
    // The copies' pictures go onto them even on a hidden layer.
    PlaceEditedFigurePictures(made);
}

}  // namespace

ReleaseFlow MirrorCarryOut(DrawingWindowBase& w, const ToolEvent& event) {
    if (EditCommand != ecMirrorMove && EditCommand != ecMirrorCopy) return ReleaseFlow::Continue;
    if (!SelectionDone || EditPicked || event.button != Qt::RightButton) return ReleaseFlow::Continue;
    const uint8_t d = CurrentDrawing;
    const bool copy = EditCommand == ecMirrorCopy;
    KeepSelectionForUndo(d, UndoCopyMarks::AsTheyAre);

    const std::optional<MirrorLine> line = pickMirrorLine(d, event.x, event.y);
    if (!line) {
        // The selection stays, a cut-out window's pieces with it: another
        // right click may find a line.
        StatusWarning = 1;
        SetStatusText("選択基準線がありません");
        return ReleaseFlow::End;
    }
    const std::vector<const TDrawEntity*> pieces = copy ? dropPendingCutOutPieces(w, d) : std::vector<const TDrawEntity*>{};
    const std::vector<Planned> planned = plan(d, *line, !copy, pieces);
    ToolBusyFlag = SelectionDone = EditPicked = SelectionStepTaken = 0;
    w.ImageErase();
    SetStatusText("");
    // Nothing selected: nothing is booked.
    if (planned.empty()) return ReleaseFlow::End;
    CommandUndoDone = 0;
    if (copy) mirrorCopies(d, planned, BeginDrawingOperation());
    else mirrorInPlace(w, planned, BeginInPlaceEdit(ecMirrorMove));
    w.ImageDraw2();
    return ReleaseFlow::End;
}
