// Placing a held figure: each left click one shape under one new generation,
// the figure magnified, offset and turned as the boxes say; its preview a
// frame 3 pixels (times the group scale) larger or its lines and arcs; a
// right click ends the placement and undoes nothing.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTextEdit>
#include <cmath>
#include <string>
#include <vector>
#include "figures/zukeidlg.h"
#include "input/snapcascade.h"
#include "platform/beep.h"
#include "platform/canvas.h"
#include "state/band.h"
#include "state/figure_settings.h"
#include "state/input_settings.h"
#include "state/keystate.h"
#include "state/macro_settings.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "state/tooltable.h"
#include "figures/figure_fixture.h"
#include "support/app_fixture.h"
#include "figures/figure_records.h"
#include "tools/figures/figure_place.h"
#include "window/mdichild.h"

// Declared outside the unnamed namespace: inside it the name would be local to this test and would
// not link to the tool's own definition.
extern const ToolArm FigurePlaceTool;

namespace {


class FigurePlace : public HeldFigureFixture {
protected:
    void SetUp() override {
        // A fatal failure in the base SetUp returns only from that function; the macro ends this
        // one too, before the view is set up on a window that may not exist.
        ASSERT_NO_FATAL_FAILURE(HeldFigureFixture::SetUp());
        setPlainView(600, 400);
        SpecialLayers[4] = -1;
    }
    // Replaces the held figure, so a test may call it again and again. The buffer and the frame
    // are filled before HoldFigure hands the figure to the tool. The frame is fixed at 100 by 50
    // whatever the records are, and the preview test measures against it.
    void hold(const std::vector<TFigureEntity>& records, float fx = 1, float fy = 1) {
        FreeFigureList(PlaceBuffer);
        PlaceBuffer = TDList::Init();
        for (const TFigureEntity& r : records) PlaceBuffer->Add(TFigureEntity::Init(nullptr, r));
        FigureXLow = FigureYLow = 0;
        FigureXHigh = 100, FigureYHigh = 50;
        FigureHandOver h;
        h.scaleX = fx, h.scaleY = fy;
        h.toolStepCounter = 9;
        h.libraryFigure = true;
        HoldFigure(h);
    }
};

TEST_F(FigurePlace, EachClickIsOneShapeAndOneUndoStep) {
    hold({FigureRecord(ekLine, 0, 0, 100, 0), FigureRecord(ekLine, 0, 0, 0, 50), FigureRecord(ekReferencePoint, 0, 0, 0, 0)});
    // Taken before the clicks, since the checks below count generations and shapes from here.
    const int32_t step = DrawingStep[d], shape = DrawingShapeCounter[d];
    click(200, 100);
    click(300, 200);
    std::vector<TDrawEntity> placed = live();
    ASSERT_EQ(placed.size(), 4u) << "reference marks are not placed";
    for (int i = 0; i < 4; ++i) {
        // i / 2 runs 0, 0, 1, 1: the two lines of one click share a generation and a shape number,
        // and the second click gets the next of both.
        EXPECT_EQ(placed[i].Step, step + 1 + i / 2);
        EXPECT_EQ(placed[i].ShapeNo, shape + 1 + i / 2);
    }
    // Index 2 is the first line of the second click, so it starts at (300, 200).
    EXPECT_EQ(std::vector<float>({placed[2].X1, placed[2].Y1, placed[2].X2, placed[2].Y2}),
              std::vector<float>({300, 200, 400, 200}));
    w->UndoGo();
    EXPECT_EQ(live().size(), 2u);
    EXPECT_EQ(ToolMode, tmPlaceFigure) << "the figure stays held";

    // Taken after the undo, so that only the right click can change it.
    const int32_t before = DrawingStep[d];
    click(250, 150, Qt::RightButton);
    EXPECT_EQ(ToolMode, tmEditCommand);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(DrawingStep[d], before) << "nothing undone";
    EXPECT_EQ(live().size(), 2u);
    EXPECT_TRUE(w->Edit1->currentText().isEmpty());
    EXPECT_TRUE(screenShowsTheDrawing());
}

TEST_F(FigurePlace, FactorsOffsetsAndTheAngleMoveEveryPoint) {
    TFigureEntity text = FigureRecord(ekText, 0, 0, 0, 0);
    text.LineType = 35, text.FillColour = 30, text.Text = "扉";
    TFigureEntity arc = FigureRecord(ekArc, 0, 0, 10, 1);
    // With factors 2 and 1 the radius 10 becomes 20 and the end angle 90 * 1 / 2 = 45.
    arc.Z1 = 0, arc.Z2 = 90;
    // Y grows downwards, so a turn of 90 takes the end (100, 0) to (0, -100), placed at (200, 0).
    // The circle's centre (20, 20) doubles to (40, 40) and lands on (240, 140); with its radius
    // still 20 the box is 220, 120 to 260, 160.
    const struct {
        const char* what;
        TFigureEntity figure;
        float fx, fy, offsetX, offsetY;
        const char* angle;
        std::vector<float> points;   // X1 Y1 X2 Y2 (Z1 Z2 for arcs)
    } rows[] = {
        {"as it is", FigureRecord(ekLine, 0, 0, 100, 50), 1, 1, 0, 0, "", {200, 100, 300, 150}},
        {"magnified", FigureRecord(ekLine, 0, 0, 100, 50), 2, 3, 0, 0, "", {200, 100, 400, 250}},
        {"offset", FigureRecord(ekLine, 0, 0, 100, 50), 1, 1, 10, -20, "", {210, 80, 310, 130}},
        {"turned 90", FigureRecord(ekLine, 0, 0, 100, 0), 1, 1, 0, 0, "90", {200, 100, 200, 0}},
        {"turned -30 as 330", FigureRecord(ekLine, 0, 0, 100, 0), 1, 1, 0, 0, "-30", {200, 100, 286.6025f, 150}},
        {"a circle keeps its radius", FigureRecord(ekCircle, 0, 0, 40, 40), 2, 2, 0, 0, "", {220, 120, 260, 160}},
        {"a text keeps its size", text, 2, 2, 0, 0, "", {200, 100}},
        {"an arc's radius by X and its angles by Y over X", arc, 2, 1, 0, 0, "", {200, 100, 20, 1, 0, 45}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        hold({r.figure}, r.fx, r.fy);
        // The offset goes into both the variables and the boxes, and the Y box has the opposite
        // sign: -20 is typed as 20 and moves the figure up from 100 to 80.
        OffsetBoxX = r.offsetX, OffsetBoxY = r.offsetY;
        w->Edit4->show(), w->Edit5->show();
        w->Edit4->setText(QString::number(r.offsetX));
        w->Edit5->setText(QString::number(-r.offsetY));
        w->Edit1->setEditText(r.angle);
        click(200, 100);
        // Shapes of earlier rows stay in the drawing; the row's single record is the last one
        // live.
        const TDrawEntity e = live().back();
        std::vector<float> got{e.X1, e.Y1, e.X2, e.Y2, e.Z1, e.Z2};
        // Cut to what the row lists: two values for a text, four for a line or circle, six for an
        // arc.
        got.resize(r.points.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], r.points[i], 1e-3) << i;
        if (e.Kind == ekText) {
            EXPECT_EQ(e.LineType, 35);
            EXPECT_EQ(e.FillColour, 30);
        }
        EXPECT_EQ(e.Colour, 0xFF0000u) << "the figure's own colour";
        // Ends the placement, and the boxes and offsets are emptied, so that no row passes its
        // angle or offset on to the next.
        click(200, 100, Qt::RightButton);
        w->Edit1->setEditText("");
        w->Edit4->clear(), w->Edit5->clear();
        OffsetBoxX = OffsetBoxY = 0;
    }
}

TEST_F(FigurePlace, ASnapBeepsTheMacroRecordsAndASkyFactorDiagramReturnsToItsTool) {
    TFigureEntity text = FigureRecord(ekText, 0, 0, 0, 0);
    text.LineType = 25, text.FillColour = 25, text.Text = "A\tB";
    hold({FigureRecord(ekLine, 0, 0, 100, 0), FigureRecord(ekCircle, 0, 0, 20, 20), text, FigureRecord(ekPoint, 5, 5, 5, 5)});
    MacroRecording = 1;
    Beep = 0;
    w->MacroMemo->clear();
    const int32_t beeps = BeepsSounded;
    SnapHitNext = 1;
    // The snap point differs from the pointer's (200, 100), so the coordinates recorded below show
    // which of the two was used.
    SnapNextX = 150, SnapNextY = 50;
    // Calls the tool directly, without the moves and the press that click() sends first.
    FigurePlaceTool.release(*w, {Qt::LeftButton, {}, 200, 100});
    EXPECT_EQ(BeepsSounded, beeps + 1);
    const int32_t n = DrawingShapeCounter[d];
    const std::string s = std::to_string(n);
    // All four lines carry the one shape number. The circle's box from 0 to 20 is recorded as
    // centre and radius: 150 + 10, 50 + 10 and 10.
    EXPECT_EQ(w->MacroMemo->toPlainText().toStdString(),
              s + ":LINE(0,150.00,50.00,250.00,50.00,0.00,0.00)\n" + s + ":ELLIPSE(0,160.00,60.00,10.00,1,0,360,0)\n" + s +
                  ":TEXT(150.00,50.00,0,25,25,\"A\\x09B\")\n" + s + ":DOT(155.00,55.00)");   // quoted, so the tab replays

    // With a previous tool set, placing hands control back to it: EditCommand2 becomes the current
    // command, and PrevToolMode falls back to tmEditCommand so that the return happens once.
    PrevToolMode = tmSkyFactorPoint;
    EditCommand2 = ecSkyFactor;
    FigurePlaceTool.release(*w, {Qt::LeftButton, {}, 200, 100});
    EXPECT_EQ(ToolMode, tmSkyFactorPoint);
    EXPECT_EQ(PrevToolMode, tmEditCommand);
    EXPECT_EQ(EditCommand, ecSkyFactor);
    MacroRecording = 0;
}

TEST_F(FigurePlace, ThePreviewIsAFrameOrTheFiguresLinesAndArcs) {
    QImage image(400, 300, QImage::Format_RGB32);
    auto drawn = [&](int x, int y) { return image.pixel(x, y) != qRgb(255, 255, 255); };
    TFigureEntity dot = FigureRecord(ekArc, 50, 20, 10, 0);
    // At radius 10 this is far less than a pixel of arc. Drawing routines that take equal ends to
    // mean a full ellipse would make a circle of it.
    dot.Z1 = 0, dot.Z2 = 0.001f;   // ends on one pixel
    hold({FigureRecord(ekLine, 0, 0, 100, 0), dot});
    for (const float s : {1.0f, 2.0f}) {
        SCOPED_TRACE(s);
        GroupScale[CurrentGroup] = s;
        ScaleDenominator = s;   // one unit a pixel still
        image.fill(Qt::white);
        TCanvas c(&image);
        // 0 selects the frame as preview, 1 the figure's own lines and arcs.
        Shosaiido = 0;
        DrawHeldFigure(c, 200, 100);
        // 3 pixels at scale 1 and 6 at scale 2, so the left edge is at 197, then 194; the pixel
        // just outside it must stay white.
        const int m = int(3 * s);
        EXPECT_TRUE(drawn(200 - m, 120)) << "the frame's left edge";
        EXPECT_FALSE(drawn(200 - m - 1, 120));
        EXPECT_TRUE(drawn(250, 100 - m)) << "its top";
        // The preview is erased by drawing it a second time at the same place, so both calls need
        // the same position and settings.
        DrawHeldFigure(c, 200, 100);
        EXPECT_FALSE(drawn(200 - m, 120)) << "drawn again it is gone";
    }
    image.fill(Qt::white);
    TCanvas c(&image);
    Shosaiido = 1;
    DrawHeldFigure(c, 200, 100);
    EXPECT_TRUE(drawn(250, 100)) << "the line";
    int marks = 0;
    // The scan starts below the line at y = 100. A full circle about (250, 120) would cover rows
    // 110 to 130 and be counted, as would the lower edge of a frame.
    for (int y = 105; y < 300; ++y)
        for (int x = 0; x < 400; ++x) marks += drawn(x, y);
    EXPECT_EQ(marks, 0) << "an arc whose ends coincide is left out, not a circle";
}

}  // namespace
