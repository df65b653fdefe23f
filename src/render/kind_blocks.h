// The entity passes: the full redraw's frame, the kind blocks it dispatches
// to, and the hooks that the picture, fill, curve, point, dimension and text
// blocks fill in.
#pragma once
#include <optional>
#include <vector>
#include "render/renderstate.h"
#include "store/entities.h"

// The full redraw of the current drawing onto the surface's back image;
// given the records of the view (RecordsOfView), those alone.
void ImageDraw(const RenderSurface& s, const std::vector<TDrawEntity*>* records = nullptr);
// One entity as the full redraw draws it (its draw state is left to the caller).
void DrawEntityInRedraw(const RenderSurface& s, TDrawEntity& e);
// The brush style of a plain fill (BrushStyle 1-8); none given on an outline
// kind: clear. The full and the incremental draw share it.
void SetEntityBrushStyle(TCanvas& c, const TDrawEntity& e);
// A line or arc on its own has no face, so its pattern number (a dimension's
// angle the template kept, at times) makes no brush: its own brush style
// sets how its dash gaps show, not the style the record before it left.
inline bool BrushOfItsStyle(const TDrawEntity& e) {
    return e.Pattern == 0 || ((e.Kind == ekLine || e.Kind == ekArc) && e.PolyIndex == 0);
}
// A closed figure that paints between its edges: by a brush or a pattern,
// or as a filled kind (a picture or a gradation) whatever its brush style.
inline bool FigureFilled(const TDrawEntity& e) {
    return e.Kind > ekFilledFloor || e.BrushStyle != 2 || e.Pattern != 0;
}
// A face edge or shadow line of the hidden-line or shaded view: its closed
// figure is filled with the brush the pass gave it.
bool FaceFilledIn3D(const TDrawEntity& e);
// An entity the redraw and the quick preview take: live at the drawing's
// step, not a hidden auxiliary line, and no fly-out open that hides them all.
inline bool EntityInRedraw(const TDrawEntity& e) {
    if (e.Step < 1 || e.Step > DrawingStep[CurrentDrawing]) return false;
    if (HideAuxLines && IsAuxiliaryLine(e)) return false;
    return !(UndoDlgOpen || SakujoDlgOpen || IdoDlgOpen || FukushaDlgOpen);
}

// Zero-size shapes are dead for good (Step -1): a circle or an unlinked line
// whose two points coincide, a curve of radius 0; with filledKindsToo also
// the filled edges, circles and curves.
inline void DiscardIfZeroSize(TDrawEntity& e, bool filledKindsToo) {
    if (e.Step > 0 && ZeroSizeShape(e, filledKindsToo)) e.Step = -1;
}
// No coordinate of the entity is infinite or NaN.
bool EntityFinite(const TDrawEntity& e);
// Sets the canvas pen, brush and mode and the painter's style and width from
// CurEntity (the per-entity set-up of the redraw).
void SetUpEntityAttributes(const RenderSurface& s);
// Pen colour, style and width and font colour of an entity whose line type
// is taken as lineType (a type without a style of its own is solid); the
// painter's style and width too when one is given.
void SetEntityPen(TCanvas& c, const TDrawEntity& e, int32_t lineType, TStyleLine* painter);
// The pen style of a line type (6 clear, 13 the auxiliary dots); a type
// without a style of its own is solid.
void SetLineTypeStyle(TCanvas& c, int32_t lineType);
// The styled-line painter's style of a line type; 0 where the type has none.
int PainterStyleOf(int32_t lineType);
// Drawn in grey: another layer than the current one while GreyOtherLayers is set.
bool EntityGreyed(const TDrawEntity& e);
// A plain line of a solid pen whose draw sets its pixels to its own look
// whatever they were (copy or mask mode, in its own colour): drawn again
// over itself, it leaves the screen as it was.
bool LineDrawnOverWhatLiesUnder(const TDrawEntity& e);
// A picked record drawn in the plan as the selection hatch with a clear pen:
// every pick but a single line's, an elliptical arc's and one of brush style
// 2 without a pattern, outside the stretch.
bool LaysPickHatch(const TDrawEntity& e);
// EntScreen (and in 3D the working points) of CurEntity; false when a point
// has no finite screen position.
bool ComputeEntityScreen();

