// The commands a right press finishes once their picks are made: draw order,
// 3D compose, explode, group, ungroup, line clean-up and height labels. Each
// is one undo step that undo takes back whole and redo gives again, whatever
// tool is chosen in between.
#include <gtest/gtest.h>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>
#include "select_fixture.h"
#include "render/selected.h"
#include "state/requests.h"
#include "state/tooltable.h"
#include "store/inplace_edits.h"
#include "view3d/d3dlg.h"
#include "window/undo.h"

namespace {

// An edge of this colour is drawn with no line. Draw order must hand the colour on unchanged,
// while explode turns such an edge into ekEmpty.
constexpr TColor NoLine = 0x1FFFFFFF;

// The tie holds references, not copies, so the entity must outlive the comparison. Snapshots are
// equal when these fields are equal; a field that is not listed can change without a snapshot test
// noticing, so a new field that undo has to restore belongs here too.
auto fields(const TDrawEntity& e) {
    return std::tie(e.Text, e.Kind, e.Group, e.Layer, e.Colour, e.LineType, e.Width, e.FillColour, e.BrushStyle,
                    e.Pattern, e.DrawMode, e.PolyIndex, e.Step, e.ShapeNo, e.FillNo, e.X1, e.Y1, e.X2, e.Y2, e.Z1,
                    e.Z2);
}

// The drawing as undo must keep it: live records, marks left out, pictures by step.
struct Snapshot {
    std::vector<TDrawEntity> entities;
    // One step per picture, in list order. This shows a picture that was added, lost or given
    // another step, but not one that was moved or got another id.
    std::vector<int32_t> pictureSteps;
    bool operator==(const Snapshot& o) const {
        // The sizes come first, so that the loop below can index both lists by the same i.
        if (entities.size() != o.entities.size() || pictureSteps != o.pictureSteps) return false;
        for (size_t i = 0; i < entities.size(); ++i)
            if (fields(entities[i]) != fields(o.entities[i])) return false;
        return true;
    }
};

// Each live record's kind, generation, shape and points, for a failure's message.
void PrintTo(const Snapshot& s, std::ostream* os) {
    // Less is printed than compared: snapshots that differ only in PolyIndex or FillColour, for
    // instance, fail with the same text on both sides.
    for (const TDrawEntity& e : s.entities)
        *os << "\n  kind " << int(e.Kind) << " step " << e.Step << " shape " << e.ShapeNo << " (" << e.X1 << ","
            << e.Y1 << "," << e.Z1 << ")-(" << e.X2 << "," << e.Y2 << "," << e.Z2 << ") colour " << e.Colour;
    for (int32_t step : s.pictureSteps) *os << "\n  picture step " << step;
}

// The tests go through start, the picks and rightClick in that order, then read the result with
// live() or snapshot(). Pointers to records taken before the press are still read after it, since
// a removed record stays in the list as ekEmpty.
class RightPress : public SelectDrawing {
protected:
    void SetUp() override {
        // A fatal failure in the base SetUp returns only from that function. The wrapper passes it
        // on, so the view is not set on a half-made fixture.
        ASSERT_NO_FATAL_FAILURE(SelectDrawing::SetUp());
        setPlainView(600, 400);
    }
    // The command as its menu item starts it, and the pointer over the drawing.
    void start(int32_t command) {
        if (command == ecCompose3D) {
            // The 3D fly-out's button is its only starter.
            TD3Dlg flyout;
            flyout.D3Btn6MouseDown(Qt::LeftButton);
        } else {
            // A failed ASSERT leaves start() alone: the pointer move below is skipped, but the
            // calling test goes on.
            ASSERT_TRUE(StartTool(EditCommandStart(command)));
        }
        w->Image1MouseMove({}, 540, 340);
    }
    // The press names the right button in its shift state; the release passes an empty one, as the
    // button is no longer down by then.
    void rightClick() {
        w->Image1MouseDown(Qt::RightButton, ssRight, 550, 350);
        w->Image1MouseUp(Qt::RightButton, {}, 550, 350);
    }
    // Makes the picks without a selection drag, then sets the flag by hand. Tests that count steps
    // read DrawingStep after the picks, so that generation + 1 is the step of the command itself.
    void pickAll(const std::vector<TDrawEntity*>& es) {
        for (TDrawEntity* e : es) pick(*e);
        SelectionStepTaken = 1;
    }
    // Returns pointers to the records themselves, in list order, so a test can write through them
    // or compare identity. Records that a command emptied, and new ones whose step was undone,
    // stay in the list but are left out here, which is why the expected sizes count only what is
    // drawn now.
    std::vector<TDrawEntity*> live() const {
        std::vector<TDrawEntity*> out;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d)) out.push_back(&e);
        return out;
    }
    // Copies the records, so a later change in place cannot reach the snapshot. With the marks
    // left out, a drawing with picks equals the same drawing after the picks are dropped, which
    // lets a test take its snapshot on either side of pickAll.
    Snapshot snapshot() const {
        Snapshot s;
        for (const TDrawEntity* e : live()) s.entities.push_back(WithoutMarks(*e));
        // Every picture is taken, live or not, so undo has to put an old step back as well: draw
        // order turns the steps {1, 2} into {1, generation + 1}, and undo must give {1, 2} again.
        for (const TBitmapItem& b : BitmapsOf(DrawingBitmaps[d])) s.pictureSteps.push_back(b.Step);
        return s;
    }
    // A closed figure of lines through the corners, edges -1, -2, ... and the closing one.
    std::vector<TDrawEntity*> figure(const std::vector<std::array<float, 3>>& corners, int32_t shape,
                                     TColor colour = 0x0000FF) {
        std::vector<TDrawEntity*> made;
        const int n = int(corners.size());
        for (int i = 0; i < n; ++i) {
            const auto& a = corners[size_t(i)];
            // The remainder closes the figure: for three corners the last edge, i = 2, runs from
            // corner 2 back to corner 0.
            const auto& b = corners[size_t((i + 1) % n)];
            // A piece lists kind, X1, Y1, X2, Y2, Z1, Z2, shape, colour, text and edge number. The
            // closing edge carries the positive count, so a triangle gets -1, -2, 3 and a
            // quadrilateral -1, -2, -3, 4. Adding one edge at a time keeps the list in edge order.
            made.push_back(add({{ekLine, a[0], a[1], b[0], b[1], a[2], b[2], shape, colour, " ",
                                 i + 1 == n ? n : -(i + 1)}})[0]);
        }
        return made;
    }
    // An empty drawing of generation 1 for the next round.
    void clearDrawing() {
        // Each list is freed before its pointer is replaced. Entity pointers from the round before
        // are dead after this, so every round must make its own figures. The shape counter is not
        // set back, so tests compare shape numbers with a counter they have read themselves.
        FreeEntityList(DrawingEntities[d]);
        DrawingEntities[d] = TDList::Init();
        FreeBitmapItemList(DrawingBitmaps[d]);
        DrawingBitmaps[d] = TDList::Init();
        DrawingStep[d] = 1;
        repaint();
    }
    void repaint() {
        ViewRebuild = 1;
        w->Image1Paint();
    }
    // Adds a fill picture with the given generation. A figure shows it by holding the same id in
    // FillColour, as filled() sets it. The list keeps the item, and clearDrawing frees it.
    TBitmapItem* picture(int32_t id, int32_t step) {
        TBitmapItem b;
        b.Step = step, b.TileMode = 1, b.PictureId = id;
        b.X1 = 10, b.Y1 = 10, b.X2 = 50, b.Y2 = 50;
        TBitmapItem* item = TBitmapItem::Init(nullptr, b);
        DrawingBitmaps[d]->Add(item);
        return item;
    }
};

