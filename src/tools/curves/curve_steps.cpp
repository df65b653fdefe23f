/*
 * Supplies the right-angle constraint, the storing of chain lines and the redrawable polyline for
 * the curve tools. A KeptPolyline is drawn with Draw and removed with TakeOff, which must come
 * before the next Draw, because Draw overwrites the points needed to erase the old one.
 */
#include "tools/curves/curve_steps.h"
#include <cmath>
#include "input/releaseparts.h"
#include "platform/paintbox.h"
#include "state/projection3d.h"
#include "state/workingview.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/entities.h"

namespace {
constexpr long double Pi = 3.141592653589793238462643383279502884L;
}

ScreenPoint RightAngleConstraint(ScreenPoint p, ScreenPoint b, bool roundMoved) {
    const long double a = BaseCoordAngle;
    const long double dx = p.x - b.x, dy = p.y - b.y;
    auto moved = [roundMoved](long double v) { return roundMoved ? std::nearbyint(v) : v; };
    // An exact tie goes to the horizontal. No rounding is needed, as both coordinates are taken
    // over unchanged.
    if (a == 0) {
        if (std::fabs(dx) >= std::fabs(dy)) return {p.x, b.y};
        return {b.x, p.y};
    }
    // Straight above or below the base counts as 90 degrees.
    const long double phi = dx == 0 ? 90 : -std::atan(dy / dx) * 180 / Pi;
    // Pixel y grows downwards, hence the minus in phi. For base angle 30, b = (0,0) and p =
    // (100,-50), phi is about 26.6 and d about -3.4, so x stays and y becomes -57.7, or -58 when
    // rounded.
    const long double d = phi - a, t = std::tan(a * Pi / 180);
    if (d > -45 && d <= 45) return {p.x, moved(b.y - dx * t)};
    return {moved(b.x + dy * t), p.y};
}

void AddChainLine(ScreenPoint a, ScreenPoint b, long double scale, uint8_t group, int32_t chainNumber,
                  uint8_t drawMode) {
    AddChainLineAt(PixelToDrawingX(a.x, scale), PixelToDrawingY(a.y, scale), PixelToDrawingX(b.x, scale),
                   PixelToDrawingY(b.y, scale), group, chainNumber, drawMode);
}

void AddChainLineAt(float x1, float y1, float x2, float y2, uint8_t group, int32_t chainNumber, uint8_t drawMode) {
    TDrawEntity& t = EntityTemplate;
    t.Kind = ekLine;
    t.Group = group;
    t.Layer = CurrentLayer;
    t.Colour = PenColour;
    // Styles beyond the seven line types leave the template's.
    if (LineStyle >= 0 && LineStyle <= 6) t.LineType = LineStyle + 1;
    t.Width = uint8_t(PenWidth);
    // A line has no fill, so this field carries the chain number.
    t.FillColour = chainNumber;
    t.BrushStyle = 2;
    t.DrawMode = drawMode;
    t.PolyIndex = 0;
    t.DrawState = -1;
    t.X1 = x1, t.Y1 = y1, t.X2 = x2, t.Y2 = y2;
    t.Z1 = t.Z2 = 0;
    AddEntityFromTemplate(t.WorkMark);
}

bool KeptPolyline::Shown(const TPaintBox& box) const { return drawn && serial == box.RefillSerial(); }

void KeptPolyline::Draw(TPaintBox& box, std::vector<TPoint> p) {
    TCanvas& c = *box.Canvas();
    if (!p.empty()) c.Polyline(p.data(), int(p.size()));
    points = std::move(p);
    pen = c.Pen;
    // A refill of the box changes the serial, and Shown then reports the polyline as gone.
    serial = box.RefillSerial();
    drawn = true;
}

void KeptPolyline::TakeOff(TPaintBox& box) {
    if (Shown(box) && !points.empty()) {
        TCanvas& c = *box.Canvas();
        const TPen was = c.Pen;
        // The kept pen is needed because the canvas pen may have changed since; only the same line
        // drawn again cancels the first.
        c.Pen = pen;
        c.Polyline(points.data(), int(points.size()));
        c.Pen = was;
    }
    drawn = false;
    points.clear();
}
