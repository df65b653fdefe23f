// Palette buttons that stay pressed: a down state set by the program without
// running the click handler, a left position, a picture (glyph) and a caption
// whose colour some palettes keep a state in.
//
// The pointer reaches the handlers as the palettes expect it: every move over
// the button, also without a button held, with the pointer's place; presses
// and releases of every button (only the left one presses the button and
// clicks it). For the left button the release comes after the down state has
// changed and before the click.
#pragma once
#include <QMetaMethod>
#include <QImage>
#include <QPoint>
#include <QToolButton>
#include "platform/shiftstate.h"
#include "platform/tcolor.h"

class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent, const char* name, int left = 0, int top = 0, int size = 25);

    bool Down() const { return isChecked(); }
    void SetDown(bool down);          // no click handler runs
    void PressInGroup();              // down, and the others of its group up
    int Left() const { return x(); }
    void SetLeft(int left) { move(left, y()); }
    int Top() const { return y(); }
    void SetTop(int top) { move(x(), top); }
    const QImage& Glyph() const { return glyph_; }
    void SetGlyph(const QImage& glyph);
    TColor CaptionColor() const;
    void SetCaptionColor(TColor colour);
    int GroupIndex = 0;               // buttons of one group release each other
    bool AllowAllUp = true;

    // Whether a handler takes the pointer's presses, moves, releases.
    bool HandlesMouseDown() const { return isSignalConnected(QMetaMethod::fromSignal(&TSpeedButton::mouseDown)); }
    bool HandlesMouseMove() const { return isSignalConnected(QMetaMethod::fromSignal(&TSpeedButton::mouseMove)); }
    bool HandlesMouseUp() const { return isSignalConnected(QMetaMethod::fromSignal(&TSpeedButton::mouseUp)); }
    // Whether a handler takes its click (the button's own handling of it aside).
    bool HandlesClick() const {
        return isSignalConnected(QMetaMethod::fromSignal(&TSpeedButton::Click)) || receivers(SIGNAL(clicked(bool))) > 1;
    }

signals:
    void Click();                     // the user pressed the button
    // Shift holds the keys and the buttons held after the event; x, y are
    // client pixels. A click made by the program (click()) comes as a left
    // press and release at the button's centre.
    void mouseDown(Qt::MouseButton button, TShiftState shift, int x, int y);
    void mouseMove(TShiftState shift, int x, int y);
    void mouseUp(Qt::MouseButton button, TShiftState shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void takePointer(const QMouseEvent* e);
    void forgetPointer();
    QImage glyph_;
    // Where the left button's press or release happened, for the signals that
    // the button's own pressed and released carry on.
    QPoint at_;
    TShiftState shift_;
    bool fromEvent_ = false;
};
