// Printed filled circles and ellipses with their pictures and gradations,
// and outlined texts filled from their fill items: the page's records, the
// page played as the printer plays it, and the PDF the printer writes.
#include <cmath>
#include <functional>
#include <QImage>
#include "exchange/print_fills_support_test.h"
#include "output/print/print_gradations.h"
#include "render/fills.h"
#include "state/mainwindow.h"
#include "state/toolstate.h"
#include "support/probe_run.h"

namespace {

constexpr TColor S = 0x0000FF, E = 0xFF0000, M = 0x00FF00;   // red start, blue end, green middle

class PrintedFills : public PrintFillTest {
protected:
    // A filled circle over the world box (x1, y1) - (x2, y2).
    TDrawEntity& circle(uint16_t brushStyle, int32_t fill, float x1 = 1000, float y1 = 1000, float x2 = 2000,
                        float y2 = 2000) {
        TDrawEntity& e = entity(ekFilledCircle, x1, y1, x2, y2);
        e.BrushStyle = brushStyle, e.FillColour = fill;
        return e;
    }
    // A filled ellipse about (cx, cy): half-axis a, ratio k, turn z degrees.
    TDrawEntity& ellipse(uint16_t brushStyle, int32_t fill, float a = 1000, float k = 0.5f, float z = 0,
                         float cx = 2000, float cy = 1500) {
        TDrawEntity& e = entity(ekFilledEllipse, cx, cy, a, k, z);
        e.BrushStyle = brushStyle, e.FillColour = fill;
        return e;
    }
    // A gradation of the fields of a filled figure: start S, end E, middle M at `middle` tenths.
    static TDrawEntity& graded(TDrawEntity& e, int32_t angle = 0, uint8_t middle = 0) {
        e.Colour = E, e.LineType = int32_t(M), e.Width = middle, e.Pattern = angle;
        return e;
    }
    TBitmapItem& linked(const QImage& picture, uint8_t mode, int32_t id, float x1 = 1000, float y1 = 1000,
                        float x2 = 2000, float y2 = 2000) {
        TBitmapItem& b = bitmap(picture, x1, y1, x2, y2);
        b.TileMode = mode, b.PictureId = id, b.TileSize = 5000;
        return b;
    }
    TMetafileItem& linkedMetafile(uint8_t mode, int32_t id, float x1 = 1000, float y1 = 1000, float x2 = 2000,
                                  float y2 = 2000) {
        TMetafileItem& m = metafile(x1, y1, x2, y2);
        m.TileMode = mode, m.PictureId = id, m.TileSize = 5000;
        return m;
    }
    std::vector<TMetaOp> ops() {
        page();
        std::vector<TMetaOp> out;
        for (const TMetaRecord& r : recorded.Records()) out.push_back(r.Op);
        return out;
    }
    // The one gradation or picture the page holds.
    QImage onlyPicture() {
        const auto pictures = records(TMetaOp::StretchBitmap);
        EXPECT_EQ(pictures.size(), 1u);
        return pictures.empty() ? QImage() : pictures[0].Picture().image;
    }
    // Runs of pixels that `on` takes, along row y (or column x with down).
    static int runs(const QImage& img, int at, bool down, const std::function<bool(QRgb)>& on, int* first = nullptr) {
        int count = 0, length = 0;
        bool was = false;
        const int n = down ? img.height() : img.width();
        for (int i = 0; i < n; ++i) {
            const bool is = on(down ? img.pixel(at, i) : img.pixel(i, at));
            if (is && !was) ++count;
            if (is && count == 1) ++length;
            was = is;
        }
        if (first) *first = length;
        return count;
    }
    static bool reddish(QRgb p) { return qRed(p) > 128; }
    static bool greenish(QRgb p) { return qGreen(p) > 128; }
};

// the linked items, each in the circle inscribed in its own rectangle.
TEST_F(PrintedFills, CirclePictures) {
    const QImage red = plainPicture(20, 10, qRgb(255, 0, 0));
    const uint8_t other = newDrawing();
    struct Case {
        const char* what;
        std::function<void()> make;
        std::vector<std::vector<int>> boxes;   // of the pictures printed, in order
        TCopyMode copy = SRCCOPY;
    };
    const Case cases[] = {
        {"an item away from the circle prints where it lies", [&] { linked(red, 1, 7, 4000, 1000, 6000, 2000); circle(0, 7); },
         {{400, 100, 600, 200}}},
        {"two items, in list order", [&] { linked(red, 1, 7); linked(plainPicture(3, 3, 0), 1, 7); circle(0, 7); },
         {{100, 100, 200, 200}, {100, 100, 200, 200}}},
        {"an item on a hidden layer", [&] { linked(red, 1, 7).Layer = 2; LayerVisible[d][0][2] = 0; circle(0, 7); }, {}},
        {"an item of another id", [&] { linked(red, 1, 8); circle(0, 7); }, {}},
        {"a bitmap of id 0", [&] { linked(red, 1, 0); circle(0, 0); }, {{100, 100, 200, 200}}},
        {"an item of the active drawing, not the printed one", [&] {
             CurrentDrawing = other;
             TBitmapItem b;
             b.Step = 1, b.TileMode = 1, b.PictureId = 7, b.X2 = 2000, b.Y2 = 2000, b.Bitmap = TBitmap(red);
             DrawingBitmaps[other]->Add(TBitmapItem::Init(nullptr, b));
             circle(0, 7);
         }, {}},
        {"draw mode 2 ANDs", [&] { linked(red, 1, 7); circle(0, 7).DrawMode = 2; }, {{100, 100, 200, 200}}, SRCAND},
        {"draw mode 3 copies", [&] { linked(red, 1, 7); circle(0, 7).DrawMode = 3; }, {{100, 100, 200, 200}}},
        {"brush style 5", [&] { linked(red, 1, 7); circle(5, 7); }, {}},
    };
    for (const Case& c : cases) {
        clearAll();
        LayerVisible[d][0][2] = 1;
        c.make();
        const auto pictures = expectPictures(c.boxes, c.copy, c.what);
        if (c.boxes.size() == 2 && pictures.size() == 2) EXPECT_EQ(pictures[1].Picture().Width(), 3) << c.what;
        // Clipped to the circle in the item's rectangle, and no outline of the circle's own.
        if (c.boxes.size() == 1) {
            const Calls calls = PrintTest::calls(recorded);
            const auto at = std::find(calls.begin(), calls.end(), "Ellipse " + std::to_string(c.boxes[0][0]) + " " +
                                                                      std::to_string(c.boxes[0][1]) + " " +
                                                                      std::to_string(c.boxes[0][2]) + " " +
                                                                      std::to_string(c.boxes[0][3]));
            EXPECT_NE(at, calls.end()) << c.what;
            EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& s) { return s.rfind("Ellipse", 0) == 0; }),
                      1) << c.what;
        }
        CurrentDrawing = d;
    }
    // A metafile item of id 0 never fills.
    clearAll();
    linkedMetafile(1, 0);
    circle(1, 0);
    EXPECT_TRUE(records(TMetaOp::StretchMetafile).empty());
}

