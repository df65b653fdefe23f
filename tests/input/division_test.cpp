// The division copy: the branches from two picks and a count to the new
// elements, and the dialog as the user reaches it through the Modify menu
// and two picks.
#include <cmath>
#include <cstdio>
#include "dialogs/bunkatudlg.h"
#include "platform/dialogs.h"
#include "state/editstate.h"
#include "state/mainwindow.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "support/play_fixture.h"
#include "tools/edit/division.h"
#include "window/mdichild.h"

namespace {

// The click point counts in division by angle: it tells which arm of a line, seen from the
// crossing, was picked. A line from -100 to 100 clicked at x 50 gives the arm to the right,
// clicked at x -50 the arm to the left. The shift cases leave it at 0, 0.
DivisionPick linePick(long double x1, long double y1, long double x2, long double y2, long double atX = 0,
                      long double atY = 0) {
    DivisionPick p;
    p.Kind = ekLine;
    p.V = {x1, y1, x2, y2, 0, 0, 0};
    p.AtX = atX, p.AtY = atY;
    return p;
}
// V takes the corners of the box round the circle, not centre and radius. Made circles are
// expected in the same form: radius 20 about 0, 0 reads -20 -20 20 20.
DivisionPick circlePick(long double cx, long double cy, long double r) {
    DivisionPick p;
    p.Kind = ekCircle;
    p.V = {cx - r, cy - r, cx + r, cy + r, 0, 0, 0};
    return p;
}
// The slots are centre, radius, axis ratio, start angle, end angle and rotation. A circular arc is
// the case of ratio 1 and rotation 0, so it can be stepped against an elliptical arc slot by slot.
// Angles are in degrees and y grows downwards, so 0 to 180 bulges towards smaller y.
DivisionPick arcPick(long double cx, long double cy, long double r, long double z1, long double z2) {
    DivisionPick p;
    p.Kind = ekArc;
    p.V = {cx, cy, r, 1, z1, z2, 0};
    return p;
}
// The half axis a lies along the rotation phi, and the other half axis is a times k. The angles z1
// and z2 are parameters counted from the turned axis, not directions on the screen.
DivisionPick ellipticalArcPick(long double cx, long double cy, long double a, long double k, long double z1,
                               long double z2, long double phi) {
    DivisionPick p;
    p.Kind = ekEllipticalArc;
    p.V = {cx, cy, a, k, z1, z2, phi};
    return p;
}
// The rotation goes into the fifth slot, where the arcs keep their start angle. The expected text
// of an ellipse therefore shows its rotation in the Z1 column and 0 in the last one.
DivisionPick ellipsePick(long double cx, long double cy, long double a, long double k, long double phi) {
    DivisionPick p;
    p.Kind = ekEllipse;
    p.V = {cx, cy, a, k, phi, 0, 0};
    return p;
}

std::string shown(float v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.3f", std::round(double(v) * 1000) / 1000 + 0.0);
    return s;
}

// "kind X1 Y1 X2 Y2 Z1 Z2 angle" per element, or the refusal.
std::string outcome(const DivisionOutcome& o) {
    // The refusals become words, so they can't be mistaken for a division that was made with no
    // shapes, which would give an empty string.
    if (o.End == DivisionEnd::Refused) return "refused";
    if (o.End == DivisionEnd::Parallel) return "parallel";
    std::string s;
    for (const DivisionShape& e : o.Shapes) {
        s += std::to_string(e.Kind);
        for (float v : {e.X1, e.Y1, e.X2, e.Y2, e.Z1, e.Z2}) s += " " + shown(v);
        // Pattern is printed as the raw integer. For an elliptical arc it is the rotation in
        // thousandths of a degree, so 90 degrees reads 90000.
        s += " " + std::to_string(e.Pattern) + "\n";
    }
    return s;
}

// The count n is the number of divisions, so want lists n - 1 elements. Lines at y 0 and 100 with
// n 5 step by 100 / 5 = 20 and give 20, 40, 60 and 80; the picks themselves are not repeated.
struct Case {
    const char* title;
    DivisionPick a, b;
    int n;
    bool byAngle;
    const char* want;
};

// In the arc cases both the ends and the bulge are stepped. Halfway between the line from 100 to
// -100 and the half circle on it, the ends stay put and the height halves from 100 to 50. The
// circle through those points has radius 125 and centre y 75, as 75 - 125 = -50, and starts at
// acos(100 / 125) = 36.870 degrees. Where the two bulges cancel, as with an arc and its mirror
// image, no arc is left and the division is refused.
class DivisionBranches : public testing::TestWithParam<Case> {};

// The whole text is compared, so the order of the elements counts as well as their values. The
// rays come by falling angle in stored coordinates: -30 then -60 for the crossing lines, 60 then
// 30 for the corner.
TEST_P(DivisionBranches, MakeTheStepsBetweenThePicks) {
    const Case& c = GetParam();
    // The picks hold long double and the shapes float, so comparing text of three decimals leaves
    // out the noise of the narrowing.
    EXPECT_EQ(outcome(Divide(c.a, c.b, c.n, c.byAngle)), c.want);
}

// Rays start at the crossing and take their length from the first pick. The slopes 0.1 and 0.4 lie
// at 5.711 and 21.801 degrees, so the ray runs at 13.756 with length 100.499 and ends at 97.616,
// 23.897. For the crossed connectors, the first arc's start 100, 0 pairs with the second's end
// 200, 100, which gives the end 150, 50. Elliptical arcs with rotations 0 and 180 and equal ratios
// step from 0.5 to -0.5, meet 0 halfway and are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, DivisionBranches,
    testing::Values(
        Case{"n 2 shifts one line halfway", linePick(0, 0, 100, 0), linePick(0, 100, 100, 100), 2, false,
             "1 0.000 50.000 100.000 50.000 0.000 0.000 0\n"},
        Case{"n 5 shifts four", linePick(0, 0, 100, 0), linePick(0, 100, 100, 100), 5, false,
             "1 0.000 20.000 100.000 20.000 0.000 0.000 0\n1 0.000 40.000 100.000 40.000 0.000 0.000 0\n"
             "1 0.000 60.000 100.000 60.000 0.000 0.000 0\n1 0.000 80.000 100.000 80.000 0.000 0.000 0\n"},
        Case{"lines drawn opposite ways pair end to nearest end", linePick(0, 0, 100, 0),
             linePick(110, 100, 10, 100), 2, false, "1 5.000 50.000 105.000 50.000 0.000 0.000 0\n"},
        Case{"crossing lines: rays as long as the first line's, dividing the angle picked",
             linePick(-100, 0, 100, 0, 50, 0), linePick(0, -300, 0, 300, 0, -50), 3, true,
             "1 0.000 0.000 86.603 -50.000 0.000 0.000 0\n1 0.000 0.000 50.000 -86.603 0.000 0.000 0\n"},
        Case{"rays three quarters round divide the smaller quarter", linePick(-100, 0, 100, 0, -50, 0),
             linePick(0, -300, 0, 300, 0, 50), 2, true, "1 0.000 0.000 -70.711 70.711 0.000 0.000 0\n"},
        Case{"a corner: the right angle in three", linePick(0, 0, 100, 0, 50, 0), linePick(0, 0, 0, 100, 0, 50), 3,
             true, "1 0.000 0.000 50.000 86.603 0.000 0.000 0\n1 0.000 0.000 86.603 50.000 0.000 0.000 0\n"},
        Case{"the same corner with both lines drawn from their far ends", linePick(100, 0, 0, 0, 50, 0),
             linePick(0, 100, 0, 0, 0, 50), 3, true,
             "1 0.000 0.000 50.000 86.603 0.000 0.000 0\n1 0.000 0.000 86.603 50.000 0.000 0.000 0\n"},
        Case{"slopes 0.1 and 0.4 cross", linePick(0, 0, 100, 10, 50, 5), linePick(0, 0, 100, 40, 50, 20), 2, true,
             "1 0.000 0.000 97.616 23.897 0.000 0.000 0\n"},
        Case{"parallel lines give no rays", linePick(0, 0, 100, 0), linePick(0, 100, 100, 100), 2, true,
             "parallel"},
        Case{"a line of no length", linePick(5, 5, 5, 5), linePick(0, 100, 100, 100), 2, false, "refused"},
        Case{"concentric circles", circlePick(0, 0, 10), circlePick(0, 0, 50), 4, false,
             "2 -20.000 -20.000 20.000 20.000 0.000 0.000 0\n2 -30.000 -30.000 30.000 30.000 0.000 0.000 0\n"
             "2 -40.000 -40.000 40.000 40.000 0.000 0.000 0\n"},
        Case{"circles with centres on a line", circlePick(0, 0, 10), circlePick(100, 40, 30), 2, false,
             "2 30.000 0.000 70.000 40.000 0.000 0.000 0\n"},
        Case{"line and circle", linePick(0, 0, 100, 0), circlePick(0, 0, 50), 2, false, "refused"},
        Case{"circle and arc", circlePick(0, 0, 50), arcPick(0, 0, 100, 0, 90), 2, false, "refused"},
        Case{"ellipse and elliptical arc", ellipsePick(0, 0, 100, 0.5, 0),
             ellipticalArcPick(0, 0, 100, 0.5, 0, 90, 0), 2, false, "refused"},
        Case{"an arc through angle 0 counts on past 360", arcPick(0, 0, 100, 300, 60), arcPick(0, 0, 200, 300, 60),
             2, false, "5 0.000 0.000 150.000 1.000 -60.000 60.000 0\n"},
        Case{"a line and an arc bend evenly", linePick(100, 0, -100, 0), arcPick(0, 0, 100, 0, 180), 2, false,
             "5 0.000 75.000 125.000 1.000 36.870 143.130 0\n"},
        Case{"crossed connectors pair crosswise", arcPick(0, 0, 100, 0, 180), arcPick(0, 100, 200, 180, 360), 2,
             false, "5 0.000 -150.000 250.000 1.000 233.130 -53.130 0\n"},
        Case{"a line and an elliptical arc fatten from ratio 0", linePick(100, 0, -100, 0),
             ellipticalArcPick(0, 0, 100, 0.5, 0, 180, 0), 2, false,
             "13 0.000 0.000 100.000 0.250 0.000 180.000 0\n"},
        Case{"an arc meeting its mirror image leaves no arc between", arcPick(0, 0, 100, 0, 180),
             arcPick(0, 0, 100, 180, 360), 2, false, "refused"},
        Case{"an arc with an elliptical arc keeps its points on the arc picked", arcPick(0, 0, 100, 90, 270),
             ellipticalArcPick(0, 0, 100, 1, 0, 180, 90), 2, false,
             "13 0.000 0.000 100.000 1.000 0.000 180.000 90000\n"},
        Case{"elliptical arcs whose ratio passes 0 on the way", ellipticalArcPick(0, 0, 100, 0.5, 0, 180, 0),
             ellipticalArcPick(0, 0, 100, 0.5, 180, 360, 180), 2, false, "refused"},
        Case{"a circle and an ellipse from ratio 1 and rotation 0", circlePick(0, 0, 100),
             ellipsePick(100, 0, 200, 0.5, 40), 2, false, "14 50.000 0.000 150.000 0.750 20.000 0.000 0\n"},
        Case{"two ellipses step every value", ellipsePick(0, 0, 100, 0.2, 0), ellipsePick(100, 200, 300, 0.6, 60), 4,
             false,
             "14 25.000 50.000 150.000 0.300 15.000 0.000 0\n14 50.000 100.000 200.000 0.400 30.000 0.000 0\n"
             "14 75.000 150.000 250.000 0.500 45.000 0.000 0\n"}));

