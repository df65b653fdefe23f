/*
 * Supplies the part dialogs with number reading, preset lookup, line colour labels and ready-made
 * pictures. A box's text goes through ExpressionIn to the evaluator, whose result text
 * PlainNumberIn turns into a finite number. A press on a label reaches LabelClick through the
 * event filter and opens the palette for that label; LineColoursChosen later reads the colours
 * from the labels themselves. GazoDlg points to the picture holder made last.
 */
#include "dialogs/partframe.h"
#include <cstdio>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <cmath>
#include "calc/keisan.h"
#include "dialogs/c_paletdlg.h"
#include "dialogs/hasiradlg.h"
#include "dialogs/kaidandlg.h"
#include "dialogs/yanedlg.h"
#include "dialogs/setteitoroku.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/widgetcolor.h"
#include "state/toolstate.h"

bool PlainNumberIn(const std::string& text, double& value) {
    try {
        // Written before the finite test, so after a false return the value may be infinite or not
        // a number; text that fails to convert leaves it untouched.
        value = double(StrToFloat(text));
        return std::isfinite(value);
    } catch (const EConvertError&) {
        return false;
    }
}

bool PlainNumberIn(const std::string& text, float& value) {
    double v = 0;
    if (!PlainNumberIn(text, v)) return false;
    value = float(v);
    // Tested again after narrowing: 1e39 is a finite double but overflows a float.
    return std::isfinite(value);
}

bool ExpressionIn(const QLineEdit* box, double& value) {
    if (box->text().isEmpty()) return false;
    try {
        return PlainNumberIn(CalculateExpression(box->text().toStdString()), value);
    } catch (const EConvertError&) {
        return false;
    } catch (const EMathError&) {
        return false;
    }
}

bool ExpressionIn(const QLineEdit* box, float& value) {
    double v = 0;
    if (!ExpressionIn(box, v)) return false;
    value = float(v);
    return std::isfinite(value);
}

std::string PresetFilePath(const char* name) { return FindFileIgnoringCase(SettingsFolder(), name); }

void FillPresetBox(QComboBox& box, const std::string& file) { ListPresetNames(box, file, false); }

std::string ChosenPresetName(const QComboBox& box, const TIniFile& ini) {
    if (box.currentIndex() < 0) return "";
    // The item's index is the key, so the third item reads key "2"; the box has to keep the file's
    // order.
    return ini.ReadString(PresetNamesSection, std::to_string(box.currentIndex()), "");
}

bool PresetNameIsNew(const QComboBox& box, const std::string& name) {
    // findText() matches whole names and respects case here, so "Door" and "door" count as
    // different names.
    return box.findText(QString::fromStdString(name)) < 0 && PresetNameFits(name);
}

// ---- The dialogs ----------------------------------------------------------

bool SizeIn(const QLineEdit* box, double empty, double& value) {
    if (box->text().isEmpty()) {
        value = empty;
        return true;
    }
    return ExpressionIn(box, value);
}

std::string ShownNumber(double v) {
    // The longest finite result, such as -1.23456789012345e-308, takes 22 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
}

TPartDlg::TPartDlg(QWidget* owner, const char* name, const char* caption, uint8_t* openFlag)
    : TOptionForm(owner, name, caption, openFlag) {}

void TPartDlg::AddLineColours(QCheckBox* check, std::array<QLabel*, 3> labels) {
    lineColourCheck_ = check;
    labels_ = labels;
    // All three labels must exist, since they are used here without a null check.
    for (QLabel* l : labels_) {
        l->setEnabled(false);
        l->installEventFilter(this);
    }
    // clicked() comes from the user only; code that sets the check box itself has to call
    // CheckBoxLineColourClick to bring the labels in line.
    ConnectGuarded(check, &QCheckBox::clicked, this, [this] { CheckBoxLineColourClick(); });
}

void TPartDlg::CheckBoxLineColourClick() {
    for (QLabel* l : labels_) l->setEnabled(lineColourCheck_->isChecked());
}

QPoint TPartDlg::LineColourPalettePlace(int which) const { return {x() + 200 + 50 * which, y() + height()}; }

void TPartDlg::LabelClick(int which) {
    QLabel* label = labels_[size_t(which)];
    // Before AddLineColours the labels are null, and while the check box is off they are disabled;
    // both cases open no palette.
    if (!label || !label->isEnabled()) return;
    const QPoint at = LineColourPalettePlace(which);
    ShowColourPaletteForLabel(label, at.x(), at.y());
}

std::array<TColor, 3> TPartDlg::LineColoursChosen() const {
    // A dialog that never called AddLineColours has no check box and also gets the pen colour
    // three times.
    if (!lineColourCheck_ || !lineColourCheck_->isChecked()) return {PenColour, PenColour, PenColour};
    std::array<TColor, 3> out{};
    // The label's text colour is where the choice is kept; there is no separate copy.
    for (size_t i = 0; i < 3; ++i) out[i] = WidgetColor(labels_[i], QPalette::WindowText);
    return out;
}

int TPartDlg::RegisterPreset(const char* caption) { return ShowSetteiToroku(caption, this); }

bool TPartDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < 3; ++i)
            if (watched == labels_[size_t(i)]) RunGuarded([this, i] { LabelClick(i); });
    // The press is passed on even when it opened the palette.
    return TOptionForm::eventFilter(watched, event);
}

TGazoDlg::TGazoDlg(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("GazoDlg");
    hide();
    // Numbering starts at 1 and Image[0] stays null. Picture 11 is twice as wide as the others,
    // 236 pixels against 118.
    for (int i = 1; i <= 11; ++i) {
        Image[size_t(i)] = new QLabel(this);
        Image[size_t(i)]->setObjectName(QString("Image%1").arg(i));
        Image[size_t(i)]->setGeometry(0, 0, i == 11 ? 236 : 118, 118);
    }
    for (int kind = 1; kind <= 7; ++kind)
        Image[size_t(SteelPictureImage(kind))]->setPixmap(QPixmap::fromImage(SteelSectionPicture(kind).image));
    for (int kind = 0; kind <= 1; ++kind)
        Image[size_t(StairPictureImage[kind])]->setPixmap(QPixmap::fromImage(StairPicture(kind).image));
    Image[FoldedPlatePictureImage]->setPixmap(QPixmap::fromImage(FoldedPlatePicture().image));
    GazoDlg = this;
}

TGazoDlg::~TGazoDlg() {
    // A holder made later has taken over the pointer, and deleting the older one must not clear
    // it.
    if (GazoDlg == this) GazoDlg = nullptr;
}

TBitmap WhitePicture(int width, int height) {
    TBitmap b;
    b.SetSize(width, height);
    TCanvas& c = *b.Canvas();
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.FillRect({0, 0, width, height});
    // Callers start drawing with a default pen.
    c.Pen = TPen{};
    return b;
}
