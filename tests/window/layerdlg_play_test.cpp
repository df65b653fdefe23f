// The layer dialog played as the user does it: hiding a layer, pale display
// and a new current layer show in the drawing at once, and OK keeps them.
#include <QImage>
#include <QPushButton>
#include "dialogs/layerdlg.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "support/play_fixture.h"
#include "window/mdichild.h"

namespace {

// Plays scripted clicks on the layer dialog over three test lines and compares screen images
// between steps. The scripts reach the dialog through its handlers, while the checks read the
// per-drawing arrays the dialog writes and the image of the drawing window. The steps of a test
// build on each other, so a comparison image must be taken before the script that changes the
// view.
class LayerDlgPlay : public PlayFixture {
protected:
    // The dialog goes before the base tears down the window it was opened from; where a test has
    // already closed it, deleting the null pointer does nothing.
    void TearDown() override {
        delete LayerDlg;
        PlayFixture::TearDown();
    }
    // A deep copy, so that later painting into the window's image leaves an earlier screenshot as
    // it was.
    QImage screen() const { return w->image1->Image().copy(); }
};

// One pixel a hundred drawing units; E1 on layer 1, E2 on layer 4, E3 on page 2.
constexpr const char* ThreeLines =
    "set DrawingScale[1] 100\nview 1 0 0\ngen\n"
    "add Kind=1 X1=5000 Y1=5000 X2=15000 Y2=5000 ShapeNo=1 Colour=255\n"
    "add Kind=1 X1=5000 Y1=8000 X2=15000 Y2=8000 Layer=3 ShapeNo=2 Colour=255\n"
    "add Kind=1 X1=5000 Y1=11000 X2=15000 Y2=11000 Group=1 ShapeNo=3 Colour=255\n"
    "repaint\n";

TEST_F(LayerDlgPlay, HidingPaleDisplayAndTheCurrentLayerShowAtOnce) {
    play(ThreeLines);
    const QImage all = screen();
    play("call TMDIChild.Layer2Click\ncheck screen\n"
         "call LayerDlg.LCheck4Click\ncheck screen\n");
    // Check box 4 stands for index 3, where the second line lies, so hiding it must change the
    // picture.
    EXPECT_EQ(LayerVisible[d][0][3], 0);
    const QImage hidden = screen();
    EXPECT_NE(hidden, all);
    // Layer 4 is ticked on again first, so the picture can differ from the first one by the pale
    // display alone.
    play("call LayerDlg.LCheck4Click\ncall LayerDlg.Button5Click\ncheck screen\n");
    EXPECT_EQ(GreyOtherLayers, 1);
    const QImage pale = screen();
    EXPECT_NE(pale, all);
    play("call LayerDlg.LBox4Click\ncheck screen\n"
         "set LayerDlg.ListBox1.ItemIndex 1\ncall LayerDlg.ListBox1Click\ncall LayerDlg.LBox3MouseDown.R\ncheck screen\n");
    EXPECT_EQ(CurrentLayer, 3);
    EXPECT_NE(screen(), pale) << "the grey follows the current layer";
    // List row 1 is page 2 and box 3 is its third layer, hence [1][2]; the right press locks a
    // layer of the listed page, not of the current one.
    EXPECT_EQ(LayerReadOnly[d][1][2], 1);
    play("call LayerDlg.OKBtnClick\ncall TMDIChild.FormActivate\ncheck screen\n");
    EXPECT_EQ(LayerDlgOpen, 0);
    EXPECT_EQ(DrawingCurrentLayer[d], 3);
    // Page 2 was merely listed. OK commits page index 0, because no box was clicked while that
    // page was listed.
    EXPECT_EQ(DrawingCurrentGroup[d], 0);
}

TEST_F(LayerDlgPlay, ThePageBoxOpensThePageViewWhereAPageHides) {
    play(ThreeLines);
    const QImage all = screen();
    play("call TMDIChild.Edit6MouseDown.R\ncheck screen\n");
    ASSERT_NE(LayerDlg, nullptr);
    EXPECT_EQ(PageView, 1);
    play("call LayerDlg.LCheck2Click\ncheck screen\ncall LayerDlg.Button2Click\ncheck screen\n"
         "call LayerDlg.CancelBtnClick\ncheck screen\n");
    // Flags are written at the click, so Cancel does not bring page 2 back.
    EXPECT_EQ(GroupVisible[d][1], 0);
    EXPECT_NE(screen(), all);
    EXPECT_EQ(LayerDlgOpen, 0);
}

TEST_F(LayerDlgPlay, PassesDropsAndTheDialogsUndoShowAtOnce) {
    play(ThreeLines);
    const QImage all = screen();
    play("call TMDIChild.Layer2Click\ncall LayerDlg.SpeedButton1Click\ncheck screen\n"
         "call LayerDlg.Button2Click\nset LayerDlg.ListBox2.ItemIndex 2\ncall LayerDlg.ListBox2Click\n"
         "call LayerDlg.LBox1Click\ncheck screen\n"
         "call LayerDlg.Button3Click\ncall C_PaletDlg.Shape9MouseDown.L\ncall LayerDlg.LBox4Click\ncheck screen\n");
    // Row 2 of the list gives line type 3: the types count from 1, the rows from 0.
    EXPECT_EQ(BatchLineType, 3);
    EXPECT_NE(screen(), all);
    play("call LayerDlg.Button5Click\ncall LayerDlg.LBox1StartDrag\ncall LayerDlg.LBox6DragDrop\ncheck screen\n"
         "call LayerDlg.UndoBtnClick\ncheck screen\n"
         "call LayerDlg.Button4Click\ncall LayerDlg.LBox4StartDrag\ncall LayerDlg.LBox7DragDrop\ncheck screen\n");
    EXPECT_EQ(LayerDlg->UndoBtn->isEnabled(), true);
    // Off and on again: nothing armed; then the delete.
    play("call LayerDlg.SpeedButton1Click\ncall LayerDlg.SpeedButton1Click\ncall LayerDlg.Button1Click\n"
         "call LayerDlg.LBox7Click\ncheck screen\ncall LayerDlg.OKBtnClick\ncall TMDIChild.FormActivate\ncheck screen\n");
    EXPECT_EQ(LayerDlgOpen, 0);
}

}  // namespace
