// The hidden-line and shading pass on faces made as the 3D tools make them
// (edges -1, -2, ... and the closing edge): the painting order from the
// farthest face to the nearest, what stays where it was, the wire frame's
// undoing of it, and the shading's shadow lines and face colours.
#include <gtest/gtest.h>
#include <array>
#include <string>
#include <vector>
#include "state/mainwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/view3d_settings.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "view3d/insenshori.h"
#include "view3d/shading.h"
#include "window/mdichild.h"

namespace {

using Corner = std::array<float, 3>;

class HiddenLines : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        setPlainView(600, 400);
        Is3DView = 1;
        View3DRotation = 0;
        View3DElevation = 150;   // 30 degrees from straight down
        View3DFactor = PaperWidth * 2 * ScaleDenominator;
        ViewDistanceInfinite = 0;
        CastShadows3D = 1;
    }
    // A face of the corners' closed figure; its shape number names it.
    void face(const std::vector<Corner>& c, int shape, int32_t fill = 0xFFFFFF) {
        const int n = int(c.size());
        for (int i = 0; i < n; ++i) {
            TDrawEntity& t = entityTemplate(ekLine, DrawingStep[d]);
            const Corner &a = c[size_t(i)], &b = c[size_t((i + 1) % n)];
            t.X1 = a[0], t.Y1 = a[1], t.Z1 = a[2], t.X2 = b[0], t.Y2 = b[1], t.Z2 = b[2];
            t.PolyIndex = i == n - 1 ? n : -(i + 1);
            t.ShapeNo = shape;
            t.LineType = t.Width = 1;
            t.BrushStyle = 2;
            t.FillColour = fill;
            t.DrawState = -1;
            AddEntityFromTemplate();
        }
    }
    static std::vector<Corner> square(float x, float y, float z, float size = 100) {
        return {{x, y, z}, {x + size, y, z}, {x + size, y + size, z}, {x, y + size, z}};
    }
    TDrawEntity& line(const char* text, int32_t polyIndex) {
        TDrawEntity& t = entityTemplate(ekLine, DrawingStep[d]);
        t.Text = text;
        t.X1 = 10, t.Y1 = 10, t.X2 = 50, t.Y2 = 10;
        t.PolyIndex = polyIndex;
        t.BrushStyle = 7;
        t.FillNo = 5;
        return *AddEntityFromTemplate();
    }
    void run(uint8_t mode, const char* azimuth = "-45", const char* altitude = "60") {
        Render3DMode = mode;
        RunHiddenLinePass(azimuth, altitude);
    }
    // The live records by shape number in list order, a face once; text names the others.
    std::vector<std::string> order() const {
        std::vector<std::string> names;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
            if (!EntityLive(e.Step, d) || e.Text == "kage") continue;
            const std::string name = e.Text.empty() ? std::to_string(e.ShapeNo) : e.Text;
            if (names.empty() || names.back() != name) names.push_back(name);
        }
        return names;
    }
    std::vector<TDrawEntity*> tagged(const char* text) const {
        std::vector<TDrawEntity*> found;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d) && e.Text == text) found.push_back(&e);
        return found;
    }
    size_t listLength() const {
        size_t n = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) n += (void(e), 1);
        return n;
    }
};

using Names = std::vector<std::string>;

class ParallelFaces : public HiddenLines, public testing::WithParamInterface<bool> {};

TEST_P(ParallelFaces, TheFartherIsPaintedFirstWhicheverCameFirst) {
    const bool nearFirst = GetParam();
    if (nearFirst) face(square(100, 100, -100), 2), face(square(100, 100, 0), 1);
    else face(square(100, 100, 0), 1), face(square(100, 100, -100), 2);
    run(1);
    EXPECT_EQ(order(), (Names{"1", "2"}));
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        EXPECT_EQ(e.BrushStyle, 1);
        EXPECT_EQ(e.DrawMode, 1);
        EXPECT_EQ(e.FillNo, (e.ShapeNo == 1) == nearFirst ? 2 : 1);
    }
    EXPECT_EQ(StatusText(), "描画中");
    EXPECT_EQ(FullRedrawPending, 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, ParallelFaces, testing::Bool());

TEST_F(HiddenLines, ATriangleIsComparedWithItsFirstCornerForTheFourth) {
    face({{100, 100, -100}, {200, 100, -100}, {150, 200, -100}}, 2);
    face(square(100, 100, 0), 1);
    run(1);
    EXPECT_EQ(order(), (Names{"1", "2"}));
}

