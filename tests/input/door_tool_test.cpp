// The door: which clicks pick the reference wall and the two faces, how the
// faces are cut at the opening and continued beyond it, the door's figure
// in the wall frame, the swing's quarter, and undo and redo giving the
// faces back whole after another tool was chosen.
#include <QComboBox>
#include <cmath>
#include "input/wall_fixture.h"
#include "state/band.h"
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/opening_settings.h"
#include "state/part_settings.h"
#include "state/toolstate.h"
#include "store/inplace_edits.h"
#include "tools/openings/door_figure.h"

namespace {

// The fixture gives the tests and their table rows a new drawing with the door tool chosen and
// known door settings.
class DoorTool : public WallToolFixture {
public:
    void SetUp() override {
        // A fatal failure in the base set-up ends this one too, so fresh() does not run on a
        // half-made window.
        ASSERT_NO_FATAL_FAILURE(LineToolFixture::SetUp());
        fresh();
    }
    // The door settings are globals and outlive a test, so they are put back along with the
    // drawing. The 10, 25 and 15 of DoorDims turn up again as offsets in the detailed figure
    // below.
    void fresh() {
        ShowDetail = 0;
        DoorFrameType = 0;
        DoorDims = {10, 25, 15, 70};
        freshDrawing(tmDoor);
    }
    // The hinge side's point comes first, the knob side's second.
    void door(int hx, int hy, int kx, int ky) { threePicks(hx, hy, kx, ky); }
};

}  // namespace

// The rows hold lines, clicks, two state values and the prompt. The values show how far the
// picking got: 0 0 without a reference, 1 0 waiting for the hinge face, 1 1 waiting for the knob
// face.
TEST_F(DoorTool, PicksTakeTheFacesTheirRulesAdmit) {
    // The reach is strictly less than 5 px. From a click at y 110, faces at 105.1 and 114.9 are
    // taken, one at 115 is not. In the last row the knob click at 130, 100 passes over the hinge
    // face itself, and the one at 120, 100 meets the upright line there and brings the warning,
    // with the hinge face still held.
    expectPicks({
        {"nothing near the reference click", {{50, 100, 300, 100}}, {{100, 110}}, 0, 0, ""},
        {"a horizontal reference admits a horizontal face", {{50, 100, 300, 100}, {50, 103, 300, 103}},
         {{100, 100}, {120, 103}}, 1, 1, "ノブ側・開き勝手の反対側の壁を選択してください。"},
        {"an oblique line beyond its end, within 5 px of its extension", {{100, 100, 200, 200}},
         {{50, 53}}, 1, 0, "吊り元・開き勝手側の壁を選択してください。"},
        {"exactly 5 px from a vertical reference misses", {{100, 50, 100, 300}}, {{105, 100}}, 0, 0, ""},
        {"a vertical reference admits a vertical face", {{100, 50, 100, 300}, {103, 50, 103, 300}},
         {{100, 100}, {103, 120}}, 1, 1, "ノブ側・開き勝手の反対側の壁を選択してください。"},
        {"a vertical face is not taken against a tilted reference", {{100, 50, 110, 300}, {120, 50, 120, 300}},
         {{105, 175}, {120, 120}}, 1, 0, "吊り元・開き勝手側の壁を選択してください。"},
        // A face wholly on one side of the click, just within reach or just out of it.
        {"a level face 4.9 px above the click", {{50, 100, 300, 100}, {50, 105.1f, 300, 105.1f}},
         {{100, 100}, {120, 110}}, 1, 1, "ノブ側・開き勝手の反対側の壁を選択してください。"},
        {"a level face 4.9 px below the click", {{50, 100, 300, 100}, {50, 114.9f, 300, 114.9f}},
         {{100, 100}, {120, 110}}, 1, 1, "ノブ側・開き勝手の反対側の壁を選択してください。"},
        {"a level face exactly 5 px below the click misses", {{50, 100, 300, 100}, {50, 115, 300, 115}},
         {{100, 100}, {120, 110}}, 1, 0, "吊り元・開き勝手側の壁を選択してください。"},
        {"an upright face 4.9 px left of the click", {{100, 50, 100, 300}, {105.1f, 50, 105.1f, 300}},
         {{100, 100}, {110, 120}}, 1, 1, "ノブ側・開き勝手の反対側の壁を選択してください。"},
        {"an upright face 4.9 px right of the click", {{100, 50, 100, 300}, {114.9f, 50, 114.9f, 300}},
         {{100, 100}, {110, 120}}, 1, 1, "ノブ側・開き勝手の反対側の壁を選択してください。"},
        {"a knob click on the hinge face finds it skipped, another line near warns",
         {{50, 100, 300, 100}, {120, 95, 120, 105}}, {{100, 100}, {130, 100}, {120, 100}}, 1, 1,
         "壁が平行ではありません。ノブ側・開き勝手の反対側の壁を選択してください。"},
    }, [this] { fresh(); });
}

