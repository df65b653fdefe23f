// The aluminium frame of a detailed plan opening: its profile at both jambs
// 10 into the wall and 15 into the opening, with 5 lips, the two thin faces
// between, and the trim on the inner wall face, 10 proud and 25 wide.
#include "tools/openings/opening_cut.h"

namespace {

using enum LineColour;
constexpr LineShape New = LineShape::New;

constexpr FrameLength jamb{0, 0}, inWall{0, -10}, inOpening{0, 15}, trimEnd{0, -25};
constexpr FrameLength far{1, 0}, farInWall{1, 10}, farInOpening{1, -15}, farTrimEnd{1, 25};
constexpr FrameLength sash{0, 0, 1}, sashLip{0, 5, 1}, back{0, 0, 1, 1}, backLip{0, -5, 1, 1};
constexpr FrameLength innerFace{1, 0}, trimFront{1, 10};

constexpr FrameLine frame[] = {
    {jamb, sash, jamb, back, Thick},
    {inWall, sash, inOpening, sash, Thick},
    {inWall, back, inOpening, back, Thick},
    {inWall, sash, inWall, sashLip, Thick},
    {inWall, back, inWall, backLip, Thick},
    {far, sash, far, back, Thick},
    {farInOpening, sash, farInWall, sash, Thick},
    {farInOpening, back, farInWall, back, Thick},
    {farInWall, sash, farInWall, sashLip, Thick},
    {farInWall, back, farInWall, backLip, Thick},
    {inOpening, sash, farInOpening, sash, Thin},
    {inOpening, back, farInOpening, back, Thin},
    {jamb, back, jamb, trimFront, InnerWall, New},
    {jamb, trimFront, trimEnd, trimFront, InnerWall, New},
    {trimEnd, trimFront, trimEnd, innerFace, InnerWall, New},
    {far, back, far, trimFront, InnerWall, New},
    {far, trimFront, farTrimEnd, trimFront, InnerWall, New},
    {farTrimEnd, trimFront, farTrimEnd, innerFace, InnerWall, New},
    {jamb, trimFront, far, trimFront, Thin, New},
};

}  // namespace

void DrawDetailedAluminiumFrame(DrawingWindowBase& w, const OpeningFrame& f, uint8_t kind) {
    auto lines = std::to_array(frame);
    // The fixed kinds close the profiles at their opening ends, where the glazing stops.
    if (kind == 1 || kind == 3) {
        lines[0].a1 = lines[0].a2 = inOpening;
        lines[5].a1 = lines[5].a2 = farInOpening;
    }
    AddFrameLines(w, f, lines);
}
