// Hatching: the boundary's crossings and the pieces kept inside it, the
// lines of each built-in pattern, the tool's clicks and picture fill, and
// the tool played from its starters with the screen checked after each gesture.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "input/edit_drag_fixture.h"
#include "platform/beep.h"
#include "state/colour_settings.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/opening_settings.h"
#include "state/rectangle_settings.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"
#include "tools/polygons/hatch_clip.h"
#include "tools/polygons/hatch_pattern.h"
#include "window/mdichild.h"

namespace {

// One boundary corner, in the same coordinates that VertexX and VertexY hold.
struct V {
    float x, y;
};

// Writes the corners straight into the globals the hatch code reads, as if they had been clicked.
// HatchVertexCount holds the index of the last corner, not how many there are: the notched square
// of eight corners gives 7, a box gives 3. The closing edge back to corner 0 is not stored.
void boundary(const std::vector<V>& corners) {
    for (size_t k = 0; k < corners.size(); ++k) VertexX[k] = corners[k].x, VertexY[k] = corners[k].y;
    HatchVertexCount = int32_t(corners.size()) - 1;
}

// HatchCrossings fills a fixed buffer of 255 and returns how many entries it used, so the unused
// tail is cut off here and a test can compare sizes directly.
std::vector<HatchCrossing> crossings(float x1, float y1, float x2, float y2) {
    std::array<HatchCrossing, 255> out;
    const int k = HatchCrossings(x1, y1, x2, y2, out);
    return {out.begin(), out.begin() + k};
}

class Hatch : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        // The special layers start at -1, which leaves new lines on the current layer, and the
        // template is reset so that a line type or shape set by an earlier test does not leak into
        // the lines made here.
        setPlainView(600, 400);
        SpecialLayers.fill(-1);
        EntityTemplate = TDrawEntity{};
        EntityTemplate.Text = " ";
    }
    // The line entities made since `from`, as (x1, y1, x2, y2).
    std::vector<TDrawEntity> made() const {
        // Copies are returned, not pointers, so a test can keep a result while it makes or frees
        // further entities. Entities that are not live at the drawing's present step are left out.
        std::vector<TDrawEntity> out;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d)) out.push_back(e);
        return out;
    }
};

TEST(HatchClipping, TheLineMeetsEveryEdgeOnItEndsIncluded) {
    // A square 100..200 with a notch: a concave boundary.
    boundary({{100, 100}, {200, 100}, {200, 200}, {160, 200}, {160, 140}, {140, 140}, {140, 200}, {100, 200}});
    // The two points give a direction, not a segment: the line is taken as unbounded. (0, 10) and
    // (1, 11) mean y = x + 10, which enters the square at (100, 110), meets the notch at x = 140
    // and x = 160, and leaves through the bottom edge at (190, 200). Results are expected in order
    // of x, or of y for an upright line.
    const struct {
        const char* what;
        float x1, y1, x2, y2;
        std::vector<HatchCrossing> want;
    } cases[] = {
        {"a general line across the notch: two pieces", 0, 10, 1, 11, {{100, 110}, {140, 150}, {160, 170}, {190, 200}}},
        {"a vertical line, ordered by y", 120, 0, 120, 1, {{120, 100}, {120, 200}}},
        {"a level line across the notch: four crossings", 0, 170, 1, 170, {{100, 170}, {140, 170}, {160, 170}, {200, 170}}},
        {"a level line along the top edge: its ends found by the neighbours", 0, 100, 1, 100, {{100, 100}, {200, 100}}},
        {"along the notch's floor: its ends found once each", 0, 140, 1, 140,
         {{100, 140}, {140, 140}, {160, 140}, {200, 140}}},
        {"through the corner (200, 100): both its edges meet the line there", 0, 200, 2, 199,
         {{100, 150}, {200, 100}, {200, 100}}},
        {"a line that misses", 0, 300, 1, 300, {}},
    };
    for (const auto& c : cases) {
        const auto got = crossings(c.x1, c.y1, c.x2, c.y2);
        // The size must stop the test when it differs, since the loop below indexes the expected
        // list by the positions found.
        ASSERT_EQ(got.size(), c.want.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_FLOAT_EQ(got[i].x, c.want[i].x) << c.what << " #" << i;
            EXPECT_FLOAT_EQ(got[i].y, c.want[i].y) << c.what << " #" << i;
        }
    }
}