// Rotations 170 apart: the second is taken turned by 180 with its ratio
// negated, so the one between turns by -5, not 85.
TEST(DivisionOfEllipticalArcs, BringRotationsMoreThan90ApartTogether) {
    // The rotation 170 becomes -10 once turned by 180, and halfway from 0 to -10 is -5, stored as
    // -5000.
    const DivisionOutcome o = Divide(ellipticalArcPick(0, 0, 100, 0.5, 0, 180, 0),
                                     ellipticalArcPick(0, 100, 200, 0.3, 200, 340, 170), 2, false);
    ASSERT_EQ(o.End, DivisionEnd::Made);
    ASSERT_EQ(o.Shapes.size(), 1u);
    EXPECT_EQ(o.Shapes[0].Pattern, -5000);
    // The negated ratio enters the step: (0.5 - 0.3) / 2 = 0.1. Stepping the ratios as picked
    // would give 0.4.
    EXPECT_NEAR(o.Shapes[0].Y2, 0.1, 1e-6);
}

// The new elliptical arc runs between the points halfway between the
// picks' ends, whichever way round its parameters go.
TEST(DivisionOfEllipticalArcs, TheNewArcRunsBetweenTheSteppedEnds) {
    struct P {
        double x, y;
    };
    // This computes a point of an elliptical arc independently of the division: first along the
    // arc's own axes, then turned by phi. The y part is subtracted because angles run
    // anticlockwise while y grows downwards.
    auto at = [](double cx, double cy, double a, double k, double phiDeg, double tDeg) {
        const double phi = phiDeg * M_PI / 180, t = tDeg * M_PI / 180;
        const double u = a * std::cos(t), v = a * k * std::sin(t);
        return P{cx + u * std::cos(phi) - v * std::sin(phi), cy - (u * std::sin(phi) + v * std::cos(phi))};
    };
    // Centres, sizes, ratios, rotations and angles all differ between the picks, so a value taken
    // from one pick instead of stepped would show in the ends.
    const DivisionOutcome o = Divide(ellipticalArcPick(0, 0, 100, 0.5, 0, 180, 30),
                                     ellipticalArcPick(10, 20, 200, 0.4, 10, 170, 40), 2, false);
    ASSERT_EQ(o.End, DivisionEnd::Made);
    ASSERT_EQ(o.Shapes.size(), 1u);
    const DivisionShape& s = o.Shapes[0];
    // Rotation and ratio are plain means: (30 + 40) / 2 = 35 degrees and (0.5 + 0.4) / 2 = 0.45.
    EXPECT_EQ(s.Pattern, 35000);
    EXPECT_NEAR(s.Y2, 0.45, 1e-6);
    // Here sa and sb are the starts of the two picks, ea and eb their ends. The rotations are 10
    // degrees apart, so start pairs with start and no turn by 180 comes in.
    const P sa = at(0, 0, 100, 0.5, 30, 0), sb = at(10, 20, 200, 0.4, 40, 10);
    const P ea = at(0, 0, 100, 0.5, 30, 180), eb = at(10, 20, 200, 0.4, 40, 170);
    const P want[2] = {{(sa.x + sb.x) / 2, (sa.y + sb.y) / 2}, {(ea.x + eb.x) / 2, (ea.y + eb.y) / 2}};
    P got[2] = {at(s.X1, s.Y1, s.X2, s.Y2, 35, s.Z1), at(s.X1, s.Y1, s.X2, s.Y2, 35, s.Z2)};
    // Z1 may belong to either end. If the first point is not where the start is wanted, the two
    // are exchanged before comparing, so the test fixes the pair of ends but not the direction.
    if (std::hypot(got[0].x - want[0].x, got[0].y - want[0].y) > 0.01) std::swap(got[0], got[1]);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 0.01) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 0.01) << i;
    }
}

