#include "platform/paintbox.h"
#include <QApplication>
#include <QBackingStore>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

// Paint events of boxes now running: a redraw inside one leaves the window's
// pixels to that paint, which is writing them.
int paintsRunning = 0;

// The control's size for its picture: at least one pixel each way.
QSize pictureSize(const QWidget* w) { return QSize(std::max(w->width(), 1), std::max(w->height(), 1)); }

QImage whiteImage(const QSize& size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// A release or a double click acts only on a press the box had: a click that
// closed a dialog standing over the box, the release of a press that opened
// one, or a press queued while one was up takes no point in the drawing.
class GestureGate : public QObject {
public:
    explicit GestureGate(QWidget* box) : QObject(box), box_(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: return !pressed(static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease: {
            const Qt::MouseButton b = static_cast<QMouseEvent*>(event)->button();
            const bool ours = pressed_ & b;
            pressed_ &= ~b;
            if (ours) clicked_ |= b;
            else clicked_ &= ~b;
            return !ours;
        }
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (clicked_ & e->button()) return !pressed(e);
            // The first click went elsewhere: this is a plain press.
            QMouseEvent press(QEvent::MouseButtonPress, e->position(), e->scenePosition(), e->globalPosition(),
                              e->button(), e->buttons(), e->modifiers());
            QApplication::sendEvent(box_, &press);
            return true;
        }
        // A held button leaves the box only when a dialog or a menu took the
        // pointer from under it.
        case QEvent::Leave: pressed_ = clicked_ = Qt::NoButton; return false;
        default: return false;
        }
    }

private:
    bool pressed(const QMouseEvent* e) {
        clicked_ &= ~e->button();
        const QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != box_->window() && !modal->isAncestorOf(box_)) {
            pressed_ &= ~e->button();
            return false;
        }
        pressed_ = (pressed_ & e->buttons()) | e->button();
        return true;
    }
    QWidget* box_;
    Qt::MouseButtons pressed_;   // pressed in the box, not yet released
    Qt::MouseButtons clicked_;   // pressed and released in the box last
};

}  // namespace

TImage::TImage(QWidget* parent, const char* name) : QWidget(parent) {
    if (name) setObjectName(QString::fromLatin1(name));
}

TImage::~TImage() {
    for (TPaintBox* p : overlays_) p->back_ = nullptr;
}

void TImage::SetPicture(const TBitmap& b) {
    picture_ = b;
    Changed();
}

void TImage::ClearPicture() {
    picture_ = TBitmap();
    Changed();
}

TCanvas* TImage::Canvas() {
    if (picture_.Empty()) picture_.image = whiteImage(pictureSize(this));
    TCanvas* c = picture_.Canvas();
    c->SetOnChange(&TImage::onCanvasChange, this);
    return c;
}

void TImage::onCanvasChange(void* self) { static_cast<TImage*>(self)->Changed(); }

// The picture changed: the control and every paint box over it show it anew.
void TImage::Changed() {
    ++changes_;
    for (TPaintBox* p : overlays_) p->Invalidate();
    if (!updatePending_) {
        updatePending_ = true;
        update();
    }
}

void TImage::paintEvent(QPaintEvent*) {
    updatePending_ = false;
    if (picture_.Empty()) return;
    QPainter p(this);
    if (Stretch) p.drawImage(rect(), picture_.image);
    else p.drawImage(0, 0, picture_.image);
}

void TImage::attach(TPaintBox* p) {
    if (std::find(overlays_.begin(), overlays_.end(), p) == overlays_.end()) overlays_.push_back(p);
}

void TImage::detach(TPaintBox* p) { overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), p), overlays_.end()); }

// ---------------------------------------------------------------------------

TPaintBox::TPaintBox(QWidget* parent, const char* name) : QWidget(parent), canvas_(&image_) {
    if (name) setObjectName(QString::fromLatin1(name));
    setMouseTracking(true);
    // Every paint covers the box with its opaque image: what lies beneath
    // (the background picture's own control) need not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    new GestureGate(this);
    image_ = whiteImage(pictureSize(this));
    canvas_.SetOnChange(&TPaintBox::onCanvasChange, this);
}

TPaintBox::~TPaintBox() {
    if (back_) back_->detach(this);
    canvas_.Flush();
}

void TPaintBox::SetBackground(TImage* back) {
    if (back_) back_->detach(this);
    back_ = back;
    if (back_) back_->attach(this);
    Invalidate();
}

void TPaintBox::onCanvasChange(void* self) {
    auto* p = static_cast<TPaintBox*>(self);
    if (!p->updatePending_) {
        p->updatePending_ = true;
        p->update();
    }
}

void TPaintBox::Invalidate() {
    needsBackground_ = true;
    onCanvasChange(this);
}

void TPaintBox::Repaint() {
    ++RepaintCount;
    fitImage();
    needsBackground_ = true;
    showBackground();
    update();
}

