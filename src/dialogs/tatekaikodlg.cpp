/*
 * Offers the two section opening kinds and paints a preview of the chosen one into PaintBox1. The
 * kind and the sash-only choice go into SectionOpeningType and SashOnly as soon as they change,
 * without waiting for OK. The preview takes its kind from the box and its walls from SashOnly. The
 * detail fields are read by TakeOpeningDimensions at OK, and the tool starts when it accepts them.
 * DrawSectionOpeningPreview needs just a canvas and its two arguments, so it can be used without
 * the dialog.
 */
#include "dialogs/tatekaikodlg.h"
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include "platform/paintbox.h"
#include "state/band.h"
#include "state/opening_settings.h"
#include "state/toolstate.h"
#include "state/tooltable.h"

using namespace optionform;

TTateKaikoDlg::TTateKaikoDlg(QWidget* owner) : TPartDlg(owner, "TateKaikoDlg", "開口（断面）", &TateKaikoDlgOpen) {
    PaintBox1 = new TImage(this, "PaintBox1");
    PaintBox1->setGeometry(8, 8, 150, 370);
    ComboBox1 = Combo(this, "ComboBox1", "", {"アルミ引違（外部）", "アルミガラリ（外部）"}, 166, 8, 88);
    ComboBox1->setStyleSheet("background-color: yellow");
    CheckBox2 = Check(this, "CheckBox2", "詳細表示", 166, 40, 88);
    CheckBox1 = Check(this, "CheckBox1", "ｻｯｼのみ描く", 166, 62, 88);
    Label1 = Label(this, "W=", 166, 92);
    Edit1 = Edit(this, "Edit1", "70", 190, 88, 40);
    Label4 = Label(this, "mm", 234, 92);
    Label2 = Label(this, "A=", 166, 118);
    Label2->setToolTip("外壁面からサッシュ面までの距離");
    Edit2 = Edit(this, "Edit2", "75", 190, 114, 40);
    Label3 = Label(this, "mm", 234, 118);
    CheckBox3 = Check(this, "CheckBox3", "線色ｶｽﾀﾏｲｽﾞ", 166, 144, 88);
    Label6 = Label(this, "太線", 166, 168, 30);
    Label7 = Label(this, "中線", 198, 168, 30);
    Label8 = Label(this, "細線", 230, 168, 30);
    for (auto [l, name] : {std::pair{Label6, "Label6"}, std::pair{Label7, "Label7"}, std::pair{Label8, "Label8"}})
        l->setObjectName(name);
    AddLineColours(CheckBox3, {Label6, Label7, Label8});
    OKBtn = Button(this, "OKBtn", "OK", 166, 340, 88);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 166, 372, 88);
    // The detail fields start hidden to match the unticked CheckBox2. CheckBox2Click shows and
    // hides the same ten widgets, so a field added to one list belongs in the other too.
    for (QWidget* c : std::initializer_list<QWidget*>{Label1, Edit1, Label4, Label2, Edit2, Label3, CheckBox3, Label6,
                                                      Label7, Label8})
        c->setVisible(false);
    for (QLineEdit* e : {Edit1, Edit2}) e->setAttribute(Qt::WA_InputMethodEnabled, false);
    // The signals are connected after the boxes are filled, so that filling them cannot reach
    // ComboBox1Change and overwrite the stored kind.
    ConnectGuarded(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int) { ComboBox1Change(); });
    ConnectGuarded(CheckBox1, &QCheckBox::toggled, this, [this](bool) { CheckBox1Click(); });
    ConnectGuarded(CheckBox2, &QCheckBox::toggled, this, [this](bool) { CheckBox2Click(); });
    // Without tracking Qt would send move events only while a mouse button is held, and
    // mouseMoveEvent would not repaint on a plain move.
    setMouseTracking(true);
    Finish(this, 262, 416, 145, OKBtn, CancelBtn);
    TateKaikoDlg = this;
}

QPoint TTateKaikoDlg::LineColourPalettePlace(int which) const { return {x() + 220, y() + 250 + 20 * which}; }

void TTateKaikoDlg::FormShow() {
    // Showing the stored kind must not count as a choice, so the signal is held back. A stored
    // kind above 1 leaves the box empty, and the preview then has just its centre line.
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->setCurrentIndex(SectionOpeningType <= 1 ? SectionOpeningType : -1);
}

void TTateKaikoDlg::ComboBox1Change() {
    const int i = ComboBox1->currentIndex();
    // An empty box gives -1, which leaves the stored kind alone. The preview is cleared afterwards
    // because the lines of the two kinds do not cover each other.
    if (i == 0 || i == 1) SectionOpeningType = uint8_t(i);
    tateKaikoDraw(true);
}

void TTateKaikoDlg::CheckBox1Click() {
    SashOnly = CheckBox1->isChecked() ? 1 : 0;
    tateKaikoDraw(true);
}

