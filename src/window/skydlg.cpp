// The whole-view window: its form, fit scale and view frame, and the drag
// that sets the drawing window's view.
#include "window/skydlg.h"
#include <cmath>
#include <QAction>
#include <QCloseEvent>
#include <QFont>
#include "state/toolstate.h"
#include "platform/fonts.h"
#include "platform/guard.h"
#include "platform/paintbox.h"
#include "platform/screen.h"
#include "render/renderstate.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

const long double Sqrt2 = std::sqrt(2.0L);

// Ties go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int roundHalfEven(long double v) { return int(std::nearbyint(v)); }

// Accepts null because Owner() returns null when the parent is not a drawing window.
void setOverviewCheck(TMDIChild* window, bool on) {
    if (!window) return;
    if (QAction* item = window->MenuItem("K106")) item->setChecked(on);
}

}  // namespace

TSkyDlg::TSkyDlg(TMDIChild* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("SkyDlg");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("全体表示"));
    QFont font(ResolveFontFace("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    setFont(font);
    setMaximumSize(SkyDlgMaxTrack, SkyDlgMaxTrack);
    SetColor(BackColour);   // as its first activation will
    move(SkyDlgLeft, SkyDlgTop);
    // Before the first show Qt only holds the resize event back, so resizeEvent does not run here
    // while PaintBox1 is still null.
    resize(SkyDlgWidth, SkyDlgHeight);

    PaintBox1 = new TPaintBox(this, "PaintBox1");
    PaintBox1->setGeometry(rect());
    ConnectGuarded(PaintBox1, &TPaintBox::paint, this, &TSkyDlg::PaintBox1Paint);
    ConnectGuarded(PaintBox1, &TPaintBox::mouseDown, this, &TSkyDlg::PaintBox1MouseDown);
    ConnectGuarded(PaintBox1, &TPaintBox::mouseMove, this, &TSkyDlg::PaintBox1MouseMove);
    ConnectGuarded(PaintBox1, &TPaintBox::mouseUp, this, &TSkyDlg::PaintBox1MouseUp);
    OleContainerS = new QWidget(this);
    OleContainerS->setObjectName("OleContainerS");
    OleContainerS->setGeometry(24, 64, 49, 57);
    OleContainerS->hide();
    FormCreate();
}

// The flags are cleared only if this is still the current window. Deletion after a close is
// deferred, so ShowSkyDlg may already have put a new window in SkyDlg, whose state must survive.
TSkyDlg::~TSkyDlg() {
    // Destroyed with its drawing window as well as by its own close: either
    // way nothing may paint through it any more.
    if (SkyDlg == this) {
        SkyDlgOpen = 0;
        OverviewDragActive = 0;
    }
}

TMDIChild* TSkyDlg::Owner() const { return qobject_cast<TMDIChild*>(parentWidget()); }

// Reparenting hides a widget and can move it, so the geometry is put back here and ShowSkyDlg
// calls show() afterwards. The flags are passed again to keep it a separate tool window.
void TSkyDlg::SetOwner(TMDIChild* owner) {
    if (Owner() == owner) return;
    const QRect place = geometry();
    setParent(owner, windowFlags());
    setGeometry(place);
}

void TSkyDlg::SetColor(TColor c) {
    color_ = c;
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(c));
    setPalette(p);
    setAutoFillBackground(true);
}

void TSkyDlg::FormCreate() {
    if (ToolMode != tmBoundaryFill) {
        // On a screen 1920 wide this gives a width of 480, and FormResize then makes the height
        // 339. It is called directly because no resize event arrives before the window is shown.
        resize(ScreenWidth() / 4, height());
        FormResize();
    }
    OverviewDrawing = CurrentDrawing;
    // Marking the drawing as painted keeps the first FormActivate from repainting; ShowSkyDlg does
    // that itself.
    OverviewPaintedDrawing = OverviewDrawing;
}

void TSkyDlg::FormShow() {
    if (ToolMode != tmBoundaryFill) {
        // The frame is included, so title bar and borders also stay on the screen when the window
        // goes to its lower right corner.
        const QSize outer = frameGeometry().size();
        move(ScreenWidth() - outer.width(), ScreenHeight() - outer.height());
    }
    OverviewViewRect = TRect{0, 0, PaintBox1->width(), PaintBox1->height()};
}

