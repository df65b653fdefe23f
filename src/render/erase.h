// The erase of marked entities: what an edit, undo or redo takes away is
// painted over in the background colour on the back image and in the cache
// bitmap, and what an erased fill covered is drawn again.
#pragma once
#include <span>
#include <vector>
#include "state/toolstate.h"
#include "render/damage.h"
#include "render/incremental.h"

class DrawingWindowBase;

// The pick colour of the stretch command.
inline constexpr TColor StretchPickColour = 0xFF0080;
// Shown picked, as a whole or by the stretch: its own colour is the saved one.
inline bool InPickColour(const TDrawEntity& e) { return e.Colour == PickColour || e.Colour == StretchPickColour; }

// ImageErase without the window: covers picked or undone pasted bitmaps,
// paints over the marked entities and keeps their boxes for the repair,
// and moves their marks on.
void EraseMarked(const IncrementalSurface& s);
// EraseMarked over just these records of the current drawing, for a command
// that has them in hand and need not walk the whole drawing again.
void EraseRecords(const IncrementalSurface& s, std::span<TDrawEntity* const> records);
// EraseMarked where e alone is marked and the pixels under it were kept
// when it was drawn (render/damage.h): they are put back, no repair owed.
// False, and nothing done, where they cannot be.
bool EraseByPuttingBack(const IncrementalSurface& s, TDrawEntity& e);
// Whether EraseMarked would paint over e, for a command that gathers the
// records for EraseRecords on a walk of its own: picked, marked for erase
// or picked for a stretch, and live. Inline: such a walk asks it of every record.
inline bool MarkedForErase(const TDrawEntity& e) {
    const bool picked = e.Step <= DrawingStep[CurrentDrawing] && e.Colour == PickColour;
    const bool stretchPicked = e.Colour == StretchPickColour && EditCommand == ecStretch;
    return (picked || e.DrawState == -2 || stretchPicked) && e.Step > 0;
}
// The box of a record whose look on the screen goes (render/damage.h), on a
// window's back image.
void RecordEntityDamage(DrawingWindowBase& w, const TDrawEntity& e);
void RecordScreenDamage(DrawingWindowBase& w, const TRect& paintBoxPixels);
// RecordChainStepsAt (render/damage.h) on a window's back image.
void RecordChainStepsAt(DrawingWindowBase& w, const TDrawEntity& e);
// A change of a record's ends: a chain's piece is drawn from its start to
// the next one's, so the steps to and from it go and come with it.
template <class Change>
void ReshapeChainPiece(DrawingWindowBase& w, TDrawEntity& e, Change&& change) {
    RecordChainStepsAt(w, e);
    change();
    RecordChainStepsAt(w, e);
}
// EraseByPuttingBack on a window's back image; the paint box takes it anew.
bool ImageEraseByPuttingBack(DrawingWindowBase& w, TDrawEntity& e);
// EraseRecords on a window's back image and cache.
void ImageEraseRecords(DrawingWindowBase& w, std::span<TDrawEntity* const> records);
// After an erase: the view drawn again inside what the erasers painted
// over (render/damage.h), or in full when that is most of it. Every step
// that erases ends with it; the incremental draw runs it too.
void RepairDamage(DrawingWindowBase& w);

// CurvePoints (360 points, offsets included) as a polyline or polygon on the
// screen and at the cache's points on the cache (when it has one).
void CurveOnScreenAndCache(const IncrementalSurface& s, bool closed);
// A segment between two screen points on the screen and, when given, the cache.
void LineOnScreenAndCache(const IncrementalSurface& s, TCanvas* cache, float x1, float y1, float x2, float y2);
// A line as the incremental draw puts it, with the painter's style and the
// canvases' pens as they are set.
void StyledLineOnScreenAndCache(const IncrementalSurface& s, const TDrawEntity& e);
// The plan outline of an elliptical arc (its end angle raised above the
// start, kept) or of an ellipse in CurvePoints, one point a degree.
void EllipticalArcIntoCurve(TDrawEntity& e);
void EllipseIntoCurve(const TDrawEntity& e);
// The plan outline of a circle (kind 2 or 32) in CurvePoints, one point a degree.
void CircleIntoCurve(const TDrawEntity& e);

// Font, place and cache copy of a text's glyphs, shared by the incremental
// draw and the erase so that a text is erased where and as it was drawn.
// The cache font of e from the screen font lf; false when it has no height.
bool CacheTextFont(const TDrawEntity& e, TLogFont& lf);
// Where the glyphs of e (anchored at EntScreen's first point) go on the cache.
TPoint CacheTextPlace(const TDrawEntity& e, const RenderSurface& s);
// A dimension value on the cache: the cache font made from lf, the value at
// the cache's places of the screen points; w is the width on the screen.
void CacheDimensionValue(TCanvas& cache, const TDrawEntity& e, const RenderSurface& s, TLogFont lf, int angle,
                         long double w, const std::string& value);
