// The layer dialog: what opening shows, OK and Cancel, the layout on
// resizing, the miniatures, the page and layer views, ticks and locks, the
// display buttons, making a layer or page current, and the drawing it shows.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include "dialogs/layerdlg.h"
#include "palettes/colordlg.h"
#include "platform/canvas.h"
#include "platform/paintbox.h"
#include "platform/speedbutton.h"
#include "render/miniature.h"
#include "render/renderstate.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "view3d/zheightdlg.h"
#include "window/mdichild.h"

namespace {

// Opens the layer dialog on a test drawing, works its boxes, buttons and handlers directly, and
// checks the global arrays behind them. Those arrays are indexed by drawing slot, then page, then
// layer, all from 0, while the dialog's boxes count from 1, so box 7 is index 6. Two levels of
// state matter throughout: CurrentGroup and CurrentLayer follow a box click at once, whereas
// DrawingCurrentGroup and DrawingCurrentLayer change on OK. Visibility and lock flags are written
// straight to the drawing. The miniature tests skip the dialog and draw one box into an image of
// their own.
class LayerDialog : public DrawingWindowFixture {
protected:
    // Sets all 16 pages and their layers visible and unlocked, because these arrays are global and
    // would otherwise carry flags over from an earlier test. The assertion stops the setup here if
    // the base could not make its window, since d would then mean nothing.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        for (int g = 0; g < 16; ++g) {
            GroupVisible[d][g] = 1;
            GroupReadOnly[d][g] = 0;
            LayerVisible[d][g].fill(1);
            LayerReadOnly[d][g].fill(0);
        }
        DrawingCurrentGroup[d] = DrawingCurrentLayer[d] = 0;
        DrawingStep[d] = 1;
    }
    // The dialog is deleted while its owner window still exists; the base takes the window down
    // afterwards.
    void TearDown() override {
        delete LayerDlg;
        DrawingWindowFixture::TearDown();
    }
    // Other > Layer.
    TLayerDlg& open() {
        w->Layer2Click();
        EXPECT_NE(LayerDlg, nullptr);
        return *LayerDlg;
    }
    // Fills the shared template and adds an entity from it. The reference returned is the added
    // entity, so a caller can go on changing it in place.
    TDrawEntity& add(uint8_t kind, int32_t step, uint8_t group = 0, uint8_t layer = 0) {
        TDrawEntity& t = entityTemplate(kind, step);
        t.Group = group;
        t.Layer = layer;
        t.X2 = 10;
        return *AddEntityFromTemplate();
    }
    static std::string text(const QAbstractButton* b) { return b->text().toStdString(); }
    static std::string caption(const TLayerDlg& dlg, int n) { return text(dlg.LCheck[size_t(n)]); }
};

TEST_F(LayerDialog, OpeningShowsTheDrawingAndOkRefusesAHiddenCurrentLayer) {
    // With the drawing at step 2, an entity of step 1 is live, one of step 3 lies beyond the
    // current step and counts as undone, and a negative step marks a deleted one.
    DrawingStep[d] = 2;
    add(ekLine, 1, 0);
    add(ekLine, 3, 2);    // undone
    add(ekLine, -1, 3);   // deleted
    TBitmapItem b;
    b.Step = 1;
    b.Group = 1;
    b.Bitmap.SetSize(2, 2);
    DrawingBitmaps[d]->Add(TBitmapItem::Init(nullptr, b));
    TMetafileItem m;
    m.Step = 1;
    m.Group = 4;
    DrawingMetafiles[d]->Add(TMetafileItem::Init(nullptr, m));
    LayerVisible[d][0][0] = 0;
    LayerReadOnly[d][0][5] = 1;
    DrawingLayerNames[d][0][1] = "wall";
    DrawingPaperWidth[d] = PaperWidth = 420;

    TLayerDlg& dlg = open();
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Layer");
    // The swatches stand for pages even in layer view. Page 1 has a live line and page 2 a bitmap,
    // so they are red; page 3 has an undone line, page 4 a deleted one and page 5 just a metafile,
    // and these stay white.
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(dlg.Shape[size_t(n)]->BrushColor(), n <= 2 ? clRed : clWhite) << "swatch " << n;
    EXPECT_FALSE(dlg.LCheck[1]->isChecked());
    EXPECT_TRUE(dlg.LCheck[2]->isChecked());
    EXPECT_EQ(caption(dlg, 1), "1:");
    EXPECT_EQ(caption(dlg, 2), "2:wall");
    EXPECT_TRUE(dlg.Locked(6));
    EXPECT_FALSE(dlg.Locked(5));
    EXPECT_EQ(dlg.CaptionColour(1), clRed);
    EXPECT_EQ(dlg.CaptionColour(2), clBlack);
    // The box scale is box width over paper width: 127 pixels for 420 units, about 0.3 pixel a
    // unit.
    EXPECT_EQ(BoxScale, 127.0L / 420);
    EXPECT_EQ(LayerVisible[d][0][0], 0) << "opening writes no flag";

    // The answer is queued before the click, since OK brings up a message that has to be answered
    // while the handler runs.
    ScriptedAnswers::push(mrOk);
    dlg.OKBtnClick();
    ASSERT_FALSE(ShownDialogs().empty());
    EXPECT_EQ(ShownDialogs().back().text, "現在のレイヤーを非表示にできません。");
    EXPECT_EQ(LayerDlgOpen, 1);
    EXPECT_EQ(LayerDlgApplied, 0);

    // The click moves the working layer to index 1, yet the drawing's own current layer is still 0
    // after Cancel.
    dlg.LBoxClick(2);
    EXPECT_EQ(CurrentLayer, 1);
    dlg.CancelBtnClick();
    EXPECT_EQ(LayerDlgOpen, 0);
    EXPECT_EQ(DrawingCurrentLayer[d], 0) << "Cancel commits nothing";
    EXPECT_EQ(LayerDlgApplied, 0);
}

