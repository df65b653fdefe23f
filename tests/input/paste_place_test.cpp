// Pending content placed by a drag: pictures imported from BMP and JPEG
// files (and mirrored to the drag's direction), metafiles, the OLE frame of
// a special paste and text; and the end of a 3D viewpoint drag.
#include <string>
#include <vector>
#include <QAction>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include "app/mainform.h"
#include "state/pressstate.h"
#include "input/release_fixture.h"
#include "state/paste_settings.h"
#include "platform/dialogs.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "state/text_settings.h"
#include "state/view3d_settings.h"
#include "state/projection3d.h"
#include "state/windowvars.h"

namespace {

// Every pixel of the picture tells where it was.
QImage numberedPicture(int w, int h) {
    // RGB32 keeps the stored colours exact, so pictures made here can be compared whole with ==.
    QImage img(w, h, QImage::Format_RGB32);
    // Red holds the column and green the row, so any flip or shift shows in a comparison. Pixel
    // (3, 2) is red 3, green 2, blue 3 * 7 + 2 = 23. Both sides must stay at 256 or less, or the
    // numbers wrap and repeat.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x, y, (x * 7 + y) & 0xFF));
    return img;
}

// Drives the window's mouse handlers directly on drawing d. Most tests set a pending flag by hand
// and drag; the import tests go through the menu actions and check that they raise the flag
// themselves.
class PastePlace : public ReleaseFixture {
public:
    // The base set-up must succeed first, because the rest changes state it prepared. Layer 3 is
    // what placed items are later expected to carry, and the edit-command mode is the one an
    // import would have switched to.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ReleaseFixture::SetUp());
        SpecialLayers.fill(-1);
        CurrentLayer = 3;
        ToolMode = tmEditCommand;
    }
    // The press that starts the area and the release that ends it.
    void drag(TPoint from, TPoint to) {
        // The move and the release share one end point. The release passes an empty shift set,
        // since the button is no longer down by then.
        w->Image1MouseDown(Qt::LeftButton, ssLeft, from.x, from.y);
        w->Image1MouseMove(ssLeft, to.x, to.y);
        w->Image1MouseUp(Qt::LeftButton, {}, to.x, to.y);
    }
    // Pointers into the drawing's own list, in list order, so back() is the picture placed last.
    // Collect them again after a drag, as the vector does not grow with the list.
    std::vector<TBitmapItem*> pictures() const {
        std::vector<TBitmapItem*> out;
        for (TBitmapItem& b : BitmapsOf(DrawingBitmaps[d])) out.push_back(&b);
        return out;
    }
    std::vector<TDrawEntity*> entities() const {
        std::vector<TDrawEntity*> out;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) out.push_back(&e);
        return out;
    }
    // The folder belongs to the fixture and is deleted with it, so each test starts without files
    // from another.
    std::string file(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
    // 合成ｲﾝﾎﾟｰﾄ > BMP,JPEG > the item, choosing the file with the filter
    // entry; a message it shows is answered.
    void import(QAction* item, const std::string& path, int filterIndex = 1, bool message = false) {
        // The answers are queued before the trigger because the dialogs open inside it. Their
        // order matters: the file choice is taken first, then the button of the message.
        DialogAnswer a;
        a.text = path;
        a.filterIndex = filterIndex;
        ScriptedAnswers::push(a);
        if (message) ScriptedAnswers::push(mrOk);
        item->trigger();
    }
    QTemporaryDir dir;
};

}  // namespace

