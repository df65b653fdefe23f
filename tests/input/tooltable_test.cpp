// The tool table: rows at their modes, starts that fit their rows, menu items
// and palette starters that choose a tool alike, and the dispatch of the
// pointer steps to a tool's arm.
#include <gtest/gtest.h>
#include <QAction>
#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "app/mainform.h"
#include "state/part_settings.h"
#include "state/editstate.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "state/macro_settings.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg2.h"
#include "palettes/tooldlg3.h"
#include "platform/programstate.h"
#include "support/app_fixture.h"
#include "tools/annotation/textdlg.h"
#include "state/band.h"
#include "window/mdichild.h"
#include "state/requests.h"

namespace {

// Every start that a menu item or a palette chooses, named for the messages.
struct NamedStart {
    // Handed to SCOPED_TRACE, so that a failing check names the start it belongs to.
    std::string name;
    // Points at the table's own entry and not at a copy, so the checks and StartTool work on the
    // very start a user would get.
    const ToolStart* start;
    int32_t row;        // the tool mode or edit command it belongs to
    // Decides what `row` is compared with: start.editCommand when true, start.toolMode when false.
    bool editCommand;
};

// Walks both tables and takes the rows whose flags pointer is set, a null there marking a row
// without a start. The four starts held in variables of their own are added by hand, each with the
// mode or command it has to carry. A new start outside the tables needs a line here, or the tests
// below pass it by.
std::vector<NamedStart> allStarts() {
    std::vector<NamedStart> starts;
    for (int32_t m = 0; m < ToolModeCount; ++m)
        if (ToolRow(m).start.flags) starts.push_back({"tool mode " + std::to_string(m), &ToolRow(m).start, m, false});
    for (int32_t c = 0; c < EditCommandCount; ++c)
        if (EditCommandStart(c).flags)
            starts.push_back({"edit command " + std::to_string(c), &EditCommandStart(c), c, true});
    starts.push_back({"hemisphere", &HemisphereStart, tmSphere, false});
    starts.push_back({"triangle area", &TriangleAreaStart, ecPickEntity, true});
    // With KeepValue as the row, both halves of the check on toolMode ask the same: this start
    // must leave the tool mode as it is.
    starts.push_back({"steel member", &SteelMemberStart, KeepValue, false});
    starts.push_back({"sun shadow", &SunShadowStart, ecNone, true});
    return starts;
}

TEST(ToolTable, EveryRowSitsAtItsModeAndEveryStartFitsItsRow) {
    for (int32_t m = 0; m < ToolModeCount; ++m) EXPECT_EQ(ToolRow(m).mode, m);
    // One below the first mode, one past the last, and the marker for an unchanged value must all
    // give an empty row instead of a read outside the array. EditCommandStart is asked with the
    // same three numbers, so it must have no start at ToolModeCount either.
    for (int32_t outside : {-1, ToolModeCount, KeepValue}) {
        EXPECT_EQ(ToolRow(outside).arm, nullptr) << outside;
        EXPECT_EQ(ToolRow(outside).start.flags, nullptr) << outside;
        EXPECT_EQ(EditCommandStart(outside).flags, nullptr) << outside;
    }
    for (const NamedStart& s : allStarts()) {
        SCOPED_TRACE(s.name);
        const ToolStart& start = *s.start;
        if (s.editCommand) {
            EXPECT_TRUE(start.editCommand == s.row || start.editCommand == KeepValue);
            // The measuring commands run on the polyline and polygon tools.
            const int32_t tool = s.row == ecMeasureDistance ? tmPolyline
                                 : s.row == ecMeasureArea   ? tmPolygon
                                                            : tmEditCommand;
            EXPECT_EQ(start.toolMode, tool);
        } else {
            EXPECT_TRUE(start.toolMode == s.row || start.toolMode == KeepValue);
        }
        // r is the window's letter; the menus add it themselves.
        for (const char* c = start.flags; *c; ++c) EXPECT_NE(std::strchr("pdcbftws", *c), nullptr) << *c;
        // Moving a glyph takes a source and a target button, so a start names both or neither.
        EXPECT_EQ(start.flyout == nullptr, start.family == nullptr);
    }
}

// presetToolState and toolState belong together: a value that starts write should be put in both,
// since one that is read but not preset carries over from the run before.
class ToolStarts : public DrawingWindowFixture {
protected:
    // The values any start writes, set to what none writes.
    void presetToolState(bool in3D) {
        Is3DView = in3D;
        ToolMode = 7;
        PrevToolMode = 0;
        EditCommand = 99;
        EditCommand2 = 66;
        InputPhase = 9;
        // A route that writes a flag differs from one that skips it only if the flag began at
        // another value. Hence these begin at 1 and the next ones at 0.
        ToolBusyFlag = FirstPointTaken = TypedPointPending = StatusWarning = 1;
        ToolDisplayStale = FlyoutChosen = ToolSwitched = 0;
        DrawCancelPending = 0;
        TypedSizePending = DimLinePlaced = DimPointsSet = 1;
        LineSelectMode = TrimPhase = TrimEdgePicked = 1;
        DimensionFlyoutOpen = ArchitectureFlyoutOpen = 1;
        FillPatternIndex = 4;
        DoorDims[0] = 0;
        MacroRecording = 0;
        // A start that sets no status text leaves "before" standing, and toolState reports it.
        SetStatusText("before");
        // A dialog still open from the last run would count as opened by the next start.
        if (TextDlg) TextDlg->hide();
    }
    // What a start leaves, but the menu's own ToolDisplayStale.
    static std::vector<std::string> toolState() {
        // Everything is widened to one integer type so that a single loop can turn it into text;
        // DoorDims[0] is cut to a whole number. A dialog that does not exist counts as not
        // visible.
        const long long values[] = {ToolMode, PrevToolMode, EditCommand, EditCommand2, InputPhase, ToolBusyFlag,
                                    FirstPointTaken, TypedPointPending, StatusWarning, FlyoutChosen, ToolSwitched,
                                    DrawCancelPending, TypedSizePending, DimLinePlaced, DimPointsSet,
                                    LineSelectMode, TrimPhase, TrimEdgePicked, DimensionFlyoutOpen,
                                    ArchitectureFlyoutOpen, FillPatternIndex, static_cast<long long>(DoorDims[0]),
                                    TextDlg && TextDlg->isVisible(), ToolDlg2->SikakuBtn->Down()};
        std::vector<std::string> state;
        for (long long v : values) state.push_back(std::to_string(v));
        state.push_back(StatusText());
        return state;
    }
};

// Runs each of the 16 pairs in the flat and in the 3D view, 32 comparisons in all. The state the
// palette starter leaves is the expected value for the menu item, so what is checked is that the
// two agree, not what the values ought to be.
TEST_F(ToolStarts, AMenuItemAndItsPaletteStarterChooseTheToolAlike) {
    ASSERT_NE(ToolDlg2, nullptr);
    ASSERT_NE(ToolDlg3, nullptr);
    const struct {
        const char* item;
        std::function<void()> starter;
    } pairs[] = {
        {"Line", [] { ToolDlg2->SelectLineTool(); }},
        {"K15", [] { ToolDlg2->SelectRectangleTool(); }},
        {"K9", [] { ToolDlg2->SelectCircleTool(); }},
        {"K88", [] { ToolDlg2->SelectTriangleTool(); }},
        {"K130", [] { ToolDlg2->SelectArcTool(); }},
        {"K121", [] { ToolDlg2->SelectDimensionTool(); }},
        {"K17", [] { ToolDlg2->SelectCurveTool(); }},
        {"N17", [] { ToolDlg2->SelectTextTool(); }},
        {"K134", [] { ToolDlg2->SelectPlanOpeningTool(); }},
        {"Delete2", [] { ToolDlg3->SelectDeleteTool(); }},
        {"N11", [] { ToolDlg3->SelectTrimTool(); }},
        {"K69", [] { ToolDlg3->SelectMoveTool(); }},
        {"K72", [] { ToolDlg3->SelectCopyTool(); }},
        {"N14", [] { ToolDlg3->SelectStretchTool(); }},
        {"K67", [] { ToolDlg3->SelectEnvelopeTool(); }},
        {"K68", [] { ToolDlg3->SelectAttributeTool(); }},
    };
    for (bool in3D : {false, true}) {
        for (const auto& p : pairs) {
            SCOPED_TRACE(std::string(p.item) + (in3D ? " in 3D" : ""));
            // The button's state is part of toolState but is not set by presetToolState. It is
            // released before each of the two runs, or the first would hand its pressed button to
            // the second.
            ToolDlg2->SikakuBtn->SetDown(false);
            presetToolState(in3D);
            p.starter();
            const std::vector<std::string> byPalette = toolState();
            ToolDlg2->SikakuBtn->SetDown(false);
            presetToolState(in3D);
            QAction* item = w->MenuItem(p.item);
            ASSERT_NE(item, nullptr);
            item->trigger();
            EXPECT_EQ(toolState(), byPalette);
        }
    }
}

TEST_F(ToolStarts, EveryFlyoutGlyphGoesOntoItsOwnFamilyButton) {
    // Searches the first palette, then the second, and gives null when neither has a button of
    // that name. The return type is written out because the two return statements have different
    // types.
    auto button = [](const char* name) -> TSpeedButton* {
        for (QWidget* palette : {static_cast<QWidget*>(ToolDlg2), static_cast<QWidget*>(ToolDlg3)})
            if (auto* b = palette->findChild<TSpeedButton*>(QString::fromLatin1(name))) return b;
        return nullptr;
    };
    // A fly-out button is named after its family: LineBtn2 of LineBtn, Enko2Btn of EnkoBtn.
    auto family = [](std::string name) {
        // Dropping digits and case makes the names comparable: "LineBtn2" becomes "linebtn", and
        // "Enko2Btn" becomes "enkobtn". The cast to unsigned char is needed because isdigit is
        // undefined for negative values.
        std::string stem;
        for (char c : name)
            if (!std::isdigit(static_cast<unsigned char>(c))) stem += static_cast<char>(std::tolower(c));
        return stem;
    };
    for (const NamedStart& s : allStarts()) {
        if (!s.start->flyout) continue;
        SCOPED_TRACE(s.name);
        TSpeedButton* from = button(s.start->flyout);
        TSpeedButton* to = button(s.start->family);
        ASSERT_NE(from, nullptr) << s.start->flyout;
        ASSERT_NE(to, nullptr) << s.start->family;
        EXPECT_EQ(family(s.start->flyout), family(s.start->family));
        // Emptied first, so that a glyph put there by an earlier start of the same family cannot
        // satisfy the check.
        to->SetGlyph(QImage());
        Is3DView = 0;
        StartTool(*s.start);
        EXPECT_EQ(to->Glyph(), from->Glyph());
    }
}

// A fake arm that records the steps the frames give it.
struct Call {
    // Comes from the template argument of `record`, so it tells which slot of the arm ran, not
    // which step was asked for.
    ToolStep step;
    DrawingWindowBase* window;
    int x, y;
    Qt::MouseButton button;
};
// The arm's functions have no object to keep notes in, so they write to these two globals. A test
// has to bring them to a known state before it counts.
std::vector<Call> calls;
int resets = 0;

// One function per step, so that two slots mixed up by the dispatch show as a wrong `step`.
template <ToolStep S> void record(DrawingWindowBase& w, const ToolEvent& e) { calls.push_back({S, &w, e.x, e.y, e.button}); }
void resetFake() {
    ++resets;
    calls.clear();
}
// The entries go by position. The fifth is left null so that this arm lacks the Typed step, which
// the dispatch test relies on.
const ToolArm fakeArm = {record<ToolStep::Press>, record<ToolStep::Move>, record<ToolStep::Release>,
                         record<ToolStep::Cancel>, nullptr, resetFake};

TEST_F(ToolStarts, TheStepsOfTheCurrentToolsArmRunAndTheOthersDoNot) {
    calls.clear();
    PlugToolArm(tmDoubleLine, &fakeArm);
    ToolMode = tmDoubleLine;
    const ToolStep steps[] = {ToolStep::Press, ToolStep::Move, ToolStep::Release, ToolStep::Cancel};
    // Goes up by 10 with each step, giving 10, 20, 30 and 40, so that an old event passed on again
    // would be noticed.
    int x = 10;
    for (ToolStep step : steps) {
        EXPECT_TRUE(RunToolStep(step, *w, {Qt::LeftButton, ssShift | ssLeft, x, 20}));
        // Stops the test here, because back() on an empty vector is undefined.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().step, step);
        EXPECT_EQ(calls.back().window, w);
        EXPECT_EQ(calls.back().x, x);
        EXPECT_EQ(calls.back().button, Qt::LeftButton);
        x += 10;
    }
    EXPECT_EQ(calls.size(), 4u);
    // A step the arm has not, and tools without an arm, leave the frame to itself.
    EXPECT_FALSE(RunToolStep(ToolStep::Typed, *w, {}));
    for (int32_t other : {tmSphere, tmEditCommand, ToolModeCount, -1}) {
        ToolMode = other;
        for (ToolStep step : steps) EXPECT_FALSE(RunToolStep(step, *w, {})) << other;
    }
    // Still the four calls from above: the 16 refused steps and the Typed step reached no function
    // of the arm.
    EXPECT_EQ(calls.size(), 4u);
}

TEST(ToolArms, TheProgramResetReachesAnArmsStateAndTheTablesOwnArms) {
    const ToolArm* own = ToolRow(tmDoubleLine).arm;
    PlugToolArm(tmDoubleLine, &fakeArm);
    ASSERT_EQ(ToolRow(tmDoubleLine).arm, &fakeArm);
    // A planted record, so that an empty list afterwards proves that the arm's reset ran.
    calls.push_back({ToolStep::Press, nullptr, 0, 0, Qt::LeftButton});
    resets = 0;
    ResetProgramState();
    // The reset must reach the plugged arm as well as put the table's own one back, and it must
    // call the arm once, not once for each place that knows it.
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ToolRow(tmDoubleLine).arm, own);
}

}  // namespace
