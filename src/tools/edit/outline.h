// The outlines of the held entities (CopyBuffer) that the move and copy drags
// draw instead of the selection box when the detailed move is on, and the
// pieces the other drags draw their outlines with: a held point on the
// paint box, the pen of a line type, and the sampled ellipses.
#pragma once
#include <array>
#include <cstdint>
#include <vector>
#include "platform/canvas.h"
#include "store/entities.h"

// A paint-box position, not rounded.
struct OutlinePoint {
    double x, y;
};

// A held entity's point, in its own group's units, on the paint box; and a
// length of it in pixels. EMathError where the view gives no finite value.
OutlinePoint HeldPixel(const TFigureEntity& e, long double x, long double y);
long double HeldPixels(const TFigureEntity& e, long double length);

// The held entities no outline shows: undone ones, auxiliary lines and
// those without a colour.
bool OutlineLeftOut(const TFigureEntity& e);
// The pen style of a line type; types outside the table keep the pen's
// style. With sixClear, line type 6 draws nothing.
void SetOutlineStyle(TCanvas& c, int32_t lineType, bool sixClear = false);

// Sampled outlines of 360 points, one a degree. An elliptical arc of first
// radius r and ratio k turned by `turn` degrees about `centre`: the points
// from `from` on for `span` whole degrees, then `to` to the end.
using CurveBuffer = std::array<TPoint, 360>;
void SampleEllipticalArc(CurveBuffer& out, OutlinePoint centre, long double r, long double k, long double turn,
                         long double from, long double to, long span);
// A whole ellipse, from parameter 0.
void SampleEllipse(CurveBuffer& out, OutlinePoint centre, long double r, long double k, long double turn);
// The whole degrees a held elliptical arc spans; an end below its start is
// raised by 360 in the held entity, once.
long EllipticalArcSpan(TFigureEntity& e);

// One place of the held entities: a point q, given relative to the base
// point in pixels, lands at q·(sx, sy) + at. Texts take no magnification.
struct OutlinePlace {
    OutlinePoint at;
    float sx = 1, sy = 1;
};
// The move shows elliptical arcs at a quarter turn as upright arcs and
// leaves out arcs whose ends meet on the screen; the copies sample them.
enum class OutlineForm : uint8_t { Move, Copy };

// Every held entity's outline, entity by entity: `passes` times at each
// place of `erase`, then once at each place of `draw`. The pen's colour,
// width and mode are the caller's; each entity sets its style.
void DrawHeldOutlines(TCanvas& c, OutlineForm form, OutlinePoint base, const std::vector<OutlinePlace>& erase,
                      int passes, const std::vector<OutlinePlace>& draw);
