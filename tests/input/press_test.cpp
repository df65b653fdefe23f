// The press in the drawing window: what each kind of press leaves for the
// move and release handlers, the redo branch it cuts, the value lists it
// fills, the drawing it works on, and which snap it runs.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QLineEdit>
#include "state/workingview.h"
#include "state/colour_settings.h"
#include "state/editstate.h"
#include "state/pressstate.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "state/palette_settings.h"
#include "state/paste_settings.h"
#include "platform/paintbox.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "state/view3d_settings.h"
#include "state/band.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "window/undo.h"
#include "state/windowvars.h"

namespace {

// Fixture under the press tests: it gives one drawing slot a known view, and its helpers call the
// mouse handler directly, so a test can combine any button with any shift state. The numbers set
// here are the ones the expectations below are worked out from.
class Press : public DrawingWindowFixture {
public:
    void SetUp() override {
        // A fatal assertion ends just the function it stands in. This wrapper makes a failed base
        // setup end this one too, before the slot tables are written.
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        // The view every press loads from the slot: 1/100, 2 pixels per
        // millimetre, origin (1000, 500), group 3 at scale 2.
        DrawingScale[d] = 100;
        DrawingZoom[d][0] = 2;
        DrawingViewX[d][0] = 1000;
        DrawingViewY[d][0] = 500;
        DrawingPaperWidth[d] = 420;
        DrawingPaperHeight[d] = 297;
        DrawingGroupScales[d][0] = 1;
        DrawingGroupScales[d][3] = 2;
        // Group 3 has scale 2, so one pixel is 100 / 2 / 2 = 25 drawing units and the origin
        // counts as (500, 250) in this group.
        CurrentGroup = 3;
        // The snap test with every switch off expects this 7 back as the starting best distance.
        SnapPixelsWorking = 7;
    }
    // Bypasses the paint box and its event checks. Button and shift are passed separately, since
    // the handler looks at both: a chord is a right press whose shift still holds the left button.
    void press(Qt::MouseButton button, TShiftState shift, int x, int y) { w->Image1MouseDown(button, shift, x, y); }
    void left(int x, int y) { press(Qt::LeftButton, ssLeft, x, y); }
    // Fills the entity template for the given step and adds the entity from it. Just the second
    // end is set; the rotation centre test relies on the first end being at 0.
    TDrawEntity* line(int32_t step) {
        TDrawEntity& e = entityTemplate(ekLine, step);
        e.X2 = e.Y2 = 100;
        return AddEntityFromTemplate();
    }
};

// One press situation: the state before, the presses, and what they leave.
struct Situation {
    const char* name;
    // Runs after the loop has put the common defaults back, so a row names just what differs from
    // them.
    std::function<void()> before;
    struct Event { Qt::MouseButton button; TShiftState shift; int x, y; };
    std::vector<Event> presses;
    // Runs after the presses and may press again itself, as the trim row does.
    std::function<void()> check;
};

}  // namespace

