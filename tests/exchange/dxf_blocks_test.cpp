// The DXF reader's blocks on hand-made files: INSERTs placed, arrayed,
// scaled, mirrored, turned and nested, dimensions, leaders, solids and 3D
// faces, splines and multiline texts, in the drawing and inside blocks; and
// a plan written by an independent writer, opened and merged.
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include "exchange/dxf_support_test.h"
#include "platform/sjis.h"

namespace {

// The default stream format keeps six significant digits, so 2 cos 30° reaches the file as
// 1.73205. The tolerances of the tests that compute such values have to allow for that.
std::string num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// The extra codes stand between the entity type and the points, in the order given. Without a code
// 8 the line names no layer at all, which is not the same input as an explicit layer 0.
DxfPairs line(double x1, double y1, double x2, double y2, const DxfPairs& extra = {}) {
    return DxfPairs{{0, "LINE"}} + extra + DxfPairs{{10, num(x1)}, {20, num(y1)}, {11, num(x2)}, {21, num(y2)}};
}

// The name comes first, then the extra codes in the caller's order, which the colour tests depend
// on since 62 before 8 and 62 after 8 give different results. The position is written even when it
// is 0, 0.
DxfPairs insert(const std::string& name, const DxfPairs& extra = {}, double x = 0, double y = 0) {
    return DxfPairs{{0, "INSERT"}, {2, name}} + extra + DxfPairs{{10, num(x)}, {20, num(y)}};
}

DxfPairs arc(double radius, double from, double to) {
    return DxfPairs{{0, "ARC"}, {10, "0"}, {20, "0"}, {40, num(radius)}, {50, num(from)}, {51, num(to)}};
}

DxfPairs text(double height, const std::string& value, const DxfPairs& extra = {}) {
    return DxfPairs{{0, "TEXT"}, {10, "0"}, {20, "0"}, {40, num(height)}} + extra + DxfPairs{{1, value}};
}

DxfPairs mtext(const DxfPairs& codes) { return DxfPairs{{0, "MTEXT"}} + codes; }

// DXF gives a solid's corners crosswise: the third is (0, 10) and the fourth (10, 10), so the
// outline runs 1, 2, 4, 3.
DxfPairs solid(const DxfPairs& extra, bool withCorner4 = true) {
    DxfPairs p = DxfPairs{{0, "SOLID"}} + extra +
                 DxfPairs{{10, "0"}, {20, "0"}, {11, "10"}, {21, "0"}, {12, "0"}, {22, "10"}, {13, "10"}};
    // Without corner 4 just its y is left out. The x under code 13 stays in the file, so the
    // reader meets half a corner.
    if (withCorner4) p.push_back({23, "10"});
    return p;
}

// DXF y grows upward and record y downward, so a file point at height y is expected at H - y: y =
// 50 becomes 29650.
constexpr float H = 29700;   // the paper's height in world units with the default frame

// Adds block definitions to the base fixture's reading. The tests look at the records returned by
// a read and at the shared result, which also holds the counts, the caption and the warning of
// that read.
class DxfBlocksTest : public DxfReadTest {
protected:
    // One test lowers the global record limit, and a failed ASSERT leaves a test early. Restoring
    // the limit here keeps the small value from reaching the tests that follow.
    void TearDown() override {
        DxfRecordLimit = 10'000'000;
        DxfReadTest::TearDown();
    }
    // The entities of a file with these blocks and entities, and these tables.
    std::vector<TDrawEntity*> readBlocks(const DxfPairs& blocks, const DxfPairs& entities, const DxfPairs& tables = {},
                                         const DxfPairs& header = {}) {
        // dxfFile takes the blocks last while readBlocks takes them first. All these parameters
        // have the same type, so the compiler would not notice a swap.
        return read(dxfFile(entities, tables, header, blocks));
    }
};

TEST_F(DxfBlocksTest, MembersOnLayerZeroTakeTheLayerOfTheirInsert) {
    const DxfPairs tables = dxfTable("LAYER", dxfLayer("0", "7") + dxfLayer("L", "3", "DASHED") +
                                                  dxfLayer("OWN", "5", "CENTER"));
    const DxfPairs blocks = dxfBlock("B", line(0, 0, 1, 0, {{8, "0"}}) + line(0, 0, 1, 0, {{8, "OWN"}}));
    struct Case {
        const char* name;
        DxfPairs codes;
        TColor colour;
    };
    // Colours are written as 0xBBGGRR, so 0x0000FF is red and 0x008000 the green of layer L. A
    // layer code read after the colour replaces it: 62 = 1 followed by layer L ends green, the
    // other order ends red. 256 and 0 both give the layer's colour here.
    const Case cases[] = {
        {"62 = 1 after the layer", {{8, "L"}, {62, "1"}}, 0x0000FF},
        {"62 = 1 before the layer", {{62, "1"}, {8, "L"}}, 0x008000},
        {"by layer", {{8, "L"}, {62, "256"}}, 0x008000},
        {"by block", {{8, "L"}, {62, "0"}}, 0x008000},
        {"white", {{8, "L"}, {62, "255"}}, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        // A filled solid before the INSERT leaves a fill colour that no member may take.
        const auto got = readBlocks(blocks, solid({{62, "6"}}) + insert("B", c.codes), tables);
        // Four edges of the solid come first, then the two block members: the line on layer 0 is
        // record 4 and the line on OWN is record 5.
        ASSERT_EQ(got.size(), 6u) << c.name;
        const TDrawEntity& zero = *got[4];
        EXPECT_EQ(zero.Group, 0) << c.name;
        // Layer is the position in the LAYER table, counted from 0: L is 1 and OWN is 2. The line
        // type also comes from the INSERT's layer for this member, and from OWN's for the other.
        EXPECT_EQ(zero.Layer, 1) << c.name;
        EXPECT_EQ(zero.LineType, 2) << c.name;
        EXPECT_EQ(zero.Colour, c.colour) << c.name;
        EXPECT_EQ(zero.FillColour, 0) << c.name;
        const TDrawEntity& own = *got[5];
        EXPECT_EQ(own.Layer, 2) << c.name;
        EXPECT_EQ(own.LineType, 4) << c.name;
        EXPECT_EQ(own.Colour, 0xFF0000u) << c.name;
    }
}

TEST_F(DxfBlocksTest, ArraysMakeACopyPerCellAtTheirOffsets) {
    const DxfPairs blocks = dxfBlock("B", line(0, 0, 1, 0));
    auto got = readBlocks(blocks, insert("B", {{70, "2"}, {71, "3"}, {44, "10"}, {45, "5"}}) +
                                      insert("B", {{70, "0"}, {71, "3"}}) + insert("B", {{71, "0"}}) +
                                      insert("", {}) + insert("NONE", {}));
    // All six come from the first INSERT, 2 columns by 3 rows. A column or row count of 0 gives no
    // copy at all instead of falling back to 1, and neither an empty nor an unknown block name
    // fails the read.
    ASSERT_EQ(got.size(), 6u);
    // Columns to the right, rows upward, as every DXF reader places them.
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 3; ++k) {
            // The copies are ordered column by column. Column 1, row 2 is record 1 * 3 + 2 = 5, at
            // x = 10 and y = H - 10.
            const TDrawEntity& e = *got[size_t(c * 3 + k)];
            EXPECT_EQ(e.X1, 10.0f * c) << c << k;
            EXPECT_EQ(e.X2, 10.0f * c + 1) << c << k;
            EXPECT_EQ(e.Y1, H - 5.0f * k) << c << k;
        }
    // One shape per INSERT; an INSERT that makes nothing still counts and uses two numbers.
    for (const TDrawEntity* e : got) EXPECT_EQ(e->ShapeNo, 2);
    // Lines placed by an INSERT are not counted as lines. The caption counts the five INSERTs as
    // figures instead, including the four that made nothing.
    EXPECT_EQ(result.Read.Lines, 0);
    EXPECT_EQ(result.Caption, "QelCope /w/plan.dxf 線0 円0 円弧0 文字0 点0 図形5");
    // Five INSERTs at two shape numbers each make 10. The copies above carry number 2, the second
    // of the first pair.
    EXPECT_EQ(DrawingShapeCounter[d], 10);
    // Scaled and turned: the cells follow the turn, their spacings keep their size
    // (as the independent writer's own reading of such an INSERT gives them).
    got = readBlocks(blocks, insert("B", {{41, "2"}, {42, "3"}, {50, "90"}, {70, "2"}, {71, "2"}, {44, "10"}, {45, "5"}}));
    ASSERT_EQ(got.size(), 4u);
    // Each row is x1, y1, x2, y2 with y upward. The scale 2 stretches the line to length 2 and the
    // turn of 90 degrees stands it upright. A row step of 5 up becomes 5 to the left and a column
    // step of 10 becomes 10 up, neither multiplied by 2 or 3.
    const float want[4][4] = {{0, 0, 0, 2}, {-5, 0, -5, 2}, {0, 10, 0, 12}, {-5, 10, -5, 12}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i]->X1, want[i][0], 1e-4) << i;
        EXPECT_NEAR(got[i]->Y1, H - want[i][1], 1e-3) << i;
        EXPECT_NEAR(got[i]->X2, want[i][2], 1e-4) << i;
        EXPECT_NEAR(got[i]->Y2, H - want[i][3], 1e-3) << i;
    }
}

