// What the ellipse tools share between their clicks: the outline of 360
// points that the bands, the erases and the figures' geometry come from, the
// direction of the pointer about a centre, the bands that a click draws once
// more to take away, and the ellipse figures: single (fill picture, face,
// outline) and double (base, ring face, two outlines). Every entity a click
// makes carries that click's generation and shape number, so one undo takes
// all of it back.
#pragma once
#include <array>
#include "input/preview.h"
#include "state/tooltable.h"
#include "platform/canvas.h"
#include "tools/lines/band_shapes.h"
#include "tools/lines/closed_figure.h"
#include "tools/lines/tangents.h"

class DrawingWindowBase;

// The message of an ellipse that would be flat, or a double one whose inner
// outline would vanish.
inline constexpr const char* NoEllipseThickness = "楕円の厚みがありません。";

using EllipsePoints = std::array<TPoint, 360>;

// The outline about c with the radii p (first) and q (second) in pixels,
// turned counter-clockwise on the screen by `turn` degrees: the point of
// parameter t = k degrees for k = 0 .. 359, or k / 2 degrees for the half
// ellipse, rounded.
void EllipseOutline(EllipsePoints& out, ScreenPoint c, long double p, long double q, long double turn,
                    bool half = false);

// The direction of p seen from c in degrees, counter-clockwise on the
// screen (-90 .. 270); `same` where p is c.
long double DirectionFrom(ScreenPoint c, ScreenPoint p, long double same);

// The turn of a rotation step for the moving end e about c: e's direction,
// less the direction of the line through c and the shape point s unless the
// orthogonal snap makes the turn absolute; `kept` where e is c.
long double PointerTurn(ScreenPoint c, ScreenPoint e, ScreenPoint s, long double kept);

// ---- the bands ---------------------------------------------------------------
// A band of outlines and small figures, collected with the pen set last.
class EllipseBand {
public:
    explicit EllipseBand(TCanvas& c) : shapes_(c), c_(c) {}
    void pen(PreviewPen kind) { shapes_.pen(kind); }
    // The grey solid pen of frames.
    void greyPen() { SetGreyPreviewPen(c_); }
    // An outline as EllipseOutline makes it, closed or open.
    void outline(ScreenPoint c, long double p, long double q, long double turn, bool closed = true,
                 bool half = false);
    // An outline whose points are given.
    void outline(const EllipsePoints& points, bool closed = true);
    BandBuilder& shapes() { return shapes_; }
    const BandShapes& figures() const { return shapes_.shapes(); }

    struct Outline {
        TColor colour = 0;
        TPenStyle style = psSolid;
        int32_t width = 1;
        bool closed = true;
        EllipsePoints points{};
    };
    uint8_t count = 0;
    std::array<Outline, 3> outlines{};
    // The last outline's points (all 360 at the origin when none was added).
    const EllipsePoints& last() const;

private:
    Outline* add(bool closed);
    BandBuilder shapes_;
    TCanvas& c_;
};

// The ellipse of radii p, q (pixels) about c turned by `turn` in the tool
// pen, or doubled: the outer and inner outline in the pen, the given one
// grey dash-dot.
void AddEllipseToBand(EllipseBand& band, ScreenPoint c, long double p, long double q, long double turn);

// Two bands a tool keeps apart: the one that follows the pointer and, for
// the elliptical arc, the guides that stand while its angles are asked.
enum class BandSlot : uint8_t { Moving, Standing };

// Draws the band and keeps it for the erase.
void ShowEllipseBand(DrawingWindowBase& window, const EllipseBand& band, BandSlot slot = BandSlot::Moving);
// The kept band is on the screen: drawn, and no refill of the paint box since.
bool EllipseBandShown(DrawingWindowBase& window, BandSlot slot = BandSlot::Moving);
// The kept band drawn once more when it is on the screen, which takes it
// away; forgotten either way.
void EraseEllipseBand(DrawingWindowBase& window, BandSlot slot = BandSlot::Moving);
// The points of the kept band's first outline; nullptr when it has none.
const EllipsePoints* KeptEllipseOutline(BandSlot slot = BandSlot::Moving);
// The arms' reset: no band kept.
void ForgetEllipseBands();

// ---- the clicks ---------------------------------------------------------------
// A click's snapped point with its marker, else the release.
ScreenPoint EllipseSnapOrRelease(DrawingWindowBase& window, ScreenPoint release);
// A release of the ellipse by centre and the inscribed ellipse: the first
// point (the snap, the typed point or the click) with `prompt` for the
// next, then the tool's second click and, once RotateStepAsked, its third.
void EllipseRelease(DrawingWindowBase& window, const ToolEvent& event, const char* prompt, ToolStepFn second,
                    ToolStepFn third);
// The shape point of the ellipse by centre and the elliptical arc: the snap,
// the typed point or the release p. Its distances from the centre b give
// WorkX1 (the first radius, drawing units) and WorkY1 (the ratio); false,
// with the refusal, for a point level with b or straight above it, or a
// double figure too thin. The band is taken away first either way.
bool TakeShapePoint(DrawingWindowBase& window, ScreenPoint b, ScreenPoint& p);
// The shape point s kept in drawing units (WorkX3/Y3), the turn asked for.
void AskForTurn(ScreenPoint s);
// The first click of the tools by centre: the point as the two-click tools
// take it, the shape asked with `prompt`; false when the click took none.
bool TakeEllipseCentre(DrawingWindowBase& window, const ToolEvent& event, const char* prompt);
// An angle typed into the X box at a turning click, as a plain decimal
// number (no expression): true with the number; the box is emptied and the
// typed entry used up either way. False with the box empty.
bool TakeTypedAngle(DrawingWindowBase& window, long double& degrees);
// The refusal of a flat ellipse: the message in the warning colour.
void RefuseEllipse();
// Two screen coordinates of the points of an ellipse's shape equal within the
// float precision they were kept in: a snapped or typed point a few rounding
// steps off the centre's line gives no thickness either.
bool SameScreenLine(long double p, long double b);
// A double figure's inner outline stays an ellipse: both radii (drawing
// units) beyond the inner offset. Always true for a single figure.
bool DoubleEllipseHasThickness(long double a, long double b);

// ---- the figures ---------------------------------------------------------------
// An ellipse in drawing units: centre (offset included), first radius, the
// ratio of the second to it (its sign the side of a bulge) and the rotation
// in degrees.
struct EllipseGeometry {
    DrawingPoint centre;
    long double a = 0, ratio = 1, turn = 0;
};

// The single ellipse: unless `outlineOnly`, the fill picture (a square of
// half side `pictureHalf` about the centre) and the face, whatever the brush;
// then the outline in the pen on the current layer with its statement.
void EmitEllipse(DrawingWindowBase& window, const EllipseGeometry& g, long double pictureHalf, bool outlineOnly);
// The double ellipse about g: the grey base (when shown), unless depoly the
// fill picture over the turned outer box and the ring face from the outer
// ellipse to the inner one, seamed along the first radius, then the outer
// and the inner outline (a shape of its own under depoly), each with its
// statement.
void EmitDoubleEllipse(DrawingWindowBase& window, const EllipseGeometry& g);
// The figure as the settings want it, then drawn.
void EmitEllipseFigure(DrawingWindowBase& window, const EllipseGeometry& g, long double pictureHalf, bool outlineOnly);
