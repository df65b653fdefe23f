// The EMF export: the logical size and frame by scale, the pens of the print
// table, which entities are written, closed figures through their own points,
// texts and dimension values, and the file read back by our own reader and
// by independent ones.
#include <cmath>
#include <QImage>
#include <QRegularExpression>
#include "exchange/pdf_support_test.h"
#include "output/metafile_export.h"

namespace {

// Fixture for drawings built in slot d. A test adds entities, then looks either at the calls
// recorded() collects in memory or at a file that saved() writes and the test loads again, so a
// failure can be laid to the recording or to the file format.
class MetafileExport : public PdfTest {
protected:
    void SetUp() override {
        PdfTest::SetUp();
        // Set after the base SetUp so that this list is the one in force; the text test counts on
        // it when it expects the face @IPAMincho.
        context.Read.InstalledFonts = {"IPAGothic", "IPAMincho"};
    }
    // Records the drawing as it stands now into a new metafile, so a test can call this again
    // after changing entities. The SetBkMode records are dropped, which lets the tests index and
    // count the drawing calls directly.
    std::vector<TMetaRecord> recorded() {
        TMetafile mf;
        RecordMetafile(mf, d, context);
        std::vector<TMetaRecord> out;
        for (const TMetaRecord& r : mf.Records())
            if (r.Op != TMetaOp::SetBkMode) out.push_back(r);
        return out;
    }
    // Writes through the format table's row, the same route for EMF and WMF. A failed write is
    // reported but does not stop the test, and the path is returned either way, so callers assert
    // on loading the file.
    std::string saved(const std::string& name, FileFormat format = FileFormat::Emf) {
        const std::string p = path(name);
        const FileResult r = FormatRow(format).Write(d, p, context);
        EXPECT_TRUE(r.Ok) << r.Message;
        return p;
    }
    // Adds one straight edge of a closed figure. The edges of a figure are numbered -1, -2 and so
    // on, and the closing edge carries the positive count: -1, -2, 3 is a triangle. The edges must
    // be added one after the other. The reference is returned so that a test can set the colour,
    // line type or fill of that edge.
    TDrawEntity& edge(float x1, float y1, float x2, float y2, int32_t number) {
        TDrawEntity& e = entity(ekLine, x1, y1, x2, y2);
        e.PolyIndex = number;
        return e;
    }
};

// Lets a coordinate list stand inside EXPECT_EQ: the parentheses of the call protect the commas,
// which the macro would otherwise take as separators between its own arguments.
std::vector<int> xy(std::initializer_list<int> v) { return v; }

// A face with no pen fills with a clear pen, or draws nothing when unfilled.
TEST_F(MetafileExport, FacesWithNoPenFillWithoutAnOutlineOrAreLeftOut) {
    // Taken before the faces are added, so the check compares growth and does not depend on what
    // an empty drawing records.
    const size_t empty = recorded().size();
    facesWithNoPen(2);
    EXPECT_EQ(recorded().size(), empty);
    // Without this the unfilled faces would still be in the slot and the second half would not
    // test the filled ones alone.
    clearDrawing();
    facesWithNoPen(1);
    int shapes = 0;
    for (const TMetaRecord& r : recorded()) {
        if (r.Op != TMetaOp::Polygon && r.Op != TMetaOp::Ellipse) continue;
        ++shapes;
        EXPECT_EQ(r.Pen.Style, psClear);
        EXPECT_EQ(r.Brush.Style, bsSolid);
    }
    // The count keeps the loop honest: with no polygon or ellipse recorded, the checks inside it
    // would never run.
    EXPECT_EQ(shapes, 3);
}

TEST_F(MetafileExport, LogicalSizeFollowsTheScaleAndTheFrameIsThePaper) {
    // The A3 sheet is 420 by 297 mm. At scale 100 a millimetre of paper is 100 units, so 420 × 100
    // = 42000. At 1, 5 and 10 it is 10 units, so 420 × 10 = 4200: small scales do not go below a
    // tenth of a millimetre per unit.
    struct Case { float scale; int width, height; } cases[] = {
        {100, 42000, 29700}, {1, 4200, 2970}, {5, 4200, 2970}, {10, 4200, 2970}};
    for (const Case& c : cases) {
        context.Scale = c.scale;
        TMetafile mf;
        RecordMetafile(mf, d, context);
        EXPECT_EQ(mf.Width, c.width) << c.scale;
        EXPECT_EQ(mf.Height, c.height) << c.scale;
        TMetafile back;
        ASSERT_TRUE(back.LoadFromFile(saved("size.emf"))) << c.scale;
        // The frame is measured in paper, not in logical units, so it must not move with the
        // scale. At scale 100 the two happen to have the same numbers; the smaller scales tell
        // them apart.
        EXPECT_EQ(back.Frame(), QRect(0, 0, 42000, 29700)) << c.scale;   // 0.01 mm
    }
}

TEST_F(MetafileExport, PenWidthsComeFromThePrintThicknessOfTheColour) {
    // The results fit thickness × second argument / 100, rounded: 25 × 1 / 100 = 0.25 gives 0, and
    // 25 × 10 / 100 = 2.5 gives 2. A thickness of 0 stands apart and gives 1.
    EXPECT_EQ(MetafilePenWidth(25, 1), 0);
    EXPECT_EQ(MetafilePenWidth(0, 1), 1);
    EXPECT_EQ(MetafilePenWidth(25, 10), 2);
    context.Values.PrtThick[5] = 200;
    context.Values.PrtThick[17] = 90;
    entity(ekLine, 0, 0, 100, 0).Colour = 0x0000F7;
    entity(ekLine, 0, 0, 100, 0).Colour = 0x8000FF;
    entity(ekLine, 0, 0, 100, 0).Colour = 0xFFFFFF;
    const auto r = recorded();
    ASSERT_EQ(r.size(), 3u);
    // The table entries set above, divided by 100: 200 gives 2, and 90 gives 0.9, which rounds to
    // 1.
    EXPECT_EQ(r[0].Pen.Width, 2);
    EXPECT_EQ(r[1].Pen.Width, 1);
    EXPECT_EQ(r[0].Pen.Color, clBlack);
    EXPECT_EQ(r[2].Pen.Color, clWhite);   // white lines stay white
}

TEST_F(MetafileExport, OnlyLiveVisibleVectorEntitiesAreWritten) {
    // The sign matters: -13 is written, while 13 on the next line, the auxiliary line type, is
    // not. Every line here has its own length, so the end point in a record tells which entity it
    // came from.
    entity(ekLine, 0, 0, 100, 0).LineType = -13;
    entity(ekLine, 0, 0, 200, 0).LineType = 13;
    entity(ekLine, 0, 0, 300, 0).Step = 99;   // undone
    TDrawEntity& hiddenGroup = entity(ekLine, 0, 0, 400, 0);
    hiddenGroup.Group = 3;
    // Clearing GroupVisible does not keep the line out: the 400 long line is the second record
    // expected below. The layer switch further down does drop its line.
    GroupVisible[d][3] = 0;
    TDrawEntity& hiddenLayer = entity(ekLine, 0, 0, 500, 0);
    hiddenLayer.Layer = 4;
    LayerVisible[d][0][4] = 0;
    // Both arcs begin and end at the same point, one after a full turn and one with no sweep, and
    // neither leaves a record.
    entity(ekArc, 1000, 1000, 500, 0, 0, 360);
    entity(ekArc, 1000, 1000, 500, 0, 45, 45);
    // Kinds the export passes over. They are placed inside the sheet and left on a shown layer, so
    // the kind is what keeps them out.
    for (uint8_t kind : {ekOleFrame, ekPoint, ekOldText, ekSector, ekFilledEdge, ekFilledCircle,
                         ekFilledEllipticalArc, ekFilledEllipse, ekFilledArc})
        entity(kind, 100, 100, 200, 200, 0, 90);
    const auto r = recorded();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Args, xy({0, 0, 100, 0}));
    EXPECT_EQ(r[1].Args, xy({0, 0, 400, 0}));
}