// With BrushStyle 0 the FillColour holds a picture's id; the explode test uses BrushStyle 1, where
// it holds a colour.
TDrawEntity& filled(TDrawEntity& e, int32_t pictureId) {
    e.Kind = ekFilledEdge, e.Colour = NoLine, e.BrushStyle = 0, e.FillColour = pictureId;
    return e;
}

// ---- draw order ----------------------------------------------------------------

TEST_F(RightPress, DrawOrderMakesThePickedFiguresAgainAtTheEndOrTheHead) {
    for (const bool toFront : {true, false}) {
        SCOPED_TRACE(toFront ? "to the front" : "to the back");
        const std::vector<TDrawEntity*> a = figure({{10, 10, 0}, {60, 10, 0}, {60, 60, 0}}, 1);
        for (TDrawEntity* e : a) filled(*e, 7);
        picture(7, 1);
        // The line and the second figure belong to generation 2 and the first figure to 1, so the
        // picks span two generations and their shared new step can be told from both.
        DrawingStep[d] = 2;
        TDrawEntity* between = add({{ekLine, 100, 100, 200, 100, 0, 0, 2}})[0];
        between->Step = 2;
        const std::vector<TDrawEntity*> b = figure({{110, 10, 0}, {160, 10, 0}, {160, 60, 0}}, 3, 0x00FF00);
        for (TDrawEntity* e : b) filled(*e, 8), e->Step = 2;
        picture(8, 2);
        const Snapshot before = snapshot();
        start(ecFaceOrder);
        pickAll(a);
        // One click on an edge takes the whole second figure, as all three of its edges are remade
        // below, and it moves the command on to its placing stage.
        click(b[0]);
        ASSERT_EQ(EditCommand2, ecFaceOrderPlace);
        const int32_t generation = DrawingStep[d];
        // The button chooses the place: a right press puts the figures at the end of the list,
        // drawn last, and a left press puts them at the head.
        if (toFront) rightClick();
        else w->Image1MouseDown(Qt::LeftButton, ssLeft, 550, 350), w->Image1MouseUp(Qt::LeftButton, {}, 550, 350);
        EXPECT_EQ(DrawingStep[d], generation + 1);
        EXPECT_EQ(EditCommand, ecFaceOrder);
        EXPECT_EQ(EditCommand2, ecNone);
        const std::vector<TDrawEntity*> now = live();
        // Three edges, the line and three edges again: the six remade edges count, their six
        // emptied originals do not.
        ASSERT_EQ(now.size(), 7u);
        const size_t first = toFront ? 1 : 0;
        // The same pointer shows that the line was passed over, not remade. It comes first when
        // the figures go to the front and last when they go to the back.
        EXPECT_EQ(now[toFront ? 0 : 6], between);
        for (size_t i = 0; i < 6; ++i) {
            const TDrawEntity& made = *now[first + i];
            // The old list was three edges of the first figure, the line at index 3, then three
            // edges of the second, so from i = 3 on the index skips one: made edge 3 is compared
            // with old record 4. The figures thus keep their order among themselves.
            const TDrawEntity& was = before.entities[i < 3 ? i : i + 1];
            EXPECT_EQ(made.Step, generation + 1);
            EXPECT_EQ(made.Colour, NoLine) << "in its own colour";
            EXPECT_EQ(made.PolyIndex, was.PolyIndex);
            EXPECT_EQ(made.X1, was.X1);
            EXPECT_EQ(made.FillColour, was.FillColour);
        }
        for (TDrawEntity* e : a) EXPECT_EQ(e->Kind, ekEmpty) << "the originals go in place";
        const std::vector<int32_t> steps{1, generation + 1};
        EXPECT_EQ(snapshot().pictureSteps, steps) << "only the last figure's fill picture follows";
        EXPECT_TRUE(screenShowsTheDrawing());
        const Snapshot after = snapshot();
        w->UndoGo();
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(screenShowsTheDrawing());
        // This button is redo. The result must equal the first run exactly, new steps included.
        w->SpeedButton2Click();
        EXPECT_EQ(snapshot(), after);
        EXPECT_TRUE(screenShowsTheDrawing());
        clearDrawing();
    }
}

