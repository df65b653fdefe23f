/*
 * Puts pictures onto the printed page, either pasted on their own or as fills inside figures.
 * PrintPastedPictures walks the slot's lists and takes the items with tile mode 0, while the fill
 * functions first collect items by picture id and then draw each through the clip of a
 * PrintFillPlace. A box is mapped unrounded by PrintPictureBoxOf and rounded just before drawing,
 * and a picture whose box does not fit page coordinates is left out. Copy modes need care: bitmap
 * fills leave theirs on the page, whereas stretched metafiles put the old one back.
 */
#include "output/print/print_pictures.h"

#include <cmath>
#include "output/print/print_mapping.h"
#include "output/print/print_tiles.h"
#include "platform/bitmap_mirror.h"
#include "platform/metafile.h"
#include "render/pictures.h"

namespace {

// Metafile tiles beyond this many on the page are laid as one sheet instead.
constexpr int64_t MaxTiledCells = 1'000'000;

bool live(int32_t step, const PrintInput& in) { return step > 0 && step <= in.DrawingStep; }

// The mask keeps both indexes within 0 to 15. Layer and group must both be shown.
bool pastedShown(const PrintInput& in, uint8_t group, uint8_t layer) {
    return LayerVisible[in.Slot][group & 15][layer & 15] != 0 && GroupVisible[in.Slot][group & 15] != 0;
}

// Fill items ask their layer only.
bool fillShown(const PrintInput& in, uint8_t group, uint8_t layer) {
    return LayerVisible[in.Slot][group & 15][layer & 15] != 0;
}

// On false some sides of out may already be written, so callers drop the rectangle.
bool rounded(const PrintPictureBox& b, TRect& out) {
    return PrintRound(b.l, out.Left) && PrintRound(b.t, out.Top) && PrintRound(b.r, out.Right) &&
           PrintRound(b.b, out.Bottom);
}

TBitmap turnedFor(const PrintInput& in, const TBitmap& picture) {
    return PrintTurned(in) ? QuarterTurnedBitmap(picture) : picture;
}

void inEllipse(const TBitmap& work, const TRect& r, TCanvas& page) {
    PrintInsideEllipse(r, page, [&] {
        const TCopyMode kept = page.CopyMode;
        page.CopyMode = SRCCOPY;
        page.StretchDraw(r, work);
        page.CopyMode = kept;
    });
}

void pastedBitmap(const TBitmapItem& it, const PrintInput& in, const PrintScratch& s, TCanvas& page) {
    TRect r;
    if (!rounded(PrintPictureBoxOf(in, s.K, it.X1, it.Y1, it.X2, it.Y2, it.Group), r)) return;
    const TBitmap work = turnedFor(in, it.Bitmap);
    if (work.Empty()) return;
    // Shape 1 is clipped to the ellipse in the box and shape 2 is drawn with a transparent colour.
    // Other shapes use whatever copy mode the page has at that moment, so the order of items in
    // the list matters.
    switch (it.Shape) {
    case 1: return inEllipse(work, r, page);
    case 2: {
        // Leaves the page ANDing, as the next plain picture finds it.
        TBitmap keyed = work;
        return DrawTransparentBitmap(page, keyed, r);
    }
    default: page.StretchDraw(r, work); return;
    }
}

// A metafile keeps the records' own raster operations; the page's copy mode
// stays for what comes after.
void metafileAt(const TRect& r, const TMetafile& picture, bool turned, TCanvas& page) {
    const TCopyMode kept = page.CopyMode;
    page.CopyMode = SRCCOPY;
    page.StretchDraw(r, picture, turned);
    page.CopyMode = kept;
}

void pastedMetafile(const TMetafileItem& it, const PrintInput& in, const PrintScratch& s, TCanvas& page) {
    if (it.Metafile.Frame().isEmpty()) return;
    const PrintPictureBox b = PrintPictureBoxOf(in, s.K, it.X1, it.Y1, it.X2, it.Y2, it.Group);
    int32_t l = 0, t = 0, w = 0, h = 0;
    // Width and height are rounded by themselves and added to the rounded corner. A box from 10.4
    // to 20.6 has width 10.2, so it runs from 10 to 20, where rounding both sides would give 21.
    if (!PrintRound(b.l, l) || !PrintRound(b.t, t) || !PrintRound(b.r - b.l, w) || !PrintRound(b.b - b.t, h)) return;
    // The sums are made in 64 bits, since two values that each fit a page coordinate can add up to
    // one that does not.
    const int64_t r = int64_t(l) + w, bottom = int64_t(t) + h;
    if (r < INT32_MIN || r > INT32_MAX || bottom < INT32_MIN || bottom > INT32_MAX) return;
    metafileAt(TRect{l, t, int32_t(r), int32_t(bottom)}, it.Metafile, PrintTurned(in), page);
}

// Tiles of a metafile fill: a cell of the picture drawn once into a bitmap
// and repeated from the box's left and top, with the page's copy mode of the moment.
void metafileTiles(const TMetafileItem& it, const PrintFillPlace& at, bool stretched, const PrintInput& in, float K,
                   TCanvas& page) {
    if (it.TileSize <= 0 || it.Metafile.Frame().isEmpty()) return;
    const bool turned = PrintTurned(in);
    // On a turned page the picture's width and height change places, so the cell has the aspect of
    // the turned picture.
    const long double w = turned ? it.Metafile.Height : it.Metafile.Width;
    const long double h = turned ? it.Metafile.Width : it.Metafile.Height;
    if (!(w > 0 && h > 0)) return;
    const long double g = in.GroupScale[size_t(it.Group & 15)];
    // The group's scale divides the drawing's scale. With TileSize 100000, denominator 100, group
    // scale 1 and K = 10 the cell is 1000 / 100 * 10 = 100 units wide; its height follows from the
    // picture's aspect.
    const long double cw = (long double)it.TileSize / 100 / (in.ScaleDenominator / g) * K, ch = h * cw / w;
    int32_t cellW = 0, cellH = 0;
    if (!PrintRound(cw, cellW) || !PrintRound(ch, cellH) || cellW <= 0 || cellH <= 0) return;
    const PrintPictureBox& b = at.box;
    // The cells run from the first corner to the right and down, past the second by a cell.
    const long double top = std::min(b.t, b.b), bottom = std::max(b.t, b.b);
    // One cell is added to the box before dividing and one after. A box 250 wide with cells of 100
    // gives 350 / 100, cut to 3, plus 1 = 4 columns.
    const long double nx = std::trunc(std::fabs(b.r + cw - b.l) / cw) + 1;
    const long double ny = std::trunc(std::fabs(bottom + ch - top) / ch) + 1;
    int32_t x = 0, y = 0;
    // Both counts are at least 1, so a product below 4e18 means that each fits 64 bits. The
    // negated test also refuses a value that is not a number.
    if (!PrintRound(b.l, x) || !PrintRound(top, y) || !(nx * ny < 4e18L)) return;
    const TRect onPage = PrintPageRect(in);
    TBitmap cell;
    cell.SetSize(cellW, cellH);
    cell.Canvas()->StretchDraw(TRect{0, 0, cellW, cellH}, it.Metafile, turned);
    const TBitmap done(cell);
    if (stretched) {
        // The sheet of whole cells squeezed onto the box widened by a cell.
        int32_t r = 0, bt = 0;
        if (!PrintRound(b.r + cw, r) || !PrintRound(bottom + ch, bt) || r <= x || bt <= y) return;
        const PrintSheetSize sheet{int64_t(nx), int64_t(ny), int64_t(nx) * cellW, int64_t(ny) * cellH, cellH};
        const PrintSheetPart part = PrintBuildSheet(done.image, sheet, TRect{x, y, r, bt}, onPage);
        at.clip([&] { PrintLaySheet(part, page); });
        return;
    }
    // Only the cells that reach the page count.
    const int64_t skipX = std::max<int64_t>(0, (int64_t(onPage.Left) - x) / cellW);
    const int64_t skipY = std::max<int64_t>(0, (int64_t(onPage.Top) - y) / cellH);
    // Cells wholly before the page are skipped and those after it are not counted. With x = -250,
    // cells of 100 and a page from 0 to 1000, two are skipped, the first starts at -50, and up to
    // 13 - 2 = 11 columns remain, enough to reach 1050.
    const int64_t columns = std::min<int64_t>(int64_t(nx), (int64_t(onPage.Right) - x) / cellW + 1) - skipX;
    const int64_t rows = std::min<int64_t>(int64_t(ny), (int64_t(onPage.Bottom) - y) / cellH + 1) - skipY;
    if (columns <= 0 || rows <= 0) return;
    const int64_t x0 = x + skipX * cellW, y0 = y + skipY * cellH;
    if (columns * rows > MaxTiledCells) {
        const PrintSheetSize sheet{columns, rows, columns * cellW, rows * cellH, cellH};
        // The far corner is held at the largest 32-bit value, because the sheet can reach beyond
        // it.
        const TRect dest{int32_t(x0), int32_t(y0), int32_t(std::min<int64_t>(x0 + sheet.width, INT32_MAX)),
                         int32_t(std::min<int64_t>(y0 + sheet.height, INT32_MAX))};
        at.clip([&] { PrintLaySheet(PrintBuildSheet(done.image, sheet, dest, onPage), page); });
        return;
    }
    // The finished bitmap is wrapped in a small metafile that records the page's present copy
    // mode, so each repeated tile is laid with that mode.
    TMetafile tile;
    tile.Width = cellW;
    tile.Height = cellH;
    {
        TMetafileCanvas c(tile);
        c.CopyMode = page.CopyMode;
        c.Draw(0, 0, done);
    }
    at.clip([&] { page.DrawTiled(int(x0), int(y0), int(columns), int(rows), tile); });
}

// Collects pointers to the list's own records, not copies, so the list must stay unchanged while
// the result is in use. Without anyLink an item of tile mode 0 is passed over, as it is a pasted
// picture. A null list gives an empty result.
template <class Item> std::vector<const Item*> fillItems(TDList* list, const PrintInput& in, const PrintFillNames& n) {
    std::vector<const Item*> out;
    if (!list) return out;
    for (const Item& it : RecordsOf<Item>(list))
        if (live(it.Step, in) && (it.TileMode != 0 || n.anyLink) && it.PictureId == n.id &&
            (!n.askLayer || fillShown(in, it.Group, it.Layer)))
            out.push_back(&it);
    return out;
}

// The slot is checked before it is used as an index; one outside 1 to BatchSlot gives null, which
// fillItems accepts.
TDList* slotList(const PrintInput& in, const PerDrawing<TDList*>& lists) {
    return in.Slot >= 1 && in.Slot <= BatchSlot ? lists[in.Slot] : nullptr;
}

}  // namespace

