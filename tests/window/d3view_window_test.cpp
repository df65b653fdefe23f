// The 3D view window with the drawing windows: it opens with 3D plane input,
// follows the active drawing after each release, draws only on request, lets
// go of a closed drawing, and its rotation drag keeps a 3D drawing window's
// screen a fresh repaint.
#include <filesystem>
#include <iterator>
#include <string>
#include <QAction>
#include <QImage>
#include "platform/paintbox.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"
#include "view3d/d3view.h"
#include "window/mdichild.h"

namespace {

class D3ViewWindow : public PlayFixture {
protected:
    // 3D plane input switched on from the Other menu; one pixel a hundred drawing units.
    void planeInput() {
        play("set DrawingScale[1] 100\nview 1 0 0\ncall TMDIChild.N3D2Click\n");
        ASSERT_NE(D3VIEW, nullptr);
        ASSERT_TRUE(D3VIEW->isVisible());
        processEvents();
    }
    static QImage shown() { return D3VIEW->D3IMAGE->Image().copy(); }
    static bool showsOnly(const QImage& image, TColor colour) {
        const QRgb want = toQColor(colour).rgb();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != want) return false;
        return true;
    }
};

}  // namespace

TEST_F(D3ViewWindow, FollowsALineDrawnWithAHeightAndDrawsOnlyOnRequest) {
    ASSERT_NO_FATAL_FAILURE(planeInput());
    EXPECT_EQ(D3ViewDrawing, d);
    EXPECT_EQ(D3ViewDirty, 0) << "the opening drew the paper";
    EXPECT_FALSE(showsOnly(shown(), BackColour));
    const QImage empty = shown();

    play("type Edit3 3000\ncall TMDIChild.LineClick\nclick L 5000 5000\nclick L 20000 8000\n");
    ASSERT_EQ(std::distance(EntitiesOf(DrawingEntities[d]).begin(), EntitiesOf(DrawingEntities[d]).end()), 1);
    const TDrawEntity& line = EntitiesOf(DrawingEntities[d]).back();
    EXPECT_EQ(line.Z1, -3000);
    EXPECT_EQ(line.Z2, -3000);
    EXPECT_EQ(D3ViewDirty, 0);
    const QImage withLine = shown();
    EXPECT_NE(withLine, empty) << "the release redrew the view";
    // The probe writes the same picture.
    const std::string path = ::testing::TempDir() + "d3view_window_test.png";
    play("png d3view " + path + "\n");
    EXPECT_EQ(QImage(QString::fromStdString(path)).convertToFormat(withLine.format()), withLine);
    std::filesystem::remove(path);

    // A repaint without a request (an uncovered window) draws nothing new.
    EntitiesOf(DrawingEntities[d]).back().Step = -1;
    D3VIEW->D3IMAGE->Repaint();
    EXPECT_EQ(shown(), withLine);
    // The next request does.
    D3VIEW->RequestRedraw();
    EXPECT_EQ(shown(), empty);
}

TEST_F(D3ViewWindow, ClosingTheWindowEndsPlaneInputAndUnchecksBothItems) {
    ASSERT_NO_FATAL_FAILURE(planeInput());
    EXPECT_TRUE(w->N3D2->isChecked());
    D3VIEW->close();
    EXPECT_EQ(PlaneInput3D, 0);
    EXPECT_FALSE(D3VIEW->isVisible());
    w->Timer1Timer();
    EXPECT_FALSE(w->N3D2->isChecked());
    EXPECT_FALSE(w->MenuItem("K105")->isChecked());
    // A release no longer asks the window for anything.
    D3ViewDirty = 0;
    const int repaints = D3VIEW->D3IMAGE->RepaintCount;
    play("call TMDIChild.LineClick\nclick L 5000 5000\nclick L 9000 5000\n");
    EXPECT_EQ(D3VIEW->D3IMAGE->RepaintCount, repaints);
}

TEST_F(D3ViewWindow, ClosingTheDrawingShownLeavesAnEmptyView) {
    ASSERT_NO_FATAL_FAILURE(planeInput());
    play("type Edit3 1000\ncall TMDIChild.LineClick\nclick L 5000 5000\nclick L 20000 8000\n");
    DrawingModified[d] = 0;
    closeDrawing(w);
    w = nullptr;
    processEvents();
    EXPECT_EQ(D3ViewDrawing, 0);
    EXPECT_EQ(D3ViewDirty, 0);
    EXPECT_TRUE(showsOnly(shown(), BackColour));
    // Asked again, it still walks nothing of the freed drawing.
    D3VIEW->RequestRedraw();
    EXPECT_TRUE(showsOnly(shown(), BackColour));
}

TEST_F(D3ViewWindow, GesturesInTheViewKeepThe3DDrawingWindowAFreshRepaint) {
    ASSERT_NO_FATAL_FAILURE(planeInput());
    // A 3D drawing window: the rotation drag turns the angles it is drawn with.
    play("call ToolDlg2.ToggleD3Mode\ngen\n"
         "add Kind=1 X1=5000 Y1=5000 X2=20000 Y2=5000 Z1=-3000 Z2=-3000 LineType=1 Colour=255 Width=1\n"
         "repaint\ncheck screen\n"
         "d3view press L 150 100\nd3view move 170 100\ncheck screen\nd3view move 170 120\ncheck screen\n"
         "d3view release L 170 120\ncheck screen\n"
         "d3view press L 100 60\nd3view press R 100 60\nd3view move 200 120\nd3view release L 200 120\n"
         "d3view release R 200 120\ncheck screen\n"
         "d3view press L +shift 100 100\nd3view move +shift 120 90\nd3view release L +shift 120 90\ncheck screen\n"
         "d3view key Right\ncheck screen\n");
    EXPECT_FLOAT_EQ(View3DRotation, -20);
    EXPECT_FLOAT_EQ(View3DElevation, 0.1f + 20);
    EXPECT_EQ(D3ViewZoomGesture, 0);
    EXPECT_EQ(D3ViewRotateDrag, 0);
    EXPECT_EQ(D3ViewPanGesture, 0);
}
