/*
 * Offers seven kinds of plan opening, previews the chosen one and, on OK, starts the tool that
 * places it. The kind and the sash-only option go straight into OpeningType and SashOnly when
 * touched and the preview is redrawn from those two globals, so Cancel does not take them back.
 * Line colours, W, A and the pane count wait for OK, which checks them in turn and starts the tool
 * last. Storing the dimensions and drawing the preview are free functions that need no TKaikoDlg.
 */
#include "dialogs/kaikodlg.h"
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include "palettes/flyouts.h"
#include "palettes/tooldlg2.h"
#include "platform/dialogs.h"
#include "platform/paintbox.h"
#include "platform/typedcombo.h"
#include "state/band.h"
#include "state/opening_settings.h"
#include "state/palette_settings.h"
#include "state/part_settings.h"
#include "state/toolstate.h"
#include "state/tooltable.h"

using namespace optionform;

namespace {

constexpr const char* kNotANumber = "数値を入力してください。";

// An empty box counts as 0.
bool dimensionIn(const QLineEdit* box, float& value) {
    if (box->text().isEmpty()) return value = 0, true;
    return ExpressionIn(box, value);
}

}  // namespace

// The colours and ShowDetail are stored before the numbers are read, so they stay changed even
// when false comes back. With the detail box unticked neither text is looked at and DoorDims keeps
// its values.
bool TakeOpeningDimensions(const TPartDlg& d, const QCheckBox* detail, const QLineEdit* w, const QLineEdit* a) {
    const auto colours = d.LineColoursChosen();
    ThickLineColour = colours[TPartDlg::Thick], MediumLineColour = colours[TPartDlg::Medium];
    ThinLineColour = colours[TPartDlg::Thin];
    ShowDetail = detail->isChecked() ? 1 : 0;
    if (!ShowDetail) return true;
    float width = 0, along = 0;
    // Both texts are read into locals first, so a good W beside a bad A does not leave DoorDims
    // half updated.
    if (dimensionIn(w, width) && dimensionIn(a, along)) {
        DoorDims[3] = width, DoorDims[0] = along;
        return true;
    }
    DoorDims[3] = 70, DoorDims[0] = 75;
    ShowMessage(kNotANumber);
    return false;
}

TKaikoDlg::TKaikoDlg(QWidget* owner) : TPartDlg(owner, "KaikoDlg", "開口（平面）", &KaikoDlgOpen) {
    setWindowFlag(Qt::Tool);
    PaintBox1 = new TImage(this, "PaintBox1");
    PaintBox1->setGeometry(8, 8, 350, 150);
    ComboBox1 = Combo(this, "ComboBox1", "",
                      {"アルミ引違（外部）", "アルミ FIX(外部）", "アルミ引違（内部）", "アルミ FIX（内部）",
                       "アルミ３本引き", "ふすま（引違）", "ふすま（３本引き）"},
                      366, 8, 112);
    ComboBox1->setStyleSheet("background-color: yellow");
    // Every kind's name shows whole, in the font this screen gives: the box
    // takes the width of the longest, and the form grows by what it took.
    const int grown = std::max(0, WidthShowingItems(ComboBox1) - ComboBox1->width());
    ComboBox1->resize(ComboBox1->width() + grown, ComboBox1->height());
    Label5 = Label(this, "Fix分割数=", 366, 40);
    Edit3 = Edit(this, "Edit3", "2", 436, 36, 40);
    CheckBox2 = Check(this, "CheckBox2", "詳細表示", 366, 64, 112);
    CheckBox1 = Check(this, "CheckBox1", "ｻｯｼのみ描く", 366, 86, 112);
    Label1 = Label(this, "W=", 366, 112);
    Edit1 = Edit(this, "Edit1", "70", 396, 108, 56);
    Label3 = Label(this, "mm", 456, 112);
    Label2 = Label(this, "　A=", 366, 136);
    Label2->setToolTip("外壁面からサッシュ面までの距離");
    Edit2 = Edit(this, "Edit2", "75", 396, 132, 56);
    Label4 = Label(this, "mm", 456, 136);
    CheckBox3 = Check(this, "CheckBox3", "線色のカスタマイズ", 8, 164, 140);
    Label6 = Label(this, "太線", 152, 166, 30);
    Label7 = Label(this, "中線", 184, 166, 30);
    Label8 = Label(this, "細線", 216, 166, 30);
    for (auto [l, name] : {std::pair{Label6, "Label6"}, std::pair{Label7, "Label7"}, std::pair{Label8, "Label8"}})
        l->setObjectName(name);
    AddLineColours(CheckBox3, {Label6, Label7, Label8});
    OKBtn = Button(this, "OKBtn", "OK", 320, 184);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 402, 184);
    // This is the state for an unticked CheckBox2 and a kind without panes. CheckBox2Click shows
    // the detail controls, ComboBox1Change shows Label5 and Edit3.
    for (QWidget* c : std::initializer_list<QWidget*>{Label5, Edit3, Label1, Edit1, Label3, Label2, Edit2, Label4,
                                                      CheckBox3, Label6, Label7, Label8})
        c->setVisible(false);
    // With the input method off, digits go into the number boxes directly instead of through a
    // composition.
    for (QLineEdit* e : {Edit1, Edit2, Edit3}) e->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Connected after the items are in, so filling the box cannot run ComboBox1Change and
    // overwrite OpeningType.
    ConnectGuarded(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int) { ComboBox1Change(); });
    ConnectGuarded(CheckBox1, &QCheckBox::toggled, this, [this](bool) { CheckBox1Click(); });
    ConnectGuarded(CheckBox2, &QCheckBox::toggled, this, [this](bool) { CheckBox2Click(); });
    // Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent would
    // miss the plain hover.
    setMouseTracking(true);
    Finish(this, 485 + grown, 214, 144, OKBtn, CancelBtn);
    KaikoDlg = this;
}