bool PrintTurned(const PrintInput& in) { return in.Rotate90 && !in.Is3DView; }

PrintPictureBox PrintPictureBoxOf(const PrintInput& in, float K, float X1, float Y1, float X2, float Y2, int group) {
    const PrintPointF a = PrintMapPoint(in, K, X1, Y1, group), b = PrintMapPoint(in, K, X2, Y2, group);
    // On a turned page the second point gives the top. Points mapped to (10, 80) and (40, 20) make
    // the box left 10, top 20, right 40, bottom 80.
    if (PrintTurned(in)) return {a.x, b.y, b.x, a.y};
    return {a.x, a.y, b.x, b.y};
}

void PrintPastedPictures(const PrintInput& in, const PrintScratch& s, TCanvas& page) {
    if (in.Slot < 1 || in.Slot > BatchSlot) return;
    for (const TBitmapItem& it : RecordsOf<TBitmapItem>(DrawingBitmaps[in.Slot]))
        if (live(it.Step, in) && it.TileMode == 0 && pastedShown(in, it.Group, it.Layer)) pastedBitmap(it, in, s, page);
    for (const TMetafileItem& it : RecordsOf<TMetafileItem>(DrawingMetafiles[in.Slot]))
        if (live(it.Step, in) && it.TileMode == 0 && pastedShown(in, it.Group, it.Layer))
            pastedMetafile(it, in, s, page);
}

