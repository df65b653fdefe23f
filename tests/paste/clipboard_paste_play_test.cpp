// 貼り付け and 特別貼り付け from the Edit menu, with what the clipboard holds
// put there through the probe, placed by a drag, the screen checked.
#include <string>
#include <QImage>
#include <QTemporaryDir>
#include <QTextEdit>
#include "paste/clipboard.h"
#include "platform/clipboard.h"
#include "platform/files.h"
#include "state/mainwindow.h"
#include "state/paste_settings.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"

namespace {

class ClipboardPastePlay : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        ClipboardClear();
    }
    std::string picture(const char* format, int width, int height) {
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(qRgb(200, 10, 10));
        const std::string path = dir.filePath(QString("p.") + format).toStdString();
        EXPECT_TRUE(img.save(QString::fromStdString(path), format));
        return path;
    }
    std::string file(const std::string& name, const std::string& bytes) {
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        EXPECT_TRUE(AtomicWriteFile(path, bytes));
        return path;
    }
    static std::string memo() { return TheMainWindow()->RichEdit1->toPlainText().toStdString(); }
    QTemporaryDir dir;
};

// Contents -> holder, flag, ToolMode; a drag then places what is pending.
TEST_F(ClipboardPastePlay, TheFirstTypeFoundDecides) {
    ToolMode = 1;
    EXPECT_EQ(play("call MainForm.PasteItemClick\nstate ToolMode TextPending BitmapPending MetafilePastePending\n"),
              "ToolMode=1\nTextPending=0\nBitmapPending=0\nMetafilePastePending=0\n");

    const std::string png = picture("png", 3, 2), bmp = picture("bmp", 4, 1), jpeg = picture("jpeg", 5, 3);
    // A put replaces what was there.
    play("clipboard put image/png " + png + "\nclipboard put text/plain " + file("t.txt", "x") + "\n");
    EXPECT_EQ(ClipboardTypes(), std::vector<std::string>{"text/plain"});
    std::string pngBytes;
    ASSERT_TRUE(ReadFileBytes(png, pngBytes));
    ClipboardPut({{"image/png", pngBytes}, {"text/plain", "one\r\ntwo"}});
    EXPECT_EQ(play("call MainForm.PasteItemClick\nstate TextPending BitmapPending ToolMode\n"),
              "TextPending=1\nBitmapPending=0\nToolMode=20\n");
    EXPECT_EQ(memo(), "one\ntwo");
    play("drag L 1000 1000 30000 20000\ncheck screen\n");
    EXPECT_EQ(TextPending, 0);

    struct Bitmap { const char* mime; std::string path; int w, h; };
    for (const Bitmap& b : {Bitmap{"image/png", png, 3, 2}, Bitmap{"image/bmp", bmp, 4, 1},
                            Bitmap{"image/jpeg", jpeg, 5, 3}}) {
        SCOPED_TRACE(b.mime);
        EXPECT_EQ(play(std::string("clipboard put ") + b.mime + " " + b.path +
                       "\ncall MainForm.PasteItemClick\nstate BitmapPending ToolMode\n"),
                  "BitmapPending=1\nToolMode=20\n");
        EXPECT_EQ(PendingBitmap->Width(), b.w);
        EXPECT_EQ(PendingBitmap->Height(), b.h);
        play("drag L 2000 2000 6000 5000\ncheck screen\n");
        EXPECT_EQ(BitmapPending, 0);
    }
}

// The program's own copy comes back as one metafile, kept in its proportions;
// a second paste before placing leaves only the second one pending.
TEST_F(ClipboardPastePlay, TheOwnCopyPastesAsOneMetafile) {
    play("add Kind=1 X1=0 Y1=0 X2=100000 Y2=50000 LineType=1\nrepaint\ncall MainForm.CopyItemClick\n");
    std::string emf;
    ASSERT_TRUE(ClipboardGet(OwnMetafileMime, emf));
    EXPECT_EQ(play("call MainForm.PasteItemClick\nstate MetafilePastePending BitmapPending ToolMode\n"),
              "MetafilePastePending=1\nBitmapPending=0\nToolMode=20\n");
    const double w = PendingMetafile->Width, h = PendingMetafile->Height;
    ASSERT_GT(w, 0);
    play("drag L 1000 1000 41000 30000\ncheck screen\n");
    EXPECT_EQ(MetafilePastePending, 0);
    auto items = MetafilesOf(DrawingMetafiles[d]);
    ASSERT_EQ(std::distance(items.begin(), items.end()), 1);
    const TMetafileItem& placed = *items.begin();
    EXPECT_NEAR((placed.Y2 - placed.Y1) / (placed.X2 - placed.X1), h / w, 0.01);
    EXPECT_EQ(placed.Metafile.Records().size(), 1u);

    // A foreign EMF, then the own copy again: the second is the one pending.
    ClipboardPut({{"image/x-emf", emf}});
    play("call MainForm.PasteItemClick\n");
    PendingMetafile->Width = 7;
    play("call MainForm.CopyItemClick\ncall MainForm.PasteItemClick\n");
    EXPECT_EQ(PendingMetafile->Width, int(w));
    EXPECT_EQ(MetafilePastePending, 1);
    // A damaged metafile is refused with a message; the pending one stays.
    ClipboardPut({{"image/x-wmf", "not a metafile"}});
    play("answer ok\ncall MainForm.PasteItemClick\n");
    EXPECT_EQ(PendingMetafile->Width, int(w));
}

// Undo and redo of a placed copy: the picture goes and comes back, and a line
// drawn before it, away from it, stays on the screen.
TEST_F(ClipboardPastePlay, APastedMetafileIsUndoneAndRedoneOnTheScreen) {
    play("add Kind=1 X1=0 Y1=0 X2=100000 Y2=50000 LineType=1\nrepaint\ncall MainForm.CopyItemClick\n"
         "call TMDIChild.LineClick\nclick L 30000 25000\nmove 60000 25000\nclick L 60000 25000\ncheck screen\n"
         "call MainForm.PasteItemClick\ndrag L 2000 2000 22000 16000\ncheck screen\n");
    ASSERT_EQ(std::distance(MetafilesOf(DrawingMetafiles[d]).begin(), MetafilesOf(DrawingMetafiles[d]).end()), 1);
    const int32_t placed = DrawingStep[d];
    play("call TMDIChild.UndoGo\ncheck screen\n");
    EXPECT_EQ(DrawingStep[d], placed - 1);
    play("call TMDIChild.SpeedButton2Click\ncheck screen\n");
    EXPECT_EQ(DrawingStep[d], placed);
}

// Nothing embeds here: the release makes the frame and says so.
TEST_F(ClipboardPastePlay, SpecialPasteMakesTheFrameAtTheRelease) {
    EXPECT_EQ(play("call MainForm.SpecialPasteClick\nstate SpecialPastePending ToolMode\n"),
              "SpecialPastePending=1\nToolMode=20\n");
    EXPECT_EQ(play("drag L 1000 1000 9000 7000\ncheck screen\nstate SpecialPastePending Status\n"),
              "SpecialPastePending=0\nStatus=\"OLEオブジェクトを作成できません。\"\n");
    int frames = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) frames += e.Kind == ekOleFrame;
    EXPECT_EQ(frames, 1);
}

}  // namespace
