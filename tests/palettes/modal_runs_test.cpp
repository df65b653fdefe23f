// Every modal option dialog of the palettes and menus, run through its real
// exec() with a button pressed inside it: what the run leaves must be a form
// that is either kept in its variable or gone, never a freed form still used.
#include <gtest/gtest.h>
#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include "app/aboutbox.h"
#include "app/mainform.h"
#include "dialogs/kaidandlg.h"
#include "dialogs/partdlgs.h"
#include "dialogs/sugatadlg.h"
#include "dialogs/yanedlg.h"
#include "dialogs/tatekaikodlg.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "palettes/editoptiondlgs.h"
#include "palettes/flyouts.h"
#include "palettes/lineoptiondlgs.h"
#include "palettes/tooldlg3.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"

namespace {

class ModalRuns : public DrawingWindowFixture {};

// The button of that name on the form (the first child of the name).
std::function<void(QDialog*)> press(const char* button) {
    return [button](QDialog* form) {
        auto* b = form->findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        b->click();
    };
}

TEST_F(ModalRuns, EachOptionDialogRunsItsRealLoopAndEndsOwnedByOneSide) {
    const auto detail = [this](int32_t tool) {
        return [this, tool] {
            ToolMode = tool;
            w->MenuItem("K143")->trigger();
        };
    };
    const struct {
        const char* name;            // the form's object name
        std::function<void()> open;  // as the user opens it
        std::function<void(QDialog*)> inside;
    } rows[] = {
        {"WLineDlg", [] { ShowFlyout(Flyout::Line); LineDlg->ButtonMouseDown(LineDlg->LineBtn2, Qt::RightButton); },
         press("OKBtn")},
        {"WLineDlg", [] { ShowFlyout(Flyout::Line); LineDlg->ButtonMouseDown(LineDlg->LineBtn2, Qt::RightButton); },
         press("CancelBtn")},
        {"SinDlg", [] { ShowFlyout(Flyout::Curve); jiyuDlg->ButtonMouseDown(jiyuDlg->JiyuBtn4, Qt::RightButton); },
         press("OKBtn")},
        {"IDOBairitu", [] { ToolDlg3->IdoBtnMouseDown(Qt::RightButton); }, press("Button1")},
        {"IDOBairitu", [] { ToolDlg3->IdoBtnMouseDown(Qt::RightButton); }, press("OKBtn")},
        {"RenzokuDlg", [] { ToolDlg3->FukushaBtnMouseUp(Qt::RightButton); }, press("OKBtn")},
        {"RenzokuDlg", [] { ToolDlg3->FukushaBtnMouseUp(Qt::RightButton); }, press("Button1")},
        {"HasiraDlg", [this] { w->MenuItem("K136")->trigger(); }, nullptr},
        {"DoorDlg", detail(tmDoor), nullptr},
        {"SugataDlg", detail(tmElevationThird), nullptr},
        {"YaneDlg", detail(tmRoofSection), nullptr},
        {"StampDlg", detail(tmStamp), nullptr},
        {"KaikoDlg", detail(tmPlanOpening), nullptr},
        {"TateKaikoDlg", detail(tmSectionOpening), nullptr},
        {"KabeDlg", detail(tmWall), nullptr},
        {"AboutBox", [this] { mainForm()->HelpAboutItemClick(); }, press("OKButton")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ClearShownDialogs();
        QPointer<QDialog> ran;
        DialogAnswer answer;
        answer.inside = [&](QDialog* form) {
            ran = form;
            EXPECT_TRUE(form->isVisible());
            // A form without buttons of its own is closed by its frame.
            if (r.inside) r.inside(form);
            else form->close();
        };
        ScriptedAnswers::push(answer);
        r.open();
        processEvents();
        ASSERT_EQ(ScriptedAnswers::pending(), 0u);
        ASSERT_FALSE(ShownDialogs().empty());
        EXPECT_EQ(ShownDialogs().front().text, r.name);
        // Kept or gone: a form still there is closed and not marked open.
        if (ran) EXPECT_FALSE(ran->isVisible());
    }
    EXPECT_EQ(WLineDlgOpen, 0);
}

}  // namespace
