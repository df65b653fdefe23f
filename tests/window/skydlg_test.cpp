// The whole-view window: fit scale, the drag that sets the drawing window's
// view, its size rules, its life with its drawing window, and what it draws.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <QAction>
#include "platform/paintbox.h"
#include "render/render_fixture.h"
#include "support/app_fixture.h"
#include "tools/annotation/textdlg.h"
#include "window/mdichild.h"
#include "window/skydlg.h"

namespace {

// Ratio of the long side to the short side of an A-series sheet: A3 gives 420 / 297 = 1.4141.
// Dividing a width by it gives the height of a landscape area of the same shape.
const double Root2 = std::sqrt(2.0);

// The menu item 全体表示 of a drawing window; a stand-in with the same name
// and connection where the Other menu does not build it yet.
QAction* overviewItem(TMDIChild* w) {
    // Looked up first so that repeated calls give the same action: the tests read back the check
    // mark that an earlier trigger set, and a fresh action would start unchecked.
    if (QAction* a = w->MenuItem("K106")) return a;
    QAction* a = w->OtherMenu->addAction(QStringLiteral("全体表示"));
    a->setObjectName("K106");
    // On a checkable action trigger() flips the mark before triggered is emitted, so K106Click
    // runs with the mark already in its new state.
    a->setCheckable(true);
    // The drawing window is also the context object, so the connection ends with it and the
    // captured pointer is not used after its destruction.
    QObject::connect(a, &QAction::triggered, w, [w] { w->K106Click(); });
    return a;
}

// The paper size is global, so it is saved here and put back at the end; only EXPECT checks stand
// between, and those do not leave the test early. For w = 300 the area is 212 high: A3 landscape
// fits at 300 / 420 = 0.714, and 297 x 0.714 = 212.1 fills the height too.
TEST(OverviewFitScale, LandscapeSheetFillsTheAreaPortraitFitsByWidth) {
    const float pw = PaperWidth, ph = PaperHeight;
    for (const int w : {300, 463, 640, 1280}) {
        const int h = int(std::nearbyint(w / Root2));
        PaperWidth = 420, PaperHeight = 297;   // A3 landscape
        const float f = OverviewFit(w, h);
        EXPECT_NEAR(PaperWidth * f, w, 0.5) << w;
        // The height gets a wider tolerance than the width because h itself was rounded to a whole
        // pixel.
        EXPECT_NEAR(PaperHeight * f, h, 1.0) << w;
        PaperWidth = 297, PaperHeight = 420;   // portrait: the lower part lies below the area
        EXPECT_FLOAT_EQ(OverviewFit(w, h), float(w / 297.0));
        // With w = 300 the portrait scale is 300 / 297 = 1.01, so the sheet is about 424 pixels
        // high in an area of 212.
        EXPECT_GT(PaperHeight * OverviewFit(w, h), h);
    }
    PaperWidth = 100, PaperHeight = 50;
    // 300 / 50 = 6, although the width alone would allow just 200 / 100 = 2: in an upright area
    // the paper may run out past the side.
    EXPECT_FLOAT_EQ(OverviewFit(200, 300), 6.0f);   // higher than wide: by the height
    PaperWidth = pw, PaperHeight = ph;
}

// Opens the window through the menu item, as a user would, over one fresh drawing. The tests then
// drive the pointer handlers and read the global view state, the slot arrays and the painted
// pixels.
class Overview : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        w = makeDrawing();
        ASSERT_NE(w, nullptr);
        // Making a drawing leaves it current, so this is the slot number of w. It has to be read
        // before a second drawing is made.
        d = CurrentDrawing;
        overviewItem(w)->trigger();
        ASSERT_TRUE(SkyDlg);
        // Belongs to the dialog, so it is good only as long as this dialog lives; a test that
        // closes and reopens the window must go through SkyDlg instead.
        box = SkyDlg->PaintBox1;
    }
    void TearDown() override {
        // The base class closes the windows first. The two checks after it therefore make each
        // test also prove that the window and its open flag go with the drawing.
        AppFixture::TearDown();
        EXPECT_FALSE(SkyDlg);
        EXPECT_EQ(SkyDlgOpen, 0);
    }
