// How the drawing tools store a closed figure: the fill picture its faces
// point to, the face edges that carry the fill, the outline edges that carry
// the pen, the double figure's ring face between two outlines, and the grey
// base lines. Edges of one figure run -1, -2, ... and close with the
// positive count; faces come before outlines. Every edge takes the rest of
// its fields from the entity template as the tool and the edges before it
// left them.
#pragma once
#include <array>
#include <cstdint>
#include <span>

class DrawingWindowBase;

// A point in drawing units of the current group.
struct DrawingPoint {
    long double x, y;
};

// The brush style of each BrushPattern 0..7.
inline constexpr uint16_t BrushStyleOfPattern[8] = {1, 2, 7, 8, 4, 3, 5, 6};

// The fill picture (FillMode 1: the bitmap, 2: the metafile) over the box of
// the points, in the current generation; its id, which the faces carry.
int32_t AddFillPicture(std::span<const DrawingPoint> points);
// A picture item of FillBitmap (or FillMetafile) over the box of the points,
// tiled as given, in the current generation; its id.
int32_t AddPictureItem(std::span<const DrawingPoint> points, bool bitmap, uint8_t tileMode, int32_t tileSize);

// The fill fields of face edges. A figure's faces are edges of their own
// without a pen, filled by the brush, a picture or a gradation; a closed
// double line's faces are its outlines, so they keep the pen and know no
// gradation, and a picture pattern gives them no brush.
enum class FaceKind : uint8_t { Figure, DoubleLine };
void SetFaceFill(int32_t pictureId, FaceKind kind);

// A figure's face edges: the filled edge kind for a picture or gradation
// (else a plain line), the current group and layer, the fill, new.
void SetFaceLook(int32_t pictureId);

// The outline edges: the pen, no brush. A figure's take the grey auxiliary
// line on its special layer while that type is chosen, and copy mode; a
// double figure's always take the pen on the current layer and keep the
// template's draw mode.
enum class OutlineKind : uint8_t { Figure, DoubleFigure };
void SetOutlineLook(OutlineKind kind);

// The grey dash-dot look of a base line (kind, layer, colour, type, width,
// brush, no pattern, edge number 0).
void SetBaseLineLook();

// One edge from `from` to `to` with the template's other fields; a recorded
// edge writes its statement into the macro memo first while recording.
// The new edge, or null when none was added.
TDrawEntity* AddEdge(DrawingWindowBase& window, DrawingPoint from, DrawingPoint to, int32_t polyIndex, float z1, float z2,
             bool recorded = true);

// Where a tool's closed figure departs from the rectangle's.
struct FigureRules {
    bool facesWhileDoubled = true;   // false: no faces while every figure is drawn doubled
    bool baseLineLook = false;       // the outline in the base line's grey while that is shown
    bool setsDrawMode = true;        // false: the outline keeps the template's draw mode
    bool firstKeepsShape = false;    // under depoly the first edge keeps the template's shape
    const float* heights = nullptr;  // a height per corner (else 0); a picture's faces stay at 0
    bool brushOnOutline = false;     // no faces: the outline in the pen carries the brush itself
    size_t outlineCorners = 0;       // the outline through the first so many corners (0: all)
};

// A closed figure through its corners in the current generation and shape
// (BeginShape): faces by FillMode unless depoly or the auxiliary line type,
// then the outline, each outline edge a line of its own shape under depoly.
// Corners in drawing units with the offset. The caller draws what was made.
void EmitClosedFigure(DrawingWindowBase& window, std::span<const DrawingPoint> corners, FigureRules rules = {});

// A double figure: vertices [0..4] the outer outline (the fifth repeats the
// first), [5..9] the inner one, without the offset `shift`, which every edge
// gets; they are kept in VertexX/Y[1..10]. Unless depoly, the fill picture
// over both and the ring face of ten edges; then both outlines in the pen on
// the current layer. The caller draws what was made.
void EmitDoubleFigure(DrawingWindowBase& window, const std::array<DrawingPoint, 10>& vertices, DrawingPoint shift,
                      bool firstKeepsShape = false);
// The same for n corners: the ring O1..On, O1, I1..In, I1 (2n + 2 points,
// kept in VertexX/Y), a ring face of 2n + 2 edges, outlines of n and n. A
// plain face takes no picture or gradation whatever the fill mode says.
void EmitDoubleRing(DrawingWindowBase& window, std::span<const DrawingPoint> ring, DrawingPoint shift,
                    bool firstKeepsShape = false, bool plainFace = false);

// The base rectangle as four grey lines of edge number 0, not recorded:
// newShape takes a shape number for them first; under depoly each line
// takes one of its own.
void AddBaseRectangle(DrawingWindowBase& window, const std::array<DrawingPoint, 4>& corners, bool newShape);
