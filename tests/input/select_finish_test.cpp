// The right press that confirms the selection of a selecting command.
#include <gtest/gtest.h>
#include <QWidget>
#include "palettes/editoptiondlgs.h"
#include "input/selectparts.h"
#include "select_fixture.h"
#include "window/mdichild.h"
#include "window/undo.h"

namespace {

class ConfirmSelection : public SelectDrawing {
protected:
    void rightPress() { w->Image1MouseDown(Qt::RightButton, ssRight, 40, 30); }
    void somethingPicked() { pick(*add({{ekLine, 10, 10, 90, 90}})[0]); }
};

}  // namespace

// Colouring an entity as picked is not enough for the right press to confirm: SelectionStepTaken
// must be set too, which the end of a selection drag does. The first press comes without it, the
// second after a drag.
TEST_F(ConfirmSelection, OnlyAfterASelectionStep) {
    TDrawEntity* e = add({{ekLine, 10, 10, 90, 90}})[0];
    pick(*e);
    SelectionClickPending = 1;
    CommandUndoDone = 1;
    rightPress();
    EXPECT_EQ(SelectionDone, 0) << "nothing was picked by a selection release yet";

    // The drag toggles what it takes, so a line still selected here would be taken out by the
    // window instead of picked.
    DeselectEntity(*e);
    drag(0, 0, 100, 100);
    EXPECT_EQ(SelectionStepTaken, 1);
    SelectionClickPending = CommandUndoDone = 1;
    // drag() leaves ToolBusyFlag at 1. Cleared here, the 1 expected below can come from the press
    // alone.
    ToolBusyFlag = 0;
    rightPress();
    EXPECT_EQ(SelectionDone, 1);
    EXPECT_EQ(ToolBusyFlag, 1);
    EXPECT_EQ(SelectionClickPending, 0);
    EXPECT_EQ(CommandUndoDone, 0);
}

TEST_F(ConfirmSelection, ContinuousInputRepeatsAParallelCopy) {
    somethingPicked();
    for (uint8_t continuous : {0, 1}) {
        EditCommand = ecCopy;
        ContinuousInput = continuous;
        SelectionStepTaken = 1;
        // The press of the round before left SelectionDone at 1, so both results start again from
        // 0.
        SelectionDone = ContinuousCopyActive = 0;
        rightPress();
        EXPECT_EQ(SelectionDone, 1);
        EXPECT_EQ(ContinuousCopyActive, continuous);
    }
}

TEST_F(ConfirmSelection, TextSizesOpenAFreshDialogEachTime) {
    somethingPicked();
    EditCommand = ecTextSize;
    QWidget* first = nullptr;
    for (int press = 0; press < 2; ++press) {
        SelectionStepTaken = SelectionClickPending = 1;
        rightPress();
        ASSERT_NE(TextchangeDlg, nullptr);
        EXPECT_TRUE(TextchangeDlg->isVisible());
        EXPECT_FALSE(TextchangeDlg->isModal());
        EXPECT_EQ(TextchangeDlg->parentWidget(), w);
        EXPECT_EQ(TextchangeDlg->windowTitle().toStdString(), "文字一括変換");
        // In the first round `first` is null; in the second it holds the dialog of the first
        // press, so reusing that dialog fails here.
        EXPECT_NE(TextchangeDlg, first);
        first = TextchangeDlg;
        EXPECT_EQ(SelectionDone + EditPicked + SelectionClickPending, 0);
    }
}
