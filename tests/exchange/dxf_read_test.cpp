// The DXF reader on hand-made files: the frame chosen from the header, the
// tables, and what each entity becomes, one table of cases per kind.
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include "exchange/dxf_support_test.h"
#include "render/ellipses.h"

namespace {

// The extra pairs go between the type name and the coordinates, so a colour or layer given here is
// read before the ends. The numbers are written by std::to_string with six decimals: 34.7 becomes
// 34.700000.
DxfPairs line(double x1, double y1, double x2, double y2, const DxfPairs& extra = {}) {
    return DxfPairs{{0, "LINE"}} + extra +
           DxfPairs{{10, std::to_string(x1)}, {20, std::to_string(y1)}, {11, std::to_string(x2)},
                    {21, std::to_string(y2)}};
}

// The corners are strings, so a case can write forms such as 1e+20 exactly as a file would hold
// them. Passing $LIMMIN and $LIMMAX as the last two arguments makes the same box as limits, and
// two results can be joined to give a header both boxes.
DxfPairs extents(const std::string& x0, const std::string& y0, const std::string& x1, const std::string& y1,
                 const char* min = "$EXTMIN", const char* max = "$EXTMAX") {
    return DxfPairs{{9, min}, {10, x0}, {20, y0}, {9, max}, {10, x1}, {20, y1}};
}

// Each case sets a header box beside a short line that starts at the point expected in the paper's
// lower left corner. Scale and paper size come from the box's width and height, the origin from
// its lower corner.
TEST_F(DxfReadTest, TheHeaderChoosesOriginScaleAndPaper) {
    struct Case {
        const char* name;
        DxfPairs header;
        // The originX and originY fields are a point of the file, not of the paper: the one that
        // must land on the lower left corner.
        float scale, width, height, originX, originY;
    };
    // The match to a sheet is not exact: 430 by 300 still counts as A3 at 1/1, and 38000 by 60000
    // as an upright A4 at 1/200, although 60000 / 200 = 300 is more than 297. In the snapping case
    // 714000 / 420 = 1700, which is no scale in use; 1/1500 is taken with a paper 515 wide, as
    // 714000 / 1500 = 476 fits on it. The 42 by 29.7 part would fill an A3 at ten times its size,
    // but the scale does not go below 1/1.
    const Case cases[] = {
        {"the tests' own A3 header", {}, 100, 420, 297, 0, 0},
        {"A3 at full size", extents("10", "20", "440", "320"), 1, 420, 297, 10, 20},
        {"upright A4 at 1/200", extents("0", "0", "38000", "60000"), 200, 210, 297, 0, 0},
        {"A3 at 1/200", extents("0", "0", "84000", "59400"), 200, 420, 297, 0, 0},
        {"limits without extents", extents("0", "0", "84000", "59400", "$LIMMIN", "$LIMMAX"), 200, 420, 297, 0, 0},
        {"extents win over limits",
         extents("0", "0", "420", "297") + extents("0", "0", "84000", "59400", "$LIMMIN", "$LIMMAX"), 1, 420, 297,
         0, 0},
        // A header box that is none gives way to the line's own box, 10 long: 1/1.
        {"an empty drawing's extents", extents("1e+20", "1e+20", "-1e+20", "-1e+20"), 1, 420, 297, 0, 0},
        {"extents beyond any drawing", extents("-2e15", "0", "2e15", "10"), 1, 420, 297, 0, 0},
        {"max below min", extents("100", "100", "0", "0"), 1, 420, 297, 0, 0},
        {"1/1700 snaps to 1/1500", extents("0", "0", "714000", "10"), 1500, 515, 364, 0, 0},
        {"a small part keeps 1/1", extents("5", "5", "47", "34.7"), 1, 420, 297, 5, 5},
    };
    for (const Case& c : cases) {
        // The line starts at the expected origin, so its first end tests the placing directly. It
        // is also what frames the drawing in the cases whose header box is refused: from (0, 0) to
        // (10, 0), small enough for 1/1.
        const auto got = read(dxfFile(line(c.originX, c.originY, c.originX + 10, c.originY), {}, c.header));
        EXPECT_EQ(DrawingScale[d], c.scale) << c.name;
        EXPECT_EQ(DrawingPaperWidth[d], c.width) << c.name;
        EXPECT_EQ(DrawingPaperHeight[d], c.height) << c.name;
        // The origin lands on the lower-left corner of the paper.
        ASSERT_EQ(got.size(), 1u) << c.name;
        EXPECT_EQ(got[0]->X1, 0) << c.name;
        // World y grows downwards from the top edge, so the bottom of the sheet is the paper
        // height times the scale: 297 × 100 = 29700 for the first case.
        EXPECT_EQ(got[0]->Y1, c.height * c.scale) << c.name;
    }
}

// The order of the table gives the layer numbers: 0, FROZEN, OFF and BARE become 0 to 3. Entities
// find their layer by name, so the order in which they use the layers does not matter.
TEST_F(DxfReadTest, LayersKeepTheirNamesColoursAndLineTypesAndAreAllShown) {
    // A negative colour is how DXF marks a layer that is switched off. The number itself is still
    // the layer's colour, so -3 has to give the same green as 3.
    const DxfPairs tables = dxfTable("LAYER", dxfLayer("0", "7") + dxfLayer("FROZEN", "1", "", "1") +
                                                  dxfLayer("OFF", "-3", "DASHED") + dxfLayer("BARE", ""));
    const auto got = read(dxfFile(line(0, 0, 1, 1, {{8, "OFF"}}) + line(0, 0, 1, 1, {{62, "5"}, {8, "BARE"}}) +
                                      line(0, 0, 1, 1, {{8, "FROZEN"}}),
                                  tables));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(DrawingLayerNames[d][0][1], "FROZEN");
    // Four layers were read, so the fifth name must still be empty.
    EXPECT_EQ(DrawingLayerNames[d][0][4], "");
    // The arrays of DXF layer values count from 1 while the layer names count from 0: OFF has
    // index 3 here, index 2 among the names and Layer 2 in its entities.
    EXPECT_EQ(DrawingDxfLayerColours[d][3], "3");   // kept without the sign
    EXPECT_EQ(DrawingDxfLayerLineTypes[d][3], "DASHED");
    // Frozen and switched off layers are shown too; the loop covers the four layers of the table.
    for (int l = 0; l < 4; ++l) EXPECT_EQ(LayerVisible[d][0][l], 1) << l;
    EXPECT_EQ(got[0]->Layer, 2);
    EXPECT_EQ(got[0]->Colour, 0x008000u);
    // The line has no code 6 of its own, so the 2 comes from the DASHED of its layer.
    EXPECT_EQ(got[0]->LineType, 2);
    EXPECT_EQ(got[1]->Colour, 0u);   // a layer without a colour draws black, also over an earlier 62
    EXPECT_EQ(got[2]->Colour, 0x0000F7u);
}

TEST_F(DxfReadTest, TheFilesOwnLineTypesGiveKindsByTheirDescription) {
    struct Case {
        const char* description;
        const char* kind;
    };
    const Case cases[] = {{"Center ____ _ ____ _ ____", "1"}, {"Border __ __ . __ __ . ", "3"},
                          {"Chain ____ . ____ . ____", "4"},   {"Two dots ____ . . ____ . . ____", "5"},
                          {"Dashed ____  ____  ____", "2"},   {"Dotted . . . . . . . ", "3"},
                          {"", "1"},                            {"Dash-dot ---- - ---- -", "4"}};
    // The kind is read off the description: dashes alone give 2, dots alone 3, a dash with one dot
    // 4 and with two dots 5, while an empty description gives 1. The rows that open with Center
    // and Border give 1 and 3 and do not follow the pattern drawn behind the word.
    for (const Case& c : cases) EXPECT_EQ(DxfLineTypeKind(c.description), c.kind) << c.description;

    // A name found in no list takes its entry's kind; ByLayer without an entry changes nothing.
    const DxfPairs tables =
        dxfTable("LTYPE", DxfPairs{{0, "LTYPE"}, {2, "MINE"}, {3, " . . . "}, {0, "LTYPE"}, {2, "ByBlock"}, {3, ""}});
    // Four ways to a line type: MINE goes through its table entry, whose dots make it 3; ByLayer
    // has no entry and leaves the start value; DOTX2 has no entry either but is known by its name;
    // ByBlock has an entry with an empty description, which gives 1.
    const auto got = read(dxfFile(line(0, 0, 1, 1, {{6, "MINE"}}) + line(0, 0, 1, 1, {{6, "ByLayer"}}) +
                                      line(0, 0, 1, 1, {{6, "DOTX2"}}) + line(0, 0, 1, 1, {{6, "ByBlock"}}),
                                  tables));
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0]->LineType, 3);
    EXPECT_EQ(got[1]->LineType, 1);   // the line's own start value
    EXPECT_EQ(got[2]->LineType, 3);
    EXPECT_EQ(got[3]->LineType, 1);
}

