// The reset on the first pointer move after a tool switch: what it drops of
// the previous tool (picks, hidden lines and shadows, one-shot snaps, the
// macro memo), when it waits, and where the selection panel appears; and the
// rule that hides the panel on later moves.
#include <gtest/gtest.h>
#include <functional>
#include <ostream>
#include <string>
#include <QComboBox>
#include <QFrame>
#include <QTextEdit>
#include "state/editstate.h"
#include "pointer/moveparts.h"
#include "state/pressstate.h"
#include "state/releasestate.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/macro_settings.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg1.h"
#include "platform/paintbox.h"
#include "render/erase.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "view3d/sunshadow.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"
#include "state/projection3d.h"
#include "state/requests.h"

namespace {

// The colour that records should have after the reset, whether they began picked or not.
constexpr TColor kOwn = 0x00FF00;

class ToolSwitch : public DrawingWindowFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        w->resize(800, 600);
        w->image1->resize(600, 400);
        processEvents();
        // One above the step that add() gives its records by default, so they belong to an earlier
        // generation than the drawing's current one.
        DrawingStep[d] = 2;
        ToolMode = tmLine;
        EditCommand = ecNone;
        // The request that the next pointer move carries out. The cases start from a freshly
        // chosen line tool and override just what they need.
        ToolSwitched = 1;
    }
    TDrawEntity* add(TColor colour, int32_t workMark = 0, int32_t polyIndex = 0, const char* text = " ",
                     int32_t step = 1) {
        TDrawEntity& e = entityTemplate(ekLine, step);
        e.Colour = colour;
        // A picked record saves kOwn, so restoring it gives kOwn. A record already in kOwn saves 0
        // instead, so wrongly restoring an unpicked record would show up as colour 0.
        e.SavedColour = colour == kOwn ? 0 : kOwn;
        e.PolyIndex = polyIndex;
        e.BrushStyle = 0;
        e.DrawMode = 1;
        e.Text = text;
        e.X2 = 10, e.Y2 = 5;   // the renderer retires a line of no length
        TDrawEntity* r = AddEntityFromTemplate();
        // Set on the stored record, after the template has been added.
        r->WorkMark = workMark;
        return r;
    }
    void move() { w->Image1MouseMove({}, 300, 200); }
    // The panel's position is compared in the window's coordinates, so the drawing's origin is
    // mapped into them first.
    QPoint drawingCorner() const { return w->image1->mapTo(w, QPoint(0, 0)); }
};

struct Case {
    const char* name;
    // Both functions receive the fixture, because the table is built outside any test and has no
    // window or drawing of its own.
    std::function<void(ToolSwitch&)> arrange;
    std::function<void(ToolSwitch&)> check;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

}  // namespace

