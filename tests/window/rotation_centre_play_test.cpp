// The 3D rotation centre moved from the Other menu shifts the records, and
// the view with them, so the screen shows what it showed: a click still
// picks what lies under it, and undo gives back what the shift moved.
#include <string>
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"

namespace {

// One pixel a hundred drawing units; the line from (50, 100) to (300, 100) on the screen.
constexpr const char* Drawing =
    "set DrawingScale[1] 100\nview 1 0 0\ngen\nadd Kind=1 X1=5000 Y1=10000 X2=30000 Y2=10000 ShapeNo=1\nrepaint\n";

class RotationCentre : public PlayFixture {
protected:
    // The line the case added: the list's last record.
    TDrawEntity& line() {
        TDrawEntity* last = nullptr;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) last = &e;
        return *last;
    }
};

TEST_F(RotationCentre, AClickPicksTheShiftedLineAndUndoGivesItBackWhereItWas) {
    for (const char* item : {"K169", "K170", "K171", "K172", "K173"}) {
        SCOPED_TRACE(item);
        // A pick beside it first, so that the places are known before the shift.
        play(std::string(Drawing) + "call TMDIChild.Delete2Click\nclick L px 400 300\ncall TMDIChild.Panel2Click\n" +
             "call TMDIChild." + item + "Click\ncheck screen\n");
        const TDrawEntity shifted = line();
        // Deleted by a click where it shows, and brought back by undo as the shift left it.
        play("call TMDIChild.Delete2Click\nclick L px 175 100\ncheck screen\nclick R px 175 100\ncheck screen\n");
        EXPECT_FALSE(EntityLive(line().Step, d));
        play("call TMDIChild.UndoGo\ncheck screen\n");
        const TDrawEntity& back = line();
        EXPECT_TRUE(EntityLive(back.Step, d));
        EXPECT_EQ(back.X1, shifted.X1);
        EXPECT_EQ(back.Y1, shifted.Y1);
        EXPECT_EQ(back.X2, shifted.X2);
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.Step = -1;
        play("call TMDIChild.K171Click\n");
    }
}

}  // namespace
