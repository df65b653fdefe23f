// The numeric rectangle's outline: the records of each corner kind with and
// without the inner outline, the insets of the inner one, and the figure
// held with the offset on its points.
#include <string>
#include <utility>
#include <vector>
#include "figures/numeric_rectangle.h"
#include "state/figure_settings.h"
#include "state/keystate.h"
#include "state/part_settings.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"

namespace {

using Rec = OutlineRecord;
// Both angle slots are zero for a line, so expectRecord also checks that the outline leaves them
// unused.
Rec L(double x1, double y1, double x2, double y2) { return {ekLine, x1, y1, x2, y2, 0, 0}; }
// An arc reuses the line's slots: centre in x1 and y1, radius in x2, the mark 1 in y2, and its
// angles in degrees in z1 and z2. Around (90, 10) with radius 10, the angles 0 to 90 run from
// (100, 10) to (90, 0), so 90 degrees points towards smaller y.
Rec A(double cx, double cy, double r, double from, double to) { return {ekArc, cx, cy, r, 1, from, to}; }

struct Case {
    const char* name;
    RectangleSizes sizes;   // w, h, inset, cx, cy, kind
    size_t count;
    // This is a sample, not the full list; places left out are covered by the count alone.
    std::vector<std::pair<size_t, Rec>> records;   // 1-based place, record
};

// Outer sides come first, then outer corners, inner sides and inner corners. An inner chamfer
// keeps its slope: 20 by 10 with inset 4 runs from (79, 4) to (96, 12.5), which is 17 by 8.5. An
// inner notch keeps its size, so 10 by 5 with inset 2 turns at 12 and 7. An inner arc keeps its
// centre and loses the inset from its radius, 10 - 2 = 8. Inner arcs start at the corner nearest
// the origin, outer ones at the corner of largest x and smallest y.
const Case cases[] = {
    {"plain", {100, 50, 0, 0, 0, 3}, 4,
     {{1, L(0, 0, 100, 0)}, {2, L(100, 0, 100, 50)}, {3, L(100, 50, 0, 50)}, {4, L(0, 50, 0, 0)}}},
    {"empty width", {0, 50, 0, 0, 0, 3}, 4, {{1, L(0, 0, 0, 0)}, {2, L(0, 0, 0, 50)}, {3, L(0, 50, 0, 50)}}},
    {"chamfer along x only: four gaps", {100, 50, 0, 10, 0, 0}, 4,
     {{1, L(10, 0, 90, 0)}, {2, L(100, 0, 100, 50)}, {3, L(90, 50, 10, 50)}, {4, L(0, 50, 0, 0)}}},
    {"chamfer, inset, no y size", {100, 100, 2, 10, 0, 0}, 12,
     {{5, L(2, 2, 98, 2)}, {8, L(2, 98, 2, 2)}, {9, L(98, 2, 98, 2)}, {10, L(98, 98, 98, 98)},
      {11, L(2, 98, 2, 98)}, {12, L(2, 2, 2, 2)}}},
    {"chamfer sizes equal to the inset", {100, 100, 5, 5, 5, 0}, 16,
     {{9, L(5, 5, 95, 5)}, {13, L(95, 5, 95, 5)}, {16, L(5, 5, 5, 5)}}},
    {"chamfer 10 inset 2", {100, 100, 2, 10, 10, 0}, 16,
     {{1, L(10, 0, 90, 0)}, {2, L(100, 10, 100, 90)}, {3, L(90, 100, 10, 100)}, {4, L(0, 90, 0, 10)},
      {5, L(90, 0, 100, 10)}, {6, L(100, 90, 90, 100)}, {7, L(10, 100, 0, 90)}, {8, L(0, 10, 10, 0)},
      {9, L(11, 2, 89, 2)}, {10, L(98, 11, 98, 89)}, {11, L(89, 98, 11, 98)}, {12, L(2, 89, 2, 11)},
      {13, L(89, 2, 98, 11)}, {14, L(98, 89, 89, 98)}, {15, L(11, 98, 2, 89)}, {16, L(2, 11, 11, 2)}}},
    {"chamfer 20 by 10 inset 4", {100, 60, 4, 20, 10, 0}, 16,
     {{9, L(21, 4, 79, 4)}, {10, L(96, 12.5, 96, 47.5)}, {13, L(79, 4, 96, 12.5)}}},
    {"chamfer 10 by 20 inset 4", {100, 60, 4, 10, 20, 0}, 16, {{9, L(12.5, 4, 87.5, 4)}, {10, L(96, 21, 96, 39)}}},
    {"notch", {100, 100, 0, 10, 5, 1}, 12,
     {{1, L(10, 0, 90, 0)}, {5, L(90, 0, 90, 5)}, {6, L(90, 5, 100, 5)}, {7, L(100, 95, 90, 95)},
      {8, L(90, 95, 90, 100)}, {9, L(10, 100, 10, 95)}, {10, L(10, 95, 0, 95)}, {11, L(0, 5, 10, 5)},
      {12, L(10, 5, 10, 0)}}},
    {"notch with inset", {100, 100, 2, 10, 5, 1}, 24,
     {{13, L(12, 2, 88, 2)}, {14, L(98, 7, 98, 93)}, {17, L(88, 2, 88, 7)}, {18, L(88, 7, 98, 7)},
      {24, L(12, 7, 12, 2)}}},
    {"notch inset without corners", {100, 50, 2, 0, 0, 1}, 16,
     {{5, L(2, 2, 98, 2)}, {9, L(98, 2, 98, 2)}, {10, L(98, 2, 98, 2)}, {16, L(2, 2, 2, 2)}}},
    {"round", {100, 80, 0, 10, 10, 2}, 8,
     {{1, L(10, 0, 90, 0)}, {5, A(90, 10, 10, 0, 90)}, {6, A(90, 70, 10, 270, 0)}, {7, A(10, 70, 10, 180, 270)},
      {8, A(10, 10, 10, 90, 180)}}},
    {"round within the inset", {100, 100, 5, 2, 2, 2}, 12,
     {{5, A(98, 2, 2, 0, 90)}, {9, L(5, 5, 95, 5)}, {12, L(5, 95, 5, 5)}}},
    {"round beyond the inset", {100, 80, 2, 10, 10, 2}, 16,
     {{9, L(10, 2, 90, 2)}, {10, L(98, 10, 98, 70)}, {13, A(10, 10, 8, 90, 180)}, {14, A(90, 10, 8, 0, 90)},
      {15, A(90, 70, 8, -90, 0)}, {16, A(10, 70, 8, 180, 270)}}},
    {"inset alone", {100, 50, 3, 0, 0, 3}, 8, {{5, L(3, 3, 97, 3)}, {6, L(97, 3, 97, 47)}, {8, L(3, 47, 3, 3)}}},
};

// Angles are compared as numbers, not as directions: an arc written from -90 does not match one
// written from 270, and the table uses both forms.
void expectRecord(const Rec& got, const Rec& want) {
    EXPECT_EQ(got.kind, want.kind);
    // The first element names std::pair so that the list's type can be deduced; the bare braces
    // after it convert to that type.
    for (auto [g, w] : {std::pair{got.x1, want.x1}, {got.y1, want.y1}, {got.x2, want.x2}, {got.y2, want.y2},
                        {got.z1, want.z1}, {got.z2, want.z2}})
        EXPECT_NEAR(g, w, 1e-4);
}

TEST(RectangleOutline, EachKindGivesItsRecordsInOrder) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto records = RectangleOutline(c.sizes);
        // Stops the whole test on a wrong count, since the places below index straight into the
        // records.
        ASSERT_EQ(records.size(), c.count);
        for (const auto& [at, want] : c.records) {
            SCOPED_TRACE("record " + std::to_string(at));
            expectRecord(records[at - 1], want);
        }
    }
}

