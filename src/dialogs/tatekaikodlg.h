// The section opening dialog "開口（断面）": the opening kind, the detail
// option with W and A, custom line colours and a preview of the kind; its OK
// stores them and chooses the section opening tool.
#pragma once
#include "dialogs/kaikodlg.h"

class TTateKaikoDlg : public TPartDlg {
    Q_OBJECT
public:
    explicit TTateKaikoDlg(QWidget* owner = nullptr);
    TImage* PaintBox1;   // the preview, 150 by 370
    QComboBox* ComboBox1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label6, *Label7, *Label8;
    QLineEdit *Edit1, *Edit2;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3;
    QPushButton *OKBtn, *CancelBtn;

    void FormShow() override;
    void FormActivate() { tateKaikoDraw(false); }
    void ComboBox1Change();
    void CheckBox1Click();
    void CheckBox2Click();
    void OKBtnClick();
    void CancelBtnClick();
    // The preview, over what the box shows unless `clear`.
    void tateKaikoDraw(bool clear);

protected:
    // Beside the dialog, 250, 270 or 290 pixels from its top.
    QPoint LineColourPalettePlace(int which) const override;
    void changeEvent(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

inline TTateKaikoDlg* TateKaikoDlg = nullptr;
KEEP_START_VALUE(TateKaikoDlg);

// The section preview of a kind (-1: none chosen) onto a canvas, the walls
// left out with `sashOnly`.
void DrawSectionOpeningPreview(TCanvas& c, int kind, bool sashOnly);
