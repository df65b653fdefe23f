// The environment dialog's settings files: loading an entry of the list,
// overwriting the chosen file, saving under a new name, and the activation
// that follows the template name other windows change.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include "dialogs/kankyodlg.h"
#include "dialogs/settings_file.h"
#include "dialogs/menuform.h"
#include "dialogs/setteitoroku.h"
#include "platform/dialogs.h"
#include "state/requests.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/drawings.h"

void Tkankyodlg::Snapshot(bool restore) {
    auto copy = [restore](auto& working, auto& saved) {
        if (restore) working = saved;
        else saved = working;
    };
    copy(PageNames, SavedPageNames);
    copy(LayerNames, SavedLayerNames);
    copy(LayerLineTypes, SavedLayerLineTypes);
    copy(LayerColors, SavedLayerColors);
    for (size_t i = 1; i <= 16; ++i) copy(PrtColor[i], SavedPrtColor[i]), copy(PrtThick[i], SavedPrtThick[i]);
    copy(PrintFontColor, SavedPrintFontColor);
}

void Tkankyodlg::ComboBox4Change() {
    const int entry = ComboBox4->currentIndex();
    // The drawing that opened the dialog, whichever window is current now.
    const uint8_t d = slot_;
    const bool untitled = d >= 1 && d <= MaxDrawings && DrawingPath[d].find(UntitledName) != std::string::npos;
    if (entry == 0) {
        Snapshot(true);
    } else if (entry >= 1) {
        SettingsChanged = 0;
        TemplateIniName = ComboBox4->itemText(entry).toStdString();
        ReadSettingsFile(SettingsFilePath(TemplateIniName),
                         untitled ? SettingsScope::Whole : SettingsScope::KeepScalesAndPaper);
    }
    // A titled drawing keeps its own scales, whatever a new drawing read meanwhile.
    RefreshFromSettings(entry == 0 || (entry >= 1 && !untitled));
}

// Print row 17, the dash lengths and the layer rows keep what they show
// until their page or row is chosen again.
void Tkankyodlg::RefreshFromSettings(bool drawingScales) {
    clFont->setText(QString::fromUtf8(PrintFontColor == 0 ? PrintBlackText : PrintDisplayText));
    // "ファイル" takes the scales of the drawing that opened the dialog, which OK writes.
    ShowScales(slot_, drawingScales);
    yousi_n1->setText(QString::fromStdString(Yousi));
    for (int k = 1; k <= 16; ++k) page_n[size_t(k)]->setText(QString::fromStdString(PageNames[size_t(k - 1)]));
    for (int n = 1; n <= 16; ++n) {
        thBox[size_t(n)]->setValue(PrtThick[size_t(n)]);
        ShowPrintColour(clBox[size_t(n)], n, PrtColor[size_t(n)]);
    }
}

void Tkankyodlg::Button3Click() {
    if (!ReadSaveBoxes()) return;
    // "ファイル" names no file: there is nothing to overwrite.
    if (ComboBox4->currentIndex() < 1) {
        ShowMessage("上の黄色いボックスで Qelﾌｧｲﾙを選んでください。");
        return;
    }
    const std::string path = SettingsFilePath(ComboBox4->currentText().toStdString());
    if (!WriteSettingsFile(path)) ShowMessage(path + " に書き込めません");
}

void Tkankyodlg::Button4Click() {
    if (!ReadSaveBoxes()) return;
    TSetteiToroku* form = MenuForm(SetteiToroku, true, this);
    form->setWindowTitle(QString::fromUtf8(SettingsFileMode));
    form->show();
}

// Reloading at every activation threw away the Layer and print pages'
// edits after a mere look at a drawing: only a template name that now
// names another entry loads again.
void Tkankyodlg::FormActivate() {
    qApp->setProperty("HelpFile", "Qelva.hlp");
    setProperty("HelpContext", 15);
    const int chosen = ComboBox4->currentIndex();
    if (chosen < 1) return;
    int match = chosen;
    for (int i = 0; i < ComboBox4->count(); ++i)
        if (ComboBox4->itemText(i) == QString::fromStdString(TemplateIniName)) match = i;
    if (match == chosen) return;
    ComboBox4->setCurrentIndex(match);
    ComboBox4Change();
}
