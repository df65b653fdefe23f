// The leader line: what its two clicks store (leader, arrow head, shelf and
// text, in that order, one undo step), where the text stands for a shelf to
// the right, to the left and of no length, the look it takes whatever the
// palette and the template say, and the preview's bend and shelf.
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <cmath>
#include "input/line_fixture.h"
#include "platform/fonts.h"
#include "render/renderstate.h"
#include "state/colour_settings.h"
#include "state/palette_settings.h"
#include "state/text_settings.h"
#include "state/toolstate.h"
#include "tools/annotation/textdlg.h"
#include "tools/architecture/leader_line.h"

namespace {

struct Line {
    float x1, y1, x2, y2;
};

// The arrow point at pixel (100, 100): drawing point (6000, 5500).
constexpr int Tx = 100, Ty = 100;
constexpr float TX = 6000, TY = 5500;

class LeaderTool : public LineToolFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LineToolFixture::SetUp());
        ArrowLength = 2, ArrowWidth = 1;
        PlaceText = "AB";
        FSize = 25;
        ToolMode = tmLeaderLine;
        FirstPointTaken = 0;
    }
    void arrowPoint(int x = Tx, int y = Ty) {
        ToolBusyFlag = 1;
        release(Qt::LeftButton, x, y);
        ASSERT_EQ(FirstPointTaken, 1);
    }
    // The second click with the shelf out from the bend (pixels) as the preview left it.
    std::vector<TDrawEntity*> shelfTo(float bendX, float bendY, int x) {
        const size_t before = entities().size();
        NewEndX = bendX, NewEndY = bendY;
        ToolAuxFlag = PreviewDrawn = 1;
        ToolBusyFlag = 1;
        release(Qt::LeftButton, x, 50);
        return madeSince(before);
    }
    static void expectLine(const TDrawEntity& e, const Line& l) {
        EXPECT_EQ(e.Kind, ekLine);
        EXPECT_NEAR(e.X1, l.x1, 0.01f);
        EXPECT_NEAR(e.Y1, l.y1, 0.01f);
        EXPECT_NEAR(e.X2, l.x2, 0.01f);
        EXPECT_NEAR(e.Y2, l.y2, 0.01f);
    }
    // What the paint box shows at a pixel differs from the screen without a preview.
    bool drawnAt(const QImage& clean, int x, int y) const { return shown().pixel(x, y) != clean.pixel(x, y); }
};

}  // namespace

// T (0, 0) and E (300, -400) at 1/100, arrow 2 by 1: the head's lines end at
// (160, -130) and (80, -190); size 2.5 gives a text of 2500 at (905, -275)
// for a shelf to 900. Everything is one shape of one new generation.
TEST_F(LeaderTool, TheWorkedLeaderStoresLeaderHeadShelfAndText) {
    LineStyle = 2, PenWidth = 3, PenColour = 0xFF;
    EntityTemplate.Pattern = 45, EntityTemplate.Z1 = 7;
    const int32_t step = DrawingStep[d];
    arrowPoint();
    EXPECT_EQ(statusText(), "文字挿入位置まで引き出し線をドラッグしてください。(右クリック：作図キャンセル)");
    const auto made = shelfTo(Tx + 6, Ty - 8, Tx + 18);
    ASSERT_EQ(made.size(), 5u);
    expectLine(*made[0], {TX, TY, TX + 300, TY - 400});
    expectLine(*made[1], {TX, TY, TX + 160, TY - 130});
    expectLine(*made[2], {TX, TY, TX + 80, TY - 190});
    expectLine(*made[3], {TX + 300, TY - 400, TX + 900, TY - 400});
    const TDrawEntity& text = *made[4];
    EXPECT_EQ(text.Kind, ekText);
    EXPECT_EQ(text.Text, "AB");
    EXPECT_EQ(text.LineType, 2500);
    EXPECT_EQ(text.FillColour, 2500);
    EXPECT_FLOAT_EQ(text.X1, TX + 905);
    EXPECT_FLOAT_EQ(text.Y1, TY - 275);
    EXPECT_EQ(text.Pattern, 0);
    EXPECT_EQ(text.BrushStyle, 2);
    for (const TDrawEntity* e : made) {
        EXPECT_EQ(e->Step, step + 1);
        EXPECT_EQ(e->ShapeNo, made[0]->ShapeNo);
        EXPECT_EQ(e->Colour, 0xFFu);
        EXPECT_EQ(e->Layer, CurrentLayer);
        if (e->Kind != ekLine) continue;
        EXPECT_EQ(e->LineType, 1) << "solid whatever the line style";
        EXPECT_EQ(e->Width, 1) << "width 1 whatever the pen";
        EXPECT_EQ(e->Pattern, 0);
        EXPECT_EQ(e->Z1, 0);
    }
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(ToolAuxFlag, 0);
    EXPECT_EQ(PreviewDrawn, 0);
    EXPECT_EQ(statusText(), "矢印位置を指示してください。");
    w->UndoGo();
    EXPECT_TRUE(liveEntities().empty()) << "one undo takes the whole leader";
}

