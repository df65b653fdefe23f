// Texts: the font built from the entity's fields, where the glyphs go, the
// box written back, outline decorations.
#include <cmath>
#include <cstring>
#include <QComboBox>
#include <QFontMetricsF>
#include <QImage>
#include "app/mainform.h"
#include "platform/fonts.h"
#include "render/render_settings.h"
#include "render/texts.h"
#include "store/place_index.h"
#include "render_fixture.h"

namespace {

class TextRender : public TextFixture {
protected:
    void SetUp() override {
        // The order gives the indices used below: a text's Width picks its face from this list, 0
        // for the first and 1 for the second.
        MakeFontList({"ＭＳ ゴシック", "ＭＳ 明朝"});
        TextFixture::SetUp();
    }
    // 10 world units (10 pixels at the fixture's view) high, anchored at (x, y).
    TDrawEntity& text(float x, float y, const std::string& chars = "Abc漢字") {
        // A text reads the line fields in its own way: LineType is the height in tenths of a world
        // unit, BrushStyle holds the style nibbles and DrawMode the outline, so the values that
        // add() sets for lines are replaced. X2 and Y2 start at the anchor, which lets a test see
        // whether a draw wrote the box.
        TDrawEntity& e = add(4, x, y, x, y);
        e.Text = chars;
        e.LineType = 100;
        e.BrushStyle = 0;
        e.DrawMode = 0;
        return e;
    }
    // Frees the entities, so a reference got from text() in an earlier round is dead afterwards.
    // Only the list and the records are renewed; scale, zoom and other settings stay, and each
    // case has to set those it depends on.
    void restart() {
        FreeEntityList(DrawingEntities[1]);
        DrawingEntities[1] = TDList::Init();
        mf.Clear();
    }
};

}  // namespace

