// The format table: a slot written and read back through the own format's
// row, and the rows of the formats not built yet, which name themselves and
// leave slot and files alone. No row shows a dialog of its own: a modal call
// without a scripted answer fails the test.
#include <filesystem>
#include <fstream>
#include "exchange/formats.h"
#include "store/qls_support_test.h"

namespace {

// Calls the functions in the format table's rows directly, through FormatRow, with one FileContext
// shared by the reading and writing sides of a test. One test sends a drawing through a file into
// a second slot, one offers unreadable files to a slot that already holds a line, and one walks
// the rows of the other formats. The base SetUp runs first and the context is filled after it, so
// a test may change the reader's options between a write and a read. TearDown looks at the record
// of shown dialogs before the base fixture goes.
class FormatTable : public QlsFileTest {
protected:
    void SetUp() override {
        QlsFileTest::SetUp();
        context.Read = fontOptions();
        context.Values = programValues();
    }
    void TearDown() override {
        EXPECT_TRUE(ShownDialogs().empty());
        QlsFileTest::TearDown();
    }
    FileContext context;
};

TEST_F(FormatTable, TheOwnFormatsRowWritesASlotAndReadsItBackIntoAnother) {
    const uint8_t d = newDrawing();
    const TDrawEntity line = add(d, sampleEntity(1, 1));
    TDrawEntity text = sampleEntity(4, 2);
    text.Width = 1;   // the second font of the context's list
    add(d, text);
    add(d, sampleEntity(6, 3));
    TBitmapItem picture;
    picture.Step = 1;
    picture.X2 = picture.Y2 = 50;
    // Width 3 is what the last check of this test looks for in the reading slot; the height is 2,
    // so swapped sides would show.
    picture.Bitmap = TBitmap(QImage(3, 2, QImage::Format_RGB32));
    DrawingBitmaps[d]->Add(TBitmapItem::Init(nullptr, picture));
    // Set to 1 so that a writer clearing the flag is noticed below; with 0 the check would pass
    // either way.
    DrawingModified[d] = 1;

    const FileFormatRow& row = FormatRow(FileFormat::Qls);
    const FileResult written = row.Write(d, path("plan.QLS"), context);
    ASSERT_TRUE(written.Ok) << written.Message;
    EXPECT_EQ(DrawingModified[d], 1);   // writing leaves the drawing as it is

    // The reading program lists its fonts in another order and marks points its own way.
    context.Read.InstalledFonts = {"IPAGothic", "ＭＳ 明朝"};
    context.Read.PointKind = 2;
    const uint8_t r = newDrawing();
    // Emptied before the read, so that the names compared below can only have come from the file
    // and not from what a new slot starts with.
    DrawingLayerNames[r] = {};
    const FileResult read = row.Read(path("plan.QLS"), r, context);
    ASSERT_TRUE(read.Ok) << read.Message << read.Read.Problem;
    EXPECT_TRUE(read.Message.empty() && read.Warning.empty());
    EXPECT_EQ(read.Read.Values.PrtThick, context.Values.PrtThick);
    EXPECT_EQ(read.Read.Values.UserColours, context.Values.UserColours);
    EXPECT_EQ(read.Read.Values.Fonts, context.Values.Fonts);
    EXPECT_EQ(DrawingLayerNames[r], DrawingLayerNames[d]);
    const auto got = entities(r);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0]->X2, line.X2);
    EXPECT_EQ(got[1]->Text, text.Text);
    EXPECT_EQ(got[1]->Width, 1);          // "ＭＳ 明朝" found at its place in the reader's list
    // The point comes back with the reader's PointKind, set to 2 above, as its LineType.
    EXPECT_EQ(got[2]->LineType, 2);
    ASSERT_EQ(items<TBitmapItem>(DrawingBitmaps[r]).size(), 1u);
    EXPECT_EQ(BitmapsOf(DrawingBitmaps[r]).back().Bitmap.Width(), 3);
}

