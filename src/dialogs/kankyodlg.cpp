/*
 * Shows the program's settings on a tabbed form, together with the page scales, names and layers
 * of one drawing, and stores them on OK. The constructor builds the pages and fills the print rows
 * through FormCreate; FormShow loads the remaining controls from the global settings and from the
 * drawing numbered slot_. On OK, ReadFields checks every typed number into a Fields without
 * changing a setting, and Apply then writes the globals and the drawing and repaints what changed.
 * Some controls, such as the snap distance and the cursor colour, write their global at once, and
 * Cancel leaves those changes in place. SettingsChanged and TemplateIniName record whether the
 * values still belong to a settings file.
 */
#include "dialogs/kankyodlg.h"
#include "dialogs/tokubetulayer.h"
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <cmath>
#include <limits>
#include <optional>
#include "calc/keisan.h"
#include "dialogs/c_paletdlg.h"
#include "exchange/exchange_settings.h"
#include "output/print_settings.h"
#include "palettes/colordlg.h"
#include "platform/dialogs.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/panel.h"
#include "platform/radiogroup.h"
#include "platform/widgetcolor.h"
#include "render/render_settings.h"
#include "render/renderstate.h"
#include "state/appstate.h"
#include "state/band.h"
#include "state/colour_settings.h"
#include "state/env_settings.h"
#include "state/figure_settings.h"
#include "state/input_settings.h"
#include "state/mainwindow.h"
#include "state/rectangle_settings.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/view3d_settings.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/drawings.h"

using namespace optionform;

namespace {

// Rows 1..16 print the sixteen display colours, row 17 every other one.
// Row 5's red is the palette's 247; printing puts pure red 255 into the same
// row, so the box shows both as the display colour.
constexpr TColor rowColours[18] = {0,        0xFFFFFF, 0x000000, 0x808080, 0xC0C0C0, 0x0000F7, 0xFF00FF,
                                   0x800080, 0x808000, 0xFF0000, 0x800000, 0xFFFF00, 0x00FFFF, 0x00FF00,
                                   0x008000, 0x000080, 0x008080, TColor(-1)};

// The colour palette's user colours as the program comes.
constexpr std::array<TColor, 16> DefaultUserColours = {
    0xFFFFFF, 0x8080FF, 0x0080FF, 0x8000FF, 0xC08080, 0xC08000, 0x80FFFF, 0x80FF00,
    0x400080, 0xFF80BF, 0x800040, 0x404000, 0xCBB5CC, 0xCBB7B6, 0xCBC8B6, 0xB7C5CA};

QString u(const char* text) { return QString::fromUtf8(text); }
QString u(const std::string& text) { return QString::fromStdString(text); }
std::string textOf(const QLineEdit* box) { return box->text().toStdString(); }

void setGround(QWidget* w, TColor ground, TColor text) {
    SetWidgetColor(w, QPalette::Base, ground);
    SetWidgetColor(w, QPalette::Text, text);
}

// A number as a numeric field takes it; none for a text that is no finite number.
std::optional<long double> numberOf(const std::string& text) {
    try {
        const long double v = StrToFloat(text);
        if (std::isfinite(v)) return v;
    } catch (const EConvertError&) {
    }
    return std::nullopt;
}

// What page `page`'s typed denominator n stores: page 1 the denominator, a
// later page the factor pageOne / n. None where no float holds it as a number
// above 0: an infinite scale draws nothing and a zero one is divided by.
std::optional<float> storedScale(int page, long double n, float pageOne) {
    // With page 1 at 100, a 50 typed for page 2 stores the factor 100 / 50 = 2. For page 1 itself
    // pageOne is not used.
    const long double v = page == 1 ? n : (long double)pageOne / n;
    // Written as negations so that a NaN is refused too, since every comparison with it is false.
    // A typed 0 on a later page divides to infinity, or to NaN, and ends here.
    if (!(v > 0) || !(v <= std::numeric_limits<float>::max())) return std::nullopt;
    const float f = float(v);
    // A value above 0 in long double can still round to 0 as a float, so the sign is tested again
    // after the conversion.
    if (!(f > 0)) return std::nullopt;
    return f;
}

// A denominator as the page boxes show it: rounded, halves to even.
std::string denominatorText(double v) {
    // Values too large to show, infinity and NaN all become "0". On OK a 0 in a scale box leaves
    // that page's stored scale alone, while ReadSaveBoxes refuses it.
    if (!std::isfinite(v) || std::fabs(v) > 2e9) return "0";
    return std::to_string((long long)std::nearbyint(v));
}

// The toggled signal also comes when code calls setChecked, so FormShow's changes reach these
// handlers.
template <class F> void onToggle(QCheckBox* box, QObject* form, F run) {
    ConnectGuarded(box, &QCheckBox::toggled, form, [run](bool) { run(); });
}
// The clicked signal comes from the user's click and not from setChecked, so setting such a box in
// code does not open a colour dialog.
template <class F> void onClick(QCheckBox* box, QObject* form, F run) {
    ConnectGuarded(box, &QCheckBox::clicked, form, [run](bool) { run(); });
}

}  // namespace

// Row 17 gives -1, which stands for no single colour. A row outside 1 to 17 gives 0, black.
TColor PrintRowDisplayColour(int row) { return row >= 1 && row <= 17 ? rowColours[row] : 0; }

// A print colour is kept in the box itself in one of three forms: the black text, the display
// text, or no text with the colour as the ground. PrintColourOf reads the same three back, so the
// two must change together.
void ShowPrintColour(QLineEdit* box, int row, TColor value) {
    // Tested before the display colour because row 2's display colour is black as well; a 0 there
    // shows the black text.
    if (value == 0) {
        box->setText(u(PrintBlackText));
        setGround(box, clWhite, clBlack);
    } else if (value == PrintRowDisplayColour(row) || (row == 5 && value == 0x0000FF)) {
        box->setText(u(PrintDisplayText));
        setGround(box, clWhite, clBlack);
    } else {
        // The empty text is what tells PrintColourOf to take the colour from the ground.
        box->clear();
        setGround(box, value, clBlack);
    }
}

TColor PrintColourOf(const QLineEdit* box, int row) {
    const QString t = box->text();
    if (t == u(PrintBlackText)) return 0;
    if (t.isEmpty()) return WidgetColor(box, QPalette::Base);
    return PrintRowDisplayColour(row);
}

// Code 1 and any code without a case of its own get the unbroken line.
const char* LineTypeCaption(int code) {
    switch (code) {
    case 2: return "― ― ― ― ― ― ―";
    case 3: return "‐‐‐‐‐‐‐‐‐‐‐‐";
    case 4: return "―‐―‐―‐―‐―";
    case 5: return "―‐‐―‐‐―‐‐";
    default: return "―――――――――";
    }
}

