// The triangle on a base side and the vertex its third click inserts into an
// edge the add-vertex command picked: the edges made, typed side lengths and
// their refusal, the renumbered figure, one undo and redo, and both played
// from their starters with the screen checked after each gesture.
#include <gtest/gtest.h>
#include <cmath>
#include <QComboBox>
#include <QTextEdit>
#include "input/edit_drag_fixture.h"
#include "input/snapcascade.h"
#include "state/editstate.h"
#include "state/macro_settings.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/undostate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "support/play_fixture.h"
#include "state/tooltable.h"
#include "tools/polygons/triangle_area.h"
#include "window/mdichild.h"

namespace {

// Drives the three-click triangle tool through the fixture's mouse events. SetUp leaves the tool
// chosen with no edit command running and no point taken, so the first click of a test is the
// first end of the base. VertexInsertion below derives from this class and replaces that state
// with the one the add-vertex command hands over.
class SideTriangle : public EditDragFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EditDragFixture::SetUp());
        ToolMode = tmTriangleBySide;
        EditCommand = EditCommand2 = ecNone;
        FirstPointTaken = 0;
        InputPhase = 4;
    }
    std::vector<TDrawEntity> made() const {
        std::vector<TDrawEntity> out;
        for (TDrawEntity* e : live()) out.push_back(*e);
        return out;
    }
    void base() {
        click(Qt::LeftButton, 100, 300);
        moveTo(300, 300);
        click(Qt::LeftButton, 300, 300);
    }
};

TEST_F(SideTriangle, ThreeClicksMakeTheBaseAndTwoSidesAsOneShape) {
    // Read before the first click: step + 1 on each edge below then means that the three clicks
    // added one generation, not one per edge.
    const int32_t step = DrawingStep[d];
    MacroRecording = 1;
    base();
    moveTo(180, 150);
    click(Qt::LeftButton, 180, 150);
    MacroRecording = 0;
    const std::vector<TDrawEntity> e = made();
    ASSERT_EQ(e.size(), 3u);
    const float want[3][4] = {{100, 300, 300, 300}, {300, 300, 180, 150}, {180, 150, 100, 300}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(e[size_t(i)].X1, want[i][0]) << i;
        EXPECT_EQ(e[size_t(i)].Y1, want[i][1]) << i;
        EXPECT_EQ(e[size_t(i)].X2, want[i][2]) << i;
        EXPECT_EQ(e[size_t(i)].Y2, want[i][3]) << i;
        EXPECT_EQ(e[size_t(i)].PolyIndex, 0);
        EXPECT_EQ(e[size_t(i)].ShapeNo, e[0].ShapeNo);
        EXPECT_EQ(e[size_t(i)].Step, step + 1);
        EXPECT_EQ(e[size_t(i)].Z1, 0);
    }
    const std::string memo = w->MacroMemo->toPlainText().toStdString();
    EXPECT_NE(memo.find(":LINE(0,100.00,300.00,300.00,300.00,0.00,0.00)"), std::string::npos) << memo;
    EXPECT_EQ(FirstPointTaken + ToolBusyFlag, 0);
    EXPECT_EQ(ToolMode, tmTriangleBySide);
    EXPECT_TRUE(screenShowsTheDrawing());
}

