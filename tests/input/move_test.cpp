// The pointer move's frame: which sections run, where it ends early, what the
// end of a move stores, how a failing preview is dropped; and what it keeps
// in step: the drawing under the pointer, the 3D scales, the Z box, the menus
// and palettes, the layer panels, the fly-outs and the colour sample.
#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include "app/mainform.h"
#include "state/workingview.h"
#include "state/colour_settings.h"
#include "pointer/moveparts.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "palettes/colordlg.h"
#include "palettes/flyouts.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg1.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "support/app_fixture.h"
#include "state/band.h"
#include "state/keystate.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

// The moves an arm saw, by tool mode.
std::vector<int32_t> armMoves;
// Runs inside the arm's move, so a test can throw or call a reader from exactly the place where a
// preview would.
std::function<void(DrawingWindowBase&)> armAction;
void recordMove(DrawingWindowBase& w, const ToolEvent&) {
    // Recorded before the action runs, so a move whose action throws is still listed.
    armMoves.push_back(ToolMode);
    if (armAction) armAction(w);
}
// Only the move slot is filled. The object lives at namespace scope, so the pointer given to
// PlugToolArm stays valid from one test to the next.
const ToolArm recordingArm{nullptr, recordMove, nullptr, nullptr, nullptr, nullptr};

class Move : public DrawingWindowFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        // The recording variables are globals that outlive a test; a leftover move or action would
        // change the next one's result.
        armMoves.clear();
        armAction = nullptr;
        ScreenCursorHook = nullptr;
        w->resize(800, 600);
        // A fixed size keeps points such as (300, 200) well inside the box, away from the edge
        // where a move with the crosshair ends early.
        w->image1->resize(600, 400);
        processEvents();
    }
    void TearDown() override {
        // Dropped before the window goes, so that no action of this test can still run against it
        // during the base tear-down.
        armAction = nullptr;
        DrawingWindowFixture::TearDown();
    }
    // Calls the handler directly, so the result can be checked at once without running the event
    // queue.
    void move(int x, int y, TShiftState shift = {}) { w->Image1MouseMove(shift, x, y); }
    // A gesture of tool `mode` under way, its arm recording.
    void busyTool(int32_t mode) {
        // The arm is plugged in before the flags go up. With both flags set the next move to a new
        // pixel is passed to it; without them a move just updates the cursor and the read-outs.
        PlugToolArm(mode, &recordingArm);
        ToolMode = mode;
        ToolBusyFlag = FirstPointTaken = 1;
    }
};

}  // namespace

TEST_F(Move, ASamePixelDrawsNoPreviewKeepsLastPointerAndClearsTheOffScreenFlags) {
    busyTool(tmLine);
    // The same point as the move below. That alone stops the preview, as the gesture flags are up
    // and the arm is plugged in.
    LastPointer = TPoint{50, 60};
    PreviewOffScreen = CrosshairOffScreen = 1;
    move(50, 60);
    EXPECT_TRUE(armMoves.empty());
    EXPECT_EQ(LastPointer, (TPoint{50, 60}));
    EXPECT_EQ(PreviewOffScreen, 0);
    EXPECT_EQ(CrosshairOffScreen, 0);
    // One pixel further on is enough for the arm to run, and the end of the move then stores the
    // new point.
    move(51, 60);
    EXPECT_EQ(armMoves, std::vector<int32_t>{tmLine});
    EXPECT_EQ(LastPointer, (TPoint{51, 60}));
}

