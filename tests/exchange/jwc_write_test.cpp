// The JWC writer on drawings built in the slots: the fixed frame, the
// tables and records field by field, the limits, and the way back through
// the JWC reader.
#include <cmath>
#include <cstring>
#include <functional>
#include "exchange/jwc/jwc_format.h"
#include "exchange/jwc/jwc_read.h"
#include "exchange/jwc/jwc_write.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "store/qls_support_test.h"

namespace {

// A file is a fixed 2389-byte frame, then the line, arc and text records, the text heap, the point
// records and, at the very end, a name table of 2304 bytes: 16 * 16 layer names of 8 bytes (2048)
// and 16 group names of 16 bytes (256). An empty drawing is thus 2389 + 2304 = 4693 bytes. The
// group scales lie inside the frame and keep their offset, while the name table has to be found
// from the end.
constexpr size_t Lines = 2389, GroupScalesAt = 1797, NamesSize = 2304;

// A test builds its drawing in slot d and hands the writer scale and paper through context, so
// either can change without the other. The entity helpers return a reference into the drawing, and
// what a test assigns through it afterwards is what the writer sees.
class JwcWriteTest : public QlsSlotTest {
protected:
    void SetUp() override {
        QlsSlotTest::SetUp();
        d = newDrawing();
        // Blank names make the name table plain spaces, which the empty-drawing test compares byte
        // for byte.
        for (auto& group : DrawingLayerNames[d]) group.fill("");
        DrawingGroupNames[d].fill("");
        // A factor divides the drawing's denominator: at 1/100, 1 keeps 100, 0.5 gives 200 and 2
        // gives 50.
        context.Write.GroupScales.fill(1);
    }
    // A live black solid line-kind entity; the caller sets the rest.
    TDrawEntity& put(uint8_t kind, float x1, float y1, float x2, float y2, float z1 = 0, float z2 = 0) {
        return addPlain(d, kind, x1, y1, x2, y2, z1, z2);
    }
    // For a text, Z1 holds the length and LineType ten times the height, so the default 3000 is a
    // height of 300.
    TDrawEntity& text(const std::string& s, float x, float y, int32_t lineType = 3000, float length = 1000) {
        TDrawEntity& e = put(ekText, x, y, 0, 0, length);
        e.Text = s;
        e.LineType = lineType;
        return e;
    }
    // A refusal is recorded as a failure here and becomes an empty string, so callers do no value
    // check of their own.
    std::string written() {
        const auto bytes = WriteJwcDrawing(d, context);
        EXPECT_TRUE(bytes);
        return bytes.value_or(std::string());
    }
    // The blocks are padded after a zero byte, so the text ends at the first zero from the given
    // offset.
    static std::string blockText(const std::string& bytes, size_t at) {
        return bytes.substr(at, bytes.find('\0', at) - at);
    }
    // Copied bytewise because the tables start at odd offsets such as 1709 and 1797, where an
    // int16_t may not be read through a cast pointer.
    static int16_t i16At(const std::string& bytes, size_t at) {
        int16_t v;
        std::memcpy(&v, bytes.data() + at, 2);
        return v;
    }

