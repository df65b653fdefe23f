/*
 * Stacks two pieces over the same 53 by 16 pixels, a coloured frame and then a centred caption
 * label; the label is made later, so as the newer sibling it lies on top, and its filled
 * background covers the frame.
 */
#include "palettes/palettelayout.h"
#include <QFrame>

QLabel* makeTitleBand(QWidget* form, const char* caption, TColor colour, const char* shape, TColor shapeColour) {
    auto* under = new QFrame(form);
    under->setObjectName(QString::fromLatin1(shape));
    under->setGeometry(0, 0, 53, 16);
    under->setAutoFillBackground(true);
    QPalette back = under->palette();
    back.setColor(QPalette::Window, toQColor(shapeColour));
    under->setPalette(back);
    auto* band = new QLabel(QString::fromUtf8(caption), form);
    band->setObjectName(QStringLiteral("Panel1"));
    band->setGeometry(0, 0, 53, 16);
    band->setAlignment(Qt::AlignCenter);
    band->setAutoFillBackground(true);
    band->setToolTip(QStringLiteral("右ｸﾘｯｸ：最小化・フル表示切替"));
    QPalette p = band->palette();
    p.setColor(QPalette::Window, toQColor(colour));
    p.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(p);
    QFont f = band->font();
    f.setBold(true);
    // Set in pixels, so the caption's height does not grow with the screen's resolution and keeps
    // fitting the band.
    f.setPixelSize(12);
    band->setFont(f);
    return band;
}
