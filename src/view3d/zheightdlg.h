// The layer-height dialog "レイヤー高さの設定": sixteen rows captioned from the
// layer dialog's check boxes, each with a height in millimetres that nothing
// keeps; OK and Cancel only close it.
#pragma once
#include <array>
#include "dialogs/menuform.h"
#include "platform/programstate.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TZheightDlg : public TMenuForm {
    Q_OBJECT
public:
    explicit TZheightDlg(QWidget* owner = nullptr);
    std::array<QLabel*, 17> Label{};      // element 0 unused
    std::array<QLineEdit*, 17> Edit{};
    std::array<QLabel*, 17> mm{};
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Row n reads n, ":" and the caption of the layer dialog's check box n.
    void FormActivate();
    void OKBtnClick() { close(); }
    void CancelBtnClick() { close(); }

protected:
    void changeEvent(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

inline TZheightDlg* ZheightDlg = nullptr;
KEEP_START_VALUE(ZheightDlg);

// A new dialog, owned by `owner`, at every call; each frees itself when
// closed, so closing an older one leaves the newest in ZheightDlg.
TZheightDlg* ShowZheightDlg(QWidget* owner);
