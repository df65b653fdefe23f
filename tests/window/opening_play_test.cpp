// Openings played as the user cuts them: chosen from the Draw menu or the
// plan dialog of the palette's architecture button, three picks, a right
// click while the inner wall is awaited, and undo after another tool was
// chosen; the detailed ones at a scale where their members show; the screen
// is a fresh repaint after every gesture.
#include "state/band.h"
#include "state/opening_settings.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"

namespace {

class OpeningPlay : public PlayFixture {
protected:
    void clear() {
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.Step = -1;
    }
};
using DetailedPlay = OpeningPlay;

// One pixel a hundred drawing units: a level wall 1500 thick from x 5000 to
// 30000 and an upright one from y 15000 to 40000.
constexpr const char* Walls =
    "set DrawingScale[1] 100\nview 1 0 0\ngen\n"
    "add Kind=1 X1=5000 Y1=10000 X2=30000 Y2=10000 LineType=1 ShapeNo=1\n"
    "add Kind=1 X1=5000 Y1=11500 X2=30000 Y2=11500 LineType=1 ShapeNo=1\n"
    "add Kind=1 X1=40000 Y1=15000 X2=40000 Y2=40000 LineType=1 ShapeNo=2\n"
    "add Kind=1 X1=41500 Y1=40000 X2=41500 Y2=15000 LineType=1 ShapeNo=2\nrepaint\ncheck screen\n";

// A level opening picked left to right and an upright one picked upward,
// a right click between, undo after another tool.
constexpr const char* Openings =
    "click L 8000 10000\ncheck screen\nclick L 12000 10000\ncheck screen\n"
    "click R 15000 13000\ncheck screen\nclick L 12000 10000\ncheck screen\n"
    "click L 20000 11500\ncheck screen\n"
    "click L 40000 18000\ncheck screen\nclick L 40000 30000\ncheck screen\nclick L 41500 22000\ncheck screen\n"
    "call TMDIChild.LineClick\ncall TMDIChild.UndoGo\ncheck screen\ncall TMDIChild.UndoGo\ncheck screen\n";

}  // namespace

TEST_F(OpeningPlay, PlanOpeningsOfEachKindLeaveNoTrail) {
    for (const char* kind : {"0", "1", "4", "6"}) {
        SCOPED_TRACE(kind);
        play(std::string(Walls) + "set ShowDetail 0\nset OpeningType " + kind +
             "\ncall TMDIChild.K134Click\n" + Openings);
        clear();
    }
}

TEST_F(OpeningPlay, SectionOpeningsOfEachKindLeaveNoTrail) {
    for (const char* kind : {"0", "1"}) {
        SCOPED_TRACE(kind);
        play(std::string(Walls) + "set ShowDetail 0\nset SectionOpeningType " + kind +
             "\ncall TMDIChild.K147Click\n" + Openings);
        clear();
    }
}

// Lines an earlier branch left retired for good, which the pick's walk
// passes over: one on the outer face where it is clicked, one across the
// cut; after the picks and the undo the screen is still a fresh repaint and
// the retired lines stay retired.
TEST_F(OpeningPlay, RetiredLinesInTheWallAreNeitherCutNorDrawn) {
    play("set DrawingScale[1] 100\nview 1 0 0\ngen\n"
         "add Kind=1 X1=5000 Y1=11500 X2=30000 Y2=11500 LineType=1 Colour=255 ShapeNo=8 Step=-1\n"
         "add Kind=1 X1=19000 Y1=9000 X2=21000 Y2=13000 LineType=1 Colour=255 ShapeNo=8 Step=-1\n"
         "add Kind=1 X1=5000 Y1=10000 X2=30000 Y2=10000 LineType=1 ShapeNo=1\n"
         "add Kind=1 X1=5000 Y1=11500 X2=30000 Y2=11500 LineType=1 ShapeNo=1\n"
         "add Kind=1 X1=10000 Y1=10000 X2=25000 Y2=10000 LineType=1 Colour=65280 ShapeNo=8 Step=-1\n"
         "repaint\ncheck screen\nset ShowDetail 0\nset OpeningType 0\ncall TMDIChild.K134Click\n"
         "click L 8000 10000\ncheck screen\nclick L 12000 10000\ncheck screen\n"
         "click L 20000 11500\ncheck screen\n"
         "call TMDIChild.LineClick\ncall TMDIChild.UndoGo\ncheck screen\n");
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (e.ShapeNo == 8) EXPECT_EQ(e.Step, -1);
    clear();
}