// ---- The dialog, reached through the Modify menu and two picks ----------

// One drawing unit a pixel; two lines 100 apart, the command, both picked.
constexpr const char* View = "set DrawingScale[1] 100\nview 100 0 0\ngen\n";
// The lines carry different shape numbers and a colour of their own, 255, so a pick mark left
// behind shows up as another colour.
constexpr const char* TwoLines =
    "add Kind=1 X1=100 Y1=100 X2=300 Y2=100 Colour=255 LineType=1 Width=1 ShapeNo=1\n"
    "add Kind=1 X1=100 Y1=200 X2=300 Y2=200 Colour=255 LineType=1 Width=1 ShapeNo=2\nrepaint\n";
// The clicks fall on the middle of the lines, at x 200. The second one completes the pair and
// brings up the dialog.
constexpr const char* PickBoth =
    "call TMDIChild.K86Click\nclick L 200 100\ncheck screen\nclick L 200 200\ncheck screen\n";

class DivisionPlay : public PlayFixture {
protected:
    // The dialog the program made at its start.
    void SetUp() override {
        // The base set-up has to come first, as the dialog is tested straight after it. Clearing
        // the list of shown dialogs lets a test count just the messages it causes itself.
        PlayFixture::SetUp();
        ASSERT_NE(bunkatuDlg, nullptr);
        ClearShownDialogs();
    }
    // The pointers lead to the drawing's own elements in stored order, so the lines a test adds
    // come first and the new ones follow. Elements that an undo has taken back are left out by
    // EntityLive.
    std::vector<TDrawEntity*> live() {
        std::vector<TDrawEntity*> out;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[w->Slot()]))
            if (EntityLive(e.Step, w->Slot())) out.push_back(&e);
        return out;
    }
    // A blank follows each element, the last one too, which is why the expected texts end in a
    // blank.
    std::string ys() {
        std::string s;
        for (TDrawEntity* e : live()) s += shown(e->Y1) + "/" + shown(e->Y2) + " ";
        return s;
    }
};

