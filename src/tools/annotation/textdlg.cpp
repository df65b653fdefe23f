// The text dialog's form: its controls, layouts and refresh.
#include "tools/annotation/textdlg.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <cmath>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/among.h"
#include "state/editstate.h"
#include "state/toolstate.h"
#include "platform/guard.h"
#include "platform/help.h"
#include "platform/panel.h"
#include "platform/typedcombo.h"
#include "platform/widgetcolor.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "state/text_settings.h"
#include "tools/annotation/textdlg_parts.h"
#include "state/requests.h"

namespace {

constexpr int kClientWidth = 415;
// The window's height tells whether the dialog is folded, so these numbers are state as well as
// layout. With the one-line box it is 55 folded and 180 unfolded; the memo adds 40 to both, giving
// 95 and 220.
constexpr int kCompact = 55, kExpanded = 180, kMemoGrowth = 40;

// Qt's parent owns the new widget and deletes it, so the returned pointer must not be deleted
// separately. The position is relative to that parent: controls made on Panel1 move with it when
// layOut shifts the panel. Without a width the widget keeps its initial size until the caller sets
// one.
template <typename W> W* make(QWidget* parent, const char* name, int left, int top, int width = -1) {
    auto* w = new W(parent);
    w->setObjectName(name);
    w->move(left, top);
    if (width > 0) w->resize(width, w->sizeHint().height());
    return w;
}

QLabel* label(QWidget* parent, const char* name, const char* caption, int left, int top) {
    auto* l = make<QLabel>(parent, name, left, top);
    l->setText(QString::fromUtf8(caption));
    SetWidgetColor(l, QPalette::WindowText, clWhite);
    // The size is taken from the caption, so this has to follow setText.
    l->adjustSize();
    return l;
}

template <typename W> W* captioned(QWidget* parent, const char* name, const char* caption, int left, int top, int width) {
    auto* w = make<W>(parent, name, left, top);
    w->setText(QString::fromUtf8(caption));
    w->resize(width, 22);
    return w;
}

// The width of 120 is a default; buildControls narrows CheckBox1 to 60 and widens CheckBox2 to 200
// for their captions.
QCheckBox* checkBox(QWidget* parent, const char* name, const char* caption, int left, int top) {
    auto* b = captioned<QCheckBox>(parent, name, caption, left, top, 120);
    SetWidgetColor(b, QPalette::WindowText, clWhite);
    return b;
}

QLineEdit* numberBox(QWidget* parent, const char* name, const char* text, int left, int top, int width) {
    auto* e = make<QLineEdit>(parent, name, left, top);
    e->setText(QString::fromUtf8(text));
    e->resize(width, 21);
    return e;
}

}  // namespace

// The order matters. connectHandlers dereferences the controls, so they must exist first, and the
// selections and texts set while building reach no handler because nothing is connected yet.
// layOut comes last, as it moves and hides those controls.
TTextDlg::TTextDlg(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("TextDlg");
    setAutoFillBackground(true);
    SetWidgetColor(this, QPalette::Window, clTeal);
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    setMouseTracking(true);
    buildControls();
    connectHandlers();
    resize(kClientWidth, kCompact);
    layOut();
}

