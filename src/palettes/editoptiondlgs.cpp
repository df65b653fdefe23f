#include "palettes/editoptiondlgs.h"

TkakuMenDlg::TkakuMenDlg(QWidget* owner) : TModelessForm(owner, "kakuMenDlg", "面取設定", nullptr) {
    // Created once: closing only hides it.
    setAttribute(Qt::WA_DeleteOnClose, false);
}
