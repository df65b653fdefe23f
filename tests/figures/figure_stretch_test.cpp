// The stretch placement of a figure with reference points: the first click
// jumps the pointer to where reference point 2 falls, further clicks turn
// and stretch the figure so its points land on them, each point by the share
// of its non-stretch area; the band shows what the click places; one undo
// step per figure; a table goes on to the scale-figure command.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QImage>
#include <QTextEdit>
#include <string>
#include <cmath>
#include <vector>
#include "platform/beep.h"
#include "platform/cursors.h"
#include "platform/paintbox.h"
#include "state/dragstate.h"
#include "state/input_settings.h"
#include "state/windowvars.h"
#include "state/figure_settings.h"
#include "state/keystate.h"
#include "state/macro_settings.h"
#include "state/movestate.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "figures/figure_fixture.h"
#include "support/app_fixture.h"
#include "figures/figure_records.h"
#include "tools/figures/figure_place.h"
#include "tools/figures/figure_stretch.h"
#include "window/mdichild.h"

namespace {

// TColor keeps red in its low byte and blue in its high one, so 0xFF0000 is blue. hold() tells
// reference points 2 and 3 apart by these exact values.
constexpr TColor Red = 0x0000FF, Blue = 0xFF0000, Green = 0x008000;

TFigureEntity mark(TColor colour, float x, float y) { return FigureRecord(ekReferencePoint, x, y, x, y, colour); }

// Borrows four fields as stretch codes: WorkMark and SavedColour say how X1 and X2 follow the
// stretch from reference point 1 to 2, Step and ShapeNo how Y1 and Y2 follow the stretch across.
// With the defaults 1 and 0 neither y value is stretched, which suits a figure without a point 3.
TFigureEntity coded(TFigureEntity e, int32_t wm, int32_t sc, int32_t step = 1, int32_t shape = 0) {
    e.WorkMark = wm, e.SavedColour = sc, e.Step = step, e.ShapeNo = shape;
    return e;
}

// ShapeNo packs two numbers: swing 1 with 2 parts gives 10002, so parts has to stay below 10000.
// Layer and Width carry the colour and line-type codes here, and the lines and arcs made from the
// swing come out with Colour 0xFF0000 and LineType 2.
TFigureEntity swingRecord(int32_t kind, int32_t number, int32_t parts, int32_t pos1, int32_t pos2, float alpha) {
    TFigureEntity s = FigureRecord(10, 0, 0, 0, 0);
    s.WorkMark = pos1, s.SavedColour = pos2;
    s.Step = kind;
    s.ShapeNo = number * 10000 + parts;
    s.Z1 = alpha;
    s.Layer = 5, s.Width = 3;   // blue, dashed
    return s;
}

// Ten drawing units a pixel; pixel (100, 100) is the world point (1000, 1000).
class FigureStretch : public HeldFigureFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HeldFigureFixture::SetUp());
        setPlainView(600, 400);
        DrawingScale[d] = 10;
        ScaleDenominator = 10;
        ViewRebuild = 1;
        w->image1->Repaint();
        SpecialLayers[4] = -1;
        PointerFaked = true;
        // The pointer jumps by a distance, not to a fixed place, so a round start makes the jump
        // easy to read: 1000 drawing units at ten a pixel take it from 1000 to 1100.
        FakePointer = QPoint(1000, 1000);
        Beep = 1;
    }
    // Replaces the held figure and derives the reference mode from its marks: 0 without a blue or
    // green one, 1 with a blue, 2 with a green. Blue raises the mode only from 0, so the order of
    // the marks does not matter, and red and green alone, as a table has them, also give 2.
    void hold(const std::vector<TFigureEntity>& records, bool table = false) {
        FreeFigureList(PlaceBuffer);
        PlaceBuffer = TDList::Init();
        uint8_t mode = 0;
        for (const TFigureEntity& r : records) {
            PlaceBuffer->Add(TFigureEntity::Init(nullptr, r));
            if (r.Kind == ekReferencePoint && r.Colour == Blue && mode == 0) mode = 1;
            if (r.Kind == ekReferencePoint && r.Colour == Green) mode = 2;
        }
        FigureXLow = FigureYLow = 0;
        FigureXHigh = 1000, FigureYHigh = 500;
        HeldFigureRefMode = mode;
        FigureHandOver h;
        // Placing a figure leaves the counter at 1, so a start of 9 shows that it was really set
        // anew.
        h.toolStepCounter = 9;
        h.libraryFigure = true;
        h.table = table;
        HoldFigure(h);
    }
    static std::vector<float> points(const TDrawEntity& e) { return {e.X1, e.Y1, e.X2, e.Y2}; }
};

