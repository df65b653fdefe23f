// Printed pictures: pasted bitmaps and metafiles under the drawing, the
// gradation and picture fills of filled figures, and OLE frames; the page
// read back as the printer plays it and from the PDF the printer writes.
#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <QImage>
#include <QPainter>
#include "exchange/pdf_support_test.h"
#include "exchange/print_fills_support_test.h"
#include "output/print/print_gradations.h"
#include "output/print/print_ole.h"
#include "output/print/print_pictures.h"
#include "platform/page_player.h"
#include "state/forms.h"
#include "support/probe_run.h"

namespace {

class PrintedPictures : public PrintFillTest {
protected:
    // A filled figure of kind 31 over the page rectangle (100, 100) - (300, 200).
    TDrawEntity& filled(uint16_t brushStyle, int32_t fill, uint16_t drawMode = 0, float x1 = 1000, float y1 = 1000,
                        float x2 = 3000, float y2 = 2000) {
        const float xs[] = {x1, x2, x2, x1}, ys[] = {y1, y1, y2, y2};
        TDrawEntity* last = nullptr;
        for (int i = 0; i < 4; ++i) {
            TDrawEntity& e = entity(ekFilledEdge, xs[i], ys[i], xs[(i + 1) % 4], ys[(i + 1) % 4]);
            e.PolyIndex = i < 3 ? -(i + 1) : 4;
            last = &e;
        }
        last->BrushStyle = brushStyle;
        last->FillColour = fill;
        last->DrawMode = drawMode;
        return *last;
    }
};

TEST_F(PrintedPictures, WhichPastedBitmapsPrint) {
    struct Case {
        const char* what;
        std::function<void(TBitmapItem&)> change;
        bool printed;
    };
    const uint8_t other = newDrawing();
    const Case cases[] = {
        {"a live picture", [](TBitmapItem&) {}, true},
        {"a hidden layer of the printed slot", [&](TBitmapItem& b) { LayerVisible[d][b.Group][b.Layer] = 0; }, false},
        {"a hidden group of the printed slot", [&](TBitmapItem& b) { GroupVisible[d][b.Group] = 0; }, false},
        {"hidden in the active drawing only", [&](TBitmapItem& b) {
             CurrentDrawing = other;
             LayerVisible[other][b.Group][b.Layer] = 0;
         }, true},
        {"a stretched fill source", [](TBitmapItem& b) { b.TileMode = 1; }, false},
        {"a tiled fill source", [](TBitmapItem& b) { b.TileMode = 2; }, false},
        {"undone", [](TBitmapItem& b) { b.Step = 2; }, false},
        {"deleted", [](TBitmapItem& b) { b.Step = -1; }, false},
    };
    for (const Case& c : cases) {
        clearAll();
        TBitmapItem& b = bitmap(plainPicture(20, 10, qRgb(255, 0, 0)));
        b.Group = 3, b.Layer = 5;
        c.change(b);
        EXPECT_EQ(records(TMetaOp::StretchBitmap).size(), c.printed ? 1u : 0u) << c.what;
        LayerVisible[d][3][5] = GroupVisible[d][3] = 1;
        LayerVisible[other][3][5] = 1;
    }
}

// Played as the printer plays it: the plain picture fills its box, the
// elliptic frame leaves the corners white, and the transparent one lets the
// picture under it show where it has its key colour, read at the second
// pixel of the bottom row.
TEST_F(PrintedPictures, FrameStyles) {
    QImage keyed = plainPicture(20, 10, qRgb(255, 0, 0));
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x) keyed.setPixel(x, y, qRgb(255, 255, 255));
    keyed.setPixel(1, 9, qRgb(255, 255, 255));
    keyed.setPixel(0, 9, qRgb(0, 255, 0));   // a key read at column 0 would be green
    struct Case {
        uint8_t shape;
        std::vector<std::pair<TPoint, QRgb>> pixels;
    };
    const QRgb red = 0xFF0000, white = 0xFFFFFF, black = 0, green = 0x00FF00;
    const Case cases[] = {
        {0, {{{102, 102}, red}, {{150, 150}, red}, {{198, 198}, red}, {{250, 150}, white}}},
        {1, {{{102, 102}, white}, {{150, 150}, red}, {{150, 110}, red}, {{140, 102}, white}}},
        {2, {{{150, 150}, red}, {{250, 150}, black}, {{104, 196}, green}, {{115, 196}, black}}},
    };
    for (const Case& c : cases) {
        clearAll();
        if (c.shape == 2) bitmap(plainPicture(4, 4, qRgb(0, 0, 0)));   // under it, black
        bitmap(keyed).Shape = c.shape;
        const QImage image = played();
        for (const auto& [at, want] : c.pixels)
            EXPECT_EQ(image.pixel(at.x, at.y) & 0xFFFFFF, want) << int(c.shape) << " at " << at.x << "," << at.y;
        EXPECT_EQ(image.pixel(350, 250) & 0xFFFFFF, white) << int(c.shape);
    }
    // The transparent picture leaves the page ANDing: the next plain picture prints so.
    clearAll();
    bitmap(keyed).Shape = 2;
    bitmap(plainPicture(4, 4, qRgb(0, 0, 255)));
    const auto pictures = records(TMetaOp::StretchBitmap);
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[0].CopyMode, SRCPAINT);
    EXPECT_EQ(pictures[1].CopyMode, SRCAND);
    EXPECT_EQ(pictures[2].CopyMode, SRCAND);
}

