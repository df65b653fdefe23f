// The environment dialog played as the user does it: opened from the menu,
// a page scale and an option changed, OK, and the drawing redrawn at the new
// scale when its window is active again; reopened, the dialog shows them.
#include <QImage>
#include <QLineEdit>
#include <QCheckBox>
#include <QTemporaryDir>
#include <fstream>
#include "dialogs/kankyodlg.h"
#include "platform/files.h"
#include "platform/paintbox.h"
#include "platform/panel.h"
#include "state/input_settings.h"
#include "state/requests.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "support/play_fixture.h"
#include "window/mdichild.h"

namespace {

// Every test gets a temporary program folder of its own, so what one test saves through the dialog
// is not there for the next. The actions themselves come as script lines given to play(), and the
// C++ checks then read the same globals the script changed.
class KankyoDlgPlay : public PlayFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // Set before the base SetUp, so that anything looked up in the program folder during
        // start-up is already looked up in the temporary one.
        SetProgramFolder(folder.path().toStdString());
        // A fatal assertion only leaves the function it stands in; the wrapper makes this SetUp
        // stop as well when the base one fails.
        ASSERT_NO_FATAL_FAILURE(PlayFixture::SetUp());
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT can leave the dialog open, so it is closed and its
        // events are run before the base class takes the window down.
        if (kankyodlg) kankyodlg->close();
        processEvents();
        PlayFixture::TearDown();
    }
    // QImage::copy gives pixels of its own, so a picture kept from before a repaint does not
    // change with the repaint.
    QImage screen() const { return w->image1->Image().copy(); }
    QTemporaryDir folder;
};

}  // namespace

TEST_F(KankyoDlgPlay, OkRedrawsTheDrawingAtTheNewScaleAndReopensAsChanged) {
    // The line is 10000 long in X, so going from scale 100 to 50 has to change its picture.
    play("set DrawingScale[1] 100\nview 1 0 0\ngen\n"
         "add Kind=1 X1=5000 Y1=5000 X2=15000 Y2=5000 ShapeNo=1\nrepaint\ncheck screen\n");
    const QImage before = screen();
    // SettingsChanged is printed on both sides of FormActivate, so the output shows whether OK
    // raised it and the activation took it back.
    const std::string out = play("call TMDIChild.K122Click\n"
                                 "type kankyodlg.shuku_n1 50\n"
                                 "set kankyodlg.CheckBox7.Checked 1\n"
                                 "call kankyodlg.Button1Click\n"
                                 "state SettingsChanged\n"
                                 "call TMDIChild.FormActivate\ncheck screen\n"
                                 "state SettingsChanged\nstate DrawingScale[1]\nstate Snap\n");
    EXPECT_EQ(kankyodlg, nullptr);
    EXPECT_EQ(DrawingScale[d], 50.0f);
    EXPECT_EQ(Snap, 1);
    EXPECT_EQ(SettingsChanged, 0);   // the activation redrew and took it
    EXPECT_NE(screen(), before) << out;

    play("call TMDIChild.K122Click\n");
    ASSERT_NE(kankyodlg, nullptr);
    EXPECT_EQ(kankyodlg->shuku_n[1]->text().toStdString(), "50");
    EXPECT_TRUE(kankyodlg->CheckBox7->isChecked());
    play("call kankyodlg.Button2Click\ncheck screen\n");
    EXPECT_EQ(KankyoDlgOpen, 0);
}

