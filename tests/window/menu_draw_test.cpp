// The Draw menu: every row's tool state, prompt and palette glyph, the
// dialogs it opens, the menu pictures and the text dialog's font list.
#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <cstring>
#include <functional>
#include <set>
#include "app/mainform.h"
#include "state/part_settings.h"
#include "dialogs/kabedlg.h"
#include "dialogs/kaidandlg.h"
#include "dialogs/partdlgs.h"
#include "dialogs/sugatadlg.h"
#include "dialogs/yanedlg.h"
#include "dialogs/sikakundlg.h"
#include "state/editstate.h"
#include "state/toolstate.h"
#include "palettes/btimagedlg.h"
#include "palettes/optiondlgs.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg2.h"
#include "support/app_fixture.h"
#include "tools/annotation/textdlg.h"
#include "view3d/nitieidlg.h"
#include "state/band.h"
#include "window/mdichild.h"
#include "state/requests.h"

namespace {

constexpr int32_t K = TMDIChild::Keep;   // the row leaves the value as it is
using Button = TSpeedButton* TToolDlg2::*;
using T2 = TToolDlg2;

// Start values every row is triggered from; a row that leaves a value alone
// must show it unchanged.
constexpr int32_t kToolMode = 99, kEditCommand = 77, kEditCommand2 = 66, kInputPhase = 9;

// Fixture for the Draw menu tests. The tool handlers write global state, so a test sets known
// globals, triggers menu actions by their item names and reads the globals, the status text, the
// ToolDlg2 glyphs and the dialog log back. The big table test does this once per row through
// startState(); the tests after it set just the globals they look at, to reach branches which the
// table's fixed start does not.
class DrawMenu : public DrawingWindowFixture {
protected:
    // Puts each checked global at a value that shows whether the row touched it. Flags that rows
    // clear start at 1, flags that rows set start at 0, and HalfSphere starts at 7 because its two
    // rows write 0 and 1. It must run before every row, since the rows share one window and would
    // otherwise see what the row before left behind.
    void startState() {
        ToolMode = kToolMode;
        PrevToolMode = 0;
        EditCommand = kEditCommand;
        EditCommand2 = kEditCommand2;
        InputPhase = kInputPhase;
        ToolBusyFlag = FirstPointTaken = TypedPointPending = StatusWarning = 1;
        ToolSwitched = ToolDisplayStale = FlyoutChosen = 0;
        DrawCancelPending = 0;
        TypedSizePending = DimLinePlaced = DimPointsSet = 1;
        HalfSphere = 7;
        TriangleAreaPick = 0;
        ToolStepCounter = 5;
        DimensionFlyoutOpen = ArchitectureFlyoutOpen = 1;
        DoorDims[0] = 0;
        SetStatusText("before");
        // Null glyphs make a copy visible: after the trigger, a group button with a picture can
        // only have got it from the row under test.
        for (Button b : groupButtons()) (ToolDlg2->*b)->SetGlyph(QImage());
    }
    // The group buttons whose face a row may replace with the glyph of the variant chosen from the
    // menu. They are pointers to members, so Row can name a button in a static table without
    // needing ToolDlg2 to exist when the table is built.
    static std::vector<Button> groupButtons() {
        return {&T2::LineBtn, &T2::SikakuBtn, &T2::EnBtn, &T2::EnkoBtn, &T2::JiyuBtn,
                &T2::PolyGBtn, &T2::SunpoBtn, &T2::KentikuBtn};
    }
    // The enabled check matters because Qt ignores trigger() on a disabled action, and the test
    // would then go on with nothing done. A failed ASSERT here leaves only this helper; the
    // calling test carries on with its own checks.
    void trigger(const char* name) {
        QAction* a = w->MenuItem(name);
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
};

// One menu item and all it is expected to do. tm, ec, ec2 and ip are the values expected in
// ToolMode, EditCommand, EditCommand2 and InputPhase, or K where the start value must survive.
struct Row {
    const char* name;
    int32_t tm, ec, ec2, ip;
    // p: PrevToolMode receives the old ToolMode. d, c and s: ToolDisplayStale, FlyoutChosen and
    // ToolSwitched become 1. b, f, t and w: ToolBusyFlag, FirstPointTaken, TypedPointPending and
    // StatusWarning become 0. A missing letter is checked too: that global must still hold its
    // start value, so leaving out a letter is a statement and not a gap.
    const char* flags;    // the protocol letters p d c b f t w s that took effect
    // An empty string is not the same as nullptr: it demands that the row blanks the status line.
    const char* prompt;   // nullptr: the status text is left
    // Set both or neither. The glyph is expected to go from the variant's button to the group
    // button, and "from" is only dereferenced when "to" matches a group button.
    Button from, to;      // palette glyph, nullptr when the row copies none
    // Checks for effects that few rows have. It runs after the common checks, while the row's
    // state is still in place, and a row without such effects can simply omit it.
    std::function<void()> extra = nullptr;
};

const char* const kStart = "始点を指示してください。(左クリック)";
const char* const kDim = "寸法基点をクリックしてください。(左クリック)";
const char* const kWall = "基準となる壁を選択してください。";
const char* const kOnCircle = "円周上の一点を指示してください。(左クリック)";
const char* const kPass = "通過点１をクリックしてください。";
// startState() sets both values to 1, so reading 0 proves that the dimension row cleared them.
auto dimReset = [] {
    EXPECT_EQ(DimLinePlaced, 0);
    EXPECT_EQ(DimPointsSet, 0);
};

const std::vector<Row>& drawRows() {
    // Built on the first call and shared afterwards. To read a row, take K7: ToolMode goes from 99
    // to 21, EditCommand from 77 to 0, EditCommand2 stays 66 and InputPhase goes from 9 to 1. With
    // "dts", ToolDisplayStale and ToolSwitched become 1 and TypedPointPending 0, while
    // PrevToolMode stays 0 and ToolBusyFlag stays 1. LineBtn ends up with the picture of LineBtn2.
    static const std::vector<Row> rows = {
        {"Line", 1, 0, K, 1, "pdbfts", kStart, nullptr, nullptr,
         [] { EXPECT_EQ(DrawCancelPending, 1); }},
        {"K7", 21, 0, K, 1, "dts", kStart, &T2::LineBtn2, &T2::LineBtn},
        {"N10", 13, 0, K, 1, "dts", "始点を指示してください（左クリック）", &T2::LineBtn3, &T2::LineBtn},
        {"K107", 20, 30, K, 1, "pdcts", "基準線を選んでください。", &T2::LineBtn4, &T2::LineBtn},
        {"K108", 20, 31, K, 1, "pdcts", "基準線を選んでください。", &T2::LineBtn5, &T2::LineBtn},
        {"K15", 3, 0, 0, 1, "pdbfts", "長方形の頂点を指示してください。(左クリック)", nullptr, nullptr,
         [] { EXPECT_TRUE(ToolDlg2->SikakuBtn->Down()); }},
        {"K16", 22, 0, K, 1, "dts", "長方形の中心を指示してください。(左クリック)", &T2::SikakuBtn2,
         &T2::SikakuBtn},
        {"K84", 15, 0, K, 1, "dts", "長方形底辺の始点を指示してください。(左クリック)", &T2::SikakuBtn3,
         &T2::SikakuBtn},
        {"K13", 7, 0, K, 1, "dts", "正方形の頂点を指示してください。(左クリック)", &T2::SikakuBtn4,
         &T2::SikakuBtn},
        {"K14", 12, 0, K, 1, "dts", "正方形の中心を指示してください。(左クリック)", &T2::SikakuBtn5,
         &T2::SikakuBtn},
        {"K85", 16, 0, K, 1, "dts", "正方形の底辺の始点を指示してください。(左クリック)", &T2::SikakuBtn6,
         &T2::SikakuBtn},
        {"K9", 9, 0, K, 1, "pdbfts", "円の中心を指示してください。(左クリック)", nullptr, nullptr},
        {"K8", 6, 0, K, 1, "dcts", kOnCircle, &T2::EnBtn2, &T2::EnBtn},
        {"K10", 28, 0, K, 1, "dcts", kOnCircle, &T2::EnBtn3, &T2::EnBtn},
        {"K129", 24, 0, K, 1, "dcts", "内接円の外接正方形の頂点を指示してください。(左クリック)",
         &T2::EnBtn4, &T2::EnBtn},
        {"Daen", 4, 0, K, 1, "dcts", "楕円の中心を指示してください。(左クリック)", &T2::EnBtn5,
         &T2::EnBtn},
        {"K51", 11, 0, K, 1, "dcts", "内接楕円の外接長方形の頂点を指示してください。(左クリック)",
         &T2::EnBtn7, &T2::EnBtn},
        {"K160", 62, 0, K, 1, "pdcbfts", "球の中心を指示してください。（左クリック）", &T2::EnBtn8,
         &T2::EnBtn, [] { EXPECT_EQ(HalfSphere, 0); }},
        {"K161", 62, 0, K, 1, "pdcbfts", "半球の中心を指示してください。（左クリック）", &T2::EnBtn9,
         &T2::EnBtn, [] { EXPECT_EQ(HalfSphere, 1); }},
        {"K130", 27, 0, K, 1, "pdbfts", "円弧の中心を指示してください。(左クリック)", nullptr, nullptr},
        {"K310", 41, 0, K, 1, "dcts", "円弧の一番目の端点を指示してください。", &T2::Enko2Btn,
         &T2::EnkoBtn},
        {"K131", 29, 0, K, 1, "dcts", "扇形の中心を指示してください。(左クリック)", &T2::Enko3Btn,
         &T2::EnkoBtn},
        {"K167", 61, 0, K, 1, "dcts", "楕円弧の中心を指示してください。(左クリック)", &T2::Enko4Btn,
         &T2::EnkoBtn},
        {"K17", 34, 0, K, 1, "pdbfts", kStart, nullptr, nullptr,
         [] { EXPECT_EQ(DoorDims[0], SectionOpeningDefault); }},
        {"K18", 35, 0, K, 1, "dcs", kStart, &T2::jiyubtn2, &T2::JiyuBtn},
        {"N7", 36, 0, K, 1, "dcs", "最初の制御点を指示してください。(左クリック)", &T2::JiyuBtn3,
         &T2::JiyuBtn},
        {"K45", 38, 0, K, 1, "dcfts", kPass, &T2::JiyuBtn4, &T2::JiyuBtn},
        {"K46", 37, 0, K, 1, "dcfts", kPass, &T2::JiyuBtn5, &T2::JiyuBtn},
        {"N8", 2, 0, K, 1, "dcts", kStart, &T2::JiyuBtn6, &T2::JiyuBtn},
        {"K88", 8, 0, K, 1, "pdbfts", "正三角形の中心を指示してください。(左クリック)", nullptr, nullptr},
        {"K89", 17, 0, K, 1, "dcts", "正五角形の中心を指示してください。(左クリック)", &T2::PolyGBtn2,
         &T2::PolyGBtn},
        {"K90", 18, 0, K, 1, "dcts", "星型の中心を指示してください。(左クリック)", &T2::PolyGBtn5,
         &T2::PolyGBtn},
        {"K91", 19, 0, K, 1, "dcts", "正六角形の中心を指示してください。(左クリック)", &T2::PolyGBtn3,
         &T2::PolyGBtn},
        {"N6", 25, 0, K, 1, "dcts", "最初の頂点を指示してください。(左クリック)", &T2::PolyGBtn6,
         &T2::PolyGBtn},
        {"K121", 32, 0, K, 1, "pdbfts", kDim, nullptr, nullptr, dimReset},
        {"K119", 33, 0, K, 1, "dbts", kDim, &T2::SunpoBtn2, &T2::SunpoBtn, dimReset},
        {"K123", 53, 0, K, 1, "dbts", kDim, &T2::SunpoBtn3, &T2::SunpoBtn, dimReset},
        {"K145", 58, 0, K, 1, "dbts", "円の線上をクリックしてください。", &T2::SunpoBtn8, &T2::SunpoBtn,
         dimReset},
        {"K146", 59, 0, K, 1, "dbts", "円または円弧の線上をクリックしてください。", &T2::SunpoBtn9,
         &T2::SunpoBtn, dimReset},
        {"K124", 13, 27, K, 1, "dts", "測定点を順次クリック(左)してください。", &T2::SunpoBtn4,
         &T2::SunpoBtn},
        {"K125", 25, 28, K, 1, "dts", "測定面の頂点を順次クリック(左)してください。", &T2::SunpoBtn5,
         &T2::SunpoBtn},
        {"K132", 20, 39, K, K, "dcts", "", &T2::SunpoBtn6, &T2::SunpoBtn,
         [] { EXPECT_EQ(DimensionFlyoutOpen, 0); }},
        {"K133", 30, K, K, 1, "dts", "", &T2::SunpoBtn7, &T2::SunpoBtn},
        {"K159", 20, 38, 0, K, "pdcbftws", "三角形の底辺を指示してください。", &T2::SunpoBtn10,
         &T2::SunpoBtn, [] {
             // ToolMode 20 and EditCommand values are shared between several rows, so this flag is
             // checked as a further mark of the triangle calculation. The step counter started at
             // 5 and must restart from 0.
             EXPECT_EQ(TriangleAreaPick, 1);
             EXPECT_EQ(ToolStepCounter, 0);
         }},
        {"K134", 54, 0, K, 4, "pdcbfts", kWall, nullptr, nullptr, [] {
             EXPECT_EQ(TypedSizePending, 0);
             EXPECT_EQ(ArchitectureFlyoutOpen, 0);
         }},
        {"K147", 55, 0, K, 4, "dbftws", kWall, &T2::KentikuBtn10, &T2::KentikuBtn,
         [] { EXPECT_EQ(TypedSizePending, 0); }},
        {"K135", 23, 0, K, 4, "dbftws", kWall, &T2::KentikuBtn2, &T2::KentikuBtn,
         [] { EXPECT_EQ(TypedSizePending, 0); }},
        {"K136", K, K, K, K, "pdbfts", "", &T2::KentikuBtn3, &T2::KentikuBtn, [] {
             // This row selects no tool: all four state columns are K. It still cancels the
             // running step, then runs a dialog, which the table test answers in advance. The open
             // flag must be back at 0 once the trigger returns.
             EXPECT_EQ(DrawCancelPending, 1);
             ASSERT_FALSE(ShownDialogs().empty());
             EXPECT_EQ(ShownDialogs().back().caption, "鉄骨部材");
             EXPECT_EQ(HasiraDlgOpen, 0);
         }},
        {"K137", 57, 0, K, 1, "pdcbfts", "始点をクリックしてください。", &T2::KentikuBtn4,
         &T2::KentikuBtn},
        {"K138", K, K, K, K, "dts", "", &T2::KentikuBtn5, &T2::KentikuBtn, [] {
             // Like the steel member row, this one leaves the tool state alone, but its dialog is
             // still on screen after the trigger, so the form itself is examined and not the
             // dialog log.
             ASSERT_NE(KaidanDlg, nullptr);
             EXPECT_EQ(KaidanDlg->windowTitle().toStdString(), "階段");
             EXPECT_TRUE(KaidanDlg->isVisible());
         }},
        {"K139", 43, 0, K, K, "dts", "", &T2::KentikuBtn6, &T2::KentikuBtn},
        {"K140", 46, 0, K, K, "dts", "", &T2::KentikuBtn7, &T2::KentikuBtn},
        {"K141", 48, 0, K, K, "dtws", "Shiftを押すと、基準点が変化します。", &T2::KentikuBtn8,
         &T2::KentikuBtn, [] { EXPECT_EQ(ToolStepCounter, 0); }},
        {"K142", 47, 0, K, K, "dbfts", "", &T2::KentikuBtn9, &T2::KentikuBtn, [] {
             // The text dialog is shared with the text tool. The leader line places it at (60, 68)
             // from the main form and the text tool at (53, 68), both with height 55, so the
             // offset tells which item placed it.
             EXPECT_TRUE(TextDlg->isVisible());
             EXPECT_EQ(TextDlg->pos(), MainForm->pos() + QPoint(60, 68));
             EXPECT_EQ(TextDlg->height(), 55);
         }},
        {"K152", 20, 0, K, 1, "pdcbfts", "", &T2::KentikuBtn11, &T2::KentikuBtn, [] {
             EXPECT_EQ(ArchitectureFlyoutOpen, 0);
             EXPECT_TRUE(NitieiDlg->isVisible());
         }},
        {"N17", K, 0, K, 1, "bfts", "文字を入力し、「確定」または「閉じる」ボタンを押してください。",
         nullptr, nullptr, [] {
             EXPECT_TRUE(TextDlg->isVisible());
             EXPECT_EQ(TextDlg->pos(), MainForm->pos() + QPoint(53, 68));
             EXPECT_EQ(TextDlg->height(), 55);
         }},
    };
    return rows;
}

// flags must not be null. The letters may stand in any order in the table.
bool has(const char* flags, char c) { return std::strchr(flags, c) != nullptr; }
// Turns K into the start value. This can tell "left alone" from "written" because the start values
// 99, 77, 66 and 9 occur nowhere in the matching columns of the table.
int32_t expected(int32_t value, int32_t start) { return value == K ? start : value; }

// Runs each table row from the same start state and compares the complete protocol, including the
// globals that the row must not touch. A new menu tool needs a row in drawRows(); a tool with a
// modal dialog also needs its answer queued before the trigger.
TEST_F(DrawMenu, EveryToolRowWritesItsToolStatePromptAndGlyph) {
    // The sphere and hemisphere items are greyed out in the menu, yet their handlers are still
    // held to the table.
    const std::set<std::string> disabled = {"K160", "K161"};
    for (const Row& r : drawRows()) {
        SCOPED_TRACE(r.name);
        startState();
        // The dialog runs inside the trigger, so its answer has to be waiting before the action
        // fires.
        if (std::string(r.name) == "K136") ScriptedAnswers::push(mrOk);
        QAction* a = w->MenuItem(r.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->isEnabled(), !disabled.count(r.name));
        const bool enabled = a->isEnabled();
        a->setEnabled(true);   // a disabled item runs once it is enabled
        a->trigger();
        // Puts the item's own enabled state back, so forcing it on for one trigger leaves no trace
        // in the window.
        a->setEnabled(enabled);
        EXPECT_EQ(ToolMode, expected(r.tm, kToolMode));
        // The old mode is 99 here. Getting it also proves that the handler saved ToolMode before
        // overwriting it.
        EXPECT_EQ(PrevToolMode, has(r.flags, 'p') ? kToolMode : 0);
        EXPECT_EQ(EditCommand, expected(r.ec, kEditCommand));
        EXPECT_EQ(EditCommand2, expected(r.ec2, kEditCommand2));
        EXPECT_EQ(InputPhase, expected(r.ip, kInputPhase));
        EXPECT_EQ(ToolDisplayStale, has(r.flags, 'd') ? 1 : 0);
        EXPECT_EQ(FlyoutChosen, has(r.flags, 'c') ? 1 : 0);
        EXPECT_EQ(ToolBusyFlag, has(r.flags, 'b') ? 0 : 1);
        EXPECT_EQ(FirstPointTaken, has(r.flags, 'f') ? 0 : 1);
        EXPECT_EQ(TypedPointPending, has(r.flags, 't') ? 0 : 1);
        EXPECT_EQ(StatusWarning, has(r.flags, 'w') ? 0 : 1);
        EXPECT_EQ(ToolSwitched, has(r.flags, 's') ? 1 : 0);
        EXPECT_EQ(StatusText(), r.prompt ? r.prompt : "before");
        // For a row without a glyph, r.to is null and matches no button, so all the group buttons
        // must still be blank.
        for (Button b : groupButtons()) {
            if (b == r.to)
                EXPECT_EQ((ToolDlg2->*b)->Glyph(), (ToolDlg2->*r.from)->Glyph());
            else
                EXPECT_TRUE((ToolDlg2->*b)->Glyph().isNull()) << "a glyph the row does not copy";
        }
        if (r.extra) r.extra();
    }
}

// Compares whole submenus in order, so a missing, extra or moved item or separator fails. The
// captions mix full-width and half-width kana, and the comparison is exact.
TEST_F(DrawMenu, ItemsSeparatorsAndThe3DItems) {
    struct Sub {
        const char* name;
        std::vector<std::string> captions;   // "-" separator
    };
    const Sub subs[] = {
        {"K48", {"一線", "二線", "ﾎﾟﾘﾗｲﾝ", "平行線", "垂線", "-", "一線数値入力", "二線数値入力"}},
        {"K4", {"対角長方形", "中心長方形", "辺長方形", "-", "対角正方形", "中心正方形", "辺正方形", "-", "数値入力"}},
        {"K3", {"中心円", "直径円", "三点円", "内接円", "-", "中心楕円", "内接楕円", "-", "球", "半球"}},
        {"K115", {"円弧", "3点円弧", "扇形", "楕円弧"}},
        {"K5", {"自由曲線", "開ｽﾌﾟﾗｲﾝ", "閉ｽﾌﾟﾗｲﾝ", "ｻｲﾝ曲線", "放物線", "ﾌﾘｰﾊﾝﾄﾞ"}},
        {"K43", {"正三角形", "正五角形", "星形", "正六角形", "ﾎﾟﾘｺﾞﾝ", "-", "設定"}},
        {"N3D1", {"3D切り替え", "視点移動", "視点固定", "作図座標の作成", "基本座標に戻る"}},
        {"K117", {"水平寸法線", "垂直寸法線", "斜め寸法線", "直径寸法", "半径寸法", "寸法線設定", "-", "距離測定",
                  "面積測定", "角度測定", "-", "点", "三斜計算"}},
        {"K82", {"平面開口", "断面開口", "ドア", "鉄骨部材", "壁", "階段", "建具姿", "屋根", "スタンプ", "引き出し線",
                 "日影図", "-", "詳細設定"}},
    };
    for (const Sub& s : subs) {
        SCOPED_TRACE(s.name);
        QAction* parent = w->MenuItem(s.name);
        ASSERT_NE(parent, nullptr);
        ASSERT_NE(parent->menu(), nullptr);
        std::vector<std::string> got;
        for (QAction* a : parent->menu()->actions()) got.push_back(a->isSeparator() ? "-" : a->text().toStdString());
        EXPECT_EQ(got, s.captions);
    }
    EXPECT_EQ(w->MenuItem("N17")->text().toStdString(), "ﾃｷｽﾄ");
    EXPECT_EQ(w->K136, w->MenuItem("K136"));
    // Being greyed out is part of the expected menu: these four items must be present, since the
    // lookup result is used directly, but not selectable.
    for (const char* name : {"K92", "K118", "K162", "K163"}) EXPECT_FALSE(w->MenuItem(name)->isEnabled()) << name;
    EXPECT_TRUE(w->MenuItem("K3D1")->isEnabled());
}

// Covers what a single start state cannot show: globals carried from one tool to the next, and
// handlers whose effect depends on the value they find. The steps run in sequence on one window,
// so each sets the globals it depends on just before its trigger.
TEST_F(DrawMenu, RubberBandAndPendingValuesAcrossRows) {
    // 二線 leaves a running rubber band's busy flag; 垂直寸法線 clears it.
    ToolBusyFlag = 1;
    trigger("K7");
    EXPECT_EQ(ToolBusyFlag, 1);
    trigger("K119");
    EXPECT_EQ(ToolBusyFlag, 0);
    // The splines keep a typed point; the sine curve does not.
    for (const char* name : {"K18", "N7"}) {
        // Set again for each item, so that the second spline is tested on its own and not on what
        // the first one left.
        TypedPointPending = 1;
        trigger(name);
        EXPECT_EQ(TypedPointPending, 1) << name;
    }
    TypedPointPending = 1;
    trigger("K45");
    EXPECT_EQ(TypedPointPending, 0);
    // 点 keeps the edit command of the tool before.
    EditCommand = 23;
    trigger("K133");
    EXPECT_EQ(EditCommand, 23);
    EXPECT_EQ(ToolMode, 30);
    // The stamp starts busy with its first point taken.
    ToolBusyFlag = FirstPointTaken = 0;
    // The table starts these two flags at 1, where being set and being left alone look the same.
    // Starting from 0 shows that the stamp really sets them.
    trigger("K141");
    EXPECT_EQ(ToolBusyFlag, 1);
    EXPECT_EQ(FirstPointTaken, 1);
    // The line tool cancels only a step that is running.
    ToolBusyFlag = FirstPointTaken = 0;
    DrawCancelPending = 0;
    // The counterpart of the table's Line row. There ToolBusyFlag is 1 and DrawCancelPending
    // becomes 1; here nothing is running, so no cancel may be requested.
    trigger("Line");
    EXPECT_EQ(DrawCancelPending, 0);
    // The text tool keeps an attribute change going.
    EditCommand = 23;
    // With EditCommand at 23 the text tool takes another path than in the table, where 77 is
    // replaced by 0 and a prompt appears. On this path the edit command, the switch flag and the
    // status text all stay.
    ToolSwitched = 0;
    SetStatusText("kept");
    trigger("N17");
    EXPECT_EQ(EditCommand, 23);
    EXPECT_EQ(ToolSwitched, 0);
    EXPECT_EQ(StatusText(), "kept");
}

// One menu item leads to four tools, chosen by ElevationKind. Kinds 0, 1 and 2 give tools 43, 44
// and 45; kind 3 ends at 57, the value that ToolMode starts from. EditCommand drops from 5 to 0 in
// every case. The table expects 43 for this item and so relies on kind 0.
TEST_F(DrawMenu, FittingElevationFollowsTheElevationKind) {
    const struct {
        uint8_t kind;
        int32_t tool;
    } cases[] = {{0, 43}, {1, 44}, {2, 45}, {3, 57}};
    for (const auto& c : cases) {
        ToolMode = 57;   // the wall tool was active
        EditCommand = 5;
        ElevationKind = c.kind;
        trigger("K139");
        EXPECT_EQ(ToolMode, c.tool) << int(c.kind);
        EXPECT_EQ(EditCommand, 0);
    }
}

// K143 picks the dialog from ToolMode alone. Tools 43 to 45 share one dialog, and tools without
// settings, such as 1 and 20, must open nothing.
TEST_F(DrawMenu, DetailSettingsOpenTheCurrentToolsDialogModally) {
    const struct {
        int32_t tool;
        const char* caption;   // nullptr: no dialog
    } cases[] = {{23, "ドア"},       {43, "建具姿図"},     {44, "建具姿図"},     {45, "建具姿図"},
                 {46, "屋根"},       {48, "スタンプ"},     {54, "開口（平面）"}, {55, "開口（断面）"},
                 {57, "壁"},         {1, nullptr},         {20, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        // The log keeps entries from earlier triggers; clearing it lets the size check below count
        // just this one.
        ClearShownDialogs();
        ToolMode = c.tool;
        // An answer is queued only when a dialog is expected. One queued for tool 1 or 20 would
        // not be used up there and could answer a later dialog instead.
        if (c.caption) {
            DialogAnswer answer;
            answer.result = mrOk;
            // Checks the title on the live form while it is running, since the form no longer
            // exists after the trigger; the log keeps only a record of it.
            answer.fill = [&](QDialog* form) { EXPECT_EQ(form->windowTitle().toStdString(), c.caption); };
            ScriptedAnswers::push(answer);
        }
        trigger("K143");
        if (!c.caption) {
            EXPECT_TRUE(ShownDialogs().empty());
            continue;
        }
        ASSERT_EQ(ShownDialogs().size(), 1u);
        EXPECT_EQ(ShownDialogs()[0].kind, DialogKind::Modal);
        EXPECT_EQ(ShownDialogs()[0].caption, c.caption);
    }
    // Each run is a fresh form, freed once it has run; none stays open.
    EXPECT_EQ(SugataDlg, nullptr);
    EXPECT_EQ(SugataDlgOpen, 0);
    EXPECT_EQ(KabeDlg, nullptr);
    EXPECT_EQ(KabeDlgOpen, 0);
    // While its open flag says one is open, no second is made.
    ToolMode = 45;
    // The flag is raised by hand while SugataDlg is still null, which shows that the guard looks
    // at the flag and not at the pointer. It is lowered again at the end so that later code can
    // open the dialog.
    SugataDlgOpen = 1;
    ClearShownDialogs();
    trigger("K143");
    EXPECT_TRUE(ShownDialogs().empty());
    SugataDlgOpen = 0;
}

// Covers three lifetimes: a form made anew at each click, forms that are kept and shown again, and
// a form guarded by its open flag. Code that holds one of these pointers must know which kind it
// has.
TEST_F(DrawMenu, OptionDialogsAreCreatedAsTheirItemsSay) {
    // 一線数値入力: a new instance at every click, freed by its close.
    trigger("K83");
    // Kept only to compare addresses. After the second click the global points to another form,
    // and the old pointer is not dereferenced again.
    TSingleLineDlg* first = SingleLineDlg;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle().toStdString(), "1線設定");
    EXPECT_EQ(SingleLineDlgOpen, 1);
    trigger("K83");
    EXPECT_NE(SingleLineDlg, first);
    SingleLineDlg->close();
    // The global pointer and the open flag are checked only after pending events have run, so
    // clean-up that is deferred by the close has had its turn.
    processEvents();
    EXPECT_EQ(SingleLineDlg, nullptr);
    EXPECT_EQ(SingleLineDlgOpen, 0);
    // 二線数値入力, 多角形 設定, 四角 数値入力: one instance, shown again.
    const struct {
        const char* item;
        // A function and not a stored pointer, because the form may not exist until the item is
        // triggered and has to be read again after the second trigger.
        std::function<QDialog*()> form;
        const char* caption;
    } kept[] = {{"K109", [] { return WLineDlg; }, "２重線"},
                {"K47", [] { return TakakukeiDlg; }, "多角形数値入力"},
                {"K6", [] { return Sikaku_NDlg; }, "四角形・柱　数値入力"}};
    for (const auto& k : kept) {
        SCOPED_TRACE(k.item);
        trigger(k.item);
        QDialog* made = k.form();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->windowTitle().toStdString(), k.caption);
        EXPECT_TRUE(made->isVisible());
        made->close();
        trigger(k.item);
        // Closing must not free the form: the same address has to come back, visible again.
        EXPECT_EQ(k.form(), made);
        EXPECT_TRUE(made->isVisible());
    }
    ToolSwitched = 0;
    trigger("K6");
    EXPECT_EQ(ToolSwitched, 1);
    // 寸法線設定: shown only while it is not open.
    trigger("K144");
    ASSERT_NE(SunpoNDlg, nullptr);
    EXPECT_EQ(SunpoNDlg->windowTitle().toStdString(), "寸法入力設定");
    EXPECT_EQ(SunpoNDlgOpen, 1);
    // hide() does not lower the open flag, so the next click does nothing. close() does lower it,
    // and the click after that shows the form. The two calls are therefore not interchangeable for
    // this dialog.
    SunpoNDlg->hide();
    trigger("K144");
    EXPECT_FALSE(SunpoNDlg->isVisible()) << "shown again while still open";
    SunpoNDlg->close();
    EXPECT_EQ(SunpoNDlgOpen, 0);
    trigger("K144");
    EXPECT_TRUE(SunpoNDlg->isVisible());
}

// The 3D check must come before any write: the tool, the edit command and a typed point all
// survive, and only the status text changes.
TEST_F(DrawMenu, ThePlanOnlyStartersRefuseIn3D) {
    for (const char* name : {"K121", "K17", "N17", "K134"}) {
        SCOPED_TRACE(name);
        Is3DView = 1;
        ToolMode = 20;
        EditCommand = 12;
        TypedPointPending = 1;
        // Hidden first because the text item would normally show this dialog; if it were visible
        // from the start, the check below would say nothing about the trigger.
        TextDlg->hide();
        trigger(name);
        EXPECT_EQ(ToolMode, 20);
        EXPECT_EQ(EditCommand, 12);
        EXPECT_EQ(TypedPointPending, 1);
        EXPECT_FALSE(TextDlg->isVisible());
        EXPECT_EQ(StatusText(), "3Dでは描画できません。");
    }
}

// Menu pictures are filled in late, on aboutToShow, so an item has no icon until its menu has been
// opened once. Each case names a menu, one caption in it and the picture expected there.
TEST_F(DrawMenu, OpeningAMenuGivesItsItemsTheirPictures) {
    const struct {
        const char* parent;
        const char* caption;
        const char* picture;   // nullptr: list picture
        int listIndex;
    } cases[] = {{"K48", "ﾎﾟﾘﾗｲﾝ", "polyline_bmp", 0},  {"K3", "内接楕円", "daen2_bmp", 0},
                 {"K117", "三斜計算", "sansha_bmp", 0}, {"K82", "日影図", "nitiei_bmp", 0},
                 {"N3D1", "3D切り替え", "D3_bmp", 0},   {"N3D1", "視点移動", nullptr, 268},
                 {"N3D1", "基本座標に戻る", nullptr, 271}, {"K61", "undo", "undo_bmp", 0},
                 // menus that the other menu files build
                 {"K61", "包絡処理", "horaku_bmp", 0}, {"K111", "ﾋﾞｯﾄﾏｯﾌﾟ選択", "sentaku4_bmp", 0},
                 {"Delete1", "ﾎﾟﾘｺﾞﾝ切抜", "polygonkirinuki_bmp", 0}, {"GoTo1", "面図形前後移動", "zengoido_bmp", 0},
                 {"K63", "Ｚ軸複写", "zcopy_bmp", 0},   {"K127", "頂点追加", "chotentuika_bmp", 0},
                 {"K66", "丸面取", "mentori3_bmp", 0},  {"K62", "軸角取得", "kakuget_bmp", 0},
                 {"K2", "八ッチング", "Hatch_bmp", 0},  {"N9", "グリッド", "grid_bmp", 0}};
    // Several cases share a menu, N3D1 for example. Only the first of them can expect an empty
    // icon and send the signal; for the later ones the menu is already filled.
    std::set<QMenu*> opened;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        QAction* parent = w->MenuItem(c.parent);
        ASSERT_NE(parent, nullptr);
        QMenu* m = parent->menu();
        ASSERT_NE(m, nullptr);
        QAction* item = nullptr;
        for (QAction* a : m->actions())
            if (a->text() == QString::fromUtf8(c.caption)) item = a;
        ASSERT_NE(item, nullptr);
        if (opened.insert(m).second) {
            EXPECT_TRUE(item->icon().isNull()) << "a picture before the menu opened";
            // Emitting the signal stands in for opening the menu, with no popup on screen.
            emit m->aboutToShow();
        }
        ASSERT_FALSE(item->icon().isNull());
        const QImage want = c.picture ? PalettePicture(c.picture) : BtImageDlg->ListPicture(c.listIndex);
        // QImage equality also compares the pixel format, so both sides are converted to ARGB32
        // first. 16 by 16 is the size the pictures are drawn at, so no scaling comes in.
        EXPECT_EQ(item->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
                  want.convertToFormat(QImage::Format_ARGB32));
    }
}