TEST_F(DivisionPlay, FourDivisionsOfTwoLinesAddThreeLinesThatOneUndoTakesBack) {
    // These pen settings differ from those of the picked lines, so the test can tell that new
    // lines follow the pen and not the picks.
    PenColour = 0xFF0000, LineStyle = 2, PenWidth = 3;
    play(std::string(View) + TwoLines + PickBoth);
    EXPECT_TRUE(bunkatuDlg->isVisible());
    // The step is read after both picks and before OK, so the expected before + 1 covers the
    // division alone.
    const int32_t before = DrawingStep[w->Slot()];
    play("type bunkatuDlg.Edit1 4\ncall bunkatuDlg.OKBtnClick\ntick\ncheck screen\n");
    EXPECT_FALSE(bunkatuDlg->isVisible());
    EXPECT_EQ(DivideLinePicked, 0);
    EXPECT_EQ(ys(), "100.000/100.000 200.000/200.000 125.000/125.000 150.000/150.000 175.000/175.000 ");
    const std::vector<TDrawEntity*> all = live();
    // The first two elements are the picks. Own colour and a zero WorkMark show that OK has
    // released them.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(all[i]->Colour, 255u) << i;
        EXPECT_EQ(all[i]->WorkMark, 0) << i;
    }
    for (size_t i = 2; i < 5; ++i) {
        // The three lines share one step, and that is what lets a single undo remove them all.
        EXPECT_EQ(all[i]->Step, before + 1);
        EXPECT_EQ(all[i]->Colour, 0xFF0000u);
        // LineStyle counts from 0 and LineType from 1, so style 2 is stored as type 3.
        EXPECT_EQ(all[i]->LineType, 3);
        EXPECT_EQ(all[i]->Width, 3);
        EXPECT_TRUE(all[i]->Text.empty());
    }
    // The new lines share a step but not a shape number, so they stay separate shapes.
    EXPECT_NE(all[2]->ShapeNo, all[3]->ShapeNo);
    play("call TMDIChild.UndoGo\ncheck screen\n");
    EXPECT_EQ(ys(), "100.000/100.000 200.000/200.000 ");
}