TEST_F(Press, EachSituationLeavesItsStateForTheMoveAndReleaseHandlers) {
    // No press in the table is at (-1, -1), so a point that still holds this value was not written
    // by the press.
    const TPoint unset{-1, -1};
    const Situation situations[] = {
        {"first left press of a tool",
         [] { ToolMode = tmLine; },
         {{Qt::LeftButton, ssLeft, 40, 30}},
         [&] {
             // The first press marks the tool busy and keeps the pointer position. The pen and
             // brush values expected next are the ones the loop sets before the press: colour
             // 0x0000FF, width 3, dotted, crossed.
             EXPECT_EQ(ToolBusyFlag, 1);
             EXPECT_EQ(PressPoint, (TPoint{40, 30}));
             EXPECT_EQ(LastPointer, (TPoint{40, 30}));
             EXPECT_EQ(w->image1->Canvas()->Pen.Color, TColor(0x0000FF));
             EXPECT_EQ(w->image1->Canvas()->Pen.Width, 3);
             EXPECT_EQ(w->image1->Canvas()->Pen.Style, psDot);
             EXPECT_EQ(w->image1->Canvas()->Brush.Style, bsCross);
             EXPECT_EQ(SnapFirstX, 40.0f);
             EXPECT_EQ(SnapNextX, -1.0f);   // no later point yet
         }},
        {"later press of a tool: the later point only",
         [] { ToolMode = tmLine, ToolBusyFlag = 1; },
         {{Qt::LeftButton, ssLeft, 40, 30}},
         [&] {
             // The tool was already busy, so the press point of the gesture stays as it was and
             // the snap result goes to the later point instead of the first.
             EXPECT_EQ(PressPoint, unset);
             EXPECT_EQ(SnapNextX, 40.0f);
             EXPECT_EQ(SnapFirstX, -1.0f);
         }},
        {"right press arms a move",
         [] { EditCommand = ecMove; },
         {{Qt::RightButton, ssRight, 40, 30}},
         [&] {
             EXPECT_EQ(ToolBusyFlag, 1);
             EXPECT_EQ(SnapNextX, -1.0f);   // it was not busy yet: no snap
             EXPECT_EQ(PressPoint, unset);
         }},
        {"right press during a move snaps, during a trim not",
         [] { EditCommand = ecMove, ToolBusyFlag = 1; },
         {{Qt::RightButton, ssRight, 40, 30}},
         [&] {
             // The tool is still busy after the move press. Its result, 40, is put back to -1 so
             // that a snap run by the trim press at x = 41 could not go unnoticed.
             EXPECT_EQ(SnapNextX, 40.0f);
             SnapNextX = -1;
             EditCommand = ecTrim;
             press(Qt::RightButton, ssRight, 41, 30);
             EXPECT_EQ(SnapNextX, -1.0f);
         }},
        {"middle press starts nothing",
         [] { ToolMode = tmLine; },
         {{Qt::MiddleButton, ssMiddle, 40, 30}},
         [&] {
             // ClickState was 1 before the press, so the 0 shows that a middle press still runs
             // through the handler's common part, although no gesture begins.
             EXPECT_EQ(ToolBusyFlag, 0);
             EXPECT_EQ(ClickState, 0);
             EXPECT_EQ(PressPoint, unset);
         }},
        {"the chord drops a fresh stretch window for the zoom gesture",
         [] { EditCommand = ecStretch; },
         {{Qt::LeftButton, ssLeft, 40, 30}, {Qt::RightButton, ssLeft | ssRight, 42, 33}},
         [&] {
             // The left press alone opens a stretch window. The right press arrives with both
             // buttons in its shift state, which turns the gesture into a zoom, and the flags of
             // the window must be taken back or the release would have two gestures to finish.
             EXPECT_EQ(ZoomGesture, 1);
             EXPECT_EQ(StretchWindowPending, 0);
             EXPECT_EQ(StretchWindowFresh, 0);
             EXPECT_EQ(SelectionClickPending, 0);
             EXPECT_EQ(ToolBusyFlag, 0);   // nothing selected yet
             // The zoom starts at the second press, (42, 33), not at the left press that came
             // before it.
             EXPECT_EQ(GestureStart, (TPoint{42, 33}));
             EXPECT_EQ(GestureLast, (TPoint{42, 33}));
             EXPECT_EQ(ZoomGestureMoved, 0);
             EXPECT_EQ(ClickState, 0);      // the first press cleared it
         }},
        {"shift with the left button pans",
         [] { ToolMode = tmLine; },
         {{Qt::LeftButton, ssShift | ssLeft, 40, 30}},
         [&] {
             EXPECT_EQ(PanGesture, 1);
             // The pan keeps the pointer position together with the position of the back image at
             // the press, so a later move can be measured from both.
             EXPECT_EQ(w->PanPressX, 40);
             EXPECT_EQ(w->PanPressY, 30);
             EXPECT_EQ(w->PanImageLeft, w->BackImage->x());
             EXPECT_EQ(w->PanImageTop, w->BackImage->y());
             EXPECT_EQ(GestureStart, (TPoint{40, 30}));
             // The pan offset starts from the view origin that this same press loaded from the
             // slot, (1000, 500); the loop had set the origin to 0 before.
             EXPECT_EQ(PanOffsetX, 1000.0f);
             EXPECT_EQ(PanOffsetY, 500.0f);
             EXPECT_EQ(ToolBusyFlag, 0);
             EXPECT_EQ(ClickState, 1);   // past no main guard
         }},
        {"the pan command with the right button does nothing",
         [] { EditCommand = ecPanView; },
         {{Qt::RightButton, ssRight, 40, 30}},
         [&] {
             EXPECT_EQ(PanGesture, 0);
             // ClickState keeps the 1 the loop gave it, unlike after the middle press, so this
             // press ends before the step that clears it.
             EXPECT_EQ(ClickState, 1);
             EXPECT_EQ(ToolBusyFlag, 0);
         }},
        {"a selection window with its base in drawing units",
         [] { EditCommand = ecDelete; },
         {{Qt::LeftButton, ssLeft, 40, 30}},
         [&] {
             EXPECT_EQ(SelectionClickPending, 1);
             EXPECT_EQ(PressPoint, (TPoint{40, 30}));
             // The base is kept twice: here in pixels, and below in drawing units.
             EXPECT_EQ(BasePointX, 40.0f);
             // Scale 100 over group scale 2 gives 50; 50 * 40 pixels / zoom 2 = 1000, plus the
             // origin 1000 / 2 = 500, makes 1500. For Y the same steps give 750 + 250 = 1000.
             EXPECT_EQ(BaseX, 100.0f / 2 * 40 / 2 + 1000.0f / 2);
             EXPECT_EQ(BaseY, 100.0f / 2 * 30 / 2 + 500.0f / 2);
             // With a not-xor pen, drawing the same outline a second time brings the old pixels
             // back, so the window can follow the pointer without a repaint.
             EXPECT_EQ(w->image1->Canvas()->Pen.Mode, pmNotXor);
         }},
        {"the draw order takes a left press: no gesture",
         [] { EditCommand2 = ecFaceOrderPlace; },
         {{Qt::LeftButton, ssLeft, 40, 30}},
         [&] {
             EXPECT_EQ(ToolBusyFlag, 0);
             EXPECT_EQ(PressPoint, unset);
         }},
        {"a paste area starts",
         [] { BitmapPending = 1; },
         {{Qt::LeftButton, ssLeft, 40, 30}},
         [&] {
             // The pending bitmap becomes one being placed, and the last pointer starts at the
             // press so that the first move has a point to measure from.
             EXPECT_EQ(BitmapPlacing, 1);
             EXPECT_EQ(LastPointer, (TPoint{40, 30}));
             EXPECT_EQ(ToolBusyFlag, 1);
         }},
        {"3D viewpoint mode turns a left press into a viewpoint drag",
         [] { Is3DView = 1, ViewpointMoveMode = 1, ToolMode = tmLine; },
         {{Qt::LeftButton, ssLeft, 40, 30}},
         [&] {
             EXPECT_EQ(ViewDrag3D, 1);
             EXPECT_EQ(ViewDragFirstMove, 1);
             // The drag runs under the edit command mode, and the tool that was active is kept in
             // PrevToolMode.
             EXPECT_EQ(ToolMode, tmEditCommand);
             EXPECT_EQ(PrevToolMode, tmLine);
             EXPECT_EQ(ToolBusyFlag, 1);
             EXPECT_EQ(SnapFirstX, -1.0f);   // no 2D snap in 3D
         }},
    };
    // The rows share the global state, so each round first puts it back; without that a gesture
    // flag left by one row would change how the next press is read.
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.name);
        ToolMode = tmEditCommand;
        EditCommand = EditCommand2 = ecNone;
        ToolBusyFlag = StretchWindowPending = StretchWindowFresh = SelectionClickPending = BitmapPending =
            BitmapPlacing = ViewDrag3D = Is3DView = ViewpointMoveMode = 0;
        ZoomGesture = PanGesture = 0;
        ClickState = 1;
        // Set to 0 here so that the 1 expected after the presses must come from the press itself.
        // The view origin is zeroed further down for the same purpose.
        UserToolClosedByTool = 0;
        PressPoint = LastPointer = unset;
        SnapFirstX = SnapNextX = -1;
        PenColour = 0x0000FF, PenWidth = 3, LineStyle = psDot, BrushPattern = bsCross;
        ViewOriginX = ViewOriginY = 0;
        // Must come after the defaults, which would otherwise overwrite what the row asks for.
        s.before();
        for (const auto& p : s.presses) press(p.button, p.shift, p.x, p.y);
        // Every press loads the window's view and slot.
        EXPECT_EQ(UserToolClosedByTool, 1);
        EXPECT_EQ(CurrentDrawing, d);
        EXPECT_EQ(ViewOriginX, 1000.0f);
        EXPECT_EQ(GroupScale[3], 2.0f);
        // Comes after the common checks because a row's check may press again and change the
        // state.
        s.check();
    }
}

