// The Prop., Other and Macro menus, the popup menus and the small controls.
#include <filesystem>
#include <functional>
#include <vector>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include "render/repaint.h"
#include "pointer/moveparts.h"
#include "store/drawings.h"
#include "state/mainwindow.h"
#include "dialogs/c_paletdlg.h"
#include "palettes/colordlg.h"
#include "state/colour_settings.h"
#include "view3d/d3kakunin.h"
#include "dialogs/hatchdlg.h"
#include "dialogs/kankyodlg.h"
#include "dialogs/layerdlg.h"
#include "dialogs/paintdlg.h"
#include "dialogs/paturndlg.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "state/macro_settings.h"
#include "input/macro_lines.h"
#include "macro/macro_file.h"
#include "palettes/chokkosnapdlg.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg1.h"
#include "palettes/tooldlg2.h"
#include "paste/qelgrid.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/menumerge.h"
#include "platform/paintbox.h"
#include "platform/sjis.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "state/undostate.h"
#include "view3d/d3view.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "state/windowvars.h"
#include "state/overlays.h"

namespace {

// Menu items keep the check their handler gives them: the toggle Qt makes
// before the handler runs is undone, so every handler (and a test calling it
// directly) sees the check as it was before the click.
QAction* checkItem(QAction* a) {
    ConnectGuarded(a, &QAction::triggered, a, [a](bool checked) { a->setChecked(!checked); });
    return a;
}

void showModeless(QWidget* form) {
    form->show();
    form->raise();
    form->activateWindow();
}

void setTextColour(QWidget* w, TColor c) {
    TMDIChild::SetFontColorOf(w, c);
    QPalette p = w->palette();
    p.setColor(QPalette::ButtonText, p.color(QPalette::WindowText));
    w->setPalette(p);
}

// Calls a function when the watched widget gets one kind of event.
class EventHook : public GuardedEventFilter {
public:
    EventHook(QObject* watched, QEvent::Type type, std::function<void()> fn)
        : GuardedEventFilter(watched), type_(type), fn_(std::move(fn)) {
        watched->installEventFilter(this);
    }
    bool Filter(QObject*, QEvent* e) override {
        if (e->type() == type_) fn_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> fn_;
};

constexpr const char* kSelectionSquares[4] = {"DrugHani", "DrugKiritori", "DrugHangai", "DrugHannai"};
constexpr TColor kSelectionColours[4] = {clPurple, clTeal, clOlive, clRed};

}  // namespace

namespace {

// A press on the memo's text area goes to the window before the memo edits.
class MacroMemoPress : public GuardedEventFilter {
public:
    explicit MacroMemoPress(TMDIChild* w) : GuardedEventFilter(w), w_(w) {}

protected:
    bool Filter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress) w_->MacroMemoMouseDown(static_cast<QMouseEvent*>(e)->button());
        return false;
    }

private:
    TMDIChild* w_;
};

}  // namespace

