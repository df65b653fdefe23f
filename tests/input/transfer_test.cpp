// The transfer of a selection to a drawing by a drag: the release that
// prepares it, the drop at the drop point in the receiving drawing's current
// group, a drag that lands nowhere, drops the program does not own, and undo.
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include "app/mainform.h"
#include "input/edit_drag_fixture.h"
#include "paste/transfer.h"
#include "platform/transferdrag.h"

namespace {

// Plays a transfer in two halves: prepare() brings a command to the point where the drag waits for
// its press, and the tests then press, release or send events of their own making.
class Transfer : public EditDragFixture {
protected:
    // The command confirmed on `picked`, its base point given at (100, 100).
    void prepare(int32_t command, const std::vector<TDrawEntity*>& picked) {
        // The selection has to be complete before the right release, which is what fixes the base
        // point and arms the drag.
        selectFor(command, picked);
        release(Qt::RightButton, 100, 100);
    }
    // Sends a hand-made event straight to the drawing surface and tells whether it was accepted.
    // Any type but DragEnter goes out as a drop. sendEvent returns only after the event is
    // handled, so the mime data may live on the stack.
    bool accepts(QEvent::Type type, const char* format, const QByteArray& data) {
        QMimeData mime;
        mime.setData(format, data);
        if (type == QEvent::DragEnter) {
            QDragEnterEvent enter(QPoint(130, 110), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
            QCoreApplication::sendEvent(w->image1, &enter);
            return enter.isAccepted();
        }
        QDropEvent drop(QPointF(130, 110), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(w->image1, &drop);
        return drop.isAccepted();
    }
};

TEST_F(Transfer, TheRightReleasePreparesTheDragAndAPressStartsIt) {
    // Only the first line is moved; the second is there to show that the others stay as they are.
    const auto made = add({{ekLine, 110, 120, 150, 90}, {ekLine, 10, 10, 20, 10}});
    prepare(ecMoveToDrawing, {made[0]});
    EXPECT_EQ(statusText(), "移動元図面から移動先図面の移動先原点まで左ボタンを押したままドラッグしてください。");
    EXPECT_TRUE(TransferDragAutomatic(w->image1));
    EXPECT_EQ(EditPicked, 1);
    EXPECT_EQ(DropTransferDone, 0);
    EXPECT_EQ(std::pair(MoveBaseX, MoveBaseY), std::pair(100.0f, 100.0f));

    press(Qt::LeftButton, 100, 100);
    EXPECT_TRUE(TransferDragRunning());
    EXPECT_EQ(SelectionDone + EditPicked + ToolBusyFlag, 0);
    EXPECT_EQ(made[0]->Colour, PickColour) << "a move keeps its originals until the drop";

    // Dropped on this drawing: the figure at the drop point, the original gone.
    release(Qt::LeftButton, 130, 110);
    EXPECT_FALSE(TransferDragRunning());
    EXPECT_FALSE(TransferDragAutomatic(w->image1));
    EXPECT_EQ(DropTransferDone, 1);
    // The original remains in the list and is merely no longer live, so made[0] can still be read
    // here and is the same entity again after the undo.
    EXPECT_FALSE(EntityLive(made[0]->Step, d));
    auto now = live();
    ASSERT_EQ(now.size(), 2u);
    // The shift is the drop point less the base point, (130 - 100, 110 - 100) = (30, 10), which
    // takes (110, 120) to (140, 130) and (150, 90) to (180, 100). The new figure comes after the
    // untouched line.
    EXPECT_EQ((std::vector<float>{now[1]->X1, now[1]->Y1, now[1]->X2, now[1]->Y2}),
              (std::vector<float>{140, 130, 180, 100}));
    EXPECT_EQ(now[1]->Colour, 0x0000FFu);
    // The figure carries the drawing's newest step, so one undo takes it away and restores the
    // original together.
    EXPECT_EQ(now[1]->Step, DrawingStep[d]);

    w->UndoGo();
    now = live();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0], made[0]) << "the original back in place";
    EXPECT_EQ(made[0]->Colour, 0x0000FFu);
    EXPECT_EQ(made[1]->Step, 1);
    w->UndoGo();
    EXPECT_EQ(live().size(), 2u) << "a second undo takes back no more than the drop";
}

TEST_F(Transfer, ACopyLandsInTheReceivingGroupUnscaledAndItsUndoTakesItBack) {
    const auto made = add({{ekArc, 120, 100, 10, 1, 30, 120}, {ekText, 100, 100, 110, 95, 0, 0, 0, 15, "abc"}});
    prepare(ecCopyToDrawing, made);
    EXPECT_EQ(statusText(), "複写元図面から複写先図面の複写先原点まで左ボタンを押したままドラッグしてください。");
    // The receiving drawing's current group has another scale: lengths are kept as stored.
    DrawingCurrentGroup[d] = 3;
    DrawingGroupScales[d][3] = 2;
    press(Qt::LeftButton, 100, 100);
    for (TDrawEntity* e : made) EXPECT_EQ(e->Colour, 0x0000FFu) << "the copy's sources at once in their colours";
    release(Qt::LeftButton, 160, 120);
    const auto now = live();
    ASSERT_EQ(now.size(), 4u);
    // The shift is (80 - 100, 60 - 100) = (-20, -40), so the centre (120, 100) lands on (100, 60).
    // The arc's other four values are no positions and must come through without the scale of 2.
    const TDrawEntity& arc = *now[2];
    const TDrawEntity& text = *now[3];
    // The drop point in group 3 units: (80, 60); the base point (100, 100).
    EXPECT_EQ((std::vector<float>{arc.X1, arc.Y1, arc.X2, arc.Y2, arc.Z1, arc.Z2}),
              (std::vector<float>{100, 60, 10, 1, 30, 120}));
    // A text is placed by its anchor; drawing it measures its box anew.
    EXPECT_EQ(std::pair(text.X1, text.Y1), std::pair(80.0f, 60.0f));
    EXPECT_EQ(text.LineType, made[1]->LineType);
    EXPECT_EQ(text.Text, "abc");
    EXPECT_EQ(text.Pattern, 15);
    EXPECT_EQ(arc.Group, 3);
    // One step for both, so that a single undo removes them together, but separate shape numbers,
    // so that they stay two figures.
    EXPECT_EQ(arc.Step, text.Step);
    EXPECT_NE(arc.ShapeNo, text.ShapeNo);

    const int32_t step = DrawingStep[d];
    w->UndoGo();
    EXPECT_EQ(DrawingStep[d], step - 1);
    // Compares pointers: the very same entities are live again, in the same order.
    EXPECT_EQ(live(), made);
    EXPECT_EQ(DropTransferDone, 0);
}

TEST_F(Transfer, AMoveDroppedNowhereKeepsItsSelectionInPlace) {
    const auto made = add({{ekLine, 110, 120, 150, 90}});
    prepare(ecMoveToDrawing, made);
    const int32_t step = DrawingStep[d];
    // The two handlers are called directly with no drop between them, as when the button is let go
    // outside any drawing.
    w->Image1StartDrag();
    w->Image1EndDrag();
    EXPECT_EQ(live(), made);
    EXPECT_EQ(made[0]->Colour, 0x0000FFu);
    // An abandoned drag uses up no step, so the next undo still belongs to the command before it.
    EXPECT_EQ(DrawingStep[d], step);
    EXPECT_EQ(DropTransferDone, 0);
}

TEST_F(Transfer, ADragModeLeftFromAnotherCommandLetsThePressThrough) {
    prepare(ecCopyToDrawing, add({{ekLine, 110, 120, 150, 90}}));
    // Changes the command behind a drag already armed. The press must then start no drag and also
    // disarm the surface, or later presses would be caught too.
    EditCommand = ecMove;
    press(Qt::LeftButton, 100, 100);
    EXPECT_FALSE(TransferDragRunning());
    EXPECT_FALSE(TransferDragAutomatic(w->image1));
}

TEST_F(Transfer, AnotherReleaseTakesTheMiddleOfItsPressAsBaseInDrawingUnits) {
    const auto made = add({{ekLine, 110, 120, 150, 90}});
    // Both the current view origin and the one stored for the drawing are moved, so that the two
    // agree.
    ViewOriginX = DrawingViewX[d][0] = 1000;
    ViewOriginY = DrawingViewY[d][0] = 500;
    selectFor(ecCopyToDrawing, made);
    // Set by hand because no press is sent. The middle of (20, 40) and (40, 60) is (30, 50), and
    // the view origin (1000, 500) makes it (1030, 550).
    PressPoint = {20, 40};
    release(Qt::LeftButton, 40, 60);
    EXPECT_EQ(std::pair(MoveBaseX, MoveBaseY), std::pair(1030.0f, 550.0f));
    EXPECT_TRUE(TransferDragAutomatic(w->image1));
    EXPECT_EQ(RecordsOf<TFigureEntity>(CopyBuffer).begin()->X1, 110) << "the drag takes the selection as it stands";
}

TEST_F(Transfer, OnlyTheProgramsOwnTransferIsAccepted) {
    const auto made = add({{ekLine, 110, 120, 150, 90}});
    prepare(ecCopyToDrawing, made);
    press(Qt::LeftButton, 100, 100);
    ASSERT_TRUE(TransferDragRunning());
    EXPECT_FALSE(accepts(QEvent::DragEnter, "text/uri-list", "file:///tmp/x.qls"));
    // The program's own format while a drag is running, but with data that does not fit it: the
    // format alone must not be enough.
    EXPECT_FALSE(accepts(QEvent::DragEnter, TransferMimeType, "0:0"));
    // The drop is tested without an accepted enter before it, so it has to check the data for
    // itself.
    EXPECT_FALSE(accepts(QEvent::Drop, TransferMimeType, "0:0"));
    EXPECT_EQ(live(), made) << "nothing dropped";
    EXPECT_EQ(DropTransferDone, 0);
}

}  // namespace
