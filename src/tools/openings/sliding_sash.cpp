// The two sashes of a detailed aluminium sliding opening in plan: each two
// stiles 40 wide and its glass 6 thick, in the band of depth W at A from the
// outer wall face, 2 clear of the frame and of each other.
#include "tools/openings/opening_cut.h"

namespace {

// Along: the stiles' edges; across: the sashes' faces and their glass lines.
constexpr FrameLength P0{0, 2}, P1{0, 42}, P2{0.5L, -20}, P3{0.5L, 20}, P4{1, -42}, P5{1, -2};
constexpr FrameLength Q0{0, 2, 1}, Q1{0, -1, 1, 0.5L}, Q2{0, 1, 1, 0.5L}, Q3{0, -2, 1, 1};
constexpr FrameLength Q4{0, -2.5L, 1, 0.25L}, Q5{0, 3.5L, 1, 0.25L}, Q6{0, -3.5L, 1, 0.75L}, Q7{0, 2.5L, 1, 0.75L};

struct Stile {
    FrameLength nearEnd, farEnd, outer, inner;
};
constexpr Stile stiles[] = {{P0, P1, Q0, Q1}, {P2, P3, Q0, Q1}, {P2, P3, Q2, Q3}, {P4, P5, Q2, Q3}};

constexpr LineColour M = LineColour::Medium;
constexpr FrameLine glass[] = {{P1, Q4, P2, Q4, M}, {P1, Q5, P2, Q5, M}, {P3, Q6, P4, Q6, M}, {P3, Q7, P4, Q7, M}};

}  // namespace

void DrawDetailedSlidingSash(DrawingWindowBase& w, const OpeningFrame& f) {
    for (const Stile& s : stiles) AddFrameLines(w, f, ClosedRun(s.nearEnd, s.farEnd, s.outer, s.inner, M));
    AddFrameLines(w, f, glass);
}