TEST_F(MetafileExport, ClosedFiguresArePolygonsOfTheirOwnPoints) {
    edge(0, 0, 1000, 0, -1);
    edge(1000, 0, 0, 1000, -2);
    TDrawEntity& last = edge(0, 1000, 0, 0, 3);
    // The fill of a figure is taken from its closing edge: this colour and brush style 1 come back
    // as the solid green brush of the first polygon.
    last.FillColour = 0x00FF00, last.BrushStyle = 1;
    // A half disc: a line and an arc edge from its start back to it.
    edge(0, 0, 1000, 0, -1).Colour = 0x0000FF;
    // Centre (500, 0), radius 500, from 0 to 180 degrees: it starts at (1000, 0), where the line
    // ends, and comes back to (0, 0).
    TDrawEntity& arcEdge = entity(ekArc, 500, 0, 500, 1, 0, 180);
    arcEdge.PolyIndex = 2;
    // A figure whose closing edge is an auxiliary line: nothing.
    edge(0, 0, 10, 0, -1);
    edge(10, 0, 0, 10, -2);
    // One auxiliary edge is enough to drop the whole figure; the total of three records below
    // shows that its other two edges are not written as loose lines either.
    edge(0, 10, 0, 0, 3).LineType = 13;
    entity(ekEllipse, 5000, 5000, 1000, 0.5f, 0);
    const auto r = recorded();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].Op, TMetaOp::Polygon);
    // Three edges give three points, the start of each. The first point is not repeated at the
    // end, since a polygon closes itself.
    EXPECT_EQ(r[0].Args, xy({0, 0, 1000, 0, 0, 1000}));
    EXPECT_EQ(r[0].Brush.Color, TColor(0x00FF00));
    EXPECT_EQ(r[0].Brush.Style, bsSolid);
    // Args holds x and y in turn, so 93 points are 186 numbers. The first two points are the ends
    // of the line and the last is the end of the arc.
    ASSERT_EQ(r[1].Args.size(), 2u * 93);
    EXPECT_EQ(std::vector<int>(r[1].Args.begin(), r[1].Args.begin() + 4), xy({0, 0, 1000, 0}));
    EXPECT_EQ(std::vector<int>(r[1].Args.end() - 2, r[1].Args.end()), xy({0, 0}));
    EXPECT_EQ(r[2].Op, TMetaOp::Polygon);
    // One point every two degrees with both ends kept: 360 / 2 + 1 = 181.
    ASSERT_EQ(r[2].Args.size(), 2u * 181);
    EXPECT_EQ(r[2].Args[0], 6000);
    // Point 46 lies 45 steps of two degrees from the start and sits at index 45 × 2 = 90. The
    // ratio 0.5 makes the upright radius 500, and y grows downwards, so 90 degrees is at 5000 -
    // 500 = 4500.
    EXPECT_EQ(r[2].Args[90], 5000);   // the 46th point, at 90 degrees
    EXPECT_EQ(r[2].Args[91], 4500);
    EXPECT_EQ(r[2].Brush.Color, clBlack);
}