// The drag's width sets the size and the 2:1 picture gives the height: 50 pixels are 2500 units
// wide, so the height is 1250 however far down the pointer went. A release at (50, 140) is 40
// pixels down and still gives 5500 to 6750. Going up, the press is the lower edge, hence 5500 -
// 1250 = 4250.
TEST_F(PastePlace, APictureHangsFromThePressInTheDragsDirection) {
    // Pixels: the view is 1/100 at 2 pixels per millimetre from (1000, 500),
    // so pixel p is 50 p + 1000 across and 50 p + 500 down.
    const struct {
        const char* name;
        TPoint to;
        float x1, y1, x2, y2;
        bool mirrorX, mirrorY;
    } cases[] = {
        {"right and down: the picture itself", {150, 150}, 6000, 5500, 8500, 6750, false, false},
        {"right and up: mirrored top to bottom", {150, 60}, 6000, 4250, 8500, 5500, false, true},
        {"left and down: mirrored left to right", {50, 140}, 3500, 5500, 6000, 6750, true, false},
        {"left and up: turned, ending at the press", {50, 50}, 3500, 4250, 6000, 5500, true, true},
    };
    const QImage original = numberedPicture(200, 100);
    // The placed item is expected to take this over as its Shape.
    ImageFrame = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        *PendingBitmap = TBitmap(original);
        // Placing clears the flag, so it has to be raised again for each direction.
        BitmapPending = 1;
        // Read before the drag, as the expected step is one more than this.
        const int32_t step = DrawingStep[d];
        drag({100, 100}, c.to);
        // Pictures from earlier cases stay in the drawing, so the count grows with the case's
        // position, from 1 to 4.
        ASSERT_EQ(pictures().size(), size_t(&c - cases + 1));
        const TBitmapItem& b = *pictures().back();
        EXPECT_FLOAT_EQ(b.X1, c.x1);
        EXPECT_FLOAT_EQ(b.Y1, c.y1);
        EXPECT_FLOAT_EQ(b.X2, c.x2);
        EXPECT_FLOAT_EQ(b.Y2, c.y2);
        // The first argument of mirrored() flips left to right and the second top to bottom; with
        // both set the picture is turned by 180 degrees.
        EXPECT_EQ(b.Bitmap.image, original.mirrored(c.mirrorX, c.mirrorY));
        EXPECT_EQ(b.Step, step + 1);
        EXPECT_EQ(DrawingStep[d], step + 1);
        EXPECT_EQ(b.PictureId, DrawingPictureCounter[d]);
        EXPECT_EQ(b.Shape, 2);
        EXPECT_EQ(b.Layer, 3);
        EXPECT_EQ(b.Group, CurrentGroup);
        EXPECT_EQ(b.TileMode, 0);
        EXPECT_EQ(BitmapPending, 0);
        EXPECT_EQ(BitmapPlacing, 0);
        EXPECT_EQ(ToolBusyFlag, 0);
    }
    // Later mirrored placements must not reach back into the first item, whose picture was stored
    // unturned.
    EXPECT_EQ(pictures().front()->Bitmap.image, original);
    EXPECT_EQ(pictures()[1]->Step, pictures()[0]->Step + 1);
}

TEST_F(PastePlace, TheFirstPictureShowsItsSizeAndAReleaseInLineWaitsForANewDrag) {
    *PendingBitmap = TBitmap(numberedPicture(200, 100));
    BitmapPending = 1;
    // The release has the same height as the press, so the drag has no vertical direction and
    // nothing is placed. The picture stays pending while the started area is dropped.
    drag({100, 100}, {150, 100});
    EXPECT_TRUE(pictures().empty());
    EXPECT_EQ(BitmapPending, 1);
    EXPECT_EQ(BitmapPlacing, 0);   // the next press starts a new area
    drag({100, 100}, {150, 150});
    ASSERT_EQ(pictures().size(), 1u);
    EXPECT_EQ(statusText(), "W=200 H=100");
    // 50 pixels wide, 25 high.
    EXPECT_FLOAT_EQ(pictures()[0]->X2 - pictures()[0]->X1, 50 * 50);
    EXPECT_FLOAT_EQ(pictures()[0]->Y2 - pictures()[0]->Y1, 25 * 50);
}

