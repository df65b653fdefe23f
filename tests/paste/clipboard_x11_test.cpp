// The clipboard between programs, on a real X server (xvfb-run) with xclip as
// the other program: what ｺﾋﾟｰ offers, and what 貼り付け takes from it.
#include <fstream>
#include <string>
#include <gtest/gtest.h>
#include <QImage>
#include <QTemporaryDir>
#include "support/x_server.h"

namespace {

class ClipboardX11 : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveTool("xvfb-run") || !HaveTool("xclip")) GTEST_SKIP() << "xvfb-run or xclip is missing: run scripts/setup";
    }
    QTemporaryDir dir;
};

// The copy offers the two types while the program runs; the PNG is W x H.
TEST_F(ClipboardX11, TheCopyOffersTheOwnTypeAndAPng) {
    std::ofstream(dir.filePath("copy.play").toStdString())
        << "set DrawingPaperWidth[1] 42\nset DrawingPaperHeight[1] 29.7\nview 1 0 0\nadd Kind=1 X1=0 Y1=0 X2=4200 Y2=2970 LineType=1\nrepaint\ncall MainForm.CopyItemClick\n"
        << "tick 100000000\n";
    const std::string out = OnXServer(dir, R"(
"$PROBE" play new copy.play - >play.out & probe=$!
for i in $(seq 1 200); do
  xclip -selection clipboard -o -t TARGETS >targets 2>/dev/null && grep -q image/png targets && break
  sleep 0.1
done
xclip -selection clipboard -o -t image/png >copy.png
kill $probe
sort targets | grep -v -e TARGETS -e MULTIPLE -e TIMESTAMP -e SAVE_TARGETS
)");
    EXPECT_EQ(out, "application/x-qelvra-emf\nimage/png\n");
    QImage png(dir.filePath("copy.png"));
    EXPECT_EQ(png.size(), QSize(1050, 743));
}

// Another program's PNG pastes as a bitmap and its UTF-8 text as text.
TEST_F(ClipboardX11, APictureAndATextFromXclipPaste) {
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath("in.png")));
    std::ofstream(dir.filePath("text.txt").toStdString()) << "日本語";
    std::ofstream(dir.filePath("paste.play").toStdString())
        << "call MainForm.PasteItemClick\nstate BitmapPending TextPending\n";
    // xclip serves the clipboard from a child of its own: the paste waits
    // until the clipboard offers the type, however slow the machine.
    const std::string out = OnXServer(dir, R"(
offered() {
  for i in $(seq 1 200); do
    xclip -selection clipboard -o -t TARGETS 2>/dev/null | grep -qx "$1" && return
    sleep 0.1
  done
}
xclip -selection clipboard -t image/png -i in.png 2>/dev/null
offered image/png
"$PROBE" play new paste.play - >bitmap.out
xclip -selection clipboard -t UTF8_STRING -i text.txt 2>/dev/null
offered UTF8_STRING
"$PROBE" play new paste.play - >text.out
cat bitmap.out text.out
)");
    EXPECT_EQ(out, "BitmapPending=1\nTextPending=0\nBitmapPending=0\nTextPending=1\n");
}

}  // namespace