TEST_F(TextRender, FontFromTheFields) {
    struct Case {
        const char* what;
        int lineType, fillColour;
        uint16_t style;
        int pattern, polyIndex;
        uint8_t width, follow;
        float u, zoom;
        int toolMode;
        int height, charWidth, escapement;
        uint8_t italic, underline, strikeOut;
        int weight;
        const char* face;
    };
    // With follow on, the height is LineType / 10 / scale * zoom: 2500 gives 250 / 50 * 4 = 20
    // pixels. With it off the scale is left out and LineType counts hundredths of a paper
    // millimetre divided by ten: 2500 / 1000 * 4 = 10. A negative PolyIndex asks for the vertical
    // variant, marked by "@". An index past the list falls back to the first face, and tool 65
    // takes that face unturned whatever the text asks for.
    const Case cases[] = {
        {"plain", 100, 0, 0, 0, 0, 0, 1, 1, 1, 20, 10, 0, 0, 0, 0, 0, 0, "ＭＳ ゴシック"},
        {"second font", 100, 0, 0, 0, 0, 1, 1, 1, 1, 20, 10, 0, 0, 0, 0, 0, 0, "ＭＳ 明朝"},
        {"vertical", 100, 0, 0, 0, -16, 1, 1, 1, 1, 20, 10, 0, 0, 0, 0, 0, 0, "@ＭＳ 明朝"},
        {"index beyond the list", 100, 0, 0, 0, 0, 9, 1, 1, 1, 20, 10, 0, 0, 0, 0, 0, 0, "ＭＳ ゴシック"},
        {"vertical beyond the list", 100, 0, 0, 0, -1, 200, 1, 1, 1, 20, 10, 0, 0, 0, 0, 0, 0, "@ＭＳ ゴシック"},
        {"triangle-area tool", 100, 0, 0, 0, -1, 1, 1, 1, 1, 65, 10, 0, 0, 0, 0, 0, 0, "ＭＳ ゴシック"},
        {"all styles", 100, 0, 0x1111, 0, 0, 0, 1, 1, 1, 20, 10, 0, 0, 1, 1, 1, 700, "ＭＳ ゴシック"},
        {"nibbles of 2 are off", 100, 0, 0x2222, 0, 0, 0, 1, 1, 1, 20, 10, 0, 0, 0, 0, 0, 0, "ＭＳ ゴシック"},
        {"italic and bold", 100, 0, 0x1001, 0, 0, 0, 1, 1, 1, 20, 10, 0, 0, 1, 0, 0, 700, "ＭＳ ゴシック"},
        {"width rounding to 0 gives 1", 100, 1, 0, 0, 0, 0, 1, 1, 1, 20, 10, 1, 0, 0, 0, 0, 0, "ＭＳ ゴシック"},
        {"width halves to even", 100, 200, 0, 0, 0, 0, 1, 1, 1, 20, 10, 8, 0, 0, 0, 0, 0, "ＭＳ ゴシック"},
        {"angle", 100, 0, 0, 30, 0, 0, 1, 1, 1, 20, 10, 0, 300, 0, 0, 0, 0, "ＭＳ ゴシック"},
        {"fixed size: 2.5 paper mm", 2500, 0, 0, 0, 0, 0, 0, 50, 4, 20, 10, 0, 0, 0, 0, 0, 0, "ＭＳ ゴシック"},
        {"size following the scale", 2500, 0, 0, 0, 0, 0, 1, 50, 4, 20, 20, 0, 0, 0, 0, 0, 0, "ＭＳ ゴシック"},
    };
    for (const Case& c : cases) {
        restart();
        FontSizeFollowsScale = c.follow;
        ScaleDenominator = c.u;
        Zoom = c.zoom;
        ToolMode = c.toolMode;
        TDrawEntity& e = text(100, 100);
        e.LineType = c.lineType;
        // FillColour is the width factor of a text, and 0 leaves lfWidth at 0, where a LOGFONT
        // takes the face's own proportions. A small factor that rounds to 0 would be taken the
        // same way, which is why the least width is 1.
        e.FillColour = c.fillColour;
        // Each style has a nibble of its own and is on only at the value 1: the top one is italic,
        // then underline, strike-out and, lowest, bold. 0x1001 is thus italic and bold, while
        // 0x2222 is plain.
        e.BrushStyle = c.style;
        e.Pattern = c.pattern;
        e.PolyIndex = c.polyIndex;
        e.Width = c.width;
        draw();
        const auto texts = ofOp(TMetaOp::TextOut);
        ASSERT_EQ(texts.size(), 1u) << c.what;
        const TLogFont& lf = texts[0]->Font().Log;
        EXPECT_EQ(lf.lfHeight, c.height) << c.what;
        EXPECT_EQ(lf.lfWidth, c.charWidth) << c.what;
        // Pattern is the angle in whole degrees and lfEscapement counts tenths, so 30 becomes 300.
        EXPECT_EQ(lf.lfEscapement, c.escapement) << c.what;
        EXPECT_EQ(lf.lfItalic, c.italic) << c.what;
        EXPECT_EQ(lf.lfUnderline, c.underline) << c.what;
        EXPECT_EQ(lf.lfStrikeOut, c.strikeOut) << c.what;
        EXPECT_EQ(lf.lfWeight, c.weight) << c.what;
        EXPECT_EQ(lf.lfCharSet, 1) << c.what;
        EXPECT_EQ(lf.lfOutPrecision, 4) << c.what;
        EXPECT_EQ(lf.lfFaceName, c.face) << c.what;
        // The globals keep the font of the last text drawn; DistinctTextsMeasureAsShaped relies on
        // this to measure with the same font.
        EXPECT_EQ(TextLogFont, lf) << c.what;
        EXPECT_EQ(TextFontName, c.face) << c.what;
    }
}

