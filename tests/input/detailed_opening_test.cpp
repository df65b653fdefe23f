// The detailed openings as the three picks draw them into a wall 150 thick
// with A 75 and W 70: golden line lists of every plan and section kind over
// the four ways a wall is picked, at zoom 1 and 3 and group scale 1 and 2;
// the pane counts of the fixed sash, the louvre's blade count, the lines of
// no length that are still made, and the section frame for a frame 25 in
// front of the wall.
#include <cmath>
#include <span>
#include <vector>
#include "input/wall_fixture.h"
#include "state/opening_settings.h"
#include "state/part_settings.h"
#include "state/workingview.h"
#include "tools/openings/opening_cut.h"

namespace {

// The order matters: colourOf uses these values as indexes into its colour array. The first three
// are the configured line colours, while Outer and Inner stand for the colours of the two wall
// lines that were cut.
enum Role : uint8_t { Thick, Medium, Thin, Outer, Inner };
constexpr bool New = true;
// A line's ends (along, across) in millimetres from the origin, its colour
// and whether it is a shape of its own.
struct GoldenLine {
    // Across is counted from the outer wall line towards the inner one, so a negative value lies
    // in front of the wall and a value above 150 lies beyond its inner face.
    double a1, c1, a2, c2;
    Role role;
    // When false, the line carries the shape number of the list's first line. When true, it takes
    // the next number after that one, in list order.
    bool ownShape = false;
};

// Span (or height) 1800, wall 150, A 75, W 70.
constexpr GoldenLine sliding[] = {
    {2, 77, 42, 77, Medium}, {42, 77, 42, 109, Medium}, {42, 109, 2, 109, Medium}, {2, 109, 2, 77, Medium},
    {880, 77, 920, 77, Medium}, {920, 77, 920, 109, Medium}, {920, 109, 880, 109, Medium},
    {880, 109, 880, 77, Medium}, {880, 111, 920, 111, Medium}, {920, 111, 920, 143, Medium},
    {920, 143, 880, 143, Medium}, {880, 143, 880, 111, Medium}, {1758, 111, 1798, 111, Medium},
    {1798, 111, 1798, 143, Medium}, {1798, 143, 1758, 143, Medium}, {1758, 143, 1758, 111, Medium},
    {42, 90, 880, 90, Medium}, {42, 96, 880, 96, Medium}, {920, 124, 1758, 124, Medium},
    {920, 130, 1758, 130, Medium},
};
// The depth from 77 to 143 is shared by three sashes with two gaps of 2, so a sash is (66 - 4) / 3
// = 20.6667 deep. The stiles are 40 wide about the thirds of the span, 580 to 620 and 1180 to
// 1220.
constexpr GoldenLine threeTracks[] = {
    {2, 77, 42, 77, Medium}, {42, 77, 42, 97.6667, Medium}, {42, 97.6667, 2, 97.6667, Medium},
    {2, 97.6667, 2, 77, Medium}, {580, 77, 620, 77, Medium}, {620, 77, 620, 97.6667, Medium},
    {620, 97.6667, 580, 97.6667, Medium}, {580, 97.6667, 580, 77, Medium}, {580, 99.6667, 620, 99.6667, Medium},
    {620, 99.6667, 620, 120.3333, Medium}, {620, 120.3333, 580, 120.3333, Medium},
    {580, 120.3333, 580, 99.6667, Medium}, {1180, 99.6667, 1220, 99.6667, Medium},
    {1220, 99.6667, 1220, 120.3333, Medium}, {1220, 120.3333, 1180, 120.3333, Medium},
    {1180, 120.3333, 1180, 99.6667, Medium}, {1180, 122.3333, 1220, 122.3333, Medium},
    {1220, 122.3333, 1220, 143, Medium}, {1220, 143, 1180, 143, Medium}, {1180, 143, 1180, 122.3333, Medium},
    {1758, 122.3333, 1798, 122.3333, Medium}, {1798, 122.3333, 1798, 143, Medium}, {1798, 143, 1758, 143, Medium},
    {1758, 143, 1758, 122.3333, Medium}, {42, 84.3333, 580, 84.3333, Medium}, {42, 90.3333, 580, 90.3333, Medium},
    {620, 107, 1180, 107, Medium}, {620, 113, 1180, 113, Medium}, {1220, 129.6667, 1758, 129.6667, Medium},
    {1220, 135.6667, 1758, 135.6667, Medium},
};
// The mullion is centred at 15 + 1770 / 2 = 900 and is 40 wide. The glazing is 6 thick about A +
// W/2 = 110 and stops 15 short of both jambs.
constexpr GoldenLine fixedTwoPanes[] = {
    {880, 77, 920, 77, Medium}, {920, 77, 920, 143, Medium}, {920, 143, 880, 143, Medium},
    {880, 143, 880, 77, Medium}, {15, 107, 880, 107, Medium}, {920, 107, 1785, 107, Medium},
    {15, 113, 880, 113, Medium}, {920, 113, 1785, 113, Medium},
};
// The lines at index 0 and 5 are the cross lines at the two jambs. fixedFrame() moves them by
// index, so they must keep their places in this list.
constexpr GoldenLine aluminiumFrame[] = {
    {0, 75, 0, 145, Thick}, {-10, 75, 15, 75, Thick}, {-10, 145, 15, 145, Thick}, {-10, 75, -10, 80, Thick},
    {-10, 145, -10, 140, Thick}, {1800, 75, 1800, 145, Thick}, {1785, 75, 1810, 75, Thick},
    {1785, 145, 1810, 145, Thick}, {1810, 75, 1810, 80, Thick}, {1810, 145, 1810, 140, Thick},
    {15, 75, 1785, 75, Thin}, {15, 145, 1785, 145, Thin}, {0, 145, 0, 160, Inner, New},
    {0, 160, -25, 160, Inner, New}, {-25, 160, -25, 150, Inner, New}, {1800, 145, 1800, 160, Inner, New},
    {1800, 160, 1825, 160, Inner, New}, {1825, 160, 1825, 150, Inner, New}, {0, 160, 1800, 160, Thin, New},
};
// The returns reach into the wall as far as A - 15 = 60. The face lies 15 in front of the wall and
// runs 15 past both jambs.
constexpr GoldenLine exteriorTrims[] = {
    {0, 0, 0, 60, Outer, New}, {0, 60, -15, 60, Outer, New}, {1800, 0, 1800, 60, Outer, New},
    {1800, 60, 1815, 60, Outer, New}, {-15, -15, 1815, -15, Thin, New}, {-15, -15, -15, 0, Thin, New},
    {1815, -15, 1815, 0, Thin, New},
};
// Here the returns go the full depth to A = 75, start 10 in front of the wall and turn 25 outward
// past the jambs. The plan kinds 2 and 3 use this list in place of the exterior one.
constexpr GoldenLine interiorTrims[] = {
    {0, -10, 0, 75, Outer, New}, {0, -10, -25, -10, Outer, New}, {-25, -10, -25, 0, Outer, New},
    {1800, -10, 1800, 75, Outer, New}, {1800, -10, 1825, -10, Outer, New}, {1825, -10, 1825, 0, Outer, New},
    {0, -10, 1800, -10, Thin, New},
};
// Two panels 35 thick lie back to back at 75 and overlap by 40 in the middle of the span, from 880
// to 920. The two jamb lines cross the whole wall.
constexpr GoldenLine twoPanels[] = {
    {0, 40, 920, 40, Medium}, {920, 40, 920, 75, Medium}, {920, 75, 0, 75, Medium}, {0, 75, 0, 40, Medium},
    {880, 75, 1800, 75, Medium}, {1800, 75, 1800, 110, Medium}, {1800, 110, 880, 110, Medium},
    {880, 110, 880, 75, Medium}, {0, 0, 0, 150, Outer, New}, {1800, 0, 1800, 150, Outer, New},
};
// Three panels of 35 make 105, which leaves (150 - 105) / 2 = 22.5 free on either side.
// Neighbouring panels overlap by 40 about 600 and 1200.
constexpr GoldenLine threePanels[] = {
    {0, 22.5, 620, 22.5, Medium}, {620, 22.5, 620, 57.5, Medium}, {620, 57.5, 0, 57.5, Medium},
    {0, 57.5, 0, 22.5, Medium}, {580, 57.5, 1220, 57.5, Medium}, {1220, 57.5, 1220, 92.5, Medium},
    {1220, 92.5, 580, 92.5, Medium}, {580, 92.5, 580, 57.5, Medium}, {1180, 92.5, 1800, 92.5, Medium},
    {1800, 92.5, 1800, 127.5, Medium}, {1800, 127.5, 1180, 127.5, Medium}, {1180, 127.5, 1180, 92.5, Medium},
    {0, 0, 0, 150, Outer, New}, {1800, 0, 1800, 150, Outer, New},
};
constexpr GoldenLine sectionSash[] = {
    {2, 112, 42, 112, Medium}, {42, 112, 42, 143, Medium}, {42, 143, 2, 143, Medium}, {2, 143, 2, 112, Medium},
    {1775, 112, 1815, 112, Medium}, {1815, 112, 1815, 143, Medium}, {1815, 143, 1775, 143, Medium},
    {1775, 143, 1775, 112, Medium}, {42, 125, 1775, 125, Medium}, {42, 131, 1775, 131, Medium},
    {0, 75, 0, 145, Thick},
};
// The first blade, which louvre() repeats. It spans 15 to 85 along the height, so at a pitch of 55
// it overlaps the next blade, which starts at 70, by 15.
constexpr GoldenLine blade[] = {
    {15, 130, 30, 130, Thick}, {15, 130, 15, 125, Thick}, {30, 130, 70, 85, Thick}, {70, 85, 85, 85, Thick},
    {85, 85, 85, 90, Thick},
};
constexpr GoldenLine louvreCross[] = {
    {15, 75, 15, 145, Thick},
};
// The last line follows the outer wall face up to where the flashing's slope crosses it. The slope
// goes from (1865, 85) to (1900, -15), so it reaches across 0 after 85/100 of its 35 along: 1865 +
// 29.75 = 1894.75.
constexpr GoldenLine sashFrame[] = {
    {-10, 75, 15, 75, Thick}, {-10, 75, -10, 80, Thick}, {-10, 145, 15, 145, Thick}, {-10, 145, -10, 140, Thick},
    {1800, 145, 1850, 145, Thick}, {1850, 145, 1850, 140, Thick}, {1815, 145, 1830, 75, Thick},
    {1830, 75, 1850, 75, Thick}, {1850, 75, 1850, 85, Thick}, {15, 75, 1830, 75, Thin}, {15, 145, 1800, 145, Thin},
    {0, 145, 0, 160, Inner, New}, {0, 160, -25, 160, Inner, New}, {-25, 160, -25, 150, Inner, New},
    {1800, 145, 1800, 160, Inner, New}, {1800, 160, 1825, 160, Inner, New}, {1825, 160, 1825, 150, Inner, New},
    {0, 0, 0, 60, Outer, New}, {0, 60, -15, 60, Outer, New}, {1850, 85, 1865, 85, Thick, New},
    {1865, 85, 1900, -15, Thick, New}, {1900, -15, 1920, -15, Thick, New}, {0, 160, 1800, 160, Thin, New},
    {0, 0, 1894.75, 0, Thin, New},
};
// The flashing sits 25 further along than in sashFrame, which moves the end of the outer wall line
// to 1890 + 29.75 = 1919.75. There are 23 lines here against 24 there, as the short return at
// (1850, 145) is absent.
constexpr GoldenLine louvreFrame[] = {
    {-10, 75, 15, 75, Thick}, {-10, 75, -10, 80, Thick}, {-10, 145, 15, 145, Thick}, {-10, 145, -10, 140, Thick},
    {1800, 145, 1850, 145, Thick}, {1850, 145, 1860, 75, Thick}, {1860, 75, 1875, 75, Thick},
    {1875, 75, 1875, 85, Thick}, {15, 75, 1860, 75, Thin}, {15, 145, 1800, 145, Thin}, {0, 145, 0, 160, Inner, New},
    {0, 160, -25, 160, Inner, New}, {-25, 160, -25, 150, Inner, New}, {1800, 145, 1800, 160, Inner, New},
    {1800, 160, 1825, 160, Inner, New}, {1825, 160, 1825, 150, Inner, New}, {0, 0, 0, 60, Outer, New},
    {0, 60, -15, 60, Outer, New}, {1875, 85, 1890, 85, Thick, New}, {1890, 85, 1925, -15, Thick, New},
    {1925, -15, 1945, -15, Thick, New}, {0, 160, 1800, 160, Thin, New}, {0, 0, 1919.75, 0, Thin, New},
};

using Lines = std::vector<GoldenLine>;
// The parts are copied in the order given, and that order is part of the expectation, because
// expectLines compares by index. The result is a copy, so a caller may alter it without touching
// the tables.
Lines join(std::initializer_list<std::span<const GoldenLine>> parts) {
    Lines out;
    for (auto p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// The fixed kinds' frame closes its profiles 15 inside the jambs.
Lines fixedFrame() {
    Lines l = join({aluminiumFrame});
    // Index 0 is the cross line at the near jamb and index 5 the one at the far jamb, which moves
    // to 1800 - 15 = 1785.
    l[0].a1 = l[0].a2 = 15;
    l[5].a1 = l[5].a2 = 1785;
    return l;
}
// 33 blades at a pitch of 55 in 1800 + 35.
Lines louvre() {
    Lines l;
    // The count is the whole part of (height + 35) / 55, here 1835 / 55 = 33.36. The last blade is
    // shifted by 32 * 55 = 1760 and so ends at 1845, past the height of 1800.
    for (int i = 0; i < 33; ++i)
        for (GoldenLine b : blade) {
            b.a1 += 55 * i, b.a2 += 55 * i;
            l.push_back(b);
        }
    // The cross line comes once, after the blades, and does not move with them.
    l.push_back(louvreCross[0]);
    return l;
}

struct Point {
    double x, y;
};
// One way of picking a wall, in stored units: its two lines, the reference
// click, the outer and the inner pick; where the plan's and the section's
// frames then lie: origin, along and across as stored directions.
struct Placement {
    // Along and across are unit vectors parallel to the axes, so a golden line is placed by
    // scaling and adding them, with no rotation.
    Point origin, along, across;
};
struct Way {
    const char* title;
    // The outer and inner picks lie 1800 apart along the wall, which gives the span of the golden
    // lists. The reference click lies on the outer line, short of the opening.
    Point outer1, outer2, inner1, inner2, reference, outerPick, innerPick;
    // The plan's frame starts at the same end of the opening whichever way the wall is picked. The
    // section's frame starts at the outer pick and runs towards the inner one, so picking from the
    // other end reverses it.
    Placement plan, section;
};
constexpr Way ways[] = {
    {"level, left to right", {0, 250}, {2400, 250}, {0, 400}, {2400, 400}, {125, 250}, {250, 250}, {2050, 400},
     {{250, 250}, {1, 0}, {0, 1}}, {{250, 250}, {1, 0}, {0, 1}}},
    {"level, right to left", {0, 250}, {2400, 250}, {0, 400}, {2400, 400}, {125, 250}, {2050, 250}, {250, 400},
     {{250, 250}, {1, 0}, {0, 1}}, {{2050, 250}, {-1, 0}, {0, 1}}},
    {"upright, inner left, downward", {500, 0}, {500, 2400}, {350, 0}, {350, 2400}, {500, 125}, {500, 250},
     {350, 2050}, {{500, 250}, {0, 1}, {-1, 0}}, {{500, 250}, {0, 1}, {-1, 0}}},
    {"upright, inner left, upward", {500, 0}, {500, 2400}, {350, 0}, {350, 2400}, {500, 125}, {500, 2050},
     {350, 250}, {{500, 250}, {0, 1}, {-1, 0}}, {{500, 2050}, {0, -1}, {-1, 0}}},
};

// These differ from each other, from the three line colours and from the pen colour set in SetUp,
// so a line that takes its colour from the wrong source fails the colour check.
constexpr TColor OuterLine = 0x00FFFF, InnerLine = 0xFF00FF;

// Tests work with this fixture in two ways. cut() draws a wall and goes through the tool's three
// clicks, and expectLines() compares the outcome with a golden list. drawn() skips the clicks and
// calls a drawing function on a frame laid by hand.
class DetailedOpening : public WallToolFixture {
public:
    void SetUp() override {
        // A fatal failure in the base set-up returns here, before w is used.
        ASSERT_NO_FATAL_FAILURE(WallToolFixture::SetUp());
        // The wall must fit the image at the largest view: its end at 2400 falls on pixel 2400 * 2
        // * 3 / 25 = 576 at scale 2 and zoom 3.
        w->image1->resize(600, 600);
        processEvents();
        ShowDetail = 1;
        // Element 0 is A and element 3 is W. Tests that need other values overwrite them after the
        // set-up.
        DoorDims[0] = 75, DoorDims[3] = 70;
        PenColour = 0x010101;
        ThickLineColour = 0x0000FF, MediumLineColour = 0x00FF00, ThinLineColour = 0xFF0000;
    }
    static TColor colourOf(Role r) {
        // The array is built anew at each call, so it follows the current values of the colour
        // settings.
        const TColor colours[] = {ThickLineColour, MediumLineColour, ThinLineColour, OuterLine, InnerLine};
        return colours[r];
    }
    // 1/25 with the view's origin at 0: a stored multiple of 25 is a whole pixel.
    void view(float zoom, float scale) {
        ScaleDenominator = 25, Zoom = zoom, ViewOriginX = ViewOriginY = 0;
        GroupScale[CurrentGroup & 15] = scale;
        StoreWorkingView(d);
    }
    // This uses the current zoom and group scale, so view() has to come first. At zoom 3 and scale
    // 2 a stored 2050 gives pixel 492.
    static int pixel(double stored) { return int(std::lround(stored * GroupScale[CurrentGroup & 15] * Zoom / 25)); }
    void storedLine(Point a, Point b, TColor colour) {
        TDrawEntity& t = entityTemplate(ekLine, BeginDrawingOperation());
        t.X1 = float(a.x), t.Y1 = float(a.y), t.X2 = float(b.x), t.Y2 = float(b.y);
        // Each wall line gets a new shape number, so the two lines of the wall are separate
        // shapes.
        t.ShapeNo = ++DrawingShapeCounter[d];
        t.LineType = 1, t.Width = 1, t.BrushStyle = 2, t.DrawState = -1, t.Colour = colour;
        AddEntityFromTemplate();
        w->ImageDraw2();
    }
    void pick(Point p) { click(pixel(p.x), pixel(p.y)); }
    // The opening cut by the three picks: what it made beyond the two pieces.
    std::vector<TDrawEntity*> cut(const Way& way) {
        storedLine(way.outer1, way.outer2, OuterLine);
        storedLine(way.inner1, way.inner2, InnerLine);
        // Counted after both wall lines are stored, so that they do not appear among the entities
        // made by the cut.
        const size_t count = entities().size();
        pick(way.reference);
        pick(way.outerPick);
        pick(way.innerPick);
        // After the third pick the tool must be back at its start, with no point held.
        EXPECT_EQ(FirstPointTaken, 0);
        auto made = madeSince(count);
        EXPECT_GE(made.size(), 2u);
        // The check above does not stop the function, so the erase is limited to what is there:
        // with fewer than two entities the result is empty instead of running past the end.
        made.erase(made.begin(), made.begin() + std::ptrdiff_t(std::min<size_t>(2, made.size())));
        return made;
    }
    void expectLines(const std::vector<TDrawEntity*>& made, const Lines& golden, const Placement& p) {
        // Must stop on a mismatch, because the code below indexes made by the golden list's
        // positions. The list must not be empty either, as made[0] is read next.
        ASSERT_EQ(made.size(), golden.size());
        // This relies on the first line of a golden list not being marked New, which holds for the
        // lists used here.
        const int32_t shape = made[0]->ShapeNo;
        int32_t ownShapes = 0;
        for (size_t i = 0; i < golden.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "line " << i + 1);
            const GoldenLine& g = golden[i];
            const TDrawEntity& e = *made[i];
            auto at = [&p](double a, double c) {
                // For example, in the section frame of the upward pick, along 1800 and across 75
                // give x = 500 - 75 = 425 and y = 2050 - 1800 = 250.
                return Point{p.origin.x + a * p.along.x + c * p.across.x, p.origin.y + a * p.along.y + c * p.across.y};
            };
            const Point s = at(g.a1, g.c1), t = at(g.a2, g.c2);
            // The tolerance covers coordinates stored as float and table values rounded to four
            // decimals. The expected values do not depend on zoom or group scale.
            EXPECT_NEAR(e.X1, s.x, 1e-3);
            EXPECT_NEAR(e.Y1, s.y, 1e-3);
            EXPECT_NEAR(e.X2, t.x, 1e-3);
            EXPECT_NEAR(e.Y2, t.y, 1e-3);
            EXPECT_EQ(e.Colour, colourOf(g.role));
            // The counter grows only on lines with a shape of their own. A sliding window with
            // exterior trims has 7 such lines in the frame and 7 in the trims, so they carry shape
            // + 1 to shape + 14.
            EXPECT_EQ(e.ShapeNo, g.ownShape ? shape + ++ownShapes : shape);
            EXPECT_EQ(e.PolyIndex, 0);
            EXPECT_EQ(e.Step, DrawingStep[d]);
        }
    }
    // Lines drawn straight into a frame laid along x from (100, 100) pixels.
    std::vector<TDrawEntity*> drawn(long double span, long double depth, auto draw) {
        const OpeningFrame f{{100, 100}, 0, OpeningPixels(span), OpeningPixels(depth), 1, 1};
        // Kept so that tests can subtract it and compare plain distances from the frame's corner.
        // The next call of drawn() overwrites it.
        origin = f.Stored(0, 0);
        // No pick fills these work values here, so they are set from DoorDims on each call. A test
        // must therefore change DoorDims before it calls drawn().
        OpeningWork = {float(DoorDims[0]), float(DoorDims[3]), 2, 40};
        const size_t count = entities().size();
        draw(f);
        return madeSince(count);
    }
    ScreenPoint origin;
};

}  // namespace

TEST_F(DetailedOpening, EveryKindLiesInPlaceForEveryWayOfPickingAtEveryZoomAndScale) {
    // The lists are joined in the order the parts are drawn: sash, frame, trims. Kinds 0 and 2
    // differ only in their trims, as do 1 and 3, and the panel kinds 5 and 6 have no frame.
    const struct {
        bool section;
        uint8_t kind;
        Lines lines;
    } kinds[] = {
        {false, 0, join({sliding, aluminiumFrame, exteriorTrims})},
        {false, 2, join({sliding, aluminiumFrame, interiorTrims})},
        {false, 1, join({fixedTwoPanes, fixedFrame(), exteriorTrims})},
        {false, 3, join({fixedTwoPanes, fixedFrame(), interiorTrims})},
        {false, 4, join({threeTracks, aluminiumFrame, exteriorTrims})},
        {false, 5, join({twoPanels})},
        {false, 6, join({threePanels})},
        {true, 0, join({sectionSash, sashFrame})},
        {true, 1, join({louvre(), louvreFrame})},
    };
    // The fixed kinds are compared with fixedTwoPanes, so the setting must be two panes.
    FixDivisions = 2;
    // Two zooms, two scales, four ways and nine kinds make 144 cuts.
    for (const float zoom : {1.0f, 3.0f})
        for (const float scale : {1.0f, 2.0f})
            for (const Way& way : ways)
                for (const auto& k : kinds) {
                    SCOPED_TRACE(testing::Message() << way.title << (k.section ? ", section kind " : ", plan kind ")
                                                    << int(k.kind) << ", zoom " << zoom << ", scale " << scale);
                    // Each case gets a drawing of its own, so the wall and opening of the case
                    // before cannot be picked or counted.
                    freshDrawing(k.section ? tmSectionOpening : tmPlanOpening);
                    view(zoom, scale);
                    (k.section ? SectionOpeningType : OpeningType) = k.kind;
                    expectLines(cut(way), k.lines, k.section ? way.section : way.plan);
                }
}

TEST_F(DetailedOpening, FixedSashDividesTheGlazingIntoEqualPanes) {
    const struct {
        uint8_t panes;
        size_t lines;
    } rows[] = {{0, 0}, {1, 2}, {2, 8}, {3, 14}, {255, 1526}};
    for (const auto& r : rows) {
        SCOPED_TRACE(int(r.panes));
        const auto made = drawn(1800, 150, [&](const OpeningFrame& f) { DrawDetailedFixedSash(*w, f, r.panes); });
        ASSERT_EQ(made.size(), r.lines);
        if (r.panes != 3) continue;
        // Mullion i's face towards the outer wall from its centre less 20, at A + 2.
        for (int i = 1; i < 3; ++i) {
            // Mullion 1 starts at index 0 and mullion 2 at index 6, since four mullion lines and
            // two glazing lines come before the second.
            const TDrawEntity& face = *made[size_t(6 * (i - 1))];
            // The panes divide 1800 - 2 * 15 = 1770, so the mullion centres are 605 and 1195 and
            // the faces start at 585 and 1175.
            EXPECT_NEAR(face.X1 - origin.x, i * 1770.0 / 3 + 15 - 20, 1e-3);
            EXPECT_NEAR(face.Y1 - origin.y, 77, 1e-3);
            // The mullion's side ends at A + W - 2 = 143.
            EXPECT_NEAR(made[size_t(6 * (i - 1) + 1)]->Y2 - origin.y, 143, 1e-3);
        }
        // The last pane's glazing, 6 thick about A + W/2, ends 15 short of the far jamb.
        EXPECT_NEAR(made[11]->Y1 - origin.y, 107, 1e-3);
        EXPECT_NEAR(made[13]->Y1 - origin.y, 113, 1e-3);
        EXPECT_NEAR(made[13]->X2 - origin.x, 1785, 1e-3);
    }
}

TEST_F(DetailedOpening, LinesOfNoLengthAreStillMadeAndTrimsIgnoreTheWall) {
    // W 0: the sliding frame's cross lines at the jambs have no length.
    DoorDims[3] = 0;
    auto made = drawn(1800, 150, [&](const OpeningFrame& f) { DrawDetailedAluminiumFrame(*w, f, 0); });
    ASSERT_EQ(made.size(), 19u);
    // These are the jamb cross lines, at the same places as in aluminiumFrame. Both ends must be
    // exactly equal, so no tolerance is used.
    for (const size_t i : {0u, 5u}) {
        EXPECT_EQ(made[i]->X1, made[i]->X2);
        EXPECT_EQ(made[i]->Y1, made[i]->Y2);
    }
    // A 15: the exterior returns into the wall have no length; the wall's depth changes nothing.
    DoorDims[0] = 15;
    std::vector<std::vector<float>> trims;
    for (const long double depth : {150.0L, 400.0L}) {
        made = drawn(1800, depth, [&](const OpeningFrame& f) { DrawDetailedTrims(*w, f, 1); });
        ASSERT_EQ(made.size(), 7u);
        EXPECT_EQ(made[0]->Y1, made[0]->Y2);
        EXPECT_EQ(made[2]->Y1, made[2]->Y2);
        trims.emplace_back();
        // The coordinates of one depth are flattened into one row. Both frames start at the same
        // pixel, so the rows can be compared directly, without subtracting the origin.
        for (const TDrawEntity* e : made) trims.back().insert(trims.back().end(), {e->X1, e->Y1, e->X2, e->Y2});
    }
    EXPECT_EQ(trims[0], trims[1]);
}

TEST_F(DetailedOpening, LouvreBladesFillTheHeightAndItsCrossLineAlwaysStands) {
    const struct {
        long double height;
        size_t blades;
    } rows[] = {{19, 0}, {20, 1}, {74, 1}, {75, 2}, {1000, 18}};
    for (const auto& r : rows) {
        SCOPED_TRACE(double(r.height));
        const auto made =
            drawn(r.height, 150, [&](const OpeningFrame& f) { DrawDetailedSectionSash(*w, f, 1); });
        // Five lines to a blade and the cross line, so at a height of 19 the cross line alone
        // remains.
        ASSERT_EQ(made.size(), 5 * r.blades + 1);
        // The last line of the eighteenth blade ends at 17 * 55 + 85 = 1020, which is 20 past the
        // height.
        if (r.blades == 18) EXPECT_NEAR(made[5 * 17 + 4]->X2 - origin.x, 1020, 1e-3);
    }
}

TEST_F(DetailedOpening, SectionFrameTwentyFiveBeforeTheWallLeavesOutOnlyTheOuterWallLine) {
    // A -25 in either depth sign: the flashing's slope runs along the outer wall line.
    for (const float sign : {1.0f, -1.0f}) {
        SCOPED_TRACE(sign);
        // The slope runs from A + 10 to -15 across. With A at -25 both are -15, so it never meets
        // the outer wall face and there is no crossing point to end that line at.
        DoorDims[0] = -25;
        const OpeningFrame f{{100, 100}, 0, OpeningPixels(1800), sign * OpeningPixels(150), 1, sign};
        // A and W take the sign of the depth as well, which mirrors the whole frame about the
        // outer wall line.
        OpeningWork = {sign * -25, sign * 70, 2, 40};
        const size_t count = entities().size();
        DrawDetailedSectionFrame(*w, f, 0);
        const auto made = madeSince(count);
        // One less than the 24 lines of sashFrame.
        ASSERT_EQ(made.size(), 23u);
        for (const TDrawEntity* e : made)
            EXPECT_TRUE(std::isfinite(e->X1) && std::isfinite(e->Y1) && std::isfinite(e->X2) && std::isfinite(e->Y2));
        // The trim's face over the height is the last line made.
        EXPECT_NEAR(made.back()->Y1 - f.Stored(0, 0).y, sign * 160, 1e-3);
    }
}

TEST_F(DetailedOpening, EachDetailedKindIsOneUndoStep) {
    const struct {
        int32_t mode;
        uint8_t kind;
    } rows[] = {{tmPlanOpening, 0}, {tmPlanOpening, 1}, {tmPlanOpening, 2}, {tmPlanOpening, 3}, {tmPlanOpening, 4},
                {tmPlanOpening, 5}, {tmPlanOpening, 6}, {tmSectionOpening, 0}, {tmSectionOpening, 1}};
    FixDivisions = 3;
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.mode << " kind " << int(r.kind));
        freshDrawing(r.mode);
        (r.mode == tmSectionOpening ? SectionOpeningType : OpeningType) = r.kind;
        auto [outer, inner] = wall();
        const size_t count = entities().size();
        threePicks(120, 100, 160, 110);
        const auto made = madeSince(count);
        // Unlike in cut(), the two wall pieces are still included here, so even the shortest kind,
        // the two panels with 10 lines, gives 12.
        ASSERT_GT(made.size(), 10u);
        // The wall pieces and the opening's lines are checked together, since one undo has to take
        // back the whole cut.
        expectUndoAndRedo(made, {outer, inner}, {50, 100, 120, 100});
    }
}
