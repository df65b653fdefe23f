// The fill-pattern picker, the gradation dialog, the picture-pattern dialog
// and the fill settings: what each sets for new figures, and what each
// records for the picked entities while attributes are changed.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <filesystem>
#include "dialogs/c_paletdlg.h"
#include "dialogs/gradationdlg.h"
#include "dialogs/paintdlg.h"
#include "dialogs/patternbitdlg.h"
#include "dialogs/paturndlg.h"
#include "input/attribute_changes.h"
#include "input/selectparts.h"
#include "palettes/colordlg.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/metafile.h"
#include "platform/panel.h"
#include "platform/radiogroup.h"
#include "platform/speedbutton.h"
#include "render/gradation_steps.h"
#include "render/patterns.h"
#include "state/attribute_changes.h"
#include "state/colour_settings.h"
#include "state/editstate.h"
#include "state/mainwindow.h"
#include "state/palette_settings.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/attribute_picks.h"
#include "support/play_fixture.h"
#include "window/mdichild.h"

namespace {

// Lies above the 24-bit range, so no real colour can equal it.
constexpr TColor NoColour = 0x1FFFFFFF;
constexpr const char* PickerPrompt = "確定：画面を右クリックしてください。";

// Gives the tests figures to pick, pixels to read and bitmap files to load. The dialogs under test
// are long-lived globals, so each test shows the one it needs and TearDown hides them again.
class FillDialogs : public PlayFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PlayFixture::SetUp());
        // Scripts click at screen positions, so the scale and view are fixed before any figure is
        // drawn.
        play("set DrawingScale[1] 100\nview 100 0 0\n");
    }
    void TearDown() override {
        for (QWidget* f : std::initializer_list<QWidget*>{paturnDlg, GradationDlg, patternbitDlg})
            if (f) f->hide();
        PlayFixture::TearDown();
    }
    // kind 1 with edge number 0 is an open line; a closed figure has one.
    TDrawEntity& add(uint8_t kind, int32_t edges = 0, uint16_t brush = 2) {
        // Fills the shared template for this kind; AddEntityFromTemplate then makes the entity
        // from it, so the fields must be set before that call.
        TDrawEntity& t = entityTemplate(kind, 1);
        // The counter goes up first: the first figure lies at Y 30 to 40 and the second at 50 to
        // 60, so figures added in one test do not overlap.
        t.X1 = 10, t.Y1 = 10 + 20 * float(++added), t.X2 = 100, t.Y2 = t.Y1 + 10;
        t.Colour = 0xFF;
        t.LineType = 1, t.Width = 1, t.BrushStyle = brush, t.PolyIndex = edges;
        t.Text = " ";
        // Takes the next shape number of the drawing, so each added entity counts as a figure of
        // its own.
        t.ShapeNo = ++DrawingShapeCounter[d];
        t.DrawState = -1;
        return *AddEntityFromTemplate();
    }
    int added = 0;
    void changeAttributes(std::initializer_list<TDrawEntity*> picked) { PickForAttributeChange(w, d, picked); }
    static QImage shown(const QLabel* image) { return image->pixmap().toImage(); }
    // TColor keeps red in the low byte, so 0x0000FF in these tests is red and 0xFF0000 blue.
    static TColor pixel(const QImage& img, int x, int y) { return fromQColor(QColor(img.pixel(x, y))); }
    static std::string folder() {
        // A function-local static: the folder is made on the first call and shared by later ones
        // in the same run.
        static const std::string dir = MakePrivateTempDir();
        return dir;
    }
    static std::string bitmapFile(const std::string& name, int w, int h) {
        TBitmap b(QImage(w, h, QImage::Format_RGB32));
        // A QImage built from a size alone has undefined pixels, so it is filled before it is
        // saved.
        b.image.fill(Qt::red);
        const std::string path = folder() + "/" + name;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns a string.
        EXPECT_TRUE(b.SaveToFile(path));
        return path;
    }
};

// ---- the fill-pattern picker ------------------------------------------------------