// The anchor is the lower-left corner of the cell: the glyphs start one cell
// height above it, across the baseline; the box's far corner is written back.
TEST_F(TextRender, OutputPointAndBoxFollowTheAngle) {
    struct Case {
        int pattern;
        int x, y;   // before the margins
    };
    // The margin moves only the glyphs in the picture. The box written back below is in world
    // units and must not contain it.
    BackOffsetX[1] = 20, BackOffsetY[1] = 10;
    // The start is (100 - 10 sin a, 200 - 10 cos a). At 30 degrees this is (95, 191.34), rounded
    // to (95, 191); at 90 degrees the whole height goes to the left, giving (90, 200).
    for (const Case c : {Case{0, 100, 190}, Case{90, 90, 200}, Case{30, 95, 191}}) {
        restart();
        TDrawEntity& e = text(100, 200);
        e.Pattern = c.pattern;
        draw();
        const auto texts = ofOp(TMetaOp::TextOut);
        ASSERT_EQ(texts.size(), 1u) << c.pattern;
        EXPECT_EQ(texts[0]->Args, (std::vector<int>{c.x + 20, c.y + 10})) << c.pattern;
        EXPECT_EQ(texts[0]->Text(), "Abc漢字");
        const double w = widthOf(*texts[0]), a = c.pattern * M_PI / 180;
        // From the anchor the far corner lies the text width w along the baseline and the height
        // of 10 across it; y grows downwards, hence the minus signs. Z1 takes the width alone,
        // which doesn't change with the angle.
        EXPECT_NEAR(e.X2, 100 + std::cos(a) * w - std::sin(a) * 10, 1e-3) << c.pattern;
        EXPECT_NEAR(e.Y2, 200 - std::sin(a) * w - std::cos(a) * 10, 1e-3) << c.pattern;
        EXPECT_FLOAT_EQ(e.Z1, float(w)) << c.pattern;
    }
}

TEST_F(TextRender, BoxIsInWorldUnits) {
    ScaleDenominator = 100;
    Zoom = 4;
    TDrawEntity& e = text(1000, 2000);
    e.LineType = 2500;   // 250 world units: 10 pixels
    draw();
    const auto texts = ofOp(TMetaOp::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    const double w = widthOf(*texts[0]);
    // One pixel is 100 / 4 = 25 world units here, so the width measured in pixels is multiplied by
    // 25 on its way into the box, while the height is the 250 units of the text itself.
    EXPECT_NEAR(e.X2, 1000 + w * 25, 1e-2);
    EXPECT_NEAR(e.Y2, 2000 - 250, 1e-3);
}

TEST_F(TextRender, NotDrawnNorMeasured) {
    struct Case {
        const char* what;
        uint8_t hide, pan, view3d, follow;
        float u;
        int lineType;
    };
    // The limit is one pixel: LineType 9 is 0.9 pixels high. It is taken from the size by the
    // scale even when the size is fixed: 1500 at 1 / 2000 gives 150 / 2000 = 0.075 pixels and is
    // skipped, though the fixed size would be 1.5.
    const Case cases[] = {
        {"under a pixel", 0, 0, 0, 1, 1, 9},
        {"under a pixel by the scale, fixed size on", 0, 0, 0, 0, 2000, 1500},
        {"texts hidden", 1, 0, 0, 1, 1, 100},
        {"panning", 0, 1, 0, 1, 1, 100},
        {"3D view", 0, 0, 1, 1, 1, 100},
    };
    for (const Case& c : cases) {
        restart();
        HideTexts = c.hide;
        PanGesture = c.pan;
        Is3DView = c.view3d;
        View3DElevation = 0;
        FontSizeFollowsScale = c.follow;
        ScaleDenominator = c.u;
        TDrawEntity& e = text(100, 100);
        e.LineType = c.lineType;
        draw();
        EXPECT_TRUE(ofOp(TMetaOp::TextOut).empty()) << c.what;
        // The far corner still equals the anchor, so a text that is skipped keeps its old box and
        // isn't measured either.
        EXPECT_EQ(e.X2, 100) << c.what;
        EXPECT_EQ(e.Y2, 100) << c.what;
    }
}

// A text keeps its size where lines keep their line type: size 1.3 is no auxiliary line.
TEST_F(TextRender, ATextOfSize13StaysWhileAuxiliaryLinesAreHidden) {
    HideAuxLines = 1;
    FontSizeFollowsScale = 1;
    ScaleDenominator = 1;
    // On a line, 13 would be the type that HideAuxLines hides. Here it is a height of 1.3 pixels,
    // just above the limit for drawing.
    text(100, 100).LineType = 13;
    draw();
    EXPECT_EQ(ofOp(TMetaOp::TextOut).size(), 1u);
}

TEST_F(TextRender, TextInTheBackgroundColour) {
    struct Case {
        TColor back, colour, shown;
    };
    // A text whose colour equals the background is shown in white, so it stays visible unless the
    // background is itself white. Other colours pass unchanged, and the entity's own colour isn't
    // what the record holds in the first case.
    for (const Case c : {Case{0x00FF00, 0x00FF00, clWhite}, Case{clWhite, clWhite, clWhite}, Case{0x00FF00, 0xFF, 0xFF}}) {
        restart();
        BackColour = c.back;
        text(100, 100).Colour = c.colour;
        draw();
        const auto texts = ofOp(TMetaOp::TextOut);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->Font().Color, c.shown) << std::hex << c.back << " " << c.colour;
        EXPECT_EQ(texts[0]->Brush.Style, bsClear);
    }
}