TEST_F(Hatch, ThePiecesInsideBecomeLinesOnTheHatchLayer) {
    boundary({{100, 100}, {200, 100}, {200, 200}, {160, 200}, {160, 140}, {140, 140}, {140, 200}, {100, 200}});
    PenColour = 0xFF;
    SpecialLayers[3] = 5;
    EntityTemplate.LineType = 3;
    // The line y = 170 crosses the boundary at x = 100, 140, 160 and 200. HatchFix joins the
    // crossings in pairs, 100 to 140 and 160 to 200, so the stretch over the notch gets no line.
    WorkSegment = {0, 170, 1, 170};
    HatchFix();
    std::vector<TDrawEntity> e = made();
    ASSERT_EQ(e.size(), 2u) << "the notch stays empty";
    EXPECT_EQ(e[0].X1, 100);
    EXPECT_EQ(e[0].X2, 140);
    EXPECT_EQ(e[1].X1, 160);
    EXPECT_EQ(e[1].X2, 200);
    // The layer comes from SpecialLayers[3], the colour from the pen and the line type from the
    // template. Both pieces share one shape number because depoly is off.
    EXPECT_EQ(e[0].Layer, 5);
    EXPECT_EQ(e[0].Colour, 0xFFu);
    EXPECT_EQ(e[0].LineType, 3);
    EXPECT_EQ(e[0].ShapeNo, e[1].ShapeNo);

    // With depoly each piece after the first of a call takes a shape number of its own.
    depoly = 1;
    SpecialLayers[3] = -1;
    HatchFix();
    e = made();
    // The two lines of the first call are still there, so the second call's pieces are entries 2
    // and 3. With SpecialLayers[3] back at -1 they fall on the current layer.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[3].ShapeNo, e[2].ShapeNo + 1);
    EXPECT_EQ(e[2].Layer, CurrentLayer);
    depoly = 0;

    // A boundary of three corners and a segment of the line: kept only strictly inside one piece.
    const struct {
        const char* what;
        std::array<float, 4> segment;
        bool kept;
    } joints[] = {
        {"inside the left piece", {110, 170, 130, 170}, true},
        {"reaching a crossing", {100, 170, 130, 170}, false},
        {"across the notch", {130, 170, 170, 170}, false},
        {"outside", {210, 170, 230, 170}, false},
        {"an upright joint decided by y", {120, 110, 120, 190}, true},
    };
    for (const auto& j : joints) {
        // Lines pile up from case to case, so each joint is judged by the growth in the count.
        // HatchFix2 keeps or drops the whole segment and does not trim it: 130 to 170 starts and
        // ends inside the square but spans the notch, so it is dropped.
        const size_t before = made().size();
        WorkSegment = j.segment;
        HatchFix2();
        EXPECT_EQ(made().size() - before, j.kept ? 1u : 0u) << j.what;
    }
}

TEST(HatchPattern, TheCountOfLinesFollowsThePaperAndThePitch) {
    const struct {
        // W is the paper width and q the pitch, and the count is √2 · W / q rounded: 1000 and 10
        // give 141.4, so 141, while a pitch of 3000 gives 0.47, so 0. A zero, negative, NaN or
        // infinite pitch must also give 0 and not an endless or undefined count.
        long double W, q;
        long long n;
    } cases[] = {{1000, 10, 141}, {1000, 3000, 0}, {1000, 0, 0}, {1000, -5, 0}, {1000, NAN, 0}, {1000, INFINITY, 0}};
    for (const auto& c : cases) EXPECT_EQ(HatchLineCount(c.W, c.q), c.n) << double(c.q);
}

class HatchPatterns : public Hatch {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Hatch::SetUp());
        PaperWidth = 1000;   // W = 1000 pixels
        HatchKind = 2, HatchCross = 0, HatchAngle = 0, HatchAddDots = 0, ShowDetail = 0;
        HatchPitch = 40, HatchLinePitch = 4, HatchVerticalPitch = 10;
        // The sides stand at 55 and 245 so that no line at a multiple of 10 or 40 runs along an
        // edge. This keeps the counts below free of doubtful cases.
        boundary({{55, 55}, {245, 55}, {245, 245}, {55, 245}});
    }
    // The made lines split by direction: level, upright, other.
    struct Counts {
        int level = 0, upright = 0, other = 0, dotted = 0;
    };
    Counts counts() const {
        Counts c;
        // A dotted line is counted twice, once by its direction and once in dotted, so the dotted
        // figure is a part of the others and not an addition to them. The exact comparison of
        // coordinates suits families at 0 and 90 degrees.
        for (const TDrawEntity& e : made()) {
            if (e.Y1 == e.Y2) ++c.level;
            else if (e.X1 == e.X2) ++c.upright;
            else ++c.other;
            c.dotted += e.LineType == 3;
        }
        return c;
    }
};