void TMDIChild::BuildPropOtherMacroMenus() {
    auto check = [](QMenu* m, const char* name, const char* caption) {
        return checkItem(AddItem(m, name, caption, true));
    };

    using Named = std::pair<const char*, const char*>;

    // &Prop.
    QMenu* styles = AddSubmenu(K2, "K24Set", "ペンスタイル");
    const Named styleItems[] = {{"K24", "実線"}, {"K25", "破線"}, {"K26", "点線"}, {"K27", "一点鎖線"}, {"K28", "二点鎖線"}};
    for (auto [name, caption] : styleItems) AddItem(styles, name, caption);
    QMenu* widths = AddSubmenu(K2, "K29Set", "ペン太さ");
    const Named widthItems[] = {{"K29", "線幅１"}, {"K30", "線幅２"}, {"K31", "線幅３"}, {"K32", "線幅４"}, {"K33", "線幅５"}};
    for (auto [name, caption] : widthItems) AddItem(widths, name, caption);
    AddItem(K2, "K21", "ペン色");
    K2->addSeparator();
    AddItem(K2, "K22", "塗りﾊﾟﾀｰﾝ");
    AddItem(K2, "K23", "塗り色");
    AddItem(K2, "K11", "背景色");
    K2->addSeparator();
    check(K2, "K35", "八ッチング");
    check(K2, "K36", "塗りつぶし");
    AddItem(K2, "K37", "オプション");

    // &Other
    QMenu* snaps = AddSubmenu(OtherMenu, "N9", "ｽﾅｯﾌﾟ");
    const Named snapItems[] = {{"K50", "直角"}, {"K52", "端点"}, {"K53", "交点"}, {"K54", "中点"},
                               {"K55", "垂線"}, {"K56", "線上"}, {"K57", "接点"}, {"K95", "グリッド"}};
    for (auto [name, caption] : snapItems) check(snaps, name, caption);
    snaps->addSeparator();
    AddItem(snaps, "K110", "直交オプション");
    for (QAction* a : snaps->actions()) a->setProperty("GroupIndex", 71);
    SetMenuGroupIndex(snaps, 71);
    OtherMenu->addSeparator();
    AddItem(OtherMenu, "K34", "ﾎﾟﾘｺﾞﾝ解除");
    QMenu* groups = AddSubmenu(OtherMenu, "K58Set", "グループ");
    AddItem(groups, "K58", "ｸﾞﾙｰﾌﾟ化");
    AddItem(groups, "K59", "ｸﾞﾙｰﾌﾟ解除");
    N3D2 = check(OtherMenu, "N3D2", "3D平面入力");
    AddItem(OtherMenu, "K120", "３Ｄ画面を２次元に変換")->setEnabled(false);
    AddItem(OtherMenu, "K3D2", "3Dデータ削除");
    AddItem(OtherMenu, "KJWC25D3D1", "JWC2.5Dデータを3Dデータに変換");
    QMenu* centres = AddSubmenu(OtherMenu, "K169Set", "3D回転中心の変更");
    const Named centreItems[] = {{"K169", "用紙左上"}, {"K171", "用紙左下"}, {"K173", "用紙中心"},
                                 {"K170", "用紙右上"}, {"K172", "用紙右下"}, {"K174", "マウス"}};
    for (auto [name, caption] : centreItems) AddItem(centres, name, caption);
    AddItem(OtherMenu, "N37", "表作成");
    OtherMenu->addSeparator();
    K96 = check(OtherMenu, "K96", "グリッド");
    AddItem(OtherMenu, "IsoGrid", "ｱｲｿﾒｸﾞﾘｯﾄﾞ");
    K101 = check(OtherMenu, "K101", "十字カーソル");
    OtherMenu->addSeparator();
    AddItem(OtherMenu, "Layer2", "Layer");
    OtherMenu->addSeparator();
    check(OtherMenu, "K106", "全体表示");
    AddItem(OtherMenu, "K122", "環境設定");
    OtherMenu->addSeparator();
    AddItem(OtherMenu, "K104", "原点と全体表示の変更");
    OtherMenu->addSeparator();
    AddItem(OtherMenu, "K150", "線整理");
    AddItem(OtherMenu, "K151", "線数表示");
    OtherMenu->addSeparator();
    QMenu* commandSets = AddSubmenu(OtherMenu, "K152Set", "Drawコマンド切り替え");
    K153 = check(commandSets, "K153", "建築");
    K154 = check(commandSets, "K154", "電設");
    const Named otherSets[] = {{"Kikai", "機械"}, {"Doboku", "土木"}, {"Ronri", "論理回路"}};
    for (auto [name, caption] : otherSets) AddItem(commandSets, name, caption)->setEnabled(false);

    // M&acro
    for (int k = 0; k < 10; ++k)
        Macro[k] = AddItem(MacroMenu, ("Macro" + std::to_string(k + 1)).c_str(), std::to_string(k + 1).c_str());
    MacroMenu->addSeparator();
    K176 = AddItem(MacroMenu, "K176", "マクロの記録");
    if (MacroMemo) MacroMemo->viewport()->installEventFilter(new MacroMemoPress(this));

    K105 = check(PopupMenu3, "K105", "３Ｄ平面入力");

    using C = TMDIChild;
    const std::pair<const char*, void (C::*)()> handlers[] = {
        {"K24", &C::K24Click},   {"K25", &C::K25Click},   {"K26", &C::K26Click},   {"K27", &C::K27Click},
        {"K28", &C::K28Click},   {"K29", &C::K29Click},   {"K30", &C::K30Click},   {"K31", &C::K31Click},
        {"K32", &C::K32Click},   {"K33", &C::K33Click},   {"K21", &C::K21Click},   {"K22", &C::K22Click},
        {"K23", &C::K23Click},   {"K11", &C::K11Click},   {"K35", &C::K35Click},   {"K36", &C::K36Click},
        {"K37", &C::K37Click},   {"K50", &C::K50Click},   {"K52", &C::K52Click},   {"K53", &C::K53Click},
        {"K54", &C::K54Click},   {"K55", &C::K55Click},   {"K56", &C::K56Click},   {"K57", &C::K57Click},
        {"K95", &C::K95Click},   {"K110", &C::K110Click}, {"K34", &C::K34Click},   {"K58", &C::K58Click},
        {"K59", &C::K59Click},   {"N3D2", &C::N3D2Click}, {"K105", &C::K105Click}, {"K120", &C::K120Click},
        {"K3D2", &C::K3D2Click}, {"KJWC25D3D1", &C::KJWC25D3D1Click},                {"N37", &C::N37Click},
        {"K96", &C::K96Click},   {"K101", &C::K101Click}, {"Layer2", &C::Layer2Click}, {"K122", &C::K122Click},
        {"K104", &C::K104Click}, {"K150", &C::K150Click}, {"K153", &C::K153Click}, {"K154", &C::K154Click},
        {"Macro1", &C::Macro1Click}, {"Macro2", &C::Macro2Click}, {"Macro3", &C::Macro3Click},
        {"Macro4", &C::Macro4Click}, {"Macro5", &C::Macro5Click}, {"Macro6", &C::Macro6Click},
        {"Macro7", &C::Macro7Click}, {"Macro8", &C::Macro8Click}, {"Macro9", &C::Macro9Click},
        {"Macro10", &C::Macro10Click}, {"K176", &C::K176Click},
    };
    for (const auto& [name, handler] : handlers) OnItem(name, handler);

    // The paper, scale and 3D popups act on this window's drawing.
    for (QMenu* m : {PopupMenu1, PopupMenu2, PopupMenu3})
        ConnectGuarded(m, &QMenu::aboutToShow, this, &TMDIChild::FormActivate);
    Label8->setContextMenuPolicy(Qt::CustomContextMenu);
    ConnectGuarded(Label8, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint& p) { PopupMenu3->popup(Label8->mapToGlobal(p)); });
    // The layer boxes' popup has no items: a right click on them shows nothing,
    // not even the edit box's own menu.
    for (QLineEdit* e : {Edit6, Edit7}) e->setContextMenuPolicy(Qt::CustomContextMenu);

    // Small controls.
    ConnectGuarded(LineBtn, &QPushButton::clicked, this, &TMDIChild::LineBtnClick);
    new EventHook(DrugPL, QEvent::Enter, [this] { DrugPLEnter(); });
    ConnectGuarded(CheckBox1, &QCheckBox::toggled, this, &TMDIChild::CheckBox1Click);
    ConnectGuarded(CheckBox2, &QCheckBox::toggled, this, &TMDIChild::CheckBox2Click);
    ConnectGuarded(image1, &TPaintBox::dblClick, this, &TMDIChild::Image1DblClick);
    new EventHook(OleContainer1, QEvent::MouseButtonPress, [this] { OleContainer1MouseDown(); });
    PaintDrugPL();
}

