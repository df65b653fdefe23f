/*
 * Runs a macro's dialog on a fixed stock of hidden widgets, of which Build fills and shows those
 * the layout names. While the dialog is shown, a timer copies the control values into the global
 * macro variables, matching each by the control name in the variable's type. Button clicks and
 * select box choices run blocks of Script, which may change variables and refill select boxes.
 * Build must come before ShowCentred, which uses the final size. The global MacroDlg is cleared on
 * closing and on destruction.
 */
#include "macro/macrodlg.h"
#include <cstdlib>
#include <QCheckBox>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include "macro/dialog_build.h"
#include "macro/dialog_run.h"
#include "platform/cursors.h"
#include "platform/dialogs.h"
#include "platform/faults.h"
#include "platform/guard.h"
#include "state/macro_settings.h"
#include "state/mainwindow.h"
#include "state/requests.h"

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Slot 0 gets the object name ending in 1, so "Edit1" is Edit[0]. The parent owns the widgets, and
// they stay hidden until place shows them.
template <typename W, size_t N>
void pool(std::array<W*, N>& widgets, QWidget* parent, const char* name) {
    for (size_t k = 0; k < N; ++k) {
        widgets[k] = new W(parent);
        widgets[k]->setObjectName(QString("%1%2").arg(name).arg(k + 1));
        widgets[k]->hide();
    }
}

// With sizedToText the rectangle gives just the position and the size comes from the text, so the
// text must be set first.
void place(QWidget* w, const DialogRect& r, bool sizedToText = false) {
    if (sizedToText) {
        w->adjustSize();
        w->move(r.left, r.top);
    } else {
        w->setGeometry(r.left, r.top, r.width, r.height);
    }
    w->show();
}

// Every variable bound to the control gets the value.
void setBound(const std::string& control, const std::string& value) {
    // Variable numbers start at 1. A type such as "float,edit1" is bound to "edit1", the part
    // after its first comma; a type without a comma is bound to nothing. The count and the table
    // are separate globals, so the loop respects both limits.
    for (int32_t i = 1; i <= MacroVarCount && i <= int32_t(MacroVariables.size()); ++i) {
        const std::string& kind = MacroVar(i).Type;
        const size_t comma = kind.find(',');
        if (comma != std::string::npos && kind.substr(comma + 1) == control) MacroVar(i).Value = value;
    }
}

}  // namespace

TMacroDlg::TMacroDlg(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName("MacroDlg");
    setWindowTitle(QStringLiteral("ﾀﾞｲｱﾛｸﾞ"));
    setModal(false);
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    setFont(font);
    pool(Edit, this, "Edit");
    pool(Label, this, "Label");
    pool(outEdit, this, "outEdit");
    pool(outLabel, this, "outLabel");
    pool(ComboBox, this, "ComboBox");
    pool(s_label, this, "s_label");
    pool(CheckBox, this, "CheckBox");
    pool(RadioGroup, this, "RadioGroup");
    pool(Button, this, "Button");
    pool(Text, this, "Text");
    for (QLineEdit* e : outEdit) {
        e->setReadOnly(true);
        e->setStyleSheet("background:#ffff00;");
    }
    for (size_t k = 0; k < ComboBox.size(); ++k) {
        // An editable box also takes typed text, so its value need not be one of the entries.
        ComboBox[k]->setEditable(true);
        ComboBox[k]->setMaxVisibleItems(k == 0 ? 9 : 8);
        // The activated signal comes from the user's choice, not from setCurrentIndex, so filling
        // a box in Build or ApplyChange does not run its block.
        ConnectGuarded(ComboBox[k], &QComboBox::activated, this, [this, k] { ComboBoxChange(int(k) + 1); });
    }
    for (size_t k = 0; k < Button.size(); ++k)
        ConnectGuarded(Button[k], &QPushButton::clicked, this, [this, k] { ButtonClick(int(k) + 1); });
    MacroTimer = new QTimer(this);
    // FormShow's start(20) replaces this interval before the first tick.
    MacroTimer->setInterval(1);
    ConnectGuarded(MacroTimer, &QTimer::timeout, this, [this] { MacroTimerTimer(); });
    setFixedWidth(264);
    // Without tracking, mouse moves would arrive just while a button is held, and the cursor would
    // not change on entering the dialog.
    setMouseTracking(true);
}