TEST_F(Move, WithoutAGestureTheCursorCrosshairAndReadOutsStillFollow) {
    // The arm is plugged in by hand because busyTool would also start a gesture, and here there
    // must be none.
    PlugToolArm(tmLine, &recordingArm);
    ToolMode = tmLine;
    Jujicursor = JujicursorActive = 1;
    MovesSinceActivate = 5;
    LoadedViewDrawing = d;
    LastPointer = TPoint{100, 100};
    SetScreenCursor(crDefault);
    move(102, 101);
    // Taken after a first move, so that guide lines are already on the image. copy() detaches the
    // pixels from those the next move paints into.
    const QImage before = w->image1->Image().copy();
    move(104, 102);
    EXPECT_TRUE(armMoves.empty());
    EXPECT_EQ(ScreenCursorNumber, 3);
    EXPECT_EQ(LastPointer, (TPoint{104, 102}));
    EXPECT_NE(w->image1->Image(), before);   // the guide lines moved
    EXPECT_TRUE(w->Label3->text().startsWith("x="));
    EXPECT_EQ(w->Label5->text().toStdString(), " x=");
}

TEST_F(Move, EveryToolModeOfTheTableReachesItsArmAndOthersNone) {
    for (int32_t mode = 0; mode < ToolModeCount; ++mode) {
        SCOPED_TRACE(mode);
        armMoves.clear();
        busyTool(mode);
        // Set back in every round, so the target is always a new pixel and the same-pixel rule
        // cannot hide an arm that is not reached.
        LastPointer = TPoint{200, 200};
        move(201 + mode % 3, 202);
        EXPECT_EQ(armMoves, std::vector<int32_t>{mode});
        // Unplugged again, so an arm recording in a later round can only be that round's own.
        PlugToolArm(mode, nullptr);
    }
    armMoves.clear();
    // A mode beyond the end of the table must not be used as an index. The move finds no arm and
    // still stores the pointer.
    ToolMode = ToolModeCount + 3;
    move(150, 150);
    EXPECT_TRUE(armMoves.empty());
    EXPECT_EQ(LastPointer, (TPoint{150, 150}));
}

TEST_F(Move, AFailingPreviewDropsTheGestureQuietly) {
    busyTool(tmRectangle);
    // Any exception from a preview has to stay inside the handler. It costs the user the gesture
    // but raises no message.
    armAction = [](DrawingWindowBase&) { throw std::runtime_error("a preview fault"); };
    LastPointer = TPoint{10, 10};
    LoadedViewDrawing = 0;
    PreviewOffScreen = 1;
    move(20, 20);
    EXPECT_EQ(ToolBusyFlag, 0);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(LoadedViewDrawing, d);
    // The failure skips the normal end of the move, so the last pointer and the off-screen flag
    // keep their old values. The view is still marked as loaded for this drawing, unlike after the
    // early ends in the next test.
    EXPECT_EQ(LastPointer, (TPoint{10, 10}));
    EXPECT_EQ(PreviewOffScreen, 1);
}

TEST_F(Move, EarlyEndsLeaveTheLoadedViewAndTheToolPreview) {
    struct Row {
        const char* name;
        std::function<void()> arrange;
        TShiftState shift;
        int x;
    };
    // Each row brings about one reason to end early. The shift state matters where a drag is
    // meant: a zoom box needs both buttons, a pan Shift with the left one.
    const Row rows[] = {
        {"zoom box", [] { ZoomGesture = 1; }, ssLeft | ssRight, 300},
        {"pan", [] { PanGesture = 1; }, ssShift | ssLeft, 300},
        {"OLE sizing frame", [] { OleFrameResizing = 1, OleHandleHit = 3; }, ssLeft, 300},
        {"viewpoint drag", [] { ViewDrag3D = 1; }, ssLeft, 300},
        {"pointer at the window's edge", [] { Jujicursor = 1; }, {}, 2},
        {"offset box that is no number",
         [this] {
             // ReadFigureOffsets throws MoveEndsEarly for text that is no number. The handler must
             // tell this from a fault: the move ends, but the gesture lives on while the user
             // corrects the box.
             armAction = [](DrawingWindowBase& win) { ReadFigureOffsets(win); };
             w->Edit4->setText("x1");
         },
         {}, 300},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        busyTool(tmPlaceFigure);
        armMoves.clear();
        LoadedViewDrawing = 0;
        // One pixel to the left of the target, so the move is never skipped merely for staying on
        // the same pixel.
        LastPointer = TPoint{r.x - 1, 200};
        r.arrange();
        move(r.x, 200, r.shift);
        // Still 0, which shows that the part of the move that loads the drawing's view was not
        // reached.
        EXPECT_EQ(LoadedViewDrawing, 0);
        EXPECT_EQ(ToolBusyFlag, 1);
        // These flags are globals, and one left up would end the next row's move for the wrong
        // reason.
        ZoomGesture = PanGesture = OleFrameResizing = ViewDrag3D = Jujicursor = 0;
        armAction = nullptr;
    }
}

