// A pasted picture for the screen tests: 8 x 6 dark cyan pixels stretched
// over a box, live from generation 1.
#pragma once
#include <QImage>
#include <cstdint>
#include "store/drawings.h"
#include "store/entities.h"

inline void AddPastedPicture(uint8_t slot, float x1, float y1, float x2, float y2) {
    TBitmapItem b;
    b.Step = 1;
    b.X1 = x1, b.Y1 = y1, b.X2 = x2, b.Y2 = y2;
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    b.Bitmap = TBitmap(picture);
    DrawingBitmaps[slot]->Add(TBitmapItem::Init(nullptr, b));
}
