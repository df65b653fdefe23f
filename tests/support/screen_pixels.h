// What a shown window's screen holds, as its last flush left it: read
// without a paint, so that a test sees what reached the screen before any
// event runs.
#pragma once
#include <QBackingStore>
#include <QImage>
#include <QWidget>

inline QRgb WindowScreenPixel(QWidget& top, QPoint at) {
    QBackingStore* store = top.backingStore();
    store->beginPaint(QRegion());
    const auto* image = dynamic_cast<const QImage*>(store->paintDevice());
    const QRgb v = image ? image->pixel(at) : 0;
    store->endPaint();
    return v | 0xFF000000u;
}