void TTateKaikoDlg::CheckBox2Click() {
    const bool on = CheckBox2->isChecked();
    for (QWidget* c : std::initializer_list<QWidget*>{Edit1, Edit2, Label1, Label2, Label3, Label4, CheckBox3, Label6,
                                                      Label7, Label8})
        c->setVisible(on);
}

void TTateKaikoDlg::OKBtnClick() {
    // The dialog is modal: a refused value closes it after the message.
    if (TakeOpeningDimensions(*this, CheckBox2, Edit1, Edit2)) {
        FlyoutChosen = 1;
        TypedSizePending = 0;
        StartTool(ToolRow(tmSectionOpening).start);
    }
    close();
}

void TTateKaikoDlg::CancelBtnClick() { close(); }

void TTateKaikoDlg::changeEvent(QEvent* e) {
    // The same event also arrives when the window loses focus; the isActiveWindow test keeps the
    // repaint to the moment it gains it.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) RunGuarded([this] { FormActivate(); });
    TPartDlg::changeEvent(e);
}

void TTateKaikoDlg::mouseMoveEvent(QMouseEvent* e) {
    RunGuarded([this] { tateKaikoDraw(false); });
    TPartDlg::mouseMoveEvent(e);
}

// Without `clear` the same lines land on themselves, which is enough for a repaint on activation
// or mouse move. A changed kind or a newly set SashOnly needs the white fill, or the old lines
// would stay.
void TTateKaikoDlg::tateKaikoDraw(bool clear) {
    TCanvas& c = *PaintBox1->Canvas();
    if (clear) {
        c.Brush.Color = clWhite;
        c.Brush.Style = bsSolid;
        c.FillRect({0, 0, 150, 370});
    }
    DrawSectionOpeningPreview(c, ComboBox1->currentIndex(), SashOnly != 0);
    PaintBox1->Changed();
}

void DrawSectionOpeningPreview(TCanvas& c, int kind, bool sashOnly) {
    PreviewPens p{c};
    // The clear brush keeps the rectangles below from being filled. It stays on the canvas
    // afterwards, which is why tateKaikoDraw sets a solid white one before its fill.
    c.Brush.Style = bsClear;
    p.pen(clGray, 1, psDashDot);
    p.line(75, 10, 75, 360);
    if (kind != 0 && kind != 1) return;
    p.pen(clBlack, 2);
    c.Polyline({{60, 37}, {57, 37}, {57, 50}});
    c.Polyline({{90, 37}, {93, 37}, {93, 50}});
    if (kind == 0) p.line(57, 42, 93, 42);
    else p.line(57, 50, 93, 50);
    c.Polyline({{57, 306}, {57, 313}, {60, 313}});
    c.Polyline({{93, 288}, {93, 313}, {90, 313}});
    p.line(57, 310, 93, 300);
    if (kind == 0) {
        p.pen(clBlack, 1);
        c.Rectangle(75, 270, 91, 295);
        c.Rectangle(75, 45, 91, 70);
        p.line(82, 70, 82, 270);
        p.line(84, 70, 84, 270);
    } else {
        // Nine slats stand 27 apart, from y = 50 to y = 266. Each is 34 high, so it overlaps the
        // next by 7, and the last ends at 266 + 34 = 300, where the sloping sill line meets x =
        // 93.
        for (int k = 0; k <= 8; ++k) {
            const int y = 50 + 27 * k;
            c.Polyline({{85, y}, {88, y}, {88, y + 7}, {64, y + 27}, {64, y + 34}, {67, y + 34}});
        }
    }
    // The two edges run between the black corner pieces: both start at y = 50, the left ends at
    // 306 and the right at 288, where the lower pieces begin.
    p.pen(clTeal, 1);
    p.line(57, 50, 57, 306);
    p.line(93, 50, 93, 288);
    if (!sashOnly) {
        p.line(133, 42, 133, 288);
        p.line(17, 42, 17, 330);
        p.pen(clBlack, 1);
        c.Polyline({{52, 37}, {52, 42}, {17, 42}});
        c.Polyline({{93, 42}, {133, 42}, {133, 30}, {128, 30}});
        c.Polyline({{93, 288}, {133, 288}, {133, 300}, {128, 300}});
        c.Polyline({{9, 345}, {9, 330}, {60, 320}, {60, 313}});
        // Dotted lines carry the wall faces on towards the top and bottom of the picture, beyond
        // the part drawn solid.
        p.pen(clGray, 1, psDot);
        p.line(17, 10, 17, 42);
        p.line(128, 10, 128, 30);
        p.line(17, 340, 17, 360);
        p.line(128, 300, 128, 360);
    }
    // The red dots come last so that no line covers them, and they appear with or without the
    // walls.
    p.dot(73, 40, clRed);
    p.dot(73, 286, clRed);
}
