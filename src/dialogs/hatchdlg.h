// The hatch dialog "Hatch": the built-in hatch types with their angle and
// pitches, or a metafile or bitmap pattern of the hatch folder, with a
// preview and named presets. Modeless; every confirmed value is in effect at
// once. Each opening makes a fresh form; its close releases it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <QImage>
#include "palettes/optionform.h"
#include "platform/programstate.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TRadioGroup;

inline uint8_t HatchDlgOpen = 0;   // set by the opener, cleared by its close
// Cleared as the dialog fills its controls, set once it is active: until
// then the change handlers do nothing.
inline uint8_t HatchDlgReady = 0;
// Set while the preset list applies a preset's type.
inline uint8_t HatchPresetLoading = 0;

class THatchDlg : public TOptionForm {
    Q_OBJECT
public:
    explicit THatchDlg(QWidget* owner = nullptr);
    ~THatchDlg() override;

    QLabel* PaintBox1;   // the preview, 165 x 165
    QImage Preview;      // what PaintBox1 shows
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10,
        *Label11, *Label12;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;   // angle, pitch, line pitch, vertical pitch
    QRadioButton* RadioButton1;   // "縮尺寸法"
    QRadioButton* RadioButton2;   // "実寸"
    QCheckBox* CheckBox1;         // "クロス"
    QCheckBox* CheckBox2;         // "点線を追加"
    QCheckBox* CheckBox3;         // "詳細表示"
    TRadioGroup* RadioGroup1;     // "直交", "対称"
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4;   // types, presets, metafiles, bitmaps
    QPushButton *OKBtn, *CancelBtn, *Button1;
    // The hatch folder's files, sorted by name, as the picture lists were filled.
    std::vector<std::string> FileListBox1;

    void FormShow() override;
    void FormActivate();
    void FormMouseMove() override;
    void FormPaint();
    void ComboBox1Change();
    void ComboBox2Change();
    void ComboBox3Change();
    void ComboBox4Change();
    void Edit1KeyDown();
    void Edit2KeyDown() { PitchKeyDown(Edit2, HatchPitchRef(), true); }
    void Edit3KeyDown() { PitchKeyDown(Edit3, HatchLinePitchRef(), false); }
    void Edit4KeyDown() { PitchKeyDown(Edit4, HatchVerticalPitchRef(), true); }
    void EditChange(QLineEdit* box);
    void RadioButton1Click();
    void RadioButton2Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void RadioGroup1Click();
    void OKBtnClick();
    void CancelBtnClick();
    void Button1Click();

    // The preview: the built-in type, or the chosen metafile tiled.
    void HatchDraw();
    void MetaHatchDraw();
    QSize MetaTile, MetaPicture;   // the last metafile preview's tile and tiled picture
    void ClearPreview();
    // The hatch folder: "hatch" in the program folder, a writable copy in the settings folder first.
    static std::string HatchFolder();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    static float& HatchPitchRef();
    static float& HatchLinePitchRef();
    static float& HatchVerticalPitchRef();
    void PitchKeyDown(QLineEdit* box, float& into, bool byPictureToo);
    void setPage(int kind);
    void setTypeDefaults(int index);
    void showBox(QLineEdit* box, double v);
    void black(std::initializer_list<QLineEdit*> boxes);
    void red(QLineEdit* box);
    // The three pitch boxes into the settings by the unit checked, times
    // `f` under "実寸"; false, with nothing stored, when one is no number.
    bool storePitches(double f);
    void fillSourceLists();
    void showPreview();
};

inline THatchDlg* HatchDlg = nullptr;

// The register dialog's caption for a hatch preset.
inline constexpr const char* HatchPresetMode = "ハッチ設定登録";
// The dialog's type, unit, pitches and options as preset `name` of
// "Hatch.Con"; false for a name the preset list holds or the file cannot
// keep. No type chosen, or a box that holds no number, writes nothing.
bool RegisterHatchPreset(THatchDlg& dialog, const std::string& name);

KEEP_START_VALUE(HatchDlgOpen, HatchDlg, HatchDlgReady, HatchPresetLoading);