TEST_F(Move, AnOrdinaryMoveRepaintsNothing) {
    busyTool(tmLine);
    Jujicursor = JujicursorActive = 1;
    MovesSinceActivate = 5;
    LoadedViewDrawing = d;
    LastPointer = TPoint{100, 100};
    move(101, 100);
    // Counted after a first move, so that anything this one has to set up is not charged to the
    // moves that follow.
    const int repaints = w->image1->RepaintCount;
    for (int x = 102; x < 110; ++x) move(x, 100 + x % 2);
    EXPECT_EQ(w->image1->RepaintCount, repaints);
    // The first move and the eight from x 102 to 109. Previews are drawn onto the image as it is,
    // without a repaint.
    EXPECT_EQ(armMoves.size(), 9u);
}

TEST_F(Move, AnInactiveWindowTakesTheMoveAndLoadsItsViewOnlyWithTheCrosshair) {
    TMDIChild* other = makeDrawing();
    const uint8_t d2 = other->Slot();
    ASSERT_NE(d2, d);
    processEvents();
    ASSERT_EQ(mainForm()->ActiveMDIChild(), other);
    // The drawing's own zoom and scale are made to differ from the working ones, so that a load of
    // the view shows in the values: zoom 3 for 1, denominator 50 for 100.
    DrawingZoom[d][0] = 3;
    DrawingScale[d] = 50;
    Zoom = 1;
    ScaleDenominator = 100;
    // A real pointer move without a button over the inactive window.
    EXPECT_TRUE(w->image1->hasMouseTracking());
    // Sent as a real Qt event, so that the widget's own path to the handler is tested too. Qt
    // delivers moves without a button only to widgets that track the mouse.
    auto hover = [this](int x) {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, 150), w->image1->mapToGlobal(QPointF(x, 150)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w->image1, &e);
    };
    LoadedViewDrawing = d2;
    hover(150);
    EXPECT_EQ(CurrentDrawing, d);
    // Without the crosshair the drawing becomes the current one, yet the working zoom keeps its
    // value. The next hover, with the crosshair on, brings in the drawing's own 3.
    EXPECT_EQ(Zoom, 1);
    EXPECT_EQ(LoadedViewDrawing, d);

    LoadedViewDrawing = d2;
    Jujicursor = 1;
    LastPointer = TPoint{150, 150};
    hover(152);
    EXPECT_EQ(Zoom, 3);
    EXPECT_EQ(ScaleDenominator, 50);
    EXPECT_EQ(CrosshairOffScreen, 0);   // set for the repaint, cleared at the end
}

