// The leader line: an arrow point, a leader held to horizontal, vertical or
// 60 degrees, a shelf from its bend and the text of the text dialog beside
// the shelf's end. The move and the click take the bend from one rule, and
// the arrow head from one table.
#pragma once
#include <string>
#include "tools/lines/closed_figure.h"
#include "tools/lines/tangents.h"

// The bend of the leader from the arrow point b for the pointer p (pixels):
// under 30 degrees level with b, over 75 upright above or below it, else on
// the 60-degree line through b at the pointer's height. None for a pointer
// straight above or below b.
bool LeaderBend(ScreenPoint b, ScreenPoint p, ScreenPoint& bend);

// The open arrow head at t of a leader to e (drawing units): its two lines
// run from t to `left` and `right`; none when t and e coincide. `length`
// along the leader, `half` its half width across.
struct LeaderArrow {
    bool drawn = false;
    DrawingPoint left{0, 0}, right{0, 0};
};
LeaderArrow LeaderArrowHead(DrawingPoint t, DrawingPoint e, long double length, long double half);

// The width of a text written in the text dialog's typeface `face` in a font
// `height` pixels high, measured at a moderate size and scaled, since the
// leader's font is as many pixels high as its character is in drawing units.
long double LeaderTextWidth(const std::string& text, int face, long double height);
