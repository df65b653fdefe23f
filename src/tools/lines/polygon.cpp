// The polygon: each left click adds a vertex, a right click adds the last one
// and closes the figure, stored as faces by the fill and an outline. With
// the area command the same clicks sum the area of the polygon, shown in
// square metres and tsubo; while a figure is picked for the polygon cut-out
// the closed polygon is cut out of it instead.
#include <algorithm>
#include <cmath>
#include <vector>
#include "calc/keisan.h"
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "platform/beep.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/text_settings.h"
#include "tools/lines/polygon.h"
#include "tools/lines/polyline_state.h"
#include "tools/lines/skeleton.h"
#include "store/entities.h"
#include "state/drawingwindow.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

using LD = long double;
constexpr LD DegreesPerRad = 180 / 3.141592653589793238462643383279502884L;
constexpr TColor NoColour = 0x1FFFFFFF;
// The band runs through the vertices and the pointer in 256 points: 255
// vertices at most before the closing click.
constexpr int32_t LastOpenVertex = PreviewPointCount - 2;
constexpr const char* AddVertexPrompt = "左クリック：頂点追加、右クリック：頂点を追加して終了";
constexpr const char* FirstVertexPrompt = "最初の頂点を指示してください。(左クリック)";

bool areaMeasuring() { return EditCommand == ecMeasureArea; }
LD scale() { return GroupScale[CurrentGroup & 15]; }
TPoint pixel(LD x, LD y) { return TPoint{RoundPixel(float(x)), RoundPixel(float(y))}; }

// The band on the screen (PreviewPoints) and the pen it was drawn with.
struct Steps {
    bool bandShown = false;
    bool bandIsSegment = false;   // the first vertex alone: the band is the segment to the pointer
    TPen bandPen;
};
Steps steps;
void reset() { steps = {}; }

void setBandPen(TCanvas& c) {
    if (areaMeasuring()) return SetPreviewPen(c, PreviewPen::Measuring);
    SetPreviewPen(c, AuxLineTypeSelected ? PreviewPen::Guide : PreviewPen::AttributeVisible);
    // A pen the background would hide is drawn grey.
    if (!AuxLineTypeSelected && LineStyle != psClear && (PenColour == BackColour || PenColour == NoColour))
        c.Pen.Color = clGray;
}

// The band as kept in PreviewPoints. Before the second vertex the closed
// band would run there and back over one segment, and its second stroke
// would take the first one off the screen again: the segment is drawn once.
void strokeBand(TCanvas& c) {
    if (steps.bandIsSegment) c.Polyline(PreviewPoints.data(), 2);
    else c.Polygon(PreviewPoints.data(), PreviewPointCount);
}

void eraseBand(DrawingWindowBase& w, TCanvas& c) {
    if (steps.bandShown && !PreviewOffScreen && !w.image1->OverlayWiped()) {
        c.Pen = steps.bandPen;
        SetBrushStyle(c, bsClear);
        strokeBand(c);
    }
    steps.bandShown = false;
    PreviewEraseSkipOnce = 0;
}

// The closed band through the vertices and the end e: the points past the
// vertices all repeat e.
void drawBand(TCanvas& c, ScreenPoint e) {
    const int32_t n = std::clamp<int32_t>(VertexCount, 0, LastOpenVertex);
    for (int32_t k = 0; k <= n; ++k)
        PreviewPoints[size_t(k)] = pixel(PreviewX(PolyVertexX[size_t(k)]), PreviewY(PolyVertexY[size_t(k)]));
    for (size_t k = size_t(n) + 1; k < PreviewPoints.size(); ++k) PreviewPoints[k] = pixel(e.x, e.y);
    setBandPen(c);
    steps.bandIsSegment = n == 0;
    strokeBand(c);
    steps.bandShown = true;
    steps.bandPen = c.Pen;
}

void move(DrawingWindowBase& w, const ToolEvent&) {
    if (!FirstPointTaken) return;
    TCanvas& c = *w.image1->Canvas();
    BasePointX = PreviewX(BaseX);
    BasePointY = PreviewY(BaseY);
    eraseBand(w, c);
    drawBand(c, {NewEndX, NewEndY});
}

// ---- the area --------------------------------------------------------------

// The direction of p from v0 in degrees, counter-clockwise on the screen.
float direction(LD v0x, LD v0y, LD px, LD py) {
    LD a = 0;
    if (px > v0x) a = std::atan((v0y - py) / (px - v0x)) * DegreesPerRad;
    else if (px < v0x) a = std::atan((v0y - py) / (px - v0x)) * DegreesPerRad + 180;
    else if (py < v0y) a = 90;
    else if (py > v0y) a = -90;
    if (a > 180) a -= 360;
    return float(a);
}

// The fan triangle V0, Vn-1, Vn added to the area (counter-clockwise) or
// taken from it (clockwise); on the line through V0 and Vn-1 nothing.
void areaStep(int32_t n) {
    const LD x0 = PolyVertexX[0], y0 = PolyVertexY[0];
    const LD xp = PolyVertexX[size_t(n - 1)], yp = PolyVertexY[size_t(n - 1)];
    const LD xn = PolyVertexX[size_t(n)], yn = PolyVertexY[size_t(n)];
    const float d1 = direction(x0, y0, xp, yp), d2 = direction(x0, y0, xn, yn);
    const float a = float(std::hypot(xp - x0, yp - y0)), b = float(std::hypot(xn - x0, yn - y0));
    const float c = float(std::hypot(xn - xp, yn - yp)), s = float(((LD)a + b + c) / 2);
    // A thin triangle's radicand may round below 0: it counts as none.
    const LD radicand = ((LD)s - a) * s * ((LD)s - b) * ((LD)s - c);
    const LD t = radicand > 0 ? std::sqrt(radicand) : 0;
    if ((d1 < d2 && d2 < d1 + 180) || (d1 - 360 < d2 && d2 < d1 - 180)) MeasuredArea = CheckedFloat(MeasuredArea + t);
    else if ((d2 < d1 && d1 < d2 + 180) || (d2 - 360 < d1 && d1 < d2 - 180)) MeasuredArea = CheckedFloat(MeasuredArea - t);
}

