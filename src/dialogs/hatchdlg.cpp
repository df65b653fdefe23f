/*
 * Runs the hatch dialog: handlers copy the angle and pitch boxes into shared Hatch values, and the
 * preview is drawn from those values, not from the boxes. The pattern comes from a line or tile
 * type, a metafile or a bitmap, and choosing one sets its flag and clears the other two.
 * HatchDlgReady is 0 while FormShow fills the controls, which keeps that filling from counting as
 * input. After that a changed box turns red until a handler accepts it and turns it black. Presets
 * are laid over the defaults of their type and hold pitches as whole tenths.
 */
#include "dialogs/hatchdlg.h"
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include "dialogs/partframe.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "dialogs/preset_file.h"
#include "dialogs/setteitoroku.h"
#include "platform/guard.h"
#include "platform/inifile.h"
#include "platform/metafile.h"
#include "platform/radiogroup.h"
#include "platform/enterkey.h"
#include "platform/widgetcolor.h"
#include "state/colour_settings.h"
#include "state/mainwindow.h"
#include "state/opening_settings.h"
#include "state/workingview.h"
#include "tools/polygons/hatch_pattern.h"

using namespace optionform;

namespace {

// The position in this list is the kind itself, 0 to 4: it serves as the list row, as HatchKind
// and as "Hatch" in saved presets, so the order must not change.
constexpr const char* kTypes[] = {"3本線", "2本線", "1本線", "タイル（芋目地）", "タイル（馬目地）"};
constexpr const char* kAngleRange = "-90度を超え、90度以下の角度を入力してください。";
constexpr const char* kAngleNumber = "-90度を超え、90度以下の角度を数値で入力してください。";
constexpr const char* kNumber = "数値を入力してください。";
constexpr int kPreview = 165;

// -90 and 90 degrees give the same line direction; leaving one out gives each direction a single
// value.
bool angleFits(double v) { return v > -90 && v <= 90; }

// The scale of the pitch boxes under "実寸" as OK and opening read them.
double groupFactor() {
    // The mask keeps the index within 0 to 15, and a group scale of 0 falls back to the plain
    // denominator instead of dividing by it. With a denominator of 100 and a group scale of 2 the
    // factor is 50, so a typed 30 is stored as 1500.
    const double g = GroupScale[CurrentGroup & 15];
    return g != 0 ? ScaleDenominator / g : ScaleDenominator;
}

void showHide(std::initializer_list<QWidget*> shown, std::initializer_list<QWidget*> hidden) {
    for (QWidget* w : shown) w->setVisible(true);
    for (QWidget* w : hidden) w->setVisible(false);
}

}  // namespace

std::string THatchDlg::HatchFolder() {
    const std::string inSettings = SettingsFolder() + "/hatch";
    // With the error code a path that cannot be examined counts as no folder instead of throwing,
    // and the program's own folder is used.
    std::error_code ec;
    if (std::filesystem::is_directory(inSettings, ec)) return inSettings;
    return ProgramFolder() + "/hatch";
}

float& THatchDlg::HatchPitchRef() { return HatchPitch; }
float& THatchDlg::HatchLinePitchRef() { return HatchLinePitch; }
float& THatchDlg::HatchVerticalPitchRef() { return HatchVerticalPitch; }

