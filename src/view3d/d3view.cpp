// The 3D view window's form: fitting the paper, the redraw on request, and
// the zoom, pan and rotation gestures and the arrow keys.
#include "view3d/d3view.h"
#include <cmath>
#include <QCloseEvent>
#include <QKeyEvent>
#include "platform/guard.h"
#include "platform/paintbox.h"
#include "platform/screen.h"
#include "render/renderstate.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/drawings.h"

namespace {

// Width over height at which a fit of the paper changes from being bound by the width to being
// bound by the height.
const long double Sqrt2 = std::sqrt(2.0L);
constexpr int PanCursor = 5;   // "CURSOR3"

}  // namespace

TD3VIEW::TD3VIEW(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("D3VIEW");
    setWindowTitle(QStringLiteral("3D表示"));
    resize(D3ViewClientWidth, D3ViewClientHeight);
    setColor(BackColour);
    D3IMAGE = new TPaintBox(this, "D3IMAGE");
    D3IMAGE->setGeometry(rect());
    ConnectGuarded(D3IMAGE, &TPaintBox::paint, this, &TD3VIEW::D3IMAGEPaint);
    ConnectGuarded(D3IMAGE, &TPaintBox::mouseDown, this, &TD3VIEW::D3IMAGEMouseDown);
    ConnectGuarded(D3IMAGE, &TPaintBox::mouseMove, this, &TD3VIEW::D3IMAGEMouseMove);
    ConnectGuarded(D3IMAGE, &TPaintBox::mouseUp, this, &TD3VIEW::D3IMAGEMouseUp);
    FormCreate();
}

void TD3VIEW::setColor(TColor c) {
    color_ = c;
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(c));
    setPalette(p);
    setAutoFillBackground(true);
}

// Slot 0 stands for no drawing: DrawD3View returns at once for it.
void TD3VIEW::FormCreate() {
    D3ViewDrawing = 0;
    D3ViewLastDrawing = 0;
}

void TD3VIEW::fitPaper() {
    const int w = D3IMAGE->width(), h = D3IMAGE->height();
    // The tighter side decides. At the designed 316 x 227, 1.414 * 227 is 321, more than 316, so
    // the width sets the zoom.
    D3ViewZoom = w > Sqrt2 * h ? float(h / PaperHeight) : float(w / PaperWidth);
}

void TD3VIEW::FormShow() {
    const QSize outer = frameGeometry().size();
    move(ScreenWidth() - outer.width(), ScreenHeight() - outer.height());
    fitPaper();
    D3ViewOriginX = D3ViewOriginY = 0;
    // With no view before, going back keeps this one rather than a zero zoom.
    D3ViewSavedZoom = D3ViewZoom, D3ViewSavedOriginX = 0, D3ViewSavedOriginY = 0;
    // The drawing is picked here, at show; a later change of CurrentDrawing does not reach this
    // window by itself.
    D3ViewDrawing = CurrentDrawing;
    D3ViewLastDrawing = D3ViewDrawing;
    D3ViewDirty = 1;
}

void TD3VIEW::FormActivate() {
    setColor(BackColour);
    // Coming to the front costs a redraw only when the last completed paint was of another
    // drawing.
    if (D3ViewLastDrawing != D3ViewDrawing) RequestRedraw();
}

// Only the zoom changes; without a redraw request the old picture stays in the box until the next
// one.
void TD3VIEW::FormResize() { fitPaper(); }

void TD3VIEW::FormClose() { PlaneInput3D = 0; }

void TD3VIEW::FormMouseMove() { SetScreenCursor(crDefault); }

void TD3VIEW::RequestRedraw() {
    // The flag has to be up before the repaint, since D3IMAGEPaint returns without drawing when it
    // is down.
    D3ViewDirty = 1;
    D3IMAGE->Repaint();
}

void TD3VIEW::D3IMAGEPaint() {
    // Uncovering or resizing the window shows what the box holds already.
    if (!D3ViewDirty) return;
    setColor(BackColour);
    TCanvas& c = *D3IMAGE->Canvas();
    c.Pen.Mode = pmCopy;
    c.Brush.Color = BackColour;
    SetBrushStyle(c, bsSolid);
    c.FillRect(Rect(0, 0, D3IMAGE->width(), D3IMAGE->height()));
    DrawD3View(c);
    D3ViewDirty = 0;
    D3ViewLastDrawing = D3ViewDrawing;
}

void TD3VIEW::D3IMAGEMouseDown(Qt::MouseButton, TShiftState shift, int x, int y) {
    const TPoint p{x, y};
    // The first of the two buttons has already gone through the last branch and set
    // D3ViewRotateDrag. Moves test the zoom gesture first, so nothing turns while both are held.
    if (shift == (ssLeft | ssRight)) {
        if (D3ViewZoomGesture) return;
        D3ViewZoomGesture = 1;
        TCanvas& c = *D3IMAGE->Canvas();
        // Not-xor undoes itself when the same rectangle is drawn twice, which is how a move wipes
        // the previous frame.
        c.Pen.Mode = pmNotXor;
        c.Pen.Style = psSolid;
        SetBrushStyle(c, bsClear);
        D3ViewGestureStart = D3ViewGestureLast = p;
    } else if (shift == (ssShift | ssLeft)) {
        if (D3ViewPanGesture) return;
        D3ViewGestureStart = D3ViewGestureLast = p;
        D3ViewPanGesture = 1;
    } else {
        D3ViewRotateLast = p;
        D3ViewRotateDrag = 1;
    }
}