TEST_F(LayerDialog, OkCommitsThePageAndLayerAndTheTimerTakesTheLayersPen) {
    DrawingLayerLineTypes[d][3][6] = 3;
    DrawingLayerColours[d][3][6] = 0x00FF00;
    TLayerDlg& dlg = open();
    // Choosing row 3 lists page 4 without making it current; the click on box 7 then takes both
    // the listed page and the layer.
    dlg.ListBox1->setCurrentRow(3);
    dlg.LBoxClick(7);
    EXPECT_EQ(CurrentGroup, 3);
    EXPECT_EQ(CurrentLayer, 6);
    dlg.OKBtnClick();
    EXPECT_EQ(DrawingCurrentGroup[d], 3);
    EXPECT_EQ(DrawingCurrentLayer[d], 6);
    // OK leaves this flag at 1, and the window's timer handler, called below, brings the pen into
    // line with the new layer.
    EXPECT_EQ(LayerDlgApplied, 1);
    EXPECT_EQ(PageView, 0);
    EXPECT_EQ(LayerDlgOpen, 0);
    w->Timer1Timer();
    // The layer's line type 3 becomes pen style 2, as the types count from 1 and the styles from
    // 0.
    EXPECT_EQ(LineStyle, 2);
    EXPECT_EQ(PenColour, TColor(0x00FF00));
}