// Builds two undone steps, presses once, and then tries to redo them. After a right press both
// come back; after a left or middle press neither does.
TEST_F(Press, LeftAndMiddleCutTheRedoBranchAndRightDoesNot) {
    const struct {
        Qt::MouseButton button;
        TShiftState shift;
        bool cuts;
    } cases[] = {{Qt::LeftButton, ssLeft, true}, {Qt::MiddleButton, ssMiddle, true}, {Qt::RightButton, ssRight, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shift.Text());
        ToolMode = tmEditCommand;
        EditCommand = ecNone;
        ToolBusyFlag = 0;
        TDrawEntity* kept = line(BeginDrawingOperation());
        // The X1 of 7 is the mark by which this line is found again later, so no pointer to it has
        // to be kept across the undo and the press.
        line(BeginDrawingOperation())->X1 = 7;   // the one undone, told by its end
        w->K99Click();   // delete all: an in-place edit of its own
        // The first undo takes back the delete-all, the second takes back the line marked 7. The
        // step is then that of the kept line, with two steps left to redo.
        w->UndoGo();
        w->UndoGo();
        ASSERT_EQ(DrawingStep[d], kept->Step);
        ASSERT_TRUE(EntityLive(kept->Step, d));

        // The press stands between the undo and the redo click, which is where a cut must happen
        // for the redo to find nothing.
        press(c.button, c.shift, 10, 10);
        w->SpeedButton2Click();
        // Cut off, the undone line is freed once the next step begins.
        bool undoneLive = false;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) undoneLive |= e.X1 == 7 && EntityLive(e.Step, d);
        EXPECT_EQ(undoneLive, !c.cuts);
        // Nor is the delete-all redone over the entities once cut off.
        w->SpeedButton2Click();
        // After a right press the second redo runs the delete-all again, so the kept line is gone.
        // After a cut there is nothing to redo and it stays live.
        EXPECT_EQ(EntityLive(kept->Step, d), c.cuts);
        BeginDrawingOperation();   // the next case starts with nothing to redo
    }
}

