// The boundary fill in its two stages. The search marks the clicked area, as
// a flood fill of the back image would paint it, in a buffer of its own,
// takes the lines (and, when asked, circles and arcs) that may bound it and
// lists where they cross; the outline keeps the crossings on the edge of the
// marked area and follows the boundary through them, ring by ring. Every list
// here is the fill's own: the drawing's records and the back image are read,
// never marked or rewritten, and nothing of a failed fill stays behind.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/tcolor.h"

class TCanvas;
struct TDrawEntity;
struct TFloodArea;

// The colour of the marks: a pixel of it on the back image reads as marked
// as well.
inline constexpr TColor FillMarkColour = 0x0000FF;

// The back image the fill reads, and where the paint box lies on it.
struct FillSurface {
    TCanvas* back = nullptr;
    int width = 0, height = 0;     // the back image's own size
    int offsetX = 0, offsetY = 0;  // back-image pixel of the paint box's corner
};

// What the marks of a candidate say.
enum FillMark : int32_t {
    fmUsed = 1,       // the trace has followed it
    fmOnePoint = 2,
    fmTraceable = 3,  // two or more points: the trace follows it
    fmNoPoint = 5,
};

// A boundary the fill may follow: a record of the drawing, or one of the four
// frame lines along the back image's border, which close an area open to
// the border and never become records. Arcs hold their angles normalised.
struct FillCandidate {
    const TDrawEntity* entity = nullptr;   // nullptr: a frame line
    uint8_t kind = 1, group = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, z1 = 0, z2 = 0;
    int32_t mark = fmNoPoint;
    bool bounds = true;   // false: of another colour than the pen while filling by the pen colour
};

struct FillPoint {
    float x = 0, y = 0;
};

struct FillSearch {
    std::vector<FillCandidate> candidates;   // in list order, the frame lines last
    std::vector<FillPoint> points;           // the crossings, in the order found
    uint8_t minPoints = 3;                   // the fewest points that enclose: 2 once a curve crossed
    int boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;   // paint-box pixels
    float worldLeft = 0, worldTop = 0, worldRight = 0, worldBottom = 0;
    // The records met that the next incremental draw cleans up or draws, so
    // that the draw after the fill need not walk the drawing again.
    std::vector<TDrawEntity*> drawnNext;
};

// The search for a release at paint-box pixel (x, y): the area marked in
// `marks`, the candidates and their crossings. The back image stays as it was.
FillSearch SearchFill(const FillSurface& surface, int x, int y, TFloodArea& marks);
// Whether a back-image pixel reads as marked: in the marked area, or of the
// marks' colour on the back image.
bool FillMarked(const FillSurface& surface, const TFloodArea& marks, int x, int y);

// ---- the geometry both stages read -------------------------------------------
// A circle's or arc's centre and radius (a circle is kept as its box).
struct FillCircle {
    float cx = 0, cy = 0, r = 0;
};
FillCircle CircleOf(const FillCandidate& c);
FillCircle CircleOf(const TDrawEntity& e);
// The angle in degrees of (x, y) about (cx, cy), counter-clockwise on the
// screen (y grows downward), in [-90, 270).
float FillAngle(float cx, float cy, float x, float y);
// Whether angle a lies in the span z1..z2 (or a turn either way of it),
// widened by `widen` degrees; inclusive bounds, or strict ones.
bool FillAngleInSpan(float a, float z1, float z2, float widen, bool inclusive);

// ---- the outline --------------------------------------------------------------
// The crossings on the edge of the marked area: for some pair of opposite
// pixels around the point, exactly one is marked.
std::vector<FillPoint> ProbeEdgePoints(const FillSurface& surface, const TFloodArea& marks,
                                       const std::vector<FillPoint>& points);

// One edge of the traced figure, before it becomes a record.
struct FillEdge {
    bool arc = false;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, z1 = 0, z2 = 0;
    int32_t polyIndex = 0;
    TColor savedColour = 0;
    int pass = 0;          // the ring pass that made it (its picture item's)
    bool bridge = false;   // joins the rings, not part of one
};

// The rings through the edge points along the traceable candidates, the
// inner ones (hollow) joined by bridges; empty when the outer ring fails.
std::vector<FillEdge> TraceFillOutline(std::vector<FillCandidate>& candidates, std::vector<FillPoint> edgePoints,
                                       bool hollow);
