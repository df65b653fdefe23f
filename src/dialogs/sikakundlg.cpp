/*
 * Takes the sizes, corner kind and offsets of a rectangle typed as numbers, checks them and has
 * the figure built from them. The values live in shared variables: FormShow fills the boxes from
 * them, and OKBtnClick reads the boxes back, settles the values that depend on each other, tests
 * the corners and only then calls SikakuNBuildFigure. Named presets go round these variables: they
 * are read from the file into the boxes and registered straight from the boxes, in tenths.
 */
#include "dialogs/sikakundlg.h"
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <optional>
#include <vector>
#include "dialogs/preset_file.h"
#include "figures/numeric_rectangle.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "state/figure_settings.h"
#include "state/part_settings.h"

using namespace optionform;

namespace {

// The position in this list is the corner kind that cornersFit tests and that presets store as
// "mentoriItem".
constexpr const char* kKinds[] = {"角面", "凹面", "丸面"};
constexpr const char* kTooLarge = "オフセットまたは面取りが大きすぎます。";

void setNumber(QLineEdit* box, double v) { box->setText(QString::fromStdString(ShownNumber(v))); }

void labelSize(QLabel* l, int points) {
    QFont f = l->font();
    f.setPointSize(points);
    l->setFont(f);
}

// Whether the checked values fit their corner kind; round corners take cx
// for both sizes.
bool cornersFit(uint8_t kind, float W, float H, float D, float cx, float cy) {
    switch (kind) {
    // Refused only when both sizes are below the double-line offset: with D = 10, sizes 5 and 12
    // pass, 5 and 8 don't.
    case 0: return !(cx < D && cy < D);
    // Offset and corner add up on both sides: with W = 100 and D = 20, cx may be 30 (2 * 50 = 100)
    // but not 31.
    case 1: return !(2 * (D + cx) > W || 2 * (D + cy) > H);
    // Here offset and radius are tested separately, each against half of the width and half of the
    // height.
    case 2: return !(2 * D > W || 2 * cx > W || 2 * D > H || 2 * cx > H);
    default: return true;
    }
}

}  // namespace

std::string RectanglePresetFile() { return PresetFilePath("Hasira.Con"); }

TSikaku_NDlg::TSikaku_NDlg(QWidget* owner) : TPartDlg(owner, "Sikaku_NDlg", "四角形・柱　数値入力", &SikakuNDlgOpen) {
    Label(this, "X=", 12, 16);
    Edit1 = Edit(this, "Edit1", "", 40, 12, 90);
    Label(this, "mm", 134, 16);
    Label(this, "Y=", 12, 44);
    Edit2 = Edit(this, "Edit2", "", 40, 40, 90);
    Label(this, "mm", 134, 44);
    Label(this, "二重線ｵﾌｾｯﾄ値", 12, 76);
    Edit3 = Edit(this, "Edit3", "0", 104, 72, 60);
    auto* frame = new QGroupBox(this);
    frame->setObjectName("GroupBox1");
    frame->setGeometry(8, 104, 240, 136);
    Label(frame, "面取", 8, 12);
    ComboBox2 = Combo(frame, "ComboBox2", "", {}, 48, 8, 80);
    for (const char* k : kKinds) ComboBox2->addItem(QString::fromUtf8(k));
    ComboBox2->setCurrentIndex(-1);
    Label8 = Label(frame, "x=", 8, 42);
    Edit7 = Edit(frame, "Edit7", "0", 48, 38, 60);
    Label7 = Label(frame, "y=", 120, 42);
    Edit8 = Edit(frame, "Edit8", "0", 148, 38, 60);
    Label(frame, "オフセット値", 8, 72);
    Label(frame, "x=", 8, 100);
    Edit5 = Edit(frame, "Edit5", "0", 48, 96, 60);
    Label(frame, "y=", 120, 100);
    Edit6 = Edit(frame, "Edit6", "0", 148, 96, 60);
    labelSize(Label8, 12);
    labelSize(Label7, 12);
    Label(this, "登録呼び出し", 256, 120);
    ComboBox1 = Combo(this, "ComboBox1", "", {}, 256, 140, 84);
    ComboBox1->setStyleSheet("background-color: yellow");
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit5, Edit6, Edit7, Edit8})
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
    OKBtn = Button(this, "OKBtn", "OK", 262, 10);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 262, 40);
    Button2 = Button(this, "Button2", "登録", 262, 210);
    // These take focus by click only, so the Tab key moves through the number boxes alone.
    for (QWidget* w : std::initializer_list<QWidget*>{OKBtn, CancelBtn, Button2, ComboBox1, ComboBox2})
        w->setFocusPolicy(Qt::ClickFocus);
    QWidget::setTabOrder(Edit1, Edit2);
    QWidget::setTabOrder(Edit2, Edit3);
    QWidget::setTabOrder(Edit3, Edit5);
    QWidget::setTabOrder(Edit5, Edit6);
    QWidget::setTabOrder(Edit6, Edit7);
    QWidget::setTabOrder(Edit7, Edit8);
    // The activated signal comes only from a choice by the user, so setting the index in code does
    // not run ComboBox2Change.
    ConnectGuarded(ComboBox2, &QComboBox::activated, this, [this](int) { ComboBox2Change(); });
    ConnectGuarded(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Change(); });
    ConnectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    Finish(this, 346, 248, 124, OKBtn, CancelBtn);
    Sikaku_NDlg = this;
}