// Types a new value for each case and looks at three places after the press: the drop-down list,
// the pending typed text, and the Z box.
TEST_F(Press, ALeftPressListsTypedValuesButNotOneWithCtrlAlone) {
    const struct {
        Qt::MouseButton button;
        TShiftState shift;
        bool lists;
    } cases[] = {
        {Qt::LeftButton, ssLeft, true},
        {Qt::LeftButton, ssCtrl | ssLeft, true},
        {Qt::LeftButton, ssCtrl, false},   // as a macro calls the handler
        {Qt::RightButton, ssRight, false},
        {Qt::MiddleButton, ssMiddle, false},
    };
    int value = 10;
    w->Edit3->setEnabled(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shift.Text());
        // The value grows with each case, 10, 11, 12 and so on, so an entry listed by an earlier
        // case cannot be taken for this one.
        const std::string typed = std::to_string(value++);
        w->Edit1->setEditText(QString::fromStdString(typed));
        w->Edit1Change(-1);
        {
            const QSignalBlocker quiet(w->Edit3);   // its change handler would fill it at once
            w->Edit3->setText(QString());
        }
        press(c.button, c.shift, 10, 10);
        // findText gives -1 for a missing entry, so >= 0 means the value was listed.
        EXPECT_EQ(w->Edit1->findText(QString::fromStdString(typed)) >= 0, c.lists);
        // Listing a value also uses up the pending text; a press that lists nothing leaves it
        // waiting.
        EXPECT_EQ(TypedXText.empty(), c.lists);
        EXPECT_EQ(w->Edit3->text().toStdString(), "0");   // every press fills an empty Z box
        // Drops the text that a press without listing left behind, so the next case starts empty.
        TypedXText.clear();
    }
}