TEST_F(FillDialogs, TheTwentyPatternsAndTheirTilesHoldTheirRows) {
    const uint8_t rows[20][8] = {
        {0x00, 0x66, 0x66, 0x00, 0x00, 0x66, 0x66, 0x00}, {0x00, 0x00, 0x18, 0x3C, 0x3C, 0x18, 0x00, 0x00},
        {0xC3, 0x81, 0x18, 0x3C, 0x3C, 0x18, 0x81, 0xC3}, {0x00, 0x00, 0x00, 0x18, 0x18, 0x00, 0x00, 0x00},
        {0x00, 0x55, 0x00, 0x55, 0x00, 0x55, 0x00, 0x55}, {0x00, 0x44, 0x00, 0x11, 0x00, 0x44, 0x00, 0x11},
        {0x81, 0x00, 0x00, 0x18, 0x18, 0x00, 0x00, 0x81}, {0x7E, 0xFF, 0xFF, 0xE7, 0xE7, 0xFF, 0xFF, 0x7E},
        {0x3C, 0x7E, 0xE7, 0xC3, 0xC3, 0xE7, 0x7E, 0x3C}, {0xFF, 0xFF, 0xFF, 0xE7, 0xE7, 0xFF, 0xFF, 0xFF},
        {0xFF, 0xAA, 0xFF, 0xAA, 0xFF, 0xAA, 0xFF, 0xAA}, {0xFF, 0xBB, 0xFF, 0xEE, 0xFF, 0xBB, 0xFF, 0xEE},
        {0xFF, 0x99, 0x99, 0xFF, 0xFF, 0x99, 0x99, 0xFF}, {0xFF, 0xFF, 0xE7, 0xC3, 0xC3, 0xE7, 0xFF, 0xFF},
        {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88}, {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11},
        {0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00}, {0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22},
        {0x22, 0x22, 0xFF, 0x22, 0x22, 0x22, 0xFF, 0x22}, {0x99, 0x66, 0x66, 0x99, 0x99, 0x66, 0x66, 0x99}};
    BrushColour = 0x0000FF;
    paturnDlg->show();
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        const QImage tile = shown(paturnDlg->Image[n]);
        // Twice the 8 x 8 pattern in each direction, which is why the loops below take both
        // coordinates modulo 8.
        ASSERT_EQ(tile.size(), QSize(16, 16));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // The leftmost pixel is the highest bit. For x = 10 the remainder is 2, so bit 5
                // is tested; the shift binds tighter than the `&`.
                const bool black = rows[n - 1][y % 8] >> (7 - x % 8) & 1;
                ASSERT_EQ(FillPattern(n).PixelColour(x % 8, y % 8), black ? clBlack : clWhite) << x << "," << y;
                // The same bits are checked twice: the stored pattern is black on white, while the
                // tile on the form has the fill colour in place of black.
                ASSERT_EQ(pixel(tile, x, y), black ? TColor(0x0000FF) : clWhite) << x << "," << y;
            }
    }
    // Tile 5 in normal mode: the palette's brush holds it in the fill colour.
    ColorDlg->Image1->setPixmap(QPixmap(4, 4));
    // The 4 x 4 pixmap put into the palette's image beforehand is there to be removed: a picked
    // tile clears it and leaves its pattern in theBrushBitmap.
    paturnDlg->ImageMouseDown(5);
    EXPECT_EQ(BrushPattern, 0);
    EXPECT_EQ(FillPatternImage, 5);
    EXPECT_TRUE(ColorDlg->Image1->pixmap().isNull());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(ColorDlg->theBrushBitmap.PixelColour(x, y), (rows[4][y] >> (7 - x) & 1) ? TColor(0xFF) : clWhite);
    // A swatch: its brush style, no picture pattern, the brush image kept.
    paturnDlg->ShapeMouseDown(7);
    // The brush style is one less than the swatch number, so swatch 7 sets 6. Tiles instead store
    // their own number in FillPatternImage and set BrushPattern to 0.
    EXPECT_EQ(BrushPattern, 6);
    EXPECT_EQ(FillPatternImage, 0);
    EXPECT_EQ(ColorDlg->theBrushBitmap.PixelColour(1, 1), TColor(0xFF));
}

TEST_F(FillDialogs, ThePickerShowsItsSwatchesInTheFillColourAndBlackForWhiteOrNone) {
    for (const auto& [fill, swatch] : {std::pair{clWhite, clBlack}, std::pair{NoColour, clBlack}, std::pair{TColor(0xFF), TColor(0xFF)}}) {
        BrushColour = fill;
        paturnDlg->show();
        // Swatch 1 stands for no fill and keeps no colour whatever the fill colour is, so the loop
        // starts at 2.
        EXPECT_EQ(paturnDlg->Shape[1]->BrushColor(), NoColour);
        for (int n = 2; n <= 8; ++n) EXPECT_EQ(paturnDlg->Shape[n]->BrushColor(), swatch) << n;
        // Showing a visible form again does nothing, so it is hidden to make the next round's
        // show() set the swatch colours afresh.
        paturnDlg->hide();
    }
    // The no-fill X: its diagonals, end points left out.
    const QImage x = shown(paturnDlg->Image21);
    // (3, 3) lies on the falling diagonal and (3, 13) on the rising one, where x + y is 16; (3, 5)
    // is on neither.
    EXPECT_EQ(pixel(x, 3, 3), clBlack);
    EXPECT_EQ(pixel(x, 3, 13), clBlack);
    EXPECT_EQ(pixel(x, 3, 5), clWhite);
}

