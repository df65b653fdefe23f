// Picture-import plug-ins: the manager finding and keeping them, the
// formats they register, and pictures decoded through them, with plug-ins
// of a tiny test format built beside the tests (tests/paste/plugins).
#include <sys/stat.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "paste/spi.h"
#include "paste/spi_bitmap.h"
#include "platform/files.h"
#include "platform/picture_formats.h"

namespace {

namespace fs = std::filesystem;

// A "QTNY" picture: width x height at bits per pixel, pixel (x, y) of index
// or grey value (x + 2y + 1) × 10, a colour table of greys for up to 8 bits.
std::string tinyPicture(int width, int height, int bits, size_t macBinary = 0, const char* magic = "QTNY") {
    // The file is the run of 'M' bytes asked for, a 9-byte header (magic, width and height low
    // byte first, bits), the colour table and the rows. An 8-bit pixel of value v comes out as the
    // grey 255 - v, a 24-bit one as v itself; the decoding test computes both again.
    std::string d(macBinary, 'M');
    d += magic;
    d += char(width), d += char(width >> 8), d += char(height), d += char(height >> 8), d += char(bits);
    // Table entries are four bytes, three equal greys and a zero: entry 0 is 255, entry 5 is 250.
    // Above 8 bits the loop ends at once and no table is written.
    for (int i = 0; bits <= 8 && i < 1 << bits; ++i) d += std::string(3, char(255 - i)) + '\0';
    // Rows are padded to whole groups of four bytes: 3 pixels of 8 bits take (24 + 31) / 32 * 4 =
    // 4 bytes, 5 pixels of 24 bits take 16.
    const size_t stride = (size_t(width) * size_t(bits) + 31) / 32 * 4;
    // The bottom row is written first, while v counts rows from the top, so a reader that does not
    // turn the picture over fails the pixel checks.
    for (int row = height - 1; row >= 0; --row) {
        std::string line(stride, '\0');
        for (int x = 0; x < width; ++x) {
            const int v = (x + 2 * row + 1) * (bits == 24 ? 10 : 1);
            // With 4 bits an even x fills the high half of its byte and an odd x the low half, so
            // the first two pixels, of values 1 and 2, make 0x12.
            if (bits == 24) line.replace(size_t(3 * x), 3, std::string(3, char(v)));
            else if (bits == 8) line[size_t(x)] = char(v);
            else if (bits == 4) line[size_t(x / 2)] = char(line[size_t(x / 2)] | (v & 15) << (x % 2 ? 0 : 4));
        }
        d += line;
    }
    return d;
}

class Plugins : public ::testing::Test {
protected:
    void SetUp() override {
        // Only one TSPIs may exist at a time, as a second constructor call throws
        // ESPIDupCreateSPIs; a manager left over from an earlier test is caught here.
        ASSERT_EQ(SPIsInstance, nullptr);
        folder = MakePrivateTempDir();
        ASSERT_FALSE(folder.empty());
        RegisterPluginPictureClass();   // as the program's start does
        manager = std::make_unique<TSPIs>();
    }
    void TearDown() override {
        // The manager goes before its folder is deleted, and before the next SetUp asks that there
        // be no instance. Unregistering the picture class then undoes the registration made in
        // SetUp.
        manager.reset();
        UnregisterGraphicClass(&SPIBitmapPictureClass);
        fs::remove_all(folder);
    }
    // Installs the plug-ins of these variants, readable by all, written by us only.
    void install(std::initializer_list<const char*> variants) {
        for (const char* v : variants) {
            const std::string to = folder + "/" + v + ".spi";
            fs::copy_file(std::string(QELVRA_TEST_PLUGINS) + "/" + v + ".spi", to);
            // The mode is set outright, since the copy takes the source's mode, and Loaded()
            // refuses a plug-in that others can write.
            chmod(to.c_str(), 0755);
        }
    }
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (int i = 0; i < manager->Count(); ++i) n.push_back(fs::path(manager->Items(i).FileName).filename());
        std::sort(n.begin(), n.end());
        return n;
    }
    static const PictureFormat* format(const std::string& extension) {
        for (const PictureFormat& f : PictureFormats())
            if (f.extension == extension) return &f;
        return nullptr;
    }
    void keepImportersOnly() {
        // OnSearch is handed the plug-in object, so it can judge by type; OnSearching, used
        // further down, has only the file name and can refuse a file before it is loaded.
        manager->OnSearch = [](TSPIs&, TSPI& spi, bool& accept) { accept = dynamic_cast<TInSPI*>(&spi) != nullptr; };
    }
    std::string folder;
    std::unique_ptr<TSPIs> manager;
};

