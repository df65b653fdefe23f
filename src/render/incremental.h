// The incremental draw: the entities and pictures marked new, drawn over what
// the window shows and a second time into the drawing's cache bitmap, so that
// a drawing step costs its own entities, not the whole drawing.
#pragma once
#include <optional>
#include <span>
#include "render/kind_blocks.h"
#include "render/renderstate.h"
#include "store/entities.h"

class DrawingWindowBase;

// What the incremental draw draws on.
struct IncrementalSurface {
    RenderSurface Screen;          // the back image's canvas, the window's painter, image1's size
    TCanvas* PaintBox = nullptr;   // image1's own canvas
    TCanvas* Cache = nullptr;      // the cache bitmap's canvas; nullptr without a valid cache bitmap
    int PaintLeft = 0, PaintTop = 0;   // image1's place on the window
};

// The cache canvas for a curve drawn from its screen pixels: only from the
// cache's own view (its zoom, from the drawing's origin) do those pixels fall
// where a redraw of the cache's view puts the curve; from any other they
// would go in scaled over, jagged, so the cache is marked stale instead and
// the next full view is drawn anew.
TCanvas* CacheForCurve(const IncrementalSurface& s);
// The view is the cache's own.
bool CacheHoldsView(uint8_t d);
// CurEntity is passed over as lying beyond the back image: from any view but
// the cache's it may still lie on the cache, which then shows it as it was.
void PassedBeyondBackImage();

// Where a new OLE frame puts the window's OLE container, on the window.
inline std::optional<TRect> OleFrameBounds;
KEEP_START_VALUE(OleFrameBounds);

// One of the edit fly-out palettes is open: the marks wait until it closes.
inline bool EditFlyOutOpen() { return UndoDlgOpen || SakujoDlgOpen || IdoDlgOpen || FukushaDlgOpen; }

// ImageDraw2 without the window: the passes over the current drawing.
void IncrementalDraw(const IncrementalSurface& s);
// IncrementalDraw over just these records of the current drawing, in the
// list's order, for a command that has in hand every record the walk would
// clean up or draw (IncrementalDrawTouches) and need not walk again.
void IncrementalDrawRecords(const IncrementalSurface& s, std::span<TDrawEntity* const> records);
// Inline: such a command asks it of every record of its walk.
inline bool IncrementalDrawTouches(const TDrawEntity& e) {
    // No shape is of zero size unless X1 == X2 or, for a curve, X2 == 0.
    return e.Step > 0 && (e.DrawState != 0 || ((e.X1 == e.X2 || e.X2 == 0.0f) && ZeroSizeShape(e, true)));
}
// A record of the drawing waits for the incremental draw: it has a mark to
// draw or clean up, or is of zero size.
bool IncrementalDrawOwed(uint8_t slot);
// A record of the drawing waits for the erase to paint it out (an erase an
// open edit fly-out held back).
bool EraseOwed(uint8_t slot);
// ImageDraw2 whose walk first deselects each record up to `last` (the list's
// last before the command added its own; nullptr: none), as DeselectAll
// before the additions would: one walk of the list for both.
void ImageDraw2Deselecting(DrawingWindowBase& w, const TDrawEntity* last);
// IncrementalDrawRecords on a window, as ImageDraw2 draws, and the repair after it.
void ImageDrawRecords(DrawingWindowBase& w, std::span<TDrawEntity* const> records);

// The per-entity steps of the entity pass, on CurEntity: its screen position
// (false when it has none), then pen, brush and painter, copied to the cache.
bool IncrementalEntityScreen();
void SetUpIncrementalAttributes(const IncrementalSurface& s);
// The outline block: lines, chains and closed-figure edges.
void DrawIncrementalOutline(const IncrementalSurface& s);
// The points collected in PolyPoints (paint-box pixels), padded to the
// buffer's end with the last one, as one polyline or polygon on the screen
// and, at the cache's points, on the cache; the screen points end with the
// back image's offsets added.
void DrawCollectedPoints(const IncrementalSurface& s, bool closed);
// The turn of an elliptical arc in degrees, one rule for the full and the
// incremental draw: Pattern in 0.001 degree, except that a filled one of a
// closed figure keeps it in its text (a text that is no whole number leaves
// it to Pattern).
long double EdgeRotation(const TDrawEntity& e);

// The cache bitmap's place of a screen point (before the back image's
// offsets): the cache does not follow the view's origin or zoom.
struct CacheSpot {
    long double x, y;
};
CacheSpot CacheSpotOf(float sx, float sy, int paintWidth, int paintHeight);
// The same as a pixel.
TPoint CachePoint(float sx, float sy, int paintWidth, int paintHeight);
// The cache pixel of a record's plan point, rounded as the whole view's
// repaint rounds it: a point scaled from another view can fall on the other
// side of a half pixel.
TPoint CachePointOfPlan(long double x, long double y, float groupScale, int paintWidth, int paintHeight);
// The pixel on the cache of a point drawn on the back image (offsets included).
TPoint CachePixelOf(TPoint backPixel, const RenderSurface& s);
// The cache canvas, or nullptr when the drawing has no valid cache bitmap;
// then the cache bitmap no longer shows the drawing (CacheBitmapStale).
TCanvas* CacheToDrawOn(const IncrementalSurface& s);

// The picture passes and the kind blocks that have rules of their own in the
// incremental draw. Until they are built they draw nothing; the entity still
// ends drawn.
void IncrementalBitmapPass(const IncrementalSurface& s);
void IncrementalMetafilePass(const IncrementalSurface& s);
// The closing edge of a closed figure whose edges are in PolyPoints: the
// polygon and its fill. The frame empties the figure afterwards.
void IncrementalFigureFill(const IncrementalSurface& s);
void IncrementalSnapMarks(const IncrementalSurface& s);
void IncrementalCircle(const IncrementalSurface& s);
void IncrementalOleFrame(const IncrementalSurface& s);
void IncrementalArcOrSector(const IncrementalSurface& s);
// What drawing a plain arc on the plan writes into CurEntity, its angles as
// drawn where the pass would paint it, with nothing painted.
void IncrementalArcAngles(const IncrementalSurface& s);
void IncrementalCurve3D(const IncrementalSurface& s);   // circles, arcs and sectors in a 3D view
void IncrementalText(const IncrementalSurface& s);
void IncrementalPoint(const IncrementalSurface& s);
void IncrementalDimension(const IncrementalSurface& s);
// A dimension on a hidden layer keeps the value and the place its draw would
// give it: they are saved with it and read by the exports.
void StoreHiddenDimensionValue(const IncrementalSurface& s);
void IncrementalEllipticalArc(const IncrementalSurface& s);
void IncrementalEllipse(const IncrementalSurface& s);