// A count below 2 is answered with the message and divides in two; a count
// above the bound is refused with the dialog left open.
TEST_F(DivisionPlay, CountsBelowTwoDivideInTwoAndHugeCountsAreRefused) {
    // The reply is queued before OK is pressed, ready for the message when it comes up.
    play(std::string(View) + TwoLines + PickBoth + "answer ok\ntype bunkatuDlg.Edit1 10001\ncall bunkatuDlg.OKBtnClick\n");
    ASSERT_FALSE(ShownDialogs().empty());
    EXPECT_EQ(ShownDialogs().back().text, "分割数が大きすぎます。");
    EXPECT_TRUE(bunkatuDlg->isVisible());
    EXPECT_EQ(live().size(), 2u);
    // This counts the live elements expected: the two picks plus one new line for each round so
    // far.
    int made = 2;
    for (const char* count : {"1", "0", "-3"}) {
        SCOPED_TRACE(count);
        // The first round uses the pair still held from the refused count. After that OK has
        // released the picks, so later rounds must pick both lines again.
        if (made > 2) play(std::string(PickBoth));
        ClearShownDialogs();
        play(std::string("answer ok\ntype bunkatuDlg.Edit1 ") + count + "\ncall bunkatuDlg.OKBtnClick\ntick\ncheck screen\n");
        ASSERT_EQ(ShownDialogs().size(), 1u);
        EXPECT_EQ(ShownDialogs()[0].text, "分割数 2 以上を代入してください");
        // The field is corrected to the count really used, and with 2 divisions the new line falls
        // at (100 + 200) / 2 = 150.
        EXPECT_EQ(bunkatuDlg->Edit1->text(), "2");
        ++made;
        ASSERT_EQ(live().size(), size_t(made));
        EXPECT_EQ(live().back()->Y1, 150);
    }
}