// ---------------------------------------------------------------------------
// Prop.

void TMDIChild::K24Click() { LineStyle = 0; }
void TMDIChild::K25Click() { LineStyle = 1; }
void TMDIChild::K26Click() { LineStyle = 2; }
void TMDIChild::K27Click() { LineStyle = 3; }
void TMDIChild::K28Click() { LineStyle = 4; }
void TMDIChild::K29Click() { PenWidth = 1; }
void TMDIChild::K30Click() { PenWidth = 2; }
void TMDIChild::K31Click() { PenWidth = 3; }
void TMDIChild::K32Click() { PenWidth = 4; }
void TMDIChild::K33Click() { PenWidth = 5; }

void TMDIChild::ShowColourPalette(uint8_t slot, int width, int topWithBandAtTop, int topOtherwise, int left) {
    if (!TheMainWindow()) {
        ColorSlotEdited = slot;
        return;
    }
    ShowColourPaletteFor(slot, width, TheMainWindow()->Widget()->x() + left,
                         TheMainWindow()->Widget()->y() + (bandAlign_ == 1 ? topWithBandAtTop : topOtherwise));
}

void TMDIChild::K21Click() { ShowColourPalette(1, 162, 68, 43, 140); }
void TMDIChild::K23Click() { ShowColourPalette(2, 162, 68, 68, 140); }
void TMDIChild::K11Click() { ShowColourPalette(4, 85, 88, 63, 160); }

