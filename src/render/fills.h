// Picture fills: the bitmap or metafile of a fill item, stretched over a
// pixel rectangle or tiled at a fixed size, built for one fill and drawn
// through a clip. Closed figures, filled circles and ellipses and filled
// texts share them.
#pragma once
#include <cstdint>
#include <span>
#include "platform/metafile.h"
#include "render/renderstate.h"
#include "store/entities.h"

inline constexpr const char* BitmapTooLargeMessage = "拡大率が大きくてビットマップが表示できません。";
// Work bitmaps of a fill stay below this many pixels a side.
inline constexpr float FillBitmapLimit = 2000;

// Pixel rectangle without the back-image margin.
struct FillRect {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The back image's area in pixels without margin: -offX .. 2 W - offX.
FillRect DrawArea(const RenderSurface& s);
// The rectangle reaches the area (touching counts).
bool Reaches(const FillRect& r, const FillRect& area);
// An item's world rectangle on the screen with the scale of its group.
FillRect ItemScreenRect(float x1, float y1, float x2, float y2, uint8_t group);

// The warning of a work bitmap that would be too large.
void ShowBitmapTooLarge();

// The picture of a bitmap item (TileMode 1 stretched over r, 2 tiled; a
// tiled r is trimmed to `area` by whole tiles and extended by one tile).
// False, after the warning, when the work bitmap would be too large, and
// false for an item without a picture. Unlimited, no size is refused: a
// stretched picture is made only where r meets the area, and r becomes that part.
bool BitmapFillPicture(const TBitmapItem& it, FillRect& r, const FillRect& area, TBitmap& out, bool unlimited = false);
// A metafile fill: the item's picture at its size, in columns x rows tiles.
struct MetafileFill {
    const TMetafile* picture = nullptr;
    int columns = 1, rows = 1;
};
// The picture of a metafile item: the item's own metafile sized to r, or
// sized to a tile with the count of tiles (r trimmed and extended as for
// bitmaps). The item's metafile keeps the size given to it. False for an
// item without a picture.
bool MetafileFillPicture(TMetafileItem& it, FillRect& r, const FillRect& area, MetafileFill& out);
// Draws a metafile fill with its top-left corner at the rounded corner of r,
// margin added.
void DrawMetafileAt(TCanvas& c, const FillRect& r, const MetafileFill& fill);

// Copy mode of a bitmap fill by the transparency code.
TCopyMode FillCopyMode(uint16_t drawMode);
// The live fill items of the current drawing.
template <class Item, class F>
void ForEachLiveItem(TDList* list, F&& f) {
    for (Item& it : RecordsOf<Item>(list))
        if (EntityLive(it.Step, uint8_t(CurrentDrawing))) f(it);
}
// The group and layer are shown in the current drawing.
inline bool ItemShown(uint8_t group, uint8_t layer) {
    const uint8_t d = CurrentDrawing;
    return LayerVisible[d][group & 15][layer & 15] && GroupVisible[d][group & 15];
}

// The gradation (BrushStyle 2 parallel, 3 circular, 4 conical) of a filled
// circle or ellipse e; outline is the ellipse's clip (unused for circles).
// Painted only where the shape meets the back image.
// copyMode, when given, replaces the copy mode of the transparency code.
// evenDiameter: the circular gradation of an ellipse takes a whole even diameter.
void FillRoundGradation(const RenderSurface& s, const TDrawEntity& e, const TRegion& outline,
                        const TCopyMode* copyMode = nullptr, bool evenDiameter = false);
// An edge of a face filled with pictures, bitmaps (brush style 0) or
// metafiles (1), which the draw places on the face.
inline bool PictureFaceEdge(const TDrawEntity& e) {
    return e.PolyIndex != 0 && e.Kind >= ekFilledEdge && e.BrushStyle <= 1;
}
// An edit that changed edges of picture-filled figures takes their pictures
// along at once, as a repaint of the view does, whether their layer is shown
// or not: a hidden face's pictures keep no stale box for a save, and showing
// the face again changes nothing.
void PlaceEditedFigurePictures(std::span<TDrawEntity* const> edges);
// The fills as the incremental draw makes them: the picture items of a
// figure kept against the back image, and no work bitmap refused for its size.
void FillClosedFigureUnlimited(const RenderSurface& s);
void FillRoundShapeUnlimited(const RenderSurface& s);
