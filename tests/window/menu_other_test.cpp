/*
 * Exercises the remaining menus of a drawing window: settings, snaps, forms, 3D data, macros, the
 * selection panel and a few mouse handlers. Items are mostly triggered by object name, and the
 * results are read from global switches, menu checks, palette buttons and form pointers that the
 * program's windows share. Because those globals outlive a click, the tests put them to a known
 * value first. Dialog answers are queued before the click that asks for them, and the dialogs
 * shown are read back afterwards. Forms still open at the end are deleted by the fixture.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <iterator>
#include <sstream>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include "store/drawings.h"
#include "app/mainform.h"
#include "app/statusline.h"
#include "dialogs/c_paletdlg.h"
#include "state/colour_settings.h"
#include "view3d/d3kakunin.h"
#include "dialogs/hatchdlg.h"
#include "platform/dialogs.h"
#include "dialogs/kankyodlg.h"
#include "dialogs/layerdlg.h"
#include "dialogs/paintdlg.h"
#include "dialogs/paturndlg.h"
#include "state/toolstate.h"
#include "state/macro_settings.h"
#include "palettes/chokkosnapdlg.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg1.h"
#include "palettes/tooldlg2.h"
#include "paste/qelgrid.h"
#include "platform/files.h"
#include "platform/paintbox.h"
#include "platform/sjis.h"
#include "macro/macro_file.h"
#include "state/undostate.h"
#include "tools/probe/probe.h"
#include "support/program_folder.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "view3d/d3view.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

class OtherMenus : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        // With a brush pattern set, the fill item refuses to start, so the tests begin without
        // one.
        BrushPattern = 0;
        // Cleared so that a later 1 shows the item itself marked the drawing as changed.
        DrawingModified[d] = 0;
    }
    void TearDown() override {
        // The form pointers are globals, so a form opened by one test would still be there for the
        // next. They go before the base class takes down the windows.
        for (QWidget* form : std::initializer_list<QWidget*>{LayerDlg, QelGrid, PaintDlg, HatchDlg, kankyodlg,
                                                             ChokkosnapDlg, D3kakunin})
            if (form) delete form;
        DrawingWindowFixture::TearDown();
    }
    // Triggers the item as the user's click would.
    void click(const char* name) {
        QAction* a = w->MenuItem(name);
        // ASSERT leaves this helper alone, not the calling test, so the name is added to the
        // message to show which item was missing.
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    bool checked(const char* name) const { return w->MenuItem(name)->isChecked(); }
    TDrawEntity* entity(uint8_t kind, int32_t step) {
        TDrawEntity& e = entityTemplate(kind, step);
        // Heights of 300 and 500 are given to whatever kind is asked for, so a flattened record
        // can be told from an untouched one.
        e.Text = " ";
        e.Z1 = 300;
        e.Z2 = 500;
        return AddEntityFromTemplate();
    }
};

// The menu layout: caption, object name, check item; "-" is a separator.
struct Entry {
    std::string caption;
    std::string name;
    bool check;
};

// Walks one level: a submenu appears as an ordinary entry under its own name and is checked by a
// separate call. Separators are reduced to a fixed entry, so a name they might carry does not
// matter.
std::vector<Entry> layoutOf(const QMenu* m) {
    std::vector<Entry> out;
    for (QAction* a : m->actions()) {
        if (a->isSeparator()) {
            out.push_back({"-", "", false});
            continue;
        }
        out.push_back({a->text().toStdString(), a->objectName().toStdString(), a->isCheckable()});
    }
    return out;
}

void expectLayout(const QMenu* m, const std::vector<Entry>& want) {
    ASSERT_NE(m, nullptr);
    const auto got = layoutOf(m);
    // The sizes must agree before the loop, which indexes both lists by the wanted length.
    ASSERT_EQ(got.size(), want.size()) << m->title().toStdString();
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].caption, want[i].caption) << "entry " << i << " of " << m->title().toStdString();
        EXPECT_EQ(got[i].name, want[i].name) << want[i].caption;
        EXPECT_EQ(got[i].check, want[i].check) << want[i].caption;
    }
}

// Returns nullptr both for an unknown item and for one without a submenu. expectLayout reports
// that as a failure instead of reading through it.
const QMenu* submenu(TMDIChild* w, const char* name) {
    QAction* a = w->MenuItem(name);
    return a ? a->menu() : nullptr;
}

TEST_F(OtherMenus, MenusHoldEveryItemInTheirOrderWithNamesSeparatorsAndChecks) {
    expectLayout(w->K2, {{"ペンスタイル", "K24Set", false}, {"ペン太さ", "K29Set", false}, {"ペン色", "K21", false},
                         {"-", "", false}, {"塗りﾊﾟﾀｰﾝ", "K22", false}, {"塗り色", "K23", false},
                         {"背景色", "K11", false}, {"-", "", false}, {"八ッチング", "K35", true},
                         {"塗りつぶし", "K36", true}, {"オプション", "K37", false}});
    expectLayout(submenu(w, "K24Set"), {{"実線", "K24", false}, {"破線", "K25", false}, {"点線", "K26", false},
                                        {"一点鎖線", "K27", false}, {"二点鎖線", "K28", false}});
    expectLayout(submenu(w, "K29Set"), {{"線幅１", "K29", false}, {"線幅２", "K30", false}, {"線幅３", "K31", false},
                                        {"線幅４", "K32", false}, {"線幅５", "K33", false}});
    expectLayout(w->OtherMenu,
                 {{"ｽﾅｯﾌﾟ", "N9", false}, {"-", "", false}, {"ﾎﾟﾘｺﾞﾝ解除", "K34", false},
                  {"グループ", "K58Set", false}, {"3D平面入力", "N3D2", true},
                  {"３Ｄ画面を２次元に変換", "K120", false}, {"3Dデータ削除", "K3D2", false},
                  {"JWC2.5Dデータを3Dデータに変換", "KJWC25D3D1", false}, {"3D回転中心の変更", "K169Set", false},
                  {"表作成", "N37", false}, {"-", "", false}, {"グリッド", "K96", true},
                  {"ｱｲｿﾒｸﾞﾘｯﾄﾞ", "IsoGrid", false}, {"十字カーソル", "K101", true}, {"-", "", false},
                  {"Layer", "Layer2", false}, {"-", "", false}, {"全体表示", "K106", true},
                  {"環境設定", "K122", false}, {"-", "", false}, {"原点と全体表示の変更", "K104", false},
                  {"-", "", false}, {"線整理", "K150", false}, {"線数表示", "K151", false}, {"-", "", false},
                  {"Drawコマンド切り替え", "K152Set", false}});
    expectLayout(submenu(w, "N9"), {{"直角", "K50", true}, {"端点", "K52", true}, {"交点", "K53", true},
                                    {"中点", "K54", true}, {"垂線", "K55", true}, {"線上", "K56", true},
                                    {"接点", "K57", true}, {"グリッド", "K95", true}, {"-", "", false},
                                    {"直交オプション", "K110", false}});
    expectLayout(submenu(w, "K58Set"), {{"ｸﾞﾙｰﾌﾟ化", "K58", false}, {"ｸﾞﾙｰﾌﾟ解除", "K59", false}});
    expectLayout(submenu(w, "K169Set"), {{"用紙左上", "K169", false}, {"用紙左下", "K171", false},
                                         {"用紙中心", "K173", false}, {"用紙右上", "K170", false},
                                         {"用紙右下", "K172", false}, {"マウス", "K174", false}});
    expectLayout(submenu(w, "K152Set"), {{"建築", "K153", true}, {"電設", "K154", true}, {"機械", "Kikai", false},
                                         {"土木", "Doboku", false}, {"論理回路", "Ronri", false}});
    std::vector<Entry> macro;
    // Captions and names count from 1 to 10, so index 0 of the window's Macro array is the entry
    // Macro1.
    for (int k = 1; k <= 10; ++k) macro.push_back({std::to_string(k), "Macro" + std::to_string(k), false});
    macro.push_back({"-", "", false});
    macro.push_back({"マクロの記録", "K176", false});
    // FormShow hides the numbered items that name no file; their layout stays.
    expectLayout(w->MacroMenu, macro);
    expectLayout(w->PopupMenu3, {{"３Ｄ平面入力", "K105", true}});
    EXPECT_TRUE(w->PopupMenu4->actions().isEmpty());

    // K120 starts out disabled; the test that triggers it has to enable it first.
    EXPECT_FALSE(w->MenuItem("K120")->isEnabled());
    for (const char* n : {"Kikai", "Doboku", "Ronri"}) EXPECT_FALSE(w->MenuItem(n)->isEnabled()) << n;
    // The snap items share one group number, while their separator carries none and is skipped.
    for (QAction* a : submenu(w, "N9")->actions())
        if (!a->isSeparator()) EXPECT_EQ(a->property("GroupIndex").toInt(), 71) << a->text().toStdString();
}

// One row per item that chooses a tool or writes a setting: the state each
// item leaves from the same start. -1 in an expectation: unchanged.
struct ToolRow {
    const char* item;
    // The -1 rule holds for prev and ip here. tm and ec are compared as they stand, so a row has
    // to give their real values.
    int32_t tm, prev, ec, ip;
    int busy, first, typed, switched, displayStale, warning;
    const char* prompt;   // nullptr: the status text stays
    int lineSelect;
    bool selectionPanel;
};

// Five different numbers, so a value saved into the wrong variable or left standing shows up as a
// mismatch.
constexpr int32_t kStartTM = 7, kStartPrev = 3, kStartEC = 9, kStartEC2 = 4, kStartIP = 2;

// Reading K34: ToolMode becomes 20, PrevToolMode takes the starting 7, EditCommand is 36 and
// InputPhase 1. Busy, typed and warning drop to 0, FirstPointTaken stays 1, ToolSwitched rises to
// 1, and the panel is shown with line selection off.
const ToolRow kToolRows[] = {
    // item      TM  prev EC  IP  busy first typed sw  disp warn
    {"K35", 42, -1, 0, -1, -1, -1, -1, -1, 1, -1, nullptr, -1, false},
    {"K36", 5, kStartTM, 0, -1, -1, -1, -1, -1, 1, -1, nullptr, -1, false},
    {"K34", 20, kStartTM, 36, 1, 0, -1, 0, 1, -1, 0, "ﾎﾟﾘｺﾞﾝ解除する要素を選択してください。", 0, true},
    {"K58", 20, kStartTM, 34, 1, 0, -1, 0, 1, -1, -1, "グループ化する要素を選択してください。", 0, true},
    {"K59", 20, kStartTM, 35, 1, 0, -1, 0, 1, -1, -1, "グループ解除する要素を選択してください。", 0, false},
    {"KJWC25D3D1", 20, kStartTM, 57, 1, 0, -1, 0, 1, -1, -1, "3Dに変換する要素を選択してください。", 0, false},
    {"K150", 20, kStartTM, 43, 1, 0, -1, 0, 1, -1, 0, "線整理する要素を選択してください。", -1, true},
    {"K104", 52, -1, 0, -1, 1, 1, -1, -1, -1, -1, nullptr, -1, false},
};

// Adds a table row to the menu fixture, so each row runs as its own test with a new SetUp and
// TearDown.
class ToolRows : public OtherMenus, public ::testing::WithParamInterface<ToolRow> {};

TEST_P(ToolRows, ItemWritesItsToolStateFlagsAndPrompt) {
    const ToolRow& r = GetParam();
    ToolMode = kStartTM;
    PrevToolMode = kStartPrev;
    EditCommand = kStartEC;
    EditCommand2 = kStartEC2;
    InputPhase = kStartIP;
    // Flags that items clear start at 1 and those they set start at 0, which makes either change
    // visible.
    ToolBusyFlag = FirstPointTaken = TypedPointPending = StatusWarning = 1;
    ToolSwitched = ToolDisplayStale = FlyoutChosen = 0;
    // Set for K104, the one row that is checked for taking the preview away.
    PreviewDrawn = 1;
    LineSelectMode = 1;
    // Hidden up front, so a panel seen at the end was shown by the item.
    w->DrugPL->hide();
    SetStatusText("before");

    click(r.item);

    // Turns the table's -1 into the starting value: want(-1, 3) gives 3, want(7, 3) gives 7.
    auto want = [](int expected, int start) { return expected == -1 ? start : expected; };
    EXPECT_EQ(ToolMode, r.tm);
    EXPECT_EQ(PrevToolMode, want(r.prev, kStartPrev));
    EXPECT_EQ(EditCommand, r.ec);
    // None of the rows writes the second command, so it has no column in the table.
    EXPECT_EQ(EditCommand2, kStartEC2);
    EXPECT_EQ(InputPhase, want(r.ip, kStartIP));
    EXPECT_EQ(ToolBusyFlag, want(r.busy, 1));
    EXPECT_EQ(FirstPointTaken, want(r.first, 1));
    EXPECT_EQ(TypedPointPending, want(r.typed, 1));
    EXPECT_EQ(ToolSwitched, want(r.switched, 0));
    EXPECT_EQ(ToolDisplayStale, want(r.displayStale, 0));
    EXPECT_EQ(FlyoutChosen, 0);
    EXPECT_EQ(StatusWarning, want(r.warning, 1));
    EXPECT_EQ(statusText(), r.prompt ? r.prompt : "before");
    EXPECT_EQ(LineSelectMode, want(r.lineSelect, 1));
    // isVisibleTo asks whether the panel would show if w were shown, which leaves the window's own
    // visibility out of the result.
    EXPECT_EQ(w->DrugPL->isVisibleTo(w), r.selectionPanel);
    if (std::string(r.item) == "K104") EXPECT_EQ(PreviewDrawn, 0);
}

// Test names must be unique and made of letters, digits and underscores. The item names meet that,
// and a failing row can be run by its item.
INSTANTIATE_TEST_SUITE_P(Items, ToolRows, ::testing::ValuesIn(kToolRows),
                         [](const auto& info) { return std::string(info.param.item); });

TEST_F(OtherMenus, PenStyleAndWidthItemsSetTheirValueOnly) {
    const std::pair<const char*, int> styles[] = {{"K24", 0}, {"K25", 1}, {"K26", 2}, {"K27", 3}, {"K28", 4}};
    const std::pair<const char*, int> widths[] = {{"K29", 1}, {"K30", 2}, {"K31", 3}, {"K32", 4}, {"K33", 5}};
    ToolMode = kStartTM;
    for (auto [item, value] : styles) {
        // 9 is outside both value lists and is written before each click, so a value left by the
        // previous item cannot pass for this one.
        LineStyle = 9;
        click(item);
        EXPECT_EQ(LineStyle, value) << item;
    }
    for (auto [item, value] : widths) {
        PenWidth = 9;
        click(item);
        EXPECT_EQ(PenWidth, value) << item;
    }
    // Choosing a pen style or width must not end the tool in use.
    EXPECT_EQ(ToolMode, kStartTM);
}

TEST_F(OtherMenus, FillItemWarnsWithoutBrushAndSwitchesBackOnSecondClick) {
    ToolMode = kStartTM;
    PrevToolMode = kStartPrev;
    BrushPattern = 1;
    StatusWarning = 0;
    // The click itself turns on the check of this checkable item, so the refusal also has to take
    // the check back, as seen below.
    click("K36");
    EXPECT_EQ(ToolMode, kStartTM);
    EXPECT_EQ(PrevToolMode, kStartPrev);
    EXPECT_EQ(StatusWarning, 1);
    EXPECT_EQ(statusText(), "先にブラシの設定をしてください。");
    EXPECT_FALSE(checked("K36"));

    BrushPattern = 0;
    // Checked by hand to show that starting the fill switches the hatching item off.
    w->MenuItem("K35")->setChecked(true);
    click("K36");
    EXPECT_EQ(ToolMode, 5);
    EXPECT_TRUE(checked("K36"));
    EXPECT_FALSE(checked("K35"));
    // The second click ends the fill and goes back to the tool that was active before the first,
    // here 7.
    click("K36");
    EXPECT_EQ(ToolMode, kStartTM);
    EXPECT_FALSE(checked("K36"));
}

TEST_F(OtherMenus, OptionOpensTheDialogOfTheActiveToolOnce) {
    // The option item decides by ToolMode alone: 5 opens the paint form and 42 the hatch form, the
    // same values K36 and K35 leave. Another mode gets the message.
    ToolMode = 5;
    click("K37");
    ASSERT_NE(PaintDlg, nullptr);
    EXPECT_EQ(PaintDlgOpen, 1);
    EXPECT_EQ(PaintDlg->windowTitle().toStdString(), "Paint 設定");
    EXPECT_TRUE(PaintDlg->isVisible());

    // Open already: only the warning.
    StatusWarning = 0;
    // Kept to show that the second click did not replace the open form.
    TPaintDlg* first = PaintDlg;
    click("K37");
    EXPECT_EQ(PaintDlg, first);
    EXPECT_EQ(StatusWarning, 1);
    EXPECT_EQ(statusText(), "八ッチングか塗りつぶしを選択してください。");

    PaintDlg->close();
    EXPECT_EQ(PaintDlgOpen, 0);

    ToolMode = 42;
    click("K37");
    ASSERT_NE(HatchDlg, nullptr);
    EXPECT_EQ(HatchDlg->windowTitle().toStdString(), "Hatch");
    EXPECT_EQ(HatchDlgOpen, 1);

    ToolMode = 1;
    // The same message was already shown above, so the text is cleared to make sure this click
    // writes it again.
    SetStatusText("");
    click("K37");
    EXPECT_EQ(statusText(), "八ッチングか塗りつぶしを選択してください。");
}

TEST_F(OtherMenus, ColourItemsPlaceAndShowThePalettes) {
    // An unusual background colour, so that a palette showing it must have taken it from
    // BackColour.
    BackColour = 0x123456;
    struct Row {
        const char* item;
        int slot, width, top, left;
    };
    // The fields run width, top, left, while QPoint takes left first. K21 therefore opens 140 to
    // the right of the main form's corner and 68 below it.
    for (const Row& r : {Row{"K21", 1, 162, 68, 140}, Row{"K23", 2, 162, 68, 140}, Row{"K11", 4, 85, 88, 160}}) {
        ColorSlotEdited = 0;
        click(r.item);
        EXPECT_EQ(ColorSlotEdited, r.slot) << r.item;
        EXPECT_EQ(C_PaletDlg->width(), r.width) << r.item;
        EXPECT_EQ(C_PaletDlg->pos(), MainForm->pos() + QPoint(r.left, r.top)) << r.item;
        EXPECT_EQ(TMDIChild::ColorOf(C_PaletDlg), 0x123456u) << r.item;
        EXPECT_TRUE(C_PaletDlg->isVisible());
    }
    // The fill pattern has a form of its own and edits no colour slot, so it stays out of the
    // table.
    click("K22");
    EXPECT_EQ(paturnDlg->pos(), MainForm->pos() + QPoint(120, 68));
    EXPECT_TRUE(paturnDlg->isVisible());
}

// Each snap item: its switch, its check and its palette button's down state
// agree after every click, and the button's own click never runs.
TEST_F(OtherMenus, SnapItemsSwitchCheckAndPaletteButton) {
    struct Row {
        const char* item;
        // Points at the global switch itself, so it can be read again after each click.
        uint8_t* snapSwitch;
        TSpeedButton* button;
    };
    const Row rows[] = {{"K50", &SnapOrtho, ToolDlg1->ChokkakuBtn},        {"K52", &SnapEndpoint, ToolDlg1->TantenBtn},
                        {"K53", &SnapIntersection, ToolDlg1->KotenBtn},    {"K54", &SnapMidpoint, ToolDlg1->ChutenBtn},
                        {"K55", &SnapPerpendicular, ToolDlg1->SuisenBtn}, {"K56", &SnapOnLine, ToolDlg1->SenjoBtn},
                        {"K57", &SnapTangentMenu, ToolDlg1->SettenBtn},    {"K95", &SnapGrid, ToolDlg1->GridBtn}};
    for (const Row& r : rows) {
        int clicks = 0;
        // Counts the button's own click signal. Setting the button down from the menu must not
        // emit it, or the button's handler would run on top of the menu's.
        auto counter = QObject::connect(r.button, &TSpeedButton::Click, [&clicks] { ++clicks; });
        click(r.item);
        EXPECT_EQ(*r.snapSwitch, 1) << r.item;
        EXPECT_TRUE(checked(r.item)) << r.item;
        EXPECT_TRUE(r.button->Down()) << r.item;
        click(r.item);
        EXPECT_EQ(*r.snapSwitch, 0) << r.item;
        EXPECT_FALSE(checked(r.item)) << r.item;
        EXPECT_FALSE(r.button->Down()) << r.item;
        EXPECT_EQ(clicks, 0) << r.item;
        // The lambda refers to the local counter of this pass, so the connection has to end before
        // that variable goes out of scope.
        QObject::disconnect(counter);
    }
}

// 直角 and グリッド toggle their switch; the others take the item's new check.
TEST_F(OtherMenus, SnapSwitchOutOfStepWithItsCheck) {
    // Triggering K50 turns its check on, but the handler flips the switch from 1 to 0 and then
    // makes the check follow it.
    SnapOrtho = 1;
    click("K50");   // unchecked item, switch on: the switch toggles off
    EXPECT_EQ(SnapOrtho, 0);
    EXPECT_FALSE(checked("K50"));
    // K52 goes the other way: the trigger turns the check on and the switch copies it, so a switch
    // that was already 1 stays 1.
    SnapEndpoint = 1;
    click("K52");   // unchecked item: the new check is on
    EXPECT_EQ(SnapEndpoint, 1);
    EXPECT_TRUE(checked("K52"));
}

TEST_F(OtherMenus, OrthoSnapOptionOpensOnlyWhenNotOpen) {
    click("K110");
    ASSERT_NE(ChokkosnapDlg, nullptr);
    EXPECT_EQ(ChokkosnapDlg->windowTitle().toStdString(), "直交ｽﾅｯﾌﾟ");
    EXPECT_EQ(ChokkosnapDlgOpen, 1);
    // hide leaves the open flag set, unlike close, so the next click still takes the form for open
    // and does not show it.
    ChokkosnapDlg->hide();
    click("K110");
    EXPECT_FALSE(ChokkosnapDlg->isVisible());   // open already: left alone
}

TEST_F(OtherMenus, PlaneInputItemsShareOneCheckAndTheThreeDView) {
    // The 3D view must exist before the first click, since its visibility and title are read
    // below.
    ASSERT_NE(D3VIEW, nullptr);
    click("N3D2");
    EXPECT_TRUE(checked("N3D2"));
    EXPECT_TRUE(checked("K105"));
    EXPECT_EQ(PlaneInput3D, 1);
    EXPECT_TRUE(w->Edit3->isEnabled());
    EXPECT_EQ(TMDIChild::FontColorOf(w->Label8), clBlack);
    EXPECT_TRUE(D3VIEW->isVisible());
    EXPECT_EQ(D3VIEW->windowTitle().toStdString(), "3D表示");

    // Switching off through the other item shows that both entries act on the same state.
    click("K105");
    EXPECT_FALSE(checked("N3D2"));
    EXPECT_FALSE(checked("K105"));
    EXPECT_FALSE(w->Edit3->isEnabled());
    EXPECT_EQ(TMDIChild::FontColorOf(w->Label8), clGray);
    EXPECT_FALSE(D3VIEW->isVisible());
    EXPECT_EQ(PlaneInput3D, 0);   // the view's close ends plane input
}

TEST_F(OtherMenus, ThreeDDataDeleteFlattensLinesChainsPointsAndFiguresOnly) {
    // The step of the current operation makes the records live; the one given step + 1 lies beyond
    // it and counts as undone.
    const int32_t step = BeginDrawingOperation();
    std::vector<std::pair<TDrawEntity*, bool>> cases;
    // The flag says whether the kind loses its heights. Each record starts at 300 and 500, and
    // either both values become 0 or both stay.
    for (uint8_t kind : {1, 2, 6, 31, 32}) cases.push_back({entity(kind, step), true});
    for (uint8_t kind : {4, 5, 8, 3, 33}) cases.push_back({entity(kind, step), false});   // texts, arcs, dimensions ...
    cases.push_back({entity(1, step + 1), false});                                         // undone: not live
    // Adding records may mark the drawing as changed, so the mark is cleared right before the
    // click.
    DrawingModified[d] = 0;

    click("K3D2");
    for (auto [e, flattened] : cases) {
        EXPECT_EQ(e->Z1, flattened ? 0.0f : 300.0f) << int(e->Kind) << " step " << e->Step;
        EXPECT_EQ(e->Z2, flattened ? 0.0f : 500.0f) << int(e->Kind) << " step " << e->Step;
    }
    EXPECT_EQ(DrawingModified[d], 1);
}

// One undo step: undo gives the drawing back as the dump had it, heights and
// all, and leaves the line drawn before; redo flattens it again. Nothing to
// flatten is no step.
TEST_F(OtherMenus, ThreeDDataDeleteIsOneUndoStep) {
    // Comparing whole dumps covers each field the dump writes, so a change outside the heights
    // would be noticed too.
    auto dump = [&] {
        std::ostringstream s;
        DumpSlot(d, s);
        return s.str();
    };
    // Of some extent on the plan, so that no draw takes them for shapes of no size.
    auto spread = [](TDrawEntity* e) {
        e->X2 = e->Y2 = 1000;
        return e;
    };
    spread(entity(ekLine, BeginDrawingOperation()));
    TDrawEntity* flat = spread(entity(ekLine, BeginDrawingOperation()));
    // Already level, so it has nothing to flatten while the sloping line beside it does.
    flat->Z1 = flat->Z2 = 0;
    spread(entity(ekCircle, BeginDrawingOperation()));
    // Uses the current step instead of beginning a new one, so the text belongs to the circle's
    // operation and goes with it on undo.
    entity(ekText, DrawingStep[d]);
    const std::string before = dump();
    const int32_t step = DrawingStep[d];

    click("K3D2");
    const std::string flattened = dump();
    EXPECT_NE(flattened, before);
    // Flattening takes exactly one step, however many records it changes.
    EXPECT_EQ(DrawingStep[d], step + 1);
    w->UndoGo();
    EXPECT_EQ(dump(), before);
    w->SpeedButton2Click();
    EXPECT_EQ(dump(), flattened);
    w->UndoGo();
    EXPECT_EQ(dump(), before);

    w->UndoGo();   // the circle's step
    // Levels each line by hand, without an operation, so the next click finds nothing to do.
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (e.Kind == ekLine) e.Z1 = e.Z2 = 0;
    const std::string level = dump();
    const int32_t redo = RedoCount;
    click("K3D2");
    EXPECT_EQ(dump(), level);
    // One below the recorded step because the circle's operation is still undone; the idle click
    // neither moved the step nor used up the redo.
    EXPECT_EQ(DrawingStep[d], step - 1);
    EXPECT_EQ(RedoCount, redo);
}

TEST_F(OtherMenus, FormsAreCreatedOnceWithTheirOpenFlagsAndCaptions) {
    click("Layer2");
    ASSERT_NE(LayerDlg, nullptr);
    // Remembered to compare with the pointer after the second click, which has to find the form
    // instead of building another.
    TLayerDlg* layer = LayerDlg;
    EXPECT_EQ(LayerDlgOpen, 1);
    EXPECT_EQ(layer->windowTitle().toStdString(), "Layer");
    EXPECT_EQ(statusText(), "各画面内右クリック：ロック切り替え");
    click("Layer2");
    EXPECT_EQ(LayerDlg, layer);
    layer->close();
    EXPECT_EQ(LayerDlgOpen, 0);

    // Set to 1 to show that opening the table puts it back to 0.
    GridSimMode = 1;
    click("N37");
    ASSERT_NE(QelGrid, nullptr);
    EXPECT_EQ(GridWindowOpen, 1);
    EXPECT_EQ(GridSimMode, 0);
    EXPECT_TRUE(QelGrid->isVisible());

    // Set to another value so that the item has to point it back at this window's drawing before
    // its form opens.
    CurrentDrawing = 0;
    click("K122");
    EXPECT_EQ(CurrentDrawing, d);
    ASSERT_NE(kankyodlg, nullptr);
    EXPECT_EQ(kankyodlg->windowTitle().toStdString(), "環境設定");
    EXPECT_EQ(KankyoDlgOpen, 1);

    // trigger does nothing on a disabled action, and this item is disabled in a new window.
    w->MenuItem("K120")->setEnabled(true);
    click("K120");
    TD3kakunin* first = D3kakunin;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle().toStdString(), "２次元変換確認");
    click("K120");
    EXPECT_NE(D3kakunin, first);   // a new one at every call
    D3kakunin->close();
    // The form goes away through posted events, so they are run before its pointer is looked at.
    processEvents();
    EXPECT_EQ(D3kakunin, nullptr);   // freed by its close
}

// The forms the menus keep: a close only hides the form and clears its flag;
// the next click shows the same form again.
TEST_F(OtherMenus, KeptFormsComeBackAfterTheirClose) {
    const struct {
        const char* item;
        int32_t toolMode;
        // A function instead of a pointer value, because the global is filled by the first click,
        // after this table was built.
        std::function<QDialog*()> form;
        uint8_t* flag;
    } kept[] = {{"K110", 20, [] { return ChokkosnapDlg; }, &ChokkosnapDlgOpen}};
    for (const auto& k : kept) {
        SCOPED_TRACE(k.item);
        ToolMode = k.toolMode;
        click(k.item);
        QDialog* made = k.form();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(*k.flag, 1);
        made->close();
        // Runs what the close may have posted, so a form that deletes itself would be caught by
        // the comparison below.
        processEvents();
        EXPECT_EQ(*k.flag, 0);
        // Asserted before made is used again, since the pointer is good only if the form was kept.
        ASSERT_EQ(k.form(), made);
        EXPECT_FALSE(made->isVisible());
        click(k.item);
        EXPECT_EQ(k.form(), made);
        EXPECT_EQ(*k.flag, 1);
        EXPECT_TRUE(made->isVisible());
    }
}

// The table window dies with its drawing window: its flag must not stay set.
TEST_F(OtherMenus, TableWindowClosingWithItsDrawingClearsItsFlag) {
    click("N37");
    ASSERT_EQ(GridWindowOpen, 1);
    // Closes the drawing window while the table is still open, instead of closing the table
    // itself.
    closeDrawing(w);
    processEvents();
    EXPECT_EQ(GridWindowOpen, 0);
    EXPECT_EQ(QelGrid, nullptr);
}

TEST_F(OtherMenus, GridAndCrosshairFollowTheirChecks) {
    ShowGrid = 0;
    // The check has to agree with ShowGrid at the start, because the click flips the check and the
    // switch is then expected to match it.
    w->K96->setChecked(false);
    // Zeroed so that the 1 below shows the click asked for the cached picture to be redrawn.
    CacheBitmapStale = 0;
    click("K96");
    EXPECT_EQ(ShowGrid, 1);
    EXPECT_TRUE(checked("K96"));
    EXPECT_EQ(CacheBitmapStale, 1);
    click("K96");
    EXPECT_EQ(ShowGrid, 0);

    w->K101->setChecked(false);
    // The chosen crosshair, its active state and the off-screen mark are separate variables; all
    // start at 0 and rise together on the first click.
    Jujicursor = JujicursorActive = CrosshairOffScreen = 0;
    click("K101");
    EXPECT_EQ(Jujicursor, 1);
    EXPECT_EQ(JujicursorActive, 1);
    EXPECT_EQ(CrosshairOffScreen, 1);
    EXPECT_TRUE(checked("K101"));
    click("K101");
    EXPECT_EQ(Jujicursor, 0);
    EXPECT_EQ(JujicursorActive, 0);
    EXPECT_FALSE(checked("K101"));
}

TEST_F(OtherMenus, CommandSetSwitchMovesTheChecksAndPaletteButtons) {
    struct Row {
        bool kentikuChecked;
        const char* item;
        int32_t commandSet;
        bool kentikuAfter;
    };
    const Row rows[] = {
        {false, "K153", 0, true},    // 建築 chosen
        {true, "K154", 1, false},    // 電設 chosen
        {true, "K153", 0, false},    // 建築 while checked: the electrical set shows, the value stays 0
        {false, "K154", 1, true},    // and the same the other way
    };
    for (const Row& r : rows) {
        w->K153->setChecked(r.kentikuChecked);
        w->K154->setChecked(!r.kentikuChecked);
        // 7 is neither set's number, so rows expecting 0 prove that the value was written.
        DrawCommandSet = 7;
        click(r.item);
        EXPECT_EQ(DrawCommandSet, r.commandSet) << r.item;
        EXPECT_EQ(w->K153->isChecked(), r.kentikuAfter) << r.item;
        EXPECT_EQ(w->K154->isChecked(), !r.kentikuAfter) << r.item;
        // The two palette buttons trade places: the one for the shown set sits at 1 and the other
        // at 64.
        EXPECT_EQ(ToolDlg2->KentikuBtn->Left(), r.kentikuAfter ? 1 : 64) << r.item;
        EXPECT_EQ(ToolDlg2->DensetuBtn->Left(), r.kentikuAfter ? 64 : 1) << r.item;
    }
}

TEST_F(OtherMenus, RightClickOnALayerBoxShowsNoMenu) {
    for (QLineEdit* box : {w->Edit6, w->Edit7}) {
        // A line edit normally opens its own editing menu on this event, so the test looks for a
        // popup of any sort as well as for PopupMenu4.
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(box, &e);
        processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_FALSE(w->PopupMenu4->isVisible());
    }
}

TEST_F(OtherMenus, MacroRecordingWritesTheMemoAndSavesAnMcrFile) {
    const std::string dir = MakePrivateTempDir();
    ASSERT_FALSE(dir.empty());
    click("K176");
    EXPECT_EQ(MacroRecording, 1);
    EXPECT_EQ(w->MenuItem("K176")->text().toStdString(), "マクロの記録終了");
    // Starting a recording puts two opening lines in the memo; recorded commands are added below
    // them.
    EXPECT_EQ(w->MacroMemo->toPlainText().toStdString(), "Qelvra Macro\nDRAW(");
    EXPECT_FALSE(w->MacroMemo->isHidden());
    w->MacroMemo->append(QStringLiteral("LINE(0,0,10,10)"));   // a recorded command

    ClearShownDialogs();
    // The answer has no extension, and the file read back below shows that .mcr was added to it.
    ScriptedAnswers::pushText(dir + "/壁");
    click("K176");
    EXPECT_EQ(MacroRecording, 0);
    EXPECT_EQ(w->MenuItem("K176")->text().toStdString(), "マクロの記録");
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(dir + "/壁.mcr", bytes));
    // Stopping adds the closing bracket and the end line. The file has CR LF line ends and is
    // decoded from Shift-JIS before comparing.
    EXPECT_EQ(SjisToUtf8(bytes), "Qelvra Macro\r\nDRAW(\r\nLINE(0,0,10,10)\r\n)\r\nEND MACRO\r\n");
    ASSERT_FALSE(ShownDialogs().empty());
    EXPECT_EQ(ShownDialogs().back().kind, DialogKind::SaveFile);
    EXPECT_EQ(ShownDialogs().back().text, "Qelvra Macro File(*.mcr)|*.mcr");
    EXPECT_EQ(w->Macro[0]->text().toStdString(), "壁.mcr");
    EXPECT_TRUE(w->MacroMemo->isHidden());

    // Nothing drawn: the four lines of an empty macro. The same name again
    // asks before replacing and takes the next free entry.
    click("K176");
    // The answers are used in the order they are queued: first the file name, then the yes to the
    // replace question. A name that already ends in .mcr is not extended again.
    ScriptedAnswers::pushText(dir + "/壁.mcr");
    ScriptedAnswers::push(mrYes);
    click("K176");
    ASSERT_TRUE(ReadFileBytes(dir + "/壁.mcr", bytes));
    EXPECT_EQ(bytes, "Qelvra Macro\r\nDRAW(\r\n)\r\nEND MACRO\r\n");
    // Entry 1 already shows this name, yet the recording takes entry 2: a free entry is looked
    // for, not a matching one.
    EXPECT_EQ(w->Macro[1]->text().toStdString(), "壁.mcr");
    EXPECT_TRUE(w->Macro[1]->isVisible());

    // A cancelled save writes nothing, adds no entry and hides the memo with the text kept.
    click("K176");
    ScriptedAnswers::push(mrCancel);
    click("K176");
    // An unused entry has its own number as caption, so index 2 still reads 3.
    EXPECT_EQ(w->Macro[2]->text().toStdString(), "3");
    EXPECT_TRUE(w->MacroMemo->isHidden());
    // The closing lines are in the memo although nothing was saved, so they are added whether or
    // not a file gets written.
    EXPECT_EQ(w->MacroMemo->toPlainText().toStdString(), "Qelvra Macro\nDRAW(\n)\nEND MACRO\nend of file");
    std::filesystem::remove_all(dir);
}

// Only entries 1 to 5 take a recording; a failed save says so, keeps the memo
// shown and the menu as it was.
TEST_F(OtherMenus, ASavedRecordingTakesAFreeEntryOfTheFirstFive) {
    const std::string dir = MakePrivateTempDir();
    ASSERT_FALSE(dir.empty());
    // A caption that is not the entry's number marks it as taken, so this leaves none of the first
    // five free.
    for (int k = 0; k < 5; ++k) w->Macro[k]->setText(QString("m%1.mcr").arg(k));
    click("K176");
    ScriptedAnswers::pushText(dir + "/full.mcr");
    click("K176");
    // With no entry free the file is still written; it just gets no place in the menu.
    EXPECT_TRUE(std::filesystem::exists(dir + "/full.mcr"));
    for (int k = 5; k < 10; ++k) EXPECT_EQ(w->Macro[k]->text(), QString::number(k + 1)) << k;

    // Giving entry 4 its number back frees it, so the unchanged caption later comes from the
    // failed save and not from a full menu.
    w->Macro[3]->setText(QStringLiteral("4"));
    click("K176");
    ClearShownDialogs();
    const std::string unwritable = dir + "/no such folder/x.mcr";
    // Two answers are needed here: the path for the save dialog, then the OK for the error message
    // that follows it.
    ScriptedAnswers::pushText(unwritable);
    ScriptedAnswers::push(mrOk);
    click("K176");
    ASSERT_EQ(ShownDialogs().size(), 2u);
    EXPECT_EQ(ShownDialogs()[1].text, unwritable + "\n保存できません。\nフォルダが見つかりません。");
    EXPECT_EQ(w->Macro[3]->text().toStdString(), "4");
    EXPECT_FALSE(w->MacroMemo->isHidden());
    // The recording ends even if its file could not be written.
    EXPECT_EQ(MacroRecording, 0);
    std::filesystem::remove_all(dir);
}

// One flag for the program: a recording started in one window is stopped and
// saved from another, and both windows offer a new recording again.
TEST_F(OtherMenus, RecordingStartedInOneWindowStopsInAnother) {
    const std::string dir = MakePrivateTempDir();
    ASSERT_FALSE(dir.empty());
    click("K176");
    TMDIChild* second = makeDrawing();
    ASSERT_NE(second, nullptr);
    // Each window has its own memo. This text stands for what was recorded in the second one and
    // replaces whatever it held.
    second->MacroMemo->setPlainText(QStringLiteral("3:DOT(1.00,2.00)"));
    ScriptedAnswers::pushText(dir + "/two.mcr");
    second->MenuItem("K176")->trigger();
    EXPECT_EQ(MacroRecording, 0);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(dir + "/two.mcr", bytes));
    // The stop saves the memo of the window it was clicked in. The opening lines are absent
    // because the text above has none, while the closing lines are still added.
    EXPECT_EQ(bytes, "3:DOT(1.00,2.00)\r\n)\r\nEND MACRO\r\n");
    EXPECT_EQ(w->MenuItem("K176")->text().toStdString(), "マクロの記録");
    EXPECT_EQ(second->Macro[0]->text().toStdString(), "two.mcr");
    // The saved file is entered in the menu of the window that saved it, so the first window's
    // entry keeps its number.
    EXPECT_EQ(w->Macro[0]->text().toStdString(), "1");
    std::filesystem::remove_all(dir);
}

// A right press on the memo runs its statements as edited; other buttons leave it to editing.
TEST_F(OtherMenus, ARightPressOnTheMemoRunsItsStatements) {
    w->MacroMemo->setPlainText(QStringLiteral("Qelvra Macro\nDRAW(\n:LINE(0,0,0,100,100,0,0);\n)\nEND MACRO"));
    w->MacroMemo->show();
    // Counts the records of this drawing by walking the range, so one statement run from the memo
    // shows as one more.
    auto count = [this] {
        const auto all = EntitiesOf(DrawingEntities[d]);
        return std::distance(all.begin(), all.end());
    };
    const auto before = count();
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
        // Sent to the viewport, which is where a QTextEdit receives its mouse events.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), w->MacroMemo->viewport()->mapToGlobal(QPointF(5, 5)),
                          b, b, Qt::NoModifier);
        QApplication::sendEvent(w->MacroMemo->viewport(), &press);
        processEvents();
        // The comparison adds 0 for the left button and 1 for the right. Left goes first, so its
        // count is taken before the macro has drawn anything.
        EXPECT_EQ(count(), before + (b == Qt::RightButton)) << b;
    }
    // The mark for a run from the memo must be back at 0 afterwards, or a later run could be taken
    // for one.
    EXPECT_EQ(MacroRunFromMemo, 0);
}

// The Macro menu of a new window lists the program folder's macro files by
// name, the first ten of them, and hides the entries no file fills.
TEST_F(OtherMenus, TheMacroMenuListsTheMacroFilesOfTheProgramFolder) {
    TestProgramFolder folder;
    folder.Enter();
    // The folder is kept between the cases. The second adds eight files to a, b and c, which makes
    // eleven, so k.mcr falls outside the ten entries. In the first case the .txt and .MCRX names
    // are left out.
    const struct {
        std::vector<std::string> files;
        std::vector<std::string> shown;
    } cases[] = {
        {{"c.mcr", "a.mcr", "b.mcr", "notes.txt", "d.MCRX"}, {"a.mcr", "b.mcr", "c.mcr"}},
        {{"k.mcr", "j.mcr", "i.mcr", "h.mcr", "g.mcr", "f.mcr", "e.mcr", "d.mcr"},
         {"a.mcr", "b.mcr", "c.mcr", "d.mcr", "e.mcr", "f.mcr", "g.mcr", "h.mcr", "i.mcr", "j.mcr"}},
    };
    for (const auto& c : cases) {
        for (const std::string& f : c.files) folder.Write(f, "Qelvra Macro\r\nEND MACRO\r\n");
        // The main form's list is refilled by hand, since files written after it was built would
        // otherwise not be in it.
        mainForm()->FileListBox1->clear();
        for (const std::string& name : MacroFileNames()) mainForm()->FileListBox1->addItem(QString::fromStdString(name));
        // A new window for each case, because the menu takes its entries when the window is made.
        TMDIChild* window = makeDrawing();
        ASSERT_NE(window, nullptr);
        std::vector<std::string> shown;
        for (int k = 0; k < 10; ++k) {
            if (window->Macro[k]->isVisible()) shown.push_back(window->Macro[k]->text().toStdString());
            else EXPECT_EQ(window->Macro[k]->text(), QString::number(k + 1)) << k;
        }
        EXPECT_EQ(shown, c.shown);
        // The separator and the recording entry close the menu.
        QMenu* menu = nullptr;
        // The menu is found through the first entry: among the objects showing that action, the
        // first that is a QMenu is taken.
        for (QObject* o : window->Macro[0]->associatedObjects())
            if (!menu) menu = qobject_cast<QMenu*>(o);
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> items = menu->actions();
        ASSERT_GE(items.size(), 2);
        EXPECT_TRUE(items[items.size() - 2]->isSeparator());
        EXPECT_EQ(items.back()->text().toStdString(), "マクロの記録");
    }
}

TEST_F(OtherMenus, MacroItemsRunTheFileNamedByTheirCaption) {
    // Index 2 belongs to the item Macro3, and its caption alone decides which file is run.
    w->Macro[2]->setText(QStringLiteral("door.mcr"));
    MacroPath.clear();
    ClearShownDialogs();
    // Queued in advance for the message about the missing file, which the click brings up.
    ScriptedAnswers::push(mrOk);
    click("Macro3");
    EXPECT_EQ(MacroPath, ProgramFolder() + "/door.mcr");
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].text, MacroPath + "\nファイルが見付かりません");
}

TEST_F(OtherMenus, SelectionPanelFollowsLineSelectMode) {
    auto square = [this](const char* name) { return TMDIChild::ColorOf(w->DrugPL->findChild<QLabel*>(name)); };
    EXPECT_EQ(w->DrugPL->size(), QSize(61, 85));
    // Set before DrugPLEnter, which is expected to paint the panel in the current background
    // colour.
    BackColour = 0x00FFEE;
    LineSelectMode = 0;
    w->DrugPLEnter();
    EXPECT_EQ(TMDIChild::ColorOf(w->DrugPL), 0x00FFEEu);
    const QPoint image = w->image1->mapTo(w, QPoint(0, 0));
    // Measured from the lower right corner of the drawing area. With a panel of 61 by 85, the
    // offsets of 75 and 125 leave 14 free on the right and 40 below.
    EXPECT_EQ(w->DrugPL->pos(),
              QPoint(image.x() + w->image1->width() - 75, image.y() + w->image1->height() - 125));
    EXPECT_EQ(square("DrugHani"), clPurple);
    EXPECT_EQ(square("DrugKiritori"), clTeal);
    EXPECT_EQ(square("DrugHangai"), clOlive);
    EXPECT_EQ(square("DrugHannai"), clRed);
    EXPECT_EQ(TMDIChild::FontColorOf(w->LineBtn), clBlack);

    // One round goes through the button's click and the next through the handler itself; either
    // way the mode flips and the colours follow.
    w->LineBtn->click();
    EXPECT_EQ(LineSelectMode, 1);
    EXPECT_EQ(TMDIChild::FontColorOf(w->LineBtn), clRed);
    // Line selection greys the four squares, and leaving it gives them their colours back.
    for (const char* n : {"DrugHani", "DrugKiritori", "DrugHangai", "DrugHannai"}) EXPECT_EQ(square(n), clGray) << n;
    w->LineBtnClick();
    EXPECT_EQ(LineSelectMode, 0);
    EXPECT_EQ(square("DrugHannai"), clRed);
}

TEST_F(OtherMenus, DisplayCheckBoxesHideTextsAndAuxiliaryLines) {
    EXPECT_TRUE(w->CheckBox1->isChecked());
    EXPECT_TRUE(w->CheckBox2->isChecked());
    HideTexts = HideAuxLines = CacheBitmapStale = 0;
    // A checked box means shown, so the hide switch is the reverse of the check: unchecking gives
    // 1 and checking again gives 0.
    w->CheckBox1->click();
    EXPECT_EQ(HideTexts, 1);
    EXPECT_EQ(CacheBitmapStale, 1);
    w->CheckBox2->click();
    EXPECT_EQ(HideAuxLines, 1);
    w->CheckBox1->click();
    EXPECT_EQ(HideTexts, 0);
}

TEST_F(OtherMenus, DoubleClickEndsTheStepAndOlePressesWaitForTheTimer) {
    ToolBusyFlag = FirstPointTaken = 1;
    UserToolClosedByTool = 0;
    // Emitted directly on the image's signal, so no mouse event or position is involved.
    emit w->image1->dblClick();
    EXPECT_EQ(ToolBusyFlag, 0);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(UserToolClosedByTool, 1);

    struct Row {
        int32_t command;
        uint8_t move, stretch, del;
    };
    // A press raises the flag belonging to the current command: move for 4, stretch for 14, delete
    // for 12. Command 3 stands for one that raises none.
    for (const Row& r : {Row{4, 1, 0, 0}, Row{14, 0, 1, 0}, Row{12, 0, 0, 1}, Row{3, 0, 0, 0}}) {
        // Cleared on every pass, otherwise the flag of the previous command would still be up.
        OleMovePressed = OleStretchPressed = OleDeletePressed = 0;
        EditCommand = r.command;
        w->OleContainer1MouseDown();
        EXPECT_EQ(OleMovePressed, r.move) << r.command;
        EXPECT_EQ(OleStretchPressed, r.stretch) << r.command;
        EXPECT_EQ(OleDeletePressed, r.del) << r.command;
    }
    OleMovePressed = OleStretchPressed = OleDeletePressed = 0;
    // The container must take over the rectangle it is given, both place and size.
    w->OleContainer1ObjectMove(QRect(10, 20, 30, 40));
    EXPECT_EQ(w->OleContainer1->geometry(), QRect(10, 20, 30, 40));
}

}  // namespace
