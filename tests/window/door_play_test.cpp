// Doors played as the user sets them: chosen from the Draw menu, three picks,
// a right click while the knob face is awaited, and undo after another tool
// was chosen; the screen is a fresh repaint after every gesture.
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"

namespace {

class DoorPlay : public PlayFixture {};

// One pixel a hundred drawing units; a wall 1500 thick from x 5000 to 30000.
constexpr const char* Wall =
    "set DrawingScale[1] 100\nview 1 0 0\ngen\n"
    "add Kind=1 X1=5000 Y1=10000 X2=30000 Y2=10000 LineType=1 ShapeNo=1\n"
    "add Kind=1 X1=5000 Y1=11500 X2=30000 Y2=11500 LineType=1 ShapeNo=1\nrepaint\ncheck screen\n";

}  // namespace

TEST_F(DoorPlay, DoorsOfEachKindLeaveNoTrail) {
    const struct {
        const char* title;
        const char* settings;
    } cases[] = {
        {"plain", "set ShowDetail 0\nset DoorFrameType 0\n"},
        {"detailed steel frame", "set ShowDetail 1\nset DoorFrameType 0\n"},
        {"three-sided frame", "set ShowDetail 1\nset DoorFrameType 2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        play(std::string(Wall) + c.settings +
                 "call TMDIChild.K135Click\nclick L 8000 10000\ncheck screen\nclick L 12000 10000\ncheck screen\n"
                 "click R 15000 13000\ncheck screen\nclick L 12000 10000\ncheck screen\n"
                 "click L 20000 11500\ncheck screen\n"
                 "call TMDIChild.LineClick\ncall TMDIChild.UndoGo\ncheck screen\n");
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.Step = -1;
    }
}