// Played: the picture of an item whose rectangle is a square shows as a disc.
TEST_F(PrintedFills, ACirclePictureIsADisc) {
    linked(plainPicture(20, 10, qRgb(255, 0, 0)), 1, 7, 1000, 1000, 3000, 3000);
    circle(0, 7, 4000, 1000, 4500, 1500);
    const QImage image = played();
    EXPECT_EQ(image.pixel(200, 200) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(200, 104) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(104, 104) & 0xFFFFFF, 0xFFFFFFu) << "outside the disc";
    EXPECT_EQ(image.pixel(425, 125) & 0xFFFFFF, 0xFFFFFFu) << "the circle's own box shows nothing";
}

// Tiles: K 10, u 100, s 1, tiles of one paper mm (cw 10) of a 20 x 10
// picture (ch 5) over (100, 200) - (195, 260): 10 columns and 13 rows, a
// sheet of 100 x 65 squeezed into 95 x 60. Metafile tiles of the same size:
// 11 x 14 cells of 10 x 5 from (100, 200), the item's metafile as it was.
TEST_F(PrintedFills, CircleTiles) {
    QImage quarters(20, 10, QImage::Format_RGB32);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) quarters.setPixel(x, y, qRgb(x < 10 ? 255 : 0, y < 5 ? 255 : 0, 0));
    linked(quarters, 2, 7, 1000, 2000, 1950, 2600).TileSize = 10000;
    circle(0, 7);
    const auto pictures = records(TMetaOp::StretchBitmap);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(box(pictures[0]), (std::vector<int>{100, 200, 195, 260}));
    const QImage& sheet = pictures[0].Picture().image;
    EXPECT_EQ(runs(sheet, 1, false, reddish), 10) << "columns";
    EXPECT_EQ(runs(sheet, 1, true, greenish), 13) << "rows";
    const PrintSheetSize cells = PrintSheetOver(10, 5, 95, 60);
    EXPECT_EQ(std::vector<int64_t>({cells.nx, cells.ny, cells.width, cells.height}),
              (std::vector<int64_t>{10, 13, 100, 65}));

    clearAll();
    TMetafileItem& m = linkedMetafile(2, 7, 1000, 2000, 1950, 2600);
    m.TileSize = 10000;
    circle(1, 7);
    const auto tiles = records(TMetaOp::StretchMetafile);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(box(tiles[0]), (std::vector<int>{100, 200, 210, 270}));
    EXPECT_EQ(tiles[0].Metafile()->Records().size(), 11u * 14u);
    const Calls calls = PrintTest::calls(recorded);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Ellipse 100 200 195 260"), calls.end());
    EXPECT_EQ(m.Metafile.Width, 40);
    EXPECT_EQ(m.Metafile.Height, 20);
}