TEST_F(DoorTool, ObliqueKnobFacesAreParallelByTheirRoundedSlopes) {
    // The hinge slope 1.4 rounds to 1, and so do 1.4 and 0.6, which are taken. The slopes 0.5 and
    // 1.5 are refused, which fits ties going to the even number, 0 and 2; rounding halves away
    // from zero would let 0.5 through.
    const struct {
        float knobRise;   // the knob face's rise over a run of 100
        bool taken;
    } rows[] = {{140, true}, {60, true}, {50, false}, {150, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.knobRise);
        fresh();
        line(100, 100, 200, 240);   // slope 1.4
        line(140, 100, 240, 100 + r.knobRise);
        // The point 150, 170 is the middle of the first line. The first click takes it as the
        // reference, the second as the hinge face.
        click(150, 170);
        click(150, 170);
        ASSERT_EQ(FirstPointTaken, 1);
        // The click goes to the middle of the knob face, half the run and half the rise along, so
        // that a refusal comes from the slope and not from a miss.
        const float x = 190, y = 100 + r.knobRise * 0.5f;
        click(int(x), int(std::lround(y)));
        // A knob face that is taken completes the door and resets the flag; a refused one leaves
        // the hinge face held.
        EXPECT_EQ(FirstPointTaken, r.taken ? 0 : 1);
    }
}

TEST_F(DoorTool, CommitCutsBothFacesAndDrawsTheDoorInOneGeneration) {
    auto [hinge, knob] = wall();
    // Step and element count are noted before the picks, so the new generation and the new
    // elements can be told from the wall.
    const int32_t before = DrawingStep[d];
    const size_t count = entities().size();
    door(120, 100, 136, 110);
    ASSERT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(DrawingStep[d], before + 1);
    // The picked faces are shortened in place to the part before the opening. What lies beyond it
    // comes as new elements, made[0] and made[1].
    expectPixels(*hinge, {50, 100, 120, 100}, "hinge face up to S");
    expectPixels(*knob, {50, 110, 120, 110}, "knob face up to P4");
    const auto made = madeSince(count);
    ASSERT_EQ(made.size(), 6u);
    expectPixels(*made[0], {136, 100, 300, 100}, "hinge piece from P2");
    expectPixels(*made[1], {136, 110, 300, 110}, "knob piece from P0");
    expectPixels(*made[2], {120, 100, 120, 110}, "jamb S to P4");
    expectPixels(*made[3], {136, 100, 136, 110}, "jamb P2 to P0");
    // The leaf is as long as the opening is wide: 136 - 120 = 16 pixels, from y 100 up to 84.
    expectPixels(*made[4], {120, 100, 120, 84}, "open leaf away from the knob face");
    EXPECT_EQ(made[4]->LineType, 1);
    EXPECT_EQ(made[5]->Kind, ekArc);
    // The radius is in stored units, 50 to a pixel here, so the 16 pixels of the opening become
    // 800.
    EXPECT_FLOAT_EQ(made[5]->X2, 800);
    EXPECT_EQ(made[5]->Z1, 0);
    EXPECT_EQ(made[5]->Z2, 90);
    // One step for the whole door lets one undo take it back and one redo restore it.
    for (const TDrawEntity* e : made) EXPECT_EQ(e->Step, DrawingStep[d]);

    // Another tool, then undo: the faces whole, the door gone; redo brings it back.
    expectUndoAndRedo(made, {hinge, knob}, {50, 100, 120, 100});
}

TEST_F(DoorTool, TypedWidthOpensOnTheClicksSide) {
    line(100, 50, 100, 300);
    line(110, 50, 110, 300);
    click(100, 100);
    click(100, 150);
    // The width has to be typed before the third click, since that click completes the door.
    w->Edit1->setEditText("900");   // 9 mm at 1/100, 2 pixels a mm: 18 pixels
    click(110, 140);
    ASSERT_EQ(FirstPointTaken, 0);
    // The click at y 140 gives just the direction from the hinge point at y 150. The typed 18
    // pixels set the distance, so the opening ends at 150 - 18 = 132 and not at 140.
    EXPECT_FLOAT_EQ(LineCrossWork[3], 132);
    EXPECT_FLOAT_EQ(LineCrossWork[2], 100);
}

