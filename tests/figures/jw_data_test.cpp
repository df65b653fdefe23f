// Jw_cad figures and data: JWK figure files read from small hand-made files,
// the record lines of fittings and line-symbol data, and the conversion of a
// folder's data files into "(QEL)" folders that go again at the end.
#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include "figures/figure_file.h"
#include "figures/jw_opt_convert.h"
#include "figures/jw_opt_records.h"
#include "figures/jwk_read.h"
#include "platform/dialogs.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "state/figure_settings.h"
#include "state/workingview.h"
#include "store/entities.h"
#include "support/app_fixture.h"

namespace fs = std::filesystem;

namespace {

// Copies each float's four bytes as they lie in memory, so the files made here have the byte order
// of the machine running the test.
std::string f32(std::initializer_list<float> values) {
    std::string out;
    for (float v : values) out.append(reinterpret_cast<const char*>(&v), 4);
    return out;
}
// The low byte goes first: 300 becomes 0x2C, 0x01.
std::string u16(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += char(v & 255), out += char(v >> 8);
    return out;
}
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += char(v);
    return out;
}

// The second line counts the lines, arcs, points and texts, then gives the base point's x and y
// and the figure's scale. Zeros fill the head up to byte 400, where the records start; strings for
// the texts follow the last record.
std::string jwk(const std::string& header, const std::string& records = "", const std::string& strings = "") {
    std::string head = "JWK figure\r\n" + header + "\r\n";
    head.resize(400, '\0');
    return head + records + strings;
}
// A line takes 16 bytes of coordinates and 6 of attributes, 22 in all. The layer byte holds two
// numbers: 0x21 is read as group 2, layer 1.
std::string line(float x1, float y1, float x2, float y2, int type, int colour, int layer = 0x21) {
    return f32({x1, y1, x2, y2}) + bytes({type, colour, layer, 0, 0, 0});
}
// The ratio is in ten-thousandths, so 10000 is a round arc and 5000 an ellipse half as high as
// wide. The angles are whole degrees, and the zero words between them keep the fields at their
// places in the 32 bytes.
std::string arc(float x, float y, float r, int ratio, int start, int end, int turn, int type = 1, int colour = 5) {
    return f32({x, y, r}) + u16({ratio, 0, start, 0, end, 0, turn}) + bytes({type, colour, 0, 0, 0, 0});
}
// A point has no colour byte to set, so the reader carries on with the colour of the record before
// it.
std::string point(float x, float y) { return f32({x, y}) + bytes({0x12, 0, 0, 0}); }
std::string text(float x1, float y1, float x2, float y2) { return f32({x1, y1, x2, y2}) + std::string(5, '\0') + bytes({0x10, 0, 0}); }

size_t countOf(const TDList* list) {
    size_t n = 0;
    for ([[maybe_unused]] const TFigureEntity& r : RecordsOf<TFigureEntity>(list)) ++n;
    return n;
}

// The 3 is the typeface, which the texts bring back in Width. Without an expected refusal both
// pointers have to be null, and EXPECT_STREQ takes two nulls as equal.
JwkContent read(const std::string& file, const char* expected = nullptr, float scale = 100) {
    JwkContent c;
    const char* refusal = ReadJwkBytes(file, scale, 3, c);
    EXPECT_STREQ(refusal, expected);
    return c;
}

TEST(JwkFigure, AnEmptyHeaderGivesTheRedPointAlone) {
    const JwkContent c = read(jwk("0,0,0,0,0,0,1"));
    ASSERT_EQ(c.records.size(), 1u);
    EXPECT_EQ(c.records[0].Kind, ekReferencePoint);
    EXPECT_EQ(c.records[0].Colour, 0x0000FFu);
    EXPECT_EQ(c.records[0].X1, 0);
    EXPECT_EQ(c.records[0].Y1, 0);
}

