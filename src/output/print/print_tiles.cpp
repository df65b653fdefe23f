/*
 * Repeats a small picture over a box and lays only the part that meets the page. A cell size goes
 * to PrintSheetOver, which counts the cells and sizes the sheet; PrintBuildSheet samples the
 * visible part, and PrintLaySheet copies it under a clip. PrintPatternFill lays its square cells
 * unstretched, while PrintTilesOver stretches the sheet onto the box. A sheet or part left empty
 * means there is nothing to draw, and the later steps accept it as such.
 */
#include "output/print/print_tiles.h"

#include <algorithm>
#include <cmath>
#include "output/print/print_brushes.h"
#include "output/print/print_mapping.h"

namespace {

// In the 32-bit format used below this is at most 256 million bytes.
constexpr int64_t MaxSheetPixels = 64'000'000;

// NaN, infinite and huge values become 0, which PrintBuildSheet rejects as an empty sheet.
int64_t roundWide(long double v) { return std::isfinite(v) && std::fabs(v) < 4e18L ? int64_t(std::llrint(v)) : 0; }

// The smallest whole divisor that brings w x h down to the limit.
int64_t fractionFor(int64_t w, int64_t h) {
    // The truncated root starts at or below the answer, and the loop steps up when rounding the
    // sides up still exceeds the limit. For 16000 x 16000 the ratio is 4, so f starts at 2 and
    // 8000 x 8000 just fits.
    int64_t f = std::max<int64_t>(1, int64_t(std::sqrt((long double)w * h / MaxSheetPixels)));
    while (((w + f - 1) / f) * ((h + f - 1) / f) > MaxSheetPixels) ++f;
    return f;
}

}  // namespace

// The copy stretches the picture to part.at, which is larger than the picture when the sheet was
// built at a fraction.
void PrintLaySheet(const PrintSheetPart& part, TCanvas& page) {
    if (part.picture.isNull()) return;
    const TBitmap picture(part.picture);
    page.CopyRect(part.at, picture, TRect{0, 0, picture.Width(), picture.Height()});
}

// Ten units per millimetre: 210 x 297 gives 2100 x 2970. The full integer range returned otherwise
// leaves the destination uncut in PrintBuildSheet.
TRect PrintPageRect(const PrintInput& in) {
    int32_t w = 0, h = 0;
    if (!PrintRound((long double)in.PrintPaperWidth * 10, w) || !PrintRound((long double)in.PrintPaperHeight * 10, h) ||
        w <= 0 || h <= 0)
        return TRect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    return TRect{0, 0, w, h};
}

bool PrintBitmapsShowThrough(uint16_t drawMode) {
    return drawMode == 2 || drawMode == 4 || drawMode == 5 || drawMode == 7;
}

// The extra cell goes into the extent before counting: a box 100 wide with cells of 30 gives
// Trunc(130 / 30) + 1 = 5 cells.
PrintSheetSize PrintSheetCells(float cw, float ch, const PrintScratch::Box& box) {
    return PrintSheetOver(cw, ch, (long double)box.XMax + cw - box.XMin, (long double)box.YMax + ch - box.YMin);
}

PrintSheetSize PrintSheetOver(float cw, float ch, long double across, long double down) {
    PrintSheetSize s;
    // Written as a negated test so that NaN fails it too; the all-zero result tells callers to
    // draw nothing.
    if (!(cw > 0 && ch > 0) || !std::isfinite(cw) || !std::isfinite(ch)) return s;
    // An exact multiple still gets one cell more: 90 over 30 gives 4. The bound on the next line
    // keeps the conversion to int64_t defined.
    const long double nx = std::trunc(across / cw) + 1, ny = std::trunc(down / ch) + 1;
    if (!(nx >= 1 && ny >= 1 && nx < 4e15L && ny < 4e15L)) return s;
    s.nx = int64_t(nx);
    s.ny = int64_t(ny);
    // The whole extent is rounded, but row rounds a single strip. Five cells of 30.4 give 152
    // pixels, while five strips of 30 fill 150 and leave two white rows.
    s.width = roundWide(nx * cw);
    s.height = roundWide(ny * ch);
    s.row = roundWide(ch);
    return s;
}

