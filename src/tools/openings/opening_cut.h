// The cut of a plan or section opening out of the two wall lines the picks
// took, and the frame every drawing of an opening lays its lines out in.
#pragma once
#include <cstdint>
#include <span>
#include "tools/openings/wall_picks.h"

// The opening's frame in view pixels: along the wall from the origin towards
// the opening's other end, across from the outer wall line towards the inner
// one. The signs turn a fixed length towards the other end and towards the
// inner wall whatever the orientation; span and depth carry them already.
struct OpeningFrame {
    ScreenPoint origin;
    long double angle = 0, span = 0, depth = 0, spanSign = 1, depthSign = 1;
    // The stored point of (along, across) in pixels, with the turned offset.
    ScreenPoint Stored(long double along, long double across) const;
};
// Millimetres of the building in view pixels of the current group.
long double OpeningPixels(long double mm);

// The opening's corners as the picks left them: OpeningStart and OpeningEnd
// on the outer wall line, InnerStart and InnerEnd on the inner one.
struct OpeningCorners {
    ScreenPoint start, end, innerStart, innerEnd;
    bool vertical = false;
};
// The frame by the orientation of the corners: the plan turns it (the origin
// at one end or the other, both signs alike), the section mirrors it (the
// origin at the start, each sign on its own).
OpeningFrame MakeOpeningFrame(const OpeningCorners& c, bool section);

// A frame coordinate: a share of the span (or of the depth) and millimetres
// signed towards the opening's other end (or the inner wall).
struct FrameLength {
    long double share = 0, mm = 0;
};
struct FrameLine {
    FrameLength a1, c1, a2, c2;
};
// Lines of the template's look, edge number 0, in the frame.
void AddFrameLines(DrawingWindowBase& w, const OpeningFrame& f, std::span<const FrameLine> lines);

// The plan symbol of a kind without the detail: two sashes (0, 2, 5), the
// fixed glazing (1, 3) or three sashes (4, 6).
void DrawSimplePlanSymbol(DrawingWindowBase& w, const OpeningFrame& f, uint8_t kind);
// The section symbol of a kind without the detail: the sash line (0) or the
// louvre slats (1).
void DrawSimpleSectionSymbol(DrawingWindowBase& w, const OpeningFrame& f, uint8_t kind);

// The third pick's cut: one in-place edit that opens both wall lines, closes
// them with jambs (without the detail) and draws the kind's symbol.
void CutPlanOpening(DrawingWindowBase& w, const KnobPick& k, WallFaces& faces);
void CutSectionOpening(DrawingWindowBase& w, const KnobPick& k, WallFaces& faces);
