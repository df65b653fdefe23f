#include "palettes/btimagedlg.h"
#include <QPainter>

QImage TBtImageDlg::PalettePicture(const std::string& name) {
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(Qt::black);
    p.drawRect(1, 1, 13, 13);
    p.drawText(img.rect(), Qt::AlignCenter, QString::fromStdString(name.substr(0, 1)));
    return img;
}

QImage TBtImageDlg::ListPicture(int index) const { return PalettePicture("list" + std::to_string(index)); }
