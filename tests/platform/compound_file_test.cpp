// The compound-file reader and the Word-document text on top of it, on files
// from the small writer in tests/support (each also opened by python3-olefile
// when it is installed), and on damaged copies of them.
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include "platform/compound_file.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "platform/word_document.h"
#include "support/compound_writer.h"

namespace {

std::string patterned(size_t n, char seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = char(seed + i * 7);
    return s;
}

bool haveOlefile() { return std::system("/usr/bin/python3 -c 'import olefile' >/dev/null 2>&1") == 0; }

// What python3-olefile reads: "name size" per stream.
std::string olefileListing(const std::string& bytes) {
    QTemporaryDir dir;
    const std::string file = dir.filePath("f.cfb").toStdString(), out = file + ".out";
    EXPECT_TRUE(AtomicWriteFile(file, bytes));
    const std::string command = "/usr/bin/python3 -c \"import olefile,sys\no=olefile.OleFileIO(sys.argv[1])\n"
                                "for e in o.listdir(): print(repr(e[0]), o.get_size(e[0]), "
                                "len(o.openstream(e[0]).read()))\" " + file + " >" + out + " 2>&1";
    const int rc = std::system(command.c_str());
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    return (rc == 0 ? "" : "exit " + std::to_string(rc) + "\n") + text;
}

void put32(std::string& b, size_t at, uint32_t v) { compound_writer::put32(b, at, v); }
size_t sectorAt(uint32_t n) { return 512 * (size_t(n) + 1); }

TEST(CompoundFile, StreamsReadBackFromTheMiniStreamAndFromSectors) {
    const std::vector<std::pair<std::string, std::string>> streams = {
        {"Small", patterned(100, 'a')},
        {"WordDocument", patterned(5000, 'b')},
        {"\x02OlePres000", patterned(64, 'c')},
        {"Empty", ""},
        {"Exact", patterned(4096, 'd')},
    };
    const std::string file = WriteCompoundFile(streams);
    CompoundFile cf;
    ASSERT_TRUE(cf.Open(file));
    EXPECT_EQ(cf.StreamNames(), (std::vector<std::string>{"Small", "WordDocument", "\x02OlePres000", "Empty", "Exact"}));
    for (const auto& [name, data] : streams) {
        std::string got;
        EXPECT_TRUE(cf.ReadStream(name, got)) << name;
        EXPECT_EQ(got, data) << name;
    }
    std::string got;
    EXPECT_TRUE(cf.ReadStream("worddocument", got));
    EXPECT_FALSE(cf.ReadStream("Missing", got));
    if (!haveOlefile()) GTEST_SKIP() << "python3-olefile is not installed: run scripts/setup";
    EXPECT_EQ(olefileListing(file), "'\\x02OlePres000' 64 64\n'Empty' 0 0\n'Exact' 4096 4096\n'Small' 100 100\n"
                                    "'WordDocument' 5000 5000\n");
}

// Every chain is checked: damage gives false, never a crash, a hang or a
// buffer sized from the file's numbers.
TEST(CompoundFile, DamagedTablesAndChainsAreRefused) {
    const std::string good = WriteCompoundFile({{"Big", patterned(5000, 'x')}, {"Small", patterned(200, 'y')}});
    // Sectors: 0 directory, 1 mini FAT, 2 mini stream, 3..12 "Big", 13 FAT.
    struct Case {
        const char* what;
        void (*damage)(std::string&);
        bool opens;
        bool bigReads, smallReads;
    };
    const Case cases[] = {
        {"intact", [](std::string&) {}, true, true, true},
        {"a loop in a stream's chain", [](std::string& f) { put32(f, sectorAt(13) + 4 * 4, 3); }, true, false, true},
        {"a chain leaving the file", [](std::string& f) { put32(f, sectorAt(13) + 4 * 3, 900); }, true, false, true},
        {"a chain ending early", [](std::string& f) { put32(f, sectorAt(13) + 4 * 3, 0xFFFFFFFE); }, true, false, true},
        {"a size beyond the file", [](std::string& f) { put32(f, sectorAt(0) + 128 + 0x78, 0x7FFFFFF0); }, true, false, true},
        {"a loop in the mini chain", [](std::string& f) { put32(f, sectorAt(1) + 4 * 2, 0); }, true, true, false},
        {"a loop in the directory", [](std::string& f) { put32(f, sectorAt(13), 0); }, false, false, false},
        {"a FAT sector outside", [](std::string& f) { put32(f, 0x4C, 5000); }, false, false, false},
        {"more FAT sectors than the file has", [](std::string& f) { put32(f, 0x2C, 0x10000000); }, false, false, false},
        {"a truncated file", [](std::string& f) { f.resize(sectorAt(4)); }, false, false, false},
        {"a wrong sector size", [](std::string& f) { f[0x1E] = 20; }, false, false, false},
        {"a root that is a stream", [](std::string& f) { f[sectorAt(0) + 0x42] = 2; }, false, false, false},
        {"siblings in a circle", [](std::string& f) { put32(f, sectorAt(0) + 256 + 0x48, 1); }, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string f = good;
        c.damage(f);
        CompoundFile cf;
        ASSERT_EQ(cf.Open(f), c.opens);
        std::string got;
        EXPECT_EQ(cf.ReadStream("Big", got), c.bigReads);
        EXPECT_EQ(cf.ReadStream("Small", got), c.smallReads);
    }
}

// A stream in one run of sectors is shown where it lies in the file; one
// whose chain goes back and forth is joined in chain order, as a copy gives it.
TEST(CompoundFile, StreamsViewedInPlaceOrJoined) {
    const std::string big = patterned(5000, 'x'), small = patterned(200, 'y');
    std::string file = WriteCompoundFile({{"Big", big}, {"Small", small}});
    // Sectors: 0 directory, 1 mini FAT, 2 mini stream, 3..12 "Big", 13 FAT.
    auto check = [&small](const std::string& f, const std::string& want, const char* where) {
        SCOPED_TRACE(where);
        CompoundFile cf;
        ASSERT_TRUE(cf.Open(f));
        std::string storage, copy;
        std::string_view view;
        ASSERT_TRUE(cf.StreamView("Big", view, storage));
        EXPECT_EQ(view, want);
        ASSERT_TRUE(cf.ReadStream("Big", copy));
        EXPECT_EQ(copy, want);
        ASSERT_TRUE(cf.StreamView("small", view, storage));
        EXPECT_EQ(view, small);
        EXPECT_FALSE(cf.StreamView("Missing", view, storage));
    };
    check(file, big, "in one run");
    {
        CompoundFile cf;
        ASSERT_TRUE(cf.Open(file));
        std::string storage;
        std::string_view view;
        ASSERT_TRUE(cf.StreamView("Big", view, storage));
        EXPECT_EQ(view.data(), file.data() + sectorAt(3));
    }
    // The chain 3, 5, 4, 6, ... 12.
    put32(file, sectorAt(13) + 4 * 3, 5);
    put32(file, sectorAt(13) + 4 * 5, 4);
    put32(file, sectorAt(13) + 4 * 4, 6);
    check(file, big.substr(0, 512) + big.substr(1024, 512) + big.substr(512, 512) + big.substr(1536), "joined");
}

// The stream "WordDocument" with its header: the byte at 4 selects the form.
std::string wordStream(uint8_t form, size_t size) {
    std::string s(size, '\0');
    s[4] = char(form);
    return s;
}

std::vector<std::string> docLines(const std::string& file, bool ok = true) {
    std::vector<std::string> lines;
    std::string error;
    EXPECT_EQ(DocTextFromBytes(file, lines, error), ok) << error;
    return lines;
}

TEST(WordDocument, TextFormsLineEndsAndBounds) {
    using Lines = std::vector<std::string>;
    // 8-bit: from 0x300; NUL and 0x01 dropped; lead bytes turned round; the tail after the last CR dropped.
    std::string eight = wordStream(0x69, 0x300);
    eight += std::string("AB\x01" "C\rx\x00y\r", 9) + "\x41\x82\xA0" "\r" "tail";
    // A pair across the 513-byte chunks stays as it is.
    std::string straddle = wordStream(0xC0, 0x300) + std::string(512, 'a') + "\x82" "\r";
    // UTF-16: from 0x400, the count at 0x4C.
    auto utf16 = [](int32_t count, const std::u16string& text) {
        std::string s = wordStream(0x00, 0x400);
        put32(s, 0x4C, uint32_t(count));
        for (char16_t c : text) s += char(c & 0xFF), s += char(c >> 8);
        return s;
    };
    // Without the stream the file is its own stream: its signature's 0xA1 at
    // offset 4 means UTF-16, the count is the first FAT sector's number (9)
    // and sector 1, at 0x400, starts the other stream.
    std::string other;
    for (char16_t c : std::u16string(u"own bytes and more")) other += char(c), other += '\0';
    other.resize(4096, ' ');
    const std::string ownBytes = WriteCompoundFile({{"Other", other}});
    struct Case {
        const char* what;
        std::string file;
        Lines lines;
    };
    const Case cases[] = {
        {"plain text", "one\r\ntwo\rthree\nfour", {"one", "two", "three", "four"}},
        {"plain CP932", "\x93\xfa\x96\x7b\r\n", {"日本"}},
        {"8-bit stream", WriteCompoundFile({{"WordDocument", eight}}), {"ABC", "xy", SjisToUtf8("\x82\x41\xA0")}},
        {"8-bit pair across chunks", WriteCompoundFile({{"WordDocument", straddle}}),
         {SjisToUtf8(std::string(512, 'a') + "\x82")}},
        {"no WordDocument: the file's own bytes", ownBytes, {"own bytes"}},
        {"UTF-16", WriteCompoundFile({{"WordDocument", utf16(8, u"日本\r\n語\rend")}}), {"日本", "語", "en"}},
        {"UTF-16 count past the stream", WriteCompoundFile({{"WordDocument", utf16(0x7FFFFFFF, u"ab\rc")}}),
         {"ab", "c"}},
        {"UTF-16 up to a NUL", WriteCompoundFile({{"WordDocument", utf16(10, std::u16string(u"ab\0cd", 5))}}), {"ab"}},
        {"UTF-16 count zero", WriteCompoundFile({{"WordDocument", utf16(0, u"ab")}}), {}},
        {"UTF-16 count negative", WriteCompoundFile({{"WordDocument", utf16(-5, u"ab")}}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(docLines(c.file), c.lines);
    }
    // A stream shorter than its header cannot be read whole.
    std::vector<std::string> lines{"kept"};
    std::string error;
    EXPECT_FALSE(DocTextFromBytes(WriteCompoundFile({{"WordDocument", "short"}}), lines, error));
    EXPECT_EQ(error, DocReadIncomplete);
    EXPECT_EQ(lines, Lines{"kept"});
}

}  // namespace

namespace {

// A compound file from another writer: an ".xls" from python3-xlwt, whose
// workbook stream the reader gives whole, as python3-olefile does.
TEST(CompoundFile, AWorkbookFromAnotherWriter) {
    if (std::system("/usr/bin/python3 -c 'import xlwt, olefile' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3-xlwt or python3-olefile is not installed: run scripts/setup";
    QTemporaryDir dir;
    const std::string xls = dir.filePath("book.xls").toStdString(), out = xls + ".size";
    const std::string command =
        "/usr/bin/python3 -c \"import xlwt,olefile,sys\nb=xlwt.Workbook()\ns=b.add_sheet('S')\n"
        "[s.write(r, 0, 'cell %d' % r) for r in range(400)]\nb.save(sys.argv[1])\n"
        "print(olefile.OleFileIO(sys.argv[1]).get_size('Workbook'))\" " + xls + " >" + out;
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string bytes, size;
    ASSERT_TRUE(ReadFileBytes(xls, bytes));
    ASSERT_TRUE(ReadFileBytes(out, size));
    CompoundFile cf;
    ASSERT_TRUE(cf.Open(bytes));
    std::string workbook;
    ASSERT_TRUE(cf.ReadStream("Workbook", workbook));
    EXPECT_EQ(std::to_string(workbook.size()) + "\n", size);
    EXPECT_NE(workbook.find("cell 399"), std::string::npos);
}

}  // namespace
