/*
 * Runs the sun-shadow settings window: it turns the typed fields into checked settings, has a sun
 * table computed from them and leaves both in globals for the diagram. Button4Click is the centre:
 * it makes its refusals before it stores any diagram setting, then switches the tool to picking
 * north. Closing the window, through closeEvent or done, clears the ready and pending flags again.
 * Presets are a separate path: ComboBox1Change fills the latitude fields from the preset file, and
 * RegisterSunShadowPreset writes them to it as signed minutes with a sign mark.
 */
#include "view3d/nitieidlg.h"
#include <QCloseEvent>
#include <QListWidget>
#include <cmath>
#include <optional>
#include "calc/keisan.h"
#include "dialogs/setteitoroku.h"
#include "platform/dialogs.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/radiogroup.h"
#include "platform/screen.h"
#include "state/mainwindow.h"
#include "state/overlays.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "view3d/sun_table.h"
#include "view3d/sunshadow.h"

using namespace optionform;

namespace {

// The three lists lie between x 190 and 356, so WideWidth takes them in and NarrowWidth cuts them
// off.
constexpr int NarrowWidth = 192, WideWidth = 359, FormHeight = 400;
constexpr int ListedRows = 33;
// These captions also serve as the open or closed state of the lists, see Button7Click.
constexpr const char* ShowData = "データを見る";
constexpr const char* HideData = "データを閉じる";

// The equal-time table always spans the working day.
constexpr int32_t EqualTimeFrom = 7, EqualTimeTo = 17;

long double realOf(const QString& text) { return StrToFloat(text.toStdString()); }
int32_t wholeOf(const QString& text) {
    // IntegerOf takes an edit box, so text from a combo box goes through a temporary one and is
    // read by the same rule.
    QLineEdit box(text);
    return int32_t(IntegerOf(&box));
}

// The latitude typed as whole degrees and minutes: the minutes count in the
// latitude's sign, which a "-0" gives too; plain 0 degrees take the minutes'.
long double latitudeOf(const QString& degreesText, const QString& minutesText) {
    const long double degrees = realOf(degreesText), minutes = realOf(minutesText);
    // The sign is looked for in the text because -0 equals 0 as a number. "-35" and "41" give -(35
    // + 41/60), about -35.683; "-0" and "30" give -0.5, and so do "0" and "-30".
    const bool south = degreesText.trimmed().startsWith('-') || (degrees == 0 && minutes < 0);
    const long double size = std::fabs(degrees) + std::fabs(minutes) / 60;
    return south ? -size : size;
}

// A preset's "ido" is the latitude in minutes. Presets written before the
// sign mark added the typed minutes to the signed degrees, so a southern one
// came out of degrees below and minutes above: read back as typed.
constexpr const char* SignMark = "fugou";

// Every field as "設定完了" reads it, checked before anything is kept.
struct Settings {
    // Latitude and declination are in degrees, start and end in whole hours, interval in minutes,
    // and height in thousandths of the metres typed. steps counts intervals and stays 0 unless
    // equalTime is set.
    bool equalTime;
    int display;
    long double latitude, declination;
    int32_t start, end, interval, steps = 0;
    float height;
};

std::optional<Settings> readSettings(const TNitieiDlg& d) {
    Settings s{};
    try {
        s.equalTime = d.RadioButton2->isChecked();
        s.display = d.RadioGroup1->ItemIndex();
        s.latitude = latitudeOf(d.Edit2->text(), d.Edit1->text());
        // In the order of ComboBox2's items: winter solstice, summer solstice, equinox. An index
        // outside the three counts as the equinox.
        static constexpr long double declinations[] = {-23.45L, 23.45L, 0};
        const int day = d.ComboBox2->currentIndex();
        s.declination = day >= 0 && day < 3 ? declinations[day] : 0;
        s.start = wholeOf(d.Edit4->text());
        // An empty end means the start hour alone, and an end before the start is raised to it: 10
        // to 8 becomes 10 to 10.
        s.end = d.Edit3->text().isEmpty() ? s.start : std::max(s.start, wholeOf(d.Edit3->text()));
        s.interval = wholeOf(d.Edit6->currentText());
        s.height = float(realOf(d.Edit7->text()) * 1000);
        if (s.equalTime) {
            // The equal-time diagram overrides the display choice and the interval field: it is
            // drawn as lines, from a table in steps of 5 or 10 minutes.
            s.display = 2;
            s.interval = d.CheckBox1->isChecked() ? 5 : 10;
            const long double hours = d.Edit5->text().isEmpty() ? 0 : realOf(d.Edit5->text());
            const long double minutes = d.Edit8->text().isEmpty() ? 0 : realOf(d.Edit8->text());
            // The duration in intervals: 3 hours 0 minutes is 3 * 6 = 18 steps at 10 minutes and
            // 36 at 5.
            const long double steps = std::nearbyint(hours * (60.0L / s.interval) + minutes / s.interval);
            // Written as a negation so that NaN is refused too, and placed before the cast so that
            // the value fits an int32_t.
            if (!(steps >= 0 && steps <= 24 * 60)) return std::nullopt;
            s.steps = int32_t(steps);
        }
    } catch (const EConvertError&) {
        return std::nullopt;
    }
    // The end needs no lower test, since it was raised to at least the start.
    const bool hoursFit = s.start >= 0 && s.start <= 24 && s.end <= 24;
    // Button4Click divides by the interval, so a value below 1 must not get through.
    if (!hoursFit || s.interval < 1 || !std::isfinite(s.latitude) || !std::isfinite(s.height)) return std::nullopt;
    return s;
}

void numberError() {
    StatusWarning = 1;
    SetStatusText("数値入力エラー");
}

void listRows(TNitieiDlg& d, const SunTable& table, int32_t from, int32_t interval) {
    const int32_t rows = int32_t(table.ratio.size());
    // Walks the list rows and not the table's: rows past the table are blanked, so a shorter table
    // leaves no text of a longer one. Table rows from ListedRows on are not listed, though
    // Button4Click still stores them.
    for (int32_t i = 0; i < ListedRows; ++i) {
        const bool computed = i < rows;
        d.ListBox1->item(i)->setText(computed ? QString::fromStdString(SunTimeText(from, i, interval)) : QString());
        d.ListBox2->item(i)->setText(computed ? QString::fromStdString(SunRatioText(table.ratio[i])) : QString());
        d.ListBox3->item(i)->setText(
            computed ? QString::fromStdString(SunAzimuthText(table.azimuth[i], table.ratio[i])) : QString());
    }
}

QListWidget* list(QWidget* form, const char* name, const char* caption, int left, int width) {
    Label(form, caption, left, 8);
    auto* box = new QListWidget(form);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(left, 26, width, 330);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows are made here once and later get new text, so listRows can use item(i) for i below
    // ListedRows without a null test.
    for (int i = 0; i < ListedRows; ++i) box->addItem(QString());
    return box;
}

}  // namespace

