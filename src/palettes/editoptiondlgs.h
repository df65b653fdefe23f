// Option dialogs of the edit commands: the chamfer settings, the repeat count
// of the copy commands, the move's magnification, the envelope options and
// the text sizes of a selection. The repeat count and the magnification are
// made at each opening, so they show their defaults, not the values stored.
#pragma once
#include <cstdint>
#include "dialogs/menuform.h"
#include "palettes/optionform.h"
#include "state/editoption_settings.h"
#include "state/palette_settings.h"
#include "platform/programstate.h"

class QRadioButton;
class TSpeedButton;

class TPaintBox;
class TPanel;
class TCanvas;

// "面取設定": the chamfer's kind and sides, or its slanted side, with a
// scaled preview of the corner. Made when opened and released on close;
// its fields write the sides at once, Enter in a field the sizes of the
// running command.
class TkakuMenDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit TkakuMenDlg(QWidget* owner = nullptr);
    QWidget* Panel1;
    TPaintBox* PaintBox1;
    QRadioButton *RadioButton1, *RadioButton2;   // 辺寸法 (半径), 斜辺寸法
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QLineEdit *Edit1, *Edit2, *Edit3;
    QComboBox* ComboBox1;
    QPushButton *OKBtn, *CancelBtn;
    void FormShow() override;
    void ComboBox1Change();
    void RadioButton1Click();
    void RadioButton2Click();
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Edit1Enter();
    void Edit2Enter();
    void Edit3Enter();
    void OKBtnClick();
    void CancelBtnClick();
    void PaintBox1Paint();
    // The preview on any canvas, as the paint box shows it.
    void MenDraw(TCanvas& c);

private:
    void sideLayout(bool sides);
    void takeSide(QLineEdit* box, float& side);
    bool filling_ = false;
    int32_t commandAtShow_ = 0;   // the command in hand when the form opened
};
// Opens the chamfer settings, made anew only while none is open.
void OpenChamferSettings();

// "文字一括変換": width and height factors for the selected texts, made anew
// at each right press of the text-size command.
class TTextchangeDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit TTextchangeDlg(QWidget* owner = nullptr);
    QLabel *Label1, *Label2;
    QLineEdit* Edit1;   // 倍率X
    QLineEdit* Edit2;   // 倍率Y
    QPushButton* OKBtn;
    QPushButton* DensetuNDlg;   // ｷｬﾝｾﾙ
    void OKBtnClick();
    void DensetuNDlgClick();
};

// "連続数": repeat count or array counts, magnifications and text scaling of
// the copy and move commands.
class TRenzokuDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit TRenzokuDlg(QWidget* owner = nullptr);
    QLineEdit* Edit1;             // 回 (ヨコ in array mode)
    QLineEdit* Edit4;             // タテ 回
    QLineEdit* Edit2;             // 倍率 X
    QLineEdit* Edit3;             // 倍率 Y
    QLabel *Label1, *LabelX, *LabelY, *Label4;   // 回, ヨコ, タテ, the second 回
    TSpeedButton* SpeedButton1;   // 連続入力
    TSpeedButton* SpeedButton3;   // 配列
    QCheckBox* CheckBox1;         // 文字も縮尺する
    QPushButton* OKBtn;
    QPushButton* Button1;         // Cancel
    void FormShow() override;
    void SpeedButton1Click();
    void SpeedButton3Click();
    void OKBtnClick();
    void CancelBtnClick();
};

// "移動倍率": the move's magnifications and text scaling.
class TIDOBairitu : public TOptionForm {
    Q_OBJECT
public:
    explicit TIDOBairitu(QWidget* owner = nullptr);
    QLineEdit* Edit2;             // 倍率 X
    QLineEdit* Edit3;             // 倍率 Y
    QCheckBox* CheckBox1;         // 文字も縮尺する
    QPushButton* OKBtn;
    QPushButton* Button1;         // Cancel
    void OKBtnClick();
    void CancelBtnClick();
};

// "包絡オプション": which lines the envelope takes (HorakuMode).
class THorakuDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit THorakuDlg(QWidget* owner = nullptr);
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    QCheckBox* CheckBox1;         // 円と円弧も包絡する。 (never enabled)
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    void FormShow() override;
    void OKBtnClick();
    void CancelBtnClick();
};

inline TkakuMenDlg* kakuMenDlg = nullptr;
inline TRenzokuDlg* RenzokuDlg = nullptr;   // the latest of its instances
inline TTextchangeDlg* TextchangeDlg = nullptr;   // the latest of its instances
inline TIDOBairitu* IDOBairitu = nullptr;    // the latest of its instances
inline THorakuDlg* HorakuDlg = nullptr;

KEEP_START_VALUE(kakuMenDlg, RenzokuDlg, TextchangeDlg, IDOBairitu, HorakuDlg);

