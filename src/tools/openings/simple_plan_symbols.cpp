// The plan symbols of the openings without the detail, each a table of
// lines in the opening's frame: sashes 25 either side of the wall's centre
// line lapping 40 past their share, dividing lines 50 beyond both wall lines.
#include "tools/openings/opening_cut.h"

namespace {

constexpr FrameLength atStart{0, 0}, atEnd{1, 0}, centre{0.5L, 0};
constexpr FrameLength outerSash{0.5L, -25}, innerSash{0.5L, 25}, beyondOuter{0, -50}, beyondInner{1, 50};

constexpr FrameLine twoSashes[] = {
    {atStart, outerSash, {0.5L, 40}, outerSash},
    {atEnd, innerSash, {0.5L, -40}, innerSash},
    {centre, beyondOuter, centre, beyondInner},
};
constexpr FrameLine fixedGlazing[] = {{atStart, centre, atEnd, centre}};
constexpr FrameLength third{1.0L / 3, 0}, twoThirds{2.0L / 3, 0};
constexpr FrameLine threeSashes[] = {
    {atStart, outerSash, {1.0L / 3, 40}, outerSash},
    {atEnd, innerSash, {2.0L / 3, -40}, innerSash},
    {{1.0L / 3, -40}, centre, {2.0L / 3, 40}, centre},
    {third, beyondOuter, third, beyondInner},
    {twoThirds, beyondOuter, twoThirds, beyondInner},
};

}  // namespace

void DrawSimplePlanSymbol(DrawingWindowBase& w, const OpeningFrame& f, uint8_t kind) {
    switch (kind) {
    case 0: case 2: case 5: return AddFrameLines(w, f, twoSashes);
    case 1: case 3: return AddFrameLines(w, f, fixedGlazing);
    case 4: case 6: return AddFrameLines(w, f, threeSashes);
    default: return;
    }
}