const Case kCases[] = {
    {"picked entities take their own colours back and are drawn",
     [](ToolSwitch& t) {
         t.add(PickColour, 2);
         // Marked but not in a pick colour: its mark must go while its colour stays, since its
         // saved colour is 0.
         t.add(kOwn, 4);
     },
     [](ToolSwitch& t) {
         for (const TDrawEntity& e : EntitiesOf(DrawingEntities[t.d])) {
             EXPECT_EQ(e.Colour, kOwn);
             EXPECT_EQ(e.WorkMark, 0);
             // The step must stay 1: the colours are restored in place, without retiring the
             // record or moving it to a new generation.
             EXPECT_EQ(e.Step, 1);
         }
     }},
    {"a stretch pick ends the stretch; a temporary record goes",
     [](ToolSwitch& t) {
         t.add(StretchPickColour, 3);
         // The mark decides here, not the colour: this record ends with step -1, while the stretch
         // pick above it stays at step 1.
         t.add(PickColour, TemporaryRecordMark);
         StretchSelected = StretchWindowPending = StretchBaseFixed = 1;
     },
     [](ToolSwitch& t) {
         std::vector<int32_t> steps;
         for (const TDrawEntity& e : EntitiesOf(DrawingEntities[t.d])) steps.push_back(e.Step);
         EXPECT_EQ(steps, (std::vector<int32_t>{1, -1}));
         EXPECT_EQ(StretchSelected + StretchWindowPending + StretchBaseFixed, 0);
     }},
    {"hidden lines end: faces get their outline back, shadows go",
     [](ToolSwitch& t) {
         Is3DView = 1;
         Render3DMode = 1;
         // Five records separate the conditions. Only the second has both a nonzero PolyIndex and
         // the tag "kage", so it alone is retired. The third has the tag but PolyIndex 0, and the
         // last has a tag that merely ends in "kage", so the whole text must match.
         t.add(kOwn, 0, 4);
         t.add(kOwn, 0, -1, "kage");
         t.add(kOwn, 0, 0, "kage");
         t.add(kOwn, 0, -1, "2d");
         t.add(kOwn, 0, -1, "hikage");
     },
     [](ToolSwitch& t) {
         EXPECT_EQ(Render3DMode, 0);
         std::vector<int32_t> steps, styles;
         for (const TDrawEntity& e : EntitiesOf(DrawingEntities[t.d])) {
             steps.push_back(e.Step);
             // Packs two fields into one number: 20 is BrushStyle 2 with DrawMode 0, the outline,
             // and 1 is BrushStyle 0 with DrawMode 1, as add() made it. The retired second record
             // is restyled as well.
             styles.push_back(e.BrushStyle * 10 + e.DrawMode);
         }
         EXPECT_EQ(steps, (std::vector<int32_t>{1, -1, 1, 1, 1})) << "only a face edge tagged kage goes";
         EXPECT_EQ(styles, (std::vector<int32_t>{20, 20, 1, 1, 1})) << "flat figures and ground shadows keep their fill";
     }},
    {"the print-area pick keeps the hidden lines",
     [](ToolSwitch& t) {
         Is3DView = 1;
         Render3DMode = 1;
         // Choosing this tool is also a switch, but the reset must leave the 3D state alone, so
         // the tagged record keeps step 1.
         ToolMode = tmPrintAreaPick;
         t.add(kOwn, 0, 4, "kage");
     },
     [](ToolSwitch& t) {
         EXPECT_EQ(Render3DMode, 1);
         EXPECT_EQ(CurEntity->Step, 1);
     }},
    {"gesture, pick and trim flags, the typed boxes' saved texts and the X box",
     [](ToolSwitch& t) {
         ToolBusyFlag = FirstPointTaken = SelectionClickPending = SelectionDone = EditPicked = 1;
         OleFramePickedForMove = OleFramePickedForStretch = TrimEdgePicked = TriangleAreaPick = 1;
         EditCommand2 = ecTrim;
         // The saved texts are indexed from 0 and the drawings from 1, hence the d - 1.
         SavedEdit1Text[t.d - 1] = "12";
         SavedEdit2Text[t.d - 1] = "34";
         t.w->Edit1->setEditText("5");
     },
     [](ToolSwitch& t) {
         EXPECT_EQ(ToolBusyFlag + FirstPointTaken + SelectionClickPending + SelectionDone + EditPicked, 0);
         EXPECT_EQ(OleFramePickedForMove + OleFramePickedForStretch + TrimEdgePicked + TriangleAreaPick, 0);
         EXPECT_EQ(EditCommand2, ecNone);
         EXPECT_EQ(SavedEdit1Text[t.d - 1] + SavedEdit2Text[t.d - 1], "");
         EXPECT_EQ(t.w->Edit1->currentText(), "");
     }},
    {"the triangle area keeps its pick of the base",
     [](ToolSwitch&) {
         ToolMode = tmEditCommand;
         EditCommand = ecPickEntity;
         // The case above drops this same flag under the line tool. Here it is part of the chosen
         // tool: without it ecPickEntity would mean the base angle pick.
         TriangleAreaPick = 1;
     },
     [](ToolSwitch&) { EXPECT_EQ(TriangleAreaPick, 1); }},
    {"the tangent snap goes before the perpendicular one",
     [](ToolSwitch&) {
         // Both snaps are on, but one reset ends just the tangent snap and releases its button;
         // the perpendicular snap stays on with its button down.
         SnapTangentMenu = SnapPerpendicular = 1;
         ToolDlg1->SettenBtn->SetDown(true);
         ToolDlg1->SuisenBtn->SetDown(true);
     },
     [](ToolSwitch&) {
         EXPECT_EQ(SnapTangentMenu, 0);
         EXPECT_FALSE(ToolDlg1->SettenBtn->Down());
         EXPECT_EQ(SnapPerpendicular, 1);
         EXPECT_TRUE(ToolDlg1->SuisenBtn->Down());
     }},
    {"the macro memo goes unless a macro is recorded",
     [](ToolSwitch& t) {
         t.w->MacroMemo->show();
         MacroVarCount = 3;
     },
     [](ToolSwitch& t) {
         EXPECT_TRUE(t.w->MacroMemo->isHidden());
         EXPECT_EQ(MacroVarCount, 0);
     }},
    {"a recording macro keeps its memo",
     [](ToolSwitch& t) {
         t.w->MacroMemo->show();
         // The one difference in kind from the case before: while recording, neither the memo nor
         // the variable count may be touched.
         MacroRecording = 1;
         MacroVarCount = 3;
     },
     [](ToolSwitch& t) {
         EXPECT_FALSE(t.w->MacroMemo->isHidden());
         EXPECT_EQ(MacroVarCount, 3);
     }},
    {"the move command shows the selection panel at the lower left",
     [](ToolSwitch&) {
         ToolMode = tmEditCommand;
         EditCommand = ecMove;
         ToolLeft = 0;
     },
     [](ToolSwitch& t) {
         EXPECT_FALSE(t.w->DrugPL->isHidden());
         // Measured from the drawing's size of 600 by 400 set in SetUp: 5 from the left edge and
         // 100 above the bottom, that is (5, 300).
         EXPECT_EQ(t.w->DrugPL->pos(), t.drawingCorner() + QPoint(5, 400 - 100));
     }},
    {"with the palettes at the left the panel stands at the lower right",
     [](ToolSwitch&) {
         ToolMode = tmEditCommand;
         EditCommand = ecDelete;
         ToolLeft = 1;
     },
     [](ToolSwitch& t) {
         EXPECT_FALSE(t.w->DrugPL->isHidden());
         // The same height, but 75 in from the right edge: (525, 300). Changing the size in SetUp
         // means changing these figures too.
         EXPECT_EQ(t.w->DrugPL->pos(), t.drawingCorner() + QPoint(600 - 75, 400 - 100));
     }},
    {"a drawing tool hides the panel and picks by window again",
     [](ToolSwitch& t) {
         t.w->DrugPL->show();
         LineSelectMode = 1;
     },
     [](ToolSwitch& t) {
         EXPECT_TRUE(t.w->DrugPL->isHidden());
         EXPECT_EQ(LineSelectMode, 0);
     }},
};