// The header asks for 3 lines, 2 arcs and 1 point, and the red base point comes last, so there are
// seven records but only six shapes. Drawing scale 50 times the figure's 2 makes each unit 100.
TEST(JwkFigure, RecordsTakeTheDrawingsScaleAndKeepWhatTheyDoNotSet) {
    // A line type of 0 or 10 and a point's missing colour keep what came before.
    const JwkContent c = read(jwk("3,2,1,0,5,-2,2", line(1, 2, 3, 4, 0, 2) + line(0, 0, 1, 0, 9, 3) +
                                                       line(0, 0, 1, 0, 10, 0) + arc(0, 0, 1, 10000, 300, 30, 0, 1, 6) +
                                                       arc(0, 0, 1, 5000, 10, 20, 120) + point(1, 1)),
                              nullptr, 50);
    ASSERT_EQ(c.records.size(), 7u);
    const TFigureEntity &first = c.records[0], &third = c.records[2], &turned = c.records[4], &dot = c.records[5];
    EXPECT_EQ(first.LineType, 0) << "the first record has nothing before it";
    EXPECT_EQ(first.Colour, 0x008080u);
    EXPECT_EQ(first.X1, 100);
    EXPECT_EQ(first.Y1, -200) << "y turned down, times scale 50 and the figure's 2";
    EXPECT_EQ(first.Group, 2);
    EXPECT_EQ(first.Layer, 1);
    EXPECT_EQ(third.LineType, 3);
    EXPECT_EQ(third.Colour, 0x008000u);
    EXPECT_EQ(c.records[3].Z2, 390) << "300 .. 30 runs past 360";
    // A tilt of 120 degrees is kept as 120 - 180 = -60, in thousandths. The 180 also comes off the
    // start and end, 10 and 20 becoming -170 and -160, so the sum of tilt and angle still points
    // to the same places on the ellipse.
    EXPECT_EQ(turned.Pattern, -60000);
    EXPECT_EQ(turned.Z1, -170);
    EXPECT_EQ(turned.Z2, -160);
    EXPECT_FLOAT_EQ(turned.Y2, 0.5f);
    EXPECT_EQ(dot.Colour, 0xFF0000u) << "the arc's colour";
    EXPECT_EQ(dot.Kind, ekPoint);
    EXPECT_EQ(c.records[6].X1, 5) << "the base point unscaled";
    EXPECT_EQ(c.records[6].Y1, 2);
    EXPECT_EQ(c.shapeCount, 6);
}

TEST(JwkFigure, TextsTakeTheirBaseLinesAngleAndTheirStrings) {
    const struct {
        float x1, y1, x2, y2;
        int32_t angle;
    } angles[] = {{10, 5, 10, 2, -90}, {10, 2, 10, 5, -270}, {0, 0, -3, -3, 45}, {0, 0, 3, 3, 45}, {4, 4, 4, 4, 0}};
    std::string records;
    for (const auto& a : angles) records += text(a.x1, a.y1, a.x2, a.y2);
    // The explicit length of 16 keeps the zero bytes that end each string; without it the literal
    // would stop at the first. Three strings for five texts leave the last two empty.
    const std::string strings = std::string("%%129ABC\0a%%129\0", 16) + Utf8ToSjis("窓") + '\0';
    const JwkContent c = read(jwk("0,0,0,5,0,0,1", records, strings));
    ASSERT_EQ(c.records.size(), 6u);
    for (size_t k = 0; k < std::size(angles); ++k) EXPECT_EQ(c.records[k].Pattern, angles[k].angle) << k;
    EXPECT_EQ(c.records[0].Text, "φABC") << "only at the start";
    EXPECT_EQ(c.records[1].Text, "a%%129");
    EXPECT_EQ(c.records[2].Text, "窓");
    EXPECT_EQ(c.records[3].Text, "") << "the strings ended early";
    EXPECT_EQ(c.records[4].Text, "");
    EXPECT_EQ(c.records[0].Width, 3) << "the text dialog's typeface";
    // Base line 3 long: (300 / 100 / 6 + 1) x 100 x 1 x 10.
    EXPECT_EQ(c.records[0].LineType, 1500);
    EXPECT_EQ(c.records[0].FillColour, 1500);
    EXPECT_EQ(c.records[3].FillColour, 424) << "no string: the base line's length in hundredths";
}