void TMDIChild::K22Click() {
    if (!paturnDlg || !TheMainWindow()) return;
    paturnDlg->move(TheMainWindow()->Widget()->x() + 120, TheMainWindow()->Widget()->y() + (bandAlign_ == 1 ? 68 : 43));
    SetColorOf(paturnDlg, BackColour);
    showModeless(paturnDlg);
}

void TMDIChild::K35Click() { StartFromMenu(tmHatching, "d"); }

void TMDIChild::K36Click() {
    ToolDisplayStale = 1;
    QAction* fill = MenuItem("K36");
    if (BrushPattern == 1) {
        StatusWarning = 1;
        SetStatusText("先にブラシの設定をしてください。");
    } else {
        const bool on = ToolMode != tmBoundaryFill;
        fill->setChecked(on);
        if (on) MenuItem("K35")->setChecked(false);
        ToggleToolOfButton(on, tmBoundaryFill);
    }
    SyncViewWithTool(*this);
}

void TMDIChild::K37Click() {
    if (ToolMode == tmBoundaryFill && !PaintDlgOpen) {
        // Made anew, owned by this window: it goes with it.
        showModeless(MenuForm(PaintDlg, true, this));
    } else if (ToolMode == tmHatching && !HatchDlgOpen) {
        showModeless(MenuForm(HatchDlg, true, this));
    } else {
        StatusWarning = 1;
        SetStatusText("八ッチングか塗りつぶしを選択してください。");
    }
}

// ---------------------------------------------------------------------------
// Other

// A snap item: the switch either toggles by itself or takes the item's new
// check; the check mirrors it, and so does the palette button's down state
// (set without running the button's click).
void TMDIChild::SnapItem(const char* name, uint8_t& snapSwitch, TSpeedButton* button, bool toggleSwitch) {
    QAction* a = MenuItem(name);
    snapSwitch = toggleSwitch ? !snapSwitch : !a->isChecked();
    a->setChecked(snapSwitch != 0);
    if (button) button->SetDown(snapSwitch != 0);
}

namespace {
TSpeedButton* snapButton(TSpeedButton* TToolDlg1::*button) { return ToolDlg1 ? ToolDlg1->*button : nullptr; }
}  // namespace