class ToolSwitchCases : public ToolSwitch, public ::testing::WithParamInterface<Case> {};

TEST_P(ToolSwitchCases, TheFirstMoveAfterAChoiceDropsWhatThePreviousToolLeft) {
    // Runs after SetUp, so what it sets replaces the defaults, and before the single move that
    // triggers the reset.
    GetParam().arrange(*this);
    move();
    EXPECT_EQ(ToolSwitched, 0);
    GetParam().check(*this);
}

INSTANTIATE_TEST_SUITE_P(Table, ToolSwitchCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return "Case" + std::to_string(i.index); });

TEST_F(ToolSwitch, TheResetWaitsWhileAnEditFlyoutIsOpenAndRunsOnTheFirstMoveAfter) {
    TDrawEntity* picked = add(PickColour, 2);
    // One flag at a time, so each flyout must hold the reset back by itself.
    for (uint8_t* open : {&UndoDlgOpen, &SakujoDlgOpen, &IdoDlgOpen, &FukushaDlgOpen}) {
        *open = 1;
        ToolBusyFlag = 1;
        move();
        // The request has to stay raised while it waits; if it were cleared here, the move after
        // the flyout closes would have nothing left to do.
        EXPECT_EQ(ToolSwitched, 1);
        EXPECT_EQ(picked->Colour, PickColour);
        *open = 0;
    }
    move();
    EXPECT_EQ(ToolSwitched, 0);
    EXPECT_EQ(picked->Colour, kOwn);
    EXPECT_EQ(ToolBusyFlag, 0);
}

TEST_F(ToolSwitch, LaterMovesHideThePanelOutsideTheSelectingCommands) {
    ToolSwitched = 0;
    ToolMode = tmEditCommand;
    // ecTrim hides the panel by itself but keeps it during a zoom gesture or a pending shadow.
    // ecMacroOnSelection depends on the step: kept at 2, hidden at 1.
    const struct {
        int32_t command;
        uint8_t zoom, shadow;
        int32_t step;
        bool kept;
    } rows[] = {
        {ecMove, 0, 0, 0, true},          {ecGroup, 0, 0, 0, true},
        {ecMoveAlongZ, 0, 0, 0, false},   {ecTrim, 0, 0, 0, false},
        {ecTrim, 1, 0, 0, true},          {ecTrim, 0, 1, 0, true},
        {ecMacroOnSelection, 0, 0, 2, true}, {ecMacroOnSelection, 0, 0, 1, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.command);
        EditCommand = r.command;
        ZoomGesture = r.zoom;
        ShadowPending = r.shadow;
        ToolStepCounter = r.step;
        // Shown again for each row, since the row before may have hidden it.
        w->DrugPL->show();
        HideSelectionPanel(*w);
        // isHidden() reports the panel's own hidden state, so the result does not depend on
        // whether the window around it is on screen.
        EXPECT_EQ(!w->DrugPL->isHidden(), r.kept);
    }
}