TEST_F(Move, In3DTheCurrentGroupsScaleFoldsIntoTheDrawingScale) {
    Is3DView = 1;
    CurrentDrawing = d;
    ScaleDenominator = 100;
    PaperWidth = 420;
    CurrentGroup = 3;
    GroupScale = {1, 1, 1, 2, 1, 4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    move(300, 200);
    // The current group has scale 2, so the denominator goes from 100 to 100 / 2 = 50. All group
    // scales are divided by the same 2, which leaves the groups' sizes relative to each other
    // unchanged.
    EXPECT_EQ(ScaleDenominator, 50);
    EXPECT_EQ(DrawingScale[d], 50);
    // The current group ends at 1, group 5 goes from 4 to 2 and group 0 from 1 to 0.5. A second
    // move therefore finds nothing left to fold.
    EXPECT_EQ(GroupScale[3], 1);
    EXPECT_EQ(GroupScale[5], 2);
    EXPECT_EQ(GroupScale[0], 0.5f);
    EXPECT_EQ(DrawingGroupScales[d][5], 2);
    // Worked out with the new denominator: 420 * 2 * 50. Taking it before the fold would make it
    // twice as large.
    EXPECT_EQ(View3DFactor, 420 * 2 * 50);
}

TEST_F(Move, TheZBoxTakesItsValueUnlessItHasTheFocus) {
    struct Row {
        const char* typed;
        const char* shown;
        uint8_t nonZero;
    };
    w->Edit3->setEnabled(true);
    Is3DView = 1;
    for (const Row r : {Row{"2*3", "6", 1}, Row{"junk", "0", 0}, Row{"0", "0", 0}}) {
        SCOPED_TRACE(r.typed);
        // Starts at the opposite of the expected value, so the check proves that the move wrote
        // the flag.
        ZBoxNonZero = r.nonZero ? 0 : 1;
        w->Edit3->setText(r.typed);
        // The rows use the same pixel, so the box must be read even by a move that does not change
        // the pointer.
        move(300, 200);
        EXPECT_EQ(w->Edit3->text().toStdString(), r.shown);
        EXPECT_EQ(ZBoxNonZero, r.nonZero);
    }
    // Half typed, the box keeps its text through moves; leaving it or Enter evaluates it.
    w->Edit3->setFocus();
    // focusWidget() names the child that last took the focus within the window, even when the
    // window itself is not active, as may happen in a test run.
    ASSERT_EQ(w->focusWidget(), w->Edit3);
    ZBoxNonZero = 0;
    // Evaluated at this moment the text would turn into 0 and the user's typing would be lost.
    w->Edit3->setText("2*");
    move(301, 200);
    EXPECT_EQ(w->Edit3->text().toStdString(), "2*");
    w->Edit3->setText("2*4");
    move(302, 200);
    EXPECT_EQ(w->Edit3->text().toStdString(), "2*4");
    EXPECT_EQ(ZBoxNonZero, 0);
    // Leaving the box is played as an event of its own, since that is what evaluates the text, not
    // a later move.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(w->Edit3, &out);
    EXPECT_EQ(w->Edit3->text().toStdString(), "8");
    EXPECT_EQ(ZBoxNonZero, 1);
    w->Edit3->setText("junk");
    EXPECT_TRUE(w->Edit3KeyDown(Qt::Key_Return, Qt::NoModifier));
    EXPECT_EQ(w->Edit3->text().toStdString(), "0");
    EXPECT_EQ(ZBoxNonZero, 0);
}

TEST_F(Move, SnapSwitchesShowInTheMenuAndOnThePaletteAfterEveryMove) {
    ASSERT_NE(ToolDlg1, nullptr);
    struct Row {
        // A reference to the global switch itself, so that writing through the row changes what
        // the move reads.
        uint8_t& snap;
        const char* item;
        TSpeedButton* button;
    };
    const Row rows[] = {{SnapOrtho, "K50", ToolDlg1->ChokkakuBtn},        {SnapEndpoint, "K52", ToolDlg1->TantenBtn},
                        {SnapIntersection, "K53", ToolDlg1->KotenBtn},     {SnapMidpoint, "K54", ToolDlg1->ChutenBtn},
                        {SnapPerpendicular, "K55", ToolDlg1->SuisenBtn},   {SnapOnLine, "K56", ToolDlg1->SenjoBtn},
                        {SnapTangent, "K57", ToolDlg1->SettenBtn},         {SnapGrid, "K95", ToolDlg1->GridBtn}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item);
        QAction* item = w->MenuItem(r.item);
        ASSERT_NE(item, nullptr);
        for (uint8_t on : {1, 0}) {
            r.snap = on;
            // Menu item and button are first put in the opposite state. They can agree with the
            // switch afterwards only if the move has set both, for on as well as for off.
            item->setChecked(!on);
            r.button->SetDown(!on);
            move(300 + on, 200);
            EXPECT_EQ(item->isChecked(), on != 0);
            EXPECT_EQ(r.button->Down(), on != 0);
        }
    }
}