THatchDlg::THatchDlg(QWidget* owner) : TOptionForm(owner, "HatchDlg", "Hatch", &HatchDlgOpen) {
    PaintBox1 = new QLabel(this);
    PaintBox1->setObjectName("PaintBox1");
    PaintBox1->setGeometry(15, 15, kPreview, kPreview);
    PaintBox1->setFrameShape(QFrame::Panel);
    ClearPreview();
    Label1 = Label(this, "角度", 200, 12);
    Edit1 = Edit(this, "Edit1", "45.0", 240, 8, 60);
    Label2 = Label(this, "度", 306, 12);
    RadioButton1 = Radio(this, "RadioButton1", "縮尺寸法", 280, 36, 90);
    RadioButton2 = Radio(this, "RadioButton2", "実寸", 200, 36, 70);
    RadioButton2->setChecked(true);
    Label7 = Label(this, "縦ピッチ=", 200, 64);
    Edit4 = Edit(this, "Edit4", "100", 268, 60, 60);
    Label8 = Label(this, "mm", 332, 64);
    Label5 = Label(this, "ﾊｯﾁﾋﾟｯﾁ=", 200, 90);
    Edit2 = Edit(this, "Edit2", "30", 268, 86, 60);
    Label3 = Label(this, "mm", 332, 90);
    Label6 = Label(this, "線ﾋﾟｯﾁ=", 200, 116);
    Edit3 = Edit(this, "Edit3", "1", 268, 112, 60);
    Label4 = Label(this, "mm", 332, 116);
    showHide({}, {Label7, Edit4, Label8});
    CheckBox2 = Check(this, "CheckBox2", "点線を追加", 200, 114, 100);   // in the line pitch's row, hidden with it
    CheckBox2->setVisible(false);
    CheckBox1 = Check(this, "CheckBox1", "クロス", 200, 140, 70);
    RadioGroup1 = new TRadioGroup(this, "RadioGroup1", QString(), {"直交", "対称"});
    RadioGroup1->setGeometry(270, 134, 100, 44);
    RadioGroup1->setVisible(false);
    CheckBox3 = Check(this, "CheckBox3", "詳細表示", 200, 164, 100);
    CheckBox3->setChecked(true);
    Label9 = Label(this, "ハッチ種別呼び出し", 8, 192);
    ComboBox1 = Combo(this, "ComboBox1", "", {}, 8, 208, 116);
    for (const char* t : kTypes) ComboBox1->addItem(QString::fromUtf8(t));
    Label11 = Label(this, "メタファイル呼び出し", 130, 192);
    ComboBox3 = Combo(this, "ComboBox3", "", {}, 130, 208, 116);
    Label12 = Label(this, "ビットマップ呼び出し", 252, 192);
    ComboBox4 = Combo(this, "ComboBox4", "", {}, 252, 208, 116);
    Label10 = Label(this, "登録呼び出し", 8, 240);
    ComboBox2 = Combo(this, "ComboBox2", "", {}, 8, 254, 116);
    for (QComboBox* box : {ComboBox1, ComboBox3, ComboBox4}) box->setStyleSheet("background-color: yellow");
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3, ComboBox4}) {
        box->setEditable(true);
        box->setCurrentIndex(-1);
        // Otherwise Return would add the typed text as a new entry, and the rows of ComboBox1 have
        // to stay the five kinds.
        box->setInsertPolicy(QComboBox::NoInsert);
    }
    OKBtn = Button(this, "OKBtn", "OK", 140, 252, 70);
    CancelBtn = Button(this, "CancelBtn", "Cancel", 216, 252, 70);
    Button1 = Button(this, "Button1", "登録", 292, 252, 70);
    // Tab passes over these; they take the focus by a click only.
    for (QWidget* w : std::initializer_list<QWidget*>{OKBtn, CancelBtn, Button1, ComboBox1, ComboBox2, ComboBox3, ComboBox4})
        w->setFocusPolicy(Qt::ClickFocus);

    // Qt sends activated for the user's choice and not for setCurrentIndex, so one handler can
    // empty the other three boxes without setting off theirs.
    ConnectGuarded(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Change(); });
    ConnectGuarded(ComboBox2, &QComboBox::activated, this, [this](int) { ComboBox2Change(); });
    ConnectGuarded(ComboBox3, &QComboBox::activated, this, [this](int) { ComboBox3Change(); });
    ConnectGuarded(ComboBox4, &QComboBox::activated, this, [this](int) { ComboBox4Change(); });
    // Typed text runs the list's handler with no entry chosen.
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3, ComboBox4})
        ConnectGuarded(box->lineEdit(), &QLineEdit::textEdited, this, [this, box](const QString&) {
            box->setCurrentIndex(-1);
            if (box == ComboBox1) ComboBox1Change();
            else if (box == ComboBox2) ComboBox2Change();
            else if (box == ComboBox3) ComboBox3Change();
            else ComboBox4Change();
        });
    OnEnterKey(Edit1, [this] { Edit1KeyDown(); });
    OnEnterKey(Edit2, [this] { Edit2KeyDown(); });
    OnEnterKey(Edit3, [this] { Edit3KeyDown(); });
    OnEnterKey(Edit4, [this] { Edit4KeyDown(); });
    for (QLineEdit* box : {Edit1, Edit2, Edit3, Edit4})
        ConnectGuarded(box, &QLineEdit::textChanged, this, [this, box](const QString&) { EditChange(box); });
    // Both buttons of the pair report a switch; acting only on the one that went on stores the
    // pitches once. setChecked from code comes through here as well.
    ConnectGuarded(RadioButton1, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButton1Click(); });
    ConnectGuarded(RadioButton2, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButton2Click(); });
    ConnectGuarded(CheckBox1, &QCheckBox::toggled, this, [this](bool) { CheckBox1Click(); });
    ConnectGuarded(CheckBox2, &QCheckBox::toggled, this, [this](bool) { CheckBox2Click(); });
    ConnectGuarded(CheckBox3, &QCheckBox::toggled, this, [this](bool) { CheckBox3Click(); });
    if (auto* group = RadioGroup1->findChild<QButtonGroup*>())
        ConnectGuarded(group, &QButtonGroup::idToggled, this, [this](int, bool on) { if (on) RadioGroup1Click(); });
    ConnectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Finish(this, 378, 280, 179, OKBtn, CancelBtn);
    // Return serves to confirm a red number, so it must not press OK.
    OKBtn->setDefault(false);
    CancelBtn->setShortcut(Qt::Key_Escape);
}