// The head by the leader's direction: level and upright both ways, and up
// to the left (the second oblique row); none when the leader has no length.
TEST_F(LeaderTool, TheArrowHeadFollowsTheLeadersDirection) {
    const struct {
        DrawingPoint e;
        bool drawn;
        DrawingPoint left, right;
    } rows[] = {
        {{1000, 0}, true, {200, -50}, {200, 50}},
        {{-1000, 0}, true, {-200, -50}, {-200, 50}},
        {{0, 1000}, true, {-50, 200}, {50, 200}},
        {{0, -1000}, true, {-50, -200}, {50, -200}},
        {{300, -400}, true, {160, -130}, {80, -190}},
        {{-300, -400}, true, {-80, -190}, {-160, -130}},
        {{0, 0}, false, {0, 0}, {0, 0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.e.x << "," << r.e.y);
        const LeaderArrow a = LeaderArrowHead({0, 0}, r.e, 200, 50);
        ASSERT_EQ(a.drawn, r.drawn);
        EXPECT_NEAR(double(a.left.x), double(r.left.x), 1e-9);
        EXPECT_NEAR(double(a.left.y), double(r.left.y), 1e-9);
        EXPECT_NEAR(double(a.right.x), double(r.right.x), 1e-9);
        EXPECT_NEAR(double(a.right.y), double(r.right.y), 1e-9);
    }
}

// A shelf to the left ends 5.0 before the text's end, a longer text starts
// further left; a shelf of no length puts the text on the bend; an arrow
// point on the bend gives no head.
TEST_F(LeaderTool, TheTextStandsBesideTheShelfsEnd) {
    arrowPoint();
    auto made = shelfTo(Tx + 6, Ty - 8, Tx - 10);
    ASSERT_EQ(made.size(), 5u);
    const float shelfEnd = TX - 500;
    const long double ab = LeaderTextWidth("AB", TextFontIndex, 250);
    EXPECT_GT(ab, 100);
    EXPECT_NEAR(made[4]->X1, shelfEnd - 5 - ab, 0.01);
    EXPECT_FLOAT_EQ(made[4]->Y1, TY - 275);
    PlaceText = "ABCD";
    arrowPoint();
    made = shelfTo(Tx + 6, Ty - 8, Tx - 10);
    ASSERT_EQ(made.size(), 5u);
    EXPECT_LT(made[4]->X1 + 50, shelfEnd - 5 - ab);

    arrowPoint();
    made = shelfTo(Tx + 6, Ty - 8, Tx + 6);
    ASSERT_EQ(made.size(), 5u);
    EXPECT_FLOAT_EQ(made[4]->X1, TX + 300);
    EXPECT_FLOAT_EQ(made[4]->Y1, TY - 400);
    EXPECT_EQ(made[3]->Step, -1) << "the shelf of no length goes";

    arrowPoint();
    made = shelfTo(Tx, Ty, Tx + 10);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0]->Kind, ekLine);
    EXPECT_EQ(made[1]->Kind, ekLine);
    EXPECT_EQ(made[2]->Kind, ekText);
    EXPECT_EQ(made[2]->Text, "ABCD") << "each leader keeps the text until the dialog confirms another";
}

// Measured at a moderate size and scaled: as wide as the face draws it at
// that height, and as wide in proportion at tens of thousands of pixels.
TEST_F(LeaderTool, TheTextIsMeasuredInTheDialogsTypeface) {
    ASSERT_NE(TextDlg, nullptr);
    TextDlg->FormShow();
    ASSERT_GT(TextDlg->ComboBox3->count(), 0);
    TLogFont lf;
    lf.lfHeight = 400;
    lf.lfFaceName = TextDlg->ComboBox3->itemText(0).toStdString();
    const int direct = QFontMetrics(FontFromLog(lf)).horizontalAdvance(QString("居間12"));
    EXPECT_NEAR(double(LeaderTextWidth("居間12", 0, 400)), direct, direct * 0.02);
    EXPECT_NEAR(double(LeaderTextWidth("居間12", 0, 40000)), direct * 100.0, direct * 2.0);
    EXPECT_EQ(TextLogFont.lfHeight, 40000);
    EXPECT_EQ(TextFontName, lf.lfFaceName);
    EXPECT_EQ(LeaderTextWidth("居間12", 0, 0), 0);
}