// A layer's colour and a colour of the entity's own both write the same field, so the later code
// wins: 62 before 8 is overwritten by the layer, 62 after 8 stays.
TEST_F(DxfReadTest, ColoursFollowTheOrderOfTheirCodesAndTheTablesEdges) {
    struct Case {
        DxfPairs codes;
        TColor colour;
    };
    // TColor holds blue, green and red from the high byte down, so 0x0000F7 is a red and 0x800000
    // a blue.
    const TColor red = 0x0000F7;   // the layer's colour
    // The values sit on the edges of the ranges. 9 is still a basic colour and 10 is not; 249
    // still sets a colour, while 250, 256, 0 and -1 leave the layer's red alone. A value that is
    // no number does not count as missing: it gives 0, which is black, and not the layer's colour.
    const Case cases[] = {
        {{{62, "3"}, {8, "RED"}}, red},        {{{8, "RED"}, {62, "3"}}, 0x008000},
        {{{8, "RED"}, {62, "9"}}, 0xC0C0C0},   {{{8, "RED"}, {62, "10"}}, 0x4080FF},
        {{{8, "RED"}, {62, "15"}}, 0x4080FF},  {{{8, "RED"}, {62, "249"}}, 0x4080FF},
        {{{8, "RED"}, {62, "250"}}, red},      {{{8, "RED"}, {62, "256"}}, red},
        {{{8, "RED"}, {62, "0"}}, red},        {{{8, "RED"}, {62, "-1"}}, red},
        {{{8, "RED"}, {62, "x"}}, 0},          {{{8, "RED"}, {62, "100"}}, 0x800000},
    };
    const DxfPairs tables = dxfTable("LAYER", dxfLayer("RED", "1"));
    for (const Case& c : cases) {
        const auto got = read(dxfFile(line(0, 0, 1, 1, c.codes), tables));
        ASSERT_EQ(got.size(), 1u);
        // The codes are printed as file text on a failure, since these cases have no names.
        EXPECT_EQ(got[0]->Colour, c.colour) << dxfText(c.codes);
    }
}

TEST_F(DxfReadTest, LinesAndPoints) {
    // The lambda is called on the spot and builds eighteen layers, L1 to L18, enough to run past
    // the first group of sixteen.
    const DxfPairs tables = dxfTable("LAYER", DxfPairs{} + [] {
        DxfPairs layers;
        for (int i = 1; i <= 18; ++i) layers = layers + dxfLayer("L" + std::to_string(i), "7");
        return layers;
    }());
    const auto got = read(dxfFile(line(10, 20, 110, 20) + line(0, 0, 5, 5, {{67, "1"}}) +
                                      line(0, 0, 5, 5, {{8, "L18"}, {30, "5"}, {31, "5"}}) +
                                      DxfPairs{{0, "POINT"}, {62, "3"}, {10, "1"}, {20, "2"}} +
                                      DxfPairs{{0, "POINT"}, {62, "12"}, {10, "3"}, {20, "4"}},
                                  tables));
    // Five entities are written and four stored: the second line has code 67 set to 1, which puts
    // it in paper space.
    ASSERT_EQ(got.size(), 4u);
    const TDrawEntity& first = *got[0];
    EXPECT_EQ(first.Kind, ekLine);
    EXPECT_EQ(first.X1, 10);
    // The default frame is an A3 sheet at 1/100, 29700 high, and y is turned over: 29700 - 20 =
    // 29680.
    EXPECT_EQ(first.Y1, 29680);
    EXPECT_EQ(first.X2, 110);
    EXPECT_EQ(first.Y2, 29680);
    EXPECT_EQ(first.ShapeNo, 1);
    EXPECT_EQ(first.Step, 1);
    // The line in paper space is left out but uses up its shape number.
    const TDrawEntity& high = *got[1];
    EXPECT_EQ(high.ShapeNo, 3);
    // Heights are stored with their sign turned, so a file height of 5 becomes -5.
    EXPECT_EQ(high.Z1, -5);
    EXPECT_EQ(high.Z2, -5);
    // Layers are kept in groups of sixteen. L18 is number 17 counted from 0, and 17 = 1 × 16 + 1
    // gives group 1, layer 1.
    EXPECT_EQ(high.Group, 1);
    EXPECT_EQ(high.Layer, 1);
    // One line with a height is enough for the read to ask for the 3D view.
    EXPECT_TRUE(result.Is3DView);
    EXPECT_EQ(got[2]->Kind, ekPoint);
    EXPECT_EQ(got[2]->Colour, 0x008000u);
    EXPECT_EQ(got[2]->LineType, 3);
    EXPECT_EQ(got[3]->Colour, 0x008000u);   // 12 is no basic colour: the point keeps the last one
    // The counts are of entities read, not stored: the line left out in paper space is the third.
    // The shape counter (3 lines + 2 points = 5) and the caption follow the same count.
    EXPECT_EQ(result.Read.Lines, 3);
    EXPECT_EQ(result.Read.Points, 2);
    EXPECT_EQ(DrawingShapeCounter[d], 5);
    EXPECT_EQ(DrawingStep[d], 1);
    EXPECT_EQ(result.Caption, "QelCope /w/plan.dxf 線3 円0 円弧0 文字0 点2 図形0");
}

// The same line is written in three ways: bare codes, padded codes with carriage returns, and
// mixed padding with the numbers as 1.0, +3 and 4e0 and no line end after EOF. The stored ends
// must be the same for each.
TEST_F(DxfReadTest, CodeLinesInAnyFormAndBothLineEnds) {
    const std::string forms[] = {
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1\n20\n2\n11\n3\n21\n4\n0\nENDSEC\n0\nEOF\n",
        "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n1\r\n 20\r\n2\r\n 11\r\n3\r\n 21\r\n4\r\n"
        "  0\r\nENDSEC\r\n  0\r\nEOF\r\n",
        " 0\nSECTION\n 2\nENTITIES\n 0\nLINE\n 8\n0\n10\n1.0\n20\n2\n11\n+3\n21\n4e0\n 0\nENDSEC\n 0\nEOF",
    };
    for (const std::string& text : forms) {
        // The forms hold just an entities section, so a header with the A3 extents is put in
        // front. It fixes the frame, and worldY can then be used for the expected places.
        const auto got = read(dxfText(dxfSection("HEADER", dxfA3Extents())) + text);
        ASSERT_EQ(got.size(), 1u) << text;
        EXPECT_EQ(got[0]->X1, 1);
        EXPECT_EQ(got[0]->Y1, worldY(2));
        EXPECT_EQ(got[0]->X2, 3);
        EXPECT_EQ(got[0]->Y2, worldY(4));
    }
}

TEST_F(DxfReadTest, ANameCountsOnlyAfterItsCodeLine) {
    // A text whose value reads LINE, and an unknown entity whose values read
    // like codes and type names, make nothing of their own.
    const auto got = read(dxfFile(DxfPairs{{0, "TEXT"}, {10, "1"}, {20, "1"}, {1, "LINE"}} +
                                  DxfPairs{{0, "WIPEOUT"}, {1, "LINE"}, {1, "10"}, {1, "ENDSEC"}} +
                                  DxfPairs{{0, "INSERT"}, {2, "B"}, {10, "0"}} + line(1, 1, 2, 2)));
    // Four entities are written and two remain. WIPEOUT is passed over together with its values,
    // and the INSERT names a block B that the file does not define, so it draws nothing.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]->Text, "LINE");
    EXPECT_EQ(got[1]->Kind, ekLine);
}