THatchDlg::~THatchDlg() {
    // The test keeps the destructor from clearing the pointer when it already names another
    // dialog.
    if (HatchDlg == this) HatchDlg = nullptr;
}

void THatchDlg::showBox(QLineEdit* box, double v) { box->setText(QString::fromStdString(ShownNumber(v))); }

void THatchDlg::black(std::initializer_list<QLineEdit*> boxes) {
    for (QLineEdit* b : boxes) SetWidgetColor(b, QPalette::Text, clBlack);
}
void THatchDlg::red(QLineEdit* box) { SetWidgetColor(box, QPalette::Text, clRed); }

// Fills the page from the stored values, the reverse of storePitches. It relies on HatchDlgReady
// being 0: otherwise the radio buttons set here would store half-filled boxes.
void THatchDlg::setPage(int kind) {
    const bool tiles = kind == 3 || kind == 4;
    Label5->setText(tiles ? "横ピッチ" : "ﾊｯﾁﾋﾟｯﾁ");
    Label6->setText(tiles ? "目地幅" : "線ﾋﾟｯﾁ");
    if (kind == 0 || kind == 1 || kind == 2) {
        // Line pages open in "実寸", so the stored pitch is divided by the factor that storing
        // multiplies by: 1500 with a factor of 50 shows 30.
        const double f = groupFactor();
        showBox(Edit2, HatchPitch / f);
        showBox(Edit3, HatchLinePitch / f);
        RadioButton2->setChecked(true);
        if (kind == 2) {
            showHide({CheckBox1, CheckBox2}, {Label4, Label6, Edit3, Label7, Label8, Edit4, CheckBox3});
            CheckBox2->setChecked(HatchAddDots == 1);
        } else {
            showHide({Label4, Label6, Edit3, CheckBox1}, {Label7, Label8, Edit4, CheckBox2, CheckBox3});
        }
        // The crossing as stored, on every line page.
        const uint8_t cross = HatchCross;
        // These calls can run CheckBox1Click and RadioGroup1Click, which write HatchCross even
        // while the dialog is not ready. That is why the value is copied first and put back at the
        // end.
        CheckBox1->setChecked(cross > 0);
        RadioGroup1->setVisible(cross > 0);
        if (cross > 0) RadioGroup1->SetItemIndex(cross == 1 ? 0 : 1);
        HatchCross = cross;
    } else if (tiles) {
        // Tile pages open in "縮尺寸法", where storing uses a factor of 1, so the values are shown as
        // they stand.
        showBox(Edit2, HatchPitch);
        showBox(Edit3, HatchLinePitch);
        showBox(Edit4, HatchVerticalPitch);
        RadioButton1->setChecked(true);
        showHide({Label4, Label6, Edit3, Label7, Label8, Edit4, CheckBox3}, {CheckBox1, CheckBox2, RadioGroup1});
        CheckBox3->setChecked(ShowDetail == 1);
    }
    if (kind >= 0 && kind <= 4) ComboBox1->setCurrentIndex(kind);
    showBox(Edit1, HatchAngle);
}

