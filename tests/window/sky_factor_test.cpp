// The sky factor at a clicked point and the diagram pasted from it: the
// study's picture, its count and text, the snap marker, the diagram's
// records, its refusals and the return to measuring after the placement.
#include <gtest/gtest.h>
#include <cmath>
#include <QLabel>
#include <QLineEdit>
#include "calc/sky_projection.h"
#include "input/edit_drag_fixture.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "platform/beep.h"
#include "render/renderstate.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/skyfactor.h"
#include "state/tooltable.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"
#include "view3d/tenkudlg.h"
#include "window/mdichild.h"

namespace {

constexpr QRgb White = 0xFFFFFFFF, Aqua = 0xFF00FFFF, Grey = 0xFF808080;

class SkyFactor : public EditDragFixture {
protected:
    // The selection handed over to the point tool, as its right press leaves it.
    void study(const std::vector<Piece>& edges) {
        for (TDrawEntity* e : add(edges)) SelectEntity(*e);
        w->ImageDraw2();
        ToolMode = tmSkyFactorPoint;
        EditCommand = ecSkyFactor;
    }
    QRgb at(int x, int y) const { return SkyFactorPicture.pixel(x, y) | 0xFF000000; }
    int count(QRgb colour) const {
        int n = 0;
        for (int y = 0; y < SkyPictureSize; ++y)
            for (int x = 0; x < SkyPictureSize; ++x) n += at(x, y) == colour;
        return n;
    }
    std::vector<TFigureEntity> held() const {
        std::vector<TFigureEntity> out;
        for (const TFigureEntity& f : RecordsOf<TFigureEntity>(PlaceBuffer)) out.push_back(f);
        return out;
    }
};

TEST(SkyFactorText, TheCountIsATenthAtMostWithoutTrailingZero) {
    const struct {
        int count;
        const char* text;
    } cases[] = {{14326, "50%"}, {28652, "100%"}, {28642, "100%"}, {0, "0%"}, {24450, "85.3%"}};
    for (const auto& c : cases) EXPECT_EQ(SkyFactorPercent(c.count, 28652), c.text) << c.count;
}

TEST(SkyProjection, EdgesGiveTheirChordsOnTheHemisphere) {
    auto chords = [](const TDrawEntity& e, long double R, long double tolerance) {
        std::vector<std::pair<SkyPoint, SkyPoint>> out;
        ProjectSkyObstruction(e, 0, 0, R, tolerance, [&](const SkyPoint& p, const SkyPoint& q) { out.push_back({p, q}); });
        return out;
    };
    TDrawEntity upright;
    upright.Kind = ekLine;
    upright.X1 = upright.X2 = 10000;
    upright.Z1 = 0, upright.Z2 = -10000;   // 10 m high, 10 m away
    auto c = chords(upright, 2000, 0.1L);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_NEAR(double(c[0].first.x), 2000, 1e-9) << "the foot on the rim";
    EXPECT_NEAR(double(c[0].second.x), 2000 * std::sqrt(0.5), 1e-6) << "the top at R cos 45°";
    EXPECT_EQ(double(c[0].second.y), 0);

    TDrawEntity level;
    level.Kind = ekLine;
    level.X1 = -5000, level.X2 = 5000, level.Y1 = level.Y2 = 3000;
    level.Z1 = level.Z2 = -4000;
    c = chords(level, 100, -1);
    ASSERT_EQ(c.size(), 100u);
    for (const auto& [p, q] : c) EXPECT_LT(std::hypot(p.x, p.y), 100) << "inside the rim";
    // Every image lies R d' / sqrt(d'² + h²) from the centre.
    EXPECT_NEAR(double(std::hypot(c[50].first.x, c[50].first.y)), 100 * 3000 / 5000.0, 1e-6) << "the point above y = 3000";

    TDrawEntity ground = level;
    ground.Z1 = ground.Z2 = 0;
    EXPECT_TRUE(chords(ground, 100, -1).empty()) << "on the ground";
    ground.Z1 = ground.Z2 = -0.05f;
    EXPECT_TRUE(chords(ground, 100, 0.1L).empty()) << "within the diagram's tolerance";
    EXPECT_EQ(chords(ground, 100, -1).size(), 100u) << "the point tool draws it near the rim";

    TDrawEntity fromCentre;
    fromCentre.Kind = ekLine;
    fromCentre.X2 = 100, fromCentre.Z2 = -100;   // its first end is the measuring point
    // Its other points lie on one ray and share one image; the end without a direction gives none.
    const auto rays = chords(fromCentre, 100, -1);
    EXPECT_LT(rays.size(), 100u);
    for (const auto& [p, q] : rays) EXPECT_TRUE(std::isfinite(double(p.x + p.y + q.x + q.y)));
}

TEST_F(SkyFactor, AClickMeasuresTheSkyLeftByTheSelectedEdges) {
    // No selected edge: the full disc, rim included.
    ToolMode = tmSkyFactorPoint;
    EditCommand = ecSkyFactor;
    click(Qt::LeftButton, 300, 200);
    ASSERT_TRUE(TenkuDlg->isVisible());
    const int disc = count(Aqua);
    EXPECT_EQ(TenkuDlg->Label4->text().toStdString(), "100%") << "the open sky is all of it";
    EXPECT_NEAR(disc, 28652, 200);
    EXPECT_EQ(at(100, 100), Aqua);
    EXPECT_EQ(at(2, 2), White);
    EXPECT_FLOAT_EQ(PickedShape[0], 300);
    EXPECT_FLOAT_EQ(PickedShape[1], 200);
    EXPECT_EQ(ToolMode, tmSkyFactorPoint);
    EXPECT_EQ(ToolBusyFlag, 0);

    // An upright edge 100 high, 100 to the right: a grey radial chord from
    // the rim to 95.15 / sqrt 2 from the centre.
    study({{ekLine, 400, 200, 400, 200, 0, -100}});
    click(Qt::LeftButton, 300, 200);
    EXPECT_EQ(at(195, 100), Grey) << "the foot at the rim";
    const int top = 100 + int(std::nearbyint(95.15 / std::sqrt(2.0)));
    EXPECT_EQ(at(top, 100), Grey) << "the top";
    EXPECT_EQ(at(top - 1, 100), Aqua) << "sky inside the top";
    EXPECT_LT(count(Aqua), disc);
}

TEST_F(SkyFactor, AClosedWallKeepsItsRegionWhiteAndAnEdgeThroughTheCentreLeavesOnlyTheRim) {
    // The top edges of a wall 100 high round a square north of the point.
    study({{ekLine, 250, 100, 350, 100, -100, -100},
           {ekLine, 350, 100, 350, 150, -100, -100},
           {ekLine, 350, 150, 250, 150, -100, -100},
           {ekLine, 250, 150, 250, 100, -100, -100}});
    click(Qt::LeftButton, 300, 200);
    EXPECT_EQ(at(100, 45), White) << "inside the wall's image";
    EXPECT_EQ(at(100, 20), Aqua) << "sky beyond it";
    EXPECT_EQ(at(100, 150), Aqua) << "open sky to the south";

    // A sloping edge whose image passes through the centre pixel.
    study({{ekLine, 200, 200, 400, 200, -1, -1}});
    click(Qt::LeftButton, 300, 200);
    EXPECT_NE(at(100, 100), Aqua);
    EXPECT_EQ(at(100, 150), White) << "no fill";
    EXPECT_LT(count(Aqua), 700) << "the rim alone";
}

namespace {

// A wall standing on the ground along y = wy from x = xa to xb, h high.
struct Wall {
    double xa, xb, wy, h;
};

// The share of the orthographic sky disc over (cx, cy) whose ray meets no
// wall, on a grid of directions.
double rayCastSkyFactor(double cx, double cy, const std::vector<Wall>& walls) {
    constexpr int N = 1200;
    long free = 0, all = 0;
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            const double u = (i + 0.5) / N * 2 - 1, v = (j + 0.5) / N * 2 - 1, r2 = u * u + v * v;
            if (r2 >= 1) continue;
            ++all;
            const double w = std::sqrt(1 - r2);
            bool hit = false;
            for (const Wall& wall : walls) {
                const double t = (wall.wy - cy) / v;
                if (!(t > 0)) continue;
                const double x = cx + t * u;
                hit = hit || (x >= wall.xa && x <= wall.xb && t * w <= wall.h);
            }
            free += !hit;
        }
    return 100.0 * free / all;
}

double shownPercent() { return TenkuDlg->Label4->text().chopped(1).toDouble(); }

}  // namespace

