// A panel: a caption or a picture on a coloured ground, whose pointer events
// reach its owner's handlers (palette titles, the launcher strip's tabs).
#pragma once
#include <QMetaMethod>
#include <QLabel>
#include "platform/shiftstate.h"
#include "platform/tcolor.h"

class TPanel : public QLabel {
    Q_OBJECT
public:
    TPanel(QWidget* parent, const char* name, const QRect& bounds);
    TColor Color() const { return colour_; }
    void SetColor(TColor colour);
    void SetFontColor(TColor colour);
    TColor FontColor() const { return fontColour_; }

    // Whether a handler takes the pointer's presses, moves, releases.
    bool HandlesMouseDown() const { return isSignalConnected(QMetaMethod::fromSignal(&TPanel::mouseDown)); }
    bool HandlesMouseMove() const { return isSignalConnected(QMetaMethod::fromSignal(&TPanel::mouseMove)); }
    bool HandlesMouseUp() const { return isSignalConnected(QMetaMethod::fromSignal(&TPanel::mouseUp)); }

signals:
    // As the paint box's: shift holds the keys and buttons held after the
    // event; a move arrives also without a button held.
    void mouseDown(Qt::MouseButton button, TShiftState shift, int x, int y);
    void mouseMove(TShiftState shift, int x, int y);
    void mouseUp(Qt::MouseButton button, TShiftState shift, int x, int y);
    void dblClick();   // left button

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    TColor colour_ = 0;
    TColor fontColour_ = 0;
};