void THatchDlg::FormShow() {
    // Must come before setPage, and FormActivate sets it back to 1 only after the last box is
    // filled.
    HatchDlgReady = 0;
    setPage(HatchKind);
    // While the flag is 0 EditChange leaves colours alone, so red from before would stay without
    // this.
    black({Edit1, Edit2, Edit3, Edit4});
    ListPresetNames(*ComboBox2, PresetFilePath("Hatch.Con"), false);
    ComboBox2->setCurrentIndex(-1);
    fillSourceLists();
    FormActivate();
    showPreview();
}

void THatchDlg::FormActivate() { HatchDlgReady = 1; }

// FileListBox1 takes the name of every file, the two boxes only the pictures. The endings are
// compared with case, as listed. Without a folder all three stay empty, and MetaHatchDraw then
// returns at once.
void THatchDlg::fillSourceLists() {
    ComboBox3->clear();
    ComboBox4->clear();
    FileListBox1.clear();
    const QDir dir(QString::fromStdString(HatchFolder()));
    if (!dir.exists()) return;
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        FileListBox1.push_back(name.toStdString());
        if (name.endsWith(".EMF") || name.endsWith(".emf")) ComboBox3->addItem(name);
        else if (name.endsWith(".BMP") || name.endsWith(".bmp")) ComboBox4->addItem(name);
    }
    // Qt makes the first entry added to an empty box its current one, so the choice is cleared
    // again.
    ComboBox3->setCurrentIndex(-1);
    ComboBox4->setCurrentIndex(-1);
}

void THatchDlg::FormMouseMove() {
    TOptionForm::FormMouseMove();
    // The text colour itself is the mark of an unconfirmed value. A handler that accepts a box has
    // to call black(), or the hint stays up.
    const bool anyRed = std::any_of(std::begin({Edit1, Edit2, Edit3, Edit4}), std::end({Edit1, Edit2, Edit3, Edit4}),
                                    [](QLineEdit* b) { return b->palette().color(QPalette::Text) == QColor(Qt::red); });
    SetStatusText(anyRed ? "Returnキーで赤数字を確定してください" : "");
}

void THatchDlg::EditChange(QLineEdit* box) {
    // Text set while FormShow fills the boxes is already stored and needs no confirming.
    if (HatchDlgReady == 1) red(box);
}

// Reads all three boxes before it stores any, so one bad box leaves the three pitches as they
// were. False tells the caller to stop before drawing.
bool THatchDlg::storePitches(double f) {
    double v[3];
    QLineEdit* boxes[3] = {Edit2, Edit3, Edit4};
    for (int i = 0; i < 3; ++i)
        if (!ExpressionIn(boxes[i], v[i])) {
            ShowMessage(kNumber);
            red(boxes[i]);
            return false;
        }
    // The factor counts only under "実寸": with 50, a typed 30 is stored as 1500, while under "縮尺寸法"
    // it stays 30.
    const double k = RadioButton2->isChecked() ? f : 1;
    HatchPitch = float(v[0] * k), HatchLinePitch = float(v[1] * k), HatchVerticalPitch = float(v[2] * k);
    return true;
}

// Line types start at 45 degrees with pitches 30 and 1 in "実寸", tiles at 0 degrees with 210 and 10
// in "縮尺寸法". Switching the radio button may store the old texts on the way; ComboBox1Change stores
// the new ones right after this returns.
void THatchDlg::setTypeDefaults(int index) {
    const bool tiles = index >= 3;
    Edit1->setText(tiles ? "0" : "45");
    (tiles ? RadioButton1 : RadioButton2)->setChecked(true);
    Label5->setText(tiles ? "横ピッチ" : "ﾊｯﾁﾋﾟｯﾁ");
    Label6->setText(tiles ? "目地幅" : "線ﾋﾟｯﾁ");
    Edit2->setText(tiles ? "210" : "30");
    Edit3->setText(tiles ? "10" : "1");
    if (index == 2) showHide({CheckBox1, CheckBox2}, {Label4, Label6, Edit3, Label7, Label8, Edit4, CheckBox3});
    else if (tiles)
        showHide({Label4, Label6, Edit3, Label7, Label8, Edit4, CheckBox3}, {CheckBox1, CheckBox2, RadioGroup1});
    else showHide({Label4, Label6, Edit3, CheckBox1}, {Label7, Label8, Edit4, CheckBox2, CheckBox3});
    // A picture's page hid the crossing group: it shows again with a ticked "クロス".
    if (!tiles) RadioGroup1->setVisible(CheckBox1->isChecked());
    // Set here, before the caller draws, because HatchDraw chooses its branch by HatchKind.
    HatchKind = index;
    black({Edit1, Edit2, Edit3});
    // The vertical pitch gets no default: the text already in its box is what the caller stores
    // next.
    if (tiles) black({Edit4});
}

