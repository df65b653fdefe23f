// The steel member outlines: every record of each section as the sizes give
// it, the chains closed end to start, and the frame that holds them for the
// placement: offset on the points only, the line attributes, the hand-over.
#include <array>
#include <cmath>
#include <string>
#include <vector>
#include "figures/steel_outline.h"
#include "state/figure_settings.h"
#include "state/keystate.h"
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"

namespace {

// One section with its full list of expected records, so a case pins every slot of every record
// and not just a sample.
struct Case {
    const char* name;
    int kind;
    // The order is x, y, t1, t2, r, r1, r2, as build() hands them on. What t1 and t2 measure
    // depends on the kind: for the channel t1 is the 20 of the flanges and t2 the 13 of the web,
    // while for the lipped section t1 is the 25 of the lip and t2 the 4.5 of the wall.
    SteelSizes sizes;
    // True when the records, followed in order, form one closed path. The box and the round are
    // false, since their sides and arcs are listed in groups or stand as separate circles.
    bool chain;
    std::vector<OutlineRecord> records;
};

// The sections as their tables give them, evaluated for these sizes.
const std::vector<Case>& cases() {
    // The H shows how the numbers arise: the web of 8 is centred on 200, so its faces are at 96
    // and 104, and a fillet of 13 puts the arc centre at 104 + 13 = 117 and 13 + 13 = 26. With R 0
    // the arcs stay in the list with radius 0, so the count remains 16. The box keeps its inner
    // arcs while R is at least T1, down to radius 0 when they are equal; with R below T1 it has
    // the inner sides alone, and with T1 0 no inner outline.
    static const std::vector<Case> all = {
        {"H 200 400 13 8 13", 1, {200, 400, 13, 8, 13, 0, 0}, 1, {
             {ekLine, 0, 0, 200, 0, 0, 0},
             {ekLine, 200, 0, 200, 13, 0, 0},
             {ekLine, 200, 13, 117, 13, 0, 0},
             {ekArc, 117, 26, 13, 1, 90, 180},
             {ekLine, 104, 26, 104, 374, 0, 0},
             {ekArc, 117, 374, 13, 1, 180, 270},
             {ekLine, 117, 387, 200, 387, 0, 0},
             {ekLine, 200, 387, 200, 400, 0, 0},
             {ekLine, 200, 400, 0, 400, 0, 0},
             {ekLine, 0, 400, 0, 387, 0, 0},
             {ekLine, 0, 387, 83, 387, 0, 0},
             {ekArc, 83, 374, 13, 1, 270, 0},
             {ekLine, 96, 374, 96, 26, 0, 0},
             {ekArc, 83, 26, 13, 1, 0, 90},
             {ekLine, 83, 13, 0, 13, 0, 0},
             {ekLine, 0, 13, 0, 0, 0, 0},
         }},
        {"H R 0", 1, {200, 400, 13, 8, 0, 0, 0}, 1, {
             {ekLine, 0, 0, 200, 0, 0, 0},
             {ekLine, 200, 0, 200, 13, 0, 0},
             {ekLine, 200, 13, 104, 13, 0, 0},
             {ekArc, 104, 13, 0, 1, 90, 180},
             {ekLine, 104, 13, 104, 387, 0, 0},
             {ekArc, 104, 387, 0, 1, 180, 270},
             {ekLine, 104, 387, 200, 387, 0, 0},
             {ekLine, 200, 387, 200, 400, 0, 0},
             {ekLine, 200, 400, 0, 400, 0, 0},
             {ekLine, 0, 400, 0, 387, 0, 0},
             {ekLine, 0, 387, 96, 387, 0, 0},
             {ekArc, 96, 387, 0, 1, 270, 0},
             {ekLine, 96, 387, 96, 13, 0, 0},
             {ekArc, 96, 13, 0, 1, 0, 90},
             {ekLine, 96, 13, 0, 13, 0, 0},
             {ekLine, 0, 13, 0, 0, 0, 0},
         }},
        {"T 150 75 10 7 8", 2, {150, 75, 10, 7, 8, 0, 0}, 1, {
             {ekLine, 0, 0, 150, 0, 0, 0},
             {ekLine, 150, 0, 150, 10, 0, 0},
             {ekLine, 150, 10, 86.5, 10, 0, 0},
             {ekArc, 86.5, 18, 8, 1, 90, 180},
             {ekLine, 78.5, 18, 78.5, 75, 0, 0},
             {ekLine, 78.5, 75, 71.5, 75, 0, 0},
             {ekLine, 71.5, 75, 71.5, 18, 0, 0},
             {ekArc, 63.5, 18, 8, 1, 0, 90},
             {ekLine, 63.5, 10, 0, 10, 0, 0},
             {ekLine, 0, 10, 0, 0, 0, 0},
         }},
        {"box 100 50 4 10", 3, {100, 50, 4, 0, 10, 0, 0}, 0, {
             {ekLine, 10, 0, 90, 0, 0, 0},
             {ekLine, 100, 10, 100, 40, 0, 0},
             {ekLine, 90, 50, 10, 50, 0, 0},
             {ekLine, 0, 40, 0, 10, 0, 0},
             {ekArc, 10, 10, 10, 1, 90, 180},
             {ekArc, 90, 10, 10, 1, 0, 90},
             {ekArc, 90, 40, 10, 1, 270, 0},
             {ekArc, 10, 40, 10, 1, 180, 270},
             {ekLine, 10, 4, 90, 4, 0, 0},
             {ekLine, 96, 10, 96, 40, 0, 0},
             {ekLine, 90, 46, 10, 46, 0, 0},
             {ekLine, 4, 40, 4, 10, 0, 0},
             {ekArc, 10, 10, 6, 1, 90, 180},
             {ekArc, 90, 10, 6, 1, 0, 90},
             {ekArc, 90, 40, 6, 1, 270, 0},
             {ekArc, 10, 40, 6, 1, 180, 270},
         }},
        {"box T1 0", 3, {100, 50, 0, 0, 10, 0, 0}, 0, {
             {ekLine, 10, 0, 90, 0, 0, 0},
             {ekLine, 100, 10, 100, 40, 0, 0},
             {ekLine, 90, 50, 10, 50, 0, 0},
             {ekLine, 0, 40, 0, 10, 0, 0},
             {ekArc, 10, 10, 10, 1, 90, 180},
             {ekArc, 90, 10, 10, 1, 0, 90},
             {ekArc, 90, 40, 10, 1, 270, 0},
             {ekArc, 10, 40, 10, 1, 180, 270},
         }},
        {"box T1 9 R 0", 3, {100, 50, 9, 0, 0, 0, 0}, 0, {
             {ekLine, 0, 0, 100, 0, 0, 0},
             {ekLine, 100, 0, 100, 50, 0, 0},
             {ekLine, 100, 50, 0, 50, 0, 0},
             {ekLine, 0, 50, 0, 0, 0, 0},
             {ekArc, 0, 0, 0, 1, 90, 180},
             {ekArc, 100, 0, 0, 1, 0, 90},
             {ekArc, 100, 50, 0, 1, 270, 0},
             {ekArc, 0, 50, 0, 1, 180, 270},
             {ekLine, 9, 9, 91, 9, 0, 0},
             {ekLine, 91, 9, 91, 41, 0, 0},
             {ekLine, 91, 41, 9, 41, 0, 0},
             {ekLine, 9, 41, 9, 9, 0, 0},
         }},
        {"box T1 = R = 5", 3, {100, 50, 5, 0, 5, 0, 0}, 0, {
             {ekLine, 5, 0, 95, 0, 0, 0},
             {ekLine, 100, 5, 100, 45, 0, 0},
             {ekLine, 95, 50, 5, 50, 0, 0},
             {ekLine, 0, 45, 0, 5, 0, 0},
             {ekArc, 5, 5, 5, 1, 90, 180},
             {ekArc, 95, 5, 5, 1, 0, 90},
             {ekArc, 95, 45, 5, 1, 270, 0},
             {ekArc, 5, 45, 5, 1, 180, 270},
             {ekLine, 5, 5, 95, 5, 0, 0},
             {ekLine, 95, 5, 95, 45, 0, 0},
             {ekLine, 95, 45, 5, 45, 0, 0},
             {ekLine, 5, 45, 5, 5, 0, 0},
             {ekArc, 5, 5, 0, 1, 90, 180},
             {ekArc, 95, 5, 0, 1, 0, 90},
             {ekArc, 95, 45, 0, 1, 270, 0},
             {ekArc, 5, 45, 0, 1, 180, 270},
         }},
        {"box R 5 under T1 8", 3, {100, 50, 8, 0, 5, 0, 0}, 0, {
             {ekLine, 5, 0, 95, 0, 0, 0},
             {ekLine, 100, 5, 100, 45, 0, 0},
             {ekLine, 95, 50, 5, 50, 0, 0},
             {ekLine, 0, 45, 0, 5, 0, 0},
             {ekArc, 5, 5, 5, 1, 90, 180},
             {ekArc, 95, 5, 5, 1, 0, 90},
             {ekArc, 95, 45, 5, 1, 270, 0},
             {ekArc, 5, 45, 5, 1, 180, 270},
             {ekLine, 8, 8, 92, 8, 0, 0},
             {ekLine, 92, 8, 92, 42, 0, 0},
             {ekLine, 92, 42, 8, 42, 0, 0},
             {ekLine, 8, 42, 8, 8, 0, 0},
         }},
        {"round 100 solid", 4, {100, 100, 0, 0, 0, 0, 0}, 0, {
             {ekCircle, 0, 0, 100, 100, 0, 0},
         }},
        {"round 100 T1 3.2", 4, {100, 100, 3.2, 0, 0, 0, 0}, 0, {
             {ekCircle, 0, 0, 100, 100, 0, 0},
             {ekCircle, 3.2, 3.2, 96.8, 96.8, 0, 0},
         }},
        {"channel 380x100x13x20", 5, {100, 380, 20, 13, 0, 24, 12}, 1, {
             {ekLine, 0, 0, 100, 0, 0, 0},
             {ekLine, 100, 0, 100, 8, 0, 0},
             {ekArc, 88, 8, 12, 2, 270, 0},
             {ekLine, 88, 20, 37, 20, 0, 0},
             {ekArc, 37, 44, 24, 1, 90, 180},
             {ekLine, 13, 44, 13, 336, 0, 0},
             {ekArc, 37, 336, 24, 1, 180, 270},
             {ekLine, 37, 360, 88, 360, 0, 0},
             {ekArc, 88, 372, 12, 2, 0, 90},
             {ekLine, 100, 372, 100, 380, 0, 0},
             {ekLine, 100, 380, 0, 380, 0, 0},
             {ekLine, 0, 380, 0, 0, 0, 0},
         }},
        {"angle 250x250x35", 6, {250, 250, 35, 0, 0, 24, 18}, 1, {
             {ekLine, 0, 0, 17, 0, 0, 0},
             {ekArc, 17, 18, 18, 2, 0, 90},
             {ekLine, 35, 18, 35, 191, 0, 0},
             {ekArc, 59, 191, 24, 1, 180, 270},
             {ekLine, 59, 215, 232, 215, 0, 0},
             {ekArc, 232, 233, 18, 2, 0, 90},
             {ekLine, 250, 233, 250, 250, 0, 0},
             {ekLine, 250, 250, 0, 250, 0, 0},
             {ekLine, 0, 250, 0, 0, 0, 0},
         }},
        {"lipped 250x75x25x4.5", 7, {75, 250, 25, 4.5, 9, 0, 0}, 1, {
             {ekLine, 9, 0, 66, 0, 0, 0},
             {ekArc, 66, 9, 9, 2, 0, 90},
             {ekLine, 75, 9, 75, 25, 0, 0},
             {ekLine, 75, 25, 70.5, 25, 0, 0},
             {ekLine, 70.5, 25, 70.5, 9, 0, 0},
             {ekArc, 66, 9, 4.5, 1, 0, 90},
             {ekLine, 66, 4.5, 9, 4.5, 0, 0},
             {ekArc, 9, 9, 4.5, 1, 90, 180},
             {ekLine, 4.5, 9, 4.5, 241, 0, 0},
             {ekArc, 9, 241, 4.5, 1, 180, 270},
             {ekLine, 9, 245.5, 66, 245.5, 0, 0},
             {ekArc, 66, 241, 4.5, 1, 270, 0},
             {ekLine, 70.5, 241, 70.5, 225, 0, 0},
             {ekLine, 70.5, 225, 75, 225, 0, 0},
             {ekLine, 75, 225, 75, 241, 0, 0},
             {ekArc, 66, 241, 9, 2, 270, 0},
             {ekLine, 66, 250, 9, 250, 0, 0},
             {ekArc, 9, 241, 9, 2, 180, 270},
             {ekLine, 0, 241, 0, 9, 0, 0},
             {ekArc, 9, 9, 9, 2, 90, 180},
         }},
    };
    return all;
}

class SteelOutlines : public DrawingWindowFixture {
protected:
    // Only the offsets are cleared here; a test that changes the pen has to put it back itself.
    void TearDown() override {
        FigureOffsetX = FigureOffsetY = 0;
        DrawingWindowFixture::TearDown();
    }
    // Goes the way the dialog's OK does: the sizes are written to the globals and the builder
    // reads them from there. All seven are set on each call, so no size of an earlier case leaks
    // into the next.
    void build(int kind, const SteelSizes& s) {
        SteelMemberKind = uint8_t(kind);
        SteelMemberX = s.x, SteelMemberY = s.y, SteelMemberT1 = s.t1, SteelMemberT2 = s.t2;
        SteelMemberR = s.r, SteelMemberR1 = s.r1, SteelMemberR2 = s.r2;
        BuildSteelOutline();
    }
    // Returns copies in buffer order, so a result stays valid for comparison after another build
    // has refilled PlaceBuffer.
    static std::vector<TFigureEntity> held() {
        std::vector<TFigureEntity> out;
        for (const TFigureEntity& f : RecordsOf<TFigureEntity>(PlaceBuffer)) out.push_back(f);
        return out;
    }
};

void expectRecord(const TFigureEntity& got, const OutlineRecord& want, double ox, double oy) {
    EXPECT_EQ(got.Kind, want.kind);
    // For an arc, X2 and Y2 are the radius and the mark and must not move; for a line or a circle
    // they are a second point and must. With the offset (10, -5), the arc 117, 26, 13, 1 becomes
    // 127, 21, 13, 1, while the circle 0, 0, 100, 100 becomes 10, -5, 110, 95.
    const bool arc = want.kind == ekArc;
    // The sum is made in double and narrowed once, because the held records are compared as float;
    // sizes such as 3.2 have no exact value in either type.
    EXPECT_FLOAT_EQ(got.X1, float(want.x1 + ox));
    EXPECT_FLOAT_EQ(got.Y1, float(want.y1 + oy));
    EXPECT_FLOAT_EQ(got.X2, float(arc ? want.x2 : want.x2 + ox));
    EXPECT_FLOAT_EQ(got.Y2, float(arc ? want.y2 : want.y2 + oy));
    EXPECT_FLOAT_EQ(got.Z1, float(want.z1));
    EXPECT_FLOAT_EQ(got.Z2, float(want.z2));
}

TEST_F(SteelOutlines, EachSectionHoldsItsRecordsInOrder) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        build(c.kind, c.sizes);
        const auto records = held();
        // Has to stop the test, as the loop below indexes both lists by the same k.
        ASSERT_EQ(records.size(), c.records.size());
        for (size_t k = 0; k < records.size(); ++k) {
            SCOPED_TRACE("record " + std::to_string(k + 1));
            expectRecord(records[k], c.records[k], 0, 0);
        }
        // The table mixes chains and loose sections in one run, so this also checks that the flag
        // is cleared again, as when the box follows the T.
        EXPECT_EQ(PolyVerticesJoined, c.chain ? 1 : 0);
        EXPECT_EQ(SteelSectionOutline(c.kind, c.sizes).chain, c.chain);
    }
}

