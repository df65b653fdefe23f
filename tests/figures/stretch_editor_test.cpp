// The figure dialog's stretch settings, driven in the preview's own pixels:
// reference points set and added by clicks that snap to ends, feet,
// crossings and curves; non-stretch areas captured rectangle by rectangle as
// the prompt asks; the preview's zoom gesture with both buttons.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>
#include "figures/figure_file.h"
#include "figures/figure_pick.h"
#include "figures/zukeidlg.h"
#include "input/snapcascade.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/paintbox.h"
#include "platform/speedbutton.h"
#include "state/figure_settings.h"
#include "state/input_settings.h"
#include "state/keystate.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "tools/probe/play.h"
#include "figures/figure_records.h"

namespace {

// The colour bytes run blue, green, red from high to low, so 0x0000FF is red. The tests tell the
// reference points apart by colour: red marks point 1, blue point 2 and green point 3.
constexpr TColor Red = 0x0000FF, Blue = 0xFF0000, Green = 0x008000;
constexpr TShiftState Both = ssLeft | ssRight;

// Both corners of the record hold the same point, so its X1 and Y1 alone give the position, as
// markAt reads it.
TFigureEntity mark(TColor colour, float x, float y) { return FigureRecord(ekReferencePoint, x, y, x, y, colour); }

// One figure unit a tenth of a pixel: figure point (x, y) shows at (x / 10 + 10, y / 10 + 10).
int px(float v) { return int(v / 10 + 10); }

// The tests call the dialog's mouse handlers directly with pixel positions and read the outcome
// from PlaceBuffer, the buttons and the figure globals. Those globals outlive a test, so a test
// that changes one has to set it before relying on it.
class StretchEditor : public AppFixture {
protected:
    TZukeiDlg* dlg = nullptr;
    void SetUp() override {
        // The order matters: the application must stand before a drawing can be made, and the menu
        // command is what leaves ZukeiDlg set. The pointer is therefore taken last and asserted
        // before a test uses it.
        AppFixture::SetUp();
        makeDrawing();
        pressMenu("&File", "図形選択");
        dlg = ZukeiDlg;
        ASSERT_NE(dlg, nullptr);
    }
    // Replaces the held figure. The old list is freed before a new one takes its place, and the
    // extents and view are fixed so that pixel positions do not depend on the records. Tests read
    // HeldFigureRefMode and the button states straight after this call, so the repaint comes last,
    // when list, extents and view agree.
    void figure(const std::vector<TFigureEntity>& records) {
        FreeFigureList(PlaceBuffer);
        PlaceBuffer = TDList::Init();
        for (const TFigureEntity& r : records) PlaceBuffer->Add(TFigureEntity::Init(nullptr, r));
        FigureXLow = FigureYLow = 0, FigureXHigh = 3000, FigureYHigh = 2000;
        dlg->Preview = PreviewView{1, 0, 0, 10};
        dlg->PaintBox1->Repaint();
    }
    std::vector<TFigureEntity> records() const {
        std::vector<TFigureEntity> out;
        for (const TFigureEntity& r : RecordsOf<TFigureEntity>(PlaceBuffer)) out.push_back(r);
        return out;
    }
    // A click is a move, a press and a release at one pixel. The press carries its button in the
    // shift state, the release an empty one, since no button is held by then.
    void clickIn(int x, int y, Qt::MouseButton b = Qt::LeftButton) {
        dlg->PaintBox1MouseMove({}, x, y);
        dlg->PaintBox1MouseDown(b, b == Qt::LeftButton ? ssLeft : ssRight, x, y);
        dlg->PaintBox1MouseUp(b, {}, x, y);
    }
    // Returns the position of the first reference point in this colour, in figure units, or an
    // empty vector when there is none. Check the size before indexing.
    std::vector<float> markAt(TColor colour) const {
        for (const TFigureEntity& r : records())
            if (r.Kind == ekReferencePoint && r.Colour == colour) return {r.X1, r.Y1};
        return {};
    }
};

// Areas are matched to the prompts purely by the order in which the rectangles are drawn: point 1,
// point 2, then the mid points. A mid point's code is the divisor times 1000 plus its number, so
// index 2 in ComboBox1 divides by 3 and gives 3001 and 3002.
TEST_F(StretchEditor, AreasGiveTheirCodesAsThePromptAsks) {
    struct Rect {
        int x1, y1, x2, y2;
    };
    // A square reaching 4 pixels, or 40 figure units, to each side of a figure point. The nearest
    // points in the rows lie 300 units apart, so one square captures just one of them.
    auto around = [](float x, float y) { return Rect{px(x) - 4, px(y) - 4, px(x) + 4, px(y) + 4}; };
    // The arcs share a centre inside the rectangle, so only the radius decides. The area spans 900
    // to 1100: radius 20 reaches 980 to 1020 and fits, radius 150 reaches 850 to 1150 and does
    // not.
    TFigureEntity arcIn = FigureRecord(ekArc, 1000, 1000, 20, 1), arcOut = FigureRecord(ekArc, 1000, 1000, 150, 1);
    arcIn.Z2 = arcOut.Z2 = 180;
    // The first point at 990 lies inside the area that ends at 1100, the second at 1200 outside
    // it, so the text must stay uncaptured.
    TFigureEntity text = FigureRecord(ekText, 990, 990, 1200, 990);
    const struct {
        const char* what;
        std::vector<TFigureEntity> figure;
        int k1;
        // Corners are in pixels and in drawing order. In the second row the first line has its
        // ends in different areas and gets {1, 2, 1}; the line from 0 to 20 has both in the first
        // and gets {1, 1, 0}; the one at y 500 shows at pixel 60, outside both.
        std::vector<Rect> rects;
        std::vector<std::vector<int32_t>> codes;   // WorkMark, SavedColour, Group of each record after the marks
        // Compared only in rows whose sequence is still open after the last rectangle.
        const char* prompt;
        bool ended;
    } rows[] = {
        {"points 1 and 2, 4 blocks: mid points 1/3 and 2/3",
         {FigureRecord(ekPoint, 0, 0, 0, 0), FigureRecord(ekPoint, 300, 0, 300, 0), FigureRecord(ekPoint, 600, 0, 600, 0),
          FigureRecord(ekPoint, 1000, 0, 1000, 0)},
         2, {around(0, 0), around(1000, 0), around(300, 0), around(600, 0)},
         {{1, 0, 0}, {3001, 0, 0}, {3002, 0, 0}, {2, 0, 0}}, "基準点1～2間の3/3中間点に属する非伸縮範囲を選択してください。", true},
        {"2 blocks: the lines between the areas get group 1",
         {FigureRecord(ekLine, 0, 0, 1000, 0), FigureRecord(ekLine, 0, 20, 20, 20), FigureRecord(ekLine, 0, 500, 20, 500)},
         0, {{5, 5, 20, 20}, around(1000, 0)},
         {{1, 2, 1}, {1, 1, 0}, {0, 0, 0}}, "基準点1～2間の0/1000中間点に属する非伸縮範囲を選択してください。", true},
        {"a rectangle drawn up-left captures nothing, the prompt goes on", {FigureRecord(ekPoint, 0, 0, 0, 0)}, 0,
         {{px(0) + 4, px(0) + 4, px(0) - 4, px(0) - 4}}, {{0, 0, 0}}, "基準点2 に属する非伸縮範囲を選択してください。", false},
        {"a line with one end inside; a text needs both points; an arc wholly inside; a circle by its first corner",
         {FigureRecord(ekLine, 1000, 1000, 3000, 1000), text, arcIn, arcOut, FigureRecord(ekCircle, 950, 950, 3000, 3000)},
         0, {{px(900), px(900), px(1100), px(1100)}},
         {{1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}}, "基準点2 に属する非伸縮範囲を選択してください。", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // The two marks go in first, so the row's own records start at index 2, which the
        // comparison below adds back.
        std::vector<TFigureEntity> f = {mark(Red, 0, 0), mark(Blue, 1000, 0)};
        f.insert(f.end(), r.figure.begin(), r.figure.end());
        figure(f);
        EXPECT_EQ(HeldFigureRefMode, 1);
        EXPECT_TRUE(dlg->SpeedButton7->isEnabled()) << "areas need a point 2";
        // The block count is chosen before the mode starts, so it is already in place when the
        // areas are asked for.
        dlg->ComboBox1->setCurrentIndex(r.k1);
        dlg->SpeedButton7->click();
        EXPECT_EQ(dlg->Edit7->text().toStdString(), "基準点１に属する非伸縮範囲を選択してください。");
        for (const Rect& q : r.rects) {
            // The first click fixes one corner; the move and release that follow fix the opposite
            // one and complete the area.
            clickIn(q.x1, q.y1);
            dlg->PaintBox1MouseMove({}, q.x2, q.y2);
            dlg->PaintBox1MouseUp(Qt::LeftButton, {}, q.x2, q.y2);
        }
        const std::vector<TFigureEntity> after = records();
        for (size_t i = 0; i < r.codes.size(); ++i) {
            const TFigureEntity& e = after[i + 2];
            EXPECT_EQ((std::vector<int32_t>{e.WorkMark, int32_t(e.SavedColour), e.Group}), r.codes[i]) << "record " << i;
        }
        // The button stays down while an area is still to be asked for and comes up by itself
        // after the last.
        EXPECT_EQ(dlg->SpeedButton7->Down(), !r.ended);
        if (!r.ended) EXPECT_EQ(dlg->Edit7->text().toStdString(), r.prompt);
        EXPECT_FALSE(dlg->SpeedButton2->isEnabled()) << "areas alone change no reference point";
        // An unfinished row leaves the mode on and the block count set, which would carry over
        // into the next row.
        dlg->SpeedButton7->SetDown(false);
        dlg->ComboBox1->setCurrentIndex(0);
    }
}

// Point 2 is asked for twice, once as the end of the first stretch and once as the start of the
// second. With one mid point in each stretch that makes six areas.
TEST_F(StretchEditor, ThreePointsAskTheMidPointsOfBothStretches) {
    figure({mark(Red, 0, 0), mark(Blue, 1000, 0), mark(Green, 1000, -800), FigureRecord(ekPoint, 500, 0, 500, 0)});
    EXPECT_EQ(HeldFigureRefMode, 2);
    dlg->ComboBox1->setCurrentIndex(1);
    dlg->ComboBox2->setCurrentIndex(1);
    dlg->SpeedButton7->click();
    const std::vector<std::string> prompts = {
        "基準点2 に属する非伸縮範囲を選択してください。", "基準点1～2間の1/2中間点に属する非伸縮範囲を選択してください。",
        "基準点2 に属する非伸縮範囲を選択してください。", "基準点3 に属する非伸縮範囲を選択してください。",
        "基準点2～3間の1/2中間点に属する非伸縮範囲を選択してください。"};
    // Each pass draws an area from pixel 1 to 2, about figure units -90 to -80, where no record
    // lies. An empty area still moves the sequence on, so five passes leave only the sixth area
    // open.
    for (const std::string& p : prompts) {
        clickIn(1, 1);
        clickIn(2, 2);
        EXPECT_EQ(dlg->Edit7->text().toStdString(), p);
    }
    EXPECT_TRUE(dlg->SpeedButton7->Down());
    // The mid area of 2 to 3 captures the point into the second stretch's field.
    clickIn(px(500) - 4, px(0) - 4);
    clickIn(px(500) + 4, px(0) + 4);
    EXPECT_FALSE(dlg->SpeedButton7->Down()) << "the sequence has ended";
    // Codes of the first stretch go to WorkMark, those of the second to Step. One mid point means
    // a divisor of 2, hence 2 * 1000 + 1.
    EXPECT_EQ(records()[3].Step, 2001);
    EXPECT_EQ(records()[1].Group, 1) << "the blue point follows its block count";
}

TEST_F(StretchEditor, ReferencePointsSnapToTheFigureOnThePress) {
    // The half axis is 1000 across and 1000 * 0.5 = 500 upward, so the top lies at (1500, 1000),
    // pixel (160, 110), where the upright line crosses it.
    TFigureEntity ellipse = FigureRecord(ekEllipse, 1500, 1500, 1000, 0.5f);
    // The offset in x and y of a point at 45 degrees on a circle of radius 500, about 353.6. The
    // click at (199, 121) is figure point (1890, 1110), 390 off the centre both ways, so moving it
    // radially lands at about (1853.6, 1146.4).
    const float diag = 500 / std::sqrt(2.0f);
    const struct {
        const char* what;
        std::vector<TFigureEntity> figure;
        // The click is in pixels, the landing point in figure units. Pixel 33 is figure unit 230,
        // three pixels from the line's end at 200.
        int x, y;
        Qt::MouseButton button;
        std::vector<float> landed;
    } rows[] = {
        {"an end within the tolerance", {FigureRecord(ekLine, 200, 200, 800, 200)}, 33, 33, Qt::LeftButton, {200, 200}},
        {"the foot half the tolerance from a long line's middle", {FigureRecord(ekLine, 0, 1000, 3000, 1000)}, 160, 115,
         Qt::LeftButton, {1500, 1000}},
        {"a circle's top", {FigureRecord(ekCircle, 1000, 1000, 2000, 2000)}, 162, 108, Qt::LeftButton, {1500, 1000}},
        {"a circle elsewhere: radially", {FigureRecord(ekCircle, 1000, 1000, 2000, 2000)}, 199, 121, Qt::LeftButton,
         {1500 + diag, 1500 - diag}},
        {"not onto a circle from its centre", {FigureRecord(ekCircle, 1000, 1000, 2000, 2000)}, 160, 160, Qt::LeftButton,
         {1500, 1500}},
        {"nothing near: the release point", {FigureRecord(ekLine, 200, 200, 800, 200)}, 300, 300, Qt::LeftButton, {2900, 2900}},
        {"the right button alike", {FigureRecord(ekLine, 200, 200, 800, 200)}, 33, 33, Qt::RightButton, {200, 200}},
        {"the crossing of a line with an ellipse", {ellipse, FigureRecord(ekLine, 1500, 0, 1500, 2800)}, 163, 111,
         Qt::LeftButton, {1500, 1000}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Red starts at the origin, where no row expects it to land, so a click without effect
        // cannot pass.
        std::vector<TFigureEntity> f = {mark(Red, 0, 0)};
        f.insert(f.end(), r.figure.begin(), r.figure.end());
        figure(f);
        dlg->SpeedButton3->click();
        clickIn(r.x, r.y, r.button);
        const std::vector<float> at = markAt(Red);
        // A fatal check, because indexing an empty result below would be undefined.
        ASSERT_EQ(at.size(), 2u);
        // One figure unit is a tenth of a pixel, so the mark has to be on the snapped point and
        // not merely near the click.
        EXPECT_NEAR(at[0], r.landed[0], 1) << "x";
        EXPECT_NEAR(at[1], r.landed[1], 1) << "y";
        EXPECT_EQ(FigureBaseX, at[0]);
        EXPECT_FALSE(dlg->SpeedButton3->Down()) << "the click ends the mode";
        EXPECT_TRUE(dlg->SpeedButton2->isEnabled());
        // The click has enabled the save buttons. Without this reset the next row would find them
        // enabled whatever its own click did.
        dlg->SpeedButton1->setEnabled(false), dlg->SpeedButton2->setEnabled(false);
    }
}

TEST_F(StretchEditor, PointTwoIsAddedWithItsBlocksThenMovedAndSaved) {
    figure({mark(Red, 0, 0), FigureRecord(ekLine, 0, 0, 2000, 0)});
    EXPECT_FALSE(dlg->SpeedButton7->isEnabled());
    // The index chosen here ends up in the Group of the point the click adds.
    dlg->ComboBox1->setCurrentIndex(2);
    dlg->SpeedButton5->click();
    // Pixel 50 is figure unit 400. The line shows at pixel row 10, 40 pixels away, so nothing
    // snaps and the point lands where it was clicked.
    clickIn(50, 50);
    ASSERT_EQ(records().size(), 3u);
    EXPECT_EQ(records()[2].Colour, Blue);
    EXPECT_EQ(records()[2].Group, 2);
    EXPECT_EQ(markAt(Blue), (std::vector<float>{400, 400}));
    EXPECT_EQ(HeldFigureRefMode, 1);
    EXPECT_TRUE(dlg->SpeedButton6->isEnabled() && dlg->SpeedButton7->isEnabled());
    // The same button now finds a blue point in the figure, so the click moves it and the record
    // count stays at 3.
    dlg->SpeedButton5->click();
    clickIn(60, 60);
    EXPECT_EQ(records().size(), 3u) << "moved, not added";
    EXPECT_EQ(markAt(Blue), (std::vector<float>{500, 500}));

    // "変更の新規保存" writes the figure with its stretch settings.
    const std::string path = MakePrivateTempDir() + "/s.qls";
    // The answer is queued before the click, since the handler asks for the path while the click
    // is still running.
    ScriptedAnswers::pushText(path);
    dlg->SpeedButton2->click();
    FigureFileContent content;
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    ASSERT_TRUE(ReadFigureBytes(bytes, content, 0));
    ASSERT_EQ(content.records.size(), 3u);
    EXPECT_EQ(content.records[2].Kind, ekReferencePoint);
    EXPECT_EQ(content.records[2].Group, 2);

    // A Jw_cad figure's base point comes out of its scale.
    ZukeiFromJwk = 1;
    FigureScale = 2;
    dlg->SpeedButton3->click();
    // The click is at figure x 100, and dividing by the scale of 2 gives the expected base of 50.
    clickIn(px(100), px(300));
    EXPECT_EQ(FigureBaseX, 50);
    // The flag is global and would make later figures count as Jw_cad ones.
    ZukeiFromJwk = 0;
}

// No dialog is needed here: the pick functions take the view as an argument and report through the
// Snap globals, in pixels.
TEST(PreviewPicks, HitsAndCrossingsFollowThePreviewsRules) {
    const PreviewView view{1, 0, 0, 10};
    Snappixel = 10;
    double d = 0;
    // The line shows at pixel column 110 from row 10 to row 110, so a pointer at column 112 is 2
    // pixels off wherever it is level with the line's inside.
    TFigureEntity upright = FigureRecord(ekLine, 1000, 0, 1000, 1000);
    EXPECT_FALSE(PreviewPickDistance(upright, 112, px(0), view, d)) << "level with an end";
    EXPECT_TRUE(PreviewPickDistance(upright, 112, px(500), view, d));
    EXPECT_EQ(d, 2);

    // Two lines through one point: a crossing unless their slopes round alike.
    const struct {
        // Halves round to the even neighbour: 2.5 becomes 2 and equals the other slope, while 3.5
        // becomes 4 and differs from 3. Likewise 0.3 and -0.4 both round to 0, but 0.6 rounds to
        // 1.
        double m1, m2;
        bool crossing;
    } slopes[] = {{0.3, -0.4, false}, {2.5, 2, false}, {3.5, 3, true}, {0.6, -0.4, true}};
    for (const auto& s : slopes) {
        SCOPED_TRACE(s.m1);
        TDList* f = TDList::Init();
        for (const double m : {s.m1, s.m2})
            f->Add(TFigureEntity::Init(nullptr, FigureRecord(ekLine, 1000, float(1500 - 500 * m), 2000, float(1500 + 500 * m))));
        // Both lines pass through pixel (160, 160), one beside the pointer. The search reports a
        // hit either way, so only its position tells the crossing from another point near the
        // pointer.
        PreviewPointSearch(f, 161, 160, view);
        EXPECT_EQ(SnapHitFirst, 1);
        EXPECT_EQ(std::hypot(SnapFirstX - 160, SnapFirstY - 160) < 0.01, s.crossing);
        FreeFigureList(f);
    }

    // The hit flag is cleared first, so a true result can only come from this call. The order of a
    // and b matters for two lines.
    auto crossing = [&](const TFigureEntity& a, const TFigureEntity& b, int x, int y) {
        SnapHitFirst = 0;
        IntersectPicks(PreviewPick::Of(a), PreviewPick::Of(b), x, y, view);
        return SnapHitFirst == 1;
    };
    // The lines meet at (1500, 1500), past the short line's end at x 1000, so swapping the
    // arguments changes the answer.
    const TFigureEntity shortLine = FigureRecord(ekLine, 0, 0, 1000, 1000), longLine = FigureRecord(ekLine, 0, 3000, 3000, 0);
    EXPECT_FALSE(crossing(shortLine, longLine, px(1500), px(1500))) << "outside line 1's x range";
    EXPECT_TRUE(crossing(longLine, shortLine, px(1500), px(1500))) << "line 2's extent is not tested";
    const TFigureEntity circle = FigureRecord(ekCircle, 1000, 1000, 2000, 2000);
    EXPECT_FALSE(crossing(FigureRecord(ekLine, 0, 1000, 3000, 1000), circle, px(1500), px(1000))) << "a tangent";
    // The inner circle has radius 200 and its centre is 50 from the outer one's, less than 500 -
    // 200, so the outlines do not meet.
    EXPECT_FALSE(crossing(circle, FigureRecord(ekCircle, 1300, 1250, 1700, 1650), px(1000), px(1500))) << "nested circles";
    // The centres are 500 apart with equal radii of 500, so the circles meet at x 1750 and 433
    // above the centre line, y 1067.
    EXPECT_TRUE(crossing(circle, FigureRecord(ekCircle, 1500, 1000, 2500, 2000), px(1750), px(1067)));
    // The smaller tolerance brings out how an ellipse measures distance: a vertical offset is
    // divided by the axis ratio, so 6 pixels count as 6 / 0.5 = 12.
    Snappixel = 5;
    const TFigureEntity ellipse = FigureRecord(ekEllipse, 1500, 1500, 1000, 0.5f);
    EXPECT_TRUE(crossing(FigureRecord(ekLine, 1500, 0, 1500, 3000), ellipse, 166, 110)) << "6 pixels beside";
    EXPECT_EQ(std::vector<float>({SnapFirstX, SnapFirstY}), std::vector<float>({160, 110}));
    EXPECT_FALSE(crossing(FigureRecord(ekLine, 0, 1500, 3000, 1500), ellipse, 260, 154)) << "6 pixels above count 12";
    // A ratio of zero leaves no height to divide by, so both the crossing and the distance test
    // must decline.
    TFigureEntity flat = ellipse;
    flat.Y2 = 0;
    EXPECT_FALSE(crossing(FigureRecord(ekLine, 1500, 0, 1500, 3000), flat, 160, 160)) << "a flat ellipse crosses nothing";
    EXPECT_FALSE(PreviewPickDistance(flat, 160, 160, view, d));
    // The tolerance is shared with the rest of the program, so it is set back to 10.
    Snappixel = 10;
}

TEST_F(StretchEditor, TheZoomGestureChoosesByItsDirection) {
    figure({mark(Red, 0, 0), FigureRecord(ekLine, 0, 0, 3000, 2000)});
    // The fixed size makes the zooms predictable: a box 100 pixels wide enlarges to 334, a factor
    // of 3.34.
    dlg->PaintBox1->setFixedSize(334, 251);
    const double W = dlg->PaintBox1->width(), H = dlg->PaintBox1->height();
    ASSERT_EQ(W, 334);
    // The gesture starts with both buttons down and ends when the left one is released while the
    // right is still held. The halfway move makes the box grow in steps.
    auto drag = [&](int x0, int y0, int x1, int y1) {
        dlg->PaintBox1MouseDown(Qt::LeftButton, Both, x0, y0);
        dlg->PaintBox1MouseMove(Both, (x0 + x1) / 2, (y0 + y1) / 2);
        dlg->PaintBox1MouseMove(Both, x1, y1);
        dlg->PaintBox1MouseUp(Qt::LeftButton, ssRight, x1, y1);
    };
    dlg->Preview = PreviewView{1, 0, 0, 100};
    // Zero stands for no previous view, so the first down-left drag has nothing to go back to.
    PreviewPrevZoom = 0;
    drag(15, 15, 10, 20);
    EXPECT_EQ(dlg->Preview.zoom, 1) << "no view kept yet: the previous view leaves it";
    drag(10, 10, 110, 60);
    // The box is flatter than the preview, 0.5 against about 0.75, so its width is what limits the
    // zoom.
    ASSERT_LT(50 / 100.0, H / W);
    EXPECT_FLOAT_EQ(dlg->Preview.zoom, 3.34f) << "the box's width fills the preview";
    EXPECT_FLOAT_EQ(dlg->Preview.originX, 10 * 100);
    // Down-left swaps the current view with the previous one, so a second drag must restore this
    // value exactly.
    const float zoomed = dlg->Preview.zoom;
    drag(110, 60, 10, 110);
    EXPECT_EQ(dlg->Preview.zoom, 1) << "down-left: the previous view";
    drag(110, 60, 10, 110);
    EXPECT_EQ(dlg->Preview.zoom, zoomed) << "twice: back";
    // With a scale of 100 the cap is 400, so a drag that would enlarge leaves the zoom as it is.
    dlg->Preview.zoom = 400;
    drag(10, 10, 110, 60);
    EXPECT_EQ(dlg->Preview.zoom, 400) << "the cap of 4 times the scale";
    dlg->Preview = PreviewView{1, 0, 0, 100};
    // The box is 50 pixels high, and the zoom is that height over the smaller of the paper's width
    // and the preview's.
    drag(200, 200, 100, 150);
    EXPECT_FLOAT_EQ(dlg->Preview.zoom, float(PaperWidth > W ? 50 / W : 50 / PaperWidth)) << "up-left: by the box's height";
    drag(100, 150, 200, 100);
    const PreviewView whole = FitPreview(int(W), int(H), FigureXLow, FigureYLow, FigureXHigh, FigureYHigh, 100);
    EXPECT_EQ(dlg->Preview.zoom, whole.zoom) << "up-right: the whole figure";
    // Press and release are on the same row, so the drag goes neither up nor down and chooses no
    // view. The later release on the press point itself closes the gesture.
    dlg->PaintBox1MouseDown(Qt::LeftButton, Both, 50, 50);
    dlg->PaintBox1MouseUp(Qt::LeftButton, ssRight, 90, 50);
    EXPECT_EQ(ZoomGesture, 1) << "a level drag stays open";
    dlg->PaintBox1MouseUp(Qt::LeftButton, ssRight, 50, 50);
    EXPECT_EQ(ZoomGesture, 0);
}

}  // namespace

// Each mode button says in its hint what a click in the preview will then set.
TEST_F(StretchEditor, TheModeButtonsSayWhatTheyChange) {
    std::ostringstream out;
    // The player reads the hints by name through a state command, so the dialog opened in SetUp
    // must still exist.
    ScriptPlayer player(drawingWindows().front(), out);
    // The two literals join into one command line, yet each property comes back on a line of its
    // own.
    std::istringstream script("state ZukeiDlg.SpeedButton3.Hint ZukeiDlg.SpeedButton5.Hint ZukeiDlg.SpeedButton6.Hint "
                              "ZukeiDlg.SpeedButton7.Hint\n");
    ASSERT_TRUE(player.Run(script, "hints")) << player.Error();
    EXPECT_EQ(out.str(), "ZukeiDlg.SpeedButton3.Hint=\"基準点1の変更\"\nZukeiDlg.SpeedButton5.Hint=\"基準点2の変更又は追加\"\n"
                         "ZukeiDlg.SpeedButton6.Hint=\"基準点3の変更又は追加\"\nZukeiDlg.SpeedButton7.Hint=\"伸縮線の設定\"\n");
}