// The text takes the outline the dialog confirmed last, written across,
// whatever a later tool left in the template.
TEST_F(LeaderTool, TheTextTakesTheOutlineTheDialogConfirmed) {
    ASSERT_NE(TextDlg, nullptr);
    const struct {
        bool outline, vertical;
    } rows[] = {{true, false}, {true, true}, {false, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.outline << r.vertical);
        TextDlg->ComboBox1->setEditText("AB");
        TextDlg->CheckBox2->setChecked(r.outline);
        TextDlg->CheckBox1->setChecked(r.vertical);
        BrushColour = 0x00FF00, FillMode = 0;
        ToolMode = tmLeaderLine;
        TextDlg->TextBtnOKClick();
        const uint16_t outline = TextOutlineCode;
        const int32_t fill = TextFillWord;
        EntityTemplate.DrawMode = 1, EntityTemplate.PolyIndex = -5;
        arrowPoint();
        const auto made = shelfTo(Tx + 6, Ty - 8, Tx + 18);
        ASSERT_EQ(made.size(), 5u);
        EXPECT_EQ(made[4]->DrawMode, outline);
        EXPECT_EQ(made[4]->PolyIndex, r.outline ? std::abs(fill) : 0);
        EXPECT_GE(made[4]->PolyIndex, 0) << "written across";
    }
}

// The bend by the pointer's slope from the arrow point: under 30 degrees
// level, over 75 upright, between on the 60-degree line; none straight above.
TEST_F(LeaderTool, TheBendIsLevelUprightOrSixtyDegrees) {
    const struct {
        ScreenPoint p;
        bool bent;
        ScreenPoint bend;
    } rows[] = {
        {{300, 164}, true, {300, 200}},   // 20 degrees
        {{250, 140}, true, {235, 140}},   // 50 degrees, up to the right
        {{150, 140}, true, {165, 140}},   // 50 degrees, up to the left
        {{250, 260}, true, {235, 260}},   // down to the right
        {{210, 143}, true, {200, 143}},   // 80 degrees
        {{200, 150}, false, {0, 0}},      // straight above
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.p.x << "," << r.p.y);
        ScreenPoint bend;
        ASSERT_EQ(LeaderBend({200, 200}, r.p, bend), r.bent);
        if (!r.bent) continue;
        EXPECT_EQ(bend.x, r.bend.x);
        EXPECT_EQ(bend.y, r.bend.y);
    }
}

// The preview: the leader to the bend, nothing straight above, the shelf
// after a flat step more than 10 pixels from the bend (not after one
// nearer), back to the leader above the bend; the click stores what it showed.
// Between the steps checked the pointer never steps on flat by accident.
TEST_F(LeaderTool, ThePreviewBendsThenPutsOutTheShelf) {
    StartTool(ToolRow(tmLeaderLine).start);
    moveTo(590, 390);
    ToolAuxFlag = 1;   // as the stairs' 右上がり leaves it
    press(200, 200);
    release(Qt::LeftButton, 200, 200);
    ASSERT_EQ(FirstPointTaken, 1);
    const QImage clean = shown();
    moveTo(300, 164);
    EXPECT_TRUE(drawnAt(clean, 250, 200)) << "20 degrees: level";
    moveTo(200, 150);
    EXPECT_FALSE(drawnAt(clean, 250, 200));
    EXPECT_FALSE(drawnAt(clean, 200, 175)) << "straight above: nothing";
    moveTo(210, 143);
    EXPECT_TRUE(drawnAt(clean, 200, 175)) << "80 degrees: upright";
    moveTo(220, 180);
    moveTo(238, 140);
    EXPECT_FALSE(drawnAt(clean, 200, 175));
    EXPECT_EQ(NewEndX, 235);
    EXPECT_EQ(NewEndY, 140);
    moveTo(243, 140);
    EXPECT_EQ(ToolAuxFlag, 0) << "a flat step 3 pixels from the bend";
    moveTo(250, 140);
    moveTo(260, 140);
    EXPECT_EQ(ToolAuxFlag, 1) << "a flat step 15 pixels from the bend";
    moveTo(320, 141);
    EXPECT_TRUE(drawnAt(clean, 300, 140)) << "the shelf follows the pointer's x";
    EXPECT_EQ(NewEndX, 235);
    moveTo(237, 120);
    EXPECT_EQ(ToolAuxFlag, 0) << "above the bend: the leader again";
    EXPECT_FALSE(drawnAt(clean, 300, 140));
    moveTo(250, 140);
    moveTo(262, 140);
    moveTo(320, 140);
    ASSERT_EQ(ToolAuxFlag, 1);
    const size_t before = entities().size();
    press(320, 140);
    release(Qt::LeftButton, 320, 140);
    const auto made = madeSince(before);
    ASSERT_EQ(made.size(), 5u);
    expectLine(*made[0], {unitsX(200), unitsY(200), unitsX(235), unitsY(140)});
    expectLine(*made[3], {unitsX(235), unitsY(140), unitsX(320), unitsY(140)});
}