void TSikaku_NDlg::FormShow() {
    // A width or height of 0 is shown as an empty box, which is also what OKBtnClick and the
    // registration test for.
    Edit1->setText(SikakuNWidth == 0 ? QString() : QString::fromStdString(ShownNumber(SikakuNWidth)));
    Edit2->setText(SikakuNHeight == 0 ? QString() : QString::fromStdString(ShownNumber(SikakuNHeight)));
    setNumber(Edit3, SikakuNDoubleOffset);
    // The labels follow a change by the user only.
    ComboBox2->setCurrentIndex(SikakuNChamferKind <= 2 ? SikakuNChamferKind : -1);
    setNumber(Edit7, SikakuNChamferX);
    setNumber(Edit8, SikakuNChamferY);
    // The offsets start afresh at every opening, whatever a cancelled one held.
    Edit5->setText("0");
    Edit6->setText("0");
    FillPresetBox(*ComboBox1, RectanglePresetFile());
}

void TSikaku_NDlg::ComboBox1Change() {
    const TIniFile ini(RectanglePresetFile());
    const std::string name = ChosenPresetName(*ComboBox1, ini);
    if (name.empty()) return;
    auto fill = [&](const char* key, QLineEdit* box) {
        // Here -1 stands for an absent key and leaves the box as it was; otherwise 1255 in the
        // file is shown as 125.5.
        const int v = ini.ReadInteger(name, key, -1);
        if (v != -1) setNumber(box, v / 10.0);
    };
    fill("X", Edit1), fill("Y", Edit2), fill("nijusen", Edit3);
    const int item = ini.ReadInteger(name, "mentoriItem", -1);
    ComboBox2->setCurrentIndex(item >= 0 && item <= 2 ? item : -1);
    // A preset without a valid corner kind leaves the two corner size boxes untouched.
    if (ComboBox2->currentIndex() < 0) return;
    fill("mentoriX", Edit7), fill("mentoriY", Edit8);
}

void TSikaku_NDlg::ComboBox2Change() {
    const int k = ComboBox2->currentIndex();
    if (k < 0) return;
    // A round corner has one radius, so the first box is relabelled and the second hidden;
    // OKBtnClick then copies the radius into the y size.
    const bool round = k == 2;
    Label8->setText(QString::fromUtf8(round ? "半径=" : "x="));
    labelSize(Label8, round ? 9 : 12);
    Label7->setVisible(!round);
    Edit8->setVisible(!round);
}