TEST_F(OpeningPlay, PaletteDialogChoosesTheToolAndItsKind) {
    play(std::string(Walls) +
         "call ToolDlg2.KentikuBtnMouseDown.R\nset KaikoDlg.ComboBox1.ItemIndex 4\ncall KaikoDlg.OKBtnClick\n");
    EXPECT_EQ(ToolMode, tmPlanOpening);
    EXPECT_EQ(OpeningType, 4);
    play(Openings);
}

namespace {

// At 1/20 and zoom 2, ten drawing units a pixel: a level wall 150 thick
// (inner below) and an upright one (inner right).
constexpr const char* DetailWalls =
    "set DrawingScale[1] 20\nview 2 0 0\ngen\n"
    "add Kind=1 X1=200 Y1=1000 X2=5800 Y2=1000 LineType=1 ShapeNo=1\n"
    "add Kind=1 X1=200 Y1=1150 X2=5800 Y2=1150 LineType=1 ShapeNo=1\n"
    "add Kind=1 X1=4000 Y1=1500 X2=4000 Y2=3900 LineType=1 ShapeNo=2\n"
    "add Kind=1 X1=4150 Y1=3900 X2=4150 Y2=1500 LineType=1 ShapeNo=2\nrepaint\ncheck screen\n";

// A level opening 1800 wide picked right to left, an upright one picked
// upward, each undone in one step while the tool is chosen, then cut again.
constexpr const char* DetailOpenings =
    "click L 500 1000\ncheck screen\nclick L 2300 1000\ncheck screen\nclick L 500 1150\ncheck screen\n"
    "call TMDIChild.UndoGo\ncheck screen\n"
    "click L 500 1000\ncheck screen\nclick L 2300 1000\ncheck screen\nclick L 500 1150\ncheck screen\n"
    "click L 4000 3700\ncheck screen\nclick L 4000 3600\ncheck screen\nclick L 4150 1800\ncheck screen\n"
    "call TMDIChild.LineClick\ncall TMDIChild.UndoGo\ncheck screen\ncall TMDIChild.UndoGo\ncheck screen\n";

}  // namespace

TEST_F(DetailedPlay, PlanOpeningsOfEachKindDrawnInDetailLeaveNoTrail) {
    for (const char* kind : {"0", "1", "2", "3", "4", "5", "6"}) {
        SCOPED_TRACE(kind);
        play(std::string(DetailWalls) + "call ToolDlg2.KentikuBtnMouseDown.R\nset KaikoDlg.ComboBox1.ItemIndex " +
             kind +
             "\nset KaikoDlg.CheckBox2.Checked 1\ntype KaikoDlg.Edit1 70\ntype KaikoDlg.Edit2 75\n"
             "type KaikoDlg.Edit3 3\ncall KaikoDlg.OKBtnClick\n");
        EXPECT_EQ(ToolMode, tmPlanOpening);
        EXPECT_EQ(ShowDetail, 1);
        play(DetailOpenings);
        clear();
    }
}

TEST_F(DetailedPlay, SectionOpeningsOfEachKindDrawnInDetailLeaveNoTrail) {
    for (const char* kind : {"0", "1"}) {
        SCOPED_TRACE(kind);
        play(std::string(DetailWalls) + "set ShowDetail 1\nset DoorDims[0] 75\nset DoorDims[3] 70\n"
             "set SectionOpeningType " + kind + "\ncall TMDIChild.K147Click\n" + DetailOpenings);
        clear();
    }
}

