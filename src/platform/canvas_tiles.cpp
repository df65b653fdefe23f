// Tiled pictures. Every drawing call of the canvas sets a pixel to a bitwise
// function of what lies beneath (a copy, a raster operation, or nothing), so
// the picture played once onto black and once onto white tells, for each bit
// of each tile pixel, what it makes of a 0 and of a 1 beneath. The tiles are
// then laid pixel by pixel with their pen modes as if played one by one.
#include <algorithm>
#include <cstring>
#include <vector>
#include "platform/canvas.h"
#include "platform/metafile.h"

namespace {

// Tiles narrower than this are laid side by side into one wider tile, so that
// a row is copied in runs rather than pixel by pixel.
constexpr int kRun = 64;

QImage widened(const QImage& tile, int times) {
    if (times == 1) return tile;
    QImage wide(tile.width() * times, tile.height(), tile.format());
    for (int y = 0; y < tile.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(tile.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(wide.scanLine(y));
        for (int k = 0; k < times; ++k) std::copy_n(from, tile.width(), to + k * tile.width());
    }
    return wide;
}

// One run of a row: each pixel keeps the bits the tile lets through and
// takes the tile's own, four pixels at a time.
void layRun(QRgb* d, const QRgb* base, const QRgb* flips, int n) {
    using Quad = uint32_t __attribute__((vector_size(16)));
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        Quad dv, bv, fv;
        std::memcpy(&dv, d + k, sizeof dv);
        std::memcpy(&bv, base + k, sizeof bv);
        std::memcpy(&fv, flips + k, sizeof fv);
        dv = bv ^ (fv & dv);
        std::memcpy(d + k, &dv, sizeof dv);
    }
    for (; k < n; ++k) d[k] = base[k] ^ (flips[k] & d[k]);
}

}  // namespace

void TCanvas::playTile(QImage& onto, const TMetafile& tile) const {
    TCanvas c(&onto);
    c.penPos_ = penPos_;   // a picture that starts with a line starts where this canvas stands
    c.StretchDraw(Rect(0, 0, onto.width(), onto.height()), tile);
}

// Lays the tiles over area (device pixels, inside the tiles' rectangle and
// the image), within the clip.
void TCanvas::layTiles(const QImage& onBlack, const QImage& onWhite, const QRect& tiles, const QRect& area) {
    const int times = (kRun + onBlack.width() - 1) / onBlack.width();
    const QImage base = widened(onBlack, times);
    QImage flips = widened(onWhite, times);   // the bits a 1 beneath keeps: black xor white
    const int w = base.width(), h = base.height();
    // Each tile pixel covers what lies beneath, leaves it, or mixes with it;
    // runEnd tells where the run of its sort ends in its row, so that covered
    // runs are copied and untouched ones only made opaque.
    // A short covered or untouched run costs more as a run of its own than
    // mixed in with its neighbours, which the general rule lays just as right.
    enum : uint8_t { Covered, Untouched, Mixed };
    auto sortOf = [](QRgb b, QRgb f) -> uint8_t {
        return f == 0 ? Covered : (f == 0xFFFFFFu && b == 0xFF000000u) ? Untouched : Mixed;
    };
    constexpr int kShortRun = 16;
    std::vector<int> runEnd(size_t(w) * size_t(h));
    std::vector<uint8_t> sorts(size_t(w) * size_t(h));
    std::vector<uint8_t> row(size_t(w) + 1);
    for (int y = 0; y < h; ++y) {
        const QRgb* b = reinterpret_cast<const QRgb*>(base.constScanLine(y));
        QRgb* f = reinterpret_cast<QRgb*>(flips.scanLine(y));
        for (int x = 0; x < w; ++x) {
            f[x] = (f[x] ^ b[x]) & 0xFFFFFFu;
            row[x] = sortOf(b[x], f[x]);
        }
        for (int x = 0; x < w;) {
            int e = x + 1;
            while (e < w && row[e] == row[x]) ++e;
            if (e - x < kShortRun) std::fill(row.begin() + x, row.begin() + e, uint8_t(Mixed));
            x = e;
        }
        std::copy_n(row.begin(), w, sorts.begin() + ptrdiff_t(y) * w);
        int* ends = runEnd.data() + size_t(y) * size_t(w);
        ends[w - 1] = w;
        for (int x = w - 2; x >= 0; --x) ends[x] = row[x] == row[x + 1] ? ends[x + 1] : x + 1;
    }
    for (const QRect& rc : deviceClip(area)) {
        for (int y = rc.top(); y <= rc.bottom(); ++y) {
            const int v = (y - tiles.top()) % h;
            const QRgb* b = reinterpret_cast<const QRgb*>(base.constScanLine(v));
            const QRgb* f = reinterpret_cast<const QRgb*>(flips.constScanLine(v));
            const int* ends = runEnd.data() + size_t(v) * size_t(w);
            const uint8_t* sort = sorts.data() + size_t(v) * size_t(w);
            QRgb* d = reinterpret_cast<QRgb*>(target_.scanLine(y));
            int u = (rc.left() - tiles.left()) % w;
            for (int x = rc.left(); x <= rc.right();) {
                const int n = std::min(ends[u] - u, rc.right() + 1 - x);
                switch (sort[u]) {
                case Covered: std::copy_n(b + u, n, d + x); break;
                case Untouched: for (int k = 0; k < n; ++k) d[x + k] |= 0xFF000000u; break;
                default: layRun(d + x, b + u, f + u, n);
                }
                x += n;
                u = ends[u] == w ? 0 : u + n;
            }
        }
    }
}

void TCanvas::DrawTiled(int x, int y, int columns, int rows, const TMetafile& tile) {
    const int w = tile.Width, h = tile.Height;
    if (columns <= 0 || rows <= 0 || w <= 0 || h <= 0) return;
    if (rec_) {
        TMetafile tiles;
        tiles.Width = w * columns;
        tiles.Height = h * rows;
        {
            TMetafileCanvas mc(tiles);
            for (int i = 0; i < columns; ++i)
                for (int j = 0; j < rows; ++j) mc.Draw(i * w, j * h, tile);
        }
        StretchDraw(Rect(x, y, x + tiles.Width, y + tiles.Height), tiles);
        return;
    }
    // Through a transform tiles need not meet on whole pixels: one by one.
    if (xformed_) {
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j) Draw(x + i * w, y + j * h, tile);
        return;
    }
    if (!begin()) return;
    const int64_t right = int64_t(x) + int64_t(w) * columns, bottom = int64_t(y) + int64_t(h) * rows;
    const QRect all(QPoint(x, y), QPoint(int(std::min<int64_t>(right, INT32_MAX)) - 1,
                                         int(std::min<int64_t>(bottom, INT32_MAX)) - 1));
    QRect area = all & target_.rect();
    if (hasClip_) area &= clip_.boundingRect();
    if (area.isEmpty()) return;
    // A tile larger than what it covers is cheaper played where it shows.
    if (int64_t(w) * h > int64_t(area.width()) * area.height()) {
        for (int i = (area.left() - x) / w; i <= (area.right() - x) / w; ++i)
            for (int j = (area.top() - y) / h; j <= (area.bottom() - y) / h; ++j) Draw(x + i * w, y + j * h, tile);
        return;
    }
    QImage onBlack(w, h, QImage::Format_RGB32), onWhite(w, h, QImage::Format_RGB32);
    onBlack.fill(0xFF000000u);
    onWhite.fill(0xFFFFFFFFu);
    playTile(onBlack, tile);
    playTile(onWhite, tile);
    layTiles(onBlack, onWhite, all, area);
    changed();
}