public:
    // The pointer handlers of the paint box, as its events call them.
    void press(int x, int y) { SkyDlg->PaintBox1MouseDown(Qt::LeftButton, {}, x, y); }
    // Public because the gesture lambdas in ReleasesThatChangeNoView call it through an Overview&,
    // and a derived test class may not reach protected members that way.
    void move(int x, int y) { SkyDlg->PaintBox1MouseMove({}, x, y); }
    void release(int x, int y) { SkyDlg->PaintBox1MouseUp(Qt::LeftButton, {}, x, y); }

protected:
    // A slot whose view the release loads, and a working view apart from it.
    void slotView(float scale, float fitZoom) {
        // A scale of 0 marks a slot that cannot be loaded; UnloadableSlotKeepsTheWorkingView
        // relies on that.
        DrawingScale[d] = scale;
        DrawingPaperWidth[d] = 420, DrawingPaperHeight[d] = 297;
        // Zoom 1.25 and origin 7, 9 are easy to recognise: finding them in the working view
        // afterwards shows that the release loaded the slot and changed nothing more.
        DrawingZoom[d][0] = 1.25f;
        DrawingViewX[d][0] = 7, DrawingViewY[d][0] = 9;
        DrawingFitZoom[d] = fitZoom;
        // Cleared last, so a 1 after the gesture can only be the release asking for a redraw.
        FullRedrawPending = 0;
    }
    // The alpha byte is masked off, leaving 0xRRGGBB. TColor constants have red in the low byte
    // instead, so the two must not be compared directly.
    QRgb pixel(int x, int y) { return box->Image().pixel(x, y) & 0xFFFFFF; }

    TMDIChild* w = nullptr;
    uint8_t d = 0;
    TPaintBox* box = nullptr;
};

TEST_F(Overview, OpensCheckedWithTheFrameRoundTheArea) {
    EXPECT_EQ(SkyDlgOpen, 1);
    EXPECT_TRUE(overviewItem(w)->isChecked());
    EXPECT_EQ(SkyDlg->Owner(), w);
    EXPECT_EQ(OverviewDrawing, d);
    EXPECT_EQ(OverviewPaintedDrawing, d);
    EXPECT_EQ(SkyDlg->windowTitle().toStdString(), "全体表示");
    EXPECT_EQ(SkyDlg->maximumSize(), QSize(6400, 6400));
    // Until a rectangle is dragged, the view rectangle is the whole paint box, with Right and
    // Bottom equal to its width and height.
    EXPECT_EQ(OverviewViewRect, (TRect{0, 0, box->width(), box->height()}));
    EXPECT_EQ(box->size(), SkyDlg->size());
    // A paint frames the whole area in blue not-xor over the white background.
    EXPECT_EQ(pixel(box->width() / 2, 0), 0x0000FFu);
    EXPECT_FLOAT_EQ(OverviewFitScale, OverviewFit(box->width(), box->height()));
}

