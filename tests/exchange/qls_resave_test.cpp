// Every drawing a reader takes can be saved in the own format and opened
// again: the save never writes what its own reader refuses.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include "exchange/formats.h"
#include "store/qls_support_test.h"
#include "support/jww_writer.h"

namespace fs = std::filesystem;

namespace {

class QlsResaveTest : public QlsFileTest {
protected:
    void SetUp() override {
        QlsFileTest::SetUp();
        context.DefaultFont = 0;
        context.Read.InstalledFonts = {"ＭＳ ゴシック", "ＭＳ 明朝"};
        context.Values.Fonts = context.Read.InstalledFonts;
    }
    // As a save does: the working scale and group scales are the slot's.
    FileResult save(uint8_t d, const std::string& file) {
        FileContext c = context;
        c.Scale = DrawingScale[d];
        c.Write.GroupScales = DrawingGroupScales[d];
        return FormatRow(FileFormat::Qls).Write(d, file, c);
    }
    FileContext context;
};

// A drawing of 1/1 whose second group is a site plan at 1/20000, as a JWW file holds it.
std::string jwwWithASitePlan() {
    JwwWriter::Header h;
    h.groups[0].scale = 1;
    h.groups[1].scale = 20000;
    JwwWriter w(h);
    w.count(1);
    JwwWriter::Attr a;
    a.group = 1;
    w.line(a, 0, 0, 1000, 0);
    return w.bytes();
}

TEST_F(QlsResaveTest, EveryDrawingAReaderTakesReadsBackFromTheOwnFormat) {
    const fs::path data = QELVRA_TEST_DATA, corpus = QELVRA_FUZZ_CORPUS;
    struct Source {
        FileFormat format;
        std::vector<fs::path> folders;
        std::set<std::string> extensions;   // of the fixtures; corpus files have none
    };
    const Source sources[] = {
        {FileFormat::Qls, {corpus / "qls_reader"}, {}},
        {FileFormat::Dxf, {data / "dxf", data / "dxf_write", corpus / "dxf_reader"}, {".dxf"}},
        {FileFormat::Jww, {data / "jww", corpus / "jww_reader"}, {".jww"}},
        {FileFormat::Jwc, {data / "jwc", corpus / "jwc_reader"}, {".jwc"}},
        {FileFormat::Sfc, {data / "sxf", corpus / "sxf_reader"}, {".sfc"}},
        {FileFormat::Mpp, {data / "mpp", corpus / "mpp_reader"}, {".mpp"}},
    };
    std::ofstream(path("site.jww"), std::ios::binary) << jwwWithASitePlan();
    std::map<FileFormat, int> taken;
    auto resave = [&](FileFormat format, const fs::path& file) {
        const uint8_t d = newDrawing();
        if (FormatRow(format).Read(file.string(), d, context).Ok) {
            ++taken[format];
            const FileResult saved = save(d, path("resaved.qls"));
            ASSERT_TRUE(saved.Ok) << file << ": " << saved.Message;
            const uint8_t again = newDrawing();
            const FileResult read = FormatRow(FileFormat::Qls).Read(path("resaved.qls"), again, context);
            EXPECT_TRUE(read.Ok) << file << ": " << read.Read.Problem;
            ReleaseDrawingSlot(again);
        }
        ReleaseDrawingSlot(d);
    };
    resave(FileFormat::Jww, path("site.jww"));
    EXPECT_EQ(taken[FileFormat::Jww], 1);
    for (const Source& s : sources)
        for (const fs::path& folder : s.folders)
            for (const auto& entry : fs::directory_iterator(folder)) {
                const fs::path& file = entry.path();
                const bool fixture = !folder.string().starts_with(corpus.string());
                if (!fixture || s.extensions.count(file.extension().string())) resave(s.format, file);
            }
    for (const Source& s : sources) EXPECT_GT(taken[s.format], 0) << FormatRow(s.format).Name;
}

// The header keeps the scale and the paper in whole numbers and a group scale
// in ten-thousandths: what it cannot hold is kept as the nearest it can that
// its reader takes, and the user is told which scale changed.
TEST_F(QlsResaveTest, AScaleTheFileCannotHoldIsKeptAsTheNearestWithAWord) {
    struct Case {
        const char* name;
        float scale, keptScale, groupScale, keptGroupScale, paper, keptPaper;
        const char* notice;
    };
    const Case cases[] = {
        {"1/20000 in 1/1", 1, 1, 1.0f / 20000, 1.0f / 10000, 420, 420,
         "ページ2の縮尺 1/20000 はQLSファイルに書けないため、1/10000 で保存しました。"},
        {"1/10000 in 1/1 fits", 1, 1, 1.0f / 10000, 1.0f / 10000, 420, 420, ""},
        {"1/300 in 1/100 is rounded as ever", 100, 100, 1.0f / 3, 0.3333f, 420.5f, 420, ""},
        {"enlarged beyond the field", 100, 100, 1e6f, 214748.3647f, 420, 420,
         "ページ2の縮尺 10000 はQLSファイルに書けないため、2147 で保存しました。"},
        {"a detail at 10:1", 0.1f, 1, 1, 1, 420, 420, "縮尺 10 はQLSファイルに書けないため、1/1 で保存しました。"},
        {"a paper under half a millimetre", 100, 100, 1, 1, 0.3f, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint8_t d = newDrawing();
        DrawingScale[d] = c.scale;
        DrawingGroupScales[d][1] = c.groupScale;
        DrawingPaperWidth[d] = DrawingPaperHeight[d] = c.paper;
        addPlain(d, ekLine, 0, 0, 1000, 0).Group = 1;
        const FileResult saved = save(d, path("site.qls"));
        ASSERT_TRUE(saved.Ok) << saved.Message;
        EXPECT_EQ(saved.Notice, c.notice);
        const uint8_t again = newDrawing();
        const FileResult read = FormatRow(FileFormat::Qls).Read(path("site.qls"), again, context);
        ASSERT_TRUE(read.Ok) << read.Read.Problem;
        EXPECT_EQ(DrawingScale[again], c.keptScale);
        EXPECT_EQ(DrawingPaperWidth[again], c.keptPaper);
        EXPECT_EQ(DrawingPaperHeight[again], c.keptPaper);
        EXPECT_FLOAT_EQ(DrawingGroupScales[again][1], c.keptGroupScale);
        EXPECT_EQ(DrawingGroupScales[again][0], 1.0f);
        ReleaseDrawingSlot(again);
        ReleaseDrawingSlot(d);
    }
}

}  // namespace