void THatchDlg::ComboBox1Change() {
    HatchByType = 1, HatchByMetafile = 0, HatchByBitmap = 0;
    // ComboBox2Change sets this flag around its call, so the preset it is loading stays named in
    // its box.
    if (!HatchPresetLoading)
        for (QComboBox* box : {ComboBox2, ComboBox3, ComboBox4}) box->setCurrentIndex(-1);
    if (HatchDlgReady == 0) return;
    const int index = ComboBox1->currentIndex();
    // Without a chosen row the defaults are skipped and HatchKind stays, but the boxes below are
    // still read and stored.
    if (index >= 0 && index <= 4) setTypeDefaults(index);
    double angle;
    if (!ExpressionIn(Edit1, angle)) {
        ShowMessage(kAngleNumber);
        red(Edit1);
        return;
    }
    if (!storePitches(groupFactor())) return;
    // Waits until the pitches are accepted, so a refused box leaves the stored angle alone.
    HatchAngle = float(angle);
    ClearPreview();
    HatchDraw();
}

void THatchDlg::ComboBox2Change() {
    const TIniFile ini(PresetFilePath("Hatch.Con"));
    const std::string name = ChosenPresetName(*ComboBox2, ini);
    if (name.empty()) return;
    const int type = ini.ReadInteger(name, "Hatch", -1);
    // A preset without "Hatch" keeps the type now chosen; a number outside 0 to 4 clears the
    // choice, and the loading ends after ComboBox1Change.
    if (type != -1) ComboBox1->setCurrentIndex(type >= 0 && type <= 4 ? type : -1);
    HatchPresetLoading = 1;
    // Has to run before the boxes are filled: it writes the defaults of the type, and the preset's
    // own values then go over them.
    ComboBox1Change();
    HatchPresetLoading = 0;
    const int index = ComboBox1->currentIndex();
    if (index < 0 || index > 4) return;
    const int units = ini.ReadInteger(name, "Shukushaku", -1);
    // 0 and 1 are the numbers RegisterHatchPreset writes. Any other, or none, keeps the units of
    // the type's defaults.
    if (units == 0) RadioButton1->setChecked(true);
    if (units == 1) RadioButton2->setChecked(true);
    auto fill = [&](const char* key, QLineEdit* box) {
        // Pitches are whole tenths: a stored 305 shows as 30.5. A missing key keeps the type's
        // default.
        if (ini.ValueExists(name, key)) showBox(box, ini.ReadInteger(name, key, 0) / 10.0);
    };
    fill("HatchPitch", Edit2);
    if (index != 2) fill("SenPitch", Edit3);
    if (index >= 3) fill("TatePitch", Edit4);
    if (index == 2) {
        CheckBox2->setChecked(ini.ReadInteger(name, "Tensen", 0) == 1);
        const bool cross = ini.ReadInteger(name, "Cross", 0) == 1;
        CheckBox1->setChecked(cross);
        if (cross && ini.ValueExists(name, "CrossKind")) RadioGroup1->SetItemIndex(ini.ReadInteger(name, "CrossKind", 0));
    }
    // Stores once more, now that both the units and the boxes have their final contents; what was
    // stored on the way came from the defaults.
    if (!storePitches(groupFactor())) return;
    // The angle box is not among these because presets hold no angle: it keeps the type's 45 or 0
    // degrees.
    black({Edit2, Edit3, Edit4});
    ClearPreview();
    HatchDraw();
}

void THatchDlg::ComboBox3Change() {
    HatchByMetafile = 1, HatchByType = 0, HatchByBitmap = 0;
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox4}) box->setCurrentIndex(-1);
    Edit1->setText("0");
    RadioButton2->setChecked(true);
    Label7->setText("縦ﾋﾟｯﾁ");
    Label5->setText("横ﾋﾟｯﾁ");
    Edit4->setText("10");
    Edit2->setText("10");
    // Filling the boxes has just turned them red through EditChange.
    black({Edit1, Edit2, Edit4});
    showHide({Label7, Edit4}, {Label4, Label6, Edit3, Label8, CheckBox1, CheckBox2, CheckBox3, RadioGroup1});
    // Called without ClearPreview, since it whitens the preview itself once the picture has
    // loaded.
    MetaHatchDraw();
}