TEST_F(FillDialogs, TheBackgroundButtonsMoveOnlyTheirOwnFlag) {
    // Toumei packs three flags into one number, but not as bits: 0 is none, 1 pattern, 2 bitmap, 3
    // gradation, 4 bitmap and gradation, 5 pattern and bitmap, 6 pattern and gradation, 7 all
    // three. Each table gives the value after one button for the starting values 0 to 7; setting
    // the pattern flag on 4, for example, gives 7.
    const uint8_t opaque[8] = {1, 1, 5, 6, 7, 5, 6, 7}, clear[8] = {0, 0, 2, 3, 4, 2, 3, 4};
    const uint8_t bSet[8] = {2, 5, 2, 4, 4, 5, 7, 7}, bClear[8] = {0, 1, 0, 3, 3, 1, 6, 6};
    const uint8_t gSet[8] = {3, 6, 4, 3, 4, 7, 6, 7}, gClear[8] = {0, 1, 2, 0, 2, 5, 1, 5};
    for (uint8_t t = 0; t < 8; ++t) {
        SCOPED_TRACE(int(t));
        // Puts the starting value back before each click, so the six results do not build on one
        // another.
        auto after = [t](auto click) {
            Toumei = t;
            click();
            return Toumei;
        };
        EXPECT_EQ(after([] { paturnDlg->Button2Click(); }), opaque[t]);
        EXPECT_EQ(after([] { paturnDlg->Button1Click(); }), clear[t]);
        EXPECT_EQ(after([] { patternbitDlg->Button2Click(); }), bSet[t]);
        EXPECT_EQ(after([] { patternbitDlg->Button1Click(); }), bClear[t]);
        EXPECT_EQ(after([] { GradationDlg->Button2Click(); }), gSet[t]);
        EXPECT_EQ(after([] { GradationDlg->Button1Click(); }), gClear[t]);
        // Each form shows its own flag.
        Toumei = t;
        // The button takes its state from Toumei when the form is shown, so the value is set first
        // and the form hidden again before the next round.
        paturnDlg->show();
        EXPECT_EQ(paturnDlg->Button2->Down(), ToumeiHas(t, ToumeiFlag::P));
        paturnDlg->hide();
        GradationDlg->show();
        EXPECT_EQ(GradationDlg->Button2->Down(), t == 3 || t == 4 || t == 6 || t == 7);
        GradationDlg->hide();
        patternbitDlg->show();
        EXPECT_EQ(patternbitDlg->Button2->Down(), t == 2 || t == 4 || t == 5 || t == 7);
        patternbitDlg->hide();
    }
}

TEST_F(FillDialogs, InAttributeChangesThePickerRecordsOnlyForFacesItFits) {
    // A line without an edge number encloses nothing, so none of the 20 tiles or 8 swatches may be
    // recorded for it.
    TDrawEntity& open = add(ekLine);
    changeAttributes({&open});
    SetStatusText("");
    paturnDlg->show();
    for (int n = 1; n <= 20; ++n) paturnDlg->ImageMouseDown(n);
    for (int n = 1; n <= 8; ++n) paturnDlg->ShapeMouseDown(n);
    EXPECT_EQ(FillPatternIndex, 0);
    EXPECT_EQ(statusText(), PickerPrompt);
    paturnDlg->FormDeactivate();
    EXPECT_FALSE(paturnDlg->isVisible());
    // Slot 6 holds the name of a pattern change and slot 7 that of a gradation change. An empty
    // name means that nothing of that kind is waiting.
    EXPECT_EQ(ChangeAttrNames[6], "");
    EXPECT_EQ(statusText(), PickerPrompt);

    // An unfilled rectangle takes a brush swatch, not a picture pattern.
    open.Step = -1;
    TDrawEntity& rect = add(ekLine, 1);
    changeAttributes({&rect});
    // Values that no click below would produce for new figures. They are checked at the end to
    // show that picks made while attributes are changed go to FillPatternIndex and not here.
    BrushPattern = 3, FillPatternImage = 7;
    paturnDlg->show();
    paturnDlg->ImageMouseDown(3);
    EXPECT_EQ(FillPatternIndex, 0);
    paturnDlg->ShapeMouseDown(4);
    EXPECT_EQ(FillPatternIndex, 4);
    paturnDlg->Button2Click();
    // The background choice is redirected too: it lands in PatternBackMode, and Toumei is still 0
    // below.
    EXPECT_EQ(PatternBackMode, 2);
    paturnDlg->FormDeactivate();
    EXPECT_EQ(ChangeAttrNames[6], "塗パターン");
    EXPECT_EQ(statusText(), "塗パターンを変更します。 確定:画面右ｸﾘｯｸ");
    // New figures keep their settings.
    EXPECT_EQ(BrushPattern, 3);
    EXPECT_EQ(FillPatternImage, 7);
    EXPECT_EQ(Toumei, 0);
    // Shown again: the background choice starts over, the pattern stays.
    paturnDlg->show();
    EXPECT_EQ(PatternBackMode, 0);
    EXPECT_EQ(FillPatternIndex, 4);
}

TEST_F(FillDialogs, AFillColourAndAPatternBothReachTheFace) {
    TDrawEntity& face = add(ekLine, 1, 1);   // an edge of a closed figure filled solid, no line colour
    face.Colour = NoColour;
    changeAttributes({&face});
    // The colour is recorded before the pattern is picked; the later pick must add to it, not
    // replace it.
    MarkFillColourChange(0x00FF00);
    paturnDlg->show();
    paturnDlg->ImageMouseDown(20);
    paturnDlg->FormDeactivate();
    // FillPatternIndex holds both sorts of choice: a swatch is stored under its own number, a tile
    // ten higher. Tile 20 therefore becomes 30 here and comes back as Pattern 20 on the face.
    EXPECT_EQ(FillPatternIndex, 30);
    EXPECT_EQ(FillColourChangePending, 1);
    EXPECT_EQ(statusText(), "塗色,塗パターンを変更します。 確定:画面右ｸﾘｯｸ");
    EXPECT_EQ(BrushPattern, 1);
    // The right click in the drawing is what applies the recorded changes; until then they are
    // only pending.
    play("click R 390 290\ncheck screen\n");
    EXPECT_EQ(face.FillColour, 0x00FF00);
    EXPECT_EQ(face.Pattern, 20);
    EXPECT_EQ(face.BrushStyle, 1);
}

// ---- the gradation dialog -----------------------------------------------------------