void TKaikoDlg::FormShow() {
    {
        const QSignalBlocker quiet(ComboBox1);
        // The blocker keeps this from running ComboBox1Change. A stored kind above 6 has no item,
        // so the box is left with no choice.
        ComboBox1->setCurrentIndex(OpeningType <= 6 ? OpeningType : -1);
    }
    // The chosen kind shows at once, whether or not the window manager activates the dialog.
    KaikoDraw();
}

void TKaikoDlg::ComboBox1Change() {
    const int i = ComboBox1->currentIndex();
    // With no item chosen the index is -1: the stored kind stays and only the redraw follows.
    // Kinds 1 and 3 are the FIX ones, which alone use the pane count.
    if (i >= 0 && i <= 6) {
        OpeningType = uint8_t(i);
        Label5->setVisible(i == 1 || i == 3);
        Edit3->setVisible(i == 1 || i == 3);
    }
    KaikoDraw();
}

void TKaikoDlg::CheckBox1Click() {
    SashOnly = CheckBox1->isChecked() ? 1 : 0;
    KaikoDraw();
}

// Only visibility changes here. Texts typed into Edit1 and Edit2 survive being hidden and are
// there when the box is ticked again.
void TKaikoDlg::CheckBox2Click() {
    const bool on = CheckBox2->isChecked();
    for (QWidget* c : std::initializer_list<QWidget*>{CheckBox3, Label6, Label7, Label8, Edit1, Edit2, Label1, Label2,
                                                      Label3, Label4})
        c->setVisible(on);
}

// Each check can end the handler before StartTool, so a refused value starts no tool. Dimensions
// accepted by the first check stay stored even if the pane count is then refused.
void TKaikoDlg::OKBtnClick() {
    // A refused value leaves a modeless dialog open; a modal one closes.
    auto refused = [this] {
        if (isModal()) close();
    };
    if (!TakeOpeningDimensions(*this, CheckBox2, Edit1, Edit2)) return refused();
    if (OpeningType == 1 || OpeningType == 3) {
        const QString t = Edit3->text();
        bool whole = false;
        // An empty box and "0" both mean one pane and leave `whole` false. " 3 " is trimmed to 3,
        // while "abc" gives 0 with `whole` false and is refused by the test below.
        const int panes = t.isEmpty() || t == "0" ? 1 : t.trimmed().toInt(&whole);
        // The count is kept in a byte: outside 1 .. 255 it is refused.
        if ((!whole && panes != 1) || panes < 1 || panes > 255) {
            // A refused count puts FixDivisions back to 2, the number Edit3 starts with, rather
            // than keeping the earlier one.
            FixDivisions = 2;
            ShowMessage(kNotANumber);
            return refused();
        }
        FixDivisions = uint8_t(panes);
    }
    TypedSizePending = 0;
    StartTool({tmPlanOpening, ecNone, 4, "dbfts", "基準となる壁を選択してください。"});
    if (ToolDlg2) ToolDlg2->KentikuBtn->SetDown(true);
    close();
}

void TKaikoDlg::CancelBtnClick() { close(); }

void TKaikoDlg::changeEvent(QEvent* e) {
    // Qt sends ActivationChange on losing activation as well as on gaining it; isActiveWindow lets
    // only the gain redraw the preview.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) RunGuarded([this] { FormActivate(); });
    TPartDlg::changeEvent(e);
}

void TKaikoDlg::mouseMoveEvent(QMouseEvent* e) {
    RunGuarded([] {
        if (ArchitectureFlyoutOpen) CloseFlyout(Flyout::Architecture);
    });
    TPartDlg::mouseMoveEvent(e);
}

void TKaikoDlg::KaikoDraw() {
    TCanvas& c = *PaintBox1->Canvas();
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    // DrawPlanOpeningPreview does not clear anything, so the whole 350 by 150 area is wiped here
    // or the previous kind would show through.
    c.FillRect({0, 0, 350, 150});
    DrawPlanOpeningPreview(c, OpeningType, SashOnly != 0);
    PaintBox1->Changed();
}