TEST_F(MetafileExport, TextsTakeTheirFontAndDimensionsTheirValue) {
    TDrawEntity& t = text("寝室", 1000, 2000, 30, true);
    t.Width = 1;
    t.Text = "寝室";
    // One comma is set, before the last three digits, however long the number is: 1234567 becomes
    // 1234,567 and not 1,234,567.
    struct Dim { float x2; const char* value; } dims[] = {
        {999, "999"}, {1000, "1,000"}, {1005, "1,005"}, {1234567, "1234,567"}};
    for (const Dim& dim : dims) entity(ekDimension, 0, 1000, dim.x2, 1000).LineType = 300;
    entity(ekDimension, 0, 300, 500, 300).LineType = 300;   // its value would sit at y 0: the line only
    TDrawEntity& down = entity(ekDimension, 100, 5000, 100, 2000);
    // The stored text must not appear in the output: the value comes from the length, 5000 - 2000
    // = 3000, written 3,000.
    down.LineType = 300, down.Pattern = -90, down.Text = "old";
    // A copy from before the recording. Working out the value and its angle must leave the entity
    // in the drawing as it was, which the last five checks compare.
    const TDrawEntity before = down;

    const auto r = recorded();
    ASSERT_GE(r.size(), 1u);
    EXPECT_EQ(r[0].Op, TMetaOp::TextOut);
    EXPECT_EQ(r[0].Text(), "寝室");
    EXPECT_EQ(r[0].Font().Log.lfFaceName, "@IPAMincho");
    // Escapement counts tenths of a degree, so 30 degrees is 300. The @ before the face name above
    // marks the font turned for vertical writing.
    EXPECT_EQ(r[0].Font().Log.lfEscapement, 300);
    EXPECT_EQ(r[0].Font().Log.lfHeight, 350);
    EXPECT_EQ(r[0].Font().Log.lfWidth, 0);
    // The text point moved across the writing direction by the font height of 350: 1000 - 350 ×
    // sin 30 = 825 and 2000 - 350 × cos 30 = 1696.9, rounded to 1697.
    EXPECT_EQ(r[0].Args, xy({825, 1697}));
    std::vector<std::string> values;
    for (const TMetaRecord& m : r)
        if (m.Op == TMetaOp::TextOut && &m != &r[0]) values.push_back(m.Text());
    // Five values for six dimensions: the one at y 300 leaves its line without a value. The first
    // record is skipped by its address, because it is the room name and not a value.
    EXPECT_EQ(values, (std::vector<std::string>{"999", "1,000", "1,005", "1234,567", "3,000"}));
    // The last dimension added is written last, and its value after its line, so back() is the
    // 3,000. Its angle comes out as 90 degrees although the entity holds -90.
    EXPECT_EQ(r.back().Font().Log.lfEscapement, 900);
    EXPECT_EQ(r.back().Font().Log.lfFaceName, "ＭＳ ゴシック");
    EXPECT_EQ(down.Text, before.Text);
    EXPECT_EQ(down.Pattern, before.Pattern);
    EXPECT_EQ(down.X1, before.X1);
    EXPECT_EQ(down.Y1, before.Y1);
    EXPECT_EQ(down.Y2, before.Y2);
}