void THatchDlg::ComboBox4Change() {
    HatchByBitmap = 1, HatchByMetafile = 0, HatchByType = 0;
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3}) box->setCurrentIndex(-1);
    // The chosen file becomes the pattern; one that does not load leaves the old one.
    const int i = ComboBox4->currentIndex();
    // Typed text has no row: the bitmap flag is set by then, but the pattern stays.
    if (i < 0) return;
    TBitmap loaded;
    if (!loaded.LoadFromFile(HatchFolder() + "/" + ComboBox4->itemText(i).toStdString())) return;
    // The shared bitmap is made once and later overwritten in place, so the pointer does not
    // change from one choice to the next.
    if (!FillBitmap) FillBitmap = new TBitmap;
    *FillBitmap = loaded;
}

void THatchDlg::Edit1KeyDown() {
    double v;
    if (!ExpressionIn(Edit1, v)) {
        ShowMessage(kAngleNumber);
        return;
    }
    // Checked before storing: 90 passes, -90 is refused, and a refused angle stays in its box,
    // unconfirmed.
    if (!angleFits(v)) {
        ShowMessage(kAngleRange);
        return;
    }
    HatchAngle = float(v);
    ClearPreview();
    HatchDraw();
    black({Edit1});
}

// Return in a pitch box stores that one value through the reference. With byPictureToo the redraw
// follows the pattern's source, and a bitmap pattern redraws nothing; without it the line pattern
// is drawn in any case.
void THatchDlg::PitchKeyDown(QLineEdit* box, float& into, bool byPictureToo) {
    double v;
    if (!ExpressionIn(box, v)) {
        ShowMessage(kNumber);
        return;
    }
    into = float(RadioButton2->isChecked() ? v * groupFactor() : v);
    if (!byPictureToo || HatchByType == 1) {
        ClearPreview();
        HatchDraw();
    } else if (HatchByMetafile == 1) {
        MetaHatchDraw();
    }
    // Only this box was confirmed; others may still be red.
    black({box});
}

void THatchDlg::RadioButton1Click() {
    // The number in a box stays and is read anew in the other unit: with a factor of 50, a 30 that
    // was stored as 1500 becomes 30.
    if (HatchDlgReady == 1) storePitches(1);
}
void THatchDlg::RadioButton2Click() {
    if (HatchDlgReady == 1) storePitches(groupFactor());
}

void THatchDlg::CheckBox1Click() {
    if (CheckBox1->isChecked()) {
        RadioGroup1->setVisible(true);
        // The shown choice takes effect at once.
        if (HatchDlgReady == 1 && RadioGroup1->ItemIndex() >= 0) RadioGroup1Click();
        // Returns before the redraw below, since RadioGroup1Click has already redrawn.
        return;
    }
    RadioGroup1->setVisible(false);
    // 0 means no crossing. The group is hidden but keeps its row, which takes effect again at the
    // next tick.
    HatchCross = 0;
    showPreview();
}

void THatchDlg::RadioGroup1Click() {
    // Row 0, "直交", is stored as 1 and row 1, "対称", as 2, because 0 is taken by "no crossing".
    HatchCross = RadioGroup1->ItemIndex() == 0 ? 1 : 2;
    showPreview();
}

void THatchDlg::CheckBox2Click() {
    HatchAddDots = CheckBox2->isChecked() ? 1 : 0;
    // The stroke pattern is drawn onto what is there, so showPreview clears first; drawing alone
    // would leave the old dots in view.
    showPreview();
}

void THatchDlg::CheckBox3Click() {
    ShowDetail = CheckBox3->isChecked() ? 1 : 0;
    showPreview();
}

