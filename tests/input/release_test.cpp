// The release's frame: the right click's cancel and return to the base line,
// which releases reach a tool's arm in 2D and in 3D, the common tail's
// conversions, the end of a release in 3D, and a failing step.
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>
#include "app/mainform.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/release_fixture.h"
#include "state/releasestate.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "platform/faults.h"
#include "platform/guard.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "state/view3d_settings.h"
#include "state/projection3d.h"
#include "state/windowvars.h"
#include "platform/paintbox.h"
#include "view3d/d3view.h"

namespace {

class Release : public ReleaseFixture {};

// The state a release may change, to see that it changed nothing.
struct ToolState {
    // toolState() fills these by position, so a new field must go in at the same place in both;
    // the defaulted comparison then covers it by itself.
    int32_t toolMode, editCommand, prevToolMode;
    uint8_t busy, first, cancel, clickState;
    bool operator==(const ToolState&) const = default;
};
ToolState toolState() {
    return {ToolMode, EditCommand, PrevToolMode, ToolBusyFlag, FirstPointTaken, DrawCancelPending, ClickState};
}

}  // namespace

TEST_F(Release, ARightClickCancelsATwoClickStepAndTheTimerSaysSo) {
    busyTool(tmLine);
    release(Qt::RightButton, 50, 60);
    // The recording arm is plugged in for tmLine, so an empty list shows that the release cancels
    // by itself without asking the tool.
    EXPECT_TRUE(ArmCalls.empty());
    EXPECT_EQ(ToolBusyFlag, 0);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(PrevToolMode, tmLine);
    EXPECT_EQ(DrawCancelPending, 1);
    // The release just raises DrawCancelPending; the text appears when the timer serves the flag
    // and lowers it.
    w->Timer1Timer();
    EXPECT_EQ(statusText(), "作図キャンセル");
    EXPECT_EQ(StatusWarning, 1);
    EXPECT_EQ(DrawCancelPending, 0);
}

TEST_F(Release, TheMultiClickToolsTakeTheRightClickThemselves) {
    for (int32_t mode : {tmPolyline, tmPolygon}) {
        SCOPED_TRACE(mode);
        ArmCalls.clear();
        busyTool(mode);
        release(Qt::RightButton, 50, 60);
        ASSERT_EQ(ArmCalls.size(), 1u);
        EXPECT_EQ(ArmCalls[0].button, Qt::RightButton);
        EXPECT_EQ(ArmCalls[0].x, 50);
        // The points already taken must survive, since here the arm decides what a right click
        // does to them.
        EXPECT_EQ(FirstPointTaken, 1);
        EXPECT_EQ(DrawCancelPending, 0);
    }
}

TEST_F(Release, ARightClickTakesTheParallelLinesBackToTheirBaseLine) {
    busyTool(tmGuidedLine);
    // EditCommand2 holds the command to return to: the cancel puts it into EditCommand and goes
    // back to tmEditCommand, where the base line is picked again.
    EditCommand2 = ecPerpendicularLine;
    release(Qt::RightButton, 50, 60);
    EXPECT_TRUE(ArmCalls.empty());
    EXPECT_EQ(statusText(), "基準線を選んでください。");
    EXPECT_EQ(ToolMode, tmEditCommand);
    EXPECT_EQ(EditCommand, ecPerpendicularLine);
    EXPECT_EQ(ToolBusyFlag, 0);
    EXPECT_EQ(FirstPointTaken, 0);
}