// "面積=…㎡ (…坪)", and the square metres alone into PlaceText.
std::string areaText() {
    const LD squareMetres = std::fabs((LD)MeasuredArea) / 1000000;
    PlaceText = FloatToStrF(squareMetres, ffFixed, 10, 3);
    return "面積=" + PlaceText + "㎡ (" + FloatToStrF(squareMetres / 3.3058L, ffFixed, 10, 3) + "坪)";
}

// ---- the clicks --------------------------------------------------------------

void firstClick(DrawingWindowBase& w, const ToolEvent& ev) {
    TakeFirstPoint(w, ev);
    if (!FirstPointTaken) return;
    VertexCount = 0;
    LastPointer = TPoint{ev.x, ev.y};
    SetStatusText(AddVertexPrompt);
    PolyVertexX[0] = BaseX;
    PolyVertexY[0] = BaseY;
    PreviewPoints.fill(pixel(BasePointX, BasePointY));
    steps.bandShown = false;
}

// The point of a later click, with the orthogonal snap about the last vertex, in NewEndX/Y.
ScreenPoint laterPoint(TCanvas& c, const ToolEvent& ev) {
    const ScreenPoint p = TakeStepPoint(c, ev);
    if (SnapOrtho) OrthoMovingEnds(BasePointX, BasePointY, LastPointer.x, LastPointer.y, p.x, p.y);
    else NewEndX = StepScreenX, NewEndY = StepScreenY;
    return {NewEndX, NewEndY};
}

void addVertex(ScreenPoint e) {
    ++VertexCount;
    PolyVertexX[size_t(VertexCount)] = PixelToDrawingX(e.x, scale());
    PolyVertexY[size_t(VertexCount)] = PixelToDrawingY(e.y, scale());
}

void leftClick(DrawingWindowBase& w, TCanvas& c, const ToolEvent& ev, ScreenPoint e) {
    if (!areaMeasuring()) SetStatusText(AddVertexPrompt);
    eraseBand(w, c);
    addVertex(e);
    BasePointX = float(e.x), BasePointY = float(e.y);
    BaseX = PolyVertexX[size_t(VertexCount)];
    BaseY = PolyVertexY[size_t(VertexCount)];
    LastPointer = TPoint{ev.x, ev.y};
    if (!areaMeasuring()) return;
    if (VertexCount == 1) {
        MeasuredArea = 0;
        SetStatusText("左クリック：頂点の追加、右クリック：頂点を追加して終了");
        return;
    }
    areaStep(VertexCount);
    SetStatusText(areaText() + "　" + AddVertexPrompt);
}

void closePolygon(DrawingWindowBase& w, ScreenPoint e) {
    SetStatusText(FirstVertexPrompt);
    const float x = PixelToDrawingX(e.x, scale()), y = PixelToDrawingY(e.y, scale());
    const size_t n = size_t(VertexCount);
    const bool onLast = x == PolyVertexX[n] && y == PolyVertexY[n], onFirst = x == PolyVertexX[0] && y == PolyVertexY[0];
    if (!onLast && !onFirst) addVertex(e);
    std::vector<DrawingPoint> vertices;
    for (size_t k = 0; k <= size_t(VertexCount); ++k) vertices.push_back({PolyVertexX[k], PolyVertexY[k]});
    if (EditCommand2 == ecPolygonCutOut) return CutPolygonOut(w, vertices);
    BeginShape();
    EntityTemplate.Text = " ";
    EmitClosedFigure(w, vertices);
    w.ImageDraw2();
}

void closeMeasurement(DrawingWindowBase& w, ScreenPoint e) {
    if (VertexCount >= 2) {
        addVertex(e);
        areaStep(VertexCount);
        SetStatusText(areaText());
    }
    // The band and the snap marks belong to the measurement alone.
    w.image1->Repaint();
}

void laterClick(DrawingWindowBase& w, const ToolEvent& ev) {
    const bool left = ev.button == Qt::LeftButton;
    if (left && VertexCount >= LastOpenVertex) {
        MessageBeep(MB_OK);
        return;
    }
    TCanvas& c = *w.image1->Canvas();
    const ScreenPoint e = laterPoint(c, ev);
    if (left) return leftClick(w, c, ev, e);
    PolygonClosed = 1;
    eraseBand(w, c);
    if (areaMeasuring()) closeMeasurement(w, e);
    else closePolygon(w, e);
    FirstPointTaken = ToolBusyFlag = 0;
}

void release(DrawingWindowBase& w, const ToolEvent& ev) { ChainedClick(w, ev, firstClick, laterClick); }

}  // namespace

void TakeBackPolygonVertex(DrawingWindowBase& w) {
    if (VertexCount <= 0) return;
    eraseBand(w, *w.image1->Canvas());
    --VertexCount;
    BaseX = PolyVertexX[size_t(VertexCount)];
    BaseY = PolyVertexY[size_t(VertexCount)];
    // The area of what is left, as the clicks summed it.
    if (areaMeasuring()) {
        MeasuredArea = 0;
        for (int32_t k = 2; k <= VertexCount; ++k) areaStep(k);
    }
}

extern const ToolArm PolygonTool = {nullptr, move, release, nullptr, nullptr, reset};
