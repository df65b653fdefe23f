#include "output/print/print_filled.h"

#include <algorithm>
#include <cmath>
#include "output/print/print_ellipses.h"
#include "output/print/print_gradations.h"
#include "output/print/print_mapping.h"
#include "output/print/print_pictures.h"

namespace {

// The circle inscribed in a rectangle whose corners come in any order.
bool insideCircleOf(const PrintPictureBox& box, TCanvas& page, PrintClip& clip) {
    const PrintPictureBox b = PrintOrdered(box);
    TRect r;
    if (!PrintRound(b.l, r.Left) || !PrintRound(b.t, r.Top) || !PrintRound(b.r, r.Right) || !PrintRound(b.b, r.Bottom))
        return false;
    clip = [r, &page](const std::function<void()>& draw) { PrintInsideEllipse(r, page, draw); };
    return true;
}

TCopyMode bitmapCopyMode(const TDrawEntity& e) { return PrintBitmapsShowThrough(e.DrawMode) ? SRCAND : SRCCOPY; }

// The items a circle or ellipse names, each placed by its own rectangle:
// metafile tiles at their own size from its corner for a circle, squeezed
// onto the rectangle widened by a cell for an ellipse. An item whose clip
// has no place on the page is left out.
template <class ClipOf>
void pictures(const TDrawEntity& e, const PrintInput& in, const PrintScratch& s, TCanvas& page, bool circle,
              ClipOf clipOf) {
    PrintFillPlace at;
    at.tilesPastBox = false;
    at.rop = bitmapCopyMode(e);
    if (e.BrushStyle == 0) {
        for (const TBitmapItem* it : PrintFillBitmaps(in, {e.FillColour})) {
            at.box = PrintPictureBoxOf(in, s.K, it->X1, it->Y1, it->X2, it->Y2, it->Group);
            if (clipOf(at.box, at.clip)) PrintBitmapItem(*it, at, in, s.K, page);
        }
        return;
    }
    for (const TMetafileItem* it : PrintFillMetafiles(in, {e.FillColour})) {
        PrintPictureBox b = PrintPictureBoxOf(in, s.K, it->X1, it->Y1, it->X2, it->Y2, it->Group);
        // Upright, top above bottom.
        if (circle) b = {b.l, std::min(b.t, b.b), b.r, std::max(b.t, b.b)};
        at.box = b;
        if (clipOf(at.box, at.clip)) PrintMetafileItem(*it, at, !circle, in, s.K, page);
    }
}

}  // namespace

void PrintFilledCircle(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    auto clipOf = [&](const PrintPictureBox& b, PrintClip& clip) { return insideCircleOf(b, page, clip); };
    if (e.BrushStyle <= 1) return pictures(e, in, s, page, true, clipOf);
    if (e.BrushStyle > 4) return;
    // The circle's own box; the square picture is as wide as it.
    const PrintPictureBox R = PrintPictureBoxOf(in, s.K, e.X1, e.Y1, e.X2, e.Y2, e.Group);
    PrintClip clip;
    if (!clipOf(R, clip)) return;
    GradationLook g = GradationLookOf(e);
    g.bandsFromRoundedHalf = true;
    g.disc = true;
    const float D = float(std::fabs(R.r - R.l));
    PrintGradationOnto(g, R, D, D, PrintGradationCopyMode(e.DrawMode), clip, in, s, page);
}

void PrintFilledEllipse(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    if (e.BrushStyle > 4) return;
    PrintEllipseOutline(e, in, s);
    const PrintClip outline = [&](const std::function<void()>& draw) {
        PrintInsidePolygon(s.EllipsePoints2.data(), 360, page, draw);
    };
    auto clipOf = [&](const PrintPictureBox&, PrintClip& clip) {
        clip = outline;
        return true;
    };
    if (e.BrushStyle <= 1) return pictures(e, in, s, page, false, clipOf);
    const PrintPictureBox box = PrintEllipseBox(e, in, s.K);
    GradationLook g = GradationLookOf(e);
    g.bandsFromRoundedHalf = true;
    // Rings reach the larger radius, whatever the ellipse's turn.
    const long double radius = std::fabs(std::fabs(e.Y2) > 1 ? (long double)e.X2 * e.Y2 : (long double)e.X2);
    g.ringDiameter = double(2 * radius * in.GroupScale[size_t(e.Group & 15)] / in.ScaleDenominator * s.K);
    PrintGradationOnto(g, box, float(std::fabs(box.r - box.l)), float(std::fabs(box.b - box.t)),
                       PrintGradationCopyMode(e.DrawMode), outline, in, s, page);
}