TEST_F(DxfBlocksTest, ScalesMirrorsAndTurns) {
    const DxfPairs blocks = dxfBlock("C", DxfPairs{{0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "1"}}) +
                            dxfBlock("A", arc(1, 0, 90)) + dxfBlock("M", arc(1, 10, 50));
    // sx = 2, sy = 1: the circle stays one, twice as large; the arc becomes a quarter ellipse of lines.
    auto got = readBlocks(blocks, insert("C", {{41, "2"}, {42, "1"}}) + insert("A", {{41, "2"}, {42, "1"}}));
    // One circle, then the quarter arc in steps of one degree: 90 pieces and a final one without
    // length.
    ASSERT_EQ(got.size(), 1 + 91u);
    EXPECT_EQ(got[0]->Kind, ekCircle);
    // A circle record spans its width from X1 to X2, so radius 2 gives 4. An arc record holds its
    // radius itself in X2, as the last check of this test shows.
    EXPECT_EQ(got[0]->X2 - got[0]->X1, 4);
    EXPECT_NEAR(got[1]->X1, 2, 1e-6);
    EXPECT_NEAR(got[1]->Y1, H, 1e-3);
    // Piece 90 ends at the ellipse's top: x = 2 cos 90° = 0 and y = 1 above the origin.
    EXPECT_NEAR(got[90]->X2, 0, 1e-5);
    EXPECT_NEAR(got[90]->Y2, H - 1, 1e-3);
    EXPECT_EQ(got[91]->X1, got[91]->X2);   // the last piece has no length
    EXPECT_EQ(got[91]->Y1, got[91]->Y2);
    for (size_t i = 1; i < got.size(); ++i) EXPECT_EQ(got[i]->Kind, ekLine);

    struct Case {
        DxfPairs codes;
        float from, to;
    };
    // Block M holds an arc from 10 to 50 degrees. A mirror in x takes an angle a to 180 - a,
    // giving 170 and 130, which are swapped so that the arc still runs counter-clockwise from 130
    // to 170. Both mirrors together add 180. The turn by 330 gives 340 to 380: the end stays above
    // the start and is not brought back to 20.
    const Case cases[] = {
        {{{41, "-1"}}, 130, 170},
        {{{41, "-1"}, {42, "-1"}}, 190, 230},
        {{{42, "-1"}}, 310, 350},
        {{{50, "30"}}, 40, 80},
        {{{50, "330"}}, 340, 380},
    };
    for (const Case& c : cases) {
        got = readBlocks(blocks, insert("M", c.codes));
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0]->Kind, ekArc);
        EXPECT_FLOAT_EQ(got[0]->Z1, c.from) << dxfText(c.codes);
        EXPECT_FLOAT_EQ(got[0]->Z2, c.to) << dxfText(c.codes);
        // The radius stays positive under a negative scale; the mirror shows in the angles alone.
        EXPECT_EQ(got[0]->X2, 1);
    }
}