TEST_F(SideTriangle, TypedSideLengthsPlaceTheApexOrAreRefused) {
    // One length typed: both sides take it, on the pointer's side of the base.
    base();
    moveTo(200, 380);
    // Only the first box is filled, so the triangle is isosceles. Half the base is 100, the height
    // is the root of 200 x 200 - 100 x 100, about 173.2, and with the pointer below y = 300 the
    // apex lands at (200, 473.2).
    w->Edit1->setEditText("200");
    click(Qt::LeftButton, 200, 380);
    std::vector<TDrawEntity> e = made();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_NEAR(e[1].X2, 200, 1e-3);
    EXPECT_NEAR(e[1].Y2, 300 + std::sqrt(200.0 * 200 - 100 * 100), 1e-2) << "below the base, as the pointer";

    // Sides that cannot close over the base: refused, the tool still waiting for the apex.
    base();
    // Counted after the base clicks, so the later before + 3 shows that the base edge too is
    // stored only by the third click.
    const size_t before = made().size();
    moveTo(200, 200);
    // 50 + 50 is less than the base of 200, so circles about its two ends never meet and there is
    // no apex.
    w->Edit1->setEditText("50");
    w->Edit2->setEditText("50");
    click(Qt::LeftButton, 200, 200);
    EXPECT_EQ(made().size(), before);
    EXPECT_EQ(statusText(), "数値入力エラー");
    EXPECT_EQ(StatusWarning, 1);
    EXPECT_EQ(FirstPointTaken, 1);
    EXPECT_EQ(ToolStepCounter, 2);
    // The refused lengths are dropped with the message. Left in the boxes, they would refuse the
    // next click at the same place, which here must succeed.
    EXPECT_EQ(TypedPointPending, 0);
    EXPECT_TRUE(w->Edit1->currentText().isEmpty());
    click(Qt::LeftButton, 200, 200);
    EXPECT_EQ(made().size(), before + 3) << "the next click makes the triangle";
}

// Enters the insertion at its last step: figure() sets by hand the picked edge, the commands and
// the step counter, so a test needs a single release to insert the vertex.
class VertexInsertion : public SideTriangle {
protected:
    // A closed figure of n edges (or a plain line), picked on edge `picked`
    // (0-based), handed over to the triangle's third step.
    std::vector<TDrawEntity*> figure(const std::vector<Piece>& edges, size_t picked) {
        std::vector<TDrawEntity*> made = add(edges);
        // The comma order matters: SavedColour must take the real colour before PickColour
        // overwrites it, since the edges are expected back unpicked after the insertion.
        for (TDrawEntity* e : made) e->SavedColour = e->Colour, e->Colour = PickColour;
        made[picked]->WorkMark = -2;
        PickLine = {made[picked]->X1, made[picked]->Y1, made[picked]->X2, made[picked]->Y2, 0, 0};
        FirstPickGroup = 0;
        ToolMode = tmTriangleBySide;
        // The command waits in EditCommand2 while the triangle tool runs, which sets an insertion
        // apart from a plain triangle. Afterwards it is expected back in EditCommand, ready for
        // the next pick.
        EditCommand2 = ecAddVertex;
        EditCommand = ecNone;
        ToolStepCounter = 2;
        FirstPointTaken = ToolBusyFlag = 1;
        return made;
    }
    std::vector<int32_t> numbers() const {
        std::vector<int32_t> out;
        for (TDrawEntity* e : live()) out.push_back(e->PolyIndex);
        return out;
    }
};