TEST_F(PastePlace, AMetafileSpecialPasteOrTextWaitsThroughOtherDirections) {
    PendingMetafile->Width = 200;
    PendingMetafile->Height = 100;
    MetafilePastePending = 1;
    // Unlike a picture, a metafile is not mirrored: a drag to the left and up places nothing and
    // leaves it waiting.
    drag({100, 100}, {50, 50});
    EXPECT_EQ(MetafilePastePending, 1);
    EXPECT_EQ(MetafilePasteDragging, 0);
    EXPECT_TRUE(MetafilesOf(DrawingMetafiles[d]).empty());
    // Right and down it goes in, as high as its aspect says.
    drag({100, 100}, {140, 300});
    ASSERT_FALSE(MetafilesOf(DrawingMetafiles[d]).empty());
    const TMetafileItem& m = MetafilesOf(DrawingMetafiles[d]).back();
    EXPECT_FLOAT_EQ(m.X1, 6000);
    EXPECT_FLOAT_EQ(m.Y1, 5500);
    // 40 pixels across are 2000 units, so the right edge is 6000 + 2000. The 2:1 aspect gives a
    // height of 1000 and a lower edge at 6500, although the drag went 200 pixels down.
    EXPECT_FLOAT_EQ(m.X2, 8000);
    EXPECT_FLOAT_EQ(m.Y2, 6500);
    EXPECT_EQ(m.Step, DrawingStep[d]);
    EXPECT_EQ(m.Layer, 3);
    EXPECT_EQ(MetafilePastePending + MetafilePasteDragging + ToolBusyFlag, 0);

    SpecialPastePending = 1;
    // Right but upwards, which does not place the frame either.
    drag({100, 100}, {150, 90});
    EXPECT_EQ(SpecialPastePending, 1);
    // The box the moves drew goes with the release that places.
    const QImage before = w->image1->Image().copy();
    w->Image1MouseDown(Qt::LeftButton, ssLeft, 100, 100);
    w->Image1MouseMove(ssLeft, 160, 130);
    ASSERT_NE(w->image1->Image(), before);
    // The release lies 5 pixels beyond the last move on purpose. The frame must end at the
    // release: 165 * 50 + 1000 = 9250, where the move would give 9000.
    w->Image1MouseUp(Qt::LeftButton, {}, 165, 135);
    EXPECT_EQ(w->image1->Image(), before);
    ASSERT_EQ(entities().size(), 1u);
    const TDrawEntity& frame = *entities()[0];
    EXPECT_EQ(frame.Kind, ekOleFrame);
    EXPECT_EQ(frame.Text, " ");
    EXPECT_FLOAT_EQ(frame.X1, 6000);
    EXPECT_FLOAT_EQ(frame.X2, 9250);
    EXPECT_EQ(frame.Step, DrawingStep[d]);
    EXPECT_EQ(frame.ShapeNo, DrawingShapeCounter[d]);
    EXPECT_EQ(SpecialPastePending + SpecialPasteDragging, 0);
}

TEST_F(PastePlace, TextIsPlacedLineByLineUpToItsLastLine) {
    // Empty lines between paragraphs are placed as empty texts, however
    // many; the empty lines at the end are not.
    MainForm->RichEdit1->setPlainText(QString::fromUtf8("一行目\n\n三行目\n\n\n\n七行目\n\n"));
    // Index 1 where the box has one, so that the Width check below does not pass on a plain zero.
    MainForm->ComboBox1->setCurrentIndex(MainForm->ComboBox1->count() > 1 ? 1 : 0);
    FSize = 15;
    PenColour = 0x0000FF;
    TextPending = 1;
    // 400 pixels across leave room for the longest line, so no wrapping adds entities.
    drag({100, 100}, {500, 300});
    const std::vector<std::string> want = {"一行目", "", "三行目", "", "", "", "七行目"};
    const std::vector<TDrawEntity*> texts = entities();
    ASSERT_EQ(texts.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        const TDrawEntity& t = *texts[i];
        EXPECT_EQ(t.Kind, ekText);
        EXPECT_EQ(t.Text, want[i]);
        // The size of 15 is stored as 1500 in both fields at this scale of 1/100.
        EXPECT_EQ(t.LineType, 1500);
        EXPECT_EQ(t.FillColour, 1500);
        EXPECT_EQ(t.Colour, TColor(0x0000FF));
        EXPECT_EQ(t.Width, MainForm->ComboBox1->currentIndex());
        // The drawing of a text gives it its box's corner in X2, Y2.
        EXPECT_FLOAT_EQ(t.X1, 6000);
        // Lines follow 150 units apart, and empty ones take up their place too: 七行目 has index 6
        // and sits at 5500 + 900 = 6400.
        EXPECT_FLOAT_EQ(t.Y1, 5500 + 150.0f * i);
        EXPECT_EQ(t.Step, DrawingStep[d]);
        // The lines share one step and one shape number, so they belong together as a single
        // placement.
        EXPECT_EQ(t.ShapeNo, texts[0]->ShapeNo);
        EXPECT_EQ(t.Layer, 3);
        EXPECT_EQ(t.PolyIndex, 0);
    }
    EXPECT_EQ(TextPending + TextPlacing, 0);
}

