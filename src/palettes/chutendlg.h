// The point options of the snap palette: whether the renderer marks the
// midpoints of lines or, under its other caption, their end points.
#pragma once
#include "palettes/optionform.h"
#include "platform/programstate.h"

class TChutenDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit TChutenDlg(QWidget* owner = nullptr);
    QCheckBox* CheckBox1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    // The caption says what it edits; the check box's caption goes with it.
    void EditMidpoints();
    void EditEndpoints();
    void FormShow() override;
    void OKBtnClick();
    void CancelBtnClick();
};

inline TChutenDlg* ChutenDlg = nullptr;

KEEP_START_VALUE(ChutenDlg);