void DrawPlanOpeningPreview(TCanvas& c, int kind, bool sashOnly) {
    PreviewPens p{c};
    // A clear brush makes the polygons and rectangles below outlines, so the centre line stays
    // visible inside them.
    c.Brush.Style = bsClear;
    p.pen(clGray, 1, psDashDot);
    p.line(10, 75, 340, 75);
    p.pen(clBlack, 1);
    // Neighbouring screens overlap by 20 and step down by 10: in kind 5 the first ends at x 185
    // and the second starts at 165. These kinds return before the walls, so sashOnly has no effect
    // on them.
    if (kind >= 5 && kind <= 6) {
        const std::vector<std::vector<TPoint>> screens =
            kind == 5 ? std::vector<std::vector<TPoint>>{{{10, 65}, {185, 65}, {185, 75}, {10, 75}},
                                                        {{165, 75}, {340, 75}, {340, 85}, {165, 85}}}
                      : std::vector<std::vector<TPoint>>{{{10, 60}, {130, 60}, {130, 70}, {10, 70}},
                                                        {{110, 70}, {240, 70}, {240, 80}, {110, 80}},
                                                        {{220, 80}, {340, 80}, {340, 90}, {220, 90}}};
        for (const auto& s : screens) c.Polygon(s);
        p.dot(8, 73, clRed);
        p.dot(338, 73, clBlue);
        return;
    }
    // Any other number, such as -1 or 7, leaves just the centre line.
    if (kind < 0 || kind > 4) return;
    const bool fixed = kind == 1 || kind == 3;
    p.pen(clBlack, 2);
    c.Polyline({{37, 60}, {37, 57}, {50, 57}});
    c.Polyline({{37, 90}, {37, 93}, {50, 93}});
    c.Polyline({{300, 57}, {313, 57}, {313, 60}});
    c.Polyline({{300, 93}, {313, 93}, {313, 90}});
    for (int x : fixed ? std::initializer_list<int>{50, 300} : std::initializer_list<int>{42, 308}) p.line(x, 57, x, 93);
    // A sash: its two stiles and the glass between.
    auto sash = [&](int l1, int l2, int t, int b, int x1, int x2, int y) {
        c.Rectangle(l1, t, l1 + 25, b);
        // The stile at 162 is one wider, 162 to 188, so it meets the glass that starts at 188.
        c.Rectangle(l2, t, l2 + 25 + (l2 == 162 ? 1 : 0), b);
        p.line(x1, y, x2, y);
        p.line(x1, y + 2, x2, y + 2);
    };
    if (kind == 0 || kind == 2) {
        p.pen(clBlack, 1);
        // The two sashes are mirrored: one runs from 45 with glass at y 66 and 68, the other from
        // 280 with glass at 82 and 84. They share the middle stile's x range and touch at y 75.
        sash(45, 162, 59, 75, 70, 162, 66);
        sash(280, 162, 75, 91, 188, 280, 82);
    } else if (fixed) {
        // Two panes are drawn whatever FixDivisions holds.
        p.pen(clBlack, 2);
        c.Rectangle(162, 59, 188, 91);
        p.pen(clBlack, 1);
        for (int y : {73, 77}) p.line(50, y, 162, y), p.line(188, y, 300, y);
    } else {
        p.pen(clBlack, 1);
        sash(45, 121, 59, 70, 70, 121, 64);
        sash(280, 204, 80, 91, 229, 280, 84);
        sash(121, 204, 70, 80, 146, 204, 74);
    }
    p.pen(clTeal, 1);
    p.line(50, 57, 300, 57);
    p.line(50, 93, 300, 93);
    if (!sashOnly) {
        // Kinds 0, 1 and 4 get the exterior wall on the upper side; 2 and 3 get the same kind of
        // wall above as below.
        const bool exterior = kind == 0 || kind == 1 || kind == 4;
        p.pen(clTeal, 1);
        p.line(42, 133, 308, 133);
        if (exterior) c.Polyline({{37, 17}, {37, 9}, {313, 9}, {313, 17}});
        else p.line(42, 12, 308, 12);
        p.pen(clBlack, 1);
        if (exterior) {
            c.Polyline({{37, 52}, {42, 52}, {42, 17}});
            c.Polyline({{313, 52}, {308, 52}, {308, 17}});
        } else {
            c.Polyline({{42, 57}, {42, 12}, {30, 12}, {30, 17}});
            c.Polyline({{308, 57}, {308, 12}, {320, 12}, {320, 17}});
        }
        c.Polyline({{42, 93}, {42, 133}, {30, 133}, {30, 128}});
        c.Polyline({{308, 93}, {308, 133}, {320, 133}, {320, 128}});
        p.pen(clGray, 1, psDot);
        // The dotted wall line stops where the wall outline ends, at x 42 for an exterior wall and
        // at 30 for an interior one.
        p.line(10, 17, exterior ? 42 : 30, 17);
        p.line(10, 128, 30, 128);
        p.line(exterior ? 308 : 320, 17, 340, 17);
        p.line(320, 128, 340, 128);
    }
    // A dot is placed by its top left, so 40, 73 puts the centre at 42, 75 on the centre line, and
    // 306 puts the other at 308.
    p.dot(40, 73, clRed);
    p.dot(306, 73, clRed);
}