// The opening's own lines, jambs and symbols plain or in detail, are plain
// lines whatever fill pattern the palette holds: pattern 0, draw mode 0.
TEST_F(DetailedPlay, OpeningLinesTakeNeitherTheFillPatternNorTheDrawMode) {
    const char* starts[] = {
        "set ShowDetail 0\nset OpeningType 0\ncall TMDIChild.K134Click\n",
        "set ShowDetail 0\nset OpeningType 4\ncall TMDIChild.K134Click\n",
        "set ShowDetail 1\nset DoorDims[0] 75\nset DoorDims[3] 70\nset OpeningType 0\ncall TMDIChild.K134Click\n",
        "set ShowDetail 0\nset SectionOpeningType 1\ncall TMDIChild.K147Click\n",
        "set ShowDetail 1\nset DoorDims[0] 75\nset DoorDims[3] 70\nset SectionOpeningType 0\n"
        "call TMDIChild.K147Click\n",
    };
    for (const char* start : starts) {
        SCOPED_TRACE(start);
        // The walls drawn 3 pixels wide, which the opening's lines are not.
        play("set DrawingScale[1] 20\nview 2 0 0\ngen\n"
             "add Kind=1 X1=200 Y1=1000 X2=5800 Y2=1000 LineType=1 Width=3 ShapeNo=1\n"
             "add Kind=1 X1=200 Y1=1150 X2=5800 Y2=1150 LineType=1 Width=3 ShapeNo=1\nrepaint\n"
             "set FillPatternImage 3\n" + std::string(start) +
             "click L 500 1000\ncheck screen\nclick L 2300 1000\ncheck screen\nclick L 500 1150\ncheck screen\n");
        int lines = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
            if (e.Step < 1 || e.Width == 3) continue;   // the walls' own pieces
            ++lines;
            EXPECT_EQ(e.Pattern, 0);
            EXPECT_EQ(e.DrawMode, 0);
        }
        EXPECT_GT(lines, 0);
        clear();
    }
}

// A pick the tool refuses (a line across the wall under the pointer, or the
// face already taken) says why and asks again for the face it awaits; the
// tool goes on listening: a pick of nothing asks plainly, the inner face cuts.
TEST_F(OpeningPlay, ARefusedPickAsksAgainAndTheToolGoesOnListening) {
    const struct {
        const char* start;
        const char* awaited;
    } tools[] = {
        {"call TMDIChild.K134Click\n", "開口終点、内側壁を選択してください。"},
        {"call TMDIChild.K147Click\n", "開口下部、内側壁を選択してください。"},
        {"call TMDIChild.K135Click\n", "ノブ側・開き勝手の反対側の壁を選択してください。"},
    };
    for (const auto& t : tools) {
        SCOPED_TRACE(t.start);
        const std::string out = play(
            std::string(Walls) + "add Kind=1 X1=15000 Y1=9000 X2=15000 Y2=12500 LineType=1 ShapeNo=3\nrepaint\n"
            "set ShowDetail 0\n" + t.start +
            "click L 8000 10000\ncheck screen\nclick L 12000 10000\ncheck screen\n"
            "click L 15200 10000\ncheck screen\nstate Status\n"
            "click L 12000 10000\ncheck screen\nstate Status\n"
            "click L 25000 25000\ncheck screen\nstate Status FirstPointTaken\n"
            "click L 20000 11500\ncheck screen\nstate FirstPointTaken TypedSizePending\n"
            "call TMDIChild.UndoGo\ncheck screen\n");
        const std::string awaited = t.awaited;
        EXPECT_EQ(out, "Status=\"壁が平行ではありません。" + awaited + "\"\n"
                       "Status=\"" + awaited + "\"\n"
                       "Status=\"" + awaited + "\"\nFirstPointTaken=1\n"
                       "FirstPointTaken=0\nTypedSizePending=0\n");
        clear();
    }
}

