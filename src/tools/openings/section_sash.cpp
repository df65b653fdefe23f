// The detailed section's own part. The sash: top and bottom rails 40 high in
// the frame's inner half, 2 clear of its middle and inner face, the glass 6
// thick between them, a thick line across the frame at the top. The louvre:
// Z-shaped blades every 55 down the opening, a thick line across 15 below it.
#include "tools/openings/opening_cut.h"

namespace {

using enum LineColour;

constexpr FrameLength outerFace{0, 0, 1}, innerFace{0, 0, 1, 1};
constexpr FrameLength railOuter{0, 2, 1, 0.5L}, railInner{0, -2, 1, 1};
// The glass about A + W/2 + (W + 2)/4, half a millimetre inward of the rails' middle.
constexpr FrameLength glassOuter{0, -2.5L, 1, 0.75L}, glassInner{0, 3.5L, 1, 0.75L};
constexpr FrameLength top{0, 0}, topRailTop{0, 2}, topRailFoot{0, 42}, bottomRailTop{1, -25}, bottomRailFoot{1, 15};

constexpr auto topRail = ClosedRun(topRailTop, topRailFoot, railOuter, railInner, Medium);
constexpr auto bottomRail = ClosedRun(bottomRailTop, bottomRailFoot, railOuter, railInner, Medium);
constexpr FrameLine sashRest[] = {
    {topRailFoot, glassOuter, bottomRailTop, glassOuter, Medium},
    {topRailFoot, glassInner, bottomRailTop, glassInner, Medium},
    {top, outerFace, top, innerFace, Thick},
};

// One blade within its pitch: the inner leg with its hook, the slope, the
// outer leg with its hook.
constexpr FrameLength innerLeg{0, -15, 1, 1}, innerHook{0, -20, 1, 1}, outerLeg{0, 10, 1}, outerHook{0, 15, 1};
constexpr FrameLine blade[] = {
    {{0, 15}, innerLeg, {0, 30}, innerLeg, Thick},
    {{0, 15}, innerLeg, {0, 15}, innerHook, Thick},
    {{0, 30}, innerLeg, {0, 70}, outerLeg, Thick},
    {{0, 70}, outerLeg, {0, 85}, outerLeg, Thick},
    {{0, 85}, outerLeg, {0, 85}, outerHook, Thick},
};
constexpr FrameLine louvreCross[] = {{{0, 15}, outerFace, {0, 15}, innerFace, Thick}};

}  // namespace

void DrawDetailedSectionSash(DrawingWindowBase& w, const OpeningFrame& f, uint8_t kind) {
    if (kind == 0) {
        AddFrameLines(w, f, topRail);
        AddFrameLines(w, f, bottomRail);
        AddFrameLines(w, f, sashRest);
        return;
    }
    if (kind != 1) return;
    const long double blades = PitchesOver(f, 55);
    for (long double i = 0; i < blades; ++i) AddFrameLines(w, f, blade, {0, 55 * i});
    AddFrameLines(w, f, louvreCross);
}
