// The rectangle on a base side in a 3D view: after the base side's two ends
// the third click gives the other side, a typed length on the pointer's side
// of the base, a snapped point or the pointer's point through which the far
// side passes.
#include <QLineEdit>
#include <cmath>
#include "calc/keisan.h"
#include "input/pick.h"
#include "input/snapcascade.h"
#include "state/drawingwindow.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/projection3d.h"
#include "state/releasestate.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "tools/draw3d/side_figure3d.h"

namespace {

using LD = long double;
constexpr LD Pi = 3.141592653589793238462643383279502884L;

SideCorners3D withSide(PlaneCoords b, PlaneCoords h) {
    return {{{0, 0}, h, {b.u + h.u, b.v + h.v}, b}, {}, {}};
}

}  // namespace

std::optional<SideCorners3D> SideRectangleCorners3D(PlaneCoords b, PlaneCoords p) {
    const LD sx = b.u, sy = b.v;
    if (std::abs(sx) >= std::abs(sy) && sx != 0) return withSide(b, {(sy - p.v) * sy / sx, p.v - sy});
    if (sy != 0) return withSide(b, {p.u - sx, (sx - p.u) * sx / sy});
    return std::nullopt;
}

std::optional<SideCorners3D> SideRectangleClick3D(DrawingWindowBase& w, const ToolEvent& e, PlaneCoords b,
                                                  PlaneCoords p) {
    NextPointX = float(e.x), NextPointY = float(e.y);
    if (TypedPointPending) {
        // A typed length, on the pointer's side of the base; a pointer on the
        // base line keeps the length's own sign.
        TypedPointPending = SnapHitNext = 0;
        LD t = SnapNextX;
        const LD a = b.u != 0 ? std::atan(-b.v / b.u) : b.v > 0 ? -Pi / 2 : Pi / 2;
        const PlaneCoords n{std::sin(a), std::cos(a)};
        if (const std::optional<SideCorners3D> at = SideRectangleCorners3D(b, p)) {
            const LD side = at->main[1].u * n.u + at->main[1].v * n.v;
            if ((side < 0 && t > 0) || (side > 0 && t < 0)) t = -t;
        }
        return withSide(b, {t * n.u, t * n.v});
    }
    if (SnapHitNext) {
        PickBeep();
        SnapHitNext = 0;
        const Point3D s{SnapNextX, SnapNextY, SnapNextZ};
        const TPoint px = GroundPixel3D(s, GroupScale[CurrentGroup & 15]);
        NextPointX = float(px.x), NextPointY = float(px.y);
        const bool ctrl = CtrlAlone(e);
        w.Edit3->setText(ctrl ? QStringLiteral("0") : QString::fromStdString(FloatToStr(-LD(s.z))));
        InputZ = ctrl ? 0 : s.z;
        return SideRectangleCorners3D(b, PlaneCoordinates(s.x - LastPoint3DX, s.y - LastPoint3DY, s.z - LastPoint3DZ));
    }
    return SideRectangleCorners3D(b, p);
}

extern const ToolArm SideRectangle3DTool = {nullptr, SideFigureMove3D, SideFigureRelease3D, nullptr, nullptr,
                                            SideFigureReset3D};