// Every written kind, saved as EMF and as WMF and read back by our own
// metafile reader: A3 at 1/100 is 42000 units wide, so the WMF halves them.
TEST_F(MetafileExport, OurReaderReadsBackTheRecordedCalls) {
    entity(ekLine, 5000, 10000, 30000, 10000).LineType = 2;
    TDrawEntity& c = entity(ekCircle, 32000, 8000, 36000, 12000);
    c.BrushStyle = 2;
    entity(ekArc, 20000, 20000, 3000, 0, 30, 250);
    entity(ekEllipticalArc, 20000, 20000, 3000, 0.5f, 30, 250);
    entity(ekEllipse, 10000, 20000, 3000, 0.5f, 30).BrushStyle = 5;
    edge(0, 0, 1000, 0, -1);
    edge(1000, 0, 0, 1000, -2);
    edge(0, 1000, 0, 0, 3).BrushStyle = 2;
    text("平面図", 5000, 5000);
    entity(ekDimension, 5000, 26000, 15000, 26000).LineType = 300;
    // The expected calls come from memory, so this test shows that writing and reading agree, not
    // that the calls themselves are right; the tests above cover those.
    const auto want = recorded();
    struct Case { const char* name; FileFormat format; int divisor; } cases[] = {
        {"plan.emf", FileFormat::Emf, 1}, {"plan.wmf", FileFormat::Wmf, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMetafile back;
        ASSERT_TRUE(back.LoadFromFile(saved(c.name, c.format)));
        std::vector<TMetaRecord> got;
        // MoveTo is dropped on the reading side alone. The counts can therefore match only while
        // the recording itself holds no MoveTo for these entities.
        for (const TMetaRecord& r : back.Records())
            if (r.Op != TMetaOp::SetBkMode && r.Op != TMetaOp::MoveTo) got.push_back(r);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            std::vector<int> args;
            // For the WMF the expected numbers are halved and rounded, halves away from zero: 4501
            // becomes 2251. With divisor 1 they stay as they are.
            for (int v : want[i].Args) args.push_back(int(std::llround(double(v) / c.divisor)));
            EXPECT_EQ(int(got[i].Op), int(want[i].Op)) << i;
            EXPECT_EQ(got[i].Args, args) << i;
            EXPECT_EQ(got[i].Text(), want[i].Text()) << i;
        }
    }
}