// The rectangle's width comes from the pointer and its height from the width: 151 - 10 = 141 wide
// gives 141 / 1.4142 = 99.70 high, so the bottom is 119.70, rounded to 120. The pointer's own y of
// 200 plays no part in it.
TEST_F(Overview, DragZoomsTheDrawingWindowToTheRectangle) {
    slotView(100, 1.5f);
    ScaleDenominator = 50;   // the release loads the slot's view first
    press(10, 20);
    OverviewFitScale = 2;
    move(151, 200);
    EXPECT_EQ(OverviewViewRect, (TRect{10, 20, 151, int(std::nearbyint(141 / Root2 + 20))}));
    release(151, 200);
    const double h = 141 / Root2;
    EXPECT_NEAR(h, 99.70, 0.01);
    EXPECT_EQ(OverviewDragActive, 0);
    // Pixels to drawing units: 10 / fit scale 2 = 5 on the paper, times the slot's scale 100 =
    // 500. With the working scale of 50 still in force it would be 250.
    EXPECT_FLOAT_EQ(ViewOriginX, 500);
    EXPECT_FLOAT_EQ(ViewOriginY, 1000);
    // The fit zoom is enlarged by box height over rectangle height. The unrounded 99.70 goes into
    // it, not the 100 pixels of the rectangle on the screen.
    EXPECT_FLOAT_EQ(Zoom, float(box->height() / h * 1.5));
    // The new view is written to the slot as well as to the working variables; otherwise the next
    // load of this slot would bring back 7, 9 and 1.25.
    EXPECT_FLOAT_EQ(DrawingViewX[d][0], 500);
    EXPECT_FLOAT_EQ(DrawingViewY[d][0], 1000);
    EXPECT_FLOAT_EQ(DrawingZoom[d][0], Zoom);
    EXPECT_FLOAT_EQ(ScaleDenominator, 100);
    EXPECT_EQ(CurrentDrawing, d);
    EXPECT_EQ(FullRedrawPending, 1);
    // The last rubber rectangle stays.
    EXPECT_EQ(OverviewViewRect.Right, 151);
}

