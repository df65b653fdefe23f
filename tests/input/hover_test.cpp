// The hover cursor: which snap point a click would find under the pointer,
// shown by the cursor; and the OLE frame's outline while a handle is dragged.
#include <gtest/gtest.h>
#include <array>
#include <functional>
#include <vector>
#include "state/workingview.h"
#include "state/input_settings.h"
#include "pointer/moveparts.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

// The fields change meaning with the kind. A line (1) has its two ends, a circle (2) its bounding
// box, and an arc (5) its centre, its radius in x2 and its start and end angles in degrees in z1
// and z2.
struct Figure {
    uint8_t kind;
    float x1, y1, x2, y2, z1 = 0, z2 = 0;
    int32_t pattern = 0;
};

class Hover : public DrawingWindowFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        ScreenCursorHook = nullptr;
        // One drawing unit a pixel.
        ScaleDenominator = 1;
        Zoom = 1;
        ViewOriginX = ViewOriginY = 0;
        GroupScale.fill(1);
        // The tolerance is 5 pixels and includes its limit: with one unit a pixel, a pointer at x
        // = 55 still finds the upright line at x = 50.
        SnapPixelsWorking = 5;
        Snap = 1;
        CurrentDrawing = d;
        DrawingStep[d] = 1;
    }
    // Fills the shared template and stores an entity from it. The returned pointer lets a test
    // change the step or read the angles of the stored entity afterwards. The default step 1
    // matches the drawing's step, so the figure is live.
    TDrawEntity* add(const Figure& f, int32_t step = 1) {
        TDrawEntity& e = entityTemplate(f.kind, step);
        e.X1 = f.x1, e.Y1 = f.y1, e.X2 = f.x2, e.Y2 = f.y2, e.Z1 = f.z1, e.Z2 = f.z2, e.Pattern = f.pattern;
        return AddEntityFromTemplate();
    }
};

// A hit is 0 for nothing, 1 for an end, 2 for a middle, 3 for on the line, 4 for an intersection
// and 10 for the left edge of an OLE frame. The switches are a function because they set globals,
// which must happen when the case runs and not when the table is built.
struct Case {
    const char* name;
    std::vector<Figure> figures;
    std::function<void()> switches;
    int x, y, hit;
};

}  // namespace