TEST_F(HatchPatterns, EachPatternLaysItsFamilies) {
    // The counts follow from the box. With a line pitch of 4 the second family lies at 76, 116,
    // 156, 196 and 236 and the third at 84 up to 244, five lines each. Dots half a pitch before
    // lie at 60, 100, 140, 180 and 220. An other of -1 asks just for some oblique lines, without
    // an exact number.
    const struct {
        const char* what;
        int kind, cross;
        float angle;
        uint8_t dots, detail;
        float pitch;
        int level, upright, other, dotted;
    } cases[] = {
        // Level lines y = 40 i cross the box 55..245 at 80, 120, 160, 200, 240.
        {"one line at 0", 2, 0, 0, 0, 0, 40, 5, 0, 0, 0},
        {"a pitch too large for one line", 2, 0, 0, 0, 0, 3000, 0, 0, 0, 0},
        {"crossed at right angles at 90: a level family", 2, 1, 90, 0, 0, 40, 5, 5, 0, 0},
        {"crossed symmetrically at 0: every line twice", 2, 2, 0, 0, 0, 40, 10, 0, 0, 0},
        {"crossed at right angles at -30: a second family at 60", 2, 1, -30, 0, 0, 40, 0, 0, -1, 0},
        {"dotted lines half a pitch before", 2, 0, 0, 1, 0, 40, 10, 0, 0, 5},
        {"two lines: 0 and -L", 1, 0, 0, 0, 0, 40, 10, 0, 0, 0},
        {"three lines: 0, -L, +L", 0, 0, 0, 0, 0, 40, 15, 0, 0, 0},
        // Courses y = 10 i (19 of them inside), joints x = 40 i (5).
        {"stack bond at 0", 3, 0, 0, 0, 0, 40, 19, 5, 0, 0},
    };
    for (const auto& c : cases) {
        // Each case needs an empty list, because counts() looks at all live entities of the
        // drawing and would add the lines of the case before.
        FreeEntityList(DrawingEntities[d]);
        DrawingEntities[d] = TDList::Init();
        HatchKind = c.kind, HatchCross = uint8_t(c.cross), HatchAngle = c.angle, HatchAddDots = c.dots;
        ShowDetail = c.detail, HatchPitch = c.pitch;
        GenerateHatchPattern();
        const Counts n = counts();
        if (c.other < 0) {
            EXPECT_GT(n.other, 0) << c.what;
            continue;
        }
        EXPECT_EQ(n.level, c.level) << c.what;
        EXPECT_EQ(n.upright, c.upright) << c.what;
        EXPECT_EQ(n.other, c.other) << c.what;
        EXPECT_EQ(n.dotted, c.dotted) << c.what;
    }
    // Three cases without dots run after the dotted one, so the value checked here is the one that
    // remains after them.
    EXPECT_EQ(HatchDotPass, 1) << "after a pass of dots";
}