TEST_F(FillDialogs, TheGradationPreviewStepsByFloatIncrementsRoundedHalvesToEven) {
    BrushColour = clBlack;
    GradationDlg->show();
    const QImage img = shown(GradationDlg->Image1);
    ASSERT_EQ(img.width(), 98);
    // The values fit a step of 255 / 100 = 2.55 for each column. As a float that is slightly less
    // than 2.55, so column 10 comes to just under 25.5 and gives 25, and column 50 gives 127
    // instead of 128.
    for (auto [x, grey] : {std::pair{0, 0}, {10, 25}, {50, 127}, {97, 247}})
        EXPECT_EQ(pixel(img, x, 40), TColor(grey * 0x010101)) << x;
    // Showing the dialog takes the fill colour as the start of the gradation and white as its end.
    EXPECT_EQ(GradStartColor, clBlack);
    EXPECT_EQ(GradEndColor, clWhite);
    // The circular swatch's split index.
    for (auto [p, m] : {std::pair{1, 2}, {3, 8}, {5, 12}, {7, 18}, {9, 22}}) {
        // With 25 steps, position p splits them at 2.5 * p. Position 3 gives 7.5, which rounds to
        // the even 8, and position 5 gives 12.5, which rounds to 12; the two parts are then 7.5
        // and 17.5 for position 3.
        const GradSplit s = GradationSplit(gkCircular, p, 25);
        EXPECT_EQ(s.m, m) << p;
        EXPECT_DOUBLE_EQ(s.firstOver, 2.5 * p);
        EXPECT_DOUBLE_EQ(s.secondOver, 25 - 2.5 * p);
    }
}

TEST_F(FillDialogs, TheMiddleColourShowsForPositionsOneToNineAndSitsWhereItsKindPutsIt) {
    BrushColour = clBlack;
    GradationDlg->show();
    // Red appears in neither end colour, so any red in the preview must come from the middle
    // colour.
    GradationDlg->Panel4->SetColor(0x0000FF);
    GradationDlg->TrackBar1->setValue(10);
    // isVisibleTo asks whether the panel itself is hidden, apart from the state of the windows
    // around it.
    EXPECT_FALSE(GradationDlg->Panel4->isVisibleTo(GradationDlg));
    const QImage ten = shown(GradationDlg->Image1);
    GradationDlg->TrackBar1->setValue(0);
    // Positions 0 and 10 both mean that there is no middle colour, so they must draw the same
    // picture.
    EXPECT_EQ(shown(GradationDlg->Image1), ten);
    for (int p = 1; p <= 9; ++p) {
        GradationDlg->TrackBar1->setValue(p);
        EXPECT_TRUE(GradationDlg->Panel4->isVisibleTo(GradationDlg)) << p;
    }
    // Parallel at 5: the middle colour at offset 50; conical: 90 degrees either side of the end colour.
    GradationDlg->TrackBar1->setValue(5);
    EXPECT_EQ(GradMidColor, TColor(0x0000FF));
    const TColor middle = pixel(shown(GradationDlg->Image1), 50, 40);
    // Near the middle the colour may be a step off pure red: the low byte is red and the next one
    // green, hence the shift by 8.
    EXPECT_GE(middle & 0xFF, 245u);
    EXPECT_LE(middle >> 8 & 0xFF, 10u);
    GradationDlg->RadioGroup1->SetItemIndex(2);
    // The handler is called by hand after the index is set in code, so that the preview is drawn
    // for the conical kind.
    GradationDlg->RadioGroup1Click();
    const QImage cone = shown(GradationDlg->Image1);
    EXPECT_EQ(pixel(cone, 51, 5), TColor(0x0000FF));
    EXPECT_EQ(pixel(cone, 51, 95), TColor(0x0000FF));
    // The wedges beside the end and the start direction are one step off them.
    EXPECT_GE(pixel(cone, 95, 50) >> 8 & 0xFF, 240u);
    EXPECT_LE(pixel(cone, 3, 50) & 0xFF, 10u);
}

TEST_F(FillDialogs, TheAngleBoxTakesExpressionsAndAnEmptyBoxIsNoAngle) {
    GradationDlg->show();
    // Angles are kept in hundredths of a degree: 12.5 becomes 1250, and 30+15 is worked out first
    // and becomes 4500. Setting the text is enough, as no button is pressed.
    for (auto [text, angle] : {std::pair{"12.5", 1250}, {"", 0}, {"30+15", 4500}}) {
        GradationDlg->Edit1->setText(QString::fromUtf8(text));
        EXPECT_EQ(GradationAngle, angle) << text;
    }
    // No number: the angle stays.
    RunGuarded([] { GradationDlg->Edit1->setText("abc"); });
    // Still the value of the last entry in the loop, because "abc" gives no number to replace it.
    EXPECT_EQ(GradationAngle, 4500);
}

