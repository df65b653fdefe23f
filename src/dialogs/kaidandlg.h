// The stairs dialog "階段": the storey height and the largest riser give
// the number of risers and their height; with the tread, the overlap and the
// slab T1, the rising side and one flight or two, its OK chooses the stairs
// tool. Shown modeless; a fresh form each time.
#pragma once
#include "dialogs/partdlgs.h"
#include "dialogs/partframe.h"
#include "platform/bitmap.h"

class TImage;

class TKaidanDlg : public TPartDlg {
    Q_OBJECT
public:
    explicit TKaidanDlg(QWidget* owner = nullptr);
    ~TKaidanDlg() override;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7;
    QComboBox* ComboBox1;
    TImage* Image1;
    QRadioButton *RadioButton1, *RadioButton2;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3;
    QPushButton *OKBtn, *CancelBtn, *Button1;

    void OKBtnClick();
    void CancelBtnClick();
    void ComboBox1Change();

private:
    TGazoDlg* gazo_ = nullptr;
};

inline TKaidanDlg* KaidanDlg = nullptr;  // the latest of its instances
KEEP_START_VALUE(KaidanDlg);

// The section pictures of the list's kinds: 0 reinforced concrete, 1 steel.
TBitmap StairPicture(int kind);
// Where the picture holder keeps each.
inline constexpr int StairPictureImage[2] = {6, 7};
