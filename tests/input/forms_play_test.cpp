// Commands of the lower floors that open or bring in line a form of the
// floors above: played as the user does them, each must still reach the
// palette or dialog it reached when it could name it directly.
#include <QComboBox>
#include "dialogs/bunkatudlg.h"
#include "palettes/colordlg.h"
#include "palettes/tooldlg2.h"
#include "palettes/tooldlg3.h"
#include "platform/speedbutton.h"
#include "render/patterns.h"
#include "state/palette_settings.h"
#include "state/toolstate.h"
#include "support/play_fixture.h"
#include "tools/annotation/textdlg.h"
#include "window/mdichild.h"

namespace {

class FormsFromBelow : public PlayFixture {};

// The attribute change's right click pops the palette's 属性 button back up
// and shows the pen again in the property palette.
TEST_F(FormsFromBelow, TheAttributeChangeBringsBothPalettesInLine) {
    ASSERT_NE(ColorDlg, nullptr);
    ASSERT_NE(ToolDlg3, nullptr);
    PenColour = 0x00AA00;
    LineStyle = 2;
    play("add Kind=1 X1=50 Y1=100 X2=250 Y2=100 Colour=255 LineType=1 Width=1 ShapeNo=1\nrepaint\n"
         "call ToolDlg3.ZokuseiBtnMouseDown.L\nclick L 150 100\nset AttrLineWidth 4\ncheck screen\n");
    ToolDlg3->ZokuseiBtn->SetDown(true);   // as the palette shows a chosen command
    play("click R 300 200\ncheck screen\n");
    EXPECT_FALSE(ToolDlg3->ZokuseiBtn->Down());
    EXPECT_EQ(ColorDlg->Panel3Color(), TColor(0x00AA00));
    EXPECT_EQ(ColorDlg->ComboBox3->currentIndex(), 2);
}

// The fill patterns are drawn with the property palette's own work image.
TEST_F(FormsFromBelow, PatternBrushesUseThePropertyPalettesImage) {
    ASSERT_NE(ColorDlg, nullptr);
    EXPECT_EQ(&PatternBrush(3, 0x0000FF), &ColorDlg->theBrushBitmap);
}

// The second picked line of a division opens the division dialog.
TEST_F(FormsFromBelow, TheSecondDivisionLineOpensItsDialog) {
    bunkatuDlg = new TbunkatuDlg(w);
    play("add Kind=1 X1=50 Y1=100 X2=250 Y2=100 Colour=0 LineType=1 Width=1 ShapeNo=1\n"
         "add Kind=1 X1=50 Y1=200 X2=250 Y2=200 Colour=0 LineType=1 Width=1 ShapeNo=2\nrepaint\n"
         "call TMDIChild.K86Click\nclick L 150 100\ncheck screen\n");
    EXPECT_FALSE(bunkatuDlg->isVisible());
    play("click L 150 200\ncheck screen\n");
    EXPECT_TRUE(bunkatuDlg->isVisible());
    delete bunkatuDlg;
    bunkatuDlg = nullptr;
}

// With the palettes shown one at a time, cancelling the text dialog hides
// the draw palette it came from.
TEST_F(FormsFromBelow, CancellingTheTextDialogHidesTheDrawPaletteShownAlone) {
    ASSERT_NE(ToolDlg2, nullptr);
    ASSERT_NE(TextDlg, nullptr);
    ToolBox3 = 1;
    ToolDlg2->show();
    TextDlg->show();
    TextDlg->TextBtnCancelClick();
    EXPECT_FALSE(ToolDlg2->isVisible());
    play("check screen\n");
}

}  // namespace