TEST_F(DxfBlocksTest, AnArcCutIntoLinesCoversAtMostOneTurn) {
    // The single scale 41 = 2 makes x and y differ, which forces the arc into lines. Its 1000
    // degrees are cut to 360: 360 pieces of one degree and the one without length.
    const auto got = readBlocks(dxfBlock("A", arc(1, 0, 1000)), insert("A", {{41, "2"}}));
    EXPECT_EQ(got.size(), 361u);
}

TEST_F(DxfBlocksTest, TurnedOrMirroredEllipsesKeepTheirShape) {
    // An elliptical arc turned by 30 degrees, a quarter of it.
    const DxfPairs ellipse{{0, "ELLIPSE"}, {10, "0"}, {20, "0"}, {11, num(2 * std::cos(std::numbers::pi / 6))},
                           {21, num(2 * std::sin(std::numbers::pi / 6))}, {40, "0.5"}, {41, "0"}, {42, "1.5707963"}};
    // Evaluates an elliptical arc record at parameter t in degrees: centre in X1 and Y1, long half
    // axis in X2, axis ratio in Y2, turn in Pattern as thousandths of a degree. At t = 0 with a
    // turn of 30 degrees the point is (1.732, H - 1). The y part is subtracted because record y
    // points down.
    const auto point = [](const TDrawEntity& e, double t) {
        const double r = e.Pattern / 1000.0 * std::numbers::pi / 180, a = t * std::numbers::pi / 180;
        const double ex = e.X2 * std::cos(a), ey = e.X2 * e.Y2 * std::sin(a);
        return std::pair{e.X1 + std::cos(r) * ex - std::sin(r) * ey, e.Y1 - (std::sin(r) * ex + std::cos(r) * ey)};
    };
    // The middle of the arc as it is drawn, from its start angle counter-clockwise.
    const auto middle = [&](const TDrawEntity& e) { return point(e, e.Z1 + std::fmod(e.Z2 - e.Z1 + 360, 360) / 2); };
    const auto plain = readBlocks(dxfBlock("E", ellipse), insert("E"));
    ASSERT_EQ(plain.size(), 1u);
    // These ends and the middle below are the reference. Each case moves them by its own matrix
    // and compares them with what the reader made.
    const auto start = point(*plain[0], plain[0]->Z1), end = point(*plain[0], plain[0]->Z2);
    // The file's quarter from parameter 0 to 90 degrees: its middle at 45 degrees, turned by 30.
    const double c45 = std::cos(std::numbers::pi / 4), c30 = std::cos(std::numbers::pi / 6);
    const auto mid = middle(*plain[0]);
    // The half axes are 2 and 1. At 45 degrees the point is (1.414, 0.707) before the turn, and
    // turning it by 30 degrees gives x = 1.225 - 0.354 = 0.871 and y = 0.707 + 0.612 = 1.320
    // upward.
    EXPECT_NEAR(mid.first, 2 * c45 * c30 - c45 * 0.5, 1e-3);
    EXPECT_NEAR(mid.second, H - (2 * c45 * 0.5 + c45 * c30), 1e-3);
    struct Case {
        DxfPairs codes;
        double xx, xy, yx, yy;   // where the insert takes the unit vectors, y downward
    };
    // The scale acts before the turn. With 41 = -1 and 50 = 90 the x unit vector first points
    // left, then the counter-clockwise turn takes it down, which is (0, 1) with y downward.
    // Turning first would give (0, -1).
    const Case cases[] = {
        {{{41, "-1"}}, -1, 0, 0, 1},
        {{{42, "-1"}}, 1, 0, 0, -1},
        {{{41, "-2"}, {42, "-2"}}, -2, 0, 0, -2},
        {{{50, "90"}}, 0, -1, 1, 0},
        {{{41, "-1"}, {50, "90"}}, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        const auto got = readBlocks(dxfBlock("E", ellipse), insert("E", c.codes));
        ASSERT_EQ(got.size(), 1u);
        ASSERT_EQ(got[0]->Kind, ekEllipticalArc);
        // The DXF origin lies at (0, H) in records, so H is taken off before the matrix is applied
        // and added again afterwards. Otherwise a mirror would act about the wrong axis.
        auto moved = [&](std::pair<double, double> p) {
            const double x = p.first, y = p.second - H;
            return std::pair{x * c.xx + y * c.yx, H + x * c.xy + y * c.yy};
        };
        const auto a = point(*got[0], got[0]->Z1), b = point(*got[0], got[0]->Z2);
        const auto s = moved(start), e = moved(end);
        // The ends may swap under a mirror.
        const bool same = std::hypot(a.first - s.first, a.second - s.second) < 1e-3;
        // A record runs counter-clockwise, while a mirror reverses the direction of travel. Its
        // start may therefore be the image of the old end, and both pairs are matched accordingly.
        const auto& p = same ? s : e;
        const auto& q = same ? e : s;
        EXPECT_NEAR(a.first, p.first, 1e-3) << dxfText(c.codes);
        EXPECT_NEAR(a.second, p.second, 1e-3) << dxfText(c.codes);
        EXPECT_NEAR(b.first, q.first, 1e-3) << dxfText(c.codes);
        EXPECT_NEAR(b.second, q.second, 1e-3) << dxfText(c.codes);
        // And the same half of the ellipse between them.
        const auto m = middle(*got[0]), want = moved(mid);
        EXPECT_NEAR(m.first, want.first, 1e-3) << dxfText(c.codes);
        EXPECT_NEAR(m.second, want.second, 1e-3) << dxfText(c.codes);
    }
}

TEST_F(DxfBlocksTest, TextsTurnAndScaleWithTheirInsert) {
    struct Case {
        double angle, turn;
        int32_t pattern;
    };
    // The angles add up: 30 + 45 = 75. A sum of exactly 360 is expected as 0, but 350 + 45 stays
    // 395. For texts Pattern counts whole degrees, not the thousandths of an ellipse.
    const Case cases[] = {{30, 45, 75}, {315, 45, 0}, {350, 45, 395}};
    for (const Case& c : cases) {
        const auto got = readBlocks(dxfBlock("T", text(2.5, "A", {{50, num(c.angle)}})),
                                    insert("T", {{50, num(c.turn)}}));
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0]->Pattern, c.pattern) << c.angle;
    }
    // Size 350 hundredths in the block; twice as high: 70 tenths, moved by 7/8.
    const auto got = readBlocks(dxfBlock("T", text(2.625, "%%c25", {{41, "0.8"}})),
                                insert("T", {{42, "2"}}, 100, 50) + insert("T", {{41, "-1"}, {42, "-1"}}));
    ASSERT_EQ(got.size(), 2u);
    const TDrawEntity& t = *got[0];
    EXPECT_EQ(t.Kind, ekText);
    // %%c is the DXF code for the diameter sign. It becomes φ, which takes two bytes in Shift-JIS
    // and so counts double in the width.
    EXPECT_EQ(t.Text, "φ25");
    EXPECT_EQ(t.LineType, 70);
    // In a text record LineType holds the height and FillColour the character width, both in
    // tenths. The width is 35 * 0.8 = 28 and does not follow the y scale of 2 that doubles the
    // height to 70.
    EXPECT_EQ(t.FillColour, 28);
    EXPECT_EQ(t.Width, 3);
    EXPECT_FLOAT_EQ(t.X1, 100 - 0.875f);
    EXPECT_FLOAT_EQ(t.Y1, H - 50 + 0.875f);
    // The block's second point lies the text's half width on: 4 bytes of 350.
    EXPECT_FLOAT_EQ(t.X2, 100 + 7);
    // A mirrored text keeps its size.
    EXPECT_EQ(got[1]->LineType, 35);
    EXPECT_EQ(got[1]->FillColour, 28);
    // A text at the origin without a second point stays there, also after a line.
    const auto drawn = read(dxfFile(line(5, 5, 50, 60) + text(2.5, "A")));
    ASSERT_EQ(drawn.size(), 2u);
    // Height 2.5 gives a size of 33 tenths, and the text is moved left by an eighth of it: 3.3 / 8
    // = 0.4125. The line read before must not lend its end point as the text's second point.
    EXPECT_FLOAT_EQ(drawn[1]->X1, -0.4125f);
}