PrintSheetPart PrintBuildSheet(const QImage& source, const PrintSheetSize& sheet, const TRect& dest,
                               const TRect& page) {
    PrintSheetPart out;
    const int w = source.width(), h = source.height();
    const int64_t dw = int64_t(dest.Right) - dest.Left, dh = int64_t(dest.Bottom) - dest.Top;
    if (w <= 0 || h <= 0 || sheet.width <= 0 || sheet.height <= 0 || sheet.row <= 0 || dw <= 0 || dh <= 0) return out;
    // Only the part on the page is built: what lies beyond it never shows.
    const int64_t left = std::max<int64_t>(dest.Left, page.Left), top = std::max<int64_t>(dest.Top, page.Top);
    const int64_t right = std::min<int64_t>(dest.Right, page.Right), bottom = std::min<int64_t>(dest.Bottom, page.Bottom);
    if (left >= right || top >= bottom) return out;
    // f page units share one built pixel, and the sides round up so that the last units are
    // covered.
    const int64_t f = fractionFor(right - left, bottom - top);
    const int pw = int((right - left + f - 1) / f), ph = int((bottom - top + f - 1) / f);
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    // The sheet's pixel under a page unit, then the source pixel of that sheet
    // pixel: nx copies side by side stretched to the sheet's width, strips of
    // Round(ch) rows stacked; rows below the last strip stay white.
    std::vector<int> xs(size_t(pw), -1);
    // The product needs 128 bits on large sheets. With width 150, 5 copies and a source 32 wide, X
    // = 45 gives 48, and modulo 32 that is column 16, the middle of the second copy. An entry left
    // at -1 prints white.
    for (int i = 0; i < pw; ++i) {
        const int64_t X = ((left - dest.Left) + int64_t(i) * f) * sheet.width / dw;
        if (X < sheet.width) xs[size_t(i)] = int((__int128(X) * sheet.nx * w / sheet.width) % w);
    }
    QImage picture(pw, ph, QImage::Format_RGB32);
    const QRgb white = 0xFFFFFFFFu;
    // Rows of one source row are alike: the first is built, the others copied.
    std::vector<const QRgb*> built(size_t(h), nullptr);
    for (int j = 0; j < ph; ++j) {
        QRgb* to = reinterpret_cast<QRgb*>(picture.scanLine(j));
        const int64_t Y = ((top - dest.Top) + int64_t(j) * f) * sheet.height / dh;
        if (Y >= sheet.height || Y / sheet.row >= sheet.ny) {
            std::fill(to, to + pw, white);
            continue;
        }
        const size_t sy = size_t((Y % sheet.row) * h / sheet.row);
        // These pointers lead into picture's own rows, so picture must not be shared before the
        // loop ends: scanLine would then detach it and leave them on the old buffer.
        if (built[sy]) {
            std::copy(built[sy], built[sy] + pw, to);
            continue;
        }
        const QRgb* from = reinterpret_cast<const QRgb*>(src.constScanLine(int(sy)));
        for (int i = 0; i < pw; ++i) to[i] = xs[size_t(i)] >= 0 ? from[xs[size_t(i)]] : white;
        built[sy] = to;
    }
    out.picture = std::move(picture);
    // The rectangle is a whole multiple of f and can pass the part's edge by up to f - 1 units:
    // 101 units at f = 2 make 51 pixels covering 102.
    out.at = TRect{int32_t(left), int32_t(top), int32_t(left + int64_t(pw) * f), int32_t(top + int64_t(ph) * f)};
    return out;
}