void THatchDlg::OKBtnClick() {
    // Every box is evaluated and checked before any is stored.
    double angle, v[3];
    if (!ExpressionIn(Edit1, angle)) {
        ShowMessage(kAngleNumber);
        red(Edit1);
        return;
    }
    // OK can be pressed while the angle is still red, so the range is tested here as well as in
    // Edit1KeyDown.
    if (!angleFits(angle)) {
        ShowMessage(kAngleRange);
        red(Edit1);
        return;
    }
    QLineEdit* boxes[3] = {Edit2, Edit3, Edit4};
    for (int i = 0; i < 3; ++i)
        if (!ExpressionIn(boxes[i], v[i])) {
            ShowMessage(kNumber);
            red(boxes[i]);
            return;
        }
    // The same unit rule as in storePitches; the two must agree, or OK would store other pitches
    // than the preview used.
    const double k = RadioButton2->isChecked() ? groupFactor() : 1;
    HatchAngle = float(angle);
    HatchPitch = float(v[0] * k), HatchLinePitch = float(v[1] * k), HatchVerticalPitch = float(v[2] * k);
    if (ComboBox1->currentText() == "3本線") HatchKind = 0;
    close();
}

void THatchDlg::CancelBtnClick() { close(); }

void THatchDlg::Button1Click() {
    // A preset is filed under its type, so pictures and free text cannot be registered.
    if (ComboBox1->currentIndex() < 0) return;
    TSetteiToroku* form = MenuForm(SetteiToroku, true, this);
    form->setWindowTitle(QString::fromUtf8(HatchPresetMode));
    form->show();
}

// False means only that the name was refused. An unsuitable type or an unreadable box also ends in
// true, with nothing saved.
bool RegisterHatchPreset(THatchDlg& d, const std::string& name) {
    if (!PresetNameIsNew(*d.ComboBox2, name)) return false;
    const int type = d.ComboBox1->currentIndex();
    if (type < 0 || type > 4) return true;
    // Every box is read before anything is written.
    const auto pitch = PresetTenths(d.Edit2);
    if (!pitch) return true;
    // "1本線" has no line pitch: the 0 merely lets the test below pass and is not written. The
    // vertical pitch of the line types works the same way.
    const auto linePitch = type == 2 ? std::optional<int>(0) : PresetTenths(d.Edit3);
    if (!linePitch) return true;
    const auto verticalPitch = type >= 3 ? PresetTenths(d.Edit4) : std::optional<int>(0);
    if (!verticalPitch) return true;
    SaveNamedPreset(*d.ComboBox2, PresetFilePath("Hatch.Con"), name, false, [&](TIniFile& ini) {
        ini.WriteInteger(name, "Hatch", type);
        ini.WriteInteger(name, "Shukushaku", d.RadioButton1->isChecked() ? 0 : 1);
        if (type >= 3) ini.WriteInteger(name, "TatePitch", *verticalPitch);
        ini.WriteInteger(name, "HatchPitch", *pitch);
        if (type != 2) ini.WriteInteger(name, "SenPitch", *linePitch);
        if (type == 2) {
            ini.WriteInteger(name, "Tensen", d.CheckBox2->isChecked() ? 1 : 0);
            const bool cross = d.CheckBox1->isChecked();
            ini.WriteInteger(name, "Cross", cross ? 1 : 0);
            // Stores the row, 0 or 1, not the 1 or 2 of HatchCross, because ComboBox2Change gives
            // it straight back to SetItemIndex.
            if (cross) ini.WriteInteger(name, "CrossKind", d.RadioGroup1->ItemIndex() == 0 ? 0 : 1);
        }
    });
    return true;
}

void THatchDlg::closeEvent(QCloseEvent* e) {
    // The register dialog reads this one's boxes: it goes with it.
    for (TSetteiToroku* form : findChildren<TSetteiToroku*>()) form->close();
    SetStatusText("");
    // Closing deletes the dialog, and its destructor then clears HatchDlg.
    setAttribute(Qt::WA_DeleteOnClose);
    TOptionForm::closeEvent(e);
}

// Makes a fresh white image of the full preview size. The constructor calls it too, so Preview is
// never an empty image when the drawing code divides or paints by its size.
void THatchDlg::ClearPreview() {
    Preview = QImage(kPreview, kPreview, QImage::Format_RGB32);
    Preview.fill(Qt::white);
    PaintBox1->setPixmap(QPixmap::fromImage(Preview));
}

void THatchDlg::showPreview() {
    ClearPreview();
    FormPaint();
}

void THatchDlg::FormPaint() {
    // With a bitmap pattern neither branch runs, and the preview stays white after showPreview.
    if (HatchByType == 1) HatchDraw();
    else if (HatchByMetafile == 1) MetaHatchDraw();
}