// Two windows share one caption but have different slots, so a lookup by caption could pick the
// wrong drawing. The press must go by the slot of the window it arrived in.
TEST_F(Press, APressWorksOnTheWindowsOwnDrawingWhateverItsCaption) {
    TMDIChild* first = w;
    TMDIChild* second = makeDrawing();
    ASSERT_NE(second, nullptr);
    const uint8_t secondSlot = second->Slot();
    ASSERT_NE(secondSlot, d);
    second->SetCaption(first->Caption());   // both windows now show one caption
    // Scale 50 and zoom 4 differ from the first slot's 100 and 2, so the values loaded by the
    // press tell which slot they came from.
    DrawingScale[secondSlot] = 50;
    DrawingZoom[secondSlot][0] = 4;
    DrawingPaperWidth[secondSlot] = 420;
    DrawingPaperHeight[secondSlot] = 297;
    // A middle press loads the view without starting a gesture, which keeps the two windows from
    // disturbing each other here.
    second->Image1MouseDown(Qt::MiddleButton, ssMiddle, 5, 5);
    EXPECT_EQ(CurrentDrawing, secondSlot);
    EXPECT_EQ(ScaleDenominator, 50.0f);
    EXPECT_EQ(Zoom, 4.0f);

    // A slot without a scale keeps the working view but still gives its group scales.
    DrawingScale[d] = 0;
    DrawingGroupScales[d][5] = 7;
    first->Image1MouseDown(Qt::MiddleButton, ssMiddle, 5, 5);
    EXPECT_EQ(CurrentDrawing, d);
    // Still the 50 loaded from the second slot: the 0 is not taken over, while the current drawing
    // does change.
    EXPECT_EQ(ScaleDenominator, 50.0f);
    EXPECT_EQ(GroupScale[5], 7.0f);
}

TEST_F(Press, TheRotationCentreClickMovesTheEntitiesAndAFailingOneChangesNothing) {
    DrawingPaperWidth[d] = 420;
    DrawingPaperHeight[d] = 297;
    TDrawEntity* e = line(BeginDrawingOperation());
    // Group 0 has scale 1, so the coordinates move by the full centre, without a group factor in
    // the expectations below.
    e->Group = 0;
    Is3DView = 1;
    // While this is set, the next left press is read as the choice of the rotation centre.
    Origin3DByMouse = 1;
    // Zoom 0: the click's drawing point has no value.
    DrawingZoom[d][0] = 0;
    left(40, 30);
    // The choice stays open and the entity stays at 0, so the user can click again once the view
    // has a usable zoom.
    EXPECT_EQ(Origin3DByMouse, 1);
    EXPECT_EQ(e->X1, 0.0f);

    DrawingZoom[d][0] = 2;
    left(40, 30);
    EXPECT_EQ(Origin3DByMouse, 0);
    EXPECT_EQ(ToolBusyFlag, 0);   // the click only chose the centre
    // The chosen centre becomes the origin, so it is subtracted from every coordinate: X1 goes
    // from 0 to -D3CentreX and Y2 from 100 to 100 - D3CentreY.
    EXPECT_FLOAT_EQ(e->X1, -D3CentreX);
    EXPECT_FLOAT_EQ(e->Y2, 100 - D3CentreY);
    // Each press loads the view from the slot again, so the slot must hold the same origin as the
    // working view, or the next press would bring back a different one.
    EXPECT_EQ(DrawingViewX[d][0], ViewOriginX);
}

namespace {
int toolPresses = 0;
// Counts by the shift state, not the button. The chord below still has ssLeft in its shift, so it
// would be counted if it ever reached the tool.
void countPress(DrawingWindowBase&, const ToolEvent& e) {
    if (e.shift.Has(ssLeft)) ++toolPresses;
}
// Sets the first member, the press handler; the remaining members get their default values. It
// lives at namespace scope because the tool table is handed its address.
const ToolArm countingArm = {countPress};
}  // namespace

TEST_F(Press, TheToolsRowHasThePressAfterTheCommonSteps) {
    PlugToolArm(tmLine, &countingArm);
    ToolMode = tmLine;
    toolPresses = 0;
    left(10, 10);
    EXPECT_EQ(toolPresses, 1);
    EXPECT_EQ(ToolBusyFlag, 1);   // the common gesture start ran first
    press(Qt::RightButton, ssLeft | ssRight, 12, 12);   // the zoom gesture is the frame's own
    EXPECT_EQ(toolPresses, 1);
    // No release is sent in this test, so the zoom gesture is ended by hand; the next left press
    // then goes to the tool again.
    ZoomGesture = 0;
    left(14, 14);
    EXPECT_EQ(toolPresses, 2);
}

