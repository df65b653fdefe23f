/*
 * Paints a gradation into a work picture off the page, then stretches that picture onto a page
 * rectangle inside a clip. PrintGradationOnto is the common path: it checks the rounded box, turns
 * the angle, has PrintGradationPicture paint, and draws only if a picture came back.
 * PrintGradationFill feeds it the box that the figure's edges gathered in the scratch, so it has
 * to run before that outline is cleared.
 */
#include "output/print/print_gradations.h"

#include <cmath>
#include "output/print/print_mapping.h"
#include "output/print/print_pictures.h"

namespace {

constexpr long double MaxWorkPixels = 64'000'000;

}  // namespace

double PrintGradationAngle(int kind, double degrees, const PrintInput& in) {
    if (!PrintTurned(in)) return degrees;
    // On a turned page a cone stored at 30 is painted at 120 and any other kind at -60; the result
    // is not wrapped into 0 .. 360.
    return degrees + (kind == gkConical ? 90 : -90);
}

QImage PrintGradationPicture(const GradationLook& g, float bw, float bh, PrintScratch& s) {
    int32_t w = 0, h = 0;
    if (!PrintRound(bw, w) || !PrintRound(bh, h) || w <= 0 || h <= 0) return {};
    // A box past the bound is painted smaller and stretched: the bands stay bands.
    long double f = 1;
    while ((long double)w / f * ((long double)h / f) > MaxWorkPixels) f += 1;
    // A box of 16000 x 9000 is 144 million pixels, so f stops at 2 and the picture is 8000 x 4500.
    const int pw = std::max(1, int(std::ceil(w / f))), ph = std::max(1, int(std::ceil(h / f)));
    TBitmap picture;
    picture.SetSize(pw, ph);
    TCanvas& c = *picture.Canvas();
    c.CopyMode = SRCCOPY;
    GradationWork work;
    GradationLook scaled = g;
    // The ring size is in the box's units and has to shrink with it, or the rings would outgrow
    // the smaller picture.
    scaled.ringDiameter = g.ringDiameter / double(f);
    const bool painted = PaintGradation(c, scaled, double(bw / f), double(bh / f), 0, 0, &work);
    s.GradRGB = work.rgb;
    s.GradStep1 = work.step1;
    s.GradStep2 = work.step2;
    if (!painted) return {};
    return TBitmap(picture).image;
}

void PrintGradationOnto(GradationLook g, const PrintPictureBox& box, float bw, float bh, TCopyMode rop,
                        const PrintClip& clip, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    const PrintPictureBox b = PrintOrdered(box);
    TRect dest;
    // Edges at 10.2 and 10.4 both round to 10, so such a sliver prints nothing and leaves the
    // page's copy mode as it was.
    if (!PrintRound(b.l, dest.Left) || !PrintRound(b.t, dest.Top) || !PrintRound(b.r, dest.Right) ||
        !PrintRound(b.b, dest.Bottom) || dest.Right <= dest.Left || dest.Bottom <= dest.Top)
        return;
    g.angle = PrintGradationAngle(g.kind, g.angle, in);
    const QImage picture = PrintGradationPicture(g, bw, bh, s);
    if (picture.isNull()) return;
    page.CopyMode = rop;
    const TBitmap work(picture);
    clip([&] { page.StretchDraw(dest, work); });
}

TCopyMode PrintGradationCopyMode(uint16_t drawMode) {
    TCopyMode rop = SRCCOPY;
    if (!GradationCopyMode(drawMode, rop)) rop = SRCCOPY;
    return rop;
}

void PrintGradationFill(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    const PrintScratch::Box& b = s.OutlineBox;
    if (b.Empty) return;
    GradationLook g = GradationLookOf(e);
    g.bandsFromRoundedHalf = true;
    PrintGradationOnto(g, {b.XMin, b.YMin, b.XMax, b.YMax}, std::fabs(b.XMax - b.XMin), std::fabs(b.YMax - b.YMin),
                       PrintGradationCopyMode(e.DrawMode),
                       [&](const std::function<void()>& draw) { PrintInsideFigure(s, page, draw); }, in, s, page);
}
