// The plan and section openings: which clicks pick the reference wall and
// the two wall lines, the frame each orientation gives, the cut of both
// lines with their jambs, the simple symbols laid out in the frame, and undo
// and redo giving the lines back whole after another tool was chosen.
#include <QComboBox>
#include <QLineEdit>
#include <cmath>
#include <numbers>
#include "input/wall_fixture.h"
#include "state/band.h"
#include "state/colour_settings.h"
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/opening_settings.h"
#include "state/part_settings.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "tools/openings/opening_cut.h"

namespace {

// Plays the plan and section opening tools through screen clicks, and calls the frame and symbol
// functions directly with hand-made frames. In the click tests the first pick gives the reference
// wall, the second the outer line and the start, the third the inner line and the end. Progress is
// read from shared globals: FirstPointTaken is 1 while a start is held and 0 once the opening is
// made. Tests that examine new entities note the entity count first, then look at what was added,
// in the order the tool added it.
class OpeningTool : public WallToolFixture {
public:
    // A fatal failure inside the base set-up only leaves that function, so the macro is needed to
    // stop here before fresh() works on a half-built window.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LineToolFixture::SetUp());
        fresh(tmPlanOpening);
    }
    // Detail and both opening types are globals that outlive a drawing, so they are cleared before
    // the new one starts; a test wanting another type sets it after this call.
    void fresh(int32_t mode) {
        ShowDetail = 0;
        OpeningType = SectionOpeningType = 0;
        freshDrawing(mode);
    }
    void opening(int ox, int oy, int ix, int iy) { threePicks(ox, oy, ix, iy); }
};

// A line at `degrees` on the screen (y downward) through (x, y), 200 pixels high.
Seg steep(float x, float y, double degrees) {
    // The sideways run over 200 pixels of height: 89.5 degrees gives about 1.75 pixels, 89.9 about
    // 0.35. A negative angle makes the run negative, so the line leans the other way.
    const double run = 200 / std::tan(degrees * std::numbers::pi / 180);
    return {x, y, float(x - run), float(y - 200)};
}

}  // namespace

TEST_F(OpeningTool, PicksTakeTheLinesTheirRulesAdmit) {
    // The rows sit close to the limits. (50, 53) is near the line y = x but before its end at
    // (100, 100), while (98, 104) has its foot at (101, 101), inside the line, though x = 98 is
    // outside its box. Parallelism goes by rounded slopes: 60/200 = 0.3 and -80/200 = -0.4 both
    // round to 0 and pass, but 80/200 = 0.4 and 120/200 = 0.6 round to 0 and 1, and the third pick
    // is refused with the start still held.
    expectPicks({
        {"a click on an oblique line's extension misses", {{100, 100, 200, 200}}, {{50, 53}}, 0, 0, ""},
        {"a click beside an oblique line's box, its foot on the line", {{100, 100, 200, 200}}, {{98, 104}}, 1, 0,
         "開口始点、外側壁を選択してください。"},
        {"a horizontal reference admits a horizontal outer wall", {{50, 100, 300, 100}, {50, 103, 300, 103}},
         {{100, 100}, {120, 103}}, 1, 1, "開口終点、内側壁を選択してください。"},
        {"a reference at 89.5 degrees refuses a vertical outer wall", {steep(100, 250, 89.5), {140, 50, 140, 300}},
         {{100, 249}, {140, 120}}, 1, 0, "開口始点、外側壁を選択してください。"},
        {"+89.9 degrees accepts an outer wall at +89.5", {steep(100, 250, 89.9), steep(140, 250, 89.5)},
         {{100, 249}, {140, 249}}, 1, 1, "開口終点、内側壁を選択してください。"},
        {"+89.9 degrees refuses one at -89.5", {steep(100, 250, 89.9), steep(140, 250, -89.5)},
         {{100, 249}, {140, 249}}, 1, 0, "開口始点、外側壁を選択してください。"},
        {"inner slopes 0.3 and -0.4 round alike", {{100, 100, 300, 160}, {100, 140, 300, 60}},
         {{120, 106}, {120, 106}, {250, 80}}, 0, 0, "基準となる壁を選択してください。"},
        {"inner slopes 0.4 and 0.6 do not", {{100, 100, 300, 180}, {100, 50, 300, 170}},
         {{150, 120}, {150, 120}, {150, 80}}, 1, 1, "壁が平行ではありません。開口終点、内側壁を選択してください。"},
    }, [this] { fresh(tmPlanOpening); });
}

