// The area-averaging reduction on 32-bit rows: every sum in whole numbers,
// so each pixel is the exact average of what it covers.
#include "platform/area_average.h"
#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

// The source pixels one output pixel covers along one axis, and how much of
// each: lengths in whole units (the overlaps of [i * from, (i + 1) * from)
// and [x * to, (x + 1) * to), divided by their common divisor), so the area
// averages are summed exactly. Each output pixel's lengths add up to total.
struct AreaTaps {
    std::vector<uint32_t> first, start;   // per output pixel: its first source pixel, its first length
    std::vector<uint32_t> length;         // the lengths of all output pixels, one after the other
    uint64_t total = 1;
    bool whole = false;                   // every length 1: from is a multiple of to
    AreaTaps(int from, int to) : first(size_t(to)), start(size_t(to) + 1) {
        const int64_t g = std::gcd(from, to);
        total = uint64_t(from / g);
        whole = from % to == 0;
        for (int i = 0; i < to; ++i) {
            const int64_t lo = int64_t(i) * from, hi = lo + from;
            const int64_t x0 = lo / to, x1 = std::min<int64_t>(from, (hi + to - 1) / to);
            first[size_t(i)] = uint32_t(x0);
            start[size_t(i)] = uint32_t(length.size());
            for (int64_t x = x0; x < x1; ++x) length.push_back(uint32_t((std::min(hi, (x + 1) * to) - std::max(lo, x * to)) / g));
        }
        start[size_t(to)] = uint32_t(length.size());
    }
};

// One source row reduced along x: three sums a pixel.
void reduceRow(const QRgb* row, const AreaTaps& tx, int width, uint32_t* out) {
    if (tx.whole) {
        const uint32_t k = uint32_t(tx.total);
        for (int i = 0; i < width; ++i, out += 3) {
            uint32_t r = 0, g = 0, b = 0;
            for (uint32_t n = 0; n < k; ++n, ++row) r += (*row >> 16) & 0xFF, g += (*row >> 8) & 0xFF, b += *row & 0xFF;
            out[0] = r, out[1] = g, out[2] = b;
        }
        return;
    }
    for (int i = 0; i < width; ++i, out += 3) {
        const QRgb* p = row + tx.first[size_t(i)];
        uint32_t r = 0, g = 0, b = 0;
        for (uint32_t t = tx.start[size_t(i)]; t < tx.start[size_t(i) + 1]; ++t, ++p) {
            const uint32_t w = tx.length[t];
            r += w * ((*p >> 16) & 0xFF), g += w * ((*p >> 8) & 0xFF), b += w * (*p & 0xFF);
        }
        out[0] = r, out[1] = g, out[2] = b;
    }
}

// A reduction by whole numbers kx and ky, the thumbnails' halving among
// them: each block's pixels summed in 32-bit words, red with blue and green
// apart, then rounded half up: by a shift when the block has 2^s pixels,
// else by a multiply (exact for sums below 2^16, blocks of up to 256 pixels).
template <int KX, int KY>
void blockRow(const QRgb* const* rows, int kxGiven, int kyGiven, int width, int shift, uint32_t inverse, QRgb* out) {
    const int kx = KX ? KX : kxGiven, ky = KY ? KY : kyGiven;
    const uint32_t half = uint32_t(kx * ky / 2);
    for (int i = 0; i < width; ++i) {
        uint32_t rb = 0, g = 0;
        for (int r = 0; r < ky; ++r) {
            const QRgb* p = rows[r] + i * kx;
            for (int x = 0; x < kx; ++x) rb += p[x] & 0xFF00FFu, g += p[x] & 0xFF00u;
        }
        if (shift >= 0) {
            out[i] = 0xFF000000u | ((rb + half * 0x10001u) >> shift & 0xFF00FFu) | ((g + (half << 8)) >> shift & 0xFF00u);
        } else {
            auto k = [&](uint32_t v) { return uint32_t((uint64_t(v + half) * inverse) >> 24); };
            out[i] = 0xFF000000u | k(rb >> 16) << 16 | k(g >> 8) << 8 | k(rb & 0xFFFF);
        }
    }
}

bool blockAverage(const QImage& src, QImage& out) {
    const int width = out.width(), height = out.height();
    if (src.width() % width || src.height() % height) return false;
    const int kx = src.width() / width, ky = src.height() / height;
    if (int64_t(kx) * ky > 256) return false;
    const uint32_t n = uint32_t(kx * ky), inverse = ((1u << 24) + n - 1) / n;
    const int shift = (n & (n - 1)) == 0 ? std::countr_zero(n) : -1;
    std::vector<const QRgb*> rows(static_cast<size_t>(ky));
    for (int j = 0; j < height; ++j) {
        for (int r = 0; r < ky; ++r) rows[size_t(r)] = reinterpret_cast<const QRgb*>(src.constScanLine(j * ky + r));
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(j));
        if (kx == 2 && ky == 2) blockRow<2, 2>(rows.data(), kx, ky, width, 2, inverse, line);
        else blockRow<0, 0>(rows.data(), kx, ky, width, shift, inverse, line);
    }
    return true;
}

}  // namespace

void AreaAverage(const QImage& source, QImage& out) {
    const int width = out.width(), height = out.height();
    if (source.isNull() || width <= 0 || height <= 0) return;
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    if (blockAverage(src, out)) return;
    const AreaTaps tx(src.width(), width), ty(src.height(), height);
    // A sum is a multiple of 1 / (2 * total) of a step; a quarter step over
    // it keeps the reciprocal's error off the floor.
    const double total = double(tx.total) * double(ty.total), step = 1 / (2 * total);
    std::vector<uint32_t> reduced(size_t(width) * 3);
    std::vector<uint64_t> sums(size_t(width) * 3);
    for (int j = 0; j < height; ++j) {
        std::fill(sums.begin(), sums.end(), 0);
        uint32_t y = ty.first[size_t(j)];
        for (uint32_t t = ty.start[size_t(j)]; t < ty.start[size_t(j) + 1]; ++t, ++y) {
            reduceRow(reinterpret_cast<const QRgb*>(src.constScanLine(int(y))), tx, width, reduced.data());
            const uint64_t w = ty.length[t];
            for (size_t n = 0; n < sums.size(); ++n) sums[n] += w * reduced[n];
        }
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(j));
        auto k = [&](uint64_t v) { return int((2 * double(v) + total + 0.5) * step); };
        for (int i = 0; i < width; ++i) line[i] = qRgb(k(sums[3 * size_t(i)]), k(sums[3 * size_t(i) + 1]), k(sums[3 * size_t(i) + 2]));
    }
}