// A wall drawn as its top edge and two posts reads the same whichever way
// each line was drawn, and agrees with a ray cast of the sky; a long wall
// too, drawn in pieces.
TEST_F(SkyFactor, AWallReadsAsARayCastWhicheverWayItsLinesRun) {
    const double reference = rayCastSkyFactor(300, 200, {{250, 350, 100, 100}});
    for (int way = 0; way < 8; ++way) {
        SCOPED_TRACE(way);
        FreeEntityList(DrawingEntities[d]);
        DrawingEntities[d] = TDList::Init();
        const float a = way & 1 ? 350 : 250, b = way & 1 ? 250 : 350;
        const float footW = way & 2 ? -100 : 0, footE = way & 4 ? -100 : 0;
        study({{ekLine, a, 100, b, 100, -100, -100},
               {ekLine, 250, 100, 250, 100, footW, -100 - footW},
               {ekLine, 350, 100, 350, 100, footE, -100 - footE}});
        click(Qt::LeftButton, 300, 200);
        EXPECT_NEAR(shownPercent(), reference, 0.2);
    }

    FreeEntityList(DrawingEntities[d]);
    DrawingEntities[d] = TDList::Init();
    std::vector<Piece> wall = {{ekLine, -2700, 100, -2700, 100, 0, -100}, {ekLine, 3300, 100, 3300, 100, 0, -100}};
    for (float x = -2700; x < 3300; x += 200) wall.push_back({ekLine, x, 100, x + 200, 100, -100, -100});
    study(wall);
    click(Qt::LeftButton, 300, 200);
    // A wall as high as it is far covers (1 - cos 45°) / 2 of the disc when endless.
    EXPECT_NEAR(rayCastSkyFactor(300, 200, {{-2700, 3300, 100, 100}}), 50 * (1 + std::sqrt(0.5)), 0.3);
    EXPECT_NEAR(shownPercent(), rayCastSkyFactor(300, 200, {{-2700, 3300, 100, 100}}), 0.2);
}

