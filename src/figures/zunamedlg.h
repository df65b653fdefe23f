// The figure-name dialog; one instance kept for the whole run, a stay-on-top
// tool window. With its label asking for a view's name it stores the 3D view
// (3D視点データ); the figure library's naming is its other use.
#pragma once
#include "palettes/optionform.h"
#include "platform/programstate.h"

class TZuNameDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit TZuNameDlg(QWidget* owner = nullptr);
    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton *OKBtn, *CancelBtn;
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
};

inline TZuNameDlg* ZuNameDlg = nullptr;

KEEP_START_VALUE(ZuNameDlg);
