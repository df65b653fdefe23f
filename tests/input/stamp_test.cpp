// The stamp: the running number click by click (Ctrl back, Alt again, 255
// then 0), the circle and the texts of both styles where the preview showed
// the circle, the reference points the Shift key steps through, the right
// click that ends the series, the preview left nowhere on the screen, and
// the number following the stamps through undo and redo.
#include <cmath>
#include "input/line_fixture.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/part_settings.h"
#include "state/projection3d.h"
#include "state/text_settings.h"
#include "state/toolstate.h"
#include "tools/architecture/stamp.h"

namespace {

class StampTool : public LineToolFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LineToolFixture::SetUp());
        Beep = 1;
        StampKind = 0, StampText = "X", StampConstantOnTop = 1, StampCounter = 0;
        StampDiameter = 1000;   // 20 pixels
        StampOffsetX = StampOffsetY = 0;
        BaseCoordAngle = 0;
    }
    // As the fly-out's stamp button starts it: the circle follows at once.
    void start() {
        ToolStart s = ToolRow(tmStamp).start;
        s.flags = "pt";
        StartTool(s);
    }
    // A left click where the pointer moved to; what it made.
    std::vector<TDrawEntity*> stampAt(int x, int y, TShiftState keys = {}) {
        const ListMark before = markList();
        moveTo(x, y);
        release(Qt::LeftButton, x, y, keys);
        return madeSince(before);
    }
    std::string numberAt(int x, int y, TShiftState keys = {}) {
        const auto made = stampAt(x, y, keys);
        return made.empty() ? "nothing" : made.back()->Text;
    }
    void shiftUp() {
        int key = 16;
        w->FormKeyUp(key, {});
    }
    // Pixels of the text height the stamp measures with: 4/9 of 20, rounded.
    static QSizeF extent(const std::string& text) { return StampTextExtent(text, 9); }
};

}  // namespace

