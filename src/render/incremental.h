// The incremental draw: the entities and pictures marked new, drawn over what
// the window shows and a second time into the drawing's cache bitmap, so that
// a drawing step costs its own entities, not the whole drawing.
#pragma once
#include "render/renderstate.h"

// What the incremental draw draws on.
struct IncrementalSurface {
    RenderSurface Screen;          // the back image's canvas, the window's painter, image1's size
    TCanvas* PaintBox = nullptr;   // image1's own canvas
    TCanvas* Cache = nullptr;      // the cache bitmap's canvas; nullptr without a valid cache bitmap
};

// ImageDraw2 without the window: the passes over the current drawing.
void IncrementalDraw(const IncrementalSurface& s);

// The per-entity steps of the entity pass, on CurEntity: its screen position
// (false when it has none), then pen, brush and painter, copied to the cache.
bool IncrementalEntityScreen();
void SetUpIncrementalAttributes(const IncrementalSurface& s);
// The outline block: lines, chains and closed-figure edges.
void DrawIncrementalOutline(const IncrementalSurface& s);

// The cache bitmap's pixel of a screen point (before the back image's
// offsets): the cache does not follow the view's origin or zoom.
TPoint CachePoint(float sx, float sy, int paintWidth, int paintHeight);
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
void IncrementalCurve3D(const IncrementalSurface& s);   // circles, arcs and sectors in a 3D view
void IncrementalText(const IncrementalSurface& s);
void IncrementalPoint(const IncrementalSurface& s);
void IncrementalDimension(const IncrementalSurface& s);
void IncrementalEllipticalArc(const IncrementalSurface& s);
void IncrementalEllipse(const IncrementalSurface& s);