// The entities refer to a block that is defined later in the file, so blocks have to be gathered
// before any entity is made. Errors found on the way depend on this too: a pair that is broken
// near the end is told before a bad number near the start.
TEST_F(DxfReadTest, SectionsAreFoundInAnyOrderAndABrokenPairAnywhereEndsTheRead) {
    // Blocks after the entities, which the first pass passes over: an
    // ENDSEC as a text's value ends nothing.
    const DxfPairs block = dxfBlock("B", line(0, 0, 10, 0));
    const std::string late = dxfText(dxfSection("HEADER", dxfA3Extents()) +
                                     dxfSection("ENTITIES", DxfPairs{{0, "TEXT"}, {10, "1"}, {20, "1"}, {1, "ENDSEC"}} +
                                                                DxfPairs{{0, "INSERT"}, {2, "B"}, {10, "100"}, {20, "200"}}) +
                                     dxfSection("BLOCKS", block) + DxfPairs{{0, "EOF"}});
    const auto got = read(late);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]->Text, "ENDSEC");
    EXPECT_EQ(got[1]->Kind, ekLine);
    // The block's line from 0 to 10 is moved by the insertion point (100, 200), so it runs from
    // 100 to 110 at height 200.
    EXPECT_EQ(got[1]->X1, 100);
    EXPECT_EQ(got[1]->X2, 110);
    EXPECT_EQ(got[1]->Y1, worldY(200));

    // Gives the line number of the first place where part occurs, counted from 1: the line ends
    // before it, plus one. The part has to occur in the text, as the result of find is used as an
    // offset without a test.
    const auto lineOf = [](const std::string& text, const std::string& part) {
        return std::to_string(std::count(text.begin(), text.begin() + std::ptrdiff_t(text.find(part)), '\n') + 1);
    };
    struct Case {
        const char* name;
        std::string text;
        std::string line;
    };
    // A number that is none in the header, and a code line that is none
    // far behind it, after the entities: the broken pair is the one told.
    const std::string broken = dxfText(dxfSection("HEADER", DxfPairs{{9, "$EXTMIN"}, {10, "x"}, {20, "0"}}) +
                                       dxfSection("ENTITIES", line(0, 0, 1, 1))) +
                               "no code\nEOF\n";
    // A section that never ends, passed over by the first pass.
    const std::string open = dxfText(dxfSection("HEADER", dxfA3Extents()) +
                                     DxfPairs{{0, "SECTION"}, {2, "OBJECTS"}, {0, "DICTIONARY"}, {5, "C"}});
    // In the first case the bad number x stands several lines before the broken code line, yet the
    // later line is expected. In the second, the place told for a section that never ends is the
    // last line of the text.
    const Case cases[] = {
        {"broken pair after a bad number", broken, lineOf(broken, "no code")},
        {"open section", open, std::to_string(std::count(open.begin(), open.end(), '\n'))},
    };
    for (const Case& c : cases) {
        // The reader is called directly here, since the message of a failed read is wanted and not
        // its entities.
        const FileResult r = ReadDxfBytes(c.text, "/w/plan.dxf", d, false, context);
        EXPECT_FALSE(r.Ok) << c.name;
        EXPECT_EQ(r.Message, "読込エラー\n/w/plan.dxf\n" + c.line + "行目") << c.name;
    }
}

// Flat circles and arcs are stored as one record, raised ones as 36 straight pieces, and ellipses
// as one elliptical arc. The indexes below follow from that: 0 and 1 are circles, 2 to 37 the
// raised circle, 38 the arc, 39 to 74 the raised arc, 75 and 76 the ellipses.
TEST_F(DxfReadTest, CirclesArcsAndEllipses) {
    const float y = worldY(50);
    const auto got = read(dxfFile(
        DxfPairs{{0, "CIRCLE"}, {10, "100"}, {20, "50"}, {30, "0.0"}, {40, "10"}} +
        DxfPairs{{0, "CIRCLE"}, {40, "10"}, {10, "100"}, {20, "50"}} +
        DxfPairs{{0, "CIRCLE"}, {10, "100"}, {20, "50"}, {30, "12.5"}, {40, "10"}} +
        DxfPairs{{0, "ARC"}, {10, "100"}, {20, "50"}, {40, "10"}, {50, "350"}, {51, "10"}} +
        DxfPairs{{0, "ARC"}, {10, "100"}, {20, "50"}, {40, "10"}, {50, "350"}, {51, "10"}, {30, "3"}} +
        DxfPairs{{0, "ELLIPSE"}, {10, "0"}, {20, "0"}, {11, "0"}, {21, "-4"}, {40, "0.5"}, {41, "0"}, {42, "6.283185"}} +
        DxfPairs{{0, "ELLIPSE"}, {10, "0"}, {20, "0"}, {11, "-4"}, {21, "0"}, {40, "0.5"}, {41, "0"}, {42, "1.5707963"}} +
        DxfPairs{{0, "ELLIPSE"}, {10, "0"}, {20, "0"}, {11, "4"}, {21, "0"}, {40, "0.5"}, {67, "1"}}));
    // The last ellipse lies in paper space and is not stored, which leaves two.
    ASSERT_EQ(got.size(), 2 + 36 + 1 + 36 + 2u);
    // The second circle has its radius before its centre; the order of the codes must not change
    // the box from centre - radius to centre + radius, here 90 to 110.
    for (int i : {0, 1}) {
        EXPECT_EQ(got[i]->Kind, ekCircle);
        EXPECT_EQ(got[i]->X1, 90);
        EXPECT_EQ(got[i]->X2, 110);
        EXPECT_EQ(got[i]->Y1, y - 10);
        EXPECT_EQ(got[i]->Y2, y + 10);
    }
    const TDrawEntity& piece = *got[2];
    EXPECT_EQ(piece.Kind, ekLine);
    EXPECT_EQ(piece.X1, 110);
    EXPECT_EQ(piece.Y1, y);
    // 36 pieces round the full circle are 10 degrees each, and π / 18 is 10 degrees.
    EXPECT_NEAR(piece.X2, 100 + 10 * std::cos(M_PI / 18), 1e-3);
    // The tolerance is wider in y than in x because a float near 29700 has steps of about 0.002,
    // more than 1e-3.
    EXPECT_NEAR(piece.Y2, y - 10 * std::sin(M_PI / 18), 1e-2);
    EXPECT_EQ(piece.Z1, -12.5);
    // The first and the last piece have the same shape number, so the raised circle stays one
    // shape.
    EXPECT_EQ(got[37]->ShapeNo, piece.ShapeNo);
    const TDrawEntity& arc = *got[38];
    EXPECT_EQ(arc.Kind, ekArc);
    // An arc keeps its radius in X2 and its angles in Z1 and Z2, the fields that hold the heights
    // of a line. They are angles in degrees as the file gives them, without the change of sign
    // that heights get.
    EXPECT_EQ(arc.X2, 10);
    EXPECT_EQ(arc.Z1, 350);
    EXPECT_EQ(arc.Z2, 10);
    // The raised arc runs through 0 degrees in pieces of 5/9 degree.
    const TDrawEntity &firstPiece = *got[39], &lastPiece = *got[74];
    EXPECT_NEAR(firstPiece.X1, 100 + 10 * std::cos(350 * M_PI / 180), 1e-3);
    EXPECT_NEAR(firstPiece.Y1, y - 10 * std::sin(350 * M_PI / 180), 1e-2);
    EXPECT_NEAR(lastPiece.X2, 100 + 10 * std::cos(10 * M_PI / 180), 1e-3);
    EXPECT_NEAR(lastPiece.Y2, y - 10 * std::sin(10 * M_PI / 180), 1e-2);
    EXPECT_EQ(lastPiece.Z2, -3);
    const TDrawEntity &full = *got[75], &quarter = *got[76];
    EXPECT_EQ(full.Kind, ekEllipticalArc);
    // For this kind Pattern is the turn of the major axis in thousandths of a degree: the axis (0,
    // -4) points to -90 degrees, so -90000. X2 is the length of the axis and Y2 the ratio of the
    // minor one to it.
    EXPECT_EQ(full.Pattern, -90000);
    EXPECT_EQ(full.X2, 4);
    EXPECT_EQ(full.Y2, 0.5);
    EXPECT_EQ(full.Z1, 0);
    // The file's parameters are in radians and the stored ones in degrees. 6.283185 is 2π cut
    // short, so the result is not exactly 360.
    EXPECT_NEAR(full.Z2, 360, 1e-3);
    EXPECT_EQ(quarter.Pattern, 180000);   // the major axis towards -x
    EXPECT_EQ(quarter.Z1, 0);
    EXPECT_NEAR(quarter.Z2, 90, 1e-4);
    EXPECT_EQ(result.Read.Circles, 3);
    // Ellipses count as arcs: two arcs and three ellipses, the one in paper space included.
    EXPECT_EQ(result.Read.Arcs, 5);
}

