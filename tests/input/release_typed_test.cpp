// Numbers typed into the coordinate band at the release: the point each
// input phase makes of them, the boxes it empties, the offsets, and what a
// box that is no number (or no finite value) does to the click.
#include <cmath>
#include <optional>
#include <string>
#include <QComboBox>
#include <QLineEdit>
#include "app/mainform.h"
#include "state/pressstate.h"
#include "input/release_fixture.h"
#include "input/snapcascade.h"
#include "state/band.h"
#include "state/projection3d.h"

namespace {

class Typed : public ReleaseFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ReleaseFixture::SetUp());
        busyTool(tmLine);
        // busyTool plugs the arm into the 2D table; the 3D cases go through a table of their own.
        PlugToolArm3D(tmLine, &RecordingArm);
        BasePointX = 100;
        BasePointY = 200;
        LastPoint3DX = 1000;
        LastPoint3DY = 2000;
        // A value of -1 means that no coordinate was typed; a phase that fills just one of the two
        // leaves the other at -1.
        SnapNextX = SnapNextY = -1;
    }
    void type(const char* x, const char* y, const char* z = "") {
        w->Edit1->setEditText(QString::fromUtf8(x));
        w->Edit2->setEditText(QString::fromUtf8(y));
        w->Edit3->setText(QString::fromUtf8(z));
    }
    std::string boxX() const { return w->Edit1->currentText().toStdString(); }
    std::string boxY() const { return w->Edit2->currentText().toStdString(); }
};

struct TypedPoint {
    float x, y;
};

}  // namespace