// Turned with the page: a 100 x 50 picture prints as 50 x 100, its left
// column the source's top row with the top-right pixel at the top; a
// metafile turns the same way into the same box. Nothing of the items changes.
TEST_F(PrintedPictures, TurnedWithThePage) {
    QImage source = plainPicture(100, 50, qRgb(255, 255, 255));
    source.setPixel(99, 0, qRgb(255, 0, 0));
    source.setPixel(0, 0, qRgb(0, 0, 255));
    TBitmapItem& b = bitmap(source, 1000, 1000, 2000, 1500);
    b.Picked = 2;
    TMetafileItem& m = metafile(1000, 1000, 2000, 1500);
    m.Metafile.Width = 7, m.Metafile.Height = 9;
    in.Rotate90 = true;
    page();
    const auto pictures = records(TMetaOp::StretchBitmap);
    ASSERT_EQ(pictures.size(), 1u);
    const QImage& turned = pictures[0].Picture().image;
    ASSERT_EQ(turned.width(), 50);
    ASSERT_EQ(turned.height(), 100);
    EXPECT_EQ(turned.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(turned.pixel(0, 99) & 0xFFFFFF, 0x0000FFu);
    // Across from Y, down from X: the page is 420 mm wide.
    EXPECT_EQ(box(pictures[0]), (std::vector<int>{100, 4000, 150, 4100}));
    const auto metafiles = records(TMetaOp::StretchMetafile);
    ASSERT_EQ(metafiles.size(), 1u);
    EXPECT_EQ(metafiles[0].Args, (std::vector<int>{100, 4000, 150, 4100, 1}));
    in.Rotate90 = false;
    const auto plain = records(TMetaOp::StretchMetafile);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].Args, (std::vector<int>{100, 100, 200, 150}));
    EXPECT_EQ(m.Metafile.Width, 7);
    EXPECT_EQ(m.Metafile.Height, 9);
    EXPECT_EQ(b.Picked, 2);
    EXPECT_EQ(b.X2, 2000);
}