TEST_F(OpeningTool, OverlappingOuterLinesAreBothCutAtTheLatersPoint) {
    // Drawn before the wall, so that the wall's outer line at y = 100 is the later of the two.
    TDrawEntity* under = line(50, 102, 300, 102);
    auto [outer, inner] = wall();
    // y = 101 is one pixel from either line, so distance can't decide between them.
    opening(120, 101, 136, 110);
    ASSERT_EQ(FirstPointTaken, 0);
    EXPECT_FLOAT_EQ(StepScreenY, 100);   // from the later line
    expectPixels(*under, {50, 102, 120, 102}, "the line under the other cut");
    expectPixels(*outer, {50, 100, 120, 100}, "the later line cut");
}

TEST_F(OpeningTool, TypedWidthEndsTheOpeningOnThePicksSide) {
    line(100, 50, 100, 300);
    line(110, 50, 110, 300);
    click(100, 80);
    click(100, 150);
    w->Edit1->setEditText("500");   // 5 mm at 1/100, 2 pixels a mm: 10 pixels
    // This pick gives only the inner line and the direction. It lies below the start at 150, so
    // the end is 150 + 10 = 160 and not 220.
    click(110, 220);
    ASSERT_EQ(FirstPointTaken, 0);
    EXPECT_FLOAT_EQ(LineCrossWork[3], 160);
    EXPECT_FLOAT_EQ(LineCrossWork[1], 160);
    EXPECT_FLOAT_EQ(LineCrossWork[4], 110);
}

TEST(OpeningFrame, EachOrientationTurnsOrMirrorsTheFrame) {
    // Rounded to float on purpose: float and double differ by about 4e-8 here, more than the 1e-9
    // the angle is checked to.
    const float vertical = float(-std::numbers::pi / 2);
    // The corners are given as outer start, outer end, inner start, inner end, then whether the
    // wall is upright. Span and depth are signed along the frame's own axes. Picked right to left
    // from 140 to 100, the plan moves its origin to the end and keeps span 40, while the section
    // stays at the start and takes span -40. Upright frames have their along axis pointing up the
    // screen, so a positive span starts at the lower end.
    const struct {
        const char* title;
        OpeningCorners c;
        bool section;
        ScreenPoint origin;
        long double angle, span, depth;
    } rows[] = {
        {"level, left to right, inner below", {{100, 100}, {140, 100}, {100, 110}, {140, 110}, false}, false,
         {100, 100}, 0, 40, 10},
        {"level, right to left: the plan from the end", {{140, 100}, {100, 100}, {140, 110}, {100, 110}, false},
         false, {100, 100}, 0, 40, 10},
        {"level, right to left: the section mirrored", {{140, 100}, {100, 100}, {140, 110}, {100, 110}, false},
         true, {140, 100}, 0, -40, 10},
        {"level, inner above: the plan turned", {{100, 110}, {140, 110}, {100, 100}, {140, 100}, false}, false,
         {140, 110}, 0, -40, -10},
        {"upright, inner right, downward: the plan from the lower end",
         {{100, 100}, {100, 140}, {110, 100}, {110, 140}, true}, false, {100, 140}, vertical, 40, 10},
        {"upright, inner right, downward: the section mirrored", {{100, 100}, {100, 140}, {110, 100}, {110, 140}, true},
         true, {100, 100}, vertical, -40, 10},
        {"upright, inner left, downward", {{100, 100}, {100, 140}, {90, 100}, {90, 140}, true}, false, {100, 100},
         vertical, -40, -10},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        const OpeningFrame f = MakeOpeningFrame(r.c, r.section);
        // Compared exactly, since in each row the origin is one of the two outer corners, taken
        // over without arithmetic.
        EXPECT_EQ(f.origin.x, r.origin.x);
        EXPECT_EQ(f.origin.y, r.origin.y);
        EXPECT_NEAR(double(f.angle), double(r.angle), 1e-9);
        EXPECT_NEAR(double(f.span), double(r.span), 1e-9);
        EXPECT_NEAR(double(f.depth), double(r.depth), 1e-9);
        EXPECT_EQ(f.spanSign, f.span < 0 ? -1 : 1);
        EXPECT_EQ(f.depthSign, f.depth < 0 ? -1 : 1);
    }
}