TEST_F(RightPress, DrawOrderWithNothingPickedChangesNothing) {
    add({{ekLine, 100, 100, 200, 100, 0, 0, 1}});
    start(ecFaceOrder);
    // Set by hand, as no pick has been made that would bring the command to its placing stage.
    EditCommand2 = ecFaceOrderPlace;
    const int32_t generation = DrawingStep[d];
    rightClick();
    // A press with nothing to move must not use up an undo step, and the command stays chosen.
    EXPECT_EQ(DrawingStep[d], generation);
    EXPECT_EQ(live().size(), 1u);
    EXPECT_EQ(EditCommand, ecFaceOrder);
}

// ---- 3D compose ----------------------------------------------------------------

struct ComposeCase {
    const char* name;
    std::array<float, 4> line;   // the crossing line
    int32_t shape;               // its shape
    bool cuts;
};

class Compose : public RightPress, public testing::WithParamInterface<ComposeCase> {};

TEST_P(Compose, CutsAQuadrilateralCrossedOnItsFirstAndThirdEdges) {
    const ComposeCase& c = GetParam();
    // P0 (100, 100, 0), P1 (300, 100, -1000), P2 (300, 200, -2000), P3 (100, 200, -3000).
    const std::vector<TDrawEntity*> q =
        figure({{100, 100, 0}, {300, 100, -1000}, {300, 200, -2000}, {100, 200, -3000}}, 1);
    TDrawEntity* cutter = add({{ekLine, c.line[0], c.line[1], c.line[2], c.line[3], 0, 0, c.shape}})[0];
    start(ecCompose3D);
    std::vector<TDrawEntity*> all = q;
    all.push_back(cutter);
    pickAll(all);
    const Snapshot before = snapshot();
    const int32_t generation = DrawingStep[d];
    rightClick();
    // The picks are dropped whether or not a cut was made.
    for (const TDrawEntity* e : live()) EXPECT_FALSE(IsSelected(*e));
    EXPECT_TRUE(screenShowsTheDrawing());
    if (!c.cuts) {
        // The snapshot was taken with the picks still set; it can be equal here because marks are
        // left out of it.
        EXPECT_EQ(snapshot(), before) << "whole";
        EXPECT_EQ(DrawingStep[d], generation);
        return;
    }
    EXPECT_EQ(DrawingStep[d], generation + 1);
    const std::vector<TDrawEntity*> now = live();
    // Four shortened edges, the crossing line and four new edges.
    ASSERT_EQ(now.size(), 9u);
    // B (200, 100, -500) on edge -1, A (200, 200, -2500) on edge -3.
    using Edge = std::array<float, 7>;   // edge, from, to
    // A cut point takes its height in proportion along the edge. x = 200 is halfway along edge -1,
    // from 0 to -1000, which gives -500, and halfway along edge -3, from -2000 to -3000, which
    // gives -2500. Both halves run round as closed figures and share the new side in opposite
    // directions.
    const Edge want[] = {
        {-1, 100, 100, 0, 200, 100, -500},     {-2, 200, 100, -500, 200, 200, -2500},
        {-3, 200, 200, -2500, 100, 200, -3000}, {4, 100, 200, -3000, 100, 100, 0},
        {-1, 200, 100, -500, 300, 100, -1000}, {-2, 300, 100, -1000, 300, 200, -2000},
        {-3, 300, 200, -2000, 200, 200, -2500}, {4, 200, 200, -2500, 200, 100, -500},
    };
    // Index 4 is left out: the crossing line was added right after the four old edges, and the new
    // edges follow it.
    const size_t order[] = {0, 1, 2, 3, 5, 6, 7, 8};
    for (size_t i = 0; i < 8; ++i) {
        const TDrawEntity& e = *now[order[i]];
        SCOPED_TRACE(i);
        EXPECT_EQ((Edge{float(e.PolyIndex), e.X1, e.Y1, e.Z1, e.X2, e.Y2, e.Z2}), want[i]);
        EXPECT_EQ(e.ShapeNo, 1);
        // The first half reuses the old records and keeps their step 1; only the second half is
        // new. Undo therefore has to restore the old end points as well as take the new edges out.
        EXPECT_EQ(e.Step, i < 4 ? 1 : generation + 1);
    }
    const Snapshot after = snapshot();
    w->UndoGo();
    EXPECT_EQ(snapshot(), before);
    w->SpeedButton2Click();
    EXPECT_EQ(snapshot(), after);
}

