/*
 * Converts one figure record at a time for placing in the drawing. The settings are first copied
 * into a FigurePlacing, from which PlaceGeometry works out points, radii and angles as offsets
 * from the placement point. TransformHeldEntity then adds the point itself and fills the shared
 * EntityTemplate, choosing attributes from the pen or the record. A field that a kind does not set
 * stays in the template as it was, so the template has to be used before the next record is
 * converted.
 */
#include "tools/figures/figure_transform.h"
#include <cmath>
#include "input/releaseparts.h"
#include "state/band.h"
#include "state/figure_settings.h"
#include "state/keystate.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "tools/edit/transform.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Degree = Pi / 180;

double degreesOf(double radians) { return radians * 180 / Pi; }

// The turn of direction a (degrees) under the magnification, in degrees,
// between -90 and 90.
double scaledDirection(double a, const FigurePlacing& p) {
    // The arctangent sees only the slope, so opposite directions give the same result and the
    // caller must add the half turn back. With fx 2 and fy 1, a direction of 45 comes out as
    // atan(0.5), about 26.57 degrees.
    return std::atan(p.fy * std::sin(a * Degree) / (p.fx * std::cos(a * Degree))) / Degree;
}

struct Offset {
    double x, y;
};

// A figure point relative to the placement point: magnified, offset, turned.
Offset placedPoint(double x, double y, const FigurePlacing& p) {
    double dx, dy;
    // The base point is subtracted after jwkScale is taken out but before the division by scale,
    // so baseX and baseY are in the units between the two.
    if (p.jwk) {
        dx = (x / p.jwkScale - p.baseX) / p.scale * p.fx + p.offsetX;
        dy = (y / p.jwkScale - p.baseY) / p.scale * p.fy + p.offsetY;
    } else {
        dx = (x - p.baseX) * p.fx + p.offsetX;
        dy = (y - p.baseY) * p.fy + p.offsetY;
    }
    // The offset is already in dx and dy here, so it turns with the figure: an offset of (10, 0)
    // at a quarter turn moves the point by (0, 10).
    return {p.cosRho * dx - p.sinRho * dy, p.sinRho * dx + p.cosRho * dy};
}

// A filled shape keeps its geometry as its outline's kind does.
uint8_t shapeKind(uint8_t kind) {
    switch (kind) {
    case ekFilledCircle: return ekCircle;
    case ekFilledEllipticalArc: return ekEllipticalArc;
    case ekFilledEllipse: return ekEllipse;
    case ekFilledArc: return ekSector;
    default: return kind;
    }
}

}  // namespace

FigurePlacing FigurePlacing::Now() {
    FigurePlacing p;
    p.fx = FigureScaleX;
    p.fy = FigureScaleY;
    p.rho = FigureRotation;
    p.offsetX = OffsetBoxX;
    p.offsetY = OffsetBoxY;
    p.baseX = FigureBaseX;
    p.baseY = FigureBaseY;
    p.jwk = ZukeiFromJwk != 0;
    p.jwkScale = FigureScale;
    p.scale = ScaleDenominator;
    // PlaceGeometry uses rho for angles and this pair for points; code that changes rho afterwards
    // must renew both, or the two disagree.
    p.cosRho = std::cos(p.rho);
    p.sinRho = std::sin(p.rho);
    return p;
}

// PlaceGeometry and TransformHeldEntity do not test this themselves, so a caller has to ask first.
bool PlacedRecord(const TFigureEntity& e) { return e.Kind != ekReferencePoint && e.WorkMark != 100 && e.Step > 0; }

