// The fitting elevation dialog "建具姿図": the kind of sliding window, its
// frame width A and an outline preview of the kind; its OK chooses the
// two-pane or the three-pane elevation tool. Shown modally.
#pragma once
#include "dialogs/partdlgs.h"
#include "dialogs/partframe.h"

class TCanvas;
class TImage;

class TSugataDlg : public TPartDlg {
    Q_OBJECT
public:
    explicit TSugataDlg(QWidget* owner = nullptr);
    ~TSugataDlg() override;
    TImage* PaintBox1;   // the preview, 200 by 150 on white
    QComboBox* ComboBox1;
    QLineEdit* Edit1;
    QPushButton *OKBtn, *CancelBtn;

    void FormShow() override;
    void FormActivate();
    void ComboBox1Change();
    void OKBtnClick();
    void CancelBtnClick();
    // The outline of the current kind, black on whatever the canvas holds.
    void SugataDraw(TCanvas& canvas) const;
    void SugataDraw();

protected:
    void changeEvent(QEvent* e) override;
};

inline TSugataDlg* SugataDlg = nullptr;
KEEP_START_VALUE(SugataDlg);
