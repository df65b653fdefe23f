// Own drawing format: write, read back, compare; byte layout of the newest version.
#include "qls_support_test.h"
#include "platform/sjis.h"
#include "store/qls_pictures.h"

namespace {

// Sixteen kinds, one record each. sampleEntity() gives kind 1 zero heights, so this list alone
// leaves a drawing in the compact form.
const uint8_t kAllWrittenKinds[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 13, 14, 31, 32, 33, 34, 35};

class QlsRoundTrip : public QlsSlotTest {
protected:
    // Writes slot src, reads it into a new slot and returns that slot.
    uint8_t roundTrip(uint8_t src, const QlsWriteOptions& o = {}, std::string* bytes = nullptr) {
        // programValues() has the same font list as fontOptions(), so a text's font index survives
        // the trip. If just one of the lists changes, the comparison of Width fails for texts.
        std::string data = WriteQlsDrawing(src, o, programValues());
        if (bytes) *bytes = data;
        uint8_t dst = newDrawing();
        QlsReadResult r = ReadQlsDrawing(data, dst, fontOptions());
        // Not ASSERT_TRUE, because googletest's fatal assertions need a function that returns
        // void. After a failed read the test goes on with whatever dst holds.
        EXPECT_TRUE(r.Ok) << r.Problem;
        return dst;
    }

    // a is the record as written, b the one read. full tells which form the file took: the compact
    // record has no fill number, so b then shows 0. Coordinates are compared exactly, since they
    // are stored as 32-bit floats.
    static void expectSameEntity(const TDrawEntity& a, const TDrawEntity& b, bool full) {
        SCOPED_TRACE("kind " + std::to_string(a.Kind));
        EXPECT_EQ(b.Kind, a.Kind);
        EXPECT_EQ(b.Group, a.Group);
        EXPECT_EQ(b.Layer, a.Layer);
        EXPECT_EQ(b.Colour, a.Colour);
        // The 5 is PointKind from fontOptions().
        EXPECT_EQ(b.LineType, a.Kind == 6 ? 5 : a.LineType);   // points take the current point mark
        EXPECT_EQ(b.Width, a.Width);
        EXPECT_EQ(b.FillColour, a.FillColour);
        EXPECT_EQ(b.BrushStyle, a.BrushStyle);
        EXPECT_EQ(b.Pattern, a.Pattern);
        EXPECT_EQ(b.DrawMode, a.DrawMode);
        EXPECT_EQ(b.PolyIndex, a.PolyIndex);
        EXPECT_EQ(b.ShapeNo, a.ShapeNo);
        EXPECT_EQ(b.FillNo, full ? a.FillNo : 0);
        EXPECT_EQ(b.X1, a.X1);
        EXPECT_EQ(b.Y1, a.Y1);
        EXPECT_EQ(b.X2, a.X2);
        EXPECT_EQ(b.Y2, a.Y2);
        EXPECT_EQ(b.Z1, a.Z1);
        EXPECT_EQ(b.Z2, a.Z2);
        // Only kind 4 has a string behind its record.
        EXPECT_EQ(b.Text, a.Kind == 4 ? a.Text : " ");
        // The file holds no undo step, draw state or work mark, so the reader has to set them.
        EXPECT_EQ(b.Step, 1);
        EXPECT_EQ(b.DrawState, 0);
        EXPECT_EQ(b.WorkMark, 0);
        EXPECT_EQ(b.SavedColour, a.Colour);
    }
};

TEST_F(QlsRoundTrip, EveryKindInBothForms) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "compact");
        ResetDrawingSlotsAtStart();
        uint8_t d = newDrawing();
        std::vector<TDrawEntity> written;
        int n = 0;
        // n gives each record other values and, as 100 + n, its own shape number. The vector keeps
        // copies in file order for the comparison by index.
        for (uint8_t kind : kAllWrittenKinds) written.push_back(add(d, sampleEntity(kind, ++n)));
        if (full) {
            // No option selects the form: one live line with a height other than 0 makes the
            // writer use the full one. The other kinds carry their heights in both forms.
            TDrawEntity line = sampleEntity(1, ++n);
            line.Z1 = 12.5f;
            line.Z2 = -1.0f;
            written.push_back(add(d, line));
        }
        std::string bytes;
        uint8_t r = roundTrip(d, {}, &bytes);
        // The first byte is the length of the version text plus one, 15 in the full form and 17 in
        // the compact one. The cast to uint8_t keeps a negative char from turning into a huge
        // size.
        EXPECT_EQ(bytes.substr(1, size_t(uint8_t(bytes[0])) - 1), full ? "Qelvra ver2.70" : "Qelvra ver2.70_2");
        auto read = entities(r);
        ASSERT_EQ(read.size(), written.size());
        for (size_t i = 0; i < read.size(); ++i) expectSameEntity(written[i], *read[i], full);
        // The counters follow the numbers read: shapes end at 116 in the compact pass and at 117
        // in the full one, which has the extra line. Fills end at 67, or at 0 where none are
        // stored.
        EXPECT_EQ(DrawingShapeCounter[r], 100 + n);
        EXPECT_EQ(DrawingFillCounter[r], full ? 50 + n : 0);
    }
}

