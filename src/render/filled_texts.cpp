// Filled texts: the glyph outlines filled from the text's fill items (a
// picture, a metafile or a gradation) and then stroked.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "render/fills.h"
#include "render/circles.h"
#include "render/gradations.h"
#include "render/texts.h"

namespace {

// A colour value that an item keeps in a float field.
TColor colourOf(long double v) {
    // clamp would let a NaN through, and converting that to an integer is undefined. Finite values
    // are rounded and held in range first, so -3 becomes 0.
    if (!std::isfinite(v)) return 0;
    return TColor(std::clamp<long double>(std::nearbyint(v), 0, 0xFFFFFFFFL));
}

void glyphPath(TCanvas& c, const std::string& text, int x, int y) {
    c.BeginPath();
    // In opaque mode the path would also take in the background box of the text, not just the
    // glyphs.
    c.SetBkMode(TRANSPARENT);
    // TextLogFont must already describe this text when the path is built.
    c.Font.Assign(TextLogFont);
    c.TextOut(x, y, text);
    c.EndPath();
}

// The screen box (no margin) around the four corners of the text's box.
FillRect textExtent(const TDrawEntity& e, int width) {
    const ScreenTransform t(GroupScale[e.Group & 15]);
    const long double a = e.Pattern * DegreesToRadians, ca = std::cos(a), sa = std::sin(a);
    // The pixel width goes back to drawing units for the fourth corner, which is worked out there
    // and then transformed. Anchor (50, 80), width 100 and height 20 give the box 50, 60, 150, 80
    // at angle 0, and 30, -20, 50, 80 at angle 90.
    const long double wW = width * t.scale / Zoom, hW = e.LineType / 10.0L;
    const long double h = hW / t.scale * Zoom;
    const long double ax = t.X(e.X1), ay = t.Y(e.Y1);
    const long double xs[4] = {ax, ax + width * ca, ax - h * sa, t.X(e.X1 + ca * wW - sa * hW)};
    const long double ys[4] = {ay, ay - width * sa, ay - h * ca, t.Y(e.Y1 - sa * wW - ca * hW)};
    return {float(*std::min_element(xs, xs + 4)), float(*std::min_element(ys, ys + 4)),
            float(*std::max_element(xs, xs + 4)), float(*std::max_element(ys, ys + 4))};
}

void setPen(TCanvas& c, TColor colour, int width) {
    c.Pen.Color = colour;
    c.Pen.Width = width;
}

}  // namespace

void DrawFilledText(const RenderSurface& s, int x, int y) {
    const TDrawEntity& e = *CurEntity;
    TCanvas& c = *s.Back;
    // The width is measured with the font the canvas has now, so the caller must have selected the
    // text's font.
    const FillRect extent = textExtent(e, c.TextWidth(e.Text));
    const FillRect area = DrawArea(s);
    if (!Reaches(extent, area)) return;
    // The sign does not matter to the mode: -17 and 17 both give 1. Widening first keeps the
    // absolute value of INT32_MIN from overflowing.
    const int mode = int(std::llabs(int64_t(e.PolyIndex)) % 16);
    // The text's colour doubles as the id of its fill items, so a picked text has to look them up
    // by its saved colour.
    const int32_t id = int32_t(e.Colour == PickColour ? e.SavedColour : e.Colour);
    const int penWidth = e.DrawMode & 15;
    const uint8_t d = CurrentDrawing;

    if (mode == 1) {
        ForEachLiveItem<TBitmapItem>(DrawingBitmaps[d], [&](TBitmapItem& it) {
            if (it.TileMode == 0 || it.PictureId != id) return;
            // A copy, because tiling moves the edges of r to the tile grid and the next item must
            // start from the text's own box.
            FillRect r = extent;
            TBitmap work;
            // X1 holds the outline colour here, not a coordinate. It is set before the picture is
            // tried, so the final stroke uses it even if the picture is refused.
            setPen(c, colourOf(it.X1), penWidth);
            if (BitmapFillPicture(it, r, area, work)) {
                glyphPath(c, e.Text, x, y);
                c.SelectClipPath();
                c.CopyMode = SRCCOPY;
                c.Draw(RoundPixel(r.x1) + OffsetX(), RoundPixel(r.y1) + OffsetY(), work);
                // Without this the clip would also cut the outline stroked at the end.
                c.SelectClipRgn(nullptr);
            }
            if (it.Picked == 2) it.Picked = 0;
        });
    } else if (mode == 2) {
        ForEachLiveItem<TMetafileItem>(DrawingMetafiles[d], [&](TMetafileItem& it) {
            if (it.TileMode == 0 || it.PictureId <= 0 || it.PictureId != id) return;
            FillRect r = extent;
            MetafileFill work;
            setPen(c, colourOf(it.X1), penWidth);
            if (!MetafileFillPicture(it, r, area, work)) return;
            glyphPath(c, e.Text, x, y);
            c.SelectClipPath();
            DrawMetafileAt(c, r, work);
            c.SelectClipRgn(nullptr);
        });
    } else if (mode >= 3 && mode <= 5) {
        ForEachLiveItem<TBitmapItem>(DrawingBitmaps[d], [&](TBitmapItem& it) {
            if (it.PictureId != id) return;
            // The gradation of a closed figure, with the item's colours and always copied.
            TDrawEntity g;
            // Modes 3, 4 and 5 become brush styles 2, 3 and 4, the gradation styles of closed
            // figures.
            g.BrushStyle = uint16_t(mode - 1);
            g.FillColour = int32_t(colourOf(it.X1));
            g.LineType = int32_t(colourOf(it.Y1));
            g.Colour = colourOf(it.X2);
            g.Width = it.Shape;
            g.Pattern = int32_t(std::clamp<long double>(std::nearbyint((long double)it.Y2), INT32_MIN, INT32_MAX));
            g.DrawMode = 0;
            glyphPath(c, e.Text, x, y);
            const TRegion clip = c.PathToRegion();
            DrawGradationFill(s, g, {extent.x1, extent.y1, extent.x2, extent.y2}, clip);
            if (e.Colour == PickColour) setPen(c, PickColour, 2);
            else setPen(c, TColor(it.TileSize), penWidth);
        });
    }
    // Turning a path into a clip or region uses it up, so it is built again. Stroking last puts
    // the whole outline over the fill; with no matching item, the pen stays as the caller left it.
    glyphPath(c, e.Text, x, y);
    c.StrokePath();
}