// Followed in order, each arc by its mark, a chain's records meet end to
// start and the last closes on the first.
TEST_F(SteelOutlines, EveryChainClosesEndToStart) {
    // Gives the start and end point of a record in the direction the chain runs through it, as x,
    // y, x, y.
    auto ends = [](const OutlineRecord& r) {
        if (r.kind == ekLine) return std::array<double, 4>{r.x1, r.y1, r.x2, r.y2};
        // The sine is subtracted because 90 degrees lies at the smaller y: for centre (117, 26)
        // and radius 13 it gives (117, 13), where the flange line ends.
        auto at = [&](double deg) {
            const double t = deg * 3.14159265358979323846 / 180;
            return std::pair{r.x1 + r.x2 * std::cos(t), r.y1 - r.x2 * std::sin(t)};
        };
        // The angles are stored in the same sense for both marks, and the mark tells which end
        // comes first. The channel's arc at (88, 8) with radius 12, angles 270 to 0 and mark 2 is
        // entered at angle 0, (100, 8), and left at 270, (88, 20). Taken by its angles alone it
        // would appear to run backwards and the chain would seem broken.
        auto [a, b] = r.y2 == 2 ? std::pair{at(r.z2), at(r.z1)} : std::pair{at(r.z1), at(r.z2)};
        return std::array<double, 4>{a.first, a.second, b.first, b.second};
    };
    for (const Case& c : cases()) {
        if (!c.chain) continue;
        SCOPED_TRACE(c.name);
        const auto records = SteelSectionOutline(c.kind, c.sizes).records;
        // An empty list would pass the loop without a single comparison.
        ASSERT_FALSE(records.empty());
        for (size_t k = 0; k < records.size(); ++k) {
            // The first record is compared with the last, which is the closing check; testing k
            // first also keeps k - 1 from wrapping around as an unsigned value.
            const auto before = ends(records[k == 0 ? records.size() - 1 : k - 1]), now = ends(records[k]);
            // The outline is taken straight from SteelSectionOutline in double, so the tolerance
            // only has to absorb the rounding of sine and cosine, which do not give an exact 0 at
            // right angles.
            EXPECT_NEAR(now[0], before[2], 1e-9) << "record " << k + 1;
            EXPECT_NEAR(now[1], before[3], 1e-9) << "record " << k + 1;
        }
    }
}