// On a turned page the picture turns with the page: its top-left pixel at
// the lower left, and the item keeps its selection.
TEST_F(PrintedFills, TurnedCirclePictures) {
    QImage source = plainPicture(20, 10, qRgb(255, 255, 255));
    source.setPixel(0, 0, qRgb(0, 0, 255));
    source.setPixel(19, 0, qRgb(255, 0, 0));
    TBitmapItem& b = linked(source, 1, 7);
    b.Picked = 2;
    circle(0, 7);
    in.Rotate90 = true;
    const auto pictures = records(TMetaOp::StretchBitmap);
    ASSERT_EQ(pictures.size(), 1u);
    const QImage& turned = pictures[0].Picture().image;
    ASSERT_EQ(turned.width(), 10);
    ASSERT_EQ(turned.height(), 20);
    EXPECT_EQ(turned.pixel(0, 19) & 0xFFFFFF, 0x0000FFu) << "top left to lower left";
    EXPECT_EQ(turned.pixel(0, 0) & 0xFFFFFF, 0xFF0000u) << "top right to upper left";
    const std::vector<int> at = box(pictures[0]);
    EXPECT_LT(at[1], at[3]) << "stretched upright, not mirrored";
    EXPECT_EQ(b.Picked, 2);
}

// the gradations of a circle of D = 100 at (100, 100).
TEST_F(PrintedFills, CircleGradations) {
    struct Case {
        const char* what;
        uint16_t style;
        int32_t angle;
        uint8_t middle;
        std::vector<std::pair<TPoint, TColor>> pixels;   // of the square picture, within a step or two
    };
    const Case cases[] = {
        {"parallel", 2, 0, 0, {{{1, 50}, S}, {{98, 50}, E}}},
        {"parallel 9000", 2, 9000, 0, {{{50, 1}, S}, {{50, 98}, E}}},
        {"parallel 45: a run of D, bands past its ends", 2, 4500, 0, {{{0, 0}, S}, {{14, 14}, S}, {{86, 86}, E}, {{99, 99}, E}}},
        {"parallel, middle 50 units in", 2, 0, 5, {{{1, 50}, S}, {{50, 50}, M}, {{98, 50}, E}}},
        {"circular: the rim as stored", 3, 0, 0, {{{0, 0}, E}, {{50, 50}, S}}},
        {"circular, middle ring at 25", 3, 0, 5, {{{75, 50}, M}, {{50, 50}, S}, {{0, 0}, E}}},
        {"conical: the end along th", 4, 0, 0, {{{95, 50}, E}, {{5, 50}, S}}},
        {"conical, middle 90 degrees from th", 4, 0, 5, {{{50, 10}, M}, {{50, 90}, M}, {{95, 51}, E}}},
    };
    for (const Case& c : cases) {
        clearAll();
        graded(circle(c.style, int32_t(S)), c.angle, c.middle);
        const auto pictures = records(TMetaOp::StretchBitmap);
        ASSERT_EQ(pictures.size(), 1u) << c.what;
        EXPECT_EQ(box(pictures[0]), (std::vector<int>{100, 100, 200, 200})) << c.what;
        const QImage& p = pictures[0].Picture().image;
        ASSERT_EQ(p.size(), QSize(100, 100)) << c.what;
        for (const auto& [at, want] : c.pixels)
            EXPECT_LE(channelDistance(p.pixel(at.x, at.y), want), 24) << c.what << " at " << at.x << "," << at.y;
    }
    // Copy mode by flag G; a box of no width or height prints nothing.
    for (const auto& [mode, rop] : {std::pair{3, SRCAND}, {2, SRCCOPY}, {0, SRCCOPY}}) {
        clearAll();
        graded(circle(2, int32_t(S))).DrawMode = uint16_t(mode);
        const auto pictures = records(TMetaOp::StretchBitmap);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].CopyMode, rop) << mode;
    }
    for (const auto& [w, h] : {std::pair{0.0f, 1000.0f}, {1000.0f, 0.0f}}) {
        clearAll();
        graded(circle(2, int32_t(S), 1000, 1000, 1000 + w, 1000 + h));
        EXPECT_TRUE(records(TMetaOp::StretchBitmap).empty()) << w << " x " << h;
    }
}