// A cut-out's inside piece shown while the copy waits is the command's, not the drawing's.
TEST_F(QlsRoundTrip, ARecordLivingUntilTheNextToolSwitchIsNotWritten) {
    const uint8_t d = newDrawing();
    const TDrawEntity kept = add(d, sampleEntity(1, 1));
    TDrawEntity piece = sampleEntity(1, 2);
    piece.WorkMark = TemporaryRecordMark;
    add(d, piece);
    const auto read = entities(roundTrip(d));
    ASSERT_EQ(read.size(), 1u);
    // X1 tells the two lines apart: 2.25 for the kept one, 3.25 for the piece.
    EXPECT_EQ(read[0]->X1, kept.X1);
}

TEST_F(QlsRoundTrip, SlotTablesAndProgramValues) {
    uint8_t d = newDrawing();
    // These differ from the 420, 297 and 100 that newDrawing() also puts into the reading slot, so
    // a match has to come from the file.
    DrawingPaperWidth[d] = 594;
    DrawingPaperHeight[d] = 420;
    DrawingScale[d] = 200;
    DrawingCurrentGroup[d] = 3;
    DrawingCurrentLayer[d] = 9;
    // One changed cell per table, each at another index, so that mixed-up tables or a swapped
    // group and layer show up.
    GroupVisible[d][4] = 0;
    GroupReadOnly[d][5] = 1;
    LayerVisible[d][6][7] = 0;
    LayerReadOnly[d][8][9] = 1;
    QlsWriteOptions o;
    // The writer takes the group scales from the options. The slot's own DrawingGroupScales stay
    // at 1.0 and do not reach the file.
    o.GroupScales[2] = 0.25f;
    std::string data = WriteQlsDrawing(d, o, programValues());
    uint8_t r = newDrawing();
    QlsReadResult res = ReadQlsDrawing(data, r, fontOptions());
    ASSERT_TRUE(res.Ok) << res.Problem;
    EXPECT_EQ(DrawingPaperWidth[r], 594);
    EXPECT_EQ(DrawingPaperHeight[r], 420);
    EXPECT_EQ(DrawingScale[r], 200);
    EXPECT_TRUE(res.HasCurrentLayer);
    // Group and layer share one byte, group * 16 + layer + 1, here 3 * 16 + 9 + 1 = 58.
    EXPECT_EQ(DrawingCurrentGroup[r], 3);
    EXPECT_EQ(DrawingCurrentLayer[r], 9);
    EXPECT_EQ(GroupVisible[r], GroupVisible[d]);
    EXPECT_EQ(GroupReadOnly[r], GroupReadOnly[d]);
    EXPECT_EQ(LayerVisible[r], LayerVisible[d]);
    EXPECT_EQ(LayerReadOnly[r], LayerReadOnly[d]);
    EXPECT_EQ(DrawingGroupScales[r], o.GroupScales);
    EXPECT_EQ(DrawingGroupNames[r], DrawingGroupNames[d]);
    EXPECT_EQ(DrawingLayerNames[r], DrawingLayerNames[d]);
    EXPECT_EQ(DrawingLayerLineTypes[r], DrawingLayerLineTypes[d]);
    EXPECT_EQ(DrawingLayerColours[r], DrawingLayerColours[d]);
    QlsProgramValues v = programValues();
    EXPECT_EQ(res.Values.PrtThick, v.PrtThick);
    EXPECT_EQ(res.Values.PrtColor, v.PrtColor);
    EXPECT_EQ(res.Values.PrintFontColor, v.PrintFontColor);
    EXPECT_EQ(res.Values.UserColours, v.UserColours);
    EXPECT_EQ(res.Values.Fonts, v.Fonts);
    EXPECT_EQ(res.PrintEntriesRead, 17);
    EXPECT_EQ(DrawingStep[r], 1);
    EXPECT_EQ(DrawingModified[r], 0);
}