// Every way of closing closes the dialog and lets it go; only OK commits.
// At the size it opens with, every button of its right-hand column shows.
TEST_F(LayerDialog, OkCancelEnterAndEscapeCloseItAndEveryButtonShows) {
    // One row for each way to close: a label for the trace, the action itself, and whether the
    // choice must reach the drawing.
    const struct {
        const char* way;
        void (*close)(TLayerDlg&);
        bool commits;
    } ways[] = {
        {"OK", [](TLayerDlg& dlg) { dlg.OKBtn->click(); }, true},
        {"ｷｬﾝｾﾙ", [](TLayerDlg& dlg) { dlg.CancelBtn->click(); }, false},
        {"Enter", [](TLayerDlg& dlg) { QTest::keyClick(&dlg, Qt::Key_Return); }, true},
        {"Escape", [](TLayerDlg& dlg) { QTest::keyClick(&dlg, Qt::Key_Escape); }, false},
        {"the frame's close box", [](TLayerDlg& dlg) { dlg.close(); }, false},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // Both values go back to 0 so that a commit by the previous way cannot pass for one by
        // this way.
        DrawingCurrentLayer[d] = 0;
        LayerDlgApplied = 0;
        // A guarded pointer turns null when the dialog is destroyed, which lets the checks after
        // closing ask whether it still exists.
        QPointer<TLayerDlg> dlg = &open();
        dlg->show();
        QApplication::processEvents();
        ASSERT_TRUE(dlg->isVisible());
        const QRect client = dlg->rect();
        for (QWidget* b : std::initializer_list<QWidget*>{dlg->OKBtn, dlg->CancelBtn, dlg->SpeedButton2}) {
            // The button's place is mapped into the dialog's coordinates, because its own geometry
            // is relative to its direct parent.
            const QRect r(b->mapTo(dlg.data(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(client.contains(r)) << b->objectName().toStdString() << " cut off by the client area";
        }
        dlg->LBoxClick(3);
        way.close(*dlg);
        // Processing events does not carry out a deferred deletion in all cases, so it is sent
        // explicitly before the pointer is checked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!dlg || !dlg->isVisible());
        EXPECT_EQ(dlg.data(), nullptr) << "a closed dialog is let go";
        EXPECT_EQ(LayerDlgOpen, 0);
        EXPECT_EQ(DrawingCurrentLayer[d], way.commits ? 2 : 0);
        EXPECT_EQ(LayerDlgApplied, way.commits ? 1 : 0);
        // Closing without OK also puts the working layer back: box 3 had set it to 2, and it
        // returns to the drawing's 0.
        EXPECT_EQ(CurrentLayer, way.commits ? 2 : 0);
    }
}

// In page view OK looks at the page's own flag. The hidden page 1 is refused, and ticking its box
// is enough to let OK through.
TEST_F(LayerDialog, PageViewOkRefusesAHiddenCurrentPageAndThePageBoxOpensIt) {
    GroupVisible[d][0] = 0;
    LayerVisible[d][0][0] = 0;   // does not count in page view
    w->Edit6MouseDown(Qt::RightButton);
    ASSERT_NE(LayerDlg, nullptr);
    TLayerDlg& dlg = *LayerDlg;
    EXPECT_EQ(PageView, 1);
    // The right press asks for page view through this request, which has been used up by the time
    // the dialog is open.
    EXPECT_EQ(PageViewRequest, 0);
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Page");
    ScriptedAnswers::push(mrOk);
    dlg.OKBtnClick();
    EXPECT_EQ(ShownDialogs().back().text, "現在のページを非表示にできません。");
    EXPECT_EQ(LayerDlgOpen, 1);
    dlg.LCheck[1]->click();
    dlg.OKBtnClick();
    EXPECT_EQ(LayerDlgOpen, 0);
}

TEST_F(LayerDialog, TheGridFollowsTheClientWidthOnceTheDialogIsPainted) {
    // Both widths leave 95 pixels right of the fourth column: 631 - (406 + 130) and 800 - (533 +
    // 172). Rows are a box height plus 20 apart, and 10 pixels remain below the last: 458 - (356 +
    // 92) and 578 - (446 + 122).
    const struct {
        int width, box;
        int lefts[4];
        int height;
        int tops[4];
        int boxHeight;
    } cases[] = {{631, 130, {4, 138, 272, 406}, 458, {20, 132, 244, 356}, 92},
                 {800, 172, {4, 180, 357, 533}, 578, {20, 162, 304, 446}, 122}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(LayerDlgClientHeightFor(c.width), c.height);
        for (int n = 1; n <= 16; ++n) {
            const LayerBoxPlace p = LayerBoxPlaceFor(n, c.width, c.height);
            // The boxes run down the columns, so the quotient gives the column and the remainder
            // the row; box 6 is in the second column, second row.
            EXPECT_EQ(p.left, c.lefts[(n - 1) / 4]);
            EXPECT_EQ(p.top, c.tops[(n - 1) % 4]);
            EXPECT_EQ(p.width, c.box);
            EXPECT_EQ(p.height, c.boxHeight);
        }
    }

    DrawingPaperWidth[d] = PaperWidth = 420;
    TLayerDlg& dlg = open();
    // Puts the dialog back to its state before the first paint, when a resize must leave the grid
    // alone.
    LayerDlgPainted = 0;
    dlg.resize(800, 300);
    dlg.FormResize();
    EXPECT_EQ(dlg.Panel[1]->width(), 127) << "before the first paint the boxes stay";
    EXPECT_EQ(BoxScale, 127.0L / 420);
    dlg.FormPaint();
    dlg.resize(800, 300);
    dlg.FormResize();
    // The height follows from the width: the 300 asked for gives way to the 578 that belongs to a
    // width of 800.
    EXPECT_EQ(dlg.height(), 578);
    EXPECT_EQ(dlg.Panel[6]->geometry(), QRect(180, 162, 172, 122));
    // The caption sits 3 pixels right of its box's left edge and 17 above its top, in the 20 pixel
    // gap between rows.
    EXPECT_EQ(dlg.LCheck[6]->pos(), QPoint(183, 145));
    EXPECT_EQ(dlg.lock[6]->pos(), QPoint(282, 144));
    EXPECT_EQ(BoxScale, 172.0L / 420);
}

// ---- miniatures ------------------------------------------------------------------

class Miniature : public LayerDialog {
protected:
    // With both scales at 1, coordinates of an entity are pixel positions in the box, so the tests
    // can probe the image at the numbers they drew with.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LayerDialog::SetUp());
        ScaleDenominator = 1;   // a drawing unit a box pixel
        GroupScale.fill(1);
        BackColour = clWhite;
        EditCommand = ecNone;
    }
    // Adds a live entity on page 1, layer 1, with an explicit line type and draw mode; a test
    // changes the returned record for the case it needs.
    TDrawEntity& shape(uint8_t kind, float x1, float y1, float x2, float y2, TColor colour = clRed) {
        TDrawEntity& e = add(kind, 1);
        e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
        e.Colour = colour;
        e.LineType = 1;
        e.DrawMode = 1;
        return e;
    }
    // Draws one box at its opening size of 127 by 90. The canvas is flushed before the image is
    // returned, so that no drawing is still pending when pixels are read.
    QImage draw(int box = 1, bool grey = false, bool pageView = false) {
        QImage image(127, 90, QImage::Format_RGB32);
        TCanvas c(&image);
        DrawMiniature(c, 127, 90, MiniatureBox{box, pageView, 0, grey, 1});
        c.Flush();
        return image;
    }
    // Converts the pixel to the colour type of the entities, so it compares directly with the
    // clRed kind of constant.
    static TColor at(const QImage& i, int x, int y) { return fromQColor(QColor(i.pixel(x, y))); }
};

TEST_F(Miniature, ClosedFiguresArcsBitmapsAndFills) {
    // A rectangle of four edges, filled by its closing edge.
    const float corners[5][2] = {{10, 10}, {50, 10}, {50, 40}, {10, 40}, {10, 10}};
    for (int k = 0; k < 4; ++k) {
        TDrawEntity& e = shape(ekLine, corners[k][0], corners[k][1], corners[k + 1][0], corners[k + 1][1]);
        // The edges of a chain count down -1, -2, -3, and the closing edge holds the positive
        // number of pieces, 4.
        e.PolyIndex = k < 3 ? -(k + 1) : 4;
        e.BrushStyle = 1;
        // The first three edges carry green and the closing one blue; blue inside the figure shows
        // that the closing record decides the fill.
        e.FillColour = k < 3 ? 0x00FF00 : int32_t(clBlue);
    }
    // A triangle closed by an ellipse, which adds its centre only.
    TDrawEntity& a = shape(ekLine, 70, 50, 120, 50);
    a.PolyIndex = -1;
    TDrawEntity& b2 = shape(ekLine, 120, 50, 120, 85);
    b2.PolyIndex = -2;
    // The edges give their start points (70,50) and (120,50), and the ellipse its centre (70,85).
    // The end (120,85) of the second edge is therefore no corner, and the long side runs from
    // (120,50) to (70,85).
    TDrawEntity& closing = shape(ekEllipse, 70, 85, 40, 1);
    closing.PolyIndex = 3;
    closing.BrushStyle = 1;
    closing.FillColour = int32_t(clBlue);
    // An arc stored from 400 degrees runs from 40.
    TDrawEntity& arc = shape(ekArc, 90, 40, 30, 0);
    // 400 degrees is 40 after a full turn. Around the centre (90,40) with radius 30 the arc passes
    // (90,10) at 90 degrees but never reaches (120,40), which is at 0.
    arc.Z1 = 400, arc.Z2 = 130;
    // A pasted bitmap as a grey frame with its diagonals.
    TBitmapItem bitmap;
    bitmap.Step = 1;
    bitmap.X1 = 10, bitmap.Y1 = 50, bitmap.X2 = 50, bitmap.Y2 = 80;
    bitmap.Bitmap.SetSize(2, 2);
    DrawingBitmaps[d]->Add(TBitmapItem::Init(nullptr, bitmap));

    const QImage box = draw();
    EXPECT_EQ(at(box, 30, 25), clBlue);
    EXPECT_EQ(at(box, 30, 10), clRed);
    EXPECT_EQ(at(box, 80, 60), clBlue) << "inside the triangle";
    EXPECT_EQ(at(box, 110, 80), clWhite) << "beyond the triangle's long side";
    EXPECT_EQ(at(box, 90, 10), clRed) << "the arc at 90 degrees";
    EXPECT_EQ(at(box, 120, 40), clWhite) << "nothing before 40 degrees";
    EXPECT_EQ(arc.Z1, 400.0f) << "the record keeps its angle";
    EXPECT_EQ(at(box, 10, 60), clGray);
    EXPECT_EQ(at(box, 30, 65), clGray) << "a diagonal";
    // At x 20 the diagonals pass at y 57.5 and 72.5, so (20,75) is inside the frame and clear of
    // both.
    EXPECT_EQ(at(box, 20, 75), clWhite);
    EXPECT_EQ(at(draw(2), 30, 25), clWhite) << "box 2 shows layer 1 only";
}

TEST_F(Miniature, PenLooksByBackgroundPaleDisplayLineTypeAndMode) {
    // A blue disc; a red line in the default mode masks it, one in
    // merge-pen-not mode merges with its inverse.
    TDrawEntity& disc = shape(ekCircle, 0, 0, 60, 60, clBlue);
    disc.BrushStyle = 1;
    disc.FillColour = int32_t(clBlue);
    // Masking keeps the bits pen and paper share: red over blue leaves black, red over white stays
    // red.
    shape(ekLine, 10, 30, 100, 30).DrawMode = 0;
    // This mode joins the pen with the inverse of what is there: over blue that is yellow, which
    // already contains red; over white the inverse is black, which leaves red.
    shape(ekLine, 10, 40, 100, 40).DrawMode = 3;
    QImage box = draw();
    EXPECT_EQ(at(box, 30, 30), clBlack);
    EXPECT_EQ(at(box, 90, 30), clRed);
    EXPECT_EQ(at(box, 30, 40), clYellow);
    EXPECT_EQ(at(box, 90, 40), clRed);
    // Pale display greys every box but the current layer's, and fills nothing.
    CurrentLayer = 1;
    box = draw(1, true);
    EXPECT_EQ(at(box, 90, 30), clGray);
    // This point lies inside the disc, so white here means that the fill was left out and not
    // merely greyed.
    EXPECT_EQ(at(box, 30, 50), clWhite);
    CurrentLayer = 0;
    EXPECT_EQ(at(draw(1, true), 90, 30), clRed);
    // Page view compares the page.
    CurrentGroup = 2;
    // The current layer is index 0 again and would match box 1. The box is grey because in page
    // view it stands for page 0 while page 2 is current.
    EXPECT_EQ(at(draw(1, true, true), 90, 30), clGray);
}

// A black line on a black background is drawn white so that it can be seen, and line type 6 fills
// a figure without drawing its outline.
TEST_F(Miniature, BlackBackgroundAndAFillWithoutOutline) {
    BackColour = clBlack;
    shape(ekLine, 10, 30, 100, 30, clBlack);
    TDrawEntity& disc = shape(ekCircle, 10, 40, 50, 80);
    disc.LineType = 6;
    disc.BrushStyle = 1;
    disc.FillColour = int32_t(clBlue);
    const QImage box = draw();
    EXPECT_EQ(at(box, 50, 30), clWhite);
    EXPECT_EQ(at(box, 30, 60), clBlue);
    // The scan begins below the line at y 30 and looks for the disc's own red, since an outline
    // could show at any point of its edge.
    for (int y = 35; y < 90; ++y)
        for (int x = 0; x < 127; ++x) ASSERT_NE(at(box, x, y), clRed) << "an outline at " << x << "," << y;
}

// ---- views, ticks, locks ---------------------------------------------------------

TEST_F(LayerDialog, ThePageListAndTheViewsShowWhatTheBoxesStandFor) {
    DrawingCurrentLayer[d] = 4;
    LayerVisible[d][2][3] = 0;
    LayerReadOnly[d][2][7] = 1;
    for (int l = 0; l < 16; ++l) DrawingLayerNames[d][2][size_t(l)] = "p3l" + std::to_string(l + 1);
    GroupVisible[d][5] = 0;
    GroupReadOnly[d][3] = 1;
    DrawingGroupNames[d][1] = "plan";
    TLayerDlg& dlg = open();
    EXPECT_EQ(dlg.CaptionColour(5), clRed);

    // The flags from before the list and the view change are kept, to show below that looking at
    // another page or view writes none of them.
    const auto layersBefore = LayerVisible[d];
    const auto pagesBefore = GroupVisible[d];
    dlg.ListBox1->setCurrentRow(2);
    EXPECT_EQ(caption(dlg, 1), "1:p3l1");
    EXPECT_EQ(caption(dlg, 16), "16:p3l16");
    // The current layer 5 belongs to page 1. With page 3 listed no caption is red, not even that
    // of the box with the same number.
    for (int n = 1; n <= 16; ++n) EXPECT_EQ(dlg.CaptionColour(n), clBlack);
    EXPECT_FALSE(dlg.LCheck[4]->isChecked());
    EXPECT_TRUE(dlg.Locked(8));
    EXPECT_EQ(PageListChoice, 2);
    EXPECT_EQ(CurrentGroup, 0);
    EXPECT_EQ(CurrentLayer, 4);

    dlg.SpeedButton2->click();
    EXPECT_EQ(PageView, 1);
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Page");
    EXPECT_EQ(dlg.SpeedButton2->text().toStdString(), "Layer表示");
    EXPECT_FALSE(dlg.ListBox1->isEnabled());
    // The page list is disabled in page view but keeps its row until the way back, which resets it
    // to the current page.
    EXPECT_EQ(dlg.ListBox1->currentRow(), 2);
    EXPECT_EQ(caption(dlg, 2), "2:plan");
    EXPECT_FALSE(dlg.LCheck[6]->isChecked());
    EXPECT_TRUE(dlg.Locked(4));
    EXPECT_EQ(dlg.CaptionColour(1), clRed);
    EXPECT_EQ(text(dlg.Button[1]), "全て ON") << "the display set keeps its captions";
    EXPECT_EQ(LayerVisible[d], layersBefore);
    EXPECT_EQ(GroupVisible[d], pagesBefore);

    dlg.SpeedButton2->click();
    EXPECT_EQ(PageView, 0);
    EXPECT_EQ(dlg.ListBox1->currentRow(), 0) << "back at the current page";
    EXPECT_EQ(dlg.CaptionColour(5), clRed);
    dlg.OKBtnClick();
    EXPECT_EQ(DrawingCurrentGroup[d], 0);
    EXPECT_EQ(DrawingCurrentLayer[d], 4);
}

TEST_F(LayerDialog, TicksAndRightPressesWriteTheFlagsOfWhatTheBoxesShow) {
    DrawingCurrentLayer[d] = 5;
    TLayerDlg& dlg = open();
    // Layer view, page 4 listed: a tick writes that page's layer.
    dlg.ListBox1->setCurrentRow(3);
    dlg.LCheck[3]->click();
    EXPECT_EQ(LayerVisible[d][3][2], 0);
    EXPECT_EQ(LayerVisible[d][0][2], 1);
    // Changing a visibility flag marks the drawing as modified.
    EXPECT_EQ(DrawingModified[d], 1);
    // The current layer's number is refused whatever page is listed.
    dlg.LBoxMouseDown(6, Qt::RightButton);
    EXPECT_FALSE(dlg.Locked(6));
    EXPECT_EQ(LayerReadOnly[d][3][5], 0);
    dlg.LBoxMouseDown(7, Qt::RightButton);
    EXPECT_TRUE(dlg.Locked(7));
    EXPECT_EQ(LayerReadOnly[d][3][6], 1);
    dlg.LBoxMouseDown(7, Qt::LeftButton);
    EXPECT_EQ(LayerReadOnly[d][3][6], 1) << "the left button locks nothing";
    dlg.LBoxMouseDown(7, Qt::RightButton);
    EXPECT_EQ(LayerReadOnly[d][3][6], 0);

    // Page view: a page unticked hides it with all its layers; ticked shows all.
    dlg.SpeedButton2->click();
    for (int n : {1, 4, 16}) {
        SCOPED_TRACE(n);
        // One layer is already off while its page is still ticked. Unticking must write 0 to all
        // layers rather than invert them, or this one would come on.
        LayerVisible[d][size_t(n - 1)][9] = 0;
        dlg.LCheck[size_t(n)]->click();
        EXPECT_EQ(GroupVisible[d][size_t(n - 1)], 0);
        for (int l = 0; l < 16; ++l) EXPECT_EQ(LayerVisible[d][size_t(n - 1)][size_t(l)], 0);
        dlg.LCheck[size_t(n)]->click();
        EXPECT_EQ(GroupVisible[d][size_t(n - 1)], 1);
        for (int l = 0; l < 16; ++l) EXPECT_EQ(LayerVisible[d][size_t(n - 1)][size_t(l)], 1);
    }
    dlg.LBoxMouseDown(1, Qt::RightButton);
    EXPECT_FALSE(dlg.Locked(1)) << "the current page keeps its mark";
    dlg.LBoxMouseDown(2, Qt::RightButton);
    EXPECT_EQ(GroupReadOnly[d][1], 1);
}

TEST_F(LayerDialog, TheDisplayButtonsSpareTheCurrentLayerOrPage) {
    DrawingCurrentGroup[d] = 2;
    DrawingCurrentLayer[d] = 3;
    TLayerDlg& dlg = open();
    dlg.Button[2]->click();   // 全て OFF
    EXPECT_TRUE(dlg.LCheck[4]->isChecked());
    // The current layer, index 3, stays visible; otherwise OK would refuse to close.
    for (int l = 0; l < 16; ++l) EXPECT_EQ(LayerVisible[d][2][size_t(l)], l == 3 ? 1 : 0) << l;
    dlg.Button[1]->click();   // 全て ON
    for (int l = 0; l < 16; ++l) EXPECT_EQ(LayerVisible[d][2][size_t(l)], 1) << l;
    dlg.Button[3]->click();   // 全てロック
    EXPECT_FALSE(dlg.Locked(4));
    for (int l = 0; l < 16; ++l) EXPECT_EQ(LayerReadOnly[d][2][size_t(l)], l == 3 ? 0 : 1) << l;
    dlg.Button[4]->click();   // 全ロック解除
    for (int l = 0; l < 16; ++l) EXPECT_EQ(LayerReadOnly[d][2][size_t(l)], 0) << l;

    // Page view: every other page is hidden with all its layers; the current one shows all of its.
    LayerVisible[d][2][9] = 0;
    dlg.SpeedButton2->click();
    dlg.Button[2]->click();
    for (int g = 0; g < 16; ++g) {
        EXPECT_EQ(GroupVisible[d][size_t(g)], g == 2 ? 1 : 0) << g;
        EXPECT_EQ(LayerVisible[d][size_t(g)][9], g == 2 ? 1 : 0) << g;
    }

    dlg.Button[5]->click();
    EXPECT_EQ(GreyOtherLayers, 1);
    // The caption names the display the next press gives, so it changes with the flag.
    EXPECT_EQ(text(dlg.Button[5]), "ﾌﾙｶﾗｰ表示");
    dlg.Button[5]->click();
    EXPECT_EQ(GreyOtherLayers, 0);
    EXPECT_EQ(text(dlg.Button[5]), "淡色表示");
}

TEST_F(LayerDialog, ABoxClickMakesItsLayerOrPageCurrent) {
    // The layer starts both locked and hidden: making it current takes the lock off but leaves it
    // hidden.
    LayerReadOnly[d][3][6] = 1;
    LayerVisible[d][3][6] = 0;
    GroupReadOnly[d][6] = 1;
    TLayerDlg& dlg = open();
    dlg.ListBox1->setCurrentRow(3);
    EXPECT_TRUE(dlg.Locked(7));
    dlg.LBoxClick(7);
    EXPECT_EQ(CurrentGroup, 3);
    EXPECT_EQ(CurrentLayer, 6);
    EXPECT_EQ(LayerReadOnly[d][3][6], 0);
    EXPECT_FALSE(dlg.Locked(7));
    for (int n = 1; n <= 16; ++n) EXPECT_EQ(dlg.CaptionColour(n), n == 7 ? clRed : clBlack) << n;
    // It stays hidden: OK refuses.
    ScriptedAnswers::push(mrOk);
    dlg.OKBtnClick();
    EXPECT_EQ(LayerDlgOpen, 1);

    dlg.SpeedButton2->click();
    dlg.LBoxClick(7);
    EXPECT_EQ(CurrentGroup, 6);
    // In page view the click changes the page alone: the layer stays at 6, and the list row stays
    // at 3 although page index 6 is now current.
    EXPECT_EQ(CurrentLayer, 6);
    EXPECT_EQ(GroupReadOnly[d][6], 0);
    EXPECT_EQ(dlg.ListBox1->currentRow(), 3);
}

TEST_F(LayerDialog, TheDialogShowsTheDrawingItActsOnAndGoesWithItsOwner) {
    TMDIChild* other = makeDrawing();
    const uint8_t d2 = other->Slot();
    ASSERT_NE(d2, d);
    DrawingLayerNames[d2][0][0] = "other";
    // The setup prepares the flags of the first drawing's slot only, so the second drawing's are
    // set here.
    LayerVisible[d2][0].fill(1);
    LayerVisible[d2][0][2] = 0;
    w->FormActivate();
    TLayerDlg& dlg = open();
    EXPECT_EQ(caption(dlg, 1), "1:");
    other->FormActivate();
    EXPECT_EQ(caption(dlg, 1), "1:other");
    EXPECT_FALSE(dlg.LCheck[3]->isChecked());
    // A drawing made current behind the dialog's back takes no click meant for another.
    CurrentDrawing = d;
    dlg.LCheck[2]->click();
    EXPECT_EQ(LayerVisible[d][0][1], 1);
    EXPECT_EQ(caption(dlg, 1), "1:");
    EXPECT_TRUE(dlg.LCheck[2]->isChecked());

    // Opened from the other window, the dialog goes with it.
    dlg.close();
    // The closed dialog is destroyed here, so the reference dlg must not be used below.
    processEvents();
    other->Layer2Click();
    ASSERT_NE(LayerDlg, nullptr);
    closeDrawing(other);
    processEvents();
    // The global pointer is cleared along with the owner, which is what allows the next opening to
    // make a new dialog.
    EXPECT_EQ(LayerDlg, nullptr);
    EXPECT_EQ(LayerDlgOpen, 0);
    w->FormActivate();
    w->Layer2Click();
    EXPECT_NE(LayerDlg, nullptr);
    EXPECT_EQ(LayerDlgOpen, 1);
}

TEST_F(LayerDialog, TheLayerHeightDialogTakesTheCheckBoxCaptions) {
    DrawingLayerNames[d][0][2] = "roof";
    TLayerDlg& dlg = open();
    dlg.ListBox1MouseDown(Qt::LeftButton);
    EXPECT_EQ(ZheightDlg, nullptr) << "only the right button opens it";
    dlg.ListBox1MouseDown(Qt::RightButton);
    ASSERT_NE(ZheightDlg, nullptr);
    QPointer<TZheightDlg> first = ZheightDlg;
    EXPECT_EQ(first->windowTitle().toStdString(), "レイヤー高さの設定");
    EXPECT_EQ(first->Label[1]->text().left(2).toStdString(), "1:");
    // The height dialog puts its own number before the check box caption, and that caption already
    // begins with one: \"3:\" and \"3:roof\" make \"3:3:roof\".
    EXPECT_EQ(first->Label[3]->text().toStdString(), "3:3:roof");
    EXPECT_EQ(first->Label[16]->text().left(3).toStdString(), "16:");
    EXPECT_EQ(first->Edit[3]->text().toStdString(), "0");
    // A rename shows at the next activation.
    dlg.LCheck[3]->setText("3:attic");
    // The captions are read again at activation, so the changed check box text appears without
    // opening a new form.
    first->FormActivate();
    EXPECT_EQ(first->Label[3]->text().toStdString(), "3:3:attic");

    // Every opening makes a new form; closing the older frees it alone.
    first->Edit[3]->setText("2400");
    dlg.ListBox1MouseDown(Qt::RightButton);
    QPointer<TZheightDlg> second = ZheightDlg;
    ASSERT_NE(second.data(), first.data());
    EXPECT_EQ(second->Edit[3]->text().toStdString(), "0") << "a new form starts with its own texts";
    first->OKBtnClick();
    processEvents();
    EXPECT_TRUE(first.isNull());
    // The global pointer holds the newest form. Closing the older one must leave it alone, and it
    // turns null when the newest goes.
    EXPECT_EQ(ZheightDlg, second.data());
    ASSERT_FALSE(second.isNull());
    second->CancelBtnClick();
    processEvents();
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(ZheightDlg, nullptr);
}

}  // namespace
