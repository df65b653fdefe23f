#include "view3d/d3dlg.h"
#include "palettes/btimagedlg.h"

TD3Dlg::TD3Dlg(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("D3Dlg");
    D3Btn2 = new TSpeedButton(this, "D3Btn2", 0, 2, 25);
    D3Btn2->setToolTip(QStringLiteral("視点移動"));
    // The viewpoint pictures are the numbered pictures the 3D menu shows too.
    D3Btn2->SetGlyph(PalettePicture("#268"));
    D3Btn3 = new TSpeedButton(this, "D3Btn3", 25, 2, 25);
    D3Btn3->setToolTip(QStringLiteral("視点固定"));
    D3Btn3->setText(QStringLiteral("Fix"));
    QFont f = D3Btn3->font();
    f.setBold(true);
    f.setPixelSize(13);
    D3Btn3->setFont(f);
    QPalette p = D3Btn3->palette();
    p.setColor(QPalette::ButtonText, Qt::red);
    D3Btn3->setPalette(p);
    for (TSpeedButton* b : {D3Btn2, D3Btn3}) b->GroupIndex = 32;
    resize(177, 28);
}

void TakeButtonLook(const TSpeedButton* from, TSpeedButton* to) {
    if (!from || !to) return;
    to->SetGlyph(from->Glyph());
    to->setText(from->text());
    to->setFont(from->font());
    QPalette p = to->palette();
    p.setColor(QPalette::ButtonText, from->palette().color(QPalette::ButtonText));
    to->setPalette(p);
}