TEST_F(DxfBlocksTest, BlocksNestWhenDefinedBeforeTheBlocksThatInsertThem) {
    const DxfPairs a = dxfBlock("A", line(0, 0, 1, 0)), b = dxfBlock("B", line(0, 0, 2, 0) + insert("A", {}, 10, 0)),
                   c = dxfBlock("C", line(0, 0, 3, 0) + insert("B", {}, 100, 0));
    auto got = readBlocks(a + b + c, insert("C"));
    // The outer block's own line comes first, then the nested ones with their offsets added up:
    // B's line ends at 100 + 2 and A's at 100 + 10 + 1.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0]->X2, 3);
    EXPECT_EQ(got[1]->X2, 102);
    EXPECT_EQ(got[2]->X2, 111);
    // With the blocks in the opposite order the same INSERT gives two lines, not three. A full
    // nesting depends on inner blocks being defined before the outer ones.
    got = readBlocks(c + b + a, insert("C"));
    ASSERT_EQ(got.size(), 2u);
    // Two definitions of one name are one block; a block that inserts itself gets one copy.
    got = readBlocks(a + dxfBlock("A", line(5, 5, 6, 6)), insert("A"));
    EXPECT_EQ(got.size(), 2u);
    got = readBlocks(dxfBlock("S", line(0, 0, 1, 0) + insert("S", {}, 10, 0)), insert("S"));
    EXPECT_EQ(got.size(), 2u);
    // An entity without a block handler is skipped whole: its codes never rename the block.
    got = readBlocks(dxfBlock("D", DxfPairs{{0, "3DFACE"}, {2, "X"}, {10, "50"}} + line(0, 0, 1, 0) +
                                       DxfPairs{{0, "ATTDEF"}, {2, "Y"}, {8, "Z"}}),
                     insert("D"));
    // Had a skipped entity's code 2 renamed the block, the INSERT of D would find nothing. The
    // single record shows that the name survived and that neither skipped entity added a record.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->X1, 0);
}

