// Detailed fusuma in plan: panels 35 thick on tracks about the wall's centre
// line, each lapping 20 past its share of the span, then a jamb closing each
// cut end of the wall in the outer wall line's colour.
#include "tools/openings/opening_cut.h"

namespace {

struct Panel {
    FrameLength nearEnd, farEnd, outer, inner;
};
constexpr long double third = 1.0L / 3, twoThirds = 2.0L / 3;
constexpr Panel twoPanels[] = {
    {{0, 0}, {0.5L, 20}, {0.5L, -35}, {0.5L, 0}},
    {{0.5L, -20}, {1, 0}, {0.5L, 0}, {0.5L, 35}},
};
constexpr Panel threePanels[] = {
    {{0, 0}, {third, 20}, {0.5L, -52.5L}, {0.5L, -17.5L}},
    {{third, -20}, {twoThirds, 20}, {0.5L, -17.5L}, {0.5L, 17.5L}},
    {{twoThirds, -20}, {1, 0}, {0.5L, 17.5L}, {0.5L, 52.5L}},
};
constexpr FrameLine jambs[] = {
    {{0, 0}, {0, 0}, {0, 0}, {1, 0}, LineColour::OuterWall, LineShape::New},
    {{1, 0}, {0, 0}, {1, 0}, {1, 0}, LineColour::OuterWall, LineShape::New},
};

}  // namespace

void DrawDetailedFusuma(DrawingWindowBase& w, const OpeningFrame& f, uint8_t kind) {
    const std::span<const Panel> panels = kind == 6 ? std::span<const Panel>(threePanels) : twoPanels;
    for (const Panel& p : panels)
        AddFrameLines(w, f, ClosedRun(p.nearEnd, p.farEnd, p.outer, p.inner, LineColour::Medium));
    AddFrameLines(w, f, jambs);
}