// Files as other programs write them, one fault of the reading each.
TEST_F(DxfReadTest, FilesOfOtherProgramsOpenAsTheyShow) {
    using Got = std::vector<TDrawEntity*>;
    // An MTEXT of a 2018 file: a text 27 high at (1000, 2000) along x, then
    // the columns of its embedded object, a direction and a point of their
    // own and a width of 644.
    const DxfPairs columns{{101, "Embedded Object"}, {70, "1"}, {10, "1"}, {20, "0"}, {30, "0"}, {11, "800"},
                           {21, "1900"}, {31, "0"}, {40, "644"}, {41, "0"}, {42, "0"}, {43, "0"}, {71, "2"},
                           {72, "0"}, {44, "0"}, {45, "0"}, {73, "0"}, {74, "0"}, {46, "0"}};
    // After code 101 the same codes come again with other meanings. Reading on past it would move
    // the text to (1, 0), turn it towards (800, 1900) and make it 644 high, so the text's own
    // values have to stand from there on.
    const DxfPairs mtext = DxfPairs{{0, "MTEXT"}, {8, "0"}, {10, "1000"}, {20, "2000"}, {30, "0"}, {40, "27"},
                                    {41, "300"}, {71, "7"}, {72, "5"}, {1, "ABC"}, {11, "1"}, {21, "0"}} +
                           columns;
    const DxfPairs header2018 = DxfPairs{{9, "$ACADVER"}, {1, "AC1032"}} + dxfA3Extents();
    // Where the drawn elliptical arc is halfway, as the renderer draws kind 13.
    auto middle = [](const TDrawEntity& e) {
        // The stored angles are parameters of the ellipse in degrees and the middle lies at their
        // mean: 0 and 90 give 45 degrees. Pattern is divided by 1000 to get degrees again.
        const long double t = (e.Z1 + e.Z2) / 2.0L * std::numbers::pi_v<long double> / 180;
        return EllipsePoint(e, std::cos(t), std::sin(t), Turn(e.Pattern / 1000.0L));
    };
    // The check shared by the three frame rows. Their lines lie in different places, but each
    // spans 84000 by 59400 and is its own box, so it must run from the lower left corner to the
    // upper right one of an A3 sheet at 1/200.
    auto frame = [this](const Got& got) {
        EXPECT_EQ(DrawingScale[d], 200);
        EXPECT_EQ(DrawingPaperWidth[d], 420);
        EXPECT_EQ(DrawingPaperHeight[d], 297);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0]->X1, 0);
        EXPECT_EQ(got[0]->Y1, 59400);
        EXPECT_EQ(got[0]->X2, 84000);
        EXPECT_EQ(got[0]->Y2, 0);
    };
    // Each row pairs a whole file with its own check, which also looks at the drawing's frame. A
    // check therefore has to run right after its file is read and before the next one.
    const struct {
        const char* why;
        std::string file;
        std::function<void(const Got&)> check;
    } rows[] = {
        {"an AC1032 MTEXT keeps its own place, size and turn",
         dxfFile(mtext, {}, header2018),
         [](const Got& got) {
             ASSERT_EQ(got.size(), 1u);
             EXPECT_EQ(got[0]->Text, "ABC");
             EXPECT_EQ(got[0]->Pattern, 0);
             EXPECT_EQ(got[0]->LineType, 360);   // 27 × 96 / 72 in tenths
             EXPECT_EQ(got[0]->X1, 1000);
             EXPECT_EQ(got[0]->Y1, worldY(2000));
         }},
        {"the same MTEXT in a block",
         dxfFile(DxfPairs{{0, "INSERT"}, {2, "M"}, {10, "1000"}, {20, "2000"}}, {}, header2018,
                 dxfBlock("M", DxfPairs{{0, "MTEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "27"}, {71, "7"},
                                        {1, "ABC"}, {11, "1"}, {21, "0"}} +
                                   columns)),
         [](const Got& got) {
             ASSERT_EQ(got.size(), 1u);
             EXPECT_EQ(got[0]->Pattern, 0);
             // The height of 27 gives 360. The width of 644 from the columns, taken for a height,
             // would give about 8587, so the bound of 1000 tells the two apart.
             EXPECT_LT(got[0]->LineType, 1000);
             EXPECT_NEAR(got[0]->X1, 1000, 50);
             EXPECT_NEAR(got[0]->Y1, worldY(2000), 50);
         }},
        {"an elliptical arc from 0 to pi/2 is its upper right quarter",
         dxfFile(DxfPairs{{0, "ELLIPSE"}, {10, "1000"}, {20, "1000"}, {11, "500"}, {21, "0"}, {40, "0.5"},
                          {41, "0"}, {42, "1.5707963"}}),
         [&](const Got& got) {
             ASSERT_EQ(got.size(), 1u);
             // Halfway is at 45 degrees: 1000 + 500 × 0.7071 = 1353.55 across and 1000 + 250 ×
             // 0.7071 = 1176.78 up in the file. An arc in another quarter would lie on the other
             // side of the centre in at least one of the two.
             const WorldPoint m = middle(*got[0]);
             EXPECT_NEAR(double(m.x), 1000 + 500 * std::cos(std::numbers::pi / 4), 1e-2);
             EXPECT_NEAR(double(m.y), worldY(1000 + 250 * std::sin(std::numbers::pi / 4)), 1e-2);
         }},
        {"an MTEXT too high for the record keeps the greatest height, three quarters of it wide",
         dxfFile(DxfPairs{{0, "MTEXT"}, {10, "0"}, {20, "1000"}, {40, "1e30"}, {1, "tall"}}),
         [](const Got& got) {
             ASSERT_EQ(got.size(), 1u);
             // A height of 1e30 does not fit the 32 bit field, so it is held at the field's
             // maximum. The width is worked out from the held height, which keeps it within range
             // as well.
             EXPECT_EQ(got[0]->LineType, std::numeric_limits<int32_t>::max());
             EXPECT_EQ(got[0]->FillColour, int32_t(std::llround(std::numeric_limits<int32_t>::max() * 0.75)));
         }},
        {"a column break starts a line as a paragraph does",
         dxfFile(DxfPairs{{0, "MTEXT"}, {10, "0"}, {20, "1000"}, {40, "10"}, {1, "one\\Ntwo\\Pthree"}}),
         [](const Got& got) {
             // Each line of an MTEXT becomes a text record of its own, so two breaks make three
             // records.
             ASSERT_EQ(got.size(), 3u);
             EXPECT_EQ(got[0]->Text, "one");
             EXPECT_EQ(got[1]->Text, "two");
             EXPECT_EQ(got[2]->Text, "three");
         }},
        // Frames: the drawing is 84000 by 59400 from its lower left corner, A3 at 1/200.
        {"a file without a header is framed by its drawing",
         dxfFileWithoutHeader(line(100000, 200000, 184000, 259400)), frame},
        {"limits of a paper that does not hold the drawing give way to it",
         dxfFile(line(-20000, 100, 64000, 59500), {}, extents("0", "0", "420", "297", "$LIMMIN", "$LIMMAX")), frame},
        {"extents that cut the drawing at the origin give way to it",
         dxfFile(line(-84000, -59400, 0, 0), {}, extents("0", "0", "84000", "59400")), frame},
    };
    // The read comes before the check in the same statement, as the checks look at the drawing it
    // fills.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        row.check(read(row.file));
    }
}