// The gradations painted into their work picture.
TEST_F(PrintedPictures, GradationPictures) {
    const TColor S = 0x0000FF, E = 0xFF0000, M = 0x00FF00;
    struct Case {
        const char* what;
        GradationLook look;
        float bw, bh;
        std::vector<std::pair<TPoint, TColor>> pixels;   // within a step or two
    };
    const Case cases[] = {
        {"parallel 0", {gkParallel, S, E, M, 0, 0, true}, 200, 100,
         {{{0, 50}, S}, {{199, 50}, E}, {{100, 0}, 0x7F0080}, {{100, 99}, 0x7F0080}}},
        {"parallel 90", {gkParallel, S, E, M, 0, 90, true}, 200, 100, {{{100, 0}, S}, {{100, 99}, E}, {{0, 50}, 0x7F0080}}},
        {"middle at 5", {gkParallel, S, E, M, 5, 0, true}, 200, 100, {{{0, 50}, S}, {{100, 50}, M}, {{199, 50}, E}}},
        {"middle at 10", {gkParallel, S, E, M, 10, 0, true}, 200, 100, {{{100, 50}, 0x7F0080}}},
        {"circular", {gkCircular, S, E, M, 0, 0, true}, 300, 100, {{{0, 0}, E}, {{299, 99}, E}, {{150, 50}, S}}},
        {"conical 0", {gkConical, S, E, M, 0, 0, true}, 200, 100, {{{190, 49}, E}, {{10, 49}, S}}},
    };
    for (const Case& c : cases) {
        PrintScratch s;
        const QImage picture = PrintGradationPicture(c.look, c.bw, c.bh, s);
        ASSERT_EQ(picture.width(), int(c.bw)) << c.what;
        ASSERT_EQ(picture.height(), int(c.bh)) << c.what;
        for (const auto& [at, want] : c.pixels)
            EXPECT_LE(channelDistance(picture.pixel(at.x, at.y), want), 12) << c.what << " at " << at.x << "," << at.y;
    }
    // The run keeps what it worked with; the gradation dialog's own stay.
    PrintScratch s;
    PrintGradationPicture({gkParallel, S, E, M, 0, 0, true}, 200, 100, s);
    EXPECT_EQ(s.GradRGB, (std::array<uint8_t, 9>{255, 0, 0, 0, 0, 255, 0, 255, 0}));
    EXPECT_FLOAT_EQ(s.GradStep1[0], -255.0f / 200);
    EXPECT_FLOAT_EQ(s.GradStep1[2], 255.0f / 200);
    // No extent along the gradation: nothing.
    EXPECT_TRUE(PrintGradationPicture({gkParallel, S, E, M, 0, 0, true}, 0, 100, s).isNull());
    EXPECT_TRUE(PrintGradationPicture({gkCircular, S, E, M, 5, 0, true}, 0, 0, s).isNull());
    // The last band past the end keeps its channel at the end colour, not wrapped.
    const QImage past = PrintGradationPicture({gkParallel, 0x000000, 0x0000FF, 0, 0, 0, true}, 10.6f, 4, s);
    for (int x = 8; x < past.width(); ++x) EXPECT_GE(qRed(past.pixel(x, 2)), 180) << x;
    // Past 64 megapixels the picture is painted at a whole fraction of the box.
    const QImage large = PrintGradationPicture({gkParallel, S, E, M, 0, 0, true}, 9000, 8000, s);
    ASSERT_EQ(large.width(), 4500);
    ASSERT_EQ(large.height(), 4000);
    EXPECT_LE(channelDistance(large.pixel(0, 2000), S), 12);
    EXPECT_LE(channelDistance(large.pixel(4499, 2000), E), 12);
    // A turned page turns the angle back a quarter.
    in.Rotate90 = true;
    EXPECT_EQ(PrintGradationAngle(gkParallel, 90, in), 0);
    EXPECT_EQ(PrintGradationAngle(gkConical, 90, in), 180) << "a cone turns the other way";
    in.Is3DView = true;
    EXPECT_EQ(PrintGradationAngle(gkParallel, 90, in), 90);
}