void TSkyDlg::FormResize() {
    // The client keeps the shape of a landscape A-series sheet.
    if (ToolMode == tmBoundaryFill) return;
    const int h = roundHalfEven(width() / Sqrt2);
    // The resize leads back here through resizeEvent; the width is unchanged, so the second pass
    // finds the height right and the recursion ends.
    if (h != height()) resize(width(), h);
}

void TSkyDlg::FormActivate() {
    SetColor(BackColour);
    if (OverviewPaintedDrawing != OverviewDrawing) PaintBox1->Repaint();
}

void TSkyDlg::FormClose() {
    SkyDlgOpen = 0;
    // The menu item's check mark follows at once rather than at the next
    // pointer move over the drawing.
    setOverviewCheck(Owner(), false);
}

void TSkyDlg::FormMouseMove() { SetScreenCursor(crDefault); }

// In not-xor mode drawing the same rectangle twice restores the picture, and the clear brush
// leaves its inside alone. Without colour the pen keeps its last one, so a drag erases with the
// colour it drew with.
void TSkyDlg::SetFramePen(TCanvas& c, bool colour) {
    c.Pen.Style = psSolid;
    SetBrushStyle(c, bsClear);
    c.Pen.Mode = pmNotXor;
    if (colour) c.Pen.Color = BackColour == 0 ? clYellow : clBlue;
    c.Pen.Width = 2;
}

void TSkyDlg::DrawFrame(TCanvas& c, int l, int t, int r, int b) { c.Rectangle(l, t, r, b); }

void TSkyDlg::PaintBox1Paint() {
    TCanvas& c = *PaintBox1->Canvas();
    const int w = PaintBox1->width(), h = PaintBox1->height();
    // The box has no fill of its own: the form's colour shows behind the drawing.
    c.Pen.Mode = pmCopy;
    c.Brush.Color = color_;
    SetBrushStyle(c, bsSolid);
    c.FillRect(Rect(0, 0, w, h));

    // Kept beyond the paint because PaintBox1MouseUp uses it to turn pixels back into paper
    // lengths.
    OverviewFitScale = OverviewFit(w, h);
    DrawOverview(c, OverviewDrawing, OverviewFitScale, w, h, OleContainerS);

    SetFramePen(c, true);
    // The picture is fresh, so one drawing shows the frame; the record must match it for the next
    // mouse down to remove it.
    OverviewViewRect = TRect{0, 0, w, h};
    DrawFrame(c, 0, 0, w, h);
    c.Pen.Width = 1;
    OverviewPaintedDrawing = OverviewDrawing;
}

void TSkyDlg::PaintBox1MouseDown(Qt::MouseButton, TShiftState, int x, int y) {
    // A drawing window is redrawing, or a drag is under way.
    if (ScreenCursorNumber == crHourGlass || OverviewDragActive) return;
    OverviewDragActive = 1;
    TCanvas& c = *PaintBox1->Canvas();
    SetFramePen(c, true);
    const TRect& r = OverviewViewRect;
    DrawFrame(c, r.Left, r.Top, r.Right, r.Bottom);   // not-xor: removes it
    PressPoint = TPoint{x, y};
    // Both points start equal, so the first move has a rectangle without extent to erase.
    OverviewLastPoint = TPoint{x, y};
}

void TSkyDlg::PaintBox1MouseMove(TShiftState, int x, int y) {
    // Only a pointer to the lower right of the press counts; elsewhere the last rectangle stays as
    // it is.
    if (!OverviewDragActive || x <= PressPoint.x || y <= PressPoint.y) return;
    TCanvas& c = *PaintBox1->Canvas();
    SetFramePen(c, false);
    // The height follows from the width, not from the pointer.
    const float b0 = float((OverviewLastPoint.x - PressPoint.x) / Sqrt2 + PressPoint.y);
    // Pressed at (100, 50) with the pointer at x = 241, the bottom edge is 141 / 1.41421 + 50,
    // rounded to 150.
    const float b1 = float((x - PressPoint.x) / Sqrt2 + PressPoint.y);
    // Erases the previous rectangle, then draws the new one. The old bottom is recomputed by the
    // same formula, so it hits the same pixels.
    DrawFrame(c, PressPoint.x, PressPoint.y, OverviewLastPoint.x, roundHalfEven(b0));
    DrawFrame(c, PressPoint.x, PressPoint.y, x, roundHalfEven(b1));
    OverviewViewRect = TRect{PressPoint.x, PressPoint.y, x, roundHalfEven(b1)};
    OverviewLastPoint = TPoint{x, y};
}