TEST_F(PastePlace, ANarrowAreaWrapsTheText) {
    // The spaces are part of the check: the pieces joined again must give the whole string,
    // wherever the breaks fall.
    MainForm->RichEdit1->setPlainText(QString::fromUtf8("あいうえお かきくけこ さしすせそ たちつてと"));
    TextPending = 1;
    drag({100, 100}, {140, 300});
    const std::vector<TDrawEntity*> texts = entities();
    ASSERT_GT(texts.size(), 1u);
    std::string joined;
    for (const TDrawEntity* t : texts) joined += t->Text;
    EXPECT_EQ(joined, "あいうえお かきくけこ さしすせそ たちつてと");
}

TEST_F(PastePlace, AViewpointDragEndsAboveTheGround) {
    Is3DView = ViewpointMoveMode = 1;
    View3DFactor = PaperWidth * 2 * ScaleDenominator;
    const struct {
        float elevation, want;
    } cases[] = {{0, 0.1f}, {0.001f, 0.001f}, {300, 300}};
    // The drag state is set by hand and ended by a release without a press. An elevation of 0
    // becomes 0.1, while 0.001 is kept, so small positive values are not raised.
    for (const auto& c : cases) {
        ViewDrag3D = 1;
        View3DElevation = c.elevation;
        View3DRotation = 40;
        NoPaperFrame = 1;
        w->Image1MouseUp(Qt::LeftButton, {}, 200, 200);
        EXPECT_FLOAT_EQ(View3DElevation, c.want);
        // The end values also become the start values, from which a following drag would go on.
        EXPECT_FLOAT_EQ(View3DElevationStart, c.want);
        EXPECT_FLOAT_EQ(View3DRotationStart, 40);
        EXPECT_EQ(ViewDrag3D, 0);
        EXPECT_EQ(NoPaperFrame, 0);
        EXPECT_EQ(PreviewOffScreen, 1);
    }
}

