#include "view3d/d3dlg.h"
#include "palettes/btimagedlg.h"

TSpeedButton* MakeViewpointMoveButton(QWidget* form) {
    auto* b = new TSpeedButton(form, "D3Btn2", 0, 2, 25);
    b->setToolTip(QStringLiteral("視点移動"));
    // The viewpoint pictures are the numbered pictures the 3D menu shows too.
    b->SetGlyph(PalettePicture("#268"));
    b->GroupIndex = 32;
    return b;
}

TSpeedButton* MakeViewpointFixButton(QWidget* form) {
    auto* b = new TSpeedButton(form, "D3Btn3", 25, 2, 25);
    b->setToolTip(QStringLiteral("視点固定"));
    b->setText(QStringLiteral("Fix"));
    QFont f = b->font();
    f.setBold(true);
    f.setPixelSize(13);
    b->setFont(f);
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, Qt::red);
    b->setPalette(p);
    b->GroupIndex = 32;
    return b;
}

TD3Dlg::TD3Dlg(QWidget* owner)
    : TFlyout(owner, Flyout::D3), D3Btn2(MakeViewpointMoveButton(this)), D3Btn3(MakeViewpointFixButton(this)) {}

void TakeButtonLook(const TSpeedButton* from, TSpeedButton* to) {
    if (!from || !to) return;
    to->SetGlyph(from->Glyph());
    to->setText(from->text());
    to->setFont(from->font());
    QPalette p = to->palette();
    p.setColor(QPalette::ButtonText, from->palette().color(QPalette::ButtonText));
    to->setPalette(p);
}
