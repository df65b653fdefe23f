// The stairs dialog "階段", the fitting elevation dialog "建具姿図" and the
// roof dialog "屋根": what OK stores and starts or refuses (a refused OK
// stores nothing), the elevation preview as drawn, and the roof presets of
// "Yane.Con" recalled and registered through "設定登録".
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include "dialogs/kaidandlg.h"
#include "dialogs/setteitoroku.h"
#include "dialogs/sugatadlg.h"
#include "dialogs/yanedlg.h"
#include "platform/metafile.h"
#include "platform/paintbox.h"
#include "state/mainwindow.h"
#include "state/part_settings.h"
#include "state/toolstate.h"
#include "support/app_fixture.h"
#include "support/program_folder.h"
#include "window/mdichild.h"

namespace {

// Each test runs with the program folder entered and reaches the dialogs through their global
// variables. The base window must be up before the folder is entered, and the dialogs go before
// the base tears that window down.
class SectionDialogs : public DrawingWindowFixture {
protected:
    void SetUp() override {
        // A fatal failure in the base setup returns from here at once, so the folder is not
        // entered after a failed start.
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        folder_.Enter();
    }
    void TearDown() override {
        // An accepted OK leaves its variable null, and deleting null does nothing, so it does not
        // matter which dialogs a test opened or closed.
        delete KaidanDlg;
        delete SugataDlg;
        delete YaneDlg;
        DrawingWindowFixture::TearDown();
    }
    // Replaces a form left by an earlier row, so each row starts with fresh fields. The reference
    // dies with the form: after an OK that may close it, or a second open() on the same variable,
    // go through the variable instead.
    template <class Form> Form& open(Form*& variable) {
        delete variable;
        auto* form = MenuForm(variable, true);
        form->show();
        return *form;
    }
    static std::string text(const QLineEdit* e) { return e->text().toStdString(); }
    TestProgramFolder folder_;
};

}  // namespace

TEST_F(SectionDialogs, TheStairsOKCountsTheRisersOrRefusesAndStoresNothing) {
    // The riser count is the height over the wished riser, rounded up, and the height is then
    // shared out evenly: 3000 / 180 = 16.67 gives 17 risers of 176.47, while 2880 / 180 is exactly
    // 16 and stays at 180. The height may be an expression such as 2*1500. The row 100000 / 1
    // would need 100000 risers and is refused.
    const struct {
        const char *height, *riser, *tread;
        const char* said;   // nullptr: taken
        uint8_t count;
        float each;
    } rows[] = {
        {"3000", "180", "280", nullptr, 17, 176.47f},
        {"2880", "180", "280", nullptr, 16, 180},
        {"2*1500", "180", "280", nullptr, 17, 176.47f},
        {"", "180", "280", "階高を入力してください。", 0, 0},
        {"x", "180", "280", "実数値を入力してください。", 0, 0},
        {"2800", "180", "x", "実数値を入力してください。", 0, 0},
        {"0", "180", "280", "実数値を入力してください。", 0, 0},
        {"-2800", "180", "280", "実数値を入力してください。", 0, 0},
        {"2800", "0", "280", "実数値を入力してください。", 0, 0},
        {"100000", "1", "280", "実数値を入力してください。", 0, 0},
        {"2800", "180", "0", "実数値を入力してください。", 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.height << " / " << r.riser << " / " << r.tread);
        // Refused rows expect 0 in both values, so what an accepted row stored must be wiped
        // first.
        StairStepCount = 0, StairRiser = 0;
        ToolMode = tmLine;
        TKaidanDlg& dlg = open(KaidanDlg);
        dlg.Edit1->setText(QString::fromUtf8(r.height));
        dlg.Edit3->setText(r.riser);
        dlg.Edit2->setText(r.tread);
        // Messages from earlier rows are dropped, so that ExpectShownOnly judges this OK alone. An
        // answer is queued only where a message is due.
        ClearShownDialogs();
        if (r.said) ScriptedAnswers::push(mrOk);
        dlg.OKBtnClick();
        processEvents();
        ExpectShownOnly(r.said);
        EXPECT_EQ(StairStepCount, r.count);
        // The tolerance covers the table's two decimals: 3000 / 17 is 176.4706.
        EXPECT_NEAR(StairRiser, r.each, 0.01);
        EXPECT_EQ(ToolMode, r.said ? tmLine : tmStairs);
        EXPECT_EQ(KaidanDlg != nullptr, r.said != nullptr) << "a refused OK keeps the dialog open";
        if (r.said) EXPECT_TRUE(KaidanDlg->isVisible());
        if (!r.said) {
            EXPECT_EQ(statusText(), "描画画面をクリックしてください。");
            EXPECT_EQ(StairTread, 280);
            EXPECT_EQ(StairOverlap, 20);
            EXPECT_EQ(StairT1, 150);
        }
    }
    // A value that is no number puts the form's defaults back.
    ASSERT_NE(KaidanDlg, nullptr);
    // The last row was refused, so its form is still open and is used again. Edit2 gets a valid 1
    // to show that a bad Edit1 resets the other field too.
    KaidanDlg->Edit1->setText("x");
    KaidanDlg->Edit2->setText("1");
    ScriptedAnswers::push(mrOk);
    KaidanDlg->OKBtnClick();
    EXPECT_EQ(text(KaidanDlg->Edit1), "");
    EXPECT_EQ(text(KaidanDlg->Edit2), "280");
}

