// The three sashes of a detailed aluminium three-track opening in plan: each
// two stiles 40 wide meeting at the thirds, and its glass 6 thick; across,
// the band of depth W shared by three sashes (W - 8)/3 thick, 2 apart.
#include "tools/openings/opening_cut.h"

namespace {

constexpr long double third = 1.0L / 3, twoThirds = 2.0L / 3;
constexpr FrameLength P0{0, 2}, P1{0, 42}, P2{third, -20}, P3{third, 20}, P4{twoThirds, -20}, P5{twoThirds, 20},
    P6{1, -42}, P7{1, -2};
// A + 2 + k(W - 2)/3 + j(W - 8)/3 for the k-th track's faces (j 0 or 1), the
// glass 3 either side of each sash's middle.
constexpr FrameLength Q0{0, 2, 1}, Q1{0, -2 * third, 1, third}, Q2{0, 4 * third, 1, third},
    Q3{0, -4 * third, 1, twoThirds}, Q4{0, 2 * third, 1, twoThirds}, Q5{0, -2, 1, 1};
constexpr FrameLength Q6{0, -7 * third, 1, third / 2}, Q7{0, 11 * third, 1, third / 2}, Q8{0, -3, 1, 0.5L},
    Q9{0, 3, 1, 0.5L}, Q10{0, -11 * third, 1, 5 * third / 2}, Q11{0, 7 * third, 1, 5 * third / 2};

struct Stile {
    FrameLength nearEnd, farEnd, outer, inner;
};
constexpr Stile stiles[] = {{P0, P1, Q0, Q1}, {P2, P3, Q0, Q1}, {P2, P3, Q2, Q3},
                            {P4, P5, Q2, Q3}, {P4, P5, Q4, Q5}, {P6, P7, Q4, Q5}};

constexpr LineColour M = LineColour::Medium;
constexpr FrameLine glass[] = {{P1, Q6, P2, Q6, M},   {P1, Q7, P2, Q7, M},   {P3, Q8, P4, Q8, M},
                               {P3, Q9, P4, Q9, M},   {P5, Q10, P6, Q10, M}, {P5, Q11, P6, Q11, M}};

}  // namespace

void DrawDetailedThreeTrackSash(DrawingWindowBase& w, const OpeningFrame& f) {
    for (const Stile& s : stiles) AddFrameLines(w, f, ClosedRun(s.nearEnd, s.farEnd, s.outer, s.inner, M));
    AddFrameLines(w, f, glass);
}