// Paints over whatever Preview holds, so callers clear it first. It reads the stored values only:
// a red box does not show in the drawing until it is confirmed.
void THatchDlg::HatchDraw() {
    HatchFamilyInput in;
    in.kind = HatchKind, in.cross = HatchCross, in.angle = HatchAngle, in.dots = HatchAddDots == 1;
    in.detail = ShowDetail == 1, in.size = kPreview;
    const double P = HatchPitch, L = HatchLinePitch;
    if (in.kind <= 2) {
        // The smaller pitch 4 pixels long below the threshold; none for a pitch that is not positive.
        if (!(P > 0 && L > 0)) return;
        // Two large pitches are drawn at a hundredth: 1500 and 300 become 15 and 3. Otherwise the
        // smaller becomes 2 and the other keeps the ratio: P 1500 and L 50 give d 2 and c 60.
        if (P > 200 && L > 200) in.c = P / 100, in.d = L / 100;
        else if (P <= L) in.c = 2, in.d = 2 * L / P;
        else in.d = 2, in.c = 2 * P / L;
    } else {
        // Tiles are drawn at a tenth: a width of 210 becomes 21 and a joint of 10 becomes 1.
        // Without "詳細表示" the joint is passed as 0.
        in.c = HatchVerticalPitch / 10.0, in.e = P / 10.0, in.d = ShowDetail == 1 ? L / 10.0 : 0;
        // A pitch of 0 or below has no pattern to draw, and the preview keeps what the caller
        // left, normally plain white.
        if (!(in.c > 0 && in.e > 0)) return;
    }
    QPainter painter(&Preview);
    // Width 0 is Qt's cosmetic pen, one pixel wide whatever the scale.
    QPen pen(Qt::black, 0);
    for (const HatchLine& l : HatchFamilyLines(in)) {
        pen.setStyle(l.dotted ? Qt::DotLine : Qt::SolidLine);
        painter.setPen(pen);
        painter.drawLine(l.x1, l.y1, l.x2, l.y2);
    }
    // Painting has to end before the image is copied into the label.
    painter.end();
    PaintBox1->setPixmap(QPixmap::fromImage(Preview));
}

void THatchDlg::MetaHatchDraw() {
    if (ComboBox3->count() == 0) return;
    const std::string name = ComboBox3->currentText().toStdString();
    auto it = std::find(FileListBox1.rbegin(), FileListBox1.rend(), name);
    // Text in the box that matches no listed file ends here, before a path is made from it.
    if (it == FileListBox1.rend()) return;
    // Loaded into a temporary first: a file that does not load leaves the pattern as it was.
    TMetafile loaded;
    if (!loaded.LoadFromFile(HatchFolder() + "/" + *it) || loaded.Width <= 0 || loaded.Height <= 0) return;
    // Five tiles go across, and r is the number of rows that keeps the picture's proportions. A
    // 300 by 100 picture gives r 15, so on 165 pixels each tile is 33 by 11 and there are 15 rows.
    const double r = 5.0 * loaded.Width / loaded.Height;
    const int tw = int(std::nearbyint(Preview.width() / 5.0)), th = int(std::nearbyint(Preview.height() / r));
    const int rows = int(std::nearbyint(r));
    // A very wide picture rounds to tiles of no height: at 100 to 1, r is 500 and 165 / 500 rounds
    // to 0. The division by th below needs this test.
    if (tw <= 0 || th <= 0 || rows <= 0) return;
    loaded.Width = tw, loaded.Height = th;
    if (!FillMetafile) FillMetafile = new TMetafile;
    *FillMetafile = loaded;
    // Holds all the rows, also those the preview has no room for.
    MetaTile = QSize(tw, th), MetaPicture = QSize(5 * tw, rows * th);
    // Only a picture that loaded replaces what the preview shows.
    Preview.fill(Qt::white);
    TCanvas canvas(&Preview);
    // One row more than fits whole fills the strip at the lower edge; further rows would fall
    // outside the image.
    const int shownRows = std::min(rows, Preview.height() / th + 1);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < shownRows; ++j) canvas.StretchDraw(Rect(i * tw, j * th, (i + 1) * tw, (j + 1) * th), loaded);
    // Comes before the copy, so that the tiles drawn through the canvas are in Preview when the
    // label takes it.
    canvas.Flush();
    PaintBox1->setPixmap(QPixmap::fromImage(Preview));
}