// Needs no window, hence a plain TEST. A new picture belongs in this list, which then checks its
// size, that it is repeatable and that it differs from all the others.
TEST(GlyphHolder, EveryNamedPictureIsDrawnAndTellsItselfApart) {
    const char* names[] = {
        "chokusen_bmp", "chokusen2_bmp", "polyline_bmp", "heikosen_bmp", "suisen_bmp", "chohokei_bmp",
        "chohokei2_bmp", "chohokei3_bmp", "seihokei_bmp", "seihokei2_bmp", "seihokei3_bmp", "en1_bmp", "en2_bmp",
        "en3_bmp", "en4_bmp", "daen1_bmp", "daen2_bmp", "enko1_bmp", "enko2_bmp", "oogi_bmp", "daenko_bmp",
        "jiyukyokusen_bmp", "sankaku_bmp", "gokaku_bmp", "hosigata_bmp", "rokkaku_bmp", "polygon_bmp", "D3_bmp",
        "sunpo1_bmp", "sunpo2_bmp", "sunpo3_bmp", "chokkei_bmp", "hankei_bmp", "kyori_bmp", "menseki_bmp",
        "kakudo_bmp", "ten_bmp", "sansha_bmp", "kaiko_bmp", "nitiei_bmp", "undo_bmp", "redo_bmp", "trim_bmp",
        "tukiawase_bmp", "horaku_bmp", "sentaku1_bmp", "sentaku2_bmp", "sentaku3_bmp", "sentaku4_bmp",
        "sakujo_bmp", "bubunsakujo_bmp", "cut_bmp", "kukeikirinuki_bmp", "enkeikirinuki_bmp",
        "polygonkirinuki_bmp", "Ido_bmp", "kaitenido_bmp", "hantenido_bmp", "gamenido_bmp", "zumenido_bmp",
        "zido_bmp", "zengoido_bmp", "fukusha_bmp", "kaitencopy_bmp", "hantencopy_bmp", "bunkatu_bmp",
        "zumencopy_bmp", "zcopy_bmp", "stretch_bmp", "fukusen_bmp", "sinshuku_bmp", "kyokusenka_bmp",
        "chotentuika_bmp", "mentori1_bmp", "mentori2_bmp", "mentori3_bmp", "zokusei1_bmp", "zokusei2_bmp",
        "lineget_bmp", "brushget_bmp", "layerget_bmp", "kakuget_bmp", "Hatch_bmp", "paint_bmp", "grid_bmp",
        // palette buttons only
        "kyu_bmp", "hankyu_bmp", "spline1_bmp", "spline2_bmp", "sine_bmp", "parabola_bmp", "freehand_bmp",
        "takaku_bmp", "tatekaiko_bmp", "door_bmp", "hasira_bmp", "kabe_bmp", "kaidan_bmp", "sugata_bmp",
        "yane_bmp", "stamp_bmp", "hikidasi_bmp", "densetu_bmp", "text_bmp"};
    // An unknown name gives a neutral picture and no error. As it is the first entry in "seen", a
    // listed name that has no drawing of its own fails by looking like it.
    const QImage neutral = PalettePicture("no such picture");
    EXPECT_EQ(neutral.size(), QSize(16, 16));
    std::vector<QImage> seen{neutral};
    // After this loop seen[0] is the neutral picture and seen[1] to seen[4] are list pictures 268
    // to 271, the range that the last loops rely on.
    for (int i = 268; i <= 271; ++i) seen.push_back(TBtImageDlg().ListPicture(i));
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const QImage img = PalettePicture(name);
        EXPECT_EQ(img.size(), QSize(16, 16));
        EXPECT_EQ(PalettePicture(name), img) << "the same name draws the same picture";
        for (const QImage& other : seen) EXPECT_NE(img, other) << "looks like another picture";
        seen.push_back(img);
    }
    // The name loop compares only names with what came before them. This compares the four list
    // pictures with one another and with the neutral one.
    for (size_t i = 1; i < 5; ++i)
        for (size_t j = 0; j < i; ++j) EXPECT_NE(seen[i], seen[j]);
}