TEST_F(KankyoDlgPlay, ASettingsFileSavedUnderANameAndChosenAgainGivesTheDrawingItsLayers) {
    // The unnamed stream is closed at the end of this statement, so the empty file exists before
    // the dialog opens.
    std::ofstream(folder.path().toStdString() + "/Default.QEL") << "";
    play("call TMDIChild.K122Click\n");
    ASSERT_NE(kankyodlg, nullptr);
    LayerNames[1] = "事務所壁";   // as the Layer page leaves it
    // Entry 0 is chosen between saving and choosing entry 2, so the last choice is a real change
    // of entry. The name set at LayerNames[1] is then expected at [d][0][0], as the drawing's
    // tables count from 0.
    const std::string out = play("call kankyodlg.Button4Click\ntype SetteiToroku.Edit1 office\n"
                                 "call SetteiToroku.OKBtnClick\n"
                                 "set kankyodlg.ComboBox4.ItemIndex 0\ncall kankyodlg.ComboBox4Change\n"
                                 "set kankyodlg.ComboBox4.ItemIndex 2\ncall kankyodlg.ComboBox4Change\n"
                                 "call kankyodlg.Button1Click\ncall TMDIChild.FormActivate\ncheck screen\n"
                                 "state TemplateIniName\n");
    EXPECT_EQ(kankyodlg, nullptr) << out;
    EXPECT_EQ(DrawingLayerNames[d][0][0], "事務所壁") << out;
    EXPECT_NE(out.find("office.QEL"), std::string::npos) << out;
}

TEST_F(KankyoDlgPlay, TwoPagesChosenOnTheLayerPageBothTakeTheNameAndColourIntoTheDrawing) {
    play("call TMDIChild.K122Click\n"
         "call kankyodlg.page_n2MouseDown.L\n"
         "call kankyodlg.page_n3MouseDown.L +ctrl\n"
         "type kankyodlg.Layer_n3 壁\n"
         "call kankyodlg.sen_n3MouseDown.L\n"
         "call kankyodlg.l_3MouseDown.R\n"
         "call kankyodlg.sen_n3MouseUp.R\n");
    ASSERT_NE(kankyodlg, nullptr);
    // Colour and line type are read before OK, because the dialog and its panels are gone
    // afterwards.
    const TColor picked = kankyodlg->sen_n[3]->FontColor();
    const uint8_t type = PickedLineType;
    const std::string names = "DrawingLayerNames[" + std::to_string(d) + "]";
    const std::string out = play("call kankyodlg.Button1Click\ncall TMDIChild.FormActivate\ncheck screen\n"
                                 "state " + names + "[1][2] " + names + "[2][2]\n");
    EXPECT_EQ(kankyodlg, nullptr);
    // Pages 2 and 3 are groups 1 and 2, and layer 3 is index 2. Groups 0 and 3 on either side are
    // checked below to have kept their own names.
    for (size_t g : {1, 2}) {
        SCOPED_TRACE(g);
        EXPECT_EQ(DrawingLayerNames[d][g][2], "壁") << out;
        // White is stored as 0, any other colour as picked.
        EXPECT_EQ(DrawingLayerColours[d][g][2], picked == clWhite ? 0 : picked);
        EXPECT_EQ(DrawingLayerLineTypes[d][g][2], type);
    }
    EXPECT_NE(DrawingLayerNames[d][3][2], "壁");
    EXPECT_NE(DrawingLayerNames[d][0][2], "壁");
    EXPECT_NE(out.find(names + "[2][2]=\"壁\""), std::string::npos) << out;
}

TEST_F(KankyoDlgPlay, ACrosshairWithGridMarksFollowsThePointer) {
    // The colour answer is queued before the checkbox and list are changed. List index 5 gives
    // JujiSenshu 6, and both values outlast Button2Click. The second move starts with the pointer
    // already at 100, 100.
    const std::string out = play("view 1 0 0\nrepaint\n"
                                 "call TMDIChild.K122Click\n"
                                 "answer colour 255\nset kankyodlg.CheckBox22.Checked 1\n"
                                 "set kankyodlg.ComboBox7.ItemIndex 5\ncall kankyodlg.ComboBox7Change\n"
                                 "call kankyodlg.Button2Click\n"
                                 "state JujiSenshu\nstate JujiColor\n"
                                 "move 100 100\ncheck screen\nmove 180 140\ncheck screen\n");
    EXPECT_EQ(JujiSenshu, 6) << out;
    EXPECT_EQ(JujiColor, 255u) << out;
    EXPECT_EQ(kankyodlg, nullptr);
}
