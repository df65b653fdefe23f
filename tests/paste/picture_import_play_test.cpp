// The filtered picture imports of 合成ｲﾝﾎﾟｰﾄ > BMP,JPEG, chosen from the menu
// and placed by a drag, the screen checked against a fresh repaint.
#include <string>
#include <QTemporaryDir>
#include "platform/bitmap.h"
#include "state/colour_settings.h"
#include "state/paste_settings.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/picture_formats.h"
#include "paste/spi.h"
#include "paste/spi_bitmap.h"
#include <QFile>
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"

namespace {

// Runs the picture import handlers through play scripts: a scripted answer names the file, the
// handler leaves the picture pending, and a drag places it in the drawing. The tests then look at
// program globals such as PendingBitmap, BitmapPending and ImageFrame, so a script has to run
// before they are read. The pictures and the plug-in copy go into the fixture's temporary
// directory. Refused or cancelled imports are checked through the pending state and, for refused
// files, the last dialog shown.
class PictureImportPlay : public PlayFixture {
protected:
    // A 2 x 1 picture: (100, 150, 200) and (10, 20, 31).
    std::string pictureFile() {
        // The two pixels differ in every channel, so a mirrored picture or swapped channels would
        // show. The odd 31 makes rounding visible when a filter halves it.
        QImage img(2, 1, QImage::Format_RGB32);
        img.setPixel(0, 0, qRgb(100, 150, 200));
        img.setPixel(1, 0, qRgb(10, 20, 31));
        const std::string path = dir.filePath("picture.bmp").toStdString();
        EXPECT_TRUE(TBitmap(img).SaveToFile(path));
        return path;
    }
    QTemporaryDir dir;
};

TColor C(int r, int g, int b) { return RGBColor(uint8_t(r), uint8_t(g), uint8_t(b)); }

// The cases run one after another on the same drawing, so the drag that ends a pass also clears
// the pending flag for the next one.
TEST_F(PictureImportPlay, EveryFilterMakesItsPicturePendingAndADragPlacesIt) {
    const std::string file = pictureFile();
    // The red that K18 is expected to give the dark pixel: a TColor keeps red in its low byte, so
    // 0x0000FF equals C(255, 0, 0).
    BrushColour = 0x0000FF;
    BrushPattern = 0;
    struct Case { const char* handler; int width; TColor first, second; const char* prompt; };
    // K16 averages the channels: (10 + 20 + 31) / 3 gives 20. K901 turns the picture, so the right
    // pixel ends on top. K19 goes halfway to white and rounds halves to even: 177.5 becomes 178,
    // 202.5 becomes 202. K21 doubles the distance from the pixel's grey: 31 with grey 20 becomes
    // 20 + 2 * 11 = 42, and 10 becomes 0.
    const Case cases[] = {
        {"K16", 2, C(150, 150, 150), C(20, 20, 20), "しばらくお待ちください。"},
        {"K901", 1, C(10, 20, 31), C(100, 150, 200), "しばらくお待ちください。"},
        {"K17", 2, C(155, 105, 55), C(245, 235, 224), "しばらくお待ちください。"},
        {"K18", 2, C(255, 255, 255), C(255, 0, 0), "時間がかかります。しばらくお待ちください。"},
        {"K19", 2, C(178, 202, 228), C(132, 138, 143), "しばらくお待ちください。"},
        {"K20", 2, C(50, 75, 100), C(5, 10, 16), "しばらくお待ちください。"},
        {"K21", 2, C(50, 150, 250), C(0, 20, 42), "しばらくお待ちください。"},
    };
    int placed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        // The answer stands before the call because the handler asks for the file while it runs.
        const std::string out = play("answer file " + file + "\ncall MainForm." + c.handler +
                                     "Click\nstate BitmapPending ToolMode ImageFrame Status\n");
        EXPECT_EQ(out, "BitmapPending=1\nToolMode=20\nImageFrame=0\n"
                       "Status=\"ボタンを押したままドラッグしてください。\"\n");
        // Stops here on a wrong width, since the width decides below where the second pixel is
        // read.
        ASSERT_EQ(PendingBitmap->Width(), c.width);
        // 2 x 1 and the turned 1 x 2 both have sides that add up to 3.
        EXPECT_EQ(PendingBitmap->Height(), 3 - c.width);
        EXPECT_EQ(PendingBitmap->PixelColour(0, 0), c.first);
        EXPECT_EQ(c.width == 2 ? PendingBitmap->PixelColour(1, 0) : PendingBitmap->PixelColour(0, 1), c.second);
        EXPECT_EQ(play("drag L 2000 2000 6000 5000\ncheck screen\nstate BitmapPending\n"), "BitmapPending=0\n");
        const auto bitmaps = BitmapsOf(DrawingBitmaps[d]);
        // Earlier pictures stay in the drawing, so the expected count grows by one with each case.
        EXPECT_EQ(std::distance(bitmaps.begin(), bitmaps.end()), ++placed);
    }
}