// The colour follows from the corner p, so drawing an old corner again picks the same pen and
// erases it. A corner level with the start leaves colour and width as they were.
void TD3VIEW::gestureRectangle(TCanvas& c, TPoint p) {
    const TPoint s = D3ViewGestureStart;
    // The pen tells the gesture the release will make.
    if (p.x > s.x && p.y < s.y) c.Pen.Color = clTeal;
    else if (p.x > s.x && p.y > s.y) c.Pen.Color = BackColour == clTeal ? clNavy : clRed;
    else if (p.x < s.x && p.y > s.y) c.Pen.Color = clOlive;
    else if (p.x < s.x && p.y < s.y) c.Pen.Color = clPurple;
    if (p.x != s.x && p.y != s.y) c.Pen.Width = 2;
    c.Rectangle(s.x, s.y, p.x, p.y);
}

void TD3VIEW::D3IMAGEMouseMove(TShiftState shift, int x, int y) {
    SetScreenCursor(crDefault);
    if (D3ViewZoomGesture && shift == (ssLeft | ssRight)) {
        TCanvas& c = *D3IMAGE->Canvas();
        c.Pen.Mode = pmNotXor;
        SetBrushStyle(c, bsClear);
        gestureRectangle(c, D3ViewGestureLast);
        gestureRectangle(c, {x, y});
        D3ViewGestureLast = {x, y};
    } else if (D3ViewPanGesture) {
        // A pan shows only its cursor while dragging; the origin moves once, at the release.
        SetScreenCursor(PanCursor);
    } else if (D3ViewRotateDrag) {
        const int dx = x - D3ViewRotateLast.x, dy = y - D3ViewRotateLast.y;
        // Only the larger of the two movements counts, so a slanted drag turns or tilts but never
        // both in one step.
        if (std::abs(dx) >= std::abs(dy)) View3DRotation = View3DRotation - float(dx);
        else View3DElevation = View3DElevation + float(dy);
        // The ground plane is never seen exactly edge-on.
        if (View3DElevation >= 900) View3DElevation = 900;
        // Zero is avoided because the paint code leaves out circles and ellipses at an elevation
        // of exactly 0.
        if (View3DElevation <= 0) View3DElevation = 0.001f;
        if (View3DElevation >= 449 && View3DElevation <= 451) View3DElevation = 449.9f;
        // Wraps round: 1795 with a dx of -10 becomes 1805 and then 5.
        if (View3DRotation > 1800) View3DRotation = View3DRotation - 1800;
        if (View3DRotation < -1800) View3DRotation = View3DRotation + 1800;
        D3ViewRotateLast = {x, y};
        // A drawing window showing 3D follows the shared angles.
        if (Is3DView) FullRedrawPending = 1;
        RequestRedraw();
    }
}