TEST_F(QlsRoundTrip, PicturesKeepTheirFieldsAndPixels) {
    uint8_t d = newDrawing();
    QImage img(5, 3, QImage::Format_RGB32);
    // Red grows by column up to 200 and green by row up to 160, so every pixel differs and a
    // flipped or shifted image is noticed.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) img.setPixel(x, y, qRgb(x * 50, y * 80, 7));
    TBitmapItem b;
    b.Step = 1;
    b.Shape = 2;
    b.Picked = 1;     // read back unpicked
    b.Group = 4;
    b.Layer = 11;
    // Belongs to editing, like Picked. Both are non-zero here so that the 0 expected after reading
    // proves a reset.
    b.EditMark = 2;
    b.TileMode = 1;
    // The largest id of the three pictures, and the first: the counter checked at the end must
    // keep it although 9 and 0x7A follow.
    b.PictureId = 0x123456;
    b.TileSize = 2500;
    b.X1 = 1.5f;
    b.Y1 = 2.5f;
    b.X2 = 30.25f;
    b.Y2 = 40.75f;
    b.Bitmap = TBitmap(img);
    DrawingBitmaps[d]->Add(TBitmapItem::Init(nullptr, b));
    // A picture without pixels must still keep its place in the list and its own fields.
    TBitmapItem empty = b;
    empty.Bitmap = TBitmap();
    empty.PictureId = 9;
    DrawingBitmaps[d]->Add(TBitmapItem::Init(nullptr, empty));
    TMetafileItem m;
    m.Step = 1;
    // Comes back as 0, unlike the Shape of a bitmap, which is kept.
    m.Shape = 1;
    m.Group = 15;
    m.Layer = 3;
    m.TileMode = 2;
    m.PictureId = 0x7A;
    m.TileSize = 100;
    m.X1 = -4;
    m.Y2 = 8;
    // The length 17 has to be given, because the data has zero bytes inside and a plain literal
    // would end after its first byte.
    m.Metafile.FileBytes = std::string("\x01\x00\x00\x00picture\0bytes", 17);
    DrawingMetafiles[d]->Add(TMetafileItem::Init(nullptr, m));

    uint8_t r = roundTrip(d);
    auto bitmaps = items<TBitmapItem>(DrawingBitmaps[r]);
    ASSERT_EQ(bitmaps.size(), 2u);
    const TBitmapItem& rb = *bitmaps[0];
    EXPECT_EQ(rb.Step, 1);
    EXPECT_EQ(rb.Shape, 2);
    EXPECT_EQ(rb.Picked, 0);
    EXPECT_EQ(rb.EditMark, 0);
    EXPECT_EQ(rb.Group, 4);
    EXPECT_EQ(rb.Layer, 11);
    EXPECT_EQ(rb.TileMode, 1);
    EXPECT_EQ(rb.PictureId, 0x123456);
    EXPECT_EQ(rb.TileSize, 2500);
    EXPECT_EQ(rb.X1, 1.5f);
    EXPECT_EQ(rb.Y1, 2.5f);
    EXPECT_EQ(rb.X2, 30.25f);
    EXPECT_EQ(rb.Y2, 40.75f);
    ASSERT_EQ(rb.Bitmap.Width(), 5);
    ASSERT_EQ(rb.Bitmap.Height(), 3);
    // The mask drops the top byte of a QRgb, its alpha, and compares the 24 colour bits.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(rb.Bitmap.image.pixel(x, y) & 0xFFFFFF, img.pixel(x, y) & 0xFFFFFF);
    EXPECT_TRUE(bitmaps[1]->Bitmap.Empty());
    EXPECT_EQ(bitmaps[1]->PictureId, 9);

    auto metafiles = items<TMetafileItem>(DrawingMetafiles[r]);
    ASSERT_EQ(metafiles.size(), 1u);
    EXPECT_EQ(metafiles[0]->Shape, 0);
    EXPECT_EQ(metafiles[0]->Group, 15);
    EXPECT_EQ(metafiles[0]->Layer, 3);
    EXPECT_EQ(metafiles[0]->TileMode, 2);
    EXPECT_EQ(metafiles[0]->PictureId, 0x7A);
    EXPECT_EQ(metafiles[0]->TileSize, 100);
    EXPECT_EQ(metafiles[0]->X1, -4);
    EXPECT_EQ(metafiles[0]->Y2, 8);
    // The picture's bytes come back unchanged, so a second save loses nothing.
    EXPECT_EQ(metafiles[0]->Metafile.FileBytes, m.Metafile.FileBytes);
    EXPECT_EQ(DrawingPictureCounter[r], 0x123456);
}