// Each of these gestures ends the drag and loads the slot's view, but neither moves the view nor
// asks for a redraw.
TEST_F(Overview, ReleasesThatChangeNoView) {
    struct Case {
        const char* what;
        std::function<void(Overview&)> gesture;
        TRect rectAfter;   // Right < 0: the whole area
    };
    // Bottom of the rectangle in the second case: 100 - 10 = 90 wide gives 63.64 high, plus 20 =
    // 83.64, rounded to 84. The later move to x = 5 lies left of the press and leaves this
    // rectangle standing.
    const int high = int(std::nearbyint(90 / Root2 + 20));
    const Case cases[] = {
        {"click without moving", [](Overview& t) { t.press(40, 40); t.release(40, 40); }, {0, 0, -1, -1}},
        {"drag back left of the press",
         [](Overview& t) { t.press(10, 20); t.move(100, 80); t.move(5, 90); t.release(5, 90); }, {10, 20, 100, high}},
        {"release straight below", [](Overview& t) { t.press(30, 20); t.release(30, 90); }, {0, 0, -1, -1}},
        {"release level to the right", [](Overview& t) { t.press(30, 20); t.release(90, 20); }, {0, 0, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh paint gives each case the same start, with the frame drawn and the view
        // rectangle on the whole area, whatever the case before left behind.
        box->Repaint();
        slotView(100, 1.5f);
        c.gesture(*this);
        EXPECT_EQ(OverviewDragActive, 0);
        EXPECT_EQ(FullRedrawPending, 0);
        // 7 and 1.25 are the slot's values, so the load has taken place although the gesture
        // itself set no view.
        EXPECT_FLOAT_EQ(ViewOriginX, 7);
        EXPECT_FLOAT_EQ(Zoom, 1.25f);
        // The size of the box is known only at run time, so the table marks the whole area with -1
        // and it is filled in here.
        const TRect want = c.rectAfter.Right < 0 ? TRect{0, 0, box->width(), box->height()} : c.rectAfter;
        EXPECT_EQ(OverviewViewRect, want);
    }
}

// The frame is drawn with not-xor, which inverts pen xor screen. Blue over white gives blue, and
// blue over blue gives white again, so each drawing toggles the frame and the code has to keep
// count of how often it was drawn.
TEST_F(Overview, PressRemovesTheFrameAndTheNextPressDrawsItAgain) {
    const int x = box->width() / 2;
    press(40, 40);
    EXPECT_EQ(pixel(x, 0), 0xFFFFFFu);   // the frame is off the screen
    EXPECT_EQ(OverviewDragActive, 1);
    press(50, 50);                        // a drag is under way: ignored
    // Still the first press: a second one may not move the anchor of the rectangle being dragged.
    EXPECT_EQ(PressPoint, (TPoint{40, 40}));
    release(40, 40);
    EXPECT_EQ(pixel(x, 0), 0xFFFFFFu);   // a click leaves it off
    press(40, 40);
    EXPECT_EQ(pixel(x, 0), 0x0000FFu);   // not-xor once more: back
    release(40, 40);
}

TEST_F(Overview, PressIgnoredWhileADrawingWindowRedraws) {
    // The hourglass cursor is what tells the press that a redraw is running. No drag may start
    // then, so the active flag has to stay 0.
    ScreenCursorNumber = crHourGlass;
    press(10, 10);
    EXPECT_EQ(OverviewDragActive, 0);
}

TEST_F(Overview, ReleaseToTheUpperRightShowsTheWholePaper) {
    // The fit zoom 0.75 differs from the slot's zoom 1.25, so the checks can tell a switch to the
    // whole paper from a plain load of the slot.
    slotView(100, 0.75f);
    press(50, 100);
    move(120, 150);
    move(120, 40);   // above the press: no rectangle
    // Right of the press (120 > 50) but above it (40 < 100): the origin goes to 0, 0 and the zoom
    // to the fit zoom, in the slot too, and the rectangle from the first move is given up for the
    // whole area.
    release(120, 40);
    EXPECT_FLOAT_EQ(ViewOriginX, 0);
    EXPECT_FLOAT_EQ(ViewOriginY, 0);
    EXPECT_FLOAT_EQ(Zoom, 0.75f);
    EXPECT_FLOAT_EQ(DrawingZoom[d][0], 0.75f);
    EXPECT_EQ(FullRedrawPending, 1);
    EXPECT_EQ(OverviewViewRect, (TRect{0, 0, box->width(), box->height()}));
}

TEST_F(Overview, UnloadableSlotKeepsTheWorkingView) {
    slotView(0, 2);   // no scale: nothing is loaded
    ScaleDenominator = 10;
    press(10, 20);
    OverviewFitScale = 2;
    move(60, 80);
    release(60, 80);
    EXPECT_FLOAT_EQ(ViewOriginX, 50);   // 10 x 10 / 2
    // The release writes the working scale back with the view, so the slot that held 0 now has 10.
    EXPECT_FLOAT_EQ(DrawingScale[d], 10);
}

// The height asked for, 100, is replaced by one derived from the width: 600 gives 424, 333 gives
// 235 and 1000 gives 707.
TEST_F(Overview, ResizeKeepsTheShapeOfALandscapeSheet) {
    for (const int width : {600, 333, 1000}) {
        SkyDlg->resize(width, 100);
        processEvents();
        // A second round of events, since correcting the height is itself a resize that the paint
        // box has to follow.
        processEvents();
        EXPECT_EQ(SkyDlg->height(), int(std::nearbyint(width / Root2))) << width;
        EXPECT_EQ(box->size(), SkyDlg->size());
    }
}

TEST_F(Overview, FillInsideToolKeepsTheDesignedPlaceAndSize) {
    SkyDlg->close();
    // The old window is released only when events run. Without this the menu item could meet the
    // closed window instead of making a new one.
    processEvents();
    ToolMode = 5;
    overviewItem(w)->trigger();
    ASSERT_TRUE(SkyDlg);
    processEvents();
    // Not the sheet's shape, which would be 463 / 1.4142 = 327 high. The shape rule is off under
    // tool 5, and so a later resize to 500 x 100 stands instead of becoming 354 high.
    EXPECT_EQ(SkyDlg->size(), QSize(463, 302));
    EXPECT_EQ(SkyDlg->pos(), QPoint(562, 338));
    SkyDlg->resize(500, 100);
    processEvents();
    EXPECT_EQ(SkyDlg->size(), QSize(500, 100));
}

// The flag and the check mark change as soon as the window closes, but the object goes only once
// events run. Code that needs to know whether the window is open has to ask SkyDlgOpen in between.
TEST_F(Overview, ClosingClearsTheOpenFlagAndTheCheckMark) {
    QAction* item = overviewItem(w);
    SkyDlg->close();   // by its own frame
    EXPECT_EQ(SkyDlgOpen, 0);
    EXPECT_FALSE(item->isChecked());
    processEvents();
    EXPECT_FALSE(SkyDlg);
    RepaintSkyDlg();   // nothing to paint through
    // The menu item opens it again, and a second click closes it.
    item->trigger();
    EXPECT_EQ(SkyDlgOpen, 1);
    EXPECT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_EQ(SkyDlgOpen, 0);
    EXPECT_FALSE(item->isChecked());
    processEvents();
    EXPECT_FALSE(SkyDlg);
}

TEST_F(Overview, GoesWithItsDrawingWindow) {
    closeDrawing(w);
    processEvents();
    EXPECT_FALSE(SkyDlg);
    EXPECT_EQ(SkyDlgOpen, 0);
    // Repaint requests can still come after the window has gone with its drawing, so the call has
    // to cope with there being none.
    RepaintSkyDlg();
}

// There is one such window for all drawings. Asked for by another drawing it keeps its object and
// changes its owner, its drawing number and the check marks of both menus.
TEST_F(Overview, OneWindowMovesToTheDrawingThatAsksForIt) {
    TSkyDlg* first = SkyDlg;
    TMDIChild* w2 = makeDrawing();
    ASSERT_NE(w2, nullptr);
    const uint8_t d2 = CurrentDrawing;
    ASSERT_NE(d2, d);
    overviewItem(w2)->trigger();
    EXPECT_EQ(SkyDlg.data(), first);
    EXPECT_TRUE(overviewItem(w2)->isChecked());
    EXPECT_EQ(SkyDlg->Owner(), w2);
    EXPECT_EQ(OverviewDrawing, d2);
    EXPECT_EQ(OverviewPaintedDrawing, d2);
    EXPECT_FALSE(overviewItem(w)->isChecked());
    closeDrawing(w);   // no longer its owner: it stays
    processEvents();
    EXPECT_TRUE(SkyDlg);
    EXPECT_EQ(SkyDlgOpen, 1);
}

// The line is given in drawing units, so this follows the whole way from the paper through scale
// and group scale to a pixel at the fit scale.
TEST_F(Overview, PaintsTheDrawingAtTheFitScale) {
    TDrawEntity f;
    f.Text = " ";
    f.Kind = 1;
    f.Colour = clRed;
    f.LineType = 1;
    f.Width = 1;
    f.BrushStyle = 2;
    f.DrawMode = 1;
    f.Step = 1;
    // Equal to the entity's step. An entity whose step is above its drawing's counts as undone and
    // would not be painted.
    DrawingStep[d] = 1;
    // A horizontal line across the middle of the paper.
    f.X1 = 0, f.X2 = PaperWidth * ScaleDenominator / GroupScale[0];
    // Paper to drawing units: times the drawing's scale, divided by the group's. The painting
    // reverses this, so the line must land at half the paper height times the fit scale.
    f.Y1 = f.Y2 = PaperHeight / 2 * ScaleDenominator / GroupScale[0];
    DrawingEntities[d]->Add(TDrawEntity::Init(nullptr, f));
    BackColour = clWhite;
    RepaintSkyDlg();
    const int y = int(std::nearbyint(PaperHeight / 2 * OverviewFitScale));
    EXPECT_EQ(pixel(box->width() / 2, y), 0xFF0000u);   // red as RGB
    EXPECT_EQ(pixel(box->width() / 2, y + 3), 0xFFFFFFu);
    // On a black background the form's colour shows behind the drawing.
    BackColour = 0;
    // Setting BackColour changes only a variable; the form is activated before the repaint so that
    // it can take up the new colour.
    SkyDlg->FormActivate();
    RepaintSkyDlg();
    EXPECT_EQ(pixel(box->width() / 2, y + 3), 0x000000u);
    // The frame's pen is yellow there; not-xor over black shows its inverse.
    EXPECT_EQ(pixel(box->width() / 2, 0), 0x0000FFu);
}

// ---------------------------------------------------------------------------
// The drawing rules, recorded: one drawing unit is one pixel at fit scale 1.

class OverviewRules : public RenderFixture {
protected:
    // Draws slot 1 at fit scale f into an area of 400 x 300 on the recording canvas; the tests
    // then read back the recorded operations instead of pixels.
    void overview(float f = 1) { DrawOverview(canvas, 1, f, 400, 300, nullptr); }
    // The line type of a text holds its size in tenths, so 120 is 12 pixels high at fit scale 1.
    // The returned reference is the entity in the drawing, and a test may still change it before
    // overview().
    TDrawEntity& text(float x, float y, int lineType) {
        TDrawEntity& e = add(4, x, y, x, y);
        e.Text = "Ab";
        e.LineType = lineType;
        e.BrushStyle = 0;
        e.DrawMode = 0;
        return e;
    }
};

TEST_F(OverviewRules, WhatNeverShowsAndWhatAlwaysDoes) {
    add(1, 0, 0, 50, 50).LineType = 13;   // auxiliary line, even with its check box set
    add(6, 10, 10, 10, 10);               // a point
    TDrawEntity& hidden = add(1, 0, 10, 50, 10);
    hidden.Layer = 3;
    // Indexed by slot, group and layer. It hides the third line, while the bitmap below lies in
    // the same layer and is drawn all the same.
    LayerVisible[1][0][3] = 0;
    TBitmapItem b;
    b.Step = 1;
    b.Layer = 3;
    b.X1 = 5, b.Y1 = 6, b.X2 = 25, b.Y2 = 36;
    b.Bitmap.SetSize(4, 4);
    DrawingBitmaps[1]->Add(TBitmapItem::Init(nullptr, b));
    HideAuxLines = 0;
    overview();
    // Fatal, because the next checks read the first element. One operation means that the
    // auxiliary line, the point and the hidden line all left nothing behind.
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_EQ(drawn()[0]->Op, TMetaOp::StretchBitmap);
    EXPECT_EQ(std::vector<int>(drawn()[0]->Args.begin(), drawn()[0]->Args.begin() + 4), (std::vector<int>{5, 6, 25, 36}));
}

// Widths of 5, 3 and 9 all come out as 1; only the line type decides the dash style. The lines are
// recorded in the order they were added, so result i belongs to case i.
TEST_F(OverviewRules, PensAreOnePixelWithTheCanvasDashes) {
    struct Case {
        int lineType;
        uint8_t width;
        TColor colour;
        TPenStyle style;
    };
    const Case cases[] = {
        {1, 5, clRed, psSolid}, {2, 3, clRed, psDash}, {3, 1, clRed, psDot}, {5, 9, clRed, psDashDotDot},
        {2, 1, 0x8000FF, psDash},   // picked: its own colour, no hatch
    };
    for (const Case& c : cases) {
        TDrawEntity& e = add(1, 10, 20, 110, 20);
        e.LineType = c.lineType;
        e.Width = c.width;
        e.Colour = c.colour;
    }
    overview();
    const auto lines = ofOp(TMetaOp::LineTo);
    ASSERT_EQ(lines.size(), std::size(cases));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]->Pen.Width, 1);
        EXPECT_EQ(lines[i]->Pen.Style, cases[i].style) << i;
        EXPECT_EQ(lines[i]->Pen.Color, cases[i].colour);
        EXPECT_TRUE(lines[i]->BrushPattern().Empty());
        EXPECT_EQ(lines[i]->Args, (std::vector<int>{110, 20}));
    }
}

