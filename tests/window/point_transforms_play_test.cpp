// A point carried by the move, copy, rotate, mirror and scale tools, played
// as the user does it: only its position goes where the tool sends it; its
// unused second pair and its fill colour stay as they were drawn, so the
// snaps find nothing where no point is. Every gesture ends with the screen
// as a fresh repaint shows it; undo gives the point back exactly.
#include <cmath>
#include <ostream>
#include <vector>
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"

namespace {

// One drawing unit a pixel; y grows downward.
constexpr const char* View = "set DrawingScale[1] 100\nview 100 0 0\ngen\n";
// A point at (200, 200) with a second pair and fill colour of its own.
constexpr const char* Point =
    "add Kind=6 X1=200 Y1=200 X2=40 Y2=60 Colour=0x00AA00 LineType=3 Width=1 FillColour=0x00AA00 BrushStyle=1 "
    "ShapeNo=1\n";
// The mirror line, away from the window that takes the point.
constexpr const char* MirrorLine = "add Kind=1 X1=0 Y1=300 X2=400 Y2=300 ShapeNo=2\n";
// A window round the point alone.
constexpr const char* Window = "drag L 150 150 250 250\ncheck screen\n";

struct At {
    double x, y;
};

// (x, y) turned about c until the direction c -> (x, y) points where c -> p
// does: counter-clockwise as seen, with y growing downward.
At turned(At c, At from, At pointer) {
    const double a = std::atan2(c.y - pointer.y, pointer.x - c.x);
    const double dx = from.x - c.x, dy = c.y - from.y;
    return {c.x + dx * std::cos(a) - dy * std::sin(a), c.y - (dx * std::sin(a) + dy * std::cos(a))};
}

class PointTransforms : public PlayFixture {
protected:
    std::vector<TDrawEntity*> entities() {
        std::vector<TDrawEntity*> all;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) all.push_back(&e);
        return all;
    }
};

// How each tool is carried out once the window has taken the point.
constexpr const char* Shift =
    "click R 200 200\ncheck screen\nmove 260 230\nmove 300 250\ncheck screen\nclick L 300 250\ncheck screen\n";
constexpr const char* Turn =
    "click R 100 200\ncheck screen\nmove 100 120\nmove 100 100\ncheck screen\nclick L 100 100\ncheck screen\n";
constexpr const char* Mirror = "click R 300 300\ncheck screen\n";
constexpr const char* Scale =
    "click R 100 100\ncheck screen\nset Edit1.Text 2\nmove 120 100\ncheck screen\nclick L 150 100\ncheck screen\n";

struct Case {
    const char* tool;
    const char* setup;    // more of the drawing
    const char* choose;   // the tool
    const char* carry;    // after the window
    size_t placed;        // the entity that shows the result
    At want;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.tool; }

class PointTransformed : public PointTransforms, public testing::WithParamInterface<Case> {};

TEST_P(PointTransformed, OnlyThePositionMovesAndUndoGivesThePointBack) {
    const Case& c = GetParam();
    play(std::string(View) + Point + c.setup + "repaint\n" + c.choose + Window + c.carry);
    std::vector<TDrawEntity*> all = entities();
    ASSERT_GT(all.size(), c.placed);
    const TDrawEntity& e = *all[c.placed];
    EXPECT_EQ(e.Kind, ekPoint);
    EXPECT_NEAR(e.X1, c.want.x, 1e-3);
    EXPECT_NEAR(e.Y1, c.want.y, 1e-3);
    EXPECT_EQ(e.X2, 40);
    EXPECT_EQ(e.Y2, 60);
    EXPECT_EQ(e.FillColour, 0x00AA00);
    EXPECT_EQ(e.Colour, 0x00AA00u);
    // The source of a copy is as it was drawn.
    if (c.placed != 0) {
        EXPECT_EQ(all[0]->X1, 200);
        EXPECT_EQ(all[0]->FillColour, 0x00AA00);
    }

    // Undo gives the point back, picked again where the tool took it picked.
    play("call TMDIChild.UndoGo\ncheck screen\n");
    all = entities();
    const TDrawEntity& back = *all[0];
    EXPECT_TRUE(EntityLive(back.Step, 1));
    EXPECT_EQ(back.X1, 200);
    EXPECT_EQ(back.Y1, 200);
    EXPECT_EQ(back.X2, 40);
    EXPECT_EQ(back.Y2, 60);
    EXPECT_EQ(back.FillColour, 0x00AA00);
    EXPECT_EQ(back.Colour == PickColour ? back.SavedColour : back.Colour, 0x00AA00u);
    if (c.placed != 0) EXPECT_FALSE(EntityLive(all[c.placed]->Step, 1));
}

