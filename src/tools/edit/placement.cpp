/*
 * Turns the end of a move or copy drag into a displacement and applies it to records. In 2D,
 * ReadTypedOffset feeds TakeMoveTarget, whose offset is in units of group scale 1, and
 * RecordPlacer divides that by the scale of each record's group. PlaceRecord3D takes another path,
 * working from the shared 3D points and not from a MoveTarget. The magnification and base point
 * are shared state too, so they must be set before records are placed.
 */
#include "tools/edit/placement.h"
#include <cmath>
#include <QComboBox>
#include <QLineEdit>
#include "calc/keisan.h"
#include "state/workingview.h"
#include "state/dragstate.h"
#include "state/movestate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/editoption_settings.h"
#include "platform/beep.h"
#include "state/input_settings.h"
#include "tools/edit/transform.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"

namespace {

constexpr long double Radian = 3.141592653589793238462643383279502884L / 180;

std::string textOf(const QComboBox* box) { return box->currentText().toStdString(); }
long double valueOf(const std::string& text) { return text.empty() ? 0 : StrToFloat(CalculateExpression(text)); }

long double scaleOf(uint8_t group) { return GroupScale[group & 15]; }

}  // namespace

bool ReadTypedOffset(DrawingWindowBase& w, Displacement& offset) {
    const std::string tx = textOf(w.Edit1), ty = textOf(w.Edit2);
    // With TypedPointPending set, two empty boxes still count as a typed offset, of zero.
    if (!TypedPointPending && tx.empty() && ty.empty()) return false;
    // Both boxes are evaluated before any state changes, so a throw leaves the pending flag and
    // the texts as they were. Y is negated because drawing Y grows downward.
    const long double dx = valueOf(tx), dy = -valueOf(ty);
    const long double a = -BaseCoordAngle * Radian;
    // With a base angle of 90, typing X=10, Y=0 gives a = -90 degrees and the offset (0, -10),
    // straight up on the screen.
    offset = {dx * std::cos(a) - dy * std::sin(a), dx * std::sin(a) + dy * std::cos(a)};
    TypedPointPending = 0;
    w.Edit1->setEditText(QString());
    w.Edit2->setEditText(QString());
    return true;
}

long double BaseInGroupX(long double s) { return PixelToDrawingX(BasePointX, s); }
long double BaseInGroupY(long double s) { return PixelToDrawingY(BasePointY, s); }

MoveTarget TakeMoveTarget(DrawingWindowBase&, const ToolEvent& e, bool typed, Displacement typedOffset) {
    MoveTarget t;
    const long double u = ScaleDenominator, z = Zoom;
    if (typed) {
        t.typed = true;
        // Typed numbers are in the current group's units. At scale 0.5, a typed 100 becomes 50
        // here, and RecordPlacer's division by 0.5 gives 100 again in that group.
        t.offset = {typedOffset.x * scaleOf(CurrentGroup), typedOffset.y * scaleOf(CurrentGroup)};
        t.destX = SnapNextX, t.destY = SnapNextY;
        return t;
    }
    // The pointer as the preview showed it: the array follows it freely.
    long double x = e.x, y = e.y;
    const bool free = EditCommand == ecCopy && ArrayCopy;
    if (SnapOrtho && !free) {
        OrthoMovingEnds(BasePointX, BasePointY, x, y, x, y);
        x = NewEndX, y = NewEndY;
    }
    if (SnapHitNext) {
        if (!Beep) MessageBeep(MB_OK);
        SnapHitNext = 0;
        const long double sx = SnapNextX, sy = SnapNextY, bx = BasePointX, by = BasePointY;
        if (!SnapOrtho || free) {
            // A vertical or horizontal drag keeps its fixed coordinate exactly. These two cases
            // also keep the division below from a zero length when the pointer is on the base
            // point.
            x = sx, y = sy;
        } else if (x == bx) {
            y = sy, x = bx;
        } else if (y == by) {
            x = sx, y = by;
        } else {
            // The foot of the perpendicular from the snapped point on the drag's line.
            const long double dx = x - bx, dy = y - by;
            // Base (0, 0), pointer (4, 4) and snapped point (6, 4) give k = 40 / 32 = 1.25, so the
            // destination is (5, 5).
            const long double k = ((sx - bx) * dx + (sy - by) * dy) / (dx * dx + dy * dy);
            x = bx + k * dx, y = by + k * dy;
        }
    }
    t.destX = CheckedFloat(x), t.destY = CheckedFloat(y);
    // Worked out from the unrounded x and y, not from the float destination. At denominator 100
    // and zoom 2, 30 pixels are 1500 units.
    t.offset = {(x - BasePointX) * u / z, (y - BasePointY) * u / z};
    return t;
}

