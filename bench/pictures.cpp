// The picture-import filters on a 4000 x 3000 24-bit picture, each against a
// bare QImage loop doing the same arithmetic; and a picture decoded through
// the test plug-in (the manager, the decode job and the bitmap it becomes)
// against calling the plug-in's GetPicture directly and copying the rows
// into the storage of a bitmap.
// The last lines printed are the ratios.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <QGuiApplication>
#include "bench_drawing.h"
#include "paste/picture_filters.h"
#include "paste/spi.h"
#include "paste/spi_bitmap.h"
#include "platform/files.h"

namespace {

constexpr int W = 4000, H = 3000;

// Built on the first call and then shared by the benchmarks here, so callers get a const reference
// and must copy it before changing pixels.
const TBitmap& picture() {
    static const TBitmap p = [] {
        QImage img(W, H, QImage::Format_RGB32);
        for (int y = 0; y < H; ++y) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            // The product is taken before the mask, so each channel wraps at 256: x = 100, y = 100
            // gives 700 & 255 = 188, 300 & 255 = 44 and 200. The differing rates keep the channels
            // apart, which the colourise pass needs to have work to do.
            for (int x = 0; x < W; ++x) row[x] = qRgb(x * 7 & 255, y * 3 & 255, (x + y) & 255);
        }
        TBitmap b(img);
        b.SetPixelFormat(pf24bit);
        return b;
    }();
    return p;
}

// The bare pass: every pixel of a detached copy through f.
template <class F>
void bareMap(benchmark::State& state, F f) {
    for (auto _ : state) {
        // This copy shares its pixels until the first non-const scanLine detaches it, so the full
        // copy falls inside the timed loop and the shared picture stays as it was.
        QImage img = picture().image;
        for (int y = 0; y < H; ++y) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < W; ++x) row[x] = f(row[x]);
        }
        benchmark::DoNotOptimize(img.constBits());
    }
}

template <class Filter>
void filtered(benchmark::State& state, Filter filter) {
    for (auto _ : state) {
        // The filter changes p in place, so each pass needs a fresh copy; otherwise repeated
        // lightening, say, would drift towards white and time different pixels.
        TBitmap p = picture();
        filter(p);
        benchmark::DoNotOptimize(p.image.constBits());
    }
}

// Halves a non-negative number, rounding a tie to the even neighbour: 5 gives 2 (2.5 down), 7
// gives 4 (3.5 up), and 6 gives exactly 3.
int half(int twice) { return (twice / 2) + (twice % 2 != 0 && (twice / 2) % 2 != 0); }

