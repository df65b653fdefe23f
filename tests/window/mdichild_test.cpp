/*
 * Exercises drawing windows without the main frame, through global tables that hold one entry per
 * drawing slot. A fixture test lets newDrawing() fill a slot and build its window, then changes
 * tables or request flags, calls FormActivate or FormPaint by hand, and checks the globals and
 * widgets that result. Slots count from 1 in order of creation, and pages and layers count from 0
 * in the per-drawing tables. The flat working layer tables count from 1, at page * 16 + layer + 1.
 * The DrawingWindowTables tests call static functions and need no window.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <memory>
#include "state/workingview.h"
#include "store/drawings.h"
#include "state/toolstate.h"
#include "platform/files.h"
#include "platform/paintbox.h"
#include "platform/panel.h"
#include "platform/sjis.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {
// Drawing windows on their own (no main window): slots made as File > New
// makes them, the program folder in a temporary folder.
class DrawingWindow : public ::testing::Test {
protected:
    // The program folder and the slot tables are set before a window exists, because a new window
    // looks for its template in that folder. The name, layer and scale tables are globals that
    // outlive a test, so they are emptied here too.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetProgramFolder(dir.path().toStdString());
        ResetDrawingSlotsAtStart();
        PageNames = {};
        LayerNames = {};
        DrawingGroupNames = {};
        DrawingLayerNames = {};
        DrawingLayerLineTypes = {};
        DrawingLayerColours = {};
        PageScales = {};
    }
    void TearDown() override {
        // The windows go first, while their slots still hold data; resetting the slots earlier
        // would leave live windows pointing at emptied ones.
        windows.clear();
        ResetDrawingSlotsAtStart();
    }

    // A new untitled drawing and its window, tiled to 600 x 400.
    TMDIChild* newDrawing(const std::string& path = "") {
        // The slot needs its paper, scale and lists before the window is created and sized, since
        // the window takes its labels and view from them. The fixture owns the returned window, so
        // a test must not delete it.
        uint8_t d = TakeDrawingSlot();
        DrawingPath[d] = path.empty() ? "名称未設定" + std::to_string(d) : path;
        DrawingEntities[d] = TDList::Init();
        DrawingBitmaps[d] = TDList::Init();
        DrawingMetafiles[d] = TDList::Init();
        DrawingScale[d] = 100;
        DrawingPaperWidth[d] = 420;
        DrawingPaperHeight[d] = 297;
        DrawingZoom[d] = {2, 0};
        // With a factor of 1 every page has the drawing's own scale, 1/100 here.
        DrawingGroupScales[d].fill(1);
        DrawingStep[d] = 1;
        DrawingCurrentGroup[d] = DrawingCurrentLayer[d] = 0;
        windows.push_back(std::make_unique<TMDIChild>());
        TMDIChild* w = windows.back().get();
        w->SetCaption(DrawingCaption(d));
        resize(w, 600, 400);
        return w;
    }

    // As the frame's tiling does: the window gets its size and its resize event.
    static void resize(TMDIChild* w, int width, int height) {
        // The old size is read before resize() so that the event carries the real change. The
        // event is sent by hand because Qt holds back the resize event of a widget that has not
        // been shown.
        const QSize old = w->size();
        w->resize(width, height);
        QResizeEvent ev(w->size(), old);
        QCoreApplication::sendEvent(w, &ev);
    }

    // Templates are written in Shift-JIS, so the Japanese names have to be converted from the
    // UTF-8 of the source. A failed ASSERT in here ends only this helper; the calling test goes
    // on.
    void writeFile(const std::string& name, const std::string& utf8) {
        QFile f(dir.filePath(QString::fromStdString(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const std::string bytes = Utf8ToSjis(utf8);
        f.write(bytes.data(), qint64(bytes.size()));
    }

    // Each test gets a new fixture and so an empty folder: a test that writes no file runs without
    // a template. The folder is removed with the fixture.
    QTemporaryDir dir;
    // Pointers handed to a test stay valid when the vector grows, because only the unique_ptrs
    // move and not the windows.
    std::vector<std::unique_ptr<TMDIChild>> windows;
};

std::string text(const QLineEdit* e) { return e->text().toStdString(); }
std::string text(const QPushButton* b) { return b->text().toStdString(); }
std::string text(const QLabel* l) { return l->text().toStdString(); }
}  // namespace

// ---------------------------------------------------------------------------
// Creation and the template

TEST_F(DrawingWindow, CreationResetsToolStateAndWorkingValues) {
    // The tool values checked below start out different from what is expected, so a window that
    // left one of them alone would fail.
    ToolMode = 3;
    EditCommand = 12;
    InputPhase = 4;
    GridScaleX = 5;
    DoubleLineLeftOffset = 10;
    LayerPenApplied = 1;
    Jujicursor = 1;
    ShowGrid = 0;
    TMDIChild* w = newDrawing();
    EXPECT_EQ(ToolMode, 20);
    EXPECT_EQ(EditCommand, 0);
    EXPECT_EQ(InputPhase, 1);
    EXPECT_EQ(GridScaleX, 1000.0f);
    EXPECT_EQ(DoubleLineLeftOffset, 90.0f);
    EXPECT_TRUE(w->K101->isChecked());
    EXPECT_FALSE(w->K96->isChecked());
    EXPECT_FALSE(w->K136->isEnabled());
    EXPECT_FALSE(w->K103->isEnabled());
    EXPECT_TRUE(w->K153->isChecked());
    EXPECT_EQ(w->Caption(), "名称未設定1");
    EXPECT_EQ(text(w->label1), "A3横");
    EXPECT_EQ(text(w->label2), "1/100");
    EXPECT_EQ(text(w->Edit3), "0");
    EXPECT_FALSE(w->Edit3->isEnabled());
    EXPECT_EQ(w->Timer1->interval(), 1);
    EXPECT_EQ(TMDIChild::ColorOf(w->BackPL), BackColour);
}

TEST_F(DrawingWindow, TemplateFillsANewUntitledDrawing) {
    // Keys count pages and layers from 1 and the per-drawing tables from 0. So layer16 under
    // [Page2] lands in DrawingLayerNames[1][1][15], and in the flat table at 1 * 16 + 16 = 32.
    writeFile("Default.QEL",
              "[Page1]\npage1=平面\nshukushaku1=5000\nlayer1=壁\nsenshu1=2\nsenshoku1=255\nsenshu3=-2\n"
              "[Page2]\npage2=\nshukushaku2=20000\nlayer16=寸法\n"
              "[Page]\nyousi=A2\n"
              "[Print]\nprtcolor1=123\nprtthick1=258\nfontcolor=7\nprtsenshu4_1=0\nprtsenshu4_2=25\nprtsenshu4_3=0\n"
              "[TokubetuLayer]\nmojilayer=3\nhatchlayer=5\nzukeilayer=20\nhojolayer=9\n");
    // What the new drawing held before the window read the template.
    DrawingGroupNames[1][1] = "二階";
    // The template has a senshu3 key, so this 4 must be replaced even though the new value is
    // negative. The 44 below has no key and must stay.
    DrawingLayerLineTypes[1][0][2] = 4;
    SpecialLayers[2] = 44;
    TMDIChild* w = newDrawing();
    (void)w;
    EXPECT_EQ(DrawingGroupNames[1][0], "平面");
    EXPECT_EQ(PageNames[0], "平面");
    EXPECT_EQ(DrawingGroupNames[1][1], "");       // an empty name is a name
    // Scales are written a hundredfold: shukushaku1=5000 gives the drawing a scale of 50, while
    // shukushaku2=20000 gives page 2 a factor of 200.
    EXPECT_EQ(DrawingScale[1], 50.0f);
    EXPECT_EQ(PageScales[1], 200.0f);
    EXPECT_EQ(DrawingLayerNames[1][0][0], "壁");
    EXPECT_EQ(LayerNames[1], "壁");
    EXPECT_EQ(DrawingLayerLineTypes[1][0][0], 2);
    EXPECT_EQ(DrawingLayerLineTypes[1][0][2], 254);  // the low byte of -2
    EXPECT_EQ(DrawingLayerLineTypes[1][0][3], 0);    // absent keeps
    EXPECT_EQ(DrawingLayerColours[1][0][0], 255u);
    EXPECT_EQ(LayerColors[1], 255u);
    EXPECT_EQ(DrawingLayerNames[1][1][15], "寸法");
    EXPECT_EQ(LayerNames[32], "寸法");
    EXPECT_EQ(Yousi, "A2");
    EXPECT_EQ(PrtColor[1], 123u);
    // 258 is 0x102, of which only the 0x02 is kept.
    EXPECT_EQ(PrtThick[1], 2);                     // low byte
    EXPECT_EQ(PrintFontColor, 7);
    // A 0 in the file is not stored as 0: entries 1 and 3 hold 1 and 5 instead. A positive value
    // is in tenths, so 25 becomes 2.5.
    EXPECT_EQ(PrtSenshu[4][1], 1.0f);
    EXPECT_EQ(PrtSenshu[4][2], 2.5f);
    EXPECT_EQ(PrtSenshu[4][3], 5.0f);
    EXPECT_EQ(SpecialLayers[1], 3);
    EXPECT_EQ(SpecialLayers[2], 44);               // absent keeps
    EXPECT_EQ(SpecialLayers[3], 5);
    EXPECT_EQ(SpecialLayers[4], -1) << "no layer of a page";
    EXPECT_EQ(SpecialLayers[7], 9);
}

TEST_F(DrawingWindow, TemplateFileChoice) {
    writeFile("Default.QEL", "[Page1]\npage1=既定\n");
    writeFile("Mine.QEL", "[Page1]\npage1=自分\n");
    // The template's name is found whatever its letter case, and a name with no file behind it
    // falls back to Default.QEL.
    struct Case { const char* iniName; const char* expect; } cases[] = {
        {"Mine.QEL", "自分"}, {"mine.qel", "自分"}, {"Missing.QEL", "既定"}, {"", "既定"},
    };
    for (const auto& c : cases) {
        TemplateIniName = c.iniName;
        TMDIChild* w = newDrawing();
        // Every pass opens one more drawing, so the slot comes from CurrentDrawing; a fixed 1
        // would keep looking at the first case.
        uint8_t d = CurrentDrawing;
        EXPECT_EQ(DrawingGroupNames[d][0], c.expect) << c.iniName << " " << w->Caption();
    }
}

TEST_F(DrawingWindow, NoTemplateFileChangesNothing) {
    // newDrawing() itself writes neither of these two, so a change could come only from the window
    // applying a template.
    DrawingGroupNames[1][0] = "前";
    PageScales[0] = 7;
    newDrawing();
    EXPECT_EQ(DrawingGroupNames[1][0], "前");
    EXPECT_EQ(DrawingScale[1], 100.0f);
    EXPECT_EQ(PageScales[0], 7.0f);
}

TEST_F(DrawingWindow, NonPositiveTemplateScaleKeepsTheDefault) {
    for (const char* v : {"0", "-500", "-1"}) {
        // The file is rewritten for each value and each pass takes a new slot. A scale of zero or
        // less is ignored for both tables: the drawing keeps the 100 from newDrawing() and
        // PageScales[0] keeps the planted 3.
        writeFile("Default.QEL", std::string("[Page1]\nshukushaku1=") + v + "\n");
        PageScales[0] = 3;
        newDrawing();
        EXPECT_EQ(DrawingScale[CurrentDrawing], 100.0f) << v;
        EXPECT_EQ(PageScales[0], 3.0f) << v;
    }
}

TEST_F(DrawingWindow, OpenedFilesAndReadersKeepTheirOwnLayers) {
    writeFile("Default.QEL", "[Page1]\npage1=既定\n[Print]\nprtcolor2=99\n");
    // A drawing read from a file reads no template at all.
    newDrawing("/data/plan.QLS");
    EXPECT_EQ(DrawingGroupNames[1][0], "");
    // The 0 shows that the [Print] section was skipped as well; the next drawing gets 99 from the
    // same file.
    EXPECT_EQ(PrtColor[2], 0u);
    // A reader's untitled drawing keeps its names once, but still takes the print keys.
    SkipTemplateOnce = 1;
    newDrawing();
    // The window clears the flag itself, which is why the third drawing reads its page name from
    // the template again.
    EXPECT_EQ(SkipTemplateOnce, 0);
    EXPECT_EQ(DrawingGroupNames[2][0], "");
    EXPECT_EQ(PrtColor[2], 99u);
    newDrawing();
    EXPECT_EQ(DrawingGroupNames[3][0], "既定");
}

// The template's page factors reach the new drawing's pages, a factor written
// with decimals included; print row 17 is read like the sixteen; a reader's
// drawing takes the print and special-layer keys only.
TEST_F(DrawingWindow, TemplatePageFactorsRow17AndTheReadersOnce) {
    writeFile("Default.QEL",
              "[Page1]\npage1=平面\nshukushaku1=10000\n[Page2]\nshukushaku2=33.333334\n[Page3]\nshukushaku3=200\n"
              "[Print]\nprtcolor17=-1\nprtthick17=40\nprtsenshu17_3=30\n[TokubetuLayer]\nmojilayer=2\n");
    newDrawing();
    // shukushaku1=10000 gives a scale of 100 and shukushaku2=33.333334 a factor of about 0.3333,
    // so page 2 stands at 1/300; nearbyint takes up the float error. Read as the integer 33, the
    // factor would be 0.33 and the result 303.
    EXPECT_EQ(std::nearbyint(DrawingScale[1] / DrawingGroupScales[1][1]), 300.0f);
    EXPECT_EQ(DrawingGroupScales[1][2], 2.0f);
    EXPECT_EQ(PrtColor[17], TColor(-1));
    EXPECT_EQ(PrtThick[17], 40);
    EXPECT_EQ(PrtSenshu[17][3], 3.0f);
    EXPECT_EQ(SpecialLayers[1], 2);

    // Both values are spoiled so that only another reading of the file can restore them. The page
    // factor, by contrast, must stay at the 1 that newDrawing() set.
    PrtColor[17] = 0;
    SpecialLayers[1] = -1;
    SkipTemplateOnce = 1;
    newDrawing();
    EXPECT_EQ(DrawingGroupNames[2][0], "");
    EXPECT_EQ(DrawingGroupScales[2][2], 1.0f);
    EXPECT_EQ(PrtColor[17], TColor(-1));
    EXPECT_EQ(SpecialLayers[1], 2);
}

TEST_F(DrawingWindow, BandPlacement) {
    // ObiPos has to be set before the window is made. At 3 the band is on the left, 100 wide, and
    // pushes BackPL to x = 100; at 4 it is on the right and starts at 600 - 100 = 500; at 1 it
    // lies across the top, 25 high.
    ObiPos = 3;
    TMDIChild* left = newDrawing();
    EXPECT_EQ(left->Panel2->geometry(), QRect(0, 0, 100, 400));
    EXPECT_EQ(left->Label8->pos(), QPoint(5, 56));
    EXPECT_EQ(left->Edit5->pos(), QPoint(45, 228));
    EXPECT_EQ(left->Label7->pos(), QPoint(5, 306));
    EXPECT_EQ(left->BackPL->geometry().left(), 100);
    ObiPos = 4;
    TMDIChild* right = newDrawing();
    EXPECT_EQ(right->Panel2->geometry(), QRect(500, 0, 100, 400));
    ObiPos = 1;
    TMDIChild* top = newDrawing();
    EXPECT_EQ(top->Panel2->geometry(), QRect(0, 0, 600, 25));
    EXPECT_NE(top->Label8->pos(), QPoint(5, 56));
}

// ---------------------------------------------------------------------------
// Captions and colours

TEST(DrawingWindowTables, PaperLabel) {
    // The tolerance depends on the size. A3 accepts 1 either way, so 419 x 296 and 421 x 298 match
    // and 421.5 does not, and B2 accepts 729 for 728. B1 is refused when 0.5 or 1 off, so 728.5 x
    // 1030 and 1030 x 729 get the user label.
    struct Case { float w, h; const char* caption; } cases[] = {
        {728.5f, 1030, "ﾕｰｻﾞｰ"}, {728, 1030, "B1縦"}, {729, 515, "B2横"}, {420, 297, "A3横"},
        {297, 420, "A3縦"},      {419, 296, "A3横"},  {421, 298, "A3横"},  {421.5f, 297, "ﾕｰｻﾞｰ"},
        {1189, 841, "A0横"},     {148, 105, "葉書横"}, {105, 148, "葉書縦"}, {1030, 728, "B1横"},
        {1030, 729, "ﾕｰｻﾞｰ"},    {1456, 1030, "B0横"}, {128, 182, "B6縦"},  {0, 0, "ﾕｰｻﾞｰ"},
    };
    for (const auto& c : cases) EXPECT_EQ(TMDIChild::PaperCaption(c.w, c.h), c.caption) << c.w << "x" << c.h;
}

TEST(DrawingWindowTables, ScaleCaption) {
    // The caption comes from scale / factor. 100 / 2 gives 1/50 and 100 / 3 is cut to 1/33. Below
    // 1 the drawing is enlarged and the inverse is shown without a fraction: 100 / 200 = 0.5 gives
    // "2".
    struct Case { float scale, factor; const char* caption; } cases[] = {
        {100, 1, "1/100"}, {100, 2, "1/50"}, {100, 200, "2"}, {100, 100, "1/1"}, {100, 3, "1/33"},
        {1, 4, "4"},       {100, 0, "1/100"},  // a zero factor shows the drawing's own scale
    };
    for (const auto& c : cases) EXPECT_EQ(TMDIChild::ScaleCaption(c.scale, c.factor), c.caption) << c.scale << "/" << c.factor;
}

TEST(DrawingWindowTables, BandColourByCaptionAndExtension) {
    // An extension counts in all small or all capital letters, so a.Dxf matches nothing. Only the
    // file's own extension counts: a folder called w.dxf gives no colour. An untitled drawing
    // matches too, with silver.
    struct Case { const char* caption; const char* path; bool match; TColor colour; } cases[] = {
        {"名称未設定1", "名称未設定1", true, clSilver},
        {"a.dxf(/w)", "/w/a.dxf", true, clBlue},
        {"a.DXF(/w)", "/w/a.DXF", true, clBlue},
        {"a.Dxf(/w)", "/w/a.Dxf", false, 0},
        {"a.jww(/w)", "/w/a.jww", true, clAqua},
        {"a.JWC(/w)", "/w/a.JWC", true, clRed},
        {"a.dwg(/w)", "/w/a.dwg", true, clGreen},
        {"a.mpp(/w)", "/w/a.mpp", true, clMaroon},
        {"a.QLS(/w)", "/w/a.QLS", true, clPurple},
        {"a.sfc(/w)", "/w/a.sfc", true, clTeal},
        {"a.txt(/w)", "/w/a.txt", false, 0},
        {"a(/w.dxf)", "/w.dxf/a", false, 0},
    };
    for (const auto& c : cases) {
        TColor got = 0;
        EXPECT_EQ(TMDIChild::BandColourFor(c.caption, c.path, got), c.match) << c.path;
        // Without a match there is no colour to compare; the repaint then falls back to the user's
        // band colour.
        if (c.match) {
            EXPECT_EQ(got, c.colour) << c.path;
        }
    }
}

TEST_F(DrawingWindow, RepaintColoursTheBandByFileKind) {
    // Obichange switches on colouring by file kind. The mixed-case a.Dxf belongs to no kind and
    // gets ObiColor and ObiFontColor, while b.dxf gets blue with black text. Once Obichange is 0
    // again, the same window must go back to ObiColor.
    Obichange = 1;
    ObiColor = 0x123456;
    ObiFontColor = clWhite;
    TMDIChild* mixed = newDrawing("/w/a.Dxf");
    TMDIChild* lower = newDrawing("/w/b.dxf");
    mixed->FormPaint();
    lower->FormPaint();
    EXPECT_EQ(TMDIChild::ColorOf(mixed->Panel2), 0x123456u);
    EXPECT_EQ(TMDIChild::FontColorOf(mixed->Panel2), clWhite);
    EXPECT_EQ(TMDIChild::ColorOf(lower->Panel2), clBlue);
    EXPECT_EQ(TMDIChild::FontColorOf(lower->Panel2), clBlack);
    Obichange = 0;
    lower->FormPaint();
    EXPECT_EQ(TMDIChild::ColorOf(lower->Panel2), 0x123456u);
}

TEST_F(DrawingWindow, RepaintLoadsLayerTablesAndCaptions) {
    TMDIChild* w = newDrawing();
    // The slot is changed after its window was built, so the new names and scale can show up only
    // if FormPaint copies them to the working tables and the labels.
    DrawingGroupNames[1][0] = "一階";
    DrawingGroupNames[1][11] = "屋根";
    DrawingLayerNames[1][11][2] = "瓦";
    DrawingLayerLineTypes[1][11][2] = 3;
    DrawingCurrentGroup[1] = 11;
    DrawingCurrentLayer[1] = 2;
    DrawingGroupScales[1][11] = 2;
    DrawingPaperWidth[1] = 728;
    DrawingPaperHeight[1] = 1030;
    w->FormPaint();
    EXPECT_EQ(PageNames[0], "一階");
    // Page index 11 and layer index 2 give entry 11 * 16 + 2 + 1 = 179 in the flat table.
    EXPECT_EQ(LayerNames[11 * 16 + 3], "瓦");
    EXPECT_EQ(LayerLineTypes[11 * 16 + 3], 3);
    EXPECT_EQ(CurrentGroup, 11);
    // The lists pad the number to two places, so page 1 has a leading space; Edit6 and Edit7 show
    // the number unpadded.
    EXPECT_EQ(text(w->P_group[0]), " 1:一階");
    EXPECT_EQ(text(w->P_group[11]), "12:屋根");
    EXPECT_EQ(text(w->P_layer[2]), " 3:瓦");
    EXPECT_EQ(text(w->Edit6), "12:屋根");
    EXPECT_EQ(text(w->Edit7), "3:瓦");
    // Scale 100 divided by the current page's factor 2.
    EXPECT_EQ(text(w->label2), "1/50");
    EXPECT_EQ(text(w->label1), "B1縦");
    // The current ones carry the single-line border.
    EXPECT_EQ(w->P_group[11]->frameShape(), QFrame::Box);
    EXPECT_NE(w->P_group[0]->frameShape(), QFrame::Box);
    EXPECT_EQ(w->P_layer[2]->frameShape(), QFrame::Box);
    // 11 is the index of the current page. A border here would mean that it had been used for the
    // layer list as well.
    EXPECT_NE(w->P_layer[11]->frameShape(), QFrame::Box);
}

// ---------------------------------------------------------------------------
// Activation

TEST_F(DrawingWindow, ActivationOfASlotWithoutPaperLoadsNothing) {
    TMDIChild* w = newDrawing();
    newDrawing();
    // A paper width of 0 marks a slot with nothing to load. Activation still takes the slot and
    // applies the background colour, but leaves the working scale and LastActiveDrawing alone.
    DrawingPaperWidth[1] = 0;
    BackColour = 0x00AA00;
    ScaleDenominator = 7;
    ASSERT_EQ(LastActiveDrawing, 2);
    w->FormActivate();
    EXPECT_EQ(CurrentDrawing, 1);
    EXPECT_EQ(w->Color(), 0x00AA00u);
    EXPECT_EQ(TMDIChild::ColorOf(w->DrugPL), 0x00AA00u);
    EXPECT_EQ(ScaleDenominator, 7.0f);
    EXPECT_EQ(LastActiveDrawing, 2);
}

TEST_F(DrawingWindow, ActivationWaitsForTheWindowToBeSized) {
    TMDIChild* w = newDrawing();
    newDrawing();
    // Plain resize() is used instead of the fixture's helper, which would send a resize event too.
    // At a height of 20 activation must not take the slot, so the second drawing stays current.
    w->resize(600, 20);
    w->FormActivate();
    EXPECT_EQ(CurrentDrawing, 2);
}

TEST_F(DrawingWindow, SwitchingDrawingsRepaintsAndReappliesTheLayerPen) {
    TMDIChild* w1 = newDrawing();
    TMDIChild* w2 = newDrawing();
    // Slot 2 is filled in after its window was built, so these values can reach the working
    // globals only through activation.
    DrawingScale[2] = 200;
    DrawingViewX[2] = {15, 0};
    DrawingGroupNames[2][0] = "二";
    DrawingLayerColours[2][0][0] = 0x00FF00;
    DrawingLayerLineTypes[2][0][0] = 3;
    // Drawing 2 was created last and is already the active one. Going to drawing 1 first turns the
    // later activation of w2 into a real switch.
    w1->FormActivate();
    EXPECT_EQ(LastActiveDrawing, 1);
    w2->FormActivate();
    EXPECT_EQ(CurrentDrawing, 2);
    EXPECT_EQ(ScaleDenominator, 200.0f);
    EXPECT_EQ(ViewOriginX, 15.0f);
    EXPECT_EQ(text(w2->Edit6), "1:二");
    EXPECT_EQ(PenColour, 0x00FF00u);
    // Layer line types count from 1 and line styles from 0, so type 3 becomes style 2.
    EXPECT_EQ(LineStyle, 2);
    EXPECT_EQ(LayerPenApplied, 1);

    // The same drawing again: no captions, no pen; the view is redrawn without a rebuild.
    DrawingGroupNames[2][0] = "変更";
    DrawingLayerColours[2][0][0] = 0x0000FF;
    ViewRebuild = 1;
    w2->FormActivate();
    EXPECT_EQ(text(w2->Edit6), "1:二");
    EXPECT_EQ(PenColour, 0x00FF00u);
    EXPECT_EQ(ViewRebuild, 0);
}

TEST_F(DrawingWindow, LayerLineTypeOutsideOneToFiveKeepsTheLineStyle) {
    TMDIChild* w = newDrawing();
    // The two halves of the layer pen are applied separately: 13 lies outside 1 to 5 and leaves
    // LineStyle at 4, yet the layer's colour is still taken over.
    DrawingLayerLineTypes[1][0][0] = 13;
    DrawingLayerColours[1][0][0] = 0x0000FF;
    LineStyle = 4;
    LayerPenApplied = 0;
    w->FormActivate();
    EXPECT_EQ(LineStyle, 4);
    EXPECT_EQ(PenColour, 0x0000FFu);
}

TEST_F(DrawingWindow, LayerDialogOkForcesAFullRedrawOfTheSameDrawing) {
    TMDIChild* w = newDrawing();
    // This makes the drawing the active one, so the redraws in the loop are owed to the flag and
    // not to a switch of drawings.
    w->FormActivate();
    DrawingGroupNames[1][0] = "新";
    for (uint8_t* flag : {&LayerDlgApplied, &SettingsChanged}) {
        *flag = 1;
        // Each pass wipes the traces of a redraw first: the stale mark, the page label and the
        // picture. Otherwise the second flag could pass on what the first one left behind.
        ViewRebuild = 0;
        CacheBitmapStale = 0;
        w->Edit6->clear();
        w->BackImage->ClearPicture();
        w->FormActivate();
        EXPECT_EQ(*flag, 0);
        EXPECT_EQ(ViewRebuild, 0);   // requested and consumed by the repaint
        EXPECT_FALSE(w->BackImage->Picture().Empty());
        EXPECT_EQ(CacheBitmapStale, 1);
        EXPECT_EQ(text(w->Edit6), "1:新");
    }
}

TEST_F(DrawingWindow, ResizeRefitsTheView) {
    TMDIChild* w = newDrawing();
    w->FormActivate();
    // An offset view and a 4 x 4 cache image marked valid play the part of the old view. The
    // resize must bring the offset back to 0 and replace the image.
    DrawingViewX[1] = {30, 5};
    // The slot holds a raw pointer, so the old image has to be deleted before the pointer is
    // overwritten.
    delete DrawingCacheBitmap[1];
    DrawingCacheBitmap[1] = new TBitmap(QImage(4, 4, QImage::Format_RGB32));
    DrawingCacheValid[1] = 1;
    FitToPaper = 0;
    resize(w, 600, 150);
    EXPECT_EQ(WindowResized, 0);
    // The refit was requested and carried out by the repaint: a new cache image of the fitted view.
    EXPECT_EQ(FitToPaper, 0);
    EXPECT_EQ(ViewRebuild, 0);
    EXPECT_EQ(DrawingViewX[1][0], 0.0f);
    EXPECT_EQ(ViewOriginX, 0.0f);
    ASSERT_NE(DrawingCacheBitmap[1], nullptr);
    // The width tells the new image from the planted one; comparing pointers could mislead, since
    // a freed address may be used again.
    EXPECT_NE(DrawingCacheBitmap[1]->Width(), 4);
    EXPECT_EQ(DrawingCacheValid[1], 1);
    // The band is hidden at a height of 150 and comes back at 300.
    EXPECT_TRUE(w->Panel2->isHidden());
    resize(w, 600, 300);
    EXPECT_FALSE(w->Panel2->isHidden());
}

TEST_F(DrawingWindow, PlaneInput3DOnlyFollowsTheDrawing) {
    TMDIChild* w = newDrawing();
    PlaneInput3D = 1;
    D3ViewDrawing = 0;
    ViewRebuild = 0;
    // The new name is a probe: had activation refreshed the captions, Edit6 would show it after
    // the number.
    DrawingGroupNames[1][0] = "面";
    w->FormActivate();
    EXPECT_EQ(D3ViewDrawing, 1);
    EXPECT_EQ(D3ViewDirty, 1);
    EXPECT_TRUE(w->Edit3->isEnabled());
    EXPECT_TRUE(w->N3D2->isChecked());
    EXPECT_EQ(text(w->Edit6), "1:");   // no repaint in 3D plane input
    // Leaving 3D plane input must undo what entering it did to the edit field and the menu check.
    PlaneInput3D = 0;
    w->FormActivate();
    EXPECT_FALSE(w->Edit3->isEnabled());
    EXPECT_FALSE(w->N3D2->isChecked());
    EXPECT_EQ(TMDIChild::FontColorOf(w->Label8), clGray);
}

TEST_F(DrawingWindow, UndoAndRedoRequestsAreConsumed) {
    TMDIChild* w = newDrawing();
    // Nothing has been edited, so the test looks at how the request flags are cleared and not at
    // what an undo restores.
    UndoRequest = 1;
    RedoRequest = 1;
    w->FormActivate();
    EXPECT_EQ(UndoRequest, 0);
    EXPECT_EQ(RedoRequest, 1);   // one per activation, undo first
    w->FormActivate();
    EXPECT_EQ(RedoRequest, 0);
}

// ---------------------------------------------------------------------------
// Shortcuts

TEST_F(DrawingWindow, ShortCutTableAddressesMenuItems) {
    TMDIChild* w = newDrawing();
    // k, n and i are the same three indexes that ShortCutSet and ShortCutTexts use. A combination
    // without a menu item must give a null pointer, also for a k of 6.
    struct Case { int k, n, i; QAction* item; } cases[] = {
        {5, 7, 1, w->K101}, {5, 5, 1, w->K96}, {2, 9, 4, w->K136}, {3, 13, 4, w->K103},
        {5, 14, 1, w->K153}, {5, 14, 2, w->K154}, {5, 7, 2, nullptr}, {5, 14, 3, w->MenuItem("Kikai")}, {5, 14, 6, nullptr},
        {2, 11, 1, nullptr}, {6, 1, 1, nullptr}, {3, 2, 1, w->undo1}, {3, 3, 1, w->redo1},
    };
    for (const auto& c : cases) EXPECT_EQ(w->ShortCutItem(c.k, c.n, c.i), c.item) << c.k << "," << c.n << "," << c.i;
}

TEST_F(DrawingWindow, ShortCutsAreAppliedOnce) {
    TMDIChild* w = newDrawing();
    // An entry takes part when its own flag is set; ShortCutsApplyPending makes the next repaint
    // go through the table, assign the texts and clear the flags.
    ShortCutSet[5][7][1] = 1;
    ShortCutTexts[5][7][1] = "Ctrl+J";
    ShortCutSet[2][9][4] = 1;
    ShortCutTexts[2][9][4] = "F6";
    ShortCutSet[3][2][1] = 1;      // undo: not built yet
    ShortCutTexts[3][2][1] = "Ctrl+Z";
    ShortCutsApplyPending = 1;
    w->FormPaint();
    EXPECT_EQ(ShortCutsApplyPending, 0);
    EXPECT_EQ(w->K101->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));
    EXPECT_EQ(w->K136->shortcut(), QKeySequence(Qt::Key_F6));
    EXPECT_EQ(ShortCutSet[5][7][1], 0);
    EXPECT_EQ(ShortCutSet[2][9][4], 0);
    EXPECT_EQ(ShortCutSet[3][2][1], 0);
    // The shortcut is emptied and another pass requested. Since the entry's own flag is now 0, the
    // pending mark alone must not bring Ctrl+J back, so a later change of the shortcut survives.
    w->K101->setShortcut(QKeySequence());
    ShortCutsApplyPending = 1;
    w->FormPaint();
    EXPECT_TRUE(w->K101->shortcut().isEmpty());
}
