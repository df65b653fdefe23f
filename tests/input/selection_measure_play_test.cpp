// The box a move's base point takes of its selection: the right release
// measures every picked curve at points around it, and a curve that lies
// well inside the box so far is passed over. The box must be the one every
// point of every picked curve gives, at any zoom, origin and group scale.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include "render/circles.h"
#include "render/renderstate.h"
#include "render/selected.h"
#include "state/dragstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"

namespace {

constexpr int Samples = 36;

// Every measuring point of e, in its group's pixels, into box.
void widenByAllPoints(const TDrawEntity& e, std::array<float, 4>& box) {
    const ScreenTransform t(GroupScale[e.Group & 15]);
    const auto widen = [&](long double x, long double y) {
        const float px = t.X(x), py = t.Y(y);
        box = {std::min(box[0], px), std::min(box[1], py), std::max(box[2], px), std::max(box[3], py)};
    };
    const bool elliptical = e.Kind == ekEllipticalArc || e.Kind == ekFilledEllipticalArc;
    const bool ellipse = elliptical || e.Kind == ekEllipse || e.Kind == ekFilledEllipse;
    if (!ellipse && e.Kind != ekArc && e.Kind != ekFilledArc) {
        widen(e.X1, e.Y1), widen(e.X2, e.Y2);
        return;
    }
    const CosSin turn = DegreeCosSin(elliptical ? e.Pattern / 1000.0L : ellipse ? (long double)e.Z1 : 0.0L);
    for (int i = 0; i < Samples; ++i) {
        const long double along = e.Z1 + ((long double)e.Z2 - e.Z1) * i / Samples;
        const CosSin a = DegreeCosSin(ellipse && !elliptical ? 10.0L * i : along);
        if (!ellipse) {
            widen(e.X1 + e.X2 * a.cos, e.Y1 - e.X2 * a.sin);
            continue;
        }
        const long double x = e.X2 * a.cos, y = (long double)e.X2 * e.Y2 * a.sin;
        widen(e.X1 + x * turn.cos - y * turn.sin, e.Y1 - (x * turn.sin + y * turn.cos));
    }
}

std::string number(double v) { return std::to_string(v); }

struct Row {
    const char* title;
    double zoom, originX, originY;
    int radius;      // the largest, in pixels
    int kindsFrom;   // into the kinds below: 0 mixes lines in
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.title; }

class SelectionMeasurePlay : public PlayFixture, public testing::WithParamInterface<Row> {};

TEST_P(SelectionMeasurePlay, TheBaseClickBoxesEveryPointOfEveryPickedCurve) {
    const Row& r = GetParam();
    const int kinds[] = {ekLine, ekArc, ekFilledArc, ekEllipticalArc, ekEllipse, ekFilledEllipse, ekFilledEllipticalArc};
    // At 1/100 a pixel is 100 / zoom drawing units; a group of scale 2 draws
    // its records twice as far out.
    const double unit = 100 / r.zoom;
    std::string script = "set DrawingScale[1] 100\nview " + number(r.zoom) + " " + number(r.originX) + " " +
                         number(r.originY) + "\nset DrawingGroupScales[1][3] 2\nset GroupScale[3] 2\ngen\n";
    uint32_t s = 777;
    const auto next = [&s](int range) { return int((s = s * 1103515245u + 12345u) >> 8) % range; };
    for (int i = 0; i < 400; ++i) {
        const int kind = kinds[r.kindsFrom + next(int(std::size(kinds)) - r.kindsFrom)];
        const int group = i % 4 == 0 ? 3 : 0, per = group == 3 ? 2 : 1;
        // Pixels inside the view's 1200 x 800, the curve's reach and a margin included.
        const int rad = 1 + next(r.radius), px = rad + 4 + next(1192 - 2 * rad), py = rad + 4 + next(792 - 2 * rad);
        const double x = (px * unit + r.originX) / per, y = (py * unit + r.originY) / per, radius = rad * unit / per;
        script += "add Kind=" + std::to_string(kind) + " Group=" + std::to_string(group) + " X1=" + number(x) +
                  " Y1=" + number(y);
        if (kind == ekLine) {
            script += " X2=" + number(x + radius) + " Y2=" + number(y - radius);
        } else {
            const bool circular = kind == ekArc || kind == ekFilledArc;
            script += " X2=" + number(radius) + " Y2=" + number(circular ? 1 : 0.2 + next(80) / 100.0) +
                      " Z1=" + std::to_string(next(360)) + " Z2=" + std::to_string(next(720) - 200);
            if (kind == ekEllipticalArc || kind == ekFilledEllipticalArc) script += " Pattern=" + std::to_string(next(360000));
        }
        script += " Colour=0 LineType=1 Width=1 BrushStyle=1 ShapeNo=" + std::to_string(i + 1) + "\n";
    }
    play(script + "repaint\ncall TMDIChild.K69Click\ndrag L px 2 2 px 1198 798\nclick R px 600 400\n");
    std::array<float, 4> box{1200, 800, 0, 0};
    int picked = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
        if (IsSelected(e) && EntityLive(e.Step, 1)) ++picked, widenByAllPoints(e, box);
    EXPECT_GT(picked, 300);
    EXPECT_EQ((std::array<float, 4>{SelBoxScreen[0], SelBoxScreen[1], SelBoxScreen[2], SelBoxScreen[3]}),
              (std::array<float, 4>{box[0] - 600, box[1] - 400, box[2] - 600, box[3] - 400}));
}

INSTANTIATE_TEST_SUITE_P(Views, SelectionMeasurePlay,
                         testing::Values(Row{"small curves at the plan's zoom", 2.6, 0, 0, 12, 1},
                                         Row{"wide ones, lines among them", 2.6, 0, 0, 140, 0},
                                         Row{"zoomed in on negative coordinates", 9.5, -3000, -2000, 40, 1},
                                         Row{"far out", 0.37, 0, 0, 300, 0}),
                         [](const testing::TestParamInfo<Row>& i) { return "Row" + std::to_string(i.index); });

}  // namespace
