// The PDF file's frame: the twelve objects at their byte offsets, the
// cross-reference table, the page size, the deflated content, the same bytes
// on every export, and a failed write that leaves the old file alone.
#include <filesystem>
#include <fstream>
#include <utility>
#include "exchange/pdf_support_test.h"

namespace {

using PdfFile = PdfTest;

// Object offsets 1..12 and the xref offset as the table and "startxref" give them.
struct Layout {
    // Object n sits at index n - 1. The list stays empty when no table is found, so a comparison
    // with expected offsets then fails too.
    std::vector<size_t> objects;
    size_t xref = 0;
};

// Starts at the table itself, checks that each entry points at its object, and last that
// "startxref" names the place where the table was found. The failures are EXPECTs, so one run
// reports every wrong entry.
Layout layoutOf(const std::string& file) {
    Layout l;
    // The search runs from the end and includes the count line, which "startxref" is not followed
    // by. 13 is the twelve objects plus the free entry 0.
    const size_t xref = file.rfind("xref\r\n0 13\r\n");
    EXPECT_NE(xref, std::string::npos);
    if (xref == std::string::npos) return l;
    // "xref", "0 13" and their two line ends take 4 + 2 + 4 + 2 = 12 bytes.
    size_t entry = xref + 12;
    EXPECT_EQ(file.substr(entry, 20), "0000000000 65535 f\r\n");
    for (int i = 1; i <= 12; ++i) {
        entry += 20;
        const std::string e = file.substr(entry, 20);
        EXPECT_EQ(e.substr(10), " 00000 n\r\n") << "entry " << i << " is 20 bytes";
        const size_t offset = std::stoul(e.substr(0, 10));
        // " 0 obj" with CR LF is 8 bytes, so object 7 compares 9 bytes and object 12 compares 10.
        EXPECT_EQ(file.compare(offset, std::to_string(i).size() + 8, std::to_string(i) + " 0 obj\r\n"), 0)
            << "object " << i << " begins at its offset";
        l.objects.push_back(offset);
    }
    const size_t start = file.find("startxref\r\n", entry);
    EXPECT_NE(start, std::string::npos);
    // Skips the 11 bytes of "startxref" and its line end; the number stops at the next CR.
    l.xref = std::stoul(file.substr(start + 11));
    EXPECT_EQ(l.xref, xref);
    EXPECT_EQ(file.substr(file.size() - 7), "%%EOF\r\n");
    return l;
}

TEST_F(PdfFile, AnEmptyDrawingGivesTheKnownFileOnA4AndA3) {
    struct Case {
        float width, height;
        size_t size, startxref;
        std::vector<size_t> objects;
        const char* media;
    };
    // "1190.49" is one character longer than "595.25", so on A3 objects 5 to 12, the table and the
    // file size all move by one byte, while objects 1 to 4 stay.
    const Case cases[] = {
        {210, 297, 2085, 1749, {10, 82, 134, 199, 392, 488, 634, 770, 998, 1195, 1334, 1565},
         "/MediaBox [ 0 0 595.25 841.85 ]\r\n"},
        {420, 297, 2086, 1750, {10, 82, 134, 199, 393, 489, 635, 771, 999, 1196, 1335, 1566},
         "/MediaBox [ 0 0 1190.49 841.85 ]\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        context.PaperWidth = c.width;
        context.PaperHeight = c.height;
        const std::string file = written("plan.pdf");
        EXPECT_EQ(file.size(), c.size);
        EXPECT_EQ(file.substr(0, 19), "%PDF-1.3\r\n1 0 obj\r\n");
        const Layout l = layoutOf(file);
        EXPECT_EQ(l.objects, c.objects);
        EXPECT_EQ(l.xref, c.startxref);
        EXPECT_NE(file.find(c.media), std::string::npos);
        // Five bytes deflated with the fixed codes: 2 of zlib header, 50 bits rounded up to 7
        // bytes, and 4 of checksum make 13.
        EXPECT_NE(file.find("/Length 13\r\n"), std::string::npos);
        EXPECT_EQ(inflated(streamOf(file)), "1 J\r\n");
    }
}

TEST_F(PdfFile, PageLengthsAndNumbersAreHundredthsWithoutExponent) {
    // The expected lengths follow from 2.8345 points a millimetre, not 72 / 25.4: 1000 mm gives
    // 2834.5, where the exact ratio would give 2834.65.
    const std::pair<float, const char*> pages[] = {
        {210, "595.25"}, {297, "841.85"}, {420, "1190.49"}, {1000, "2834.5"}, {0, "0"}};
    for (const auto& [mm, page] : pages) EXPECT_EQ(PdfPageLength(mm), page) << mm;
    // Trailing zeros go, a value that rounds to zero loses its minus sign, huge and infinite
    // values stop at fifteen nines, and NaN becomes 0.
    const std::pair<double, const char*> numbers[] = {
        {12.5, "12.5"}, {100, "100"}, {-3.07, "-3.07"}, {-0.001, "0"}, {0.368485, "0.37"},
        {1e20, "999999999999999"}, {-HUGE_VAL, "-999999999999999"}, {NAN, "0"}};
    for (const auto& [v, text] : numbers) EXPECT_EQ(PdfNumber(v), text) << v;
}

TEST_F(PdfFile, TheStreamInflatesToThePageAndEveryExportGivesTheSameBytes) {
    entity(ekLine, 1000, 1000, 5000, 3000);
    entity(ekCircle, 6000, 6000, 8000, 8000);
    text("平面図 1/100", 1000, 20000);
    const std::string first = written("a.pdf");
    EXPECT_EQ(inflated(streamOf(first)), PdfPageContent(d, context));
    // The two names differ, so neither the file name nor the moment of writing may reach the
    // bytes.
    EXPECT_EQ(written("b.pdf"), first);
    // Called for its checks alone: the offsets must also hold with a longer content stream.
    layoutOf(first);
}

// A file that cannot be put in place leaves what stood there and says so;
// the SVGZ and VML writers too.
TEST_F(PdfFile, AFailedWriteLeavesTheTargetAndSaysSo) {
    entity(ekLine, 1000, 1000, 5000, 3000);
    for (const FileFormat format : {FileFormat::Svgz, FileFormat::Vml}) {
        const std::string taken = path("taken");
        std::filesystem::create_directory(taken);
        std::ofstream(taken + "/keep") << "kept";
        EXPECT_EQ(FormatRow(format).Write(d, taken, context).Message, "保存できません。\n同じ名前のフォルダがあります。");
        EXPECT_TRUE(std::filesystem::exists(taken + "/keep"));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "a temporary file was left";
        // The last loop of this test accepts only "occupied.pdf" and "file" in the folder, so this
        // one has to go.
        std::filesystem::remove_all(taken);
    }
    const std::string occupied = path("occupied.pdf");
    std::filesystem::create_directory(occupied);
    std::ofstream(occupied + "/keep") << "kept";
    // A plain file used as a parent folder makes the second target's path impossible.
    std::ofstream(path("file")) << "x";
    for (const auto& [target, message] : {std::pair{occupied, "保存できません。\n同じ名前のフォルダがあります。"},
                                          std::pair{path("file") + "/plan.pdf", "保存できません。\nフォルダが見つかりません。"}}) {
        SCOPED_TRACE(target);
        const FileResult r = FormatRow(FileFormat::Pdf).Write(d, target, context);
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Message, message);
    }
    std::string kept;
    EXPECT_TRUE(ReadFileBytes(occupied + "/keep", kept));
    EXPECT_EQ(kept, "kept");
    // No temporary file stays behind.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_TRUE(e.path().filename() == "occupied.pdf" || e.path().filename() == "file") << e.path();
}

}  // namespace
