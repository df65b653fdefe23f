// Printed texts, outlined texts, points and dimensions: the records the print
// run leaves on its page, and the PDF read back by independent readers.
#include <algorithm>
#include <cmath>
#include <QImage>
#include "exchange/pdf_support_test.h"
#include "exchange/print_support_test.h"
#include "output/print_settings.h"
#include "platform/printer.h"
#include "render/render_settings.h"
#include "render/texts.h"
#include "state/appstate.h"
#include "support/probe_run.h"

namespace {

// Makers for the entities these tests print. Both go through entity(), which adds to slot d and
// returns a reference to the stored entity, so a case can still adjust it after adding it. Nothing
// reaches the recorded page until page() or records() runs.
class PrintedKinds : public PrintTest {
protected:
    // The height of a text travels in LineType, in hundredths of a printer unit at 1/100: 3500
    // gives a font 35 units high.
    TDrawEntity& text(const std::string& s, float x, float y) {
        TDrawEntity& e = entity(ekText, x, y);
        e.Text = s;
        e.LineType = 3500;
        return e;
    }
    // The angle goes into Pattern in whole degrees, and the font's escapement is ten times that.
    // LineType holds the height of the value in tenths of a unit at 1/100, ten times coarser than
    // for a text, so the two numbers cannot be exchanged.
    TDrawEntity& dimension(float x1, float y1, float x2, float y2, int32_t angle) {
        TDrawEntity& e = entity(ekDimension, x1, y1, x2, y2);
        e.LineType = 250;   // 25 printer units at 1/100
        e.Pattern = angle;
        return e;
    }
    // The width of a dimension value as the page measures it.
    static int valueWidth(const std::string& value, int32_t height, int32_t escapement) {
        // Text widths depend on the fonts of the machine, so the expected place of a value is
        // worked out from a measurement, not a fixed number. The font set here has to agree with
        // the one the run selects, or the centring checked in DimensionLineValueAndEnds would be
        // off.
        TMetafile m;
        TMetafileCanvas c(m);
        TLogFont lf;
        lf.lfHeight = height, lf.lfEscapement = escapement, lf.lfCharSet = 1, lf.lfOutPrecision = 4;
        lf.lfFaceName = DefaultTextFace;
        c.Font.Assign(lf);
        return c.TextWidth(value);
    }
};

// A text at world (1003, 2003): plainly (100.3, 200.3) on the page, PW 4200.
TEST_F(PrintedKinds, TextFontAndPlace) {
    // The fields up to turned are the input of a case, those after it the font and the place
    // expected on the page.
    struct Case {
        const char* what;
        int32_t fillColour;
        uint16_t style;
        int32_t pattern, polyIndex;
        bool turned;
        int32_t width, escapement, weight;
        int ius;   // italic, underline, strike-out as digits
        const char* face;
        int x, y;
    };
    // The recorded place is the corner of the character cell, one height above the text's own
    // point. Plain: 200.3 - 35 = 165.3, so 165. At 30 degrees the step up leans with the text:
    // 100.3 - 35 sin 30 = 82.8 and 200.3 - 35 cos 30 = 170.0, so (83, 170). Turned, a point (x, y)
    // goes to (y, 4200 - x), here (200.3, 4099.7), and 90 degrees are added to the escapement.
    const Case cases[] = {
        {"3.5 mm at 1/100", 0, 0, 0, 0, false, 0, 0, 0, 0, "ＭＳ ゴシック", 100, 165},
        {"character width", 3500, 0, 0, 0, false, 15, 0, 0, 0, "ＭＳ ゴシック", 100, 165},
        {"styles all on", 0, 0x1111, 0, 0, false, 0, 0, 700, 111, "ＭＳ ゴシック", 100, 165},
        {"styles of 2 are off", 0, 0x2222, 0, 0, false, 0, 0, 0, 0, "ＭＳ ゴシック", 100, 165},
        {"30 degrees", 0, 0, 30, 0, false, 0, 300, 0, 0, "ＭＳ ゴシック", 83, 170},
        {"turned, 0 degrees", 0, 0, 0, 0, true, 0, 900, 0, 0, "ＭＳ ゴシック", 165, 4100},
        {"turned, 90 degrees", 0, 0, 90, 0, true, 0, 1800, 0, 0, "ＭＳ ゴシック", 200, 4135},
        {"turned, vertical", 0, 0, 0, -1, true, 0, 900, 0, 0, "@ＭＳ ゴシック", 200, 4065},
        {"turned, 30 degrees", 0, 0, 30, 0, true, 0, 1200, 0, 0, "ＭＳ ゴシック", 183, 4122},
        {"vertical, unturned", 0, 0, 0, -1, false, 0, 0, 0, 0, "@ＭＳ ゴシック", 100, 165},
    };
    for (const Case& c : cases) {
        // The slot is shared by the cases. Without this the texts of earlier cases would print
        // again and the count of one would fail.
        clear();
        TDrawEntity& e = text("和室", 1003, 2003);
        // BrushStyle holds one style in each hex digit, and 1 switches it on: 0x1111 gives bold,
        // italic, underline and strike-out, while 0x2222 gives none of them. A negative PolyIndex
        // makes the text vertical, which shows in the "@" before the face name.
        e.FillColour = c.fillColour, e.BrushStyle = c.style, e.Pattern = c.pattern, e.PolyIndex = c.polyIndex;
        e.Width = 200;   // beyond the font list
        in.Rotate90 = c.turned;
        const std::vector<TMetaRecord> out = records(TMetaOp::TextOut);
        ASSERT_EQ(out.size(), 1u) << c.what;
        const TLogFont& f = out[0].Font().Log;
        EXPECT_EQ(f.lfHeight, 35) << c.what;
        EXPECT_EQ(f.lfWidth, c.width) << c.what;
        EXPECT_EQ(f.lfEscapement, c.escapement) << c.what;
        EXPECT_EQ(f.lfWeight, c.weight) << c.what;
        // Packs the three flags into one number, so 111 means that all are set; this reads
        // unambiguously while each flag is 0 or 1.
        EXPECT_EQ(f.lfItalic * 100 + f.lfUnderline * 10 + f.lfStrikeOut, c.ius) << c.what;
        EXPECT_EQ(f.lfCharSet, 1) << c.what;
        EXPECT_EQ(f.lfOutPrecision, 4) << c.what;
        EXPECT_EQ(f.lfFaceName, c.face) << c.what;
        // page() makes a new scratch for each run, so this name was left by the run just recorded.
        EXPECT_EQ(scratch->TextFontName, c.face) << c.what;
        EXPECT_EQ(out[0].Args, (std::vector<int>{c.x, c.y})) << c.what;
        EXPECT_EQ(out[0].Text(), "和室") << c.what;
        EXPECT_EQ(out[0].Brush.Style, bsClear) << c.what;
    }
}

TEST_F(PrintedKinds, TextColourAndTextsThatPrintNothing) {
    text("赤", 1000, 2000).Colour = 0x0000FF;
    in.PrintFontColor = 0;
    // Each call of records() runs the page anew, so a change to the input between two calls takes
    // effect without touching the slot. With PrintFontColor 1 the text keeps its own red, although
    // pens 1 to 16 of the table are black.
    ASSERT_EQ(records(TMetaOp::TextOut).size(), 1u);
    EXPECT_EQ(records(TMetaOp::TextOut)[0].Font().Color, clBlack);
    in.PrintFontColor = 1;
    EXPECT_EQ(records(TMetaOp::TextOut)[0].Font().Color, TColor(0x0000FF));

    clear();
    text("", 1000, 2000);
    text("小", 1000, 2000).LineType = 4;   // 0.04 printer units high
    EXPECT_TRUE(page().empty()) << "an empty text and one of height 0 print nothing";
    // The text added next has a normal height and content and would print on a plan, so an empty
    // page can only come from the 3D view.
    in.Is3DView = true;
    in.View3DElevation = 225;
    text("立面", 1000, 2000);
    EXPECT_TRUE(page().empty()) << "texts of a 3D view are not printed";
}

TEST_F(PrintedKinds, OutlinedTexts) {
    struct Case {
        const char* what;
        uint16_t drawMode;
        int32_t polyIndex;
        bool turned;
        TMetaOp last;
        TBrushStyle brush;
        const char* face;
    };
    // The high hex digit of DrawMode selects the fill and the last digit of PolyIndex the mode;
    // the digits before it hold the colour: 0x0FF0 is mode 0 with 0x0FF, red. The sign only makes
    // the text vertical, so -1 is mode 1 with nothing in front of it. On a turned page the hatches
    // turn too, and selector 3 changes from one diagonal to the other.
    const Case cases[] = {
        {"selector 3, red", 0x31, 0x0FF0, false, TMetaOp::StrokeAndFillPath, bsBDiagonal, "ＭＳ ゴシック"},
        {"selector 3 turned", 0x31, 0x0FF0, true, TMetaOp::StrokeAndFillPath, bsFDiagonal, "ＭＳ ゴシック"},
        {"selector 7 turned", 0x71, 0x0FF0, true, TMetaOp::StrokeAndFillPath, bsVertical, "ＭＳ ゴシック"},
        {"selector 0", 0x01, 0x0FF0, false, TMetaOp::StrokeAndFillPath, bsClear, "ＭＳ ゴシック"},
        {"picture pattern 11", 0xB1, 0x0FF0, false, TMetaOp::StrokeAndFillPath, bsClear, "ＭＳ ゴシック"},
        {"vertical, mode 0", 0x11, -0x0FF0, false, TMetaOp::StrokeAndFillPath, bsSolid, "@ＭＳ ゴシック"},
        {"vertical -1: mode 1, no item", 0x11, -1, false, TMetaOp::StrokePath, bsClear, "@ＭＳ ゴシック"},
        {"mode 7", 0x11, 0x0FF7, false, TMetaOp::StrokePath, bsClear, "ＭＳ ゴシック"},
    };
    for (const Case& c : cases) {
        clear();
        TDrawEntity& e = text("外形", 1000, 2000);
        e.DrawMode = c.drawMode, e.PolyIndex = c.polyIndex;
        in.Rotate90 = c.turned;
        page();
        std::vector<TMetaOp> ops;
        for (const TMetaRecord& r : recorded.Records()) ops.push_back(r.Op);
        // The text has to lie between BeginPath and EndPath, since its outline becomes the path
        // that the last call strokes or fills. The order is therefore checked as a whole.
        EXPECT_EQ(ops, (std::vector<TMetaOp>{TMetaOp::BeginPath, TMetaOp::SetBkMode, TMetaOp::TextOut,
                                             TMetaOp::EndPath, c.last}))
            << c.what;
        // A failed EXPECT does not leave the loop, and the record at index 4 exists only when
        // there are five.
        if (ops.size() != 5) continue;
        const TMetaRecord& fill = recorded.Records()[4];
        EXPECT_EQ(recorded.Records()[2].Font().Log.lfFaceName, c.face) << c.what;
        EXPECT_EQ(fill.Pen.Style, psSolid) << c.what;
        // StrokePath uses no brush, so the brush is compared only where the path is filled.
        if (c.last == TMetaOp::StrokeAndFillPath) {
            EXPECT_EQ(fill.Brush.Color, TColor(0x0000FF)) << c.what;
            EXPECT_EQ(fill.Brush.Style, c.brush) << c.what;
        }
    }
}

TEST_F(PrintedKinds, TheBoxOfATextFilledFromAnItemIsTheRunsOwn) {
    TDrawEntity& e = text("グラデーション", 1000, 2000);
    e.DrawMode = 0x11, e.PolyIndex = 0x0FF3;
    // Recognisable values in fields of the entity: if the run kept its box there, the checks at
    // the end would find them changed.
    e.X2 = 7, e.Y2 = 8, e.Z1 = 9;
    page();
    EXPECT_FLOAT_EQ(scratch->TextBox.Bottom - scratch->TextBox.Top, 350);
    EXPECT_FLOAT_EQ(scratch->TextBox.Bottom, 200);
    EXPECT_FLOAT_EQ(scratch->TextBox.Left, 100);
    EXPECT_GT(scratch->TextBox.Right, 100);
    // The box is measured on the page and the length in drawing units, ten to a printer unit at
    // 1/100, hence the factor of 10.
    EXPECT_NEAR(scratch->TextLength, (scratch->TextBox.Right - 100) * 10, 0.5);
    const TDrawEntity& stored = *RecordsOf<TDrawEntity>(DrawingEntities[d]).begin();
    EXPECT_EQ(stored.X2, 7);
    EXPECT_EQ(stored.Y2, 8);
    EXPECT_EQ(stored.Z1, 9) << "a print leaves the drawing as it was";
}

TEST_F(PrintedKinds, PointsAreDiscsOfThePrintRadius) {
    struct Case {
        const char* what;
        float printScale;
        bool turned;
        TColor colour, printColour;
        std::vector<int> box;
        TColor ink;
    };
    // The box is the centre plus and minus the radius, rounded with halves to even. At print scale
    // 0.5 the centre is (500, 250) and the radius 1.5, so 498.5 and 501.5 become 498 and 502.
    // Turned, (1000, 500) goes to (500, 4200 - 1000) = (500, 3200).
    const Case cases[] = {
        {"radius 3", 1, false, 0x000000, 0x0000FF, {997, 497, 1003, 503}, 0x0000FF},
        {"print scale 0.5", 0.5f, false, 0x000000, 0x0000FF, {498, 248, 502, 252}, 0x0000FF},
        {"turned", 1, true, 0x000000, 0x0000FF, {497, 3197, 503, 3203}, 0x0000FF},
        {"white prints black", 1, false, 0xFFFFFF, 0xFFFFFF, {997, 497, 1003, 503}, 0x000000},
    };
    for (const Case& c : cases) {
        clear();
        entity(ekPoint, 10000, 5000).Colour = c.colour;
        in = PrintInputOf(d);
        // White entities take pen 1 and black ones pen 2, so the colour is put where the point
        // will look for it. The input was taken afresh just before, which drops the pens, scale
        // and turn of the previous case.
        in.PrtColor[c.colour == clWhite ? 1 : 2] = c.printColour;
        in.PrintScale = c.printScale;
        in.Rotate90 = c.turned;
        const std::vector<TMetaRecord> out = records(TMetaOp::Ellipse);
        ASSERT_EQ(out.size(), 1u) << c.what;
        EXPECT_EQ(out[0].Args, c.box) << c.what;
        EXPECT_EQ(out[0].Pen.Color, c.ink) << c.what;
        EXPECT_EQ(out[0].Brush.Color, c.ink) << c.what;
        EXPECT_EQ(out[0].Brush.Style, bsSolid) << c.what;
        EXPECT_EQ(out[0].Pen.Width, 1) << c.what;
        EXPECT_EQ(out[0].Pen.Mode, pmCopy) << c.what;
    }
}

TEST_F(PrintedKinds, DimensionValues) {
    struct Case {
        float x1, x2;
        const char* value;
    };
    // The value is the length in drawing units, rounded to a whole number with halves to even and
    // grouped by commas: 1235 - 0.5 = 1234.5 gives 1,234, but 1236 - 0.5 = 1235.5 gives 1,236.
    const Case cases[] = {{1000, 1850, "850"},      {1000, 2000, "1,000"}, {1000, 2234, "1,234"},
                          {1000, 13005, "12,005"}, {0.5f, 1235, "1,234"}, {0.5f, 1236, "1,236"}};
    for (const Case& c : cases) {
        clear();
        dimension(c.x1, 5000, c.x2, 5000, 0);
        const std::vector<TMetaRecord> out = records(TMetaOp::TextOut);
        ASSERT_EQ(out.size(), 1u) << c.value;
        EXPECT_EQ(out[0].Text(), c.value);
    }
}

// (100, 500)-(600, 500) and (200, 800)-(200, 300) on the page, values 25 high, arrows 30 long and 20 wide.
TEST_F(PrintedKinds, DimensionLineValueAndEnds) {
    in.ArrowLength = 300, in.ArrowWidth = 200;
    // Green on pen 2 alone, the pen of black entities, so the colour check below tells the
    // dimension's pen from the other black ones.
    in.PrtColor[2] = 0x00FF00;
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        int32_t angle;
        uint8_t ends;
        bool turned;
        std::vector<std::string> marks;   // the calls after the value
    };
    // Ends 0 are dots of radius 3, 1 open arrows, 2 filled ones and 3 no marks. Each barb runs 30
    // back from the tip along the line and 10, half the arrow width, to the side: from (100, 500)
    // to (130, 510) and (130, 490).
    const Case cases[] = {
        {"open arrows", 1000, 5000, 6000, 5000, 0, 1, false,
         {"MoveTo 100 500", "LineTo 130 510", "MoveTo 100 500", "LineTo 130 490", "MoveTo 600 500",
          "LineTo 570 510", "MoveTo 600 500", "LineTo 570 490"}},
        {"vertical, open arrows", 2000, 8000, 2000, 3000, 90, 1, false,
         {"MoveTo 200 800", "LineTo 210 770", "MoveTo 200 800", "LineTo 190 770", "MoveTo 200 300",
          "LineTo 210 330", "MoveTo 200 300", "LineTo 190 330"}},
        {"filled arrows", 1000, 5000, 6000, 5000, 0, 2, false,
         {"Polygon 100 500 130 510 130 490", "Polygon 600 500 570 510 570 490"}},
        {"dots", 1000, 5000, 6000, 5000, 0, 0, false, {"Ellipse 97 497 103 503", "Ellipse 597 497 603 503"}},
        {"no marks", 1000, 5000, 6000, 5000, 0, 3, false, {}},
        {"turned", 1000, 5000, 6000, 5000, 0, 1, true,
         {"MoveTo 500 4100", "LineTo 510 4070", "MoveTo 500 4100", "LineTo 490 4070", "MoveTo 500 3600",
          "LineTo 510 3630", "MoveTo 500 3600", "LineTo 490 3630"}},
    };
    for (const Case& c : cases) {
        clear();
        dimension(c.x1, c.y1, c.x2, c.y2, c.angle);
        in.DimensionEnds = c.ends;
        in.Rotate90 = c.turned;
        const Calls all = page();
        // Line and value take the first three calls: MoveTo, LineTo, TextOut. With fewer, both the
        // iterator begin() + 3 and the record at index 2 would lie outside the page.
        ASSERT_GE(all.size(), 3u) << c.what;
        EXPECT_EQ(all[0].substr(0, 6), "MoveTo") << c.what;
        EXPECT_EQ(Calls(all.begin() + 3, all.end()), c.marks) << c.what;
        const TMetaRecord& value = recorded.Records()[2];
        ASSERT_EQ(value.Op, TMetaOp::TextOut) << c.what;
        EXPECT_EQ(value.Font().Color, TColor(0x00FF00)) << c.what << ": the value in the dimension's print colour";
        EXPECT_EQ(value.Font().Log.lfHeight, 25) << c.what;
        EXPECT_EQ(value.Font().Log.lfFaceName, DefaultTextFace) << c.what;
        const int escapement = (c.angle + (c.turned ? 90 : 0)) * 10;
        EXPECT_EQ(value.Font().Log.lfEscapement, escapement) << c.what;
        const int w = valueWidth(value.Text(), 25, escapement);
        // The value is centred on the line and stands one height above it. Level: the middle is
        // 350, so x = 350 - w / 2 and y = 500 - 25. A value running upwards starts below the
        // middle instead, at 550 + w / 2; turned, the middle 350 becomes 4200 - 350 = 3850.
        const std::vector<int> at = c.turned ? std::vector<int>{500 - 25, int(std::nearbyint(3850 + w / 2.0))}
                                  : c.angle == 90 ? std::vector<int>{175, int(std::nearbyint(550 + w / 2.0))}
                                                  : std::vector<int>{int(std::nearbyint(350 - w / 2.0)), 475};
        EXPECT_EQ(value.Args, at) << c.what;
        EXPECT_EQ(value.Text(), "5,000") << c.what;
    }
    clear();
    // The last case left the page turned. It also left DimensionEnds at 1, so open arrows are
    // still asked for, and their absence below comes from the height of 0.4 units, which rounds to
    // 0.
    in.Rotate90 = false;
    dimension(1000, 5000, 6000, 5000, 0).LineType = 4;
    EXPECT_EQ(page(), (Calls{"MoveTo 100 500", "LineTo 600 500"})) << "a value of height 0: the line only";
}