// The counts per kind, with and without corners and inset.
TEST(RectangleOutline, TheCountsOfEachKind) {
    // Four outer sides are the base. A corner size adds 4 records for kinds 0 and 2 and 8 for kind
    // 1. An inset adds four inner sides, and kinds 0 and 1 then add inner corners even at size
    // zero: 4 + 4 + 8 = 16 for kind 1. Kind 2 adds inner arcs when the radius exceeds the inset,
    // so inset 20 with radius 10 stops at 12.
    const struct {
        uint8_t kind;
        float inset, corner;
        size_t count;
    } rows[] = {{0, 0, 0, 4}, {0, 0, 10, 8}, {0, 2, 0, 12}, {0, 2, 10, 16}, {1, 0, 0, 4},  {1, 0, 10, 12},
                {1, 2, 0, 16}, {1, 2, 10, 24}, {2, 0, 0, 4}, {2, 0, 10, 8}, {2, 2, 0, 8},   {2, 2, 10, 16},
                {2, 20, 10, 12}, {3, 0, 0, 4}, {3, 2, 0, 8}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.kind) + " " + std::to_string(r.inset) + " " + std::to_string(r.corner));
        EXPECT_EQ(RectangleOutline({100, 100, r.inset, r.corner, r.corner, r.kind}).size(), r.count);
    }
}

