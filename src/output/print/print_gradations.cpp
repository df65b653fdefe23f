#include "output/print/print_gradations.h"

#include <cmath>
#include "output/print/print_mapping.h"
#include "output/print/print_pictures.h"
#include "output/print/print_tiles.h"

namespace {

constexpr long double MaxWorkPixels = 64'000'000;

}  // namespace

double PrintGradationAngle(int32_t pattern, const PrintInput& in) {
    return pattern / 100.0 - (PrintTurned(in) ? 90 : 0);
}

QImage PrintGradationPicture(const GradationLook& g, float bw, float bh, PrintScratch& s) {
    int32_t w = 0, h = 0;
    if (!PrintRound(bw, w) || !PrintRound(bh, h) || w <= 0 || h <= 0) return {};
    // A box past the bound is painted smaller and stretched: the bands stay bands.
    long double f = 1;
    while ((long double)w / f * ((long double)h / f) > MaxWorkPixels) f += 1;
    const int pw = std::max(1, int(std::ceil(w / f))), ph = std::max(1, int(std::ceil(h / f)));
    TBitmap picture;
    picture.SetSize(pw, ph);
    TCanvas& c = *picture.Canvas();
    c.CopyMode = SRCCOPY;
    GradationWork work;
    const bool painted = PaintGradation(c, g, double(bw / f), double(bh / f), 0, 0, &work);
    s.GradRGB = work.rgb;
    s.GradStep1 = work.step1;
    s.GradStep2 = work.step2;
    if (!painted) return {};
    return TBitmap(picture).image;
}

void PrintGradationFill(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    const PrintScratch::Box& b = s.OutlineBox;
    if (b.Empty) return;
    GradationLook g = GradationLookOf(e);
    g.angle = PrintGradationAngle(e.Pattern, in);
    g.bandsFromRoundedHalf = true;
    const QImage picture = PrintGradationPicture(g, std::fabs(b.XMax - b.XMin), std::fabs(b.YMax - b.YMin), s);
    if (picture.isNull()) return;
    TCopyMode rop = SRCCOPY;
    if (!GradationCopyMode(e.DrawMode, rop)) rop = SRCCOPY;
    page.CopyMode = rop;
    const TBitmap work(picture);
    // The box holds whole units.
    const TRect dest{int32_t(b.XMin), int32_t(b.YMin), int32_t(b.XMax), int32_t(b.YMax)};
    PrintInsideFigure(s, page, [&] { page.StretchDraw(dest, work); });
}