// The factors are copied here, so a later change of MoveScaleX or MoveScaleY does not reach a
// placer already built.
RecordPlacer::RecordPlacer(Displacement by, bool scaleText, bool copy)
    : by_(by), scaleText_(scaleText), copy_(copy), sx_(MoveScaleX), sy_(MoveScaleY) {}

const RecordPlacer::Group& RecordPlacer::group(uint8_t g) {
    Group& p = groups_[g & 15];
    if (!p.made) {
        const long double s = scaleOf(g);
        p = {true, BaseInGroupX(s), BaseInGroupY(s), by_.x / s, by_.y / s};
    }
    return p;
}

void RecordPlacer::place(TDrawEntity& e) {
    const Group& g = group(e.Group);
    // With base 10, factor -1 and displacement 5, a point at 13 goes to -3 + 10 + 5 = 12.
    auto mapX = [&](long double x) { return CheckedFloat((x - g.bx) * sx_ + g.bx + g.dx); };
    auto mapY = [&](long double y) { return CheckedFloat((y - g.by) * sy_ + g.by + g.dy); };
    if (CurveKind(e.Kind)) {
        // The shape is taken from the record before its centre is overwritten, and applied after.
        const CurveShape shape = ScaledCurve(e, sx_, sy_, copy_);
        e.X1 = mapX(e.X1);
        e.Y1 = mapY(e.Y1);
        ApplyCurve(e, shape);
        return;
    }
    ForEachEnd(e, [&](float& x, float& y, float&) { x = mapX(x), y = mapY(y); });
    if (e.Kind != ekText) return;
    // A factor of -1 about 0 turns corners 0 and 10 into 0 and -10; the exchange puts the lower
    // value first again.
    if (sx_ < 0) std::swap(e.X1, e.X2);
    if (sy_ < 0) std::swap(e.Y1, e.Y2);
    if (scaleText_) {
        e.LineType = CheckedRound(e.LineType * sy_);
        e.FillColour = CheckedRound(e.FillColour * sx_);
    }
}

void PlaceRecord3D(TDrawEntity& e, int index, long double zBox) {
    const long double lx = LastPoint3DX, ly = LastPoint3DY, lz = LastPoint3DZ;
    const long double x = D3ProjX2, y = D3ProjY2, h = D3ProjH;
    const bool curve = CurveKind(e.Kind);
    if (WorkPlaneDefined) {
        // The whole displacement is multiplied by the copy number, and no magnification is applied
        // on a work plane.
        const long double dx = (x - lx) * index, dy = (y - ly) * index, dz = (h - lz) * index;
        if (curve) {
            e.X1 = CheckedFloat(e.X1 + dx), e.Y1 = CheckedFloat(e.Y1 + dy);
            return;
        }
        ForEachEnd(e, [&](float& x, float& y, float& z) {
            x = CheckedFloat(x + dx), y = CheckedFloat(y + dy), z = CheckedFloat(z + dz);
        });
        return;
    }
    const long double sx = MoveScaleX, sy = MoveScaleY;
    // Each copy is scaled once, not once more per copy. With base 0, pointer 10, factor 2 and
    // index 3, a point at 4 goes to 8 + 10 + 20 = 38.
    auto mapX = [&](long double v) { return CheckedFloat((v - lx) * sx + x + (x - lx) * (index - 1)); };
    auto mapY = [&](long double v) { return CheckedFloat((v - ly) * sy + y + (y - ly) * (index - 1)); };
    if (curve) {
        e.X1 = mapX(e.X1), e.Y1 = mapY(e.Y1);
        return;
    }
    // The Z box's value is taken off once, whatever the index, so all copies of a record end at
    // the same height.
    ForEachEnd(e, [&](float& x, float& y, float& z) { x = mapX(x), y = mapY(y), z = CheckedFloat(z - zBox); });
}

long double ZBoxValue(DrawingWindowBase& w) {
    const std::string text = w.Edit3->text().toStdString();
    return text.empty() ? 0 : StrToFloat(CalculateExpression(text));
}
