// SXF composite curves, fills, hatchings, tiles and symbols on instance
// lines written by hand: each row's instances and the entities they leave.
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include "exchange/sxf/sxf_read.h"
#include "platform/canvas.h"
#include "platform/sjis.h"
#include "state/workingview.h"
#include "store/qls_support_test.h"

namespace {

// Puts each instance line in its own SXF comment block, in the order given. That order matters to
// the rows below: a curve or a symbol definition gathers what was written before it. The text is
// turned from UTF-8 into Shift-JIS at the end, because the reader is handed the bytes of a file.
std::string sfc(const std::vector<std::string>& instances) {
    std::string s = "ISO-10303-21;\r\nDATA;\r\n";
    for (const std::string& i : instances) s += "/*SXF\r\n" + i + "\r\nSXF*/\r\n";
    return Utf8ToSjis(s + "ENDSEC;\r\nEND-ISO-10303-21;\r\n");
}

// A closed square by its lower-left corner and side, as a polyline of five points.
std::string square(double x, double y, double side, const char* colour = "1") {
    // std::to_string writes six decimals, so 10 goes out as 10.000000. The first corner is
    // repeated at the end: square(40, 40, 10) gives x 40, 50, 50, 40, 40 and y 40, 40, 50, 50, 40,
    // which makes four edges out of five points.
    auto n = [](double v) { return std::to_string(v); };
    return std::string("#1 = polyline_feature(1,") + colour + ",1,1,5,(" + n(x) + "," + n(x + side) + "," + n(x + side) +
           "," + n(x) + "," + n(x) + "),(" + n(y) + "," + n(y) + "," + n(y + side) + "," + n(y + side) + "," + n(y) +
           "))";
}
// Gathers the loose lines before it into one curve and gives them colour code 4. Rows repeat this
// same text, so #2 occurs several times in a file: fills and hatchings name a curve by its place
// among the curves, counted from 1, and not by its instance number.
const std::string curve = "#2 = composite_curve_org_feature(4,1,1,0)";   // blue

using Got = std::vector<TDrawEntity*>;

class SxfAreasTest : public QlsSlotTest {
protected:
    // The base class is set up first, then the drawing is made that the reads go into. The paper
    // height of 300 must stay equal to the 300 in fileY, or the checks on y no longer speak of
    // file coordinates.
    void SetUp() override {
        QlsSlotTest::SetUp();
        d = newDrawing();
        context.PaperWidth = 420;
        context.PaperHeight = 300;
    }
    // Reads into the one drawing d, again for each row of a table. The rows expect exact counts,
    // so they rely on a read replacing what the row before left there. A failed read is reported
    // with its message but does not stop the function, which still has to return a value.
    Got read(const std::vector<std::string>& instances) {
        const FileResult r = ReadSxfBytes(sfc(instances), "/w/a.sfc", d, context);
        EXPECT_TRUE(r.Ok) << r.Message;
        return entities(d);
    }
    uint8_t d = 0;
    FileContext context;
};

// Shows how lines are tied into figures. Edges of one figure count -1, -2, -3 and so on, and the
// last edge carries its number as a positive one, so a square reads -1, -2, -3, 4. A line that
// belongs to no figure has 0.
std::vector<int32_t> polyIndexes(const Got& got) {
    std::vector<int32_t> out;
    for (const TDrawEntity* e : got) out.push_back(e->PolyIndex);
    return out;
}

// File y runs up from the paper's foot at 300.
float fileY(const TDrawEntity* e, bool second = false) { return 300 - (second ? e->Y2 : e->Y1); }

TEST_F(SxfAreasTest, FillsCloseTheirCurvesIntoOneFilledFigure) {
    // Each row is a small file of its own with the check for its result. The lambdas capture
    // nothing, so all they know is the list of entities passed in.
    const struct {
        const char* name;
        std::vector<std::string> instances;
        std::function<void(const Got&)> check;
    } rows[] = {
        {"a polyline, its curve and a fill: four edges, filled",
         {square(0, 0, 10), curve, "#3 = fill_area_style_colour_feature(1,2,1,0,())"},
         [](const Got& got) {
             EXPECT_EQ(polyIndexes(got), (std::vector<int32_t>{-1, -2, -3, 4}));
             for (const TDrawEntity* e : got) {
                 // BrushStyle 1 is a filled figure and 2, in the rows below, one without a fill.
                 // The fill colour comes from the fill's code 2, while the pen comes from the
                 // curve's code 4 and not from the polyline's own code 1.
                 EXPECT_EQ(e->BrushStyle, 1);
                 EXPECT_EQ(e->FillColour, 0x0000FF);
                 EXPECT_EQ(e->Colour, 0xFF0000);
                 // The four edges share one shape number, so they form one shape as well as one
                 // figure.
                 EXPECT_EQ(e->ShapeNo, 2);
             }
         }},
        {"the same in apostrophes", {square(0, 0, 10), curve, "#3 = fill_area_style_colour_feature('1','2','1','0','()')"},
         [](const Got& got) { EXPECT_EQ(polyIndexes(got), (std::vector<int32_t>{-1, -2, -3, 4})); }},
        {"a second fill of the curve adds nothing",
         {square(0, 0, 10), curve, "#3 = fill_area_style_colour_feature(1,2,1,0,())",
          "#4 = fill_area_style_colour_feature(1,3,1,0,())"},
         [](const Got& got) { EXPECT_EQ(polyIndexes(got), (std::vector<int32_t>{-1, -2, -3, 4})); }},
        {"of a line and an arc only the line is an edge",
         {"#1 = line_feature(1,1,1,1,0.,0.,10.,0.)", "#2 = arc_feature(1,3,1,1,5.,0.,5.,0,0.,180.)", curve,
          "#3 = fill_area_style_colour_feature(1,2,1,0,())"},
         [](const Got& got) {
             // The line is written first in the file but comes out last: the fill takes it out of
             // its place and adds it again as an edge. The arc stays where it was, with its own
             // colour code 3 and no fill.
             ASSERT_EQ(got.size(), 2u);
             EXPECT_EQ(got[0]->Kind, ekArc);
             EXPECT_EQ(got[0]->Colour, 0x008000);
             EXPECT_EQ(got[0]->BrushStyle, 2);
             EXPECT_EQ(got[1]->Kind, ekLine);
             // A figure of one edge: its first edge is also its last, so it carries a positive 1.
             EXPECT_EQ(got[1]->PolyIndex, 1);
         }},
        {"plain lines before the first curve join it",
         {"#1 = line_feature(1,1,1,1,0.,0.,10.,0.)", "#2 = line_feature(1,1,1,1,10.,0.,0.,0.)", curve},
         [](const Got& got) {
             // No fill follows here, so the curve just recolours the two lines from code 1 to code
             // 4. They stay loose, with PolyIndex 0 and no brush.
             ASSERT_EQ(got.size(), 2u);
             for (const TDrawEntity* e : got) {
                 EXPECT_EQ(e->Colour, 0xFF0000);
                 EXPECT_EQ(e->PolyIndex, 0);
                 EXPECT_EQ(e->BrushStyle, 2);
             }
         }},
        {"one hole: outer edges, bridge, hole edges, bridge back; a face of no pen, then the outlines",
         {square(0, 0, 100), curve, square(40, 40, 10), curve, "#5 = fill_area_style_colour_feature(1,2,1,1,(2))"},
         [](const Got& got) {
             // Ten edges make the face: 4 outer, 1 bridge, 4 around the hole and 1 bridge back.
             // Eight loose lines follow, 4 for the square and 4 for the hole, which makes 18
             // entities.
             EXPECT_EQ(polyIndexes(got),
                       (std::vector<int32_t>{-1, -2, -3, -4, -5, -6, -7, -8, -9, 10, 0, 0, 0, 0, 0, 0, 0, 0}));
             // From the outline's end (0, 0) to the hole's first point and back.
             EXPECT_EQ(got[4]->X1, 0);
             EXPECT_EQ(fileY(got[4]), 0);
             EXPECT_EQ(got[4]->X2, 40);
             EXPECT_EQ(fileY(got[4], true), 40);
             EXPECT_EQ(got[9]->X1, 40);
             EXPECT_EQ(fileY(got[9]), 40);
             EXPECT_EQ(got[9]->X2, 0);
             EXPECT_EQ(fileY(got[9], true), 0);
             // The figure's one pen would draw the bridges: it fills only.
             for (size_t i = 0; i < 10; ++i) {
                 EXPECT_EQ(got[i]->Colour, clNone);
                 EXPECT_EQ(got[i]->BrushStyle, 1);
                 EXPECT_EQ(got[i]->FillColour, 0x0000FF);
             }
             // The square and the column outlined in the curve's colour; no line crosses between them.
             for (size_t i = 10; i < got.size(); ++i) {
                 const TDrawEntity* e = got[i];
                 EXPECT_EQ(e->Colour, 0xFF0000);
                 EXPECT_EQ(e->BrushStyle, 2);
                 EXPECT_EQ(e->FillColour, 0);
                 // The edges of both squares run along an axis. A bridge from (0, 0) to (40, 40)
                 // is slanted, so one that was drawn with the outlines would fail here.
                 EXPECT_TRUE(e->X1 == e->X2 || e->Y1 == e->Y2) << i;
                 // The start point alone decides. The outer square's corners are at 0 and 100,
                 // outside the range 40 to 50, so none of its edges can be taken for the column's.
                 const bool column = e->X1 >= 40 && e->X1 <= 50 && fileY(e) >= 40 && fileY(e) <= 50;
                 // Indexes 10 to 13 are the outer square and 14 to 17 the column: outlines follow
                 // the order outer curve first, then the hole.
                 EXPECT_EQ(column, i >= 14) << i;
             }
         }},
        {"two holes: two bridge pairs, then twelve outline edges",
         {square(0, 0, 100), curve, square(10, 10, 10), curve, square(50, 50, 10), curve,
          "#5 = fill_area_style_colour_feature(1,2,1,2,(2,3))"},
         [](const Got& got) {
             // The face has 4 outer edges and, for each of the two holes, a bridge, 4 edges and a
             // bridge back: 4 + 2 x 6 = 16. The outlines add 3 x 4 = 12, so 28 in all, and the
             // figure ends at index 15.
             ASSERT_EQ(got.size(), 28u);
             EXPECT_EQ(got[15]->PolyIndex, 16);
             EXPECT_EQ(got[14]->PolyIndex, -15);
             EXPECT_EQ(got[15]->Colour, clNone);
             EXPECT_EQ(got[16]->PolyIndex, 0);
             EXPECT_EQ(got.back()->Colour, 0xFF0000);
         }},
        {"a curve no fill names stays lines in its colour", {square(0, 0, 10, "2"), curve},
         [](const Got& got) {
             // The square is written with colour code 2 but the curve's code 4 wins, even though
             // no fill or hatching uses the curve.
             ASSERT_EQ(got.size(), 4u);
             for (const TDrawEntity* e : got) EXPECT_EQ(e->Colour, 0xFF0000);
             EXPECT_EQ(polyIndexes(got), (std::vector<int32_t>{0, 0, 0, 0}));
         }},
        {"outer curve 0 copies nothing", {square(0, 0, 10), "#3 = fill_area_style_colour_feature(1,2,0,0,())"},
         [](const Got& got) { EXPECT_EQ(polyIndexes(got), (std::vector<int32_t>{0, 0, 0, 0})); }},
        {"no outline, a hole: nothing",
         {square(0, 0, 10), curve, "#5 = fill_area_style_colour_feature(1,2,7,1,(1))"},
         [](const Got& got) { EXPECT_EQ(polyIndexes(got), (std::vector<int32_t>{0, 0, 0, 0})); }},
        {"tiles: an unfilled closed figure",
         {square(0, 0, 10), curve,
          "#3 = fill_area_style_tiles_feature(1,\\'t\\',1,1.,1.,1.,1.,1.,1.,1.,1.,1.,1,2,(3.,4.))"},
         [](const Got& got) {
             // The edges are tied into a figure as for a fill, but the brush stays 2 and the fill
             // colour 0, so the tile pattern itself leaves no trace in the entities.
             EXPECT_EQ(polyIndexes(got), (std::vector<int32_t>{-1, -2, -3, 4}));
             for (const TDrawEntity* e : got) {
                 EXPECT_EQ(e->BrushStyle, 2);
                 EXPECT_EQ(e->FillColour, 0);
             }
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A failed ASSERT inside a check returns from that lambda only, so the rows after it still
        // run.
        row.check(read(row.instances));
    }
}

// The hatch pieces of a read: lines with another colour than the boundary's.
Got hatchOf(const Got& got) {
    // Tells hatch lines from boundary lines by colour alone, which works as long as no pattern
    // uses the curve's colour code 4. The order of the read is kept, and the checks on hatch[0]
    // depend on that.
    Got out;
    for (TDrawEntity* e : got)
        if (e->Colour != 0xFF0000) out.push_back(e);
    return out;
}

// Builds a hatching of curve 1. The patterns are passed as one text of bracketed groups, and count
// must be the number of groups in it. In a group the first value is the colour, the second the
// line type, and the last two the spacing and the angle. The holes come with their own count, as
// in "1,(2)" for curve 2 as the one hole.
std::string hatching(const std::string& patterns, int count = 1, const std::string& holes = "0,()") {
    return "#9 = fill_area_style_hatching_feature(1," + std::to_string(count) + ",(" + patterns + "),1," + holes + ")";
}

TEST_F(SxfAreasTest, HatchingsKeepTheirBoundaryAndClipTheirLines) {
    const struct {
        const char* name;
        std::vector<std::string> instances;
        std::function<void(const Got&)> check;
    } rows[] = {
        {"a square of 100 at 45 degrees, spacing 10",
         {square(0, 0, 100), curve, hatching("(2,1,0,0.,0.,10.,45.)")},
         [](const Got& got) {
             ASSERT_EQ(got.size(), 18u);
             for (int i = 0; i < 4; ++i) {
                 EXPECT_EQ(got[i]->PolyIndex, 0);
                 EXPECT_EQ(got[i]->BrushStyle, 2);
                 EXPECT_EQ(got[i]->Colour, 0xFF0000);
             }
             const Got hatch = hatchOf(got);
             ASSERT_EQ(hatch.size(), 14u);
             for (const TDrawEntity* e : hatch) {
                 EXPECT_EQ(e->Colour, 0x0000FF);
                 // Slope -1 in file coordinates: upper left to lower right.
                 EXPECT_NEAR((fileY(e, true) - fileY(e)) / (e->X2 - e->X1), -1, 1e-4);
                 // Along a line of slope -1 the sum x + y does not change, so it tells which line
                 // of the pattern this is.
                 EXPECT_NEAR(e->X1 + fileY(e), e->X2 + fileY(e, true), 1e-3);
             }
             // The first line lies one spacing from the corner (0, 0), not through it. A distance
             // of 10 measured square to the lines makes x + y = 10 x sqrt 2, about 14.142.
             EXPECT_NEAR(hatch[0]->X1 + fileY(hatch[0]), 10 * std::sqrt(2.0), 1e-3);
         }},
        {"two patterns: the second", {square(0, 0, 100), curve, hatching("(2,1,0,0.,0.,10.,45.),(3,8,0,0.,0.,30.,90.)", 2)},
         [](const Got& got) {
             const Got hatch = hatchOf(got);
             // Spacing 30 over a width of 100 gives upright lines at x = 30, 60 and 90. Nothing of
             // the first pattern is left: colour and line type are those of the second.
             ASSERT_EQ(hatch.size(), 3u);
             for (int i = 0; i < 3; ++i) {
                 EXPECT_EQ(hatch[i]->Colour, 0x008000);
                 EXPECT_EQ(hatch[i]->LineType, 8);
                 EXPECT_NEAR(hatch[i]->X1, 30 * (i + 1), 1e-4);
                 EXPECT_NEAR(hatch[i]->X2, 30 * (i + 1), 1e-4);
                 EXPECT_NEAR(std::fabs(hatch[i]->Y2 - hatch[i]->Y1), 100, 1e-4);
             }
         }},
        {"a hole gets no pieces; a line over the bridge is not cut there",
         {square(0, 0, 100), curve, square(40, 40, 20), curve, hatching("(2,1,0,0.,0.,10.,0.)", 1, "1,(2)")},
         [](const Got& got) {
             // Covered length by height: the bridge from (0, 0) to (40, 40) cuts y = 20 in two.
             std::map<float, float> covered;
             // Both maps are keyed by the exact height. A height without any piece reads as 0 in
             // the checks below, so a missing line fails them too.
             std::map<float, int> pieces;
             for (const TDrawEntity* e : hatchOf(got)) {
                 const float y = fileY(e), lo = std::min(e->X1, e->X2), hi = std::max(e->X1, e->X2);
                 // Inside the hole's heights no piece may pass over x = 50, the hole's middle. The
                 // heights 40 and 60 are left out because they lie on the hole's own edges.
                 EXPECT_FALSE(y > 40 && y < 60 && lo < 50 && hi > 50) << y;
                 covered[y] += hi - lo;
                 ++pieces[y];
             }
             EXPECT_FLOAT_EQ(covered[20], 100);
             // The bridge crosses y = 20 at x = 20, so the line comes as 0 to 20 and 20 to 100.
             // The two pieces meet, which is why the covered length is still 100.
             EXPECT_EQ(pieces[20], 2);
             // The hole takes its width of 20 out of the line at its middle height: 100 - 20 = 80.
             EXPECT_FLOAT_EQ(covered[50], 80);
             EXPECT_FLOAT_EQ(covered[80], 100);
         }},
        {"a vertex on a hatch line counts once for each of its edges",
         {"#1 = polyline_feature(1,1,1,1,5,(0.,10.,0.,-10.,0.),(0.,10.,20.,10.,0.))", curve,
          hatching("(2,1,0,0.,0.,10.,0.)")},
         [](const Got& got) {
             // y = 10 meets the side vertices twice each: two pieces of no length.
             const Got hatch = hatchOf(got);
             // The crossings at y = 10 are -10, -10, 10, 10 and are paired in that order, so each
             // pair has no length and no line spans the figure there. The third piece is covered
             // by the count alone.
             ASSERT_EQ(hatch.size(), 3u);
             EXPECT_EQ(fileY(hatch[0]), 10);
             EXPECT_EQ(hatch[0]->X1, -10);
             EXPECT_EQ(hatch[0]->X2, -10);
             EXPECT_EQ(hatch[1]->X1, 10);
             EXPECT_EQ(hatch[1]->X2, 10);
         }},
        {"a tall rectangle at 45 degrees is covered whole",
         {"#1 = polyline_feature(1,1,1,1,5,(0.,10.,10.,0.,0.),(0.,0.,1000.,1000.,0.))", curve,
          hatching("(2,1,0,0.,0.,5.,45.)")},
         [](const Got& got) {
             const Got hatch = hatchOf(got);
             // Measured square to the lines, the rectangle reaches (10 + 1000) / sqrt 2 = 714 from
             // its corner, which at spacing 5 leaves room for 142 lines. The bound of 140 leaves
             // some play for the ends.
             EXPECT_GE(hatch.size(), 140u);
             float top = 0;
             for (const TDrawEntity* e : hatch) top = std::max({top, fileY(e), fileY(e, true)});
             // The count alone would not show where the lines are, so the highest end must also
             // come near the top edge at 1000.
             EXPECT_GT(top, 990);
         }},
        {"at 180 degrees too",
         {square(0, 0, 100), curve, hatching("(2,1,0,0.,0.,10.,180.)")},
         [](const Got& got) { EXPECT_GE(hatchOf(got).size(), 9u); }},
        {"a later curve takes two hatchings' lines in the order they were made, boundaries between",
         {square(0, 0, 100), curve, square(200, 0, 100), curve, hatching("(2,1,0,0.,0.,10.,45.)"),
          "#9 = fill_area_style_hatching_feature(1,1,((2,1,0,0.,0.,10.,45.)),2,0,())", curve,
          "#9 = fill_area_style_colour_feature(1,3,3,0,())"},
         [](const Got& got) {
             // Only the fill's copies are left: a, b a square's edges, l, m their lines.
             std::string order;
             for (const TDrawEntity* e : got) {
                 // At 45 degrees the hatch lines are the only slanted ones, so a line along an
                 // axis is an edge. Colour cannot tell them apart here.
                 const bool edge = e->X1 == e->X2 || e->Y1 == e->Y2;
                 // The squares span 0 to 100 and 200 to 300, so x = 150 separates them.
                 order += e->X1 < 150 ? (edge ? 'a' : 'l') : (edge ? 'b' : 'm');
             }
             EXPECT_EQ(order, "aaaa" + std::string(14, 'l') + "bbbb" + std::string(14, 'm'));
         }},
        {"spacing 0, no pattern, no outline: no hatch",
         {square(0, 0, 100), curve, hatching("(2,1,0,0.,0.,0.,45.)"), square(0, 0, 100), curve,
          "#9 = fill_area_style_hatching_feature(1,0,(),2,0,())", square(0, 0, 100), curve,
          "#9 = fill_area_style_hatching_feature(1,1,((2,1,0,0.,0.,10.,45.)),9,0,())"},
         [](const Got& got) {
             EXPECT_EQ(hatchOf(got).size(), 0u);
             // Three squares of 4 edges, all still there. The count is needed beside the check
             // above, which would also pass on an empty drawing.
             EXPECT_EQ(got.size(), 12u);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.check(read(row.instances));
    }
}

TEST_F(SxfAreasTest, SymbolsArePlacedTurnedAndScaled) {
    // Takes the lines written before it into a symbol named S, of kind 4. They leave the drawing,
    // and come back only as copies where the symbol is placed.
    const std::string def = "#5 = sfig_org_feature(\\'S\\',4)";
    // Writes a placement of S; rest holds x, y, the angle in degrees and the ratios along x and y.
    auto at = [](const char* rest) { return std::string("#6 = sfig_locate_feature(1,\\'S\\',") + rest + ")"; };
    const struct {
        const char* name;
        std::vector<std::string> instances;
        // The drawing's number is passed in because some rows also check DrawingScale, and lambdas
        // without a capture cannot reach the fixture's member.
        std::function<void(const Got&, uint8_t d)> check;
    } rows[] = {
        {"a definition never placed draws nothing", {"#1 = line_feature(1,1,1,1,0.,0.,10.,0.)", def},
         [](const Got& got, uint8_t) { EXPECT_TRUE(got.empty()); }},
        {"placed twice: two sets",
         {"#1 = line_feature(1,1,1,1,0.,0.,10.,0.)", def, at("0.,0.,0.,1.,1."), at("5.,5.,0.,1.,1.")},
         [](const Got& got, uint8_t) {
             ASSERT_EQ(got.size(), 2u);
             EXPECT_EQ(got[1]->X1, 5);
             // Each placement gets a shape number of its own, so the two copies stay separate
             // shapes.
             EXPECT_NE(got[0]->ShapeNo, got[1]->ShapeNo);
         }},
        {"at (100, 50), 90 degrees, ratios 2 and 3",
         {"#1 = line_feature(1,1,1,1,0.,0.,10.,0.)", "#2 = circle_feature(1,1,1,1,10.,0.,5.)", def,
          at("100.,50.,90.,2.,3.")},
         [](const Got& got, uint8_t d) {
             ASSERT_EQ(got.size(), 2u);
             // The order is scale, turn, move: the line's end (10, 0) becomes (20, 0), then (0,
             // 20), then (100, 70).
             EXPECT_NEAR(got[0]->X1, 100, 1e-4);
             EXPECT_NEAR(fileY(got[0]), 50, 1e-4);
             EXPECT_NEAR(got[0]->X2, 100, 1e-4);
             EXPECT_NEAR(fileY(got[0], true), 70, 1e-4);
             EXPECT_NEAR((got[1]->X1 + got[1]->X2) / 2, 100, 1e-4);
             EXPECT_NEAR((fileY(got[1]) + fileY(got[1], true)) / 2, 70, 1e-4);
             // The circle's radius takes the first ratio alone: 5 x 2 = 10, so the box is 20 wide
             // and the ratio 3 does not show.
             EXPECT_NEAR(got[1]->X2 - got[1]->X1, 20, 1e-4);
             EXPECT_EQ(DrawingScale[d], 1);   // a plain symbol leaves the scale
         }},
        {"a text under 0.5 and 0.25, angle 15 at 30.4",
         {"#1 = text_string_feature(1,1,1,\\'ab\\',0.,0.,3.,1.7,0.,15.,0.,1,1)", def, at("0.,0.,30.4,0.5,0.25")},
         [](const Got& got, uint8_t) {
             ASSERT_EQ(got.size(), 1u);
             // The angles add up to 45.4, and the text keeps whole degrees. For a text, LineType
             // holds the height in tenths of a millimetre: 3 x 0.25 = 0.75, so 7.5 becomes 8. The
             // width in FillColour follows the other ratio.
             EXPECT_EQ(got[0]->Pattern, 45);
             EXPECT_EQ(got[0]->LineType, 8);      // 0.75 mm
             EXPECT_EQ(got[0]->FillColour, 10);   // 1.0 mm
         }},
        {"an arc turns with the placement",
         {"#1 = arc_feature(1,1,1,1,0.,0.,5.,0,0.,90.)", def, at("10.,0.,30.,2.,1.")},
         [](const Got& got, uint8_t) {
             ASSERT_EQ(got.size(), 1u);
             // The placement's 30 degrees are added to both ends of the arc, 0 and 90. X2 of an
             // arc is its radius, here 5 x 2.
             EXPECT_NEAR(got[0]->Z1, 30, 1e-4);
             EXPECT_NEAR(got[0]->Z2, 120, 1e-4);
             EXPECT_EQ(got[0]->X2, 10);
         }},
        {"a curve's lines stay when a definition follows",
         {square(0, 0, 10), curve, "#3 = line_feature(1,3,1,1,0.,0.,1.,1.)", def},
         [](const Got& got, uint8_t) { EXPECT_EQ(got.size(), 4u); }},
        {"a definition after a placement takes its copies",
         {"#1 = line_feature(1,1,1,1,0.,0.,10.,0.)", def, at("0.,0.,0.,1.,1."), "#7 = sfig_org_feature(\\'T\\',4)",
          "#8 = sfig_locate_feature(1,\\'T\\',0.,100.,0.,1.,1.)"},
         [](const Got& got, uint8_t) {
             // The copy that S left in the drawing is itself gathered into T, so a single line
             // remains, at the place of T.
             ASSERT_EQ(got.size(), 1u);
             EXPECT_EQ(fileY(got[0]), 100);
         }},
        {"a name no definition carries places nothing", {"#1 = line_feature(1,1,1,1,0.,0.,10.,0.)", def,
                                                         "#6 = sfig_locate_feature(1,\\'X\\',0.,0.,0.,1.,1.)"},
         [](const Got& got, uint8_t) { EXPECT_TRUE(got.empty()); }},
        {"a part drawing at 0.01: scale 100, real sizes",
         {"#0 = drawing_sheet_feature(\\'A3\\',3,1,420,300)", "#1 = line_feature(1,1,1,1,0.,0.,5000.,0.)",
          "#5 = sfig_org_feature(\\'Drawing\\',1)", "#6 = sfig_locate_feature(1,\\'Drawing\\',10.,20.,0.,0.01,0.01)"},
         [](const Got& got, uint8_t d) {
             ASSERT_EQ(got.size(), 1u);
             // A symbol of kind 1 placed at 0.01 sets the drawing's scale to 1 / 0.01 = 100.
             // Positions on paper are multiplied by it, so x 10 becomes 1000, while the line's
             // 5000 x 0.01 x 100 is its real length again.
             EXPECT_FLOAT_EQ(DrawingScale[d], 100);
             EXPECT_NEAR(got[0]->X1, 1000, 1e-2);
             EXPECT_NEAR(got[0]->X2 - got[0]->X1, 5000, 1e-2);
             EXPECT_NEAR(got[0]->Y1, (300 - 20) * 100, 1e-2);
         }},
        {"a text of height 2.5 in a part drawing at 1/100",
         {"#1 = text_string_feature(1,1,1,\\'ab\\',0.,0.,2.5,1.7,0.,0.,0.,1,1)", "#5 = sfig_org_feature(\\'Drawing\\',2)",
          "#6 = sfig_locate_feature(1,\\'Drawing\\',0.,0.,0.,0.01,1.)"},
         [](const Got& got, uint8_t) {
             ASSERT_EQ(got.size(), 1u);
             // The height takes the second ratio, which is 1 here, and then the scale: 2.5 x 1 x
             // 100 x 10 = 2500.
             EXPECT_EQ(got[0]->LineType, 2500);
             EXPECT_EQ(got[0]->FillColour, 20);   // 2 x 0.01 x 100 x 10
         }},
        {"a symbol of kind 4 at 0.5: half size, scale unchanged",
         {"#1 = line_feature(1,1,1,1,0.,0.,10.,0.)", def, at("0.,0.,0.,0.5,0.5")},
         [](const Got& got, uint8_t d) {
             ASSERT_EQ(got.size(), 1u);
             EXPECT_EQ(DrawingScale[d], 1);
             EXPECT_EQ(got[0]->X2, 5);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Got got = read(row.instances);
        row.check(got, d);
    }
}

// The room of tests/data/sxf: a floor filled around a column, a hatched
// wall, a door placed twice and two Japanese texts.
TEST_F(SxfAreasTest, AHandMadeRoomOpensAsDrawn) {
    // Binary mode keeps the line ends and the Shift-JIS bytes as they are in the file.
    std::ifstream in(std::string(QELVRA_TEST_DATA) + "/sxf/room.sfc", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const FileResult r = ReadSxfBytes(bytes.str(), "room.sfc", d, context);
    ASSERT_TRUE(r.Ok);
    int filled = 0, wall = 0, hatch = 0, arcs = 0, floorLines = 0, slanted = 0;
    std::vector<std::string> texts;
    for (const TDrawEntity* e : entities(d)) {
        filled += e->Kind == ekLine && e->BrushStyle == 1 && e->FillColour == 0x00FFFF;
        // This also counts the wall's hatch lines, which have the same colour, layer and line
        // type. The boundary is therefore checked below as wall - hatch.
        wall += e->Kind == ekLine && e->PolyIndex == 0 && e->Colour == 0 && e->Layer == 0 && e->LineType == 1;
        // The hatch lines are the slanted ones among the wall's lines.
        hatch += e->Kind == ekLine && e->Colour == 0 && e->Layer == 0 && e->LineType == 1 && e->Y1 != e->Y2 &&
                 e->X1 != e->X2;
        arcs += e->Kind == ekArc;
        // The floor's lines with a pen: the room and the column, no bridge between them.
        if (e->Kind == ekLine && e->Layer == 1 && e->Colour != clNone) {
            ++floorLines;
            slanted += e->X1 != e->X2 && e->Y1 != e->Y2;
        }
        if (e->Kind == ekText) texts.push_back(e->Text);
    }
    EXPECT_EQ(filled, 10);   // four outer edges, a bridge, four column edges, a bridge back
    // The quotient is 81.3, and whole lines are counted.
    EXPECT_EQ(hatch, 81);    // (220 + 10) / sqrt 2 / 2 lines cross the wall
    EXPECT_EQ(wall - hatch, 4);
    // One arc for each of the door's two placements.
    EXPECT_EQ(arcs, 2);
    EXPECT_EQ(floorLines, 8);
    EXPECT_EQ(slanted, 0);
    EXPECT_EQ(texts, (std::vector<std::string>{"居間", "外壁"}));
    EXPECT_EQ(DrawingLayerNames[d][2][0], LayerNames[33]);
    EXPECT_EQ(DrawingLayerNames[d][0][2], "建具");
}

// An arrowhead barb keeps its length under any ratio and turns.
TEST(SxfSymbols, ABarbKeepsItsLengthAndTurns) {
    // Works on the reader's records directly, without a file, so the barb's values can be set by
    // hand.
    SxfReader r;
    SxfRecord barb;
    barb.Kind = ekLine;
    barb.Tag = SxfTag::Arrow;
    barb.X2 = 5;
    barb.Serial = 1;
    r.records.push_back(barb);
    // The symbol holds record 0, the barb, by its index in the records.
    r.symbols.push_back({"S", 4, {0}});
    PlaceSxfSymbol(r, 1, 10, 20, 90, 0.01, 0.01);
    ASSERT_EQ(r.records.size(), 2u);
    const SxfRecord& c = r.records[1];
    EXPECT_EQ(c.Serial, 0);
    // The copy must keep the Arrow tag, which the block name shows.
    EXPECT_EQ(c.blockName(), "yajirusi");
    EXPECT_NEAR(c.X1, 10, 1e-5);
    EXPECT_NEAR(c.Y1, 20, 1e-5);
    // The barb runs 5 along x. Turned by 90 degrees it points up from (10, 20) to (10, 25). Scaled
    // by 0.01 it would end at 20.05.
    EXPECT_NEAR(c.X2, 10, 1e-5);
    EXPECT_NEAR(c.Y2, 25, 1e-5);
}

}  // namespace
