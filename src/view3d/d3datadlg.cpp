/*
 * Builds the small tool window that sets the 3D viewpoint, the display mode and the light, and
 * that stores and recalls named views. Typed view values stay plain text until OK converts them
 * into the shared view variables; recalling a view or pressing the default button writes the
 * variables first and the fields after. A changed viewpoint goes through ViewpointChanged, which
 * reruns the hidden-line pass where the mode needs it, and the repaint is asked for with
 * FullRedrawPending. Named views live in a side file found from the active drawing's path, and an
 * entry's position in ComboBox2 is its index in that file.
 */
#include "view3d/d3datadlg.h"
#include <QEvent>
#include <QMouseEvent>
#include <cmath>
#include <optional>
#include "calc/keisan.h"
#include "dialogs/preset_file.h"
#include "figures/zunamedlg.h"
#include "platform/faults.h"
#include "platform/guard.h"
#include "platform/screen.h"
#include "platform/speedbutton.h"
#include "state/mainwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "state/view3d_settings.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "tools/edit/picked_edit.h"
#include "view3d/insenshori.h"
#include "view3d/named_views.h"

using namespace optionform;

namespace {

// The light panel's controls start at x = 164, so a window 158 wide cuts them off and one 258 wide
// shows them. D3BtnMouseUp compares width() with exactly these two values to decide which way to
// switch.
constexpr int NarrowWidth = 158, WideWidth = 258, FormHeight = 226;
// Written by showView and compared letter for letter in Button1Click, so both have to use this
// constant.
constexpr const char* Infinite = "mugen";
constexpr const char* ViewNamePrompt = "登録画面に名前をつけてください。";
constexpr int MaxNamedViews = 255;

QString number(long double v) { return QString::fromStdString(FloatToStr(v)); }

// Digits, "." and a "-" only in front; nothing more is looked at here.
bool fieldValid(const QString& text) {
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // QChar::isDigit also accepts digits of other scripts, such as full-width ones, hence the
        // limit to ASCII. "-45" passes and "4-5" does not; "1.2.3" passes here and is left to
        // StrToFloat.
        if (!(c.isDigit() && c.unicode() < 128) && c != '.' && !(c == '-' && i == 0)) return false;
    }
    return true;
}

// Twice the paper width at the drawing's scale: a width of 420 at 1:100 gives 84000. The cast
// comes first, so the whole product is computed in long double.
long double defaultDistance() { return (long double)PaperWidth * 2 * ScaleDenominator; }

void numberError() {
    StatusWarning = 1;
    SetStatusText("数値入力エラー");
}

void warn(const char* text) {
    StatusWarning = 1;
    SetStatusText(text);
}

// The view's three fields as the viewpoint drag writes them.
void showView(TD3DataDlg& d) {
    // The inverse of the conversion in Button1Click. The variables hold fifths of a degree: a
    // rotation of 225 shows as 45, and an elevation of 150 shows as a depression of 90 - 30 = 60.
    d.Edit2->setText(number(View3DRotation / 5.0L));
    d.Edit3->setText(number(90 - View3DElevation / 5.0L));
    d.Edit1->setText(ViewDistanceInfinite ? QString::fromLatin1(Infinite) : number(View3DFactor));
}

std::string sideFile() {
    const uint8_t d = CurrentDrawing;
    // The range check has to come before the arrays are indexed. An empty result means there is no
    // place for named views, and the callers test for it.
    if (d < 1 || d > MaxDrawings || !DrawingEntities[d]) return {};
    const std::string& path = DrawingPath[d];
    // rfind with position 0 matches only at the very start, so this is a prefix test: a path that
    // begins with UntitledName counts as not yet saved.
    if (path.empty() || path.rfind(UntitledName, 0) == 0) return {};
    return NamedViewFile(path);
}

TSpeedButton* modeButton(TD3DataDlg* form, const char* name, const char* text, const char* hint, int left, int top) {
    auto* b = new TSpeedButton(form, name, left, top, 32);
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(hint));
    return b;
}

}  // namespace