// The cell grows in steps: x below 0.5 gives 8, below 1 gives 16, and from there 32 times the
// rounded x. K 48 at scale 1 gives x = 3 and a cell of 96.
int32_t PrintPatternCell(float K, float bitmapPatternScale) {
    const float x = K / 16 * bitmapPatternScale;
    if (x < 0.5f) return 8;
    if (x < 1) return 16;
    int32_t r = 0;
    return PrintRound(x, r) ? 32 * r : 8;
}

void PrintPatternFill(const TDrawEntity& e, const PrintInput& in, const PrintScratch& s, TCanvas& page) {
    if (s.Tile.Empty()) return;
    const float c = float(PrintPatternCell(s.K, in.BitmapPatternScale));
    const PrintSheetSize sheet = PrintSheetCells(c, c, s.OutlineBox);
    int32_t x0 = 0, y0 = 0;
    if (!PrintRound(s.OutlineBox.XMin, x0) || !PrintRound(s.OutlineBox.YMin, y0)) return;
    // Unstretched: the sheet's pixels are printer units.
    const TRect dest{x0, y0, int32_t(std::min<int64_t>(x0 + sheet.width, INT32_MAX)),
                     int32_t(std::min<int64_t>(y0 + sheet.height, INT32_MAX))};
    const QImage tile = s.Tile.image.copy(0, 0, PrintTileSize, PrintTileSize);
    const PrintSheetPart part = PrintBuildSheet(tile, sheet, dest, PrintPageRect(in));
    // The page's copy mode is put back afterwards, unlike in PrintTilesOver. Under SRCAND white
    // tile pixels leave the page as it is.
    const TCopyMode kept = page.CopyMode;
    page.CopyMode = PrintBitmapsShowThrough(e.DrawMode) ? SRCAND : SRCCOPY;
    PrintInsideFigure(s, page, [&] { PrintLaySheet(part, page); });
    page.CopyMode = kept;
}

PrintPictureBox PrintOrdered(const PrintPictureBox& b) {
    return {std::min(b.l, b.r), std::min(b.t, b.b), std::max(b.l, b.r), std::max(b.t, b.b)};
}

// True does not mean that something was drawn; false comes from the limit test alone, so a caller
// can warn on it.
bool PrintTilesOver(const QImage& picture, int32_t tileSize, int group, const PrintPictureBox& box, bool pastBox,
                    TCopyMode rop, float limit, const PrintClip& clip, const PrintInput& in, float K, TCanvas& page) {
    // A tile of no size would need cells without end.
    if (picture.isNull() || picture.width() <= 0 || tileSize <= 0) return true;
    const long double g = in.GroupScale[size_t(group & 15)];
    // A tileSize of 50000 is 500 world millimetres; at scale 100, group scale 1 and K 10 the cell
    // is 50 units wide.
    const float cw = float((long double)tileSize / 100 / (in.ScaleDenominator / g) * K);
    const float ch = float((long double)picture.height() * cw / picture.width());
    const PrintPictureBox b = PrintOrdered(box);
    const long double right = b.r + (pastBox ? cw : 0), bottom = b.b + (pastBox ? ch : 0);
    const PrintSheetSize sheet = PrintSheetOver(cw, ch, right - b.l, bottom - b.t);
    if (sheet.nx <= 0) return true;
    // The limit is tested on whole cells, not on the box. With limit 2000 and cells of 300, a box
    // of 1700 takes 6 cells (1800) and passes, while 1900 takes 7 (2100) and is refused.
    if (limit > 0 && (sheet.nx * (long double)cw >= limit || sheet.ny * (long double)ch >= limit)) return false;
    int32_t l = 0, t = 0, r = 0, bt = 0;
    if (!PrintRound(b.l, l) || !PrintRound(b.t, t) || !PrintRound(right, r) || !PrintRound(bottom, bt)) return true;
    // The sheet is squeezed onto the box, so those 1800 units of cells land on 1700.
    const PrintSheetPart part = PrintBuildSheet(picture, sheet, TRect{l, t, r, bt}, PrintPageRect(in));
    page.CopyMode = rop;
    clip([&] { PrintLaySheet(part, page); });
    return true;
}