void TMDIChild::K50Click() { SnapItem("K50", SnapOrtho, snapButton(&TToolDlg1::ChokkakuBtn), true); }
void TMDIChild::K52Click() { SnapItem("K52", SnapEndpoint, snapButton(&TToolDlg1::TantenBtn), false); }
void TMDIChild::K53Click() { SnapItem("K53", SnapIntersection, snapButton(&TToolDlg1::KotenBtn), false); }
void TMDIChild::K54Click() { SnapItem("K54", SnapMidpoint, snapButton(&TToolDlg1::ChutenBtn), false); }
void TMDIChild::K55Click() { SnapItem("K55", SnapPerpendicular, snapButton(&TToolDlg1::SuisenBtn), false); }
void TMDIChild::K56Click() { SnapItem("K56", SnapOnLine, snapButton(&TToolDlg1::SenjoBtn), false); }
void TMDIChild::K57Click() { SnapItem("K57", SnapTangentMenu, snapButton(&TToolDlg1::SettenBtn), false); }
void TMDIChild::K95Click() { SnapItem("K95", SnapGrid, snapButton(&TToolDlg1::GridBtn), true); }

void TMDIChild::K110Click() {
    if (ChokkosnapDlgOpen && ChokkosnapDlg) return;
    showModeless(MenuForm(ChokkosnapDlg));
}

void TMDIChild::K34Click() {
    StartFromMenu(EditCommandStart(ecExplodePolygon), "");
    DrugPL->show();
}

void TMDIChild::K58Click() {
    StartFromMenu(EditCommandStart(ecGroup), "");
    DrugPL->show();
}

void TMDIChild::K59Click() { StartFromMenu(EditCommandStart(ecUngroup), ""); }

void TMDIChild::KJWC25D3D1Click() { StartFromMenu(EditCommandStart(ecHeightsTo3D), ""); }

void TMDIChild::K150Click() {
    StartFromMenu(EditCommandStart(ecLineCleanUp), "");
    DrugPL->show();
}

// Both items of 3D plane input carry one check; switching it off closes the
// 3D view, whose close ends plane input.
void TMDIChild::PlaneInputSwitch(QAction* clicked) {
    if (clicked->isChecked()) {
        N3D2->setChecked(false);
        K105->setChecked(false);
        SetFontColorOf(Label8, clGray);
        Edit3->setEnabled(false);
        if (D3VIEW) D3VIEW->close();
        else PlaneInput3D = 0;
    } else {
        SetFontColorOf(Label8, clBlack);
        Edit3->setEnabled(true);
        N3D2->setChecked(true);
        K105->setChecked(true);
        if (!PlaneInput3D) {
            PlaneInput3D = 1;
            if (D3VIEW) showModeless(D3VIEW);
        }
    }
}

void TMDIChild::N3D2Click() { PlaneInputSwitch(N3D2); }
void TMDIChild::K105Click() { PlaneInputSwitch(K105); }

void TMDIChild::K120Click() { showModeless(MenuForm(D3kakunin, true, this)); }

void TMDIChild::K3D2Click() {
    const uint8_t d = SelectOwnDrawing();
    if (d < 1 || d > BatchSlot || !DrawingEntities[d]) return;
    std::vector<TDrawEntity*> raised;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        const bool flatKind = e.Kind == ekLine || e.Kind == ekCircle || e.Kind == ekPoint || e.Kind == ekFilledEdge ||
                              e.Kind == ekFilledCircle;
        if (flatKind && EntityLive(e.Step, d) && (e.Z1 != 0 || e.Z2 != 0)) raised.push_back(&e);
    }
    // Heights already all 0: no step to undo.
    if (raised.empty()) return;
    // One step that undo takes back, heights and all.
    TInPlaceEdit& edit = BeginInPlaceEdit();
    KeepStatesBefore(edit, raised);
    for (TDrawEntity* e : raised) e->Z1 = e->Z2 = 0;
    // The last command's own undo would rebuild its copies over this step.
    CommandUndoDone = 1;
    // A 3D view shows the heights.
    FullRepaintNow();
}