void PrintPictureFill(const TDrawEntity& e, const PrintInput& in, const PrintScratch& s, TCanvas& page) {
    if (s.OutlineBox.Empty) return;
    PrintFillPlace at;
    // The clip holds references to s and page, so this place must not be kept after the call.
    at.clip = [&](const std::function<void()>& draw) { PrintInsideFigure(s, page, draw); };
    if (e.BrushStyle == 0) {
        // The figure's box places the picture.
        at.box = {s.OutlineBox.XMin, s.OutlineBox.YMin, s.OutlineBox.XMax, s.OutlineBox.YMax};
        at.rop = PrintBitmapsShowThrough(e.DrawMode) ? SRCAND : SRCCOPY;
        for (const TBitmapItem* it : PrintFillBitmaps(in, {e.FillColour})) PrintBitmapItem(*it, at, in, s.K, page);
        return;
    }
    // Metafile fills are placed by each item's own rectangle, not by the figure's box, and the
    // figure only clips them.
    for (const TMetafileItem* it : PrintFillMetafiles(in, {e.FillColour})) {
        at.box = PrintPictureBoxOf(in, s.K, it->X1, it->Y1, it->X2, it->Y2, it->Group);
        PrintMetafileItem(*it, at, false, in, s.K, page);
    }
}

