// Pictures with value semantics: a TBitmap is a QImage (implicitly shared),
// so one picture held by several items is never freed twice.
#pragma once
#include <QImage>

class TBitmap {
public:
    TBitmap() = default;
    explicit TBitmap(const QImage& img) : image(img) {}
    int Width() const { return image.width(); }
    int Height() const { return image.height(); }
    bool Empty() const { return image.isNull(); }

    QImage image;
};
