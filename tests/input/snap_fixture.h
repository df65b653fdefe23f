// A drawing for the snap tests: slot 1 with every layer shown, one pixel a
// drawing unit (group 3 at scale 2: two pixels a unit), tolerance 5 pixels,
// current group 3; shapes made from a table, and the result set checked.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "state/workingview.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/programstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "state/requests.h"

struct Shape {
    uint8_t kind;
    float x1, y1, x2, y2, z1 = 0, z2 = 0;
    uint8_t group = 0;
    int32_t pattern = 0;   // rotation of an elliptical arc, thousandths of a degree
};

// Switch bits of a case.
enum : uint8_t { Grid = 1, Mid = 2, Cross = 4, Tangent = 8, End = 16, OnLine = 32 };

// The result set a case expects.
struct Result {
    uint8_t hit;
    float x, y;
    uint8_t group;
    float best;   // SnapBestDist afterwards
};

class SnapDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        CurrentDrawing = 1;
        DrawingEntities[1] = TDList::Init();
        DrawingStep[1] = 1;
        for (auto& g : LayerVisible[1]) g.fill(1);
        GroupVisible[1].fill(1);
        ScaleDenominator = 1, Zoom = 1, ViewOriginX = ViewOriginY = 0;
        GroupScale.fill(1);
        GroupScale[3] = 2;
        CurrentGroup = 3;
        SnapPixelsWorking = 5;
    }
    void TearDown() override { FreeEntityList(DrawingEntities[1]); }
    // Start values again, and an empty drawing.
    void freshDrawing() {
        ResetProgramState();
        SetUp();
    }

    static std::vector<TDrawEntity*> add(const std::vector<Shape>& shapes) {
        std::vector<TDrawEntity*> made;
        for (const Shape& s : shapes) {
            TDrawEntity f;
            f.Kind = s.kind;
            f.Group = s.group;
            f.Step = 1;
            f.Pattern = s.pattern;
            f.X1 = s.x1, f.Y1 = s.y1, f.X2 = s.x2, f.Y2 = s.y2, f.Z1 = s.z1, f.Z2 = s.z2;
            made.push_back(TDrawEntity::Init(nullptr, f));
            DrawingEntities[1]->Add(made.back());
        }
        return made;
    }
    static void switches(uint8_t on) {
        SnapGrid = on & Grid ? 1 : 0;
        SnapMidpoint = on & Mid ? 1 : 0;
        SnapIntersection = on & Cross ? 1 : 0;
        SnapTangent = on & Tangent ? 1 : 0;
        SnapEndpoint = on & End ? 1 : 0;
        SnapOnLine = on & OnLine ? 1 : 0;
    }
    static void expectResult(SnapPoint which, const Result& want) {
        const SnapResultSet set = SnapResults(which);
        EXPECT_EQ(set.Hit, want.hit);
        EXPECT_NEAR(set.X, want.x, 1e-3);
        EXPECT_NEAR(set.Y, want.y, 1e-3);
        EXPECT_EQ(set.Group, want.group);
        EXPECT_NEAR(SnapBestDist, want.best, 1e-3);
    }
};