// Placed members share their way into the drawing: a text member must carry
// its own text whole, and no other member a text, whatever came before it
// (a text read just before, a text member, a long block name).
TEST_F(DxfBlocksTest, OnlyTextMembersCarryATextAndEachItsOwn) {
    const std::string rooms = "ROOMS_OF_THE_SECOND_FLOOR_EAST", outer = "THE_WHOLE_FLOOR_WITH_ITS_ROOMS";
    const std::string room = "A room name longer than a short string holds", floor = "The floor's own long caption";
    // The texts, lines and arc are mixed so that a text stands directly before other members, at
    // both nesting levels and in the dimension's block.
    const DxfPairs blocks = dxfBlock(rooms, text(2.5, room) + line(0, 0, 1, 0) + arc(2, 0, 90)) +
                            dxfBlock(outer, text(2.5, floor) + insert(rooms, {{70, "2"}}) + line(0, 0, 2, 0)) +
                            dxfBlock("*D1", text(2.5, "1000 and then some more") + line(0, 0, 3, 0));
    // Two floor copies with two room copies each make four room texts. No spacings are given, so
    // the copies lie on top of each other; the test counts records and does not look at positions.
    const auto got = readBlocks(blocks, text(2.5, "Read just before the inserts") + insert(outer, {{71, "2"}}) +
                                            text(2.5, "Read just before the dimension") +
                                            DxfPairs{{0, "DIMENSION"}, {2, "*D1"}});
    std::map<std::string, int> texts;
    size_t others = 0;
    for (const TDrawEntity* e : got) {
        // A record that is not a text but carries one adds 100 instead of 1. The expected sum is
        // 11, so a single stray text cannot be hidden by a missing record.
        if (e->Kind == ekText) ++texts[e->Text];
        else others += e->Text.empty() ? 1 : 100;
    }
    const std::map<std::string, int> expected{{"Read just before the inserts", 1}, {floor, 2}, {room, 4},
                                              {"Read just before the dimension", 1}, {"1000 and then some more", 1}};
    EXPECT_EQ(texts, expected);
    // Per floor copy: two rooms of a line and an arc, and the floor's line; and the dimension's line.
    EXPECT_EQ(others, 2u * (2 * 2 + 1) + 1);
}

TEST_F(DxfBlocksTest, PaperSpaceBlocksAreLeftOutOnlyByTheirExactName) {
    // Three INSERTs leave one line. Code 67 = 1 puts the third into paper space, and one of the
    // two spellings is left out by its name. A comparison that ignored case would leave no line.
    const DxfPairs blocks = dxfBlock("*PAPER_SPACE", line(0, 0, 1, 0)) + dxfBlock("*Paper_Space", line(0, 0, 1, 0));
    EXPECT_EQ(readBlocks(blocks, insert("*PAPER_SPACE") + insert("*Paper_Space") +
                                     insert("*Paper_Space", {{67, "1"}}))
                  .size(),
              1u);
}

TEST_F(DxfBlocksTest, AReadThatWouldMakeTooManyRecordsFails) {
    DxfRecordLimit = 1000;
    // A read that fails must leave the open drawing as it was, so its size is taken before and
    // compared afterwards.
    const auto before = entities(d).size();
    const std::string file =
        dxfFile(insert("B", {{70, "40"}, {71, "40"}}), {}, {}, dxfBlock("B", line(0, 0, 1, 0)));
    // The array asks for 40 * 40 = 1600 lines against a limit of 1000, although the file itself is
    // tiny.
    result = ReadDxfBytes(file, "/w/plan.dxf", d, false, context);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Warning, "読込エラー");
    EXPECT_EQ(entities(d).size(), before);
    // Nesting multiplies too.
    DxfPairs blocks = dxfBlock("N0", line(0, 0, 1, 0));
    // Each block inserts the one before it twice, so N1 holds 2 lines, N10 holds 1024 and N11
    // holds 2048. N10 is the first one above the limit.
    for (int k = 1; k < 12; ++k)
        blocks = blocks + dxfBlock("N" + std::to_string(k), insert("N" + std::to_string(k - 1)) +
                                                              insert("N" + std::to_string(k - 1)));
    // The entities are one plain line and no INSERT. The read still has to fail, so what the block
    // definitions expand to is limited as well as what is placed.
    result = ReadDxfBytes(dxfFile(line(0, 0, 1, 1), {}, {}, blocks), "/w/plan.dxf", d, true, context);
    EXPECT_FALSE(result.Ok);
    // The limit goes back up before the same blocks are read again, because their 2048 lines are
    // correct output once they are allowed.
    DxfRecordLimit = 10'000'000;
    EXPECT_EQ(readBlocks(blocks, insert("N11")).size(), 2048u);
}