// Lines, chains and closed-figure outlines.
bool EntersOutlineBlock(const TDrawEntity& e);
void DrawOutlineBlock(const RenderSurface& s);
// One edge of a closed figure added to PolyPoints from EntScreen and the
// entity (arcs and elliptical arcs every 2 degrees, an ellipse whole unless it
// is the closing edge); one screen point added likewise, widening PolyBox.
void AppendOutlineEdge(TDrawEntity& e, bool closing);
// One edge of a closed figure in the outline's walk: its first edge starts
// the outline afresh; true at the closing edge, the outline whole in
// PolyPoints with the margin added.
bool CollectOutlineEdge(TDrawEntity& e);
void AppendOutlinePoint(float sx, float sy, bool widenBox = true);
// An arc's points every 2 degrees from Z1 to Z2 (Z2 raised by 360 when below
// Z1, kept in the entity), forward or backward by Y2.
void AppendArcPoints(TDrawEntity& e, bool widenBox);
// An elliptical arc's points likewise, turned by the rotation in degrees,
// backward for a negative LineType; they widen PolyBox.
void AppendEllipticalArcPoints(TDrawEntity& e, long double rotation);
// The pen of a face edge made by the hidden-line pass (Text " ") in a 3D
// view. The full redraw takes fill colour 0 as no colour and keeps the pick
// colour only in wireframe; the incremental draw does neither.
void SetFaceEdgePen3D(TCanvas& c, const TDrawEntity& e, bool zeroFillIsNone, bool pickInWireframeOnly);
// End-point and mid-point marks of an entity that went through the outline block.
void DrawSnapMarks(const RenderSurface& s);
// One mark at a drawing point of CurEntity, drawn only inside the draw rectangle.
void DrawSnapMark(const RenderSurface& s, long double x, long double y, TColor colour);
// Pen and brush of a mark: the colour, solid, pen mode mask.
void SetMarkLook(TCanvas& c, TColor colour);
// Clips a segment to the box [l, r] x [t, b] in the redraw's order (left,
// top, right, bottom); false when it lies wholly beyond one edge.
bool ClipSegment(float& x1, float& y1, float& x2, float& y2, float l, float t, float r, float b);
// The same against the draw rectangle: the back image's area that the
// redraw reaches, -offset .. 2 x paint size - offset without margin.
bool ClipToDrawArea(const RenderSurface& s, float& x1, float& y1, float& x2, float& y2);
// A plan line the draw rectangle of the current view cuts: drawn alone it is
// clipped there, as a chain's path it is not, and the two lay other pixels.
bool DrawAreaCutsLine(const TDrawEntity& e, int paintWidth, int paintHeight);

// Grid, paper frame, 3D corner mark and input plane.
void DrawGridAndPaper(const RenderSurface& s);
// The plan view's paper frame alone, over what is drawn: its pen and brush
// are solid, so drawing it again gives the pixels a repaint gives them.
void DrawPaperFrameOver(const RenderSurface& s);
// The paper's outline in paint-box pixels in a plan view, as the frame is
// drawn (nullopt: a 3D view or no finite outline).
std::optional<TRect> PaperFrameBox();
// The square on its lower left corner, which stands out of it, likewise.
std::optional<TRect> PaperCornerMarkBox(const RenderSurface& s);

// Kinds drawn by blocks of their own (circles, arcs, sectors, points,
// texts, dimensions, ellipses, their filled forms).
void DrawOtherKind(const RenderSurface& s);
// Picture and gradation fills of a filled closed figure collected in PolyPoints.
void FillClosedFigure(const RenderSurface& s);
// The pasted bitmaps and metafiles of the current drawing, under the entities.
// Over the whole view (not a repair's clip) the bitmaps drawn are no longer new.
void DrawPastedPictures(const RenderSurface& s, bool wholeView = false);
// The quick preview's plain bitmaps on the paint box's canvas.
void PreviewPastedBitmaps(TCanvas& screen, int width, int height);
