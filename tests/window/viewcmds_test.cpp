/*
 * Calls the drawing window's menu handlers directly and checks what each leaves in the globals
 * that hold the view, on the status line and in the drawing's records. The working view lives in
 * Zoom, ViewOriginX and ViewOriginY, while DrawingZoom, DrawingViewX and DrawingViewY hold a copy
 * for each drawing, and several tests check that a command keeps the two in step. The full-view
 * tests also follow the cached whole-sheet picture, which may be shown only while its zoom, its
 * origin and its freshness all match. Tests set the globals first, then click, because the
 * handlers take no arguments.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <cmath>
#include "state/appstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "state/toolstate.h"
#include "app/mainform.h"
#include "palettes/btimagedlg.h"
#include "palettes/tooldlg2.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "support/screen_pixels.h"
#include "view3d/d3datadlg.h"
#include "window/mdichild.h"
#include "state/projection3d.h"
#include "state/requests.h"

namespace {

class ViewCommands : public DrawingWindowFixture {
protected:
    void SetUp() override {
        // A fatal failure inside the base SetUp only returns from that function; this wrapper
        // stops here too, before a window that was not built is used.
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        // Events queued while the window was built run now, before the values below are set, so
        // their handlers cannot overwrite them afterwards.
        processEvents();
        MemoryPriority = 0;
        BackMargin = 0.5f;   // whatever the screen's width made it
        // At 1/100 the 420 by 297 paper covers 42000 by 29700 in drawing coordinates.
        ScaleDenominator = 100;
        PaperWidth = 420;
        PaperHeight = 297;
        GroupScale.fill(1);
        CurrentGroup = 0;
    }
    TDrawEntity* entity(uint8_t kind, int32_t step, float x1, float y1, float x2 = 0, float y2 = 0) {
        // AddEntityFromTemplate takes no arguments, so the coordinates must be in the shared
        // template before it is called. Tests keep the returned pointers across later additions.
        TDrawEntity& e = entityTemplate(kind, step);
        e.X1 = x1;
        e.Y1 = y1;
        e.X2 = x2;
        e.Y2 = y2;
        return AddEntityFromTemplate();
    }
    // Items other menu files build; made here when they are not there yet.
    QAction* item(const char* name) {
        if (QAction* a = w->MenuItem(name)) return a;
        QAction* a = w->DrawMenu->addAction(name);
        // The tests look the item up again by this name through MenuItem.
        a->setObjectName(name);
        return a;
    }
};

TEST_F(ViewCommands, ZoomInAndOutStopAtTheirLimitsAndKeepTheCentre) {
    struct Case { bool in; float before, after; };
    // The limit applies to the zoom before the step, not to the result: 200 is refused, yet 150
    // doubles to 300. Zooming out halves, and stops at 1/256.
    const Case cases[] = {{true, 200, 200}, {true, 150, 300}, {false, 0.00390625f, 0.00390625f}, {false, 2, 1}};
    const int wd = w->image1->width(), ht = w->image1->height();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Zoom = c.before;
        ViewOriginX = ViewOriginY = 1000;
        if (c.in) w->K76Click();
        else w->K77Click();
        EXPECT_FLOAT_EQ(Zoom, c.after);
        // The window's centre stays where it was.
        const double cx = 1000 + 0.5 * wd * 100 / c.before, cy = 1000 + 0.5 * ht * 100 / c.before;
        // The window spans width * 100 / Zoom in drawing coordinates. With a width of 1000, zoom 2
        // and origin 1000 the centre is 26000; at zoom 1 half the span is 50000, so the origin
        // must move to -24000.
        EXPECT_NEAR(ViewOriginX + 0.5 * wd * 100 / Zoom, cx, 0.01);
        EXPECT_NEAR(ViewOriginY + 0.5 * ht * 100 / Zoom, cy, 0.01);
        // The test sets only the working globals, so the drawing's copy matches them only where
        // the command stored a new view. At a limit nothing is expected of the copy.
        if (c.before != c.after) {
            EXPECT_FLOAT_EQ(DrawingZoom[d][0], c.after);
            EXPECT_FLOAT_EQ(DrawingViewX[d][0], ViewOriginX);
        }
        EXPECT_EQ(ViewRebuild, 0);
    }
}

// The quick preview is on the screen while the new view is drawn: over the
// old picture, before any event runs. Drawing all at once leaves the old
// picture until the new one shows.
TEST_F(ViewCommands, ZoomShowsTheQuickPreviewAtOnceUnlessDrawnAllAtOnce) {
    setPlainView(400, 300);
    // The view's middle is y 150, so doubling takes y 100 to 150 - 50 * 2 = 50. The line then runs
    // from x -200 to 600 and still crosses the sampled column at x 200.
    entity(1, 1, 0, 100, 400, 100);   // after the zoom in about the centre: at y 50
    mainForm()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainForm()));
    auto screen = [&](int y) {
        return WindowScreenPixel(*mainForm(), w->image1->mapTo(mainForm(), QPoint(200, y))) != qRgb(255, 255, 255);
    };
    for (const uint8_t allAtOnce : {0, 1}) {
        SCOPED_TRACE(int(allAtOnce));
        Ikkatubyouga = allAtOnce;
        // The first pass leaves the view zoomed in. The stored view is put back and loaded into
        // the working globals before the repaint, or the second pass would start at zoom 2.
        DrawingZoom[d] = {1, 0};
        DrawingViewX[d] = DrawingViewY[d] = {0, 0};
        LoadWorkingView(d);
        ViewRebuild = 1;
        w->Image1Paint();
        processEvents();
        ASSERT_TRUE(screen(100));
        ASSERT_FALSE(screen(50));
        w->K76Click();
        ASSERT_FLOAT_EQ(Zoom, 2);
        EXPECT_TRUE(screen(100));   // the old picture
        EXPECT_EQ(screen(50), !allAtOnce);
        processEvents();
        EXPECT_FALSE(screen(100));
        EXPECT_TRUE(screen(50));
        EXPECT_TRUE(screenShowsTheDrawing());
    }
}

TEST_F(ViewCommands, FullViewFitsTheLandscapePaper) {
    struct Case { int width, height; double viewHeight; };
    // The sheet's sides are as the square root of 2 to 1. A width of 1000 needs a height of 707.1,
    // which fits into 800, so the width decides and the zoom is about 2.38. It does not fit into
    // 600, so there the height decides: 600 / 297, about 2.02.
    const Case cases[] = {{1000, 800, 1000 / std::sqrt(2.0)}, {1000, 600, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        w->image1->setGeometry(w->image1->x(), w->image1->y(), c.width, c.height);
        ViewOriginX = ViewOriginY = 50;
        w->K93Click();
        EXPECT_NEAR(Zoom, c.viewHeight / 297, 1e-4);
        EXPECT_EQ(ViewOriginX, 0);
        EXPECT_EQ(DrawingViewY[d][0], 0);
        EXPECT_FLOAT_EQ(DrawingZoom[d][0], Zoom);
    }
}

TEST_F(ViewCommands, SecondFullViewShowsTheCachedPicture) {
    w->K93Click();
    ASSERT_NE(DrawingCacheBitmap[d], nullptr);
    ASSERT_EQ(DrawingCacheZoom[d], Zoom);
    const TBitmap* cache = DrawingCacheBitmap[d];
    // The offsets and the origin are spoiled so that the second click has to restore them, while
    // the unchanged bitmap pointer shows that the picture was reused.
    BackOffsetX[d] = BackOffsetY[d] = 3;
    ViewOriginX = 77;
    w->K93Click();
    EXPECT_EQ(DrawingCacheBitmap[d], cache);
    EXPECT_EQ(FitToPaper, 0);
    EXPECT_EQ(ViewOriginX, 0);
    // nearbyint rounds halves to the even number by default: a width of 801 gives 400, and 803
    // gives 402.
    EXPECT_EQ(BackOffsetX[d], int(std::nearbyint(w->image1->width() / 2.0)));
    EXPECT_EQ(w->BackImage->x(), -BackOffsetX[d]);
    EXPECT_NEAR(ViewWorldRight, w->image1->width() * 100 / Zoom, 0.01);

    CacheBitmapStale = 1;   // a change since: drawn afresh
    w->K93Click();
    EXPECT_EQ(CacheBitmapStale, 0);
    EXPECT_EQ(DrawingCacheZoom[d], Zoom);
    EXPECT_EQ(DrawingCacheValid[d], 1);
}

// The cache holds the whole paper from its origin: a view at the cache's
// zoom elsewhere (a pan, a previous view) is drawn anew, not shown displaced.
TEST_F(ViewCommands, TheCacheServesOnlyTheViewItWasMadeFor) {
    w->K93Click();
    ASSERT_NE(DrawingCacheBitmap[d], nullptr);
    ASSERT_EQ(DrawingCacheZoom[d], Zoom);
    EXPECT_TRUE(w->ShowCachedView(d));
    ViewOriginX = 500;
    EXPECT_FALSE(w->ShowCachedView(d));
    // X goes back to 0 so that Y alone is off, which shows that each coordinate is compared by
    // itself.
    ViewOriginX = 0, ViewOriginY = -250;
    EXPECT_FALSE(w->ShowCachedView(d));
}

TEST_F(ViewCommands, RedrawAtTheCachedZoomRebuildsTheCache) {
    // Made anew by the refit from the origin only: Home shows the cache as
    // the sheet from there, and a scrolled view's picture would lie shifted.
    for (const float origin : {0.0f, 33.0f}) {
        w->K93Click();
        DrawingCacheZoom[d] = Zoom;
        // The flag starts at 0 and must still be 0 after the redraw, even when the cache was made
        // anew.
        FitToPaper = 0;
        ViewOriginX = origin;
        w->K177Click();
        EXPECT_EQ(ViewRebuild, 0) << origin;
        EXPECT_EQ(ViewOriginX, origin);
        // From origin 33 the old cache is not kept either: it must be both invalid and gone.
        EXPECT_EQ(DrawingCacheValid[d], origin == 0) << origin;
        EXPECT_EQ(DrawingCacheBitmap[d] != nullptr, origin == 0) << origin;
        EXPECT_EQ(FitToPaper, 0) << origin;
    }
}

TEST_F(ViewCommands, EntityCountCountsDimensionsAsTexts) {
    entity(1, 1, 1, 1, 5, 5);
    entity(1, 1, 0, 0);          // all coordinates 0: not counted
    entity(1, -1, 1, 1);         // deleted
    entity(2, 1, 1, 1);
    entity(5, 1, 1, 1);
    entity(6, 1, 1, 1);
    entity(4, 1, 1, 1);
    entity(8, 1, 1, 1, 9, 9);    // dimension
    entity(3, 1, 1, 1);          // not counted
    // Set beforehand so that the 0 at the end shows the command cleared it.
    StatusWarning = 1;
    w->K151Click();
    // Kinds 2 and 5 add up to the two circles, and kinds 4 and 8 to the two texts. Of the three
    // kind 1 records only the first counts.
    EXPECT_EQ(statusText(), "線:1　円:2　点:1　文字:2");
    EXPECT_EQ(StatusWarning, 0);
}

TEST_F(ViewCommands, SwitchTo3DEnablesTheViewpointItems) {
    const char* names[] = {"K92", "K118", "K162", "K163"};
    for (const char* n : names) item(n)->setEnabled(false);
    // Created before the click because the checks below dereference what MenuItem returns for it.
    item("K3D1");
    w->K3D1Click();
    ASSERT_EQ(Is3DView, 1);
    EXPECT_TRUE(w->MenuItem("K3D1")->isChecked());
    for (const char* n : names) EXPECT_TRUE(w->MenuItem(n)->isEnabled()) << n;
    w->K3D1Click();
    EXPECT_EQ(Is3DView, 0);
    EXPECT_FALSE(w->MenuItem("K3D1")->isChecked());
    for (const char* n : names) EXPECT_FALSE(w->MenuItem(n)->isEnabled()) << n;
}

TEST_F(ViewCommands, ViewpointItemsSetThe3DButtonAndTheTool) {
    ASSERT_NE(ToolDlg2, nullptr);
    ToolDlg2->D3Btn->setText("3D");
    ToolMode = 1;
    w->K92Click();
    EXPECT_EQ(ToolMode, 20);
    EXPECT_EQ(PrevToolMode, 1);
    EXPECT_EQ(ViewpointMoveMode, 1);
    EXPECT_EQ(ToolDlg2->D3Btn->text(), "");
    EXPECT_FALSE(ToolDlg2->D3Btn->Glyph().isNull());
    // The viewpoint button wears the 3D menu's viewpoint picture.
    EXPECT_EQ(ToolDlg2->D3Btn->Glyph(), BtImageDlg->ListPicture(268));

    // Added after K92Click, with a brush style and draw mode unlike those expected below, so the
    // change can come only from K118Click.
    TDrawEntity* face = entity(1, 1, 1, 1, 2, 2);
    face->PolyIndex = -1;
    face->BrushStyle = 0;
    face->DrawMode = 1;
    w->K118Click();
    EXPECT_EQ(ToolMode, 1);
    EXPECT_EQ(ViewpointMoveMode, 0);
    EXPECT_EQ(ToolDlg2->D3Btn->text(), "Fix");
    EXPECT_EQ(face->BrushStyle, 2);
    EXPECT_EQ(face->DrawMode, 0);
}

TEST_F(ViewCommands, WorkPlaneItems) {
    ASSERT_NE(D3DataDlg, nullptr);
    QLineEdit* box = D3DataDlg->Edit1;
    box->setText("5");
    ToolMode = 1;
    w->K162Click();
    EXPECT_EQ(ToolMode, 66);
    EXPECT_EQ(WorkPlaneMode, 1);
    EXPECT_EQ(box->text(), "mugen");
    EXPECT_EQ(statusText(), "描画平面の原点を指示してください。");

    TDrawEntity* guide = entity(1, 1, 1, 1, 2, 2);
    guide->Text = "heimen";
    // Has the same coordinates as the guide but not its text, so its survival shows that the text
    // decides which record is deleted.
    TDrawEntity* other = entity(1, 1, 1, 1, 2, 2);
    // With a finite viewing distance the box must show View3DFactor instead of the word set by
    // K162Click.
    ViewDistanceInfinite = 0;
    View3DFactor = 2.5f;
    WorkPlaneDefined = 1;
    w->K163Click();
    EXPECT_EQ(ToolMode, 1);
    EXPECT_EQ(WorkPlaneMode + WorkPlaneDefined, 0);
    EXPECT_EQ(box->text(), "2.5");
    EXPECT_EQ(guide->Step, -1);
    EXPECT_EQ(guide->Text, "");
    EXPECT_EQ(other->Step, 1);
}

TEST_F(ViewCommands, RotationCentreThereAndBackLeavesTheDrawingAsItWas) {
    Zoom = 2;
    ViewDistanceInfinite = 1;   // a parallel view maps every shift alike, so the view comes back too
    ViewOriginX = 120;
    ViewOriginY = -40;
    GroupScale[1] = 2;
    TDrawEntity* l = entity(1, 1, 100, 200, 300, 400);
    TDrawEntity* c = entity(2, 1, 500, 600, 700, 800);
    TDrawEntity* a = entity(5, 1, 50, 60, 70, 80);
    a->Group = 1;
    TDrawEntity* t = entity(4, 1, 11, 12, 13, 14);
    TDrawEntity* undone = entity(1, 9, 1, 2, 3, 4);   // undone ones move too
    w->K173Click();
    EXPECT_FLOAT_EQ(D3CentreX, 420 / 2 * 100);
    EXPECT_FLOAT_EQ(D3CentreY, -297 / 2.0f * 100);
    // The centre becomes the new origin, so it is subtracted from each moved point: X1 becomes 100
    // - 21000 = -20900. The centre's Y is negative, so Y values grow by 14850.
    EXPECT_FLOAT_EQ(l->X1, 100 - 21000);
    EXPECT_FLOAT_EQ(l->Y2, 400 + 14850);
    // Group 1 has scale 2, so its shift is 21000 / 2 = 10500 in the record's own coordinates.
    EXPECT_FLOAT_EQ(a->X1, 50 - 10500);   // by the group's scale
    EXPECT_FLOAT_EQ(a->X2, 70);           // only the first point of an arc
    EXPECT_FLOAT_EQ(t->X1, 11);
    EXPECT_FLOAT_EQ(DrawingViewX[d][0], ViewOriginX);
    w->K171Click();
    EXPECT_EQ(D3CentreX, 0);
    EXPECT_EQ(D3CentreY, 0);
    const float expected[][4] = {{100, 200, 300, 400}, {500, 600, 700, 800}, {50, 60, 70, 80}, {1, 2, 3, 4}};
    const TDrawEntity* moved[] = {l, c, a, undone};
    for (int i = 0; i < 4; ++i) {
        // Floats near 21000 lie about 0.002 apart, so the tolerance leaves room for a few rounding
        // steps on the way there and back.
        EXPECT_NEAR(moved[i]->X1, expected[i][0], 1e-2);
        EXPECT_NEAR(moved[i]->Y1, expected[i][1], 1e-2);
        EXPECT_NEAR(moved[i]->X2, expected[i][2], 1e-2);
        EXPECT_NEAR(moved[i]->Y2, expected[i][3], 1e-2);
    }
    EXPECT_NEAR(ViewOriginX, 120, 0.05);
    EXPECT_NEAR(ViewOriginY, -40, 0.05);
}

TEST_F(ViewCommands, RotationCentreByMouseAsksForTheClick) {
    // A centre other than 0 shows that the command resets it at once, before the mouse click it
    // asks for.
    D3CentreX = 500;
    Origin3DByMouse = 0;
    w->K174Click();
    EXPECT_EQ(D3CentreX, 0);
    EXPECT_EQ(Origin3DByMouse, 1);
    EXPECT_EQ(statusText(), "新しい回転中心をマウスクリックしてください。");
}

}  // namespace