TEST_F(Plugins, TheSearchKeepsWhatLoadsAndRegistersEveryPatternItem) {
    install({"good", "no_picture", "archive", "half_info"});
    manager->Search(folder + "/*.spi");
    // Without GetPicture an importer is skipped as a file that does not load.
    EXPECT_EQ(names(), (std::vector<std::string>{"archive.spi", "good.spi", "half_info.spi"}));
    const TSPI& good = manager->Items(manager->IndexOf(folder + "/good.spi"));
    EXPECT_EQ(good.APIVersion, "00IN");
    EXPECT_TRUE(good.Usable);
    EXPECT_EQ(good.Extensions, (std::vector<std::string>{"*.qtn", "*.ABC;*.DEF;*.GHI"}));
    // One description covers the whole of "*.ABC;*.DEF;*.GHI", yet each of its three items becomes
    // a format of its own, under its lower-case extension.
    for (const char* ext : {"qtn", "abc", "def", "ghi"}) {
        SCOPED_TRACE(ext);
        ASSERT_NE(format(ext), nullptr);
        EXPECT_EQ(format(ext)->graphicClass, &SPIBitmapPictureClass);
        EXPECT_EQ(format(ext)->description, std::string(ext) == "qtn" ? "Tiny pictures" : "Letters");
    }
    // A pattern without its format name is dropped.
    EXPECT_TRUE(manager->Items(manager->IndexOf(folder + "/HALF_INFO.SPI")).Extensions.empty());
    EXPECT_EQ(format("qhf"), nullptr);
    const TSPI& archive = manager->Items(manager->IndexOf(folder + "/archive.spi"));
    EXPECT_NE(dynamic_cast<const TAmSPI*>(&archive), nullptr);
    EXPECT_EQ(format("qar"), nullptr);
    // A second search loads nothing again; a deleted importer's formats stay.
    manager->Search(folder + "/*.spi");
    EXPECT_EQ(manager->Count(), 3);
    manager->Delete(manager->IndexOf(folder + "/good.spi"));
    EXPECT_NE(format("qtn"), nullptr);
}

