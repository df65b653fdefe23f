// Own drawing format: files of every accepted older version, made here from
// their layouts, read and checked field by field.
#include "qls_support_test.h"

namespace {

// Says what a version's layout contains. ver is major * 100 + minor, so 2.26 is 226 and each rule
// is a plain comparison.
struct Layout {
    int ver;
    bool compact;
    bool oldRecord() const { return ver < 226; }
    // Up to 2.28 coordinates are integers in hundredths, from 2.29 on 32-bit floats.
    bool intCoords() const { return ver <= 228; }
    bool fillNo() const { return ver >= 116 && !compact; }
};

Layout layoutOf(const std::string& version) {
    bool compact = version.size() > 2 && version.substr(version.size() - 2) == "_2";
    // Relies on fixed positions: in "Qelvra ver2.70_2" the major digit is character 10 and the two
    // minor digits start at 12, which gives 270.
    int major = version[10] - '0', minor = std::stoi(version.substr(12, 2));
    return {major * 100 + minor, compact};
}

// Header of a small drawing in the layout of the version: paper 297 x 210,
// scale 50, group 0 at scale 2, names G<g> and L<i>, two fonts.
void writeHeader(Bin& f, const std::string& version, int entities, int bitmaps) {
    Layout v = layoutOf(version);
    f.str(version).i32(entities).i32(bitmaps).i32(0).i32(210).i32(297).i32(50);
    // The byte is group * 16 + layer + 1, so 2 * 16 + 2 + 1 = 0x23.
    if (v.ver >= 240) f.u8(0x23);   // group 2, layer 2
    if (v.ver >= 227) {
        for (int g = 0; g < 16; ++g) f.u8(g != 1).u8(0);
        for (int i = 0; i < 256; ++i) f.u8(1).u8(i == 1 ? 7 : 0);   // any non-zero byte is 1
    }
    if (v.ver >= 228) {
        // From 2.28 on, scales, print entries and group names are three separate runs, and there
        // is a 17th print entry.
        for (int g = 0; g < 16; ++g) f.i32(g == 0 ? 20000 : 10000);
        for (int i = 1; i <= 17; ++i) f.u8(i).i32(0x100 * i);
        if (v.ver >= 230) f.u8(9);
        for (int g = 0; g < 16; ++g) f.str("G" + std::to_string(g));
    } else {
        // Before 2.28 the scale, print thickness, print colour and name of a group lie together,
        // which leaves 16 print entries. The values equal those of the other branch, so the same
        // checks fit both.
        for (int g = 0; g < 16; ++g) f.i32(g == 0 ? 20000 : 10000).u8(g + 1).i32(0x100 * (g + 1)).str("G" + std::to_string(g));
    }
    for (int i = 0; i < 256; ++i) f.str(i < 2 ? "L" + std::to_string(i) : "").u8(i % 7).i32(i);
    for (int i = 0; i < 16; ++i) f.i32(0x0A0000 + i);
    f.u8(2).str("F0").str("F1");
}

// The coordinates used here are multiples of 0.25, so times 100 is exact and the cast cuts nothing
// off: -3.5 becomes -350.
void coord(Bin& f, const Layout& v, float c) { v.intCoords() ? f.i32(int64_t(c * 100)) : f.f32(c); }

void coords(Bin& f, const Layout& v, float x1, float x2, float y1, float y2) {
    for (float c : {x1, x2, y1, y2}) coord(f, v, c);
}

// A line: (1.5, -3.5)-(2.25, 4) at heights 3 and -1, group 3, layer 4, shape 7.
void writeLine(Bin& f, const Layout& v) {
    coords(f, v, 1.5f, 2.25f, -3.5f, 4.0f);
    if (v.oldRecord()) {
        // Packed by bits: kind from 0, group from 4, layer from 8, line type from 12, width from
        // 20.
        f.i32((1 << 20) | (2 << 12) | (4 << 8) | (3 << 4) | 1);   // width 1, line type 2
        // The colour is an index here. Index 4 must read as 0xF7, the value that newer records
        // store directly.
        f.i32((4 << 20) | (1 << 4) | 2);                          // colour 4, draw mode 1, brush 2
        // Versions with the old record all have integer coordinates, so the heights 3 and -1 are
        // written straight as hundredths.
        if (!v.compact) f.i32(300).i32(-100);
        f.i32((255 << 20) | 7);
        // D and E are present because the first two words of the record are positive; a negative
        // word means that its value is left out.
        f.i32((3 << 20) | 6);   // D: fill colour 3, pattern 6
        f.i32(0);               // E
        // Last in the old record, but ahead of the pattern in the newer one.
        if (v.fillNo()) f.i32(5);
        return;
    }
    f.i32(1 + 256 * 3 + 4096 * 4 + 65536 * 2);
    if (!v.compact) coord(f, v, 3), coord(f, v, -1);
    f.i32(0xF7).i32(2).i32(1 + 4096).i32(9).i32(0).i32(7);
    if (v.fillNo()) f.i32(5);
    f.i32(6);
}

// A text "あ" of size 35 in font 1 ("F1"), fill 20, angle 45, shape 8.
void writeText(Bin& f, const Layout& v) {
    coords(f, v, 10, 0, 20, 0);
    if (v.oldRecord()) {
        // In a text the width bits hold the font index and the line type bits the size.
        f.i32((1 << 20) | (35 << 12) | 4);
        // 2.25 has the colour from bit 24 and the fill from bit 12, the versions before it from
        // bits 20 and 8. The 3 at bit 4 is expected back as draw mode in 2.25 alone.
        if (v.ver == 225)
            f.i32((1 << 24) | (20 << 12) | (3 << 4));
        else
            f.i32((1 << 20) | (20 << 8) | (3 << 4));
        // Both heights, written for a text in the compact form too.
        f.i32(0).i32(0);
        f.i32((255 << 20) | 8);
        f.i32(45);   // D
        f.i32(17);   // E: the vertical-writing and fill code of 2.25 texts
        if (v.fillNo()) f.i32(0);
    } else {
        f.i32(4 + 65536 * 0x1000);
        coord(f, v, 0), coord(f, v, 0);
        f.i32(0).i32(35).i32(1).i32(20).i32(0).i32(8);
        if (v.fillNo()) f.i32(0);
        f.i32(45);
    }
    f.str("\x82\xa0");
}

// The same bytes serve every version, with float coordinates even where entities use hundredths.
// The test looks for group 2, layer 5, tile mode 1 and picture id 3.
void writeEmptyBitmap(Bin& f) {
    f.u8(0).u8(0).u8(2).u8(5).u8(2).u8(5).u8(0).u8(0).u8(5).u8(0).u8(0).u8(1).u8(1).u8(0).u8(3).u8(0);
    f.i32(3).i32(0).f32(1).f32(2).f32(3).f32(4).i32(-1);
}

// Records carry no length, so the counts in the header must match what follows, entities before
// bitmaps. One word too many or too few shifts everything behind it, so the bitmap at the end also
// checks the records ahead of it.
std::string olderFixture(const std::string& version) {
    Layout v = layoutOf(version);
    Bin f;
    writeHeader(f, version, 2, 1);
    writeLine(f, v);
    writeText(f, v);
    writeEmptyBitmap(f);
    return f.b;
}

// 13 versions in two forms make 26 names.
std::vector<std::string> allVersions() {
    std::vector<std::string> out;
    for (const char* n : {"1.14", "1.15", "1.16", "2.25", "2.26", "2.27", "2.28", "2.29", "2.30", "2.40", "2.50", "2.60", "2.70"})
        for (const char* suffix : {"", "_2"}) out.push_back(std::string("Qelvra ver") + n + suffix);
    return out;
}

class QlsVersions : public QlsSlotTest {
protected:
    static QlsReadOptions options() {
        QlsReadOptions o;
        // Reversed against the file's F0, F1, so a text with index 1 must end at 0. The selected
        // font is 1, so a failed lookup would show.
        o.InstalledFonts = {"F1", "F0"};
        o.SelectedFont = 1;
        return o;
    }
};

TEST_F(QlsVersions, EveryAcceptedVersionReadsFieldByField) {
    for (const std::string& version : allVersions()) {
        SCOPED_TRACE(version);
        Layout v = layoutOf(version);
        ResetDrawingSlotsAtStart();
        uint8_t d = newDrawing();
        // Files before 2.40 store no current group, and this 6 must then survive the reading.
        DrawingCurrentGroup[d] = 6;
        QlsReadResult r = ReadQlsDrawing(olderFixture(version), d, options());
        ASSERT_TRUE(r.Ok) << r.Problem;
        EXPECT_EQ(DrawingPaperHeight[d], 210);
        EXPECT_EQ(DrawingPaperWidth[d], 297);
        EXPECT_EQ(DrawingScale[d], 50);
        EXPECT_EQ(DrawingGroupScales[d][0], 2.0f);
        EXPECT_EQ(DrawingGroupScales[d][15], 1.0f);
        EXPECT_EQ(DrawingGroupNames[d][15], "G15");
        EXPECT_EQ(DrawingLayerNames[d][0][1], "L1");
        EXPECT_EQ(DrawingLayerLineTypes[d][15][15], 255 % 7);
        EXPECT_EQ(DrawingLayerColours[d][15][15], 255u);
        EXPECT_EQ(r.Values.UserColours[15], 0x0A000Fu);
        EXPECT_EQ(r.PrintEntriesRead, v.ver >= 228 ? 17 : 16);
        EXPECT_EQ(r.Values.PrtThick[16], 16);
        EXPECT_EQ(r.Values.PrtColor[16], 0x1000u);
        EXPECT_EQ(r.HasPrintFontColor, v.ver >= 230);
        EXPECT_EQ(r.HasCurrentLayer, v.ver >= 240);
        EXPECT_EQ(DrawingCurrentGroup[d], v.ver >= 240 ? 2 : 6);
        // Before 2.27 there are no flag tables, and groups and layers end up visible and writable.
        EXPECT_EQ(GroupVisible[d][1], v.ver >= 227 ? 0 : 1);
        EXPECT_EQ(LayerReadOnly[d][0][1], v.ver >= 227 ? 1 : 0);

        auto e = entities(d);
        ASSERT_EQ(e.size(), 2u);
        const TDrawEntity& line = *e[0];
        EXPECT_EQ(line.Kind, 1);
        EXPECT_EQ(line.Group, 3);
        EXPECT_EQ(line.Layer, 4);
        EXPECT_EQ(line.X1, 1.5f);
        EXPECT_EQ(line.X2, 2.25f);
        EXPECT_EQ(line.Y1, -3.5f);
        EXPECT_EQ(line.Y2, 4.0f);
        // A compact line has no heights in the file, so 3 and -1 cannot come back.
        EXPECT_EQ(line.Z1, v.compact ? 0.0f : 3.0f);
        EXPECT_EQ(line.Z2, v.compact ? 0.0f : -1.0f);
        EXPECT_EQ(line.Colour, 0xF7u);
        EXPECT_EQ(line.LineType, 2);
        EXPECT_EQ(line.Width, 1);
        EXPECT_EQ(line.DrawMode, 1);
        EXPECT_EQ(line.BrushStyle, 2);
        EXPECT_EQ(line.Pattern, 6);
        EXPECT_EQ(line.ShapeNo, 7);
        EXPECT_EQ(line.PolyIndex, 0);
        EXPECT_EQ(line.FillNo, v.fillNo() ? 5 : 0);
        EXPECT_EQ(line.FillColour, v.ver >= 260 ? 9 : 0);   // plain lines lose their fill before 2.60
        EXPECT_EQ(line.Step, 1);
        EXPECT_EQ(line.Text, " ");

        const TDrawEntity& text = *e[1];
        EXPECT_EQ(text.Kind, 4);
        EXPECT_EQ(text.Text, "あ");
        EXPECT_EQ(text.X1, 10);
        EXPECT_EQ(text.Y1, 20);
        EXPECT_EQ(text.Width, 0);   // "F1" is entry 0 here
        EXPECT_EQ(text.Pattern, 45);
        EXPECT_EQ(text.ShapeNo, 8);
        if (v.oldRecord()) {
            // Size in the old unit: round(50 / 2 * 35 / 10) = round(87.5) = 88, then x 10.
            EXPECT_EQ(text.LineType, 880);
            EXPECT_EQ(text.FillColour, 200);
            EXPECT_EQ(text.Colour, 0x000000u);
            EXPECT_EQ(text.DrawMode, v.ver == 225 ? 3 : 0);
            EXPECT_EQ(text.PolyIndex, v.ver == 225 ? 17 : 0);
        } else {
            // From 2.26 to 2.60 the stored size and fill of a text are multiplied by 10 on
            // reading, 35 to 350 and 20 to 200. From 2.70 they are taken as stored.
            EXPECT_EQ(text.LineType, v.ver >= 270 ? 35 : 350);
            EXPECT_EQ(text.FillColour, v.ver >= 270 ? 20 : 200);
            EXPECT_EQ(text.BrushStyle, 0x1000);
        }
        auto bitmaps = items<TBitmapItem>(DrawingBitmaps[d]);
        ASSERT_EQ(bitmaps.size(), 1u);
        EXPECT_EQ(bitmaps[0]->Group, 2);
        EXPECT_EQ(bitmaps[0]->Layer, 5);
        EXPECT_EQ(bitmaps[0]->TileMode, 1);
        EXPECT_EQ(bitmaps[0]->PictureId, 3);
        EXPECT_EQ(DrawingPictureCounter[d], 3);
        // The higher of the two shape numbers, 7 and 8.
        EXPECT_EQ(DrawingShapeCounter[d], 8);
    }
}

// Old records: colour table, filled kinds, and what a missing D or E gives.
TEST_F(QlsVersions, OldRecordColoursKindsAndMissingValues) {
    // The first two words of a record and its optional values. The sign of a decides whether d
    // follows, the sign of b whether e follows; the packed bits are in the absolute value, so
    // -circle is the same circle without D.
    struct Rec {
        int32_t a, b;
        int32_t d = 0, e = 0;   // written only when a > 0 and b > 0
    };
    auto file = [](const std::string& version, const std::vector<Rec>& recs) {
        Layout v = layoutOf(version);
        Bin f;
        writeHeader(f, version, int(recs.size()), 0);
        for (const Rec& r : recs) {
            coords(f, v, 0, 0, 0, 0);
            f.i32(r.a).i32(r.b).i32(0).i32(0).i32(255 << 20);
            if (r.a > 0) f.i32(r.d);
            if (r.b > 0) f.i32(r.e);
            // Writes nothing for 1.14 and 1.15, since fill numbers start with 1.16.
            if (v.fillNo()) f.i32(0);
        }
        return f.b;
    };
    // The low four bits are the kind; 10 there is a filled shape and reads as kind 32.
    const int32_t circle = (1 << 12) | 2, filledCircle = (1 << 12) | 10;   // line type 1
    std::vector<Rec> recs = {
        {circle, (20 << 20) | 2, (40 << 20) | 6, 0},   // user colour 5; fill index above 31: white
        {-circle, -((33 << 20) | 2)},                   // no D, no E
        {filledCircle, (1 << 20) | 1, 0, 0x123456},     // filled: fill colour from E
        {-filledCircle, -(1 << 20)},                    // filled, no E
        {(9 << 12) | 2, 2 << 20},                       // line type 9 becomes the auxiliary 13
        {(7 << 12) | 2, 2 << 20},                       // line type 7: white
    };
    for (const char* version : {"Qelvra ver1.14", "Qelvra ver1.15"}) {
        SCOPED_TRACE(version);
        // A missing pattern or filled shape's colour is taken from the record before in 1.14 and
        // is 0 in 1.15. The order of recs therefore matters: each shortened record stands behind a
        // complete one.
        bool keeps = std::string(version) == "Qelvra ver1.14";
        ResetDrawingSlotsAtStart();
        uint8_t d = newDrawing();
        QlsReadResult r = ReadQlsDrawing(file(version, recs), d, options());
        ASSERT_TRUE(r.Ok) << r.Problem;
        auto e = entities(d);
        ASSERT_EQ(e.size(), recs.size());
        EXPECT_EQ(e[0]->Kind, 2);
        // Index 20 leads to UserColours[4], 0x0A0000 + 4, because the user colours start at index
        // 16.
        EXPECT_EQ(e[0]->Colour, 0x0A0004u);
        EXPECT_EQ(e[0]->FillColour, 0xFFFFFF);
        EXPECT_EQ(e[0]->Pattern, 6);
        EXPECT_EQ(e[1]->Colour, 0xFFFFFFu);
        EXPECT_EQ(e[1]->Pattern, keeps ? 6 : 0);
        // The fill index 40 carries over in both versions, even in 1.15 where the pattern is
        // reset.
        EXPECT_EQ(e[1]->FillColour, 0xFFFFFF);   // fill index of the previous record
        EXPECT_EQ(e[2]->Kind, 32);
        EXPECT_EQ(e[2]->FillColour, 0x123456);
        EXPECT_EQ(e[2]->Colour, 0u);
        EXPECT_EQ(e[3]->FillColour, keeps ? 0x123456 : 0);
        EXPECT_EQ(e[4]->LineType, 13);
        EXPECT_EQ(e[5]->LineType, 7);
        // Line type 7 forces white although the record has colour index 2.
        EXPECT_EQ(e[5]->Colour, 0xFFFFFFu);
    }
}

TEST(QlsProbe, VersionFamilies) {
    // The version text and one integer are enough here, as the probe does not need a complete
    // drawing.
    auto file = [](const std::string& v) { return Bin().str(v).i32(0).b; };
    for (const std::string& v : allVersions()) EXPECT_EQ(ProbeQlsFile(file(v)), QlsFileKind::Drawing) << v;
    // A dot straight after "ver" marks this family, with or without a letter at the end.
    EXPECT_EQ(ProbeQlsFile(file("Qelvra ver.1.02")), QlsFileKind::OldDotted);
    EXPECT_EQ(ProbeQlsFile(file("Qelvra ver.1.14B")), QlsFileKind::OldDotted);
    EXPECT_EQ(ProbeQlsFile(file("Qelvraz ver.1.03")), QlsFileKind::Figure);
    EXPECT_EQ(ProbeQlsFile(file("Qelvraz ver.1.04")), QlsFileKind::Foreign);
    EXPECT_EQ(ProbeQlsFile(file("qelvra ver2.70")), QlsFileKind::Foreign);
    EXPECT_EQ(ProbeQlsFile(file("Qelvra ver2.80")), QlsFileKind::Foreign);
    EXPECT_EQ(ProbeQlsFile(""), QlsFileKind::Foreign);
    // The length byte 0x20 announces 31 characters but three follow, so the text is cut short. The
    // literal is split because a, b and c are hex digits.
    EXPECT_EQ(ProbeQlsFile("\x20" "abc"), QlsFileKind::Foreign);
}

}  // namespace