TEST_F(Hover, TheCursorTellsWhatAClickWouldFind) {
    // In the first row the end (100, 100) and the midpoint (102, 100) are both 1 pixel from the
    // pointer, so the order of the kinds decides and not the distance. Arc angles run
    // anticlockwise on a screen whose y grows downwards: the middle of 0 to 90 at radius 50 is
    // near (135, 65), and (65, 135) lies opposite, off the arc.
    const Case cases[] = {
        {"end point beats midpoint", {{1, 100, 100, 104, 100}}, [] { SnapEndpoint = SnapMidpoint = 1; }, 101, 100, 1},
        {"midpoint of a long line", {{1, 0, 100, 200, 100}}, [] { SnapEndpoint = SnapMidpoint = 1; }, 99, 102, 2},
        {"one line: on the line", {{1, 0, 0, 200, 200}}, [] { SnapOnLine = SnapIntersection = 1; }, 60, 57, 3},
        {"two figures meet: intersection", {{1, 0, 0, 200, 200}, {1, 0, 200, 200, 0}},
         [] { SnapOnLine = SnapIntersection = 1; }, 100, 102, 4},
        {"the same figure twice is no intersection", {{1, 0, 0, 200, 200}, {1, 0, 0, 200, 200}},
         [] { SnapIntersection = 1; }, 60, 57, 0},
        {"vertical line within the tolerance", {{1, 50, 0, 50, 100}}, [] { SnapOnLine = 1; }, 55, 50, 3},
        {"vertical line beyond its end", {{1, 50, 0, 50, 100}}, [] { SnapOnLine = 1; }, 52, 103, 0},
        {"circle's band", {{2, 50, 50, 150, 150}}, [] { SnapOnLine = 1; }, 151, 100, 3},
        {"circle's quadrant point", {{2, 50, 50, 150, 150}}, [] { SnapEndpoint = 1; }, 148, 101, 1},
        {"circle's centre", {{2, 50, 50, 150, 150}}, [] { SnapMidpoint = 1; }, 103, 97, 2},
        {"arc inside its angles", {{5, 100, 100, 50, 0, 0, 90}}, [] { SnapOnLine = 1; }, 135, 65, 3},
        {"arc outside its angles", {{5, 100, 100, 50, 0, 0, 90}}, [] { SnapOnLine = 1; }, 65, 135, 0},
        {"arc's middle", {{5, 100, 100, 50, 0, 0, 90}}, [] { SnapMidpoint = 1; }, 136, 64, 2},
        {"arc's start", {{5, 100, 100, 50, 0, 0, 90}}, [] { SnapEndpoint = 1; }, 148, 101, 1},
        // A point's second corner counts as an end too, far from its first.
        {"point's second corner", {{6, 300, 300, 100, 100}}, [] { SnapEndpoint = 1; }, 102, 97, 1},
        {"point off both corners", {{6, 300, 300, 100, 100}}, [] { SnapEndpoint = 1; }, 200, 200, 0},
        {"ellipse's vertex", {{14, 100, 100, 50, 0.5f, 0}}, [] { SnapEndpoint = 1; }, 101, 76, 1},
        {"turned elliptical arc's start", {{13, 100, 100, 50, 1, 0, 180, 90000}}, [] { SnapEndpoint = 1; }, 100, 52, 1},
        {"tangent on a line counts for the diameter circle only",
         {{1, 0, 100, 200, 100}}, [] { SnapTangent = 1, ToolMode = tmCircleByDiameter; }, 50, 103, 3},
        {"tangent off for other tools", {{1, 0, 100, 200, 100}}, [] { SnapTangent = 1, ToolMode = tmRectangle; }, 50, 103, 0},
        {"OLE frame's left edge", {{3, 10, 10, 110, 60}}, [] { OleFramePickedForStretch = 1; }, 12, 30, 10},
        {"OLE frame not picked", {{3, 10, 10, 110, 60}}, [] { SnapOnLine = 1; }, 12, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeDrawingLists(d);
        DrawingEntities[d] = new TDList;
        // All switches go off before the case turns on its own, and the tool mode is put back as
        // well, since the tangent rows change it. Otherwise a snap kind from an earlier row could
        // answer for this one.
        SnapEndpoint = SnapMidpoint = SnapOnLine = SnapIntersection = SnapTangent = OleFramePickedForStretch = 0;
        ToolMode = tmEditCommand;
        for (const Figure& f : c.figures) add(f);
        c.switches();
        EXPECT_EQ(HoverHitKind(c.x, c.y), c.hit);
    }
}

TEST_F(Hover, HiddenLayersCountDeadRecordsDoNot) {
    SnapOnLine = 1;
    TDrawEntity* e = add({1, 0, 100, 200, 100});
    LayerVisible[d][0][0] = 0;
    GroupVisible[d][0] = 0;
    EXPECT_EQ(HoverHitKind(50, 102), 3);
    // The drawing stands at step 1, so an entity of step 2 is not live yet, and -1 marks a removed
    // one. Hiding layer and group above made no difference to the hit.
    e->Step = 2;
    EXPECT_EQ(HoverHitKind(50, 102), 0);
    e->Step = -1;
    EXPECT_EQ(HoverHitKind(50, 102), 0);
}

TEST_F(Hover, AHoveredArcKeepsItsStoredAngles) {
    SnapIntersection = SnapOnLine = 1;
    // The arc runs from 300 through 0 to 60, so its end is smaller than its start, and the pointer
    // at (150, 100) is at angle 0, inside it. The hit test has to cope with the wrap without
    // writing adjusted angles back to the entity.
    TDrawEntity* arc = add({5, 100, 100, 50, 0, 300, 60});
    EXPECT_EQ(HoverHitKind(150, 100), 3);
    EXPECT_EQ(arc->Z1, 300);
    EXPECT_EQ(arc->Z2, 60);
}

TEST_F(Hover, CursorsByHitAndBackground) {
    add({1, 100, 100, 104, 100});
    struct Row {
        uint8_t snap, endpoint, windowPending;
        TColor back;
        int cursor;
    };
    // Cursors 6 and 7 show a hit, 3 and 4 none, the first of each pair on white and the second on
    // grey. The end point is 1 pixel away in all rows, so a missing hit comes from Snap off, the
    // end switch off or a pending selection click.
    for (const Row r : {Row{1, 1, 0, clWhite, 6}, Row{1, 1, 0, 0x808080, 7}, Row{0, 1, 0, clWhite, 3},
                        Row{0, 1, 0, 0x808080, 4}, Row{1, 0, 0, clWhite, 3}, Row{1, 1, 1, clWhite, 3}}) {
        SCOPED_TRACE(testing::Message() << int(r.snap) << int(r.endpoint) << int(r.windowPending) << " " << r.back);
        Snap = r.snap;
        SnapEndpoint = r.endpoint;
        SelectionClickPending = r.windowPending;
        BackColour = r.back;
        HoverSnapCursor(101, 100);
        EXPECT_EQ(ScreenCursorNumber, r.cursor);
    }
}

TEST_F(Hover, TheOleFrameFollowsTheDraggedHandleOnly) {
    // Frame 10..110 x 20..70 in drawing units, one unit a pixel.
    OleRect = {0, 10, 20, 110, 70};
    // Indexed by handle number, with the pointer at (30, 45). Handles 1 to 4 move a corner and so
    // two sides, as 1 replaces left and top. Handles 5 to 8 move one side each: left, top, right,
    // bottom. The sides not moved keep the values of OleRect, whose first element is not part of
    // the frame.
    const std::array<std::array<float, 4>, 9> frames{{
        {0, 0, 0, 0},      // no handle: nothing drawn
        {30, 45, 110, 70}, {10, 45, 30, 70}, {10, 20, 30, 45}, {30, 20, 110, 45},
        {30, 20, 110, 70}, {10, 45, 110, 70}, {10, 20, 30, 70}, {10, 20, 110, 45},
    }};
    for (uint8_t handle = 0; handle <= 8; ++handle) {
        SCOPED_TRACE(int(handle));
        OleFrameResizing = 1;
        OleHandleHit = handle;
        PreviewOffScreen = 1;
        LastPointer = TPoint{20, 40};
        // Cleared for each handle, so that handle 0 can show that nothing was written. Even then
        // the call reports the move as handled and records the new pointer position.
        WorkSegment = {};
        EXPECT_TRUE(OleSizingFrame(*w, 30, 45));
        EXPECT_EQ(WorkSegment, frames[handle]);
        EXPECT_EQ(LastPointer, (TPoint{30, 45}));
        EXPECT_EQ(PreviewOffScreen, 0);
    }
    // Without a resize in progress the call must return false, although a handle number is still
    // set from the loop.
    OleFrameResizing = 0;
    EXPECT_FALSE(OleSizingFrame(*w, 30, 45));
}
