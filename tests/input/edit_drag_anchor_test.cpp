// Where an edit drag is anchored on each pointer move: the base point and the
// selection box in pixels, and the moving ends with and without the
// orthogonal constraint.
#include "input/edit_drag_fixture.h"
#include "state/releasestate.h"
#include "state/palette_settings.h"
#include "state/projection3d.h"

namespace {

class Anchor : public EditDragFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EditDragFixture::SetUp());
        // Two pixels a drawing unit, the view 100 units to the right.
        Zoom = 2;
        ViewOriginX = 100;
        EditCommand = ecMove;
        EditPicked = 1;
        BaseX = 150, BaseY = 80;   // pixel (100, 160)
        SelBoxWorld = {-10, -5, 20, 15};
        LastPointer = TPoint{120, 150};
    }
};

}  // namespace

TEST_F(Anchor, WithoutTheConstraintTheEndsAreThePointersAndTheBoxIsInPixels) {
    EditDragAnchor(*w, 131, 177);
    EXPECT_FLOAT_EQ(BasePointX, 100);
    EXPECT_FLOAT_EQ(BasePointY, 160);
    EXPECT_EQ((std::array<float, 4>{SelBoxScreen[0], SelBoxScreen[1], SelBoxScreen[2], SelBoxScreen[3]}),
              (std::array<float, 4>{-20, -10, 40, 30}));
    EXPECT_EQ((std::array<float, 4>{OldEndX, OldEndY, NewEndX, NewEndY}), (std::array<float, 4>{120, 150, 131, 177}));
}

TEST_F(Anchor, TheConstraintTakesTheNearerDirectionAndTheHorizontalOnATie) {
    struct Row {
        int x, y;
        float endX, endY;
    };
    const Row rows[] = {
        {130, 170, 130, 160},   // nearer the horizontal through the base point
        {110, 190, 100, 190},   // nearer the vertical
        {120, 180, 120, 160},   // equally near: the horizontal
        {80, 140, 80, 160},     // the same on the other side
    };
    SnapOrtho = 1;
    OrthoSnapCount = 4;
    BaseCoordAngle = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << ", " << r.y);
        EditDragAnchor(*w, r.x, r.y);
        EXPECT_FLOAT_EQ(NewEndX, r.endX);
        EXPECT_FLOAT_EQ(NewEndY, r.endY);
        // The old end is constrained the same way from the last pointer (120, 150).
        EXPECT_FLOAT_EQ(OldEndX, 120);
        EXPECT_FLOAT_EQ(OldEndY, 160);
    }
}

TEST_F(Anchor, RunsOnlyForAPickedMoveCopyOrRotateAndAStretchOnThePlan) {
    struct Row {
        const char* title;
        int32_t command;
        uint8_t picked, stretchBase, view3D;
        bool runs;
    };
    const Row rows[] = {
        {"move", ecMove, 1, 0, 0, true},
        {"copy", ecCopy, 1, 0, 0, true},
        {"rotate-move", ecRotateMove, 1, 0, 0, true},
        {"rotate-copy", ecRotateCopy, 1, 0, 0, true},
        {"move before its base point", ecMove, 0, 0, 0, false},
        {"mirror", ecMirrorMove, 1, 0, 0, false},
        {"stretch with its base point", ecStretch, 0, 1, 0, true},
        {"stretch in a 3D view", ecStretch, 0, 1, 1, false},
        {"stretch before its base point", ecStretch, 1, 0, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        EditCommand = r.command;
        EditPicked = r.picked;
        StretchBaseFixed = r.stretchBase;
        Is3DView = r.view3D;
        BasePointX = BasePointY = -7;
        OldEndX = OldEndY = -7;
        EditDragAnchor(*w, 131, 177);
        EXPECT_EQ(BasePointX == 100, r.runs);
        EXPECT_EQ(OldEndX == 120, r.runs && !r.view3D);
        if (!r.runs) EXPECT_FLOAT_EQ(BasePointY, -7);
    }
}
