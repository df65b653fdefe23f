// The exchange file of an external transformation both ways: the records
// written for selected entities, and the entities read back from what the
// outside program leaves, edge cases and mends in one table.
#include <gtest/gtest.h>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>
#include "input/macro_lines.h"
#include "macro/exchange_file.h"
#include "platform/canvas.h"
#include "platform/sjis.h"

namespace {

// With this view a stored y of 996 is 4 in the file, and 4 in the file is read back as 996.
constexpr ExchangeView view{1000, 10};   // y in the file is 1000 - stored y; 10 units a millimetre

// The coordinates fill X1, Y1, X2, Y2, Z1 and Z2 in that order, and a shorter list leaves the rest
// at their defaults. What they mean depends on the kind: a circle gives two opposite corners of
// its box, an arc its centre, radius, ratio and two angles.
TDrawEntity entity(uint8_t kind, TColor colour, int32_t lineType, std::vector<float> xy, int32_t pattern = 0) {
    TDrawEntity e;
    e.Kind = kind;
    e.SavedColour = colour;   // selected: the own colour is the saved one
    e.LineType = lineType;
    e.Pattern = pattern;
    float* f[] = {&e.X1, &e.Y1, &e.X2, &e.Y2, &e.Z1, &e.Z2};
    // There are six targets, so xy must not hold more than six values.
    for (size_t i = 0; i < xy.size(); ++i) *f[i] = xy[i];
    return e;
}

std::vector<std::string> written(const std::vector<TDrawEntity>& es) {
    // The pointers refer to the caller's entities, which outlive the call below.
    std::vector<const TDrawEntity*> p;
    for (const TDrawEntity& e : es) p.push_back(&e);
    return ExchangeEntityRecords(p, view);
}

// One line of text for each entity lets the table below state a whole result as a string. The
// colour is in hexadecimal, so "ca" is colour 0x0a, and Pattern is printed for every kind because
// it holds the tilt of an elliptical arc and the direction of a text.
std::string describe(const TDrawEntity& e) {
    std::ostringstream s;
    s << "k" << int(e.Kind) << " " << e.X1 << "," << e.Y1 << " " << e.X2 << "," << e.Y2 << " z" << e.Z1 << ","
      << e.Z2 << " c" << std::hex << e.Colour << std::dec << " t" << e.LineType << " p" << e.Pattern;
    // A text keeps its size in LineType and FillColour, so the same number shows after "t" and
    // twice after "size".
    if (e.Kind == ekText)
        s << " i" << e.PolyIndex << " size" << e.LineType << "/" << e.FillColour << " mode" << e.DrawMode << " '"
          << e.Text << "'";
    return s.str();
}

TEST(ExchangeFileWritten, NumbersHeaderPensAndEveryKind) {
    // Pen records come before the line's own record, hence back(). The stored y of 1000.5 becomes
    // 1000 - 1000.5 = -0.5.
    EXPECT_EQ(written({entity(ekLine, 0, 1, {200, 1000.5f, 0, 1000})}).back(),
              " 2.000000E+0002 -5.000000E-0001 0.000000E+0000 0.000000E+0000");
    // A group scale of 2 at 1:100: fifty drawing units a paper millimetre.
    EXPECT_EQ(ExchangeHeaderRecords(30, 50),
              (std::vector<std::string>{
                  "hq", "hk 30",
                  "hcw 1.000000E+0002 1.250000E+0002 1.500000E+0002 2.000000E+0002 2.500000E+0002 3.000000E+0002 "
                  "3.500000E+0002 4.000000E+0002 4.500000E+0002 5.000000E+0002",
                  "hch 1.000000E+0002 1.250000E+0002 1.500000E+0002 2.000000E+0002 2.500000E+0002 3.000000E+0002 "
                  "3.500000E+0002 4.000000E+0002 4.500000E+0002 5.000000E+0002",
                  "hcd 0.000000E+0000 0.000000E+0000 2.500000E+0001 2.500000E+0001 2.500000E+0001 2.500000E+0001 "
                  "5.000000E+0001 5.000000E+0001 5.000000E+0001 5.000000E+0001",
                  "hcc 1 1 2 2 3 3 4 4 5 5"}));
    // For a text the third argument is the size, not a line type.
    TDrawEntity text = entity(ekText, 0, 250, {10, 980});
    text.Text = "ab c";
    TDrawEntity vertical = text;
    // A PolyIndex of -1 turns the record from "ch" to "cv"; the direction written stays 1 0.
    vertical.PolyIndex = -1;
    // A dimension yields no record at all, and neither do the line and the circle without a pen
    // below.
    TDrawEntity dimension = entity(ekDimension, 0, 250, {0, 0, 100, 0});
    TDrawEntity noPen = entity(ekLine, clNone, 1, {0, 0, 1, 1});
    TDrawEntity noPenCircle = entity(ekCircle, clNone, 1, {0, 0, 1, 1});
    // The order of the entities matters, because a pen record is written only when the pen
    // changes. The third entity has the pen of the first, so none comes between them although a
    // circle of another colour does. The circle's corners 5,975 and 15,985 give the centre 10,980,
    // in the file 10 20, and the radius 5. Colour 0x123456 is written as lc2. The pattern 12346 is
    // a tilt in thousandths of a degree, so 12.346.
    EXPECT_EQ(written({entity(ekLine, 0xFF0000, 2, {0, 1000, 10, 1000}), entity(ekCircle, 0x008000, 5, {5, 975, 15, 985}),
                       entity(ekLine, 0xFF0000, 2, {0, 990, 10, 990}), noPen, noPenCircle, dimension,
                       entity(ekArc, 0x808080, 13, {10, 980, 5, 0, 0, 90}),
                       entity(ekEllipticalArc, 0x123456, 13, {10, 980, 5, 0.5f, 0, 90}, 12346),
                       entity(ekEllipse, 0x123456, 13, {10, 980, 5, 0.5f, 45, 0}), text, vertical,
                       entity(ekPoint, 0, 1, {3, 996})}),
              (std::vector<std::string>{
                  "lt1", "lc2", "lc6", "lt3", " 0.000000E+0000 0.000000E+0000 1.000000E+0001 0.000000E+0000",
                  // A circle writes no pen and leaves what the next line compares with.
                  "ci 1.000000E+0001 2.000000E+0001 5.000000E+0000",
                  " 0.000000E+0000 1.000000E+0001 1.000000E+0001 1.000000E+0001", "lc9", "lt9",
                  "ci 1.000000E+0001 2.000000E+0001 5.000000E+0000 0.000000E+0000 9.000000E+0001 1.000000E+0000 "
                  "0.000000E+0000",
                  "lc2",
                  "ci 1.000000E+0001 2.000000E+0001 5.000000E+0000 0.000000E+0000 9.000000E+0001 5.000000E-0001 "
                  "1.234600E+0001",
                  "ci 1.000000E+0001 2.000000E+0001 5.000000E+0000 0.000000E+0000 3.600000E+0002 5.000000E-0001 "
                  "4.500000E+0001",
                  "ch 1.000000E+0001 2.000000E+0001 1.000000E+0000 0.000000E+0000 \"ab c",
                  "cv 1.000000E+0001 2.000000E+0001 1.000000E+0000 0.000000E+0000 \"ab c",
                  "pt 3.000000E+0000 4.000000E+0000"}));
}

TEST(ExchangeFileRead, RecordsEdgeCasesAndMends) {
    // For a "ci" record the number of fields and the angles choose the kind. Three numbers give a
    // circle, kept as the corners of its box: 10 20 5 becomes 5,975 15,985. With angles 0 and 90
    // and ratio 1 it is k5, with ratio 0.5 it is k13, and when the angles make a full turn, 0 to
    // 360 or 30 to 30, it is k14 with the tilt in Z1. A k13 keeps its tilt in Pattern, rounded to
    // thousandths: 12.3456 becomes 12346.
    const struct {
        const char* file;
        // Only the last entity is compared, so in a row with several shapes the earlier ones are
        // there to show that nothing of them carries over.
        const char* last;   // the last entity made; "" none
        // The line comes back exactly as it stood, with its leading space. Spaces before the first
        // number are accepted, but two spaces between numbers stop the reading, as do a missing
        // field, trailing letters and 1e39, which is beyond the range of a float.
        const char* error;  // the line that stopped the reading; "" none
    } rows[] = {
        {"ci 10 20 5", "k2 5,975 15,985 z0,0 c0 t1 p0", ""},
        {"ci 10 20 5 0 90 1 0", "k5 10,980 5,1 z0,90 c0 t1 p0", ""},
        {"ci 10 20 5 0 360 0.5 45", "k14 10,980 5,0.5 z45,360 c0 t1 p0", ""},
        {"ci 10 20 5 30 30 0.5 45", "k14 10,980 5,0.5 z45,30 c0 t1 p0", ""},
        {"ci 10 20 5 0 90 0.5 12.3456", "k13 10,980 5,0.5 z0,90 c0 t1 p12346", ""},
        // A record takes only its own fields: ratio 1 and tilt 0 where it gives none.
        {"ci 10 20 5 0 90 0.5 7\nci 10 20 5 0 90", "k5 10,980 5,1 z0,90 c0 t1 p0", ""},
        {"ci 10 20 5 0 90 0.5 7\nci 10 20 5 0 90 0.5", "k13 10,980 5,0.5 z0,90 c0 t1 p0", ""},
        {"ci 10 20 5 0 90 1 0 9", "k5 10,980 5,1 z0,90 c0 t1 p0", ""},
        {"lc10\n 0 0 1 1", "k1 0,1000 1,999 z0,0 ca t1 p0", ""},
        {"lc6\nlc0\n 0 0 1 1", "k1 0,1000 1,999 z0,0 cff0000 t1 p0", ""},
        {"lc6\nlc11\n 0 0 1 1", "k1 0,1000 1,999 z0,0 cff0000 t1 p0", ""},
        {"lt4\n 0 0 1 1", "k1 0,1000 1,999 z0,0 c0 t2 p0", ""},
        {"lt4\nlt10\n 0 0 1 1", "k1 0,1000 1,999 z0,0 c0 t2 p0", ""},
        {"lt4\nlt101\n 0 0 1 1", "k1 0,1000 1,999 z0,0 c0 t1 p0", ""},
        {"by2\n 1 2 3 4", "k1 2,996 6,992 z0,0 c0 t1 p0", ""},
        {"by2\nci 10 20 5 0 90 0.5 12.3456", "k13 20,960 10,0.5 z0,90 c0 t1 p12346", ""},
        // Z1 and Z2 of a line are its own, not an earlier curve's.
        {"ci 10 20 5 30 60 0.5 1\n-5 0 5 0", "k1 -5,1000 5,1000 z0,0 c0 t1 p0", ""},
        {"   -5 0 5 0", "k1 -5,1000 5,1000 z0,0 c0 t1 p0", ""},
        {"pt 3 4", "k6 3,996 0,0 z0,0 c0 t3 p0", ""},
        // Text size: class 3 is 3 mm, at 10 units a millimetre, in tenths; cn0 and cn11 leave 2.5 mm.
        {"cn3\nch 1 2 1 0 \"a", "k4 1,998 1,0 z0,0 c0 t300 p0 i0 size300/300 mode0 'a'", ""},
        {"cn0\nch 1 2 1 0 \"a", "k4 1,998 1,0 z0,0 c0 t250 p0 i0 size250/250 mode0 'a'", ""},
        {"cn11\nch 1 2 1 0 \"a", "k4 1,998 1,0 z0,0 c0 t250 p0 i0 size250/250 mode0 'a'", ""},
        {"by2\ncn3\nch 1 2 1 0 \"a", "k4 2,996 2,0 z0,0 c0 t600 p0 i0 size600/600 mode0 'a'", ""},
        {"cv 0 0 1 0 \"abc", "k4 0,1000 1,0 z0,0 c0 t250 p0 i-1 size250/250 mode0 'abc'", ""},
        {"ch 0 0 1 0 \"9m^u2 \"a\" b", "k4 0,1000 1,0 z0,0 c0 t250 p0 i0 size250/250 mode0 '9㎡ a b'", ""},
        // Directions come back whole: 180 degrees, and a vertical direction with dx 0.
        {"ch 0 0 -1 0 \"x", "k4 0,1000 -1,0 z0,0 c0 t250 p180 i0 size250/250 mode0 'x'", ""},
        {"ch 0 0 0 1 \"x", "k4 0,1000 0,1 z0,0 c0 t250 p90 i0 size250/250 mode0 'x'", ""},
        {"hp2 1 2\nhn 1 2 3 4\nhk 0\nz1\npn 1\nlg 1\nhd\nh/ x", "", ""},
        // Faults: the entities before stay.
        {" 0 0 1 1\nci 10 20 5 0", "k1 0,1000 1,999 z0,0 c0 t1 p0", "ci 10 20 5 0"},
        {" 1 2 3", "", " 1 2 3"},
        {"pt 1", "", "pt 1"},
        {"ch 0 0 1 \"x", "", "ch 0 0 1 \"x"},
        {"1  2 3 4", "", "1  2 3 4"},
        {"1 2 x 4", "", "1 2 x 4"},
        {"ci", "", "ci"},
        {"by\n 0 0 1 1", "", "by"},
        {"lc1x", "", "lc1x"},
        {"1e39 0 0 0", "", "1e39 0 0 0"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file);
        // The 3 is the typeface for the texts read, checked through Width below.
        const ExchangeReadResult got = ReadExchangeRecords(r.file, view, 3);
        // back() must not be called on an empty list, so a row that makes no entity compares as
        // the empty string.
        EXPECT_EQ(got.entities.empty() ? std::string() : describe(got.entities.back()), r.last);
        EXPECT_EQ(got.errorLine, std::string(r.error));
        // None of the rows holds an "hq" record. One does hold "hk 0", which alone does not count
        // as a file left unchanged.
        EXPECT_FALSE(got.notRun);
        for (const TDrawEntity& e : got.entities) {
            // Entities come back without a place in the drawing: not yet drawn, and on group and
            // layer 0.
            EXPECT_EQ(e.DrawState, -1);
            EXPECT_EQ(e.Group + e.Layer, 0);
            if (e.Kind == ekText) EXPECT_EQ(e.Width, 3) << "the chosen typeface";
        }
    }
}

TEST(ExchangeFileRead, PromptsStopsAndShiftJis) {
    ExchangeReadResult got = ReadExchangeRecords("he a b c\r\n 0 0 1 1\r\n", view, 0);
    // The spaces between the words of an "he" record are dropped.
    EXPECT_EQ(got.prompt, "abc");
    EXPECT_EQ(got.entities.size(), 1u) << "a CRLF file";
    // The program left the file as written.
    got = ReadExchangeRecords("hq\r\nhk 0\r\n 0 0 1 1\r\n", view, 0);
    // The "hq" of the written header is still there, so the line after it is not taken as a
    // result.
    EXPECT_TRUE(got.notRun);
    EXPECT_TRUE(got.entities.empty());
    // An empty line in the middle stops the reading there.
    got = ReadExchangeRecords(" 0 0 1 1\n\n 2 2 3 3\n", view, 0);
    // An empty line that stops the reading leaves errorLine empty, just as success does, so failed
    // is the only way to tell the two apart.
    EXPECT_TRUE(got.failed);
    EXPECT_EQ(got.errorLine, "");
    EXPECT_EQ(got.entities.size(), 1u);
    // The reader takes Shift-JIS bytes and returns the text as UTF-8. The mark m^u2 becomes one
    // character, and the space before it stays.
    got = ReadExchangeRecords(Utf8ToSjis("ch 0 0 1 0 \"壁 m^u2\n"), view, 0);
    ASSERT_EQ(got.entities.size(), 1u);
    EXPECT_EQ(got.entities[0].Text, "壁 ㎡");
}

TEST(ExchangeFile, WhatIsWrittenComesBack) {
    // The last argument is the direction in degrees. 180 and 90 have to survive being written as a
    // vector, -1 0 and 0 1.
    TDrawEntity text = entity(ekText, 0, 250, {10, 980}, 180);
    text.Text = "a";
    TDrawEntity turned = entity(ekText, 0, 250, {10, 980}, 90);
    turned.Text = "b";
    turned.PolyIndex = -1;
    // One entity of each kind that has a record, with the text both ways. The tilt of -33000 is
    // -33 degrees, so a negative tilt is covered as well.
    const std::vector<TDrawEntity> out = {
        entity(ekLine, 0x008080, 4, {1, 2, 3, 4}),     entity(ekCircle, 0, 1, {5, 975, 15, 985}),
        entity(ekArc, 0xFFFF00, 5, {10, 980, 5, 1, 30, 120}), entity(ekEllipse, 0, 1, {10, 980, 5, 0.5f, 45, 0}),
        entity(ekEllipticalArc, 0, 1, {10, 980, 5, 0.25f, 10, 200}, -33000), text, turned,
        entity(ekPoint, 0, 1, {3, 996})};
    // Lines are joined with CR LF, and the reader has to take the CR off again.
    std::string file;
    for (const std::string& line : written(out)) file += line + "\r\n";
    // Written with 10 units a millimetre but read with 1. The loop below does not compare text
    // sizes, so the difference does not matter here.
    const ExchangeReadResult back = ReadExchangeRecords(file, ExchangeView{1000, 1}, 0);
    ASSERT_FALSE(back.failed) << back.errorLine;
    // Ends the test before the loop, which indexes both lists by the same number.
    ASSERT_EQ(back.entities.size(), out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const TDrawEntity &a = out[i], &b = back.entities[i];
        SCOPED_TRACE(describe(b));
        EXPECT_EQ(a.Kind, b.Kind);
        // The coordinates pass through seven written digits, and y is also subtracted from 1000 on
        // both ways, so they are compared with a tolerance.
        EXPECT_NEAR(a.X1, b.X1, 1e-3);
        EXPECT_NEAR(a.Y1, b.Y1, 1e-3);
        // A text read back holds its direction vector in X2 and Y2, which the texts above leave
        // unset, so the angle in Pattern is compared instead.
        if (a.Kind == ekText) {
            EXPECT_EQ(a.Pattern, b.Pattern) << "the direction";
            EXPECT_EQ(a.PolyIndex, b.PolyIndex);
            EXPECT_EQ(a.Text, b.Text);
        } else if (a.Kind != ekPoint) {
            EXPECT_NEAR(a.X2, b.X2, 1e-3);
            EXPECT_NEAR(a.Y2, b.Y2, 1e-3);
        }
        // A circle writes no pen, so it is left out here. The colour that went out was the saved
        // one of a selected entity and arrives as the plain colour of a new one.
        if (a.Kind == ekLine || a.Kind == ekArc) {
            EXPECT_EQ(a.SavedColour, b.Colour);
            EXPECT_EQ(a.LineType, b.LineType);
        }
        if (a.Kind == ekArc || a.Kind == ekEllipticalArc) EXPECT_EQ(std::tie(a.Z1, a.Z2), std::tie(b.Z1, b.Z2));
        // Z2 is not compared: the ellipse above leaves it 0, while the record gives 360 as the end
        // of the full turn.
        if (a.Kind == ekEllipse) EXPECT_EQ(a.Z1, b.Z1) << "the tilt";
        if (a.Kind == ekEllipticalArc) EXPECT_EQ(a.Pattern, b.Pattern);
    }
}

}  // namespace
