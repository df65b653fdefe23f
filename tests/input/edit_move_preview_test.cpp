// The previews of the move, copy and rotate drags: the boxes of each form
// recorded call by call, the rotate sector, copies and caption, and that no
// drag leaves a trail once its release has carried it out.
#include <cmath>
#include "app/mainform.h"
#include "input/edit_drag_fixture.h"
#include "state/input_settings.h"
#include "palettes/editoptiondlgs.h"
#include "state/palette_settings.h"
#include "tools/edit/movedrag.h"
#include "state/projection3d.h"

namespace {

class DragPreview : public EditDragFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EditDragFixture::SetUp());
        EditPicked = 1;
        BaseX = BaseY = 100;
        SelBoxWorld = {-10, -5, 20, 15};
        LastPointer = TPoint{100, 100};
        Shosaiido = 0;
        OrthoSnapCount = 4;
    }
    // The calls of one pointer move to (x, y) after the anchor step.
    std::vector<TMetaRecord> moveTo(void (*draw)(TCanvas&, int, int), int x, int y) {
        EditDragAnchor(*w, x, y);
        return recorded([&](TCanvas& c) { draw(c, x, y); });
    }
    static std::vector<int> args(const TMetaRecord& r) { return r.Args.Vector(); }
    // The main window's own caption, without the drawing window's name the
    // frame shows beside it.
    std::string caption() const { return mainForm()->windowTitle().section(" - [", 0, 0).toStdString(); }
};

}  // namespace

