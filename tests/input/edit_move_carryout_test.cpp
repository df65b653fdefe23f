// The move, copy and rotate commands carried out through the pointer: the
// commit by a right release, the destination by a left one; what each makes
// of every kind, and that one undo takes it back.
#include <QComboBox>
#include <cmath>
#include <set>
#include "app/mainform.h"
#include "input/edit_drag_fixture.h"
#include "state/input_settings.h"
#include "palettes/editoptiondlgs.h"
#include "render/pictures.h"
#include "tools/edit/placement.h"
#include "state/projection3d.h"
#include "window/undo.h"

namespace {

// Drives the move, copy and rotate commands by mouse clicks and compares the drawing's entities
// with expected geometry. carryOut adds the pieces, selects them for the command, sets the base by
// a right click and releases at the destination by a left one; tests that must act in between make
// the same clicks themselves. The settings are globals shared by the rows of a table, so most
// loops end by giving the live entities Step -1, clearing the selection flags and, where needed,
// setting DrawingStep back. The 3D test has no clicks and calls PlaceRecord3D directly.
class CarryOut : public EditDragFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EditDragFixture::SetUp());
        // Zero previews the drag as boxes; any test that wants outlines must set it after this
        // SetUp.
        Shosaiido = 0;
    }
    // The command on `pieces`, based at (100, 100) and released at (x, y).
    std::vector<TDrawEntity*> carryOut(int32_t command, const std::vector<Piece>& pieces, int x, int y) {
        const auto made = add(pieces);
        selectFor(command, made);
        click(Qt::RightButton, 100, 100);
        // EXPECT and not ASSERT: a fatal assertion cannot stand in a function that returns a
        // value, so the left click still follows a failure here.
        EXPECT_EQ(EditPicked, 1);
        moveTo(x, y);
        click(Qt::LeftButton, x, y);
        return made;
    }
    // Entities carry the drawing step that made them, so filtering by step separates the copies of
    // one command from its sources.
    std::vector<TDrawEntity*> madeAt(int32_t step) const {
        std::vector<TDrawEntity*> out;
        for (TDrawEntity* e : live())
            if (e->Step == step) out.push_back(e);
        return out;
    }
};

// The fields are filled by position. A Piece has one more value between z2 and pattern, so a piece
// ending in 30, 120, 0, 20000 is matched by an expectation ending in 60, 150, -20000.
struct Expect {
    uint8_t kind;
    float x1, y1, x2, y2, z1, z2;
    int32_t pattern;
};

// Kind and Pattern must match exactly; the coordinates and angles may differ by a thousandth, as
// they are floats that a turn or magnification rounds.
void expectGeometry(const TDrawEntity& e, const Expect& x) {
    EXPECT_EQ(e.Kind, x.kind);
    EXPECT_NEAR(e.X1, x.x1, 1e-3);
    EXPECT_NEAR(e.Y1, x.y1, 1e-3);
    EXPECT_NEAR(e.X2, x.x2, 1e-3);
    EXPECT_NEAR(e.Y2, x.y2, 1e-3);
    EXPECT_NEAR(e.Z1, x.z1, 1e-3);
    EXPECT_NEAR(e.Z2, x.z2, 1e-3);
    EXPECT_EQ(e.Pattern, x.pattern);
}

}  // namespace