TEST_F(TextRender, OutlineDecorations) {
    struct Case {
        const char* what;
        uint16_t mode;
        TBrushStyle brush;
        bool pattern;
    };
    // The lowest digit of DrawMode is the pen width, 3 in each case, and the rest is the fill
    // number: 0x53 is fill 5 with a 3-pixel pen. Numbers 9 and 10 give no fill, 11 (0xB3) is the
    // first picture pattern, and 31 (0x1F3) lies past the last one.
    const Case cases[] = {
        {"solid", 0x13, bsSolid, false},
        {"outline only", 0x23, bsClear, false},
        {"cross-hatch, 3-pixel pen", 0x53, bsCross, false},
        {"vertical lines", 0x83, bsVertical, false},
        {"number 9 unfilled", 0x93, bsClear, false},
        {"number 10 unfilled", 0xA3, bsClear, false},
        {"first picture pattern", 0xB3, bsClear, true},
        {"beyond the patterns unfilled", 0x1F3, bsClear, false},
    };
    for (const Case& c : cases) {
        restart();
        TDrawEntity& e = text(100, 200);
        e.DrawMode = c.mode;
        // The size of PolyIndex is colour * 16 + fill mode and its sign means vertical, so one
        // field carries three values.
        e.PolyIndex = -0xFF * 16;   // red fill, fill mode 0, vertical
        draw();
        std::vector<TMetaOp> ops;
        for (const auto* r : drawn()) ops.push_back(r->Op);
        // The order matters: glyphs become part of the outline only between BeginPath and EndPath,
        // and the background mode has to be set before TextOut, because GDI takes it into account
        // when it turns text into a path.
        EXPECT_EQ(ops, (std::vector<TMetaOp>{TMetaOp::BeginPath, TMetaOp::SetBkMode, TMetaOp::TextOut, TMetaOp::EndPath,
                                             TMetaOp::StrokeAndFillPath}))
            << c.what;
        const auto stroke = ofOp(TMetaOp::StrokeAndFillPath);
        ASSERT_EQ(stroke.size(), 1u) << c.what;
        EXPECT_EQ(stroke[0]->Pen.Width, 3) << c.what;
        EXPECT_EQ(stroke[0]->Pen.Style, psSolid) << c.what;
        EXPECT_EQ(stroke[0]->Pen.Color, clBlack) << c.what;
        EXPECT_EQ(stroke[0]->Brush.Color, TColor(0xFF)) << c.what;
        EXPECT_EQ(stroke[0]->BrushPattern().Empty(), !c.pattern) << c.what;
        // A picture pattern is carried by the brush's bitmap, so the brush style says nothing in
        // that case.
        if (!c.pattern) {
            EXPECT_EQ(stroke[0]->Brush.Style, c.brush) << c.what;
        }
        EXPECT_EQ(ofOp(TMetaOp::TextOut)[0]->Args, (std::vector<int>{100, 190})) << c.what;
    }
}

TEST_F(TextRender, FilledTextStillStoresItsBox) {
    TDrawEntity& e = text(100, 200);
    e.DrawMode = 0x13;
    e.PolyIndex = 0xFF * 16 + 3;   // fill mode 3
    draw();
    // With fill mode 3 no path is stroked, although DrawMode asks for an outline. The box must be
    // written all the same: Y2 is 200 - 10 = 190.
    EXPECT_TRUE(ofOp(TMetaOp::StrokeAndFillPath).empty());
    EXPECT_GT(e.X2, 100);
    EXPECT_EQ(e.Y2, 190);
}