TEST_F(VertexInsertion, TheEdgeSplitsAtTheReleaseAndTheFigureIsRenumbered) {
    // The edges of a closed figure are numbered -1, -2 and so on, and the last carries the
    // positive count, here 4. Splitting one must give -1, -2, -3, -4, 5 whichever edge was picked.
    const std::vector<Piece> square = {{ekLine, 100, 100, 300, 100, 0, 0, 7, 0, "", -1},
                                       {ekLine, 300, 100, 300, 300, 0, 0, 7, 0, "", -2},
                                       {ekLine, 300, 300, 100, 300, 0, 0, 7, 0, "", -3},
                                       {ekLine, 100, 300, 100, 100, 0, 0, 7, 0, "", 4}};
    const struct {
        const char* what;
        size_t picked;
    } cases[] = {{"on -2 of 4", 1}, {"on the closing edge", 3}, {"on the first edge", 0}};
    for (const auto& c : cases) {
        // Each case needs an empty list at step 1, or the records left by the case before would be
        // counted with its own.
        FreeEntityList(DrawingEntities[d]);
        DrawingEntities[d] = TDList::Init();
        DrawingStep[d] = 1;
        const std::vector<TDrawEntity*> made = figure(square, c.picked);
        // The offsets put the release off the edge: edge -2 has its middle at (300,200), so the
        // corner goes to (307,209). A vertex projected onto the edge or left at its middle would
        // fail the comparison below.
        const float mx = (made[c.picked]->X1 + made[c.picked]->X2) / 2 + 7, my = (made[c.picked]->Y1 + made[c.picked]->Y2) / 2 + 9;
        const float vx = float(int(mx)), vy = float(int(my));
        release(Qt::RightButton, int(mx), int(my));   // a right click inserts too
        // In list order the edges run -1 ... +5 and each starts where the one
        // before it ends: a repaint walking them draws the new corner.
        EXPECT_EQ(numbers(), (std::vector<int32_t>{-1, -2, -3, -4, 5})) << c.what;
        const std::vector<TDrawEntity*> now = live();
        ASSERT_EQ(now.size(), 5u) << c.what;
        for (size_t i = 0; i < now.size(); ++i) {
            const TDrawEntity& a = *now[i];
            const TDrawEntity& b = *now[(i + 1) % now.size()];
            EXPECT_EQ(std::pair(a.X2, a.Y2), std::pair(b.X1, b.Y1)) << c.what << ": edge " << i;
        }
        // The first half keeps the picked edge's place in the list and the second follows it. With
        // the closing edge picked, index 3 ends at the new corner and index 4 runs from there to
        // the start.
        EXPECT_EQ(std::pair(now[c.picked]->X2, now[c.picked]->Y2), std::pair(vx, vy))
            << c.what << ": the first half ends at the release";
        EXPECT_EQ(ToolMode, tmEditCommand) << c.what;
        EXPECT_EQ(EditCommand, ecAddVertex) << c.what;
        EXPECT_EQ(EditCommand2, ecNone) << c.what;
        for (TDrawEntity* e : now) {
            EXPECT_EQ(e->Colour, 0x0000FFu) << c.what << ": unpicked";
            EXPECT_EQ(e->ShapeNo, now.front()->ShapeNo) << c.what;
        }
        // One undo gives the figure back whole, its records where they stood;
        // redo inserts again.
        w->UndoGo();
        // These are pointers, so undo must bring back the very records figure() added, in their
        // old order, and not equal copies. Redo below is held to the same for the inserted set.
        EXPECT_EQ(live(), made) << c.what;
        EXPECT_EQ(numbers(), (std::vector<int32_t>{-1, -2, -3, 4})) << c.what;
        w->SpeedButton2Click();
        EXPECT_EQ(live(), now) << c.what << " after redo";
    }
}

TEST_F(VertexInsertion, APlainLineBecomesTwoShapes) {
    const std::vector<TDrawEntity*> made = figure({{ekLine, 100, 100, 300, 100, 0, 0, 3}}, 0);
    // Read once the line is in the drawing, so shapes + 2 counts what the insertion itself takes:
    // a new shape number for each half, although one stands in the line's place.
    const int32_t shapes = DrawingShapeCounter[d];
    release(Qt::LeftButton, 200, 150);
    std::vector<TDrawEntity*> e = live();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_NE(e[0], made[0]) << "the line is replaced";
    EXPECT_EQ(e[0]->X2, 200);
    EXPECT_EQ(e[0]->Y2, 150);
    EXPECT_EQ(e[1]->X1, 200);
    EXPECT_EQ(e[1]->X2, 300);
    EXPECT_EQ(e[1]->ShapeNo, e[0]->ShapeNo + 1);
    EXPECT_EQ(DrawingShapeCounter[d], shapes + 2);
    EXPECT_EQ(e[1]->Step, DrawingStep[d]) << "one generation: the first half changed in it, the second made in it";
    EXPECT_NE(InPlaceEditAt(d, DrawingStep[d]), nullptr);
}

class SideTrianglePlay : public PlayFixture {};