// What OK takes from the fields, every one checked before anything is stored.
struct Tkankyodlg::Fields {
    // Seventeen entries so that the index is the page number; entry 0 is not used.
    std::array<long double, 17> scale{};   // typed denominators of pages 1..16
    // Stays without a value when the monitor box is empty, and Apply then leaves Monitor as it is.
    std::optional<float> monitor;
    int32_t backupInterval = 0;
    long double gridX = 0, gridY = 0, detail = 0;
};

// ---------------------------------------------------------------------------
// The form

Tkankyodlg::Tkankyodlg(QWidget* owner) : TOptionForm(owner, "kankyodlg", "環境設定", &KankyoDlgOpen) {
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(632, 452);
    // The form belongs to the drawing that is current when it is built. Apply compares slot_ with
    // CurrentDrawing again before it touches the working scales.
    slot_ = CurrentDrawing;

    KankyoPanel = new QWidget(this);
    KankyoPanel->setObjectName("KankyoPanel");
    KankyoPanel->setGeometry(0, 0, 632, 452);
    KankyoPanel->setMouseTracking(true);
    PageControl1 = new QTabWidget(KankyoPanel);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(4, 4, 520, 444);
    auto sheet = [&](const char* name, const char* caption) {
        auto* s = new QWidget();
        s->setObjectName(name);
        s->setMouseTracking(true);
        PageControl1->addTab(s, u(caption));
        return s;
    };
    TabSheet1 = sheet("TabSheet1", "画面");
    TabSheet2 = sheet("TabSheet2", "印刷");
    TabSheet3 = sheet("TabSheet3", "単位・精度");
    TabSheet4 = sheet("TabSheet4", "その他");
    TabSheet5 = sheet("TabSheet5", "Layer");
    TabSheet6 = sheet("TabSheet6", "ShortCut");
    TabSheet8 = sheet("TabSheet8", "Convert");
    TabSheet7 = sheet("TabSheet7", "関連付け");

    Button1 = Button(KankyoPanel, "Button1", "OK", 536, 28, 88);
    Button2 = Button(KankyoPanel, "Button2", "Cancel", 536, 60, 88);
    Button3 = Button(KankyoPanel, "Button3", "設定の上書き保存", 536, 160, 88);
    Button4 = Button(KankyoPanel, "Button4", "名前をつけて保存", 536, 192, 88);
    Button4->setToolTip(u("レイヤ設定と印刷設定を外部ﾌｧｲﾙに保存します。"));
    Button5 = Button(KankyoPanel, "Button5", "保存ﾌｧｲﾙの削除", 536, 224, 88);
    // In a Qt dialog push buttons are auto-default, and Enter in a text box would click one; with
    // this off, Enter does not press OK or a save button.
    for (QPushButton* b : {Button1, Button2, Button3, Button4, Button5}) b->setAutoDefault(false);
    Label(KankyoPanel, "設定の読込み", 536, 110);
    ComboBox4 = new QComboBox(KankyoPanel);
    ComboBox4->setObjectName("ComboBox4");
    ComboBox4->setGeometry(536, 128, 88, 21);
    ComboBox4->addItems({u(NoSettingsFile), "Default.QEL"});
    ComboBox4->setCurrentIndex(-1);
    FileListBox1 = new QListWidget(KankyoPanel);
    FileListBox1->setObjectName("FileListBox1");
    // The list stays hidden: it only holds the file names FormShow finds until they are copied
    // into ComboBox4.
    FileListBox1->hide();

    // 画面
    Label(TabSheet1, "モニターの幅", 12, 16);
    Edit11 = Edit(TabSheet1, "Edit11", "", 110, 12, 80);
    Label(TabSheet1, "mm", 196, 16);
    Label(TabSheet1, "スナップ単位", 12, 46);
    ComboBox1 = Combo(TabSheet1, "ComboBox1", "±3 ﾋﾟｸｾﾙ",
                      {"±3 ﾋﾟｸｾﾙ", "±5 ﾋﾟｸｾﾙ", "±10 ﾋﾟｸｾﾙ", "画面内最短スナップ点"}, 110, 42, 180);
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setCurrentText(u("±3 ﾋﾟｸｾﾙ"));
    int y = 80;
    // `check` places a box at the running y and moves y down by 24. Later pages share the same y
    // and have to set it before their first box, or they would continue from the page before.
    auto check = [&](QWidget* page, const char* name, const char* caption) {
        QCheckBox* c = Check(page, name, caption, 12, y, 480);
        y += 24;
        return c;
    };
    CheckBox7 = check(TabSheet1, "CheckBox7", "スナップナビゲーションを使う。");
    CheckBox13 = check(TabSheet1, "CheckBox13", "選択図形の画面移動を詳細表示にする。");
    CheckBox15 = check(TabSheet1, "CheckBox15", "スナップ時に音を鳴らす。");
    CheckBox16 = check(TabSheet1, "CheckBox16", "3D視点移動時に、詳細表示する。");
    CheckBox20 = check(TabSheet1, "CheckBox20", "拡大・縮小時に一括描画する。");
    CheckBox23 = check(TabSheet1, "CheckBox23", "ページ１の縮尺変更を全ページに反映する。");
    CheckBox25 = check(TabSheet1, "CheckBox25", "画像の表示をスムーズにする。");
    CheckBox29 = check(TabSheet1, "CheckBox29", "ステイタスバーにメモリー状況を表示する。");
    CheckBox17 = check(TabSheet1, "CheckBox17", "ユーザーカラーをデフォルトに戻す。");
    CheckBox22 = check(TabSheet1, "CheckBox22", "十字カーソルの色と線種をカスタマイズする。");
    ComboBox7 = Combo(TabSheet1, "ComboBox7", "点線", {"実線", "破線", "点線", "一点鎖線", "二点鎖線", "定規"}, 32, y, 140);
    ComboBox7->setCurrentIndex(-1);
    ComboBox7->setCurrentText(u("点線"));
    ComboBox7->hide();

    // 印刷
    Label(TabSheet2, "表示線色", 26, 4);
    Label(TabSheet2, "印刷色", 88, 4);
    Label(TabSheet2, "太さ", 152, 4);
    for (int i = 1; i <= 17; ++i) {
        // Row 1 sits at 22 and row 17 at 22 + 16 * 22 = 374.
        const int top = 22 + (i - 1) * 22;
        const std::string n = std::to_string(i);
        RadioButton[size_t(i)] = Radio(TabSheet2, ("RadioButton" + n).c_str(), "", 6, top, 18);
        auto* sample = new TPanel(TabSheet2, ("Panel" + n).c_str(), QRect(26, top, 56, 20));
        sample->setAlignment(Qt::AlignCenter);
        if (i == 1) {
            sample->SetColor(clBlack);
            sample->SetFontColor(clWhite);
            sample->setText(u("━━━━━"));
        } else if (i == 17) {
            sample->SetColor(clWhite);
            sample->SetFontColor(clBlack);
            sample->setText(u("その他"));
        } else {
            sample->SetColor(clWhite);
            sample->SetFontColor(rowColours[i] == 0x0000F7 ? clRed : rowColours[i]);
            sample->setText(u("━━━━━"));
        }
        clBox[size_t(i)] = Edit(TabSheet2, ("clBox" + n).c_str(), "", 86, top, 62);
        clBox[size_t(i)]->setReadOnly(true);
        clBox[size_t(i)]->setCursor(Qt::ArrowCursor);
        WEdit[size_t(i)] = Edit(TabSheet2, ("WEdit" + n).c_str(), "", 152, top, 52);
        auto* spin = new QSpinBox(TabSheet2);
        spin->setObjectName(u("thBox" + n));
        spin->setGeometry(206, top, 52, 21);
        // The unit is a hundredth of a millimetre, so the range is 0.10 to 1.00 mm, and each value
        // fits the byte it is stored in.
        spin->setRange(10, 100);
        spin->setSingleStep(5);
        // Left with a value outside 10..100, the box takes the nearest end.
        spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        thBox[size_t(i)] = spin;
        // Its value, and its text as typed before the box accepts a value.
        ConnectGuarded(spin, &QSpinBox::textChanged, this, [this, i](const QString&) { thBoxChange(i); });
        ConnectGuarded(spin->findChild<QLineEdit*>(), &QLineEdit::textChanged, this,
                       [this, i](const QString&) { thBoxChange(i); });
    }
    RadioButton[2]->setChecked(true);
    Label(TabSheet2, "フォント", 268, 22);
    Label(TabSheet2, "印刷色", 268, 40);
    clFont = Edit(TabSheet2, "clFont", "　　黒", 320, 36, 62);
    clFont->setReadOnly(true);
    clFont->setCursor(Qt::ArrowCursor);
    Label(TabSheet2, "ビットマップパターンの縮尺", 268, 72);
    ComboBox5 = Combo(TabSheet2, "ComboBox5", "1", {"1", "2", "3", "4"}, 268, 90, 60);
    ComboBox5->setCurrentIndex(-1);
    ComboBox5->setCurrentText("1");
    Label(TabSheet2, "点の印刷半径", 268, 118);
    ComboBox6 = Combo(TabSheet2, "ComboBox6", "0.3", {"0.3", "0.4", "0.5", "0.6", "0.8", "1.0"}, 268, 136, 60);
    ComboBox6->setCurrentIndex(-1);
    ComboBox6->setCurrentText("0.3");
    auto* lines = new QGroupBox(u("線の設定"), TabSheet2);
    lines->setObjectName("GroupBox1");
    lines->setGeometry(262, 164, 249, 245);
    auto lengthBox = [&](const char* caption, const char* name, int top) {
        Label(lines, caption, 8, top + 3);
        QLineEdit* e = Edit(lines, name, "", 70, top, 63);
        Label(lines, "mm（実長）", 138, top + 3);
        return e;
    };
    Edit4 = lengthBox("間隔", "Edit4", 22);
    Edit5 = lengthBox("短線長さ", "Edit5", 46);
    Edit9 = lengthBox("長線長さ", "Edit9", 70);
    Edit4->setText("1.0");
    Edit5->setText("1.0");
    Edit9->setText("5.0");
    CreateLinePreview(lines);

    // 単位・精度
    RadioGroup1 = new TRadioGroup(TabSheet3, "RadioGroup1", u("フォントサイズ"), {u("固定サイズ"), u("縮尺に合わせる")});
    RadioGroup1->setGeometry(12, 12, 200, 70);
    RadioGroup1->SetItemIndex(1);
    y = 96;
    CheckBox24 = check(TabSheet3, "CheckBox24", "速度よりもメモリーを優先する。");

    // その他
    Label(TabSheet4, "グリッド寸法（原寸）  X=", 12, 14);
    Edit6 = Edit(TabSheet4, "Edit6", "1000", 160, 10, 60);
    Label(TabSheet4, "mm    Y=", 224, 14);
    Edit8 = Edit(TabSheet4, "Edit8", "1000", 284, 10, 60);
    Label(TabSheet4, "mm", 348, 14);
    Label(TabSheet4, "1/", 12, 42);
    Edit7 = Edit(TabSheet4, "Edit7", "100", 28, 38, 60);
    // The box starts disabled, yet its text still counts: FormShow fills it, ReadFields checks it
    // and Apply stores it.
    Edit7->setEnabled(false);
    Label(TabSheet4, "以上を詳細表示とする。", 92, 42);
    RadioGroup2 = new TRadioGroup(TabSheet4, "RadioGroup2", u("ｸﾞﾘｯﾄﾞ表示"), {u("線表示"), u("点表示")});
    RadioGroup2->setGeometry(380, 4, 120, 62);
    RadioGroup2->SetItemIndex(0);
    y = 68;
    CheckBox5 = check(TabSheet4, "CheckBox5", "上書保存時に旧ファイルのバックアップをとる。（BackUp フォルダ）");
    CheckBox6 = check(TabSheet4, "CheckBox6", "決められた時間ごとにバックアップファイルを作成する。");
    // A combo box in spite of its name. ReadFields reads it through lineEdit(), which is null for
    // a combo that is not editable.
    Edit1 = Combo(TabSheet4, "Edit1", "60", {"30", "60", "90", "120", "180", "240"}, 32, y, 60);
    Label(TabSheet4, "分ごと", 96, y + 3);
    y += 26;
    CheckBox10 = check(TabSheet4, "CheckBox10", "多角形を線図形として描く。（２次元作図のみ）");
    CheckBox11 = check(TabSheet4, "CheckBox11", "テキスト入力ボックスに、設定フォントを使う。");
    CheckBox12 = check(TabSheet4, "CheckBox12", "カレントフォルダを設定");
    Edit3 = Edit(TabSheet4, "Edit3", "", 32, y, 230);
    SpeedButton1 = Button(TabSheet4, "SpeedButton1", "参照", 266, y - 2, 40);
    y += 24;
    CheckBox14 = check(TabSheet4, "CheckBox14", "図形選択カレントフォルダを設定");
    Edit10 = Edit(TabSheet4, "Edit10", "", 32, y, 230);
    SpeedButton2 = Button(TabSheet4, "SpeedButton2", "参照", 266, y - 2, 40);
    y += 24;
    CheckBox19 = check(TabSheet4, "CheckBox19", "拡張子により、数値入力バーの色を変える。");
    CheckBox8 = check(TabSheet4, "CheckBox8", "数値入力バーの色をカスタマイズする。");
    CheckBox9 = check(TabSheet4, "CheckBox9", "数値入力バーのフォント色をカスタマイズする。");
    CheckBox4 = check(TabSheet4, "CheckBox4", "QLSファイル以外のファイルも上書き保存可能にする。");
    CheckBox4->setEnabled(false);
    Label(TabSheet4, "（無変更部分のファイル形式も変更されることがあります）", 32, y - 4);
    for (QWidget* w : {static_cast<QWidget*>(Edit3), static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(Edit10),
                       static_cast<QWidget*>(SpeedButton2)})
        w->hide();
    CreateFolderLists();

    // Layer
    auto* pages = new QGroupBox(u("Page"), TabSheet5);
    pages->setObjectName("GroupBox2");
    pages->setGeometry(6, 2, 206, 410);
    // The head of the first page row; its right press opens the special layers.
    Label25 = new TPanel(pages, "Label25", QRect(1, 21, 7, 14));
    Label25->setText(QStringLiteral("1"));
    ConnectGuarded(Label25, &TPanel::mouseDown, this,
                   [this](Qt::MouseButton b, TShiftState, int, int) { Label25MouseDown(b); });
    auto* layers = new QGroupBox(TabSheet5);
    layers->setObjectName("GroupBox3");
    layers->setGeometry(216, 2, 294, 410);
    for (int k = 1; k <= 16; ++k) {
        // Page rows and layer rows use the same top, so row k lines up in both groups; row 16 ends
        // up at 348, above yousi_n1 at 374.
        const int top = 18 + (k - 1) * 22;
        const std::string n = std::to_string(k);
        page_n[size_t(k)] = Edit(pages, ("page_n" + n).c_str(), ("page" + n).c_str(), 8, top, 110);
        Label(pages, "1/", 124, top + 3);
        shuku_n[size_t(k)] = Edit(pages, ("shuku_n" + n).c_str(), "100", 138, top, 58);
        Layer_n[size_t(k)] = Edit(layers, ("Layer_n" + n).c_str(), "", 8, top, 130);
        S_sen[size_t(k)] = new TShape(layers, ("S_sen" + n).c_str(), QRect(144, top, 140, 21));
        sen_n[size_t(k)] = new TPanel(layers, ("sen_n" + n).c_str(), QRect(146, top + 1, 136, 19));
        l_[size_t(k)] = new QLabel(sen_n[size_t(k)]);
        l_[size_t(k)]->setObjectName(u("l_" + n));
        l_[size_t(k)]->setGeometry(0, 0, 136, 19);
        l_[size_t(k)]->setAlignment(Qt::AlignCenter);
        // The label's presses and releases are its panel's.
        l_[size_t(k)]->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The page boxes carry an empty menu in place of the text box's own.
        page_n[size_t(k)]->setContextMenuPolicy(Qt::PreventContextMenu);
        page_n[size_t(k)]->setCursor(Qt::ArrowCursor);
        sen_n[size_t(k)]->setText(u(LineTypeCaption(1)));
        l_[size_t(k)]->setText(u(LineTypeCaption(1)));
    }
    ChoosePage(1, clWhite);
    yousi_n1 = Edit(pages, "yousi_n1", "", 8, 374, 110);
    yousi_n1->setReadOnly(true);

    CreateShortCutPage();

    // Convert
    y = 12;
    CheckBox18 = check(TabSheet8, "CheckBox18", "DWGコンバーターを使用する");
    Edit12 = Edit(TabSheet8, "Edit12", "", 32, y, 230);
    SpeedButton3 = Button(TabSheet8, "SpeedButton3", "参照", 266, y - 2, 40);
    Label64 = Label(TabSheet8, "", 32, y + 26, 270);
    Label64->setObjectName("Label64");
    y = 196;
    CheckBox21 = check(TabSheet8, "CheckBox21", "DXFでポリライン出力する。");
    for (QWidget* w : {static_cast<QWidget*>(Edit12), static_cast<QWidget*>(SpeedButton3), static_cast<QWidget*>(Label64)})
        w->hide();
    CreateConverterLists();
    CreateAssociationPage();

    PageControl1->setCurrentWidget(TabSheet4);

    ConnectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ConnectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // The activated signal comes from the user's choice and not from setCurrentIndex. FormShow can
    // therefore select items without storing a snap distance or loading a file, and calls
    // ComboBox4Change itself where it wants the load.
    ConnectGuarded(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Change(); });
    ConnectGuarded(ComboBox4, &QComboBox::activated, this, [this](int) { ComboBox4Change(); });
    ConnectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    ConnectGuarded(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    onClick(CheckBox4, this, [this] { CheckBox4Click(); });
    onClick(CheckBox8, this, [this] { CheckBox8Click(); });
    onClick(CheckBox9, this, [this] { CheckBox9Click(); });
    onToggle(CheckBox12, this, [this] { CheckBox12Click(); });
    onToggle(CheckBox14, this, [this] { CheckBox14Click(); });
    onToggle(CheckBox18, this, [this] { CheckBox18Click(); });
    // Nothing but the user and the probe sets it, so a toggle is a click.
    onToggle(CheckBox22, this, [this] { CheckBox22Click(); });
    // Unlike the two boxes above, this one reports changes made in code too, so any later
    // setCurrentIndex on it also writes JujiSenshu.
    ConnectGuarded(ComboBox7, &QComboBox::currentIndexChanged, this, [this](int) { ComboBox7Change(); });
    ConnectGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    ConnectGuarded(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    ConnectGuarded(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    ConnectLayerPage();
    ConnectPrintPage();

    // Tracking and the filter go together: tracking makes Qt send moves without a pressed button,
    // and the filter hands the moves over these children to FormMouseMove.
    for (QWidget* w : {KankyoPanel, static_cast<QWidget*>(PageControl1), TabSheet1}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    CentreOnScreen(this);
    // Runs last because it fills the print rows, whose boxes must all exist by then.
    FormCreate();
}

bool Tkankyodlg::eventFilter(QObject* watched, QEvent* e) {
    // BoxPressed has already run the handler; false lets the press continue to the text box, so
    // the caret and focus still behave as usual.
    if (BoxPressed(watched, e)) return false;
    if (watched == Button6 && e->type() == QEvent::MouseButtonPress) RunGuarded([this] { Button6MouseDown(); });
    if (e->type() == QEvent::MouseMove) RunGuarded([this] { FormMouseMove(); });
    return TOptionForm::eventFilter(watched, e);
}

// The page boxes and the print colour boxes are text boxes: their presses
// reach the handlers here and then the box itself.
bool Tkankyodlg::BoxPressed(QObject* watched, QEvent* e) {
    // Qt sends a double click in place of the second press, so both types have to be accepted or
    // every second quick press would be lost.
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) return false;
    const auto* m = static_cast<QMouseEvent*>(e);
    for (int k = 1; k <= 17; ++k) {
        // There are 17 colour boxes but 16 page boxes. The test of k comes first so that page_n is
        // not indexed with 17.
        if (k <= 16 && watched == page_n[size_t(k)]) {
            TShiftState shift = ShiftStateOf(m->modifiers(), m->buttons());
            // The page handler learns of a double click from this flag alone, since it gets no
            // event type.
            if (e->type() == QEvent::MouseButtonDblClick) shift |= ssDouble;
            RunGuarded([&] { page_nMouseDown(k, m->button(), shift); });
            return true;
        }
        if (watched == clBox[size_t(k)]) {
            RunGuarded([&] { clBoxMouseDown(k, m->button()); });
            return true;
        }
    }
    if (watched != clFont) return false;
    RunGuarded([&] { clFontMouseDown(m->button()); });
    return true;
}

bool Tkankyodlg::event(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) RunGuarded([this] { FormActivate(); });
    return TOptionForm::event(e);
}

void Tkankyodlg::keyPressEvent(QKeyEvent* e) {
    // Escape would close a Qt dialog; it is swallowed here, so the form stays open until a button
    // or the window frame closes it.
    if (e->key() == Qt::Key_Escape) return;
    TOptionForm::keyPressEvent(e);
}

void Tkankyodlg::closeEvent(QCloseEvent* e) {
    // OK, Cancel and the window's close button all arrive here, which makes FormClose the common
    // place for ending the form.
    RunGuarded([this] { FormClose(); });
    TOptionForm::closeEvent(e);
}

// ---------------------------------------------------------------------------
// Creation, activation, closing

void Tkankyodlg::FormCreate() {
    for (int n = 1; n <= 17; ++n) {
        const size_t i = size_t(n);
        ShowPrintColour(clBox[i], n, PrtColor[i]);
        // Thicknesses kept in tenths of a millimetre by older files.
        if (PrtThick[i] < 10) PrtThick[i] = uint8_t(PrtThick[i] * 10);
        thBox[i]->setValue(PrtThick[i]);
        // Called directly because setValue sends no signal when the value does not change. A
        // thickness of 10, where the spin box already stands, would otherwise leave WEdit empty.
        thBoxChange(n);
    }
    clFont->setText(u(PrintFontColor == 0 ? PrintBlackText : PrintDisplayText));
    SettingsChanged = 0;
}

void Tkankyodlg::FormClose() {
    KankyoDlgOpen = 0;
    TMenuForm::FormClose();
    if (TheMainWindow() && TheMainWindow()->Widget()) TheMainWindow()->Widget()->update();
}

void Tkankyodlg::Button2Click() {
    // Clears the changed mark before closing. Settings already written by the controls that act at
    // once are not restored.
    SettingsChanged = 0;
    close();
}

// ---------------------------------------------------------------------------
// Controls that act at once

// The spin box's text as typed: a value outside 10..100 shows until the box
// is left; a text that is no whole number counts as 10.
void Tkankyodlg::thBoxChange(int row) {
    QSpinBox* spin = thBox[size_t(row)];
    bool whole = false;
    // The text is read rather than value(), which keeps the last accepted number during typing. A
    // typed 5 shows 0.05mm until the box corrects itself to 10 and the text changes to 0.1mm.
    const int typed = spin->cleanText().trimmed().toInt(&whole);
    WEdit[size_t(row)]->setText(u(FloatToStr((long double)(whole ? typed : spin->minimum()) / 100) + "mm"));
}

void Tkankyodlg::ComboBox1Change() {
    // In the order of ComboBox1's items; the last item, the nearest snap point on the screen, is
    // stored as 100. FormShow searches the same four values.
    static constexpr int32_t radius[] = {3, 5, 10, 100};
    const int i = ComboBox1->currentIndex();
    // The text must equal the item at the index, so text typed over a choice does not store the
    // old item's distance.
    if (i >= 0 && i < 4 && ComboBox1->currentText() == ComboBox1->itemText(i)) Snappixel = radius[i];
}

void Tkankyodlg::CheckBox4Click() { OverwriteForeignFiles = CheckBox4->isChecked() ? 1 : 0; }

// Ticking asks for the colour and stores it if the dialog is accepted; unticking leaves ObiColor
// alone. lastColour_ is shared with the font and cursor colour boxes, so each dialog is handed the
// colour held from the one before.
void Tkankyodlg::CheckBox8Click() {
    if (CheckBox8->isChecked() && ColorDialog(lastColour_)) ObiColor = lastColour_;
}

void Tkankyodlg::CheckBox9Click() {
    if (CheckBox9->isChecked() && ColorDialog(lastColour_)) ObiFontColor = lastColour_;
}

void Tkankyodlg::CheckBox12Click() {
    Edit3->setVisible(CheckBox12->isChecked());
    SpeedButton1->setVisible(CheckBox12->isChecked());
}

void Tkankyodlg::CheckBox14Click() {
    Edit10->setVisible(CheckBox14->isChecked());
    SpeedButton2->setVisible(CheckBox14->isChecked());
}

void Tkankyodlg::CheckBox22Click() {
    // The line type box appears even if the colour dialog is cancelled; in that case JujiColor
    // keeps its value.
    if (CheckBox22->isChecked()) {
        if (ColorDialog(lastColour_)) JujiColor = lastColour_;
        ComboBox7->show();
        return;
    }
    // Unticking goes back to mid grey and line type 3, which is the third item of ComboBox7, the
    // dotted line.
    JujiColor = 0x808080;
    JujiSenshu = 3;
    ComboBox7->hide();
}

void Tkankyodlg::ComboBox7Change() {
    const int i = ComboBox7->currentIndex();
    // Stored counting from 1, so the six items become 1 to 6; with no item chosen the setting
    // stays.
    if (i >= 0 && i <= 5) JujiSenshu = i + 1;
}

// ---------------------------------------------------------------------------
// The Layer page

// The page boxes show PageScales; taken from drawing d first when it asks, or
// when they hold no scale (no settings file was ever read).
void Tkankyodlg::ShowScales(uint8_t d, bool fromDrawing) {
    if (fromDrawing || !(PageScales[0] > 0)) {
        // Entry 0 holds page 1's denominator while entries 1 to 15 hold factors, which is why it
        // is copied separately and the loop starts at 1.
        PageScales[0] = DrawingScale[d];
        for (size_t k = 1; k < 16; ++k) PageScales[k] = DrawingGroupScales[d][k];
    }
    shuku_n[1]->setText(u(denominatorText(PageScales[0])));
    for (size_t k = 2; k <= 16; ++k) {
        const float f = PageScales[k - 1];
        // The reverse of storedScale: a denominator of 100 and a factor of 2 show 50. A factor of
        // 0 or below shows page 1's denominator instead of being divided by.
        shuku_n[k]->setText(u(denominatorText(f > 0 ? double(PageScales[0]) / f : PageScales[0])));
    }
}

// ---------------------------------------------------------------------------
// Showing

bool Tkankyodlg::ReadDashFields() {
    // All three texts must be numbers before anything is stored. One bad text resets all three
    // boxes and leaves the stored lengths alone.
    auto gap = numberOf(textOf(Edit4)), shortDash = numberOf(textOf(Edit5)), longDash = numberOf(textOf(Edit9));
    if (!gap || !shortDash || !longDash) {
        Edit4->setText("1.0");
        Edit5->setText("1.0");
        Edit9->setText("5.0");
        return false;
    }
    // Lengths are stored as twice the millimetres: 1.0 becomes 2 and 5.0 becomes 10. Rounding
    // takes halves to even, so 0.25 gives 0.5 and is stored as 0.
    PrintDashGap = int32_t(std::nearbyint(*gap * 2));
    PrintShortDash = int32_t(std::nearbyint(*shortDash * 2));
    PrintLongDash = int32_t(std::nearbyint(*longDash * 2));
    return true;
}

// The order matters: settings and tables are loaded first, a template may then replace them, and
// the drawing's own page names come after that. The page boxes are filled last from the result.
void Tkankyodlg::FormShow() {
    const uint8_t d = slot_;
    // Without a valid drawing number nothing is loaded and the controls keep the values the
    // constructor gave them.
    if (d < 1 || d > MaxDrawings) return;
    Edit11->setText(u(FloatToStr(Monitor)));

    // The settings files: "*.QEL" matched as the file system of their origin did, ignoring case.
    FileListBox1->clear();
    QDir folder(u(SettingsFolder()), "*.QEL", QDir::Name | QDir::IgnoreCase, QDir::Files);
    FileListBox1->addItems(folder.entryList());

    LoadLayerTables(d);

    const std::string programFolder = ProgramFolder() + "/";
    auto showFolder = [](const std::string& dir, const std::string& programFolder, QCheckBox* box, QLineEdit* edit) {
        // An empty folder and the program's own folder both count as not set: the box is unticked
        // and the text left alone.
        const bool own = !dir.empty() && dir != programFolder;
        box->setChecked(own);
        if (own) edit->setText(u(dir));
    };
    showFolder(InitialDir, programFolder, CheckBox12, Edit3);
    showFolder(ZukeiInitialDir, programFolder, CheckBox14, Edit10);
    // Called directly because setChecked sends no signal when the state stays the same; this
    // brings the folder boxes' visibility into line either way.
    CheckBox12Click();
    CheckBox14Click();
    if (!dwgconverter.empty()) {
        CheckBox18->setChecked(true);
        Edit12->setText(u(dwgconverter));
        CheckBox18Click();
    }

    // Beep and Heimendraw3D are stored the other way round, with 0 for a ticked box. Apply writes
    // them with the same reversal, so the two places must agree.
    const std::pair<QCheckBox*, bool> flags[] = {
        {CheckBox7, Snap != 0},          {CheckBox13, Shosaiido != 0},    {CheckBox15, Beep == 0},
        {CheckBox16, Heimendraw3D == 0}, {CheckBox20, Ikkatubyouga != 0}, {CheckBox23, basicgroup != 0},
        {CheckBox25, SmoothDrawing != 0}, {CheckBox29, ShowMemoryStatus != 0}, {CheckBox24, MemoryPriority != 0},
        {CheckBox5, backup != 0},        {CheckBox6, backup2 != 0},       {CheckBox10, depoly != 0},
        {CheckBox11, setteifont != 0},   {CheckBox19, Obichange != 0},    {CheckBox21, DxfPolyline != 0}};
    for (auto [box, on] : flags) box->setChecked(on);
    Edit1->setCurrentText(u(std::to_string(backupinterval)));

    // Selects the item whose place matches the value's place in the list. A value not in the list
    // leaves the selection as it was.
    auto choose = [](QComboBox* box, const std::initializer_list<int32_t> values, int32_t v) {
        int i = 0;
        for (int32_t x : values) {
            if (x == v) {
                box->setCurrentIndex(i);
                return;
            }
            ++i;
        }
    };
    choose(ComboBox1, {3, 5, 10, 100}, Snappixel);
    // The radius is stored as ten times the figure shown, so 3 selects "0.3" and 10 selects "1.0".
    choose(ComboBox6, {3, 4, 5, 6, 8, 10}, PointPrintRadius);
    // A scale that is not whole, such as 1.5, is passed as 0, which is not in the list, instead of
    // being cut down to 1.
    choose(ComboBox5, {1, 2, 3, 4}, int32_t(BitmapPatternScale) == BitmapPatternScale ? int32_t(BitmapPatternScale) : 0);

    // What OK stores of the grid, detail and font-size controls comes from their settings.
    Edit6->setText(u(FloatToStr(GridScaleX)));
    Edit8->setText(u(FloatToStr(GridScaleY)));
    Edit7->setText(u(FloatToStr(DetailScaleLimit)));
    RadioGroup1->SetItemIndex(FontSizeFollowsScale ? 1 : 0);
    RadioGroup2->SetItemIndex(PointGrid ? 1 : 0);

    if (!ReadDashFields()) return;

    // Without a settings file the Part's showing stopped here and left the
    // Layer page at its design values, which OK then wrote into the drawing:
    // only the settings-file list is left out now.
    const bool noFiles = FileListBox1->count() == 0 && TemplateIniName != NoSettingsFile;
    if (noFiles) {
        StatusWarning = 1;
        SetStatusText("環境設定ファイル(*.QEL)が見つかりません。");
    }
    const bool untitledWithTemplate =
        TemplateIniName != NoSettingsFile && DrawingPath[d].find(UntitledName) != std::string::npos;
    if (untitledWithTemplate && !noFiles) {
        // The search starts at 1 because item 0 is the entry for no settings file.
        for (int i = 1; i < ComboBox4->count() && !ComboBox4->itemText(i).isEmpty(); ++i)
            if (ComboBox4->itemText(i) == u(TemplateIniName)) ComboBox4->setCurrentIndex(i);
        // The template an untitled drawing was made from is loaded again; its
        // page and layer names then give way to the drawing's own below.
        ComboBox4Change();
    } else {
        // Any other drawing shows its own scales, taken anew from the drawing even when PageScales
        // already holds some.
        if (!noFiles) ComboBox4->setCurrentIndex(0);
        ShowScales(d, true);
    }
    LoadPageNames(d);

    yousi_n1->setText(u(Yousi));
    for (int k = 1; k <= 16; ++k) page_n[size_t(k)]->setText(u(PageNames[size_t(k - 1)]));
    // The mask keeps the group within 0 to 15, so the page is 1 to 16 and fits the arrays indexed
    // below.
    const int g = (CurrentGroup & 15) + 1;
    ChoosePage(g, clWhite);
    for (int k = 1; k <= 16; ++k) {
        sen_n[size_t(k)]->SetColor(BackColour);
        S_sen[size_t(k)]->SetBrushColor(BackColour);
    }
    // These replace the texts ReadDashFields read earlier, so the boxes end up showing the lengths
    // held in PrtSenshu.
    Edit4->setText(u(FloatToStr(PrtSenshu[2][1])));
    Edit5->setText(u(FloatToStr(PrtSenshu[2][2])));
    Edit9->setText(u(FloatToStr(PrtSenshu[2][3])));
    ShowPageLayers(g, true);

    Snapshot(false);

    // Default.QEL is passed over because the constructor already put it into ComboBox4.
    if (!noFiles)
        for (int i = 0; i < FileListBox1->count(); ++i)
            if (FileListBox1->item(i)->text() != "Default.QEL") ComboBox4->addItem(FileListBox1->item(i)->text());
}

// ---------------------------------------------------------------------------
// OK: every field read and checked, then stored

bool Tkankyodlg::ReadFields(Fields& f) {
    // A page of 0 or below keeps its scale; one above 0 must be stored as a float.
    float pageOne = PageScales[0];
    // Page 1 has to be read first, since the later pages are checked against its new value. With
    // 200 typed for page 1 and 50 for page 3, the factor tested is 200 / 50 = 4.
    for (int k = 1; k <= 16; ++k) {
        const auto n = numberOf(textOf(shuku_n[size_t(k)]));
        const auto stored = n && *n > 0 ? storedScale(k, *n, pageOne) : std::nullopt;
        // A 0 or a negative number passes and is skipped by Apply. What is refused is text that is
        // no number, or a number above 0 whose scale does not fit a float.
        if (!n || (*n > 0 && !stored)) {
            ShowMessage("縮尺にはゼロ以外の正の実数を入力");
            return false;
        }
        if (k == 1 && stored) pageOne = *stored;
        f.scale[size_t(k)] = *n;
    }
    const auto gap = numberOf(textOf(Edit4)), shortDash = numberOf(textOf(Edit5)), longDash = numberOf(textOf(Edit9));
    // Stricter than ReadDashFields: a length of 0 or below is refused here as well.
    if (!gap || !shortDash || !longDash || !(*gap > 0 && *shortDash > 0 && *longDash > 0)) {
        Edit4->setText("1.0");
        Edit5->setText("1.0");
        Edit9->setText("5.0");
        ShowMessage("線長には正の実数を入力");
        return false;
    }
    if (!Edit11->text().isEmpty()) {
        std::optional<long double> m;
        // The monitor width may be typed as an expression. A syntax error and an arithmetic error
        // such as a division by zero both leave m empty and end in the same message.
        try {
            m = numberOf(CalculateExpression(textOf(Edit11)));
        } catch (const EConvertError&) {
        } catch (const EMathError&) {
        }
        if (!m) {
            ShowMessage("数値入力エラー");
            return false;
        }
        f.monitor = float(*m);
    }
    try {
        const long long minutes = IntegerOf(Edit1->lineEdit());
        // Thrown inside the try so that a number out of range gets the same message as a text that
        // is no number.
        if (minutes < 0 || minutes > 65535) throw EConvertError(Edit1->currentText().toStdString());
        f.backupInterval = int32_t(minutes);
    } catch (const EConvertError&) {
        ShowMessage("数値入力エラー");
        return false;
    }
    const auto gridX = numberOf(textOf(Edit6)), gridY = numberOf(textOf(Edit8));
    // Only the form of the number is checked. A 0 or a negative spacing gets through, and Apply
    // then shows the message and keeps the old spacing.
    if (!gridX || !gridY) {
        ShowMessage("グリッド寸法に正の実数値を入力してください。");
        return false;
    }
    const auto detail = numberOf(textOf(Edit7));
    // Above 0 the value must be whole and at most 2147483647, so 100.5 is refused. A 0 or -3
    // passes here and is turned down by Apply, which keeps the old limit.
    if (!detail || (*detail > 0 && (*detail != std::trunc(*detail) || *detail > 2147483647))) {
        ShowMessage("詳細表示に正の整数値を入力してください。");
        return false;
    }
    f.gridX = *gridX, f.gridY = *gridY, f.detail = *detail;
    return true;
}

// What both save commands take from the boxes. Every scale is checked first:
// a 0 made every factor 0 and the next refresh divided by it.
bool Tkankyodlg::ReadSaveBoxes() {
    std::array<float, 16> scales{};   // page 1's denominator, then the factors
    for (int k = 1; k <= 16; ++k) {
        const auto n = numberOf(textOf(shuku_n[size_t(k)]));
        // Unlike ReadFields this also refuses 0 and negative numbers, because every entry is going
        // to be stored. Page 1 comes first and fills scales[0], the base for the factors after it.
        const auto v = n ? storedScale(k, *n, scales[0]) : std::nullopt;
        if (!v) {
            ShowMessage("縮尺にはゼロ以外の正の実数を入力");
            return false;
        }
        scales[size_t(k - 1)] = *v;
    }
    // All sixteen scales have passed by now and nothing below can refuse, so the colours,
    // thicknesses and scales change together or not at all.
    for (int n = 1; n <= 17; ++n) {
        PrtColor[size_t(n)] = PrintColourOf(clBox[size_t(n)], n);
        PrtThick[size_t(n)] = uint8_t(thBox[size_t(n)]->value());
    }
    PrintFontColor = clFont->text() == u(PrintBlackText) ? 0 : 1;
    PageScales = scales;
    return true;
}

// Expects an f that ReadFields has accepted. Later steps rely on earlier ones: page 1's scale
// precedes the factors, and old grid and drawing scales are kept aside for comparison before they
// are overwritten.
void Tkankyodlg::Apply(const Fields& f) {
    // A value single precision cannot hold counts as changed at every OK.
    if (f.scale[1] > 0 && f.scale[1] != (long double)PageScales[0]) {
        PageScales[0] = float(f.scale[1]);
        SettingsChanged = 1;
    }
    for (int k = 2; k <= 16; ++k) {
        if (!(f.scale[size_t(k)] > 0)) continue;
        // Taken from the new page 1 scale, so changing page 1 alone changes the factors and keeps
        // the other denominators: going from 100 to 200 with page 2 at 50 turns its factor from 2
        // into 4.
        const long double factor = (long double)PageScales[0] / f.scale[size_t(k)];
        if (factor != (long double)PageScales[size_t(k - 1)]) {
            PageScales[size_t(k - 1)] = float(factor);
            SettingsChanged = 1;
        }
    }
    // Changed values no longer match the settings file they came from. This must precede the test
    // of TemplateIniName below, which then does not take the name shown in ComboBox4.
    if (SettingsChanged) TemplateIniName = NoSettingsFile;
    LayerPenApplied = 0;
    // Looked up by text, so a typed "3" works like the chosen item. A text that matches no item
    // leaves the scale as it was.
    if (const int i = ComboBox5->findText(ComboBox5->currentText()); i >= 0) BitmapPatternScale = float(i + 1);
    if (const QString t = ComboBox4->currentText(); !t.isEmpty() && t != u(NoSettingsFile) && TemplateIniName != NoSettingsFile)
        TemplateIniName = t.toStdString();

    // The converter counts as on only when the box is ticked and a program is named; otherwise the
    // stored path is emptied and the main window is told so.
    const bool converter = CheckBox18->isChecked() && !Edit12->text().isEmpty();
    dwgconverter = converter ? textOf(Edit12) : std::string();
    if (TheMainWindow()) TheMainWindow()->ShowDwgItems(converter);

    if (f.monitor) Monitor = *f.monitor;
    // A monitor 480 mm wide with 1920 pixels gives 0.25 mm per pixel. An unknown screen width
    // gives 0 rather than a division by zero.
    MmPerPixel = ScreenWidthPixels > 0 ? Monitor / float(ScreenWidthPixels) : 0;
    InitialDir = CheckBox12->isChecked() && !Edit3->text().isEmpty() ? textOf(Edit3) : std::string();
    ZukeiInitialDir = CheckBox14->isChecked() && !Edit10->text().isEmpty() ? textOf(Edit10) : std::string();
    Beep = CheckBox15->isChecked() ? 0 : 1;
    if (CheckBox17->isChecked()) {
        UserColours = DefaultUserColours;
        // The colour palette may not exist yet; if it does, it has to be told, because only the
        // array behind it was replaced.
        if (C_PaletDlg) C_PaletDlg->ShowUserColours();
    }
    backup = CheckBox5->isChecked() ? 1 : 0;
    backupinterval = f.backupInterval;
    // An interval of 0 switches the timed backup off even when its box is ticked.
    backup2 = CheckBox6->isChecked() && f.backupInterval > 0 ? 1 : 0;

    auto flag = [](const QCheckBox* box) { return uint8_t(box->isChecked() ? 1 : 0); };
    Snap = flag(CheckBox7);
    depoly = flag(CheckBox10);
    setteifont = flag(CheckBox11);
    Shosaiido = flag(CheckBox13);
    Heimendraw3D = CheckBox16->isChecked() ? 0 : 1;
    Obichange = flag(CheckBox19);
    Ikkatubyouga = flag(CheckBox20);
    DxfPolyline = flag(CheckBox21);
    basicgroup = flag(CheckBox23);
    ShowMemoryStatus = flag(CheckBox29);
    MemoryPriority = flag(CheckBox24);
    SmoothDrawing = flag(CheckBox25);

    // The old spacing is kept because the comparison that decides on a redraw comes after the new
    // values are stored.
    const float gridX = GridScaleX, gridY = GridScaleY;
    if (f.gridX > 0) GridScaleX = float(f.gridX);
    else ShowMessage("グリッド寸法に正の実数値を入力してください。");
    if (f.gridY > 0) GridScaleY = float(f.gridY);
    else ShowMessage("グリッド寸法に正の実数値を入力してください。");
    if (f.detail > 0) DetailScaleLimit = float((long long)f.detail);
    else ShowMessage("詳細表示に正の整数値を入力してください。");

    // Held in a local until the redraw test has compared it with the old PointGrid. A hidden grid
    // needs no redraw whatever changed.
    const uint8_t pointGrid = RadioGroup2->ItemIndex() == 0 ? 0 : 1;
    // The grid shown in another look or spacing is drawn anew, as its menu item draws it.
    const bool gridRedrawn = ShowGrid && (pointGrid != PointGrid || GridScaleX != gridX || GridScaleY != gridY);
    if (gridRedrawn) CacheBitmapStale = ViewRebuild = 1;
    PointGrid = pointGrid;
    FontSizeFollowsScale = RadioGroup1->ItemIndex() == 0 ? 0 : 1;

    PrintFontColor = clFont->text() == u(PrintBlackText) ? 0 : 1;
    for (int n = 1; n <= 17; ++n) {
        PrtColor[size_t(n)] = PrintColourOf(clBox[size_t(n)], n);
        PrtThick[size_t(n)] = uint8_t(thBox[size_t(n)]->value());
    }
    // The page scales go into the drawing; one shown takes them at once, as
    // from the scale menu, or its screen keeps the scales it was drawn at.
    bool scalesChanged = false;
    if (slot_ >= 1 && slot_ <= MaxDrawings && !DrawingPath[slot_].empty()) {
        const float scale = DrawingScale[slot_];
        // A copy and not a reference: StoreLayerTables may overwrite the array, and the comparison
        // after it needs the old factors.
        const GroupArray groupScales = DrawingGroupScales[slot_];
        StoreLayerTables(slot_);
        scalesChanged = DrawingScale[slot_] != scale || DrawingGroupScales[slot_] != groupScales;
        // ScaleDenominator and GroupScale are the working copies for the current drawing. If
        // another drawing is current by now, slot_'s scales are stored without disturbing them.
        if (scalesChanged && slot_ == CurrentDrawing) {
            ScaleDenominator = DrawingScale[slot_];
            GroupScale = DrawingGroupScales[slot_];
            CacheBitmapStale = ViewRebuild = 1;
        }
    }
    // In the order of ComboBox6's items and the same numbers FormShow looks up, so "0.8" is stored
    // as 8.
    static constexpr int32_t radius[] = {3, 4, 5, 6, 8, 10};
    if (const int i = ComboBox6->findText(ComboBox6->currentText()); i >= 0) PointPrintRadius = radius[i];
    if (gridRedrawn || scalesChanged)
        if (DrawingWindowBase* front = TheMainWindow() ? TheMainWindow()->ActiveDrawingWindow() : nullptr) {
            // The caption shows the scale of the current drawing, so it is rewritten only when
            // that drawing is the one this form edited.
            if (scalesChanged && slot_ == CurrentDrawing)
                front->label2->setText(QString::fromStdString(DrawingWindowBase::ScaleCaption(slot_)));
            // Comes at the end so that one repaint covers both a changed grid and changed scales,
            // with all settings already stored.
            front->FullRepaintNow();
        }
}

void Tkankyodlg::Button1Click() {
    Fields f;
    // A refused field leaves the form open with the texts as they stand for correction. The
    // messages Apply can show do not hold the form open.
    if (!ReadFields(f)) return;
    Apply(f);
    close();
}

void Tkankyodlg::Label25MouseDown(Qt::MouseButton button) {
    if (button != Qt::RightButton) return;
    MenuForm(TokubetuLayer, true, this)->show();
}