TEST_F(HiddenLines, FacesThatCannotBeOrderedKeepTheirOrder) {
    // A first edge of no length: no plane through the face.
    face({{100, 100, -100}, {100, 100, -100}, {200, 200, -100}, {100, 200, -100}}, 2);
    face({{100, 100, 0}, {100, 100, 0}, {200, 200, 0}, {100, 200, 0}}, 1);
    run(1);
    EXPECT_EQ(order(), (Names{"2", "1"}));
}

TEST_F(HiddenLines, WhatIsNoFaceStaysWhereItWasAndTheListKeepsItsLength) {
    line("2d", -1);
    line("hikage", -1);
    TDrawEntity& pending = line("heimen", 0);
    pending.DrawState = -1;
    TDrawEntity& orphan = line("", -2);   // met before any first edge
    orphan.ShapeNo = 9;
    face(square(100, 100, -100), 2);
    TDrawEntity& marker = line("heimen", 0);
    marker.DrawState = 0;
    face(square(100, 100, 0), 1);
    SelectionBuffer->Add(TFigureEntity::Init(nullptr, TFigureEntity{}));
    const TDListNode* selection = SelectionBuffer->first;
    const size_t length = listLength();

    run(1);
        // The face of the ground lies farthest; the edge of no face keeps order value 0.
    EXPECT_EQ(order(), (Names{"2d", "hikage", "heimen", "1", "9", "2", "heimen"}));
    for (const char* text : {"2d", "hikage"}) {
        const TDrawEntity& e = *tagged(text).front();
        EXPECT_EQ(e.FillNo, 0) << text;
        EXPECT_EQ(e.BrushStyle, 7) << text;
    }
    EXPECT_EQ(orphan.FillNo, 0);
    EXPECT_EQ(pending.DrawState, -1);
    EXPECT_EQ(&EntitiesOf(DrawingEntities[d]).back(), &marker);
    EXPECT_EQ(marker.DrawState, -1);

    w->Timer1Timer();   // the repaint draws what waited, so both markers go last now
    run(1);
    EXPECT_EQ(order(), (Names{"2d", "hikage", "1", "9", "2", "heimen"})) << "a second run paints in the same order";
    EXPECT_EQ(listLength(), length);
    EXPECT_EQ(SelectionBuffer->first, selection);
    EXPECT_EQ(SelectionBuffer->first->next, nullptr);
}

TEST_F(HiddenLines, TheWireFrameTakesBackFillsAndShadowsAndKeepsTheOrder) {
    face(square(100, 100, -100), 2, 0x00FF00);
    face(square(100, 100, 0), 1);
    run(2);
    ASSERT_FALSE(tagged("kage").empty());
    const Names shaded = order();
    run(0);
    EXPECT_TRUE(tagged("kage").empty());
    EXPECT_EQ(order(), shaded);
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d)) {
            EXPECT_EQ(e.BrushStyle, 2);
            EXPECT_EQ(e.DrawMode, 0);
            EXPECT_EQ(e.Pattern, 0);
        }
}

TEST_F(HiddenLines, APickedFaceGetsItsOwnColourBack) {
    face(square(100, 100, 0), 1);
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.SavedColour = 0x123456, e.Colour = 0x8000FF;
    run(1);
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        EXPECT_EQ(e.Colour, TColor(0x123456));
        EXPECT_EQ(e.SavedColour, TColor(0));
    }
}

// ---- shading -----------------------------------------------------------------

TEST(ShadingLight, TheShadowOfARaisedPointAndTheLightFields) {
    const GroundPoint p = ShadowOnGround(1000, 2000, -1000, {-45, 45});
    EXPECT_NEAR(double(p.x), 1000 - 707.1, 0.05);
    EXPECT_NEAR(double(p.y), 2000 - 707.1, 0.05);
    const GroundPoint ground = ShadowOnGround(10, 20, 0, {-45, 45}), below = ShadowOnGround(10, 20, 5, {-45, 45});
    EXPECT_EQ(double(ground.x), 10);
    EXPECT_EQ(double(ground.y), 20);
    EXPECT_EQ(double(below.x), 10);
    EXPECT_EQ(double(below.y), 20);
    struct Fields {
        const char *azimuth, *altitude;
        bool read;
    };
    for (const Fields& f : {Fields{"-45", "60", true}, Fields{"10", "90", true}, Fields{"abc", "60", false},
                            Fields{"-45", "", false}, Fields{"-45", "0", false}, Fields{"-45", "-10", false},
                            Fields{"-45", "90.5", false}})
        EXPECT_EQ(ReadShadingLight(f.azimuth, f.altitude).has_value(), f.read) << f.azimuth << " " << f.altitude;
}

