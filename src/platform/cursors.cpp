/*
 * Draws 32 by 32 monochrome cursors from a table of names and marks, shows a numbered cursor over
 * the whole application, and reads or moves the pointer. LoadCursorResource finds a name's mark
 * and has drawCursor paint it. ShowScreenCursor takes its own shapes from the ScreenCursors array,
 * so that must be filled first. It works through Qt's stack of override cursors. The two pointer
 * functions use FakePointer instead of the real pointer while PointerFaked is set.
 */
#include "platform/cursors.h"
#include <cstring>
#include <QApplication>
#include <QBitmap>
#include <QPainter>
#include <QPixmap>

namespace {

// Every cursor is a thin cross with its hot spot in the middle; a small mark in
// the lower right quadrant tells the cursors apart.
enum class Mark { None, Square, Circle, Triangle, Diamond, Plus, Cross, Bar, Dot, Arrow, Ring, Double };

struct CursorShape {
    const char* name;
    Mark mark;
};

constexpr CursorShape shapes[] = {
    {"CURSOR1", Mark::None},     {"CURSOR2", Mark::Square},  {"CURSOR3", Mark::Circle},
    {"CURSOR5", Mark::Triangle}, {"CURSOR6", Mark::Diamond}, {"CURSOR7", Mark::Plus},
    {"CURSOR8", Mark::Cross},    {"CURSOR9", Mark::Bar},     {"CURSOR10", Mark::Dot},
    {"CURSOR11", Mark::Arrow},   {"CURSOR12", Mark::Ring},   {"CURSOR13", Mark::Double},
};

void drawMark(QPainter& p, Mark mark) {
    // A one-pixel pen outlines a 9 by 9 rectangle over pixels 20 to 29, which is why the line
    // marks below end at 29.
    const QRect box(20, 20, 9, 9);
    switch (mark) {
    case Mark::None: break;
    case Mark::Square: p.drawRect(box); break;
    case Mark::Circle: p.drawEllipse(box); break;
    case Mark::Triangle: p.drawPolygon(QPolygon({QPoint(24, 20), QPoint(29, 29), QPoint(20, 29)})); break;
    case Mark::Diamond: p.drawPolygon(QPolygon({QPoint(24, 20), QPoint(29, 24), QPoint(24, 29), QPoint(20, 24)})); break;
    case Mark::Plus: p.drawLine(24, 20, 24, 29); p.drawLine(20, 24, 29, 24); break;
    case Mark::Cross: p.drawLine(20, 20, 29, 29); p.drawLine(20, 29, 29, 20); break;
    case Mark::Bar: p.drawLine(20, 26, 29, 26); break;
    case Mark::Dot: p.drawRect(23, 23, 2, 2); break;
    case Mark::Arrow: p.drawLine(20, 20, 29, 29); p.drawLine(20, 20, 25, 20); p.drawLine(20, 20, 20, 25); break;
    case Mark::Ring: p.drawEllipse(box); p.drawEllipse(QRect(23, 23, 3, 3)); break;
    case Mark::Double: p.drawRect(box); p.drawRect(QRect(22, 22, 5, 5)); break;
    }
}

QCursor drawCursor(Mark mark) {
    // Monochrome cursors: bitmap bit set = black, mask bit set = drawn.
    QBitmap bits(32, 32), mask(32, 32);
    bits.fill(Qt::color0);
    mask.fill(Qt::color0);
    // The same strokes go into both bitmaps: a pixel set in each is black, and one set in neither
    // lets the screen show through.
    for (QBitmap* b : {&bits, &mask}) {
        QPainter p(b);
        p.setPen(Qt::color1);
        p.drawLine(16, 2, 16, 30);
        p.drawLine(2, 16, 30, 16);
        drawMark(p, mark);
    }
    return QCursor(bits, mask, 16, 16);
}

}  // namespace

QCursor LoadCursorResource(const char* name) {
    for (const auto& s : shapes)
        if (std::strcmp(s.name, name) == 0) return drawCursor(s.mark);
    return QCursor(Qt::ArrowCursor);
}

void ShowScreenCursor(int number) {
    if (number == crDefault) {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        return;
    }
    QCursor cursor(Qt::ArrowCursor);
    switch (number) {
        case crSizeNESW: cursor = QCursor(Qt::SizeBDiagCursor); break;
        case crSizeNS: cursor = QCursor(Qt::SizeVerCursor); break;
        case crSizeNWSE: cursor = QCursor(Qt::SizeFDiagCursor); break;
        case crSizeWE: cursor = QCursor(Qt::SizeHorCursor); break;
        case crHourGlass: cursor = QCursor(Qt::WaitCursor); break;
        default:
            // The lower bound keeps out the unused element 0 and unknown negative numbers, the
            // upper one numbers from 13 on; these keep the arrow set above.
            if (number >= 1 && number < int(ScreenCursors.size())) cursor = ScreenCursors[number];
    }
    // Changing the top entry instead of pushing another keeps repeated calls from deepening the
    // stack.
    if (QApplication::overrideCursor()) QApplication::changeOverrideCursor(cursor);
    else QApplication::setOverrideCursor(cursor);
}

QPoint PointerScreenPos() { return PointerFaked ? FakePointer : QCursor::pos(); }

void MovePointerTo(QPoint screen) {
    if (PointerFaked) {
        FakePointer = screen;
        return;
    }
    QCursor::setPos(screen);
}