std::string SunShadowPresetFile() { return FindFileIgnoringCase(SettingsFolder(), "Nitiei.Con"); }

TNitieiDlg::TNitieiDlg(QWidget* owner) : TOptionForm(owner, "NitieiDlg", "日影図作成", nullptr) {
    Label(this, "緯度", 8, 12);
    Edit2 = Edit(this, "Edit2", "35", 56, 8, 36);
    Label(this, "度", 94, 12);
    Edit1 = Edit(this, "Edit1", "41", 112, 8, 36);
    Label(this, "分", 150, 12);
    Label(this, "測定時間", 8, 38);
    Edit4 = Edit(this, "Edit4", "8", 64, 34, 28);
    Label(this, "～", 94, 38);
    Edit3 = Edit(this, "Edit3", "16", 112, 34, 28);
    Label(this, "時", 142, 38);
    Label(this, "測定間隔", 8, 64);
    Edit6 = Combo(this, "Edit6", "60", {"120", "60", "30", "15", "10"}, 64, 60, 64);
    Label(this, "分", 130, 64);
    Label(this, "測定面", 8, 90);
    Edit7 = Edit(this, "Edit7", "4.0", 64, 86, 48);
    Label(this, "m", 114, 90);
    Label(this, "測定日", 8, 116);
    ComboBox2 = Combo(this, "ComboBox2", "冬至", {"冬至", "夏至", "春秋分"}, 64, 112, 80);
    ComboBox2->setEditable(false);
    RadioButton1 = Radio(this, "RadioButton1", "時間日影図", 8, 140, 160);
    RadioButton1->setChecked(true);
    RadioGroup1 = new TRadioGroup(this, "RadioGroup1", QString(),
                                  {QString::fromUtf8("カラー"), QString::fromUtf8("パターン"), QString::fromUtf8("線表示")});
    RadioGroup1->setGeometry(16, 160, 160, 64);
    // Starts on line display, the third choice; the item index is the number that ends up in
    // ShadowDisplay.
    RadioGroup1->SetItemIndex(2);
    RadioButton2 = Radio(this, "RadioButton2", "等時間日影図", 8, 228, 110);
    CheckBox1 = Check(this, "CheckBox1", "詳細", 120, 228, 60);
    Edit5 = Edit(this, "Edit5", "3", 24, 252, 32);
    Label(this, "時間", 58, 256);
    Edit8 = Edit(this, "Edit8", "0", 90, 252, 32);
    Label(this, "分", 124, 256);
    Button4 = Button(this, "Button4", "設定完了", 8, 280, 84);
    Button7 = Button(this, "Button7", ShowData, 96, 280, 88);
    // Stays off until Button4Click has filled the lists for the first time.
    Button7->setEnabled(false);
    Label(this, "設定の呼び出し", 8, 310);
    ComboBox1 = Combo(this, "ComboBox1", "", {}, 8, 328, 100);
    ComboBox1->setEditable(false);
    ComboBox1->setStyleSheet("background-color: yellow");
    Button3 = Button(this, "Button3", "設定の保存", 112, 326, 72);
    OKBtn = Button(this, "OKBtn", "Close", 8, 362, 84);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 96, 362, 88);
    ListBox1 = list(this, "ListBox1", "時刻", 190, 56);
    ListBox2 = list(this, "ListBox2", "日影倍率", 246, 44);
    ListBox3 = list(this, "ListBox3", "方位角", 290, 66);
    ConnectGuarded(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    ConnectGuarded(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    ConnectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // Qt sends activated for a choice made by the user and not for a change made in code, so
    // refilling the box in FormShow leaves the typed latitude alone.
    ConnectGuarded(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Change(); });
    ConnectGuarded(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    ConnectGuarded(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    ConnectGuarded(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    Finish(this, NarrowWidth, FormHeight, 154, OKBtn, CancelBtn);
    setFixedSize(NarrowWidth, FormHeight);
}

void TNitieiDlg::FormShow() {
    setFixedSize(NarrowWidth, FormHeight);
    move(0, ScreenHeight() - height() - 30);
    // The day returns to the winter solstice at each showing, while the latitude, hours and
    // interval keep what was typed.
    ComboBox2->setCurrentIndex(0);
    // Read again at each showing, so the box follows the preset file as it stands now.
    ListPresetNames(*ComboBox1, SunShadowPresetFile(), true);
}

void TNitieiDlg::Button4Click() {
    const std::optional<Settings> read = readSettings(*this);
    if (!read) {
        numberError();
        return;
    }
    const Settings& s = *read;
    // Compares the hour the duration reaches with the end hour. 3 hours at 10 minutes are 18
    // steps, 6 to the hour: from 8 they reach 11, within an end of 16, but from 14 they reach 17
    // and are refused.
    if (s.equalTime && s.steps / (60 / s.interval) + s.start > s.end) {
        ShowMessage("等時間日影図の設定時間オーバー");
        Edit5->clear();
        return;
    }
    const int32_t from = s.equalTime ? EqualTimeFrom : s.start, to = s.equalTime ? EqualTimeTo : s.end;
    const SunTable table = ComputeSunTable(s.latitude, s.declination, from, to, s.interval);
    // A sun below the horizon casts no shadow to draw; the equal-time table's
    // hours outside the measuring period only frame it.
    const int32_t first = (s.start - from) * 60 / s.interval, last = (s.end - from) * 60 / s.interval;
    // Row numbers count from `from`. For 8 to 16 in an equal-time table that starts at 7 with
    // 10-minute steps, rows 6 to 54 are tested; a sun down in row 2 is ignored. In the other
    // diagram `from` is the start hour, so first is 0.
    for (int32_t i : table.sunDown)
        if (i >= first && i <= last) {
            ShowMessage("設定時間に日の出前または日没後の時刻があります。");
            return;
        }
    // The refusals lie above this point, so a refused click leaves the stored settings of the last
    // accepted one whole.
    ShadowEqualTime = s.equalTime;
    // A negative index means no button of the group is chosen; ShadowDisplay then keeps its value.
    if (s.display >= 0) ShadowDisplay = uint8_t(s.display);
    ShadowStartHour = s.start, ShadowEndHour = s.end, ShadowInterval = s.interval;
    SunMeasureHeight = s.height;
    if (s.equalTime) EqualTimeSteps = s.steps;
    // The last valid index, not a count. The copies below overwrite from the front and clear
    // nothing behind them, so entries past SunShadowLast can come from an earlier, longer table
    // and must not be read.
    SunShadowLast = int32_t(table.ratio.size()) - 1;
    std::copy(table.ratio.begin(), table.ratio.end(), SunShadowRatio.begin());
    std::copy(table.azimuth.begin(), table.azimuth.end(), SunShadowAzimuth.begin());
    listRows(*this, table, from, s.interval);
    Button7->setEnabled(true);
    // Raised after the settings and the table are in place; closing the dialog takes it back.
    ShadowDataReady = 1;
    ToolDisplayStale = 1;
    // The north pick swaps the tool from outside its gesture: a band it drew goes with it.
    TakeOverlaysOffScreen();
    EditCommand = ecPickEntity, ToolMode = tmEditCommand;
    ToolBusyFlag = 0, InputPhase = 1, TypedPointPending = 0;
    StatusWarning = 0;
    SetStatusText("真北を指示してください。");
}

void TNitieiDlg::Button7Click() {
    // The caption is the state: showing "データを見る" means the lists are hidden. A caption changed
    // elsewhere without the width would turn the next click the wrong way.
    const bool show = Button7->text() == QString::fromUtf8(ShowData);
    setFixedSize(show ? WideWidth : NarrowWidth, FormHeight);
    Button7->setText(QString::fromUtf8(show ? HideData : ShowData));
}

void TNitieiDlg::Button3Click() {
    // The degrees alone are required, as RegisterSunShadowPreset reads empty minutes as 0.
    if (Edit2->text().isEmpty()) {
        ShowMessage("緯度を入力してください。");
        return;
    }
    ShowSetteiToroku("日影図設定登録", this);
}

void TNitieiDlg::ComboBox1Change() {
    if (ComboBox1->currentIndex() < 0) return;
    const TIniFile ini(SunShadowPresetFile());
    // The position in the box is the key in the file's list of names, so the box must keep the
    // file's order.
    const std::string name = ini.ReadString(PresetNamesSection, std::to_string(ComboBox1->currentIndex()), "");
    if (name.empty()) return;
    const int ido = ini.ReadInteger(name, "ido", -1);
    const bool signed_ = ini.ReadInteger(name, SignMark, 0) == 1;
    // -1 stands for a missing key, but with the sign mark it is a real latitude, one minute south,
    // and is let through.
    if (ido == -1 && !signed_) return;
    if (signed_) {
        const int size = ido < 0 ? -ido : ido;
        // The minus is put in front as text because the number alone would lose it below one
        // degree: -2141 gives "-35" and "41", and -30 gives "-0" and "30", which latitudeOf reads
        // as south.
        Edit2->setText((ido < 0 ? QStringLiteral("-") : QString()) + QString::number(size / 60));
        Edit1->setText(QString::number(size % 60));
        return;
    }
    // Without the mark, negative values round away from zero so that the minutes come out
    // positive. "-35" and "41" were kept as -2100 + 41 = -2059: (2059 + 59) / 60 is 35, so the
    // degrees are -35 and the minutes -2059 + 2100 = 41.
    const int degrees = ido >= 0 ? ido / 60 : -((-ido + 59) / 60);
    Edit2->setText(QString::number(degrees));
    Edit1->setText(QString::number(ido - degrees * 60));
}

void TNitieiDlg::RadioButton1Click() {
    RadioGroup1->setEnabled(true);
    Edit5->setEnabled(false);
}

void TNitieiDlg::RadioButton2Click() {
    Edit5->setEnabled(true);
    // readSettings sets the display itself for this diagram, so the choice is switched off.
    RadioGroup1->setEnabled(false);
}

void TNitieiDlg::CheckBox1Click() {
    // This just reports the choice; readSettings looks at the box itself when "設定完了" is clicked.
    if (CheckBox1->isChecked()) {
        StatusWarning = 0;
        SetStatusText("詳細計算をします。通常の約４倍の時間がかかります。");
    } else {
        SetStatusText("通常計算をします。");
    }
}

void TNitieiDlg::OKBtnClick() { close(); }
void TNitieiDlg::CancelBtnClick() { close(); }

// A diagram started and not yet computed goes with the dialog.
void TNitieiDlg::closeEvent(QCloseEvent* e) {
    ShadowDataReady = 0, ShadowPending = 0;
    TOptionForm::closeEvent(e);
}
void TNitieiDlg::done(int result) {
    // Closing with a result code comes through here and need not raise a close event, so the flags
    // are cleared in both places.
    ShadowDataReady = 0, ShadowPending = 0;
    TOptionForm::done(result);
}

bool RegisterSunShadowPreset(TNitieiDlg& dlg, const std::string& name) {
    // False is kept for a name that cannot be used. Bad numbers are reported to the user and
    // return true, so true does not prove that a preset was written.
    if (dlg.ComboBox1->findText(QString::fromStdString(name)) >= 0 || !PresetNameFits(name)) return false;
    // Degrees and minutes are whole numbers: the first that is not is named,
    // and nothing is written.
    if (!PresetWhole(dlg.Edit2) || (!dlg.Edit1->text().isEmpty() && !PresetWhole(dlg.Edit1))) return true;
    long double latitude;
    try {
        latitude = latitudeOf(dlg.Edit2->text(), dlg.Edit1->text().isEmpty() ? QStringLiteral("0") : dlg.Edit1->text());
    } catch (const EConvertError&) {
        numberError();
        return true;
    }
    const long double ido = std::nearbyint(latitude * 60);
    // Keeps the cast to int below in range and, being a negation, refuses NaN as well.
    if (!(std::fabs(ido) < 1e9)) {
        numberError();
        return true;
    }
    SaveNamedPreset(*dlg.ComboBox1, SunShadowPresetFile(), name, true, [&](TIniFile& ini) {
        // The latitude in signed minutes, -2141 for 35 degrees 41 minutes south. The mark has to
        // go with it, or ComboBox1Change would read the value by the older rule.
        ini.WriteInteger(name, "ido", int(ido));
        ini.WriteInteger(name, SignMark, 1);
    });
    return true;
}