// The typeface index is a byte: the first 256 faces come across, and a face
// beyond them is not selected (it could not be stored).
TEST_F(DrawMenu, TextDialogCopiesTheMainFontListWhenShown) {
    QComboBox* main = MainForm->ComboBox2;
    // The cases sit around the limit of 256. With 256 faces, index 255 is the last that fits. With
    // 300 faces only 256 are copied: selection 10 carries over, but 299 has no counterpart and
    // gives -1, as does an empty list.
    const struct {
        int count, selected, copied, selectedCopy;
    } cases[] = {{0, -1, 0, -1}, {3, 1, 3, 1}, {256, 255, 256, 255}, {300, 10, 256, 10}, {300, 299, 256, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        main->clear();
        for (int i = 0; i < c.count; ++i) main->addItem(QString("Font%1").arg(i));
        main->setCurrentIndex(c.selected);
        // A leftover entry shows that the list is replaced and not appended to: with 3 fonts the
        // count must be 3, not 4.
        TextDlg->ComboBox3->addItem("stale");
        // The copy happens when the dialog is shown, and show() on a visible widget would not be a
        // new showing, so it is hidden first.
        TextDlg->hide();
        TextDlg->show();
        ASSERT_EQ(TextDlg->ComboBox3->count(), c.copied);
        for (int i = 0; i < c.copied; ++i) EXPECT_EQ(TextDlg->ComboBox3->itemText(i), main->itemText(i));
        EXPECT_EQ(TextDlg->ComboBox3->currentIndex(), c.selectedCopy);
    }
}

}  // namespace