TEST_F(SkyFactor, ASnappedClickPlaysTheShrinkingCirclesOnTheShownImageOnly) {
    ToolMode = tmSkyFactorPoint;
    EditCommand = ecSkyFactor;
    Beep = 0;
    const int beeps = BeepsSounded;
    SnapHitFirst = 1;
    SnapFirstX = 320, SnapFirstY = 180;
    ToolRow(tmSkyFactorPoint).arm->release(*w, {Qt::LeftButton, {}, 100, 100});
    EXPECT_EQ(SnapHitFirst, 0);
    EXPECT_FLOAT_EQ(PickedShape[0], 320);
    EXPECT_EQ(BeepsSounded, beeps + 1);
    const QImage s = shown();
    int nearRed = 0, farRed = 0;
    for (int y = 60; y < 300; ++y)
        for (int x = 200; x < 440; ++x)
            if ((s.pixel(x, y) | 0xFF000000) == 0xFFFF0000) ++(std::abs(x - 320) <= 4 && std::abs(y - 180) <= 4 ? nearRed : farRed);
    EXPECT_GT(nearRed, 8) << "the circle of radius 3 stays, red";
    EXPECT_EQ(farRed, 0) << "the larger ones went";
    EXPECT_FALSE(paintBoxShowsTheBackImage()) << "the marker is on the shown image";
    const QImage back = w->BackImage->Image().copy();
    EXPECT_TRUE(freshRepaint() == back) << "the back image is still a repaint's";
}

