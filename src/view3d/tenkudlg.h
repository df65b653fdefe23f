// The sky-factor dialog "天空図": the picture and result of the last
// measurement, and "図面に貼り付ける", which holds the same projection as a
// diagram for the user to place. One instance for the whole run, shown
// without a modal run by the point tool.
#pragma once
#include "palettes/optionform.h"
#include "platform/programstate.h"

class TTenkuDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit TTenkuDlg(QWidget* owner = nullptr);
    QWidget* Panel1;
    QLabel* Image1;     // the study's 201 x 201 picture
    QLabel *Label1, *Label4, *Label2, *Label3;
    QLineEdit* Edit1;   // the hemisphere's radius on paper, mm
    QPushButton *OKBtn, *CancelBtn;

    void FormShow() override;
    void FormActivate();
    void OKBtnClick();
    void CancelBtnClick();
    // The picture and the result as the point tool left them.
    void ShowStudy();

protected:
    void changeEvent(QEvent* e) override;
};

inline TTenkuDlg* TenkuDlg = nullptr;

KEEP_START_VALUE(TenkuDlg);
