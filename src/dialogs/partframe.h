// What the architectural part dialogs share: each opening makes a fresh
// form under its open flag and its close releases it; numbers are read one
// way; named presets live in a preset file beside the program and are
// registered through "設定登録" by caption; the wall and opening dialogs
// let three labels take custom line colours from the colour palette; and
// the door, stair, roof and steel-member dialogs hold the picture holder.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <QPoint>
#include "dialogs/menuform.h"
#include "palettes/optionform.h"
#include "platform/bitmap.h"
#include "platform/programstate.h"
#include "platform/tcolor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TIniFile;

// ---- Numbers -------------------------------------------------------------

// A plain number (blanks around and a sign allowed); false for any other
// text, an empty one included, and for a value a float cannot hold.
bool PlainNumberIn(const std::string& text, float& value);
bool PlainNumberIn(const std::string& text, double& value);
// A number as the dialogs show it: up to 15 significant digits of the value
// held, so a float's 0.1 shows as 0.100000001490116.
std::string ShownNumber(double v);
// The box's text through the expression evaluator; false when it gives no
// finite number, an empty box included.
bool ExpressionIn(const QLineEdit* box, float& value);
bool ExpressionIn(const QLineEdit* box, double& value);
// The same, but an empty box gives `empty`.
bool SizeIn(const QLineEdit* box, double empty, double& value);

// ---- Presets -------------------------------------------------------------

// The preset file of that name in the settings folder, found in any case.
std::string PresetFilePath(const char* name);
// The names listed in the file, in its order, into the emptied box; a
// missing file gives an empty box.
void FillPresetBox(QComboBox& box, const std::string& file);
// The name kept under the key of the box's item index; "" when nothing is
// chosen, the text was typed or the key is missing.
std::string ChosenPresetName(const QComboBox& box, const TIniFile& ini);
// A registration's name: false, with nothing changed, when the box already
// lists it or the file cannot keep it as a section.
bool PresetNameIsNew(const QComboBox& box, const std::string& name);

// ---- The dialogs ----------------------------------------------------------

// Runs a part dialog modally as a fresh form, unless its open flag says one
// is open already; the run frees it.
template <class Form> int RunPartDialog(Form*& variable, const uint8_t& openFlag) {
    if (openFlag) return 0;
    return ShowMenuFormModal(variable, true);
}

class TPartDlg : public TOptionForm {
    Q_OBJECT
public:
    TPartDlg(QWidget* owner, const char* name, const char* caption, uint8_t* openFlag);

    enum LineColour { Thick, Medium, Thin };
    // A press on an enabled colour label: the colour palette beside the
    // dialog, at the place that names the label.
    void LabelClick(int which);
    void CheckBoxLineColourClick();   // the labels follow the check box
    // The three colours the labels name when the check box is on, else the
    // pen colour three times.
    std::array<TColor, 3> LineColoursChosen() const;
    QLabel* LineColourLabel(int which) const { return labels_[which]; }

protected:
    // The check box and the labels "太線", "中線", "細線" at their places; the
    // labels start disabled.
    void AddLineColours(QCheckBox* check, std::array<QLabel*, 3> labels);
    // Where the palette stands for a label: below the dialog, 200, 250 or
    // 300 pixels from its left.
    virtual QPoint LineColourPalettePlace(int which) const;
    // Registers the dialog's values under a new name through "設定登録" with
    // that caption, modally.
    int RegisterPreset(const char* caption);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCheckBox* lineColourCheck_ = nullptr;
    std::array<QLabel*, 3> labels_{};
};

// The picture holder: never shown; its eleven picture controls carry the
// schematic sections that the dialogs copy into their own. The dialog that
// makes it owns it and releases it with itself.
class TGazoDlg : public QWidget {
    Q_OBJECT
public:
    explicit TGazoDlg(QWidget* owner = nullptr);
    ~TGazoDlg() override;
    std::array<QLabel*, 12> Image{};   // Image[1] .. Image[11]
};

// A white picture of that size, its canvas with the plain pen: where the
// holder's schematic sections are drawn.
TBitmap WhitePicture(int width, int height);

inline TGazoDlg* GazoDlg = nullptr;
KEEP_START_VALUE(GazoDlg);