TEST_F(QlsRoundTrip, TextFontsMapByNameToTheReadingMachine) {
    uint8_t d = newDrawing();
    TDrawEntity t = sampleEntity(4, 1);
    t.Width = 1;   // "ＭＳ 明朝" in the writing machine's table
    add(d, t);
    t.Width = 7;   // outside the table
    add(d, t);
    std::string data = WriteQlsDrawing(d, {}, programValues());
    uint8_t r = newDrawing();
    QlsReadOptions o;
    // The file's font names are looked up in this list. Index 7 has no name among the three in the
    // file, so that text gets SelectedFont, 0.
    o.InstalledFonts = {"IPAGothic", "ＭＳ 明朝"};
    o.SelectedFont = 0;
    ASSERT_TRUE(ReadQlsDrawing(data, r, o).Ok);
    auto read = entities(r);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->Width, 1);
    EXPECT_EQ(read[1]->Width, 0);
    o.InstalledFonts = {"IPAGothic"};   // not installed here: the selected font
    uint8_t r2 = newDrawing();
    ASSERT_TRUE(ReadQlsDrawing(data, r2, o).Ok);
    EXPECT_EQ(entities(r2)[0]->Width, 0);
}

// The whole file of a small drawing, byte for byte, from the layout tables.
TEST_F(QlsRoundTrip, HeaderAndRecordBytesFollowTheLayout) {
    uint8_t d = newDrawing();
    DrawingPaperWidth[d] = 420.5f;   // stored 420 (ties to even)
    DrawingPaperHeight[d] = 296.5f;  // stored 296
    DrawingScale[d] = 50;
    // 15 * 16 + 15 + 1 = 256 does not fit into the byte.
    DrawingCurrentGroup[d] = 15;     // code wraps to 0
    DrawingCurrentLayer[d] = 15;
    GroupVisible[d][1] = 0;
    GroupReadOnly[d][2] = 1;
    LayerVisible[d][3][4] = 0;
    LayerReadOnly[d][15][15] = 1;
    for (int g = 0; g < 16; ++g) {
        DrawingGroupNames[d][g] = g == 0 ? "あ" : "";
        for (int l = 0; l < 16; ++l) {
            DrawingLayerNames[d][g][l] = g == 0 && l == 1 ? "L1" : "";
            DrawingLayerLineTypes[d][g][l] = uint8_t(l);
            // The colour equals the flat index g * 16 + l and the line type its remainder by 16,
            // so the expected bytes can simply run over i from 0 to 255.
            DrawingLayerColours[d][g][l] = TColor(g * 16 + l);
        }
    }
    TDrawEntity line = sampleEntity(1, 0);
    line.X1 = 1.5f;
    line.X2 = 2.5f;
    line.Y1 = 3.5f;
    line.Y2 = 4.5f;
    line.Group = 2;
    line.Layer = 3;
    line.BrushStyle = 2;
    line.Colour = 0xFF;
    line.LineType = 1;
    line.Width = 1;
    line.DrawMode = 1;
    line.FillColour = 0;
    line.PolyIndex = 0;
    line.ShapeNo = 7;
    line.Pattern = 0;
    add(d, line);
    TDrawEntity text = sampleEntity(4, 0);
    text.Text = "あa";
    text.X1 = text.X2 = text.Y1 = text.Y2 = text.Z1 = text.Z2 = 0;
    text.Group = text.Layer = 0;
    text.BrushStyle = 0x1000;   // italic
    text.Colour = 0;
    text.LineType = 35;
    text.Width = 1;
    text.DrawMode = 0;
    text.FillColour = 0;
    text.PolyIndex = 0;
    text.ShapeNo = 8;
    text.Pattern = 90;
    add(d, text);
    QlsWriteOptions o;
    o.GroupScales[5] = 0.5f;
    QlsProgramValues v = programValues();
    v.Fonts = {"F"};

    Bin e;
    // Three record counts with the entities first, then height before width, the scale, and the
    // byte for current group and layer.
    e.str("Qelvra ver2.70_2").i32(2).i32(0).i32(0).i32(296).i32(420).i32(50).u8(0);
    for (int g = 0; g < 16; ++g) e.u8(g != 1).u8(g == 2);
    // A visible and a read-only byte per layer; layer [3][4] lies at 3 * 16 + 4 = 52.
    for (int i = 0; i < 256; ++i) e.u8(i != 3 * 16 + 4).u8(i == 255);
    // Scales are stored as integers in ten-thousandths, so 0.5 becomes 5000.
    for (int g = 0; g < 16; ++g) e.i32(g == 5 ? 5000 : 10000);
    for (int i = 1; i <= 17; ++i) e.u8(i).i32(0x010203 * i);
    e.u8(3);
    // After the 18 bytes of version text come 24 for counts, paper and scale, 1 for the current
    // layer, 32 + 512 for the flags, 64 for the scales, 17 * 5 for the print entries and 1 for the
    // print font colour: 719.
    ASSERT_EQ(e.b.size(), 18u + 719u);
    for (int g = 0; g < 16; ++g) e.str(g == 0 ? "\x82\xa0" : "");
    for (int i = 0; i < 256; ++i) e.str(i == 1 ? "L1" : "").u8(i % 16).i32(i);
    for (int i = 0; i < 16; ++i) e.i32(0x0A0B0C + i);
    e.u8(1).str("F");
    size_t entityStart = e.b.size();
    // The order is x1, x2, y1, y2. The word after them packs the kind in the low byte, the group
    // from bit 8, the layer from bit 12 and the brush style from bit 16: 1 + 512 + 12288 + 131072
    // = 143873.
    e.f32(1.5f).f32(2.5f).f32(3.5f).f32(4.5f).i32(1 + 256 * 2 + 4096 * 3 + 65536 * 2);
    // Colour, line type, width with the draw mode from bit 12, fill colour, poly index, shape
    // number, pattern. Without heights and fill number this makes 16 + 4 + 7 * 4 = 48 bytes.
    e.i32(0xFF).i32(1).i32(1 + 4096).i32(0).i32(0).i32(7).i32(0);
    ASSERT_EQ(e.b.size() - entityStart, 48u);
    // A text keeps its two heights even in the compact form, where a line has none.
    e.f32(0).f32(0).f32(0).f32(0).i32(4 + 65536 * 0x1000).f32(0).f32(0);
    // The literal is split because the a would otherwise be taken as a further digit of the hex
    // escape.
    e.i32(0).i32(35).i32(1).i32(0).i32(0).i32(8).i32(90).str("\x82\xa0" "a");

    std::string got = WriteQlsDrawing(d, o, v);
    ASSERT_EQ(got.size(), e.b.size());
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i] != e.b[i]) FAIL() << "first difference at byte " << i;
}