// The tolerance of 0.05 units is a two-hundredth of a pixel at this scale; it lets the tables
// write thirds as 1283.33. A wrong length ends only this helper, before the loop could read past
// the shorter list.
void expectNear(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.05) << what << " [" << i << "]";
}

// A code from 1000 up splits into parts and position: 3001 is 1 of 3, 10005 is 5 of 10, and 1000
// is 0 of 1. A small code takes the full stretch when it equals the far point and none otherwise.
// A two-digit code such as 32 reads as 2 of 3 only with whole set; without it the share is 0.
TEST(AreaShares, CodesGiveTheirShareOfTheStretch) {
    const struct {
        int32_t code, farPoint;
        bool whole;
        double share;
    } rows[] = {
        {2, 2, false, 1}, {1, 2, false, 0}, {1000, 2, false, 0}, {3001, 2, false, 1.0 / 3}, {3002, 2, true, 2.0 / 3},
        {2001, 2, true, 0.5}, {32, 2, true, 2.0 / 3}, {32, 2, false, 0}, {3, 3, false, 1}, {2, 3, false, 0},
        {10005, 3, false, 0.5},
    };
    for (const auto& r : rows) EXPECT_DOUBLE_EQ(AreaShare(r.code, r.farPoint, r.whole), r.share) << r.code << " " << r.whole;
}