TEST(JwkFigure, AFileThatIsNoFigureIsRefusedWhole) {
    // One line record after the 400-byte head makes a complete file, so taking a single byte off
    // its end is enough for the refusal.
    const std::string full = jwk("1,0,0,0,0,0,1", line(0, 0, 1, 1, 1, 1));
    const struct {
        const char* what;
        std::string file;
        const char* refusal;
    } cases[] = {
        {"fewer than six commas", jwk("1,0,0,0,0,0"), JwkHeaderRefusal},
        {"no second line", "JWK", JwkHeaderRefusal},
        {"scale 0", jwk("1,0,0,0,0,0,0", line(0, 0, 1, 1, 1, 1)), JwkHeaderRefusal},
        {"a negative scale", jwk("1,0,0,0,0,0,-1", line(0, 0, 1, 1, 1, 1)), JwkHeaderRefusal},
        {"a base that is no number", jwk("1,0,0,0,x,0,1", line(0, 0, 1, 1, 1, 1)), JwkHeaderRefusal},
        {"a count that is no whole number", jwk("1.5,0,0,0,0,0,1", line(0, 0, 1, 1, 1, 1)), JwkRecordRefusal},
        {"counts beyond the file", jwk("100000000,0,0,0,0,0,1", line(0, 0, 1, 1, 1, 1)), JwkRecordRefusal},
        {"a cut file", full.substr(0, full.size() - 1), JwkRecordRefusal},
        {"an endless coordinate", jwk("1,0,0,0,0,0,1", line(3e38f, 0, 1, 1, 1, 1)), JwkRecordRefusal},
    };
    // A bad base or scale is reported as a header fault, a bad count as a record fault. A count of
    // 100000000 lines at 22 bytes needs 2200000000 bytes, more than a signed 32-bit size can hold,
    // and 3e38 times the scale of 100 overflows a float. In every case nothing read so far may be
    // left in the content.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JwkContent content;
        EXPECT_STREQ(ReadJwkBytes(c.file, 100, 0, content), c.refusal);
        EXPECT_TRUE(content.records.empty());
    }
}

class JwkLoading : public AppFixture {};

// The bad file announces one line and has none. A record and a file name are put in place first,
// so that empty values afterwards show they were cleared by the refusal.
TEST_F(JwkLoading, ARefusedFileHoldsNothingAndAGoodOneIsAJwkFigure) {
    const std::string dir = MakePrivateTempDir();
    ASSERT_TRUE(AtomicWriteFile(dir + "/bad.jwk", jwk("1,0,0,0,0,0,1")));
    ASSERT_TRUE(AtomicWriteFile(dir + "/good.jwk", jwk("1,0,0,0,1,1,2", line(0, 0, 10, 0, 1, 1))));
    PlaceBuffer->Add(TFigureEntity::Init(nullptr, TFigureEntity{}));
    CurrentFileName = dir + "/bad.jwk";
    // The answer has to wait in the queue before the load, which shows its message while it runs.
    ScriptedAnswers::push(mrOk);
    EXPECT_FALSE(LoadJwkFile(dir + "/bad.jwk"));
    EXPECT_EQ(ShownDialogs().back().text, JwkRecordRefusal);
    EXPECT_EQ(countOf(PlaceBuffer), 0) << "nothing of the refused file nor of the figure before";
    EXPECT_EQ(CurrentFileName, "");
    ScaleDenominator = 20;
    ASSERT_TRUE(LoadJwkFile(dir + "/good.jwk"));
    EXPECT_EQ(ZukeiFromJwk, 1);
    EXPECT_EQ(FigureScale, 2);
    EXPECT_EQ(FigureXHigh, 400) << "10 x 20 x 2";
    EXPECT_EQ(FigureFileScale, 20) << "the preview fits it at the drawing's scale";
    EXPECT_EQ(ScaleDenominator, 20);
}

// Record lines read with a fresh state of one data file.
struct Lines {
    // The state is carried from line to line, because a title sets the divisions and the scale
    // that later records are read with.
    JwOptState state;
    std::vector<TFigureEntity> out;
    explicit Lines(int kind, float drawingScale = 100) {
        state.drawingScale = drawingScale;
        state.startFile(kind, 1);
    }
    // Takes the line in the encoding of the data files and returns itself, so that calls can be
    // chained in file order.
    Lines& operator()(const std::string& utf8) {
        ReadJwOptLine(Utf8ToSjis(utf8), state, out);
        return *this;
    }
};