TEST_F(DxfBlocksTest, DimensionsShowTheirBlockInTheHeadersColours) {
    const DxfPairs tables = dxfTable("LAYER", dxfLayer("0", "7") + dxfLayer("TEAL", "4") + dxfLayer("OWN", "2"));
    // The text heights grow by 4/3 on reading: 1.875 becomes 2.50, 1.9125 becomes 2.55 and 1.8375
    // becomes 2.45. The last two fall halfway between tenths on purpose.
    const DxfPairs blocks = dxfBlock("*D1", line(100, 50, 200, 50, {{8, "OWN"}}) +
                                                mtext({{10, "0"}, {20, "0"}, {40, "1.875"}, {1, "A"}}) +
                                                mtext({{10, "0"}, {20, "0"}, {40, "1.9125"}, {1, "B"}}) +
                                                mtext({{10, "0"}, {20, "0"}, {40, "1.8375"}, {1, "C"}}) + arc(5, 10, 50));
    const DxfPairs colours = DxfPairs{{9, "$DIMCLRD"}, {70, "1"}, {9, "$DIMCLRT"}, {70, "3"}} + dxfA3Extents();
    struct Case {
        const char* name;
        DxfPairs header, codes;
        TColor lines, texts;
    };
    // A colour on the dimension itself wins over the header, for lines and texts alike. The header
    // colours lines by $DIMCLRD and texts by $DIMCLRT. Without either, the dimension's layer
    // decides, and without a layer the block's own colours remain.
    const Case cases[] = {
        {"the header's colours", colours, {{50, "30"}}, 0x0000F7, 0x008000},
        {"an explicit colour", colours, {{62, "5"}}, 0xFF0000, 0xFF0000},
        {"the layer's colour", {}, {{8, "TEAL"}}, 0x808000, 0x808000},
        {"the members' own", {}, {}, 0x008080, 0x008080},
    };
    for (const Case& c : cases) {
        const auto got = readBlocks(blocks, DxfPairs{{0, "DIMENSION"}, {2, "*D1"}} + c.codes, tables, c.header);
        ASSERT_EQ(got.size(), 5u) << c.name;
        const TDrawEntity& l = *got[0];
        EXPECT_EQ(l.Colour, c.lines) << c.name;
        EXPECT_EQ(l.Layer, 2) << c.name;   // each member keeps its own layer
        // No 12 and 22: the block stands at the DXF origin; 50 turns nothing.
        EXPECT_EQ(l.X1, 100) << c.name;
        EXPECT_EQ(l.Y1, H - 50) << c.name;
        EXPECT_EQ(got[4]->Z1, 10) << c.name;
        EXPECT_EQ(got[4]->Z2, 50) << c.name;
        for (size_t i = 1; i <= 3; ++i) {
            EXPECT_EQ(got[i]->Kind, ekText) << c.name;
            EXPECT_EQ(got[i]->Colour, c.texts) << c.name;
        }
        // Multiline members of 250, 255 and 245 hundredths: 25, 26 and 24 tenths.
        EXPECT_EQ(got[1]->LineType, 25) << c.name;
        // Halves round to the even tenth: 25.5 goes up to 26 and 24.5 down to 24. Plain rounding
        // up would give 25 for the next one.
        EXPECT_EQ(got[2]->LineType, 26) << c.name;
        EXPECT_EQ(got[3]->LineType, 24) << c.name;
        for (const TDrawEntity* e : got) EXPECT_EQ(e->ShapeNo, 2) << c.name;
    }
}

TEST_F(DxfBlocksTest, LeadersAreTheLinesThroughTheirVertices) {
    // Repeated 10 and 20 pairs make the vertices (0, 0), (10, 0) and (10, 5), hence two lines. The
    // height 30 = 3 is given once and holds for all of them.
    const DxfPairs leader{{0, "LEADER"}, {71, "1"}, {10, "0"}, {20, "0"}, {30, "3"}, {10, "10"},
                          {20, "0"},     {10, "10"}, {20, "5"}};
    auto got = readBlocks(dxfBlock("L", leader + DxfPairs{{67, "1"}}),
                          leader + DxfPairs{{0, "LEADER"}, {10, "1"}, {20, "1"}} + leader + DxfPairs{{67, "1"}} +
                              insert("L") + insert("L"));
    // The first leader gives two lines, the one with a single vertex none, the one in paper space
    // none, and each INSERT two. Code 67 on the leader inside the block does not leave it out.
    ASSERT_EQ(got.size(), 2 + 2 + 2u);
    EXPECT_EQ(got[0]->X1, 0);
    EXPECT_EQ(got[0]->X2, 10);
    EXPECT_EQ(got[1]->Y2, H - 5);
    for (const TDrawEntity* e : got) {
        // Heights change sign on reading, so z = 3 becomes -3.
        EXPECT_EQ(e->Z1, -3);
        EXPECT_EQ(e->Z2, -3);
        EXPECT_EQ(e->BrushStyle, 2);
        EXPECT_EQ(e->PolyIndex, 0);
    }
    EXPECT_EQ(got[0]->ShapeNo, got[1]->ShapeNo);
    // Three leaders read and one in a block: four lines, however often it is placed.
    EXPECT_EQ(result.Read.Lines, 4);
}

