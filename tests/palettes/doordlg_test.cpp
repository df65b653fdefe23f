// The door dialog "ドア": OK stores T1, X and Y in both arrays and chooses
// the door tool, a text that is no number falls back to the defaults with
// one message, the frame type is taken at once, and every opening shows the
// form's defaults.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include "dialogs/doordlg.h"
#include "platform/dialogs.h"
#include "state/opening_settings.h"
#include "state/part_settings.h"
#include "state/toolstate.h"
#include "support/app_fixture.h"

namespace {

class DoorDialog : public DrawingWindowFixture {
protected:
    void TearDown() override {
        if (DoorDlg) delete DoorDlg;
        DrawingWindowFixture::TearDown();
    }
    TDoorDlg& open() {
        if (DoorDlg) delete DoorDlg;
        auto* form = MenuForm(DoorDlg, true);
        form->show();
        return *form;
    }
};

}  // namespace

TEST_F(DoorDialog, OkStoresTheSizesAndChoosesTheDoor) {
    const struct {
        const char* t1;
        const char* x;
        const char* y;
        std::array<float, 3> want;
        bool message;
        float doorX;   // DoorX after OK (it keeps its value on a refusal)
    } rows[] = {
        {"10", "25", "15", {10, 25, 15}, false, 25},
        {"10", "20+5", "15", {10, 25, 15}, false, 25},
        {"12", "30", "abc", {10, 25, 15}, true, 99},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.x);
        DoorX = 99;
        ShowDetail = 1;
        ToolMode = tmLine;
        DoorFrameType = 1;
        TDoorDlg& dlg = open();
        EXPECT_EQ(dlg.Edit1->text().toStdString(), "10");
        EXPECT_EQ(dlg.ComboBox1->currentText().toStdString(), "S枠");
        dlg.Edit1->setText(r.t1), dlg.Edit2->setText(r.x), dlg.Edit3->setText(r.y);
        ClearShownDialogs();
        if (r.message) ScriptedAnswers::push(mrOk);
        dlg.OKBtnClick();
        processEvents();
        EXPECT_EQ(DoorDlg, nullptr);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(DoorDims[i], r.want[i]);
            EXPECT_EQ(OpeningWork[i], r.want[i]);
        }
        EXPECT_EQ(DoorX, r.doorX);
        ASSERT_EQ(ShownDialogs().size(), r.message ? 1u : 0u);
        if (r.message) EXPECT_EQ(ShownDialogs()[0].text, "実数値を入力してください。");
        EXPECT_EQ(ToolMode, tmDoor);
        EXPECT_EQ(InputPhase, 4);
        EXPECT_EQ(ShowDetail, 0);   // the box opens clear
        EXPECT_EQ(DoorFrameType, 1);
    }
}

TEST_F(DoorDialog, FrameTypeIsTakenAtOnceAndCancelKeepsIt) {
    DoorFrameType = 0;
    TDoorDlg& dlg = open();
    dlg.ComboBox1->setCurrentIndex(1);
    dlg.ComboBox1Change();
    dlg.CancelBtnClick();
    processEvents();
    EXPECT_EQ(DoorFrameType, 1);
    EXPECT_EQ(open().ComboBox1->currentText().toStdString(), "S枠");
}