PlacedGeometry PlaceGeometry(const TFigureEntity& e, const FigurePlacing& p) {
    // Only the geometry goes by the reduced kind; the template still receives e.Kind, so a filled
    // shape stays filled.
    const uint8_t kind = shapeKind(e.Kind);
    PlacedGeometry g;
    g.pattern = e.Pattern;
    const double rhoDeg = degreesOf(p.rho);
    double b = 0;   // the turn the magnification gave, in thousandths, negated
    switch (kind) {
    // A text's Pattern is in whole degrees, while an elliptical arc's is in thousandths. The
    // placement angle is subtracted because it runs clockwise on the screen: 30 placed at a turn
    // of 90 gives -60.
    case ekText: g.pattern = CheckedRound(e.Pattern - rhoDeg); break;
    case ekEllipticalArc:
        if (e.PolyIndex == 0) {
            const double a = e.Pattern / 1000.0;
            if (a > -90 && a < 90) {
                const double t = scaledDirection(a, p);
                b = -CheckedRound(1000 * t);
                g.pattern = CheckedRound(1000 * t - 1000 * rhoDeg);
            } else if (a > 90 && a < 270) {
                const double t = scaledDirection(a, p);
                // The arctangent folded this direction into the right half, so 180000 thousandths
                // restore the left one: at equal factors 135 degrees becomes -45, then 135 again.
                b = -CheckedRound(1000 * t + 180000);
                g.pattern = CheckedRound(1000 * t + 180000 - 1000 * rhoDeg);
            } else {
                b = -e.Pattern;
                g.pattern = e.Pattern - CheckedRound(1000 * rhoDeg);
            }
        } else {
            g.setsPattern = false;
            g.setsText = true;
            const int32_t a = TurnFromText(e.Text);
            // Without a turn of its own the edge takes just the placement's, and b stays 0.
            if (a == 0) {
                g.text = std::to_string(CheckedRound(-1000 * rhoDeg));
            } else {
                const double t = scaledDirection(a / 1000.0, p);
                b = CheckedRound(1000 * t);
                g.text = std::to_string(CheckedRound(1000 * t - 1000 * rhoDeg));
            }
        }
        break;
    case ekEllipse:
        if (e.Z1 == 0) {
            g.z1 = -rhoDeg;
        } else {
            const double t = scaledDirection(e.Z1, p);
            b = 1000 * t;
            g.z1 = t - rhoDeg;
        }
        g.z2 = 0;
        break;
    default: break;
    }

    const bool circle = kind == ekCircle;
    // A circle is stored as its bounding box, so its centre is what gets placed; the cast makes
    // the sum in double precision.
    const double fx1 = circle ? (e.X1 + (double)e.X2) / 2 : e.X1;
    const double fy1 = circle ? (e.Y1 + (double)e.Y2) / 2 : e.Y1;
    const Offset first = placedPoint(fx1, fy1, p);
    g.x1 = first.x;
    g.y1 = first.y;

    switch (kind) {
    case ekArc:
    case ekSector:
    case ekEllipticalArc:
    case ekEllipse: {
        const double t = -b / 1000 * Degree;
        const double ct = std::cos(t), st = std::sin(t);
        g.secondIsPoint = false;
        const bool elliptical = kind == ekEllipticalArc || kind == ekEllipse;
        if (!p.jwk) {
            g.x2 = e.X2 * p.fx;
            // X2 is a radius and Y2 a ratio to it. With no turn, st is 0 and ct is 1, so the ratio
            // changes by fy / fx: radius 10 and ratio 0.5 under fx 2, fy 1 become 20 and 0.25,
            // leaving the other radius at 5.
            if (elliptical) g.y2 = e.Y2 * (p.fx * st + p.fy * ct) / (p.fx * ct + p.fy * st);
            else if (kind == ekArc) g.y2 = e.Y2;
            else g.setsY2 = false;
        } else {
            g.x2 = std::fabs(e.X2 / p.jwkScale / p.scale * (p.fx * ct - p.fy * st));
            if (elliptical) g.y2 = std::fabs(e.Y2 * (p.fx * st + p.fy * ct) / (p.fx * ct - p.fy * st));
            else g.setsY2 = false;
        }
        break;
    }
    case ekCircle: {
        // A circle keeps its radius whatever the magnification.
        const double h = std::fabs((double)e.X1 - e.X2) / 2;
        // The far corner is taken while x1 and y1 still hold the centre; moving them by h first
        // would shrink the box to a point.
        g.x2 = g.x1 + h;
        g.y2 = g.y1 + h;
        g.x1 -= h;
        g.y1 -= h;
        break;
    }
    default: {
        const Offset second = placedPoint(e.X2, e.Y2, p);
        g.x2 = second.x;
        g.y2 = second.y;
    }
    }

    if (kind == ekArc || kind == ekSector) {
        g.z1 = e.Z1 * p.fy / p.fx - rhoDeg;
        // An ellipse is left out of the next branch because its z1 and z2 were set above and would
        // be overwritten.
        g.z2 = e.Z2 * p.fy / p.fx - rhoDeg;
    } else if (kind != ekEllipse) {
        g.z1 = e.Z1;
        g.z2 = e.Z2;
    }
    return g;
}

void TransformHeldEntity(const TFigureEntity& e, double px, double py, const FigurePlacing& p) {
    const PlacedGeometry g = PlaceGeometry(e, p);
    TDrawEntity& t = EntityTemplate;
    // From step 9 on the record keeps its own colour, line type and width; before that the pen
    // supplies them, except for a text's line type and width.
    const bool own = ToolStepCounter >= 9;
    t.Text = g.setsText ? g.text : e.Text;
    t.Kind = e.Kind;
    t.Group = CurrentGroup;
    t.Layer = own && SpecialLayers[4] != -1 ? uint8_t(SpecialLayers[4] & 15) : CurrentLayer;
    t.Colour = own ? e.Colour : PenColour;
    const bool text = e.Kind == ekText;
    // For a Jw_cad text LineType and FillColour are measures, brought to size by the same two
    // divisions as its coordinates.
    if (p.jwk && text) t.LineType = CheckedRound(e.LineType / p.scale / p.jwkScale);
    else if (!own && !text && !HeldFigureFromTable) {
        // The palette's styles solid .. dash-dot-dot and none; another keeps the template's.
        if (LineStyle >= 0 && LineStyle <= 5) t.LineType = LineStyle + 1;
    } else t.LineType = e.LineType;
    t.Width = !own && !text ? uint8_t(PenWidth) : e.Width;
    t.FillColour = p.jwk && text ? CheckedRound(e.FillColour / p.scale / p.jwkScale) : e.FillColour;
    t.BrushStyle = e.BrushStyle;
    t.WorkMark = e.WorkMark;
    t.SavedColour = e.SavedColour;
    t.DrawMode = e.DrawMode;
    t.PolyIndex = e.PolyIndex;
    t.DrawState = -1;
    t.Step = e.Step;
    t.ShapeNo = e.ShapeNo;
    if (g.setsPattern) t.Pattern = g.pattern;
    t.X1 = CheckedFloat(px + g.x1);
    t.Y1 = CheckedFloat(py + g.y1);
    // Only a point is moved by px and py; a radius or ratio shifted by them would change the
    // shape's size.
    if (g.secondIsPoint) {
        t.X2 = CheckedFloat(px + g.x2);
        t.Y2 = CheckedFloat(py + g.y2);
    } else {
        t.X2 = CheckedFloat(g.x2);
        if (g.setsY2) t.Y2 = CheckedFloat(g.y2);
    }
    t.Z1 = CheckedFloat(g.z1);
    t.Z2 = CheckedFloat(g.z2);
}