// The anchor is the lower left corner, while TextOut takes the upper left, so the height comes off
// y: 200 - 12 = 188. Size 1.4 rounds to 1 pixel and is skipped; 1.5 rounds to 2 and is drawn at 50
// - 2 = 48.
TEST_F(OverviewRules, TextsAnchorAtTheLowerLeftOfTheCell) {
    text(100, 200, 120);   // 12 pixels high
    TDrawEntity& tiny = text(10, 10, 14);
    tiny.Width = 5;        // beyond a font list never filled
    text(50, 50, 15);      // rounds to 2: drawn
    overview();
    const auto out = ofOp(TMetaOp::TextOut);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]->Args, (std::vector<int>{100, 188}));
    EXPECT_EQ(out[0]->Font().Log.lfHeight, 12);
    EXPECT_EQ(out[0]->Font().Log.lfFaceName, "ＭＳ ゴシック");
    EXPECT_EQ(out[1]->Args, (std::vector<int>{50, 48}));
    EXPECT_EQ(TextFontName, "ＭＳ ゴシック");
}

// A text keeps its size in the line-type field: size 1.3 is no auxiliary line.
TEST_F(OverviewRules, ATextOfSize13Shows) {
    text(50, 50, 13);
    // Fit scale 2 makes the text 2.6, so 3 pixels high. At scale 1 it would round to 1 and be left
    // out for its size, which would prove nothing about the 13.
    overview(2);
    EXPECT_EQ(ofOp(TMetaOp::TextOut).size(), 1u);
}