// Only the upright line cuts. The slanting one crosses both edges well inside, at x = 175 and x =
// 225, and still leaves the figure whole. The third line only touches edge -1 with its end, the
// fourth shares the figure's shape number, and the fifth starts at y = 150 and so meets edge -3
// alone.
INSTANTIATE_TEST_SUITE_P(
    Table, Compose,
    testing::Values(ComposeCase{"upright line across", {200, 50, 200, 250}, 2, true},
                    ComposeCase{"a slanting line over level edges", {150, 50, 250, 250}, 2, false},
                    ComposeCase{"a crossing exactly at an end", {200, 100, 200, 250}, 2, false},
                    ComposeCase{"a line of the same shape", {200, 50, 200, 250}, 1, false},
                    ComposeCase{"crossed on one edge only", {200, 150, 200, 250}, 2, false}),
    [](const testing::TestParamInfo<ComposeCase>& info) { return "C" + std::to_string(info.index); });

// A crossing on the third edge of one quadrilateral pairs with no crossing of another.
TEST_F(RightPress, ComposePairsCrossingsOfOneQuadrilateralOnly) {
    const std::vector<TDrawEntity*> q1 = figure({{100, 100, 0}, {300, 100, 0}, {300, 200, 0}, {100, 200, 0}}, 1);
    const std::vector<TDrawEntity*> q2 = figure({{350, 100, 0}, {550, 100, 0}, {550, 200, 0}, {350, 200, 0}}, 2);
    // Crosses q1's edges -1 and -3, and q2's edge -3 alone.
    TDrawEntity* across = add({{ekLine, 200, 50, 200, 250, 0, 0, 3}})[0];
    // Starts inside the second figure at y = 150, so it reaches only the edge at y = 200. A search
    // that did not keep the figures apart could pair this crossing with one of the first figure's.
    TDrawEntity* low = add({{ekLine, 450, 150, 450, 250, 0, 0, 4}})[0];
    start(ecCompose3D);
    std::vector<TDrawEntity*> all = q1;
    all.insert(all.end(), q2.begin(), q2.end());
    all.push_back(across);
    all.push_back(low);
    pickAll(all);
    rightClick();
    EXPECT_EQ(q1[0]->X2, 200) << "q1 is cut at its own crossings";
    EXPECT_EQ((std::array<float, 2>{q1[1]->X2, q1[1]->Y2}), (std::array<float, 2>{200, 200}));
    EXPECT_EQ(q2[0]->X2, 550) << "q2 stays whole";
    EXPECT_EQ(q2[2]->X1, 550);
    // Ten old records, eight edges and two lines, plus the four new edges of the one figure that
    // is cut.
    EXPECT_EQ(live().size(), 14u);
}

