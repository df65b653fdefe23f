#include "platform/screen.h"
#include <cmath>
#include <QGuiApplication>
#include <QScreen>

namespace {

QSize screenPixels() {
    const QScreen* s = QGuiApplication::primaryScreen();
    const QSize size = s ? s->geometry().size() : QSize();
    return size.isEmpty() ? QSize(1024, 768) : size;
}

// The physical size when the screen reports a plausible one, else the size at 96 dpi.
int millimetres(int pixels, qreal reported) {
    const double at96 = pixels * 25.4 / ScreenLogPixels();
    if (reported > at96 / 4 && reported < at96 * 4) return int(std::lround(reported));
    return int(std::lround(at96));
}

}  // namespace

int ScreenWidth() { return screenPixels().width(); }
int ScreenHeight() { return screenPixels().height(); }

int ScreenWidthMm() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return millimetres(ScreenWidth(), s ? s->physicalSize().width() : 0);
}

int ScreenHeightMm() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return millimetres(ScreenHeight(), s ? s->physicalSize().height() : 0);
}

// Sizes in the drawings were made for 96 pixels per logical inch.
int ScreenLogPixels() { return 96; }