// A text's width field is its index into the dialog's font list. With one entry, index 0 finds it
// and 7 falls back to the default face; a poly index of -1 puts "@" before the name, and -2 does
// not.
TEST_F(OverviewRules, TextFaceFromTheTextDialogsList) {
    TTextDlg* before = TextDlg;
    TextDlg = new TTextDlg();
    TextDlg->ComboBox3->clear();
    TextDlg->ComboBox3->addItem(QStringLiteral("ＭＳ 明朝"));
    struct Case {
        uint8_t width;
        int polyIndex;
        const char* face;
    };
    const Case cases[] = {{0, 0, "ＭＳ 明朝"}, {0, -1, "@ＭＳ 明朝"}, {0, -2, "ＭＳ 明朝"}, {7, 0, "ＭＳ ゴシック"}};
    for (const Case& c : cases) {
        TDrawEntity& e = text(10, 50, 120);
        e.Width = c.width;
        e.PolyIndex = c.polyIndex;
    }
    overview();
    const auto out = ofOp(TMetaOp::TextOut);
    ASSERT_EQ(out.size(), std::size(cases));
    for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i]->Font().Log.lfFaceName, cases[i].face) << i;
    delete TextDlg;
    // The dialog pointer is global, so the earlier one goes back in place of the deleted one.
    TextDlg = before;
}