TEST_F(SkyFactor, TheDiagramHoldsTheLabelTheCircleAndTheChords) {
    ScaleDenominator = 100;
    GroupScale.fill(1);
    study({{ekLine, 11000, 1000, 11000, 1000, 0, -10000}});   // 10 m high, 10 m east of (1000, 1000)
    ToolMode = tmSkyFactorPoint;
    PickedShape[0] = PickedShape[1] = 1000;
    SkyFactorMeasured = 1;
    TenkuDlg->Label4->setText("85.3%");
    TenkuDlg->Edit1->setText("20");
    PenColour = 0xFF;
    LineStyle = 2;
    TenkuDlg->OKBtnClick();
    const std::vector<TFigureEntity> f = held();
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].Kind, ekText);
    EXPECT_EQ(f[0].Text, "天空率=85.3%");
    EXPECT_EQ(f[0].Colour, 0x8000u);
    EXPECT_EQ(f[0].LineType, 2500) << "2.5 paper millimetres";
    EXPECT_FLOAT_EQ(f[0].X1, -750);
    EXPECT_FLOAT_EQ(f[0].Y1, 3000);
    EXPECT_EQ(f[1].Kind, ekCircle);
    EXPECT_FLOAT_EQ(f[1].X1, -2000);
    EXPECT_FLOAT_EQ(f[1].X2, 2000);
    EXPECT_EQ(f[1].Colour, 0xFFu);
    EXPECT_EQ(f[1].LineType, 3);
    EXPECT_EQ(f[2].Kind, ekLine);
    EXPECT_FLOAT_EQ(f[2].X1, 2000);
    EXPECT_NEAR(f[2].X2, 2000 * std::sqrt(0.5), 0.01);
    EXPECT_EQ(ToolMode, tmPlaceFigure);
    EXPECT_EQ(PrevToolMode, tmSkyFactorPoint);
    EXPECT_EQ(EditCommand2, ecSkyFactor);
    EXPECT_EQ(ToolBusyFlag + FirstPointTaken + PreviewOffScreen, 3);

    // Placed by a click: the circle's centre on the click, then measuring again.
    release(Qt::LeftButton, 50, 60);
    int circles = 0;
    for (TDrawEntity* e : live())
        if (e->Kind == ekCircle) {
            ++circles;
            EXPECT_FLOAT_EQ((e->X1 + e->X2) / 2, PixelToDrawingX(50, 1));
        }
    EXPECT_EQ(circles, 1);
    EXPECT_EQ(ToolMode, tmSkyFactorPoint);
    EXPECT_EQ(EditCommand, ecSkyFactor);
    EXPECT_EQ(EditCommand2, ecNone);
}

TEST_F(SkyFactor, AWrongRadiusOrNoMeasurementChangesNothing) {
    ToolMode = tmSkyFactorPoint;
    EditCommand = ecSkyFactor;
    TenkuDlg->show();   // shown afresh: no measurement yet
    TenkuDlg->OKBtnClick();
    EXPECT_EQ(statusText(), "測定点をクリックしてください。");
    EXPECT_EQ(ToolMode, tmSkyFactorPoint);

    click(Qt::LeftButton, 300, 200);
    TFigureEntity kept;
    kept.Kind = ekLine;
    EmptyBuffer(PlaceBuffer);
    PlaceBuffer->Add(TFigureEntity::Init(nullptr, kept));
    TenkuDlg->Edit1->setText("2 0 mm");
    TenkuDlg->OKBtnClick();
    EXPECT_EQ(statusText(), "数値入力エラー");
    EXPECT_EQ(StatusWarning, 1);
    EXPECT_EQ(held().size(), 1u) << "the held figure stays";
    EXPECT_EQ(ToolMode, tmSkyFactorPoint);
}

class SkyFactorPlay : public PlayFixture {};

TEST_F(SkyFactorPlay, ABoxMeasuredAndItsDiagramPlaced) {
    std::string boxes;
    const int px[4] = {8000, 14000, 14000, 8000}, py[4] = {4000, 4000, 9000, 9000};
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        boxes += "add Kind=1 X1=" + std::to_string(px[i]) + " Y1=" + std::to_string(py[i]) + " X2=" +
                 std::to_string(px[j]) + " Y2=" + std::to_string(py[j]) + " Z1=-6000 Z2=-6000 ShapeNo=1\n";
        boxes += "add Kind=1 X1=" + std::to_string(px[i]) + " Y1=" + std::to_string(py[i]) + " X2=" +
                 std::to_string(px[i]) + " Y2=" + std::to_string(py[i]) + " Z1=0 Z2=-6000 ShapeNo=1\n";
    }
    const std::string out = play("set DrawingScale[1] 100\nview 1 0 0\n" + boxes +
                                 "call TMDIChild.ImageDraw2\n"
                                 "set ToolMode 20\nset EditCommand 58\n"
                                 "drag L px 60 20 px 160 110\ncheck screen\n"
                                 "click R px 300 300\ncheck screen\n"
                                 "state ToolMode\n"
                                 "click L px 110 140\ncheck screen\n"
                                 "state TenkuDlg.Label4.Caption\n"
                                 "call TenkuDlg.OKBtnClick\n"
                                 "move px 300 250\n"
                                 "click L px 300 250\ncheck screen\n"
                                 "state ToolMode\n");
    EXPECT_NE(out.find("ToolMode=72"), std::string::npos) << out;
    EXPECT_EQ(out.find("\"100%\""), std::string::npos) << "the box hides some sky: " << out;
    int circles = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[w->Slot()]))
        circles += EntityLive(e.Step, w->Slot()) && e.Kind == ekCircle;
    EXPECT_EQ(circles, 1);
}

}  // namespace
