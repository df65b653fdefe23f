// The regular polygon of 3 to 36 corners set in its dialog: the first click
// gives the centre, the second a corner (inscribed) or the middle of a side
// (circumscribed). As a star the second click gives the tips and the third
// the inner corners. Its own clicks take the release point alone, with the
// orthogonal rule on the centre's axes; snaps and typed points do not count.
// The face always has 36 edges, the corners past n repeating the last one.
#include <algorithm>
#include <cmath>
#include <string>
#include "state/editstate.h"
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "state/drawingwindow.h"
#include "input/preview.h"
#include "input/releaseparts.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "tools/curves/circle_frame.h"
#include "tools/lines/closed_figure.h"
#include "tools/lines/skeleton.h"
#include "tools/polygons/regular_figure.h"
#include "tools/rectangles/rectangle_bands.h"

namespace {

using LD = long double;
constexpr LD Pi = 3.141592653589793238462643383279502884L;
constexpr size_t MostCorners = 36;

size_t sides() { return std::clamp<size_t>(PolygonSides, 3, MostCorners); }

// The pointer's offset from the centre, on the nearer axis with the
// orthogonal snap (a tie keeps the vertical).
ScreenPoint offsetOf(ScreenPoint b, ScreenPoint p) {
    const LD dx = p.x - b.x, dy = p.y - b.y;
    if (!SnapOrtho) return {dx, dy};
    return std::fabs(dx) > std::fabs(dy) ? ScreenPoint{dx, 0} : ScreenPoint{0, dy};
}

// Turns by 2π/n k times, anticlockwise on the screen, from the stored value.
ScreenPoint turned(ScreenPoint q, LD co, LD si) {
    return {float(q.x * co + q.y * si), float(q.y * co - q.x * si)};
}

bool starTips() { return StarSuspended != 0; }

LD unitsPerPixel() {
    const LD s = GroupScale[CurrentGroup & 15];
    if (Zoom == 0 || s == 0) throw EMathError("division by zero");
    return ScaleDenominator / s / Zoom;
}

// The 36 corner offsets for the pointer offset d: a plain polygon, or with
// the tips kept, the star's inner corners through d.
std::array<ScreenPoint, MostCorners> cornersFor(ScreenPoint d) {
    const size_t n = sides();
    const LD a = 2 * Pi / n, co = std::cos(a), si = std::sin(a);
    std::array<ScreenPoint, MostCorners> q{};
    if (starTips()) {
        const LD u = unitsPerPixel();
        for (size_t k = 0; k < MostCorners; ++k) q[k] = {CornerWorldX[k + 1] / u, CornerWorldY[k + 1] / u};
        const LD co2 = std::cos(2 * a), si2 = std::sin(2 * a);
        q[0] = {float(d.x), float(d.y)};
        for (size_t k = 2; k + 1 < n; k += 2) q[k] = turned(q[k - 2], co2, si2);
        return q;
    }
    const bool inscribed = PolygonInscribed || PolygonStar;
    const LD t = std::sin(Pi / n) / std::cos(Pi / n);
    q[0] = inscribed ? ScreenPoint{float(d.x), float(d.y)} : ScreenPoint{float(d.x - d.y * t), float(d.x * t + d.y)};
    for (size_t k = 1; k < n; ++k) q[k] = turned(q[k - 1], co, si);
    for (size_t k = n; k < MostCorners; ++k) q[k] = q[n - 1];
    return q;
}

void keepCorners(const std::array<ScreenPoint, MostCorners>& q) {
    const LD u = unitsPerPixel();
    for (size_t k = 0; k < MostCorners; ++k) {
        CornerWorldX[k + 1] = CheckedFloat(q[k].x * u);
        CornerWorldY[k + 1] = CheckedFloat(q[k].y * u);
    }
}

ScreenPoint plus(ScreenPoint a, ScreenPoint b) { return {a.x + b.x, a.y + b.y}; }

void move(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) return;
    TCanvas& c = *w.image1->Canvas();
    BeginCircleBandMove(c);
    const ScreenPoint b{BasePointX, BasePointY}, d = offsetOf(b, {(LD)ev.x, (LD)ev.y});
    const auto q = cornersFor(d);
    std::array<ScreenPoint, MostCorners> p;
    for (size_t k = 0; k < MostCorners; ++k) p[k] = plus(b, q[k]);
    BandBuilder band(c);
    band.pen(PreviewPen::AttributeVisible);
    band.polygon(std::span<const ScreenPoint>(p.data(), sides()));
    band.pen(PreviewPen::Guide);
    band.line(b, plus(b, d));
    ShowCircleBand(c, band);
}

std::string centrePrompt() { return "正" + std::to_string(PolygonSides) + "角形の中心を指示してください。(左クリック)"; }

void finish(DrawingWindowBase& w, ScreenPoint d) {
    TCanvas& c = *w.image1->Canvas();
    const std::string prompt = centrePrompt();
    const DrawingPoint shift = BeginCircleClick(prompt.c_str());
    const bool star = starTips();
    EraseCircleBand(c);
    const ScreenPoint b{BasePointX, BasePointY};
    const auto q = cornersFor(d);
    if (star) StarSuspended = 0, PolygonStar = 1;
    std::array<DrawingPoint, MostCorners> corners;
    for (size_t k = 0; k < MostCorners; ++k) corners[k] = StoredPoint(plus(b, q[k]), shift);
    EntityTemplate.Text = " ";
    FigureRules rules;
    rules.setsDrawMode = false;
    rules.outlineCorners = sides();
    EmitClosedFigure(w, corners, rules);
    w.ImageDraw2();
}

void release(DrawingWindowBase& w, const ToolEvent& ev) {
    SetBrushStyle(*w.image1->Canvas(), bsClear);
    if (!FirstPointTaken) {
        TakeFirstPoint(w, ev);
        if (FirstPointTaken)
            SetStatusText(PolygonInscribed || PolygonStar ? "左クリック：頂点の指示、右クリック：作図キャンセル"
                                                          : "左クリック：辺の距離の指示、右クリック：作図キャンセル");
        return;
    }
    // The star ticked again after its tips were taken: the click waits for a cancel.
    if (PolygonStar && StarSuspended) return;
    const ScreenPoint b{BasePointX, BasePointY}, d = offsetOf(b, {(LD)ev.x, (LD)ev.y});
    if (!PolygonStar) return finish(w, d);
    SetStatusText("左クリック：２番目の頂点の指示、右クリック：作図キャンセル");
    keepCorners(cornersFor(d));
    DimBaseX = float(b.x + d.x);
    DimBaseY = float(b.y + d.y);
    RefPoint1X = PixelToDrawingX(DimBaseX, GroupScale[CurrentGroup & 15]);
    RefPoint1Y = PixelToDrawingY(DimBaseY, GroupScale[CurrentGroup & 15]);
    StarSuspended = 1;
    PolygonStar = 0;
}

}  // namespace

extern const ToolArm RegularPolygonTool = {nullptr, move, release, nullptr, nullptr, ForgetRegularBand};