// The offset moves the points and leaves radii, marks and angles; the
// records take the pen's colour and the line type of its style.
TEST_F(SteelOutlines, TheOffsetMovesPointsAndTheRecordsTakeThePen) {
    // Each row is a pen style, a colour and the line type expected in the records. Type is not the
    // style itself: 2 gives 3, 0 gives 1, and 5 gives 0.
    const struct {
        int32_t style;
        TColor colour;
        int32_t type;
    } pens[] = {{2, 0x0000FF, 3}, {5, 0x00FF00, 0}, {0, 0, 1}};
    FigureOffsetX = 10, FigureOffsetY = -5;
    for (const auto& pen : pens) {
        SCOPED_TRACE(pen.style);
        LineStyle = pen.style, PenColour = pen.colour, PenWidth = 2;
        for (const Case& c : cases()) {
            SCOPED_TRACE(c.name);
            build(c.kind, c.sizes);
            const auto records = held();
            ASSERT_EQ(records.size(), c.records.size());
            for (size_t k = 0; k < records.size(); ++k) {
                expectRecord(records[k], c.records[k], 10, -5);
                EXPECT_EQ(records[k].LineType, pen.type);
                EXPECT_EQ(records[k].Colour, pen.colour);
                EXPECT_EQ(records[k].Width, 2);
                // Brush style and polygon index are the same for all pens and sections, including
                // the chains, whose joining is told by PolyVerticesJoined instead.
                EXPECT_EQ(records[k].BrushStyle, 2);
                EXPECT_EQ(records[k].PolyIndex, 0);
            }
            // The box follows the section's x and y sizes and stays clear of the offset, which
            // changes position and not extent.
            EXPECT_FLOAT_EQ(NumFigureWidth, float(c.sizes.x));
            EXPECT_FLOAT_EQ(NumFigureHeight, float(c.sizes.y));
        }
    }
    // TearDown leaves the pen alone, so its values are put back here for the tests that follow.
    LineStyle = 0, PenColour = 0, PenWidth = 1;
}