void TTextDlg::buildControls() {
    Button2 = captioned<QPushButton>(this, "Button2", "閉じる", 1, 2, 40);
    TextBtnCancel = captioned<QPushButton>(this, "TextBtnCancel", "Cancel", 42, 2, 41);
    TextBtnOK = captioned<QPushButton>(this, "TextBtnOK", "確定", 84, 2, 41);
    ComboBox1 = make<QComboBox>(this, "ComboBox1", 127, 2, 284);
    MakeTypedCombo(ComboBox1);   // the handlers keep the history
    Memo1 = make<QPlainTextEdit>(this, "Memo1", 127, 2);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // 行間 stands below the buttons, beside the memo.
    Label13 = label(this, "Label13", "行間", 5, 33);
    ComboBox5 = make<QComboBox>(this, "ComboBox5", 43, 29, 60);
    MakeTypedCombo(ComboBox5);
    for (const char* gap : {"0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0", "9.0", "10.0"})
        ComboBox5->addItem(gap);
    ComboBox5->setCurrentIndex(0);
    Label14 = label(this, "Label14", "mm", 106, 36);

    // The panel is 148 high and hangs below the dialog's lower edge while folded: from 29 to 55
    // only its top 26 pixels show, which hold the size list, the direction buttons and 設定. The
    // second row starts at panel height 40 and appears at the unfolded height of 180, where the
    // panel ends at 177.
    Panel1 = new TPanel(this, "Panel1", QRect(0, 29, 417, 148));
    Panel1->SetColor(clTeal);
    Panel1->setToolTip(QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸ：複数行入力切替"));
    QWidget* p = Panel1;
    Label1 = label(p, "Label1", "サイズ", 5, 4);
    ComboBox2 = make<QComboBox>(p, "ComboBox2", 43, 0, 60);
    // The items go in table order, so a list index is also an index into TextSizeRows. The ﾕｰｻﾞｰ
    // item added after them gets the index TextSizeRows.size(), which sizeBoxesFromList ignores
    // and loadPickedText selects for unequal sizes.
    for (const TextSizeRow& row : TextSizeRows) ComboBox2->addItem(QString::fromUtf8(row.item));
    ComboBox2->addItem(QStringLiteral("ﾕｰｻﾞｰ"));
    ComboBox2->setMaxVisibleItems(13);
    Label7 = label(p, "Label7", "mm", 106, 7);
    RadioButton1 = captioned<QRadioButton>(p, "RadioButton1", "水平", 143, 0, 50);
    RadioButton2 = captioned<QRadioButton>(p, "RadioButton2", "垂直", 194, 0, 50);
    RadioButton3 = captioned<QRadioButton>(p, "RadioButton3", "角度", 247, 0, 52);
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3}) SetWidgetColor(r, QPalette::WindowText, clWhite);
    RadioButton1->setChecked(true);
    CheckBox1 = checkBox(p, "CheckBox1", "縦書き", 302, -1);
    CheckBox1->resize(60, 22);
    Button1 = captioned<QPushButton>(p, "Button1", "設定", 363, 0, 50);
    Label2 = label(p, "Label2", "高さ", 14, 44);
    Edit1 = numberBox(p, "Edit1", "2", 52, 40, 50);
    Label8 = label(p, "Label8", "mm", 104, 47);
    Label3 = label(p, "Label3", "幅", 14, 68);
    Edit2 = numberBox(p, "Edit2", "2", 52, 64, 50);
    Label9 = label(p, "Label9", "mm", 104, 71);
    // Left empty here; FormShow fills it from the main window's font list at each show.
    ComboBox3 = make<QComboBox>(p, "ComboBox3", 138, 41, 145);
    CheckBox3 = checkBox(p, "CheckBox3", "イタリック", 302, 38);
    CheckBox4 = checkBox(p, "CheckBox4", "アンダーライン", 302, 57);
    CheckBox5 = checkBox(p, "CheckBox5", "ストライクアウト", 302, 76);
    CheckBox6 = checkBox(p, "CheckBox6", "ボールド", 302, 95);
    Label5 = label(p, "Label5", "ofX=", 137, 83);
    Label5->setToolTip(QStringLiteral("X方向ｵﾌｾｯﾄ"));
    Edit4 = numberBox(p, "Edit4", "0", 161, 78, 50);
    Label6 = label(p, "Label6", "ofY=", 215, 83);
    Label6->setToolTip(QStringLiteral("Y方向ｵﾌｾｯﾄ"));
    Edit5 = numberBox(p, "Edit5", "0", 241, 78, 50);
    CheckBox2 = checkBox(p, "CheckBox2", "外形線と内部色の分離", 128, 120);
    CheckBox2->resize(200, 22);
}

// The signals chosen here differ in when they fire. textChanged, currentIndexChanged and toggled
// also fire when the program changes a control, so code that fills controls must block them if the
// handlers should not run. The radio buttons use clicked, which setChecked does not emit.
void TTextDlg::connectHandlers() {
    using T = TTextDlg;
    ConnectGuarded(TextBtnOK, &QPushButton::clicked, this, [this] { TextBtnOKClick(); });
    ConnectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ConnectGuarded(TextBtnCancel, &QPushButton::clicked, this, [this] { TextBtnCancelClick(); });
    ConnectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ConnectGuarded(ComboBox1, &QComboBox::editTextChanged, this, [this] { ComboBox1Change(); });
    ConnectGuarded(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox2Change(); });
    ConnectGuarded(ComboBox3, &QComboBox::currentIndexChanged, this, [this] { ComboBox3Change(); });
    ConnectGuarded(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    ConnectGuarded(Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3})
        ConnectGuarded(r, &QRadioButton::clicked, this, [this] { RadioButtonClick(); });
    const std::pair<QCheckBox*, void (T::*)()> boxes[] = {
        {CheckBox1, &T::CheckBox1Click}, {CheckBox2, &T::CheckBox2Click}, {CheckBox3, &T::CheckBox3Click},
        {CheckBox4, &T::CheckBox4Click}, {CheckBox5, &T::CheckBox5Click}, {CheckBox6, &T::CheckBox6Click}};
    // The handler is captured by value, because the loop's reference to the pair is gone by the
    // time the box is toggled.
    for (const auto& box : boxes)
        ConnectGuarded(box.first, &QCheckBox::toggled, this, [this, handler = box.second] { (this->*handler)(); });
    ConnectGuarded(Panel1, &TPanel::dblClick, this, [this] { Panel1DblClick(); });
    ConnectGuarded(Panel1, &TPanel::mouseMove, this, [] { SetScreenCursor(crDefault); });
    ComboBox1->lineEdit()->installEventFilter(this);
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
}