TEST_F(SectionDialogs, TheStairsOKTakesTheRisingSideAndTheFlights) {
    TKaidanDlg& dlg = open(KaidanDlg);
    EXPECT_TRUE(dlg.RadioButton1->isChecked());
    EXPECT_TRUE(dlg.CheckBox2->isChecked());
    dlg.Edit1->setText("2800");
    dlg.RadioButton2->setChecked(true);
    dlg.CheckBox2->setChecked(false);
    dlg.OKBtnClick();
    EXPECT_EQ(ToolAuxFlag, 0);
    EXPECT_EQ(StairsStraight, 0);
    // The riser field is left alone; a riser of 180 gives this count, as 2800 / 180 = 15.56 rounds
    // up to 16.
    EXPECT_EQ(StairStepCount, 16);
}

TEST_F(SectionDialogs, AChosenElevationKindResetsAAndARunningToolFollowsIt) {
    // Must be set before the form opens, because the form takes its first selection from it.
    ElevationKind = 1;
    TSugataDlg& dlg = open(SugataDlg);
    EXPECT_EQ(dlg.ComboBox1->currentIndex(), 1) << "the current kind is shown";
    dlg.Edit1->setText("75");
    dlg.ComboBox1->setCurrentIndex(0);
    dlg.ComboBox1Change();
    // The new kind and its A of 60 take effect on the change itself, before any OK.
    EXPECT_EQ(text(dlg.Edit1), "60");
    EXPECT_EQ(ElevationKind, 0);

    // "３本引き窓" with a bad A while the two-pane tool runs: the tool
    // follows the kind, nothing starts, the dialog ends.
    ToolMode = tmElevationTwoPane, FirstPointTaken = 1, ElevationA = 60;
    SetStatusText("x");
    dlg.ComboBox1->setCurrentIndex(1);
    // Typed after the kind is chosen, since a change of kind writes 60 into this field.
    dlg.Edit1->setText("a+");
    ClearShownDialogs();
    ScriptedAnswers::push(mrOk);
    dlg.OKBtnClick();
    processEvents();
    ExpectShownOnly("実数値を入力してください");
    EXPECT_EQ(ToolMode, tmElevationThreePane);
    EXPECT_EQ(FirstPointTaken, 1);
    EXPECT_EQ(ElevationA, 60);
    EXPECT_EQ(statusText(), "x");
    // Unlike the stairs dialog, this one closes even when its number is refused.
    EXPECT_EQ(SugataDlg, nullptr);
}

TEST_F(SectionDialogs, TheElevationOKStartsItsToolOrIsRefusedIn3D) {
    // In 3D the values are still stored; only the start of the tool is refused, so ToolMode stays
    // as it was.
    for (const bool in3D : {false, true}) {
        SCOPED_TRACE(in3D);
        Is3DView = in3D;
        ToolMode = tmLine, ElevationKind = 0;
        TSugataDlg& dlg = open(SugataDlg);
        dlg.ComboBox1->setCurrentIndex(1);
        dlg.Edit1->setText("45");
        dlg.OKBtnClick();
        processEvents();
        EXPECT_EQ(ElevationA, 45);
        EXPECT_EQ(ElevationKind, 1);
        EXPECT_EQ(ToolMode, in3D ? tmLine : tmElevationThreePane);
        EXPECT_EQ(statusText(), in3D ? "3Dでは描画できません。" : "窓の基点をクリックしてください。");
        if (!in3D) EXPECT_EQ(PrevToolMode, tmLine);
    }
    // The flag is global and would otherwise carry over into later tests.
    Is3DView = 0;
}

