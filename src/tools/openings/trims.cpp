// The outer side of a detailed aluminium opening in plan. The exterior kinds
// return the outer wall to 15 short of the sash face and stand a thin outline
// 15 in front of the wall; the interior kinds get the inner face's trim on
// the outer face, 10 proud and 25 wide.
#include "tools/openings/opening_cut.h"

namespace {

using enum LineColour;
constexpr LineShape New = LineShape::New;

constexpr FrameLength jamb{0, 0}, far{1, 0}, wallFace{0, 0}, sash{0, 0, 1}, returned{0, -15, 1};
constexpr FrameLength beyondJamb{0, -15}, beyondFar{1, 15}, outline{0, -15};
constexpr FrameLine exterior[] = {
    {jamb, wallFace, jamb, returned, OuterWall, New},
    {jamb, returned, beyondJamb, returned, OuterWall, New},
    {far, wallFace, far, returned, OuterWall, New},
    {far, returned, beyondFar, returned, OuterWall, New},
    {beyondJamb, outline, beyondFar, outline, Thin, New},
    {beyondJamb, outline, beyondJamb, wallFace, Thin, New},
    {beyondFar, outline, beyondFar, wallFace, Thin, New},
};

constexpr FrameLength trimEnd{0, -25}, farTrimEnd{1, 25}, trimFront{0, -10};
constexpr FrameLine interior[] = {
    {jamb, trimFront, jamb, sash, OuterWall, New},
    {jamb, trimFront, trimEnd, trimFront, OuterWall, New},
    {trimEnd, trimFront, trimEnd, wallFace, OuterWall, New},
    {far, trimFront, far, sash, OuterWall, New},
    {far, trimFront, farTrimEnd, trimFront, OuterWall, New},
    {farTrimEnd, trimFront, farTrimEnd, wallFace, OuterWall, New},
    {jamb, trimFront, far, trimFront, Thin, New},
};

}  // namespace

void DrawDetailedTrims(DrawingWindowBase& w, const OpeningFrame& f, uint8_t kind) {
    if (kind == 0 || kind == 1 || kind == 4) AddFrameLines(w, f, exterior);
    else if (kind == 2 || kind == 3) AddFrameLines(w, f, interior);
}