// With the page turned a quarter, a gradation turns with it: pattern 0 runs
// from the bottom (start) to the top (end), a cone's end points up.
TEST_F(PrintedFills, GradationsTurnWithThePage) {
    in.Rotate90 = true;
    graded(circle(2, int32_t(S)));
    QImage p = onlyPicture();
    ASSERT_FALSE(p.isNull());
    EXPECT_LE(channelDistance(p.pixel(50, 98), S), 16);
    EXPECT_LE(channelDistance(p.pixel(50, 1), E), 16);
    const std::vector<int> at = box(records(TMetaOp::StretchBitmap)[0]);
    EXPECT_LT(at[1], at[3]) << "upright";
    clearAll();
    graded(circle(4, int32_t(S)));
    p = onlyPicture();
    ASSERT_FALSE(p.isNull());
    EXPECT_LE(channelDistance(p.pixel(50, 5), E), 16);
    EXPECT_LE(channelDistance(p.pixel(50, 95), S), 16);
    // An ellipse's bands turn alike.
    clearAll();
    graded(ellipse(2, int32_t(S)));
    p = onlyPicture();
    ASSERT_EQ(p.size(), QSize(100, 200));
    EXPECT_LE(channelDistance(p.pixel(50, 198), S), 16);
    EXPECT_LE(channelDistance(p.pixel(50, 1), E), 16);
}

// the ellipse (centre (200, 150), half-axes 100 and 50) prints its
// fill alone, inside its outline, from the item's own rectangle.
TEST_F(PrintedFills, EllipsePictures) {
    const QImage red = plainPicture(20, 10, qRgb(255, 0, 0));
    for (int32_t lineType : {1, 2, 5}) {
        clearAll();
        linked(red, 1, 7, 500, 500, 3500, 2500);
        ellipse(0, 7).LineType = lineType;
        EXPECT_EQ(ops(), (std::vector<TMetaOp>{TMetaOp::BeginPath, TMetaOp::Polygon, TMetaOp::EndPath,
                                               TMetaOp::SelectClipPath, TMetaOp::StretchBitmap,
                                               TMetaOp::SelectClipRgn}))
            << "no outline of line type " << lineType;
    }
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        std::vector<std::pair<TPoint, QRgb>> pixels;
    };
    const QRgb r = 0xFF0000, white = 0xFFFFFF;
    const Case cases[] = {
        {"a larger rectangle is cut to the ellipse", 500, 500, 3500, 2500,
         {{{200, 150}, r}, {{110, 150}, r}, {{200, 105}, r}, {{200, 90}, white}, {{60, 60}, white}}},
        {"a smaller one leaves the rest unpainted", 1800, 1400, 2200, 1600,
         {{{200, 150}, r}, {{150, 150}, white}, {{200, 130}, white}}},
    };
    for (const Case& c : cases) {
        clearAll();
        linked(red, 1, 7, c.x1, c.y1, c.x2, c.y2);
        ellipse(0, 7);
        const QImage image = played();
        for (const auto& [at, want] : c.pixels)
            EXPECT_EQ(image.pixel(at.x, at.y) & 0xFFFFFF, want) << c.what << " at " << at.x << "," << at.y;
    }
    // An ellipse of no size (a of 0, or k of 0) encloses nothing.
    for (const auto& [a, k] : {std::pair{0.0f, 0.5f}, {1000.0f, 0.0f}}) {
        clearAll();
        linked(red, 1, 7, 1000, 1000, 3000, 2000);
        ellipse(0, 7, a, k);
        const QImage image = played();
        EXPECT_EQ(image.pixel(200, 150) & 0xFFFFFF, white) << a << " " << k;
        EXPECT_EQ(image.pixel(150, 140) & 0xFFFFFF, white) << a << " " << k;
    }
}

