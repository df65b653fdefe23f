// Pictures the canvas and metafile tests draw on and look at.
#pragma once
#include <vector>
#include <QImage>
#include <gtest/gtest.h>
#include "platform/canvas.h"
#include "platform/metafile.h"

// A background where every pixel differs from its neighbours, so that any
// raster operation shows.
inline QImage noisyImage(int w, int h, uint32_t seed = 12345) {
    QImage img(w, h, QImage::Format_RGB32);
    uint32_t s = seed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s = s * 1103515245u + 12345u;
            img.setPixel(x, y, 0xFF000000u | (s >> 8));
        }
    return img;
}

inline QImage whiteImage(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// The metafile played onto a white 100 x 100 picture.
inline QImage play(const TMetafile& mf) {
    QImage img = whiteImage(100, 100);
    TCanvas c(&img);
    c.StretchDraw(Rect(0, 0, 100, 100), mf);
    c.Flush();
    return img;
}

// A pixel and the colour it must have.
struct Probe { int x, y; QRgb rgb; };
inline void expectPixels(const QImage& img, const std::vector<Probe>& probes) {
    for (const Probe& p : probes) EXPECT_EQ(img.pixel(p.x, p.y), p.rgb) << p.x << "," << p.y;
}

inline const QRgb white = qRgb(255, 255, 255), red = qRgb(255, 0, 0), black = qRgb(0, 0, 0);
