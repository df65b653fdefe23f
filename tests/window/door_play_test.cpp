// Doors played as the user sets them: chosen from the Draw menu, three picks,
// a right click while the knob face is awaited, and undo after another tool
// was chosen; the screen is a fresh repaint after every gesture.
#include <string>
#include "render/renderstate.h"
#include "state/palette_settings.h"
#include "state/windowvars.h"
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
// The three picks on that wall: the reference, the hinge face, the knob face.
constexpr const char* LevelPicks = "click L 8000 10000\ncheck screen\nclick L 12000 10000\ncheck screen\n"
                                   "click L 20000 11500\ncheck screen\n";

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

// Lines across the faces before and after them in the list, which the cut's
// repair draws again: a level and an upright wall, and a knob face whose
// wide pen reaches beyond the band the repair expects its damage in; thin
// lines of wide pens beside the cut.
TEST_F(DoorPlay, DoorsCutThroughCrossingLinesLeaveNoTrail) {
    constexpr const char* Line = "add Kind=1 LineType=1 Width=1 ";
    const std::string level = std::string(Line) + "X1=16000 Y1=9000 X2=16500 Y2=12500 ShapeNo=3\n" + Line +
                              "X1=28000 Y1=11400 X2=29000 Y2=11600 ShapeNo=3\n" + Line +
                              "X1=5000 Y1=10000 X2=30000 Y2=10000 ShapeNo=1\n";
    const std::string levelAfter = std::string(Line) + "X1=21000 Y1=9500 X2=21000 Y2=12000 ShapeNo=3\n" + Line +
                                   "X1=6000 Y1=9900 X2=7000 Y2=10100 ShapeNo=3\n";
    const struct {
        const char* title;
        std::string drawing, picks;
    } cases[] = {
        {"level wall", level + Line + "X1=5000 Y1=11500 X2=30000 Y2=11500 ShapeNo=1\n" + levelAfter, LevelPicks},
        {"knob face of a wide pen",
         level + "add Kind=1 LineType=1 Width=30 X1=5000 Y1=11500 X2=30000 Y2=11500 ShapeNo=1\n" + levelAfter,
         LevelPicks},
        // Beside the cut, not across it: thin lines of the widest pen the
        // repair's quick test takes, whose strokes reach the cut's damage
        // from beyond the stored ends.
        {"wide thin pens beside the cut",
         std::string(Line) + "X1=5000 Y1=10000 X2=30000 Y2=10000 ShapeNo=1\n" + Line +
             "X1=5000 Y1=11500 X2=30000 Y2=11500 ShapeNo=1\n"
             "add Kind=1 LineType=1 Width=16 Colour=255 X1=5600 Y1=8000 X2=5600 Y2=13000 ShapeNo=4\n"
             "add Kind=1 LineType=1 Width=16 Colour=65280 X1=6000 Y1=7450 X2=9000 Y2=7450 ShapeNo=4\n",
         LevelPicks},
        // Lines the knob pick's walk passes over beside those it must not:
        // coloured thin lines wholly beyond the cut's damage and just reaching
        // into it, a pen wider than the quick test takes, a chain's pieces and
        // a line of no length, before and after the faces.
        {"lines near and far from the cut",
         std::string(Line) + "X1=15000 Y1=6000 X2=25000 Y2=6100 Colour=255 ShapeNo=5\n" + Line +
             "X1=15000 Y1=8300 X2=25000 Y2=8500 Colour=65280 ShapeNo=5\n"
             "add Kind=1 LineType=1 Width=24 Colour=16711680 X1=14000 Y1=7600 X2=26000 Y2=7600 ShapeNo=5\n" +
             Line + "X1=5000 Y1=10000 X2=30000 Y2=10000 ShapeNo=1\n" + Line +
             "X1=5000 Y1=11500 X2=30000 Y2=11500 ShapeNo=1\n" + Line +
             "X1=17000 Y1=5000 X2=19000 Y2=8000 Colour=255 PolyIndex=-1 ShapeNo=6\n" + Line +
             "X1=19000 Y1=8000 X2=21000 Y2=13000 Colour=255 PolyIndex=2 ShapeNo=6\n" + Line +
             "X1=20500 Y1=14800 X2=20500 Y2=14800 ShapeNo=7\n" + Line +
             "X1=18000 Y1=14400 X2=23000 Y2=14800 Colour=65280 ShapeNo=7\n",
         LevelPicks},
        // Lines an earlier branch left retired for good, which the walk
        // passes over: one on the knob face where it is clicked, one across
        // the cut in another colour; the live faces come after them.
        {"retired lines on and across the cut",
         std::string(Line) + "X1=5000 Y1=11500 X2=30000 Y2=11500 ShapeNo=8 Step=-1\n" + Line +
             "X1=19000 Y1=9000 X2=21000 Y2=13000 Colour=255 ShapeNo=8 Step=-1\n" + Line +
             "X1=5000 Y1=10000 X2=30000 Y2=10000 ShapeNo=1\n" + Line +
             "X1=5000 Y1=11500 X2=30000 Y2=11500 ShapeNo=1\n" + Line +
             "X1=10000 Y1=10000 X2=25000 Y2=10000 Colour=65280 ShapeNo=8 Step=-1\n",
         LevelPicks},
        {"upright wall",
         std::string(Line) + "X1=39000 Y1=26000 X2=42500 Y2=26500 ShapeNo=3\n" + Line +
             "X1=41400 Y1=38000 X2=41600 Y2=39000 ShapeNo=3\n" + Line +
             "X1=40000 Y1=15000 X2=40000 Y2=40000 ShapeNo=2\n" + Line +
             "X1=41500 Y1=40000 X2=41500 Y2=15000 ShapeNo=2\n" + Line +
             "X1=39500 Y1=29000 X2=42000 Y2=29000 ShapeNo=3\n" + Line + "X1=39900 Y1=16000 X2=40100 Y2=17000 ShapeNo=3\n",
         "click L 40000 18000\ncheck screen\nclick L 40000 22000\ncheck screen\nclick L 41500 30000\ncheck screen\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        play("set DrawingScale[1] 100\nview 1 0 0\ngen\n" + c.drawing +
             "repaint\ncheck screen\nset ShowDetail 1\nset DoorFrameType 0\ncall TMDIChild.K135Click\n" + c.picks +
             "call TMDIChild.LineClick\ncall TMDIChild.UndoGo\ncheck screen\n");
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.Step = -1;
    }
}

