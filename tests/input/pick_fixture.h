// A drawing window for the pick tests: one pixel a drawing unit in every
// group (group 3 at scale 2: two pixels a unit), tolerance 5 pixels, edit
// command move; shapes made from a table and clicks given to the pick.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "state/workingview.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "window/mdichild.h"
#include "state/toolstate.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "state/requests.h"

struct PickShape {
    uint8_t kind;
    float x1, y1, x2 = 0, y2 = 0, z1 = 0, z2 = 0;
    std::string text = "";
    int32_t polyIndex = 0;
    int32_t lineType = 1;
    int32_t pattern = 0;
    uint8_t group = 0, layer = 0;
    TColor colour = 0xFF0000;
    int32_t shapeNo = 1;
};

class PickDrawing : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        ScaleDenominator = 1, Zoom = 1, ViewOriginX = ViewOriginY = 0;
        GroupScale.fill(1);
        GroupScale[3] = 2;
        Snappixel = SnapPixelsWorking = 5;
        Beep = 0;   // counted, not heard
        ToolMode = tmEditCommand;
        EditCommand = ecMove;
        DrawingStep[d] = 1;
    }

    TDrawEntity* add(const PickShape& s) {
        TDrawEntity& t = entityTemplate(s.kind, 1);
        t.Text = s.text;
        t.Group = s.group, t.Layer = s.layer;
        t.Colour = s.colour;
        t.LineType = s.lineType;
        t.Width = 2;
        t.BrushStyle = 2;
        t.Pattern = s.pattern;
        t.PolyIndex = s.polyIndex;
        t.ShapeNo = s.shapeNo;
        t.X1 = s.x1, t.Y1 = s.y1, t.X2 = s.x2, t.Y2 = s.y2, t.Z1 = s.z1, t.Z2 = s.z2;
        return AddEntityFromTemplate();
    }
    std::vector<TDrawEntity*> add(const std::vector<PickShape>& shapes) {
        std::vector<TDrawEntity*> made;
        for (const PickShape& s : shapes) made.push_back(add(s));
        return made;
    }

    // A left click at (x, y) as the press leaves it for the release.
    ReleaseFlow click(int x, int y, PickOutcome* out = nullptr) {
        SelectionClickPending = 1;
        ToolBusyFlag = 1;
        PressPoint = TPoint{x, y};
        BasePointX = float(x), BasePointY = float(y);
        PickOutcome pick;
        const ReleaseFlow flow = RunEditPick(*w, ToolEvent{Qt::LeftButton, {}, x, y}, pick);
        if (out) *out = pick;
        return flow;
    }

    static bool selected(const TDrawEntity* e) { return e->Colour == PickColour; }
};