// The state lines are printed after the insertion but before the undo, so the numbers compared at
// the end are those the insertion leaves behind.
TEST_F(SideTrianglePlay, FromTheFlyOutAndTheAddVertexCommand) {
    const std::string out = play(
        "set DrawingScale[1] 100\nview 100 0 0\ngen\n"
        "call ToolDlg2.PolyGBtnMouseMove.12\ncall PolyGDlg.PolyGBtn7MouseDown.L\n"
        "click L 100 100\ncheck screen\nmove 200 120\nmove 300 100\ncheck screen\n"
        "click L 300 100\ncheck screen\nmove 250 200\nrepaint\nmove 220 210\ncheck screen\n"
        "move 200 250\nclick L 200 250\ncheck screen\n"
        // A rectangle, a vertex inserted into its top edge, taken back.
        "call ToolDlg2.SelectRectangleTool\nclick L 400 100\nmove 500 200\nclick L 600 250\nclick L 600 250\ncheck screen\n"
        "call TMDIChild.K158Click\nclick L 500 100\ncheck screen\nmove 510 80\nmove 500 60\ncheck screen\n"
        "click L 500 60\ncheck screen\nstate ToolMode EditCommand\n"
        "call TMDIChild.UndoGo\ncheck screen\n");
    EXPECT_NE(out.find("ToolMode=20\nEditCommand=46"), std::string::npos) << out;
}

}  // namespace

namespace {

// The triangle-area table, its steps run as the release dispatches them.
class TriangleArea : public EditDragFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EditDragFixture::SetUp());
        // The measured triangles are kept apart from the drawing, so they are emptied too;
        // otherwise the first sign of a test might not be 1.
        ForgetTriangles();
        ScaleDenominator = 1;
    }
    // Runs the apex step alone. The base comes in through PickLine and the apex as a snap already
    // found, since the step refuses a release without a snap, wherever the pointer is.
    void triangle(float bx1, float by1, float bx2, float by2, float ax, float ay) {
        PickLine = {bx1, by1, bx2, by2, 0, 0};
        ToolMode = tmTriangleAreaTable;
        FirstPointTaken = TriangleTablePlacing = 0;
        SnapHitFirst = 1, SnapFirstX = ax, SnapFirstY = ay;
        ToolRow(tmTriangleAreaTable).arm->release(*w, {Qt::LeftButton, {}, int(ax), int(ay)});
    }
    // The same release entry serves the apex and the table; StartTriangleTablePlacing must come
    // first to make this release place the table.
    void table(int x, int y) {
        StartTriangleTablePlacing(*w);
        ToolRow(tmTriangleAreaTable).arm->release(*w, {Qt::LeftButton, {}, x, y});
    }
    std::vector<std::string> texts(int32_t step) const {
        std::vector<std::string> out;
        for (TDrawEntity* e : live())
            if (e->Kind == ekText && e->Step == step) out.push_back(e->Text);
        return out;
    }
};

TEST_F(TriangleArea, ATriangleIsMeasuredMarkedAndListed) {
    triangle(0, 0, 10000, 0, 3000, 4000);
    std::vector<TDrawEntity*> e = live();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0]->Kind, ekTriangleAreaMark);
    // The apex (3000,4000) drops to (3000,0) on the base, which makes the height 4000.
    EXPECT_EQ(e[0]->X2, 3000);
    EXPECT_EQ(e[0]->Y2, 0) << "the foot";
    EXPECT_EQ(e[1]->Colour, 0x1FFFFFFFu) << "the base shows only its figure";
    EXPECT_EQ(e[2]->Kind, ekCircle);
    // The circle is centred on the centroid: (0 + 10000 + 3000) / 3 = 4333.33 and (0 + 0 + 4000) /
    // 3 = 1333.33.
    EXPECT_NEAR((e[2]->X1 + e[2]->X2) / 2, 4333.33, 0.01);
    EXPECT_NEAR((e[2]->Y1 + e[2]->Y2) / 2, 1333.33, 0.01);
    EXPECT_EQ(e[3]->Text, "1");
    EXPECT_EQ(ToolMode, tmEditCommand);
    EXPECT_EQ(EditCommand, ecPickEntity);
    EXPECT_EQ(TriangleAreaPick, 1);

    triangle(0, 0, 5000, 0, 1000, 5000);
    table(100, 100);
    const std::vector<std::string> t = texts(DrawingStep[d]);
    // Five headers, then five cells a triangle: sign, base, height, their product and half of it.
    // For the second, 5 x 5 = 25 and 12.5; the total 20 + 12.5 has two decimals where the cells
    // have three.
    const std::vector<std::string> want = {"符号", "底辺", "高さ", "倍積", "面積", "1", "10.000m", "4.000m", "40.000㎡",
                                           "20.000㎡", "2", "5.000m", "5.000m", "25.000㎡", "12.500㎡", "面積計", "32.50㎡"};
    EXPECT_EQ(t, want);
    int rules = 0;
    for (TDrawEntity* r : live()) rules += r->Kind == ekLine && r->Step == DrawingStep[d];
    EXPECT_EQ(rules, 2 + 7) << "n + 7 rules, one generation";
}

