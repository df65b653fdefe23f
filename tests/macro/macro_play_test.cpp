// Macros played as the user runs them: the file from the macro entry, its
// points clicked, snapped or typed, REPEAT asking again; the screen is
// checked after every gesture.
#include <QTextEdit>
#include <filesystem>
#include <fstream>
#include "platform/beep.h"
#include "platform/files.h"
#include "platform/paintbox.h"
#include "state/macro_settings.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"
#include "window/mdichild.h"

namespace {

class MacroPlay : public PlayFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PlayFixture::SetUp());
        dir_ = MakePrivateTempDir();
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        PlayFixture::TearDown();
    }
    // A macro file of these lines; the script lines that run it on a view
    // of a hundred drawing units a pixel.
    std::string runs(const std::string& lines) {
        const std::string path = dir_ + "/m.mcr";
        std::ofstream(path, std::ios::binary) << lines;
        return "set MacroPath " + path + "\nset DrawingScale[1] 100\ncall TMDIChild.Macrodo\nview 1 0 0\n";
    }
    std::vector<TDrawEntity> live() const {
        std::vector<TDrawEntity> out;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d)) out.push_back(e);
        return out;
    }
    static std::string value(const std::string& name) { return MacroVar(FindMacroVar(name)).Value; }
    std::string dir_;
};

TEST_F(MacroPlay, TwoClickedPointsDrawALineAndACircle) {
    const std::string out =
        play("set MacroPath " + std::string(QELVRA_TEST_DATA) + "/macro/clicked.mcr\nset DrawingScale[1] 100\n"
             "call TMDIChild.Macrodo\nview 1 0 0\nstate ToolMode MacroPointsNeeded\n"
             "click L 10000 5000\nstate MacroPointsTaken ToolMode\nclick L 20000 10000\nstate ToolMode MacroVarCount\n");
    EXPECT_EQ(out, "ToolMode=70\nMacroPointsNeeded=2\nMacroPointsTaken=1\nToolMode=70\nToolMode=20\nMacroVarCount=5\n");
    EXPECT_EQ(value("mousex"), "10000.00");
    EXPECT_EQ(value("mousey"), "24700.00") << "upward from the paper's lower edge";
    const auto e = live();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].Kind, ekLine);
    EXPECT_EQ(std::vector<float>({e[0].X1, e[0].Y1, e[0].X2, e[0].Y2}), std::vector<float>({10000, 5000, 20000, 10000}));
    EXPECT_EQ(e[1].Kind, ekCircle);
    EXPECT_EQ(std::vector<float>({e[1].X1, e[1].Y1, e[1].X2, e[1].Y2}), std::vector<float>({19500, 10500, 20500, 9500}));
    EXPECT_EQ(e[1].Step, e[0].Step + 1);
    EXPECT_FALSE(w->MacroMemo->isHidden());
}

TEST_F(MacroPlay, RepeatAsksForThePointsAgain) {
    const std::string out =
        play(runs("Qelvra Macro\r\nDRAW(\r\n:LINE(0,mousex,mousey,mousex2,mousey2,0,0);\r\nREPEAT;\r\n)\r\nEND MACRO\r\n") +
             "click L 10000 5000\nclick L 20000 5000\nstate ToolMode MacroPointsNeeded MacroPointsTaken MacroVarCount\n"
             "click L 10000 8000\nclick L 20000 8000\nstate ToolMode\n");
    EXPECT_EQ(out, "ToolMode=70\nMacroPointsNeeded=2\nMacroPointsTaken=0\nMacroVarCount=4\nToolMode=70\n");
    const auto e = live();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[1].Y1, 8000);
}

TEST_F(MacroPlay, ATypedPointTakesThePlaceOfTheClick) {
    play(runs("Qelvra Macro\r\nDRAW(\r\n:LINE(0,mousex,mousey,0,0,0,0);\r\n)\r\nEND MACRO\r\n") +
         "set InputPhase 3\ntype Edit1 1234\ntype Edit2 5678\nclick L 20000 10000\n");
    EXPECT_EQ(value("mousex"), "1234.00");
    EXPECT_EQ(value("mousey"), "5678.00");
    ASSERT_EQ(live().size(), 1u);
    EXPECT_FLOAT_EQ(live()[0].Y1, 29700 - 5678);
}

TEST_F(MacroPlay, ASnappedClickBeepsAndLeavesTheRedMark) {
    const int32_t beeps = BeepsSounded;
    play(runs("Qelvra Macro\r\nDRAW(\r\n:LINE(0,mousex,mousey,mousex2,mousey2,0,0);\r\n)\r\nEND MACRO\r\n") +
         "gen\nadd Kind=1 X1=5000 Y1=5000 X2=15000 Y2=5000 Colour=0\nset SnapEndpoint 1\nset Beep 0\n"
         "repaint\nclick L 5100 5100\n");
    EXPECT_EQ(value("mousex"), "5000.00");
    EXPECT_EQ(value("mousey"), "24700.00");
    EXPECT_EQ(BeepsSounded, beeps + 1);
    // The last circle, of radius 3 about the snapped pixel (50, 50), stays
    // until the next point.
    const QImage shown = w->image1->Image();
    int red = 0;
    for (int y = 44; y <= 56; ++y)
        for (int x = 44; x <= 56; ++x) red += (shown.pixel(x, y) & 0xFFFFFF) == 0xFF0000u;
    EXPECT_GT(red, 8);
}