// ---- explode, group, ungroup ----------------------------------------------------

TEST_F(RightPress, ExplodeFreesEdgesAndDropsInvisibleOnes) {
    // A filled figure: its outline filled in green, its face edges drawn with no line.
    const std::vector<TDrawEntity*> fill = figure({{10, 10, 0}, {90, 10, 0}, {90, 90, 0}}, 1);
    for (TDrawEntity* e : fill) e->BrushStyle = 1, e->FillColour = 0x00FF00, e->Pattern = 3;
    // The face has the same corners and the same shape number as the outline, so explode must tell
    // the two apart by their colour: the outline stays and loses its fill, the face goes.
    const std::vector<TDrawEntity*> face = figure({{10, 10, 0}, {90, 10, 0}, {90, 90, 0}}, 1, NoLine);
    for (TDrawEntity* e : face) e->BrushStyle = 1, e->FillColour = 0x00FF00;
    const std::vector<TDrawEntity*> plain = figure({{200, 10, 0}, {290, 10, 0}, {290, 90, 0}}, 2);
    for (TDrawEntity* e : plain) e->BrushStyle = 2;
    TDrawEntity* circle = add({{ekCircle, 300, 300, 340, 340, 0, 0, 3}})[0];
    TDrawEntity* dimension = add({{ekDimension, 400, 300, 500, 300, 450, 295, 4, 0, "100"}})[0];
    std::vector<TDrawEntity*> all = fill;
    all.insert(all.end(), face.begin(), face.end());
    all.insert(all.end(), plain.begin(), plain.end());
    all.push_back(circle);
    all.push_back(dimension);
    start(ecExplodePolygon);
    pickAll(all);
    // Read before the run, since the new shape numbers count on from it.
    const int32_t counter = DrawingShapeCounter[d];
    rightClick();
    for (const TDrawEntity* e : fill) {
        EXPECT_EQ(e->PolyIndex, 0);
        EXPECT_EQ(e->FillColour, 0);
        EXPECT_EQ(e->Pattern, 0);
        EXPECT_EQ(e->ShapeNo, 1) << "a filled figure's edges stay one shape";
        EXPECT_EQ(e->Colour, 0x0000FF);
    }
    for (const TDrawEntity* e : face) EXPECT_EQ(e->Kind, ekEmpty) << "no invisible edge is left";
    // An unfilled figure falls apart completely: its three edges take counter + 1, + 2 and + 3.
    for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(plain[i]->ShapeNo, counter + 1 + int32_t(i));
    EXPECT_TRUE(IsSelected(*circle)) << "another kind stays picked";
    EXPECT_FALSE(IsSelected(*dimension));
    EXPECT_EQ(dimension->Kind, ekDimension);
    EXPECT_EQ(SelectionDone, 0);
}

TEST_F(RightPress, GroupingTwiceGivesTwoShapes) {
    add({{ekLine, 10, 10, 90, 10, 0, 0, 1}, {ekLine, 10, 50, 90, 50, 0, 0, 2}});
    int32_t shapes[2] = {};
    for (int32_t& shape : shapes) {
        start(ecGroup);
        // Grouping makes the entities again under a new step, so the second round has to pick the
        // records that are live now, not those of the first.
        pickAll(live());
        const int32_t generation = DrawingStep[d];
        rightClick();
        EXPECT_EQ(DrawingStep[d], generation + 1);
        const std::vector<TDrawEntity*> now = live();
        ASSERT_EQ(now.size(), 2u);
        EXPECT_EQ(now[0]->ShapeNo, now[1]->ShapeNo);
        EXPECT_EQ(now[0]->Step, generation + 1);
        EXPECT_FALSE(IsSelected(*now[0]));
        shape = now[0]->ShapeNo;
        EXPECT_TRUE(screenShowsTheDrawing());
    }
    // Grouping an existing group takes a fresh shape number instead of keeping the one it has.
    EXPECT_NE(shapes[0], shapes[1]);
}