TEST(ShadingColours, AFaceTurnsTowardsWhiteWhenLitAndTowardsBlackWhenTurnedAway) {
    struct Case {
        int32_t fill;
        long double delta;
        int side;
        int32_t want;
    };
    for (const Case& c : {Case{0xFFFFFF, 0, 0, 0xC0C0C0}, Case{0xFFFFFF, 0, 1, 0xC0C0C0}, Case{0, 0, -1, 0x808080},
                          Case{0, 90, 1, 0xFFFFFF}, Case{0x808080, 30, 1, 0xAAAAAA}, Case{0x808080, 30, -1, 0x555555},
                          Case{0x0000FF, 45, -1, 0x000080}, Case{0x808080, 120, 1, 0xFFFFFF}})
        EXPECT_EQ(ShadedColour(c.fill, c.delta, c.side), c.want) << std::hex << c.fill << " " << double(c.delta);
}

TEST_F(HiddenLines, ShadowLinesFallOnTheGroundFromTheEdgesAboveIt) {
    face(square(100, 100, 0), 1);                                          // on the ground
    face(square(300, 100, 50), 2);                                         // below it
    face({{100, 300, 50}, {200, 300, -1000}, {200, 350, -1000}}, 3);       // one end below, one above
    const int32_t generation = DrawingStep[d];
    run(2, "-45", "45");
    EXPECT_EQ(DrawingStep[d], generation + 1);
    std::vector<TDrawEntity*> shadows = tagged("kage");
    ASSERT_EQ(shadows.size(), 7u);
    for (int i = 0; i < 4; ++i) {
        const TDrawEntity& s = *shadows[size_t(i)];
        const Corner a = square(100, 100, 0)[size_t(i)], b = square(100, 100, 0)[size_t((i + 1) % 4)];
        EXPECT_EQ(s.X1, a[0]);
        EXPECT_EQ(s.Y1, a[1]);
        EXPECT_EQ(s.X2, b[0]);
        EXPECT_EQ(s.Y2, b[1]);
        EXPECT_EQ(s.Colour, TColor(0x808080));
        EXPECT_EQ(s.PolyIndex, i == 3 ? 4 : -(i + 1));
        EXPECT_EQ(s.Step, generation + 1);
    }
    const TDrawEntity& slant = *shadows[4];
    EXPECT_EQ(slant.X1, 100);
    EXPECT_EQ(slant.Y1, 300);
    EXPECT_NEAR(slant.X2, 200 - 707.1, 0.05);
    EXPECT_NEAR(slant.Y2, 300 - 707.1, 0.05);
    // The shadows lie before the faces, which cover them.
    bool faceMet = false;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d)) {
            faceMet |= e.Text.empty();
            EXPECT_FALSE(faceMet && e.Text == "kage") << "a shadow after a face";
        }
}

TEST_F(HiddenLines, EveryEdgeOfAShadedFaceCarriesItsColour) {
    face(square(100, 100, 0), 1, 0x00C000);
    face({{300, 100, 0}, {400, 100, 0}, {400, 100, -100}, {300, 100, -100}}, 2, 0xFFFFFF);
    run(2);
    for (int shape : {1, 2}) {
        std::vector<int32_t> colours;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d) && e.Text.empty() && e.ShapeNo == shape) colours.push_back(e.Pattern);
        ASSERT_EQ(colours.size(), 4u);
        EXPECT_NE(colours[0], 0) << shape;
        for (int32_t c : colours) EXPECT_EQ(c, colours[0]) << shape;
    }
}

TEST_F(HiddenLines, ShadowsOffDeletesTheOldAndMakesNone) {
    face(square(100, 100, -100), 1);
    run(2);
    ASSERT_EQ(tagged("kage").size(), 4u);
    CastShadows3D = 0;
    run(2);
    EXPECT_TRUE(tagged("kage").empty());
}

TEST_F(HiddenLines, OneUndoHidesTheNewShadowsAndBringsBackTheOld) {
    face(square(100, 100, -100), 1);
    run(2, "-45", "60");
    const std::vector<TDrawEntity*> first = tagged("kage");
    ASSERT_EQ(first.size(), 4u);
    run(2, "30", "45");
    ASSERT_EQ(tagged("kage").size(), 4u);
    EXPECT_NE(tagged("kage"), first);
    w->UndoGo();
    EXPECT_EQ(tagged("kage"), first);
}

TEST_F(HiddenLines, ABadLightChangesNothing) {
    face(square(100, 100, -100), 1);
    for (const char* altitude : {"abc", "0", "91"}) {
        const int32_t generation = DrawingStep[d];
        run(2, "-45", altitude);
        EXPECT_EQ(StatusText(), "数値入力エラー") << altitude;
        EXPECT_EQ(StatusWarning, 1);
        EXPECT_EQ(DrawingStep[d], generation);
        EXPECT_TRUE(tagged("kage").empty());
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) EXPECT_EQ(e.BrushStyle, 2);
    }
}

}  // namespace