void TSkyDlg::PaintBox1MouseUp(Qt::MouseButton, TShiftState, int x, int y) {
    const uint8_t s = OverviewDrawing;
    if (DrawingScale[s] > 0 && DrawingPaperHeight[s] > 0 && DrawingPaperWidth[s] > 0) LoadWorkingView(s);
    const long double u = ScaleDenominator, f = OverviewFitScale;
    // Stores the new view in the overview's drawing and makes that drawing current; the redraw
    // itself is left to whoever acts on FullRedrawPending.
    auto writeBack = [s] {
        StoreWorkingView(s);
        CurrentDrawing = s;
        FullRedrawPending = 1;
    };
    if (!OverviewDragActive) return;
    OverviewDragActive = 0;
    if (x > PressPoint.x && y > PressPoint.y) {
        const long double h = (x - PressPoint.x) / Sqrt2;
        // Pixels over the fit scale give paper millimetres, and the scale denominator turns those
        // into drawing units: 100 pixels at f = 2 and u = 100 give 5000.
        ViewOriginX = float(PressPoint.x * u / f);
        ViewOriginY = float(PressPoint.y * u / f);
        // A rectangle half as high as the paint area doubles the fit zoom. The test above keeps h
        // positive.
        Zoom = float(PaintBox1->height() / h * DrawingFitZoom[s]);
        writeBack();
    } else if (x > PressPoint.x && y < PressPoint.y) {
        // Released to the upper right: back to the whole paper.
        ViewOriginX = ViewOriginY = 0;
        Zoom = DrawingFitZoom[s];
        writeBack();
        TCanvas& c = *PaintBox1->Canvas();
        SetFramePen(c, false);
        OverviewViewRect = TRect{0, 0, PaintBox1->width(), PaintBox1->height()};
        DrawFrame(c, 0, 0, PaintBox1->width(), PaintBox1->height());
    }
}

void TSkyDlg::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    RunGuarded([this] { FormShow(); });
}

void TSkyDlg::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    PaintBox1->setGeometry(rect());
    RunGuarded([this] { FormResize(); });
    PaintBox1->Invalidate();
}

void TSkyDlg::closeEvent(QCloseEvent* e) {
    RunGuarded([this] { FormClose(); });
    e->accept();
}

void TSkyDlg::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The event comes on losing activation too; only gaining it counts.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) RunGuarded([this] { FormActivate(); });
}

void TSkyDlg::mouseMoveEvent(QMouseEvent* e) {
    QWidget::mouseMoveEvent(e);
    RunGuarded([this] { FormMouseMove(); });
}

void RepaintSkyDlg() {
    if (SkyDlgOpen && SkyDlg) SkyDlg->PaintBox1->Repaint();
}

// The picture always ends up showing the current drawing, so callers select theirs first, as
// K106Click does.
void ShowSkyDlg(TMDIChild* owner) {
    // One overview for all drawing windows: opened from another window it
    // moves there and shows that window's drawing.
    if (SkyDlg && SkyDlgOpen) {
        TMDIChild* before = SkyDlg->Owner();
        SkyDlg->SetOwner(owner);
        if (before != owner) setOverviewCheck(before, false);
        OverviewDrawing = CurrentDrawing;
    } else {
        // Also taken when a closed window still awaits deletion, since SkyDlgOpen is already 0.
        // FormCreate sets OverviewDrawing here.
        SkyDlg = new TSkyDlg(owner);
    }
    SkyDlg->show();
    SkyDlg->raise();
    SkyDlgOpen = 1;
    setOverviewCheck(owner, true);
    SkyDlg->PaintBox1->Repaint();
}

// Closes the overview only if this window owns it; otherwise it is opened or taken over from the
// other window.
void TMDIChild::K106Click() {
    SelectOwnDrawing();
    if (SkyDlg && SkyDlgOpen && SkyDlg->Owner() == this) {
        SkyDlg->close();
        if (QAction* item = MenuItem("K106")) item->setChecked(false);
        return;
    }
    ShowSkyDlg(this);
}

void TMDIChild::ConnectOverviewCommands() { OnItem("K106", &TMDIChild::K106Click); }
