// The miniatures' pixel of a stored coordinate: the double path gives the
// pixel of the extended one for every value, halves and their neighbours
// included.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <random>
#include "render/miniature.h"

TEST(MiniatureScale, StoredPixelIsTheExtendedPixel) {
    // Box widths over paper widths, and page divisors (the drawing's scale over the page's).
    std::vector<long double> scales;
    for (int width : {60, 97, 127, 128, 200, 333})
        for (int paper : {210, 297, 420, 594, 841, 1189}) scales.push_back((long double)width / paper);
    scales.push_back(1);
    const long double divisors[] = {1, 2, 0.5L, 100.0L / 30, 100.0L / 7, 3.0L / 1000, 1000, 1.0L / 3};
    std::mt19937 random(77);
    std::uniform_real_distribution<float> spread(-5e6f, 5e6f);
    size_t mismatches = 0;
    auto check = [&](const MiniatureScale& k, float v) {
        if (k.StoredPixel(v) != k.Pixel((long double)v) && ++mismatches < 10)
            ADD_FAILURE() << "v " << v << " scale " << double(k.scale) << " divisor " << double(k.divisor);
    };
    const float inf = std::numeric_limits<float>::infinity();
    for (long double divisor : divisors)
        for (long double scale : scales) {
            const MiniatureScale k(divisor, scale);
            // The values whose pixel lies on or next to a half, up to 3,000 pixels either side, and far out.
            for (int half = -3000; half <= 3000; ++half)
                for (long double at : {half + 0.5L, half * 1024 + 0.5L}) {
                    float v = float(at * divisor / scale);
                    for (int i = 0; i < 6; ++i) v = std::nextafter(v, -inf);
                    for (int i = 0; i < 13; ++i, v = std::nextafter(v, inf)) check(k, v);
                }
            for (int i = 0; i < 20000; ++i) check(k, spread(random));
            for (float v : {0.0f, -0.0f, inf, -inf, std::numeric_limits<float>::quiet_NaN(), 1e-40f, -1e-40f,
                            std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()})
                check(k, v);
            // Either side of the 2^22 pixels where the double path hands over.
            const float edge = float(0x1p22L * divisor / scale);
            for (float v = std::nextafter(edge, 0.0f), n = 0; n < 4; ++n, v = std::nextafter(v, inf)) check(k, v), check(k, -v);
        }
    EXPECT_EQ(mismatches, 0u);
}
