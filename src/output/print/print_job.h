// What one print run reads and what it works with. The run records one page
// on a canvas and knows no window: everything it reads of the program comes
// in a PrintInput, filled by its caller; its working values are a
// PrintScratch of its own, which the drawing of every entity kind shares.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/fonts.h"
#include "store/drawings.h"

struct PrintInput {
    uint8_t Slot = 1;                  // the drawing slot printed
    int32_t DrawingStep = 0;           // its generation: live records are 1 .. this
    float ScaleDenominator = 100;      // u: the drawing's scale 1/u
    float PaperWidth = 420, PaperHeight = 297;   // the drawing's paper, mm
    GroupArray GroupScale{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    float PrintScale = 1;              // print-paper mm per drawing-paper mm
    // The print paper and the origin as the page sees them: already exchanged for a turned print.
    float PrintPaperWidth = 420, PrintPaperHeight = 297;
    float PrintOriginX = 0, PrintOriginY = 0;   // real units at group scale 1
    bool Rotate90 = false;
    // The 3D view the drawing is shown in.
    bool Is3DView = false;
    bool ViewDistanceInfinite = false;
    float View3DRotation = 0, View3DElevation = 0, View3DFactor = 0;   // angles in 0.2 degree
    uint8_t Render3DMode = 0;          // 0 wireframe, 1 hidden lines, 2 shading
    bool HideLines3D = false;
    TColor BackColour = clWhite;       // the drawing area's background: black makes face outlines white
    float BitmapPatternScale = 1;      // pattern tiles printed at 1 .. 4
    int32_t CircleDivisionAngle = 15;  // degrees between the samples of ellipses in 3D views
    // The print table: rows 1 .. 17 of colour, thickness (0.01 mm) and dash lengths (mm).
    std::array<TColor, 18> PrtColor{};
    std::array<uint8_t, 18> PrtThick{};
    std::array<std::array<float, 4>, 18> PrtSenshu{};
    uint8_t PrintFontColor = 0;
    // Point discs and dimension dots: radius in 0.1 mm of paper.
    int32_t PointPrintRadius = 3;
    // Dimension end marks: 0 dots, 1 open arrows, 2 filled arrows, else none;
    // arrow length and width in world mm.
    uint8_t DimensionEnds = 0;
    float ArrowLength = 0, ArrowWidth = 0;
    // The OLE side file of the printed drawing; empty for a drawing never saved.
    std::string OleSidePath;
};

inline constexpr int PrintCurvePointsSize = 1801; // a curve sampled before one polygon

// A rectangle on the page, not rounded: a picture's, a fill's or a gradation's.
struct PrintPictureBox {
    long double l = 0, t = 0, r = 0, b = 0;
};

// The box of a text on the page, top above bottom.
struct PrintTextBox {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct PrintScratch {
    float K = 10;                                 // printer units per drawing-paper mm
    int32_t X1p = 0, Y1p = 0, X2p = 0, Y2p = 0;   // the entity's two points on the page
    // Dash lengths of the current entity in printer units; carried over by the
    // entities that do not set them. A run starts from 1, 1 and 5 mm at K = 10.
    int32_t DashGap = 10, ShortDash = 10, LongDash = 50;
    float WorkX1 = 0, WorkY1 = 0, WorkX2 = 0, WorkY2 = 0;   // projected line ends before mapping
    float ProjElevation1 = 0, ProjElevation2 = 0;          // 0.2-degree units
    // The closed figure being gathered: its points, the last index (-1 empty)
    // and its box, whole printer units.
    std::vector<TPoint> Outline;
    int32_t PolyPointTop = -1;
    struct Box {
        float XMin = 0, YMin = 0, XMax = 0, YMax = 0;
        bool Empty = true;
    } OutlineBox;
    // The pattern tile of the last patterned entity, 32 x 32; none before the first.
    TBitmap Tile;
    // The tiles drawn so far by pattern, colour and turn: a drawing repeats a few.
    std::map<std::tuple<int32_t, TColor, bool>, TBitmap> Tiles;
    std::array<TPoint, PrintCurvePointsSize> EllipsePoints2{};
    TLogFont PrintLogFont;                        // the font record of printed texts and dimension values
    std::string TextFontName;                     // the face of the last printed text
    PrintTextBox TextBox;                         // of the last text filled from a fill item
    float TextLength = 0;                         // its length in world mm
    // The last gradation printed: start, end and middle colours by byte and
    // the steps of its two segments. The run's own: the gradation dialog keeps its preview.
    std::array<uint8_t, 9> GradRGB{};
    std::array<float, 3> GradStep1{}, GradStep2{};
    // The OLE object's picture in quarters (top-left, top-right, bottom-left,
    // bottom-right), captured once before the entities; none without a capture.
    std::array<TBitmap, 4> OleFrameImages;
    std::array<TBitmap, 4> OleFrameImagesTurned;   // the same for a turned page, made when first needed
};