constexpr At P{200, 200};

INSTANTIATE_TEST_SUITE_P(
    Tools, PointTransformed,
    testing::Values(
        Case{"平行移動 (move)", "", "call TMDIChild.K69Click\n", Shift, 0, {300, 250}},
        Case{"平行複写 (parallel copy)", "", "call TMDIChild.K72Click\n", Shift, 1, {300, 250}},
        Case{"回転移動 (rotate)", "", "call TMDIChild.K70Click\n", Turn, 0, turned({100, 200}, P, {100, 100})},
        Case{"回転複写 (rotate copy)", "", "call TMDIChild.K73Click\n", Turn, 1, turned({100, 200}, P, {100, 100})},
        Case{"反転移動 (mirror)", MirrorLine, "call TMDIChild.K71Click\n", Mirror, 0, {P.x, 2 * 300 - P.y}},
        Case{"反転複写 (mirror copy)", MirrorLine, "call TMDIChild.K74Click\n", Mirror, 2, {P.x, 2 * 300 - P.y}},
        Case{"図伸縮 (scale by 2 about (100, 100))", "",
             "call ToolDlg3.StretchBtnMouseMove.12\ncall StretchDlg.StretchBtn4MouseDown.L\n", Scale, 0,
             {100 + 2 * (P.x - 100), 100 + 2 * (P.y - 100)}}));

// The point tool's point has its second pair at the origin: a copy must not
// carry it along to become an end point that the snaps offer.
TEST_F(PointTransforms, ACopiedPointOffersNoEndPointBesideItsPosition) {
    play(std::string(View) +
         "add Kind=6 X1=200 Y1=200 X2=0 Y2=0 Colour=0 LineType=3 Width=1 FillColour=0 BrushStyle=1 ShapeNo=1\n"
         "repaint\ncall TMDIChild.K72Click\n" + Window +
         "click R 200 200\ncheck screen\nmove 300 250\ncheck screen\nclick L 300 250\ncheck screen\n"
         "set SnapEndpoint 1\ncall TMDIChild.K133Click\nclick L 102 51\ncheck screen\nclick L 302 251\n"
         "check screen\n");
    const std::vector<TDrawEntity*> all = entities();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1]->X2, 0);
    EXPECT_EQ(all[1]->Y2, 0);
    // Beside where the carried pair would be, the click stands where it fell;
    // beside the copy itself, it snaps onto it.
    EXPECT_EQ(all[2]->X1, 102);
    EXPECT_EQ(all[2]->Y1, 51);
    EXPECT_EQ(all[3]->X1, 300);
    EXPECT_EQ(all[3]->Y1, 250);
}

// Dropped into another drawing by 他図面複写 or 他図面移動: the point that lands there.
class PointDropped : public PointTransforms, public testing::WithParamInterface<const char*> {};

TEST_P(PointDropped, KeepsItsUnusedFields) {
    play(std::string(View) + Point + "repaint\ncall MainForm.FileNewItemClick\nwindow 2\n" +
         "set DrawingScale[2] 100\nview 100 0 0\nwindow 1\nview 100 0 0\n" + GetParam() +
         "click L 200 200\ncheck screen\nclick R 200 200\ncheck screen\npress L 200 200\nwindow 2\n"
         "release L 300 250\ncheck screen\n");
    std::vector<TDrawEntity*> dropped;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[2])) dropped.push_back(&e);
    ASSERT_EQ(dropped.size(), 1u);
    const TDrawEntity& e = *dropped[0];
    EXPECT_EQ(e.Kind, ekPoint);
    EXPECT_NEAR(e.X1, 300, 1);
    EXPECT_NEAR(e.Y1, 250, 1);
    EXPECT_EQ(e.X2, 40);
    EXPECT_EQ(e.Y2, 60);
    EXPECT_EQ(e.FillColour, 0x00AA00);
    EXPECT_EQ(e.Colour, 0x00AA00u);
    play("window 2\ncall TMDIChild.UndoGo\ncheck screen\n");
    EXPECT_FALSE(EntityLive(e.Step, 2));
}

INSTANTIATE_TEST_SUITE_P(Tools, PointDropped,
                         testing::Values("call TMDIChild.K40Click\n", "call TMDIChild.K126Click\n"));

}  // namespace
