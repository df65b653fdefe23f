// The cut of a plan or section opening out of the two wall lines the picks
// took, and the frame every drawing of an opening lays its lines out in.
#pragma once
#include <array>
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

// A frame coordinate: a share of the span (or of the depth), millimetres
// signed towards the opening's other end (or the inner wall), and shares of
// the detailed drawings' A and W (OpeningWork [0] and [1], signed already).
// The millimetres and the shares of A and W become pixels as one length.
struct FrameLength {
    long double share = 0, mm = 0, a = 0, w = 0;
};
// The colour a line takes: the template's, the dialogs' three line colours,
// or the colour of the outer or inner wall line the picks took.
enum class LineColour : uint8_t { Template, Thick, Medium, Thin, OuterWall, InnerWall };
// A line of the opening's shape, or a shape of its own.
enum class LineShape : uint8_t { Kept, New };
struct FrameLine {
    FrameLength a1, c1, a2, c2;
    LineColour colour = LineColour::Template;
    LineShape shape = LineShape::Kept;
};
// A closed run of four lines round a member of the frame: the outer face
// from the near end to the far end, the far end, the inner face back and
// the near end, each line starting where the one before it ends.
constexpr std::array<FrameLine, 4> ClosedRun(FrameLength nearEnd, FrameLength farEnd, FrameLength outer,
                                             FrameLength inner, LineColour c) {
    return {{{nearEnd, outer, farEnd, outer, c},
             {farEnd, outer, farEnd, inner, c},
             {farEnd, inner, nearEnd, inner, c},
             {nearEnd, inner, nearEnd, outer, c}}};
}
// Lines in the frame, each with its colour and shape, edge number 0, every
// other field the template's. `shift` moves every line along the wall, for
// members repeated at a pitch.
void AddFrameLines(DrawingWindowBase& w, const OpeningFrame& f, std::span<const FrameLine> lines,
                   FrameLength shift = {});

// The plan symbol of a kind without the detail: two sashes (0, 2, 5), the
// fixed glazing (1, 3) or three sashes (4, 6).
void DrawSimplePlanSymbol(DrawingWindowBase& w, const OpeningFrame& f, uint8_t kind);
// The section symbol of a kind without the detail: the sash line (0) or the
// louvre slats (1).
void DrawSimpleSectionSymbol(DrawingWindowBase& w, const OpeningFrame& f, uint8_t kind);

// The detailed plan of the aluminium kinds (0 .. 4): the kind's sash, then
// the frame with the inner trim, then the outer trims or returns.
void DrawDetailedSlidingSash(DrawingWindowBase& w, const OpeningFrame& f);
void DrawDetailedThreeTrackSash(DrawingWindowBase& w, const OpeningFrame& f);
void DrawDetailedFixedSash(DrawingWindowBase& w, const OpeningFrame& f, uint8_t panes);
void DrawDetailedAluminiumFrame(DrawingWindowBase& w, const OpeningFrame& f, uint8_t kind);
void DrawDetailedTrims(DrawingWindowBase& w, const OpeningFrame& f, uint8_t kind);
// The detailed fusuma (5, 6): panels on their tracks and the two jambs.
void DrawDetailedFusuma(DrawingWindowBase& w, const OpeningFrame& f, uint8_t kind);
// The detailed section (0 sash, 1 louvre): the sash rails and glass or the
// blades, then the head and sill members, faces, trims and flashing.
void DrawDetailedSectionSash(DrawingWindowBase& w, const OpeningFrame& f, uint8_t kind);
void DrawDetailedSectionFrame(DrawingWindowBase& w, const OpeningFrame& f, uint8_t kind);
// The drawing of a detailed opening by its kind, as the cut dispatches it.
void DrawDetailedPlanOpening(DrawingWindowBase& w, const OpeningFrame& f, uint8_t kind);
void DrawDetailedSectionOpening(DrawingWindowBase& w, const OpeningFrame& f, uint8_t kind);
// Louvre slats or blades at a pitch over the opening's height plus 35: the
// whole pitches, truncated; none for more than a typed height could mean.
long double PitchesOver(const OpeningFrame& f, long double pitch);

// The third pick's cut: one in-place edit that opens both wall lines, closes
// them with jambs (without the detail) and draws the kind's symbol.
void CutPlanOpening(DrawingWindowBase& w, const KnobPick& k, WallFaces& faces);
void CutSectionOpening(DrawingWindowBase& w, const KnobPick& k, WallFaces& faces);