void TSikaku_NDlg::Button2Click() {
    if (Edit1->text().isEmpty()) {
        ShowMessage("X,Y値を入力してください。");
        return;
    }
    // This caption has to stay equal to RectangleMode in setteitoroku.cpp, because the
    // registration dialog finds what to register by its window title.
    RegisterPreset("四角形・柱 設定登録");
}

void TSikaku_NDlg::OKBtnClick() {
    // Each box goes into its variable as it is read: those before a refused
    // one keep their new values.
    double v = 0;
    auto read = [&](QLineEdit* box, float& into, double sign = 1) {
        if (!SizeIn(box, 0, v)) {
            ShowMessage("数値を入力してください。");
            return false;
        }
        into = float(v * sign);
        return true;
    };
    if (!read(Edit1, SikakuNWidth)) return;
    // An empty Y makes a square.
    if (Edit2->text().isEmpty()) SikakuNHeight = SikakuNWidth;
    else if (!read(Edit2, SikakuNHeight)) return;
    // The chain stops at the first refused box, so one message is shown. The y offset is negated:
    // 20 typed is stored as -20.
    if (!read(Edit3, SikakuNDoubleOffset) || !read(Edit7, SikakuNChamferX) || !read(Edit8, SikakuNChamferY) ||
        !read(Edit5, FigureOffsetX) || !read(Edit6, FigureOffsetY, -1))
        return;
    // Typed upward, stored downward; a zero stays a plain zero.
    if (FigureOffsetY == 0) FigureOffsetY = 0;
    const int item = ComboBox2->currentIndex();
    // Kind 3 means no corner treatment, and its sizes are cleared so that old ones don't reach the
    // figure. This comes before cornersFit, which must see the final values.
    SikakuNChamferKind = uint8_t(item >= 0 && item <= 2 ? item : 3);
    if (SikakuNChamferKind == 3) SikakuNChamferX = SikakuNChamferY = 0;
    if (SikakuNChamferKind == 2) SikakuNChamferY = SikakuNChamferX;
    if (!cornersFit(SikakuNChamferKind, SikakuNWidth, SikakuNHeight, SikakuNDoubleOffset, SikakuNChamferX,
                    SikakuNChamferY)) {
        ShowMessage(kTooLarge);
        return;
    }
    // The call has no arguments, so the shared variables must be complete by now.
    SikakuNBuildFigure();
    close();
}

void TSikaku_NDlg::CancelBtnClick() { close(); }

bool RegisterRectanglePreset(TSikaku_NDlg& d, const std::string& name) {
    // False makes the registration dialog ask for another name. The later exits return true
    // although nothing is saved, which lets that dialog close.
    if (!PresetNameIsNew(*d.ComboBox1, name)) return false;
    if (d.Edit1->text().isEmpty()) return true;
    // Every size is read before anything is written.
    auto tenthsOr = [](const QLineEdit* box, std::optional<int> empty) {
        return box->text().isEmpty() ? empty : PresetTenths(box);
    };
    const auto x = PresetTenths(d.Edit1);
    if (!x) return true;
    // An empty Y takes the X value and an empty offset counts as 0, while a box with unfit text
    // ends the registration.
    const auto y = tenthsOr(d.Edit2, x), inset = tenthsOr(d.Edit3, 0);
    if (!y || !inset) return true;
    std::vector<std::pair<const char*, int>> values{{"X", *x}, {"Y", *y}, {"nijusen", *inset}};
    // The corner keys are written only when a kind is chosen; without them ComboBox1Change clears
    // the corner choice on loading.
    if (const int item = d.ComboBox2->currentIndex(); item >= 0) {
        const auto cx = tenthsOr(d.Edit7, 0), cy = tenthsOr(d.Edit8, 0);
        if (!cx || !cy) return true;
        values.insert(values.end(), {{"mentoriItem", item}, {"mentoriX", *cx}, {"mentoriY", *cy}});
    }
    SaveNamedPreset(*d.ComboBox1, RectanglePresetFile(), name, false, [&](TIniFile& ini) {
        for (const auto& [key, value] : values) ini.WriteInteger(name, key, value);
    });
    return true;
}