// Tiles of 300 units over an item rectangle 1000 wide: four bitmap cells of
// a 1200-unit sheet squeezed into 1000; metafile cells over the rectangle
// widened by one, five of 300 in 1300.
TEST_F(PrintedFills, EllipseTiles) {
    QImage half = plainPicture(20, 10, qRgb(255, 0, 0));
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x) half.setPixel(x, y, qRgb(0, 0, 255));
    linked(half, 2, 7, 1000, 1000, 11000, 7000).TileSize = 300000;
    ellipse(0, 7, 5000, 0.6f, 0, 6000, 4000);
    auto pictures = records(TMetaOp::StretchBitmap);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(box(pictures[0]), (std::vector<int>{100, 100, 1100, 700}));
    int first = 0;
    EXPECT_EQ(runs(pictures[0].Picture().image, 10, false, reddish, &first), 4);
    EXPECT_NEAR(first, 125, 1) << "half of a 250-unit cell";

    clearAll();
    linkedMetafile(2, 7, 1000, 1000, 11000, 7000).TileSize = 300000;
    ellipse(1, 7, 5000, 0.6f, 0, 6000, 4000);
    pictures = records(TMetaOp::StretchBitmap);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(box(pictures[0]), (std::vector<int>{100, 100, 1400, 850}));
    EXPECT_EQ(runs(pictures[0].Picture().image, 10, false, reddish, &first), 5);
    EXPECT_NEAR(first, 130, 3) << "half of a 260-unit cell";
    EXPECT_EQ(pictures[0].CopyMode, SRCCOPY) << "the page's copy mode of the moment";
}

// Draw mode 2 ANDs a picture and copies a gradation; 3 the other way round.
TEST_F(PrintedFills, EllipseCopyModes) {
    for (const auto& [mode, picture, gradation] : {std::tuple{2, SRCAND, SRCCOPY}, {3, SRCCOPY, SRCAND}}) {
        clearAll();
        linked(plainPicture(4, 4, 0), 1, 7);
        ellipse(0, 7).DrawMode = uint16_t(mode);
        graded(ellipse(2, int32_t(S), 1000, 0.5f, 0, 2000, 2500)).DrawMode = uint16_t(mode);
        const auto pictures = records(TMetaOp::StretchBitmap);
        ASSERT_EQ(pictures.size(), 2u);
        EXPECT_EQ(pictures[0].CopyMode, picture) << mode;
        EXPECT_EQ(pictures[1].CopyMode, gradation) << mode;
    }
}

// A circular gradation of an ellipse of a = 20 mm, k = 0.5 at 1/1: rings up
// to a diameter of 400 units centred in its box, whatever its turn.
TEST_F(PrintedFills, EllipseRingsReachTheLongerRadius) {
    in.ScaleDenominator = 1;
    for (float z : {0.0f, 30.0f, 45.0f, 90.0f}) {
        clearAll();
        TDrawEntity& e = ellipse(3, 0, 20, 0.5f, z, 50, 50);
        e.Colour = 0x0000FF;   // black to red
        const QImage p = onlyPicture();
        ASSERT_FALSE(p.isNull()) << z;
        const int cx = int(std::nearbyint(p.width() / 2.0)), cy = int(std::nearbyint(p.height() / 2.0));
        EXPECT_NEAR(qRed(p.pixel(cx, cy)), 0, 4) << z;
        EXPECT_NEAR(qRed(p.pixel(cx + 70, cy + 70)), 126, 4) << z << ": ring 99 of 200";
    }
}

