// The five-pointed star: the first click gives the centre, the second a
// point; its five chords join every second corner of the pentagon through
// that point. The chords themselves carry the brush: the star has no face of
// its own and no auxiliary look.
#include <cmath>
#include "tools/polygons/regular_figure.h"

namespace {

// The chords in the order they are stored: corners 1, 3, 0, 2, 4.
RegularCorners corners(ScreenPoint c, ScreenPoint v) { return TurnedCorners(c, v, std::array<int, 5>{72, 216, 0, 144, 288}); }

const RegularFigure star = {corners, 1 / std::sin(3.141592653589793238L / 5),
                            "星型の中心を指示してください。(左クリック)", false, true};

void move(DrawingWindowBase& w, const ToolEvent& e) { MoveRegularBand(w, e, star); }
void release(DrawingWindowBase& w, const ToolEvent& e) { RegularRelease(w, e, star); }

}  // namespace

extern const ToolArm StarTool = {nullptr, move, release, nullptr, nullptr, ForgetRegularBand};
