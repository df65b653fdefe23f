// The selection window and the pick strokes that follow the pointer while
// the button is held: the hint of the drag's mode, the window's shape along
// the base angle, the dotted strokes and how often each takes its last one
// away, and that the release leaves no trail of the window.
#include <QImage>
#include "state/editstate.h"
#include "input/line_fixture.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/preview.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "platform/metafile.h"
#include "render/renderstate.h"
#include "state/projection3d.h"

namespace {

class SelectionPreview : public LineToolFixture {
public:
    void start(int32_t command) {
        StartTool(EditCommandStart(command));
        moveTo(590, 390);
    }
    QImage freshRepaint() {
        w->image1->Repaint();
        processEvents();
        return shown();
    }
    // A dotted grey line in not-xor, as a stroke is drawn.
    static void stroke(QImage& img, TPoint from, TPoint to) {
        TCanvas c(&img);
        c.Pen.Mode = pmNotXor;
        c.Pen.Color = 0x808080;
        c.Pen.Style = psDot;
        c.Pen.Width = 1;
        c.MoveTo(from.x, from.y);
        c.LineTo(to.x, to.y);
    }
};

}  // namespace

TEST_F(SelectionPreview, TheHintNamesTheModeTheDragsDirectionChooses) {
    struct Row {
        float angle;
        int x, y;
        const char* hint;   // nullptr: the hint stays as it was
    };
    const Row rows[] = {
        {0, 260, 260, "範囲内選択"}, {0, 140, 140, "範囲選択"},  {0, 140, 260, "範囲外選択"},
        {0, 260, 140, "切取選択"},   {0, 200, 200, "点選択"},    {0, 260, 200, nullptr},
        {0, 200, 120, nullptr},
        // Measured along the turned directions: level to the right is below the turned axis.
        {30, 260, 200, "範囲内選択"}, {30, 200, 140, "切取選択"},
    };
    start(ecMove);
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.angle << ": " << r.x << ", " << r.y);
        BaseCoordAngle = r.angle;
        press(200, 200);
        moveTo(230, 171);
        w->image1->setToolTip("before");
        moveTo(r.x, r.y);
        EXPECT_EQ(w->image1->toolTip().toStdString(), r.hint ? r.hint : "before");
        release(Qt::LeftButton, r.x, r.y);
        ToolBusyFlag = SelectionDone = SelectionClickPending = 0;
    }
}

TEST_F(SelectionPreview, TheWindowRunsAlongTheBaseDirections) {
    struct Row {
        float angle;
        uint8_t view3d;
        TMetaOp op;
        std::vector<int> args;
    };
    // From (200, 200) to (300, 250): at 30 degrees the corner on the turned
    // base line is the foot of the far corner, the fourth one opposite it.
    const Row rows[] = {
        {0, 0, TMetaOp::Rectangle, {200, 200, 300, 250}},
        {30, 0, TMetaOp::Polygon, {200, 200, 253, 169, 300, 250, 247, 281}},
        {30, 1, TMetaOp::Rectangle, {200, 200, 300, 250}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.angle);
        BaseCoordAngle = r.angle;
        Is3DView = r.view3d;
        TMetafile mf;
        {
            TMetafileCanvas c(mf);
            SetGreyPreviewPen(c);
            DrawSelectionWindow(c, 200, 200, TPoint{300, 250});
        }
        ASSERT_EQ(mf.Records().size(), 1u);
        const TMetaRecord& drawn = mf.Records()[0];
        EXPECT_EQ(drawn.Op, r.op);
        EXPECT_EQ(drawn.Args, r.args);
        EXPECT_EQ(drawn.Pen.Mode, pmNotXor);
        EXPECT_EQ(drawn.Pen.Color, TColor(0x808080));
        EXPECT_EQ(drawn.Pen.Style, psSolid);
    }
}

// Strokes are dotted lines from the press. The line-select stroke counts its
// erase passes as the window does, so after the preview was marked gone it
// leaves the old stroke standing; trim's and the cut line's take their last
// stroke away once, whatever that mark says.
TEST_F(SelectionPreview, StrokesAreDottedAndTakeTheirLastOneAwayAsTheirKindSays) {
    struct Row {
        const char* title;
        int32_t command;
        void (*arrange)();
        bool erasesOnce;
    };
    const Row rows[] = {
        {"line select", ecMove, [] { LineSelectMode = 1; }, false},
        {"trim's second stage", ecButtJoint,
         [] { EditCommand2 = ecTrim, TrimEdgePicked = 1, LineSelectMode = 1; }, true},
        {"cut line", ecCutLine, [] {}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        start(r.command);
        r.arrange();
        w->image1->Repaint();
        const QImage before = shown();
        press(100, 100);
        moveTo(200, 160);
        QImage expected = before;
        stroke(expected, {100, 100}, {200, 160});
        EXPECT_EQ(shown(), expected);
        PreviewOffScreen = 1;
        moveTo(260, 120);
        expected = before;
        if (!r.erasesOnce) stroke(expected, {100, 100}, {200, 160});
        stroke(expected, {100, 100}, {260, 120});
        EXPECT_EQ(shown(), expected);
        ToolBusyFlag = SelectionClickPending = TrimEdgePicked = LineSelectMode = 0;
        EditCommand2 = ecNone;
    }
}

TEST_F(SelectionPreview, TheReleaseLeavesNoTrailOfTheWindow) {
    struct Row {
        int32_t command;
        float angle;
    };
    for (const Row r : {Row{ecMove, 0}, Row{ecMove, 30}, Row{ecStretch, 0}, Row{ecStretch, 30}}) {
        SCOPED_TRACE(testing::Message() << r.command << " at " << r.angle);
        BaseCoordAngle = r.angle;
        start(r.command);
        press(150, 120);
        for (int k = 1; k <= 5; ++k) moveTo(150 + 37 * k, 120 + 23 * k);
        PreviewOffScreen = 1;   // a repaint took the window away; the next move shows it again
        w->image1->Repaint();
        moveTo(420, 260);
        release(Qt::LeftButton, 420, 260);
        processEvents();
        const QImage visible = shown();
        EXPECT_EQ(visible, freshRepaint());
        EXPECT_EQ(StretchWindowPending, 0);
        ToolBusyFlag = SelectionDone = SelectionClickPending = 0;
    }
}