// Each closed figure is filled with its own brush style: a picture-patterned
// hatched figure after a solid one is hatched, a patterned solid one after it
// solid; read back by our reader (EMF, WMF) and drawn by libwmf.
TEST_F(MetafileExport, EachFigureTakesItsOwnBrush) {
    struct Figure { uint16_t brushStyle; int32_t pattern; TBrushStyle written; };
    const Figure figures[] = {{1, 0, bsSolid}, {5, 3, bsCross}, {1, 3, bsSolid}, {2, 4, bsClear}};
    for (size_t i = 0; i < std::size(figures); ++i) {
        // Squares begin at x 2000, 12000, 22000 and 32000. Each is 8000 wide, so the last one ends
        // at 40000, still on the 42000 wide sheet.
        const float left = 2000 + 10000 * float(i), right = left + 8000;
        edge(left, 2000, right, 2000, -1);
        edge(right, 2000, right, 12000, -2);
        edge(right, 12000, left, 12000, -3);
        TDrawEntity& last = edge(left, 12000, left, 2000, 4);
        // Brush and pattern go on the closing edge, which decides the fill. The table pairs styles
        // 1 and 2 with a pattern too, and there the pattern must have no effect.
        last.FillColour = 0, last.BrushStyle = figures[i].brushStyle, last.Pattern = figures[i].pattern;
    }
    for (FileFormat format : {FileFormat::Emf, FileFormat::Wmf}) {
        TMetafile back;
        ASSERT_TRUE(back.LoadFromFile(saved(format == FileFormat::Emf ? "figures.emf" : "figures.wmf", format)));
        std::vector<TBrushStyle> styles;
        for (const TMetaRecord& r : back.Records())
            if (r.Op == TMetaOp::Polygon) styles.push_back(r.Brush.Style);
        // The unfilled figure counts as well: it is written as a polygon with a clear brush, not
        // left out.
        ASSERT_EQ(styles.size(), std::size(figures)) << int(format);
        for (size_t i = 0; i < styles.size(); ++i) EXPECT_EQ(styles[i], figures[i].written) << int(format) << " " << i;
    }
    // libwmf: A3 drawn 420 pixels wide, a pixel a millimetre; the inside of
    // each square is all ink, ink and gaps, or no ink.
    const std::string png = path("figures.png");
    // Reads the figures.wmf that the second pass of the loop above saved, so it has to come after
    // that loop.
    const ToolRun drawn = runTool("wmf2gd", {"--maxwidth=420", "--maxheight=297", "--maxpect", "-o",
                                             QString::fromStdString(png), QString::fromStdString(path("figures.wmf"))});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.out;
    const QImage image(QString::fromStdString(png));
    // The pixel positions below hold only at this width, where 100 units make one pixel.
    ASSERT_EQ(image.width(), 420);
    for (size_t i = 0; i < std::size(figures); ++i) {
        int ink = 0, all = 0;
        // The first square covers pixels 20 to 100 across and 20 to 120 down. The sample stays 20
        // pixels inside it so that the outline is not counted, and takes 40 × 60 = 2400 pixels;
        // the next square is 100 pixels further right.
        for (int y = 40; y < 100; ++y)
            for (int x = 40 + 100 * int(i); x < 80 + 100 * int(i); ++x, ++all) ink += qGray(image.pixel(x, y)) < 128;
        const double share = double(ink) / all;
        if (figures[i].written == bsSolid) EXPECT_GT(share, 0.99) << i;
        else if (figures[i].written == bsClear) EXPECT_LT(share, 0.01) << i;
        else EXPECT_TRUE(share > 0.05 && share < 0.6) << i << ": " << share;
    }
}

// The placeable header: the box in units a whole number times larger where
// the paper would not fit 16 bits, and the units per inch divided alike.
TEST_F(MetafileExport, WmfUnitsShrinkByAWholeNumberAndKeepThePictureSize) {
    // At scale 1000 the sheet is 420000 units wide. Dividing by 12 gives 35000, still over 32767,
    // so the divisor is 13: 420000 / 13 = 32308, 297000 / 13 = 22846, and 25400 units per inch
    // become 1954. Scale 100 needs 2, scale 1 needs none.
    struct Case { float scale; int right, bottom, inch; } cases[] = {
        {100, 21000, 14850, 1270}, {1, 4200, 2970, 254}, {1000, 32308, 22846, 1954}};
    for (const Case& c : cases) {
        context.Scale = c.scale;
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(saved("size.wmf", FileFormat::Wmf), bytes)) << c.scale;
        ASSERT_GT(bytes.size(), 22u);
        // Reads a 16-bit word stored low byte first. The casts to uint8_t are needed because a
        // plain char may be signed, and a byte such as 0xD7 would then set the high bits of the
        // result.
        auto u16 = [&](size_t at) { return int(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8); };
        EXPECT_EQ(u16(0) | u16(2) << 16, int(0x9AC6CDD7u)) << c.scale;
        EXPECT_EQ(u16(10), c.right) << c.scale;
        EXPECT_EQ(u16(12), c.bottom) << c.scale;
        EXPECT_EQ(u16(14), c.inch) << c.scale;
    }
}