TEST_F(TriangleArea, NoApexWarnsAndAnUndoneTriangleLeavesTheTable) {
    PickLine = {0, 0, 10000, 0, 0, 0};
    ToolMode = tmTriangleAreaTable;
    SnapHitFirst = 0;
    ToolRow(tmTriangleAreaTable).arm->release(*w, {Qt::LeftButton, {}, 10, 10});
    EXPECT_EQ(statusText(), "頂点が見つかりません。");
    EXPECT_EQ(StatusWarning, 1);
    EXPECT_TRUE(live().empty());
    EXPECT_EQ(ToolMode, tmTriangleAreaTable) << "still waiting for the apex";

    triangle(0, 0, 10000, 0, 3000, 4000);
    triangle(0, 0, 5000, 0, 1000, 5000);
    w->UndoGo();   // the second triangle's sign
    // The count follows the undo of the drawing, which is why the next triangle gets sign 2 again.
    EXPECT_EQ(LiveTriangleCount(), 1);
    triangle(0, 0, 2000, 0, 1000, 1000);
    EXPECT_EQ(live().back()->Text, "2") << "the undone sign is given again";
    table(100, 100);
    // The first triangle gives 20 and the third 2 x 1 / 2 = 1; the undone 12.5 must not come in.
    const std::vector<std::string> t = texts(DrawingStep[d]);
    EXPECT_EQ(t.back(), "21.00㎡");
}

}  // namespace

namespace {

class TriangleAreaPlay : public PlayFixture {};

// The apex click at (201,251) misses the line's end at (200,250) by a pixel each way, so the apex
// has to come through snapping and not from the pointer.
TEST_F(TriangleAreaPlay, FromTheMenuATriangleAndItsTableEachGestureLeavesTheScreenWhole) {
    const std::string out = play(
        "set DrawingScale[1] 100\nview 100 0 0\ngen\n"
        "add Kind=1 X1=100 Y1=100 X2=400 Y2=100 ShapeNo=1\n"
        "add Kind=1 X1=200 Y1=250 X2=200 Y2=300 ShapeNo=2\n"
        // A text in a face of its own, which the table's placing shows in the tool's.
        "add Kind=4 X1=300 Y1=200 LineType=150 FillColour=75 Width=1 Text=\"abc\" ShapeNo=3\nrepaint\n"
        "call TMDIChild.K159Click\n"
        "click L 250 100\ncheck screen\n"     // the base
        "click L 201 251\ncheck screen\n"     // the apex, snapped to the line's end
        "click R 300 300\ncheck screen\nmove 50 150\nmove 60 160\ncheck screen\n"
        "repaint\nmove 70 170\ncheck screen\n"
        "click L 70 170\ncheck screen\n"
        "state ToolMode EditCommand TriangleAreaPick ToolStepCounter\n");
    EXPECT_NE(out.find("ToolMode=20\nEditCommand=38\nTriangleAreaPick=1\nToolStepCounter=1"), std::string::npos) << out;
    int texts = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[w->Slot()]))
        texts += EntityLive(e.Step, w->Slot()) && e.Kind == ekText;
    EXPECT_EQ(texts, 1 + 1 + 5 + 5 + 2) << "the text, the sign, the headers, one row, the total";
}

}  // namespace