// Meant for one call per dialog, since entries and radio buttons are added to what is there. On
// false nothing has been bound or placed.
bool TMacroDlg::Build(const DialogLayout& layout) {
    if (!layout.error.empty()) {
        MessageDlg(layout.error, mtError, mbOK);
        return false;
    }
    Script = layout.script;
    for (const DialogBinding& b : layout.bindings) MacroVar(AddMacroVar(b.kind, b.name)).Value = b.value;
    for (const DialogControl& c : layout.controls) {
        // Control numbers start at 1 and pool slots at 0, so number 3 uses slot 2. The number must
        // lie within its pool's size.
        const size_t k = size_t(c.number - 1);
        switch (c.pool) {
        case DialogPool::Input:
            Label[k]->setText(q(c.caption));
            place(Label[k], c.captionPlace, true);
            Edit[k]->setText(q(c.items.empty() ? "" : c.items[0]));
            place(Edit[k], c.place);
            break;
        case DialogPool::Output:
            outLabel[k]->setText(q(c.caption));
            place(outLabel[k], c.captionPlace, true);
            outEdit[k]->clear();
            place(outEdit[k], c.place);
            break;
        case DialogPool::Select:
            s_label[k]->setText(q(c.caption));
            place(s_label[k], c.captionPlace, true);
            for (const std::string& item : c.items) ComboBox[k]->addItem(q(item));
            ComboBox[k]->setCurrentIndex(c.itemIndex);
            SelectActions[k] = c.block;
            place(ComboBox[k], c.place);
            break;
        case DialogPool::Check:
            CheckBox[k]->setText(q(c.caption));
            CheckBox[k]->setChecked(c.checked == 1);
            place(CheckBox[k], c.place);
            break;
        case DialogPool::Radio: {
            RadioGroup[k]->setTitle(q(c.caption));
            const int columns = std::max(1, c.columns);
            // Rows are rounded up and the buttons fill column by column. Five items in two columns
            // give (5 + 2 - 1) / 2 = 3 rows, so item 4 lands in column 4 / 3 = 1 and row 4 % 3 =
            // 1, at y = 16 + 20 = 36.
            const int rows = (int(c.items.size()) + columns - 1) / columns;
            const int cellWidth = std::max(1, (c.place.width - 16) / columns);
            for (size_t i = 0; i < c.items.size(); ++i) {
                // The group box as parent makes the buttons exclude one another and lets
                // RadioIndex find them. They are created before the box is shown, so they appear
                // with it.
                auto* radio = new QRadioButton(q(c.items[i]), RadioGroup[k]);
                radio->setGeometry(8 + int(i) / std::max(1, rows) * cellWidth, 16 + int(i) % std::max(1, rows) * 20,
                                   cellWidth, 18);
                radio->setChecked(int(i) == c.itemIndex);
            }
            place(RadioGroup[k], c.place);
            break;
        }
        case DialogPool::Button:
            Button[k]->setText(q(c.caption));
            ButtonBlocks[k] = c.block;
            place(Button[k], c.place);
            break;
        case DialogPool::Text:
            Text[k]->setText(q(c.caption));
            place(Text[k], c.place, true);
            break;
        }
    }
    setWindowTitle(q(layout.title));
    setFixedSize(layout.clientWidth, layout.ClientHeight());
    return true;
}

TMacroDlg::~TMacroDlg() {
    // A dialog that was never made the current one, or has been replaced, must not clear the
    // pointer to another.
    if (MacroDlg == this) MacroDlg = nullptr;
}

void TMacroDlg::ShowCentred() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
}

void TMacroDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormShow();
}

void TMacroDlg::FormShow() { MacroTimer->start(20); }

void TMacroDlg::closeEvent(QCloseEvent* e) {
    QDialog::closeEvent(e);
    FormClose();
}

void TMacroDlg::mouseMoveEvent(QMouseEvent* e) {
    RunGuarded([this] { FormMouseMove(); });
    QDialog::mouseMoveEvent(e);
}

void TMacroDlg::FormMouseMove() { ShowScreenCursor(crDefault); }

void TMacroDlg::FormClose() {
    MacroTimer->stop();
    if (MacroDlg == this) MacroDlg = nullptr;
    // Deletion waits for the event loop, because this runs inside the dialog's own close event and
    // often inside ButtonClick.
    deleteLater();
}

// Counts from 0 in the order Build created the buttons. With none chosen the bound variable
// receives "-1".
int TMacroDlg::RadioIndex(int k) const {
    const QList<QRadioButton*> buttons = RadioGroup[size_t(k)]->findChildren<QRadioButton*>();
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) return i;
    return -1;
}