// The plan converted by the probe.
TEST_F(MetafileExport, Wmf2svgConvertsTheWmfAtThePapersProportions) {
    const std::string wmf = convertedPlanAs("plan.wmf"), svg = path("plan.svg");
    const ToolRun conv = runTool("wmf2svg", {"-o", QString::fromStdString(svg), QString::fromStdString(wmf)});
    ASSERT_EQ(conv.exitCode, 0) << conv.out;
    std::string text;
    ASSERT_TRUE(ReadFileBytes(svg, text));
    // The delimiter re is required, since the pattern itself contains a bracket followed by a
    // quote, which would end a plain raw string. The class [^>]* keeps the match inside the svg
    // tag, and the numbers must stand without a unit.
    const QRegularExpression size(R"re(<svg[^>]*width="([0-9.]+)"[^>]*height="([0-9.]+)")re");
    const QRegularExpressionMatch m = size.match(QString::fromStdString(text));
    ASSERT_TRUE(m.hasMatch()) << text.substr(0, 600);
    EXPECT_NEAR(m.captured(1).toDouble() / m.captured(2).toDouble(), 420.0 / 297, 0.01) << text.substr(0, 600);
}

TEST_F(MetafileExport, PrintemfAndEmf2svgReadTheFile) {
    // At 1/1 a logical unit is a tenth of a millimetre and the 2 mm pens 20 units wide.
    context.Scale = 1;
    context.Values.PrtThick[2] = 200;
    entity(ekLine, 50, 100, 300, 100);
    text("平面図", 50, 50).LineType = 35;
    const std::string emf = saved("plan.emf");
    // The frame line looked for below repeats the tool's own spacing, two tabs included, so it
    // depends on how printemf lays out its list.
    const ToolRun listed = runTool("printemf", {QString::fromStdString(emf)});
    EXPECT_EQ(listed.exitCode, 0) << listed.out;
    EXPECT_NE(listed.out.find("*HEADER*"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("rclFrame\t\t: (0, 0) - (42000, 29700)"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("*POLYLINE16*"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("*EXTTEXTOUTW*"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("*EOF*"), std::string::npos) << listed.out;

    const std::string svg = path("plan.svg"), png = path("plan.png");
    const ToolRun conv = runTool("emf2svg-conv", {"-i", QString::fromStdString(emf), "-o", QString::fromStdString(svg)});
    ASSERT_EQ(conv.exitCode, 0) << conv.out;
    // The white background matters: unpainted pixels would otherwise be transparent black and
    // count as dark. At 420 by 297 a pixel is one millimetre.
    const ToolRun draw = runTool("rsvg-convert", {"-w", "420", "-h", "297", "-b", "white", "-o",
                                                  QString::fromStdString(png), QString::fromStdString(svg)});
    ASSERT_EQ(draw.exitCode, 0) << draw.out;
    const QImage image(QString::fromStdString(png));
    ASSERT_EQ(image.size(), QSize(420, 297));
    auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 160; };
    // The line runs from x 50 to 300 at y 100 and is two pixels thick. These points lie well
    // inside its ends, and the point checked afterwards lies on bare paper.
    for (int x : {60, 150, 290}) EXPECT_TRUE(dark(x, 100)) << x;
    EXPECT_FALSE(dark(150, 150));
}

}  // namespace

namespace {

TEST_F(MetafileExport, AFailedWriteSaysSoAndKeepsTheOldFile) {
    entity(ekLine, 0, 0, 100, 0);
    const std::string old = path("plan.emf");
    // Stands for an earlier export. It must still hold these bytes after the failed write to the
    // same path at the end.
    ASSERT_TRUE(AtomicWriteFile(old, "old"));
    for (FileFormat f : {FileFormat::Emf, FileFormat::Wmf}) {
        const FileResult r = FormatRow(f).Write(d, path("missing/plan.emf"), context);
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Message, "保存できません。\nフォルダが見つかりません。");
    }
    // Here the folder exists and the path can be written, so the failure comes from the drawing
    // and must be found before the old file is replaced.
    context.PaperWidth = 0;   // no paper: nothing to frame
    const FileResult r = FormatRow(FileFormat::Emf).Write(d, old, context);
    EXPECT_FALSE(r.Ok);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(old, bytes));
    EXPECT_EQ(bytes, "old");
}

}  // namespace