// The value is the length 220 - 20 = 200. Line type 12 does not dash the line, and on a black
// background only the line turns white; the text keeps its black.
TEST_F(OverviewRules, DimensionsOfTheAreaTableAreSolidAndValuesBlack) {
    BackColour = 0;
    TDrawEntity& e = add(10, 20, 100, 220, 100);
    e.LineType = 12;
    overview();
    const auto lines = ofOp(TMetaOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->Pen.Style, psSolid);
    EXPECT_EQ(lines[0]->Pen.Color, clWhite);   // black on black shows white
    const auto out = ofOp(TMetaOp::TextOut);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->Text(), "200");
    EXPECT_EQ(out[0]->Font().Color, clBlack);
    EXPECT_EQ(e.Text, " ");   // neither the value nor the anchor is stored
}

TEST_F(OverviewRules, DownwardVerticalDimensionKeepsItsAngleAndPoints) {
    TDrawEntity& e = add(8, 50, 10, 50, 130);
    e.LineType = 12;
    const auto marks = sunpoya;
    sunpoya = 3;
    overview();
    sunpoya = marks;
    // The angle is stored in the entity by the drawing, unlike the value and the anchor. The
    // points are not swapped, so the dimension still runs from 10 down to 130, and 120 is its
    // value.
    EXPECT_EQ(e.Pattern, -90);
    EXPECT_FLOAT_EQ(e.Y1, 10);
    const auto out = ofOp(TMetaOp::TextOut);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->Text(), "120");
    // Font escapement counts in tenths of a degree, so -90 becomes -900.
    EXPECT_EQ(out[0]->Font().Log.lfEscapement, -900);
}