TEST_F(FigureStretch, OnePointStretchTurnsAndStretchesByTheAreas) {
    TFigureEntity arc = coded(FigureRecord(ekArc, 0, 300, 200, 1), 2, 0);
    arc.Z1 = 10, arc.Z2 = 80;
    // An across code of 5 keeps this line out of the placement, so the nine records after the
    // marks make eight entities.
    TFigureEntity deadSwing = coded(FigureRecord(ekLine, 0, 0, 50, 50), 2, 2, 5);
    const std::vector<TFigureEntity> figure = {
        mark(Red, 0, 0), mark(Blue, 1000, 0),
        coded(FigureRecord(ekLine, 0, 0, 1000, 0), 1, 2),       // reference point 1 to 2
        coded(FigureRecord(ekLine, 400, 100, 600, 100), 2001, 2001),
        coded(FigureRecord(ekLine, 0, 200, 100, 200), 1, 1),
        coded(FigureRecord(ekCircle, -50, -50, 50, 50), 2, 0), coded(FigureRecord(ekCircle, -50, -50, 50, 50), 32, 0),
        coded(FigureRecord(ekCircle, -50, -50, 50, 50), 2001, 0), coded(FigureRecord(ekCircle, -50, -50, 50, 50), 1, 0),
        arc, deadSwing,
    };
    // The first row stretches by 500: code 2001 takes half, so the line from x 400 starts at 1000
    // + 400 + 250 = 1650. The second click of the next row is exactly the natural 1000 away, so
    // that row only turns: (400, 100) becomes (-100, 400), and the arc's 10 to 80 degrees become
    // 280 to 350. In the last row the pointer gives the direction and the typed 2000 the length.
    const struct {
        const char* what;
        int x, y;
        const char* typed;
        float turn;
        std::vector<std::vector<float>> want;   // the three lines, the four circles' boxes, the arc
    } rows[] = {
        {"1500 to the right", 250, 100, "", 0,
         {{1000, 1000, 2500, 1000}, {1650, 1100, 1850, 1100}, {1000, 1200, 1100, 1200},
          {1450, 950, 1550, 1050}, {1283.33f, 950, 1383.33f, 1050}, {1200, 950, 1300, 1050}, {950, 950, 1050, 1050},
          {1500, 1300, 200, 1, 10, 80}}},
        {"straight below: a quarter turn", 100, 200, "", 90,
         {{1000, 1000, 1000, 2000}, {900, 1400, 900, 1600}, {800, 1000, 800, 1100},
          {950, 950, 1050, 1050}, {950, 950, 1050, 1050}, {950, 950, 1050, 1050}, {950, 950, 1050, 1050},
          {700, 1000, 200, 1, 280, 350}}},
        {"L= 2000 whatever the pointer's distance", 150, 100, "2000", 0,
         {{1000, 1000, 3000, 1000}, {1900, 1100, 2100, 1100}, {1000, 1200, 1100, 1200},
          {1950, 950, 2050, 1050}, {1616.67f, 950, 1716.67f, 1050}, {1450, 950, 1550, 1050}, {950, 950, 1050, 1050},
          {2000, 1300, 200, 1, 10, 80}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        hold(figure);
        // The row before left the pointer where it had jumped to, and the next jump would start
        // from there.
        FakePointer = QPoint(1000, 1000);
        const size_t before = live().size();
        const int32_t step = DrawingStep[d];
        click(100, 100);
        EXPECT_EQ(FigureRef1Given, 1);
        EXPECT_EQ(live().size(), before) << "the first click places nothing yet";
        EXPECT_EQ(DrawingStep[d], step);
        EXPECT_EQ(FakePointer, QPoint(1100, 1000)) << "the pointer jumps to reference point 2";
        // The last move ends one pixel beside the click. Ten units would show in the results if
        // the placement used the band's last position instead of the click's.
        w->Image1MouseMove({}, r.x + 1, r.y);
        w->Edit1->setEditText(r.typed);
        click(r.x, r.y);
        EXPECT_EQ(FigureRef1Given, 0);
        EXPECT_EQ(PlaceAngle, r.turn);
        // New entities are added at the end, so everything past the earlier count belongs to this
        // placement, in the figure's own order.
        const std::vector<TDrawEntity> all = live(), made(all.begin() + long(before), all.end());
        ASSERT_EQ(made.size(), 8u) << "no reference marks, no swing drawn at the natural width";
        for (size_t i = 0; i < 7; ++i) expectNear(points(made[i]), r.want[i], "points");
        expectNear({made[7].X1, made[7].Y1, made[7].X2, made[7].Y2, made[7].Z1, made[7].Z2}, r.want[7], "arc");
        for (const TDrawEntity& e : made) {
            EXPECT_EQ(e.Step, step + 1) << "one undo step";
            EXPECT_EQ(e.ShapeNo, made[0].ShapeNo) << "one shape";
            EXPECT_EQ(e.WorkMark + e.SavedColour, 0) << "codes cleared";
        }
        EXPECT_TRUE(w->Edit1->currentText().isEmpty());
        EXPECT_EQ(ToolStepCounter, 1);
        EXPECT_EQ(ToolMode, tmPlaceFigure) << "the figure stays held";
        w->UndoGo();
        EXPECT_EQ(live().size(), before) << "one undo takes the whole figure";
        // The figure stays held after placing, so the right click has to end the command before
        // the screen can be compared with the drawing alone.
        click(300, 300, Qt::RightButton);
        EXPECT_TRUE(screenShowsTheDrawing());
    }
}

TEST_F(FigureStretch, SwingsAreRebuiltForTheClickedWidth) {
    // The second click at pixel 190 makes the opening 900 wide instead of 1000. The leaf and the
    // arc's radius have to follow it: closed to (1900, 1000), opened by 90 degrees to (1000, 100).
    // Steps 15 and 10 are named in the rows by their units digit, 5 and 0.
    const struct {
        const char* what;
        std::vector<TFigureEntity> swings;
        std::vector<std::vector<float>> lines;   // X1 Y1 X2 Y2 of each line made, in order
        bool arc;
    } rows[] = {
        {"kind 3: both lines and the arc", {swingRecord(3, 1, 2, 10001, 10003, 90)},
         {{1000, 1000, 1900, 1000}, {1000, 1000, 1000, 100}}, true},
        {"kind 5: the closed leaf only", {swingRecord(15, 1, 2, 10001, 10003, 90)}, {{1000, 1000, 1900, 1000}}, false},
        {"kind 0: the arc only", {swingRecord(10, 1, 2, 10001, 10003, 90)}, {}, true},
        {"kind 4: the arc only", {swingRecord(4, 1, 2, 10001, 10003, 90)}, {}, true},
        {"kind 8: between the opened ends of swings 1 and 2",
         {swingRecord(10, 1, 0, 1, 1, 90), swingRecord(10, 2, 0, 1, 1, -90), swingRecord(8, 0, 0, 1, 1, 0)},
         {{1000, 100, 1000, 1900}}, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        std::vector<TFigureEntity> figure = {mark(Red, 0, 0), mark(Blue, 1000, 0)};
        figure.insert(figure.end(), r.swings.begin(), r.swings.end());
        hold(figure);
        const size_t before = live().size();
        click(100, 100);
        click(190, 100);
        const std::vector<TDrawEntity> all = live(), made(all.begin() + long(before), all.end());
        size_t lines = 0, arcs = 0;
        for (const TDrawEntity& e : made) {
            EXPECT_EQ(e.Colour, 0xFF0000u) << "colour code 5";
            EXPECT_EQ(e.LineType, 2) << "line-type code 3";
            if (e.Kind == ekLine) {
                ASSERT_LT(lines, r.lines.size());
                // Coordinates are compared for rows with a single swing. The row that joins two
                // swings is held to its number of lines and to arcs being made.
                if (r.swings.size() == 1) expectNear(points(e), r.lines[lines], "line");
                ++lines;
            } else if (e.Kind == ekArc) {
                ++arcs;
                if (r.swings.size() == 1) expectNear({e.X1, e.Y1, e.X2, e.Z1, e.Z2}, {1000, 1000, 900, 0, 90}, "arc");
            }
        }
        EXPECT_EQ(lines, r.lines.size());
        EXPECT_EQ(arcs > 0, r.arc);
        click(300, 300, Qt::RightButton);
    }
    // A kind 8 before the swings it joins is refused; the step waits.
    hold({mark(Red, 0, 0), mark(Blue, 1000, 0), swingRecord(8, 0, 0, 1, 1, 0)});
    const size_t before = live().size();
    const int32_t beeps = BeepsSounded;
    click(100, 100);
    click(190, 100);
    EXPECT_EQ(BeepsSounded, beeps + 1);
    EXPECT_EQ(FigureRef1Given, 1);
    EXPECT_EQ(live().size(), before);
    // The refused click left reference point 1 set, so the placement has to be ended by hand.
    click(300, 300, Qt::RightButton);
}

TEST_F(FigureStretch, TwoPointStretchTakesTheCrossStretchFromTheThirdClick) {
    TFigureEntity text = coded(FigureRecord(ekText, 0, 0, 0, 0), 1, 0, 1);
    text.Text = "A";
    text.LineType = 35;
    // The radius 500 does not survive: in each row it comes out as half the distance across, 1200
    // / 2 = 600 or 800 / 2 = 400.
    TFigureEntity codedArc = coded(FigureRecord(ekArc, 0, 0, 500, 1), 1, 0, 1, 0);
    codedArc.Pattern = 1;
    codedArc.Z2 = 90;
    const std::vector<TFigureEntity> figure = {
        mark(Red, 0, 0), mark(Blue, 1000, 0), mark(Green, 1000, -800),
        coded(FigureRecord(ekLine, 0, 0, 1000, -800), 1, 2, 2, 3),
        coded(FigureRecord(ekLine, 500, 0, 1000, 0), 2, 2, 10005, 3),
        text, codedArc,
    };
    // The first two rows reach the same figure, once by clicks and once by typed lengths from
    // clicks that fall short. Across, the natural 800 becomes 1200: code 3 takes all 400 of the
    // stretch, and 10005 takes half, 2000 - 200 = 1800. In the typed row the pointer jumps 80
    // pixels right as well as up, since point 2 lies at pixel 250 and the click was at 170.
    const struct {
        const char* what;
        TPoint second, third;
        const char *typed2, *typed3;
        float pa;
        QPoint pointerJump;   // where the pointer went after the second click
        std::vector<float> line1, line2;
        float radius;
    } rows[] = {
        {"1500 right, then up", {250, 200}, {250, 80}, "", "", 0, {1100, 920},
         {1000, 2000, 2500, 800}, {2000, 1800, 2500, 1600}, 600},
        {"typed lengths", {170, 200}, {250, 150}, "1500", "1200", 0, {1180, 920},
         {1000, 2000, 2500, 800}, {2000, 1800, 2500, 1600}, 600},
        {"straight above: a quarter turn back, point 3 to the left", {100, 50}, {20, 50}, "", "", -90, {1020, 1000},
         {1000, 2000, 200, 500}, {1000, 1000, 1000, 500}, 400},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        hold(figure);
        FakePointer = QPoint(1000, 1000);
        const size_t before = live().size();
        click(100, 200);
        ASSERT_EQ(FigureRef1Given, 1);
        w->Image1MouseMove({}, r.second.x + 1, r.second.y);
        w->Edit1->setEditText(r.typed2);
        click(r.second.x, r.second.y);
        EXPECT_EQ(FigureRef2Given, 1);
        EXPECT_EQ(PlaceAngle, r.pa);
        EXPECT_TRUE(w->Edit1->currentText().isEmpty());
        EXPECT_EQ(FakePointer, r.pointerJump) << "the pointer jumps to the suggested reference point 3";
        EXPECT_EQ(live().size(), before);
        w->Image1MouseMove({}, r.third.x + 1, r.third.y);
        w->Edit1->setEditText(r.typed3);
        click(r.third.x, r.third.y);
        EXPECT_EQ(FigureRef1Given + FigureRef2Given, 0);
        const std::vector<TDrawEntity> all = live(), made(all.begin() + long(before), all.end());
        ASSERT_EQ(made.size(), 4u);
        expectNear(points(made[0]), r.line1, "line 1");
        expectNear(points(made[1]), r.line2, "line 2");
        EXPECT_EQ(made[2].Pattern, int32_t(-r.pa)) << "the text turns with the figure";
        EXPECT_NEAR(made[3].X2, r.radius, 0.05) << "the coded radius follows the stretch across";
        w->UndoGo();
        click(300, 300, Qt::RightButton);
    }
    // Within a third of a degree of level the line across is upright: the
    // third click's x is that of the suggested point 3, not the foot's.
    hold({mark(Red, 0, 0), mark(Blue, 1000, 0), mark(Green, 1000, -800),
          coded(FigureRecord(ekLine, 0, 0, 1000, -800), 1, 2, 1, 3)});
    // From here to the next click it is 300 pixels along and 1 down, about 0.19 degrees, which is
    // inside the limit.
    click(100, 200);
    click(400, 201);
    ASSERT_EQ(FigureRef2Given, 1);
    click(300, 100);
    EXPECT_NEAR(live().back().X2, LineCrossWork[4], 0.01);
    w->UndoGo();

    // A text at 0 placed with PA 30 reads -30.
    hold(figure);
    // 130 pixels along and 75 down is 29.98 degrees, so the text's -30 shows rounding; cutting the
    // fraction off would give -29. The third click lies about 80 pixels square to that line, the
    // natural distance across.
    click(100, 200);
    click(230, 275);
    click(270, 206);
    EXPECT_EQ(live().back().Kind, ekArc);
    EXPECT_EQ((live().end() - 2)->Pattern, -30);
}

TEST_F(FigureStretch, TheBandShowsWhatTheClickPlacesAndARightClickTakesItAway) {
    hold({mark(Red, 0, 0), mark(Blue, 1000, 0), coded(FigureRecord(ekLine, 0, 0, 1000, 0), 1, 2),
          coded(FigureRecord(ekCircle, 950, -50, 1050, 50), 2, 0)});
    click(100, 100);
    w->Image1MouseMove({}, 250, 100);
    const QImage& shown = w->image1->Image();
    // Pixel (300, 300) is clear of both bands drawn here, so it gives the colour that an erased
    // band must leave behind.
    const QRgb background = shown.pixel(300, 300);
    EXPECT_NE(shown.pixel(240, 100), background) << "the stretched line";
    EXPECT_NE(shown.pixel(250, 95), background) << "the circle at the click";
    w->Image1MouseMove({}, 100, 200);
    EXPECT_EQ(w->image1->Image().pixel(240, 100), background) << "the last band is gone";
    EXPECT_NE(w->image1->Image().pixel(100, 190), background);
    const int32_t step = DrawingStep[d];
    click(100, 200, Qt::RightButton);
    EXPECT_EQ(FigureRef1Given + FigureRef2Given, 0);
    EXPECT_EQ(ToolMode, tmEditCommand);
    EXPECT_EQ(DrawingStep[d], step);
    EXPECT_TRUE(screenShowsTheDrawing());

    // No direction: a click on reference point 1 waits with a beep.
    hold({mark(Red, 0, 0), mark(Blue, 1000, 0), coded(FigureRecord(ekLine, 0, 0, 1000, 0), 1, 2)});
    // Both clicks fall on the same pixel. A distance of 0 has no angle to turn the figure to, so
    // the click is refused and point 1 stays given.
    const int32_t beeps = BeepsSounded;
    click(100, 100);
    click(100, 100);
    EXPECT_EQ(BeepsSounded, beeps + 1);
    EXPECT_EQ(FigureRef1Given, 1);
    click(100, 100, Qt::RightButton);
    EXPECT_TRUE(screenShowsTheDrawing());

    // The macro lines come with the click that makes the entities, from them.
    MacroRecording = 1;
    w->MacroMemo->clear();
    hold({mark(Red, 0, 0), mark(Blue, 1000, 0), coded(FigureRecord(ekLine, 0, 0, 1000, 0), 1, 2)});
    click(100, 100);
    EXPECT_TRUE(w->MacroMemo->toPlainText().isEmpty()) << "the first click makes nothing yet";
    click(250, 100);
    // The number before the colon is the shape the placement has just made, so it is read from the
    // counter after the click. The x of 2500 is the stretched end, not the 1000 of the held
    // record.
    EXPECT_EQ(w->MacroMemo->toPlainText().toStdString(),
              std::to_string(DrawingShapeCounter[d]) + ":LINE(0,1000.00,1000.00,2500.00,1000.00,0.00,0.00)");
    // The flag is global and would make later tests record their own clicks.
    MacroRecording = 0;
}

TEST_F(FigureStretch, ATableHandsItsFirstClickToTheScaleCommand) {
    // The green mark at (1000, 500) is the corner the scale command takes over: with the click at
    // (1000, 1000) it falls on (2000, 1500), and the pointer jumps 100 pixels right and 50 down to
    // meet it.
    hold({mark(Red, 0, 0), mark(Green, 1000, 500), FigureRecord(ekLine, 0, 0, 1000, 500)}, true);
    EXPECT_EQ(HeldFigureRefMode, 2);
    click(100, 100);
    EXPECT_EQ(ToolMode, tmEditCommand);
    EXPECT_EQ(EditCommand, ecScaleFigure);
    EXPECT_EQ(EditPicked + SelectionDone, 2);
    EXPECT_EQ(std::vector<float>({MoveBaseX, MoveBaseY, FigureXLow, FigureYLow}), std::vector<float>({1000, 1000, 2000, 1500}));
    int held = 0;
    // Lines alone are counted, so reference marks among the copies would not change the result.
    for (const TFigureEntity& e : RecordsOf<TFigureEntity>(CopyBuffer)) held += e.Kind == ekLine;
    EXPECT_EQ(held, 1) << "the scale command takes the converted copies";
    EXPECT_EQ(FakePointer, QPoint(1100, 1050));
}

}  // namespace
