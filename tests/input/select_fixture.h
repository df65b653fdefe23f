// A drawing window for the selection tests: one pixel a drawing unit in
// every group, every layer shown and editable, generation 1, an edit
// command waiting for its picks. Entities come from a table; clicks and
// drags call the selection as the release would after its pick.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "state/workingview.h"
#include "state/editstate.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "window/mdichild.h"
#include "state/toolstate.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"

struct Piece {
    uint8_t kind;
    float x1, y1, x2, y2, z1 = 0, z2 = 0;
    int32_t shape = 0;
    TColor colour = 0x000000;
    std::string text = "";
    int32_t polyIndex = 0;
};

class SelectDrawing : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        ScaleDenominator = 1, Zoom = 1, ViewOriginX = ViewOriginY = 0;
        GroupScale.fill(1);
        CurrentGroup = 0;
        DrawingStep[d] = 1;
        for (auto& group : LayerVisible[d]) group.fill(1);
        for (auto& group : LayerReadOnly[d]) group.fill(0);
        GroupVisible[d].fill(1);
        GroupReadOnly[d].fill(0);
        ToolMode = tmEditCommand;
        EditCommand = ecMove;
    }

    std::vector<TDrawEntity*> add(const std::vector<Piece>& pieces) {
        std::vector<TDrawEntity*> made;
        for (const Piece& p : pieces) {
            TDrawEntity& t = entityTemplate(p.kind, 1);
            t.X1 = p.x1, t.Y1 = p.y1, t.X2 = p.x2, t.Y2 = p.y2, t.Z1 = p.z1, t.Z2 = p.z2;
            t.ShapeNo = p.shape;
            t.Colour = p.colour;
            t.Text = p.text;
            t.PolyIndex = p.polyIndex;
            made.push_back(AddEntityFromTemplate());
        }
        return made;
    }
    // A rectangle of four lines drawn as one shape.
    std::vector<TDrawEntity*> rectangle(float l, float t, float r, float b, int32_t shape) {
        return add({{ekLine, l, t, r, t, 0, 0, shape},
                    {ekLine, r, t, r, b, 0, 0, shape},
                    {ekLine, r, b, l, b, 0, 0, shape},
                    {ekLine, l, b, l, t, 0, 0, shape}});
    }
    static void pick(TDrawEntity& e) {
        e.SavedColour = e.Colour;
        e.Colour = PickColour;
    }
    static bool selected(const TDrawEntity* e) { return e->Colour == PickColour; }

    // A click at (x, y) after the pick selected `hit` (nullptr: it hit
    // nothing), as the pick's reaction leaves it.
    ReleaseFlow click(TDrawEntity* hit, int x = 50, int y = 50, Qt::MouseButton button = Qt::LeftButton) {
        PickOutcome outcome;
        outcome.clickPick = true;
        FirstPickShapeNo = UnpickShapeNo = -1;
        PickHit = 0;
        if (hit && !selected(hit)) {
            pick(*hit);
            hit->DrawState = -1;
            PickHit = 1;
            FirstPickShapeNo = hit->ShapeNo;
            outcome.counter = 1;
        } else if (hit) {
            hit->Colour = hit->SavedColour;
            hit->SavedColour = 0;
            hit->DrawState = -1;
            UnpickShapeNo = hit->ShapeNo;
            outcome.counter = 1;
        }
        return RunEditSelection(*w, ToolEvent{button, {}, x, y}, outcome);
    }
    // A selection drag from (px, py) to (rx, ry), the window's rubber band
    // left on the screen by the move.
    ReleaseFlow drag(int px, int py, int rx, int ry) {
        SelectionClickPending = ToolBusyFlag = 1;
        PressPoint = TPoint{px, py};
        BasePointX = float(px), BasePointY = float(py);
        LastPointer = TPoint{rx, ry};
        PickOutcome outcome;
        outcome.dx = float(rx - px), outcome.dy = float(ry - py);
        return RunEditSelection(*w, ToolEvent{Qt::LeftButton, {}, rx, ry}, outcome);
    }
};