// The number before a title less one is its division count: 3 gives 2, and the 9 gives 8. Names
// become file names later, where a slash would split the path, so it is dropped along with the
// blanks, and an asterisk turns into ×. A title without a name gets its own number in brackets.
TEST(JwOptRecords, TitlesNameTheFiguresAndSetTheirDivisions) {
    Lines l(1);
    l("  3 片開き戸")("  4 A / B*C")("  5 ")("7")("9 x")("1")("700 2");
    EXPECT_EQ(l.state.titles, 4);
    EXPECT_EQ(l.state.titleNames[0], "片開き戸");
    EXPECT_EQ(l.state.titleDivisions[0], 2);
    EXPECT_EQ(l.state.titleNames[1], "AB×C");
    EXPECT_EQ(l.state.titleNames[2], "[3]");
    EXPECT_EQ(l.state.titleNames[3], "[[4]]");
    EXPECT_EQ(l.state.divisions, 8) << "a short line with two fields counts no title but sets P";
    EXPECT_EQ(l.state.scale, 2);
    Lines s(4);
    s("0")("01 扉*")("10");
    EXPECT_EQ(s.state.titles, 2) << "a line of one byte has no field";
    EXPECT_EQ(s.state.titleNames[0], "扉×");
    EXPECT_EQ(s.state.titleNames[1], "[[2]]");
}

// With 2 divisions there are positions 1 to 3 over a width of 1000. The ends take the plain codes
// 1 and 2, at x 0 and 1000; position 2 in the middle becomes 2001, one of two parts, at x 500.
TEST(JwOptRecords, PositionsAndLevelsBecomeStretchCodes) {
    Lines l(1);
    l("  3 片開き戸")("1 2 0 0 0 0")("3 3 0 0 0 0")("1 3 0 0 0 0 2 2");
    ASSERT_EQ(l.out.size(), 3u);
    EXPECT_EQ(l.out[0].WorkMark, 1);
    EXPECT_EQ(l.out[0].SavedColour, 2001u);
    EXPECT_EQ(l.out[0].X2, 500);
    EXPECT_EQ(l.out[1].WorkMark, 2);
    EXPECT_EQ(l.out[1].X1, 1000);
    const TFigureEntity& olive = l.out[2];
    EXPECT_EQ(olive.Kind, ekLine);
    EXPECT_EQ(olive.Colour, 0x008080u);
    EXPECT_EQ(olive.LineType, 3);
    EXPECT_EQ(olive.X1, 0);
    EXPECT_EQ(olive.X2, 1000);
    // The weights give each code its own digit, so one number checks four fields: read from the
    // right, 2221 is WorkMark 1, then 2 for each of the others.
    EXPECT_EQ(olive.WorkMark + int64_t(olive.SavedColour) * 10 + olive.Step * 100 + olive.ShapeNo * 1000, 2221);
    EXPECT_EQ(olive.FillColour, 1);
    EXPECT_EQ(olive.Group, 1);

    // With P 8, position 5 is four eighths along: code 8004, x 500. Whole thousands are taken off
    // the position first, so 10005 and 30005 are both 5. In a y of 2300 the 2 is the level and 300
    // the offset; level 2 of ten adds 200, and y turns over to -500.
    Lines p(1);
    p("  9 x")("10005 11005 0 2300 0 10000")("20005 30005 0 -600 0 0")("1 11000 0 0 0 0");
    ASSERT_EQ(p.out.size(), 3u);
    EXPECT_EQ(p.out[0].WorkMark, 8004) << "P 8, position 5";
    EXPECT_EQ(p.out[0].SavedColour, 8004u);
    EXPECT_EQ(p.out[1].WorkMark, 8004);
    EXPECT_EQ(p.out[1].SavedColour, 8004u);
    EXPECT_EQ(p.out[0].X1, 500);
    EXPECT_EQ(p.out[0].Y1, -500) << "level 2: 300 above it and 200 for the level";
    EXPECT_EQ(p.out[0].Step, 10002);
    EXPECT_EQ(p.out[0].Y2, -1000);
    EXPECT_EQ(p.out[0].ShapeNo, 3);
    EXPECT_EQ(p.out[1].Y1, 600) << "no level: the value mirrored";
    EXPECT_EQ(p.out[1].Step, 2);
    EXPECT_EQ(p.out[2].SavedColour, 8000u + 999) << "11000 reduces to 1000";
}

