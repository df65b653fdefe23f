/*
 * Paints four lettered tabs on a black window and cuts the black away with a mask, so that only
 * the tabs and the circle outlines remain. The constructor builds the shapes and the picture first
 * and calls FormCreate last, because the mask is taken from a grab of the finished window. A move
 * over the picture turns the pointer's x into a palette index and asks the main window to show
 * that palette.
 */
#include "palettes/tooldlg0.h"
#include <QApplication>
#include <QBitmap>
#include <QPainter>
#include "state/mainwindow.h"
#include "palettes/colordlg.h"
#include "state/palette_settings.h"
#include "platform/guard.h"

namespace {

constexpr int kWidth = 98, kHeight = 25;

// The four tabs on black, which the strip leaves out: a letter on each
// palette's title colour.
QPixmap tabsPicture() {
    QImage img(72, 18, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    const struct {
        TColor colour;
        const char* letter;
    } tabs[] = {{clRed, "S"}, {clTeal, "D"}, {clPurple, "M"}, {clNavy, "P"}};
    for (int i = 0; i < 4; ++i) {
        // The tabs stand 18 pixels apart, each 14 wide after a margin of 2, so they begin at x =
        // 2, 20, 38 and 56.
        const QRect r(i * 18 + 2, 3, 14, 14);
        p.setPen(Qt::white);
        p.setBrush(toQColor(tabs[i].colour));
        p.drawRoundedRect(r, 3, 3);
        p.drawText(r, Qt::AlignCenter, QString::fromLatin1(tabs[i].letter));
    }
    return QPixmap::fromImage(img);
}

}  // namespace

TToolDlg0::TToolDlg0(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("ToolDlg0");
    setWindowTitle("ToolDlg0");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    TShape** shapes[] = {&Shape1, &Shape2, &Shape3, &Shape4};
    const int lefts[] = {0, 17, 35, 52};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Shape" + std::to_string(i + 1);
        auto* s = new TShape(this, name.c_str(), QRect(lefts[i], 0, 20, 20));
        s->Circle = true;
        s->SetPenColor(clWhite);
        s->SetBrushStyle(1);
        *shapes[i] = s;
    }
    Image1 = new TPanel(this, "Image1", QRect(0, 1, 72, 18));
    Image1->setAutoFillBackground(false);
    Image1->setPixmap(tabsPicture());
    ConnectGuarded(Image1, &TPanel::mouseMove, this, &TToolDlg0::Image1MouseMove);
    FormCreate();
}

void TToolDlg0::FormCreate() {
    setFixedSize(kWidth, kHeight);
    const QRect m = TheMainWindow() ? TheMainWindow()->Widget()->frameGeometry() : QRect();
    // On the right side a main window at left 100 with width 800 puts the strip at 824; the
    // 72-pixel picture then ends at 896, 4 pixels short of the edge, matching the 4 on the left
    // side.
    move(ToolLeft ? m.left() + 4 : m.left() + m.width() - 76, m.top() + CaptionHeight + MenuHeight + 32);
    FrameShape.SetFrameRect(Rect(0, 0, kWidth, kHeight));
    qApp->setProperty("HelpFile", "Qelva.hlp");
    // The black ground is see-through.
    setMask(grab().createMaskFromColor(Qt::black, Qt::MaskInColor));
}

void TToolDlg0::FormShow() {
    FrameShape.SetFrameRect(Rect(0, 0, kWidth, kHeight));
    qApp->setProperty("HelpFile", "Qelva.hlp");
}

void TToolDlg0::showEvent(QShowEvent* e) {
    RunGuarded([this] { FormShow(); });
    QWidget::showEvent(e);
}

// The tab under the pointer shows its palette alone below the strip.
void TToolDlg0::Image1MouseMove(TShiftState, int X, int) {
    // Uses the same 18-pixel step as tabsPicture: x = 40 gives 3, and from 54 on it is 4.
    const int index = X < 18 ? 1 : X < 36 ? 2 : X < 54 ? 3 : 4;
    if (TheMainWindow()) TheMainWindow()->ShowOnlyPalette(ColumnPalette(index), x() + (index == 4 ? 7 : 8), y() + 22);
}