// The cut leaves a face on the screen but for the stretch it takes out
// where the face's parts put back exactly its pixels (a solid pen on one
// row or column, drawn over what lies under it); any other face goes whole
// and comes back in parts. Lines after the faces cross the parts kept in
// place and the part moved to the list's end, one lies along that part; in
// copy mode, where the order of the draw shows.
TEST_F(DoorPlay, FacesOfEveryLookAreCutWithoutATrail) {
    constexpr const char* Line = "add Kind=1 LineType=1 Width=1 DrawMode=1 ";
    const std::string after = std::string(Line) + "X1=6400 Y1=9000 X2=6600 Y2=11000 Colour=255 ShapeNo=3\n" + Line +
                              "X1=27000 Y1=9000 X2=27200 Y2=12500 Colour=65280 ShapeNo=3\n" + Line +
                              "X1=25000 Y1=10000 X2=28000 Y2=10000 Colour=16711680 ShapeNo=3\n";
    auto level = [&](const std::string& look) {
        return "add Kind=1 " + look + " X1=5000 Y1=10000 X2=30000 Y2=10000 ShapeNo=1\nadd Kind=1 " + look +
               " X1=5000 Y1=11500 X2=30000 Y2=11500 ShapeNo=1\n" + after;
    };
    const struct {
        const char* title;
        std::string drawing, picks;
    } cases[] = {
        {"solid thin pen", level("LineType=1 Width=1 DrawMode=1"), LevelPicks},
        {"solid thin pen masking what lies under it", level("LineType=1 Width=1"), LevelPicks},
        {"solid wide pen", level("LineType=1 Width=20 DrawMode=1"), LevelPicks},
        // The mark of a part's mid point moves with the cut; those of its ends stay or lie in the cut.
        {"mid-point marks shown", "set SnapMidpoint 1\nset ShowMidpoints 1\n" + level("LineType=1 Width=1 DrawMode=1"),
         LevelPicks},
        {"end-point marks shown", "set SnapEndpoint 1\nset ShowEndpoints 1\n" + level("LineType=1 Width=1 DrawMode=1"),
         LevelPicks},
        {"dashed pen", level("LineType=2 Width=1 DrawMode=1"), LevelPicks},
        {"dash-dot pen turned back", level("LineType=-4 Width=1 DrawMode=1"), LevelPicks},
        // A plain line in the background colour turns the pixels it crosses.
        {"pen in the background colour",
         "set BackColour 8421504\n" + level("LineType=1 Width=1 BrushStyle=2 Colour=8421504"), LevelPicks},
        {"sloping wall",
         "add Kind=1 LineType=1 Width=1 DrawMode=1 X1=5000 Y1=10000 X2=30000 Y2=12500 ShapeNo=1\n"
         "add Kind=1 LineType=1 Width=1 DrawMode=1 X1=5000 Y1=11500 X2=30000 Y2=14000 ShapeNo=1\n" + after,
         "click L 8000 10300\ncheck screen\nclick L 12000 10700\ncheck screen\nclick L 20000 13000\ncheck screen\n"},
    };
    const struct {
        const char* title;
        const char* tool;
    } tools[] = {
        {"door", "set ShowDetail 1\nset DoorFrameType 0\ncall TMDIChild.K135Click\n"},
        {"plan opening", "set ShowDetail 0\nset OpeningType 0\ncall TMDIChild.K134Click\n"},
    };
    for (const auto& t : tools)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(t.title) + ", " + c.title);
            const std::string out = play("set DrawingScale[1] 100\nview 1 0 0\ngen\n" + c.drawing +
                                         "repaint\ncheck screen\nstate DrawingStep[1]\n" + t.tool + c.picks +
                                         "state DrawingStep[1]\ncall TMDIChild.LineClick\ncall TMDIChild.UndoGo\n"
                                         "check screen\n");
            // The third pick cut the wall.
            const size_t first = out.find("DrawingStep[1]="), second = out.find("DrawingStep[1]=", first + 1);
            ASSERT_NE(second, std::string::npos) << out;
            EXPECT_EQ(std::stoi(out.substr(second + 15)), std::stoi(out.substr(first + 15)) + 1) << out;
            for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.Step = -1;
            BackColour = clWhite;
            SnapMidpoint = ShowMidpoints = SnapEndpoint = ShowEndpoints = 0;
        }
}