// A colour that happens to be a pick mark is the entity's own colour: opening
// and saving writes it back unchanged.
TEST_F(QlsRoundTrip, PickMarkColoursReadComeBackUnchanged) {
    const TColor colours[] = {0x8000FF, 0xFF0080, 0x0000FF};
    uint8_t d = newDrawing();
    int n = 0;
    for (TColor c : colours)
        for (uint8_t kind : {1, 4, 31}) {
            TDrawEntity e = sampleEntity(kind, ++n);
            e.Colour = e.SavedColour = c;   // the writer takes a pick mark's own colour
            add(d, e);
        }
    std::string written;
    const uint8_t r = roundTrip(d, {}, &written);
    std::vector<TColor> read;
    for (const TDrawEntity* e : entities(r)) read.push_back(e->Colour);
    std::vector<TColor> expected;
    for (TColor c : colours) expected.insert(expected.end(), 3, c);
    EXPECT_EQ(read, expected);
    // Saving the read slot again must give the same bytes, which covers the whole file and not
    // just the colours.
    EXPECT_EQ(WriteQlsDrawing(r, {}, programValues()), written);
}

TEST_F(QlsRoundTrip, FullFormStoresZAndFillNumbers) {
    uint8_t d = newDrawing();
    TDrawEntity line = sampleEntity(1, 0);
    line.Z1 = 2.0f;
    line.FillNo = 77;
    add(d, line);
    std::string data = WriteQlsDrawing(d, {}, programValues());
    EXPECT_EQ(data.substr(0, 16), std::string("\x0fQelvra ver2.70", 15) + '\0');
    // Header, tables, one 60-byte record.
    Bin tables;
    for (int g = 0; g < 16; ++g) tables.str(Utf8ToSjis(DrawingGroupNames[d][g]));
    for (int g = 0; g < 16; ++g)
        for (int l = 0; l < 16; ++l) tables.str(Utf8ToSjis(DrawingLayerNames[d][g][l])).u8(0).i32(0);
    tables.fill(64, 0).u8(3).str(Utf8ToSjis("ＭＳ ゴシック")).str(Utf8ToSjis("ＭＳ 明朝")).str("IPAGothic");
    // The 60 bytes are the 48 of a compact line plus two heights and a fill number of 4 bytes
    // each.
    EXPECT_EQ(data.size(), 16 + 719 + tables.b.size() + 60);
}

TEST_F(QlsRoundTrip, AnUndoneLineWithHeightLeavesTheCompactForm) {
    uint8_t d = newDrawing();
    DrawingStep[d] = 2;
    TDrawEntity line = sampleEntity(1, 0);
    line.Z1 = 5;
    // Step 3 lies beyond the drawing's step 2, so this line is undone: it is not written, and its
    // height does not count when the form is chosen.
    line.Step = 3;
    add(d, line);
    add(d, sampleEntity(1, 1)).Step = 2;
    // Step 0 is not live either, so of the three records just the one at step 2 is written, with
    // shape number 100 + 1.
    add(d, sampleEntity(2, 2)).Step = 0;
    std::string data = WriteQlsDrawing(d, {}, programValues());
    EXPECT_EQ(data.substr(1, 16), "Qelvra ver2.70_2");
    uint8_t r = newDrawing();
    ASSERT_TRUE(ReadQlsDrawing(data, r, fontOptions()).Ok);
    ASSERT_EQ(entities(r).size(), 1u);
    EXPECT_EQ(entities(r)[0]->ShapeNo, 101);
}

}  // namespace
