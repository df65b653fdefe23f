#include "palettes/colordlg.h"
#include <QPainter>
#include <QComboBox>
#include "palettes/btimagedlg.h"
#include "state/toolstate.h"

TShape::TShape(QWidget* parent, const char* name, const QRect& bounds) : QWidget(parent) {
    setObjectName(QString::fromUtf8(name));
    setGeometry(bounds);
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(toQColor(pen_), penWidth_));
    static constexpr Qt::BrushStyle hatches[8] = {Qt::SolidPattern,  Qt::NoBrush,       Qt::HorPattern,
                                                  Qt::VerPattern,    Qt::FDiagPattern,  Qt::BDiagPattern,
                                                  Qt::CrossPattern,  Qt::DiagCrossPattern};
    if (!brushBitmap_.Empty()) p.setBrush(QBrush(brushBitmap_.image));
    else p.setBrush(QBrush(toQColor(brush_), brushStyle_ >= 0 && brushStyle_ < 8 ? hatches[brushStyle_] : Qt::SolidPattern));
    if (Circle) p.drawEllipse(rect().adjusted(0, 0, -1, -1));
    else p.drawRect(rect().adjusted(0, 0, -1, -1));
}

TColorDlg::TColorDlg(QWidget* owner) : QWidget(owner, Qt::Tool), theBrushBitmap(QImage(8, 8, QImage::Format_RGB32)) {
    setObjectName("ColorDlg");
    setWindowTitle("PropertyBox");
    theBrushBitmap.image.fill(Qt::white);
    SpeedButton1 = new TSpeedButton(this, "SpeedButton1", 1, 1, 31);
    SpeedButton2 = new TSpeedButton(this, "SpeedButton2", 32, 1, 31);
    SpeedButton1->SetGlyph(PalettePicture("paint_bmp"));
    SpeedButton2->SetGlyph(PalettePicture("Hatch_bmp"));
    Shape1 = new TShape(this, "Shape1", QRect(66, 4, 24, 24));
    Panel3 = new QFrame(this);
    Panel3->setObjectName("Panel3");
    Panel3->setGeometry(1, 34, 94, 6);
    Panel3->setAutoFillBackground(true);
    SetPanel3Color(clBlack);
    ComboBox3 = new QComboBox(this);
    ComboBox3->setObjectName("ComboBox3");
    ComboBox3->setGeometry(1, 42, 94, 22);
    for (const char* style : {"実線", "破線", "点線", "一点鎖線", "二点鎖線"}) ComboBox3->addItem(QString::fromUtf8(style));
    ComboBox3->setCurrentIndex(0);
    setFixedSize(96, 66);
}

void TColorDlg::SetPanel3Color(TColor c) {
    panel3Colour_ = c;
    QPalette pal = Panel3->palette();
    pal.setColor(QPalette::Window, toQColor(c));
    Panel3->setPalette(pal);
}

bool ColorDlgServesForms() {
    Forms.paletteBrushBitmap = []() -> TBitmap* { return ColorDlg ? &ColorDlg->theBrushBitmap : nullptr; };
    Forms.showPenInPalette = [] {
        if (!ColorDlg) return false;
        ColorDlg->SetPanel3Color(PenColour);
        if (LineStyle <= 4) ColorDlg->ComboBox3->setCurrentIndex(LineStyle);
        return true;
    };
    return true;
}
