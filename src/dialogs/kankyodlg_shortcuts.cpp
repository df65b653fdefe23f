// The environment dialog's ShortCut page: a menu chosen, one of its items or
// sub-commands selected, and a key from the key list given to it. Keys go into
// the shortcut table at once; Cancel keeps them.
#include <algorithm>
#include <QComboBox>
#include <QLineEdit>
#include "dialogs/kankyodlg.h"
#include "dialogs/shortcut_menus.h"
#include "palettes/optionform.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/panel.h"
#include "platform/widgetcolor.h"
#include "state/shortcuts.h"
#include "state/windowvars.h"

using namespace optionform;

namespace {

// Keeps the selection in the panels themselves: Select marks a panel, and FirstRed later finds it
// again when a key arrives. The menu index from ComboBox2, the item row and the sub-command row
// together address an entry of ShortCutTexts. Pressing an item shows either the items' own key
// boxes or subPanel with its sub-commands, and ComboBox3Change then writes the key to the selected
// place. Rows and sub-commands count from 1, menus from 0.
constexpr TColor yellow = clYellow;

// A panel is selected while its bevel is lowered; the key assignment reads the red font.
bool Lowered(const TPanel* p) { return p->frameShape() != QFrame::NoFrame; }

// Frame and font must change together: Lowered reads the one, FirstRed the other.
void Select(TPanel* p, bool on) {
    p->setFrameStyle(on ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
    p->SetFontColor(on ? clRed : clBlack);
}

// The first red panel of 1 .. count, 0 when none is.
template <size_t N> int FirstRed(const std::array<TPanel*, N>& panels) {
    for (size_t k = 1; k < N; ++k)
        if (panels[k]->FontColor() == clRed) return int(k);
    return 0;
}

// Row 0 matches no panel and so deselects all of them. The given row itself is left as it is, not
// selected.
template <size_t N> void SelectOnly(std::array<TPanel*, N>& panels, int row) {
    for (size_t k = 1; k < N; ++k)
        if (int(k) != row) Select(panels[k], false);
}

TPanel* RowPanel(QWidget* parent, const std::string& name, int left, int top) {
    auto* p = new TPanel(parent, name.c_str(), QRect(left, top, 130, 19));
    p->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    p->SetColor(WidgetColor(parent, QPalette::Window));
    Select(p, false);
    return p;
}

int MenuIndex(const QComboBox* box) {
    const int m = box->currentIndex();
    // An edited combo box can keep its index while the text differs, so both must agree: with
    // entry 3 current and half its text deleted, the result is -1.
    return m >= 0 && m < ShortCutMenuCount && box->currentText() == box->itemText(m) ? m : -1;
}

}  // namespace

void Tkankyodlg::CreateShortCutPage() {
    QWidget* page = TabSheet6;
    Label(page, "メニュー", 32, 8);
    ComboBox2 = Combo(page, "ComboBox2", "", {}, 32, 24, 145);
    for (const char* name : ShortCutMenuNames()) ComboBox2->addItem(QString::fromUtf8(name));
    // Qt makes the first added entry current; -1 lets the page open with no menu chosen.
    ComboBox2->setCurrentIndex(-1);
    Label(page, "ShortCut", 256, 8);
    ComboBox3 = Combo(page, "ComboBox3", "", {}, 256, 25, 145);
    for (const std::string& key : ShortCutKeyTexts()) ComboBox3->addItem(QString::fromStdString(key));
    ComboBox3->setCurrentIndex(-1);
    // Otherwise Enter on typed text would add that text to the key list.
    ComboBox3->setInsertPolicy(QComboBox::NoInsert);
    SetWidgetColor(ComboBox3, QPalette::Base, yellow);
    for (int k = 1; k <= ShortCutRowCount; ++k) {
        // Rows lie 24 pixels apart: row 1 at 68, row 3 at 116.
        const int top = 68 + 24 * (k - 1);
        MP[size_t(k)] = RowPanel(page, "MP" + std::to_string(k), 32, top);
        MEdit[size_t(k)] = Edit(page, ("M" + std::to_string(k) + "Edit").c_str(), "", 166, top, 110);
        MP[size_t(k)]->hide();
        MEdit[size_t(k)]->hide();
        ConnectGuarded(MP[size_t(k)], &TPanel::mouseDown, this, [this, k](Qt::MouseButton b, TShiftState, int, int) {
            if (b == Qt::LeftButton) MPClick(k);
        });
    }
    subPanel = new TPanel(page, "subPanel", QRect(251, 64, 254, 291));
    subPanel->SetColor(yellow);
    for (int s = 1; s <= ShortCutSubCount; ++s) {
        const int top = 4 + 24 * (s - 1);
        SP[size_t(s)] = RowPanel(subPanel, "SP" + std::to_string(s), 4, top);
        SEdit[size_t(s)] = Edit(subPanel, ("S" + std::to_string(s) + "Edit").c_str(), "", 139, top, 110);
        ConnectGuarded(SP[size_t(s)], &TPanel::mouseDown, this, [this, s](Qt::MouseButton b, TShiftState, int, int) {
            if (b == Qt::LeftButton) SPClick(s);
        });
    }
    subPanel->hide();
    ConnectGuarded(ComboBox2, &QComboBox::activated, this, [this](int) { ComboBox2Change(); });
    // Typed menu names arrive here, picked ones through activated. Running the handler twice for
    // one choice ends in the same state.
    ConnectGuarded(ComboBox2, &QComboBox::editTextChanged, this, [this](const QString&) { ComboBox2Change(); });
    // Only a key chosen or entered: typing "Ctrl+F1" must not give "Ctrl+F" on the way.
    ConnectGuarded(ComboBox3, &QComboBox::activated, this, [this](int) { ComboBox3Change(); });
}

void Tkankyodlg::ComboBox2Change() {
    subPanel->hide();
    // A selection left from the former menu would otherwise receive the next key under the new
    // one.
    SelectOnly(MP, 0);
    SelectOnly(SP, 0);
    const int m = MenuIndex(ComboBox2);
    if (m < 0) return;
    for (int k = 1; k <= ShortCutRowCount; ++k) {
        const ShortCutRow& row = ShortCutRowOf(m, k);
        const bool shown = row.kind != ShortCutRowKind::None;
        if (shown) MP[size_t(k)]->setText(QString::fromUtf8(row.caption));
        MP[size_t(k)]->setVisible(shown);
        // A List row shows its caption without a box, since its keys belong to the sub-commands.
        MEdit[size_t(k)]->setVisible(row.kind == ShortCutRowKind::Box);
    }
}

// Also the way back from the sub-commands: it brings back the boxes that ShowSubCommands hid. A
// Box row has a single key, kept at sub-index 1.
void Tkankyodlg::ShowItemLayout(int m) {
    subPanel->hide();
    for (int k = 1; k <= ShortCutRowCount; ++k) {
        const bool box = ShortCutRowOf(m, k).kind == ShortCutRowKind::Box;
        MEdit[size_t(k)]->setVisible(box);
        if (box) MEdit[size_t(k)]->setText(QString::fromStdString(ShortCutTexts[size_t(m)][size_t(k)][1]));
    }
}

void Tkankyodlg::ShowSubCommands(int m, int row) {
    const std::vector<const char*>& subs = ShortCutRowOf(m, row).subs;
    // Lays the panel over the column of key boxes. The offset of 4 cancels the inner margin, so
    // sub-command 1 stands level with item row 1.
    subPanel->move(MEdit[1]->x() - 4, MEdit[1]->y() - 4);
    const TColor face = WidgetColor(TabSheet6, QPalette::Button);
    subPanel->SetColor(face);
    for (int s = 1; s <= ShortCutSubCount; ++s) {
        SP[size_t(s)]->SetColor(face);
        // Panels count from 1 but subs from 0: with 5 sub-commands, panels 1 to 5 show subs[0] to
        // subs[4] and the rest are hidden.
        const bool shown = s <= int(subs.size());
        SP[size_t(s)]->setVisible(shown);
        SEdit[size_t(s)]->setVisible(shown);
        if (!shown) continue;
        SEdit[size_t(s)]->setText(QString::fromStdString(ShortCutTexts[size_t(m)][size_t(row)][size_t(s)]));
        SP[size_t(s)]->setText(QString::fromUtf8(subs[size_t(s - 1)]));
    }
    subPanel->show();
    for (int k = 1; k <= ShortCutRowCount; ++k) MEdit[size_t(k)]->hide();
}

void Tkankyodlg::MPClick(int row) {
    // A sub-command selected under another item must not stay selected for this one.
    SelectOnly(SP, 0);
    // A second press on the selected row only deselects it; the layout stays.
    if (Lowered(MP[size_t(row)])) {
        Select(MP[size_t(row)], false);
    } else {
        Select(MP[size_t(row)], true);
        const int m = MenuIndex(ComboBox2);
        const ShortCutRowKind kind = ShortCutRowOf(m, row).kind;
        if (kind == ShortCutRowKind::List) ShowSubCommands(m, row);
        else if (kind != ShortCutRowKind::None) ShowItemLayout(m);
    }
    // Clears the other rows, so at most one item is red when FirstRed looks.
    SelectOnly(MP, row);
}

void Tkankyodlg::SPClick(int row) {
    // Toggles like an item row, then clears the rest, leaving one sub-command or none selected.
    Select(SP[size_t(row)], !Lowered(SP[size_t(row)]));
    SelectOnly(SP, row);
}

void Tkankyodlg::ComboBox3Change() {
    ShortCutsApplyPending = 1;
    ShortCutsChanged = 1;
    const std::vector<std::string>& keys = ShortCutKeyTexts();
    const std::string key = ComboBox3->currentText().toStdString();
    const auto entry = std::find(keys.begin(), keys.end(), key);
    if (entry == keys.end()) return;   // typed text that is no key: nothing to give
    // The first list entry means no key. It skips the search for duplicates, because several
    // commands may be without a key.
    const bool none = entry == keys.begin();
    if (!none)
        for (const auto& menu : ShortCutTexts)
            for (const auto& item : menu)
                for (const std::string& text : item)
                    if (text == key) return ShowMessage(key + "は既に使われています。");

    const int item = FirstRed(MP);
    const int sub = FirstRed(SP);
    // While subPanel is up only a selected sub-command's box can take the key; with none selected
    // there is no box to fill. This comes before the table is written, which reads the key back
    // from the box.
    if (QLineEdit* box = !subPanel->isHidden() ? (sub ? SEdit[size_t(sub)] : nullptr) : (item ? MEdit[size_t(item)] : nullptr))
        box->setText(QString::fromStdString(key));

    const int m = MenuIndex(ComboBox2);
    if (m < 0 || !item) return;
    const bool list = ShortCutRowOf(m, item).kind == ShortCutRowKind::List;
    // An item without sub-commands uses sub-index 1; a List item needs a selected sub-command,
    // else s is 0 and nothing is stored.
    const int s = list ? sub : 1;
    if (!s || !ShortCutKept(m, item, s)) return;
    const QLineEdit* box = list ? SEdit[size_t(s)] : MEdit[size_t(item)];
    // Removing a key stores NoShortCutText, not the text the list shows for it.
    ShortCutTexts[size_t(m)][size_t(item)][size_t(s)] = none ? NoShortCutText : box->text().toStdString();
    if (IsMainWindowMenu(m)) {
        // Main window menus take the new key at once, provided the callback is set.
        if (ApplyMainWindowShortCut) ApplyMainWindowShortCut(m, item, s);
    } else if (m == 2 && item == 1) {
        // For item 1 of menu 2 the changed sub-command is marked in ShortCutSet instead.
        ShortCutSet[2][1][size_t(s)] = 1;
    }
}