// A cancelled choice leaves the pending picture and its frame as they were; a
// file that is not a bitmap makes nothing pending.
TEST_F(PictureImportPlay, CancelAndDamageLeaveThePendingPictureAlone) {
    const std::string file = pictureFile();
    // The second answer cancels K16's dialog. Had K16 run, the first pixel would be the grey 150
    // and the frame 0 instead of K14's 2.
    play("answer file " + file + "\ncall MainForm.K14Click\nanswer cancel\ncall MainForm.K16Click\n");
    EXPECT_EQ(BitmapPending, 1);
    EXPECT_EQ(ImageFrame, 2);
    EXPECT_EQ(PendingBitmap->PixelColour(0, 0), C(100, 150, 200));
    // Places the picture, so that the pending flag is 0 before the damaged file is tried.
    play("drag L 2000 2000 6000 5000\ncheck screen\n");
    const std::string damaged = dir.filePath("damaged.bmp").toStdString();
    ASSERT_TRUE(AtomicWriteFile(damaged, "BM not a picture"));
    ClearShownDialogs();
    // The first answer picks the file, the second closes the error message.
    const std::string out = play("answer file " + damaged + "\nanswer ok\ncall MainForm.K19Click\nstate BitmapPending\n");
    EXPECT_EQ(out, "BitmapPending=0\n");
    // Calling back() on an empty list is undefined, so the test ends here if no dialog came up.
    ASSERT_FALSE(ShownDialogs().empty());
    EXPECT_EQ(ShownDialogs().back().text, "ビットマップイメージが不正です");
}

// 合成ｲﾝﾎﾟｰﾄ > SusiePlug_in: GIF and PNG through the built-in readers with
// their size and colours, a BMP as it is; a JPEG is no bitmap and is refused.
TEST_F(PictureImportPlay, OtherFormatsArePlacedPlainAndAJpegIsRefused) {
    const std::string data = std::string(QELVRA_TEST_DATA) + "/pictures/three_by_two.";
    // Indexed as want[y][x], with the top row first.
    const TColor want[2][3] = {{C(255, 0, 0), C(0, 128, 0), C(0, 0, 255)}, {C(255, 255, 255), C(0, 0, 0), C(255, 255, 0)}};
    const std::string bmp = pictureFile();
    for (const std::string& file : {data + "gif", data + "png", bmp}) {
        SCOPED_TRACE(file);
        // Without this step ImageFrame=0 would not show that N11Click resets the frame.
        play("answer file " + bmp + "\ncall MainForm.K15Click\n");   // an elliptic frame before
        EXPECT_EQ(play("answer file " + file + "\ncall MainForm.N11Click\nstate BitmapPending ToolMode ImageFrame\n"),
                  "BitmapPending=1\nToolMode=20\nImageFrame=0\n");
        if (file.find("three_by_two") != std::string::npos) {
            ASSERT_EQ(PendingBitmap->Width(), 3);
            ASSERT_EQ(PendingBitmap->Height(), 2);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x) EXPECT_EQ(PendingBitmap->PixelColour(x, y), want[y][x]) << x << "," << y;
        } else {
            EXPECT_EQ(PendingBitmap->PixelColour(1, 0), C(10, 20, 31));
        }
        EXPECT_EQ(play("drag L 2000 2000 6000 5000\ncheck screen\nstate BitmapPending\n"), "BitmapPending=0\n");
    }
    ClearShownDialogs();
    EXPECT_EQ(play("answer file " + data + "jpg\nanswer ok\ncall MainForm.N11Click\nstate BitmapPending\n"),
              "BitmapPending=0\n");
    ASSERT_FALSE(ShownDialogs().empty());
    EXPECT_EQ(ShownDialogs().back().text, "TJPEGImage を TBitmap に代入することはできません");
    // The dialog offers every registered format, all of them first.
    const std::string filter = PictureFormatFilter();
    EXPECT_EQ(filter.substr(0, filter.find('|')), "すべて (*.bmp;*.jpg;*.jpeg;*.ico;*.emf;*.wmf;*.gif;*.png)");
}

TEST_F(PictureImportPlay, AnInstalledPluginsFormatIsPlacedAndPreviewsEndWithTheDialog) {
    ASSERT_NE(SPIsInstance, nullptr);
    const std::string folder = dir.path().toStdString();
    ASSERT_TRUE(QFile::copy(QString(QELVRA_TEST_PLUGINS) + "/good.spi", dir.filePath("good.spi")));
    // Replaces whatever permissions came along with the copy, so the owner can read, write and
    // execute the plug-in.
    QFile::setPermissions(dir.filePath("good.spi"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SPIsInstance->Search(folder + "/*.spi");
    // 2 x 1 at 8 bits: indexes 1 and 2 of a table of greys.
    std::string tiny = std::string("QTNY") + '\2' + '\0' + '\1' + '\0' + '\10';
    // Entry i is the grey 255 - i in three bytes plus a zero byte, so index 1 is 254 and index 2
    // is 253.
    for (int i = 0; i < 256; ++i) tiny += std::string(3, char(255 - i)) + '\0';
    // One row: two index bytes padded to a multiple of four. The explicit length keeps the zeros,
    // which would otherwise end the string.
    tiny += std::string("\1\2\0\0", 4);
    const std::string file = dir.filePath("grey.qtn").toStdString();
    ASSERT_TRUE(AtomicWriteFile(file, tiny));
    EXPECT_NE(PictureFormatFilter().find("*.qtn"), std::string::npos);
    EXPECT_EQ(play("answer file " + file + "\ncall MainForm.N11Click\nstate BitmapPending ToolMode ImageFrame\n"),
              "BitmapPending=1\nToolMode=20\nImageFrame=0\n");
    // The whole picture, not the plug-in's one-pixel preview.
    ASSERT_EQ(PendingBitmap->Width(), 2);
    // Index 2 of the table, 255 - 2.
    EXPECT_EQ(PendingBitmap->PixelColour(1, 0), C(253, 253, 253));
    EXPECT_FALSE(SPIsInstance->GraphicPreview);
    EXPECT_EQ(play("drag L 2000 2000 6000 5000\ncheck screen\nstate BitmapPending\n"), "BitmapPending=0\n");
    // Takes the plug-in's format out of the registered ones again, as the filter text expected in
    // the test above lists no *.qtn.
    UnregisterGraphicClass(&SPIBitmapPictureClass);
}

}  // namespace