TEST_F(Move, OpenFlyOutsCloseOnePerMoveInTheirOrder) {
    SakujoDlg = new TSakujoDlg;
    LineDlg = new TLineDlg;
    SakujoDlg->show();
    LineDlg->show();
    ASSERT_EQ(SakujoDlgOpen, 1);
    ASSERT_EQ(LineFlyoutOpen, 1);
    // The second move below has to clear such a flag without touching a form; it still uses up
    // that move's one closing.
    PolygonFlyoutOpen = 1;   // a flag whose form has gone
    move(300, 200);
    processEvents();
    EXPECT_EQ(SakujoDlgOpen, 0);
    EXPECT_EQ(SakujoDlg, nullptr);
    // The first move stops after one fly-out, so the two later in the order stay open.
    EXPECT_EQ(PolygonFlyoutOpen, 1);
    EXPECT_EQ(LineFlyoutOpen, 1);
    move(301, 200);
    EXPECT_EQ(PolygonFlyoutOpen, 0);
    EXPECT_EQ(LineFlyoutOpen, 1);
    move(302, 200);
    processEvents();
    EXPECT_EQ(LineFlyoutOpen, 0);
    EXPECT_EQ(LineDlg, nullptr);
}

TEST_F(Move, BackOnTheDrawingTheLayerPanelHidesAndThePromptReturns) {
    for (auto [panel, box] : {std::pair{w->Panel3, w->Edit7}, std::pair{w->Panel4, w->Edit6}}) {
        panel->show();
        box->setReadOnly(false);
        SavedStatusText = "始点を指示してください。(左クリック)";
        SetStatusText("レイヤ");
        // The baseline for the check at the end: hiding the panel costs exactly one repaint, which
        // brings back what the panel had covered.
        const int repaints = w->image1->RepaintCount;
        move(300, 200);
        EXPECT_TRUE(panel->isHidden());
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_EQ(statusText(), SavedStatusText);
        EXPECT_EQ(w->image1->RepaintCount, repaints + 1);
    }
}

TEST_F(Move, TheColourSampleFollowsThePenAndBrushButKeepsItsBrushDuringAnAttributeChange) {
    ASSERT_NE(ColorDlg, nullptr);
    // Bound only after the assertion above, which ends the test if the dialog does not exist.
    TShape& sample = *ColorDlg->Shape1;
    struct Row {
        int32_t command;
        TColor brush;
        int style;
    };
    PenColour = 0x00FF00;
    PenWidth = 3;
    BrushColour = 0x0000FF;
    BrushPattern = bsCross;
    for (const Row r : {Row{ecChangeAttributes, 0x123456, bsSolid}, Row{ecNone, 0x0000FF, bsCross}}) {
        SCOPED_TRACE(r.command);
        EditCommand = r.command;
        // The sample starts each round with a brush that differs from the current one. During an
        // attribute change it must survive the move; otherwise the move replaces it with
        // BrushColour and BrushPattern. The pen follows in both cases.
        sample.SetBrushColor(0x123456);
        sample.SetBrushStyle(bsSolid);
        move(300, 200);
        EXPECT_EQ(sample.PenColor(), 0x00FF00u);
        EXPECT_EQ(ColorDlg->Panel3Color(), 0x00FF00u);
        EXPECT_EQ(sample.PenWidth(), 3);
        EXPECT_EQ(sample.BrushColor(), r.brush);
        EXPECT_EQ(sample.BrushStyle(), r.style);
    }
}