TEST(JwOptRecords, SwingsTextsAndLinesThatAreNoRecords) {
    Lines l(1);
    l("  3 片開き戸")("1 3 0 0 0 0 2 1 0 E 90 3");
    // The swing's data record comes before the shapes drawn from it, and its ShapeNo is 1 x 10000
    // + 2 for the first swing.
    ASSERT_EQ(l.out.size(), 4u) << "the swing data, two lines and an arc";
    EXPECT_EQ(l.out[0].Kind, ekTriangleAreaMark);
    EXPECT_EQ(l.out[0].ShapeNo, 10002);
    EXPECT_EQ(l.out[1].Kind, ekLine);
    EXPECT_EQ(l.out[2].Kind, ekLine);
    EXPECT_NEAR(l.out[2].X2, 0, 1e-3) << "the leaf opened by 90 degrees";
    EXPECT_NEAR(l.out[2].Y2, -1000, 1e-3);
    EXPECT_EQ(l.out[3].Kind, ekArc);
    EXPECT_EQ(l.out[3].X2, 1000);
    EXPECT_EQ(l.out[3].Z2 - l.out[3].Z1, 90);

    Lines t(1);
    t("  3 x")("1 1 0 0 10 0 10000 400 0 \"AB\"")("1 2 3 4 5 6 7 8 9 10 11 12 13");
    ASSERT_EQ(t.out.size(), 1u) << "thirteen fields are no record";
    const TFigureEntity& ab = t.out[0];
    EXPECT_EQ(ab.Text, "AB");
    EXPECT_EQ(ab.X1, -25) << "widened to 2 x 100 / 4 and centred";
    EXPECT_EQ(ab.LineType, 50);
    EXPECT_EQ(ab.Y1, 25) << "half its size down";
    EXPECT_EQ(ab.Colour, 0u);
}

// The text is padded to three bytes, each 1.4 x 17.857142 = 25 wide, 75 together. Centred on 0 its
// right edge is at 37.5, which anchors 2 and 8 hand on to the records that follow.
TEST(JwOptRecords, LineSymbolsPlaceByTheirLastText) {
    Lines l(4);
    l("800 17.857142")("01 x")("01 00 0 0 100 0 10000 0 0 \"AB\"");
    ASSERT_EQ(l.out.size(), 1u);
    EXPECT_EQ(l.out[0].Text, "AB ");
    EXPECT_EQ(l.out[0].LineType, 25) << "3 bytes, 3 x 1.4 x scale wide";
    EXPECT_FLOAT_EQ(l.state.anchors[2][0], 37.5f);
    EXPECT_FLOAT_EQ(l.state.anchors[8][0], 37.5f);
    EXPECT_FLOAT_EQ(l.state.anchors[8][1], -25);
    l("301 302 0 0 10 0")("100 00 0 0 100 0 0")("309 00 0 0 1 1");
    ASSERT_EQ(l.out.size(), 3u) << "anchor 9 names none: its record is left out";
    EXPECT_FLOAT_EQ(l.out[1].X1, 18.75f);
    // This end starts from anchor 2 and adds its own 10 at the scale: 37.5 + 10 x 17.857142.
    EXPECT_NEAR(l.out[1].X2, 37.5 + 178.57142, 1e-3);
    EXPECT_EQ(l.out[2].Colour, 0x0000FFu);

    // Sweep and ratio decide the kind together: a full 360 gives an ellipse at ratio 0.5 but a
    // circle at ratio 1, part of a turn with a ratio gives an elliptical arc, and without a ratio
    // a plain arc.
    const struct {
        const char* record;
        uint8_t kind;
    } arcs[] = {{"00 00 0 0 0 90 0 0 0 E -10 0.5", ekEllipticalArc},
                {"00 00 0 0 0 360 0 0 0 E -10 0.5", ekEllipse},
                {"00 00 0 0 0 360 0 0 0 E -10 1", ekCircle},
                {"00 00 0 0 30 60 0 0 0 E 10", ekArc}};
    for (const auto& a : arcs) {
        Lines s(4);
        s("01 x")(a.record);
        ASSERT_EQ(s.out.size(), 1u) << a.record;
        EXPECT_EQ(s.out[0].Kind, a.kind) << a.record;
    }
}

