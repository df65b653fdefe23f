// Where the print run puts a drawing's points on the page, with which pen,
// and how it lays dashes along a line: the calls it records.
#include <cmath>
#include "exchange/print_support_test.h"
#include "output/print/print_lines.h"
#include "output/print/print_mapping.h"
#include "output/print/print_pens.h"

namespace {

// Adds nothing to PrintTest; the tests below share its drawing slot d, its print input in, and
// entity() and page(), which draw into the slot and return the recorded calls.
class PrintMapping : public PrintTest {};

TEST_F(PrintMapping, PlanAndTurnedPointsLandInPrinterUnits) {
    struct Case {
        const char* what;
        float scale, originX, originY;
        bool turned;
        uint8_t group;
        float x1, y1, x2, y2;
        Calls expected;
    };
    // At scale 1 the stored numbers come out divided by 10, after the origin is taken off: (3000 -
    // 2000) / 10 = 100. The ties 2.5, 3.5 and 4.5 round to 2, 4 and 4. In the turned case stored x
    // 1000 becomes 4200 - 100 = 4100 down the page, and stored y 2000 becomes 200 across.
    const Case cases[] = {
        {"1/100 at full size", 1, 0, 0, false, 0, 0, 0, 10000, 5000, {"MoveTo 0 0", "LineTo 1000 500"}},
        {"the origin is the corner", 1, 2000, 1000, false, 0, 2000, 1000, 3000, 1000, {"MoveTo 0 0", "LineTo 100 0"}},
        {"group scale 2 prints twice as far", 1, 0, 0, false, 1, 5000, 0, 5000, 2500,
         {"MoveTo 1000 0", "LineTo 1000 500"}},
        {"halves go to even", 1, 0, 0, false, 0, 25, 35, 45, 35, {"MoveTo 2 4", "LineTo 4 4"}},
        {"half scale", 0.5f, 0, 0, false, 0, 0, 0, 10000, 0, {"MoveTo 0 0", "LineTo 500 0"}},
        // Turned: stored y runs right, stored x up from the paper width.
        {"turned", 1, 0, 0, true, 0, 1000, 2000, 3000, 2000, {"MoveTo 200 4100", "LineTo 200 3900"}},
    };
    DrawingGroupScales[d][1] = 2;
    for (const Case& c : cases) {
        ResetDrawingSlotsAtStart();
        d = newDrawing();
        // Set again for each case, because d now names the slot newDrawing() has just returned.
        DrawingGroupScales[d][1] = 2;
        entity(ekLine, c.x1, c.y1, c.x2, c.y2).Group = c.group;
        in = PrintInputOf(d);
        // PrintInputOf replaces the whole of in, so the case's own settings have to follow it.
        in.PrintScale = c.scale;
        in.PrintOriginX = c.originX, in.PrintOriginY = c.originY;
        in.Rotate90 = c.turned;
        EXPECT_EQ(page(), c.expected) << c.what;
    }
}

// A view from straight above (elevation 90 degrees) at rotation 0: the
// parallel projection keeps x and lays every ground point on the paper's
// lower edge, lifted by its height; the perspective divides x by the depth.
TEST_F(PrintMapping, LinesOfA3DViewAreProjectedWithTheirHeights) {
    struct Case {
        const char* what;
        bool parallel;
        float elevation, factor, z;
        Calls expected;
    };
    // The elevation counts fifths of a degree, so 450 is 90 degrees. A negative z lifts a point:
    // -1000 moves y from 2970 to 2870. In perspective x is scaled by factor / (factor + distance
    // from the lower edge): 1000 * 10000 / 20000 = 500 and 2000 * 10000 / 15000 = 1333. With
    // factor -10000 the first point's divisor is 0, and the whole line is dropped.
    const Case cases[] = {
        {"elevation 0 prints the plan", true, 0, 10000, 0, {"MoveTo 1000 1970", "LineTo 2000 2470"}},
        {"parallel", true, 450, 10000, 0, {"MoveTo 1000 2970", "LineTo 2000 2970"}},
        {"parallel, raised", true, 450, 10000, -1000, {"MoveTo 1000 2870", "LineTo 2000 2870"}},
        {"perspective", false, 450, 10000, 0, {"MoveTo 500 2970", "LineTo 1333 2970"}},
        {"perspective, eye plane: left out", false, 450, -10000, 0, {}},
    };
    for (const Case& c : cases) {
        ResetDrawingSlotsAtStart();
        d = newDrawing();
        // 10 m and 5 m above the paper's lower edge (29700 at 1/100 on A3).
        entity(ekLine, 10000, 19700, 20000, 24700, c.z, c.z);
        in = PrintInputOf(d);
        in.Is3DView = true;
        in.Rotate90 = true;   // a 3D view is never turned
        in.ViewDistanceInfinite = c.parallel;
        in.View3DElevation = c.elevation;
        in.View3DFactor = c.factor;
        EXPECT_EQ(page(), c.expected) << c.what;
    }
}

// A circle of a 3D view: 24 projected points, padded to 360 with the last.
TEST_F(PrintMapping, ACircleOfA3DViewIsAPolygonOf360Points) {
    // The box gives centre (10000, 19700) and radius 1000, hence x 11000 at angle 0.
    entity(ekCircle, 9000, 18700, 11000, 20700);
    in.Is3DView = true;
    in.ViewDistanceInfinite = true;
    in.View3DElevation = 225;   // 45 degrees
    page();
    ASSERT_EQ(recorded.Records().size(), 1u);
    const TMetaArgs& a = recorded.Records().front().Args;
    // 360 points, each an x followed by a y, so point i sits at 2 * i and 2 * i + 1.
    ASSERT_EQ(a.size(), 720u);
    // Point 0 at angle 0: x 11000; y H - cos 45 * (H - 19700) = 22628.9.
    EXPECT_EQ(a[0], 1100);
    EXPECT_EQ(a[1], 2263);
    // Entries 46 and 47 are point 23, the last one projected.
    for (size_t i = 24; i < 360; ++i) {
        EXPECT_EQ(a[2 * i], a[46]);
        EXPECT_EQ(a[2 * i + 1], a[47]);
    }
    // Point 23 differs from point 0, so the padding repeats the last point and not the start.
    EXPECT_NE(a[46], a[0]);
}

class PrintPens : public PrintTest {
protected:
    // Runs the set-up of one entity on a fresh canvas and scratch, so nothing carries over from
    // the entity before. The route is kept in the member; the returned canvas lives only until the
    // next call.
    TCanvas& setUp(const TDrawEntity& e, float K = 10) {
        // Closes the old canvas first; assigning the new one directly would have two open on the
        // same metafile for a moment.
        canvas.reset();
        canvas = std::make_unique<TMetafileCanvas>(recorded);
        scratch = std::make_unique<PrintScratch>();
        scratch->K = K;
        route = PrintSetUpEntity(e, in, *scratch, *canvas);
        return *canvas;
    }
    std::unique_ptr<TMetafileCanvas> canvas;
    PrintRoute route = PrintRoute::Hidden;
};

TEST_F(PrintPens, TheColourRowGivesColourAndTheTableGivesWidths) {
    in.PrtColor[5] = 0x111111;
    in.PrtColor[17] = 0x222222;
    in.PrtThick[2] = 30;
    struct Case {
        TColor colour;
        TColor pen;
    };
    // 0x0000F7 and 0x0000FF share row 5, while 0x0000FE, one step from pure red, falls to row 17,
    // as the purple below does.
    for (const Case& c : {Case{0x0000F7, 0x111111}, {0x0000FF, 0x111111}, {0x0000FE, 0x222222}}) {
        TDrawEntity e;
        e.Kind = ekLine, e.Colour = c.colour;
        EXPECT_EQ(setUp(e).Pen.Color, c.pen) << std::hex << c.colour;
    }
    TDrawEntity purple;
    purple.Kind = ekLine, purple.Colour = 0x8000FF;
    in.PrtColor[17] = TColor(-1);
    EXPECT_EQ(setUp(purple).Pen.Color, 0x8000FFu) << "-1 keeps the entity's own colour";
    // Zero is a real colour here, black; it does not mean "not set" as -1 does.
    in.PrtColor[17] = 0;
    EXPECT_EQ(setUp(purple).Pen.Color, 0u);

    struct Width {
        uint8_t thickness;
        float K;
        int width;
    };
    // The width is thickness * K / 100, halves to even: 25 * 10 / 100 = 2.5 gives 2. A thickness
    // of 0 gives 1, yet a small one may still round to 0, as 10 at K 4 does.
    for (const Width w : {Width{30, 10, 3}, {25, 10, 2}, {10, 4, 0}, {0, 10, 1}, {100, 2.5f, 2}})
        EXPECT_EQ(PrintPenWidth(w.thickness, w.K), w.width) << int(w.thickness) << " at " << w.K;
}

TEST_F(PrintPens, DashLengthsModesStylesAndVisibility) {
    // The last three values are gap, short dash and long dash in millimetres; at K = 10 the 3
    // becomes 30 units.
    in.PrtSenshu[2] = {0, 0, 0.9f, 3};
    TDrawEntity dashed;
    dashed.Kind = ekLine, dashed.LineType = 2;
    setUp(dashed);
    EXPECT_EQ(scratch->DashGap, 10) << "0 gives one millimetre";
    EXPECT_EQ(scratch->ShortDash, 10) << "0.9 gives one millimetre";
    EXPECT_EQ(scratch->LongDash, 30);
    EXPECT_EQ(PrintDashLength(0, 2.5f), 2) << "Round(K), halves to even";

    // A dimension keeps the dash lengths of the entity before.
    scratch->DashGap = 77;
    TDrawEntity dim;
    dim.Kind = ekDimension, dim.LineType = 300;
    in.PrtSenshu[2] = {0, 4, 4, 4};
    // Called directly, since setUp() would make a new scratch and lose the 77. Had the changed row
    // been read, the gap would be 40.
    PrintSetUpEntity(dim, in, *scratch, *canvas);
    EXPECT_EQ(scratch->DashGap, 77);

    struct Mode {
        uint16_t drawMode;
        TPenMode mode;
    };
    // 0 and 3 mask while 1, 5 and 9 copy, so neither the size of the number nor its being odd
    // decides.
    for (const Mode m : {Mode{0, pmMask}, {3, pmMask}, {5, pmCopy}, {1, pmCopy}, {9, pmCopy}}) {
        TDrawEntity e;
        e.Kind = ekLine, e.DrawMode = m.drawMode;
        EXPECT_EQ(setUp(e).Pen.Mode, m.mode) << m.drawMode;
    }
    TDrawEntity shadow;
    // The text alone does this: the line keeps its kind, but its pen draws no stroke.
    shadow.Kind = ekLine, shadow.Text = "kage";
    EXPECT_EQ(setUp(shadow).Pen.Style, psClear);

    // A plain text takes no row: black, or its own colour.
    TDrawEntity text;
    text.Kind = ekText, text.Colour = 0xFF0000;
    EXPECT_EQ(setUp(text).Font.Color, 0u);
    in.PrintFontColor = 1;
    EXPECT_EQ(setUp(text).Font.Color, 0xFF0000u);

    TDrawEntity hidden;
    hidden.Kind = ekLine, hidden.Group = 3, hidden.Layer = 4;
    LayerVisible[d][3][4] = 0;
    setUp(hidden);
    EXPECT_EQ(route, PrintRoute::Hidden);
    GroupVisible[d][3] = 0;
    // The layer is shown again so that the hidden group alone has to hide the entity.
    LayerVisible[d][3][4] = 1;
    setUp(hidden);
    EXPECT_EQ(route, PrintRoute::Hidden);
}

// The dash generator along one segment: each dash one two-point stroke.
TEST(PrintDashes, PatternsAlongASegment) {
    struct Case {
        const char* what;
        int type, x2, y2, gap, shortDash, longDash;
        Calls expected;
    };
    // Whole periods are laid first, then one stroke covers the rest. Type 2 has period 50 + 10 =
    // 60: 130 units hold two, leaving a stroke from 120 to 130; 120 units leave one of no length.
    // Type 4 has period 50 + 10 + 10 + 10 = 80. On the diagonal, distances along the line are
    // scaled by 0.7071 and rounded, so 50 ends at 35. A segment no longer than one period is drawn
    // solid.
    const Case cases[] = {
        {"130 units", 2, 130, 0, 10, 10, 50, {"Polyline 0 0 50 0", "Polyline 60 0 110 0", "Polyline 120 0 130 0"}},
        {"175 units: the rest covers a dash and a gap", 2, 175, 0, 10, 10, 50,
         {"Polyline 0 0 50 0", "Polyline 60 0 110 0", "Polyline 120 0 175 0"}},
        {"one-dot chain, 200 units", 4, 200, 0, 10, 10, 50,
         {"Polyline 0 0 50 0", "Polyline 60 0 70 0", "Polyline 80 0 130 0", "Polyline 140 0 150 0",
          "Polyline 160 0 200 0"}},
        {"two-dot chain, 250 units", 5, 250, 0, 10, 10, 50,
         {"Polyline 0 0 50 0", "Polyline 60 0 70 0", "Polyline 80 0 90 0", "Polyline 100 0 150 0",
          "Polyline 160 0 170 0", "Polyline 180 0 190 0", "Polyline 200 0 250 0"}},
        {"exactly two periods", 2, 120, 0, 10, 10, 50,
         {"Polyline 0 0 50 0", "Polyline 60 0 110 0", "Polyline 120 0 120 0"}},
        {"45 degrees", 2, 100, 100, 10, 10, 50,
         {"Polyline 0 0 35 35", "Polyline 42 42 78 78", "Polyline 85 85 100 100"}},
        {"vertical", 3, 0, 45, 10, 10, 50, {"Polyline 0 0 0 10", "Polyline 0 20 0 30", "Polyline 0 40 0 45"}},
        {"one period is solid", 2, 60, 0, 10, 10, 50, {"MoveTo 0 0", "LineTo 60 0"}},
        {"no gap in a chain is solid", 4, 500, 0, 0, 10, 50, {"MoveTo 0 0", "LineTo 500 0"}},
        {"no long dash is solid", 2, 500, 0, 10, 10, 0, {"MoveTo 0 0", "LineTo 500 0"}},
        {"no short dash is solid", 3, 500, 0, 10, 0, 50, {"MoveTo 0 0", "LineTo 500 0"}},
        {"more than a million dashes is solid", 3, 2000000000, 0, 1, 1, 1, {"MoveTo 0 0", "LineTo 2000000000 0"}},
    };
    for (const Case& c : cases) {
        TMetafile m;
        {
            // The inner block ends the canvas before the metafile is read back.
            TMetafileCanvas canvas(m);
            PrintDashedSegment(c.type, 0, 0, c.x2, c.y2, c.gap, c.shortDash, c.longDash, canvas);
        }
        EXPECT_EQ(PrintTest::calls(m), c.expected) << c.what;
    }
}

// The four lines print at y 0, 10, 20 and 30, so the y in a recorded call tells which line it came
// from. Only the last one, of type 2, may appear.
TEST_F(PrintMapping, WhiteLinesAndOtherLineTypesAreLeftOut) {
    entity(ekLine, 0, 0, 10000, 0).Colour = clWhite;
    entity(ekLine, 0, 100, 10000, 100).LineType = 0;
    entity(ekLine, 0, 200, 10000, 200).LineType = 6;
    entity(ekLine, 0, 300, 10000, 300).LineType = 2;
    in.PrtSenshu[2] = {0, 1, 1, 5};
    const Calls got = page();
    // Without this stop an empty result would pass the loop unchecked, and front() on an empty
    // vector is undefined.
    ASSERT_FALSE(got.empty());
    // The spaces on both sides matter: they match the first y of a dash such as "Polyline 0 30 50
    // 30", but not a solid line's "MoveTo 0 30".
    for (const std::string& c : got) EXPECT_NE(c.find(" 30 "), std::string::npos) << c;
    EXPECT_EQ(got.front(), "Polyline 0 30 50 30");
}

}  // namespace
