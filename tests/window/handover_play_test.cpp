// Delete and the transfer between two drawing windows played as the user
// does them: pointer lines of a script, the undo after each. One pixel is a
// hundred drawing units (scale 1/100, zoom 1, origin 0).
#include <sstream>
#include "app/mainform.h"
#include "store/drawings.h"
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
};

// Two shapes of one line each: E1 (shape 5) and E2 (shape 9), generation 2.
constexpr const char* TwoShapes =
    "set DrawingScale[1] 100\nview 1 0 0\ngen\n"
    "add Kind=1 X1=5000 Y1=5000 X2=15000 Y2=5000 ShapeNo=5 Colour=255\n"
    "add Kind=1 X1=30000 Y1=20000 X2=35000 Y2=26000 ShapeNo=9 Colour=255\n";

TEST_F(HandOverPlay, SelectRightClickDeleteAndUndo) {
    const std::string out = play(std::string(TwoShapes) +
                                 "call TMDIChild.Delete2Click\n"
                                 "click L 10000 5000\nclick R 10000 5000\n"
                                 "state E1.Kind E1.Step E2.Step DrawingStep SelectionDone\n"
                                 "call TMDIChild.UndoGo\n"
                                 "state E3.Kind E3.X1 E3.X2 E3.Colour E3.Step DrawingStep\n");
    EXPECT_EQ(out,
              "E1.Kind=0\nE1.Step=0\nE2.Step=2\nDrawingStep=3\nSelectionDone=0\n"
              "E3.Kind=1\nE3.X1=5000\nE3.X2=15000\nE3.Colour=255\nE3.Step=3\nDrawingStep=3\n");
}

TEST_F(HandOverPlay, CopyAndMoveIntoAnotherWindowAndTheirUndo) {
    const std::string out = play(
        std::string(TwoShapes) +
        "call MainForm.FileNewItemClick\nwindow 2\nset DrawingScale[2] 100\nview 1 0 0\nwindow 1\n"
        // E1 copied into window 2, based at (10000, 5000), dropped at (20000, 10000).
        "call TMDIChild.K40Click\n"
        "click L 10000 5000\nclick R 10000 5000\nstate EditPicked\n"
        "press L 10000 5000\nwindow 2\nrelease L 20000 10000\n"
        "state DropTransferDone DrawingStep E1.X1 E1.Y1 E1.X2 E1.Y2 E1.Colour E1.Step\n"
        // Its undo there takes the copy back; the source is as it was.
        "call TMDIChild.UndoGo\nstate DrawingStep E1.Step DropTransferDone\n"
        "window 1\nstate E1.Colour E1.Step DrawingStep\n"
        // E2 moved there: it leaves window 1 only with the drop.
        "call TMDIChild.K126Click\n"
        "click L 32500 23000\nclick R 32500 23000\npress L 32500 23000\nstate E2.Colour E2.Step\n"
        "window 2\nrelease L 40000 30000\nstate E2.X1 E2.Y1 E2.X2 E2.Y2 E2.Step DrawingStep\n"
        "window 1\nstate E2.Step DrawingStep\n"
        // Each window's undo takes back its own part.
        "window 2\ncall TMDIChild.UndoGo\nstate E2.Step DrawingStep\n"
        "window 1\ncall TMDIChild.UndoGo\nstate E2.Step E2.Colour DrawingStep\n");
    EXPECT_EQ(out,
              "EditPicked=1\n"
              "DropTransferDone=1\nDrawingStep=2\nE1.X1=15000\nE1.Y1=10000\nE1.X2=25000\nE1.Y2=10000\n"
              "E1.Colour=255\nE1.Step=2\n"
              "DrawingStep=1\nE1.Step=-1\nDropTransferDone=0\n"
              "E1.Colour=255\nE1.Step=2\nDrawingStep=2\n"
              "E2.Colour=8388863\nE2.Step=2\n"
              "E2.X1=37500\nE2.Y1=27000\nE2.X2=42500\nE2.Y2=33000\nE2.Step=2\nDrawingStep=2\n"
              "E2.Step=-1\nDrawingStep=3\n"
              "E2.Step=-1\nDrawingStep=1\n"
              "E2.Step=2\nE2.Colour=255\nDrawingStep=2\n");
}

}  // namespace