std::vector<const TBitmapItem*> PrintFillBitmaps(const PrintInput& in, const PrintFillNames& names) {
    return fillItems<TBitmapItem>(slotList(in, DrawingBitmaps), in, names);
}

std::vector<const TMetafileItem*> PrintFillMetafiles(const PrintInput& in, const PrintFillNames& names) {
    // Bitmaps have no such lower bound on the id.
    if (names.id <= 0) return {};
    return fillItems<TMetafileItem>(slotList(in, DrawingMetafiles), in, names);
}

bool PrintBitmapItem(const TBitmapItem& it, const PrintFillPlace& at, const PrintInput& in, float K, TCanvas& page) {
    // True also covers the cases with nothing to draw; false is kept for a picture that is too
    // large.
    if (it.TileMode != 1 && it.TileMode != 2) return true;
    const TBitmap picture = turnedFor(in, it.Bitmap);
    if (picture.Empty()) return true;
    if (it.TileMode == 2)
        return PrintTilesOver(picture.image, it.TileSize, it.Group, at.box, at.tilesPastBox, at.rop, at.limit, at.clip,
                              in, K, page);
    TRect r;
    if (!rounded(PrintOrdered(at.box), r)) return true;
    // Reaching the limit counts: with limit 500 a width of 500 is refused and 499 is drawn. The
    // subtraction is done in 64 bits so that far-apart sides cannot overflow.
    if (at.limit > 0 && (r.Right - int64_t(r.Left) >= at.limit || r.Bottom - int64_t(r.Top) >= at.limit)) return false;
    page.CopyMode = at.rop;
    at.clip([&] { page.StretchDraw(r, picture); });
    return true;
}

void PrintMetafileItem(const TMetafileItem& it, const PrintFillPlace& at, bool tilesStretched, const PrintInput& in,
                       float K, TCanvas& page) {
    // Tiles and stretched pictures part here; tile modes other than 1 and 2 draw nothing.
    if (it.TileMode == 2) return metafileTiles(it, at, tilesStretched, in, K, page);
    if (it.TileMode != 1 || it.Metafile.Frame().isEmpty()) return;
    TRect r;
    if (!rounded(at.box, r)) return;
    at.clip([&] { metafileAt(r, it.Metafile, PrintTurned(in), page); });
}