// A width typed into " W=" before the reference wall is picked waits for the
// far face's pick: the three picks are taken as ever, and the opening runs
// the typed 900 from the outer (hinge-side) click towards the far click, on
// an upright wall and on a level one.
TEST_F(OpeningPlay, AWidthTypedFirstWaitsForTheFarFace) {
    const struct {
        const char* picks;
        float x1, y1, x2, y2;   // the outer face's piece beyond the opening
    } walls[] = {
        {"click L 40000 18000\ncheck screen\nclick L 40000 30000\ncheck screen\nclick L 41500 22000\n", 40000, 15000,
         40000, 29100},
        {"click L 8000 10000\ncheck screen\nclick L 12000 10000\ncheck screen\nclick L 20000 11500\n", 12900, 10000,
         30000, 10000},
    };
    for (const char* start : {"call TMDIChild.K134Click\n", "call TMDIChild.K147Click\n", "call TMDIChild.K135Click\n"})
        for (const auto& wall : walls) {
            SCOPED_TRACE(std::string(start) + wall.picks);
            play(std::string(Walls) + "set ShowDetail 0\n" + start + "type Edit1 900\n" + wall.picks +
                 "check screen\n");
            bool piece = false;
            for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
                piece |= e.Step >= 1 && e.Step <= DrawingStep[d] && e.X1 == wall.x1 && e.Y1 == wall.y1 &&
                         e.X2 == wall.x2 && e.Y2 == wall.y2;
            EXPECT_TRUE(piece);
            EXPECT_EQ(FirstPointTaken, 0);
            EXPECT_EQ(TypedSizePending, 0);
            clear();
        }
}

// Walls in a crowd of other records, before and after the faces in the
// list: lines across the cut, a wide pen along a face, a circle and an arc
// over it, a text. The draw after the cut takes the faces and what the cut
// made, the repair asks the place index for the rest: the screen is a fresh
// repaint after each pick and after the undo, for a door and for openings.
TEST_F(OpeningPlay, CutsAmongOtherRecordsLeaveNoTrail) {
    const std::string crowd =
        "set DrawingScale[1] 100\nview 1 0 0\ngen\n"
        "add Kind=1 X1=15000 Y1=8000 X2=17000 Y2=13500 LineType=1 Colour=255 ShapeNo=9\n"
        "add Kind=2 X1=18000 Y1=9000 X2=22000 Y2=13000 LineType=1 Colour=65280 ShapeNo=10\n"
        "add Kind=1 X1=5000 Y1=10000 X2=30000 Y2=10000 LineType=1 ShapeNo=1\n"
        "add Kind=1 X1=5000 Y1=11500 X2=30000 Y2=11500 LineType=1 ShapeNo=1\n"
        "add Kind=1 X1=12000 Y1=10000 X2=26000 Y2=10000 LineType=1 Width=6 Colour=16711680 ShapeNo=11\n"
        "add Kind=5 X1=20000 Y1=11500 X2=2500 Y2=1 Z1=200 Z2=340 LineType=1 Colour=255 ShapeNo=12\n"
        "add Kind=1 X1=19000 Y1=7000 X2=21500 Y2=14000 LineType=1 Colour=8421504 ShapeNo=13\n"
        "add Kind=4 X1=17000 Y1=10800 X2=0 Y2=0 LineType=35 FillColour=20 Text=\"WALL\" ShapeNo=14\n"
        "repaint\ncheck screen\nstate DrawingStep[1]\n";
    const std::string picks = "click L 8000 10000\ncheck screen\nclick L 12000 10000\ncheck screen\n"
                              "click L 20000 11500\ncheck screen\nstate DrawingStep[1]\n"
                              "call TMDIChild.LineClick\ncall TMDIChild.UndoGo\ncheck screen\n";
    const struct {
        const char* what;
        std::string tool;
    } cases[] = {
        {"plan opening", "set ShowDetail 0\nset OpeningType 0\ncall TMDIChild.K134Click\n"},
        {"detailed three-track opening", "set ShowDetail 1\nset OpeningType 4\ncall TMDIChild.K134Click\n"},
        {"door", "set ShowDetail 1\nset DoorFrameType 0\ncall TMDIChild.K135Click\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The third pick cut the wall: one generation over the crowd's.
        const std::string out = play(crowd + c.tool + picks);
        const size_t first = out.find("DrawingStep[1]="), second = out.find("DrawingStep[1]=", first + 1);
        ASSERT_NE(second, std::string::npos) << out;
        EXPECT_EQ(std::stoi(out.substr(second + 15)), std::stoi(out.substr(first + 15)) + 1) << out;
        clear();
    }
}