// Recorded with マクロの記録 and saved, the macro run on the emptied drawing
// makes the same figure again.
TEST_F(MacroPlay, ARecordingReplaysItsFigure) {
    const std::string file = dir_ + "/rec.mcr";
    play("set DrawingScale[1] 100\nview 1 0 0\ncall TMDIChild.K176Click\n"
         "call ToolDlg2.SelectLineTool\nclick L 10000 5000\nclick L 20000 9000\n"
         "call ToolDlg2.SelectCircleTool\nclick L 30000 10000\nclick L 32000 10000\n"
         "answer file " + file + "\ncall TMDIChild.K176Click\n");
    const std::vector<TDrawEntity> recorded = live();
    ASSERT_EQ(recorded.size(), 2u);
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.Step = -1;
    play("set MacroPath " + file + "\ncall TMDIChild.Macrodo\n");
    const std::vector<TDrawEntity> replayed = live();
    ASSERT_EQ(replayed.size(), recorded.size());
    for (size_t k = 0; k < recorded.size(); ++k) {
        const TDrawEntity &a = recorded[k], &b = replayed[k];
        EXPECT_EQ(b.Kind, a.Kind);
        // The memo shown while recording narrows the view, so the clicks
        // land off round values; a statement keeps two decimals, a circle
        // two such values (centre and radius).
        const float got[] = {b.X1, b.Y1, b.X2, b.Y2, b.Z1, b.Z2}, want[] = {a.X1, a.Y1, a.X2, a.Y2, a.Z1, a.Z2};
        for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], 0.02) << k << " " << i;
        EXPECT_EQ(b.PolyIndex, a.PolyIndex);
    }
}

// A recording saved outside the program folder gets a Macro entry that runs
// the file it was saved to.
TEST_F(MacroPlay, TheEntryOfARecordingSavedElsewhereRunsThatFile) {
    const std::string file = dir_ + "/elsewhere.mcr";
    play("set DrawingScale[1] 100\nview 1 0 0\ncall TMDIChild.K176Click\n"
         "call ToolDlg2.SelectLineTool\nclick L 10000 5000\nclick L 20000 9000\n"
         "answer file " + file + "\ncall TMDIChild.K176Click\n");
    ASSERT_EQ(live().size(), 1u);
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.Step = -1;
    int entry = -1;
    for (int k = 0; k < 5; ++k)
        if (w->Macro[k]->text() == "elsewhere.mcr") entry = k;
    ASSERT_GE(entry, 0);
    EXPECT_TRUE(w->Macro[entry]->isVisible());
    MacroPath.clear();
    play("call TMDIChild.Macro" + std::to_string(entry + 1) + "Click\n");
    EXPECT_EQ(MacroPath, file);
    EXPECT_EQ(live().size(), 1u);
}

// A dialog of every item kind filled in as the user does; its first button
// closes it and the body draws with the values at the next tick.
TEST_F(MacroPlay, ADialogFilledInDrawsWithItsValues) {
    const std::string out = play(
        runs("Qelvra Macro\r\nDIALOG(\r\nTITLE=Line;\r\nTEXT=\"note\";\r\nINPUT=\"W\",R,W,100,I=5;\r\n"
             "CHECK=\"c\",C,1;\r\nOUTPUT=\"twice\";\r\nSELECT=\"k\",K,0,A=pick,a,b;\r\n"
             "RADIO=\"r\",R,1,x,y;\r\nBUTTON=\"OK\",ok;\r\nok{\r\nCLOSE;\r\n}\r\npick{\r\n}\r\n)\r\n"
             "DRAW(\r\n:LINE(0,0,0,W,W,0,0);\r\n)\r\nEND MACRO\r\n") +
        "type MacroDlg.Edit1 20000\ncall MacroDlg.ComboBox1Change\ncall MacroDlg.MacroTimerTimer\n"
        "state MacroVarCount\ncall MacroDlg.Button1Click\ncall TMDIChild.Timer1Timer\n");
    EXPECT_EQ(out, "MacroVarCount=4\n");
    EXPECT_EQ((std::vector<std::string>{value("W"), value("C"), value("K"), value("R")}),
              (std::vector<std::string>{"20000", "1", "a", "1"}));
    const auto e = live();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].X2, 20000);
}

// A right click on the memo runs its statements again.
TEST_F(MacroPlay, ARightClickOnTheMemoRunsItsStatements) {
    play(runs("Qelvra Macro\r\nDRAW(\r\n:LINE(0,0,0,1000,1000,0,0);\r\n)\r\nEND MACRO\r\n") +
         "call TMDIChild.MacroMemoMouseDown.L\ncall TMDIChild.MacroMemoMouseDown.R\n");
    EXPECT_EQ(live().size(), 2u);
}

// While a recording goes on the memo has no end yet: the right click runs
// every statement recorded so far, the last one too.
TEST_F(MacroPlay, ARightClickDuringARecordingRunsEveryStatementSoFar) {
    play("set DrawingScale[1] 100\nview 1 0 0\ncall TMDIChild.K176Click\n"
         "call ToolDlg2.SelectLineTool\nclick L 10000 5000\nclick L 20000 9000\n"
         "call ToolDlg2.SelectCircleTool\nclick L 30000 10000\nclick L 32000 10000\n"
         "call TMDIChild.MacroMemoMouseDown.R\n");
    MacroRecording = 0;
    const std::vector<TDrawEntity> made = live();
    ASSERT_EQ(made.size(), 4u);
    EXPECT_EQ(made[2].Kind, made[0].Kind);
    EXPECT_EQ(made[3].Kind, made[1].Kind);
}

}  // namespace
