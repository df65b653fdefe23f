// Delete and the transfer between two drawing windows played as the user
// does them: pointer lines of a script, the undo after each.
#include <cmath>
#include <sstream>
#include <vector>
#include "app/mainform.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "tools/probe/play.h"
#include "window/mdichild.h"

namespace {

class HandOverPlay : public DrawingWindowFixture {
protected:
    std::string play(const std::string& script) {
        std::ostringstream out;
        ScriptPlayer player(w, out);
        std::istringstream in(script);
        EXPECT_TRUE(player.Run(in, "script")) << player.Error();
        return out.str();
    }
    static TDrawEntity& entity(uint8_t slot, size_t n) {
        std::vector<TDrawEntity*> all;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[slot])) all.push_back(&e);
        EXPECT_GT(all.size(), n);
        return *all.at(n);
    }
};

// Two shapes of one line each: E1 (shape 5) and E2 (shape 9), one pixel a
// hundred drawing units.
constexpr const char* TwoShapes =
    "set DrawingScale[1] 100\nview 1 0 0\ngen\n"
    "add Kind=1 X1=5000 Y1=5000 X2=15000 Y2=5000 ShapeNo=5 Colour=255\n"
    "add Kind=1 X1=30000 Y1=20000 X2=35000 Y2=26000 ShapeNo=9 Colour=255\n";

TEST_F(HandOverPlay, SelectRightClickDeleteAndUndo) {
    const std::string out = play(std::string(TwoShapes) +
                                 "call TMDIChild.Delete2Click\n"
                                 "click L 10000 5000\nstate DrawingStep[1]\nclick R 10000 5000\n"
                                 "state E1.Kind E1.Step E2.Step DrawingStep[1] SelectionDone\n"
                                 "call TMDIChild.UndoGo\n"
                                 "state E3.Kind E3.X1 E3.X2 E3.Colour E3.Step DrawingStep[1]\n");
    // The delete is one generation; its undo rebuilds the line in that generation.
    EXPECT_EQ(out,
              "DrawingStep[1]=3\n"
              "E1.Kind=0\nE1.Step=0\nE2.Step=2\nDrawingStep[1]=4\nSelectionDone=0\n"
              "E3.Kind=1\nE3.X1=5000\nE3.X2=15000\nE3.Colour=255\nE3.Step=4\nDrawingStep[1]=4\n");
}

TEST_F(HandOverPlay, CopyAndMoveIntoAnotherWindowAndTheirUndo) {
    // E1 copied into window 2, based at (10000, 5000) and dropped at (20000, 10000).
    std::string out = play(std::string(TwoShapes) +
                           "call MainForm.FileNewItemClick\nwindow 2\nset DrawingScale[2] 100\nview 1 0 0\nwindow 1\n"
                           "call TMDIChild.K40Click\n"
                           "click L 10000 5000\nclick R 10000 5000\nstate EditPicked\n"
                           "press L 10000 5000\nwindow 2\nrelease L 20000 10000\n"
                           "state DropTransferDone DrawingStep[2] E1.Colour E1.Step\n");
    EXPECT_EQ(out, "EditPicked=1\nDropTransferDone=1\nDrawingStep[2]=2\nE1.Colour=255\nE1.Step=2\n");
    // Moved by the drag's displacement, to the pixel the script's points fall on.
    const TDrawEntity& copy = entity(2, 0);
    EXPECT_NEAR(copy.X1, 15000, 100);
    EXPECT_NEAR(copy.Y1, 10000, 100);
    EXPECT_FLOAT_EQ(copy.X2 - copy.X1, 10000);
    EXPECT_FLOAT_EQ(copy.Y2, copy.Y1);

    // Its undo there takes the copy back; the source is as it was.
    out = play("window 2\ncall TMDIChild.UndoGo\nstate DrawingStep[2] E1.Step DropTransferDone\n"
               "window 1\nstate E1.Colour E1.Step E2.Step\n");
    EXPECT_EQ(out, "DrawingStep[2]=1\nE1.Step=-1\nDropTransferDone=0\nE1.Colour=255\nE1.Step=2\nE2.Step=2\n");

    // E2 moved there: it leaves window 1 only with the drop.
    out = play("call TMDIChild.K126Click\n"
               "click L 32500 23000\nclick R 32500 23000\npress L 32500 23000\nstate E2.Colour E2.Step\n"
               "window 2\nrelease L 40000 30000\nstate E2.Step DrawingStep[2]\nwindow 1\nstate E2.Step\n");
    EXPECT_EQ(out, "E2.Colour=8388863\nE2.Step=2\nE2.Step=2\nDrawingStep[2]=2\nE2.Step=-1\n");
    const TDrawEntity& moved = entity(2, 1);
    EXPECT_NEAR(moved.X1, 37500, 100);
    EXPECT_NEAR(moved.Y1, 27000, 100);
    EXPECT_FLOAT_EQ(moved.X2 - moved.X1, 5000);
    EXPECT_FLOAT_EQ(moved.Y2 - moved.Y1, 6000);

    // Each window's undo takes back its own part.
    out = play("window 2\ncall TMDIChild.UndoGo\nstate E2.Step DrawingStep[2]\n"
               "window 1\ncall TMDIChild.UndoGo\nstate E2.Step E2.Colour\n");
    EXPECT_EQ(out, "E2.Step=-1\nDrawingStep[2]=1\nE2.Step=2\nE2.Colour=255\n");
}

}  // namespace