// Kept fonts only spare making them again: every look of a text gives the
// same pixels and the same box written back as fonts made afresh, and a new
// size is drawn at the new size, not with the font of the old one.
TEST_F(TextRender, KeptFontsDrawAsFontsMadeAfresh) {
    struct Case {
        const char* what;
        int lineType, fillColour;
        uint16_t style, drawMode;
        int pattern, polyIndex;
    };
    const Case cases[] = {
        {"plain", 200, 0, 0, 0, 0, 0},
        {"bold", 200, 0, 0x0001, 0, 0, 0},
        {"italic", 200, 0, 0x1000, 0, 0, 0},
        {"underlined", 200, 0, 0x0100, 0, 0, 0},
        {"vertical", 200, 0, 0, 0, 0, -16},
        {"outlined", 200, 0, 0, 0x13, 0, 0xFF * 16},
        {"turned 30 degrees", 200, 0, 0, 0, 30, 0},
        {"turned 90 degrees", 200, 0, 0, 0, 90, 0},
        {"width factor", 200, 150, 0, 0, 0, 0},
        {"1 pixel high", 10, 0, 0, 0, 0, 0},
        {"2 pixels high", 20, 0, 0, 0, 0, 0},
    };
    // Pixels are compared here, so the drawing goes to a real image in place of the recording
    // canvas. The image is declared before its canvas and so outlives it.
    QImage image(400, 300, QImage::Format_RGB32), blank(400, 300, QImage::Format_RGB32);
    blank.fill(Qt::white);
    TCanvas screen(&image);
    surface.Back = &screen;
    struct Drawn {
        // Holds copies, since the shared image is wiped and the entity freed by the next round.
        QImage image;
        float x2, y2, z1;
    };
    bool keeping = true;
    auto drawText = [&](const Case& c, bool keep) {
        // The switch is called only when the mode changes, so no such call comes between the draws
        // of the two kept rounds. The flag starts as true, the mode the test also puts back at its
        // end.
        if (keep != keeping) KeepMadeFonts(keeping = keep);
        restart();
        image.fill(Qt::white);
        TDrawEntity& e = text(100, 200);
        e.LineType = c.lineType;
        e.FillColour = c.fillColour;
        e.BrushStyle = c.style;
        e.DrawMode = c.drawMode;
        e.Pattern = c.pattern;
        e.PolyIndex = c.polyIndex;
        draw();
        return Drawn{image.copy(), e.X2, e.Y2, e.Z1};
    };
    auto same = [](const Drawn& a, const Drawn& b) {
        // The floats are compared bit by bit: a kept font must lead to the identical box, not to
        // one that is merely close.
        return a.image == b.image && std::memcmp(&a.x2, &b.x2, sizeof(float)) == 0 &&
               std::memcmp(&a.y2, &b.y2, sizeof(float)) == 0 && std::memcmp(&a.z1, &b.z1, sizeof(float)) == 0;
    };
    std::vector<Drawn> afresh;
    for (const Case& c : cases) {
        screen.Flush();   // a painter that holds no font yet
        afresh.push_back(drawText(c, false));
        // Guards the comparison against two empty pictures passing as equal. The texts of 1 and 2
        // pixels are left out, as so small a text may leave no visible mark.
        if (c.lineType >= 100) EXPECT_NE(afresh.back().image, blank) << c.what;
    }
    // One painter through all the looks, twice: the fonts made, then kept.
    for (const Case& c : cases) drawText(c, true);
    // By this second round each look has been drawn once with keeping on, and the other looks have
    // gone through the same painter since.
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_TRUE(same(drawText(cases[i], true), afresh[i])) << cases[i].what;
    // The size changed between two repaints with the fonts kept.
    Case bigger = cases[0];
    bigger.lineType = 300;
    screen.Flush();
    const Drawn bigAfresh = drawText(bigger, false);
    // The 20-pixel font is made and kept first; the 30-pixel text after it differs in size only,
    // so a font looked up without its size would show as a wrong picture and a width that is too
    // small.
    drawText(cases[0], true);
    const Drawn kept = drawText(bigger, true);
    EXPECT_TRUE(same(kept, bigAfresh));
    EXPECT_GT(kept.z1, drawText(cases[0], true).z1);
    KeepMadeFonts(true);
}