// One slot goes through all the cases without being reset, so a refusal that touched it would also
// fail the cases after it.
TEST_F(FormatTable, TheOwnFormatsRowRefusesWithTheProgramsMessagesAndKeepsTheSlot) {
    const uint8_t d = newDrawing();
    add(d, sampleEntity(1, 1));
    // The bytes of a complete file. The damaged case drops the last 3, so the file begins
    // correctly and only its end is missing.
    const std::string good = WriteQlsDrawing(d, {}, programValues());
    struct Case {
        const char* why;
        const char* file;
        std::string bytes;         // no file is made when empty
        std::string message;       // for a message box; a missing file's names it
        std::string warning;       // for the status bar
    };
    const Case cases[] = {
        {"missing", "gone.QLS", "", "ファイルを開けません。\n", ""},
        {"damaged", "cut.QLS", good.substr(0, good.size() - 3), "このファイルは設定ファイルではありません。", ""},
        {"old version", "old.QLS", Bin().str("Qelvra ver.1.13B").i32(0).b, "このバージョンのファイルは読み込めません。", ""},
        {"figure file", "fig.QLS", Bin().str("Qelvraz ver.1.02").b, "", "図形ファイルです。図形選択で読み込んでください。"},
        {"foreign file", "exe.QLS", "MZ\x90", "", "Qelvraファイルではありません。"},
    };
    TDList* const entitiesBefore = DrawingEntities[d];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (!c.bytes.empty()) std::ofstream(path(c.file), std::ios::binary) << c.bytes;
        const FileResult r = FormatRow(FileFormat::Qls).Read(path(c.file), d, context);
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Message, c.bytes.empty() ? c.message + path(c.file) : c.message);
        EXPECT_EQ(r.Warning, c.warning);
        // The list's address is compared as well as its length: a reader that built a new list and
        // swapped it in would pass the length check alone.
        EXPECT_EQ(DrawingEntities[d], entitiesBefore);
        EXPECT_EQ(entities(d).size(), 1u);
    }
}

TEST_F(FormatTable, FormatsNotBuiltSayWhichAndChangeNothing) {
    struct Case {
        FileFormat format;
        const char* name;
        bool reads, writes;
        bool readerBuilt = false, writerBuilt = false;
    };
    const Case cases[] = {
        {FileFormat::Dxf, "DXF", true, true, true, true},  {FileFormat::Jwc, "JWC", true, true, true, true},
        {FileFormat::Jww, "JWW", true, true, true, true},  {FileFormat::Mpp, "MPP", true, false, true},
        {FileFormat::Sfc, "SFC", true, true, true, true},  {FileFormat::Dwg, "DWG", true, true, true, true},
        {FileFormat::Emf, "EMF", false, true, false, true}, {FileFormat::Wmf, "WMF", false, true, false, true},
    };
    const uint8_t d = newDrawing();
    add(d, sampleEntity(1, 1));
    TDList* const entitiesBefore = DrawingEntities[d];
    const uint8_t countBefore = DrawingCount;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileFormatRow& row = FormatRow(c.format);
        EXPECT_EQ(row.Name, c.name);
        EXPECT_EQ(FormatOfExtension(path(std::string("plan.") + c.name)), c.format);
        EXPECT_EQ(HasReader(c.format), c.reads);
        // A direction that a format lacks is a null pointer in its row, so a caller has to test it
        // before calling. MPP has a reader and no writer, EMF and WMF the reverse.
        ASSERT_EQ(row.Read != nullptr, c.reads);
        ASSERT_EQ(row.Write != nullptr, c.writes);
        EXPECT_EQ(row.Merge != nullptr, c.format == FileFormat::Dxf || c.format == FileFormat::Jwc);
        const std::string notYet = std::string(c.name) + "形式はまだ使えません。\n";
        if (c.reads && !c.readerBuilt) {
            const std::string in = path(std::string("in.") + c.name);
            std::ofstream(in) << "0\nEOF\n";
            const FileResult r = row.Read(in, d, context);
            EXPECT_FALSE(r.Ok);
            EXPECT_EQ(r.Message, notYet + in);
        }
        if (c.writes && !c.writerBuilt) {
            const std::string out = path(std::string("out.") + c.name);
            const FileResult r = row.Write(d, out, context);
            EXPECT_FALSE(r.Ok);
            EXPECT_EQ(r.Message, notYet + out);
            EXPECT_FALSE(std::filesystem::exists(out));
        }
        EXPECT_EQ(DrawingEntities[d], entitiesBefore);
        EXPECT_EQ(entities(d).size(), 1u);
        // An unchanged count shows that no row took a drawing slot for itself.
        EXPECT_EQ(DrawingCount, countBefore);
    }
    EXPECT_EQ(FormatNotAvailableMessage("PDF"), "PDF形式はまだ使えません。");
}

}  // namespace