// Extents no drawing has and limits of a small sheet that holds nothing of
// it: the drawing's own box frames it, whatever kind of entity made it.
TEST_F(DxfReadTest, EveryKindCountsInTheBoxThatFramesADrawingOffItsHeader) {
    // The extents are the wrong way round and the limits are 12 by 9 from (0, 0). The entities
    // below lie between x = -143 and -123, left of that sheet, so neither box can frame them.
    const DxfPairs header = extents("1e10", "1e10", "-1e10", "-1e10") + extents("0", "0", "12", "9", "$LIMMIN", "$LIMMAX");
    const DxfPairs spline{{0, "SPLINE"}, {70, "8"}, {71, "3"}, {73, "3"}, {10, "-143"}, {20, "0"}, {10, "-133"},
                          {20, "6"},     {10, "-123"}, {20, "0"}};
    const DxfPairs text{{0, "TEXT"}, {10, "-143"}, {20, "2"}, {40, "2.5"}, {1, "A"}};
    const DxfPairs solid{{0, "SOLID"}, {10, "-143"}, {20, "0"}, {11, "-123"}, {21, "0"},
                         {12, "-143"}, {22, "5"},   {13, "-123"}, {23, "5"}};
    // Drawn from (0, 0) in its block, the member reaches x = -143 to -123 only through the
    // insertion point. The frame has to count the line where the insert puts it.
    const DxfPairs member = line(0, 0, 20, 5);
    const DxfPairs dimension{{0, "DIMENSION"}, {2, "*D1"}, {10, "-123"}, {20, "5"}, {13, "-143"}, {23, "0"},
                             {14, "-123"},     {24, "0"}, {70, "0"}};
    // A dimension is drawn from its block, whose entities already stand in the drawing's
    // coordinates. That is why these are written at -143 and not at 0 like the member of block B.
    const DxfPairs dimensionBlock = dxfBlock("*D1", line(-143, 5, -123, 5) + DxfPairs{{0, "TEXT"}, {10, "-135"}, {20, "6"}, {40, "2.5"}, {1, "20"}});
    const struct {
        const char* kind;
        std::string file;
    } cases[] = {
        {"splines", dxfFile(spline + spline, {}, header)},
        {"a text", dxfFile(text, {}, header)},
        {"a block", dxfFile(DxfPairs{{0, "INSERT"}, {2, "B"}, {10, "-143"}, {20, "0"}}, {}, header, dxfBlock("B", member))},
        {"a solid", dxfFile(solid, {}, header)},
        {"a dimension", dxfFile(dimension, {}, header, dimensionBlock)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto got = read(c.file);
        // Without an entity the loop below would check nothing, so an empty read has to fail here.
        ASSERT_FALSE(got.empty());
        // Entities are in world units, so the paper's millimetres are multiplied by the scale
        // before they are compared.
        const float w = DrawingPaperWidth[d] * DrawingScale[d], h = DrawingPaperHeight[d] * DrawingScale[d];
        for (const TDrawEntity* e : got) {
            EXPECT_GE(e->X1, 0) << int(e->Kind);
            EXPECT_LE(e->X1, w) << int(e->Kind);
            EXPECT_GE(e->Y1, 0) << int(e->Kind);
            EXPECT_LE(e->Y1, h) << int(e->Kind);
            // The second point is tested for lines alone, since other kinds use X2 and Y2 for
            // other values, such as the radius of an arc.
            if (e->Kind != ekLine) continue;
            EXPECT_GE(e->X2, 0);
            EXPECT_LE(e->X2, w);
            EXPECT_GE(e->Y2, 0);
            EXPECT_LE(e->Y2, h);
        }
    }
}

// Each case adds its codes to one position and lists what the record must hold. Text records use
// fields named for other things: LineType is the size, FillColour the character width, Pattern the
// turn in whole degrees and PolyIndex the mark of vertical writing.
TEST_F(DxfReadTest, TextsAndAttributes) {
    struct Case {
        const char* name;
        DxfPairs codes;
        const char* text;   // nullptr: nothing stored
        int32_t size, width, rotation, vertical;
        uint16_t style;
    };
    const DxfPairs at{{10, "100"}, {20, "50"}};
    // Sizes are in tenths of the height × 96 / 72: 2.5 gives 33.3, stored as 33. The width factor
    // is applied before rounding: 33.3 × 0.8 = 26.7 gives 27, where the stored 33 × 0.8 = 26.4
    // would give 26. Code 71 adds a half turn for 6 but none for 2: 30 becomes 210 or stays 30. A
    // vertical style sets 270 whatever code 50 says, and underlining adds 256 to the usual style
    // 2.
    const Case cases[] = {
        {"diameter", at + DxfPairs{{40, "2.5"}, {1, "%%c25"}}, "φ25", 33, 33, 0, 0, 2},
        {"degrees", at + DxfPairs{{40, "2.5"}, {1, "45%%d"}}, "45°", 33, 33, 0, 0, 2},
        {"plus-minus", at + DxfPairs{{1, "%%p0.05"}}, "±0.05", 0, 0, 0, 0, 2},
        {"percent", at + DxfPairs{{1, "100%%%"}}, "100%", 0, 0, 0, 0, 2},
        {"underline", at + DxfPairs{{1, "%%uWORD%%u"}}, "WORD", 0, 0, 0, 0, 258},
        {"other codes stay", at + DxfPairs{{1, "%%123 5% %%"}}, "%%123 5% %%", 0, 0, 0, 0, 2},
        {"no code 1", at, "", 0, 0, 0, 0, 2},
        {"width factor", at + DxfPairs{{40, "2.5"}, {41, "0.8"}, {1, "A"}}, "A", 33, 27, 0, 0, 2},
        {"factor before height", at + DxfPairs{{41, "0.8"}, {40, "2.5"}, {1, "A"}}, "A", 33, 27, 0, 0, 2},
        {"mirrored", at + DxfPairs{{50, "30"}, {71, "6"}, {1, "A"}}, "A", 0, 0, 210, 0, 2},
        {"upside down only", at + DxfPairs{{50, "30"}, {71, "2"}, {1, "A"}}, "A", 0, 0, 30, 0, 2},
        {"vertical style", at + DxfPairs{{50, "30"}, {7, "TATE"}, {1, "A"}}, "A", 0, 0, 270, -1, 2},
        {"vertical style flags 4", at + DxfPairs{{7, "TATE4"}, {1, "A"}}, "A", 0, 0, 270, -1, 2},
        {"flat style", at + DxfPairs{{7, "YOKO"}, {1, "A"}}, "A", 0, 0, 0, 0, 2},
        {"invisible attribute", at + DxfPairs{{70, "1"}, {1, "A"}}, nullptr, 0, 0, 0, 0, 0},
        {"attribute flags 8", at + DxfPairs{{70, "8"}, {1, "A"}}, "A", 0, 0, 0, 0, 2},
        {"paper space", at + DxfPairs{{67, "1"}, {1, "A"}}, nullptr, 0, 0, 0, 0, 0},
    };
    // Bit 4 of a style's flags means vertical writing; 68 is 64 + 4, so TATE has it as well as
    // TATE4. The blanks before 68 are part of the test, as such numbers may come padded.
    const DxfPairs styles =
        dxfTable("STYLE", DxfPairs{{0, "STYLE"}, {2, "TATE"}, {70, "    68"}, {0, "STYLE"}, {2, "TATE4"}, {70, "4"},
                                   {0, "STYLE"}, {2, "YOKO"}, {70, "0"}});
    for (const Case& c : cases) {
        // The entity type hangs on the case's name: one that contains "attribute" is written as an
        // ATTRIB, where bit 1 of code 70 means invisible. Renaming a case can therefore change
        // what it tests.
        const std::string type = std::string(c.name).find("attribute") != std::string::npos ? "ATTRIB" : "TEXT";
        // The height 0 comes first, so a case without a height expects size and width 0. A case's
        // own code 40 follows later and replaces it.
        const auto got = read(dxfFile(DxfPairs{{0, type}, {40, "0"}} + c.codes, styles));
        // A text that is read but not stored, because it is invisible or in paper space, is still
        // counted.
        EXPECT_EQ(result.Read.Texts, 1) << c.name;
        if (!c.text) {
            EXPECT_TRUE(got.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(got.size(), 1u) << c.name;
        const TDrawEntity& t = *got[0];
        EXPECT_EQ(t.Kind, ekText) << c.name;
        EXPECT_EQ(t.Text, c.text) << c.name;
        EXPECT_EQ(t.LineType, c.size) << c.name;
        EXPECT_EQ(t.FillColour, c.width) << c.name;
        EXPECT_EQ(t.Pattern, c.rotation) << c.name;
        EXPECT_EQ(t.PolyIndex, c.vertical) << c.name;
        EXPECT_EQ(t.BrushStyle, c.style) << c.name;
        EXPECT_EQ(t.Width, 3) << c.name;   // the font of the context
    }
}

TEST_F(DxfReadTest, ATextMovesByAnEighthOfItsSizeAndAnAlignedOneStandsAtItsSecondPoint) {
    const auto got = read(dxfFile(DxfPairs{{0, "TEXT"}, {10, "100"}, {20, "50"}, {40, "2.5"}, {1, "%%c25"}} +
                                  DxfPairs{{0, "TEXT"}, {10, "0"}, {20, "0"}, {72, "1"}, {11, "30"}, {21, "40"},
                                           {1, "B"}}));
    ASSERT_EQ(got.size(), 2u);
    // The shift comes from the stored, rounded size: 33 tenths are 3.3, and an eighth of that is
    // 0.4125. The text goes left and down by it, while Y2 keeps the file's own height.
    EXPECT_FLOAT_EQ(got[0]->X1, 100 - 0.4125f);
    EXPECT_FLOAT_EQ(got[0]->Y1, worldY(50) + 0.4125f);
    EXPECT_EQ(got[0]->Y2, worldY(50));
    // Code 72 makes the second point (30, 40) the place of the text. It has no height, so an
    // eighth of its size is nothing and the place is met exactly.
    EXPECT_EQ(got[1]->X1, 30);
    EXPECT_EQ(got[1]->Y1, worldY(40));
}

TEST_F(DxfReadTest, JapaneseNamesAndTextsReadAlikeInEveryVersion) {
    // "平面図" and the layer "壁", as CP932 bytes and as UTF-8.
    const std::string sjisText = "\x95\xbd\x96\xca\x90\x7d", sjisLayer = "\x95\xc7";
    struct Case {
        const char* version;   // nullptr: no $ACADVER (R12 without it)
        std::string text, layer;
    };
    // The bytes are read as CP932 or as UTF-8 by the version in the header, with CP932 when none
    // is given. The last case mixes a \U+ escape for the first character with plain UTF-8 behind
    // it.
    const Case cases[] = {
        {nullptr, sjisText, sjisLayer},
        {"AC1009", sjisText, sjisLayer},
        {"AC1015", sjisText, sjisLayer},
        {"AC1032", "平面図", "壁"},
        {"AC1032", "\\U+5E73面図", "壁"},
    };
    for (const Case& c : cases) {
        const DxfPairs header = c.version ? DxfPairs{{9, "$ACADVER"}, {1, c.version}} : DxfPairs{};
        const auto got = read(dxfFile(DxfPairs{{0, "TEXT"}, {8, c.layer}, {10, "1"}, {20, "1"}, {1, c.text}},
                                      dxfTable("LAYER", dxfLayer("0", "7") + dxfLayer(c.layer, "3")), header));
        ASSERT_EQ(got.size(), 1u) << (c.version ? c.version : "R12");
        EXPECT_EQ(got[0]->Text, "平面図") << (c.version ? c.version : "R12");
        // The layer name is decoded once in the table and once in the entity. Layer 1 shows that
        // both gave the same name, as the text would not be matched to its layer otherwise.
        EXPECT_EQ(got[0]->Layer, 1);
        EXPECT_EQ(DrawingLayerNames[d][0][1], "壁") << (c.version ? c.version : "R12");
    }
}

// World points of the default frame: DXF (x, y) at (x, 29700 - y).
struct Arc {
    // Centre and radius are in world units, start and end in degrees. The mark is the expected Y2:
    // 1 for a positive bulge and for the outer edge of a wide arc, 2 for a negative bulge and for
    // the inner edge.
    float cx, cy, radius, start, end, mark;
};

void expectArc(const TDrawEntity& e, Arc a, const std::string& name) {
    EXPECT_EQ(e.Kind, ekArc) << name;
    EXPECT_NEAR(e.X1, a.cx, 1e-3) << name;
    // The looser tolerance is for cy, which lies near 29700, where a float cannot tell apart
    // values closer than about 0.002.
    EXPECT_NEAR(e.Y1, a.cy, 1e-2) << name;
    EXPECT_NEAR(e.X2, a.radius, 1e-4) << name;
    EXPECT_EQ(e.Y2, a.mark) << name;
    EXPECT_NEAR(e.Z1, a.start, 1e-2) << name;
    EXPECT_NEAR(e.Z2, a.end, 1e-2) << name;
}

DxfPairs vertex(double x, double y, const DxfPairs& extra = {}) {
    return DxfPairs{{0, "VERTEX"}, {10, std::to_string(x)}, {20, std::to_string(y)}} + extra;
}

// The extra pairs stand before the first vertex, so they belong to the polyline itself, as the row
// and column counts 71 and 72 of a mesh must. SEQEND ends the list of vertices.
DxfPairs polyline(const std::string& flags, const DxfPairs& vertices, const DxfPairs& extra = {}) {
    return DxfPairs{{0, "POLYLINE"}, {66, "1"}, {70, flags}} + extra + vertices + DxfPairs{{0, "SEQEND"}};
}

// Code 90 is taken from the number of points, and the extra pairs come before them, so they hold
// for the whole polyline. Codes of a single vertex, such as a bulge, cannot be given this way; the
// tests that need them write the pairs out.
DxfPairs lwpolyline(const std::string& flags, const std::vector<std::array<double, 2>>& points,
                    const DxfPairs& extra = {}) {
    DxfPairs p{{0, "LWPOLYLINE"}, {90, std::to_string(points.size())}, {70, flags}};
    p = p + extra;
    for (auto [x, y] : points) p = p + DxfPairs{{10, std::to_string(x)}, {20, std::to_string(y)}};
    return p;
}

// A bulge is the tangent of a quarter of the arc's angle, with its sign for the direction. Over a
// chord of 10 a bulge of 0.5 gives the radius 10 × (1 + 0.25) / 2 = 6.25 and a centre 10 × (1 -
// 0.25) / 2 = 3.75 from the chord.
TEST_F(DxfReadTest, BulgesGiveArcsInBothPolylines) {
    const float y = worldY(0);
    struct Case {
        const char* bulge;
        Arc arc;
    };
    // The stored angles run counterclockwise as seen in the file. A negative bulge runs the other
    // way, so its start and end are exchanged, 0 to 180 in place of 180 to 0, and the mark tells
    // the direction.
    const Case cases[] = {
        {"1", {5, y, 5, 180, 0, 1}},
        {"-1", {5, y, 5, 0, 180, 2}},
        {"0.5", {5, worldY(3.75), 6.25, 216.87f, -36.87f, 1}},
    };
    for (const Case& c : cases) {
        const auto heavy = read(dxfFile(polyline("0", vertex(0, 0, {{42, c.bulge}}) + vertex(10, 0))));
        ASSERT_EQ(heavy.size(), 1u) << c.bulge;
        expectArc(*heavy[0], c.arc, std::string("POLYLINE ") + c.bulge);
        // The lightweight polyline's bulge belongs to the vertex before it.
        const auto light = read(dxfFile(DxfPairs{{0, "LWPOLYLINE"}, {90, "2"}, {70, "0"}, {10, "0"}, {20, "0"},
                                                 {42, c.bulge}, {10, "10"}, {20, "0"}}));
        ASSERT_EQ(light.size(), 1u) << c.bulge;
        expectArc(*light[0], c.arc, std::string("LWPOLYLINE ") + c.bulge);
    }
}

// Bit 1 of the flags closes a polyline, whatever other bits are set: 9 and 129 close, 8 and 128 do
// not. Three points give two lines open and three closed.
TEST_F(DxfReadTest, PolylinesCloseByTheirFirstBitAndDropFrameVertices) {
    struct Case {
        DxfPairs entity;
        size_t lines;
    };
    const DxfPairs three = vertex(0, 0) + vertex(10, 0) + vertex(10, 10);
    // In the row with flags 4 the vertex with code 70 set to 16 is a control point of a curve's
    // frame and is dropped; the three left give two lines. Widths on the vertices of a POLYLINE
    // make no outline here, just the one thin line, and a closed polyline without vertices gives
    // nothing.
    const Case cases[] = {
        {polyline("0", three), 2},
        {polyline("1", three), 3},
        {polyline("9", three), 3},
        {polyline("129", three), 3},
        {polyline("8", three), 2},
        {polyline("4", vertex(0, 0) + vertex(5, 5, {{70, "16"}}) + vertex(10, 0, {{70, "8"}}) + vertex(10, 10)), 2},
        {polyline("0", vertex(0, 0, {{40, "2"}, {41, "2"}}) + vertex(10, 0)), 1},
        {polyline("1", {}), 0},
        {lwpolyline("0", {{0, 0}, {10, 0}, {10, 10}}), 2},
        {lwpolyline("1", {{0, 0}, {10, 0}, {10, 10}}), 3},
        {lwpolyline("3", {{0, 0}, {10, 0}, {10, 10}}), 3},
        {lwpolyline("128", {{0, 0}, {10, 0}, {10, 10}}), 2},
        {lwpolyline("0", {{0, 0}, {10, 0}, {10, 10}}, {{67, "1"}}), 0},
        // A count beyond the vertices read makes no vertices up.
        {DxfPairs{{0, "LWPOLYLINE"}, {90, "9"}, {10, "0"}, {20, "0"}, {10, "5"}, {20, "0"}}, 1},
    };
    for (const Case& c : cases) {
        const auto got = read(dxfFile(c.entity));
        EXPECT_EQ(got.size(), c.lines) << dxfText(c.entity);
        for (const TDrawEntity* e : got) {
            EXPECT_EQ(e->Kind, ekLine);
            // PolyIndex 0 and BrushStyle 2 mark a plain line; the edges of a filled outline have a
            // number and style 1.
            EXPECT_EQ(e->PolyIndex, 0);
            EXPECT_EQ(e->BrushStyle, 2);
            EXPECT_EQ(e->ShapeNo, got[0]->ShapeNo);
        }
        // Three lines mean a closed polyline, and its last one must end at the first vertex.
        if (c.lines == 3) {
            EXPECT_EQ(got[2]->X2, 0);
            EXPECT_EQ(got[2]->Y2, worldY(0));
        }
    }
}

// The grid has 3 rows of 4 vertices: 3 × 3 = 9 lines along the rows and 4 × 2 = 8 between them, 17
// in all. Bit 1 joins the last row to the first with 4 more lines, bit 32 the ends of each row
// with 3 more, so 17 + 4 = 21, 17 + 3 = 20 and both together 24.
TEST_F(DxfReadTest, AMeshIsAWireFrameClosedAsItsFlagsSay) {
    struct Case {
        const char* flags;
        size_t lines;
    };
    DxfPairs grid;
    // Vertices have to come row by row, as a mesh takes its neighbours from their order. The row
    // number is also the height, so the lines between rows can be told by their ends.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) grid = grid + vertex(c * 10, r * 10, {{30, std::to_string(r)}, {70, "64"}});
    for (const Case& c : {Case{"16", 17}, Case{"48", 20}, Case{"17", 21}, Case{"49", 24}}) {
        const auto got = read(dxfFile(polyline(c.flags, grid, {{71, "3"}, {72, "4"}})));
        EXPECT_EQ(got.size(), c.lines) << c.flags;
    }
    // The row lines come first; heights go to the lines' ends.
    const auto got = read(dxfFile(polyline("16", grid, {{71, "3"}, {72, "4"}})));
    EXPECT_EQ(got[0]->X1, 0);
    EXPECT_EQ(got[0]->X2, 10);
    // The last line runs between the second and the third row, at heights 1 and 2, stored with
    // their sign turned.
    EXPECT_EQ(got.back()->Z1, -1);
    EXPECT_EQ(got.back()->Z2, -2);
    // Row and column counts read back as none give a plain polyline.
    EXPECT_EQ(read(dxfFile(polyline("0", grid, {{71, "3"}, {72, "4"}, {73, "0"}, {74, "0"}}))).size(), 11u);
}

struct Corner {
    float x, y;
};

// The edges of one filled outline: corners in order, edge numbers -1, -2, .. and a positive last.
void expectOutline(const std::vector<TDrawEntity*>& got, size_t from, const std::vector<Corner>& corners,
                   const std::string& name) {
    // Guards the indexing below. It leaves just this helper, so the callers test the number of
    // records themselves.
    ASSERT_GE(got.size(), from + corners.size()) << name;
    for (size_t i = 0; i < corners.size(); ++i) {
        const TDrawEntity& e = *got[from + i];
        // The remainder takes the last edge back to the first corner, which closes the outline.
        const Corner a = corners[i], b = corners[(i + 1) % corners.size()];
        EXPECT_EQ(e.Kind, ekLine) << name << " edge " << i;
        EXPECT_NEAR(e.X1, a.x, 1e-3) << name << " edge " << i;
        EXPECT_NEAR(e.Y1, a.y, 1e-3) << name << " edge " << i;
        EXPECT_NEAR(e.X2, b.x, 1e-3) << name << " edge " << i;
        EXPECT_NEAR(e.Y2, b.y, 1e-3) << name << " edge " << i;
        // Four corners give -1, -2, -3 and 4: the positive number marks the last edge and is at
        // the same time the number of edges. The records therefore have to stay together and in
        // this order.
        EXPECT_EQ(e.PolyIndex, i + 1 < corners.size() ? -int(i + 1) : int(i + 1)) << name << " edge " << i;
        EXPECT_EQ(e.BrushStyle, 1) << name;
        EXPECT_EQ(e.FillColour, int32_t(e.Colour)) << name;
    }
}

TEST_F(DxfReadTest, WideSegmentsAreFilledOutlinesMitredWhereTheyMeet) {
    // World y = 29700 - y: DXF points below are written so that the world
    // points are those of the reader's own examples.
    const double top = 29700;
    // Turns the world points over into file points and gives the whole polyline a width of 2, so
    // an outline lies 1 to each side of its line.
    auto wide = [&](const std::vector<std::array<double, 2>>& world) {
        std::vector<std::array<double, 2>> file;
        for (auto [x, y] : world) file.push_back({x, top - y});
        return lwpolyline("0", file, {{62, "5"}, {43, "2"}});
    };
    auto at = [&](float x, float y) { return Corner{x, y}; };

    auto got = read(dxfFile(wide({{0, 0}, {10, 0}})));
    ASSERT_EQ(got.size(), 4u);
    expectOutline(got, 0, {at(0, -1), at(10, -1), at(10, 1), at(0, 1)}, "one segment");

    got = read(dxfFile(wide({{0, 0}, {10, 0}, {10, 10}})));
    ASSERT_EQ(got.size(), 8u);
    // At the right angle the two outlines meet on the line from (11, -1) to (9, 1). Both have
    // these corners, so there is neither a gap nor an overlap at the bend.
    expectOutline(got, 0, {at(0, -1), at(11, -1), at(9, 1), at(0, 1)}, "first of the mitre");
    expectOutline(got, 4, {at(11, -1), at(11, 10), at(9, 10), at(9, 1)}, "second of the mitre");

    // Widths that differ at the common vertex leave the ends square.
    got = read(dxfFile(DxfPairs{{0, "LWPOLYLINE"}, {90, "3"}, {10, "0"}, {20, "29700"}, {40, "2"}, {41, "2"},
                                {10, "10"}, {20, "29700"}, {40, "4"}, {41, "4"}, {10, "10"}, {20, "29690"}}));
    ASSERT_EQ(got.size(), 8u);
    // The widths at the common vertex are 2 and 4, so no common mitre exists. The first outline
    // ends square at x = 10, still 1 to each side.
    expectOutline(got, 0, {at(0, -1), at(10, -1), at(10, 1), at(0, 1)}, "square end");
}

// A bulge of 1 over a chord of 10 gives a radius of 5. The width 9 leaves an inner radius of 5 -
// 4.5 = 0.5, which still gets its arc; 9.2 leaves 0.4, and the inner edge is dropped.
TEST_F(DxfReadTest, AWideArcHasFourEdgesOrThreeWhenItsWidthNearlyFillsIt) {
    struct Case {
        const char* width;
        size_t edges;
    };
    for (const Case& c : {Case{"2", 4}, Case{"9", 4}, Case{"9.2", 3}}) {
        const auto got = read(dxfFile(DxfPairs{{0, "LWPOLYLINE"}, {90, "2"}, {43, c.width}, {10, "0"}, {20, "0"},
                                               {42, "1"}, {10, "10"}, {20, "0"}}));
        ASSERT_EQ(got.size(), c.edges) << c.width;
        const float w = std::stof(c.width) / 2, y = worldY(0);
        EXPECT_EQ(got[0]->Kind, ekLine);
        // The outline starts with the straight edge across the width, from the inner radius 5 - w
        // to the outer one 5 + w, both left of the centre at x = 5. The outer arc, the second
        // straight edge and the inner arc follow.
        EXPECT_NEAR(got[0]->X1, 5 - (5 - w), 1e-3);   // inner point at 180 degrees
        EXPECT_NEAR(got[0]->X2, 5 - (5 + w), 1e-3);
        EXPECT_EQ(got[0]->PolyIndex, -1);
        expectArc(*got[1], {5, y, 5 + w, 180, 0, 1}, "outer");
        EXPECT_EQ(got[1]->PolyIndex, -2);
        // Without the inner arc the third edge is the last one, so it has to have the positive
        // number that ends the outline.
        EXPECT_EQ(got[2]->PolyIndex, c.edges == 4 ? -3 : 3);
        if (c.edges == 4) {
            // The outline is run round once, so the inner arc is passed in the opposite direction
            // to the outer one: the same angles, but the mark 2.
            expectArc(*got[3], {5, y, 5 - w, 180, 0, 2}, "inner");
            EXPECT_EQ(got[3]->PolyIndex, 4);
        }
    }
}

TEST_F(DxfReadTest, NothingNotFiniteIsStored) {
    // A bulge so large its arc leaves the float range, and one between equal vertices.
    const auto got = read(dxfFile(DxfPairs{{0, "LWPOLYLINE"}, {90, "3"}, {10, "0"}, {20, "0"}, {42, "3e38"},
                                           {10, "3e38"}, {20, "0"}, {42, "1"}, {10, "3e38"}, {20, "0"}} +
                                  line(0, 0, 1, 1)));
    // 3e38 is close to the greatest float, about 3.4e38, so sums and products with it overflow. Z1
    // and Z2 are tested as well, as an arc keeps its angles there.
    for (const TDrawEntity* e : got)
        for (float v : {e->X1, e->Y1, e->X2, e->Y2, e->Z1, e->Z2}) EXPECT_TRUE(std::isfinite(v));
}

}  // namespace

namespace {

TEST_F(DxfReadTest, ADrawingReadSavedAndReopenedLooksTheSame) {
    // A part small enough that a finer scale would have been chosen for it.
    const DxfPairs header = extents("0", "0", "40", "30");
    // One entity of each sort that is stored in its own way: a line, a circle, a text in Japanese
    // and a closed wide polyline, whose filled outlines depend on the order of their records.
    const auto got = read(dxfFile(line(0, 0, 40, 30, {{62, "1"}}) +
                                      DxfPairs{{0, "CIRCLE"}, {10, "20"}, {20, "15"}, {40, "5"}} +
                                      DxfPairs{{0, "TEXT"}, {10, "1"}, {20, "1"}, {40, "2.5"}, {1, "\x95\xbd"}} +
                                      lwpolyline("1", {{0, 0}, {10, 0}, {10, 10}}, {{43, "1"}}),
                                  dxfTable("LAYER", dxfLayer("0", "7") + dxfLayer("\x95\xc7", "3")), header));
    // The rest of the test compares the two drawings with each other, so the scale itself has to
    // be fixed here.
    ASSERT_EQ(DrawingScale[d], 1);
    const std::string bytes = WriteQlsDrawing(d, QlsWriteOptions{}, QlsProgramValues{});
    // The saved bytes go into a second drawing, so the records of the first stay in place and the
    // two can be compared one by one.
    const uint8_t again = newDrawing();
    ASSERT_TRUE(ReadQlsDrawing(bytes, again, QlsReadOptions{}).Ok);
    EXPECT_EQ(DrawingScale[again], DrawingScale[d]);
    EXPECT_EQ(DrawingPaperWidth[again], DrawingPaperWidth[d]);
    EXPECT_EQ(DrawingPaperHeight[again], DrawingPaperHeight[d]);
    EXPECT_EQ(DrawingLayerNames[again][0][1], "壁");
    const auto back = entities(again);
    ASSERT_EQ(back.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(back[i]->Kind, got[i]->Kind) << i;
        EXPECT_EQ(back[i]->Colour, got[i]->Colour) << i;
        // A text read back as a single blank counts as an empty one, so records without a text
        // compare as equal.
        EXPECT_EQ(back[i]->Text == " " ? "" : back[i]->Text, got[i]->Text) << i;
        // The coordinates are compared exactly and not within a tolerance: saving and reading must
        // not round them.
        for (auto field : {&TDrawEntity::X1, &TDrawEntity::Y1, &TDrawEntity::X2, &TDrawEntity::Y2})
            EXPECT_EQ(back[i]->*field, got[i]->*field) << i;
    }
}

}  // namespace

// A text longer than the drawing file keeps is cut where it comes in, never
// silently on save, and the read says so; a text that fits says nothing.
TEST_F(DxfReadTest, ATextLongerThanTheFileKeepsIsCutOnEntryWithAMessage) {
    const std::string kanji = "\x8a\xbf";   // a kanji as the file's CP932 gives it
    std::string longText;
    // 200 characters of two bytes are 400 bytes in the file's CP932.
    for (int i = 0; i < 200; ++i) longText += kanji;
    const struct {
        const char* title;
        DxfPairs codes;
        // What is kept is 254 bytes of CP932, or 127 characters of two bytes. In UTF-8 each of
        // them takes three, so 127 × 3 = 381 bytes are expected, with no character cut in half.
        // The text that fits has just these 254 bytes and ends up with the same length, but
        // without a message.
        size_t bytes;       // of the stored text, in UTF-8
        bool message;
    } cases[] = {
        {"a TEXT of 400 bytes", DxfPairs{{0, "TEXT"}, {10, "0"}, {20, "0"}, {1, longText}}, 127 * 3, true},
        {"an MTEXT line of 400 bytes", DxfPairs{{0, "MTEXT"}, {10, "0"}, {20, "0"}, {1, longText}}, 127 * 3, true},
        {"a TEXT that fits", DxfPairs{{0, "TEXT"}, {10, "0"}, {20, "0"}, {1, longText.substr(0, 254)}}, 127 * 3,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const auto got = read(dxfFile(c.codes));
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0]->Text.size(), c.bytes);
        EXPECT_EQ(result.Notice, c.message ? "文字数が多すぎます。" : "");
        // A text cut short is told as a notice and does not make the read fail.
        EXPECT_TRUE(result.Ok);
    }
}