// Through the printer's PDF file: a disc of a parallel gradation, red at its
// left rim, blue at its right, white outside.
TEST_F(PrintedFills, ThePdfPage) {
    graded(circle(2, int32_t(S), 1000, 1000, 3000, 3000));
    const QImage image = printedPage("filled");
    ASSERT_FALSE(image.isNull());
    EXPECT_LE(channelDistance(image.pixel(104, 200), S), 40) << "the start colour at the left rim";
    EXPECT_LE(channelDistance(image.pixel(296, 200), E), 40) << "the end colour at the right";
    EXPECT_LE(channelDistance(image.pixel(200, 200), 0x7F0080), 40) << "between them";
    EXPECT_LE(channelDistance(image.pixel(106, 106), 0xFFFFFF), 10) << "white outside the disc";
    EXPECT_LE(channelDistance(image.pixel(350, 200), 0xFFFFFF), 10);
}

// A saved plan printed by the probe through the print dialog into a PDF: a
// disc of a parallel gradation, an ellipse of a tiled picture, a text filled
// from a gradation item.
TEST_F(PrintedFills, APlanThroughTheProbe) {
    graded(circle(2, int32_t(S), 1000, 1000, 3000, 3000));
    linked(plainPicture(8, 8, qRgb(0, 160, 0)), 2, 7, 3500, 1000, 7500, 3000).TileSize = 20000;
    ellipse(0, 7, 2000, 0.5f, 0, 5500, 2000);
    TBitmapItem& g = bitmap(plainPicture(1, 1, qRgb(255, 255, 255)), 0, 0, 0, 0);
    g.PictureId = 9, g.X1 = float(0x0000FF), g.X2 = float(0xFF0000), g.TileSize = 0;
    TDrawEntity& t = entity(ekText, 1000, 9000);
    t.Text = "■■", t.LineType = 30000, t.DrawMode = 0x11, t.PolyIndex = 3, t.Colour = 9;
    const std::string file = path("plan.qls"), pdf = path("plan.pdf");
    ASSERT_TRUE(SaveQlsFile(file, d, QlsWriteOptions{}, QlsProgramValues{}));
    const ProbeRun printed = runProbe({"print", QString::fromStdString(file), QString::fromStdString(pdf), "--paper",
                                       "A3横", "--scale", "1"});
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    EXPECT_EQ(runTool("qpdf", {"--check", QString::fromStdString(pdf)}).exitCode, 0);
    runTool("pdftoppm", {"-r", "254", "-png", "-singlefile", QString::fromStdString(pdf),
                         QString::fromStdString(path("plan"))});
    const QImage image(QString::fromStdString(path("plan.png")));
    ASSERT_FALSE(image.isNull());
    EXPECT_LE(channelDistance(image.pixel(104, 200), S), 40) << "the disc's start colour at its left rim";
    EXPECT_LE(channelDistance(image.pixel(296, 200), E), 40) << "its end colour at the right";
    EXPECT_LE(channelDistance(image.pixel(550, 200), 0x00A000), 40) << "the ellipse's tiles";
    EXPECT_LE(channelDistance(image.pixel(550, 90), 0xFFFFFF), 10) << "above the ellipse";
    EXPECT_LE(channelDistance(image.pixel(106, 106), 0xFFFFFF), 10) << "outside the disc";
    const QRgb glyph = image.pixel(150, 750);
    EXPECT_GT(qRed(glyph), 150) << "the text's glyphs near the gradation's start";
    EXPECT_LT(qGreen(glyph), 80);
}

class PrintedTextFills : public PrintedFills {
protected:
    // An outlined text at world (1000, 5000), 350 units high, outline width 3.
    TDrawEntity& text(int mode, int32_t colour, const std::string& s = "外形", int32_t height = 3500,
                      float y = 5000) {
        TDrawEntity& e = entity(ekText, 1000, y);
        e.Text = s;
        e.LineType = height;
        e.DrawMode = 0x13;
        e.PolyIndex = mode;
        e.Colour = TColor(colour);
        return e;
    }
    const TMetaRecord* last(TMetaOp op) {
        const TMetaRecord* found = nullptr;
        for (const TMetaRecord& r : recorded.Records())
            if (r.Op == op) found = &r;
        return found;
    }
};