void BM_Monochrome(benchmark::State& s) { filtered(s, MonochromePicture); }
void BM_BareMonochrome(benchmark::State& s) {
    bareMap(s, [](QRgb p) {
        // Integer division drops the remainder: 10, 20 and 31 add up to 61 and give 20.
        const int g = (qRed(p) + qGreen(p) + qBlue(p)) / 3;
        return qRgb(g, g, g);
    });
}
void BM_Lighten(benchmark::State& s) { filtered(s, LightenPicture); }
void BM_BareLighten(benchmark::State& s) {
    // Each channel moves halfway to 255: 100 becomes half(355) = 178. The largest argument, 510,
    // gives 255, so no clamp is needed.
    bareMap(s, [](QRgb p) { return qRgb(half(qRed(p) + 255), half(qGreen(p) + 255), half(qBlue(p) + 255)); });
}
void BM_Darken(benchmark::State& s) { filtered(s, DarkenPicture); }
void BM_BareDarken(benchmark::State& s) {
    bareMap(s, [](QRgb p) { return qRgb(half(qRed(p)), half(qGreen(p)), half(qBlue(p))); });
}
void BM_Colourise(benchmark::State& s) { filtered(s, ColourisePicture); }
void BM_BareColourise(benchmark::State& s) {
    bareMap(s, [](QRgb p) {
        int c[3] = {qRed(p), qGreen(p), qBlue(p)};
        // A pixel with two equal channels is kept as it is, so the sort below has a strict lowest,
        // middle and highest.
        if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) return p;
        int o[3] = {0, 1, 2};
        // Sorts channel indices rather than values, so the results go back to the right channels.
        // The outer two then move away from the middle by their own distance from it: (120, 100,
        // 90) becomes (140, 100, 80), and (200, 100, 50) is clamped to (255, 100, 0).
        std::sort(o, o + 3, [&](int a, int b) { return c[a] < c[b]; });
        const int mid = c[o[1]];
        c[o[0]] = std::max(0, 2 * c[o[0]] - mid);
        c[o[2]] = std::min(255, 2 * c[o[2]] - mid);
        return qRgb(c[0], c[1], c[2]);
    });
}
void BM_BlackWhite(benchmark::State& s) { filtered(s, [](TBitmap& p) { BlackWhitePicture(p, 0xFF); }); }
void BM_BareBlackWhite(benchmark::State& s) {
    for (auto _ : s) {
        QImage img = picture().image;
        // Needs 64 bits: an all-white picture of this size adds up to 765 * 12,000,000 =
        // 9,180,000,000.
        int64_t sum = 0;
        for (int y = 0; y < H; ++y) {
            // constScanLine leaves the pixels shared during the summing pass; the copy is made
            // when the second pass first writes.
            const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < W; ++x) sum += qRed(row[x]) + qGreen(row[x]) + qBlue(row[x]);
        }
        const int threshold = int(std::nearbyint(double(sum) / (3.0 * W * H)));
        for (int y = 0; y < H; ++y) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            // The comparison is strict, so a pixel whose mean equals the threshold turns white: at
            // 127, a mean of 126 turns red and 127 white.
            for (int x = 0; x < W; ++x)
                row[x] = (qRed(row[x]) + qGreen(row[x]) + qBlue(row[x])) / 3 < threshold ? qRgb(255, 0, 0) : qRgb(255, 255, 255);
        }
        benchmark::DoNotOptimize(img.constBits());
    }
}
void BM_Rotate(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(RotatedLeft(picture()).image.constBits());
}
void BM_BareRotate(benchmark::State& s) {
    for (auto _ : s) {
        const QImage& src = picture().image;
        // Width and height change places: the result is 3000 wide and 4000 high.
        QImage out(H, W, QImage::Format_RGB32);
        for (int ny = 0; ny < W; ++ny) {
            auto* to = reinterpret_cast<QRgb*>(out.scanLine(ny));
            // Output row ny is source column W - 1 - ny read downwards, so the top right corner
            // lands at the top left. Each step along an output row moves to another source row.
            for (int nx = 0; nx < H; ++nx) to[nx] = reinterpret_cast<const QRgb*>(src.constScanLine(nx))[W - 1 - ny];
        }
        benchmark::DoNotOptimize(out.constBits());
    }
}
void BM_Invert(benchmark::State& s) {
    // The temporary result lives until the end of the full expression, so the pointer to its bits
    // is still valid when it is used.
    for (auto _ : s) benchmark::DoNotOptimize(InvertedColours(picture()).image.constBits());
}
void BM_BareInvert(benchmark::State& s) {
    bareMap(s, [](QRgb p) { return qRgb(255 - qRed(p), 255 - qGreen(p), 255 - qBlue(p)); });
}

BENCHMARK(BM_Monochrome)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareMonochrome)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lighten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLighten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Darken)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDarken)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Colourise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareColourise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlackWhite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBlackWhite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRotate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Invert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareInvert)->Unit(benchmark::kMillisecond);

