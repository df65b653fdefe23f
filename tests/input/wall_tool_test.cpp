// The wall: what the two clicks make for each kind (faces, studs at the
// pitch, finish layers, panel joints), on which side each finish lies, which
// end point a click takes, the line types, and the pitches that once divided
// by zero or made millions of lines.
#include <QComboBox>
#include <cmath>
#include "input/line_fixture.h"
#include "state/palette_settings.h"
#include "state/part_settings.h"
#include "state/toolstate.h"

namespace {

// Walls are drawn through two clicks, and the new lines come back in the order they were made. The
// tests index into that order: the two faces first, then studs or panel joints, then the outer
// finishes, then the inner ones.
class WallTool : public LineToolFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LineToolFixture::SetUp());
        // Three different values, so that a line's Colour alone shows which pen weight the wall
        // chose for it.
        ThickLineColour = 1, MediumLineColour = 2, ThinLineColour = 3;
        InputPhase = 1;
    }
    // One wall from (x1, y1) to (x2, y2) pixels (50 drawing units a pixel); what it made.
    std::vector<TDrawEntity*> draw(float x1, float y1, float x2, float y2) {
        // Counted before the first click, so a line made by either click shows up in the result.
        const size_t before = entities().size();
        firstClickAt(tmWall, x1, y1);
        commitWithBandAt(x2, y2);
        return madeSince(before);
    }
    // A line in the frame of a wall drawn rightwards from pixel (100, 100).
    struct Local {
        // a runs along the wall and b across it, in drawing units. For a rightward wall the outer
        // finishes (siage1) fall at negative b and the inner ones (siage2) at positive b.
        float a1, b1, a2, b2;
        TColor colour;
    };
    static Local local(const TDrawEntity& e) {
        return {e.X1 - unitsX(100), e.Y1 - unitsY(100), e.X2 - unitsX(100), e.Y2 - unitsY(100), e.Colour};
    }
};

void expectLocal(const WallTool::Local& got, const WallTool::Local& want) {
    EXPECT_NEAR(got.a1, want.a1, 1e-2);
    EXPECT_NEAR(got.b1, want.b1, 1e-2);
    EXPECT_NEAR(got.a2, want.a2, 1e-2);
    EXPECT_NEAR(got.b2, want.b2, 1e-2);
    EXPECT_EQ(got.colour, want.colour);
}

}  // namespace