// Lines, circles and texts keep the places they have in the plan, whatever the 3D view does to
// them elsewhere. A dimension would be recorded as a Polyline, so the empty list shows that it was
// left out.
TEST_F(OverviewRules, ThreeDViewShowsThePlanWithoutDimensions) {
    parallelView3D(30);
    add(1, 10, 20, 110, 20);
    add(2, 10, 10, 50, 50);
    add(8, 0, 200, 100, 200).LineType = 12;
    text(100, 200, 120);
    overview();
    ASSERT_EQ(ofOp(TMetaOp::LineTo).size(), 1u);
    EXPECT_EQ(ofOp(TMetaOp::LineTo)[0]->Args, (std::vector<int>{110, 20}));
    ASSERT_EQ(ofOp(TMetaOp::Ellipse).size(), 1u);
    EXPECT_EQ(ofOp(TMetaOp::Ellipse)[0]->Args, (std::vector<int>{10, 10, 50, 50}));
    EXPECT_TRUE(ofOp(TMetaOp::Polyline).empty());
    ASSERT_EQ(ofOp(TMetaOp::TextOut).size(), 1u);
    EXPECT_EQ(ofOp(TMetaOp::TextOut)[0]->Args, (std::vector<int>{100, 188}));
}

// Centre 100, 100 and radius 40 give the box 60 to 140; Z1 and Z2 are the start and end angles in
// degrees. As y grows downwards, 0 degrees is the point 140, 100 and 90 degrees is 100, 60.
TEST_F(OverviewRules, SectorsAndArcsByTheirBox) {
    TDrawEntity& sector = add(9, 100, 100, 40, 0);
    sector.Z1 = 0, sector.Z2 = 90;
    sector.BrushStyle = 1;
    TDrawEntity& arc = add(5, 100, 100, 40, 0);
    arc.Z1 = -90, arc.Z2 = 45;   // brought into range in the entity
    add(5, 100, 100, 1.4f, 0);    // radius rounds to 1: not drawn
    overview();
    const auto pies = ofOp(TMetaOp::Pie), arcs = ofOp(TMetaOp::Arc);
    ASSERT_EQ(pies.size(), 1u);
    EXPECT_EQ(pies[0]->Args, (std::vector<int>{60, 60, 140, 140, 140, 100, 100, 60}));
    EXPECT_EQ(pies[0]->Brush.Style, bsClear);   // an outline unless its colour is clNone
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_FLOAT_EQ(arc.Z1, 270);
    // The start at 270 degrees is 100, 140, below the centre. The end at 45 degrees is given as
    // 140, 60, outside the circle: Arc uses only its direction from the centre.
    EXPECT_EQ(arcs[0]->Args, (std::vector<int>{60, 60, 140, 140, 100, 140, 140, 60}));
}

// The overview draws slot 1 with a view of its own while slot 2 is current, then puts all of it
// back. Only the fit scale acts on the line: 110, 20 becomes 220, 40, with neither the origin 11,
// 12 nor the margin 40, 30 in it.
TEST_F(OverviewRules, LeavesTheWorkingViewAsItFoundIt) {
    Zoom = 3, ViewOriginX = 11, ViewOriginY = 12;
    BackOffsetX[1] = 40, BackOffsetY[1] = 30;
    CurrentDrawing = 2;
    add(1, 10, 20, 110, 20);
    DrawOverview(canvas, 1, 2, 400, 300, nullptr);
    EXPECT_EQ(ofOp(TMetaOp::LineTo)[0]->Args, (std::vector<int>{220, 40}));   // no origin, no margin
    EXPECT_FLOAT_EQ(Zoom, 3);
    EXPECT_FLOAT_EQ(ViewOriginX, 11);
    EXPECT_EQ(BackOffsetX[1], 40);
    EXPECT_EQ(CurrentDrawing, 2);
    CurrentDrawing = 1;
}

}  // namespace