TEST_F(Release, AModeWithoutAToolChangesNothing) {
    const struct {
        int32_t mode;
        uint8_t in3D;
    } cases[] = {{14, 0}, {tmBoundaryFill, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ToolMode = c.mode;
        Is3DView = c.in3D;
        ToolBusyFlag = 1;
        // The same range is walked before and after the click, so a record added in between would
        // change the distance.
        const auto records = EntitiesOf(DrawingEntities[d]);
        const auto entities = std::distance(records.begin(), records.end());
        const ToolState before = toolState();
        leftClick(50, 60);
        EXPECT_EQ(toolState(), before);
        EXPECT_EQ(std::distance(records.begin(), records.end()), entities);
    }
}

TEST_F(Release, EveryToolModeReachesItsArmIn2DAndIn3DUpToThe3DDistance) {
    for (int32_t mode = 0; mode < ToolModeCount; ++mode) {
        if (mode == tmEditCommand) continue;
        SCOPED_TRACE(mode);
        for (uint8_t in3D : {0, 1}) {
            ArmCalls.clear();
            Is3DView = in3D;
            // The arm tables outlast this test, so the mode's own arm is kept here and plugged
            // back at the end of the pass.
            const ToolArm* own = in3D ? Tool3DArm(mode) : ToolRow(mode).arm;
            if (in3D) PlugToolArm3D(mode, &RecordingArm);
            else PlugToolArm(mode, &RecordingArm);
            ToolMode = mode;
            ToolBusyFlag = 1;
            EntityTemplate.Text = "kept";
            leftClick(30, 40);
            // In 2D each mode but the skipped tmEditCommand reaches its arm; in 3D a mode above
            // tmDistance3D is not called even with an arm plugged in.
            const bool reached = !in3D || mode <= tmDistance3D;
            ASSERT_EQ(ArmCalls.size(), reached ? 1u : 0u);
            if (reached) EXPECT_EQ(ArmCalls[0].x, 30);
            EXPECT_EQ(EntityTemplate.Text, in3D ? "kept" : " ");
            if (in3D) PlugToolArm3D(mode, own);
            else PlugToolArm(mode, own);
        }
    }
}

TEST_F(Release, AConsumedReleaseRunsNoToolAndAnIdleToolNone) {
    busyTool(tmLine);
    // A ClickState of 10 marks a release that a gesture has already used. For the second click it
    // goes back to 0, so that the idle tool alone keeps the arm from running.
    ClickState = 10;
    leftClick(30, 40);
    ToolBusyFlag = 0;
    ClickState = 0;
    leftClick(30, 40);
    EXPECT_TRUE(ArmCalls.empty());
}

TEST_F(Release, TheCommonTailTurnsTheDoorsAndTheHatchsPixelsIntoDrawingUnits) {
    // Group 2 at scale 4: a pixel is 100 / 4 / 2 = 12.5 units past the origin / 4.
    CurrentGroup = 2;
    GroupScale[2] = 4;
    auto x = [](float p) { return p * 12.5f + 1000 / 4.0f; };
    auto y = [](float p) { return p * 12.5f + 500 / 4.0f; };
    ToolMode = tmDoor;
    ToolBusyFlag = 1;
    StepScreenX = 10, StepScreenY = 20;
    // The first pair of PickLine becomes RefPoint2 and the second RefPoint3, while StepScreenX and
    // StepScreenY give RefPoint1: x(10) = 125 + 250 = 375 and y(20) = 250 + 125 = 375.
    PickLine = {30, 40, 50, 60, 0, 0};
    leftClick(0, 0);
    EXPECT_FLOAT_EQ(RefPoint1X, x(10));
    EXPECT_FLOAT_EQ(RefPoint1Y, y(20));
    EXPECT_FLOAT_EQ(RefPoint2X, x(30));
    EXPECT_FLOAT_EQ(RefPoint2Y, y(40));
    EXPECT_FLOAT_EQ(RefPoint3X, x(50));
    EXPECT_FLOAT_EQ(RefPoint3Y, y(60));

    // A boundary of three corners; the click adds the fourth at (0, 0).
    ToolMode = tmHatching;
    FirstPointTaken = 1;
    // HatchVertexCount is the index of the last corner, not the number of corners: 2 means three,
    // and the click makes it 3. The loop below therefore runs up to and including 3.
    HatchVertexCount = 2;
    // VertexX[4] lies past the boundary on purpose: a conversion running one too far would turn it
    // into x(4) = 300 and fail the last check.
    VertexX[0] = 1, VertexX[1] = 2, VertexX[2] = 3, VertexX[4] = 4;
    VertexY[0] = 5, VertexY[1] = 6, VertexY[2] = 7;
    leftClick(0, 0);
    ASSERT_EQ(HatchVertexCount, 3);
    for (int i = 0; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(BoundaryWorldX[i], x(VertexX[i]));
        EXPECT_FLOAT_EQ(BoundaryWorldY[i], y(VertexY[i]));
    }
    EXPECT_FLOAT_EQ(BoundaryWorldX[4], 0) << "past the boundary's last corner";
}

TEST_F(Release, In3DTheEndTakesTheLastCornerAndShowsThe3DView) {
    Is3DView = 1;
    PlaneInput3D = 1;
    ToolMode = tmLine;
    ToolBusyFlag = 1;
    // The corner comes from these pixels, (1400, 700) in drawing units, and not from the click at
    // (30, 40).
    NextPointX = 8, NextPointY = 4;
    D3OpaqueFaces = 1;
    ASSERT_NE(D3VIEW, nullptr);
    const int repaints = D3VIEW->D3IMAGE->RepaintCount;
    leftClick(30, 40);
    EXPECT_FLOAT_EQ(RefPoint3X, 8 * 50 + 1000);
    EXPECT_FLOAT_EQ(RefPoint3Y, 4 * 50 + 500);
    EXPECT_EQ(D3ViewDrawing, d);
    // Exactly one more repaint, with D3ViewLastDrawing already at d: the 3D view is brought up to
    // date within the release, without waiting for a timer tick.
    EXPECT_EQ(D3VIEW->D3IMAGE->RepaintCount, repaints + 1);
    EXPECT_EQ(D3ViewLastDrawing, d) << "the request was served";
    EXPECT_EQ(EntityTemplate.DrawMode, 1);
}

namespace {
std::function<void()> armFault;
int armReached = 0;
void faultyRelease(DrawingWindowBase&, const ToolEvent&) {
    // Counted before the fault, so that a call that throws is counted too.
    ++armReached;
    if (armFault) armFault();
}
const ToolArm faultyArm{nullptr, nullptr, faultyRelease, nullptr, nullptr, nullptr};
}  // namespace

TEST_F(Release, AFailingStepEndsTheReleaseAndTheNextOneWorks) {
    const struct {
        const char* name;
        std::function<void()> fault;
        bool reported;
    } cases[] = {
        {"an arithmetic fault is quiet", [] { throw EMathError("overflow"); }, false},
        {"a conversion error is quiet", [] { throw EConvertError("x"); }, false},
        {"any other fault says one line", [] { throw std::logic_error("broken"); }, true},
    };
    std::vector<std::string> reports;
    // The reporter holds the vector by reference, so it must be taken off again before the vector
    // goes out of scope; the last line of the test does that.
    SetStepFaultReporter([&](const std::string& line) { reports.push_back(line); });
    PlugToolArm3D(tmLine, &faultyArm);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        armReached = 0;
        ToolMode = tmLine;
        ToolBusyFlag = 1;
        // 3D is switched on because the end of such a release repaints the 3D view: the repaint
        // count thus tells whether a release got as far as its end.
        Is3DView = PlaneInput3D = 1;
        ASSERT_NE(D3VIEW, nullptr);
        const int repaints = D3VIEW->D3IMAGE->RepaintCount;
        armFault = c.fault;
        leftClick(10, 10);
        EXPECT_EQ(D3VIEW->D3IMAGE->RepaintCount, repaints) << "the end of the release is left out";
        EXPECT_EQ(reports.size(), c.reported ? 1u : 0u);
        armFault = nullptr;
        // No flag is set again: the fault must leave the tool busy, or this click would not reach
        // the arm and armReached would stay at 1.
        leftClick(10, 10);
        EXPECT_EQ(armReached, 2);
        EXPECT_EQ(D3VIEW->D3IMAGE->RepaintCount, repaints + 1);
    }
    SetStepFaultReporter({});
}

