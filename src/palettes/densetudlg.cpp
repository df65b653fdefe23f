/*
 * Builds the equipment-symbol fly-out and the settings dialog behind its two symbol buttons. A
 * left press on one of those buttons sets EditCommand2 and starts the pick command through
 * TFlyout, while a right press opens the dialog in that button's mode. The dialog reads its mode
 * back from its window title, fills itself from the Densetu globals when shown, and on OK stores
 * the choices and starts the same pick command. The title therefore has to be set before the
 * dialog is shown or refreshed.
 */
#include "palettes/densetudlg.h"
#include <QString>
#include "palettes/dimensionoptions.h"
#include "palettes/tooldlg2.h"
#include "state/mainwindow.h"
#include "state/palette_settings.h"
#include "state/toolstate.h"

using namespace optionform;

namespace {

using B = FlyoutButton;

// Doubles as mode key: ShowDensetuNDlg writes it into the title, and FormShow and OKBtnClick
// compare the title with it. Under some other title no list is brought forward and OK stores no
// symbol kind.
constexpr const char* kPiping = "設備記号";
constexpr const char* kElectric = "電気記号";

// Whichever symbol starts, the architecture button shows the piping glyph.
void showPipingGlyph() {
    // Either window may be missing, as the settings dialog can outlast them, so both pointers are
    // tested.
    if (ToolDlg2 && DensetuDlg) ToolDlg2->KentikuBtn->SetGlyph(DensetuDlg->DensetuBtn2->Glyph());
}
void piping() {
    showPipingGlyph();
    EditCommand2 = ecPipingSymbol;
}
void electric() {
    showPipingGlyph();
    EditCommand2 = ecElectricSymbol;
}
void pipingOptions() { ShowDensetuNDlg(true); }
void electricOptions() { ShowDensetuNDlg(false); }
void notInThisVersion() { SetStatusText("ver 1.12では機能しません。"); }
// Has to be a real function rather than nullptr: ButtonMouseDown filters out the right and middle
// buttons just for rows that have options, so without it a right press would show the status
// message too.
void noOptions() {}   // their right press does nothing

// The symbols start the pick command as its own starts do, and leave the
// first point, the tool switch and the palette's button as they are.
constexpr uint16_t kSymbol = B::KeepsFirstPoint | B::KeepsToolSwitched | B::KeepsParentGlyph;
// As the row's own start it takes precedence over the edit command and tool mode in startTool,
// which still replaces its flags with letters built from the traits.
const ToolStart kSymbolStart = {tmEditCommand, ecPickEntity, 1, "", ""};
// ButtonMouseDown returns right after such a press, so the fly-out stays open and the parent keeps
// its picture.
constexpr uint16_t kRefused = B::OnlyItsPress;
const FlyoutButton kEquipmentButtons[] = {
    {"DensetuBtn2", "配管", "haikan_bmp", tmEditCommand, ecNone, &kSymbolStart, kSymbol, piping, pipingOptions},
    {"DensetuBtn3", "電気", "denki_bmp", tmEditCommand, ecNone, &kSymbolStart, kSymbol, electric,
     electricOptions},
    {"DensetuBtn4", "継手", "tsugite_bmp", tmEditCommand, ecNone, nullptr, kRefused, nullptr, noOptions,
     notInThisVersion},
    {"DensetuBtn5", "桝", "masu_bmp", tmEditCommand, ecNone, nullptr, kRefused, nullptr, noOptions,
     notInThisVersion},
};

// The position in this list is the value stored in PipeSymbolKind, 0 to 12. Reordering or
// inserting items changes which symbol a choice means, and the range test in OKBtnClick must
// follow the count.
constexpr std::initializer_list<const char*> kPipeItems = {
    "――――――　――――――", "―――――　―　―――――", "――――　―　―　――――", "―――――　｜　―――――",
    "――――― ｜｜ ―――――",   "―――――　G　―――――",   "―――――　X　―――――",   "―――――　R　―――――",
    "―――――  D　―――――",    "―――――  HS ―――――",    "―――――  HR ―――――",    "―――――  PT ―――――",
    "―――――  C　―――――",
};
// Item = wires - 2, plus 7 with earth: "４線" is item 2 and "４線（アース）" is item 9. The item is stored
// as ElectricSymbolKind, 0 to 13.
constexpr std::initializer_list<const char*> kWireItems = {
    "２線",         "３線",         "４線",         "５線",         "６線",         "７線",         "８線",
    "２線（アース）", "３線（アース）", "４線（アース）", "５線（アース）", "６線（アース）", "７線（アース）", "８線（アース）",
};

}  // namespace

