#include "output/print/print_textfills.h"

#include <algorithm>
#include <cmath>
#include "output/print/print_gradations.h"
#include "output/print/print_mapping.h"
#include "output/print/print_pictures.h"
#include "render/fills.h"
#include "render/renderstate.h"

namespace {

// Pictures this many units wide or high are refused, with a warning.
constexpr float TextPictureLimit = 2000;

// A colour value that an item keeps in a float field.
TColor colourOf(long double v) {
    if (!std::isfinite(v)) return 0;
    return TColor(std::clamp<long double>(std::nearbyint(v), 0, 0xFFFFFFFFL));
}

void setPen(TCanvas& page, TColor colour, int width) {
    page.Pen.Color = colour;
    page.Pen.Width = width;
}

}  // namespace

void PrintTextFill(const TDrawEntity& e, int mode, const std::function<void()>& glyphs, const PrintInput& in,
                   PrintScratch& s, TCanvas& page) {
    const PrintTextBox& t = s.TextBox;
    const PrintPictureBox box{t.Left, t.Top, t.Right, t.Bottom};
    const bool selected = e.Colour == PickColour;
    const int32_t id = int32_t(selected ? e.SavedColour : e.Colour);
    const int outlineWidth = e.DrawMode & 15;
    // The glyphs as the clip, laid anew for each item; a picture that draws sets the pen first.
    auto insideGlyphs = [&](TColor pen, bool setsPen = true) -> PrintClip {
        return [&, pen, setsPen](const std::function<void()>& draw) {
            if (setsPen) setPen(page, pen, outlineWidth);
            glyphs();
            page.SelectClipPath();
            draw();
            page.SelectClipRgn(nullptr);
        };
    };
    PrintFillPlace at;
    at.box = box;
    if (mode == 1) {
        at.limit = TextPictureLimit;
        for (const TBitmapItem* it : PrintFillBitmaps(in, {id, false})) {
            at.clip = insideGlyphs(colourOf(it->X1));
            if (!PrintBitmapItem(*it, at, in, s.K, page)) ShowBitmapTooLarge();
        }
        return;
    }
    if (mode == 2) {
        for (const TMetafileItem* it : PrintFillMetafiles(in, {id, false})) {
            TRect r;
            if (it->TileMode == 2) {
                at.clip = insideGlyphs(colourOf(it->X1));
            } else if (PrintRound(t.Left, r.Left) && PrintRound(t.Top, r.Top) && PrintRound(t.Right, r.Right) &&
                       PrintRound(t.Bottom, r.Bottom)) {
                // A stretched metafile keeps to the ellipse in the box, not to the glyphs, and leaves the pen.
                at.clip = [r, &page](const std::function<void()>& draw) { PrintInsideEllipse(r, page, draw); };
            } else {
                continue;
            }
            PrintMetafileItem(*it, at, false, in, s.K, page);
        }
        return;
    }
    if (mode < 3 || mode > 5) return;
    for (const TBitmapItem* it : PrintFillBitmaps(in, {id, false, true})) {
        GradationLook g;
        g.kind = mode - 3;
        g.start = colourOf(it->X1);
        g.middle = colourOf(it->Y1);
        g.end = colourOf(it->X2);
        g.position = it->Shape;
        g.angle = it->Y2 / 100.0;
        PrintGradationOnto(g, box, float(std::fabs(t.Right - t.Left)), float(std::fabs(t.Bottom - t.Top)), SRCCOPY,
                           insideGlyphs(0, false), in, s, page);
        if (selected) setPen(page, PickColour, 2);
        else setPen(page, TColor(it->TileSize), outlineWidth);
    }
}
