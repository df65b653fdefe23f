// The point options of the snap palette: whether the renderer marks the
// midpoints of lines or, under its other caption, their end points.
#pragma once
#include "dialogs/menuform.h"
#include "platform/programstate.h"

class QCheckBox;
class QPushButton;

class TChutenDlg : public TMenuForm {
    Q_OBJECT
public:
    explicit TChutenDlg(QWidget* owner = nullptr);
    QCheckBox* CheckBox1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    // The caption says what it edits; the check box's caption goes with it.
    void EditMidpoints();
    void EditEndpoints();
    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
};

inline TChutenDlg* ChutenDlg = nullptr;

KEEP_START_VALUE(ChutenDlg);