// The real pointer reaches the handler through the paint box.
TEST_F(Press, ThePaintBoxsPressReachesTheHandler) {
    ToolMode = tmLine;
    QMouseEvent m(QEvent::MouseButtonPress, QPointF(25, 15), QPointF(25, 15), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the result can be checked on the next line.
    QApplication::sendEvent(w->image1, &m);
    EXPECT_EQ(ToolBusyFlag, 1);
    EXPECT_EQ(PressPoint, (TPoint{25, 15}));
}

// A click that closes a dialog standing over the drawing sends the drawing
// its release alone; a press queued while a dialog is up is none of the
// drawing's either. Neither ends the wall begun with a real click.
TEST_F(Press, TheDrawingTakesNoPointFromAButtonItsPaintBoxDidNotSeePressed) {
    StartTool(ToolRow(tmWall).start);
    // Sends through the paint box like a real pointer, because the rule tested here depends on
    // which presses the paint box itself has seen. The helpers of the fixture would go around it.
    auto send = [this](QEvent::Type type, int x, int y) {
        // Qt gives the buttons held after the event, so a release of the one button reports none.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent m(type, QPointF(x, y), w->image1->mapToGlobal(QPointF(x, y)), Qt::LeftButton, held,
                      Qt::NoModifier);
        QApplication::sendEvent(w->image1, &m);
    };
    auto walls = [this] { return DrawingEntities[d]->Count(); };
    send(QEvent::MouseButtonPress, 25, 15);
    send(QEvent::MouseButtonRelease, 25, 15);
    ASSERT_EQ(FirstPointTaken, 1);
    // A second release with no press before it. Were it taken as a point, the wall would end at
    // (90, 15) and the count would rise.
    send(QEvent::MouseButtonRelease, 90, 15);
    EXPECT_EQ(walls(), 0u);
    QDialog dialog;
    // Set before show, since Qt does not apply a modality change to a window that is already
    // visible.
    dialog.setWindowModality(Qt::ApplicationModal);
    // show returns at once, unlike exec, so the press can be sent while the dialog is still up.
    dialog.show();
    send(QEvent::MouseButtonPress, 90, 40);
    dialog.hide();
    // The dialog is gone by now, but the press that belongs to this release came while it was up,
    // so the pair gives no point.
    send(QEvent::MouseButtonRelease, 90, 40);
    EXPECT_EQ(walls(), 0u);
    EXPECT_EQ(FirstPointTaken, 1);
    // The next real click ends the wall where it was made.
    send(QEvent::MouseButtonPress, 90, 15);
    send(QEvent::MouseButtonRelease, 90, 15);
    EXPECT_GT(walls(), 0u);
}

// ---------------------------------------------------------------------------
// Snap cascade frame

