// SXF arrowheads, dimensions, labels and balloons on instance lines written
// by hand: one table per feature, each row's records in order with their ends
// in file coordinates (barb ends to 0.001).
#include <cmath>
#include <fstream>
#include <sstream>
#include "exchange/sxf/sxf_read.h"
#include "platform/sjis.h"
#include "store/qls_support_test.h"

namespace {

// A record as the table shows it: kind and ends, y up from the paper's foot.
struct Rec {
    // The ends default to 0, so a text or an arc about the origin can be given by its kind alone.
    uint8_t kind;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// Used both as the paper height given to the reader and to turn the entities' y back into file y,
// so the two cannot drift apart.
constexpr double Paper = 300;

// A barb from the tip to its end; the text's ends are not compared.
Rec barb(double tx, double ty, double x, double y) { return {ekLine, tx, ty, x, y}; }
Rec line(double x1, double y1, double x2, double y2) { return {ekLine, x1, y1, x2, y2}; }
// No ends are given, because expectRecords stops at the kind for a text.
const Rec text{ekText};

class SxfDimensionsTest : public QlsSlotTest {
protected:
    void SetUp() override {
        QlsSlotTest::SetUp();
        d = newDrawing();
        context.PaperWidth = 420;
        context.PaperHeight = float(Paper);
    }
    // Reads a single instance into the drawing d, in place of what the read before left there. The
    // text goes through Utf8ToSjis because the rows hold characters such as φ and 柱. The outcome
    // is kept in the member result and reported together with the instance when the read fails.
    std::vector<TDrawEntity*> read(const std::string& instance) {
        const std::string file = "DATA;\r\n/*SXF\r\n" + instance + "\r\nSXF*/\r\n";
        result = ReadSxfBytes(Utf8ToSjis(file), "/w/a.sfc", d, context);
        EXPECT_TRUE(result.Ok) << instance;
        return entities(d);
    }
    // Compares the entities with the wanted records one by one, so the order in which a feature
    // leaves its lines, barbs and text is part of the test.
    void expectRecords(const std::string& instance, const std::vector<Rec>& want) {
        const auto got = read(instance);
        // Stops here when the counts differ, because the loop would otherwise index past the
        // shorter list. This returns from the helper alone, and the caller goes on with its next
        // row.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i]->Kind, want[i].kind);
            if (want[i].kind == ekText) continue;
            // The tolerance fits the tables, where slanted barb ends are written to three
            // decimals.
            EXPECT_NEAR(got[i]->X1, want[i].x1, 1e-3);
            EXPECT_NEAR(Paper - got[i]->Y1, want[i].y1, 1e-3);
            // An arc has its centre in the first pair, but the second pair is not an end point, so
            // it is not compared.
            if (want[i].kind == ekArc) continue;
            EXPECT_NEAR(got[i]->X2, want[i].x2, 1e-3);
            EXPECT_NEAR(Paper - got[i]->Y2, want[i].y2, 1e-3);
        }
    }
    uint8_t d = 0;
    FileContext context;
    FileResult result;
};

// Writes a number in the way of the file, where a whole one still has a point: 100 becomes "100."
// and 7.5 stays as it is. The stream gives six significant digits and turns to an exponent from a
// million on, so values must stay below that.
std::string num(double v) {
    std::ostringstream os;
    os << v;
    const std::string s = os.str();
    return s.find('.') == std::string::npos ? s + "." : s;
}

// At size 1 a barb goes 5 along the line and 2 to the side. Turned by 45 degrees, (5, 2) becomes
// (2.121, 4.950), and at size 2 it is 10 along and 4 to the side. For a line drawn right to left
// the upper barb still comes first, which a plain turn by 180 degrees would not give.
TEST(SxfArrows, BarbsOpenFromTheTipAlongTheReferenceDirection) {
    const struct {
        const char* name;
        double px, py, qx, qy, tx, ty, size, sign;   // sign: L = 5 s x sign
        double ax, ay, bx, by;
    } rows[] = {
        {"left to right", 0, 0, 100, 0, 0, 0, 1, 1, 5, 2, 5, -2},
        {"right to left", 100, 0, 0, 0, 100, 0, 1, 1, 95, 2, 95, -2},
        {"straight down, size 2", 0, 100, 0, 0, 0, 100, 2, 1, -4, 90, 4, 90},
        {"at 45 degrees", 0, 0, 10, 10, 0, 0, 1, 1, 2.121, 4.950, 4.950, 2.121},
        {"L = -5 s", 0, 0, 100, 0, 0, 0, 1, -1, -5, 2, -5, -2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both are filled in by the call below: the angle gives the line's slope, and side the
        // sign of the direction along it.
        int side = 0;
        double angle = 0;
        ASSERT_TRUE(SxfReferenceDirection(row.px, row.py, row.qx, row.qy, side, angle));
        SxfReader r;
        SxfRecord look;
        look.LineType = 8;
        // The length passed is 5 with its sign, and the size is applied inside: the row of size 2
        // ends 10 from the tip.
        AddSxfArrow(r, look, row.tx, row.ty, row.size, angle, 5 * side * row.sign);
        ASSERT_EQ(r.records.size(), 2u);
        EXPECT_NEAR(r.records[0].X2, row.ax, 1e-3);
        EXPECT_NEAR(r.records[0].Y2, row.ay, 1e-3);
        EXPECT_NEAR(r.records[1].X2, row.bx, 1e-3);
        EXPECT_NEAR(r.records[1].Y2, row.by, 1e-3);
        for (const SxfRecord& b : r.records) {
            EXPECT_EQ(b.blockName(), "yajirusi");
            // The tip is stored as a float, so the row's double is narrowed before the exact
            // comparison.
            EXPECT_EQ(b.X1, float(row.tx));
            EXPECT_EQ(b.LineType, 8);
        }
    }
    int side = 0;
    double angle = 0;
    // Two equal points have no direction, and the caller is told so by false.
    EXPECT_FALSE(SxfReferenceDirection(3, 4, 3, 4, side, angle));
}

// A linear dimension from (x1, y1) to (x2, y2); extension lines from
// (0, -5)-(0, -10) and (100, -5)-(100, -10); arrows kind, side and tip.
std::string linear(double x1, double y1, double x2, double y2, const std::string& arrows, int e1 = 0, int e2 = 0,
                   int lineType = 1, int textFlag = 1) {
    // The values after each extension flag are three points, of which the last two are the ends of
    // the line. The text is fixed at '100', so the rows differ in the line, the arrows and the
    // flags.
    return "#1 = linear_dim_feature(1,1," + std::to_string(lineType) + ",1," + num(x1) + "," + num(y1) + "," + num(x2) +
           "," + num(y2) + "," + std::to_string(e1) + ",0.,0.,0.,-5.,0.,-10.," + std::to_string(e2) +
           ",100.,0.,100.,-5.,100.,-10.," + arrows + "," + std::to_string(textFlag) + ",1,\\'100\\',50.,2.,2.5,7.5,0.,0.,0.,2,1)";
}
// The five values of one arrow, the last being its size, fixed at 1.
std::string arrow(int kind, int side, double x, double y) {
    return std::to_string(kind) + "," + std::to_string(side) + "," + num(x) + "," + num(y) + ",1.";
}

// Side code 1 lays the barbs back along the dimension line and code 2 lays them outside it,
// whichever way the line was drawn. Barbs need kind 9 as well as one of these two codes. An
// extension line is drawn for flag 1 and not for flag 2, and the text comes even when its flag is
// 0.
TEST_F(SxfDimensionsTest, LinearDimensions) {
    const struct {
        const char* name;
        std::string instance;
        std::vector<Rec> want;
    } rows[] = {
        {"side codes 1", linear(0, 0, 100, 0, arrow(9, 1, 0, 0) + "," + arrow(9, 1, 100, 0)),
         {line(0, 0, 100, 0), barb(0, 0, 5, 2), barb(0, 0, 5, -2), barb(100, 0, 95, 2), barb(100, 0, 95, -2), text}},
        {"side codes 2", linear(0, 0, 100, 0, arrow(9, 2, 0, 0) + "," + arrow(9, 2, 100, 0)),
         {line(0, 0, 100, 0), barb(0, 0, -5, 2), barb(0, 0, -5, -2), barb(100, 0, 105, 2), barb(100, 0, 105, -2), text}},
        {"drawn right to left", linear(100, 0, 0, 0, arrow(9, 1, 100, 0) + "," + arrow(9, 1, 0, 0)),
         {line(100, 0, 0, 0), barb(100, 0, 95, 2), barb(100, 0, 95, -2), barb(0, 0, 5, 2), barb(0, 0, 5, -2), text}},
        {"vertical", linear(0, 100, 0, 0, arrow(9, 1, 0, 100) + "," + arrow(9, 1, 0, 0)),
         {line(0, 100, 0, 0), barb(0, 100, -2, 95), barb(0, 100, 2, 95), barb(0, 0, -2, 5), barb(0, 0, 2, 5), text}},
        {"kind 1 and side 0: no arrows", linear(0, 0, 100, 0, arrow(1, 1, 0, 0) + "," + arrow(9, 0, 100, 0)),
         {line(0, 0, 100, 0), text}},
        {"side 3: no barbs", linear(0, 0, 100, 0, arrow(9, 3, 0, 0) + "," + arrow(9, 1, 100, 0)),
         {line(0, 0, 100, 0), barb(100, 0, 95, 2), barb(100, 0, 95, -2), text}},
        {"extension flags 1 and 2, text flag 0", linear(0, 0, 100, 0, arrow(0, 0, 0, 0) + "," + arrow(0, 0, 0, 0), 1, 2, 1, 0),
         {line(0, 0, 100, 0), line(0, -5, 0, -10), text}},
        {"both ends one point: no barbs", linear(5, 5, 5, 5, arrow(9, 1, 5, 5) + "," + arrow(9, 1, 5, 5)),
         {line(5, 5, 5, 5), text}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        expectRecords(row.instance, row.want);
    }
    // Line type code 8 is kept; the text is the file's.
    const auto got = read(linear(0, 0, 100, 0, arrow(9, 1, 0, 0) + "," + arrow(0, 0, 0, 0), 1, 0, 8));
    // The dimension line, one extension line, the two barbs of the first arrow and the text, in
    // that order.
    ASSERT_EQ(got.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i]->LineType, 8);
    EXPECT_EQ(got[4]->Text, "100");
    // The first line and the text share a shape number, so the dimension is one shape.
    EXPECT_EQ(got[0]->ShapeNo, got[4]->ShapeNo);
}

// An angular dimension about (0, 0), radius 10, from `from` to `to` degrees.
std::string angular(const std::string& arrows, double from = 0, double to = 90, int lineType = 1, int e1 = 0) {
    // The first extension line runs from (12, 0) to (20, 0) when e1 is 1. The second has flag 0
    // and no real points.
    return "#1 = angular_dim_feature(1,1," + std::to_string(lineType) + ",1,0.,0.,10.," + num(from) + "," + num(to) + "," +
           std::to_string(e1) + ",0.,0.,12.,0.,20.,0.,0,0.,0.,0.,0.,0.,0.," + arrows +
           ",1,1,\\'90°\\',5.,5.,2.5,7.5,0.,0.,0.,1,1)";
}

// Barbs follow the tangent at the tip. Side code 1 points them counter-clockwise at both ends, so
// at (10, 0) they go up to y = 5 and at (0, 10) left to x = -5. Code 2 points them clockwise. A
// tip on the centre has no tangent and gets none.
TEST_F(SxfDimensionsTest, AngularDimensions) {
    // Just the centre is given, and the angles are checked on their own below.
    const Rec arc{ekArc, 0, 0};
    const struct {
        const char* name;
        std::string instance;
        std::vector<Rec> want;
    } rows[] = {
        {"side codes 1", angular(arrow(9, 1, 10, 0) + "," + arrow(9, 1, 0, 10)),
         {arc, barb(10, 0, 12, 5), barb(10, 0, 8, 5), barb(0, 10, -5, 12), barb(0, 10, -5, 8), text}},
        {"side codes 2", angular(arrow(9, 2, 10, 0) + "," + arrow(9, 2, 0, 10)),
         {arc, barb(10, 0, 12, -5), barb(10, 0, 8, -5), barb(0, 10, 5, 12), barb(0, 10, 5, 8), text}},
        {"tips straight left and right", angular(arrow(9, 2, -10, 0) + "," + arrow(9, 2, 10, 0)),
         {arc, barb(-10, 0, -12, 5), barb(-10, 0, -8, 5), barb(10, 0, 12, -5), barb(10, 0, 8, -5), text}},
        {"flags 0, kinds 1: the arc and the text", angular(arrow(1, 1, 10, 0) + "," + arrow(0, 1, 0, 10)), {arc, text}},
        {"a tip on the centre, a side 3: no barbs", angular(arrow(9, 1, 0, 0) + "," + arrow(9, 3, 0, 10)), {arc, text}},
        {"an extension line", angular(arrow(0, 0, 0, 0) + "," + arrow(0, 0, 0, 0), 0, 90, 1, 1),
         {arc, line(12, 0, 20, 0), text}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        expectRecords(row.instance, row.want);
    }
    // The arc runs counter-clockwise from the start to the end.
    auto got = read(angular(arrow(0, 0, 0, 0) + "," + arrow(0, 0, 0, 0), 30, 120));
    EXPECT_EQ(got[0]->Z1, 30);
    EXPECT_EQ(got[0]->Z2, 120);
    EXPECT_EQ(got[0]->Y2, 1);
    got = read(angular(arrow(0, 0, 0, 0) + "," + arrow(0, 0, 0, 0), 120, 30));
    // The angles must not be sorted: from 120 to 30 counter-clockwise is an arc of 270 degrees,
    // where 30 to 120 is one of 90.
    EXPECT_EQ(got[0]->Z1, 120);
    EXPECT_EQ(got[0]->Z2, 30);
    // Code 8: the arc and the extension lines 4, the barbs 8.
    got = read(angular(arrow(9, 1, 10, 0) + "," + arrow(0, 0, 0, 0), 0, 90, 8, 1));
    // The arc, one extension line, two barbs and the text.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0]->LineType, 4);
    EXPECT_EQ(got[1]->LineType, 4);
    EXPECT_EQ(got[2]->LineType, 8);
    EXPECT_EQ(got[4]->Text, "90°");
}

// The line type is fixed at 8 here, and the one arrow sits at the tip its own values name.
std::string radius(double x1, double y1, double x2, double y2, const std::string& arrowPart) {
    return "#1 = radius_dim_feature(1,1,8,1," + num(x1) + "," + num(y1) + "," + num(x2) + "," + num(y2) + "," +
           arrowPart + ",1,1,\\'R50\\',50.,2.,2.5,7.5,0.,0.,0.,1,1)";
}
// Like radius, but with two arrows and line type 1.
std::string diameter(double x1, double y1, double x2, double y2, const std::string& arrows) {
    return "#1 = diameter_dim_feature(1,1,1,1," + num(x1) + "," + num(y1) + "," + num(x2) + "," + num(y2) + "," + arrows +
           ",1,1,\\'φ100\\',50.,2.,2.5,7.5,0.,0.,0.,1,1)";
}

// Unlike a linear dimension, the arrow's kind is not looked at: kinds 0 and 1 draw barbs too. For
// a radius, sides 3 and -1 act like 1, and side 0 alone leaves the barbs out. A diameter treats
// its two ends separately, so one can have barbs inside, outside or none whatever the other has.
TEST_F(SxfDimensionsTest, RadiusAndDiameterDimensions) {
    const struct {
        const char* name;
        std::string instance;
        std::vector<Rec> want;
    } rows[] = {
        {"radius, side 1", radius(0, 0, 100, 0, arrow(9, 1, 100, 0)),
         {line(0, 0, 100, 0), barb(100, 0, 95, 2), barb(100, 0, 95, -2), text}},
        {"radius, side 2", radius(0, 0, 100, 0, arrow(9, 2, 100, 0)),
         {line(0, 0, 100, 0), barb(100, 0, 105, 2), barb(100, 0, 105, -2), text}},
        {"radius drawn right to left", radius(100, 0, 0, 0, arrow(9, 1, 0, 0)),
         {line(100, 0, 0, 0), barb(0, 0, 5, 2), barb(0, 0, 5, -2), text}},
        {"radius upward", radius(0, 0, 0, 100, arrow(9, 1, 0, 100)),
         {line(0, 0, 0, 100), barb(0, 100, 2, 95), barb(0, 100, -2, 95), text}},
        {"radius, side 3 and kind 0", radius(0, 0, 100, 0, arrow(0, 3, 100, 0)),
         {line(0, 0, 100, 0), barb(100, 0, 95, 2), barb(100, 0, 95, -2), text}},
        {"radius, side -1", radius(0, 0, 100, 0, arrow(1, -1, 100, 0)),
         {line(0, 0, 100, 0), barb(100, 0, 95, 2), barb(100, 0, 95, -2), text}},
        {"radius, side 0", radius(0, 0, 100, 0, arrow(9, 0, 100, 0)), {line(0, 0, 100, 0), text}},
        {"diameter 1 and 1", diameter(0, 0, 100, 0, arrow(9, 1, 0, 0) + "," + arrow(0, 1, 100, 0)),
         {line(0, 0, 100, 0), barb(0, 0, 5, 2), barb(0, 0, 5, -2), barb(100, 0, 95, 2), barb(100, 0, 95, -2), text}},
        {"diameter 2 and 2", diameter(0, 0, 100, 0, arrow(9, 2, 0, 0) + "," + arrow(9, 2, 100, 0)),
         {line(0, 0, 100, 0), barb(0, 0, -5, 2), barb(0, 0, -5, -2), barb(100, 0, 105, 2), barb(100, 0, 105, -2), text}},
        {"diameter 0 and 2", diameter(0, 0, 100, 0, arrow(9, 0, 0, 0) + "," + arrow(9, 2, 100, 0)),
         {line(0, 0, 100, 0), barb(100, 0, 105, 2), barb(100, 0, 105, -2), text}},
        {"diameter 2 and 0", diameter(0, 0, 100, 0, arrow(9, 2, 0, 0) + "," + arrow(9, 0, 100, 0)),
         {line(0, 0, 100, 0), barb(0, 0, -5, 2), barb(0, 0, -5, -2), text}},
        {"diameter 1 and 2", diameter(0, 0, 100, 0, arrow(9, 1, 0, 0) + "," + arrow(9, 2, 100, 0)),
         {line(0, 0, 100, 0), barb(0, 0, 5, 2), barb(0, 0, 5, -2), barb(100, 0, 105, 2), barb(100, 0, 105, -2), text}},
        {"diameter drawn right to left", diameter(100, 0, 0, 0, arrow(9, 1, 100, 0) + "," + arrow(9, 1, 0, 0)),
         {line(100, 0, 0, 0), barb(100, 0, 95, 2), barb(100, 0, 95, -2), barb(0, 0, 5, 2), barb(0, 0, 5, -2), text}},
        {"diameter 0 and 0", diameter(0, 0, 100, 0, arrow(9, 0, 0, 0) + "," + arrow(9, 0, 100, 0)),
         {line(0, 0, 100, 0), text}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        expectRecords(row.instance, row.want);
    }
    const auto got = read(radius(0, 0, 100, 0, arrow(9, 1, 100, 0)));
    for (const TDrawEntity* e : got)
        if (e->Kind == ekLine) EXPECT_EQ(e->LineType, 8);
    EXPECT_EQ(got.back()->Text, "R50");
}

// Writes the count, then the x values and the y values in brackets. The count is passed separately
// so that a row can make it differ from the number of values. Both lists need at least one value,
// since the brackets are closed after the last one; the row without a vertex writes its text by
// hand.
std::string vertices(const std::vector<double>& xs, const std::vector<double>& ys, size_t count) {
    std::string s = std::to_string(count) + ",(";
    for (size_t i = 0; i < xs.size(); ++i) s += num(xs[i]) + (i + 1 < xs.size() ? "," : "),(");
    for (size_t i = 0; i < ys.size(); ++i) s += num(ys[i]) + (i + 1 < ys.size() ? "," : ")");
    return s;
}
// The kind is that of the arrow, whose size is 1.
std::string label(const std::string& points, int kind = 9) {
    return "#1 = label_feature(1,1,8,1," + points + "," + std::to_string(kind) +
           ",1.,1,1,\\'柱\\',30.,12.,2.5,2.5,0.,0.,0.,1,1)";
}
// The circle's centre (25, 15) is written in apostrophes and its radius 5 without, so both ways of
// writing a number are read here.
std::string balloon(const std::string& points) {
    return "#1 = balloon_feature(1,1,8,1," + points + ",'25.','15.',5.,9,1.,1,1,\\'A\\',25.,15.,2.5,2.5,0.,0.,0.,5,1)";
}

// The arrow sits on the first vertex and its barbs lie along the first segment, even for arrow
// kind 0. With fewer than two vertices there is no segment and so no direction, and the barbs are
// left out together with the leader. The text always comes last, after the barbs.
TEST_F(SxfDimensionsTest, LabelsAndBalloons) {
    // A circle is compared by its box: centre (25, 15) and radius 5 give 20 to 30 and 10 to 20.
    const Rec circle{ekCircle, 20, 10, 30, 20};
    const struct {
        const char* name;
        std::string instance;
        std::vector<Rec> want;
    } rows[] = {
        {"a label of three vertices", label(vertices({0, 10, 30}, {0, 10, 10}, 3)),
         {line(0, 0, 10, 10), line(10, 10, 30, 10), barb(0, 0, 2.121, 4.950), barb(0, 0, 4.950, 2.121), text}},
        {"a first segment straight down, arrow kind 0", label(vertices({0, 0}, {10, 0}, 2), 0),
         {line(0, 10, 0, 0), barb(0, 10, -2, 5), barb(0, 10, 2, 5), text}},
        {"one vertex: the text alone", label(vertices({5}, {5}, 1)), {text}},
        {"no vertex", label("0,(),()"), {text}},
        {"values beyond the count are passed over", label(vertices({0, 10, 99}, {0, 0, 99}, 2)),
         {line(0, 0, 10, 0), barb(0, 0, 5, 2), barb(0, 0, 5, -2), text}},
        {"a balloon", balloon(vertices({0, 10, 20}, {0, 0, 10}, 3)),
         {line(0, 0, 10, 0), line(10, 0, 20, 10), circle, barb(0, 0, 5, 2), barb(0, 0, 5, -2), text}},
        {"a balloon of one vertex: circle and text", balloon(vertices({5}, {5}, 1)), {circle, text}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        expectRecords(row.instance, row.want);
    }
    // n vertices, n + 3 records, line type 8 kept; 2,000 vertices too.
    std::vector<double> xs, ys;
    // A zigzag between y = 0 and y = 1, so no segment has length 0.
    for (int i = 0; i < 2000; ++i) xs.push_back(i), ys.push_back(i % 2);
    const auto got = read(balloon(vertices(xs, ys, 2000)));
    // 2000 vertices give 1999 segments, then come the circle, two barbs and the text.
    ASSERT_EQ(got.size(), 2003u);
    for (const TDrawEntity* e : got)
        if (e->Kind != ekText) EXPECT_EQ(e->LineType, 8);
    EXPECT_EQ(got.back()->Text, "A");
    // Fewer values than the count do not convert.
    EXPECT_FALSE(ReadSxfBytes(Utf8ToSjis("/*SXF\r\n" + label(vertices({0, 1}, {0, 1}, 3)) + "\r\nSXF*/\r\n"), "a.sfc",
                              d, context)
                     .Ok);
}

// The dimensioned room of tests/data/sxf: every annotation and Japanese texts.
TEST_F(SxfDimensionsTest, ADimensionedRoomOpensAsDrawn) {
    std::ifstream in(std::string(QELVRA_TEST_DATA) + "/sxf/dimensions.sfc", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    ASSERT_TRUE(ReadSxfBytes(bytes.str(), "dimensions.sfc", d, context).Ok);
    std::ostringstream dump;
    // Lines are only counted, while the other entities are listed by kind and text, so the
    // expected value below also fixes their order.
    int lines = 0;
    for (const TDrawEntity* e : entities(d)) {
        if (e->Kind == ekLine) ++lines;
        else dump << int(e->Kind) << ' ' << e->Text << "\n";
    }
    EXPECT_EQ(lines, 4 + 7 + 7 + 4 + 3 + 5 + 4 + 4);   // outline, dimensions, leaders
    // An arc and a circle carry no text, so their rows end after the kind: 5 is the arc before its
    // text 90°, and 2 the balloon's circle before its A.
    EXPECT_EQ(dump.str(), "4 4000\n4 3000\n5 \n4 90°\n4 R500\n4 φ1000\n4 居間\n2 \n4 A\n");
}

}  // namespace