    uint8_t d = 0;
    FileContext context;   // 1/100 on 420 x 297
};

TEST_F(JwcWriteTest, AnEmptyA3DrawingIsTheFrameAlone) {
    const std::string bytes = written();
    ASSERT_EQ(bytes.size(), 4693u);
    EXPECT_EQ(bytes.substr(0, 200), JwcTextBlock(JwcSignature));
    EXPECT_EQ(bytes[22], '.') << "16-bit group scales";
    // The first four fields count lines, arcs, texts and points. 100 is the denominator, and the 3
    // two fields after it is the paper code for a width of 420.
    EXPECT_EQ(blockText(bytes, 200),
              "0,0,0,0,0,3,2,3,1,100,0,3,3,1,15.6943,6.4942,4,4,0,0,0,0,0,0,0,100,100,0,0,0,518,0");
    EXPECT_EQ(bytes[399], '\n');
    EXPECT_EQ(blockText(bytes, 400), "0.1,0.0");
    // 0636 is hexadecimal for 1590, the heap's offset 2389 less 799. With no text the heap starts
    // and ends where the line records would begin.
    EXPECT_EQ(bytes.substr(600, 200), "0636:0000,0636:0000,0" + std::string(1, '\0') + std::string(178, ' '));
    EXPECT_EQ(bytes.substr(800, 808), std::string(808, '\0'));
    EXPECT_EQ(bytes.substr(1608, 101), std::string(101, char(16)));
    EXPECT_EQ(i16At(bytes, 1709), 2);
    // From 1709 on, tables of eleven 16-bit values lie 22 bytes apart. Four of them end at 1709 +
    // 88 = 1797, where the group scales start.
    EXPECT_EQ(i16At(bytes, 1709 + 22 + 20), 68) << "the widths' last";
    EXPECT_EQ(i16At(bytes, 1709 + 66 + 8), 5) << "the spacings' fifth";
    // The two visibility copies before this take 16 + 256 bytes each, from 1829 and 2101, so these
    // sixteen bytes end the frame at 2389.
    EXPECT_EQ(bytes.substr(2373, 16), std::string(16, char(1)));
    EXPECT_EQ(bytes.substr(Lines), std::string(NamesSize, ' '));
}

TEST_F(JwcWriteTest, HeaderCountsPaperCodesGroupScalesAndVisibility) {
    for (int i = 0; i < 12; ++i) put(ekLine, 0, 0, 100, float(i));
    for (int i = 0; i < 3; ++i) put(ekArc, 100, 100, 50, 0, 0, 90);
    text("a", 10, 10);
    text("b", 10, 20);
    put(ekLine, 0, 0, 10, 10).Colour = 0xFFFFFF;   // white: not written
    EXPECT_EQ(blockText(written(), 200).substr(0, 28), "12,3,2,0,0,3,2,3,1,100,0,3,3");

    for (auto [width, code] : {std::pair{1189.f, 0}, {841.f, 1}, {594.f, 2}, {420.f, 3}, {297.f, 4}, {210.f, 5},
                               {364.f, 4}, {148.f, 5}}) {
        context.PaperWidth = width;
        const std::string settings = blockText(written(), 200);
        // The code is the twelfth field, and the digits of the counts before it put it at 25, so
        // more entities above can shift this check. 364 lies between 420 and 297 and takes the
        // smaller sheet's 4; 148, below the listed sizes, takes the last code, 5.
        EXPECT_EQ(settings.substr(25, 2), std::to_string(code) + ",") << width;
    }
    context.PaperWidth = 420;

    context.Write.GroupScales[1] = 0.5f;
    context.Write.GroupScales[2] = 2;
    LayerVisible[d][3][5] = 0;
    GroupVisible[d][7] = 0;
    put(ekLine, 0, 0, 10, 10).Group = 3;
    auto& onHidden = put(ekLine, 0, 0, 20, 20);
    onHidden.Group = 3;
    onHidden.Layer = 5;
    const std::string bytes = written();
    EXPECT_EQ(i16At(bytes, GroupScalesAt), 100);
    EXPECT_EQ(i16At(bytes, GroupScalesAt + 2), 200);
    EXPECT_EQ(i16At(bytes, GroupScalesAt + 4), 50);
    EXPECT_EQ(i16At(bytes, GroupScalesAt + 6), 100);
    // Each copy holds sixteen group bytes, then one byte a layer at group * 16 + layer: group 3,
    // layer 5 is 53. The neighbours 6 and 52 must stay 1, which catches an index off by one.
    for (size_t copy : {1829u, 2101u}) {
        EXPECT_EQ(bytes[copy + 7], 0) << copy;
        EXPECT_EQ(bytes[copy + 6], 1) << copy;
        EXPECT_EQ(bytes[copy + 16 + 53], 0) << copy;
        EXPECT_EQ(bytes[copy + 16 + 52], 1) << copy;
    }
    // A line on a hidden layer is still written. It is record 13 because the twelve lines of the
    // loop and the first one on group 3 precede it, while the white line takes no place.
    EXPECT_EQ(JwcLineOf(std::string_view(bytes).substr(Lines + 13 * JwcLineSize, JwcLineSize)).layer, 53);
}

TEST_F(JwcWriteTest, LineAndArcRecordsCarryCodesPaperUnitsAndTurnedAngles) {
    const long double unit = 518 / 42000.0L;   // paper units of a drawing unit at 1/100 on A3
    put(ekLine, 0, 0, 42000, 29700).Colour = 0x0000FF;
    auto& green = put(ekLine, 0, 0, 1, 1);
    green.Colour = 0x00FF00;
    green.LineType = 13;
    put(ekLine, 0, 0, 1, 1).LineType = 6;
    // A dimension's LineType is a text height, not a line style: the same 13 that gives a plain
    // line code 9 leaves this one's line at code 1.
    auto& dimension = put(ekDimension, 0, 0, 1000, 0, 500, -100);
    dimension.LineType = 13;
    dimension.Text = "1,000";
    // Arcs hold the centre in X1 and Y1, the radius in X2 and the flatness in Y2. An elliptical
    // arc is turned by Pattern in thousandths of a degree, an ellipse by Z1 in degrees, and a
    // circle is given by the corners of its box.
    put(ekArc, 2000, 3000, 500, 0, -30, 60);
    put(ekEllipticalArc, 2000, 3000, 500, 0.5f, 30, 60).Pattern = -30000;
    put(ekEllipse, 2000, 3000, -500, 0.25f, -30);
    put(ekCircle, 1000, 1000, 3000, 3000).LineType = 13;
    // Degenerate: left out of the file, kept in the drawing.
    put(ekCircle, 1000, 1000, 1000, 3000);
    put(ekArc, 1000, 1000, 0, 0, 0, 90);
    put(ekLine, 0, 0, 0, 0);

    const std::string bytes = written();
    // The dimension adds one line, one text and two points. The three degenerate entities are not
    // counted.
    EXPECT_EQ(blockText(bytes, 200).substr(0, 8), "4,4,1,2,");
    auto line = [&](size_t i) { return JwcLineOf(std::string_view(bytes).substr(Lines + i * JwcLineSize, JwcLineSize)); };
    EXPECT_EQ(line(0).colour, 2);
    EXPECT_NEAR(line(0).x2, 518, 1e-3);
    // The file's y runs down from the sheet's top edge: y 0 becomes 29700 * 518 / 42000 = 366.3,
    // and y 29700 becomes 0.
    EXPECT_NEAR(line(0).y1, 366.3, 1e-3);
    EXPECT_NEAR(line(0).y2, 0, 1e-3);
    EXPECT_EQ(line(1).colour, 3);
    EXPECT_EQ(line(1).lineType, 9);
    EXPECT_EQ(line(2).lineType, 1);
    EXPECT_EQ(line(3).lineType, 1) << "a dimension's line";
    const std::string_view raw = std::string_view(bytes).substr(Lines + 22 * 3, JwcLineSize);
    // The length is given because the bytes start with a zero, at which a plain literal would end.
    EXPECT_EQ(raw.substr(19), std::string_view("\0\1\1", 3));

    auto arc = [&](size_t i) { return JwcArcOf(std::string_view(bytes).substr(Lines + 4 * 22 + i * JwcArcSize, JwcArcSize)); };
    // The start is brought into one turn and the end keeps the sweep: -30 to 60 becomes 330 to
    // 420, so end minus start is still 90.
    EXPECT_EQ(arc(0).start.whole, 330);
    EXPECT_EQ(arc(0).end.whole, 420);
    EXPECT_EQ(arc(0).flatness, 10000);
    EXPECT_NEAR(arc(0).radius, double(500 * unit), 1e-4);
    EXPECT_EQ(arc(1).start.whole, 30);
    EXPECT_EQ(arc(1).end.whole, 60);
    EXPECT_EQ(arc(1).rotation.whole, 330);
    EXPECT_EQ(arc(1).flatness, 5000);
    EXPECT_EQ(arc(2).rotation.whole, 330);
    EXPECT_EQ(arc(2).end.whole, 360);
    // The entity's radius is -500; the file gets the size without the sign.
    EXPECT_NEAR(arc(2).radius, double(500 * unit), 1e-4);
    EXPECT_EQ(arc(2).flatness, 2500);
    EXPECT_EQ(arc(3).start.whole, 0);
    EXPECT_EQ(arc(3).end.whole, 360);
    EXPECT_EQ(arc(3).end.fraction, 0);
    EXPECT_EQ(arc(3).lineType, 9);
    // The box from 1000 to 3000 gives a centre of 2000 and a radius of 1000.
    EXPECT_NEAR(arc(3).x, double(2000 * unit), 1e-4);
    EXPECT_NEAR(arc(3).y, double((29700 - 2000) * unit), 1e-4);
    EXPECT_NEAR(arc(3).radius, double(1000 * unit), 1e-4);
    const std::string_view arcRaw = std::string_view(bytes).substr(Lines + 4 * 22, JwcArcSize);
    EXPECT_EQ(arcRaw.substr(29), std::string_view("\xFF\0\0", 3));
    // The fraction counts 65536ths of a degree, so a half is 0x8000.
    EXPECT_EQ(JwcSplitAngle(45.5L).fraction, 0x8000);
    EXPECT_EQ(JwcSplitAngle(45.5L).whole, 45);

    // The drawing is as it was: the degenerate entities stay live.
    int live = 0;
    for (const TDrawEntity* e : entities(d)) live += e->Step == 1;
    EXPECT_EQ(live, 11);
}

TEST_F(JwcWriteTest, TextRecordsTheHeapPointsAndNames) {
    // The height is divided by the denominator before a type is chosen, so 60 at a denominator of
    // 2 counts as 30. The values 17.4 and 17.6 sit on either side of the border between types 1
    // and 2.
    EXPECT_EQ(JwcTextTypeOf(1, 1), 1);
    EXPECT_EQ(JwcTextTypeOf(17.6L / 7.5L / 0.95L, 1), 2);
    EXPECT_EQ(JwcTextTypeOf(17.4L / 7.5L / 0.95L, 1), 1);
    EXPECT_EQ(JwcTextTypeOf(80 / 7.5L / 0.95L, 1), 11);
    EXPECT_EQ(JwcTextTypeOf(74 / 7.5L / 0.95L, 1), 10);
    EXPECT_EQ(JwcTextTypeOf(30 * 2 / 7.5L / 0.95L, 2), 4) << "by the group's denominator";

    text("ab", 4200, 29700, 800, 2000);                      // h 80: an eighth is 10
    TDrawEntity& vertical = text("壁", 0, 0, 1000);
    // The minus sign makes the text vertical; the same 49 without it, on the next text, leaves the
    // direction at 0.
    vertical.PolyIndex = -(3 * 16 + 1);
    text("kage", 0, 0).PolyIndex = 3 * 16 + 1;               // a text's characters are no shadow tag
    put(ekLine, 0, 0, 5, 5).Text = "kage";
    put(ekLine, 0, 0, 5, 5).Text = "inei";
    put(ekLine, 0, 0, 5, 5).Text = "hikage";
    // The value is the distance between the ends as a whole number, whatever the direction: 3000
    // by 4000 gives 5,000 and 0.4 gives 0. A single comma sets off the last three digits, so
    // 1234567 reads 1234,567, and below 1000 there is none.
    const struct {
        float x2, y2;
        int32_t pattern;
        const char* value;
    } dimensions[] = {
        {0.4f, 0, 0, "0"}, {999, 3, 0, "999"}, {1000, 0, 0, "1,000"}, {1005, 0, 0, "1,005"},
        {0, -12345, 90, "12,345"}, {1234567, 0, 0, "1234,567"}, {3000, 4000, -90, "5,000"},
    };
    for (const auto& dim : dimensions) {
        TDrawEntity& e = put(ekDimension, 0, 0, dim.x2, dim.y2, 100, 200);
        e.Pattern = dim.pattern;
        e.LineType = 300;
    }
    put(ekPoint, 4200, 29700, 0, 0).Group = 2;
    DrawingLayerNames[d][0][0] = "ABCDEFGHIJ";
    DrawingLayerNames[d][0][1] = "壁";
    DrawingLayerNames[d][0][2] = " ";
    // Seven letters and a two-byte character make nine bytes, one more than a layer name holds, so
    // the character is dropped whole and a space fills the eighth byte.
    DrawingLayerNames[d][0][3] = "ABCDEFG壁";
    DrawingGroupNames[d][1] = "平面図";

    const std::string bytes = written();
    const size_t texts = Lines + 8 * JwcLineSize;
    // Eight lines are the seven dimension lines and one of the three tagged lines. Ten texts are
    // three texts and seven values; fifteen points are two ends a dimension and the one point
    // entity.
    ASSERT_EQ(blockText(bytes, 200).substr(0, 10), "8,0,10,15,");
    auto record = [&](size_t i) { return JwcTextOf(std::string_view(bytes).substr(texts + i * JwcTextSize, JwcTextSize)); };
    const long double unit = 518 / 42000.0L;
    // This text is shifted by 80 / 8 = 10 units to the right and 10 down from the sheet's top
    // edge, where its y of 29700 lies.
    EXPECT_NEAR(record(0).x1, double((4200 + 10) * unit), 1e-4);
    EXPECT_NEAR(record(0).y1, double(10 * unit), 1e-4);
    EXPECT_NEAR(record(0).x2 - record(0).x1, double(2000 * unit), 1e-4);
    EXPECT_EQ(record(0).heapOffset, 0);
    // Offsets count heap bytes: "ab" and its zero take 3, and the two Shift-JIS bytes of the next
    // text with their zero take 3 more.
    EXPECT_EQ(record(1).heapOffset, 3);
    EXPECT_EQ(record(1).direction, JwcVertical);
    EXPECT_EQ(record(2).direction, 0);
    EXPECT_EQ(record(2).heapOffset, 6);
    // The dimension's value starts at its anchor, half a height a character along.
    EXPECT_NEAR(record(3).x1, double(100 * unit), 1e-4);
    // On a dimension LineType is the height itself, not ten times it, so the one character "0" is
    // 300 / 2 = 150 long.
    EXPECT_NEAR(record(3).x2 - record(3).x1, double(150 * unit), 1e-4);
    EXPECT_EQ(record(3).type, JwcTextTypeOf(300, 100));

    const size_t heapAt = texts + 10 * JwcTextSize;
    std::string heap = std::string("ab") + '\0' + Utf8ToSjis("壁") + '\0' + "kage" + '\0';
    // Strings are stored in list order, each with its zero, so the values follow the texts put
    // before them.
    for (const auto& dim : dimensions) heap += std::string(dim.value) + '\0';
    EXPECT_EQ(bytes.substr(heapAt, heap.size()), heap);
    char locator[64];
    std::snprintf(locator, sizeof locator, "%04zX:0000,%04zX:%04zX,0", heapAt - 799, heapAt - 799, heap.size());
    EXPECT_EQ(blockText(bytes, 600), locator);

    const size_t pointsAt = heapAt + heap.size();
    // The seven dimensions leave fourteen points ahead of the point entity.
    const size_t lastPoint = pointsAt + 14 * JwcPointSize;
    const JwcPoint point = JwcPointOf(std::string_view(bytes).substr(lastPoint, JwcPointSize));
    EXPECT_EQ(point.layer, 2 * 16);
    EXPECT_NEAR(point.x, double(4200 * unit), 1e-4);
    EXPECT_EQ(bytes.substr(lastPoint + 8, 4), std::string("\1\1\x20\1", 4));
    EXPECT_EQ(pointsAt + 15 * JwcPointSize + NamesSize, bytes.size());
    const std::string names = bytes.substr(bytes.size() - NamesSize);
    EXPECT_EQ(names.substr(0, 8), "ABCDEFGH");
    EXPECT_EQ(names.substr(8, 8), Utf8ToSjis("壁") + "      ");
    EXPECT_EQ(names.substr(16, 8), "        ");
    EXPECT_EQ(names.substr(24, 8), "ABCDEFG ") << "no half character";
    // Group names start after the 2048 bytes of layer names, 16 bytes each, so group 1 is at 2048
    // + 16.
    EXPECT_EQ(names.substr(2048 + 16, 16), Utf8ToSjis("平面図") + std::string(10, ' '));
}

TEST_F(JwcWriteTest, TheFileLengthFollowsTheRecordsAndALongLocatorTakesFiveDigits) {
    for (int i = 0; i < 3000; ++i) put(ekLine, 0, 0, 10, float(i + 1));
    put(ekCircle, 0, 0, 10, 10);
    text("abc", 0, 10);
    put(ekPoint, 5, 5, 0, 0);
    put(ekDimension, 0, 0, 100, 0, 50, 10).LineType = 300;
    const std::string bytes = written();
    const size_t heap = 4 + 4;   // "abc" and "100", each with its zero
    // The dimension counts as a line, a text and two points, and the circle as an arc: 3001 lines,
    // 1 arc, 2 texts and 3 points.
    EXPECT_EQ(bytes.size(), 2389 + 22 * 3001 + 32 * 1 + 24 * 2 + heap + 12 * 3 + 2304);
    // 1590 is 2389 - 799. The records add 66102, and the sum 67692 is 1086C in hexadecimal, so the
    // field must widen to five digits and not be cut to four.
    const size_t a = 1590 + 22 * 3001 + 32 + 24 * 2;
    char locator[64];
    std::snprintf(locator, sizeof locator, "%zX:0000,%zX:0008,0", a, a);
    EXPECT_EQ(blockText(bytes, 600), locator);
    EXPECT_EQ(std::string(locator).substr(0, 6), "1086C:");
}

TEST_F(JwcWriteTest, ADrawingTheFormatCannotHoldIsRefused) {
    // Each make runs after the loop has rebuilt list and context. The line count is one past what
    // 16 bits hold, and 100 / 0.001 is a denominator of 100000; that case also puts a line in its
    // group, since the scale of an empty group refuses nothing.
    const struct {
        const char* why;
        std::function<void()> make;
    } cases[] = {
        {"65,536 lines", [&] { for (int i = 0; i < 65536; ++i) put(ekLine, 0, 0, 1, 1); }},
        {"a heap above 65,535 bytes", [&] { text(std::string(70000, 'x'), 0, 0); }},
        {"a group denominator above 32,767", [&] { context.Write.GroupScales[4] = 0.001f; put(ekLine, 0, 0, 1, 1).Group = 4; }},
        {"a scale of 0", [&] { context.Scale = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        FreeEntityList(DrawingEntities[d]);
        // The slot needs a new list in place of the freed one before the next case adds to it.
        DrawingEntities[d] = TDList::Init();
        context = FileContext();
        context.Write.GroupScales.fill(1);
        // The drawing is accepted first, so the refusal below comes from the case alone.
        ASSERT_TRUE(WriteJwcDrawing(d, context));
        c.make();
        EXPECT_FALSE(WriteJwcDrawing(d, context));
    }
}

// Groups at 1/0.5 .. 1/0.2 of a drawing at 1/1 have no denominator the file
// holds: only one whose entities are written refuses the drawing, and says so.
TEST_F(JwcWriteTest, OnlyAGroupWithEntitiesRefusesItsScale) {
    context.Scale = 1;
    for (int g = 12; g <= 15; ++g) context.Write.GroupScales[size_t(g)] = float(g - 10);
    put(ekLine, 0, 0, 100, 100);
    put(ekLine, 0, 0, 100, 100);
    // Not written: undone, white, a face with no pen.
    DrawingStep[d] = 1;
    TDrawEntity& undone = put(ekLine, 0, 0, 100, 100);
    // Step 2 lies past the drawing's step of 1, which is what makes the line undone.
    undone.Group = 13, undone.Step = 2;
    TDrawEntity& white = put(ekLine, 0, 0, 100, 100);
    white.Group = 14, white.Colour = 0xFFFFFF;
    TDrawEntity& face = put(ekLine, 0, 0, 100, 100);
    face.Group = 15, face.Colour = 0x1FFFFFFF;
    const std::string bytes = written();
    // A group with nothing to write gets 1 in place of a denominator that does not fit.
    for (int g = 12; g <= 15; ++g) EXPECT_EQ(i16At(bytes, GroupScalesAt + 2 * size_t(g)), 1) << g;
    EXPECT_EQ(blockText(bytes, 200).substr(0, 10), "2,0,0,0,0,");

    put(ekLine, 0, 0, 100, 100).Group = 12;
    std::string why;
    EXPECT_FALSE(WriteJwcDrawing(d, context, &why));
    // The message counts groups from 1, so index 12 is page 13.
    EXPECT_EQ(why, "ページ13の縮尺 1/0.5 はJWCファイルに書けません（1/1 から 1/32767 までの整数）。");
    const FileResult r = SaveJwcFile(d, MakePrivateTempDir() + "/plan.jwc", context);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, "保存できません。\n" + why);
}

// Every kind written and read back: counts, geometry in float precision,
// colours and line types through the code tables, texts, names, visibility.
TEST_F(JwcWriteTest, ADrawingComesBackThroughTheReader) {
    // The factor the writer uses is in the context, the slot's own in DrawingGroupScales. Both get
    // the same 2, which the reader must recover from the written denominator 100 / 2 = 50.
    context.Write.GroupScales[1] = 2;
    DrawingGroupScales[d][1] = 2;
    DrawingLayerNames[d][0][1] = "壁芯";
    DrawingLayerNames[d][1][2] = "ABCDEFGH";
    DrawingGroupNames[d][1] = "詳細図";
    LayerVisible[d][1][2] = 0;
    TDrawEntity& red = put(ekLine, 1000, 2000, 3000, 4000);
    red.Colour = 0x0000FF;
    red.LineType = 2;
    red.Layer = 1;
    TDrawEntity& onGroup1 = put(ekLine, 500, 600, 700, 800);
    onGroup1.Group = 1;
    onGroup1.Layer = 2;
    put(ekCircle, 1000, 1000, 3000, 3000).Colour = 0x00FF00;
    put(ekArc, 5000, 5000, 700, 0, 30, 120);
    put(ekEllipticalArc, 5000, 5000, 700, 0.5f, 10, 80).Pattern = 15000;
    put(ekEllipse, 8000, 5000, 900, 0.25f, 20);
    // On a text Pattern is in whole degrees, against thousandths on the elliptical arc above.
    text("平面図", 2000, 10000, 3000, 2500).Pattern = 90;
    put(ekPoint, 4000, 4000, 0, 0).Layer = 3;
    put(ekDimension, 0, 20000, 5000, 20000, 2000, 19800).LineType = 300;

    const std::string bytes = written();
    const uint8_t back = newDrawing();
    const FileResult r = ReadJwcBytes(bytes, back, false, context);
    ASSERT_TRUE(r.Ok) << r.Message;
    EXPECT_EQ(r.Caption, " 線3 円4 文字2 点3");
    const auto got = entities(back);
    ASSERT_EQ(got.size(), 12u);
    auto near = [](const TDrawEntity& e, std::array<float, 4> want) {
        const float have[] = {e.X1, e.Y1, e.X2, e.Y2};
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(have[i], want[size_t(i)], 0.05) << int(e.Kind) << " " << i;
    };
    // Colours pass through codes and do not return exactly: 0x0000FF comes back as 0x008080 and
    // 0x00FF00 as 0x008000.
    EXPECT_EQ(got[0]->Colour, 0x008080u);
    EXPECT_EQ(got[0]->LineType, 2);
    EXPECT_EQ(got[0]->Layer, 1);
    near(*got[0], {1000, 2000, 3000, 4000});
    EXPECT_EQ(got[1]->Group, 1);
    EXPECT_EQ(got[1]->Layer, 2);
    near(*got[1], {500, 600, 700, 800});
    near(*got[2], {0, 20000, 5000, 20000});   // the dimension's line
    EXPECT_EQ(got[3]->Kind, ekCircle);
    EXPECT_EQ(got[3]->Colour, 0x008000u);
    near(*got[3], {1000, 1000, 3000, 3000});
    EXPECT_EQ(got[4]->Kind, ekArc);
    EXPECT_NEAR(got[4]->Z1, 30, 1e-3);
    EXPECT_NEAR(got[4]->Z2, 120, 1e-3);
    EXPECT_EQ(got[5]->Kind, ekEllipticalArc);
    EXPECT_EQ(got[5]->Pattern, 15000);
    EXPECT_NEAR(got[5]->Y2, 0.5, 1e-4);
    EXPECT_EQ(got[6]->Kind, ekEllipticalArc) << "an ellipse is a whole elliptical arc";
    EXPECT_EQ(got[6]->Pattern, 20000);
    EXPECT_NEAR(got[6]->Z2 - got[6]->Z1, 360, 1e-3);
    EXPECT_EQ(got[7]->Text, "平面図");
    EXPECT_EQ(got[7]->Pattern, 90);
    EXPECT_EQ(got[8]->Text, "5,000");
    EXPECT_EQ(got[9]->Kind, ekPoint);
    EXPECT_EQ(got[9]->Layer, 3);
    near(*got[9], {4000, 4000, 0, 0});
    near(*got[10], {0, 20000, 0, 0});
    near(*got[11], {5000, 20000, 0, 0});
    EXPECT_EQ(DrawingGroupScales[back][1], 2);
    // Names return with the spaces that fill them to 8 or 16 bytes; two kanji are four bytes, so
    // four spaces follow.
    EXPECT_EQ(DrawingLayerNames[back][0][1], "壁芯    ");
    EXPECT_EQ(DrawingLayerNames[back][1][2], "ABCDEFGH");
    EXPECT_EQ(DrawingGroupNames[back][1], "詳細図          ");
    EXPECT_EQ(LayerVisible[back][1][2], 0);
    EXPECT_EQ(LayerVisible[back][1][1], 1);

    // A paper between the sizes is written in the units of the one the file
    // names, so its drawing comes back at its size.
    for (auto [width, height] : {std::pair{364.f, 257.f}, {80.f, 56.6f}}) {
        SCOPED_TRACE(width);
        context.PaperWidth = width, context.PaperHeight = height;
        ASSERT_TRUE(ReadJwcBytes(written(), back, false, context).Ok);
        near(*entities(back)[0], {1000, 2000, 3000, 4000});
        near(*entities(back)[9], {4000, 4000, 0, 0});
    }
}

}  // namespace
