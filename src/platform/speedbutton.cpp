/*
 * Carries pointer input from Qt's events to the button's own signals by two routes. A left press
 * or release is stored by takePointer and handed to QToolButton, whose pressed and released
 * signals then emit mouseDown and mouseUp from the stored values; moves and the other buttons emit
 * directly. With no event stored, as for click(), the constructor's lambdas report a plain left
 * click at the point forgetPointer set. Group handling runs on clicked, ahead of Click.
 */
#include "platform/speedbutton.h"
#include <QMouseEvent>
#include <QPixmap>
#include <QSignalBlocker>
#include "platform/guard.h"
#include "platform/widgetcolor.h"

TSpeedButton::TSpeedButton(QWidget* parent, const char* name, int left, int top, int size)
    : QToolButton(parent) {
    setObjectName(QString::fromUtf8(name));
    setCheckable(true);
    setAutoRaise(false);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setGeometry(left, top, size, size);
    forgetPointer();
    // The left button goes through the button's own press and release, so a
    // click made by the program reaches the handlers as the user's would.
    connect(this, &QAbstractButton::pressed, this, [this] {
        emit mouseDown(Qt::LeftButton, fromEvent_ ? shift_ : TShiftState(ssLeft), at_.x(), at_.y());
    });
    connect(this, &QAbstractButton::released, this, [this] {
        const TShiftState shift = fromEvent_ ? shift_ : TShiftState();
        // Copied because forgetPointer overwrites at_; that runs before the signal, so a handler
        // that calls click() does not inherit this event's keys.
        const QPoint at = at_;
        forgetPointer();
        emit mouseUp(Qt::LeftButton, shift, at.x(), at.y());
    });
    ConnectGuarded(this, &QToolButton::clicked, this, [this] {
        // A grouped button stays down when pressed again, and releases its siblings.
        if (GroupIndex != 0) {
            // The click has already toggled the checked state, so a button that was down is up by
            // now; without AllowAllUp it is put down again.
            if (!AllowAllUp) SetDown(true);
            if (isChecked()) PressInGroup();
        }
        emit Click();
    });
}

void TSpeedButton::SetDown(bool down) {
    // setChecked emits toggled on a change, which the blocker holds back.
    const QSignalBlocker block(this);
    setChecked(down);
}

void TSpeedButton::PressInGroup() {
    SetDown(true);
    if (GroupIndex == 0 || !parentWidget()) return;
    // Only direct children of the same parent are searched, so equal GroupIndex values under
    // different parents do not affect each other.
    for (auto* other : parentWidget()->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly))
        if (other != this && other->GroupIndex == GroupIndex) other->SetDown(false);
}

void TSpeedButton::SetGlyph(const QImage& glyph) {
    glyph_ = glyph;
    setIcon(glyph.isNull() ? QIcon() : QIcon(QPixmap::fromImage(glyph)));
}

TColor TSpeedButton::CaptionColor() const { return WidgetColor(this, QPalette::ButtonText); }
void TSpeedButton::SetCaptionColor(TColor colour) { SetWidgetColor(this, QPalette::ButtonText, colour); }

void TSpeedButton::takePointer(const QMouseEvent* e) {
    at_ = e->position().toPoint();
    shift_ = ShiftStateOf(e->modifiers(), e->buttons());
    fromEvent_ = true;
}

void TSpeedButton::forgetPointer() {
    at_ = QPoint(width() / 2, height() / 2);
    shift_ = TShiftState();
    fromEvent_ = false;
}

void TSpeedButton::mousePressEvent(QMouseEvent* e) {
    takePointer(e);
    if (e->button() == Qt::LeftButton) {
        QToolButton::mousePressEvent(e);
        return;
    }
    forgetPointer();
    e->accept();
    emit mouseDown(e->button(), ShiftStateOf(e->modifiers(), e->buttons()), int(e->position().x()),
                   int(e->position().y()));
}

void TSpeedButton::mouseMoveEvent(QMouseEvent* e) {
    emit mouseMove(ShiftStateOf(e->modifiers(), e->buttons()), int(e->position().x()), int(e->position().y()));
    QToolButton::mouseMoveEvent(e);
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        takePointer(e);
        QToolButton::mouseReleaseEvent(e);
        // A release outside the button may bring no released signal, so the stored pointer is
        // dropped here too.
        forgetPointer();
        return;
    }
    e->accept();
    emit mouseUp(e->button(), ShiftStateOf(e->modifiers(), e->buttons()), int(e->position().x()),
                 int(e->position().y()));
}