TEST_F(DoorTool, DetailedFigureLiesInTheWallFrame) {
    for (int type : {0, 2}) {
        SCOPED_TRACE(type);
        // Both frame types start from a new drawing, because fresh() also resets the two settings
        // made next.
        fresh();
        ShowDetail = 1;
        DoorFrameType = type;
        wall();
        const size_t count = entities().size();
        door(120, 100, 136, 110);
        const auto made = madeSince(count);
        ASSERT_EQ(made.size(), type == 2 ? 24u : 26u);   // two pieces, 22 lines, leaf and arc
        // In stored units from S (7000, 5500): u along +x, v along +y.
        auto uv = [](const TDrawEntity& e) {
            // Measured from S, the opening runs from u 0 to 800 and the wall from v 0 to 500,
            // which is 16 by 10 pixels at 50 units each.
            return Seg{e.X1 - 7000, e.Y1 - 5500, e.X2 - 7000, e.Y2 - 5500};
        };
        // Index 0 and 1 are the wall pieces, so the figure's lines start at 2. The lines listed
        // are the same for both frame types. The two sides mirror each other: the inner edge at 15
        // on the hinge side answers to 800 - 15 = 785 on the other.
        const struct {
            size_t index;
            Seg want;
        } lines[] = {
            {2, {-25, 0, -25, -10}},  {3, {-25, -10, 0, -10}},  {5, {0, 40, 15, 40}},
            {6, {15, 40, 15, 460}},   {9, {0, 510, -25, 510}},  {11, {825, 0, 825, -10}},
            {15, {785, 40, 785, 460}}, {20, {2, -8, 2, 38}},     {21, {2, 38, 798, 38}},
        };
        for (const auto& l : lines) {
            SCOPED_TRACE(l.index);
            const Seg g = uv(*made[l.index]);
            EXPECT_NEAR(g.x1, l.want.x1, 0.05);
            EXPECT_NEAR(g.y1, l.want.y1, 0.05);
            EXPECT_NEAR(g.x2, l.want.x2, 0.05);
            EXPECT_NEAR(g.y2, l.want.y2, 0.05);
        }
        // The gap reaches 15 units beyond each jamb.
        EXPECT_NEAR(made[0]->X1 - 7000, 815, 0.05);
        // The leaf follows the two pieces and 22 lines at index 24. Type 2 makes 24 elements, so
        // that index exists for type 0 alone.
        if (type == 0) EXPECT_EQ(made[24]->LineType, 4);
    }
}

TEST(DoorArc, QuarterFollowsTheFaceAndTheOpening) {
    // Two signs choose the quarter: that of the second point across the wall and that of the third
    // along it. The value 1 or -1 after the points tells whether the wall runs along x or y. If
    // either offset is 0 there is no quarter, as in the last two rows.
    const struct {
        DoorOpening o;
        bool made;
        float z1, z2;
    } rows[] = {
        {{{0, 0}, {0, -10}, {5, 0}, 1, 0}, true, 90, 180},
        {{{0, 0}, {0, 10}, {5, 0}, 1, 0}, true, 180, 270},
        {{{0, 0}, {0, 10}, {-5, 0}, 1, 0}, true, -90, 0},
        {{{0, 0}, {0, -10}, {-5, 0}, 1, 0}, true, 0, 90},
        {{{0, 0}, {-10, 0}, {0, 5}, -1, 0}, true, 90, 180},
        {{{0, 0}, {10, 0}, {0, -5}, -1, 0}, true, -90, 0},
        {{{0, 0}, {0, 0}, {5, 0}, 1, 0}, false, 0, 0},
        {{{0, 0}, {10, 0}, {0, 0}, -1, 0}, false, 0, 0},
    };
    for (const auto& r : rows) {
        // The angles start at 0, so the rows without an arc also check that none is reported.
        float z1 = 0, z2 = 0;
        EXPECT_EQ(DoorArcAngles(r.o, z1, z2), r.made);
        EXPECT_EQ(z1, r.z1);
        EXPECT_EQ(z2, r.z2);
    }
}

TEST_F(DoorTool, RightClickForgetsTheHingeFaceAndLeavesNoCancel) {
    auto [hinge, knob] = wall();
    click(100, 100);
    click(120, 100);
    ASSERT_EQ(FirstPointTaken, 1);
    // The right click drops the hinge face but keeps the reference: two more clicks, not three,
    // complete the door below.
    release(Qt::RightButton, 130, 130);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(DrawCancelPending, 0);
    EXPECT_TRUE(screenShowsTheDrawing());
    // The next click picks a hinge face afresh: the old one cuts nothing.
    click(120, 110);
    click(136, 100);
    expectPixels(*knob, {50, 110, 120, 110}, "the new hinge face cut");
    expectPixels(*hinge, {50, 100, 120, 100}, "the new knob face cut");
}

TEST_F(DoorTool, OverlappingFacesAreBothCut) {
    // This line is drawn first and lies exactly under the hinge face that wall() adds. Cutting
    // just the face that was picked would leave it running across the opening.
    TDrawEntity* under = line(50, 100, 300, 100);
    wall();
    door(120, 100, 136, 110);
    expectPixels(*under, {50, 100, 120, 100}, "the face under the other");
}