TEST_F(OpeningTool, CutOpensBothLinesAndClosesThemWithJambs) {
    const struct {
        const char* title;
        Seg outer, inner;
        std::pair<int, int> outerPick, innerPick;
        // The existing entity keeps the left or upper part and the new piece gets the rest,
        // whichever way the line was drawn. Each part also keeps its line's direction: the inner
        // line from 300 to 50 becomes 120 to 50 and 300 to 160.
        Seg outerKept, outerPiece, innerKept, innerPiece;
    } rows[] = {
        {"left to right", {50, 100, 300, 100}, {50, 110, 300, 110}, {120, 100}, {160, 110},
         {50, 100, 120, 100}, {160, 100, 300, 100}, {50, 110, 120, 110}, {160, 110, 300, 110}},
        {"right to left, the inner line drawn the other way", {50, 100, 300, 100}, {300, 110, 50, 110}, {160, 100},
         {120, 110}, {50, 100, 120, 100}, {160, 100, 300, 100}, {120, 110, 50, 110}, {300, 110, 160, 110}},
        {"upright, downward", {100, 50, 100, 300}, {110, 50, 110, 300}, {100, 120}, {110, 160},
         {100, 50, 100, 120}, {100, 160, 100, 300}, {110, 50, 110, 120}, {110, 160, 110, 300}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        fresh(tmPlanOpening);
        OpeningType = 1;   // one glazing line
        // Differs from the defaults so the new lines show where their pen comes from: style 3 is
        // stored as LineType 4, and the layer is read from SpecialLayers[6].
        LineStyle = 3;
        SpecialLayers[6] = 4;
        TDrawEntity* outer = line(r.outer.x1, r.outer.y1, r.outer.x2, r.outer.y2);
        TDrawEntity* inner = line(r.inner.x1, r.inner.y1, r.inner.x2, r.inner.y2);
        const int32_t before = DrawingStep[d];
        const size_t count = entities().size();
        // The reference pick is on the outer line itself, 10 pixels before the start: shifted in x
        // on a level line, in y on an upright one.
        click(r.outerPick.first + (r.outer.x1 == r.outer.x2 ? 0 : -10), r.outerPick.second + (r.outer.x1 == r.outer.x2 ? -10 : 0));
        click(r.outerPick.first, r.outerPick.second);
        click(r.innerPick.first, r.innerPick.second);
        ASSERT_EQ(FirstPointTaken, 0);
        // Cutting two lines and adding five entities must count as one step, so that a single undo
        // can take the whole opening back.
        EXPECT_EQ(DrawingStep[d], before + 1);
        expectPixels(*outer, r.outerKept, "outer line kept");
        expectPixels(*inner, r.innerKept, "inner line kept");
        const auto made = madeSince(count);
        // Two pieces, two jambs and one glazing line, in that order; the indexes below rely on it.
        ASSERT_EQ(made.size(), 5u);
        expectPixels(*made[0], r.outerPiece, "outer piece");
        expectPixels(*made[1], r.innerPiece, "inner piece");
        for (size_t i = 2; i < 5; ++i) {
            EXPECT_EQ(made[i]->LineType, 4);
            EXPECT_EQ(made[i]->Layer, 4);
            EXPECT_EQ(made[i]->Step, DrawingStep[d]);
        }
        // The jambs form one shape and the glazing another, so they can be told apart as separate
        // shapes.
        EXPECT_EQ(made[2]->ShapeNo, made[3]->ShapeNo);
        EXPECT_NE(made[4]->ShapeNo, made[3]->ShapeNo);
        EXPECT_EQ(StatusText(), "基準となる壁を選択してください。");
        LineStyle = 0;
    }
}

TEST_F(OpeningTool, OffsetShiftsCutJambsAndSymbolAlike) {
    OpeningType = 1;
    auto [outer, inner] = wall();
    w->Edit4->show();
    w->Edit4->setText("100");
    // An offset of 100 is 2 pixels at this scale, as 500 is 10 in the typed width test. The picks
    // at 120 and 160 therefore act as 122 and 162.
    OffsetBoxX = 100;
    opening(120, 100, 160, 110);
    OffsetBoxX = 0;
    w->Edit4->setText("");
    expectPixels(*outer, {50, 100, 122, 100}, "outer line cut 100 along");
    // The last three entities are the two jambs and the glazing, hence size - 3 for the first
    // jamb. The glazing lies at y = 105, halfway between the lines.
    const auto all = entities();
    expectPixels(*all[all.size() - 3], {122, 100, 122, 110}, "first jamb");
    expectPixels(*all.back(), {122, 105, 162, 105}, "glazing");
}

TEST_F(OpeningTool, DetailSetsTheWorkingSizesBySign) {
    ShowDetail = 1;
    DoorDims[0] = 75, DoorDims[3] = 70;
    line(100, 50, 100, 300);
    line(90, 50, 90, 300);
    const size_t count = entities().size();
    click(100, 80);
    click(100, 120);
    click(90, 160);
    ASSERT_EQ(FirstPointTaken, 0);
    // The pieces and the sliding sash, frame and trims: no jambs.
    EXPECT_EQ(madeSince(count).size(), 2u + 20 + 19 + 7);
    // Picked downward with the inner line on the left, this wall has the frame of the last row in
    // the frame test, with span and depth both negative. The sizes 75 and 70 take that sign, and
    // the span from 120 to 160 becomes -40.
    EXPECT_EQ(OpeningWork[0], -75);
    EXPECT_EQ(OpeningWork[1], -70);
    EXPECT_EQ(OpeningWork[2], 2);
    EXPECT_EQ(OpeningWork[3], -40);
}

TEST_F(OpeningTool, OpeningOfNoLengthIsNotTaken) {
    auto [outer, inner] = wall();
    const int32_t before = DrawingStep[d];
    // Start and end share x = 120, so the length is 0. The start stays held for another end pick,
    // and neither the step nor the lines change.
    opening(120, 100, 120, 110);
    EXPECT_EQ(FirstPointTaken, 1);
    EXPECT_EQ(DrawingStep[d], before);
    expectPixels(*outer, {50, 100, 300, 100}, "outer line whole");
}

TEST_F(OpeningTool, PlanSymbolsLieAtFixedLengthsAtEveryZoomAndScale) {
    // Stored across of a line's end from the outer wall line, along from the origin.
    const struct {
        uint8_t kind;
        size_t lines;
    } kinds[] = {{0, 3}, {2, 3}, {5, 3}, {1, 1}, {3, 1}, {4, 5}, {6, 5}};
    for (const float zoom : {1.0f, 3.0f})
        for (const float scale : {1.0f, 2.0f})
            for (const auto& k : kinds) {
                SCOPED_TRACE(testing::Message() << "zoom " << zoom << " scale " << scale << " kind " << int(k.kind));
                // Zoom and scale are set before the frame is built, because its span and depth are
                // in pixels. The stored lengths checked below must come out the same in each
                // combination.
                Zoom = zoom;
                GroupScale[CurrentGroup & 15] = scale;
                // The wall 400 thick, the opening 1600 wide.
                const OpeningFrame f{{100, 100}, 0, OpeningPixels(1600), OpeningPixels(400), 1, 1};
                const ScreenPoint o = f.Stored(0, 0);
                const size_t count = entities().size();
                DrawSimplePlanSymbol(*w, f, k.kind);
                const auto made = madeSince(count);
                ASSERT_EQ(made.size(), k.lines);
                auto across = [&](float y) { return y - float(o.y); };
                auto along = [&](float x) { return x - float(o.x); };
                if (k.lines == 3) {
                    // Around the wall's middle at 200 the two sashes lie 25 to either side, and
                    // the first runs 40 past the opening's middle, to 840. The third line passes
                    // the wall by 50 on both sides, from -50 to 450.
                    EXPECT_NEAR(across(made[0]->Y1), 200 - 25, 1e-2);
                    EXPECT_NEAR(along(made[0]->X2), 800 + 40, 1e-2);
                    EXPECT_NEAR(across(made[1]->Y1), 200 + 25, 1e-2);
                    EXPECT_NEAR(along(made[1]->X1), 1600, 1e-2);
                    EXPECT_NEAR(across(made[2]->Y1), -50, 1e-2);
                    EXPECT_NEAR(across(made[2]->Y2), 450, 1e-2);
                } else if (k.lines == 5) {
                    // The five-line kinds divide the width in three: the line checked here starts
                    // 40 before the first third, at about 493, and the last one at two thirds,
                    // about 1067.
                    EXPECT_NEAR(along(made[2]->X1), 1600.0 / 3 - 40, 1e-2);
                    EXPECT_NEAR(across(made[3]->Y1), -50, 1e-2);
                    EXPECT_NEAR(along(made[4]->X1), 3200.0 / 3, 1e-2);
                } else {
                    EXPECT_NEAR(across(made[0]->Y1), 200, 1e-2);
                    EXPECT_NEAR(along(made[0]->X2), 1600, 1e-2);
                }
            }
    // The loops leave zoom 3 and scale 2 behind, so both are set to known values before the turned
    // frame is measured.
    Zoom = 2;
    GroupScale.fill(1);
    // Turned by half a turn, sash 1 still lies by the outer wall.
    const OpeningFrame turned{{100, 110}, 0, -OpeningPixels(1600), -OpeningPixels(400), -1, -1};
    const size_t count = entities().size();
    DrawSimplePlanSymbol(*w, turned, 0);
    const auto made = madeSince(count);
    const float outerY = float(turned.Stored(0, 0).y);
    // Distances are compared without their sign, since a negative depth puts the lines on the
    // other side of the origin.
    EXPECT_LT(std::fabs(made[0]->Y1 - outerY), std::fabs(made[1]->Y1 - outerY));
}

TEST_F(OpeningTool, SectionSymbolsCountSlatsByThePitch) {
    PenColour = 0x00FF00;
    ThickLineColour = 0x0000FF;
    // The first slat runs from 30 to 100 and counts once the height reaches 65, the middle of that
    // stretch; each further slat needs 100 more. So 64 gives none, 65 one, and 965 = 65 + 9 * 100
    // gives ten, the last ending at 1000, beyond the opening itself.
    const struct {
        float height;
        uint8_t kind;
        size_t lines;
    } rows[] = {{64, 1, 0}, {65, 1, 1}, {965, 1, 10}, {500, 0, 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.height);
        // Picked from the top down on an upright wall, the inner line right: along runs down.
        const OpeningFrame f{{100, 100}, float(-std::numbers::pi / 2), -OpeningPixels(r.height), OpeningPixels(300),
                             -1, 1};
        // Set again for each row, so that no row depends on the colour an earlier symbol left in
        // the template.
        EntityTemplate.Colour = PenColour;
        const size_t count = entities().size();
        DrawSimpleSectionSymbol(*w, f, r.kind);
        const auto made = madeSince(count);
        ASSERT_EQ(made.size(), r.lines);
        const ScreenPoint top = f.Stored(0, 0);
        if (r.kind == 0) {
            EXPECT_EQ(made[0]->Colour, PenColour);
            EXPECT_NEAR(made[0]->X1 - top.x, 150, 1e-2);
            EXPECT_NEAR(made[0]->Y2 - top.y, r.height, 1e-2);
        } else if (r.lines == 10) {
            EXPECT_EQ(made[9]->Colour, ThickLineColour);
            EXPECT_NEAR(made[9]->Y2 - top.y, 1000, 1e-2);
            EXPECT_NEAR(made[0]->Y1 - top.y, 30, 1e-2);
            // Across a wall 300 thick the slat slopes from 285, 15 short of the inner line, to 10
            // from the outer one.
            EXPECT_NEAR(made[0]->X1 - top.x, 285, 1e-2);
            EXPECT_NEAR(made[0]->X2 - top.x, 10, 1e-2);
        }
    }
    // Picked from the bottom up: laid out from the bottom.
    const OpeningFrame up{{100, 300}, float(-std::numbers::pi / 2), OpeningPixels(500), OpeningPixels(300), 1, 1};
    const size_t count = entities().size();
    DrawSimpleSectionSymbol(*w, up, 1);
    const auto made = madeSince(count);
    // 500 is past 465 but short of 565, hence five slats.
    ASSERT_EQ(made.size(), 5u);
    // Stored y grows downward, so the first slat starting 30 above the bottom gives -30.
    EXPECT_NEAR(made[0]->Y1 - up.Stored(0, 0).y, -30, 1e-2);
}

TEST_F(OpeningTool, UndoGivesBothLinesBackWholeAfterAnotherTool) {
    for (const int32_t mode : {tmPlanOpening, tmSectionOpening}) {
        SCOPED_TRACE(mode);
        fresh(mode);
        auto [outer, inner] = wall();
        const size_t count = entities().size();
        opening(120, 100, 160, 110);
        const auto made = madeSince(count);
        // Two pieces, two jambs and at least one symbol line; the count above five depends on the
        // mode's symbol.
        ASSERT_GE(made.size(), 5u);
        // The last argument is the outer line as cut, from 50 to 120.
        expectUndoAndRedo(made, {outer, inner}, {50, 100, 120, 100});
    }
}

TEST_F(OpeningTool, RightClickForgetsTheOuterLineAndLeavesNoCancel) {
    auto [outer, inner] = wall();
    click(100, 100);
    click(120, 100);
    ASSERT_EQ(FirstPointTaken, 1);
    // Released away from both lines. Only the start is dropped: the prompt goes back to the outer
    // wall, not to the reference.
    release(Qt::RightButton, 130, 130);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(DrawCancelPending, 0);
    EXPECT_EQ(StatusText(), "開口始点、外側壁を選択してください。");
    // Nothing drawn for the abandoned pick may remain on the screen.
    EXPECT_TRUE(screenShowsTheDrawing());
    // The lines picked afresh the other way round: the old outer pick cuts nothing more.
    click(120, 110);
    // Two clicks complete the opening because the reference is still held. Had the old start at x
    // = 120 survived, the click before this one would have been taken as an end of no length.
    click(140, 100);
    expectPixels(*inner, {50, 110, 120, 110}, "the new outer line cut");
    expectPixels(*outer, {50, 100, 120, 100}, "the new inner line cut");
}