// the items a text finds and what they print.
TEST_F(PrintedTextFills, Items) {
    using O = TMetaOp;
    const std::vector<O> glyphs{O::BeginPath, O::SetBkMode, O::TextOut, O::EndPath};
    auto then = [&](std::vector<O> a, const std::vector<O>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<O> outline = then(glyphs, {O::StrokePath});
    const std::vector<O> picture = then(then(glyphs, {O::SelectClipPath, O::StretchBitmap, O::SelectClipRgn}), outline);
    struct Case {
        const char* what;
        std::function<void()> make;
        std::vector<O> ops;
        TColor pen;   // the text's own colour 9 as the print table leaves it, when no item sets it
        int penWidth;
    };
    const QImage red = plainPicture(20, 10, qRgb(255, 0, 0));
    auto item = [&](uint8_t mode, int32_t id = 9) -> TBitmapItem& {
        TBitmapItem& b = linked(red, mode, id, 0, 0, 10, 10);
        b.X1 = float(0x00FF00);   // the outline colour
        return b;
    };
    // A gradation item: no picture, no fill link, its outline colour in the tile size.
    auto gradation = [&]() -> TBitmapItem& {
        TBitmapItem& b = item(0);
        b.Bitmap = TBitmap();
        b.TileSize = 0x0000FF;
        return b;
    };
    const Case cases[] = {
        {"mode 1 without an item", [&] { text(1, 9); }, outline, 9, 1},
        {"a stretched picture", [&] { item(1); text(1, 9); }, picture, 0x00FF00, 3},
        {"an item on a hidden layer", [&] { item(1).Layer = 2; LayerVisible[d][0][2] = 0; text(1, 9); }, picture,
         0x00FF00, 3},
        {"tiles", [&] { item(2); text(1, 9); }, picture, 0x00FF00, 3},
        {"tiles of no size", [&] { item(2).TileSize = 0; text(1, 9); }, outline, 9, 1},
        {"a picture of no width", [&] { item(1).Bitmap = TBitmap(); text(1, 9); }, outline, 9, 1},
        {"two items, each clipped to the glyphs", [&] { item(1); item(2); text(1, 9); },
         then(then(then(glyphs, {O::SelectClipPath, O::StretchBitmap, O::SelectClipRgn}),
                   then(glyphs, {O::SelectClipPath, O::StretchBitmap, O::SelectClipRgn})),
              outline),
         0x00FF00, 3},
        {"a gradation item", [&] { gradation(); text(3, 9); }, picture, 0x0000FF, 3},
        {"a selected text's gradation", [&] { gradation(); text(4, int32_t(0x8000FF)).SavedColour = 9; },
         picture, 0x8000FF, 2},
        {"a selected text's picture", [&] { item(1); text(1, int32_t(0x8000FF)).SavedColour = 9; }, picture, 0x00FF00, 3},
        {"a stretched metafile in the box's ellipse", [&] {
             linkedMetafile(1, 9).X1 = float(0x00FF00);
             text(2, 9);
         }, then({O::BeginPath, O::Ellipse, O::EndPath, O::SelectClipPath, O::StretchMetafile, O::SelectClipRgn}, outline),
         9, 1},
        {"metafile tiles in the glyphs", [&] { linkedMetafile(2, 9).X1 = float(0x00FF00); text(2, 9); },
         then(then(glyphs, {O::SelectClipPath, O::StretchMetafile, O::SelectClipRgn}), outline), 0x00FF00, 3},
    };
    for (const Case& c : cases) {
        clearAll();
        LayerVisible[d][0][2] = 1;
        c.make();
        EXPECT_EQ(ops(), c.ops) << c.what;
        const TMetaRecord* stroke = last(O::StrokePath);
        ASSERT_TRUE(stroke) << c.what;
        EXPECT_EQ(stroke->Pen.Color, c.pen) << c.what;
        EXPECT_EQ(stroke->Pen.Width, c.penWidth) << c.what;
        for (const TMetaRecord& r : recorded.Records())
            if (r.Op == O::StretchBitmap) EXPECT_EQ(r.CopyMode, SRCCOPY) << c.what;
    }
}

// The picture on the text's box: stretched there, turned with a turned page;
// the items keep their selection and their metafile's size.
TEST_F(PrintedTextFills, PicturesOnTheBox) {
    TBitmapItem& b = linked(plainPicture(20, 10, qRgb(255, 0, 0)), 1, 9, 0, 0, 10, 10);
    b.Picked = 2;
    TMetafileItem& m = linkedMetafile(2, 9);
    text(1, 9);
    text(2, 9, "外形", 3500, 9000);
    page();
    const PrintTextBox t = scratch->TextBox;
    const auto pictures = records(TMetaOp::StretchBitmap);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(box(pictures[0]), (std::vector<int>{100, 150, int(std::nearbyint(t.Right)), 500}));
    EXPECT_EQ(pictures[0].Picture().Width(), 20);
    EXPECT_EQ(b.Picked, 2);
    EXPECT_EQ(m.Metafile.Width, 40);
    EXPECT_EQ(m.Metafile.Height, 20);
    in.Rotate90 = true;
    const auto turned = records(TMetaOp::StretchBitmap);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0].Picture().Width(), 10);
    EXPECT_EQ(turned[0].Picture().Height(), 20);
}