// OK leaves no undo step of its own: the held records wait for the
// generation and shape the placing click books; a second OK replaces them.
TEST_F(SteelOutlines, TheOutlineIsHeldForThePlacementWithoutAStep) {
    // Both counters are read before the first build, so two builds in a row must leave them
    // unchanged.
    const int32_t step = DrawingStep[d], shape = DrawingShapeCounter[d];
    build(1, {200, 400, 13, 8, 13});
    build(2, {150, 75, 10, 7, 8});
    const auto records = held();
    // Ten is the T section alone; had the second build appended to the H, there would be 16 + 10 =
    // 26.
    ASSERT_EQ(records.size(), 10u);
    EXPECT_EQ(DrawingStep[d], step);
    EXPECT_EQ(DrawingShapeCounter[d], shape);
    for (const TFigureEntity& r : records) {
        // The records already carry the next step and shape number while the drawing's own
        // counters stand still, so they fit once the placing click raises those by one.
        EXPECT_EQ(r.Step, step + 1);
        EXPECT_EQ(r.ShapeNo, shape + 1);
    }
    // From here on the placement tool's starting state is checked: the mode, the phase, and the
    // base point and counters it begins from.
    EXPECT_EQ(ToolMode, tmPlaceFigure);
    EXPECT_EQ(InputPhase, 5);
    EXPECT_EQ(FirstPointTaken, 1);
    EXPECT_EQ(ToolStepCounter, 0);
    EXPECT_EQ(FigureBaseX, 0);
    EXPECT_EQ(FigureXLow, 0);
    EXPECT_EQ(ZukeiFromJwk, 0);
    EXPECT_EQ(EditCommand, ecNone);
    // The prompt says that a left click pastes the figure and a right click ends.
    EXPECT_EQ(statusText(), "左クリック：図形の貼付け、右クリック：終了");
}

TEST_F(SteelOutlines, WithoutADrawingNothingIsHeld) {
    build(1, {200, 400, 13, 8, 13});
    const size_t before = held().size();
    // The first build has switched to the placement mode, so another mode is set here; otherwise
    // an unwanted switch by the second build could not be seen.
    const int32_t mode = ToolMode = tmLine;
    const uint8_t slot = CurrentDrawing;
    // Zero stands for no drawing. The slot is restored right after the build and before the
    // checks, so that the fixture's teardown finds its own drawing selected again.
    CurrentDrawing = 0;
    build(3, {100, 50, 4, 0, 10});
    CurrentDrawing = slot;
    EXPECT_EQ(held().size(), before);
    EXPECT_EQ(ToolMode, mode);
}

}  // namespace