TD3DataDlg::TD3DataDlg(QWidget* owner) : TOptionForm(owner, "D3DataDlg", "3D視点データ", nullptr) {
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setModal(false);
    Label(this, "視点距離 =", 4, 8);
    Edit1 = Edit(this, "Edit1", "", 62, 4, 66);
    Label(this, "mm", 132, 8);
    Label(this, "方位角 =", 4, 32);
    Edit2 = Edit(this, "Edit2", "0", 62, 28, 66);
    Label(this, "度", 132, 32);
    Label(this, "俯角 =", 4, 56);
    Edit3 = Edit(this, "Edit3", "90", 62, 52, 66);
    Label(this, "度", 132, 56);
    Label(this, "注視点高さ =", 4, 80);
    Edit4 = Edit(this, "Edit4", "0", 72, 76, 56);
    Label(this, "mm", 132, 80);
    D3Btn1 = modeButton(this, "D3Btn1", "W", "ワイヤフレーム", 4, 102);
    D3Btn2 = modeButton(this, "D3Btn2", "H", "陰線処理", 38, 102);
    D3Btn3 = modeButton(this, "D3Btn3", "S", "陰影処理　右クリック：光源設定", 72, 102);
    SpeedButton1 = modeButton(this, "SpeedButton1", "固", "再陰線処理せず視点移動のみ行う", 118, 102);
    Button1 = Button(this, "Button1", "OK", 4, 140, 70);
    Button2 = Button(this, "Button2", "デフォルト", 80, 140, 74);
    Label14 = Label(this, "3D画面データの保存", 4, 174);
    Label14->setObjectName("Label14");
    Label14->setStyleSheet("color: blue; text-decoration: underline");
    Label14->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so its mouse release is caught in eventFilter.
    Label14->installEventFilter(this);
    ComboBox2 = Combo(this, "ComboBox2", "", {}, 4, 194, 150);
    ComboBox2->setStyleSheet("background-color: yellow");
    // The light panel, seen only at the wide width.
    Label(this, "光源方位", 164, 8);
    Edit5 = Edit(this, "Edit5", "-45", 164, 26, 56);
    Label(this, "度", 224, 30);
    Label(this, "光源高度", 164, 52);
    Edit6 = Edit(this, "Edit6", "60", 164, 70, 56);
    Label(this, "度", 224, 74);
    Label(this, "陰影処理", 164, 98);
    ComboBox1 = Combo(this, "ComboBox1", "弱", {"弱", "中", "強"}, 164, 116, 56);
    CheckBox2 = Check(this, "CheckBox2", "影を落す", 164, 146, 90);
    CheckBox2->setChecked(true);
    CheckBox1 = Check(this, "CheckBox1", "線を消す", 164, 170, 90);
    ConnectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ConnectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // Each lambda copies n, so the three buttons keep 1, 2 and 3; D3BtnMouseDown turns that into
    // the display mode n - 1.
    int n = 1;
    for (TSpeedButton* b : {D3Btn1, D3Btn2, D3Btn3}) {
        ConnectGuarded(b, &TSpeedButton::mouseDown, this,
                       [this, n](Qt::MouseButton button, TShiftState, int, int) { D3BtnMouseDown(n, button); });
        ConnectGuarded(b, &TSpeedButton::mouseUp, this,
                       [this, n](Qt::MouseButton button, TShiftState, int, int) { D3BtnMouseUp(n, button); });
        ++n;
    }
    ConnectGuarded(SpeedButton1, &TSpeedButton::clicked, this, [this] { SpeedButton1Click(); });
    ConnectGuarded(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    ConnectGuarded(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    // Qt emits this signal for changes made by the program too, which is why listName blocks the
    // box's signals while it edits the list.
    ConnectGuarded(ComboBox2, &QComboBox::currentTextChanged, this, [this](const QString&) { ComboBox2Change(); });
    setFixedSize(NarrowWidth, FormHeight);
}

// Each showing starts with the light panel shut and the window near the lower left corner of the
// screen. It also ends a hold set by SpeedButton1Click, since HiddenLineFixMode goes back from -1
// to 1.
void TD3DataDlg::FormShow() {
    setFixedSize(NarrowWidth, FormHeight);
    move(60, ScreenHeight() - height() - 25);
    HiddenLineFixMode = 1;
}

bool TD3DataDlg::event(QEvent* e) {
    // The window stays open while the user works elsewhere, so the list is read again whenever it
    // becomes active, in case the current drawing has changed.
    if (e->type() == QEvent::WindowActivate) RunGuarded([this] { FormActivate(); });
    return TOptionForm::event(e);
}

bool TD3DataDlg::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Label14 && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        RunGuarded([this] { Label14Click(); });
    return TOptionForm::eventFilter(watched, e);
}

// The list follows the active drawing's side file; names of a drawing shown
// before stay past the stored count, as the box never forgets a name.
void TD3DataDlg::FormActivate() {
    const std::string file = sideFile();
    if (file.empty()) return;
    const std::vector<std::string> names = ReadNamedViewNames(file);
    // The index is the element's distance from the start of the vector. This needs the loop
    // variable to be a reference; a copy would have an unrelated address.
    for (const std::string& name : names) listName(name, int(&name - names.data()));
}

// A name into the list at `index` (or after its last), choosing none: only
// the user's choice recalls a view.
void TD3DataDlg::listName(const std::string& name, int index) {
    // Without the blocker, adding the first name would run ComboBox2Change and replace the user's
    // view with the stored one.
    const QSignalBlocker quiet(ComboBox2);
    const int chosen = ComboBox2->currentIndex();
    const QString text = QString::fromStdString(name);
    if (index >= 0 && index < ComboBox2->count()) ComboBox2->setItemText(index, text);
    else ComboBox2->addItem(text);
    // Qt makes the first item added to an empty box the current one; this puts the earlier choice
    // back, -1 for none.
    if (ComboBox2->currentIndex() != chosen) ComboBox2->setCurrentIndex(chosen);
}

// Every field is read before any is applied: a text that passes the check and
// is still no number changes nothing.
void TD3DataDlg::Button1Click() {
    const bool infinite = Edit1->text() == QLatin1String(Infinite);
    // "mugen" would fail fieldValid, so it is tested beforehand. A bad distance is replaced by the
    // default, bad angles by the current view's values, and OK then goes on with the replaced
    // text. An empty field is not replaced and goes to StrToFloat as it is.
    if (!infinite && !Edit1->text().isEmpty() && !fieldValid(Edit1->text())) Edit1->setText(number(defaultDistance()));
    if (!Edit2->text().isEmpty() && !fieldValid(Edit2->text())) Edit2->setText(number(View3DRotation / 5.0L));
    if (!Edit3->text().isEmpty() && !fieldValid(Edit3->text())) Edit3->setText(number(90 - View3DElevation / 5.0L));
    long double distance = 0, azimuth, depression;
    try {
        if (!infinite) distance = StrToFloat(Edit1->text().toStdString());
        azimuth = StrToFloat(Edit2->text().toStdString());
        depression = StrToFloat(Edit3->text().toStdString());
    } catch (const EConvertError&) {
        return numberError();
    }
    // Degrees to the stored fifths: an azimuth of 30 becomes 150. The elevation counts from
    // straight down, so a depression of 90 gives 0, 60 gives 150 and 0 gives 450.
    const long double rotation = azimuth * 5, elevation = 450 - depression * 5;
    // The test is made on the float, because that is what gets stored: a number of 40 digits is
    // finite as a long double but too large for a float.
    auto fits = [](long double v) { return std::isfinite(float(v)); };
    if (!fits(distance) || !fits(rotation) || !fits(elevation)) return numberError();
    ViewDistanceInfinite = infinite;
    // With "mugen" the earlier distance stays in View3DFactor; only the flag changes.
    if (!infinite) View3DFactor = float(distance);
    View3DRotation = float(rotation);
    View3DElevation = float(elevation);
    // Has to follow the assignments, since the pass works for the new viewpoint. The redraw below
    // is asked for separately, because in wire frame ViewpointChanged returns without doing
    // anything.
    ViewpointChanged();
    FullRedrawPending = 1;
    close();
}

// Resets only the distance and leaves parallel view; rotation and elevation keep their values.
void TD3DataDlg::Button2Click() {
    View3DFactor = float(defaultDistance());
    ViewDistanceInfinite = 0;
    Edit1->setText(number(View3DFactor));
    ViewpointChanged();
    FullRedrawPending = 1;
    close();
}

void TD3DataDlg::D3BtnMouseDown(int n, Qt::MouseButton button) {
    // The right button on the third button belongs to the light panel, so it must not change the
    // mode. The other two buttons react to any mouse button.
    if (n == 3 && button != Qt::LeftButton) return;
    Render3DMode = uint8_t(n - 1);
    EditCommand = ecNone;
    // A window a press left pending for that command goes with it: with the
    // button still down the moves would draw it under no command to take it.
    EndPickedSelection();
    // The faces are drawn by the new mode's rules from now on.
    FullRedrawPending = 1;
}

void TD3DataDlg::D3BtnMouseUp(int n, Qt::MouseButton button) {
    if (n == 3 && button == Qt::RightButton) {
        if (width() == NarrowWidth) setFixedSize(WideWidth, FormHeight);
        else if (width() == WideWidth) setFixedSize(NarrowWidth, FormHeight);
        return;
    }
    if (n == 3 && button != Qt::LeftButton) return;
    // The mode was set on the press, and the pass runs on the release. It is called directly and
    // not through ViewpointChanged, so choosing a mode orders the faces even while 固 holds them.
    Insenshori();
}

void TD3DataDlg::CheckBox1Click() {
    HideLines3D = CheckBox1->isChecked();
    // A repaint draws the shaded faces' edges by it: the screen shows them so at once.
    if (Is3DView && Render3DMode == 2) FullRedrawPending = 1;
}
void TD3DataDlg::CheckBox2Click() { CastShadows3D = CheckBox2->isChecked(); }
// From here ViewpointChanged returns false before the pass, so the viewpoint moves with the face
// order as it was.
void TD3DataDlg::SpeedButton1Click() { HiddenLineFixMode = -1; }

// show() returns at once; the storing happens later, when the name dialog calls StoreView.
void TD3DataDlg::Label14Click() {
    if (!ZuNameDlg) return;
    ZuNameDlg->Label1->setText(QString::fromUtf8(ViewNamePrompt));
    ZuNameDlg->show();
}

bool TD3DataDlg::StoreView(const std::string& name) {
    // The name also names its section of the side file: one that cannot stand as a section asks for another too.
    if (ComboBox2->findText(QString::fromStdString(name)) >= 0 || !PresetNameFits(name)) {
        warn("同名のファイルがあります。別名をつけてください。");
        return false;
    }
    // The list is read back up to its last key, and counted in a byte.
    if (ComboBox2->count() >= MaxNamedViews) {
        warn("これ以上登録できません。");
        return false;
    }
    const std::optional<NamedView> view = CurrentNamedView();
    if (!view) {
        numberError();
        return false;
    }
    // The list written to the file is collected from the box below, so the new name has to be in
    // the box first.
    listName(name, -1);
    const std::string file = sideFile();
    if (file.empty()) {
        warn("まずファイルに名前をつけて保存してから再試行してください。");
        return false;
    }
    std::vector<std::string> names;
    for (int i = 0; i < ComboBox2->count(); ++i) names.push_back(ComboBox2->itemText(i).toStdString());
    if (!WriteNamedViews(file, names, name, *view)) {
        warn((file + " に書き込めません").c_str());
        return false;
    }
    return true;
}

void TD3DataDlg::ComboBox2Change() {
    const std::string file = sideFile();
    // The name is looked up in the file by position, not taken from the box's text. An empty name
    // skips the recall.
    const std::string name = file.empty() ? std::string() : NamedViewName(file, ComboBox2->currentIndex());
    if (!name.empty()) {
        if (const std::optional<NamedView> view = ReadNamedView(file, name)) {
            ApplyNamedView(*view);
            // The window takes its zoom and origin from the drawing at the repaint.
            StoreWorkingView(CurrentDrawing);
        } else {
            warn("登録画面のデータが正しくありません。");
        }
    }
    // Reached even when nothing was recalled; showView then overwrites whatever was typed with the
    // view in force.
    View3DRotationStart = View3DRotation;
    View3DElevationStart = View3DElevation;
    showView(*this);
    ViewpointChanged();
    FullRedrawPending = 1;
}

bool TD3DataDlg::Insenshori() { return RunHiddenLinePass(Edit5->text().toStdString(), Edit6->text().toStdString()); }

bool TD3DataDlg::ViewpointChanged() {
    // Wire frame, mode 0, needs no face order. False means only that no pass was run, so callers
    // that need a repaint set FullRedrawPending themselves.
    if (!Is3DView || (Render3DMode != 1 && Render3DMode != 2) || HiddenLineFixMode == -1) return false;
    return Insenshori();
}