TEST_F(Move, TypedValuesThePreviewsReadHaveTheirOwnGuards) {
    struct Row {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> readAndCheck;
    };
    const Row rows[] = {
        {"offsets", [this] { w->Edit4->setText("2*3"), w->Edit5->setText("4"); },
         [this] {
             ReadFigureOffsets(*w);
             // The boxes take expressions, and the Y value changes sign: a typed 4 is stored as
             // -4, since the drawing's y grows downwards on the screen.
             EXPECT_EQ(OffsetBoxX, 6);
             EXPECT_EQ(OffsetBoxY, -4);
         }},
        {"offset that is no number: both boxes emptied, early end",
         [this] { w->Edit4->setText("2"), w->Edit5->setText("y"), OffsetBoxX = OffsetBoxY = 5; },
         [this] {
             // The first box holds a good 2, yet the bad second one empties both. The offsets
             // start at 5, so the zeros show that they were really reset.
             EXPECT_THROW(ReadFigureOffsets(*w), MoveEndsEarly);
             EXPECT_TRUE(w->Edit4->text().isEmpty());
             EXPECT_TRUE(w->Edit5->text().isEmpty());
             EXPECT_EQ(OffsetBoxX, 0);
             EXPECT_EQ(OffsetBoxY, 0);
         }},
        {"figure angle that is no number: emptied, 0, goes on",
         [this] { w->Label5->setText(" 角="), w->Edit1->setEditText("x"); },
         [this] {
             // The label decides what the box holds. Under the angle label, text that is no number
             // counts as 0 and the preview goes on, whereas a bad offset ends the move.
             EXPECT_EQ(ReadFigureAngle(*w), 0);
             EXPECT_TRUE(w->Edit1->currentText().isEmpty());
         }},
        {"negative figure angle", [this] { w->Label5->setText(" 角="), w->Edit1->setEditText("-30"); },
         [this] { EXPECT_EQ(ReadFigureAngle(*w), 330); }},
        {"the box asks for something else", [this] { w->Label5->setText(" X="), w->Edit1->setEditText("-30"); },
         [this] { EXPECT_EQ(ReadFigureAngle(*w), 0); }},
        {"text angle that is no number: early end, no angle",
         [this] { w->Edit1->setEditText("x"), PlaceAngle = 1, TextByAngle = 1; },
         [this] {
             EXPECT_THROW(ReadTextAngle(*w), MoveEndsEarly);
             // Both start at 1 and are cleared before the exception leaves, so the next move does
             // not go on with an angle the user has just spoilt.
             EXPECT_EQ(PlaceAngle, 0);
             EXPECT_EQ(TextByAngle, 0);
             EXPECT_TRUE(w->Edit1->currentText().isEmpty());
         }},
        {"text angle restarts the preview once", [this] { w->Edit1->setEditText("45"), PlaceAngle = 0; },
         [this] {
             EXPECT_TRUE(ReadTextAngle(*w));
             // 45 degrees typed become -pi/4, in radians and with the sign turned. True means that
             // the angle changed and the preview must start again; the second call finds the same
             // value and returns false.
             EXPECT_FLOAT_EQ(PlaceAngle, -0.785398163f);
             EXPECT_FALSE(ReadTextAngle(*w));
         }},
        {"3D figure angle that is no number", [this] { w->Edit1->setEditText("x"); },
         [this] {
             // Here a bad value does not end the move either. A negative angle keeps its sign,
             // -30, where the plan version turns it into 330.
             EXPECT_EQ(ReadFigureAngle3D(*w), 0);
             EXPECT_TRUE(w->Edit1->currentText().isEmpty());
         }},
        {"3D figure angle", [this] { w->Edit1->setEditText("-30"); }, [this] { EXPECT_EQ(ReadFigureAngle3D(*w), -30); }},
    };
    for (const Row& r : rows) {
        // The rows share one window and its boxes, so each must arrange what it reads; the trace
        // names the row that failed.
        SCOPED_TRACE(r.name);
        r.arrange();
        r.readAndCheck();
    }
}