TEST_F(FillDialogs, OkSetsTheGradationOfNewFiguresAndPaintsThePalettesSample) {
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        BrushColour = 0xFF0000;
        // Emptied so that the sample found in the palette afterwards must have been painted by
        // this round's OK.
        ColorDlg->Image1->clear();
        GradationDlg->show();
        GradationDlg->RadioGroup1->SetItemIndex(kind);
        GradationDlg->Edit1->setText("90");
        GradationDlg->Panel4->SetColor(0x00FF00);
        GradationDlg->TrackBar1->setValue(3);
        GradationDlg->SpeedButton1Click();
        EXPECT_FALSE(GradationDlg->isVisible());
        // The kind's index 0, 1 or 2 is stored as fill mode 3, 4 or 5.
        EXPECT_EQ(FillMode, 3 + kind);
        EXPECT_EQ(GradationColorA, TColor(0xFF0000));
        EXPECT_EQ(GradationColorB, clWhite);
        EXPECT_EQ(GradationColorC, TColor(0x00FF00));
        EXPECT_EQ(GradationMidPosition, 3);
        EXPECT_EQ(GradationAngle, 9000);
        EXPECT_EQ(SwatchOpensGradation, 0);
        const QImage sample = shown(ColorDlg->Image1);
        ASSERT_FALSE(sample.isNull());
        EXPECT_NE(pixel(sample, 25, 12), clWhite);
    }
    // A closed figure drawn next is a gradation face of these values.
    play("call ToolDlg2.SelectRectangleTool\nclick L 100 100\nmove 200 160\nclick L 200 160\nclick L 200 160\ncheck screen\n");
    const TDrawEntity* face = nullptr;
    // The face is an entity with a kind above 30 and an edge number. If there are several, the
    // last one wins, which is the one drawn latest.
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (e.Kind > 30 && e.PolyIndex > 0) face = &e;
    ASSERT_NE(face, nullptr);
    // The last round chose kind 2, and a face stores the kind plus 2 in BrushStyle. Its other
    // fields are reused as well: Pattern holds the angle in hundredths and Width the position of
    // the middle colour.
    EXPECT_EQ(face->BrushStyle, 4);
    EXPECT_EQ(face->Pattern, 9000);
    EXPECT_EQ(face->Width, 3);
}

TEST_F(FillDialogs, InAttributeChangesTheGradationShowsTheLaterPickAndCancelWithdrawsIt) {
    TDrawEntity& first = add(ekFilledCircle, 0, 2);
    // For a gradation face FillColour is the start colour, Colour the end and LineType the middle.
    // The two faces differ in each value the dialog shows, so the checks can tell which of them it
    // read.
    first.FillColour = 0x111111, first.LineType = 0x222222, first.Width = 4, first.Pattern = 1250;
    TDrawEntity& second = add(ekFilledCircle, 0, 4);
    second.Colour = 0x030303;
    second.FillColour = 0x010101, second.LineType = 0x020202, second.Width = 7, second.Pattern = 4500;
    changeAttributes({&first, &second});
    GradationDlg->show();
    EXPECT_EQ(GradationDlg->Panel2->Color(), TColor(0x010101));
    EXPECT_EQ(GradationDlg->Panel3->Color(), TColor(0x030303));
    EXPECT_EQ(GradationDlg->Panel4->Color(), TColor(0x020202));
    EXPECT_EQ(GradationDlg->TrackBar1->value(), 7);
    EXPECT_EQ(GradationDlg->Edit1->text().toStdString(), "45");
    EXPECT_EQ(GradationDlg->RadioGroup1->ItemIndex(), 2);
    // Showing the dialog is enough to make the change pending; OK has not been pressed yet.
    EXPECT_EQ(GradationChangePending, 1);
    EXPECT_EQ(statusText(), "グラデーションを変更します。 確定:画面右ｸﾘｯｸ");
    GradationDlg->SpeedButton2Click();
    EXPECT_FALSE(GradationDlg->isVisible());
    // Cancel must take back both the pending mark and the name in its slot, or the next right
    // click would still apply the gradation.
    EXPECT_EQ(GradationChangePending, 0);
    EXPECT_EQ(ChangeAttrNames[7], "");
    EXPECT_EQ(statusText(), "属性変更する要素を選択してください。");

    // A text's gradation comes from its picture item.
    first.Step = second.Step = -1;
    TDrawEntity& text = add(ekText, 16 * 0xABC + 4);
    text.DrawMode = 17;
    // For this text Colour is not a colour but the number of its picture item, which matches
    // PictureId below.
    text.Colour = 808;
    TBitmapItem b;
    b.Step = 1, b.PictureId = 808, b.Shape = 2;
    // The picture item carries the gradation in its corner fields: X1 is the start colour, Y1 the
    // middle, X2 the end and Y2 the angle. A float holds any 24-bit whole number exactly, so the
    // colours survive the conversion.
    b.X1 = float(0x0000AA), b.Y1 = float(0x00BB00), b.X2 = float(0xCC0000), b.Y2 = 3000;
    DrawingBitmaps[d]->Add(TBitmapItem::Init(nullptr, b));
    changeAttributes({&text});
    GradationDlg->show();
    EXPECT_EQ(GradationDlg->Panel2->Color(), TColor(0x0000AA));
    EXPECT_EQ(GradationDlg->Panel4->Color(), TColor(0x00BB00));
    EXPECT_EQ(GradationDlg->Panel3->Color(), TColor(0xCC0000));
    EXPECT_EQ(GradationDlg->TrackBar1->value(), 2);
    EXPECT_EQ(GradationDlg->RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(GradationAngle, 3000);
}

TEST_F(FillDialogs, TheGradationClosesOnDeactivationUnlessTheColourPaletteShows) {
    GradationDlg->show();
    // Clicking the start colour's panel opens the colour palette, with slot 7 as the one being
    // edited.
    GradationDlg->Panel2Click();
    EXPECT_EQ(ColorSlotEdited, 7);
    ASSERT_TRUE(C_PaletDlg->isVisible());
    // Opening the palette takes the focus away from the dialog, so a deactivation at this point
    // must not close it.
    GradationDlg->FormDeactivate();
    EXPECT_TRUE(GradationDlg->isVisible());
    C_PaletDlg->ShapeMouseDown(9);
    EXPECT_FALSE(C_PaletDlg->isVisible());
    // The picked colour reaches the gradation when the mouse moves over the dialog again; after
    // that the panel and GradStartColor agree.
    GradationDlg->FormMouseMove();
    EXPECT_EQ(GradStartColor, GradationDlg->Panel2->Color());
    // Set by hand to show that closing through deactivation clears the flag.
    SwatchOpensGradation = 1;
    GradationDlg->FormDeactivate();
    EXPECT_FALSE(GradationDlg->isVisible());
    EXPECT_EQ(SwatchOpensGradation, 0);
}

// ---- the picture-pattern dialog -----------------------------------------------------

TEST_F(FillDialogs, ThePicturePreviewTakesThePicturesShape) {
    struct Row {
        int w, h, pw, ph;
    };
    // The longer side becomes 150 and the other follows: 300 x 200 gives 200 * 150 / 300 = 100.
    // Small pictures are enlarged the same way, and for 1000 x 1 the height comes to 0.15 and is
    // cut to 0.
    for (const Row& r : {Row{300, 200, 150, 100}, Row{200, 300, 100, 150}, Row{64, 64, 150, 150}, Row{1000, 1, 150, 0}}) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        patternbitDlg->SizePreview(r.w, r.h);
        EXPECT_EQ(patternbitDlg->Panel1->size(), QSize(r.pw, r.ph));
        // The form adds 90 to the width and 50 to the height, so a 300 x 200 picture makes it 240
        // x 150, the size expected again further down.
        EXPECT_EQ(patternbitDlg->size(), QSize(80 + r.pw + 10, 40 + r.ph + 10));
    }
    // Normal mode with a bitmap fill shows it.
    FillBitmap = new TBitmap(QImage(300, 200, QImage::Format_RGB32));
    FillMode = 1;
    patternbitDlg->show();
    EXPECT_EQ(patternbitDlg->size(), QSize(240, 150));
    // The load button belongs to attribute changes only; for new figures the transparency buttons
    // are shown without it.
    EXPECT_FALSE(patternbitDlg->Button5->isVisibleTo(patternbitDlg));
    EXPECT_TRUE(patternbitDlg->Button1->isVisibleTo(patternbitDlg));
    // The test made this bitmap, so it deletes it and clears the global, which would otherwise
    // point to freed memory.
    delete FillBitmap;
    FillBitmap = nullptr;
}

