// The coordinate band while the pointer moves: the captions of the input
// phase and the live read-out of the pointer.
#include <gtest/gtest.h>
#include <string>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include "state/workingview.h"
#include "pointer/moveparts.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/releasestate.h"
#include "state/toolstate.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"

namespace {

// A fixed view in which each expected read-out can be worked out by hand: with the base point at
// (100, 100) and 100 units a pixel, a pointer at x 110 is 10 pixels to the right and reads
// 1000.00.
class Readout : public DrawingWindowFixture {
public:
    void SetUp() override {
        // A fatal failure in the base set-up only leaves that function; the macro ends this one
        // too, before it goes on without a window.
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        // 1/100 at one pixel a paper millimetre: a pixel is 100 drawing units.
        ScaleDenominator = 100;
        Zoom = 1;
        ViewOriginX = ViewOriginY = 0;
        // Phase 3 reads y up from the foot of the paper, so this height enters its result: pixel
        // 20 gives (297 - 20) * 100 = 27700.
        PaperHeight = 297;
        GroupScale.fill(1);
        BasePointX = BasePointY = 100;
    }
    // The text comes out as UTF-8, the form the Japanese literals below must have to compare
    // equal.
    std::string label(QLabel* l) const { return l->text().toStdString(); }
};

}  // namespace

TEST_F(Readout, BeforeTheFirstPointThePhaseAsksForAbsoluteCoordinates) {
    struct Row {
        int32_t phase, command;
        uint8_t stretchMoving;
        int32_t shown;
    };
    // Without a first point, phases 1 and 2 turn into 3 unless a move, copy or stretch is under
    // way; phase 4 stays as it is.
    for (const Row r : {Row{1, ecNone, 0, 3}, Row{2, ecNone, 0, 3}, Row{1, ecMove, 0, 1}, Row{2, ecCopy, 0, 2},
                        Row{1, ecStretch, 1, 1}, Row{4, ecNone, 0, 4}}) {
        SCOPED_TRACE(testing::Message() << r.phase << " " << r.command);
        InputPhase = r.phase;
        EditCommand = r.command;
        StretchBaseFixed = r.stretchMoving;
        FirstPointTaken = 0;
        InputPhaseCaptions(*w);
        EXPECT_EQ(InputPhase, r.shown);
        // The first call may replace the phase; the second, with the point taken, must bring back
        // the one set above. Row one goes 1, 3, 1.
        FirstPointTaken = 1;
        InputPhaseCaptions(*w);
        EXPECT_EQ(InputPhase, r.phase);
    }
}

TEST_F(Readout, CaptionsByPhase) {
    struct Row {
        int32_t phase, tool, step;
        uint8_t in3D;
        const char *label5, *label6;
        bool othersShown;
    };
    // In phase 4 the tool picks the caption; in phase 5 the step and the 3D view count as well, as
    // the two arc rows at step 4 differ only in the view.
    const Row rows[] = {
        {1, tmLine, 0, 0, " X=", " Y=", true},
        {2, tmLine, 0, 0, " L=", " 角=", true},
        {3, tmLine, 0, 0, " x=", " y=", true},
        {4, tmPlanOpening, 0, 0, " W=", nullptr, false},
        {4, tmDoor, 0, 0, " W=", nullptr, false},
        {4, tmSectionOpening, 0, 0, " H=", nullptr, false},
        {4, tmLine, 0, 0, "L=", nullptr, false},
        {5, tmEllipticalArc, 3, 0, "始角", nullptr, false},
        {5, tmArc, 4, 1, "終角", nullptr, false},
        {5, tmArc, 4, 0, " 角=", nullptr, false},
        {6, tmLine, 0, 0, " H=", nullptr, false},
        {8, tmLine, 0, 0, "倍率", nullptr, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.phase << " " << r.label5);
        FirstPointTaken = r.phase != 3;   // phase 3 with a first point goes back to the saved phase
        InputPhase = r.phase;
        ToolMode = r.tool;
        ToolStepCounter = r.step;
        Is3DView = r.in3D;
        // A marker text: rows with no label6 expect it to be still there, so a caption written
        // needlessly shows up.
        w->Label6->setText("before");
        InputPhaseCaptions(*w);
        EXPECT_EQ(label(w->Label5), r.label5);
        EXPECT_EQ(label(w->Label6), r.label6 ? r.label6 : "before");
        for (QWidget* other : {static_cast<QWidget*>(w->Label6), static_cast<QWidget*>(w->Label8),
                               static_cast<QWidget*>(w->Edit2), static_cast<QWidget*>(w->Edit3)})
            EXPECT_EQ(!other->isHidden(), r.othersShown);
    }
    // Phase 7 stands apart from the table because it shows Label6 and Edit2 but hides Label8 and
    // Edit3, which the single othersShown flag cannot express.
    InputPhase = 7;
    InputPhaseCaptions(*w);
    EXPECT_EQ(label(w->Label5), "始L=");
    EXPECT_EQ(label(w->Label6), "終L=");
    EXPECT_FALSE(w->Label6->isHidden() || w->Edit2->isHidden());
    EXPECT_TRUE(w->Label8->isHidden() && w->Edit3->isHidden());
}

