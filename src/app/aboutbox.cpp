/*
 * Paints the program's name, version and date into a pixmap once, when the frameless box is built,
 * and ends the dialog with mrOk from either the button or a key press.
 */
#include "app/aboutbox.h"
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include "app/mainform.h"
#include "platform/dialogs.h"
#include "platform/guard.h"

namespace {

constexpr int BoxWidth = 294, BoxHeight = 214;

// The picture: the program's name over a drafting grid, its version and date.
QPixmap aboutPicture(int w, int h) {
    QPixmap pm(w, h);
    pm.fill(QColor(0x6D, 0x72, 0x8D));
    QPainter p(&pm);
    p.setPen(QColor(0x90, 0x96, 0xB4));
    // Lines start half a step in: at the box's picture width of 278 they run from 8 to 264.
    for (int x = 8; x < w; x += 16) p.drawLine(x, 0, x, h);
    for (int y = 8; y < h; y += 16) p.drawLine(0, y, w, y);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPointSize(22);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 12, w, 56), Qt::AlignCenter, "Qelvra");
    f.setPointSize(11);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, 78, w, 24), Qt::AlignCenter, "ver1.69");
    p.drawText(QRect(0, 104, w, 24), Qt::AlignCenter, "1998/12/1");
    return pm;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("AboutBox");
    setFixedSize(BoxWidth, BoxHeight);
    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setGeometry(8, 8, BoxWidth - 16, 150);
    ProgramIcon->setPixmap(aboutPicture(BoxWidth - 16, 150));
    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    // Integer division puts the left edge at (294 - 75) / 2 = 109; the picture above ends at 158.
    OKButton->setGeometry((BoxWidth - 75) / 2, 172, 75, 25);
    OKButton->setDefault(true);
    ConnectGuarded(OKButton, &QPushButton::clicked, this, [this] { done(mrOk); });
    move((ScreenWidthInUse() - BoxWidth) / 2, (ScreenHeightInUse() - BoxHeight) / 2);
}

TAboutBox::~TAboutBox() {
    // Another box may have taken the pointer since, and its entry must survive this one's end.
    if (AboutBox == this) AboutBox = nullptr;
}

void TAboutBox::keyPressEvent(QKeyEvent*) {
    // QDialog's own handler is not called, so Escape too gives mrOk instead of a rejection.
    RunGuarded([this] { done(mrOk); });
}