// The status line as the main window keeps it.
struct StatusLine : MainWindow {
    std::string panel1;
    decltype(MainWindowHook) kept = MainWindowHook;
    static inline StatusLine* line = nullptr;
    StatusLine() {
        line = this;
        MainWindowHook = [] { return static_cast<MainWindow*>(line); };
    }
    ~StatusLine() override { MainWindowHook = kept; }
    QWidget* Widget() override { return nullptr; }
    DrawingWindowBase* ActiveDrawingWindow() const override { return nullptr; }
    std::vector<DrawingWindowBase*> DrawingWindows() const override { return {}; }
    void ShowOnlyPalette(QWidget*, int, int) override {}
    void PopUpUserToolbox(int, int) override {}
    void FileSaveItemClick() override {}
    bool SaveDrawingBeforeClose(uint8_t) override { return false; }
    std::string SaveBeforeFlattening(uint8_t) override { return {}; }
    void SetStatusPanel(int panel, const std::string& text) override {
        if (panel == 1) panel1 = text;
    }
    std::string StatusPanel(int panel) const override { return panel == 1 ? panel1 : std::string(); }
};

// A stretched picture 2000 units high is refused with the warning in red;
// 1999 prints.
TEST_F(PrintedTextFills, TooLargeAPicture) {
    StatusLine status;
    linked(plainPicture(20, 10, qRgb(255, 0, 0)), 1, 9, 0, 0, 10, 10);
    SetStatusText("");
    StatusWarning = 0;
    text(1, 9, "a", 20000, 25000);
    EXPECT_TRUE(records(TMetaOp::StretchBitmap).empty());
    EXPECT_EQ(StatusText(), BitmapTooLargeMessage);
    EXPECT_EQ(StatusWarning, 1);
    ASSERT_TRUE(last(TMetaOp::StrokePath));
    EXPECT_EQ(last(TMetaOp::StrokePath)->Pen.Width, 1) << "the pen left alone";
    StatusWarning = 0;
    SetStatusText("");
    clear();
    text(1, 9, "a", 19990, 25000);
    const auto pictures = records(TMetaOp::StretchBitmap);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].Args[3] - pictures[0].Args[1], 1999);
    EXPECT_EQ(StatusWarning, 0);
    EXPECT_EQ(StatusText(), "");
}

// A text's bands sit at Round(c - L / 2); the last one past the end keeps
// each channel in range rather than carrying into the next.
TEST_F(PrintedTextFills, TextBandsStayInRange) {
    PrintScratch s;
    const QImage past = PrintGradationPicture({gkParallel, 0x000000, 0x0000FF, 0, 0, 0, false}, 10.6f, 4, s);
    ASSERT_FALSE(past.isNull());
    for (int x = 8; x < past.width(); ++x) {
        EXPECT_GE(qRed(past.pixel(x, 2)), 180) << x;
        EXPECT_EQ(qGreen(past.pixel(x, 2)), 0) << x;
    }
}

}  // namespace