// A point goes to destination + factor * (point - base). With factors 2 and 0.5, (110, 120)
// becomes (130 + 2 * 10, 110 + 0.5 * 20) = (150, 120).
TEST_F(CarryOut, TheMoveTakesEachKindToItsPlace) {
    // For the arcs x1, y1 is the centre, x2 the radius, y2 the ratio of the radii and z1, z2 the
    // angles. A mirror in X takes an angle a to 180 - a and exchanges the ends, so 30 to 120
    // becomes 60 to 150.
    struct Row {
        const char* title;
        float sx, sy;
        EditDragFixture::Piece piece;
        Expect moved;
    };
    // Base (100, 100), destination (130, 110).
    const Row rows[] = {
        {"a line", 1, 1, {ekLine, 110, 120, 150, 90}, {ekLine, 140, 130, 180, 100, 0, 0, 0}},
        {"a line magnified about the base point", 2, 0.5f, {ekLine, 110, 120, 150, 90},
         {ekLine, 150, 120, 230, 105, 0, 0, 0}},
        {"an arc mirrored", -1, 1, {ekArc, 120, 100, 10, 1, 30, 120}, {ekEllipticalArc, 110, 110, 10, 1, 60, 150, 0}},
        {"an arc at 2:1 becomes an elliptical arc", 2, 1, {ekArc, 120, 100, 10, 1, 30, 120},
         {ekEllipticalArc, 170, 110, 20, 0.5f, 30, 120, 0}},
        {"an arc at equal factors keeps its kind", 2, 2, {ekArc, 120, 100, 10, 1, 30, 120},
         {ekArc, 170, 110, 20, 1, 30, 120, 0}},
        {"an elliptical arc mirrored turns the other way", -1, 1,
         {ekEllipticalArc, 120, 100, 10, 0.5f, 30, 120, 0, 20000}, {ekEllipticalArc, 110, 110, 10, 0.5f, 60, 150, -20000}},
        {"an ellipse under unequal factors", 1, 2, {ekEllipse, 120, 100, 10, 0.5f, 0, 0},
         {ekEllipse, 150, 110, 10, 1, 0, 0, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        MoveScaleX = r.sx, MoveScaleY = r.sy;
        const int32_t before = DrawingStep[d];
        // The move changes the entity in place: the same pointer reads the moved geometry now and
        // the old geometry after the undo.
        const auto made = carryOut(ecMove, {r.piece}, 130, 110);
        EXPECT_EQ(DrawingStep[d], before + 1);
        ASSERT_EQ(made[0]->Step, DrawingStep[d]);
        expectGeometry(*made[0], r.moved);
        EXPECT_EQ(made[0]->Colour, 0x0000FFu);
        EXPECT_EQ(SelectionDone, 0);

        // One undo: the entity as it was, in place, selected again for another try.
        w->UndoGo();
        EXPECT_EQ(DrawingStep[d], before);
        EXPECT_EQ(live(), std::vector<TDrawEntity*>{made[0]});
        const TDrawEntity& was = *made[0];
        EXPECT_EQ(was.Step, 1);
        EXPECT_FLOAT_EQ(was.X1, r.piece.x1);
        EXPECT_FLOAT_EQ(was.Z2, r.piece.z2);
        // A picked entity shows PickColour while its own colour waits in SavedColour, so finding
        // the colour here means that the undo has picked it again.
        EXPECT_EQ(was.SavedColour, 0x0000FFu);
        // Entities at Step -1 no longer count as live; otherwise the next row's comparison of
        // live() with its single entity would find this one too.
        for (TDrawEntity* e : live()) e->Step = -1;
        SelectionDone = ToolBusyFlag = 0;
    }
}

TEST_F(CarryOut, AClosedFiguresFilledEllipticalArcKeepsItsTurnInItsText) {
    // Turned a quarter, then mirrored: as an elliptical arc, the turn in thousandths in its text.
    const EditDragFixture::Piece piece{ekFilledEllipticalArc, 120, 100, 10, 0.5f, 30, 120, 0, 7, "20000", 3};
    auto made = carryOut(ecRotateMove, {piece}, 100, 20);
    // 20 degrees and the quarter turn: 20000 + 90000. Pattern holds the turn for a plain
    // elliptical arc, but here it must stay 7 through both commands.
    EXPECT_EQ(made[0]->Text, "110000");
    EXPECT_EQ(made[0]->Pattern, 7);
    EXPECT_FLOAT_EQ(made[0]->Y1, 80);
    for (TDrawEntity* e : live()) e->Step = -1;
    DrawingStep[d] = 1;
    MoveScaleX = -1;
    made = carryOut(ecMove, {piece}, 130, 110);
    EXPECT_EQ(made[0]->Kind, ekFilledEllipticalArc);
    // The mirror negates the turn, and the angles 30 and 120 become 180 - 120 = 60 and 180 - 30 =
    // 150.
    EXPECT_EQ(made[0]->Text, "-20000");
    EXPECT_EQ(made[0]->Pattern, 7);
    EXPECT_FLOAT_EQ(made[0]->Z1, 60);
    EXPECT_FLOAT_EQ(made[0]->Z2, 150);
}

TEST_F(CarryOut, ATextMirroredExchangesItsEndsAndATurnedOneTurnsItsAngle) {
    // Its far corner is the drawn text's: taken as the drawing left it.
    MoveScaleX = -1;
    auto made = add({{ekText, 110, 120, 150, 90, 0, 0, 0, 0, "A"}});
    const float x1 = made[0]->X1, x2 = made[0]->X2, y1 = made[0]->Y1, y2 = made[0]->Y2;
    selectFor(ecMove, made);
    click(Qt::RightButton, 100, 100);
    moveTo(130, 110);
    click(Qt::LeftButton, 130, 110);
    // The new X1 comes from the old X2 and the reverse, so the left end stays the left end. With
    // ends at 110 and 150 the result is 80 and 120; without the exchange it would be 120 and 80.
    EXPECT_FLOAT_EQ(made[0]->X1, 130 - (x2 - 100));
    EXPECT_FLOAT_EQ(made[0]->X2, 130 - (x1 - 100));
    EXPECT_FLOAT_EQ(made[0]->Y1, y1 + 10);
    EXPECT_FLOAT_EQ(made[0]->Y2, y2 + 10);

    MoveScaleX = 1;
    made = add({{ekText, 110, 100, 130, 90, 0, 0, 0, 30, "B"}});
    const float bx2 = made[0]->X2, by2 = made[0]->Y2;
    selectFor(ecRotateMove, made);
    click(Qt::RightButton, 100, 100);
    moveTo(100, 20);
    click(Qt::LeftButton, 100, 20);
    EXPECT_NEAR(made[0]->X1, 100, 1e-4);
    EXPECT_NEAR(made[0]->Y1, 90, 1e-4);
    // A quarter turn about (100, 100) takes (x, y) to (y, 200 - x), which is why the new X2 is the
    // old Y2.
    EXPECT_NEAR(made[0]->X2, by2, 1e-4);
    EXPECT_NEAR(made[0]->Y2, 200 - bx2, 1e-4);
    // A text keeps its angle in whole degrees in Pattern, 30 + 90, unlike the thousandths of an
    // elliptical arc.
    EXPECT_EQ(made[0]->Pattern, 120);
    EXPECT_EQ(made[0]->SavedColour, 0u);
}

TEST_F(CarryOut, ATypedOffsetIgnoresThePointerAndTurnsWithTheBaseAngle) {
    BaseCoordAngle = 90;
    const auto made = add({{ekLine, 110, 120, 150, 90}});
    selectFor(ecMove, made);
    click(Qt::RightButton, 100, 100);
    // Far from the typed offset on purpose: if the pointer counted, the line would start at (310,
    // 320) instead of (100, 90).
    moveTo(300, 300);
    w->Edit1->setEditText("30");
    w->Edit2->setEditText("10");
    click(Qt::LeftButton, 300, 300);
    // Along the base angle 30 (upward), across it 10 (leftward).
    expectGeometry(*made[0], {ekLine, 100, 90, 140, 60, 0, 0, 0});
    // The commit empties the field, so that the 30 is not taken as a typed offset by the next
    // drag.
    EXPECT_TRUE(w->Edit1->currentText().isEmpty());
}

TEST_F(CarryOut, ATypedTextThatIsNoNumberChangesNothingAndTheDragWaits) {
    const auto made = add({{ekLine, 110, 120, 150, 90}});
    selectFor(ecMove, made);
    click(Qt::RightButton, 100, 100);
    moveTo(130, 110);
    w->Edit1->setEditText("3x");
    click(Qt::LeftButton, 130, 110);
    EXPECT_EQ(statusText(), "数値入力エラー");
    // The base stays held, so the number can be corrected and the left click repeated without
    // starting again.
    EXPECT_EQ(EditPicked, 1);
    EXPECT_EQ(DrawingStep[d], 1);
    EXPECT_FLOAT_EQ(made[0]->X1, 110);
}

TEST_F(CarryOut, ACommitWithNothingSelectedSaysSo) {
    add({{ekLine, 110, 120, 150, 90}});
    selectFor(ecCopy, {});
    click(Qt::RightButton, 100, 100);
    EXPECT_EQ(statusText(), "選択図形がありません");
    // The refusal comes at the right click already: no base is held, so there is no drag for a
    // left click to finish.
    EXPECT_EQ(EditPicked, 0);
    EXPECT_EQ(SelectionDone, 0);
    EXPECT_EQ(CommandUndoDone, 1);
}

TEST_F(CarryOut, TheCopyMakesItsRowOrArrayAsNewShapes) {
    // copies counts sets of the two selected lines, steps how far DrawingStep advances. A row
    // takes one step per copy and one more; an array puts all its copies into a single step.
    struct Row {
        const char* title;
        uint8_t array;
        int32_t repeat;
        int copies, steps;
    };
    const Row rows[] = {
        {"one copy", 0, 1, 1, 2},
        {"a row of three", 0, 3, 3, 4},
        {"an array of 3 x 2 leaves the selection as its first cell", 1, 1, 5, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        // 3 x 2 makes six cells, and the selection fills one of them, which leaves five copies.
        ArrayCopy = r.array, ArrayCountX = 3, ArrayCountY = 2;
        RepeatCount = r.repeat;
        const int32_t before = DrawingStep[d];
        const auto made = carryOut(ecCopy, {{ekLine, 110, 120, 150, 90, 0, 0, 4}, {ekLine, 150, 90, 150, 60, 0, 0, 4}},
                                   130, 110);
        EXPECT_EQ(DrawingStep[d], before + r.steps);
        int copies = 0;
        std::set<int32_t> shapes;
        for (TDrawEntity* e : live()) {
            if (e == made[0] || e == made[1]) continue;
            ++copies;
            shapes.insert(e->ShapeNo);
            EXPECT_EQ(e->Colour, 0x0000FFu);
            // Only the last copy keeps no mark.
            EXPECT_EQ(e->SavedColour, e->Step == DrawingStep[d] ? 0u : TColor(-1));
        }
        EXPECT_EQ(copies, 2 * r.copies);
        // Both source lines have shape number 4. Each copy gets a number of its own: a row of
        // three gives six lines but three numbers. Six numbers would mean that the copied shapes
        // had fallen apart, one that they had merged.
        EXPECT_EQ(shapes.size(), size_t(r.copies));
        // The first copy lands a drag from the selection.
        const auto first = madeAt(before + (r.array ? 1 : 2));
        // In a row the first copy is at before + 2, so with before at 1 the three copies have
        // steps 3, 4 and 5.
        ASSERT_FALSE(first.empty());
        if (!r.array) expectGeometry(*first[0], {ekLine, 140, 130, 180, 100, 0, 0, 0});
        EXPECT_EQ(made[0]->Step, 1);
        EXPECT_EQ(made[0]->Colour, 0x0000FFu);

        // Undo: the newest copies go and the selection is picked again.
        w->UndoGo();
        EXPECT_EQ(DrawingStep[d], before + r.steps - 1);
        EXPECT_TRUE(madeAt(before + r.steps).empty());
        EXPECT_EQ(made[0]->Colour, PickColour);
        for (TDrawEntity* e : live()) e->Step = -1;
        SelectionDone = ToolBusyFlag = 0;
        // The single undo leaves a row's earlier steps standing, so the counter is set back by
        // hand for the next row.
        DrawingStep[d] = 1;
    }
}

TEST_F(CarryOut, TheRotationTurnsEachKindAboutTheCentre) {
    // The turn lands in a different field by kind: Pattern in degrees for a dimension (10 to 100),
    // Pattern in thousandths for an elliptical arc, Z1 and Z2 for an arc and an ellipse. A
    // circle's box is not turned: its centre (120, 105) goes to (105, 80) and the 20 x 10 box is
    // laid around it.
    struct Row {
        const char* title;
        EditDragFixture::Piece piece;
        Expect turned;
    };
    // A quarter turn about (100, 100): the pointer straight above it.
    const Row rows[] = {
        {"a line", {ekLine, 110, 100, 130, 90}, {ekLine, 100, 90, 90, 70, 0, 0, 0}},
        {"a dimension turns its angle", {ekDimension, 110, 100, 130, 100, 0, 0, 0, 10}, {ekDimension, 100, 90, 100, 70, 0, 0, 100}},
        {"a circle turns its centre and keeps its box", {ekCircle, 110, 100, 130, 110}, {ekCircle, 95, 75, 115, 85, 0, 0, 0}},
        {"an arc", {ekArc, 120, 100, 10, 1, 30, 120}, {ekArc, 100, 80, 10, 1, 120, 210, 0}},
        {"an elliptical arc", {ekEllipticalArc, 120, 100, 10, 0.5f, 30, 120, 0, 20000},
         {ekEllipticalArc, 100, 80, 10, 0.5f, 30, 120, 110000}},
        {"an ellipse", {ekEllipse, 120, 100, 10, 0.5f, 15, 0}, {ekEllipse, 100, 80, 10, 0.5f, 105, 90, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        const auto made = carryOut(ecRotateMove, {r.piece}, 100, 20);
        expectGeometry(*made[0], r.turned);
        EXPECT_EQ(made[0]->Step, DrawingStep[d]);
        EXPECT_EQ(made[0]->Colour, 0x0000FFu);
        w->UndoGo();
        // back() on an empty vector is undefined, so this check has to be fatal.
        ASSERT_FALSE(live().empty());
        EXPECT_FLOAT_EQ(live().back()->X1, r.piece.x1);
        EXPECT_EQ(live().back()->Pattern, r.piece.pattern);
        for (TDrawEntity* e : live()) e->Step = -1;
        SelectionDone = ToolBusyFlag = 0;
        DrawingStep[d] = 1;
    }
}

// A typed angle of no whole degree, below zero or beyond a turn: the line's
// ends where a turn counter-clockwise on the screen about (100, 100) puts
// them, in the plane with y upward.
TEST_F(CarryOut, ATypedAngleTurnsTheEndsWhereTheTurnPutsThem) {
    for (const long double degrees : {33.3L, 134.9L, -200.5L, 400.25L, 271.75L}) {
        SCOPED_TRACE(double(degrees));
        const auto made = add({{ekLine, 110, 100, 130, 90}});
        selectFor(ecRotateMove, made);
        click(Qt::RightButton, 100, 100);
        moveTo(130, 100);
        // The pending flag makes the release take TypedAngle; the pointer, level with the centre,
        // would give no turn at all.
        TypedAngle = float(degrees), TypedAnglePending = 1;
        click(Qt::LeftButton, 130, 100);
        // Computed from the stored float and not from degrees, since 33.3 has no exact float and
        // the command sees only the rounded value.
        const long double a = (long double)TypedAngle * 3.141592653589793238462643383279502884L / 180;
        // v turns the downward screen y into an upward one, and the result is turned back. At 90
        // degrees (110, 100) has u = 10, v = 0 and goes to (100, 90).
        auto turned = [a](long double x, long double y) {
            const long double u = x - 100, v = 100 - y;
            return std::pair{100 + u * std::cos(a) - v * std::sin(a), 100 - (u * std::sin(a) + v * std::cos(a))};
        };
        const auto [x1, y1] = turned(110, 100);
        const auto [x2, y2] = turned(130, 90);
        // Floats near 100 lie about 1e-5 apart, so 1e-4 allows for their rounding but not for a
        // wrong angle.
        EXPECT_NEAR(made[0]->X1, double(x1), 1e-4);
        EXPECT_NEAR(made[0]->Y1, double(y1), 1e-4);
        EXPECT_NEAR(made[0]->X2, double(x2), 1e-4);
        EXPECT_NEAR(made[0]->Y2, double(y2), 1e-4);
        for (TDrawEntity* e : live()) e->Step = -1;
        SelectionDone = ToolBusyFlag = 0;
        DrawingStep[d] = 1;
    }
}

TEST_F(CarryOut, FourQuarterTurnCopiesEndOnTheSource) {
    RepeatCount = 4;
    const auto made = carryOut(ecRotateCopy, {{ekLine, 110, 100, 130, 90, 0, 0, 3}}, 100, 20);
    // Unlike a row of the plain copy, all four turned copies share one step, so the one undo below
    // removes them together.
    EXPECT_EQ(DrawingStep[d], 2);
    std::vector<TDrawEntity*> copies = madeAt(2);
    // Fatal, because the loop indexes the four expectations by the number of copies.
    ASSERT_EQ(copies.size(), 4u);
    const Expect at[] = {{ekLine, 100, 90, 90, 70, 0, 0, 0},
                         {ekLine, 90, 100, 70, 110, 0, 0, 0},
                         {ekLine, 100, 110, 110, 130, 0, 0, 0},
                         {ekLine, 110, 100, 130, 90, 0, 0, 0}};
    for (size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        expectGeometry(*copies[i], at[i]);
        EXPECT_EQ(copies[i]->SavedColour, 0u);
    }
    // The source carries the mark -1 while the copies have 0; the last copy lies exactly on it, so
    // geometry alone could not tell them apart.
    EXPECT_EQ(made[0]->SavedColour, TColor(-1));
    w->UndoGo();
    EXPECT_TRUE(madeAt(2).empty());
    EXPECT_EQ(made[0]->Colour, PickColour);
}

TEST_F(CarryOut, InA3DViewTheRecordsFollowThePointersPointInSpace) {
    // The drag is (30, 10, -4). On the plan, index 2 with factor 2 takes x = 110 to 100 + 2 * 30 +
    // 2 * 10 = 180, while Z changes by the third argument, 5, once whatever the index. On a work
    // plane factor and Z box are ignored: x = 110 + 60 = 170 and z = 3 - 8 = -5. A curve's Z1 and
    // Z2 are angles and stay.
    struct Row {
        const char* title;
        uint8_t plane;
        int index;
        float sx;
        EditDragFixture::Piece piece;
        Expect placed;
    };
    // Base point (100, 100, 2) in space, the pointer's point (130, 110, -2).
    const Row rows[] = {
        {"on the plan a line rises by the Z box", 0, 1, 1, {ekLine, 110, 120, 150, 90, 0, 1},
         {ekLine, 140, 130, 180, 100, -5, -4, 0}},
        {"on the plan the second copy lies two drags on, magnified", 0, 2, 2, {ekLine, 110, 120, 150, 90},
         {ekLine, 180, 160, 260, 100, -5, -5, 0}},
        {"on the plan a curve moves its centre alone", 0, 1, 2, {ekArc, 110, 120, 10, 1, 30, 60},
         {ekArc, 150, 150, 10, 1, 30, 60, 0}},
        {"on a work plane every coordinate moves with the point", 1, 2, 2, {ekLine, 110, 120, 150, 90, 3, 1},
         {ekLine, 170, 140, 210, 110, -5, -7, 0}},
    };
    LastPoint3DX = 100, LastPoint3DY = 100, LastPoint3DZ = 2;
    D3ProjX2 = 130, D3ProjY2 = 110, D3ProjH = -2;
    Is3DView = 1;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        WorkPlaneDefined = r.plane;
        MoveScaleX = MoveScaleY = r.sx;
        TDrawEntity e;
        e.Kind = r.piece.kind;
        e.X1 = r.piece.x1, e.Y1 = r.piece.y1, e.X2 = r.piece.x2, e.Y2 = r.piece.y2, e.Z1 = r.piece.z1, e.Z2 = r.piece.z2;
        // The record is a local one in no drawing, so only the placing is tested: the arguments
        // are the copy's index and the Z box.
        PlaceRecord3D(e, r.index, 5);
        expectGeometry(e, r.placed);
    }
}

TEST_F(CarryOut, AContinuousCopyCopiesAtEveryLeftClickAndEndsWithTheRight) {
    const auto made = add({{ekLine, 110, 120, 150, 90}});
    freshRepaint();
    selectFor(ecCopy, made);
    ContinuousCopyActive = 1;
    click(Qt::RightButton, 100, 100);
    moveTo(120, 110);
    moveTo(130, 110);
    click(Qt::LeftButton, 130, 110);
    // The left click has made a copy and the base is still held for the next.
    EXPECT_EQ(EditPicked, 1);
    moveTo(140, 130);
    moveTo(150, 140);
    click(Qt::RightButton, 150, 140);
    EXPECT_EQ(EditPicked, 0);
    EXPECT_EQ(ContinuousCopyActive, 0);
    std::vector<float> starts;
    for (TDrawEntity* e : live()) starts.push_back(e->X1);
    // The right click copies too before it ends the command: 110 + 30 from the left click and 110
    // + 50 from the right one.
    EXPECT_EQ(starts, (std::vector<float>{110, 140, 160}));
    // Before Qt's events run, which would refill the paint box anyway.
    const QImage visible = shown();
    // visible was taken first, since the fresh repaint would wipe out any preview box left on the
    // screen.
    EXPECT_EQ(visible, freshRepaint());
}

TEST_F(CarryOut, PicturesMoveWithTheSelectionAndOneAWindowCutKeepsItsPart) {
    // The left half is red and the right half green (a TColor has red in its low byte), so one
    // pixel tells which half survived a cut.
    auto picture = [&](float x1, uint8_t picked) {
        TBitmapItem b;
        b.Step = 1;
        b.Picked = picked;
        b.X1 = x1, b.Y1 = 200, b.X2 = x1 + 100, b.Y2 = 250;
        b.Bitmap.SetSize(100, 50);
        TCanvas& c = *b.Bitmap.Canvas();
        c.Brush.Color = 0x0000FF;
        c.FillRect(Rect(0, 0, 50, 50));
        c.Brush.Color = 0x00FF00;
        c.FillRect(Rect(50, 0, 100, 50));
        TBitmapItem* item = TBitmapItem::Init(nullptr, b);
        DrawingBitmaps[d]->Add(item);
        return item;
    };
    TBitmapItem* whole = picture(200, 1);
    TBitmapItem* part = picture(350, 2);
    // The picture spans x 350 to 450, so this covers its green half. Picked is 2 for a picture cut
    // by the window and 1 for one taken whole.
    BitmapEditRect = {400, 200, 450, 250};   // its right half
    const auto made = carryOut(ecMove, {{ekLine, 110, 120, 150, 90}}, 130, 110);
    EXPECT_EQ(whole->Step, DrawingStep[d]);
    EXPECT_EQ(whole->Picked, 0);
    EXPECT_EQ((std::vector<float>{whole->X1, whole->Y1, whole->X2, whole->Y2}),
              (std::vector<float>{230, 210, 330, 260}));
    // The picture takes the cut rectangle as its new extent and then moves: 400 + 30 to 450 + 30,
    // not from its old edge at 350.
    EXPECT_EQ((std::vector<float>{part->X1, part->Y1, part->X2, part->Y2}), (std::vector<float>{430, 210, 480, 260}));
    ASSERT_EQ(part->Bitmap.Width(), 50);
    EXPECT_EQ(part->Bitmap.Height(), 50);
    // The middle of the remaining 50 x 50 pixels; red here would mean that the bitmap was cropped
    // from its left edge.
    EXPECT_EQ(QColor(part->Bitmap.image.pixel(25, 25)), QColor(0, 255, 0));
    EXPECT_EQ(part->Picked, 0);
    EXPECT_FLOAT_EQ(made[0]->X1, 140);
}
