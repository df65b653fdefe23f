// A drawing window for the release tests: a known view (1/100, 2 pixels per
// millimetre, origin (1000, 500), A3 landscape), a 600 x 400 paint box, and
// an arm that records the steps it is given.
#pragma once
#include <gtest/gtest.h>
#include <vector>
#include "state/workingview.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "platform/paintbox.h"
#include "store/drawings.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"
#include "state/requests.h"

struct ArmCall {
    ToolStep step;
    int32_t toolMode;
    Qt::MouseButton button;
    int x, y;
};
inline std::vector<ArmCall> ArmCalls;
template <ToolStep S> void RecordArmCall(DrawingWindowBase&, const ToolEvent& e) {
    ArmCalls.push_back({S, ToolMode, e.button, e.x, e.y});
}
inline const ToolArm RecordingArm{nullptr, nullptr, RecordArmCall<ToolStep::Release>, nullptr, nullptr, nullptr};

class ReleaseFixture : public DrawingWindowFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        ArmCalls.clear();
        w->resize(800, 600);
        w->image1->resize(600, 400);
        processEvents();
        DrawingScale[d] = 100;
        DrawingZoom[d] = {2, 0};
        DrawingViewX[d] = {1000, 0};
        DrawingViewY[d] = {500, 0};
        DrawingPaperWidth[d] = 420;
        DrawingPaperHeight[d] = 297;
        LoadDrawingView(d);
        // The screen starts out showing the view just set, as after a zoom.
        ViewRebuild = 1;
        w->Image1Paint();
        processEvents();
    }
    // A busy tool whose releases the recording arm takes.
    void busyTool(int32_t mode) {
        PlugToolArm(mode, &RecordingArm);
        ToolMode = mode;
        ToolBusyFlag = FirstPointTaken = 1;
    }
    void release(Qt::MouseButton button, int x, int y, TShiftState held = {}) {
        w->Image1MouseUp(button, held, x, y);
    }
    void leftClick(int x, int y) { release(Qt::LeftButton, x, y); }
};
