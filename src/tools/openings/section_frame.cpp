// The frame of a detailed section opening: the head member from 10 above to
// 15 below the top with 5 lips, the kind's sill member, the thin faces
// between, the trims 10 proud of the inner wall and 25 beyond the opening,
// the outer head line, the flashing over the outer wall and the faces over
// the opening's height.
#include "tools/openings/opening_cut.h"
#include <array>
#include "state/opening_settings.h"

namespace {

using enum LineColour;
constexpr LineShape New = LineShape::New;

constexpr FrameLength A{0, 0, 1}, AW{0, 0, 1, 1}, bottom{1, 0}, top{0, 0};
constexpr FrameLength below(long double mm) { return {1, mm}; }
constexpr FrameLine head[] = {
    {{0, -10}, A, {0, 15}, A, Thick},
    {{0, -10}, A, {0, -10}, {0, 5, 1}, Thick},
    {{0, -10}, AW, {0, 15}, AW, Thick},
    {{0, -10}, AW, {0, -10}, {0, -5, 1, 1}, Thick},
};
constexpr FrameLine sashSill[] = {
    {bottom, AW, below(50), AW, Thick},
    {below(50), AW, below(50), {0, -5, 1, 1}, Thick},
    {below(15), AW, below(30), A, Thick},
    {below(30), A, below(50), A, Thick},
    {below(50), A, below(50), {0, 10, 1}, Thick},
};
constexpr FrameLine louvreSill[] = {
    {bottom, AW, below(50), AW, Thick},
    {below(50), AW, below(60), A, Thick},
    {below(60), A, below(75), A, Thick},
    {below(75), A, below(75), {0, 10, 1}, Thick},
};

// The lines both kinds share, with the kind's lengths below the bottom: P
// where the sill's slope meets the outer face, E where the flashing begins.
constexpr std::array<FrameLine, 14> sharedLines(long double P, long double E) {
    constexpr FrameLength trimFront{1, 10}, innerWall{1, 0}, wallFace{0, 0}, headLine{0, -15, 1}, flashing{0, 10, 1},
        drip{0, -15};
    return {{
        {{0, 15}, A, below(P), A, Thin},
        {{0, 15}, AW, bottom, AW, Thin},
        {top, AW, top, trimFront, InnerWall, New},
        {top, trimFront, {0, -25}, trimFront, InnerWall, New},
        {{0, -25}, trimFront, {0, -25}, innerWall, InnerWall, New},
        {bottom, AW, bottom, trimFront, InnerWall, New},
        {bottom, trimFront, below(25), trimFront, InnerWall, New},
        {below(25), trimFront, below(25), innerWall, InnerWall, New},
        {top, wallFace, top, headLine, OuterWall, New},
        {top, headLine, {0, -15}, headLine, OuterWall, New},
        {below(E), flashing, below(E + 15), flashing, Thick, New},
        {below(E + 15), flashing, below(E + 50), drip, Thick, New},
        {below(E + 50), drip, below(E + 70), drip, Thick, New},
        {top, trimFront, bottom, trimFront, Thin, New},
    }};
}

struct Kind {
    std::span<const FrameLine> sill;
    std::array<FrameLine, 14> shared;
    long double flashingStart;
};
constexpr Kind kinds[] = {{sashSill, sharedLines(30, 50), 50}, {louvreSill, sharedLines(60, 75), 75}};

}  // namespace

void DrawDetailedSectionFrame(DrawingWindowBase& w, const OpeningFrame& f, uint8_t kind) {
    if (kind > 1) return;
    const Kind& k = kinds[kind];
    AddFrameLines(w, f, head);
    AddFrameLines(w, f, k.sill);
    AddFrameLines(w, f, k.shared);
    // The outer wall line ends on the flashing's slope, which crosses it F
    // below the slope's top. A frame 25 in front of the wall face gives the
    // slope no crossing: that line is left out and the frame stands.
    const long double a = OpeningWork[0], sign = f.depthSign;
    const long double divisor = 25 * sign + a;
    if (divisor == 0) return;
    const long double F = 35 * (10 * sign + a) / divisor;
    const FrameLine wallLine[] = {{top, {0, 0}, below(k.flashingStart + 15 + F), {0, 0}, Thin, New}};
    AddFrameLines(w, f, wallLine);
}