TEST_F(PrintedPictures, GradationFillsOnThePage) {
    struct Case {
        uint16_t drawMode;
        TCopyMode printed;
    };
    for (const Case& c : {Case{3, SRCAND}, Case{2, SRCCOPY}, Case{0, SRCCOPY}, Case{7, SRCAND}}) {
        clearAll();
        filled(2, 0x0000FF, c.drawMode).Colour = 0xFF0000;
        const auto pictures = records(TMetaOp::StretchBitmap);
        ASSERT_EQ(pictures.size(), 1u) << c.drawMode;
        EXPECT_EQ(box(pictures[0]), (std::vector<int>{100, 100, 300, 200}));
        EXPECT_EQ(pictures[0].CopyMode, c.printed) << c.drawMode;
    }
    // The copy mode stays for a tiled metafile printed after it.
    clearAll();
    filled(2, 0x0000FF, 3);
    TMetafileItem& tiles = metafile();
    tiles.TileMode = 2, tiles.TileSize = 5000, tiles.PictureId = 4;
    filled(1, 4, 0, 4000, 1000, 5000, 2000);
    const auto metafiles = records(TMetaOp::StretchMetafile);
    ASSERT_EQ(metafiles.size(), 1u);
    EXPECT_EQ(metafiles[0].CopyMode, SRCAND);
    // A figure of no width prints no gradation.
    clearAll();
    filled(2, 0x0000FF, 0, 1000, 1000, 1000, 2000);
    EXPECT_TRUE(records(TMetaOp::StretchBitmap).empty());
}

TEST_F(PrintedPictures, PictureFills) {
    struct Case {
        const char* what;
        std::function<void()> make;
        std::vector<std::vector<int>> boxes;   // of the pictures printed, in order
        TCopyMode copy = SRCCOPY;
    };
    const QImage red = plainPicture(20, 10, qRgb(255, 0, 0));
    auto linked = [&](uint8_t mode, int32_t id = 7) -> TBitmapItem& {
        TBitmapItem& b = bitmap(red, 0, 0, 10, 10);   // the figure's box places it, not its own
        b.TileMode = mode, b.PictureId = id, b.TileSize = 5000;
        return b;
    };
    const Case cases[] = {
        {"stretched", [&] { linked(1); filled(0, 7); }, {{100, 100, 300, 200}}},
        {"ANDed with draw mode 2", [&] { linked(1); filled(0, 7, 2); }, {{100, 100, 300, 200}}, SRCAND},
        {"two items, the later on top", [&] { linked(1); linked(1).Bitmap = TBitmap(plainPicture(3, 3, 0)); filled(0, 7); },
         {{100, 100, 300, 200}, {100, 100, 300, 200}}},
        {"an item on a hidden layer", [&] { linked(1).Layer = 2; LayerVisible[d][0][2] = 0; filled(0, 7); }, {}},
        {"an item of another id", [&] { linked(1, 8); filled(0, 7); }, {}},
        {"a bitmap of id 0", [&] { linked(1, 0); filled(0, 0); }, {{100, 100, 300, 200}}},
        {"tiles through the sheet", [&] { linked(2); filled(0, 7); }, {{100, 100, 305, 202}}},
        {"tiles of no size", [&] { linked(2).TileSize = 0; filled(0, 7); }, {}},
    };
    for (const Case& c : cases) {
        clearAll();
        LayerVisible[d][0][2] = 1;
        c.make();
        const auto pictures = expectPictures(c.boxes, c.copy, c.what);
        if (c.boxes.size() == 2 && pictures.size() == 2) EXPECT_EQ(pictures[1].Picture().Width(), 3) << c.what;
    }
    // Turned: the picture turns, then stretches into the turned box.
    clearAll();
    linked(1);
    filled(0, 7);
    in.Rotate90 = true;
    const auto turned = records(TMetaOp::StretchBitmap);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0].Picture().Width(), 10);
    EXPECT_EQ(turned[0].Picture().Height(), 20);
    EXPECT_EQ(box(turned[0]), (std::vector<int>{100, 3900, 200, 4100}));
}