TEST_F(Release, TheEnvelopesGuardEndsTheSelectionAndTakesBackThePassMarks) {
    // The two mark colours and PickColour give way to SavedColour; the texts "check" and "exist"
    // are blanked, while "kage" stays. The last record has the same SavedColour but keeps its own
    // colour, so restoring every record alike would fail.
    const struct {
        TColor colour;
        const char* text;
        TColor after;
        const char* textAfter;
    } entities[] = {
        {0x010001, "check", 0x123456, " "},
        {0xFF0002, "exist", 0x123456, " "},
        {PickColour, "kage", 0x123456, "kage"},
        {0x00FF00, "2d", 0x00FF00, "2d"},
    };
    std::vector<TDrawEntity*> made;
    for (const auto& e : entities) {
        TDrawEntity& t = entityTemplate(ekLine, 1);
        t.Colour = e.colour;
        t.SavedColour = 0x123456;
        t.Text = e.text;
        made.push_back(AddEntityFromTemplate());
    }
    ToolBusyFlag = SelectionDone = EditPicked = SelectionClickPending = 1;
    SelectionStepTaken = 0;
    EXPECT_EQ(EnvelopeFaultGuard(*w, [] { return ReleaseFlow::Continue; }), ReleaseFlow::Continue);
    EXPECT_EQ(ToolBusyFlag, 1) << "a pass that ran through keeps its flags";
    // The return type is written out because a body that only throws would be deduced as void.
    const ReleaseFlow flow = EnvelopeFaultGuard(*w, []() -> ReleaseFlow { throw EMathError("overflow"); });
    EXPECT_EQ(flow, ReleaseFlow::End);
    EXPECT_EQ(ToolBusyFlag + SelectionDone + EditPicked + SelectionClickPending, 0);
    EXPECT_EQ(SelectionStepTaken, 1);
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->Colour, entities[i].after) << i;
        EXPECT_EQ(made[i]->Text, entities[i].textAfter) << i;
    }
}

TEST_F(Release, TheEditCommandsPickFromTheirBasePoint) {
    ToolMode = tmEditCommand;
    EditCommand = ecDelete;
    ToolBusyFlag = 1;
    BaseCoordAngle = 30;
    // (1100 - 1000) / 50 = 2 and (600 - 500) / 50 = 2: the pick starts from the base point in
    // pixels, and the click at (70, 80) does not enter into it.
    BaseX = 1100, BaseY = 600;
    leftClick(70, 80);
    EXPECT_FLOAT_EQ(BasePointX, 2);
    EXPECT_FLOAT_EQ(BasePointY, 2);
    EXPECT_EQ(PressPoint, (TPoint{2, 2}));
    EXPECT_FLOAT_EQ(PickTurnAngle, 30);
}