TEST_F(PastePlace, BmpAndJpegFilesBecomeThePendingPicture) {
    const QImage colour = numberedPicture(20, 10);
    TBitmap(colour).SaveToFile(file("p.bmp"));
    ASSERT_TRUE(colour.save(QString::fromStdString(file("p.jpg")), "JPEG", 100));
    QImage grey(8, 4, QImage::Format_Grayscale8);
    // One even grey, so JPEG's lossy coding leaves a value that can be checked exactly.
    grey.fill(128);
    ASSERT_TRUE(grey.save(QString::fromStdString(file("g.jpg")), "JPEG"));
    const struct {
        const char* name;
        QAction* item;
        std::string path;
        int filter;
        uint8_t frame;
        TPixelFormat format;
    } cases[] = {
        {"通常", MainForm->K13, file("p.bmp"), 1, 0, pf24bit},
        {"背景を透明にする", MainForm->K14, file("p.bmp"), 1, 2, pf24bit},
        {"枠を楕円にする", MainForm->K15, file("p.bmp"), 1, 1, pf24bit},
        {"a colour JPEG", MainForm->K13, file("p.jpg"), 2, 0, pf24bit},
        {"a grey JPEG", MainForm->K15, file("g.jpg"), 2, 1, pf8bit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapPending = 0;
        ToolMode = tmLine;
        ToolBusyFlag = 1;
        EditCommand = ecMove;
        // The import must fill the existing bitmap object, so its address is remembered here and
        // compared afterwards.
        const TBitmap* holder = PendingBitmap;
        import(c.item, c.path, c.filter);
        EXPECT_EQ(BitmapPending, 1);
        EXPECT_EQ(ImageFrame, c.frame);
        EXPECT_EQ(ToolMode, tmEditCommand);
        EXPECT_EQ(ToolBusyFlag, 0);
        EXPECT_EQ(EditCommand, ecMove);
        EXPECT_EQ(statusText(), "ボタンを押したままドラッグしてください。");
        EXPECT_EQ(PendingBitmap, holder);
        EXPECT_EQ(PendingBitmap->PixelFormat(), c.format);
        EXPECT_EQ(PendingBitmap->Width(), c.format == pf8bit ? 8 : 20);
        // The colour JPEG is lossy and is checked by format and width alone; the BMP must match
        // pixel for pixel.
        if (c.filter == 1) {
            EXPECT_EQ(PendingBitmap->image.convertToFormat(QImage::Format_RGB32), colour);
        }
    }
    // Reads what the last case left pending, so the grey JPEG must stay at the end of the table.
    EXPECT_EQ(qGray(PendingBitmap->image.pixel(3, 2)), 128);
}

TEST_F(PastePlace, AFileThatIsNoPictureIsRefusedAndCancelChangesNothing) {
    *PendingBitmap = TBitmap(numberedPicture(4, 4));
    BitmapPending = 1;
    // K14 sets frame 2 when it succeeds, so a frame still at 1 shows that the refused import
    // stopped before that.
    ImageFrame = 1;
    TBitmap(numberedPicture(4, 4)).SaveToFile(file("p.bmp"));
    ASSERT_TRUE(numberedPicture(4, 4).save(QString::fromStdString(file("p.jpg")), "JPEG"));
    // The filter entry decides how a file is read, not its name: p.jpg chosen with entry 1 is
    // taken for a bitmap and refused.
    const struct {
        const char* name;
        std::string path;
        int filter;
        std::string message;
    } cases[] = {
        {"a JPEG read as a bitmap", file("p.jpg"), 1, "ビットマップイメージが不正です"},
        {"a bitmap read as a JPEG", file("p.bmp"), 2, "JPEG エラー #"},
        {"no file", file("none.bmp"), 1, "ファイルが見付かりません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, back() could return the message of the case before.
        ClearShownDialogs();
        ToolMode = tmLine;
        import(MainForm->K14, c.path, c.filter, true);
        ASSERT_FALSE(ShownDialogs().empty());
        EXPECT_NE(ShownDialogs().back().text.find(c.message), std::string::npos) << ShownDialogs().back().text;
        EXPECT_EQ(ToolMode, tmLine);
        EXPECT_EQ(ImageFrame, 1);
        EXPECT_EQ(PendingBitmap->Width(), 4);
    }
    // A bare cancel is queued instead of using import(), which would answer with a file.
    ScriptedAnswers::push(mrCancel);
    MainForm->K13->trigger();
    EXPECT_EQ(ToolMode, tmLine);
    EXPECT_EQ(ImageFrame, 1);
    EXPECT_EQ(BitmapPending, 1);
}

// A pasted line longer than the drawing file keeps is cut where it comes in,
// with the message, never silently on save.
TEST_F(PastePlace, ALineLongerThanTheFileKeepsIsCutWithAMessage) {
    MainForm->RichEdit1->setPlainText(QString(300, 'x'));
    // The small size and the 580 pixel wide area keep the text on one line, so the single entity
    // comes from the cut and not from wrapping.
    FSize = 1;
    TextPending = 1;
    ClearShownDialogs();
    ScriptedAnswers::push(mrOk);
    drag({10, 100}, {590, 300});
    const std::vector<TDrawEntity*> texts = entities();
    ASSERT_EQ(texts.size(), 1u);
    // Of the 300 characters 254 stay; the other 46 are dropped, not carried into a second text.
    EXPECT_EQ(texts[0]->Text, std::string(254, 'x'));
    ASSERT_FALSE(ShownDialogs().empty());
    EXPECT_EQ(ShownDialogs().back().text, "文字数が多すぎます。");
}
