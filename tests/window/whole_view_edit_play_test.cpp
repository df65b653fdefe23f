// An edit of most of the view leaves its records to the one repair that
// follows instead of drawing each first; what drawing one writes into it
// (an arc's angles as drawn) must still be written, as for an edit of a few
// records drawn one by one. Twins of some of the many arcs, edited apart
// with the same gesture, are drawn one by one: each pair must end alike.
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"

namespace {

constexpr int Many = 1200, Twins = 40;
constexpr double Unit = 100 / 2.6;   // drawing units a pixel at the view's zoom

struct Row {
    const char* title;
    const char* command;
    bool copies;
    // After a window selection: the gesture that carries the edit out.
    const char* gesture;
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.title; }

class WholeViewEditPlay : public PlayFixture, public testing::WithParamInterface<Row> {};

std::string arc(int shape, double px, double py, int radius, int z1, int sweep) {
    return "add Kind=5 X1=" + std::to_string(px * Unit) + " Y1=" + std::to_string(py * Unit) +
           " X2=" + std::to_string(radius * Unit) + " Y2=1 Z1=" + std::to_string(z1) + " Z2=" + std::to_string(z1 + sweep) +
           " Colour=0 LineType=1 Width=1 BrushStyle=1 ShapeNo=" + std::to_string(shape) + "\n";
}

// The angles of the records the edit left: the edited ones by shape number,
// or the copies it added after `before` records, in their sources' order.
std::vector<std::pair<float, float>> results(uint8_t d, bool copies, size_t before, int firstShape) {
    std::vector<std::pair<float, float>> out;
    size_t at = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        const bool take = copies ? at++ >= before : e.ShapeNo >= firstShape && e.ShapeNo < firstShape + Twins;
        if (take && e.Kind == ekArc && EntityLive(e.Step, d) && out.size() < Twins) out.emplace_back(e.Z1, e.Z2);
    }
    return out;
}

TEST_P(WholeViewEditPlay, ManyArcsEndAsTheirTwinsDrawnOneByOne) {
    const Row& r = GetParam();
    // Many arcs over the left of the view, their twins at its right, and a
    // line across its middle to mirror at: every arc stays in the view,
    // where each drawn alone is drawn.
    std::string script = "set DrawingScale[1] 100\nview 2.6 0 0\ngen\n";
    script += "add Kind=1 X1=" + std::to_string(2 * Unit) + " Y1=" + std::to_string(400 * Unit) + " X2=" +
              std::to_string(1198 * Unit) + " Y2=" + std::to_string(404 * Unit) + " ShapeNo=9999\n";
    uint32_t s = 4242;
    const auto next = [&s](int range) { return int((s = s * 1103515245u + 12345u) >> 8) % range; };
    std::string twins;
    for (int i = 0; i < Many; ++i) {
        const int radius = 3 + next(17), z1 = next(360), sweep = 1 + next(359);
        script += arc(i + 1, radius + 22 + next(850 - 2 * radius), radius + 22 + next(756 - 2 * radius), radius, z1, sweep);
        if (i < Twins) twins += arc(5001 + i, 1000 + (i % 4) * 45, 40 + (i / 4) * 70, radius, z1, sweep);
    }
    play(script + twins + "repaint\ncall TMDIChild." + r.command + "\n");
    const size_t drawn = DrawingEntities[d]->Count();
    play(std::string("drag L px 5 12 px 905 790\n") + r.gesture + "check screen\n");
    const std::vector<std::pair<float, float>> many = results(d, r.copies, drawn, 1);
    const size_t edited = DrawingEntities[d]->Count();
    play(std::string("drag L px 950 12 px 1195 790\n") + r.gesture + "check screen\n");
    const std::vector<std::pair<float, float>> alone = results(d, r.copies, edited, 5001);
    ASSERT_EQ(many.size(), size_t(Twins));
    EXPECT_EQ(many, alone);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, WholeViewEditPlay,
    testing::Values(Row{"rotate", "K70Click", false, "click R px 450 400\nmove px 470 398\nclick L px 470 398\n"},
                    Row{"rotate copy", "K73Click", true, "click R px 450 400\nmove px 470 398\nclick L px 470 398\n"},
                    Row{"mirror", "K71Click", false, "click R px 925 403\n"},
                    Row{"mirror copy", "K74Click", true, "click R px 925 403\n"}),
    [](const testing::TestParamInfo<Row>& i) { return "Row" + std::to_string(i.index); });

}  // namespace
