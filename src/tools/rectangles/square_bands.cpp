// The rubber bands of the squares and the side-based tools, from the corner
// constructions their clicks store, so that what a click takes away and
// what it makes are the band the last move showed.
#include "state/editstate.h"
#include "state/movestate.h"
#include "input/preview.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "tools/lines/band_shapes.h"
#include "tools/rectangles/square_figures.h"

namespace {

// A square by two points: the square with its guide line, or, doubled, the
// grey dash-dot square with its outer and inner outlines (none while the
// corner lies on the centre).
void squareBand(BandBuilder& band, ScreenPoint b, ScreenPoint e, bool onDiagonal) {
    const ScreenPoint c = onDiagonal ? ScreenPoint{(b.x + e.x) / 2, (b.y + e.y) / 2} : b;
    const bool doubled = DoubleAllFigures;
    band.pen(doubled ? PreviewPen::DoubleLineCentre : PreviewPen::AttributeVisible);
    band.polygon(SquareAbout(c, e));
    DoubleSquareCorners q;
    if (doubled && DoubleSquareAbout(c, e, DoubleLineOffsetPixels(DoubleLineLeftOffset),
                                     DoubleLineOffsetPixels(DoubleLineRightOffset), q)) {
        band.pen(PreviewPen::DoubleLine);
        band.polygon(q.outer);
        band.polygon(q.inner);
    }
    band.pen(PreviewPen::Guide);
    band.line(b, e);
    VertexX[1] = float(e.x);
    VertexY[1] = float(e.y);
}

// The side-based tools' base side to the moving end e; the square on a side
// keeps the end in drawing units, so that the side comes back after a zoom.
void baseBand(BandBuilder& band, int32_t toolMode, ScreenPoint b, ScreenPoint e) {
    const bool centreLine = toolMode == tmSquareBySide && DoubleAllFigures;
    band.pen(centreLine ? PreviewPen::DoubleLineCentre : PreviewPen::AttributeVisible);
    band.line(b, e);
    if (toolMode == tmRectangleBySide) {
        VertexX[1] = float(e.x);
        VertexY[1] = float(e.y);
    } else if (!BaseSideGiven) {
        VertexX[1] = PreviewWorldX(e.x);
        VertexY[1] = PreviewWorldY(e.y);
    }
}

// The rectangle by side's height band: the rectangle on the fixed base whose
// far side passes the pointer itself.
void heightBand(BandBuilder& band, ScreenPoint b, ScreenPoint p) {
    StepScreenX = PreviewX(RefPoint1X);
    StepScreenY = PreviewY(RefPoint1Y);
    const ScreenCorners q = HeightCorners(b, {StepScreenX, StepScreenY}, p);
    band.pen(PreviewPen::AttributeVisible);
    band.polygon(q);
    for (size_t k = 0; k < 4; ++k) {
        CornerPoints[2 * k] = float(q[k].x);
        CornerPoints[2 * k + 1] = float(q[k].y);
    }
}

}  // namespace

bool BuildSquareBand(BandBuilder& band, int32_t toolMode, ScreenPoint b, ScreenPoint p, ScreenPoint e) {
    switch (toolMode) {
        case tmSquare:
        case tmSquareByCentre: squareBand(band, b, e, toolMode == tmSquare); return true;
        case tmRectangleBySide:
            if (BaseSideGiven) heightBand(band, b, p);
            else baseBand(band, toolMode, b, e);
            return true;
        case tmSquareBySide: baseBand(band, toolMode, b, e); return true;
        default: return false;
    }
}