// The view is 1/100 at 2 pixels per millimetre: 100 typed units are 2 pixels.
TEST_F(Typed, EachPhaseMakesItsPointAndEmptiesTheBoxesItUsed) {
    // Pixel y grows downward, so relative 100 and 50 from (100, 200) give (102, 199). Absolute 0,
    // 0 is (0 - 1000) / 50 = -20 across and, with the paper 297 * 100 = 29700 units high, (29700 -
    // 500) / 50 = 584 down. In 3D nothing is turned into pixels: 2000 - 50 = 1950.
    const struct {
        const char* name;
        int32_t phase;
        float angle;
        // ecMove shares its phase with the relative point but keeps its boxes, so the command as
        // well as the phase decides what is emptied.
        int32_t command;
        uint8_t in3D;
        const char *x, *y, *z;
        std::optional<TypedPoint> point;   // nullopt: nothing typed
        const char *keptX, *keptY;
    } cases[] = {
        {"relative: right and up", 1, 0, ecNone, 0, "100", "50", "", TypedPoint{102, 199}, "", ""},
        {"relative at 90 degrees: X goes up", 1, 90, ecNone, 0, "10", "", "", TypedPoint{100, 199.8f}, "", ""},
        {"polar: 90 degrees goes up", 2, 0, ecNone, 0, "10", "90", "", TypedPoint{100, 199.8f}, "", ""},
        {"polar: an angle alone types nothing", 2, 0, ecNone, 0, "", "90", "", std::nullopt, "", "90"},
        {"absolute 0, 0 is the paper's lower left", 3, 0, ecNone, 0, "0", "0", "", TypedPoint{-20, 584}, "", ""},
        {"two lengths: one stands for both", 7, 0, ecNone, 0, "5", "", "", TypedPoint{0.1f, 0.1f}, "", ""},
        {"one length keeps its box", 4, 0, ecNone, 0, "50", "", "", TypedPoint{1, -1}, "50", ""},
        {"an expression", 1, 0, ecNone, 0, "(20+30)*2", "", "", TypedPoint{102, 200}, "", ""},
        {"the move keeps its distances", 1, 0, ecMove, 0, "100", "50", "", TypedPoint{102, 199}, "100", "50"},
        {"relative in 3D: drawing units from the last point", 1, 0, ecNone, 1, "100", "50", "7", TypedPoint{1100, 1950},
         "", ""},
        {"two lengths in 3D type no point", 7, 0, ecNone, 1, "5", "5", "", std::nullopt, "5", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArmCalls.clear();
        InputPhase = c.phase;
        BaseCoordAngle = c.angle;
        EditCommand = c.command;
        Is3DView = c.in3D;
        // Put back for each case, otherwise the point of the case before could pass for this
        // one's.
        SnapNextX = SnapNextY = -1;
        SnapNextZ = 0;
        type(c.x, c.y, c.z);
        leftClick(300, 300);
        ASSERT_EQ(ArmCalls.size(), 1u) << "the click goes on to the tool";
        EXPECT_EQ(TypedPointPending, c.point ? 1 : 0);
        const TypedPoint want = c.point.value_or(TypedPoint{-1, -1});
        EXPECT_NEAR(SnapNextX, want.x, 1e-4);
        EXPECT_NEAR(SnapNextY, want.y, 1e-4);
        EXPECT_EQ(boxX(), c.keptX);
        EXPECT_EQ(boxY(), c.keptY);
        // Only the relative 3D entry has a height: the Z box's, stored negated.
        EXPECT_FLOAT_EQ(SnapNextZ, *c.z ? -std::stof(c.z) : 0);
    }
}

TEST_F(Typed, TheRotateCommandsTakeTheirAngleOnce) {
    // Phase 5 turns the X box into an angle instead of a point. The box keeps its text, so
    // TypedAnglePending is what stops the next click from taking it again.
    InputPhase = 5;
    EditCommand = ecRotateCopy;
    type("45", "");
    leftClick(300, 300);
    EXPECT_FLOAT_EQ(TypedAngle, 45);
    EXPECT_EQ(TypedAnglePending, 1);
    EXPECT_EQ(boxX(), "45");
    // While the angle waits, the box types nothing more.
    type("30", "");
    leftClick(300, 300);
    EXPECT_FLOAT_EQ(TypedAngle, 45);
    EXPECT_EQ(TypedPointPending, 0);
}

TEST_F(Typed, ABoxThatIsNoNumberLosesTheClickAndTheNextClickGoesOn) {
    // A word, a root without a real value and a division by zero end alike here, unlike in the
    // offset boxes, where SQRT(-1) lets the click through.
    for (const char* bad : {"abc", "SQRT(-1)", "1/0"}) {
        SCOPED_TRACE(bad);
        ArmCalls.clear();
        StatusWarning = 0;
        // Set beforehand, so that the check below proves that the error clears a waiting angle
        // too.
        TypedAnglePending = 1;
        // The good 50 in the Y box is emptied together with the bad entry.
        type(bad, "50");
        leftClick(300, 300);
        EXPECT_TRUE(ArmCalls.empty()) << "nothing drawn";
        EXPECT_EQ(statusText(), "数値入力エラー");
        EXPECT_EQ(StatusWarning, 1);
        EXPECT_EQ(boxX(), "");
        EXPECT_EQ(boxY(), "");
        EXPECT_EQ(TypedPointPending, 0);
        EXPECT_EQ(TypedAnglePending, 0);
        EXPECT_EQ(FirstPointTaken, 1) << "the line still waits for its end";
        // With the boxes empty, this reaches the arm as an ordinary click for the line's end.
        leftClick(310, 300);
        ASSERT_EQ(ArmCalls.size(), 1u);
        EXPECT_EQ(ArmCalls[0].x, 310);
        EXPECT_EQ(TypedPointPending, 0);
    }
}

TEST_F(Typed, TheOffsetBoxesGiveTheOffsetsOrLoseTheClick) {
    // Typed Y is negated: 2*3 = 6 becomes -6. Hidden boxes are not evaluated, so "x" and "y" raise
    // no error and Edit4 keeps its text. In the last case the good 1 in Edit4 goes because of
    // SQRT(-1) in Edit5, yet the arm is still called and no warning appears.
    const struct {
        const char* name;
        bool shown;
        const char *x, *y;
        float offsetX, offsetY;
        bool clickGoesOn, warned;
        const char* boxes;   // what Edit4 keeps
    } cases[] = {
        {"shown: Y counts upward", true, "10", "2*3", 10, -6, true, false, "10"},
        {"empty boxes are 0", true, "", "", 0, 0, true, false, ""},
        {"hidden boxes are 0 whatever they hold", false, "x", "y", 0, 0, true, false, "x"},
        {"a box that is no number", true, "x", "1", 0, 0, false, true, ""},
        // A fault of the arithmetic is none of the conversion's: the boxes go, the click stays.
        {"a box without a finite value", true, "1", "SQRT(-1)", 0, 0, true, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArmCalls.clear();
        StatusWarning = 0;
        // The status text and the offsets are cleared, or the case before could supply the
        // expected values.
        SetStatusText("");
        OffsetBoxX = OffsetBoxY = 0;
        w->Edit4->setVisible(c.shown);
        w->Edit4->setText(c.x);
        w->Edit5->setText(c.y);
        leftClick(300, 300);
        EXPECT_FLOAT_EQ(OffsetBoxX, c.offsetX);
        EXPECT_FLOAT_EQ(OffsetBoxY, c.offsetY);
        EXPECT_EQ(ArmCalls.size(), c.clickGoesOn ? 1u : 0u);
        EXPECT_EQ(StatusWarning, c.warned ? 1 : 0);
        EXPECT_EQ(statusText(), c.warned ? "数値入力エラー" : "");
        EXPECT_EQ(w->Edit4->text().toStdString(), c.boxes);
    }
}
