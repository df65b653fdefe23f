// Delete and the transfer between two drawing windows played as the user
// does them: pointer lines of a script, the undo after each.
#include <cmath>
#include <sstream>
#include <vector>
#include "app/mainform.h"
#include "input/snapcascade.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"
#include "window/mdichild.h"

namespace {

class HandOverPlay : public PlayFixture {
protected:
    static TDrawEntity& entity(uint8_t slot, size_t n) {
        std::vector<TDrawEntity*> all;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[slot])) all.push_back(&e);
        EXPECT_GT(all.size(), n);
        return *all.at(n);
    }
    // Entity n of the slot starts near (x, y), within the pixel the script's
    // point fell on, and keeps its extent (dx, dy).
    static void expectPlaced(uint8_t slot, size_t n, float x, float y, float dx, float dy) {
        const TDrawEntity& e = entity(slot, n);
        EXPECT_NEAR(e.X1, x, 100);
        EXPECT_NEAR(e.Y1, y, 100);
        EXPECT_FLOAT_EQ(e.X2 - e.X1, dx);
        EXPECT_FLOAT_EQ(e.Y2 - e.Y1, dy);
    }
};

// Two shapes of one line each: E1 (shape 5) and E2 (shape 9), one pixel a
// hundred drawing units.
constexpr const char* TwoShapes =
    "set DrawingScale[1] 100\nview 1 0 0\ngen\n"
    "add Kind=1 X1=5000 Y1=5000 X2=15000 Y2=5000 ShapeNo=5 Colour=255\n"
    "add Kind=1 X1=30000 Y1=20000 X2=35000 Y2=26000 ShapeNo=9 Colour=255\nrepaint\n";

TEST_F(HandOverPlay, SelectRightClickDeleteAndUndo) {
    const std::string out = play(std::string(TwoShapes) +
                                 "call TMDIChild.Delete2Click\n"
                                 "click L 10000 5000\nstate DrawingStep[1]\nclick R 10000 5000\n"
                                 "state E1.Kind E1.Step E2.Step DrawingStep[1] SelectionDone\n"
                                 "call TMDIChild.UndoGo\n"
                                 "state E1.Kind E1.X1 E1.X2 E1.Colour E1.Step DrawingStep[1]\n");
    // The delete is one generation; its undo gives the line back in place, in
    // its own generation, and steps back past the delete.
    EXPECT_EQ(out,
              "DrawingStep[1]=3\n"
              "E1.Kind=0\nE1.Step=0\nE2.Step=2\nDrawingStep[1]=4\nSelectionDone=0\n"
              "E1.Kind=1\nE1.X1=5000\nE1.X2=15000\nE1.Colour=255\nE1.Step=2\nDrawingStep[1]=3\n");
}

TEST_F(HandOverPlay, CopyAndMoveIntoAnotherWindowAndTheirUndo) {
    // E1 copied into window 2, based at (10000, 5000) and dropped at (20000,
    // 10000); window 2 fitted window 1 anew as it opened, so both views are set again.
    std::string out = play(std::string(TwoShapes) +
                           "call MainForm.FileNewItemClick\nwindow 2\nset DrawingScale[2] 100\nview 1 0 0\nwindow 1\nview 1 0 0\n"
                           "call TMDIChild.K40Click\n"
                           "click L 10000 5000\nclick R 10000 5000\nstate EditPicked\n"
                           "press L 10000 5000\nwindow 2\nrelease L 20000 10000\n"
                           "state DropTransferDone DrawingStep[2] E1.Colour E1.Step\n");
    EXPECT_EQ(out, "EditPicked=1\nDropTransferDone=1\nDrawingStep[2]=2\nE1.Colour=255\nE1.Step=2\n");
    // Moved by the drag's displacement, to the pixel the script's points fall on.
    expectPlaced(2, 0, 15000, 10000, 10000, 0);

    // Its undo there takes the copy back; the source is as it was.
    out = play("window 2\ncall TMDIChild.UndoGo\nstate DrawingStep[2] E1.Step DropTransferDone\n"
               "window 1\nstate E1.Colour E1.Step E2.Step\n");
    EXPECT_EQ(out, "DrawingStep[2]=1\nE1.Step=-1\nDropTransferDone=0\nE1.Colour=255\nE1.Step=2\nE2.Step=2\n");

    // E2 moved there: it leaves window 1 only with the drop.
    out = play("call TMDIChild.K126Click\n"
               "click L 32500 23000\nclick R 32500 23000\npress L 32500 23000\nstate E2.Colour E2.Step\n"
               "window 2\nrelease L 40000 30000\nstate E2.Step DrawingStep[2]\nwindow 1\nstate E2.Step\n");
    EXPECT_EQ(out, "E2.Colour=8388863\nE2.Step=2\nE2.Step=2\nDrawingStep[2]=2\nE2.Step=-1\n");
    expectPlaced(2, 1, 37500, 27000, 5000, 6000);

    // Each window's undo takes back its own part.
    out = play("window 2\ncall TMDIChild.UndoGo\nstate E2.Step DrawingStep[2]\n"
               "window 1\ncall TMDIChild.UndoGo\nstate E2.Step E2.Colour\n");
    EXPECT_EQ(out, "E2.Step=-1\nDrawingStep[2]=1\nE2.Step=2\nE2.Colour=255\n");
}

// With end-point snapping on, the drop lands on the receiving drawing's end
// point within the snap radius, not on the pixel under the pointer.
TEST_F(HandOverPlay, TheDropSnapsOntoAnEndPointOfTheReceivingDrawing) {
    play(std::string(TwoShapes) +
         "call MainForm.FileNewItemClick\nwindow 2\nset DrawingScale[2] 100\nview 1 0 0\ngen\n"
         "add Kind=1 X1=20300 Y1=10200 X2=30000 Y2=30000\nrepaint\nwindow 1\nview 1 0 0\nset SnapEndpoint 1\n"
         "call TMDIChild.K40Click\nclick L 10000 5000\nclick R 10000 5000\n"
         "press L 10000 5000\nwindow 2\nrelease L 20000 10000\ncheck screen\n");
    const TDrawEntity& copied = entity(2, 1);
    EXPECT_NEAR(copied.X1, 15300, 1);
    EXPECT_NEAR(copied.Y1, 10200, 1);
    EXPECT_EQ(SnapHitNext, 0);
}

}  // namespace