// The filter sees a key before the box does, so the KeyDown handlers run while the box still holds
// its old text. Returning false lets the key go on to the box, which then edits as usual. Return
// and the keypad's Enter are both passed on as 13.
bool TTextDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == ComboBox1->lineEdit()) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) RunGuarded([this] { ComboBox1KeyDown(13); });
    } else if (watched == Edit1) {
        RunGuarded([this] { Edit1KeyDown(); });
    } else if (watched == Edit2) {
        RunGuarded([this] { Edit2KeyDown(); });
    }
    return false;
}

void TTextDlg::showEvent(QShowEvent* e) {
    RunGuarded([this] { FormShow(); });
    QWidget::showEvent(e);
}

// Qt sends a close event for close() but not for a plain hide(), so FormClose does not run when
// the dialog is merely hidden.
void TTextDlg::closeEvent(QCloseEvent* e) {
    RunGuarded([this] { FormClose(); });
    QWidget::closeEvent(e);
}

void TTextDlg::mouseDoubleClickEvent(QMouseEvent*) { RunGuarded([this] { Panel1DblClick(); }); }
void TTextDlg::mouseMoveEvent(QMouseEvent*) { RunGuarded([] { SetScreenCursor(crDefault); }); }

void TTextDlg::FormActivate() {
    qApp->setProperty("HelpFile", "Qelva.hlp");
    setProperty("HelpContext", 49);
}

void TTextDlg::FormClose() { CrosshairOffScreen = 1; }

// No flag records the folded state; it is read from the height, 95 with the memo and 55 without.
// TextMemoMode and the height must therefore change together, as Panel1DblClick does by calling
// layOut straight after the switch.
bool TTextDlg::compact() const {
    return height() == (TextMemoMode ? kCompact + kMemoGrowth : kCompact);
}

// The memo or the one-line box, the 行間 controls and Panel1 where the mode
// puts them; the height becomes the mode's compact one.
void TTextDlg::layOut() {
    const bool memo = TextMemoMode;
    resize(kClientWidth, memo ? kCompact + kMemoGrowth : kCompact);
    // The panel moves down by the same 40 the window grows, to 69, so a folded dialog of 95 still
    // shows exactly its top 26 pixels.
    Panel1->move(0, memo ? 29 + kMemoGrowth : 29);
    for (QWidget* w : {static_cast<QWidget*>(Label13), static_cast<QWidget*>(ComboBox5), static_cast<QWidget*>(Label14)})
        w->setVisible(memo);
    ComboBox1->setVisible(!memo);
    Memo1->setVisible(memo);
    // The memo takes its place from ComboBox1, whose geometry stays valid while it is hidden.
    Memo1->setGeometry(ComboBox1->x(), ComboBox1->y(), ComboBox1->width(), ComboBox1->height() + kMemoGrowth);
}

// Switching also folds an unfolded dialog, since layOut sets the folded height. The text is not
// carried over between ComboBox1 and Memo1 here.
void TTextDlg::Panel1DblClick() {
    TextMemoMode = !TextMemoMode;
    layOut();
}

void TTextDlg::toggleExpanded() {
    const int grow = TextMemoMode ? kMemoGrowth : 0;
    if (compact()) {
        resize(kClientWidth, kExpanded + grow);
        // Unfolding brings the two size boxes into view, so they are refreshed from the list now;
        // sizes typed there earlier are overwritten unless the list stands on ﾕｰｻﾞｰ or on no row.
        sizeBoxesFromList();
    } else {
        resize(kClientWidth, kCompact + grow);
    }
}

void TTextDlg::Button1Click() { toggleExpanded(); }

// The boxes 高さ and 幅 show the size list's row (not ﾕｰｻﾞｰ).
void TTextDlg::sizeBoxesFromList() {
    const int row = ComboBox2->currentIndex();
    // Row -1 means no selection, and the row just past the table is ﾕｰｻﾞｰ; in both cases the boxes
    // keep what they hold.
    if (row < 0 || row >= int(TextSizeRows.size())) return;
    Edit1->setText(QString::fromUtf8(TextSizeRows[row].boxes));
    Edit2->setText(QString::fromUtf8(TextSizeRows[row].boxes));
}