TEST_F(RightPress, UngroupGivesShapesAndBreaksDimensionsUp) {
    const std::vector<TDrawEntity*> q = figure({{10, 10, 0}, {90, 10, 0}, {90, 90, 0}, {10, 90, 0}}, 1);
    // This line shares shape 1 with the closed figure, so ungroup has to part them by edge number:
    // the figure gets counter + 1 as a whole and the line counter + 2.
    TDrawEntity* free = add({{ekLine, 200, 10, 290, 10, 0, 0, 1}})[0];
    // A dimension keeps the place of its text in Z1 and Z2, here (400, 195), so these are not
    // heights.
    TDrawEntity* dim = add({{ekDimension, 300, 200, 500, 200, 400, 195, 2, 0x0000FF, "200"}})[0];
    dim->LineType = 3, dim->Layer = 4;
    start(ecUngroup);
    std::vector<TDrawEntity*> all = q;
    all.push_back(free);
    all.push_back(dim);
    pickAll(all);
    const int32_t counter = DrawingShapeCounter[d];
    rightClick();
    for (const TDrawEntity* e : q) EXPECT_EQ(e->ShapeNo, counter + 1) << "a closed figure keeps its edges together";
    EXPECT_EQ(free->ShapeNo, counter + 2);
    EXPECT_EQ(dim->Kind, ekLine);
    EXPECT_EQ(dim->Colour, 0x008000);
    EXPECT_EQ(dim->Text, " ");
    const std::vector<TDrawEntity*> now = live();
    // Four edges, the free line and the dimension turned into a line stay in place as the first
    // six; two end points and a text are added after them.
    ASSERT_EQ(now.size(), 9u);
    const TDrawEntity &p1 = *now[6], &p2 = *now[7], &text = *now[8];
    EXPECT_EQ(std::tie(p1.Kind, p1.Colour, p1.X1, p1.Y1, p1.Layer), std::make_tuple(ekPoint, TColor(0x808080), 300.0f, 200.0f, uint8_t(4)));
    EXPECT_EQ(std::tie(p2.Kind, p2.X1, p2.Y1), std::make_tuple(ekPoint, 500.0f, 200.0f));
    // The text takes the dimension's string and stands at the point its Z1 and Z2 held.
    EXPECT_EQ(std::tie(text.Kind, text.Colour, text.Text, text.LineType, text.X1, text.Y1),
              std::make_tuple(ekText, TColor(0x008080), std::string("200"), 30, 400.0f, 195.0f));
    EXPECT_EQ(text.Step, DrawingStep[d]);
    EXPECT_TRUE(screenShowsTheDrawing());
}

// ---- line clean-up ---------------------------------------------------------------

struct CleanUpCase {
    const char* name;
    std::vector<Piece> pieces;
    // One flag for each piece, in the same order: true where the entity must survive.
    std::vector<bool> stay;
    const char* status;
};

class CleanUp : public RightPress, public testing::WithParamInterface<CleanUpCase> {};

TEST_P(CleanUp, KeepsTheFirstOfIdenticalEntities) {
    const CleanUpCase& c = GetParam();
    const std::vector<TDrawEntity*> made = add(c.pieces);
    start(ecLineCleanUp);
    pickAll(made);
    rightClick();
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        // A removed duplicate is emptied in place, so its pointer can still be read here.
        EXPECT_EQ(made[i]->Kind != ekEmpty, c.stay[i]);
        EXPECT_FALSE(IsSelected(*made[i]));
    }
    EXPECT_EQ(statusText(), c.status);
    EXPECT_TRUE(screenShowsTheDrawing());
}

// Entities are identical only with the same direction and the same string, and edges of closed
// figures are never removed. The middle number of the status is not the count of survivors: with
// three lines, one repeated, two stay and it reads 1, and with no identical pair it reads 0.
INSTANTIATE_TEST_SUITE_P(
    Table, CleanUp,
    testing::Values(
        CleanUpCase{"two identical lines",
                    {{ekLine, 10, 10, 90, 90}, {ekLine, 10, 10, 90, 90}},
                    {true, false},
                    "対象線数:2 残り:1 1本の線を整理しました。"},
        CleanUpCase{"identical closed-figure edges",
                    {{ekLine, 10, 10, 90, 90, 0, 0, 1, 0, " ", -1}, {ekLine, 10, 10, 90, 90, 0, 0, 2, 0, " ", -1}},
                    {true, true},
                    "対象線数:2 残り:1 0本の線を整理しました。"},
        CleanUpCase{"opposite directions",
                    {{ekLine, 10, 10, 90, 90}, {ekLine, 90, 90, 10, 10}},
                    {true, true},
                    "対象線数:2 残り:0 0本の線を整理しました。"},
        CleanUpCase{"texts with different strings",
                    {{ekText, 10, 10, 90, 30, 0, 0, 1, 0, "ab"}, {ekText, 10, 10, 90, 30, 0, 0, 2, 0, "cd"}},
                    {true, true},
                    "対象線数:2 残り:0 0本の線を整理しました。"},
        CleanUpCase{"three lines, one repeated",
                    {{ekLine, 10, 10, 90, 90}, {ekLine, 20, 10, 90, 90}, {ekLine, 10, 10, 90, 90}},
                    {true, true, false},
                    "対象線数:3 残り:1 1本の線を整理しました。"}),
    [](const testing::TestParamInfo<CleanUpCase>& info) { return "C" + std::to_string(info.index); });