void TMDIChild::N37Click() {
    // A closed table window is gone: the next use makes a new one.
    MenuForm(QelGrid, GridWindowOpen == 0, this);
    GridSimMode = 0;
    showModeless(QelGrid);
}

void TMDIChild::K96Click() {
    K96->setChecked(!K96->isChecked());
    ShowGrid = K96->isChecked() ? 1 : 0;
    CacheBitmapStale = 1;
    FullRepaintNow();
}

void TMDIChild::K101Click() {
    if (K101->isChecked()) {
        Jujicursor = JujicursorActive = 0;
        K101->setChecked(false);
        image1->Repaint();
    } else {
        Jujicursor = JujicursorActive = 1;
        K101->setChecked(true);
        CrosshairOffScreen = 1;
    }
}

void TMDIChild::Layer2Click() {
    ShowLayerDlg(this);
    SetStatusText("各画面内右クリック：ロック切り替え");
    showModeless(LayerDlg);
    LayerDlg->FormActivate();
}

// The dialog belongs to this window; from another window the menu only brings it up.
void TMDIChild::K122Click() {
    SelectOwnDrawing();
    if (!KankyoDlgOpen || !kankyodlg) {
        KankyoDlgOpen = 1;
        MenuForm(kankyodlg, true, this);
    }
    showModeless(kankyodlg);
}

void TMDIChild::K104Click() { StartFromMenu(tmChangeOrigin, ""); }

// The clicked set's value is taken in any case; the checks and the palette's
// two buttons go to the clicked set unless it was checked already, then to
// the other one.
void TMDIChild::CommandSetSwitch(QAction* clicked, int32_t commandSet) {
    DrawCommandSet = commandSet;
    QAction* other = clicked == K153 ? K154 : K153;
    QAction* on = clicked->isChecked() ? other : clicked;
    on->setChecked(true);
    (on == K153 ? K154 : K153)->setChecked(false);
    if (ToolDlg2) {
        ToolDlg2->KentikuBtn->SetLeft(on == K153 ? 1 : 64);
        ToolDlg2->DensetuBtn->SetLeft(on == K153 ? 64 : 1);
    }
}

void TMDIChild::K153Click() { CommandSetSwitch(K153, 0); }
void TMDIChild::K154Click() { CommandSetSwitch(K154, 1); }

// ---------------------------------------------------------------------------
// Macro

void TMDIChild::RunMacroItem(int k) {
    // A recording saved elsewhere runs from where it was saved.
    if (const QString saved = Macro[k]->data().toString(); !saved.isEmpty()) {
        MacroPath = saved.toStdString();
        Macrodo();
        return;
    }
    const std::string name = Macro[k]->text().remove('&').toStdString();
    MacroPath = ProgramFolder() + "/" + name;
    std::error_code ec;
    if (!std::filesystem::exists(MacroPath, ec) && std::filesystem::exists(MacroFolder() + "/" + name, ec))
        MacroPath = MacroFolder() + "/" + name;
    Macrodo();
}

// One flag for the program, a memo and a K176 caption for each window: the
// recording stops in whichever window it is chosen, and every window's entry
// offers a new recording again.
void TMDIChild::K176Click() {
    if (!MacroRecording) {
        K176->setText(QStringLiteral("マクロの記録終了"));
        MacroRecording = 1;
        ClearMacroMemo(*MacroMemo);
        MacroMemo->append(QString::fromUtf8(MacroHeader));
        MacroMemo->append(QStringLiteral("DRAW("));
        ShowMacroMemo(*this);
        return;
    }
    MacroRecording = 0;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* child = qobject_cast<TMDIChild*>(widget)) child->K176->setText(QStringLiteral("マクロの記録"));
    CatchUpMacroMemo(*MacroMemo);
    for (const char* line : {")", MacroEnd, "end of file"}) MacroMemo->append(QString::fromUtf8(line));
    SaveRecordedMacro();
}