TEST_F(PrintedPictures, MetafileFills) {
    struct Case {
        const char* what;
        uint8_t mode;
        int32_t id, named;
        float x1, x2;
        std::vector<int> outer;   // the first StretchMetafile's box
        size_t cells;             // pictures inside it
    };
    // Tiles 50 mm wide at 1/100 are 5 units; the picture is 40 x 20, so 5 x 2 (2.5 rounded to even).
    // From x 300 back over 195 units: 40 columns; 42 rows over 102.5.
    const Case cases[] = {
        {"stretched over its own rectangle", 1, 4, 4, 1000, 3000, {100, 100, 300, 200}, 0},
        {"tiles from the mapped X1 to the right", 2, 4, 4, 3000, 1000, {300, 100, 300 + 5 * 40, 100 + 2 * 42}, 40 * 42},
        {"id 0 is never a metafile's", 1, 0, 0, 1000, 3000, {}, 0},
    };
    for (const Case& c : cases) {
        clearAll();
        TMetafileItem& m = metafile(c.x1, 1000, c.x2, 2000);
        m.TileMode = c.mode, m.PictureId = c.id, m.TileSize = 5000;
        filled(1, c.named);
        const auto pictures = records(TMetaOp::StretchMetafile);
        ASSERT_EQ(pictures.size(), c.outer.empty() ? 0u : 1u) << c.what;
        if (c.outer.empty()) continue;
        EXPECT_EQ(box(pictures[0]), c.outer) << c.what;
        if (c.cells) EXPECT_EQ(pictures[0].Metafile()->Records().size(), c.cells) << c.what;
        EXPECT_EQ(m.Metafile.Width, 40) << "the item keeps its size";
    }
}

// A test picture handed out by the OLE seam: its top-left quarter red, the
// rest blue; the sizes asked for are kept.
struct OleSeam {
    static inline std::vector<std::pair<int, int>> asked;
    static inline bool none = false;
    decltype(Forms.captureOlePicture) kept = Forms.captureOlePicture;
    OleSeam() {
        asked.clear();
        none = false;
        Forms.captureOlePicture = [](const std::string&, int w, int h) {
            asked.emplace_back(w, h);
            if (none) return TBitmap();
            QImage img = plainPicture(w, h, qRgb(0, 0, 255));
            for (int y = 0; y < h / 2; ++y)
                for (int x = 0; x < w / 2; ++x) img.setPixel(x, y, qRgb(255, 0, 0));
            return TBitmap(img);
        };
    }
    ~OleSeam() { Forms.captureOlePicture = kept; }
};