TEST_F(DxfBlocksTest, SolidsAreFilledQuadrilateralsAndFacesOutlinesIn3D) {
    const DxfPairs tables = dxfTable("LAYER", dxfLayer("0", "7") + dxfLayer("RED", "1") + dxfLayer("WHITE", "255"));
    struct Case {
        const char* name;
        DxfPairs solid;
        TColor entities, member;
    };
    // The order of 62 and 8 matters for a solid in the drawing, where a later layer replaces the
    // colour. The same solid as a block member keeps its explicit colour 3 in both orders. White
    // also differs: 0xFFFFFF in the drawing, but 0 for the member.
    const Case cases[] = {
        {"no colour", solid({{8, "RED"}}), 0x0000FF, 0x0000FF},
        {"by layer", solid({{8, "RED"}, {62, "256"}}), 0x0000FF, 0x0000FF},
        {"62 before 8", solid({{62, "3"}, {8, "RED"}}), 0x0000FF, 0x00FF00},
        {"62 after 8", solid({{8, "RED"}, {62, "3"}}), 0x00FF00, 0x00FF00},
        {"a white layer", solid({{8, "WHITE"}}), 0xFFFFFF, 0},
        {"no corner 4", solid({{8, "RED"}}, false), 0x0000FF, 0x0000FF},
    };
    for (const Case& c : cases) {
        const auto got = readBlocks(dxfBlock("S", c.solid), c.solid + insert("S", {{8, "0"}}), tables);
        // Records 0 to 3 are the solid's edges in the drawing, 4 to 7 those of the copy placed
        // from the block.
        ASSERT_EQ(got.size(), 8u) << c.name;
        const float x[] = {0, 10, 10, 0}, y[] = {0, 0, 10, 10};
        // The edges of one polygon are numbered from 1, negative until the last, whose positive
        // number both closes the outline and gives its number of edges.
        const int32_t edges[] = {-1, -2, -3, 4};
        for (int k = 0; k < 4; ++k) {
            const TDrawEntity& e = *got[size_t(k)];
            EXPECT_EQ(e.PolyIndex, edges[k]) << c.name;
            EXPECT_EQ(e.BrushStyle, 1) << c.name;
            EXPECT_EQ(e.Colour, c.entities) << c.name;
            EXPECT_EQ(e.FillColour, int32_t(c.entities)) << c.name;
            EXPECT_EQ(got[size_t(k + 4)]->Colour, c.member) << c.name;
            // A solid without corner 4 still makes four edges with the same numbering, but its
            // later points differ from the square's, so just the first start point is compared.
            if (std::string(c.name) == "no corner 4" && k >= 1) continue;   // a triangle
            EXPECT_EQ(e.X1, x[k]) << c.name << k;
            EXPECT_EQ(e.Y1, H - y[k]) << c.name << k;
        }
    }
    // In DXF, 70 = 15 marks all four edges of a face as invisible. The outline is expected in full
    // all the same.
    const DxfPairs face{{0, "3DFACE"}, {70, "15"}, {10, "0"}, {20, "0"}, {30, "5"}, {11, "10"}, {21, "0"}, {31, "5"},
                        {12, "10"},    {22, "10"}, {32, "5"}, {13, "0"}, {23, "10"}, {33, "5"}};
    auto got = readBlocks(dxfBlock("F", face), face + DxfPairs{{0, "3DFACE"}, {10, "1"}, {20, "1"}} + insert("F"));
    // Four edges for each of the two faces in the drawing. The INSERT of F adds none, since a face
    // inside a block is skipped.
    ASSERT_EQ(got.size(), 8u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(got[size_t(k)]->Z1, -5);
    // The second face keeps the corners it does not give.
    EXPECT_EQ(got[7]->X1, 0);
    EXPECT_EQ(got[7]->Y1, H - 10);
    EXPECT_EQ(got[4]->X1, 1);
    EXPECT_EQ(got[0]->ShapeNo + 1, got[4]->ShapeNo);
    EXPECT_TRUE(result.Is3DView);
    // A file of the program Rokkaku gives its faces in metres.
    got = read(dxfFile(DxfPairs{{999, "Exported by 1 Rokkaku"}} + face));
    ASSERT_EQ(got.size(), 4u);
    // Metres become millimetres and the height changes sign: 5 * 1000 gives -5000.
    EXPECT_EQ(got[0]->Z1, -5000);
}

TEST_F(DxfBlocksTest, SplinesAreTheirControlPolygons) {
    // Four control points, (0, 0), (10, 0), (10, 10) and (0, 10), of which the first two also give
    // a height.
    const DxfPairs points{{10, "0"}, {20, "0"}, {30, "2"}, {10, "10"}, {20, "0"}, {30, "2"},
                          {10, "10"}, {20, "10"}, {10, "0"}, {20, "10"}};
    auto got = readBlocks(dxfBlock("S", DxfPairs{{0, "SPLINE"}} + points),
                          DxfPairs{{0, "SPLINE"}, {70, "1"}} + points +
                              DxfPairs{{0, "SPLINE"}, {11, "0"}, {21, "0"}, {11, "5"}, {21, "5"}} + insert("S") +
                              DxfPairs{{0, "SPLINE"}, {67, "1"}} + points);
    // Three lines for the spline in the drawing and three for the one in the block. A spline with
    // fit points alone (11 and 21) makes nothing, nor does one in paper space. The closed flag 70
    // = 1 adds no fourth line back to the start.
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0]->Y1, H);
    EXPECT_EQ(got[2]->X2, 0);
    EXPECT_EQ(got[2]->Y2, H - 10);
    for (const TDrawEntity* e : got) {
        EXPECT_EQ(e->Kind, ekLine);
        // The control points give z = 2, but splines are drawn flat, unlike leaders, which keep
        // their height.
        EXPECT_EQ(e->Z1, 0);
        EXPECT_EQ(e->Z2, 0);
    }
    EXPECT_EQ(got[0]->ShapeNo, got[2]->ShapeNo);
    EXPECT_NE(got[2]->ShapeNo, got[3]->ShapeNo);
}

