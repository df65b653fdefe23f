// The wall dialog "壁": the wall kind, the framing's width and pitch, up to
// three finish layers a side typed as "12.5+9.5", custom line colours, a
// preview of the kind, and named presets in "Kabe.Con". Its OK stores the
// values and chooses the wall tool.
#pragma once
#include <string>
#include "dialogs/partdlgs.h"
#include "dialogs/partframe.h"

class TImage;

class TKabeDlg : public TPartDlg {
    Q_OBJECT
public:
    explicit TKabeDlg(QWidget* owner = nullptr);
    TImage* PaintBox1;   // the preview, 200 by 120
    QLabel *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;
    QCheckBox* CheckBox3;
    QComboBox *ComboBox1, *ComboBox2;
    QPushButton *OKBtn, *CancelBtn, *Button1;

    void FormShow() override;
    void ComboBox1Change();
    void ComboBox2Change();
    void Button1Click();
    void OKBtnClick();
    void CancelBtnClick();
    void KabeDraw();   // the preview of the kind shown in ComboBox1
    void FormActivate() { KabeDraw(); }

protected:
    void changeEvent(QEvent* e) override;
};

inline TKabeDlg* KabeDlg = nullptr;
KEEP_START_VALUE(KabeDlg);

std::string WallPresetFile();
// "設定登録"'s wall branch: the dialog's values under a new name. False,
// with nothing written, when the name is taken or unfit.
bool RegisterWallPreset(TKabeDlg& dialog, const std::string& name);