TEST_F(Readout, TheLiveReadOutByPhase) {
    struct Row {
        int32_t phase, tool;
        int x, y;
        const char *label3, *label4;   // nullptr: Label4 hidden
    };
    // From the base point to this point, and from here to the step point, is 3 across and 4 down:
    // 5 pixels, or 500.00. The rows of phases 4 and 7 read that length, whatever the pointer's (0,
    // 0).
    OldEndX = 103;
    OldEndY = 104;
    StepScreenX = 106;
    StepScreenY = 108;
    // Angles run anticlockwise from the right, with up positive: (103, 96) is 3 right and 4 up, so
    // 53.13, and the opposite point gives -126.87. No length reads as angle 0.00.
    const Row rows[] = {
        {1, tmLine, 110, 90, "X=1000.00", "Y=1000.00"},   // above the base reads a positive Y
        {1, tmLine, 90, 110, "X=-1000.00", "Y=-1000.00"},
        {2, tmLine, 100, 50, "L=5000.00", "角=90.00"},
        {2, tmLine, 100, 150, "L=5000.00", "角=-90.00"},
        {2, tmLine, 50, 100, "L=5000.00", "角=180.00"},
        {2, tmLine, 103, 96, "L=500.00", "角=53.13"},
        {2, tmLine, 97, 104, "L=500.00", "角=-126.87"},
        {2, tmLine, 100, 100, "L=0.00", "角=0.00"},
        {3, tmLine, 10, 20, "x=1000.00", "y=27700.00"},
        {4, tmTriangleBySide, 0, 0, "L=500.00", nullptr},
        {7, tmLine, 0, 0, "始L=500.00", "終L=500.00"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.phase << " " << r.label3);
        InputPhase = r.phase;
        ToolMode = r.tool;
        CoordinateReadout(*w, r.x, r.y);
        EXPECT_EQ(label(w->Label3), r.label3);
        if (r.label4) {
            EXPECT_EQ(label(w->Label4), r.label4);
        }
        // The phase 7 row follows the one that hides Label4, so it also checks that the label
        // comes back.
        EXPECT_EQ(w->Label4->isHidden(), r.label4 == nullptr);
    }
}

// Long values (far off, negative, exponent form) and a long tool name: each
// read-out shows its whole text in the installed font and none runs into the
// next, whatever the texts were before.
TEST_F(Readout, ReadoutsShowTheirWholeTextsSideBySide) {
    InputPhase = 1;
    ToolMode = tmLine;
    w->Label7->setText(QStringLiteral("２重線（基準線表示）"));
    // The second row reads X=-3010000.00, as (-30000 - 100) * 100; the last is short again after
    // the longest texts, so places kept from an earlier row would not go unnoticed.
    const struct {
        int x, y;
        long double zoom;
    } rows[] = {{110, 90, 1}, {-30000, 40000, 1}, {5, 5, 1e-12L}, {101, 99, 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << " " << r.y << " " << double(r.zoom));
        Zoom = float(r.zoom);
        CoordinateReadout(*w, r.x, r.y);
        // Layout changes may wait in the event queue, so they are let through before widths and
        // places are measured.
        processEvents();
        QLabel* const chain[] = {w->Label3, w->Label4, w->Label7};
        for (QLabel* l : chain)
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << label(l);
        // Stops at 2 because each label is compared with the next of the three. A QRect's right()
        // is its last column inside, so labels may touch but not share a column.
        for (int k = 0; k < 2; ++k)
            EXPECT_LT(chain[k]->geometry().right(), chain[k + 1]->geometry().left())
                << label(chain[k]) << " / " << label(chain[k + 1]);
    }
}