TEST(JwOptRecords, AFieldThatIsNoNumberEndsTheReading) {
    for (const char* bad : {"  3x y", "S 0", "S -2", "1 3 0x 0 0 0", "1 3 0 0 0 0 2 1 0 E 90"}) {
        Lines l(1);
        // A title and its divisions are set by hand, so that record lines are read as records and
        // fail on the bad field itself.
        l.state.titles = 1, l.state.divisions = 2;
        EXPECT_THROW(ReadJwOptLine(bad, l.state, l.out), EConvertError) << bad;
    }
}

class JwOptConversion : public AppFixture {
protected:
    std::string dir;
    void SetUp() override {
        AppFixture::SetUp();
        dir = MakePrivateTempDir();
    }
    // An empty folder argument means the test's own directory. The text is stored in Shift_JIS, as
    // the converter expects it.
    void data(const std::string& name, const std::string& utf8, const std::string& in = "") {
        const std::string folder = in.empty() ? dir : in;
        ASSERT_TRUE(AtomicWriteFile(folder + "/" + name, Utf8ToSjis(utf8)));
    }
    std::vector<TFigureEntity> figure(const std::string& path) {
        FigureFileContent c;
        std::string b;
        EXPECT_TRUE(ReadFileBytes(path, b)) << path;
        EXPECT_TRUE(ReadFigureBytes(b, c, 0)) << path;
        EXPECT_EQ(c.scale, 10);
        return c.records;
    }
};

// The figure has one plain line and one swing. The swing gives its data, two lines and an arc, so
// the file yields 5 records, and 7 once the red and blue reference marks are added.
constexpr const char* Door = "header\r\n999\r\n  3 片開き戸\r\n1 3 0 0 0 0\r\n1 3 0 0 900 0 2 1 0 E 90 3\r\n==\r\n";

TEST_F(JwOptConversion, ASectionFileBecomesAFolderOfTurnedFigures) {
    data("JW_OPT2C.DAT", Door);
    ScaleDenominator = 50;
    CurrentFileName = "/chosen.QLS";
    EXPECT_TRUE(ConvertJwOptFolder(dir));
    EXPECT_EQ(ScaleDenominator, 50) << "the figures are written at 1/10 without the drawing's scale";
    EXPECT_EQ(CurrentFileName, "/chosen.QLS") << "an OK after the change holds nothing of it";
    EXPECT_EQ(HeldFigureRefMode, 0);
    const std::string folder = dir + "/建具断面C(QEL)";
    // The digit in the data file's name less one is the first index and its letter the second: 2C
    // gives [1][2], and a name without a letter gives 0.
    EXPECT_EQ(FittingFigureFolders[1][2], folder);
    const std::string file = folder + "/01_片開き戸.QLS";
    EXPECT_EQ(FittingFigureFiles[1][2][0], file);
    const std::vector<TFigureEntity> r = figure(file);
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[0].X2, 0) << "the line to x 1000 turned by -90";
    EXPECT_EQ(r[0].Y2, -1000);
    EXPECT_EQ(r[5].Colour, 0x0000FFu);
    EXPECT_EQ(r[5].X1 + r[5].Y1, 0);
    EXPECT_EQ(r[6].Colour, 0xFF0000u);
    EXPECT_EQ(r[6].X1, 0);
    EXPECT_EQ(r[6].Y1, -1000);
    EXPECT_EQ(r[6].Group, 1) << "the figure's own P - 1";
    EXPECT_EQ(countOf(CopyBuffer), 5);
}