// Texts all different, as room names, dimension values and notes are: the
// width written back for each is the one QFontMetricsF shapes for the same
// string in the same font, whether the face shapes characters one by one
// (Japanese faces) or joins and moves them (ligatures, kerning, marks,
// other scripts, characters another face stands in for).
TEST_F(TextRender, DistinctTextsMeasureAsShaped) {
    // The added faces get the indices 2 and 3, after the two of the fixture's list; the looks
    // below refer to them by number.
    MainForm->ComboBox2->addItem("DejaVu Sans");
    MainForm->ComboBox2->addItem("C059");   // ligatures of its own, and no old kerning table
    struct Look {
        const char* what;
        uint8_t face;
        int lineType, fillColour;
        uint16_t style;
    };
    const Look looks[] = {
        {"gothic", 0, 130, 0, 0},          {"mincho", 1, 130, 0, 0},
        {"bold", 0, 130, 0, 0x0001},       {"italic underlined", 1, 200, 0, 0x1100},
        {"width factor", 0, 130, 170, 0},  {"1 pixel high", 0, 10, 0, 0},
        {"large", 1, 450, 0, 0},           {"dejavu", 2, 130, 0, 0},
        {"dejavu bold wide", 2, 200, 300, 0x0001}, {"c059", 3, 130, 0, 0},
        {"c059 italic", 3, 300, 0, 0x1000},
    };
    const char* const words[] = {"居間", "洋室 ", "W", "D-", "ffi", "AVAT", "To.", "é", "e\u0301", "か\u3099",
                                 "ｶﾞﾗｽ", "①㎡", "全角\u3000", "Ωλж", "عربي", "한글", "😀", "a\u00ADb", "1\u20442",
                                 "a\tb", "x\u00A0y", "ﬁ", "˥˩", "fl"};
    for (const Look& look : looks) {
        restart();
        std::vector<std::pair<TDrawEntity*, std::string>> texts;
        for (int i = 0; i < 600; ++i) {
            // 7919 shares no factor with 100000, so the 600 numbers all differ. Each third text
            // gets a second word at its end: i = 3 gives "D-", 23757 and "洋室 ". This puts joins
            // between word and digits on both sides of the number.
            const std::string s = std::string(words[i % std::size(words)]) + std::to_string(i * 7919 % 100000) +
                                  (i % 3 == 0 ? words[(i / 3) % std::size(words)] : "");
            // Rows of 20 texts, 9 pixels apart, keep the anchors within the 300 pixels of height:
            // the last row is at 20 + 29 * 9 = 281. Texts may overlap, since only their widths are
            // looked at.
            TDrawEntity& e = text(float(i % 20 * 20), float(20 + i / 20 * 9), s);
            e.Width = look.face;
            e.LineType = look.lineType;
            e.FillColour = look.fillColour;
            e.BrushStyle = look.style;
            texts.emplace_back(&e, s);
        }
        draw();
        // All texts of a round share one look, so the font left by the last one serves to measure
        // them all. The advance is rounded to whole pixels, as the written width is, and the two
        // can be compared exactly.
        const QFontMetricsF measure(FontFromLog(TextLogFont));
        for (const auto& [e, s] : texts)
            EXPECT_EQ(e->Z1, float(qRound(measure.horizontalAdvance(QString::fromStdString(s))))) << look.what << " " << s;
    }
}

// The width a draw writes back is part of the text's box in the place index:
// a question after the draw finds the text where its glyphs now reach.
TEST_F(TextRender, TheWidthWrittenBackMovesTheTextInThePlaceIndex) {
    restart();
    TDrawEntity& e = text(100, 100, "Abc漢字Abc漢字");
    e.Step = DrawingStep[1] = std::max(DrawingStep[1], 1);
    // A width of 0 stands for a text that hasn't been drawn yet, so the first question must miss
    // it.
    e.Z1 = 0;
    std::vector<TDrawEntity*> found;
    const PlaceBox right{140, 99, 141, 101};   // beyond the anchor's reach of the height alone
    EntitiesMeeting(1, right, found);
    EXPECT_TRUE(found.empty());
    draw();
    // The box asked for ends 41 to the right of the anchor, so a width above 45 is sure to reach
    // it. The second question follows with no other step between, so the draw itself must have
    // brought the index up to date.
    ASSERT_GT(e.Z1, 45);
    EntitiesMeeting(1, right, found);
    EXPECT_EQ(found, std::vector<TDrawEntity*>{&e});
}
