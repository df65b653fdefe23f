// The right press that draws the sun-shadow diagram, on a drawing holding a
// box of 3D lines (10 m square, 14 m high) picked as the building: what it
// refuses, what it adds and in which generation, what it leaves of the
// building, and what one undo takes back.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "platform/faults.h"
#include "render/renderstate.h"
#include "state/editstate.h"
#include "state/mainwindow.h"
#include "state/pickstate.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "view3d/sun_table.h"
#include "view3d/sunshadow.h"
#include "window/mdichild.h"

namespace {

class SunShadowCommand : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        setPlainView(400, 300);
        const SunTable t = ComputeSunTable(35 + 41.0 / 60, -23.45, 8, 16, 60);
        SunShadowLast = int32_t(t.ratio.size()) - 1;
        std::copy(t.ratio.begin(), t.ratio.end(), SunShadowRatio.begin());
        std::copy(t.azimuth.begin(), t.azimuth.end(), SunShadowAzimuth.begin());
        SunMeasureHeight = 4000, ShadowAzimuth = 90, WorkPointX = 25000, WorkPointY = 5000;
        ShadowStartHour = 8, ShadowEndHour = 16, ShadowInterval = 60, ShadowEqualTime = 0, ShadowDisplay = 2;
        ShadowDataReady = ShadowPending = 1;
        PenColour = 0xFF, LineStyle = 2, PenWidth = 3;
    }
    // Walls -1 (bottom), -2, -3 (top), 4 of one shape, picked.
    void addBox(const char* tag = "") {
        const float ring[4][2] = {{20000, 20000}, {30000, 20000}, {30000, 30000}, {20000, 30000}};
        for (int k = 0; k < 4; ++k) {
            const float *a = ring[k], *b = ring[(k + 1) % 4];
            add(a[0], a[1], b[0], b[1], 0, 0, -1, tag);
            add(b[0], b[1], b[0], b[1], 0, -14000, -2, tag);
            add(b[0], b[1], a[0], a[1], -14000, -14000, -3, tag);
            add(a[0], a[1], a[0], a[1], -14000, 0, 4, tag);
        }
    }
    TDrawEntity& add(float x1, float y1, float x2, float y2, float z1, float z2, int32_t poly, const char* tag = "",
                     bool picked = true) {
        TDrawEntity& t = entityTemplate(ekLine, 1);
        t.X1 = x1, t.Y1 = y1, t.X2 = x2, t.Y2 = y2, t.Z1 = z1, t.Z2 = z2;
        t.PolyIndex = poly, t.ShapeNo = 7, t.LineType = 1, t.Width = 1, t.Text = tag;
        t.Colour = picked ? PickColour : 0x00FF00;
        t.SavedColour = picked ? 0x00FF00 : 0;
        return *AddEntityFromTemplate();
    }
    std::vector<TDrawEntity*> all() const {
        std::vector<TDrawEntity*> out;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) out.push_back(&e);
        return out;
    }
    std::vector<TDrawEntity*> tagged(const std::string& tag) const {
        std::vector<TDrawEntity*> out;
        for (TDrawEntity* e : all())
            if (e->Text == tag && EntityLive(e->Step, d)) out.push_back(e);
        return out;
    }
};

}  // namespace

TEST_F(SunShadowCommand, FlatLinesAloneAreRefusedAndTheCommandStaysArmed) {
    add(0, 0, 1000, 0, -4000, 0, -1);
    add(0, 0, 0, 1000, 0, 0, 0);
    RunSunShadowCommand(*w);
    EXPECT_EQ(StatusText(), "3D線データがありません。");
    EXPECT_EQ(StatusWarning, 1);
    EXPECT_EQ(ShadowDataReady, 1);
    EXPECT_EQ(ShadowPending, 1);
    EXPECT_EQ(DrawingStep[d], 1);
    for (TDrawEntity* e : all()) EXPECT_EQ(e->Colour, 0x00FF00u);
    EXPECT_TRUE(screenShowsTheDrawing());
}

// Each kind of diagram adds its lines in one generation with its attributes;
// the building comes back unpicked and otherwise as it was; one undo takes
// the diagram back.
namespace {

struct Kind {
    uint8_t display, equal;
    const char* tag;
    size_t atLeast;
    int32_t width, lineType;
};

class SunShadowKinds : public SunShadowCommand, public testing::WithParamInterface<Kind> {};

}  // namespace