TEST_F(PrintedPictures, OleFrames) {
    OleSeam seam;
    in.OleSidePath = path("plan.ola");
    entity(ekOleFrame, 1000, 1000, 3000, 3000);
    entity(ekOleFrame, 4000, 1000, 6000, 2000);   // half as high as wide: the later frame decides
    entity(ekLine, 0, 0, 100, 100);
    page();
    ASSERT_EQ(OleSeam::asked, (std::vector<std::pair<int, int>>{{3200, 1600}}));
    for (const TBitmap& quarter : scratch->OleFrameImages) {
        EXPECT_EQ(quarter.Width(), 1600);
        EXPECT_EQ(quarter.Height(), 800);
    }
    const auto pictures = records(TMetaOp::StretchBitmap);
    ASSERT_EQ(pictures.size(), 8u);
    const std::vector<std::vector<int>> quarters = {{100, 100, 200, 200}, {200, 100, 300, 200},
                                                    {100, 200, 200, 300}, {200, 200, 300, 300},
                                                    {400, 100, 500, 150}, {500, 100, 600, 150},
                                                    {400, 150, 500, 200}, {500, 150, 600, 200}};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(box(pictures[i]), quarters[i]) << i;
        EXPECT_EQ(pictures[i].CopyMode, SRCCOPY);
        EXPECT_EQ(pictures[i].Picture().image.pixel(5, 5) & 0xFFFFFF, i % 4 == 0 ? 0xFF0000u : 0x0000FFu) << i;
    }
    // Turned: the top-right quarter comes to the top left.
    in.Rotate90 = true;
    const auto turned = records(TMetaOp::StretchBitmap);
    ASSERT_EQ(turned.size(), 8u);
    EXPECT_EQ(turned[2].Picture().image.pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(turned[2].Picture().Width(), 800);
    in.Rotate90 = false;
    // No picture, a 3D view, or no live frame of some size: no frame prints; the rest does.
    OleSeam::none = true;
    EXPECT_TRUE(records(TMetaOp::StretchBitmap).empty());
    EXPECT_FALSE(records(TMetaOp::LineTo).empty());
    OleSeam::none = false;
    in.Is3DView = true;
    OleSeam::asked.clear();
    EXPECT_TRUE(records(TMetaOp::StretchBitmap).empty());
    EXPECT_TRUE(OleSeam::asked.empty());
    in.Is3DView = false;
    clear();
    entity(ekOleFrame, 1000, 1000, 1000, 3000);
    entity(ekOleFrame, 1000, 1000, 3000, 3000).Step = 5;   // undone
    EXPECT_TRUE(records(TMetaOp::StretchBitmap).empty());
    EXPECT_TRUE(OleSeam::asked.empty());
}

// Through the printer's PDF file: a photo, a transparent logo, a gradation-
// filled room and a picture-filled room.
TEST_F(PrintedPictures, ThePdfPage) {
    bitmap(plainPicture(64, 32, qRgb(0, 160, 0)), 1000, 1000, 3000, 2000);
    QImage logo = plainPicture(32, 32, qRgb(255, 255, 255));
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x) logo.setPixel(x, y, qRgb(200, 0, 0));
    bitmap(logo, 3500, 1000, 4500, 2000).Shape = 2;
    filled(2, 0x0000FF, 0, 1000, 2500, 3000, 3500).Colour = 0xFF0000;   // red to blue, left to right
    TBitmapItem& fill = bitmap(plainPicture(8, 8, qRgb(255, 200, 0)), 0, 0, 1, 1);
    fill.TileMode = 1, fill.PictureId = 9;
    filled(0, 9, 0, 3500, 2500, 5500, 3500);
    const QImage image = printedPage("pictures");
    ASSERT_FALSE(image.isNull());
    const ToolRun list = runTool("pdfimages", {"-list", QString::fromStdString(path("pictures.pdf"))});
    ASSERT_EQ(list.exitCode, 0);
    // Rows: page, number, type, width, height, ...
    auto listed = [&](const std::string& w, const std::string& h) {
        std::istringstream rows(list.out);
        for (std::string row; std::getline(rows, row);) {
            std::istringstream f(row);
            std::string page, num, type, width, height;
            f >> page >> num >> type >> width >> height;
            if (type == "image" && width == w && height == h) return true;
        }
        return false;
    };
    EXPECT_TRUE(listed("64", "32")) << "the photo as it is\n" << list.out;
    EXPECT_TRUE(listed("200", "100")) << "the gradation, a pixel a unit\n" << list.out;
    EXPECT_LE(channelDistance(image.pixel(200, 150), 0x00A000), 30) << "the photo";
    EXPECT_LE(channelDistance(image.pixel(400, 150), 0x0000C8), 30) << "the logo";
    EXPECT_LE(channelDistance(image.pixel(352, 103), 0xFFFFFF), 30) << "the logo's white lets the page show";
    EXPECT_LE(channelDistance(image.pixel(102, 300), 0x0000FF), 40) << "the start colour at the left edge";
    EXPECT_LE(channelDistance(image.pixel(297, 300), 0xFF0000), 40) << "the end colour at the right";
    EXPECT_LE(channelDistance(image.pixel(450, 300), 0x00C8FF), 30) << "the picture fill";
    EXPECT_LE(channelDistance(image.pixel(450, 380), 0xFFFFFF), 10) << "nothing outside";
}