// The first two files name the same folder after their #, with the slash turned into a blank. The
// second finds the folder made, so it records no folder of its own and adds only the title that is
// new, under its own number 02.
TEST_F(JwOptConversion, NamesFoldersSharingAndSecondVisits) {
    data("JW_OPT1.DAT", std::string("#扉/窓\r\nnot read\r\n") + Door);
    data("JW_OPT1B.DAT", "#扉/窓\r\n\r\n999\r\n  3 片開き戸\r\n1 3 0 0 0 0\r\n  4 引違い\r\n1 2 0 0 0 0\r\n");
    data("JW_OPT3.DAT", "\r\n999\r\n  3 窓\r\nS 4\r\n1 3 0 0 0 1000\r\n");
    EXPECT_TRUE(ConvertJwOptFolder(dir));
    const std::string shared = dir + "/扉 窓(QEL)";
    EXPECT_EQ(FittingFigureFolders[0][0], shared);
    EXPECT_EQ(FittingFigureFolders[0][1], "") << "the second file found the folder there";
    EXPECT_EQ(FittingFigureFiles[0][1][0], "") << "the same title is not written twice";
    EXPECT_TRUE(fs::exists(shared + "/02_引違い.QLS"));
    EXPECT_TRUE(fs::exists(dir + "/建具立面(QEL)/01_窓.QLS")) << "an empty first line is no name line";
    const std::vector<TFigureEntity> elevation = figure(dir + "/建具立面(QEL)/01_窓.QLS");
    EXPECT_EQ(elevation.back().Colour, 0x008000u);
    EXPECT_EQ(elevation.back().Group, 3) << "its own S - 1";

    const auto written = fs::last_write_time(shared + "/01_片開き戸.QLS");
    // Cleared by hand, since entries left from the first visit would hide whether the second one
    // wrote any.
    FittingFigureFolders = {};
    FittingFigureFiles = {};
    EXPECT_FALSE(ConvertJwOptFolder(dir)) << "the second visit makes nothing";
    EXPECT_EQ(FittingFigureFiles[0][0][0], "");
    EXPECT_EQ(fs::last_write_time(shared + "/01_片開き戸.QLS"), written);
    // The copies of all the files add up: 5 from the door, 2 from the second file's titles and 1
    // from the elevation.
    EXPECT_EQ(countOf(CopyBuffer), 8) << "read again all the same";

    CopyBuffer->Add(TFigureEntity::Init(nullptr, TFigureEntity{}));
    EXPECT_FALSE(ConvertJwOptFolder("/"));
    EXPECT_EQ(countOf(CopyBuffer), 0) << "a root converts nothing";
}

// The result is still true because the first file had already made its figures. The error stops
// the folder at the second file, so the third, although good, is never converted.
TEST_F(JwOptConversion, ABadFieldEndsTheFolderAndKeepsWhatWasWritten) {
    data("JW_OPT1.DAT", Door);
    data("JW_OPT1B.DAT", "\r\n999\r\n  3 a\r\nS 0\r\n1 3 0 0 0 0\r\n");
    data("JW_OPT1C.DAT", Door);
    ScriptedAnswers::push(mrOk);
    EXPECT_TRUE(ConvertJwOptFolder(dir));
    EXPECT_EQ(ShownDialogs().back().text, "'0' is not a valid number");
    EXPECT_NE(FittingFigureFiles[0][0][0], "");
    EXPECT_EQ(FittingFigureFolders[0][2], "") << "no data file after it";
}

// Two folders are converted so that both outcomes show at once: an untouched figure goes together
// with its emptied folder, while a changed one stays and keeps its folder. The data files
// themselves are left where they are.
TEST_F(JwOptConversion, TheEndTakesOnlyUnchangedFiguresAndEmptyFolders) {
    const std::string other = MakePrivateTempDir();
    data("JW_OPT1.DAT", Door);
    data("JW_OPT2.DAT", Door, other);
    ASSERT_TRUE(ConvertJwOptFolder(dir));
    ASSERT_TRUE(ConvertJwOptFolder(other));
    const std::string kept = other + "/建具断面(QEL)/01_片開き戸.QLS";
    // The stream is a temporary, closed at the end of this statement, so the added bytes are in
    // the file before the removal looks at it.
    std::ofstream(kept, std::ios::app) << "saved over by the user";
    RemoveConvertedFittings();
    EXPECT_FALSE(fs::exists(dir + "/建具平面(QEL)"));
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_TRUE(fs::exists(dir + "/JW_OPT1.DAT"));
}

}  // namespace