TEST_F(DivisionPlay, ALineAndACircleAreRefusedWithTheirPicksGivenBack) {
    // The circle's box runs from 150 to 250, so the click at 250, 200 lands on its rim. The
    // mismatched pair is accepted at picking and opens the dialog; the refusal comes with OK.
    play(std::string(View) +
         "add Kind=1 X1=100 Y1=100 X2=300 Y2=100 Colour=255 LineType=1 Width=1 ShapeNo=1\n"
         "add Kind=2 X1=150 Y1=150 X2=250 Y2=250 Colour=255 LineType=1 Width=1 BrushStyle=2 ShapeNo=2\nrepaint\n"
         "call TMDIChild.K86Click\nclick L 200 100\ncheck screen\nclick L 250 200\ncheck screen\n");
    ASSERT_TRUE(bunkatuDlg->isVisible());
    EXPECT_EQ(PickedKind2, ekCircle);
    bunkatuDlg->OKBtnClick();   // the warning colour lasts till the status line is painted
    EXPECT_EQ(StatusText(), "分割コピーできません。");
    EXPECT_EQ(StatusWarning, 1);
    EXPECT_FALSE(bunkatuDlg->isVisible());
    play("tick\ncheck screen\n");
    // Unlike the refusal of a too large count, this one ends the pair: the dialog is closed,
    // nothing stays picked and both colours are back.
    EXPECT_EQ(DivideLinePicked, 0);
    ASSERT_EQ(live().size(), 2u);
    for (TDrawEntity* e : live()) EXPECT_EQ(e->Colour, 255u);
}