// The first four input boxes keep the last value when emptied; the others empty it.
void TMacroDlg::MacroTimerTimer() {
    // Hidden widgets are pool slots this layout does not use, so they are skipped here and below.
    for (size_t k = 0; k < Edit.size(); ++k)
        if (!Edit[k]->isHidden() && (k >= 4 || !Edit[k]->text().isEmpty()))
            setBound("edit" + std::to_string(k + 1), Edit[k]->text().toStdString());
    for (size_t k = 0; k < ComboBox.size(); ++k)
        if (!ComboBox[k]->isHidden()) setBound("select" + std::to_string(k + 1), ComboBox[k]->currentText().toStdString());
    for (size_t k = 0; k < CheckBox.size(); ++k)
        if (!CheckBox[k]->isHidden()) setBound("check" + std::to_string(k + 1), CheckBox[k]->isChecked() ? "1" : "0");
    for (size_t k = 0; k < RadioGroup.size(); ++k)
        if (!RadioGroup[k]->isHidden()) setBound("radio" + std::to_string(k + 1), std::to_string(RadioIndex(int(k))));
}

// Buttons 6 to 10 run their own blocks, write into output box k - 5, and only close.
void TMacroDlg::ButtonClick(int k) {
    if (k < 1 || k > int(Button.size())) return;
    const DialogBlock block = FindDialogBlock(Script, ButtonBlocks[size_t(k - 1)]);
    // The block may end with this dialog deleted. The guard is tested before any member is touched
    // again.
    const QPointer<TMacroDlg> alive(this);
    RunDialogBlock(Script, block, [this](const DialogChange& c) { ApplyChange(c); });
    if (!alive) return;
    const DialogButtonLines lines = ScanButtonBlock(Script, block);
    // Button 7 writes to output box 2, as button 2 does. Several outputs go to the same box, so
    // the last one remains visible.
    const int output = k > 5 ? k - 5 : k;
    for (const std::string& name : lines.outputs) {
        const int32_t n = FindMacroVar(name);
        // Number 0 means that no variable has this name, and the box then shows the failure text.
        outEdit[size_t(output - 1)]->setText(n ? q(MacroVar(n).Value) : QStringLiteral("計算不可"));
        if (k == 1) SetStatusText(std::to_string(MacroVarCount));
    }
    if (!lines.close) return;
    close();
    // Set just when button 1's block asks to close; the other buttons close without it.
    if (k == 1) MacroStepPending = 1;
}

// A select box bound to the statement's variable gets the new entries, the first chosen.
void TMacroDlg::ApplyChange(const DialogChange& c) {
    const int32_t n = FindMacroVar(c.variable);
    if (!n) return;
    const std::string& kind = MacroVar(n).Type;
    const size_t at = kind.find(",select");
    if (at == std::string::npos) return;
    // Adding 7 steps over ",select": for "int,select2" the match is at 3 and the number is read
    // from position 10, giving 2. Text that is no number reads as 0 and is refused by the range
    // test.
    const int box = std::atoi(kind.c_str() + at + 7);
    if (box < 1 || box > 5) return;
    QComboBox* combo = ComboBox[size_t(box - 1)];
    combo->clear();
    for (const std::string& item : c.items) combo->addItem(q(item));
    // An empty list leaves nothing chosen, as index 0 would not exist.
    combo->setCurrentIndex(c.items.empty() ? -1 : 0);
}

void TMacroDlg::ComboBoxChange(int k) {
    if (k < 1 || k > int(ComboBox.size())) return;
    // Stored at once instead of at the next timer tick, so the block run below already sees the
    // new choice.
    setBound("select" + std::to_string(k), ComboBox[size_t(k - 1)]->currentText().toStdString());
    if (SelectActions[size_t(k - 1)].empty()) return;
    RunDialogBlock(Script, FindDialogBlock(Script, SelectActions[size_t(k - 1)]), [this](const DialogChange& c) { ApplyChange(c); });
}

void CloseMacroDlg() {
    if (!MacroDlg) return;
    TMacroDlg* dlg = MacroDlg;
    // The dialog is deleted at once rather than through the event loop, so no late tick can write
    // its old values into the next macro's variables.
    MacroDlg = nullptr;
    dlg->MacroTimer->stop();
    delete dlg;
}