TDensetuDlg::TDensetuDlg(QWidget* owner) : TFlyout(owner, Flyout::Equipment) {
    // Rows and members are paired by position, so both must stay in the same order.
    AddButtons(kEquipmentButtons, {&DensetuBtn2, &DensetuBtn3, &DensetuBtn4, &DensetuBtn5});
}

TDensetuNDlg::TDensetuNDlg(QWidget* owner) : TOptionForm(owner, "DensetuNDlg", kPiping, &DensetuNDlgOpen) {
    Label2 = Label(this, "配管記号", 16, 6);
    ComboBox1 = Combo(this, "ComboBox1", "", kPipeItems, 16, 24, 200);
    // The position here is provisional: FormShow moves the list of the current mode to (16, 24)
    // and hides the other one.
    ComboBox3 = Combo(this, "ComboBox3", "", kWireItems, 80, 0, 200);
    // With no item current, OK keeps the symbol kind chosen earlier until the user picks one.
    for (QComboBox* list : {ComboBox1, ComboBox3}) list->setCurrentIndex(-1);
    Label1 = Label(this, "ﾌｫﾝﾄｻｲｽﾞ", 16, 60);
    ComboBox2 = TextSizeCombo(this, "ComboBox2", "1.5", 88, 56, 65);
    CheckBox1 = Check(this, "CheckBox1", "カレント線色、線種にする", 16, 86, 200);
    CheckBox2 = Check(this, "CheckBox2", "カレントﾚｲﾔｰにする", 16, 108, 200);
    OKBtn = Button(this, "OKBtn", "OK", 30, 136);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 122, 136);
    Finish(this, 232, 172, 0, OKBtn, CancelBtn);
}

// Also called directly on a visible dialog when its mode changes. The symbol lists keep their
// picks then, but the check boxes and the size go back to the stored values.
void TDensetuNDlg::FormShow() {
    const QString caption = windowTitle();
    QComboBox* shown = caption == kPiping ? ComboBox1 : caption == kElectric ? ComboBox3 : nullptr;
    QComboBox* hidden = shown == ComboBox1 ? ComboBox3 : ComboBox1;
    if (shown) {
        shown->move(16, 24);
        shown->show();
        hidden->hide();
    }
    CheckBox1->setChecked(DensetuSenshu != 0);
    CheckBox2->setChecked(DensetuLayer != 0);
    // A stored size outside the list, such as 35, gives -1 and leaves the box without a choice; OK
    // then keeps that size unless an item is chosen.
    ComboBox2->setCurrentIndex(TextSizeItem(DensetuFont));
}

void TDensetuNDlg::OKBtnClick() {
    CloseFlyout(Flyout::Equipment);
    FlyoutChosen = 1;
    showPipingGlyph();
    DensetuSenshu = CheckBox1->isChecked() ? 1 : 0;
    DensetuLayer = CheckBox2->isChecked() ? 1 : 0;
    const QString caption = windowTitle();
    const int pipe = ComboBox1->currentIndex(), wire = ComboBox3->currentIndex();
    // The test also keeps out -1 for no choice, which the cast would turn into 255.
    if (caption == kPiping && pipe >= 0 && pipe <= 12) PipeSymbolKind = uint8_t(pipe);
    if (caption == kElectric && wire >= 0 && wire <= 13) ElectricSymbolKind = uint8_t(wire);
    int32_t size = 0;
    if (ChosenTextSize(ComboBox2, size)) DensetuFont = size;
    // The second command is set before the start, the same order in which startTool runs a row's
    // values ahead of StartTool.
    if (caption == kPiping) EditCommand2 = ecPipingSymbol;
    if (caption == kElectric) EditCommand2 = ecElectricSymbol;
    ApplyToolLetters(tmEditCommand, ecPickEntity, 1, "pbt", "");
    close();
}

// The globals are written in OKBtnClick alone, so there is nothing to undo.
void TDensetuNDlg::CancelBtnClick() { close(); }

void ShowDensetuNDlg(bool piping) {
    // Both the flag and the pointer must agree that a dialog exists; otherwise a new one is
    // requested.
    const bool open = DensetuNDlgOpen != 0 && DensetuNDlg;
    TDensetuNDlg* dlg = MenuForm(DensetuNDlg, !open);
    // The title comes before show() because FormShow reads the mode from it. On a dialog already
    // visible show() raises no show event, hence the direct call.
    dlg->setWindowTitle(QString::fromUtf8(piping ? kPiping : kElectric));
    // A dialog already on the screen takes its new mode at once.
    if (dlg->isVisible()) dlg->FormShow();
    dlg->show();
    CloseFlyout(Flyout::Equipment);
}