// Parallel lines refuse the angle division and keep the pair: the next OK
// shifts them.
TEST_F(DivisionPlay, ParallelLinesByAngleKeepThePairForAShift) {
    play(std::string(View) + TwoLines + PickBoth + "set bunkatuDlg.CheckBox1.Checked 1\ncall bunkatuDlg.OKBtnClick\ntick\ncheck screen\n");
    // The refusal clears the box itself, so the second OK shifts without any further input.
    EXPECT_FALSE(bunkatuDlg->CheckBox1->isChecked());
    EXPECT_TRUE(bunkatuDlg->isVisible());
    EXPECT_EQ(DivideLinePicked, 1);
    EXPECT_EQ(live().size(), 2u);
    play("call bunkatuDlg.OKBtnClick\ntick\ncheck screen\n");
    // One line at 150 means the pair was divided in two, with no count typed in this test.
    EXPECT_EQ(ys(), "100.000/100.000 200.000/200.000 150.000/150.000 ");
    EXPECT_FALSE(bunkatuDlg->isVisible());
}

// Each ray is an undo step of its own; a cancel gives the picks back.
TEST_F(DivisionPlay, RaysAreUndoneOneByOneAndCancelGivesThePicksBack) {
    // The lines meet at 100, 300 in a right angle and are 200 long. Three divisions give rays at
    // 30 and 60 degrees from the first line.
    play(std::string(View) +
         "add Kind=1 X1=100 Y1=300 X2=300 Y2=300 Colour=255 LineType=1 Width=1 ShapeNo=1\n"
         "add Kind=1 X1=100 Y1=300 X2=100 Y2=100 Colour=255 LineType=1 Width=1 ShapeNo=2\nrepaint\n"
         "call TMDIChild.K86Click\nclick L 200 300\ncheck screen\nclick L 100 200\ncheck screen\n"
         "type bunkatuDlg.Edit1 3\nset bunkatuDlg.CheckBox1.Checked 1\ncall bunkatuDlg.OKBtnClick\ntick\ncheck screen\n");
    ASSERT_EQ(live().size(), 4u);
    EXPECT_NE(live()[2]->Step, live()[3]->Step);
    // The second ray stands at 60 degrees, so its end has x = 100 + 200 * 0.5 = 200.
    EXPECT_NEAR(live()[3]->X2, 100 + 200 * std::cos(M_PI / 3), 0.01);
    play("call TMDIChild.UndoGo\ncheck screen\n");
    EXPECT_EQ(live().size(), 3u);
    // The picks follow without calling the command again, as it is still in force after the undo.
    // The click on the dialog then cancels, and the count of 3 shows that no element was added.
    play("click L 200 300\ncheck screen\nclick L 100 200\ncheck screen\ncall bunkatuDlg.bunkatudlgClick\ntick\ncheck screen\n");
    EXPECT_FALSE(bunkatuDlg->isVisible());
    EXPECT_EQ(DivideLinePicked, 0);
    ASSERT_EQ(live().size(), 3u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(live()[i]->Colour, 255u) << i;
        EXPECT_EQ(live()[i]->WorkMark, 0) << i;
    }
}

// Arcs picked show wider than they draw: the division takes their marks
// off the screen before the timer draws them again.
TEST_F(DivisionPlay, TwoArcsDivideIntoArcsAndTheScreenShowsThem) {
    // Both arcs are centred on 300, 300 with radii 100 and 200, so the clicks at y 200 and 100 hit
    // their topmost points.
    play(std::string(View) +
         "add Kind=5 X1=300 Y1=300 X2=100 Y2=1 Z1=0 Z2=180 Colour=255 LineType=1 Width=1 BrushStyle=2 ShapeNo=1\n"
         "add Kind=5 X1=300 Y1=300 X2=200 Y2=1 Z1=20 Z2=160 Colour=255 LineType=1 Width=1 BrushStyle=2 ShapeNo=2\n"
         "repaint\ncall TMDIChild.K86Click\nclick L 300 200\ncheck screen\nclick L 300 100\ncheck screen\n"
         "type bunkatuDlg.Edit1 4\ncall bunkatuDlg.OKBtnClick\ntick\ncheck screen\n");
    ASSERT_EQ(live().size(), 5u);
    for (size_t i = 2; i < 5; ++i) {
        // The new elements must be plain arcs again: kind, brush style and the ratio 1 in Y2 match
        // those of the picks.
        EXPECT_EQ(live()[i]->Kind, ekArc);
        EXPECT_EQ(live()[i]->BrushStyle, 2);
        EXPECT_EQ(live()[i]->Y2, 1);
    }
}