// Beside the macros of the program folder, or of the user's folder when the
// program folder cannot be written.
std::string TMDIChild::MacroFolder() { return SettingsFolder(); }

void TMDIChild::MacroMemoMouseDown(Qt::MouseButton button) {
    if (button != Qt::RightButton) return;
    MacroRunFromMemo = 1;
    Macrodo();
}

void TMDIChild::SaveRecordedMacro() {
    FileDialogOptions o;
    o.filter = "Qelvra Macro File(*.mcr)|*.mcr";
    o.initialDir = MacroFolder();
    o.defaultExt = "mcr";
    o.filterIndex = 1;
    const std::string path = SaveFileDialog(o);
    if (path.empty()) {
        HideMacroMemo();
        return;
    }
    MacroPath = path;
    if (!Macrosave()) return;
    const QString name = QString::fromStdString(std::filesystem::path(path).filename().string());
    for (int k = 0; k < 5; ++k)
        if (Macro[k]->text() == QString::number(k + 1)) {
            Macro[k]->setText(name);
            Macro[k]->setData(QString::fromStdString(path));
            Macro[k]->setVisible(true);
            break;
        }
    HideMacroMemo();
}

// Written beside the file and renamed over it, so a failed save leaves the old macro whole.
bool TMDIChild::Macrosave() {
    if (AtomicWriteFile(MacroPath, MacroFileText(MacroMemoLines(*this)))) return true;
    MessageDlg(MacroPath + "\n" + SaveFailedMessage(), mtError, mbOK);
    return false;
}

void TMDIChild::HideMacroMemo() {
    MacroMemo->hide();
    LayOutAroundMacroMemo(*this);
}

// ---------------------------------------------------------------------------
// Small controls

void TMDIChild::PaintDrugPL() {
    setTextColour(LineBtn, LineSelectMode ? clRed : clBlack);
    for (int k = 0; k < 4; ++k)
        if (auto* square = DrugPL->findChild<QLabel*>(kSelectionSquares[k]))
            SetColorOf(square, LineSelectMode ? clGray : kSelectionColours[k]);
}

void TMDIChild::DrugPLEnter() {
    SetColorOf(DrugPL, BackColour);
    const QPoint at = image1->mapTo(this, QPoint(0, 0));
    DrugPL->move(at.x() + image1->width() - 75, at.y() + image1->height() - 125);
    qApp->setProperty("HelpFile", "Qelva.hlp");
    PaintDrugPL();
}

void TMDIChild::LineBtnClick() {
    LineSelectMode = !LineSelectMode;
    PaintDrugPL();
}

void TMDIChild::CheckBox1Click() {
    HideTexts = !CheckBox1->isChecked();
    CacheBitmapStale = 1;
    FullRepaintNow();
}

void TMDIChild::CheckBox2Click() {
    HideAuxLines = !CheckBox2->isChecked();
    CacheBitmapStale = 1;
    FullRepaintNow();
}

void TMDIChild::Image1DblClick() {
    ToolBusyFlag = 0;
    FirstPointTaken = 0;
    UserToolClosedByTool = 1;
    // The steps after the first point go with it: a three-point tool left
    // with its second end taken would take no click again.
    ForgetToolSteps();
    // The gesture ended drew its preview last; no move takes it off now.
    TakeOverlaysOffScreen();
}

void TMDIChild::OleContainer1ObjectMove(const QRect& bounds) { OleContainer1->setGeometry(bounds); }

// The timer frames the object for the command that is waiting for a pick.
void TMDIChild::OleContainer1MouseDown() {
    if (EditCommand == ecMove) OleMovePressed = 1;
    else if (EditCommand == ecStretch) OleStretchPressed = 1;
    else if (EditCommand == ecDelete) OleDeletePressed = 1;
}
