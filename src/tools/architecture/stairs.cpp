// The stairs in section: a click arms the tool, the stair then follows the
// pointer with its foot at the pointer plus the turned offset, and the next
// click places it there (or at a snapped point) as one undo step: the soffit
// line or lines, then each step's riser and tread, one flight or two.
#include <cmath>
#include "input/preview.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "state/drawingwindow.h"
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/part_settings.h"
#include "state/pressstate.h"
#include "state/requests.h"
#include "state/text_settings.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/architecture/part_figure.h"
#include "tools/lines/rubber_band.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/rectangle_bands.h"

namespace {

using LD = long double;

struct Steps {
    FigureBand band;
};
Steps steps;
void reset() { steps = {}; }

// The offset boxes' offset turned by the base angle, in pixels, kept where
// the moves and the click read it.
ScreenPoint turnedOffset() {
    const DrawingPoint t = TurnedOffset();
    const LD k = PixelsPerUnit();
    RotatedOffsetX = float(t.x * k);
    RotatedOffsetY = float(t.y * k);
    return {RotatedOffsetX, RotatedOffsetY};
}

// One flight of `count` steps from the riser foot (x0, y0) rising by r a
// step, going t along with the overlap o; e sets its soffit off the line of
// the riser feet. The soffit first, then each step as riser and tread.
FigureRun soffit(LD x0, LD y0, LD o, LD t, LD r, LD e, int count) {
    return {{{x0 + o + e, y0}, {x0 + o + count * t, y0 - (count * t - e) * r / t}}};
}
void flightSteps(PartFigure& f, LD x0, LD y0, LD o, LD t, LD r, int count) {
    for (int i = 0; i < count; ++i)
        f.push_back({{{x0 + o + i * t, y0 - i * r}, {x0 + i * t, y0 - (i + 1) * r}, {x0 + o + (i + 1) * t, y0 - (i + 1) * r}}});
}

}  // namespace

uint8_t FirstFlightSteps(uint8_t n) { return uint8_t(n / 2 + n % 2); }

// The stair with its foot at b (pixels): the lines in the order they are stored.
PartFigure StairFigure(ScreenPoint b) {
    const float sigma = ToolAuxFlag ? 1.0f : -1.0f;
    const float o = sigma * PreviewPixels(StairOverlap), t = sigma * PreviewPixels(StairTread);
    const float a = sigma * PreviewPixels(StairT1), r = PreviewPixels(StairRiser);
    const float e = float(a * std::sqrt(LD(r) * r + LD(t) * t) / r);
    const int n = StairStepCount;
    PartFigure f;
    f.reserve(size_t(n) + 2);
    if (StairsStraight) {
        f.push_back(soffit(b.x, b.y, o, t, r, e, n));
        flightSteps(f, b.x, b.y, o, t, r, n);
        return f;
    }
    StairFirstFlightSteps = FirstFlightSteps(StairStepCount);
    const int m = StairFirstFlightSteps;
    const ScreenPoint q{b.x + o + m * t, b.y - m * r};
    f.push_back(soffit(b.x, b.y, o, t, r, e, m));
    // The second flight is the first's construction turned back from q.
    f.push_back(soffit(q.x, q.y, -o, -t, r, -e, n - m));
    flightSteps(f, b.x, b.y, o, t, r, m);
    flightSteps(f, q.x, q.y, -o, -t, r, n - m);
    return f;
}

namespace {

void place(DrawingWindowBase& w, const ToolEvent& ev) {
    SetStatusText("描画画面をクリックしてください。");
    TCanvas& c = *w.image1->Canvas();
    ScreenPoint b{LD(ev.x), LD(ev.y)};
    if (SnapHitNext) {
        b = {SnapNextX, SnapNextY};
        ShowSnapMarker(c, b);
        SnapHitNext = 0;
    }
    EraseFigureBand(c, steps.band, PreviewStillShown(w) ? 1 : 0);
    const PartFigure f = StairFigure(b + turnedOffset());
    // A figure with no finite point (a riser or tread of 0) stores nothing.
    for (const FigureRun& r : f)
        for (const ScreenPoint& p : r.points)
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) throw EMathError("no finite stair");
    BeginShape();
    ToolBusyFlag = FirstPointTaken = PreviewDrawn = 0;
    SetNewLine();
    SetPenLook();
    StoreFigure(w, f);
    w.ImageDraw2();
}

void release(DrawingWindowBase& w, const ToolEvent& ev) {
    if (FirstPointTaken) return place(w, ev);
    FirstPointTaken = 1;
    LastPointer = TPoint{ev.x, ev.y};
    // A cancelled stair went with the repaint; a placed one took its own away.
    steps.band.drawn = false;
    SetStatusText("左クリック：階段下基点の指示、右クリック：作図キャンセル");
}

// The stair at the pointer, drawn over the one the move before drew when
// that one is still on the screen.
void move(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) return;
    TCanvas& c = *w.image1->Canvas();
    const ScreenPoint at = ScreenPoint{LD(ev.x), LD(ev.y)} + turnedOffset();
    SetPreviewPen(c, PreviewPen::Pen);
    MoveFigureBand(c, steps.band, StairFigure(at), !PreviewOffScreen);
    PreviewDrawn = 1;
}

}  // namespace

extern const ToolArm StairsTool = {nullptr, move, release, nullptr, nullptr, reset};