// Runs at each show, before the base class handles the event. The blockers last until the function
// returns, so they also cover the changes made by loadPickedText.
void TTextDlg::FormShow() {
    // Filling the controls is no change of the user's.
    const QSignalBlocker blocks[] = {QSignalBlocker(ComboBox1), QSignalBlocker(ComboBox2), QSignalBlocker(ComboBox3),
                                     QSignalBlocker(Edit1),     QSignalBlocker(Edit2),     QSignalBlocker(CheckBox1),
                                     QSignalBlocker(CheckBox2), QSignalBlocker(CheckBox3), QSignalBlocker(CheckBox4),
                                     QSignalBlocker(CheckBox5), QSignalBlocker(CheckBox6)};
    // The dialog can be shown repeatedly; without clearing, the names would pile up and the
    // indices would no longer match the main window's list.
    ComboBox3->clear();
    if (const QComboBox* fonts = TheMainWindow() ? TheMainWindow()->ComboBox2 : nullptr) {
        // The typeface index is a byte: the first 256 names.
        for (int i = 0; i < fonts->count() && i < 256; ++i) ComboBox3->addItem(fonts->itemText(i));
        ComboBox3->setCurrentIndex(fonts->currentIndex() < 256 ? fonts->currentIndex() : -1);
    }
    // The attribute commands and the measuring results offer the text to place.
    const bool keepsText = !PlaceText.empty() && among(EditCommand, {ecChangeAttributes, ecApplyAttributes,
                                                                     ecMeasureDistance, ecMeasureArea, ecMeasureAngle});
    ComboBox1->setEditText(keepsText ? QString::fromStdString(PlaceText) : QString());
    // For other commands the list follows FSize only if the width is 0, meaning as the size, or
    // equal to it. With a differing width the list's selection is left as it was.
    if (EditCommand == ecChangeAttributes) loadPickedText();
    else if (FWSize == 0 || FWSize == FSize) ComboBox2->setCurrentIndex(TextSizeRowOf(FSize));
    layOut();
}

// The last picked text in list order shows its attributes.
void TTextDlg::loadPickedText() {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > BatchSlot || !DrawingEntities[d]) return;
    // The loop runs on after a match, so the last one wins. Texts with a Step above the drawing's
    // current step are passed over; if nothing matches, the controls stay unchanged.
    const TDrawEntity* last = nullptr;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (e.Kind == ekText && e.Colour == PickColour && e.Step <= DrawingStep[d]) last = &e;
    if (!last) return;
    const TDrawEntity& e = *last;
    // The inverse of the factor in TextLookTemplate. With ScaleDenominator 100 and a group scale
    // of 1, a size of 15 is stored as 1500; here 1500 / 100 gives 15 again, shown as 1.5.
    const long double perTenth = GroupScale[e.Group & 15] / (long double)ScaleDenominator;
    auto shown = [&](int32_t stored) { return std::nearbyint(stored * perTenth) / 10; };
    // A negative fill word marks vertical writing, for which TextLookTemplate stores width and
    // height in exchanged fields; they are exchanged back here. A stored width of 0 is shown as
    // the height.
    const bool vertical = e.PolyIndex < 0;
    const int32_t heightField = vertical ? e.FillColour : e.LineType;
    const int32_t widthField = vertical ? e.LineType : e.FillColour;
    const QString height = QString::number(double(shown(heightField)));
    const QString width = widthField == 0 ? height : QString::number(double(shown(widthField)));
    Edit1->setText(height);
    Edit2->setText(width);
    const int user = int(TextSizeRows.size());
    // Only equal sizes can match a table row, and then LineType serves for either direction of
    // writing. Unequal ones select ﾕｰｻﾞｰ.
    ComboBox2->setCurrentIndex(height != width ? user
                                               : TextSizeRowOf(int32_t(std::nearbyint(e.LineType * perTenth))));
    // Each style has its own group of four bits, as TextLookTemplate packs them. 0x1001 gives 1 at
    // shifts 12 and 0 and 0 at shifts 8 and 4, so italic and bold are ticked.
    auto nibbleOn = [&](int shift) { return ((e.BrushStyle >> shift) & 15) == 1; };
    CheckBox3->setChecked(nibbleOn(12));
    CheckBox4->setChecked(nibbleOn(8));
    CheckBox5->setChecked(nibbleOn(4));
    CheckBox6->setChecked(nibbleOn(0));
    // Width holds the typeface index of a text, not a size. FormShow must have filled ComboBox3
    // before this; an index past its end clears the selection.
    ComboBox3->setCurrentIndex(e.Width < ComboBox3->count() ? e.Width : -1);
    CheckBox1->setChecked(vertical);
    CheckBox2->setChecked(e.DrawMode != 0);
}

// Does nothing until both the dialog and the main window exist. The position is counted from the
// main window's, left pixels across and 68 down.
void PlaceTextDlg(int left) {
    if (!TextDlg || !TheMainWindow()) return;
    TextDlg->move(TheMainWindow()->Widget()->x() + left, TheMainWindow()->Widget()->y() + 68);
    TextDlg->resize(TextDlg->width(), 55);
}