TEST_F(WallTool, EachKindMakesItsLinesInTheWallFrame) {
    // The first row worked through: base width 65 puts the faces at b = 32.5 either side. The
    // finish of 9.5 lies against the face (32.5 + 9.5 = 42) and the one of 12.5 outside it (54.5).
    // Studs are centred on multiples of the pitch and half the base width long, so 450 gives
    // 433.75 to 466.25. Two faces, two studs of five lines and four finishes make 16.
    const struct {
        const char* title;
        uint8_t kind;
        float pitch;
        std::array<float, 4> outer, inner;
        float endX;   // pixels: 50 units each
        std::vector<WallTool::Local> lines;   // index by index; an empty list checks only the count
        size_t count;
    } rows[] = {
        {"light steel, start-up settings, L 1000", 0, 450, {0, 12.5f, 9.5f, 0}, {0, 12.5f, 9.5f, 0}, 120,
         {{0, -32.5f, 1000, -32.5f, 2}, {0, 32.5f, 1000, 32.5f, 2},
          {433.75f, -32.5f, 466.25f, -32.5f, 1}, {466.25f, -32.5f, 466.25f, -22.5f, 1},
          {466.25f, 22.5f, 466.25f, 32.5f, 1}, {466.25f, 32.5f, 433.75f, 32.5f, 1},
          {433.75f, 32.5f, 433.75f, -32.5f, 1}, {883.75f, -32.5f, 916.25f, -32.5f, 1},
          {916.25f, -32.5f, 916.25f, -22.5f, 1}, {916.25f, 22.5f, 916.25f, 32.5f, 1},
          {916.25f, 32.5f, 883.75f, 32.5f, 1}, {883.75f, 32.5f, 883.75f, -32.5f, 1},
          {0, -54.5f, 1000, -54.5f, 1}, {0, -42, 1000, -42, 2}, {0, 54.5f, 1000, 54.5f, 1}, {0, 42, 1000, 42, 2}},
         16},
        {"timber: the stud's diagonal is thin", 1, 450, {0, 12.5f, 9.5f, 0}, {0, 12.5f, 9.5f, 0}, 120,
         {{0, -32.5f, 1000, -32.5f, 2}, {0, 32.5f, 1000, 32.5f, 2},
          {433.75f, -32.5f, 466.25f, -32.5f, 1}, {466.25f, -32.5f, 466.25f, 32.5f, 1},
          {466.25f, 32.5f, 433.75f, 32.5f, 1}, {433.75f, 32.5f, 433.75f, -32.5f, 1},
          {433.75f, -32.5f, 466.25f, 32.5f, 3}},
         16},
        {"panel 450, L 1000: joints at 0, 450, 900 and the end", 2, 450, {}, {}, 120,
         {{0, -32.5f, 1000, -32.5f, 1}, {0, 32.5f, 1000, 32.5f, 1}, {0, -32.5f, 0, 32.5f, 2},
          {450, -32.5f, 450, 32.5f, 2}, {900, -32.5f, 900, 32.5f, 2}, {1000, -32.5f, 1000, 32.5f, 2}},
         6},
        {"panel 450, L 900: no end joint", 2, 450, {}, {}, 118, {}, 5},
        {"one outer finish of 9.5 in the middle: one medium line", 0, 450, {0, 0, 9.5f, 0}, {0, 0, 0, 0}, 106,
         {{0, -32.5f, 300, -32.5f, 2}, {0, 32.5f, 300, 32.5f, 2}, {0, -42, 300, -42, 2}}, 3},
        {"panel of pitch 0: faces and the end joint, no division by zero", 2, 0, {}, {}, 120,
         {{0, -32.5f, 1000, -32.5f, 1}, {0, 32.5f, 1000, 32.5f, 1}, {1000, -32.5f, 1000, 32.5f, 2}}, 3},
        {"partition of pitch 0: faces and finishes", 0, 0, {0, 12.5f, 0, 0}, {0, 0, 0, 0}, 120, {}, 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        kabe = r.kind, WallBaseWidth = 65, sitajip = r.pitch, siage1 = r.outer, siage2 = r.inner;
        // Read again for each row, because the walls pile up in one drawing and every one moves
        // the step on.
        const int32_t step = DrawingStep[d];
        const auto made = draw(100, 100, r.endX, 100);
        // Must stop the test on a mismatch: the checks below index made by position.
        ASSERT_EQ(made.size(), r.count);
        // A row may list fewer lines than it counts. The timber row gives 7 of its 16, the faces
        // and the first stud, and leaves the rest to the count.
        for (size_t i = 0; i < r.lines.size(); ++i) {
            SCOPED_TRACE(i);
            expectLocal(local(*made[i]), r.lines[i]);
        }
        // One undo step, two generations on; the first stays empty.
        EXPECT_EQ(DrawingStep[d], step + 2);
        for (const TDrawEntity* e : made) {
            EXPECT_EQ(e->Step, step + 2);
            EXPECT_EQ(e->Kind, ekLine);
            EXPECT_EQ(e->Z1, 0);
            EXPECT_EQ(e->Z2, 0);
        }
        // The studs carry the second face's shape; faces, finishes and joints their own.
        const size_t studLines = r.kind == 2 || r.pitch <= 0 ? 0 : 5 * size_t((r.endX - 100) * 50 / r.pitch);
        // Starts at 2 because indexes 0 and 1 are the faces.
        for (size_t i = 2; i < 2 + studLines; ++i) EXPECT_EQ(made[i]->ShapeNo, made[1]->ShapeNo);
        EXPECT_NE(made[0]->ShapeNo, made[1]->ShapeNo);
        EXPECT_NE(made.back()->ShapeNo, made[made.size() - 2]->ShapeNo);
        EXPECT_EQ(statusText(), "始点をクリックしてください。(左)");
        EXPECT_EQ(FirstPointTaken, 0);
    }
}

TEST_F(WallTool, TheInnerFinishLiesRightOfTheDirection) {
    // Pitch 0 leaves out the studs, so the four lines are two faces, then the outer finish at
    // index 2 and the inner at 3. The offsets expected below, 32.5 + 20 = 52.5 and 32.5 + 12.5 =
    // 45, count on a base width of 65, which this test does not set itself.
    kabe = 0, sitajip = 0, siage1 = {0, 12.5f, 0, 0}, siage2 = {0, 20, 0, 0};
    // Drawn upward the inner finish is on the screen's right; downward on its left.
    for (const int sign : {1, -1}) {
        SCOPED_TRACE(sign);
        const auto made = draw(100, 100 + 10 * sign, 100, 100);
        ASSERT_EQ(made.size(), 4u);
        const float x0 = unitsX(100);
        EXPECT_NEAR(made[3]->X1, x0 + sign * 52.5f, 1e-2);
        EXPECT_NEAR(made[2]->X1, x0 - sign * 45, 1e-2);
    }
}

TEST_F(WallTool, TheEndIsTypedElseSnappedElseTheBand) {
    // A pitch far longer than any wall drawn here, so no joint falls between the ends.
    kabe = 2, sitajip = 100000;
    const struct {
        bool typed, snapped;
        float endX, endY;
    } rows[] = {{true, true, 270, 240}, {false, true, 250, 250}, {false, false, 300, 150}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.typed << r.snapped);
        const size_t before = entities().size();
        firstClickAt(tmWall, 100, 100);
        // Set after the first click, so the snap can bear on the end point but not on the start.
        if (r.snapped) SnapHitNext = 1, SnapNextX = 250, SnapNextY = 250, SnapNextGroup = 0;
        w->Edit1->setEditText(r.typed ? "1000" : "");
        w->Edit2->setEditText(r.typed ? "500" : "");
        commitWithBandAt(300, 150);
        const auto made = madeSince(before);
        ASSERT_GE(made.size(), 2u);
        // The faces' ends lie either side of the end point.
        EXPECT_NEAR((made[0]->X2 + made[1]->X2) / 2, unitsX(r.endX), 0.05);
        EXPECT_NEAR((made[0]->Y2 + made[1]->Y2) / 2, unitsY(r.endY), 0.05);
        // The hit must be cleared by the commit, or it would still stand for a later click.
        EXPECT_EQ(SnapHitNext, 0);
    }
}

