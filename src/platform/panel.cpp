/*
 * Gives a label a background and font colour and turns its pointer events into signals. Each
 * handler accepts its event, which keeps Qt from passing it on to the parent widget, then emits
 * the button, shift state and position cut to whole pixels. The colour setters store the value for
 * the getters and write it to the palette as well.
 */
#include "platform/panel.h"
#include <QMouseEvent>
#include "platform/widgetcolor.h"

TPanel::TPanel(QWidget* parent, const char* name, const QRect& bounds) : QLabel(parent) {
    setObjectName(QString::fromUtf8(name));
    setGeometry(bounds);
    setAlignment(Qt::AlignCenter);
    // A child widget paints its Window colour only with this on; without it SetColor would change
    // nothing visible.
    setAutoFillBackground(true);
    // Qt otherwise sends moves only while a button is held.
    setMouseTracking(true);
}

void TPanel::SetColor(TColor colour) {
    colour_ = colour;
    SetWidgetColor(this, QPalette::Window, colour);
}

void TPanel::SetFontColor(TColor colour) {
    fontColour_ = colour;
    SetWidgetColor(this, QPalette::WindowText, colour);
}

void TPanel::mousePressEvent(QMouseEvent* e) {
    e->accept();
    emit mouseDown(e->button(), ShiftStateOf(e->modifiers(), e->buttons()), int(e->position().x()),
                   int(e->position().y()));
}

void TPanel::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    emit mouseMove(ShiftStateOf(e->modifiers(), e->buttons()), int(e->position().x()), int(e->position().y()));
}

void TPanel::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    emit mouseUp(e->button(), ShiftStateOf(e->modifiers(), e->buttons()), int(e->position().x()),
                 int(e->position().y()));
}

// The second press of a double click comes as this event alone.
void TPanel::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
    // Only the left button gives dblClick, and it comes before the mouseDown that carries
    // ssDouble.
    if (e->button() == Qt::LeftButton) emit dblClick();
    emit mouseDown(e->button(), ShiftStateOf(e->modifiers(), e->buttons()) | ssDouble, int(e->position().x()),
                   int(e->position().y()));
}
