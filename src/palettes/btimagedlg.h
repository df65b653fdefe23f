// The glyph holder: the pictures of the menus and the palette buttons by
// name, a numbered list of further pictures, the 8 x 8 fill patterns and the
// selection hatch; kept for the whole run.
#pragma once
#include <string>
#include <QImage>
#include <QWidget>
#include "platform/programstate.h"

class TBtImageDlg : public QWidget {
    Q_OBJECT
public:
    explicit TBtImageDlg(QWidget* owner = nullptr) : QWidget(owner, Qt::Window) { setObjectName("BtImageDlg"); }
    // The picture of that name ("chokusen_bmp", ...).
    QImage Picture(const std::string& name) const { return PalettePicture(name); }
    // Picture `index` of the numbered list.
    QImage ListPicture(int index) const;
    static QImage PalettePicture(const std::string& name);
};

// The picture of that name, also before the glyph holder exists.
inline QImage PalettePicture(const std::string& name) { return TBtImageDlg::PalettePicture(name); }

inline TBtImageDlg* BtImageDlg = nullptr;

KEEP_START_VALUE(BtImageDlg);