// Through the printer's file target: the texts are text, the marks are ink.
TEST_F(PrintedKinds, APlanReadsBackFromThePdf) {
    TDrawEntity& title = text("和室 平面図", 10000, 20000);
    title.Width = 200;
    TDrawEntity& upright = text("縦書", 30000, 5000);
    upright.PolyIndex = -1;
    TDrawEntity& outlined = text("外形", 30000, 25000);
    outlined.DrawMode = 0x11, outlined.PolyIndex = 0x0FF0;
    entity(ekPoint, 10000, 5000);
    dimension(5000, 15000, 25000, 15000, 0);
    // PrintDrawing() takes no input object: it works from the program's globals, so the ends and
    // arrow sizes are set here and not in the fixture's input.
    sunpoya = 1, sya_l = 300, sya_w = 200;
    PrintDrawingSlot = d;
    PrintScale = 1;
    PrintPaperWidth = 420, PrintPaperHeight = 297;
    PrintToFilePath = path("plan.pdf");
    ASSERT_TRUE(PrintDrawing());
    const QString pdf = QString::fromStdString(path("plan.pdf"));
    EXPECT_EQ(runTool("qpdf", {"--check", pdf}).exitCode, 0);
    const ToolRun words = runTool("pdftotext", {"-enc", "UTF-8", pdf, "-"});
    EXPECT_NE(words.out.find("和室 平面図"), std::string::npos) << words.out;
    // The characters of the vertical text are looked for one by one, so the result does not hang
    // on how the reader joins a column.
    for (const char* ch : {"縦", "書", "20,000"}) EXPECT_NE(words.out.find(ch), std::string::npos) << ch << words.out;
    const ToolRun fonts = runTool("pdffonts", {pdf});
    EXPECT_NE(fonts.out.find("yes"), std::string::npos) << "an embedded font: " << fonts.out;

    const std::string png = path("plan");
    // At 254 dpi a pixel is 0.1 mm, one printer unit, so the checks below use page coordinates
    // directly: the point at world (10000, 5000) is pixel (1000, 500).
    runTool("pdftoppm", {"-r", "254", "-gray", "-png", "-singlefile", pdf, QString::fromStdString(png)});
    const QImage image(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(image.isNull());
    // The darkest pixel around (x, y): thin strokes fall between pixels.
    auto ink = [&](int x, int y) {
        // Starts at white and keeps the minimum of a 3 by 3 block, so (x, y) must lie at least one
        // pixel inside the image.
        int least = 255;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) least = std::min(least, qGray(image.pixel(x + dx, y + dy)));
        return least;
    };
    // A single pixel is enough here, because the disc has a radius of 3. The next check, 10 pixels
    // below the centre, shows that the ink ends.
    EXPECT_LT(qGray(image.pixel(1000, 500)), 96) << "the point's disc";
    EXPECT_GT(ink(1000, 510), 224);
    // The barbs of the first arrow halfway out: (515, 1505) and (515, 1495).
    EXPECT_LT(ink(515, 1505), 128);
    EXPECT_LT(ink(515, 1495), 128);
    EXPECT_GT(ink(515, 1520), 224);
}

TEST_F(PrintedKinds, TheProbeListsTextsWithTheirFont) {
    text("和室", 10000, 20000).Width = 200;
    const std::string file = path("plan.qls");
    // The probe is given the path of the file, not the slot, so the drawing has to be saved before
    // it starts.
    ASSERT_TRUE(SaveQlsFile(file, d, QlsWriteOptions{}, QlsProgramValues{}));
    const ProbeRun listed = runProbe({"print", QString::fromStdString(file), "-", "--paper", "A4横", "--scale", "2"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    // At K = 5: 17.5 units high, cell corner 17.5 above (500, 1000); halves to even.
    EXPECT_NE(listed.out.find("TextOut 500 982 \"和室\" font=18,0,0,0,000,\"ＭＳ ゴシック\",000000"), std::string::npos)
        << listed.out;
}

}  // namespace