TEST_F(DragPreview, TheMoveTheRowAndTheArrayDrawTheirBoxes) {
    using Boxes = std::vector<std::vector<int>>;
    struct Row {
        const char* title;
        int32_t command;
        uint8_t array, columns, rows;
        int32_t repeat;
        float sx;
        uint8_t ortho;
        int x, y;
        Boxes drawn;   // the new boxes, after the old ones went
    };
    const Row rows[] = {
        {"move", ecMove, 0, 1, 1, 1, 1, 0, 130, 110, {{120, 105, 150, 125}}},
        {"a row of one is the move", ecCopy, 0, 1, 1, 1, 1, 0, 130, 110, {{120, 105, 150, 125}}},
        {"a row of three, each a drag further", ecCopy, 0, 1, 1, 3, 1, 0, 130, 110,
         {{120, 105, 150, 125}, {150, 115, 180, 135}, {180, 125, 210, 145}}},
        {"no row", ecCopy, 0, 1, 1, 0, 1, 0, 130, 110, {}},
        {"an array of one stays where the selection is", ecCopy, 1, 1, 1, 1, 1, 0, 130, 110, {{90, 95, 120, 115}}},
        {"an array of 3 x 2, column by column", ecCopy, 1, 3, 2, 1, 1, 0, 130, 110,
         {{90, 95, 120, 115},
          {90, 105, 120, 125},
          {120, 95, 150, 115},
          {120, 105, 150, 125},
          {150, 95, 180, 115},
          {150, 105, 180, 125}}},
        {"a magnification of -1 flips the box about the pointer", ecMove, 0, 1, 1, 1, -1, 0, 130, 110,
         {{140, 105, 110, 125}}},
        {"the move follows the constraint", ecMove, 0, 1, 1, 1, 1, 1, 130, 140, {{90, 135, 120, 155}}},
        {"the array ignores it", ecCopy, 1, 2, 1, 1, 1, 1, 130, 140, {{90, 95, 120, 115}, {120, 95, 150, 115}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        EditCommand = r.command;
        ArrayCopy = r.array, ArrayCountX = r.columns, ArrayCountY = r.rows;
        RepeatCount = r.repeat;
        MoveScaleX = r.sx;
        SnapOrtho = r.ortho;
        const auto boxes = only(moveTo(DrawMoveDrag, r.x, r.y), TMetaOp::Rectangle);
        ASSERT_EQ(boxes.size(), 2 * r.drawn.size());
        for (size_t i = 0; i < r.drawn.size(); ++i) EXPECT_EQ(args(boxes[r.drawn.size() + i]), r.drawn[i]) << i;
        EXPECT_EQ(MoveDestX, r.x);
    }
}

TEST_F(DragPreview, TheRotateSectorRunsFromTheHorizontalAndTheCopiesTurnOnByTheAngle) {
    EditCommand = ecRotateCopy;
    RepeatCount = 3;
    // Straight above the centre: the sector alone.
    LastPointer = TPoint{100, 40};
    auto calls = moveTo(DrawRotateDrag, 100, 50);
    EXPECT_TRUE(only(calls, TMetaOp::Polygon).empty());
    ASSERT_EQ(only(calls, TMetaOp::Pie).size(), 2u);
    EXPECT_EQ(args(only(calls, TMetaOp::Pie).back()), (std::vector<int>{50, 50, 150, 150, 150, 100, 100, 50}));
    EXPECT_EQ(caption(), "90");

    // 30 degrees above the horizontal: three boxes at 30, 60 and 90.
    LastPointer = TPoint{100, 50};
    calls = moveTo(DrawRotateDrag, 273, 0);
    const long double a = std::atan2(100.0L, 173.0L);
    const auto boxes = only(calls, TMetaOp::Polygon);
    ASSERT_EQ(boxes.size(), 3u);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const long double c = std::cos(k * a), s = std::sin(k * a);
        std::vector<int> want;
        for (auto [x, y] : {std::pair{-10, -5}, {20, -5}, {20, 15}, {-10, 15}}) {
            want.push_back(int(std::nearbyint(100 + c * x + s * y)));
            want.push_back(int(std::nearbyint(100 + c * y - s * x)));
        }
        EXPECT_EQ(args(boxes[size_t(k - 1)]), want);
    }
    EXPECT_EQ(caption(), "30");
    // Below the horizontal the angle is negative; left of the centre it is the turn itself.
    moveTo(DrawRotateDrag, 273, 200);
    EXPECT_EQ(caption(), "-30");
    moveTo(DrawRotateDrag, 0, 100);
    EXPECT_EQ(caption(), "180");
}

TEST_F(DragPreview, LeftOfTheCentreEveryCopyTurnsAsTheReleaseWill) {
    EditCommand = ecRotateCopy;
    RepeatCount = 2;
    const auto boxes = only(moveTo(DrawRotateDrag, 0, 100), TMetaOp::Polygon);
    // Nothing for the old pointer on the centre; a half turn, then a whole
    // one: the second copy is back where the box is.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(args(boxes[0]), (std::vector<int>{110, 105, 80, 105, 80, 85, 110, 85}));
    EXPECT_EQ(args(boxes[1]), (std::vector<int>{90, 95, 120, 95, 120, 115, 90, 115}));
}

namespace {

class DragTrail : public EditDragFixture {};

}  // namespace

TEST_F(DragTrail, MovesAndTheReleaseLeaveWhatARepaintShows) {
    struct Row {
        const char* title;
        int32_t command;
        uint8_t outlines;
        uint8_t array;
        int32_t repeat;
        float sx;
        int x, y;   // the release
    };
    const Row rows[] = {
        {"move, box", ecMove, 0, 0, 1, 1, 85, 95},
        // Released where the drag began: the back image stays as it was.
        {"move, released at the base", ecMove, 0, 0, 1, 1, 149, 150},
        {"move, outlines, magnified", ecMove, 1, 0, 1, 2, 85, 95},
        {"copy, a row of two boxes", ecCopy, 0, 0, 2, 1, 85, 95},
        {"copy, an array of outlines", ecCopy, 1, 1, 1, 1, 85, 95},
        {"rotate-move, box", ecRotateMove, 0, 0, 1, 1, 250, 115},
        {"rotate-copy, outlines", ecRotateCopy, 1, 0, 2, 1, 250, 115},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        Shosaiido = r.outlines;
        ArrayCopy = r.array, ArrayCountX = 2, ArrayCountY = 2;
        RepeatCount = r.repeat;
        MoveScaleX = r.sx;
        // Well inside the paper, whose frame no erase repairs.
        const auto made = add({{ekLine, 200, 180, 260, 210},
                               {ekArc, 230, 230, 25, 1, 20, 160},
                               {ekCircle, 270, 180, 300, 210},
                               {ekEllipticalArc, 190, 240, 25, 0.5f, 0, 270, 0, 30000}});
        freshRepaint();
        selectFor(r.command, made);
        click(Qt::RightButton, 150, 150);
        ASSERT_EQ(EditPicked, 1);
        for (int k = 1; k <= 5; ++k) moveTo(150 + (r.x - 150) * k / 5 + k % 2, 150 + (r.y - 150) * k / 5);
        click(Qt::LeftButton, r.x + 1, r.y);
        EXPECT_EQ(EditPicked, 0);
        // Before any event runs: nothing of the drag is left over the drawing.
        EXPECT_TRUE(screenShowsTheDrawing());
        processEvents();
        const QImage visible = shown();
        const QImage fresh = freshRepaint();
        EXPECT_EQ(visible, fresh);
        for (TDrawEntity* e : live()) e->Step = -1;
        freshRepaint();
    }
}