TEST_F(FillDialogs, TheSizeBoxTakesExpressionsAndNoNumberEmptiesIt) {
    // The sign is dropped, so -20 gives 20. Zero and an empty box both give -1, the value for no
    // size.
    for (auto [text, size] : {std::pair{"12.5", 12.5f}, {"100/4", 25.0f}, {"-20", 20.0f}, {"0", -1.0f}, {"", -1.0f}}) {
        SCOPED_TRACE(text);
        // Shown in each round because accepting a size closes the dialog.
        patternbitDlg->show();
        patternbitDlg->Edit1->setText(QString::fromUtf8(text));
        patternbitDlg->Button4Click();
        EXPECT_EQ(PatternBitmapSize, size);
        EXPECT_FALSE(patternbitDlg->isVisible());
    }
    patternbitDlg->show();
    patternbitDlg->Edit1->setText("mm");
    patternbitDlg->Button4Click();
    // Text that is no number also gives -1, but unlike an empty box it keeps the dialog open, with
    // the box emptied.
    EXPECT_EQ(PatternBitmapSize, -1.0f);
    EXPECT_TRUE(patternbitDlg->Edit1->text().isEmpty());
    EXPECT_TRUE(patternbitDlg->isVisible());
    // Shown again, the box holds the size as it is kept.
    PatternBitmapSize = 2.3f;
    patternbitDlg->hide();
    patternbitDlg->show();
    // 2.3 has no exact float; the nearest one, written with 15 significant digits, is this text.
    EXPECT_EQ(patternbitDlg->Edit1->text().toStdString(), "2.29999995231628");
}