class RectangleFigure : public DrawingWindowFixture {
protected:
    void TearDown() override {
        // These are globals that outlive the test; an offset left here would shift the figures of
        // later tests.
        FigureOffsetX = FigureOffsetY = 0;
        LineStyle = 0;
        DrawingWindowFixture::TearDown();
    }
};

// The builder holds the dialog's rectangle through the figure frame: the
// offset on every point, the box for the Shift key, no step of its own.
TEST_F(RectangleFigure, TheBuilderHoldsTheOutlineWithItsOffset) {
    // The builder takes no arguments, so the dialog's values are set through its globals. With a
    // radius of 10 over an inset of 2 all four groups appear: 4 sides and 4 arcs, outer and inner,
    // 16 records.
    SikakuNWidth = 100, SikakuNHeight = 80, SikakuNDoubleOffset = 2, SikakuNChamferX = SikakuNChamferY = 10;
    SikakuNChamferKind = 2;
    FigureOffsetX = 5, FigureOffsetY = -7;
    LineStyle = 5;
    const int32_t step = DrawingStep[d];
    SikakuNBuildFigure();
    std::vector<TFigureEntity> held;
    for (const TFigureEntity& f : RecordsOf<TFigureEntity>(PlaceBuffer)) held.push_back(f);
    ASSERT_EQ(held.size(), 16u);
    // The first side starts at (10, 0), and the offset (5, -7) takes it to (15, -7).
    EXPECT_FLOAT_EQ(held[0].X1, 15);
    EXPECT_FLOAT_EQ(held[0].Y1, -7);
    // Record 13 is the first inner arc, centred on (10, 10): the offset gives (15, 3), while X2
    // holds the radius 10 - 2.
    EXPECT_FLOAT_EQ(held[12].X1, 15);
    EXPECT_FLOAT_EQ(held[12].Y1, 3);
    EXPECT_FLOAT_EQ(held[12].X2, 8) << "a radius takes no offset";
    for (const TFigureEntity& f : held) EXPECT_EQ(f.LineType, 0);
    EXPECT_EQ(ToolMode, tmPlaceFigure);
    // The box is the outer size as entered, without offset or inset.
    EXPECT_FLOAT_EQ(NumFigureWidth, 100);
    EXPECT_FLOAT_EQ(NumFigureHeight, 80);
    EXPECT_EQ(DrawingStep[d], step);
    // TearDown does not cover the kind and the corner sizes, so they go back to a plain rectangle
    // here.
    SikakuNChamferKind = 3, SikakuNChamferX = SikakuNChamferY = 0;
}

}  // namespace
