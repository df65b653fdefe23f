// What the regular figures drawn from a centre and a vertex share (the
// equilateral triangle, the pentagon, the hexagon, the five-pointed star):
// the rubber band, the click that takes the centre and the click that makes
// the figure, single and doubled. Each tool gives its corner construction,
// which the band, its erase and the figure all use, so the figure lies where
// the band showed it.
#pragma once
#include <array>
#include <cstddef>
#include "state/tooltable.h"
#include "tools/lines/closed_figure.h"
#include "tools/lines/tangents.h"

class DrawingWindowBase;

struct RegularCorners {
    std::array<ScreenPoint, 36> p{};
    size_t n = 0;
};

// Corners about centre c with v among them: v turned by each angle (degrees,
// clockwise on the screen).
template <size_t N>
RegularCorners TurnedCorners(ScreenPoint c, ScreenPoint v, const std::array<int, N>& degrees);

struct RegularFigure {
    RegularCorners (*corners)(ScreenPoint centre, ScreenPoint vertex);
    long double spread;         // how far the vertex moves for a side to move by one
    const char* centrePrompt;
    bool heights = false;       // the corners take heights from the Z box at both clicks
    bool star = false;          // the outline carries the brush and has no auxiliary look
};

void MoveRegularBand(DrawingWindowBase& window, const ToolEvent& event, const RegularFigure& figure);
void RegularRelease(DrawingWindowBase& window, const ToolEvent& event, const RegularFigure& figure);
// The arms' reset: no band kept.
void ForgetRegularBand();

// The stored corners of pixel corners: drawing units plus `shift`.
void StoreCorners(const RegularCorners& q, DrawingPoint shift, std::array<DrawingPoint, 36>& out);
