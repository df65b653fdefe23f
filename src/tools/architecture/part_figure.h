// What the stairs, the fitting elevations and the roof section share: each
// builds its figure as runs of paint-box points from one function; the
// pointer move draws that figure with the not-xor pen and keeps it, the next
// move or the click draws the kept one again to take it away, and the click
// stores the segments of the same runs, in run order, as lines of one shape.
#pragma once
#include <utility>
#include <vector>
#include "platform/canvas.h"
#include "tools/lines/closed_figure.h"
#include "tools/lines/tangents.h"

class DrawingWindowBase;

// Points joined in order, closed back to the first when `closed` (drawn as
// a polygon). `scale` turns them into drawing units: 0 for the current group's.
struct FigureRun {
    FigureRun(std::vector<ScreenPoint> p, bool c = false) : points(std::move(p)), closed(c) {}
    std::vector<ScreenPoint> points;
    bool closed = false;
    long double scale = 0;
};
using PartFigure = std::vector<FigureRun>;

// A figure as it went onto the paint box, pen and all.
struct FigureBand {
    bool drawn = false;
    std::vector<TPoint> pixels;                    // every run's, one after the other
    std::vector<std::pair<int, bool>> runs;        // each run's count and whether it is closed
    TPen pen{.Mode = pmNotXor};
    std::vector<TPoint> nextPixels;                // a move's figure before it replaces the kept one
    std::vector<std::pair<int, bool>> nextRuns;
};
// The kept band drawn over `passes` times, if there is one; none is kept after.
void EraseFigureBand(TCanvas& canvas, FigureBand& band, int passes);
// A pointer move: the kept band, when `shown` (still on the screen), taken
// away and the figure drawn in its place with the canvas's pen (rounded to
// pixels, a clear brush) and kept as the band; a figure that
// would land on the very pixels with the same pen leaves the screen as it is.
void MoveFigureBand(TCanvas& canvas, FigureBand& band, const PartFigure& figure, bool shown);

// The segments of every run as new lines of the template's look (the caller
// set it and began the shape), in drawing units, each point moved by `shift`
// (drawing units), at height 0.
void StoreFigure(DrawingWindowBase& window, const PartFigure& figure, DrawingPoint shift = {0, 0});

// ---- The figures -----------------------------------------------------------

// The risers of a two-flight stair's first flight: the larger half.
uint8_t FirstFlightSteps(uint8_t risers);
// The stair of the stairs dialog's values with its foot at b: the soffit
// line or lines, then each step's riser and tread, flight by flight. Two
// flights leave the first's risers in StairFirstFlightSteps.
PartFigure StairFigure(ScreenPoint foot);
// The two-pane window in the rectangle of upper-left s and lower-right e,
// frame width a (pixels): frame, right pane, meeting line, left pane.
PartFigure TwoPaneFigure(ScreenPoint s, ScreenPoint e, long double a);
// The three-pane window between the base point b and p as they are.
PartFigure ThreePaneFigure(ScreenPoint b, ScreenPoint p, long double a);

// The roof row an end point at pixel x gives from BasePointX: the units less
// one, whether any are laid, and whether there would be too many.
struct RoofRow {
    int32_t count = 0;
    bool laid = false;
    bool tooMany = false;
};
RoofRow RoofRowFor(long double endX);
// Units 0 .. count from BasePointX on the level (pixels), each a polyline;
// joined: each followed by its four lines up from the base row.
PartFigure RoofFigure(int32_t count, long double level, bool joined);
