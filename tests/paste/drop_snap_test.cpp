// The drop point of a transfer and the points it snaps onto, with a view of
// one pixel per drawing unit, snap radius 10 and the pointer at (100, 100).
#include <functional>
#include <optional>
#include "paste/drop_snap.h"
#include "state/input_settings.h"
#include "state/palette_settings.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"

namespace {

// Checks which point SnapDropPoint() picks near a pointer, and that it hands back the pointer
// itself when nothing qualifies. Each case builds a drawing from the shared EntityTemplate and
// compares the returned flag and point with the expected hit. The cases fix the rules one by one:
// a strict box, a distance limit, ties, blocking points and the paper corners.
class DropSnap : public DrawingWindowFixture {
protected:
    void SetUp() override {
        DrawingWindowFixture::SetUp();
        setPlainView(400, 300);
        PaperWidth = PaperHeight = 10000;
        Snappixel = 10;
        SnapEndpoint = 1;
    }
};

// Starts from a blank template, so nothing set for an earlier entity leaks into this one.
void add(uint8_t kind, float x1, float y1, float x2 = 0, float y2 = 0, float z1 = 0, float z2 = 0, int32_t step = 1) {
    TDrawEntity& t = EntityTemplate;
    t = TDrawEntity{};
    t.Kind = kind, t.Step = step, t.LineType = 1;
    t.X1 = x1, t.Y1 = y1, t.X2 = x2, t.Y2 = y2, t.Z1 = z1, t.Z2 = z2;
    AddEntityFromTemplate();
}
// Only the first point matters; the other end at (5000, 5000) is far outside the snap radius.
void end(float x, float y) { add(ekLine, x, y, 5000, 5000); }

TEST_F(DropSnap, TheEdgeCases) {
    using Hit = std::optional<std::pair<float, float>>;
    struct Case {
        const char* what;
        std::function<void()> build;
        float x, y;
        Hit hit;
    };
    // The box test is strict but the distance test is not: dx = 10 fails, while 6 and 8 give
    // exactly 10 and pass. In the last case the arc's start at (90, 100) is 10 away, so it is
    // outside the box and does not block the end.
    const Case cases[] = {
        {"10 to the right: outside the strict box", [] { end(110, 100); }, 100, 100, {}},
        {"6 right, 8 down: distance 10 snaps", [] { end(106, 108); }, 100, 100, {{106, 108}}},
        {"8 right, 8 down: distance 11.3 does not", [] { end(108, 108); }, 100, 100, {}},
        {"an arc's start in the box but farther blocks its end",
         [] {
             end(101, 100);
             // The start (105, 105.5) is 7.4 away and the end (100, 100.5) only 0.5. Being in the
             // box, the start stops the arc's end from being tried, so the line at distance 1
             // wins.
             add(ekArc, 100, 105.5f, 5, 0, 0, 90);
         },
         100, 100, {{101, 100}}},
        {"an ellipse's first point blocks the rest",
         [] {
             end(101, 100);
             add(ekEllipse, 100, 94, 6, 1, 0);   // E(0) at (106, 94) stops it before E(270) at (100, 100)
         },
         100, 100, {{101, 100}}},
        {"a tie goes to the later point", [] { end(103, 100), end(97, 100); }, 100, 100, {{97, 100}}},
        {"a paper corner wins a tie", [] { end(10, 0); }, 5, 5, {{0, 0}}},
        {"an empty drawing: corners only", [] {}, 3, 4, {{0, 0}}},
        {"an empty drawing away from the corners", [] {}, 100, 100, {}},
        {"sectors, texts, dimensions and fills offer nothing",
         [] {
             add(ekSector, 100, 105, 5, 0, 270, 300);
             add(ekText, 101, 100);
             add(ekDimension, 101, 100, 101, 100);
             add(ekFilledEdge, 101, 100, 101, 100);
         },
         100, 100, {}},
        {"undone and deleted",
         [] {
             // An undone entity (step 7) still offers its points. The deleted one (step -1) is
             // nearer but is passed over.
             add(ekLine, 102, 100, 5000, 5000, 0, 0, 7);
             add(ekLine, 101, 100, 5000, 5000, 0, 0, -1);
         },
         100, 100, {{102, 100}}},
        {"a circle's quadrant points", [] { add(ekCircle, 90, 96, 110, 116); }, 100, 100, {{100, 96}}},
        {"an elliptical arc's end", [] { add(ekEllipticalArc, 95, 100, 5, 1, 180, 0); }, 100, 100, {{100, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreeDrawingLists(d);
        DrawingEntities[d] = new TDList;
        CurrentDrawing = d;
        c.build();
        // Start values no case expects, so a miss must really write the pointer position into
        // both.
        float px = -1, py = -1;
        const bool hit = SnapDropPoint(d, c.x, c.y, px, py);
        // ASSERT rather than EXPECT, because c.hit is dereferenced below and must hold a value
        // when hit is true.
        ASSERT_EQ(hit, c.hit.has_value());
        if (hit) {
            EXPECT_NEAR(px, c.hit->first, 1e-3);
            EXPECT_NEAR(py, c.hit->second, 1e-3);
        } else {
            EXPECT_EQ(px, c.x);
            EXPECT_EQ(py, c.y);
        }
    }
}

// Hidden layers count, and snapping off gives the pointer whatever lies near.
TEST_F(DropSnap, HiddenLayersCountAndSnappingOffGivesThePointer) {
    TDrawEntity& t = EntityTemplate;
    t = TDrawEntity{};
    t.Kind = ekLine, t.Step = 1, t.Layer = 4, t.X1 = 104, t.Y1 = 100, t.X2 = 5000, t.Y2 = 5000;
    AddEntityFromTemplate();
    // The layer is hidden, yet the line's end 4 units away is still expected to be found.
    LayerVisible[d][0][4] = 0;
    float px, py;
    EXPECT_TRUE(SnapDropPoint(d, 100, 100, px, py));
    EXPECT_EQ(px, 104);
    // The same point is still in reach, so the miss that follows comes from the setting alone.
    SnapEndpoint = 0;
    EXPECT_FALSE(SnapDropPoint(d, 100, 100, px, py));
    EXPECT_EQ(px, 100);
}

}  // namespace