TEST_F(StampTool, TheNumberStepsByTheKeysOfEachClick) {
    const struct {
        const char* title;
        uint8_t counter;   // the number before the first click
        std::vector<std::pair<TShiftState, const char*>> clicks;
    } rows[] = {
        {"start 1", 0, {{{}, "X1"}, {{}, "X2"}, {{}, "X3"}}},
        {"after 255 comes 0", 254, {{{}, "X255"}, {{}, "X0"}}},
        {"Ctrl after 3 steps back, then on again", 2, {{{}, "X3"}, {ssCtrl, "X2"}, {{}, "X3"}}},
        {"Ctrl at 0 stays 0", 0, {{{}, "X1"}, {ssCtrl, "X0"}, {ssCtrl, "X0"}}},
        {"Alt repeats", 0, {{{}, "X1"}, {ssAlt, "X1"}, {ssAlt, "X1"}, {{}, "X2"}}},
        {"Ctrl with Shift is a plain click", 4, {{ssCtrl | ssShift, "X5"}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        start();
        StampCounter = r.counter;
        int x = 100;
        for (const auto& [keys, text] : r.clicks) EXPECT_EQ(numberAt(x += 30, 150, keys), text);
    }
}

TEST_F(StampTool, BothStylesLayTheCircleAndTheirTextsAboutThePreviewsCentre) {
    // Leftovers of other tools in the template fill, turn or outline nothing.
    EntityTemplate.PolyIndex = 5, EntityTemplate.Pattern = 30, EntityTemplate.DrawMode = 0x21;
    EntityTemplate.Z1 = EntityTemplate.Z2 = 7, EntityTemplate.FillColour = 99, EntityTemplate.SavedColour = 3;
    PenColour = 0xFF0000;
    TextFontIndex = 0;
    const struct {
        const char* title;
        uint8_t kind, first;
        std::vector<std::pair<const char*, float>> texts;   // text and its anchor's y, pixels
    } rows[] = {
        {"style 0, constant first", 0, 1, {{"X1", float(150 + extent("X1").height() / 2)}}},
        {"style 0, constant second", 0, 0, {{"1X", float(150 + extent("1X").height() / 2)}}},
        // 4/9 of the 20 pixels below the diameter.
        {"style 1, constant on top", 1, 1, {{"1", 150 + 80.0f / 9}, {"SD", 150}}},
        {"style 1, constant below", 1, 0, {{"1", 150}, {"SD", 150 + 80.0f / 9}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        StampKind = r.kind, StampConstantOnTop = r.first, StampText = r.kind ? "SD" : "X";
        StampCounter = 0;
        start();
        const int32_t step = DrawingStep[d];
        const auto made = stampAt(200, 150);
        ASSERT_EQ(made.size(), r.kind ? 4u : 2u);
        EXPECT_EQ(DrawingStep[d], step + 1);
        const TDrawEntity& ring = *made[0];
        EXPECT_EQ(ring.Kind, ekCircle);
        EXPECT_EQ(ring.Colour, PenColour);
        EXPECT_FLOAT_EQ(ring.X1, unitsX(190));
        EXPECT_FLOAT_EQ(ring.Y1, unitsY(140));
        EXPECT_FLOAT_EQ(ring.X2, unitsX(210));
        EXPECT_FLOAT_EQ(ring.Y2, unitsY(160));
        if (r.kind == 1) {
            EXPECT_EQ(made[1]->Kind, ekLine);
            EXPECT_FLOAT_EQ(made[1]->X1, unitsX(190));
            EXPECT_FLOAT_EQ(made[1]->Y1, unitsY(150));
            EXPECT_FLOAT_EQ(made[1]->X2, unitsX(210));
            EXPECT_FLOAT_EQ(made[1]->Y2, unitsY(150));
        }
        for (size_t i = 0; i < r.texts.size(); ++i) {
            const TDrawEntity& t = *made[made.size() - r.texts.size() + i];
            SCOPED_TRACE(t.Text);
            EXPECT_EQ(t.Kind, ekText);
            EXPECT_EQ(t.Text, r.texts[i].first);
            EXPECT_EQ(t.Colour, 0) << "black whatever the pen";
            EXPECT_EQ(t.LineType, 4444) << "10 at 1/100: 1000 across, characters of 444.4";
            EXPECT_NEAR(t.X1, unitsX(float(200 - extent(t.Text).width() / 2)), 0.01);
            EXPECT_NEAR(t.Y1, unitsY(r.texts[i].second), 0.01);
        }
        for (const TDrawEntity* e : made) {
            EXPECT_EQ(e->Step, step + 1);
            EXPECT_EQ(e->ShapeNo, ring.ShapeNo);
            EXPECT_EQ(e->PolyIndex, 0);
            EXPECT_EQ(e->Pattern, 0);
            EXPECT_EQ(e->DrawMode, 0);
            EXPECT_EQ(e->FillColour, 0);
            // A text's Z1 is the width its draw measured.
            if (e->Kind != ekText) EXPECT_EQ(e->Z1, 0);
            EXPECT_EQ(e->Z2, 0);
        }
    }
}

TEST_F(StampTool, TheTextsAreMeasuredInTheirOwnWidth) {
    EXPECT_GT(extent("X").width(), 0);
    EXPECT_GT(extent("X10").width(), extent("X1").width());
    EXPECT_GT(extent("X").height(), 0);
    // A character tens of thousands of pixels high measures in proportion.
    EXPECT_NEAR(StampTextExtent("X1", 40000).width() / StampTextExtent("X1", 1000).width(), 40, 1);
}

TEST_F(StampTool, TheOffsetTheReferencePointAndASnapMoveTheStamp) {
    StampOffsetX = 500, StampOffsetY = -250;   // 10 pixels right, 5 up
    const struct {
        const char* title;
        float angle;
        int shiftUps;       // reference point
        bool snapped;       // at (300, 120) instead of the pointer
        float cx, cy;       // the centre, pixels
    } rows[] = {
        {"offset alone", 0, 0, false, 210, 145},
        {"held by the rightmost point", 0, 1, false, 200, 145},
        {"the leftmost", 0, 2, false, 220, 145},
        {"the lowest", 0, 3, false, 210, 135},
        {"the highest", 0, 4, false, 210, 155},
        {"back to the centre", 0, 5, false, 210, 145},
        {"the offset turned by the base angle", 90, 0, false, 205, 160},
        {"a snapped point takes the pointer's place", 0, 1, true, 300, 115},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        BaseCoordAngle = r.angle;
        start();
        moveTo(200, 150);
        for (int k = 0; k < r.shiftUps; ++k) shiftUp();
        EXPECT_EQ(ToolStepCounter, r.shiftUps % 5);
        if (r.snapped) SnapHitNext = 1, SnapNextX = 300, SnapNextY = 120;
        const size_t before = entities().size();
        release(Qt::LeftButton, 200, 150);
        const auto made = madeSince(before);
        ASSERT_FALSE(made.empty());
        EXPECT_NEAR((made[0]->X1 + made[0]->X2) / 2, unitsX(r.cx), 0.5);
        EXPECT_NEAR((made[0]->Y1 + made[0]->Y2) / 2, unitsY(r.cy), 0.5);
        EXPECT_EQ(SnapHitNext, 0);
    }
}

TEST_F(StampTool, NoCircleStaysBehindAfterMovesShiftKeysAndTheRightClick) {
    StampOffsetX = 500, StampOffsetY = -250;
    const struct {
        const char* title;
        int shiftUps;
        bool stamped;
    } rows[] = {{"moves alone", 0, false}, {"a Shift key between moves", 1, false},
                {"Shift keys, the offset included", 3, false}, {"a stamp between", 2, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        start();
        moveTo(200, 150);
        moveTo(230, 170);
        for (int k = 0; k < r.shiftUps; ++k) shiftUp();
        if (r.stamped) stampAt(240, 160);
        moveTo(250, 180);
        shiftUp();
        processEvents();
        EXPECT_FALSE(paintBoxShowsTheBackImage()) << "the circle follows the pointer";
        release(Qt::RightButton, 250, 180);
        processEvents();
        EXPECT_TRUE(paintBoxShowsTheBackImage());
        EXPECT_TRUE(screenShowsTheDrawing());
        moveTo(260, 190);
        shiftUp();
        processEvents();
        EXPECT_TRUE(paintBoxShowsTheBackImage()) << "nothing follows an ended series";
    }
}

TEST_F(StampTool, ARightClickEndsTheSeriesAndTheNextStartsAt1) {
    start();
    EXPECT_EQ(numberAt(100, 100), "X1");
    EXPECT_EQ(numberAt(130, 100), "X2");
    const int32_t step = DrawingStep[d];
    release(Qt::RightButton, 130, 100);
    EXPECT_EQ(statusText(), "画面のクリックでスタンプを再開します。");
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(ToolMode, tmStamp);
    EXPECT_EQ(DrawingStep[d], step) << "no undo step";
    press(160, 100);
    EXPECT_EQ(numberAt(160, 100), "nothing") << "the click restarts";
    EXPECT_EQ(statusText(), "左クリック：スタンプの描画、Shiftキー：基準点の変更");
    EXPECT_EQ(numberAt(190, 100), "X1");
    EXPECT_EQ(statusText(), "左クリック：スタンプの描画、Shiftキー：基準点の変更、右クリック：終了");
}

TEST_F(StampTool, TheNumberFollowsTheStampsThroughUndoAndRedo) {
    start();
    for (int x : {100, 130, 160}) stampAt(x, 100);
    ASSERT_EQ(StampCounter, 3);
    w->UndoGo();
    EXPECT_EQ(StampCounter, 2) << "the undone stamp's number is given again";
    EXPECT_EQ(numberAt(190, 100), "X3");
    w->UndoGo();
    w->SpeedButton2Click();
    EXPECT_EQ(StampCounter, 3) << "the redone stamp keeps its number";
    EXPECT_EQ(numberAt(220, 100), "X4");

    // A Ctrl stamp taken back: the number before it.
    stampAt(250, 100, ssCtrl);
    ASSERT_EQ(StampCounter, 3);
    w->UndoGo();
    EXPECT_EQ(StampCounter, 4);
    w->SpeedButton2Click();
    EXPECT_EQ(StampCounter, 3);

    // A line drawn between, undone and redone while the stamp is chosen.
    choose(tmLine);
    click(100, 300);
    moveTo(200, 300);
    click(200, 300);
    start();
    const uint8_t n = StampCounter;
    w->UndoGo();
    EXPECT_EQ(StampCounter, n);
    w->SpeedButton2Click();
    EXPECT_EQ(StampCounter, n);
    // Undone one by one, each stamp gives back the number before it.
    w->UndoGo();
    w->UndoGo();
    w->UndoGo();
    EXPECT_EQ(StampCounter, 3);
}

TEST_F(StampTool, AGenerationGivenAgainAfterAnUndoIsNoStamp) {
    start();
    stampAt(100, 100);
    stampAt(130, 100);
    w->UndoGo();
    ASSERT_EQ(StampCounter, 1);
    // The line takes the undone stamp's generation.
    choose(tmLine);
    click(100, 300);
    moveTo(200, 300);
    click(200, 300);
    StampCounter = 7;
    w->UndoGo();
    EXPECT_EQ(StampCounter, 7);
}
