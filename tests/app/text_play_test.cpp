// The text tool driven by a play script as a user drives it: Draw > ﾃｷｽﾄ,
// the text typed into the dialog, 確定, the box moved and stepped with the
// Shift key, a text placed, the tool ended; the screen is what a fresh
// repaint shows after every gesture.
#include <QImage>
#include <sstream>
#include "app/mainform.h"
#include "state/toolstate.h"
#include "platform/paintbox.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "state/text_settings.h"
#include "tools/annotation/textbox.h"
#include "tools/annotation/textdlg.h"
#include "tools/probe/play.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

class TextPlay : public DrawingWindowFixture {
protected:
    std::ostringstream out;
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        Jujicursor = JujicursorActive = 0;
        w->resize(800, 600);
        w->image1->resize(600, 400);
        processEvents();
    }
    void play(const std::string& script) {
        ScriptPlayer player(w, out);
        player.CheckScreenAfterGestures();
        std::istringstream in(script);
        ASSERT_TRUE(player.Run(in, "text")) << player.Error();
    }
    // The screen before Qt repaints anything, against a fresh repaint with
    // the box that the tool holds to be on the screen.
    void expectScreenAsRepainted(const char* gesture) {
        const QImage shown = w->image1->Image().copy();
        w->image1->Repaint();
        processEvents();
        QImage expected = w->image1->Image().copy();
        if (TextBoxShown) {
            TCanvas c(&expected);
            DrawTextBox(c, {TextBoxX, TextBoxY});
        }
        EXPECT_EQ(shown, expected) << gesture;
        PreviewOffScreen = 1;   // the repaint took the box away
    }
};

}  // namespace

TEST_F(TextPlay, PlacesATextFromTheDrawMenu) {
    SpecialLayers[1] = -1;
    play("repaint\ncall TMDIChild.N17Click\n"
         "type TextDlg.ComboBox1 \"AB\"\n"
         "call TextDlg.TextBtnOKClick\n"
         "move px 200 150\n"
         "move px 240 170\n"
         "state ToolMode FirstPointTaken\n");
    expectScreenAsRepainted("moves");
    EXPECT_TRUE(TextDlg->isVisible());
    play("key Shift\nkey Shift\nmove px 250 180\n");
    expectScreenAsRepainted("Shift");
    EXPECT_EQ(ToolStepCounter, 2);
    play("click L px 250 180\n");
    expectScreenAsRepainted("placement");
    play("move px 260 200\nclick R px 260 200\n");
    expectScreenAsRepainted("right click");
    EXPECT_EQ(ToolMode, tmEditCommand);
    int texts = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (e.Kind == ekText && EntityLive(e.Step, d)) {
            ++texts;
            EXPECT_EQ(e.Text, "AB");
        }
    EXPECT_EQ(texts, 1);
    EXPECT_NE(out.str().find("FirstPointTaken"), std::string::npos) << out.str();
}

// An empty text confirmed is refused with the prompt that asks for one;
// the polygon chosen before takes no click meanwhile. Cancel gives the
// prompt back to the tool in hand, with or without a refusal before it.
TEST_F(TextPlay, AnEmptyTextIsRefusedAndCancelGivesBackTheToolsPrompt) {
    play("repaint\ncall TMDIChild.N6Click\ncall TMDIChild.N17Click\ncall TextDlg.TextBtnOKClick\n"
         "state Status ToolMode\n"
         "click L px 200 150\nmove px 250 150\nclick L px 250 150\nstate FirstPointTaken\n"
         "call TextDlg.TextBtnCancelClick\nstate Status ToolMode\n"
         "call TMDIChild.N17Click\ncall TextDlg.TextBtnCancelClick\nstate Status ToolMode\n");
    const std::string polygon = "Status=\"最初の頂点を指示してください。(左クリック)\"\nToolMode=25\n";
    EXPECT_EQ(out.str(), "Status=\"文字を入力し、「確定」または「閉じる」ボタンを押してください。\"\n"
                         "ToolMode=10\nFirstPointTaken=0\n" + polygon + polygon);
    EXPECT_FALSE(TextDlg->isVisible());
    EXPECT_TRUE(EntitiesOf(DrawingEntities[d]).empty());
}

// An angle typed for the text: one beyond a million degrees is refused as a
// text that is no number is, and the tool still waits for its angle; one
// beyond a whole turn turns less than one.
TEST_F(TextPlay, ATypedAngleOutOfRangeIsRefusedAndAWholeTurnLess) {
    SpecialLayers[1] = -1;
    play("repaint\ncall TMDIChild.N17Click\n"
         "type TextDlg.ComboBox1 \"AB\"\nset TextDlg.RadioButton3.Checked 1\n"
         "call TextDlg.TextBtnOKClick\nmove px 200 150\n"
         "type Edit1 1e30\nclick L px 200 150\nstate TextByAngle Status\n"
         "type Edit1 -1e300*1e300\nclick L px 200 150\nstate TextByAngle Status\n"
         "type Edit1 400\nclick L px 200 150\nstate TextByAngle\n"
         "move px 250 180\nclick L px 250 180\nstate E1.Pattern\n"
         // Typed while the box follows the pointer.
         "type Edit1 1e30\nmove px 260 180\nstate PlaceAngle Edit1.Text\n"
         "type Edit1 -370\nmove px 270 180\nclick L px 270 180\nstate E2.Pattern\n");
    EXPECT_EQ(out.str(), "TextByAngle=1\nStatus=\"数値入力エラー\"\nTextByAngle=1\nStatus=\"数値入力エラー\"\n"
                         "TextByAngle=0\nE1.Pattern=40\nPlaceAngle=0\nEdit1.Text=\"\"\nE2.Pattern=-10\n");
}

// Whatever opens over the drawing while the text's box follows the pointer
// (the band's layer dialog and column, a palette's fly-out hovered twice, the
// colour palette, a file dialog) takes the box off the screen first, and the
// next move shows one box, where the pointer is; a right click ends the tool
// and leaves no box behind.
TEST_F(TextPlay, NothingOpensOverTheBoxAndLeavesItBehind) {
    SpecialLayers[1] = -1;
    const char* openers[] = {
        "call TMDIChild.Edit7MouseDown.R\ncall LayerDlg.CancelBtnClick\n",
        "call TMDIChild.Edit7MouseDown.L\n",
        "call ToolDlg2.JiyuBtnMouseMove.12\ncall ToolDlg2.JiyuBtnMouseMove.12\n",
        "call ColorDlg.Panel3Click\n",
        "answer cancel\ncall MainForm.K22Click\n",
    };
    play("repaint\ncall TMDIChild.N17Click\ntype TextDlg.ComboBox1 \"居間\"\ncall TextDlg.TextBtnOKClick\n");
    int x = 300;
    for (const char* opener : openers) {
        SCOPED_TRACE(opener);
        play("move px " + std::to_string(x) + " 200\nmove px " + std::to_string(x + 10) + " 205\ncheck screen\ncheck preview\n");
        ASSERT_TRUE(TextBoxShown);
        play(opener);
        EXPECT_TRUE(paintBoxShowsTheBackImage()) << "the box stays under what opened";
        play("move px " + std::to_string(x + 30) + " 220\ncheck screen\ncheck preview\n");
        x += 20;
    }
    play("click R px 400 220\ncheck screen\nmove px 420 230\ncheck screen\n");
    EXPECT_EQ(ToolMode, tmEditCommand);
    EXPECT_TRUE(paintBoxShowsTheBackImage()) << "a box is left after the tool ended";
}