TEST_P(SunShadowKinds, TheDiagramIsOneGenerationThatOneUndoTakesBack) {
    const Kind& c = GetParam();
    if (c.equal) {
        const SunTable t = ComputeSunTable(35 + 41.0 / 60, -23.45, 7, 17, 10);
        SunShadowLast = int32_t(t.ratio.size()) - 1;
        std::copy(t.ratio.begin(), t.ratio.end(), SunShadowRatio.begin());
        std::copy(t.azimuth.begin(), t.azimuth.end(), SunShadowAzimuth.begin());
        ShadowInterval = 10, EqualTimeSteps = 18;
    }
    ShadowDisplay = c.display, ShadowEqualTime = c.equal;
    addBox();
    std::vector<TDrawEntity> before;
    for (TDrawEntity* e : all()) before.push_back(*e);
    RunSunShadowCommand(*w);
    EXPECT_EQ(DrawingStep[d], 2);
    EXPECT_EQ(ShadowPending, 0);
    EXPECT_EQ(ShadowDataReady, 0);
    EXPECT_EQ(StatusWarning, 0);
    const std::vector<TDrawEntity*> drawn = tagged(c.tag);
    EXPECT_GE(drawn.size(), c.atLeast);
    for (const TDrawEntity* e : drawn) {
        EXPECT_EQ(e->Step, 2);
        EXPECT_EQ(e->Width, c.width);
        EXPECT_EQ(e->LineType, c.lineType);
        EXPECT_EQ(e->Colour, c.display == 2 ? 0xFFu : BackColour);
        EXPECT_EQ(e->Z1, -4000);
        EXPECT_EQ(e->ShapeNo, DrawingShapeCounter[d]);
    }
    // The building: unpicked, every coordinate bit for bit as it was.
    const std::vector<TDrawEntity*> now = all();
    for (size_t k = 0; k < before.size(); ++k) {
        EXPECT_EQ(now[k]->Colour, 0x00FF00u);
        EXPECT_EQ(std::memcmp(&now[k]->X1, &before[k].X1, 6 * sizeof(float)), 0);
    }
    // Three numbers: north, the first time's azimuth and the last-but-one's.
    const std::string readout = StatusText();
    EXPECT_EQ(std::count(readout.begin(), readout.end(), ':'), 2) << readout;
    EXPECT_EQ(readout.substr(0, 3), "90:");
    // The screen is the play tests' to check: this window's layout is not settled.
    w->UndoGo();
    EXPECT_TRUE(tagged(c.tag).empty());
    EXPECT_EQ(tagged("").size(), 16u);
}

INSTANTIATE_TEST_SUITE_P(Table, SunShadowKinds,
                         testing::Values(Kind{0, 0, "hikage", 9 * 16, 1, 1}, Kind{1, 0, "hikage", 9 * 16, 1, 1},
                                         Kind{2, 0, "nitiei", 8 * 4, 3, 3}, Kind{2, 1, "nitiei", 3, 1, 3}),
                         [](const testing::TestParamInfo<Kind>& info) { return "C" + std::to_string(info.index); });

// Lines of an earlier diagram picked after the building take no part; a
// shadow beyond the float range fails the run whole.
TEST_F(SunShadowCommand, EarlierDiagramsAndShadowsOutOfRangeAddNothing) {
    addBox();
    TDrawEntity& old = add(0, 0, 5000, 0, -4000, -4000, 0, "nitiei");
    RunSunShadowCommand(*w);
    EXPECT_EQ(old.Colour, 0x00FF00u);
    for (const TDrawEntity* e : tagged("nitiei"))
        if (e != &old) EXPECT_GT(std::hypot(e->X1 - e->X2, e->Y1 - e->Y2), 0);
    const size_t drawn = tagged("nitiei").size();

    ShadowDataReady = ShadowPending = 1;
    for (TDrawEntity* e : all())
        if (e->Text.empty()) e->SavedColour = e->Colour, e->Colour = PickColour;
    SunShadowRatio[0] = 1e36f;
    EXPECT_THROW(RunSunShadowCommand(*w), EMathError);
    EXPECT_EQ(tagged("nitiei").size(), drawn);
    EXPECT_EQ(DrawingStep[d], 2);

    // A sun down all the while casts nothing and books no undo step.
    ShadowDataReady = ShadowPending = 1;
    SunShadowRatio.fill(-1);
    ShadowDisplay = 0;
    RunSunShadowCommand(*w);
    EXPECT_TRUE(tagged("hikage").empty());
    EXPECT_EQ(DrawingStep[d], 2);
    EXPECT_EQ(StatusText().substr(0, 3), "90:");
}