void TD3VIEW::D3IMAGEMouseUp(Qt::MouseButton, TShiftState, int X, int Y) {
    // A pixel p shows the coordinate origin + p * u / Z, the inverse of Pixels in the paint code;
    // the formulas below rest on this. The copies keep the old view readable while take overwrites
    // the globals.
    const long double u = ScaleDenominator, Z = D3ViewZoom, W = D3IMAGE->width(), Hc = D3IMAGE->height();
    const long double Ox = D3ViewOriginX, Oy = D3ViewOriginY;
    const long double X0 = D3ViewGestureStart.x, Y0 = D3ViewGestureStart.y;
    auto take = [](long double zoom, long double ox, long double oy) {
        D3ViewZoom = float(zoom);
        D3ViewOriginX = float(ox);
        D3ViewOriginY = float(oy);
        D3ViewSavedZoom = D3ViewZoom, D3ViewSavedOriginX = D3ViewOriginX, D3ViewSavedOriginY = D3ViewOriginY;
    };
    bool redraw = true, endsRotation = true;
    if (D3ViewZoomGesture && X == X0 && Y == Y0) {
        D3ViewZoomGesture = 0;
        redraw = false;
    } else if (D3ViewZoomGesture && X > X0 && Y > Y0) {
        D3ViewZoomGesture = 0;
        // Already at the largest zoom, 4 * u; the redraw still has to wipe the gesture's
        // rectangle.
        if (Z >= 4 * u) {
            endsRotation = false;   // refused: only a redraw
        } else {
            const long double dx = X - X0, dy = Y - Y0;
            long double z2, ox, oy;
            // A rectangle steeper than the box fills its height and is centred across. For 60 x 50
            // in a 300 x 200 box the zoom grows 4 times, 75 old pixels fit across, and (75 - 60) /
            // 2 = 7.5 are left on each side.
            if (dy / dx > Hc / W) {
                z2 = Z * Hc / dy;
                ox = Ox + X0 * u / Z - ((dy * W / Hc - dx) / 2) * u / Z;
                oy = Oy + Y0 * u / Z;
            } else {
                // The flatter case fills the width: 60 x 20 in the same box grows 5 times, with
                // (40 - 20) / 2 = 10 old pixels above and below.
                z2 = Z * W / dx;
                ox = Ox + X0 * u / Z;
                oy = Oy + Y0 * u / Z - ((dx * Hc / W - dy) / 2) * u / Z;
            }
            // Past the limit the zoom is cut to 4 * u and the rectangle's top-left corner goes to
            // the box's corner, without centring.
            if (z2 < 4 * u) take(z2, ox, oy);
            else take(4 * u, Ox + X0 * u / Z, Oy + Y0 * u / Z);
        }
    } else if (D3ViewZoomGesture && X < X0 && Y < Y0) {
        D3ViewZoomGesture = 0;
        const long double dx = X0 - X, dy = Y0 - Y;
        // Shrinks by rectangle side over box side: 60 x 50 in a 300 x 200 box gives Z * 50 / 200.
        // Both differences are at least 1 here, so no division meets a zero.
        const long double z2 = dy / dx > Hc / W ? Z * dy / Hc : Z * dx / W;
        take(z2, Ox - X * u / z2 - ((W - dx * Hc / dy) / 2) * u / z2, Oy - Y * u / z2 - ((Hc - dy * W / dx) / 2) * u / z2);
    } else if (D3ViewZoomGesture && X < X0 && Y > Y0) {
        D3ViewZoomGesture = 0;
        // A swap, so the same gesture made again returns. The arrow keys move the origin without
        // touching the saved values.
        std::swap(D3ViewZoom, D3ViewSavedZoom);
        std::swap(D3ViewOriginX, D3ViewSavedOriginX);
        std::swap(D3ViewOriginY, D3ViewSavedOriginY);
    } else if (D3ViewZoomGesture && X > X0 && Y < Y0) {
        D3ViewZoomGesture = 0;
        // The whole paper, with 25 pixels of height kept free: 316 x 227 gives h = 202, and as
        // 1.414 * 202 = 286 fits into 316, the height stays in charge.
        long double h = Hc - 25;
        if (W < Sqrt2 * h) h = W / Sqrt2;
        take(h / PaperHeight, 0, 0);
    } else if (D3ViewPanGesture) {
        D3ViewPanGesture = 0;
        // Moves leave D3ViewGestureLast alone during a pan, so it is still the press point.
        // Subtracting makes the picture follow the pointer.
        const long double gx = D3ViewGestureLast.x, gy = D3ViewGestureLast.y;
        take(Z, Ox - (X - gx) * u / Z, Oy - (Y - gy) * u / Z);
    } else {
        redraw = false;   // a zoom gesture released level with its start stays
    }
    if (endsRotation) D3ViewRotateDrag = 0;
    if (redraw) RequestRedraw();
}

void TD3VIEW::FormKeyDown(int key) {
    // A tenth of the box's width in drawing units, used for up and down as well; dividing by the
    // zoom keeps the step equal on screen.
    const long double s = 0.1L * D3IMAGE->width() * ScaleDenominator / D3ViewZoom;
    switch (key) {
    case Qt::Key_Right: D3ViewOriginX = float(D3ViewOriginX + s); break;
    case Qt::Key_Left: D3ViewOriginX = float(D3ViewOriginX - s); break;
    case Qt::Key_Up: D3ViewOriginY = float(D3ViewOriginY - s); break;
    case Qt::Key_Down: D3ViewOriginY = float(D3ViewOriginY + s); break;
    default: break;
    }
    RequestRedraw();
}

void TD3VIEW::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // FormShow raises D3ViewDirty, so the paint that follows draws afresh.
    RunGuarded([this] { FormShow(); });
    D3IMAGE->Invalidate();
}

void TD3VIEW::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The box is sized first because fitPaper reads its width and height. Qt holds back a hidden
    // widget's resize event until it is shown, so the constructor's resize does not arrive before
    // D3IMAGE exists.
    D3IMAGE->setGeometry(rect());
    RunGuarded([this] { FormResize(); });
}

void TD3VIEW::closeEvent(QCloseEvent* e) {
    RunGuarded([this] { FormClose(); });
    e->accept();
}

void TD3VIEW::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Qt sends this change on losing activation too; only gaining it counts.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) RunGuarded([this] { FormActivate(); });
}

void TD3VIEW::keyPressEvent(QKeyEvent* e) {
    RunGuarded([this, e] { FormKeyDown(e->key()); });
}

void TD3VIEW::mouseMoveEvent(QMouseEvent* e) {
    QWidget::mouseMoveEvent(e);
    RunGuarded([this] { FormMouseMove(); });
}
