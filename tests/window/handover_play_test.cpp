// Delete and the transfer between two drawing windows played as the user
// does them: pointer lines of a script, the undo after each.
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

constexpr const char* TwoShapes =
    "gen\n"
    "add Kind=1 X1=5000 Y1=5000 X2=15000 Y2=5000 ShapeNo=5 Colour=255\n"
    "add Kind=1 X1=30000 Y1=20000 X2=35000 Y2=26000 ShapeNo=9 Colour=255\n";

TEST_F(HandOverPlay, SelectRightClickDeleteAndUndo) {
    const std::string out = play(std::string(TwoShapes) +
                                 "call TMDIChild.Delete2Click\n"
                                 "click L 10000 5000\nclick R 10000 5000\n"
                                 "state E1.Kind E1.Step E2.Step DrawingStep SelectionDone\ndump\n"
                                 "call TMDIChild.UndoGo\ndump\n");
    EXPECT_EQ(out, "");
}

TEST_F(HandOverPlay, CopyAndMoveIntoAnotherWindowAndTheirUndo) {
    const std::string out = play(std::string(TwoShapes) +
                                 "call MainForm.FileNewItemClick\n"
                                 // The first shape copied into window 2, and the copy taken back there.
                                 "call TMDIChild.K40Click\n"
                                 "click L 10000 5000\nclick R 10000 5000\nstate Status EditPicked\n"
                                 "press L 10000 5000\nwindow 2\nrelease L 20000 10000\n"
                                 "state CurrentDrawing DropTransferDone\ndump\n"
                                 "call TMDIChild.UndoGo\ndump\nwindow 1\ndump\n"
                                 // The second shape moved there: it leaves window 1 only with the drop.
                                 "call TMDIChild.K126Click\n"
                                 "click L 32500 23000\nclick R 32500 23000\nstate Status\n"
                                 "press L 32500 23000\ndump\nwindow 2\nrelease L 40000 30000\ndump\n"
                                 "window 1\ndump\n"
                                 // Each window's undo takes back its own part.
                                 "window 2\ncall TMDIChild.UndoGo\ndump\nwindow 1\ncall TMDIChild.UndoGo\ndump\n");
    EXPECT_EQ(out, "");
}

}  // namespace