TEST_F(WallTool, LinesTakeTheStyleAndWidthButNeverTheAuxiliaryType) {
    kabe = 2, sitajip = 450;
    const struct {
        uint8_t style, aux;
        int32_t type;
    } rows[] = {{0, 0, 1}, {3, 0, 4}, {5, 0, 6}, {2, 1, 3}};
    // The stored type is the style plus one. The last row turns the auxiliary type on and still
    // expects 2 + 1 = 3.
    for (const auto& r : rows) {
        SCOPED_TRACE(int(r.style));
        // Of the pen width 0x103 only the low byte, 3, is expected in the lines.
        LineStyle = r.style, AuxLineTypeSelected = r.aux, PenWidth = 0x103, CurrentLayer = 4;
        // Leftovers planted in the shared template; the wall has to reset them, as the checks for
        // 0, 0 and 1 below show.
        EntityTemplate.FillColour = 77, EntityTemplate.WorkMark = 9, EntityTemplate.DrawMode = 5;
        for (const TDrawEntity* e : draw(100, 100, 120, 100)) {
            EXPECT_EQ(e->LineType, r.type);
            EXPECT_EQ(e->Width, 3);
            EXPECT_EQ(e->Layer, 4);
            EXPECT_EQ(e->FillColour, 0);
            EXPECT_EQ(e->WorkMark, 0);
            EXPECT_EQ(e->DrawMode, 1);
            EXPECT_EQ(e->BrushStyle, 2);
        }
    }
    // The last row left this at 1.
    AuxLineTypeSelected = 0;
}

TEST_F(WallTool, APitchThatWouldMakeMillionsOfLinesMakesNone) {
    // The wall below is 1000 units long, so this pitch would ask for about a million studs of five
    // lines each.
    kabe = 0, sitajip = 0.001f;
    const int32_t step = DrawingStep[d];
    EXPECT_TRUE(draw(100, 100, 120, 100).empty());
    // A refused wall must not use up a generation, unlike a drawn one, which moves the step on by
    // two.
    EXPECT_EQ(DrawingStep[d], step);
    EXPECT_EQ(statusText(), "数値入力エラー");
    // The first point is let go as well, so the next click starts a new wall.
    EXPECT_EQ(FirstPointTaken, 0);
}