TEST_F(SectionDialogs, TheElevationPreviewIsTheOutlineOfTheKind) {
    // Rectangles are left, top, right, bottom; polylines are x, y pairs; a line is a move followed
    // by its end point. Kind 2 draws nothing.
    const struct {
        uint8_t kind;
        std::vector<std::vector<int>> calls;   // rectangles, polylines and lines in order
    } rows[] = {
        {0, {{20, 15, 180, 135}, {103, 21, 174, 129}, {97, 21, 26, 21, 26, 129, 97, 129}, {97, 15}, {97, 135}}},
        {1, {{10, 15, 190, 135}, {133, 21, 184, 129}, {67, 21, 16, 21, 16, 129, 67, 129},
             {127, 21, 73, 21, 73, 129, 127, 129}, {67, 15}, {67, 135}, {127, 15}, {127, 135}}},
        {2, {}},
    };
    TSugataDlg& dlg = open(SugataDlg);
    for (const auto& r : rows) {
        SCOPED_TRACE(int(r.kind));
        ElevationKind = r.kind;
        TMetafile mf;
        {
            // The canvas has its own block so that it is finished and destroyed before the
            // metafile's records are read.
            TMetafileCanvas c(mf);
            dlg.SugataDraw(c);
        }
        std::vector<std::vector<int>> calls;
        // Other kinds of record are skipped, so extra output of another kind would not fail this
        // test.
        for (const TMetaRecord& rec : mf.Records())
            if (rec.Op == TMetaOp::Rectangle || rec.Op == TMetaOp::Polyline || rec.Op == TMetaOp::MoveTo ||
                rec.Op == TMetaOp::LineTo) {
                calls.push_back(rec.Args.Vector());
                EXPECT_EQ(rec.Pen.Color, clBlack);
                EXPECT_EQ(rec.Pen.Width, 1);
            }
        EXPECT_EQ(calls, r.calls);
    }
    // On the panel the frame's right and bottom edges lie inside its box.
    ElevationKind = 0;
    dlg.SugataDraw();
    const QImage& shown = dlg.PaintBox1->Image();
    // The mask drops the alpha byte. The frame is 20, 15, 180, 135 with right and bottom excluded,
    // so column 179 is its last black one and 180 is white. For the bottom edge, x = 100 lies
    // between the line at 97 and the pane starting at 103, so nothing else is hit.
    EXPECT_EQ(shown.pixel(179, 60) & 0xFFFFFF, 0u);
    EXPECT_EQ(shown.pixel(180, 60) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shown.pixel(100, 134) & 0xFFFFFF, 0u);
    EXPECT_EQ(shown.pixel(100, 135) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(SectionDialogs, TheRoofOKTakesPlainNumbersOnlyAndAFaultKeepsTheProfile) {
    // Here 2*40 is refused, though the stairs height accepts such an expression; blanks around a
    // number are allowed.
    const struct {
        const char* l2;
        const char* said;
    } rows[] = {{"2*40", "実数値を入力してください。"}, {"", "実数値を入力してください。"}, {" 41.5 ", nullptr}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.l2);
        // Both start values differ from what is typed, so a valid T1 of 150 stored beside a bad L2
        // would show up.
        RoofL2 = 40, RoofT1 = 148;
        ToolMode = tmLine;
        TYaneDlg& dlg = open(YaneDlg);
        dlg.Edit7->setText(r.l2);
        dlg.Edit2->setText("150");
        ClearShownDialogs();
        if (r.said) ScriptedAnswers::push(mrOk);
        dlg.OKBtnClick();
        processEvents();
        ExpectShownOnly(r.said);
        EXPECT_EQ(RoofL2, r.said ? 40 : 41.5f);
        EXPECT_EQ(RoofT1, r.said ? 148 : 150);
        EXPECT_EQ(ToolMode, r.said ? tmLine : tmRoofSection);
        EXPECT_EQ(YaneDlg != nullptr, r.said != nullptr);
    }
}

TEST_F(SectionDialogs, ARoofPresetLoadsItsNumbersAndOnlyAFoldedPlateItsKind) {
    // The first section numbers the preset names, and each name is then a section of its own. The
    // second preset leaves out L2 on purpose.
    folder_.Write("Yane.Con", "[torokumei]\n0=瓦屋根\n1=折板A\n[瓦屋根]\nkind=瓦\nL1=1\nL2=2\nL3=3\nL4=4\nT1=5\n"
                              "[折板A]\nkind=折板\nL1=11\nT2=0.8\n");
    TYaneDlg& dlg = open(YaneDlg);
    ASSERT_EQ(dlg.ComboBox1->count(), 2);
    dlg.ComboBox1->setCurrentIndex(0);
    dlg.ComboBox1Change();
    EXPECT_EQ(text(dlg.Edit6), "1");
    EXPECT_EQ(text(dlg.Edit1), "4");
    EXPECT_EQ(text(dlg.Edit2), "5");
    EXPECT_EQ(text(dlg.Edit3), "1.0") << "a missing T2 keeps the field";
    EXPECT_EQ(dlg.ComboBox9->currentIndex(), -1);
    EXPECT_TRUE(dlg.Image1->Picture().Empty());
    dlg.ComboBox1->setCurrentIndex(1);
    dlg.ComboBox1Change();
    EXPECT_EQ(text(dlg.Edit6), "11");
    // Still the 2 loaded by the first preset, so the order of the two selections matters.
    EXPECT_EQ(text(dlg.Edit7), "2");
    EXPECT_EQ(text(dlg.Edit3), "0.8");
    EXPECT_EQ(dlg.ComboBox9->currentIndex(), 0);
    EXPECT_FALSE(dlg.Image1->Picture().Empty());
}

TEST_F(SectionDialogs, ARoofPresetRegisteredComesBackAndNeedsAKind) {
    TYaneDlg& dlg = open(YaneDlg);
    // Without a kind "登録" does nothing: no registration dialog runs.
    dlg.Button1Click();
    dlg.ComboBox9->setCurrentIndex(0);
    dlg.ComboBox9Change();
    dlg.Edit6->setText("90");
    dlg.Edit3->setText("0.6");
    DialogAnswer answer;
    // Runs while the registration dialog is open inside Button1Click, so it must be queued before
    // that call. It types the name and presses OK.
    answer.inside = [](QDialog* form) {
        auto* t = static_cast<TSetteiToroku*>(form);
        EXPECT_EQ(t->windowTitle().toStdString(), "屋根設定登録");
        t->Edit1->setText(QString::fromUtf8("深型"));
        t->OKBtnClick();
    };
    ScriptedAnswers::push(answer);
    dlg.Button1Click();
    processEvents();
    ASSERT_EQ(dlg.ComboBox1->count(), 1);
    const std::string file = folder_.Read("Yane.Con");
    // Only L1 and T2 were typed; L2=40 comes from an untouched field, and "0=" is the entry in the
    // list of names.
    for (const char* line : {"L1=90", "L2=40", "T2=0.6", "0="}) EXPECT_NE(file.find(line), std::string::npos) << line;

    // This deletes the first form, so dlg must not be used from here on. The new form can know the
    // preset only from the file.
    TYaneDlg& again = open(YaneDlg);
    ASSERT_EQ(again.ComboBox1->count(), 1);
    again.ComboBox1->setCurrentIndex(0);
    again.ComboBox1Change();
    EXPECT_EQ(text(again.Edit6), "90");
    EXPECT_EQ(text(again.Edit3), "0.6");
    EXPECT_EQ(again.ComboBox9->currentIndex(), 0);

    // With L1 .. L4 all empty the name is taken but nothing is written.
    for (QLineEdit* e : {again.Edit6, again.Edit7, again.Edit8, again.Edit1}) e->clear();
    // True here means that the name was accepted, not that anything was saved; the unchanged file
    // shows the difference.
    EXPECT_TRUE(RegisterRoofPreset(again, "空"));
    EXPECT_EQ(folder_.Read("Yane.Con"), file);
}