// What lies beneath shows through again: the background picture's part under
// the box (white beyond it), then the owner paints.
void TPaintBox::showBackground() {
    refill();
    paintOwed_ = false;
    emit paint();
}

void TPaintBox::refill() {
    needsBackground_ = false;
    ++refillSerial_;
    if (back_) {
        canvas_.Flush();
        const TBitmap& pic = back_->Picture();
        const QPoint at = pic.Empty() ? QPoint() : back_->mapFromGlobal(mapToGlobal(QPoint(0, 0)));
        // A picture the box's own size under it is shared, not copied: the
        // first drawing on either makes it its own.
        if (!pic.Empty() && at.isNull() && pic.image.size() == image_.size() && pic.image.format() == image_.format()) {
            image_ = pic.image;
            return;
        }
        // White shows only where the picture does not reach.
        if (pic.Empty() || !pic.image.rect().contains(QRect(at, image_.size()))) image_.fill(Qt::white);
        if (!pic.Empty()) {
            QPainter p(&image_);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(QPoint(0, 0), pic.image, QRect(at, image_.size()));
        }
    }
}

// The owner's paint waits for the paint event: run from inside a handler
// it would change the program's state under the handler's feet.
void TPaintBox::settle() {
    fitImage();
    if (!needsBackground_ || !back_) return;
    refill();
    paintOwed_ = true;
}

TCanvas* TPaintBox::Canvas() {
    settle();
    return &canvas_;
}

const QImage& TPaintBox::Image() {
    settle();
    return image_;
}

void TPaintBox::ShowNow() {
    canvas_.Flush();
    QWidget* top = window();
    QWindow* handle = top->windowHandle();
    QBackingStore* store = backingStore();
    if (paintsRunning > 0 || !isVisible() || !handle || !handle->isExposed() || !store) return;
    const QPoint at = mapTo(top, QPoint(0, 0));
    const QRegion region = visibleRegion().translated(at);
    if (region.isEmpty()) return;
    // Straight into the window's own pixels: a repaint through the window
    // would paint every widget waiting for it, other drawings' among them.
    store->beginPaint(region);
    if (QPaintDevice* device = store->paintDevice(); device && !device->paintingActive()) {
        QPainter p(device);
        p.setClipRegion(region);
        p.drawImage(at, image_);
    }
    store->endPaint();
    store->flush(region, handle);
}

void TPaintBox::paintEvent(QPaintEvent*) {
    ++paintsRunning;
    const struct Done { ~Done() { --paintsRunning; } } done;
    fitImage();
    if (needsBackground_) {
        showBackground();
    } else if (paintOwed_) {
        // The background showed through already, and what was drawn since stays.
        paintOwed_ = false;
        emit paint();
    }
    updatePending_ = false;
    canvas_.Flush();
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

void TPaintBox::resizeEvent(QResizeEvent*) { fitImage(); }

// The image follows the client size (a hidden control gets no resize event):
// what was drawn stays, new parts are white.
void TPaintBox::fitImage() {
    const QSize size = pictureSize(this);
    if (size == image_.size()) return;
    canvas_.Flush();
    QImage grown = whiteImage(size);
    {
        QPainter p(&grown);
        p.drawImage(0, 0, image_);
    }
    image_ = grown;
    Invalidate();
}

namespace {
TShiftState shiftOf(const QMouseEvent* e) { return ShiftStateOf(e->modifiers(), e->buttons()); }
}  // namespace

void TPaintBox::moveFirstTo(const QMouseEvent* e, Qt::MouseButtons heldDuringMove) {
    const QPoint pos = e->position().toPoint();
    if (pointerKnown_ && pos == pointerAt_) return;
    pointerAt_ = pos;
    pointerKnown_ = true;
    emit mouseMove(ShiftStateOf(e->modifiers(), heldDuringMove), pos.x(), pos.y());
}

void TPaintBox::mousePressEvent(QMouseEvent* e) {
    moveFirstTo(e, e->buttons() & ~e->button());
    const QPoint pos = e->position().toPoint();
    emit mouseDown(e->button(), shiftOf(e), pos.x(), pos.y());
}

void TPaintBox::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    pointerAt_ = pos;
    pointerKnown_ = true;
    emit mouseMove(shiftOf(e), pos.x(), pos.y());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* e) {
    moveFirstTo(e, e->buttons() | e->button());
    const QPoint pos = e->position().toPoint();
    emit mouseUp(e->button(), shiftOf(e), pos.x(), pos.y());
}

// The second press of a double click comes as this event alone.
void TPaintBox::mouseDoubleClickEvent(QMouseEvent* e) {
    moveFirstTo(e, e->buttons() & ~e->button());
    if (e->button() == Qt::LeftButton) emit dblClick();
    const QPoint pos = e->position().toPoint();
    emit mouseDown(e->button(), shiftOf(e) | ssDouble, pos.x(), pos.y());
}