// A figure's edge picked first is let go by a second click; a plain line
// stays picked. The pair the dialog divides is the one still picked.
struct FirstPickRow {
    // The title becomes part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* title;
    const char* first;   // the line at y 100, from x 100 to 300
    bool letGo;
};
// The fixture already brings the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would add that base a second time.
class DivisionFirstPick : public DivisionPlay, public testing::WithParamInterface<FirstPickRow> {};

TEST_P(DivisionFirstPick, ClickedAgain) {
    const FirstPickRow& row = GetParam();
    play(std::string(View) + row.first +
         "add Kind=1 X1=100 Y1=160 X2=300 Y2=160 Colour=255 LineType=1 Width=1 ShapeNo=2\n"
         "add Kind=1 X1=100 Y1=220 X2=300 Y2=220 Colour=255 LineType=1 Width=1 ShapeNo=3\nrepaint\n"
         "call TMDIChild.K86Click\nclick L 200 100\ncheck screen\nclick L 200 100\ncheck screen\n");
    TDrawEntity* first = live()[0];
    // A line let go shows its own colour 65280 again, while one still picked keeps the mark colour
    // 0x8000FF.
    EXPECT_EQ(first->Colour, row.letGo ? 65280u : 0x8000FFu);
    EXPECT_EQ(DivideLinePicked, row.letGo ? 0 : 1);
    play("click L 200 160\ncheck screen\n");
    // For the figure's edge this click is a first pick again, so the dialog stays hidden until the
    // line at 220 is clicked. For the plain line it is the second pick and opens the dialog.
    EXPECT_EQ(bunkatuDlg->isVisible(), !row.letGo);
    if (row.letGo) play("click L 200 220\ncheck screen\n");
    ASSERT_TRUE(bunkatuDlg->isVisible());
    // The count differs between the rows, 5 with the three edges and 3 with the plain line, so the
    // test compares against what was there.
    const size_t before = live().size();
    play("type bunkatuDlg.Edit1 2\ncall bunkatuDlg.OKBtnClick\ntick\ncheck screen\n");
    ASSERT_EQ(live().size(), before + 1);
    // The new line's place tells which pair was divided: 190 for the lines at 160 and 220, 130 for
    // those at 100 and 160.
    const float y = row.letGo ? (160 + 220) / 2 : (100 + 160) / 2;
    EXPECT_EQ(live().back()->Y1, y);
    EXPECT_EQ(live().back()->Y2, y);
    EXPECT_EQ(first->Colour, 65280u);
    EXPECT_EQ(DivideLinePicked, 0);
}

// The figure is a triangle whose three edges share shape number 1 and carry a PolyIndex. The plain
// line has the same place and colour but no PolyIndex, so that is what the two outcomes hang on.
INSTANTIATE_TEST_SUITE_P(
    Rows, DivisionFirstPick,
    testing::Values(
        FirstPickRow{"FigureEdge",
                     "add Kind=1 X1=100 Y1=100 X2=300 Y2=100 Colour=65280 LineType=1 Width=1 PolyIndex=-1 ShapeNo=1\n"
                     "add Kind=1 X1=300 Y1=100 X2=200 Y2=40 Colour=65280 LineType=1 Width=1 PolyIndex=-2 ShapeNo=1\n"
                     "add Kind=1 X1=200 Y1=40 X2=100 Y2=100 Colour=65280 LineType=1 Width=1 PolyIndex=3 ShapeNo=1\n",
                     true},
        FirstPickRow{"PlainLine", "add Kind=1 X1=100 Y1=100 X2=300 Y2=100 Colour=65280 LineType=1 Width=1 ShapeNo=1\n",
                     false}),
    [](const testing::TestParamInfo<FirstPickRow>& info) { return std::string(info.param.title); });

}  // namespace
