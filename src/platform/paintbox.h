// Controls drawn outside paint events. Each owns an image: drawing on its
// canvas changes that image at once and schedules a repaint that shows it, so
// a test reads what the user sees from Image().
//
// TImage shows a TBitmap (the picture control). TPaintBox is a transparent
// drawing surface: what it shows starts as the part of its background TImage
// that lies beneath it, and its own drawing (not-xor previews included)
// combines with that.
#pragma once
#include <QWidget>
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/shiftstate.h"

class TPaintBox;

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr, const char* name = nullptr);
    ~TImage() override;

    // The picture; drawing on Canvas() creates a white one of the control's size when empty.
    TBitmap& Picture() { return picture_; }
    void SetPicture(const TBitmap& b);
    void ClearPicture();                  // Picture.Assign(nil)
    TCanvas* Canvas();
    bool Stretch = false;                 // show the picture stretched over the control
    // Redraws now (the picture or its canvas changed behind its back).
    void Changed();
    // How often the picture changed.
    uint64_t Changes() const { return changes_; }
    const QImage& Image() const { return picture_.image; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    friend class TPaintBox;
    static void onCanvasChange(void* self);
    void attach(TPaintBox* p);
    void detach(TPaintBox* p);
    TBitmap picture_;
    std::vector<TPaintBox*> overlays_;
    bool updatePending_ = false;
    uint64_t changes_ = 0;
};

class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr, const char* name = nullptr);
    ~TPaintBox() override;

    // Drawing goes over the background as it is now: a changed one shows
    // through first, so that nothing drawn is wiped by a later refill.
    TCanvas* Canvas();
    // What the control shows, in client pixels: a changed background shows
    // at once, not at the next paint event.
    const QImage& Image();
    // Counts the times the background showed through anew, wiping what was
    // drawn on the box: a preview or crosshair drawn at another serial is no
    // longer on the screen and must not be erased by drawing it again.
    uint64_t RefillSerial() const { return refillSerial_; }
    // The serial the previews and crosshair now on the box were drawn at;
    // the pointer handlers set it when they have drawn.
    uint64_t OverlaySerial = 0;
    // A refill still owed wipes them as well.
    bool OverlayWiped() const { return OverlaySerial != refillSerial_ || RefillOwed(); }
    // The background changed since the box last showed it: whatever is on
    // the box goes at its next showing.
    bool RefillOwed() const { return needsBackground_ && back_; }
    // The picture control lying beneath; nullptr: none (the box starts white).
    void SetBackground(TImage* back);
    // Repaint as Windows does: the background shows through again, then the
    // paint signal lets the owner draw. Invalidate() does it at the next paint
    // event, Repaint() at once.
    void Invalidate();
    void Repaint();
    // What is drawn on the box reaches the screen now, as drawing on a
    // window does, before the handler that draws ends: a long redraw's rough
    // first picture is seen while the rest is drawn. Nothing else of the
    // window is painted and the owner's paint does not run; inside a paint
    // event, or while the box is not on the screen, it does nothing.
    void ShowNow();
    // How often Repaint() ran: tests see that an ordinary pointer move repaints nothing.
    int RepaintCount = 0;

signals:
    void paint();
    // Shift holds the keys and the buttons down after the event: a press
    // includes its button, a release leaves it out. A double click is
    // dblClick (left button only) and then a press with ssDouble.
    void mouseDown(Qt::MouseButton button, TShiftState shift, int x, int y);
    void mouseMove(TShiftState shift, int x, int y);
    void mouseUp(Qt::MouseButton button, TShiftState shift, int x, int y);
    void dblClick();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    // A press or release where no move has brought the pointer yet (the
    // system merges moves that come fast) is preceded by that move, so every
    // tool sees the pointer where the button went, never where it was before.
    void moveFirstTo(const QMouseEvent* e, Qt::MouseButtons heldDuringMove);
    QPoint pointerAt_{-1, -1};
    bool pointerKnown_ = false;
    friend class TImage;
    static void onCanvasChange(void* self);
    void showBackground();
    // The background's pixels under the box, counted as a refill.
    void refill();
    // The refill owed since the background changed, now; the paint signal
    // follows at the next paint event.
    void settle();
    void fitImage();
    QImage image_;
    TCanvas canvas_;
    TImage* back_ = nullptr;
    bool needsBackground_ = true;
    bool paintOwed_ = false;
    bool updatePending_ = false;
    uint64_t refillSerial_ = 0;
};