TEST_F(FillDialogs, InAttributeChangesReadLoadsOnlyItsKindAndTheConfirmationTakesWhatWasLoaded) {
    // A bitmap face with a picture item of its own.
    TDrawEntity& face = add(ekFilledCircle, 0, 0);
    // A bitmap face keeps the number of its picture item in FillColour; 901 ties it to the item
    // made below.
    face.FillColour = 901;
    TBitmapItem item;
    item.Step = 1, item.TileMode = 1, item.PictureId = 901;
    item.Bitmap = TBitmap(QImage(4, 4, QImage::Format_RGB32));
    // The pointer is kept because the confirmations below are expected to change this same item.
    TBitmapItem* own = TBitmapItem::Init(nullptr, item);
    DrawingBitmaps[d]->Add(own);
    changeAttributes({&face});
    // 1 stands for bitmap faces and 2 for metafile faces. It is set before the dialog is shown, as
    // the show decides from it which change is pending and which buttons appear.
    PictureFillChangeKind = 1;
    patternbitDlg->show();
    EXPECT_EQ(BitmapFillChangePending, 1);
    EXPECT_EQ(statusText(), "ビットマップを変更します。 確定:画面右ｸﾘｯｸ");
    EXPECT_TRUE(patternbitDlg->Button5->isVisibleTo(patternbitDlg));

    // No load: the face keeps its picture and takes the size.
    patternbitDlg->Edit1->setText("2.5");
    // Confirms with the dialog still open, so the size is taken from the box without its own
    // button being pressed.
    play("click R 390 290\ncheck screen\n");
    EXPECT_EQ(own->Bitmap.Width(), 4);
    // A size moves the item from mode 1 to mode 2 and is kept in hundredths, so 2.5 becomes 250.
    // An empty box, tested further down, brings mode 1 back.
    EXPECT_EQ(own->TileMode, 2);
    EXPECT_EQ(own->TileSize, 250);

    // Loads: .BMP and .bmp are taken, .emf ignored, a broken file keeps the picture loaded before.
    changeAttributes({&face});
    patternbitDlg->hide();
    patternbitDlg->show();
    const std::string upper = bitmapFile("a.BMP", 300, 200), lower = bitmapFile("b.bmp", 30, 60);
    const std::string broken = folder() + "/c.bmp", emf = folder() + "/d.emf";
    // Has the two opening letters of a bitmap but nothing usable after them, so it passes the
    // check of its name and fails only when it is loaded.
    ASSERT_TRUE(AtomicWriteFile(broken, "BM broken"));
    // Answers are queued before the click, because the file dialog asks for its answer while
    // Button5Click is still running.
    ScriptedAnswers::pushText(upper);
    patternbitDlg->Button5Click();
    EXPECT_EQ(PatternDialogBitmap.Width(), 300);
    EXPECT_EQ(patternbitDlg->size(), QSize(240, 150));
    ScriptedAnswers::pushText(lower);
    patternbitDlg->Button5Click();
    EXPECT_EQ(PatternDialogBitmap.Width(), 30);
    ScriptedAnswers::pushText(emf);
    patternbitDlg->Button5Click();
    ScriptedAnswers::pushText(broken);
    // The broken file uses two answers in order: its path, then the button that closes the error
    // message.
    ScriptedAnswers::push(mrOk);   // the message of the failed load
    patternbitDlg->Button5Click();
    // Still the width of b.bmp: neither the ignored nor the broken file may disturb the picture
    // loaded last.
    EXPECT_EQ(PatternDialogBitmap.Width(), 30);
    EXPECT_TRUE(patternbitDlg->isVisible());
    patternbitDlg->Edit1->clear();
    play("click R 390 290\ncheck screen\n");
    EXPECT_EQ(own->Bitmap.Width(), 30);
    EXPECT_EQ(own->TileMode, 1);
    // Cleared by the confirmation, so a later one without a load keeps the face's picture, as in
    // the first part of this test.
    EXPECT_EQ(PatternDialogPictureLoaded, 0);

    // Metafile faces: no transparency buttons, only a metafile loads.
    changeAttributes({&face});
    PictureFillChangeKind = 2;
    patternbitDlg->hide();
    patternbitDlg->show();
    EXPECT_EQ(MetafileFillChangePending, 1);
    EXPECT_FALSE(patternbitDlg->Button1->isVisibleTo(patternbitDlg));
    EXPECT_FALSE(patternbitDlg->Button2->isVisibleTo(patternbitDlg));
    ScriptedAnswers::pushText(upper);
    patternbitDlg->Button5Click();
    // The bitmap that loaded for a bitmap face is ignored here, so nothing counts as loaded.
    EXPECT_EQ(PatternDialogPictureLoaded, 0);
}

// ---- the fill settings ---------------------------------------------------------------

TEST_F(FillDialogs, TheFillSettingsShowAndTakeTheThreeSettingsAtOkOnly) {
    ColorDlg->SpeedButton1MouseDown(Qt::RightButton);
    ASSERT_NE(PaintDlg, nullptr);
    TPaintDlg* first = PaintDlg;
    // A second press while the dialog is open must neither replace it nor add another.
    ColorDlg->SpeedButton1MouseDown(Qt::RightButton);
    EXPECT_EQ(PaintDlg, first);   // one at a time
    EXPECT_TRUE(PaintDlg->RadioButton1->isChecked());
    PaintDlg->RadioButton2->setChecked(true);
    PaintDlg->CheckBox1->setChecked(true);
    PaintDlg->CheckBox2->setChecked(true);
    PaintDlg->OKBtnClick();
    // The dialog is freed only when the pending events run, so the null check has to come after
    // this.
    processEvents();
    EXPECT_EQ(PaintDlg, nullptr);   // freed by its close
    EXPECT_EQ(PaintDlgOpen, 0);
    EXPECT_EQ(FillByLineColour, 1);
    EXPECT_EQ(PaintHollow, 1);
    EXPECT_EQ(PaintCircleBounds, 1);

    ColorDlg->SpeedButton1MouseDown(Qt::RightButton);
    ASSERT_NE(PaintDlg, nullptr);
    EXPECT_TRUE(PaintDlg->RadioButton2->isChecked());
    EXPECT_TRUE(PaintDlg->CheckBox1->isChecked());
    EXPECT_TRUE(PaintDlg->CheckBox2->isChecked());
    // Both changes differ from the values kept by the first OK, so a Cancel that stored them would
    // show in the checks below.
    PaintDlg->CheckBox1->setChecked(false);
    PaintDlg->RadioButton1->setChecked(true);
    PaintDlg->CancelBtnClick();
    processEvents();
    EXPECT_EQ(FillByLineColour, 1);
    EXPECT_EQ(PaintHollow, 1);

    // A new window fills round the clicked point again.
    makeDrawing();
    // The choice of boundary goes back to its default with each new window, whereas PaintHollow
    // carries over from the earlier OK.
    EXPECT_EQ(FillByLineColour, 0);
    EXPECT_EQ(PaintHollow, 1);
}