TEST_F(HatchPatterns, TheRunningBondStaggersItsJointsByHalfAPitch) {
    HatchKind = 4, HatchAngle = 0, HatchPitch = 40, HatchVerticalPitch = 10, ShowDetail = 0;
    // The sides lie half a unit off the grid, so joints ending at y = 0, 10 or 20 are strictly
    // inside and are kept. Those of the third course would reach y = 30, past the side at 29.5,
    // and are dropped.
    boundary({{0.5f, -0.5f}, {999.5f, -0.5f}, {999.5f, 29.5f}, {0.5f, 29.5f}});
    GenerateHatchPattern();
    std::vector<float> course1, course2;
    for (const TDrawEntity& e : made()) {
        if (e.X1 != e.X2) continue;
        // Joints are sorted into courses by their y range; level course lines were skipped above.
        // The checks on front() rely on the joints being stored from left to right.
        if (e.Y1 == 0 && e.Y2 == 10) course1.push_back(e.X1);
        if (e.Y1 == 10 && e.Y2 == 20) course2.push_back(e.X1);
    }
    ASSERT_FALSE(course1.empty());
    ASSERT_FALSE(course2.empty());
    // Course 1 at 20 - 1000 + 40 (j - 1), course 2 at 40 - 1000 + 40 (j - 1): inside the box from 20 and 40 on.
    EXPECT_FLOAT_EQ(course1.front(), 20);
    // Course 2 also has a joint at x = 0, but the box begins at 0.5, so its first kept joint is
    // the one at 40.
    EXPECT_FLOAT_EQ(course2.front(), 40);
    EXPECT_FLOAT_EQ(course1[1] - course1[0], 40);
}

TEST_F(HatchPatterns, SkippedLinesStillCountTheirShapeNumbersUnderDepoly) {
    depoly = 1;
    HatchKind = 2, HatchAngle = 0, HatchPitch = 40;
    const int32_t before = DrawingShapeCounter[d];
    GenerateHatchPattern();
    // N = round(√2 · 1000 / 40) = 35 lines: 34 raises, whichever reach the box.
    EXPECT_EQ(DrawingShapeCounter[d] - before, 34);
    std::vector<TDrawEntity> e = made();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].ShapeNo, before + 1) << "line 2 (y = 80) after one raise";
    EXPECT_EQ(e[4].ShapeNo, before + 5);
    depoly = 0;
}

class HatchTool : public EditDragFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EditDragFixture::SetUp());
        ToolMode = tmHatching;
        EditCommand = ecNone;
        // HatchByType selects the built-in patterns as the source. With kind 2, angle 0 and pitch
        // 40 the square clicked below, 50 to 250, holds level lines at 80, 120, 160, 200 and 240.
        HatchByType = 1, HatchKind = 2, HatchAngle = 0, HatchCross = 0, HatchPitch = 40, HatchAddDots = 0;
        PaperWidth = 1000;
    }
    std::vector<TDrawEntity> made() const {
        std::vector<TDrawEntity> out;
        for (TDrawEntity* e : live()) out.push_back(*e);
        return out;
    }
    // Four left clicks set the corners, with pointer moves between them so that the preview runs
    // as well. The boundary is left open: the caller's right click closes it.
    void square() {
        click(Qt::LeftButton, 50, 50);
        moveTo(250, 60);
        click(Qt::LeftButton, 250, 50);
        moveTo(250, 260);
        click(Qt::LeftButton, 250, 250);
        moveTo(40, 250);
        click(Qt::LeftButton, 50, 250);
    }
};

TEST_F(HatchTool, ARightClickClosesTheBoundaryAndHatchesItInOneGeneration) {
    const int32_t step = DrawingStep[d];
    square();
    click(Qt::RightButton, 400, 300);
    EXPECT_EQ(HatchVertexCount, 3) << "the right click's point is no corner";
    EXPECT_EQ(made().size(), 5u);
    // There are five releases, four left and one right, and the first corner raises nothing, which
    // leaves four raises. The lines carry the last of these steps, so a single undo removes them
    // together.
    EXPECT_EQ(DrawingStep[d], step + 4) << "every later release raises the generation";
    for (const TDrawEntity& e : made()) EXPECT_EQ(e.Step, DrawingStep[d]);
    EXPECT_EQ(FirstPointTaken + ToolBusyFlag, 0);
    EXPECT_EQ(ToolMode, tmHatching);
    EXPECT_TRUE(screenShowsTheDrawing());
    w->UndoGo();
    EXPECT_TRUE(made().empty()) << "one undo takes the whole hatch";
}