// ---- height labels ------------------------------------------------------------------

struct HeightCase {
    const char* name;
    std::vector<std::pair<const char*, bool>> labels;   // text, at the start (else the end)
    uint8_t labelLayer;
    float z1, z2;
    std::vector<std::array<float, 6>> made;   // posts and upper lines
};

class Heights : public RightPress, public testing::WithParamInterface<HeightCase> {};

TEST_P(Heights, LabelsGiveTheLineEndsTheirHeights) {
    const HeightCase& c = GetParam();
    TDrawEntity* line = add({{ekLine, 100, 100, 300, 100, 0, 0, 1}})[0];
    std::vector<TDrawEntity*> all{line};
    for (const auto& [text, atStart] : c.labels) {
        // Character height 10 at angle 0: the label point lies 12.5 right and up of the anchor.
        const float x = atStart ? 100 : 300;
        // The line type of 100 set below goes with the character height of 10. For the start of
        // the line the anchor is (87.5, 112.5), and 12.5 to the right and up from it is (100,
        // 100), the line's own end.
        TDrawEntity* t = add({{ekText, x - 12.5f, 112.5f, x + 20, 100, 0, 0, 2, 0, text}})[0];
        t->LineType = 100, t->Layer = c.labelLayer;
        all.push_back(t);
    }
    start(ecHeightsTo3D);
    pickAll(all);
    rightClick();
    EXPECT_EQ(line->Z1, c.z1);
    EXPECT_EQ(line->Z2, c.z2);
    const std::vector<TDrawEntity*> now = live();
    // The line and its labels stay live; posts and upper lines come after them in the order of the
    // table.
    ASSERT_EQ(now.size(), all.size() + c.made.size());
    for (size_t i = 0; i < c.made.size(); ++i) {
        const TDrawEntity& p = *now[all.size() + i];
        EXPECT_EQ((std::array<float, 6>{p.X1, p.Y1, p.Z1, p.X2, p.Y2, p.Z2}), c.made[i]) << i;
        EXPECT_EQ(p.Step, DrawingStep[d]);
        EXPECT_EQ(p.ShapeNo, 1);
    }
    for (const TDrawEntity* e : now) EXPECT_FALSE(IsSelected(*e));
    EXPECT_TRUE(screenShowsTheDrawing());
}

// A label's number times -1000 is the height: "2" gives -2000 and "-.5" gives 500. In "1,3" the
// first number goes to the line itself, at -1000, and the second to an upper line at -3000 joined
// to it by two posts. An end without a label keeps its height of 0, and so does one whose label is
// on another layer.
INSTANTIATE_TEST_SUITE_P(
    Table, Heights,
    testing::Values(HeightCase{"one height at the start", {{"2", true}}, 0, -2000, 0, {}},
                    HeightCase{"two heights at both ends",
                               {{"1,3", true}, {"1,3", false}},
                               0,
                               -1000,
                               -1000,
                               {{100, 100, -1000, 100, 100, -3000},
                                {300, 100, -3000, 300, 100, -1000},
                                {100, 100, -3000, 300, 100, -3000}}},
                    HeightCase{"a label of another layer", {{"2", true}}, 3, 0, 0, {}},
                    HeightCase{"a leading point", {{".5", true}, {"-.5", false}}, 0, -500, 500, {}}),
    [](const testing::TestParamInfo<HeightCase>& info) { return "H" + std::to_string(info.index); });

// The readable label stands at the start and the unreadable one at the end, so a command that
// applied heights while reading would already have changed Z1. The picks stay and no step is used
// up.
TEST_F(RightPress, ALabelThatIsNoNumberChangesNothing) {
    TDrawEntity* line = add({{ekLine, 100, 100, 300, 100, 0, 0, 1}})[0];
    TDrawEntity* good = add({{ekText, 87.5f, 112.5f, 120, 100, 0, 0, 2, 0, "2"}})[0];
    TDrawEntity* bad = add({{ekText, 287.5f, 112.5f, 320, 100, 0, 0, 3, 0, "x1"}})[0];
    good->LineType = bad->LineType = 100;
    start(ecHeightsTo3D);
    pickAll({line, good, bad});
    const int32_t generation = DrawingStep[d];
    rightClick();
    EXPECT_EQ(statusText(), "数値入力エラー");
    EXPECT_EQ(StatusWarning, 1);
    EXPECT_EQ(line->Z1, 0) << "every label is read before any line changes";
    EXPECT_TRUE(IsSelected(*line));
    EXPECT_EQ(DrawingStep[d], generation);
}

// ---- undo of every command -------------------------------------------------------------

