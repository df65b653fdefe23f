// Numbers typed into the coordinate band stand for the click: the release
// turns the X, Y (and Z) boxes into the point the tool step takes instead of
// the pointer, by what the band asks for (InputPhase), and reads the offset
// boxes. Parallel copy, move and stretch keep their typed distances for the
// next use; the other entries empty the boxes they used.
#include <cmath>
#include <QComboBox>
#include <QLineEdit>
#include "calc/keisan.h"
#include "state/workingview.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "pointer/moveparts.h"
#include "state/toolstate.h"
#include "state/text_settings.h"
#include "render/renderstate.h"
#include "tools/lines/rubber_band.h"
#include "state/band.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"

namespace {

using Real = long double;
constexpr Real DegreesToRad = 3.141592653589793238462643383279502884L / 180;

std::string textOf(const QComboBox* box) { return box->currentText().toStdString(); }
std::string textOf(const QLineEdit* box) { return box->text().toStdString(); }

// A box's value through the calculator; an empty box is 0.
template <typename Box> Real valueOf(const Box* box) { return StrToFloat(CalculateExpression(textOf(box))); }

struct Typed {
    bool givenX, givenY;
    Real x, y;
};

// The base of a relative entry: the snapped first point, else the press (the
// last 3D point); a snapped later point before either.
void basePoint(Real& bx, Real& by) {
    bx = SnapHitFirst ? SnapFirstX : Is3DView ? LastPoint3DX : BasePointX;
    by = SnapHitFirst ? SnapFirstY : Is3DView ? LastPoint3DY : BasePointY;
    if (SnapHitNext) {
        bx = SnapNextX;
        by = SnapNextY;
    }
}

void setNext(Real x, Real y) {
    const float fx = CheckedFloat(x), fy = CheckedFloat(y);
    SnapNextX = fx;
    SnapNextY = fy;
}

// The typed values as the phase reads them, into SnapNextX/Y (and Z), or the
// rotate commands' angle.
void typedPoint(DrawingWindowBase& w, const Typed& t) {
    const Real u = ScaleDenominator, s = GroupScale[CurrentGroup & 15], z = Zoom;
    if (s == 0 || u == 0) throw EMathError("division by zero");
    const bool plan = !Is3DView;
    // A length in pixels; in 3D lengths stay drawing units.
    auto P = [&](Real v) { return plan ? v / (u / s) * z : v; };
    Real bx = 0, by = 0;
    basePoint(bx, by);
    switch (InputPhase) {
    case 1:
        if (!plan && WorkPlaneDefined) {
            setNext(t.x, t.y);
        } else {
            // Relative to the base, turned by the base angle; y counts upward.
            const Real a = BaseCoordAngle * DegreesToRad, c = std::cos(a), n = std::sin(a);
            setNext(bx + c * P(t.x) - n * P(t.y), by - n * P(t.x) - c * P(t.y));
        }
        if (!plan && !WorkPlaneDefined && !w.Edit3->text().isEmpty()) SnapNextZ = CheckedFloat(-valueOf(w.Edit3));
        break;
    case 2: {
        // Polar: the length along the typed angle, counter-clockwise.
        const Real a = t.y * DegreesToRad;
        ScreenPoint end{bx + std::cos(a) * P(t.x), by - std::sin(a) * P(t.x)};
        // The line tools make the line their band shows: the typed angle on
        // the pointer's side, a length alone in the pointer's direction.
        const ScreenPoint pointer{NewEndX, NewEndY};
        if (plan && (ToolMode == tmLine || ToolMode == tmDoubleLine) && (pointer.x != bx || pointer.y != by))
            end = TypedBandEnd(w, pointer, {bx, by});
        setNext(end.x, end.y);
        if (plan) {
            EntScreen[2] = SnapNextX;
            EntScreen[3] = SnapNextY;
        }
        break;
    }
    case 3:
        // Absolute, y upward from the paper's lower edge.
        if (plan) {
            setNext((t.x - ViewOriginX / s) / (u / s) * z, ((u / s) * PaperHeight - t.y - ViewOriginY / s) / (u / s) * z);
        } else if (!WorkPlaneDefined) {
            setNext(t.x, PaperHeight * u - t.y);
        } else {
            setNext(t.x, t.y);
            SnapNextZ = CheckedFloat(-valueOf(w.Edit3));
        }
        break;
    case 4: SnapNextX = CheckedFloat(P(t.x)); break;
    case 5:
        if (EditCommand == ecRotateCopy || EditCommand == ecRotateMove) TypedAngle = CheckedFloat(t.x);
        else if (ToolMode == tmTextPlacement) SnapNextX = CheckedFloat(TypedTextAngle(t.x));
        else SnapNextX = CheckedFloat(t.x);
        TypedAnglePending = 1;
        break;
    case 6: SnapNextX = CheckedFloat(t.x); break;
    case 7: {
        // Two lengths; one given stands for both.
        const Real a = t.givenX ? t.x : t.y, b = t.givenY ? t.y : t.x;
        setNext(P(a), P(b));
        break;
    }
    }
    TypedPointPending = 1;
}

// Which entries the phase takes as a typed point.
bool typesPoint(const Typed& t) {
    switch (InputPhase) {
    case 1: case 3: return t.givenX || t.givenY;
    case 7: return !Is3DView && (t.givenX || t.givenY);
    case 2: case 4: case 6: return t.givenX;
    case 5: return t.givenX && !TypedAnglePending;
    default: return false;
    }
}

void emptyUsedBoxes(DrawingWindowBase& w) {
    const bool keepsDistances = EditCommand == ecCopy || EditCommand == ecMove || EditCommand == ecStretch;
    if (!keepsDistances && InputPhase != 4 && InputPhase != 5) w.Edit1->setEditText(QString());
    if (!keepsDistances) w.Edit2->setEditText(QString());
}

void readOffsets(DrawingWindowBase& w) {
    if (w.Edit4->isHidden()) {
        OffsetBoxX = OffsetBoxY = 0;
        return;
    }
    const float x = CheckedFloat(valueOf(w.Edit4)), y = CheckedFloat(-valueOf(w.Edit5));
    OffsetBoxX = x;
    OffsetBoxY = y;
}

ReleaseFlow typedEntry(DrawingWindowBase& w) {
    const Typed given{!textOf(w.Edit1).empty(), !textOf(w.Edit2).empty(), 0, 0};
    // A click with no move since the tool was chosen finds the band as the start left it.
    if (given.givenX || given.givenY) TypedPointCaptions(w);
    // A figure being placed takes its X box as its angle.
    if (!(ToolMode == tmPlaceFigure && given.givenX) && typesPoint(given)) {
        const ReleaseFlow flow = TypedPointConversionGuard(w, [&] {
            Typed t = given;
            t.x = valueOf(w.Edit1);
            t.y = valueOf(w.Edit2);
            typedPoint(w, t);
        });
        if (flow == ReleaseFlow::End) return flow;
        emptyUsedBoxes(w);
    }
    return OffsetConversionGuard(w, [&] { readOffsets(w); });
}

}  // namespace

ReleaseFlow TakeTypedEntry(DrawingWindowBase& w) {
    return TypedEntryFaultGuard(w, [&] { return typedEntry(w); });
}