// Pictures print without loss: orange and blue stripes one pixel wide, as a
// pasted picture, a picture fill and its tiles, keep their own colours in the
// PDF, and no picture in it is a JPEG.
TEST_F(PrintedPictures, StripedPicturesKeepTheirPixels) {
    const QRgb orange = qRgb(255, 128, 0), blue = qRgb(0, 64, 255);
    QImage stripes(16, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) stripes.setPixel(x, y, x % 2 ? blue : orange);
    // Ten printed pixels a picture pixel.
    bitmap(stripes, 1000, 1000, 2600, 1800);
    TBitmapItem& stretched = bitmap(stripes, 0, 0, 1, 1);
    stretched.TileMode = 1, stretched.PictureId = 9;
    filled(0, 9, 0, 1000, 2000, 2600, 2800);
    TBitmapItem& tiled = bitmap(stripes, 0, 0, 1, 1);
    tiled.TileMode = 2, tiled.PictureId = 10, tiled.TileSize = 100000;   // ten printed pixels a picture pixel
    filled(0, 10, 0, 3000, 2000, 4600, 2800);
    const QImage image = printedPage("stripes");
    ASSERT_FALSE(image.isNull());
    auto colourOf = [](QRgb c) { return TColor(qRed(c) | qGreen(c) << 8 | qBlue(c) << 16); };
    struct Place { const char* what; int left, top; };
    for (const Place& p : {Place{"pasted", 100, 100}, Place{"stretched fill", 100, 200}})
        for (int x = 0; x < 16; ++x) {
            const QRgb printed = image.pixel(p.left + 10 * x + 5, p.top + 40);
            EXPECT_LE(channelDistance(printed, colourOf(stripes.pixel(x, 0))), 6)
                << p.what << " stripe " << x << ": " << std::hex << printed;
        }
    // The tiles at their own size: the pixels across them are the two colours
    // (a printed pixel may fall across a stripe's edge), both there.
    int orangeSeen = 0, blueSeen = 0, all = 0;
    for (int x = 302; x < 458; ++x, ++all) {
        const QRgb printed = image.pixel(x, 240);
        orangeSeen += channelDistance(printed, colourOf(orange)) <= 6;
        blueSeen += channelDistance(printed, colourOf(blue)) <= 6;
    }
    EXPECT_GT(orangeSeen, 0);
    EXPECT_GT(blueSeen, 0);
    EXPECT_GE(orangeSeen + blueSeen, all * 2 / 3) << orangeSeen << " + " << blueSeen << " of " << all;
    const ToolRun list = runTool("pdfimages", {"-list", QString::fromStdString(path("stripes.pdf"))});
    ASSERT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.out.find("jpeg"), std::string::npos) << list.out;
}

// The probe lists the picture records with their box, size and copy mode.
TEST_F(PrintedPictures, TheProbeListsThePictures) {
    bitmap(plainPicture(20, 10, qRgb(255, 0, 0)));
    const std::string file = path("plan.qls");
    ASSERT_TRUE(SaveQlsFile(file, d, QlsWriteOptions{}, QlsProgramValues{}));
    const ProbeRun listed = runProbe({"print", QString::fromStdString(file), "-", "--paper", "A3横", "--scale", "1"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_NE(listed.out.find("StretchBitmap 100 100 300 200 0 0 20 10 picture=20x10"), std::string::npos)
        << listed.out;
    EXPECT_NE(listed.out.find("copy=CC0020"), std::string::npos) << listed.out;
}

}  // namespace