struct UndoCase {
    const char* name;
    int32_t command;
    // Makes a fresh drawing on each call, as the test runs two rounds and clears the drawing after
    // each.
    std::function<std::vector<TDrawEntity*>(RightPress&)> drawing;   // what is picked
};

// The drawing functions are lambdas outside the class, so the protected helpers they call are made
// public here.
class UndoEvery : public RightPress, public testing::WithParamInterface<UndoCase> {
public:
    using RightPress::add;
    using RightPress::figure;
};

TEST_P(UndoEvery, OneUndoTakesTheRunBackAndRedoGivesItAgain) {
    const UndoCase& c = GetParam();
    for (const bool otherTool : {false, true}) {
        SCOPED_TRACE(otherTool ? "after another tool" : "right after");
        const std::vector<TDrawEntity*> picked = c.drawing(*this);
        // No figure uses this picture, so its step must come through the run, undo and redo
        // unchanged.
        picture(99, 1);
        // Drawn once: a text keeps the extent its draw finds.
        repaint();
        const Snapshot before = snapshot();
        start(c.command);
        pickAll(picked);
        rightClick();
        const Snapshot after = snapshot();
        // Without this check a command that did nothing would pass, since undo and redo would then
        // compare equal drawings.
        ASSERT_FALSE(after == before) << "the command changed nothing";
        // In the second round another tool is started before undo, and the command itself again
        // before redo, so neither may rely on what the run left in the tool's state.
        if (otherTool) StartTool(ToolRow(tmLine).start);
        w->UndoGo();
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(screenShowsTheDrawing());
        if (otherTool) start(c.command);
        w->SpeedButton2Click();
        EXPECT_EQ(snapshot(), after);
        EXPECT_TRUE(screenShowsTheDrawing());
        clearDrawing();
    }
}

std::vector<TDrawEntity*> joined(std::vector<TDrawEntity*> a, const std::vector<TDrawEntity*>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Table, UndoEvery,
    testing::Values(
        UndoCase{"3D compose", ecCompose3D,
                 [](RightPress& t) {
                     // The cast holds because the only caller passes a UndoEvery as its own
                     // fixture.
                     auto& u = static_cast<UndoEvery&>(t);
                     return joined(u.figure({{100, 100, 0}, {300, 100, -1000}, {300, 200, -2000}, {100, 200, 0}}, 1),
                                   u.add({{ekLine, 200, 50, 200, 250, 0, 0, 2}}));
                 }},
        UndoCase{"explode", ecExplodePolygon,
                 [](RightPress& t) {
                     auto& u = static_cast<UndoEvery&>(t);
                     // The face edges are emptied and the plain edges change their shape number in
                     // place, so one undo has to reverse both kinds of change.
                     auto face = u.figure({{10, 10, 0}, {90, 10, 0}, {90, 90, 0}}, 1, NoLine);
                     for (TDrawEntity* e : face) e->BrushStyle = 1, e->FillColour = 0xFF00;
                     return joined(face, u.figure({{200, 10, 0}, {290, 10, 0}, {290, 90, 0}}, 2));
                 }},
        UndoCase{"group", ecGroup,
                 [](RightPress& t) {
                     auto& u = static_cast<UndoEvery&>(t);
                     return u.add({{ekLine, 10, 10, 90, 10, 0, 0, 1}, {ekText, 10, 50, 90, 40, 0, 0, 2, 0, "t"}});
                 }},
        UndoCase{"ungroup", ecUngroup,
                 [](RightPress& t) {
                     auto& u = static_cast<UndoEvery&>(t);
                     return u.add({{ekLine, 10, 10, 90, 10, 0, 0, 1},
                                   {ekDimension, 300, 200, 500, 200, 400, 195, 2, 0, "200"}});
                 }},
        UndoCase{"line clean-up", ecLineCleanUp,
                 [](RightPress& t) {
                     auto& u = static_cast<UndoEvery&>(t);
                     return u.add({{ekLine, 10, 10, 90, 90}, {ekLine, 10, 10, 90, 90}, {ekLine, 10, 10, 90, 90}});
                 }},
        UndoCase{"height labels", ecHeightsTo3D,
                 [](RightPress& t) {
                     auto& u = static_cast<UndoEvery&>(t);
                     auto made = u.add({{ekLine, 100, 100, 300, 100, 0, 0, 1},
                                        {ekText, 87.5f, 112.5f, 120, 100, 0, 0, 2, 0, "1,3"},
                                        {ekText, 287.5f, 112.5f, 320, 100, 0, 0, 3, 0, "2,4"}});
                     // The label points fall on the ends of the line only with this line type, as
                     // in the height tests above.
                     made[1]->LineType = made[2]->LineType = 100;
                     return made;
                 }}),
    [](const testing::TestParamInfo<UndoCase>& info) { return "U" + std::to_string(info.index); });

}  // namespace