TEST_F(HatchTool, NoSourceOrTooFewCornersMakeNothingAndAPictureFillIsOneTiledFace) {
    HatchByType = 0;
    square();
    click(Qt::RightButton, 10, 10);
    EXPECT_TRUE(made().empty()) << "no source chosen";

    HatchByType = 1;
    click(Qt::LeftButton, 50, 50);
    click(Qt::RightButton, 250, 250);
    EXPECT_TRUE(made().empty()) << "a boundary of one corner";

    // The picture fill makes one entity for each side of the square. The first has PolyIndex -1
    // and the last 4, the number of sides. The pitch becomes the tile size in hundredths, 12.5
    // giving 1250, and Toumei becomes the draw mode.
    HatchByType = 0, HatchByBitmap = 1, HatchPitch = 12.5f;
    TBitmap picture;
    picture.SetSize(4, 4);
    FillBitmap = &picture;
    Toumei = 3;
    square();
    click(Qt::RightButton, 10, 10);
    const std::vector<TDrawEntity> e = made();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].Kind, ekFilledEdge);
    EXPECT_EQ(e[0].PolyIndex, -1);
    EXPECT_EQ(e[3].PolyIndex, 4);
    EXPECT_EQ(e[0].BrushStyle, 0) << "a bitmap";
    EXPECT_EQ(e[0].DrawMode, 3);
    const TBitmapItem& item = *BitmapsOf(DrawingBitmaps[d]).begin();
    EXPECT_EQ(item.TileMode, 2);
    EXPECT_EQ(item.TileSize, 1250);
    // The face refers to its picture by number, held in FillColour; the bitmap item must carry the
    // same number for the two to belong together.
    EXPECT_EQ(item.PictureId, e[0].FillColour);
    EXPECT_EQ(item.X1, 50);
    EXPECT_EQ(item.X2, 250);
    // The picture is a local object, so the global pointer to it has to be cleared before the test
    // ends.
    FillBitmap = nullptr;
    HatchByBitmap = 0;
}

TEST_F(HatchTool, AtTheLimitALeftClickBeepsAndTheRightClickStillCloses) {
    // This click is corner 0 and the loop adds 254 more, so the last index becomes 254 and all 255
    // places are in use.
    click(Qt::LeftButton, 50, 50);
    // A saw whose teeth the hatch lines cut between corners.
    for (int k = 1; k <= 254; ++k) click(Qt::LeftButton, 50 + (k % 2) * 200, 50 + k + (k % 2 ? 0 : 1));
    EXPECT_EQ(HatchVertexCount, 254);
    const int beeps = BeepsSounded;
    const int32_t step = DrawingStep[d];
    // The refused corner must leave count and step alone and beep once. The right click adds no
    // corner, so it still works with the boundary full, and it raises the step by one.
    click(Qt::LeftButton, 300, 300);
    EXPECT_EQ(HatchVertexCount, 254);
    EXPECT_EQ(BeepsSounded, beeps + 1);
    EXPECT_EQ(DrawingStep[d], step) << "a refused click raises nothing";
    click(Qt::RightButton, 300, 300);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(HatchVertexCount, 254);
    EXPECT_EQ(DrawingStep[d], step + 1);
    EXPECT_FALSE(made().empty());
}

class HatchPlay : public PlayFixture {};

TEST_F(HatchPlay, FromThePaletteAndTheMenuEachGestureLeavesTheScreenWhole) {
    // The same gestures are played from the palette button and from the menu entry, as both must
    // lead to the same tool mode. The undo after the third corner takes back (300, 300), and (100,
    // 300) then takes its place, so the last index ends at 2 and not 3.
    const char* starters[] = {"call ColorDlg.SpeedButton2Click\n", "call TMDIChild.K35Click\n"};
    for (const char* start : starters) {
        const std::string out = play(std::string("set HatchByType 1\nset HatchKind 0\n") + start +
                                     "state ToolMode\n"
                                     "click L px 100 100\ncheck screen\nmove px 300 120\n"
                                     "click L px 300 100\ncheck screen\nmove px 320 300\n"
                                     "repaint\nmove px 310 290\ncheck screen\n"
                                     "click L px 300 300\ncheck screen\nmove px 250 260\n"
                                     "call TMDIChild.UndoGo\ncheck screen\nmove px 120 320\n"
                                     "click L px 100 300\ncheck screen\n"
                                     "click R px 100 300\ncheck screen\nstate HatchVertexCount\n");
        EXPECT_NE(out.find("ToolMode=42"), std::string::npos) << start << out;
        EXPECT_NE(out.find("HatchVertexCount=2"), std::string::npos) << start << "the undone corner stays out: " << out;
        // Takes the hatch away again, so that the next starter does not draw over it, and checks
        // the screen after that undo too.
        play("call TMDIChild.UndoGo\ncheck screen\n");
    }
}

}  // namespace