TEST_F(Plugins, OnlyImportersOfTheNamedTrustedFolderLoad) {
    install({"good", "archive"});
    fs::copy_file(folder + "/good.spi", folder + "/.hidden.spi");
    bool askedForHidden = false;
    manager->OnSearching = [&](TSPIs&, const std::string& name, bool&) {
        askedForHidden = askedForHidden || name.find(".hidden") != std::string::npos;
    };
    keepImportersOnly();
    manager->SusieFolder = folder;
    // Loaded() starts the search of SusieFolder, so the folder and both hooks have to be set
    // before it.
    manager->Loaded();
    // The program's own reader first, then the importer found; the archive refused.
    ASSERT_EQ(manager->Count(), 2);
    EXPECT_EQ(manager->Items(0).FileName, "qelvra:pictures");
    EXPECT_EQ(manager->Items(1).FileName, folder + "/good.spi");
    EXPECT_FALSE(askedForHidden);
    EXPECT_EQ(format("qar"), nullptr);

    // Each case starts from a folder that loads and changes one thing: a mode through spoil, or
    // the path through searched.
    struct Case { const char* what; std::function<void()> spoil; std::string searched; int count; };
    const std::string copy = folder + "/other";
    const Case cases[] = {
        {"trusted", [] {}, copy, 2},
        {"folder writable by its group", [&] { chmod(copy.c_str(), 0775); }, copy, 1},
        {"plug-in writable by others", [&] { chmod((copy + "/good.spi").c_str(), 0757); }, copy, 1},
        {"relative folder", [] {}, "other", 1},
        {"no folder named", [] {}, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old manager must be destroyed first: assigning the new one directly would construct
        // it while the old still lives, and that constructor throws.
        manager = nullptr;
        manager = std::make_unique<TSPIs>();
        fs::remove_all(copy);
        fs::create_directory(copy);
        chmod(copy.c_str(), 0755);
        fs::copy_file(folder + "/good.spi", copy + "/good.spi");
        chmod((copy + "/good.spi").c_str(), 0755);
        c.spoil();
        manager->SusieFolder = c.searched;
        manager->Loaded();
        EXPECT_EQ(manager->Count(), c.count);   // 1: the program's own reader only
    }
    // A refused file is never loaded.
    manager = nullptr;
    manager = std::make_unique<TSPIs>();
    manager->OnSearching = [](TSPIs&, const std::string&, bool& accept) { accept = false; };
    manager->Search(folder + "/*.spi");
    EXPECT_EQ(manager->Count(), 0);
    EXPECT_THROW(TSPIs(), ESPIDupCreateSPIs);
}

TEST_F(Plugins, CandidatesThatClaimTheExtensionComeFirst) {
    install({"good", "no_preview", "bad_preview"});
    manager->Search(folder + "/*.spi");
    auto order = [&](const std::string& file) {
        std::vector<std::string> n;
        for (const TInSPI* p : manager->FindPlugins(file)) n.push_back(fs::path(p->FileName).stem());
        return n;
    };
    // A name without an extension is claimed by no plug-in, so it gives the plain order that a
    // later check compares with. All three plug-ins are still candidates: a claim changes the
    // order and shuts nobody out.
    const std::vector<std::string> all = order("x");
    ASSERT_EQ(all.size(), 3u);
    // A pattern's last item counts: "*.ABC;*.DEF;*.GHI" claims .GHI only.
    for (const char* file : {"a.QNP", "b.qnp"}) {
        const auto n = order(file);
        EXPECT_EQ(n.front(), "no_preview") << file;
    }
    EXPECT_EQ(order("c.ghi").front(), "good");
    // ABC, DEF and GHI are all registered as formats, but .abc is not claimed here, so the plain
    // order stays.
    EXPECT_EQ(order("c.abc"), all);
}

TEST_F(Plugins, PicturesDecodeThroughThePluginsOrTheBitmapReader) {
    install({"good", "no_preview", "bad_preview", "liar"});
    manager->Search(folder + "/*.spi");
    TBitmap bmp(QImage(2, 3, QImage::Format_RGB32));
    std::string bmpBytes;
    ASSERT_TRUE(bmp.SaveToStream(bmpBytes));
    struct Case {
        const char* what;
        std::string name, bytes;
        bool macBinary, preview;
        int width, height;   // 0: could not decode
    };
    const Case cases[] = {
        {"8-bit", "a.qtn", tinyPicture(3, 2, 8), true, false, 3, 2},
        {"24-bit", "b.qtn", tinyPicture(5, 4, 24), true, false, 5, 4},
        {"after a MacBinary header", "c.qtn", tinyPicture(3, 2, 8, 128), true, false, 3, 2},
        {"MacBinary off", "d.qtn", tinyPicture(3, 2, 8, 128), false, false, 0, 0},
        {"quick preview", "e.qtn", tinyPicture(3, 2, 8), true, true, 1, 1},
        {"preview fails: the picture", "f.qbp", tinyPicture(3, 2, 8), true, true, 3, 2},
        {"no preview: the picture", "g.qnp", tinyPicture(3, 2, 8), true, true, 3, 2},
        {"a BMP under a plug-in extension", "h.qtn", bmpBytes, true, false, 2, 3},
        {"a header that lies about its size", "i.qln", tinyPicture(3, 2, 8, 0, "QTLY"), true, false, 0, 0},
        {"nothing reads it", "j.qtn", "QTNZ and more", true, false, 0, 0},
        {"a missing file", "", "", true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->MacBinary = c.macBinary;
        manager->GraphicPreview = c.preview;
        const std::string path = c.name.empty() ? folder + "/missing.qtn" : write(c.name, c.bytes);
        for (bool byStream : {false, true}) {
            SCOPED_TRACE(byStream ? "stream" : "file");
            TSPIBitmap picture;
            // No case has this size, so a failed load can be seen to leave the picture as it was.
            picture.SetSize(7, 7);
            try {
                if (byStream) picture.LoadFromStreamWithName(c.bytes, path);
                else picture.LoadFromFile(path);
                EXPECT_NE(c.width, 0);
            } catch (const EInvalidGraphic& e) {
                EXPECT_EQ(c.width, 0);
                EXPECT_STREQ(e.what(), "Susie Plugins could not decode");
            }
            EXPECT_EQ(picture.Width(), c.width ? c.width : 7);
            EXPECT_EQ(picture.Height(), c.height ? c.height : 7);
            // A width above 1 passes over the failures (0) and the 1 x 1 preview. The BMP is left
            // out because its pixels were never set.
            if (c.width > 1 && c.name != "h.qtn") {
                const int bits = c.name == "b.qtn" ? 24 : 8;
                for (int y = 0; y < c.height; ++y)
                    for (int x = 0; x < c.width; ++x) {
                        // Pixel (2, 1) has v = 5: grey 250 through the 8-bit table, 50 in the
                        // 24-bit picture. As the three channels are equal, red and blue changing
                        // places would not show here.
                        const int v = x + 2 * y + 1;
                        const int grey = bits == 24 ? 10 * v : 255 - v;
                        EXPECT_EQ(picture.PixelColour(x, y), TColor(grey * 0x010101)) << x << "," << y;
                    }
            }
        }
    }
}

TEST_F(Plugins, FourBitPicturesKeepThePluginsTableAndFilesAreWrittenWhole) {
    install({"good"});
    manager->Search(folder + "/*.spi");
    const std::string four = write("four.qtn", tinyPicture(5, 2, 4));
    TSPIBitmap picture;
    picture.LoadFromFile(four);
    // A fatal check, since the loop goes through 16 entries. The file's own table runs from 255
    // down to 240, so a table made up by the reader would differ.
    ASSERT_EQ(picture.image.colorCount(), 16);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(picture.image.color(i), qRgb(255 - i, 255 - i, 255 - i)) << i;
    EXPECT_EQ(picture.PixelFormat(), pf4bit);

    TSPIGraphic graphic;
    EXPECT_EQ(graphic.Width(), 0);
    graphic.LoadFromFile(write("eight.qtn", tinyPicture(3, 2, 8)));
    EXPECT_FALSE(graphic.NeedsPaletteCopy());
    EXPECT_EQ(graphic.Palette().size(), 256);
    std::string file;
    graphic.SaveToStream(file);
    // 14 + 40 + 1024: the offset of the rows of an 8-bit picture.
    ASSERT_GE(file.size(), 14u);
    EXPECT_EQ(uint8_t(file[10]) | uint8_t(file[11]) << 8, 1078);
    EXPECT_EQ(file.size(), 1078u + 2 * 4);
}

TEST_F(Plugins, ProgressIsReportedAndAnAbortStopsOnlyThatCall) {
    install({"good"});
    manager->Search(folder + "/*.spi");
    const std::string path = write("p.qtn", tinyPicture(3, 4, 8));
    std::vector<std::string> seen;
    bool abort = false;
    TSPIBitmap picture;
    picture.OnProgress = [&](const void* sender, TProgressStage stage, uint8_t percent, bool, const TRect&,
                             const std::string& message) {
        EXPECT_EQ(sender, &picture);
        seen.push_back(std::to_string(stage) + " " + std::to_string(percent) + " " + message);
        // The messages at 1 per cent and the closing report at 100 must get through, so only a
        // running stage of 2 or more throws; the "1 2 " report is the first to meet this.
        if (abort && stage == psRunning && percent >= 2) throw EAbort();
    };
    picture.LoadFromFile(path);
    EXPECT_EQ(seen, (std::vector<std::string>{"0 0 Loading Graphic by Susie Plugin", "1 1 Seeking enabled Susie Plugins",
                                              "1 1 Loading by [good.spi]", "1 2 ", "1 26 ", "1 51 ", "1 75 ",
                                              "2 100 Loaded Graphic"}));
    seen.clear();
    abort = true;
    // EAbort does not reach the caller: it ends the one plug-in call, and the load then fails like
    // any picture that cannot be decoded.
    EXPECT_THROW(picture.LoadFromFile(path), EInvalidGraphic);
    // Stopped at its first report; the other offset and the BMP reader tried.
    EXPECT_EQ(seen.back(), "2 100 Loaded Graphic");
    EXPECT_EQ(picture.Width(), 3);
}

TEST(DecodedPictures, OnlySaneHeadersWithWholeBlocksAreTaken) {
    auto header = [](int32_t width, int32_t height, uint16_t bits, uint32_t compression, uint32_t used) {
        // Builds a 40-byte BITMAPINFOHEADER: size at 0, width at 4, height at 8, planes at 12,
        // bits at 14, compression at 16, colours used at 32. A height of -2 goes in as 0xFFFFFFFE
        // and means rows stored from the top.
        std::string h(40, '\0');
        auto put = [&](size_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i) h[at + size_t(i)] = char(v >> (8 * i));
        };
        put(0, 40), put(4, uint32_t(width)), put(8, uint32_t(height));
        h[12] = 1, h[14] = char(bits);
        put(16, compression), put(32, used);
        return h;
    };
    struct Case { const char* what; std::string info; size_t infoSize, bitsSize; bool sane; uint32_t headerSize; };
    // 40 + 256 x 4 = 1064 is a full 8-bit table. Three 24-bit pixels pad to 12 bytes, so two rows
    // need 24 and 23 is short; three masks of 4 bytes give 52. The huge rows need 2^32 bytes,
    // which would wrap to 0 in 32 bits. In the too wide, odd depth and 300 colours cases both
    // blocks are large enough, so the refusal must come from the header alone.
    const Case cases[] = {
        {"8-bit, full table", header(3, 2, 8, 0, 0), 1064, 8, true, 1064},
        {"8-bit, table short", header(3, 2, 8, 0, 0), 1063, 8, false, 0},
        {"rows short", header(3, 2, 24, 0, 0), 40, 23, false, 0},
        {"top-down", header(3, -2, 24, 0, 0), 40, 24, true, 40},
        {"bit fields carry their masks", header(2, 2, 16, 3, 0), 52, 8, true, 52},
        {"run-length", header(2, 2, 8, 1, 0), 2000, 8, false, 0},
        {"no width", header(0, 2, 24, 0, 0), 40, 8, false, 0},
        {"too wide", header(32769, 1, 1, 0, 0), 48, 8192, false, 0},
        {"odd depth", header(2, 2, 2, 0, 0), 56, 8, false, 0},
        {"300 colours", header(2, 2, 8, 0, 300), 2000, 8, false, 0},
        {"huge rows", header(32768, 32768, 32, 0, 0), 40, 1u << 31, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string info = c.info;
        // The buffer is made at least as long as the size claimed for it, so the checker can read
        // that far. The rows are given as a size alone; no pixels are passed.
        info.resize(std::max(c.infoSize, info.size()));
        DibFacts facts;
        EXPECT_EQ(SaneDecodedPicture(info.data(), c.infoSize, c.bitsSize, facts), c.sane);
        if (c.sane) EXPECT_EQ(facts.HeaderSize, c.headerSize);
    }
}

}  // namespace
