// The fixed sash of a detailed aluminium opening in plan: glazing 6 thick
// about the band's middle from 15 inside each jamb, divided into equal panes
// by mullions 40 wide standing 2 inside the band's faces.
#include "tools/openings/opening_cut.h"

namespace {

constexpr LineColour M = LineColour::Medium;
constexpr FrameLength y1{0, 2, 1}, y2{0, -2, 1, 1}, g1{0, -3, 1, 0.5L}, g2{0, 3, 1, 0.5L};
constexpr FrameLength glazingStart{0, 15}, glazingEnd{1, -15};
// A mullion about its division point.
constexpr FrameLength before{0, -20}, after{0, 20};
constexpr auto mullion = ClosedRun(before, after, y1, y2, M);

}  // namespace

void DrawDetailedFixedSash(DrawingWindowBase& w, const OpeningFrame& f, uint8_t panes) {
    if (panes == 0) return;
    if (panes == 1) {
        const FrameLine glass[] = {{glazingStart, g1, glazingEnd, g1, M}, {glazingStart, g2, glazingEnd, g2, M}};
        return AddFrameLines(w, f, glass);
    }
    const long double n = panes;
    FrameLength paneStart = glazingStart;
    for (int i = 1; i < panes; ++i) {
        // The span less 15 at each end in n equal panes.
        const FrameLength at{i / n, 15 - 30 * i / n};
        const FrameLength near{at.share, at.mm - 20}, far{at.share, at.mm + 20};
        AddFrameLines(w, f, mullion, at);
        const FrameLine outerGlass[] = {{paneStart, g1, near, g1, M}, {far, g1, glazingEnd, g1, M}};
        const FrameLine innerGlass[] = {{paneStart, g2, near, g2, M}, {far, g2, glazingEnd, g2, M}};
        const size_t count = i == panes - 1 ? 2 : 1;   // the last pane's glazing with the last mullion
        AddFrameLines(w, f, {outerGlass, count});
        AddFrameLines(w, f, {innerGlass, count});
        paneStart = far;
    }
}
