// The sun-shadow diagram's working data: copies of the selected building
// lines, the solar table, and the study's own working lines. The stages are
// pure functions of the study; only the command's frame touches the drawing,
// appending what survives in one generation.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Classes of a working line, as the stages tell them apart.
inline constexpr int32_t ShadowBaseLine = 0xFF0000;       // the source itself, on or below the plane
inline constexpr int32_t ShadowOutlineLine = 0;
inline constexpr int32_t ShadowForwardCurve = 0xFF;
inline constexpr int32_t ShadowBackwardCurve = 0x8000;
inline constexpr int32_t ShadowTipPath = 0x80;
inline constexpr int32_t ShadowSplitOutline = 0x800080;   // split in the current pass
inline constexpr int32_t ShadowSplitBase = 0xFFFF;
inline constexpr int32_t ShadowCurveSerial = 0x1FFFFFFF;
inline constexpr int32_t ShadowCutPiece = 25;              // width of a piece the assembly cut off

// A selected building line, as it was picked.
struct ShadowSource {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, Z1 = 0, Z2 = 0;
    int32_t PolyIndex = 0;
    int32_t ShapeNo = 0;
};

// A working line: ends in double so the stages' millimetre margins hold far
// from the origin.
struct ShadowLine {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int32_t Class = ShadowOutlineLine;
    int32_t Serial = 0;     // of the segment within its time; curve lines ShadowCurveSerial
    int32_t Time = 0;       // measuring time + 1; 0 for curve and tip path lines
    int32_t Mark = 0;       // scratch of the pairwise tests
    int32_t Mark2 = 0;      // scratch of the open-end test
    int32_t ShapeNo = 0;
    int32_t Width = 1;
    bool Gone = false;      // discarded
};

// One shadow edge of the fill display, for one measuring time.
struct ShadowFill {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int32_t PolyIndex = 0;
    int32_t FillColour = 0;
    int32_t Pattern = 0;
    uint16_t BrushStyle = 0;
};

struct ShadowStudy {
    std::vector<ShadowSource> Sources;
    // The solar table, times 0 .. N: shadow length per unit height (below 0:
    // the sun is down and nothing is cast) and azimuth in degrees from south.
    std::vector<double> Ratio;
    std::vector<double> Azimuth;
    double Plane = 0;            // measuring plane height, mm (heights are -z)
    double North = 0;            // north on the drawing, degrees counter-clockwise, y up
    double Rotation = 0;         // the working frame's turn, 0 while unturned
    double WorkX = 0, WorkY = 0; // centre of the turn
    int32_t StartHour = 0, EndHour = 0, Interval = 10, Steps = 0;
    int32_t SegmentCount = 0;    // the largest serial of any time
    std::vector<ShadowLine> Lines;
    // The working lines as a clean-up mode began: the other side of its tests.
    std::vector<ShadowLine> Copies;
    // Where the equal-time stages moved the turned frame's origin to.
    double ShiftX = 0, ShiftY = 0;
    std::vector<ShadowFill> Fills;
    std::function<void(const std::string&)> Progress;   // status panel 1

    int32_t Last() const { return int32_t(Ratio.size()) - 1; }
    void Say(const std::string& text) const {
        if (Progress) Progress(text);
    }
};

// Shadow of a point for measuring time i: moved by its height above the
// plane times the time's ratio, in the shadow's direction.
struct ShadowPoint { double x, y; };
ShadowPoint ProjectShadowPoint(const ShadowStudy& s, double x, double y, double z, int32_t i);

// The fill display: one filled figure per closed figure per time (Fills).
// display 0 colours, 1 patterns.
void BuildFillShadows(ShadowStudy& s, int32_t display);
// The line diagram: the working frame turned, one segment per source line
// per time, exact duplicates removed.
void BuildShadowSegments(ShadowStudy& s);

// Outline clean-up, mode 0 within each shape, mode 1 across shapes.
void SplitAtCrossings(ShadowStudy& s, int32_t mode);
void RemoveHiddenShadowLines(ShadowStudy& s, int32_t mode);
// Pieces with a free end removed, the frame turned back.
void RemoveOpenShadowEnds(ShadowStudy& s);

// The equal-time diagram from the cleaned outlines: the crossing tables,
// the two curves and the tip paths, then the line assembled from them.
void TraceEqualTimeCurves(ShadowStudy& s);
void AssembleEqualTimeDiagram(ShadowStudy& s);

// The line diagram of a building made of faces (closed figures), or of
// lines each standing for the wall under it, drawn as the edge of the shaded
// ground: at each time, or for the equal-time diagram the ground shaded at
// Steps + 1 measuring times of the period. False when the selection holds
// neither a face nor a line that makes a wall (uprights alone).
bool BuildShadowFromFaces(ShadowStudy& s, bool equalTime);

// The line diagram's stages in their order: segments, clean-up within and
// across shapes, open ends; then, for the equal-time diagram, its curves and
// their assembly. The survivors are the live lines other than base lines.
void RunLineDiagramStages(ShadowStudy& s, bool equalTime);

// Turn every working line, or every source copy, about the work point by
// `degrees` (counter-clockwise with y down on the paper).
void TurnShadowLines(ShadowStudy& s, double degrees);
void TurnShadowSources(ShadowStudy& s, double degrees);