// A 2000 x 1500 24-bit picture of the test plug-in's format, with the plug-in
// installed in a folder of its own.
struct Decoding {
    Decoding() {
        folder = MakePrivateTempDir();
        plugin = folder + "/good.spi";
        std::filesystem::copy_file(std::string(QELVRA_TEST_PLUGINS) + "/good.spi", plugin);
        chmod(plugin.c_str(), 0755);
        constexpr int w = 2000, h = 1500;
        std::string d = "QTNY";
        // After the four-letter tag come width and height, two bytes each with the low byte first,
        // then the bit depth: 2000 is written as D0 07 and 1500 as DC 05.
        d += char(w & 255), d += char(w >> 8), d += char(h & 255), d += char(h >> 8), d += char(24);
        // Rows of 2000 * 3 = 6000 bytes are already a multiple of four, so none needs padding.
        for (int i = 0; i < w * 3 * h; ++i) d += char(i * 13);
        file = folder + "/picture.qtn";
        // The temporary stream closes at the end of this statement, so the file is completely
        // written before a benchmark opens it.
        std::ofstream(file, std::ios::binary) << d;
    }
    ~Decoding() { std::filesystem::remove_all(folder); }
    std::string folder, plugin, file;
};

// The folder is made on the first call, shared by both decoding benchmarks and removed when the
// static is destroyed at program exit.
const Decoding& decoding() {
    static const Decoding d;
    return d;
}

void BM_DecodeThroughPlugins(benchmark::State& state) {
    TSPIs manager;
    // The search runs once, ahead of the loop, so finding the plug-in is not part of the time per
    // picture.
    manager.Search(decoding().folder + "/*.spi");
    for (auto _ : state) {
        TSPIBitmap picture;
        picture.LoadFromFile(decoding().file);
        benchmark::DoNotOptimize(picture.image.constBits());
    }
}
BENCHMARK(BM_DecodeThroughPlugins)->Unit(benchmark::kMillisecond);

void BM_BareGetPicture(benchmark::State& state) {
    void* library = dlopen(decoding().plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto getPicture = reinterpret_cast<SpiGetPicture>(dlsym(library, "GetPicture"));
    for (auto _ : state) {
        void* info = nullptr;
        void* bits = nullptr;
        // The plug-in hands back two blocks, the header and the pixels, which this loop owns and
        // must free on each pass.
        getPicture(decoding().file.c_str(), 0, 0, &info, &bits, nullptr, 0);
        const auto* h = static_cast<const uint8_t*>(info);
        // Width and height are read from byte offsets 4 and 8 of the header; memcpy does this
        // without relying on alignment.
        int32_t w, ht;
        std::memcpy(&w, h + 4, 4);
        std::memcpy(&ht, h + 8, 4);
        // Rows are padded to a multiple of four bytes: a width of 3 takes 12 bytes rather than 9,
        // and 2000 takes exactly 6000.
        const size_t stride = (size_t(w) * 24 + 31) / 32 * 4;
        // Into the storage a bitmap keeps 24-bit pictures in.
        QImage img(w, ht, QImage::Format_RGB32);
        for (int y = 0; y < ht; ++y) {
            const uint8_t* src = static_cast<const uint8_t*>(bits) + size_t(y) * stride;
            // The source rows run from the bottom up, so row 0 goes to the last scan line; within
            // a row the bytes are blue, green, red.
            auto* out = reinterpret_cast<QRgb*>(img.scanLine(ht - 1 - y));
            for (int x = 0; x < w; ++x) out[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
        }
        std::free(info);
        std::free(bits);
        benchmark::DoNotOptimize(img.constBits());
    }
    // getPicture points into the library, so it may be closed only after the last call.
    dlclose(library);
}
BENCHMARK(BM_BareGetPicture)->Unit(benchmark::kMillisecond);

// Each row gives a label, the measured benchmark and its bare counterpart. The names are strings
// matching the functions registered above, so renaming a function means changing its string here
// too.
FastestRunRatios ratios({
    {"monochrome", "BM_Monochrome", "BM_BareMonochrome"},
    {"lighten", "BM_Lighten", "BM_BareLighten"},
    {"darken", "BM_Darken", "BM_BareDarken"},
    {"colourise", "BM_Colourise", "BM_BareColourise"},
    {"black and white", "BM_BlackWhite", "BM_BareBlackWhite"},
    {"quarter turn", "BM_Rotate", "BM_BareRotate"},
    {"inversion", "BM_Invert", "BM_BareInvert"},
    {"decoding through the plug-ins", "BM_DecodeThroughPlugins", "BM_BareGetPicture"},
});

}  // namespace

BENCH_MAIN(QGuiApplication, &ratios)