TEST_F(FillDialogs, TheFillSettingsGoWithTheWindowThatOwnsThemAndOpenAgain) {
    TMDIChild* other = makeDrawing();
    // The boundary-fill tool is made current before K37Click, which opens the fill settings for
    // it.
    ToolMode = tmBoundaryFill;
    other->K37Click();
    ASSERT_NE(PaintDlg, nullptr);
    EXPECT_EQ(PaintDlgOpen, 1);
    // Closing the drawing that opened the dialog must take the dialog along and clear both
    // globals; a pointer left behind would keep the next K37Click from opening a new one.
    closeDrawing(other);
    processEvents();
    EXPECT_EQ(PaintDlg, nullptr);
    EXPECT_EQ(PaintDlgOpen, 0);
    ToolMode = tmBoundaryFill;
    w->K37Click();
    ASSERT_NE(PaintDlg, nullptr);
    EXPECT_TRUE(PaintDlg->isVisible());
    // Closed here, and the events run, so that the dialog does not stay open into the next test.
    PaintDlg->close();
    processEvents();
}

}  // namespace

namespace {

// As the user goes: a plain rectangle, a conical gradation chosen by OK and a
// rectangle that takes it; then both picked, pattern 4 from the Prop. menu's
// picker and a new gradation from the palette's sample, the right click and
// one undo.
TEST_F(FillDialogs, APatternAndAGradationReachPickedFacesAndOneUndoGivesThemBack) {
    // Writes the script for a rectangle 100 wide and 60 high with its first corner at x, y. The
    // move passes through the middle, and the opposite corner is clicked twice to finish the
    // figure.
    auto rectangle = [](int x, int y) {
        return "call ToolDlg2.SelectRectangleTool\nclick L " + std::to_string(x) + " " + std::to_string(y) + "\nmove " +
               std::to_string(x + 50) + " " + std::to_string(y + 30) + "\nclick L " + std::to_string(x + 100) + " " +
               std::to_string(y + 60) + "\nclick L " + std::to_string(x + 100) + " " + std::to_string(y + 60) +
               "\ncheck screen\n";
    };
    play(rectangle(100, 100));
    GradationDlg->show();
    GradationDlg->RadioGroup1->SetItemIndex(2);
    play("call GradationDlg.SpeedButton1Click\n" + rectangle(300, 100));
    std::vector<TDrawEntity*> all;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) all.push_back(&e);
    ASSERT_GE(all.size(), 2u);
    TDrawEntity* plainEdge = nullptr;
    TDrawEntity* face = nullptr;
    for (TDrawEntity* e : all) {
        // The gradation face is recognised by its kind and conical brush style, the plain
        // rectangle by any line that has an edge number. The later match wins in both cases.
        if (e->Kind > 30 && e->BrushStyle == 4) face = e;
        if (e->Kind == ekLine && e->PolyIndex > 0) plainEdge = e;
    }
    ASSERT_NE(face, nullptr);
    ASSERT_NE(plainEdge, nullptr);
    // Copies, not pointers, because the confirmation changes the entities in place and the undo is
    // compared with these values.
    const TDrawEntity plainBefore = *plainEdge, faceBefore = *face;

    // The sample's press drops a pattern chosen before it: the gradation first.
    play("call ToolDlg3.ZokuseiBtnMouseDown.L\nclick L 150 160\ncheck screen\nclick L 350 160\ncheck screen\n"
         "call ColorDlg.Shape1MouseDown.L\nset GradationDlg.TrackBar1.Position 5\ntype GradationDlg.Edit1 30+15\n"
         "call GradationDlg.SpeedButton1Click\n"
         "call TMDIChild.K22Click\ncall paturnDlg.Shape4MouseDown.L\nmove 600 400\ncheck screen\n");
    // Both changes wait together: choosing the pattern after the gradation must not drop the
    // gradation.
    EXPECT_EQ(FillPatternIndex, 4);
    EXPECT_EQ(GradationChangePending, 1);
    EXPECT_EQ(statusText(), "塗パターン,グラデーションを変更します。 確定:画面右ｸﾘｯｸ");  // slot order
    play("click R 600 400\ncheck screen\n");
    // The two 4s differ in meaning: here it is the swatch picked for the plain rectangle, on the
    // face below it is the conical kind. Each figure takes only the change that suits it.
    EXPECT_EQ(plainEdge->BrushStyle, 4);
    EXPECT_EQ(face->BrushStyle, 4);
    EXPECT_EQ(face->Pattern, 4500);
    EXPECT_EQ(face->Width, 5);
    // One undo must return both figures, since the single right click changed them in one step.
    play("call TMDIChild.UndoGo\ncheck screen\n");
    EXPECT_EQ(plainEdge->BrushStyle, plainBefore.BrushStyle);
    EXPECT_EQ(face->Pattern, faceBefore.Pattern);
    EXPECT_EQ(face->Width, faceBefore.Width);
}

}  // namespace