TEST(SnapCascadeRun, TheButtonCommandAndToolChooseTheCascade) {
    // Each row sets the mode, the command and the flags, and names the cascade expected for the
    // later point and for the first point. The functions are asked directly; no press is made.
    struct Case {
        const char* name;
        Qt::MouseButton button;
        int32_t toolMode, editCommand;
        uint8_t busy, in3D, viewpoint;
        SnapRun later, first;
    };
    using enum SnapRun;
    const Case cases[] = {
        {"left, busy tool", Qt::LeftButton, tmLine, ecNone, 1, 0, 0, Cascade2D, Cascade2D},
        {"left, idle: no later point", Qt::LeftButton, tmLine, ecNone, 0, 0, 0, None, Cascade2D},
        {"right during a move", Qt::RightButton, tmEditCommand, ecMove, 1, 0, 0, Cascade2D, Cascade2D},
        {"right during a stretch", Qt::RightButton, tmEditCommand, ecStretch, 1, 0, 0, Cascade2D, Cascade2D},
        {"right during a trim", Qt::RightButton, tmEditCommand, ecTrim, 1, 0, 0, None, None},
        {"right finishing a polyline", Qt::RightButton, tmPolyline, ecNone, 1, 0, 0, Cascade2D, Cascade2D},
        {"right with a hatch", Qt::RightButton, tmHatching, ecNone, 1, 0, 0, Cascade2D, Cascade2D},
        {"right with a line tool", Qt::RightButton, tmLine, ecNone, 1, 0, 0, None, Cascade2D},
        {"middle", Qt::MiddleButton, tmLine, ecNone, 1, 0, 0, None, Cascade2D},
        {"left, delete", Qt::LeftButton, tmEditCommand, ecDelete, 1, 0, 0, None, None},
        {"left, offset lines: later only", Qt::LeftButton, tmEditCommand, ecOffsetLines, 1, 0, 0, Cascade2D, None},
        {"left, unnamed 40: first only", Qt::LeftButton, tmEditCommand, ecUnnamed40, 1, 0, 0, None, Cascade2D},
        {"left, lengthen without its line", Qt::LeftButton, tmEditCommand, ecLengthen, 1, 0, 0, None, None},
        {"left in 3D", Qt::LeftButton, tmLine, ecNone, 1, 1, 0, Snap3D, Snap3D},
        {"left in 3D, delete: 3D has no exclusions", Qt::LeftButton, tmEditCommand, ecDelete, 1, 1, 0, Snap3D, Snap3D},
        {"right in 3D during a stretch: the shorter list", Qt::RightButton, tmEditCommand, ecStretch, 1, 1, 0, None,
         Snap3D},
        {"right in 3D during a move", Qt::RightButton, tmEditCommand, ecMove, 1, 1, 0, Snap3D, Snap3D},
        {"viewpoint mode in 3D", Qt::LeftButton, tmLine, ecNone, 1, 1, 1, None, None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolMode = c.toolMode;
        EditCommand = c.editCommand;
        ToolBusyFlag = c.busy;
        Is3DView = c.in3D;
        ViewpointMoveMode = c.viewpoint;
        EXPECT_EQ(LaterPointSnapRun(c.button), c.later);
        // Takes no button, so the rows that differ just in the button expect the same first-point
        // cascade, as the middle press with a line tool shows.
        EXPECT_EQ(FirstPointSnapRun(), c.first);
    }
    // Lengthen with its line picked snaps the first point again.
    ToolMode = tmEditCommand, EditCommand = ecLengthen, Is3DView = ViewpointMoveMode = 0;
    LengthenLinePicked = 1;
    EXPECT_EQ(FirstPointSnapRun(), SnapRun::Cascade2D);
    // Partial delete with its line picked snaps in 2D, busy or not, any button, even in 3D.
    EditCommand = ecPartDelete;
    ToolBusyFlag = 0;
    Is3DView = 1;
    EXPECT_EQ(LaterPointSnapRun(Qt::MiddleButton), SnapRun::None);
    // Nothing else changes between the two calls for the later point, so this flag alone turns
    // None into the 2D cascade.
    PartDeleteStartGiven = 1;
    EXPECT_EQ(LaterPointSnapRun(Qt::MiddleButton), SnapRun::Cascade2D);
    EXPECT_EQ(FirstPointSnapRun(), SnapRun::Snap3D);
}

TEST_F(Press, WithEverySwitchOffTheSnappedPointIsThePointer) {
    SnapGrid = SnapMidpoint = SnapIntersection = SnapTangent = SnapEndpoint = SnapOnLine = 0;
    ToolMode = tmLine;
    // The order matters: the first round makes the tool busy, and without that the second round
    // would again be a first point.
    for (SnapPoint which : {SnapPoint::First, SnapPoint::Later}) {
        // The set is const, yet its members can be assigned: they refer to the snap results
        // themselves, so what is written here is what the press finds and overwrites.
        const SnapResultSet set = SnapResults(which);
        set.Hit = 1;
        set.X = set.Y = -1;
        set.Group = 9;
        // These start values all differ from the ones expected after the press, so a field the
        // press skipped would show up.
        SnapBestDist = SnapBestDist2 = 0;
        left(37, 21);   // the first press starts the tool, the second is its later point
        EXPECT_EQ(set.Hit, 0);
        EXPECT_EQ(set.X, 37.0f);
        EXPECT_EQ(set.Y, 21.0f);
        // Group 3 is the current group and 7 the snap radius from the setup: with nothing to snap
        // to, the point falls back on these.
        EXPECT_EQ(set.Group, 3);
        EXPECT_EQ(SnapBestDist, 7.0f);
        EXPECT_EQ(SnapBestDist2, 7.0f);
    }
    EXPECT_EQ(ToolBusyFlag, 1);
}
