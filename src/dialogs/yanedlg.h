// The roof dialog "屋根": the profile of a folded-plate roof (L1 to L4, the
// depth T1 and the plate T2), recalled from and registered to named presets
// in "Yane.Con"; its OK chooses the roof section tool. Shown modally.
#pragma once
#include <string>
#include "dialogs/partdlgs.h"
#include "dialogs/partframe.h"
#include "platform/bitmap.h"

class TImage;

class TYaneDlg : public TPartDlg {
    Q_OBJECT
public:
    explicit TYaneDlg(QWidget* owner = nullptr);
    ~TYaneDlg() override;
    TImage* Image1;   // the profile picture, 236 by 118
    QComboBox *ComboBox9, *ComboBox1;
    QLineEdit *Edit6, *Edit7, *Edit8, *Edit1, *Edit2, *Edit3;   // L1, L2, L3, L4, T1, T2
    QPushButton *OKBtn, *CancelBtn, *Button1;

    void FormShow() override;
    void ComboBox9Change();
    void ComboBox1Change();
    void Button1Click();
    void OKBtnClick();
    void CancelBtnClick();

private:
    TGazoDlg* gazo_ = nullptr;
};

inline TYaneDlg* YaneDlg = nullptr;
KEEP_START_VALUE(YaneDlg);

std::string RoofPresetFile();
// "設定登録"'s roof branch: the kind and the six texts under a new name;
// nothing is written while L1 to L4 are all empty. False, with nothing
// written, when the name is taken or unfit.
bool RegisterRoofPreset(TYaneDlg& dialog, const std::string& name);

// The folded-plate picture, and where the picture holder keeps it.
TBitmap FoldedPlatePicture();
inline constexpr int FoldedPlatePictureImage = 11;
