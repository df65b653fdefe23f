// The page and layer columns played as the user does it: the drawing follows
// a hidden page, a display-only layer and a switch of the other pages at once,
// a name typed into the layer box shows in box and column, and a page chosen
// in the attribute change takes the picks there until undo brings them back.
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include "platform/paintbox.h"
#include "platform/panel.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"
#include "window/mdichild.h"

namespace {

class LayerColumnsPlay : public PlayFixture {
protected:
    QImage screen() const { return w->image1->Image().copy(); }
};

// One pixel a hundred drawing units; E1 on page 1, E2 on page 2, E3 on layer 4 of page 1.
constexpr const char* ThreeLines =
    "set DrawingScale[1] 100\nview 1 0 0\ngen\n"
    "add Kind=1 X1=5000 Y1=5000 X2=15000 Y2=5000 ShapeNo=1\n"
    "add Kind=1 X1=5000 Y1=8000 X2=15000 Y2=8000 Group=1 ShapeNo=2\n"
    "add Kind=1 X1=5000 Y1=11000 X2=15000 Y2=11000 Layer=3 ShapeNo=3\n"
    "repaint\n";

TEST_F(LayerColumnsPlay, TheDrawingFollowsTheStatesAtOnce) {
    play(ThreeLines);
    const QImage all = screen();
    // Page 2 hidden, then display-only: drawn again.
    play("call TMDIChild.Edit6MouseDown.L\ncheck screen\n"
         "call TMDIChild.P_group2MouseDown.R\ncall TMDIChild.P_group2MouseUp.R\ncheck screen\n");
    EXPECT_EQ(GroupVisible[d][1], 0);
    EXPECT_NE(screen(), all) << "the hidden page's line is still drawn";
    play("call TMDIChild.P_group2MouseDown.R\ncall TMDIChild.P_group2MouseUp.R\ncheck screen\n");
    EXPECT_EQ(GroupReadOnly[d][1], 1);
    EXPECT_EQ(screen(), all);
    // Layer 4 hidden; a move over the drawing closes the column.
    play("call TMDIChild.Edit7MouseDown.L\ncheck screen\n"
         "call TMDIChild.P_layer4MouseDown.R\ncall TMDIChild.P_layer4MouseUp.R\ncheck screen\n"
         "move 30000 30000\ncheck screen\n");
    EXPECT_TRUE(w->Panel3->isHidden());
    EXPECT_TRUE(w->Edit7->isReadOnly());
    const QImage noLayer4 = screen();
    EXPECT_NE(noLayer4, all);
    // Both buttons on page 2: it becomes current, every other page hidden.
    TShiftState both = TShiftState(ssLeft) | ssRight;
    w->Edit6MouseDown(Qt::LeftButton);
    emit w->P_group[1]->mouseDown(Qt::RightButton, both, 5, 5);
    emit w->P_group[1]->mouseUp(Qt::LeftButton, TShiftState(ssRight), 5, 5);
    emit w->P_group[1]->mouseUp(Qt::RightButton, TShiftState(), 5, 5);
    play("check screen\n");
    EXPECT_EQ(DrawingCurrentGroup[d], 1);
    EXPECT_EQ(GroupVisible[d][0], 0);
    EXPECT_NE(screen(), noLayer4);
}

TEST_F(LayerColumnsPlay, PaleDisplayFollowsTheCurrentLayerAtOnce) {
    play(std::string("set GreyOtherLayers 1\n") + ThreeLines);
    const QImage layer1 = screen();
    play("call TMDIChild.Edit7MouseDown.L\ncall TMDIChild.P_layer4MouseDown.L\ncall TMDIChild.P_layer4MouseUp.L\n"
         "check screen\n");
    EXPECT_EQ(DrawingCurrentLayer[d], 3);
    EXPECT_NE(screen(), layer1);
}

TEST_F(LayerColumnsPlay, ANameTypedIntoTheLayerBoxShowsInBoxAndColumn) {
    play(std::string(ThreeLines) +
         "call TMDIChild.Edit7MouseDown.L\ncheck screen\n"
         "focus TMDIChild.Edit7\ntype TMDIChild.Edit7 1:grid\nkey Return\ncheck screen\n");
    EXPECT_EQ(DrawingLayerNames[d][0][0], "grid");
    EXPECT_EQ(w->Edit7->text().toStdString(), "1:grid");
    EXPECT_EQ(w->P_layer[0]->text().toStdString(), " 1:grid");
    EXPECT_EQ(DrawingModified[d], 1);
}

// A layer chosen in the column closes it, so that the next click reaches the
// drawing under it; Escape closes it with the box's name unchanged; the
// right button's states leave it open for the next.
TEST_F(LayerColumnsPlay, AChoiceOrEscapeClosesTheColumn) {
    play(ThreeLines);
    const std::string prompt = "Status=\"始点を指示してください。(左クリック)\"\n";
    EXPECT_EQ(play("call TMDIChild.LineClick\ncall TMDIChild.Edit7MouseDown.L\ncheck screen\nstate Panel3.Visible\n"
                   "call TMDIChild.P_layer3MouseDown.L\ncall TMDIChild.P_layer3MouseUp.L\ncheck screen\n"
                   "state Panel3.Visible Status Edit7.Text DrawingCurrentLayer[1]\n"),
              "Panel3.Visible=1\nPanel3.Visible=0\n" + prompt + "Edit7.Text=\"3:\"\nDrawingCurrentLayer[1]=2\n");
    EXPECT_TRUE(w->Edit7->isReadOnly());
    EXPECT_EQ(play("call TMDIChild.Edit7MouseDown.L\ntype TMDIChild.Edit7 3:walls\nkey Escape\ncheck screen\n"
                   "state Panel3.Visible Status Edit7.Text\n"),
              "Panel3.Visible=0\n" + prompt + "Edit7.Text=\"3:\"\n");
    EXPECT_EQ(DrawingLayerNames[d][0][2], "");
    EXPECT_EQ(play("call TMDIChild.Edit7MouseDown.L\ncall TMDIChild.P_layer4MouseDown.R\n"
                   "call TMDIChild.P_layer4MouseUp.R\ncheck screen\nstate Panel3.Visible\nkey Escape\ncheck screen\n"
                   "state Panel3.Visible\nmove 30000 30000\nclick L 30000 30000\ncheck screen\nstate FirstPointTaken\n"),
              "Panel3.Visible=1\nPanel3.Visible=0\nFirstPointTaken=1\n");
}

// A name longer than the drawing file keeps is cut where it is typed, with
// the text dialog's word, so that the save loses nothing more of it.
TEST_F(LayerColumnsPlay, ANameTooLongForTheFileIsCutWithAWord) {
    const std::string long255(255, 'a');
    for (const char* box : {"Edit7", "Edit6"}) {
        SCOPED_TRACE(box);
        ClearShownDialogs();
        play(std::string(ThreeLines) + "call TMDIChild." + box + "MouseDown.L\nfocus TMDIChild." + box + "\ntype TMDIChild." + box + " 1:" + long255 +
             "\nanswer ok\nkey Return\ncheck screen\n");
        ExpectShownOnly("文字数が多すぎます。");
        const std::string& name = std::string(box) == "Edit7" ? DrawingLayerNames[d][0][0] : DrawingGroupNames[d][0];
        EXPECT_EQ(name, std::string(254, 'a'));
    }
}

TEST_F(LayerColumnsPlay, APageChosenForThePicksTakesThemThereUntilUndo) {
    const std::string out = play(std::string(ThreeLines) +
         "call TMDIChild.K68Click\nmove 10000 5000\nclick L 10000 5000\ncheck screen\n"
         "call TMDIChild.Edit6MouseDown.L\ncall TMDIChild.P_group3MouseDown.L\ncall TMDIChild.P_group3MouseUp.L\ncheck screen\n"
         "state Status\nstate ClickedGroupPanel\n"
         "move 30000 30000\nclick R 30000 30000\ncheck screen\n");
    EXPECT_EQ(out, "Status=\"ページを変更します。 確定:画面右ｸﾘｯｸ\"\nClickedGroupPanel=3\n");
    bool moved = false;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        moved |= EntityLive(e.Step, d) && e.ShapeNo == 1 && e.Group == 2;
    EXPECT_TRUE(moved);
    play("call TMDIChild.UndoGo\ncheck screen\n");
    int back = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d) && e.ShapeNo == 1) back += e.Group == 0 ? 1 : 100;
    EXPECT_EQ(back, 1);
}

}  // namespace