TEST_F(DxfBlocksTest, MultilineTextsMakeATextPerLineByTheirAttachment) {
    struct Case {
        const char* name;
        DxfPairs codes;
        std::vector<std::string> lines;
        std::vector<std::array<float, 3>> at;   // x1, y1 below the base point, x2
    };
    const DxfPairs base{{10, "0"}, {20, "0"}, {40, "2.5"}};
    const Case cases[] = {
        {"top left", base + DxfPairs{{71, "1"}, {1, "AB\\PCD"}}, {"AB", "CD"}, {{0, 3.3f, 3.3f}, {0, 6.6f, 3.3f}}},
        {"bottom left", base + DxfPairs{{71, "7"}, {1, "AB\\PCD"}}, {"AB", "CD"}, {{0, -3.3f, 3.3f}, {0, 0, 3.3f}}},
        {"top centre", base + DxfPairs{{71, "2"}, {1, "ABCD\\PEF"}}, {"ABCD", "EF"},
         {{-1.25f, 3.3f, 5.35f}, {-1.25f, 6.6f, 2.05f}}},
        {"no attachment", base + DxfPairs{{1, "AB"}}, {"AB"}, {{0, 3.3f, 3.3f}}},
        {"chunks", base + DxfPairs{{3, "AB"}, {1, "CD"}}, {"AB", "CD"}, {{0, 3.3f, 3.3f}, {0, 6.6f, 3.3f}}},
        {"font", base + DxfPairs{{1, "{\\fArial|b0;ABC}"}}, {"ABC"}, {{0, 3.3f, 4.95f}}},
        {"Font", base + DxfPairs{{1, "{\\FArial;ABC}"}}, {"ABC"}, {{0, 3.3f, 4.95f}}},
        {"underline", base + DxfPairs{{1, "\\LAB\\l CD"}}, {"AB CD"}, {{0, 3.3f, 8.25f}}},
        {"alignment", base + DxfPairs{{1, "\\A1;AB"}}, {"AB"}, {{0, 3.3f, 3.3f}}},
        {"stack", base + DxfPairs{{1, "\\S1^2;"}}, {"1/2"}, {{0, 3.3f, 4.95f}}},
        {"blank", base + DxfPairs{{1, "A\\~B"}}, {"AB"}, {{0, 3.3f, 3.3f}}},
        {"Japanese", base + DxfPairs{{1, Utf8ToSjis("表ソ\\P\\\\")}}, {"表ソ", "\\"}, {{0, 3.3f, 6.6f}, {0, 6.6f, 1.65f}}},
    };
    for (const Case& c : cases) {
        const auto got = read(dxfFile(mtext(c.codes)));
        ASSERT_EQ(got.size(), c.lines.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            const TDrawEntity& e = *got[i];
            EXPECT_EQ(e.Kind, ekText) << c.name;
            EXPECT_EQ(e.Text, c.lines[i]) << c.name;
            EXPECT_EQ(e.LineType, 33) << c.name;
            EXPECT_EQ(e.FillColour, 25) << c.name;
            EXPECT_NEAR(e.X1, c.at[i][0], 1e-4) << c.name << i;
            EXPECT_NEAR(e.Y1, H + c.at[i][1], 1e-3) << c.name << i;
            EXPECT_NEAR(e.X2, c.at[i][2], 1e-4) << c.name << i;
            // However many lines it makes, a multiline text is one shape and, in the count below,
            // one text.
            EXPECT_EQ(e.ShapeNo, got[0]->ShapeNo) << c.name;
        }
        EXPECT_EQ(result.Read.Texts, 1) << c.name;
    }
    struct Turn {
        const char* x;
        const char* y;
        int32_t pattern;
    };
    // The direction vector 11, 21 gives the angle: (1, -1) is -45 and not 315. A vector of length
    // zero has no direction and gives 0.
    for (const Turn& t : {Turn{"0", "1", 90}, Turn{"-1", "0", 180}, Turn{"1", "-1", -45}, Turn{"0", "0", 0}}) {
        const auto got = read(dxfFile(mtext(base + DxfPairs{{11, t.x}, {21, t.y}, {1, "A"}})));
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0]->Pattern, t.pattern) << t.x << t.y;
    }
    // In a block: the same lines, placed by the INSERT as ordinary texts; paper space and no text make nothing.
    const auto got = readBlocks(dxfBlock("M", mtext(base + DxfPairs{{71, "1"}, {1, Utf8ToSjis("表示\\Pソ")}})),
                                insert("M", {}, 10, 20) + mtext(base + DxfPairs{{67, "1"}, {1, "A"}}) + mtext(base));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]->Kind, ekText);
    EXPECT_EQ(got[0]->Text, "表示");
    EXPECT_EQ(got[1]->Text, "ソ");
    EXPECT_EQ(got[0]->LineType, 33);
    EXPECT_NEAR(got[0]->X1, 10 - 33 / 10.0 * 12 / 96, 1e-4);
    // In the block the size keeps its hundredths, so the second line lies 2 * 3.33 = 6.66 down
    // instead of 6.6. Placing it as an ordinary text adds an eighth of 3.3, that is 0.4125,
    // downward, just as the first line moves by that much to the left.
    EXPECT_NEAR(got[1]->Y1, H - 20 + 6.66 + 33 / 10.0 * 12 / 96, 1e-3);
}

// A plan written by an independent writer: nested INSERTs in a 10 x 10
// array, dimensions, multiline Japanese texts, a solid, a spline and a leader.
TEST_F(DxfBlocksTest, APlanWrittenElsewhereOpensAndMergesWhole) {
    // Opened in binary so that the line ends and the Shift-JIS bytes reach the reader unchanged.
    std::ifstream in(QELVRA_TEST_DATA "/dxf/blocks_plan.dxf", std::ios::binary);
    ASSERT_TRUE(in);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Generic because it counts two lists whose elements have different pointer types: the
    // drawing's records and the merged figures.
    auto kinds = [](const auto& records) {
        std::map<int, int> count;
        for (const auto* e : records) ++count[e->Kind];
        return count;
    };
    // As its own writer reads it back: 742 lines, 100 circles, 100 arcs, 205 lines of text.
    const std::map<int, int> expected{{ekLine, 742}, {ekCircle, 100}, {ekText, 205}, {ekArc, 100}};
    const auto got = read(bytes);
    EXPECT_EQ(kinds(got), expected);
    bool room = false, plan = false;
    for (const TDrawEntity* e : got) {
        room = room || e->Text == "表示ソ";
        plan = plan || e->Text == "平面図 1/100";
    }
    EXPECT_TRUE(room);
    EXPECT_TRUE(plan);
    // The merge flag sends the same bytes to PlaceBuffer instead of the drawing. Both ways must
    // give the same number of each kind.
    result = ReadDxfBytes(bytes, "/w/plan.dxf", d, true, context);
    ASSERT_TRUE(result.Ok);
    EXPECT_EQ(kinds(items<TFigureEntity>(PlaceBuffer)), expected);
    // The merged figures stay in PlaceBuffer until they are placed, which never happens here, so
    // the test frees them itself.
    FreeFigureList(PlaceBuffer);
}

}  // namespace
