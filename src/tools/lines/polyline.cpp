// The polyline: every click after the first makes one line from the last
// vertex, and a right click makes the last one and numbers the lines as one
// chain, which the renderers draw as one path. With the double-line option
// each segment becomes two offset lines mitred at the corners (with the grey
// base line when it is shown); with the distance command the same clicks
// measure the segments and make nothing.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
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
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "render/kind_blocks.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "state/text_settings.h"
#include "tools/lines/closed_figure.h"
#include "tools/lines/polyline.h"
#include "tools/lines/polyline_state.h"
#include "tools/lines/skeleton.h"
#include "state/opening_settings.h"
#include "state/rectangle_settings.h"
#include "state/drawingwindow.h"
#include "state/requests.h"
#include "state/screen_marks.h"
#include "state/windowvars.h"

namespace {

using LD = long double;

// The renderers gather a chain into 7,201 points: the 7,200th segment is the
// closing right click's.
constexpr int32_t MaxSegments = 7200;
// The saved colour of an open polyline's lines (-1).
constexpr TColor OpenMark = 0xFFFFFFFF;
constexpr const char* AddVertexPrompt = "左クリック：頂点追加、右クリック：頂点を追加して終了";
constexpr const char* StartPrompt = "始点を指示してください。（左クリック）";

bool measuring() { return EditCommand == ecMeasureDistance; }
bool singlePath() { return !DoubleAllFigures || WLineShowBaseLine || measuring(); }
bool doubled() { return DoubleAllFigures && !measuring(); }
bool same(ScreenPoint p, ScreenPoint q) { return p.x == q.x && p.y == q.y; }
LD scaleOf(uint8_t group) { return GroupScale[group & 15]; }
TPoint pixel(ScreenPoint p) { return TPoint{RoundPixel(float(p.x)), RoundPixel(float(p.y))}; }

// One side of a double segment: the offset line of a→b and of b→e at
// `offset` pixels (positive on the side of the normal (-dy, dx)), and where
// they meet. No corner where both run parallel.
struct OffsetSide {
    ScreenPoint start, end;              // on a→b's line at a, on b→e's line at e
    std::optional<ScreenPoint> corner;
};

OffsetSide mitre(ScreenPoint a, ScreenPoint b, ScreenPoint e, LD offset) {
    auto normal = [](ScreenPoint p, ScreenPoint q) {
        const LD d = std::hypot(q.x - p.x, q.y - p.y);
        return ScreenPoint{-(q.y - p.y) / d, (q.x - p.x) / d};
    };
    const ScreenPoint n1 = normal(a, b), n2 = normal(b, e);
    const ScreenPoint a1{a.x + offset * n1.x, a.y + offset * n1.y};
    const ScreenPoint a2{b.x + offset * n2.x, b.y + offset * n2.y}, e2{e.x + offset * n2.x, e.y + offset * n2.y};
    OffsetSide side{a1, e2, std::nullopt};
    // The directions from the segments themselves, which their offset lines
    // run along: shifted ends would round two parallel lines apart. Taken as
    // directions, not slopes, so that a segment upright on the screen meets
    // its neighbour too.
    const ScreenPoint d1{b.x - a.x, b.y - a.y}, d2{e.x - b.x, e.y - b.y};
    const LD cross = d1.x * d2.y - d1.y * d2.x;
    if (cross == 0 || !std::isfinite(cross)) return side;
    const LD t = ((a2.x - a1.x) * d2.y - (a2.y - a1.y) * d2.x) / cross;
    side.corner = ScreenPoint{a1.x + t * d1.x, a1.y + t * d1.y};
    return side;
}

// The signed offsets of the two sides in pixels: the left one, then the right one.
std::array<LD, 2> sideOffsets() {
    return {DoubleLineOffsetPixels(DoubleLineLeftOffset), -LD(DoubleLineOffsetPixels(DoubleLineRightOffset))};
}

// The last corner of each side (OpeningWork 0, 1 and 2, 3), pixels.
ScreenPoint storedCorner(size_t side) { return {OpeningWork[2 * side], OpeningWork[2 * side + 1]}; }
void storeCorner(size_t side, ScreenPoint p) {
    OpeningWork[2 * side] = float(p.x);
    OpeningWork[2 * side + 1] = float(p.y);
}

// Where a vertex of a polyline kept by no open mark (double, depoly, a
// measurement) leaves the tool, and the generation its click made (0: none),
// so that undo while the figure is open takes the vertex back.
struct VertexState {
    float baseX, baseY, anchorX, anchorY, ref1X, ref1Y, ref2X, ref2Y, corners[4];
    int32_t stage, count;
    float segment, total;
    int32_t generation = 0;
    ScreenPoint drawnFrom{}, drawnTo{};   // the measured segment on the screen
};

// The polyline in progress: the drawing and the shape of its lines (0 until
// the first line), and whether its lines still carry the open mark. What the
// last move drew is kept with its pens, so that what goes is what was drawn.
struct Steps {
    uint8_t slot = 0;
    int32_t shape = 0;
    bool open = false;
    // Where its lines start in the drawing's list, and which list that is.
    const TDListNode* firstNode = nullptr;
    const TDList* list = nullptr;
    unsigned long long listSerial = 0;
    bool lineShown = false;
    ScreenPoint lineBase, lineEnd;
    TPen linePen;
    int sidesShown = 0;   // three-point lines in PreviewPoints2 (0..2, 3..5)
    TPen sidePen;
    // Each vertex's state before its click; those undo took back, with the state after.
    std::vector<VertexState> vertices;
    std::vector<std::pair<VertexState, VertexState>> undone;
};
Steps steps;
void reset() { steps = {}; }

// The pen of the single band and of the segment a click draws.
void setLinePen(TCanvas& c) {
    if (measuring()) {
        SetPreviewPen(c, PreviewPen::Measuring);
    } else if (DoubleAllFigures && WLineShowBaseLine) {
        SetPreviewPen(c, PreviewPen::DoubleLineCentre);
    } else {
        SetPreviewPen(c, PreviewPen::Attribute);
    }
}

void drawLine(TCanvas& c, ScreenPoint p, ScreenPoint q) {
    const TPoint a = pixel(p), b = pixel(q);
    c.MoveTo(a.x, a.y);
    c.LineTo(b.x, b.y);
}

// A measured segment stays on the screen until the measurement ends.
void drawMeasured(TCanvas& c, ScreenPoint p, ScreenPoint q) {
    drawLine(c, p, q);
    const TPoint a = pixel(p), b = pixel(q);
    KeepMarkOnScreen({std::min(a.x, b.x) - 1, std::min(a.y, b.y) - 1, std::max(a.x, b.x) + 2, std::max(a.y, b.y) + 2});
}

// The bands the last move drew, drawn over once, when they are still on the screen.
void eraseBands(DrawingWindowBase& w, TCanvas& c) {
    const bool shown = !PreviewOffScreen && !w.image1->OverlayWiped();
    if (shown && steps.lineShown) {
        c.Pen = steps.linePen;
        drawLine(c, steps.lineBase, steps.lineEnd);
    }
    if (shown && steps.sidesShown) {
        c.Pen = steps.sidePen;
        for (int k = 0; k < steps.sidesShown; ++k) c.Polyline(&PreviewPoints2[size_t(3 * k)], 3);
    }
    steps.lineShown = false;
    steps.sidesShown = 0;
    PreviewEraseSkipOnce = 0;
}

// The double form's corner at b for the end e: each side from its start (the
// square start at the first vertex, else its last corner) to the mitre and on
// to e's offset. A side without a mitre is left out; without the right one
// the figure ends there.
void drawCornerFigure(TCanvas& c, ScreenPoint a, ScreenPoint b, ScreenPoint e) {
    if (same(e, b) || same(a, b)) return;
    const std::array<LD, 2> offsets = sideOffsets();
    for (size_t k = 0; k < 2; ++k) {
        const OffsetSide side = mitre(a, b, e, offsets[k]);
        if (!side.corner) continue;
        const ScreenPoint from = DoublePolyStage == 1 ? side.start : storedCorner(k);
        TPoint* p = &PreviewPoints2[size_t(3 * steps.sidesShown)];
        p[0] = pixel(from), p[1] = pixel(*side.corner), p[2] = pixel(side.end);
        c.Polyline(p, 3);
        ++steps.sidesShown;
    }
}

void move(DrawingWindowBase& w, const ToolEvent&) {
    if (!FirstPointTaken) return;
    TCanvas& c = *w.image1->Canvas();
    BasePointX = PreviewX(BaseX);
    BasePointY = PreviewY(BaseY);
    const ScreenPoint b{BasePointX, BasePointY}, e{NewEndX, NewEndY};
    if (DoubleAllFigures) {
        PrevVertexX = PreviewX(PolylineAnchorX);
        PrevVertexY = PreviewY(PolylineAnchorY);
        storeCorner(0, {PreviewX(RefPoint2X), PreviewY(RefPoint2Y)});
        storeCorner(1, {PreviewX(RefPoint1X), PreviewY(RefPoint1Y)});
    }
    eraseBands(w, c);
    if (singlePath()) {
        setLinePen(c);
        drawLine(c, b, e);
        steps.lineShown = true;
        steps.lineBase = b, steps.lineEnd = e, steps.linePen = c.Pen;
    }
    if (doubled() && DoublePolyStage >= 1) {
        SetPreviewPen(c, PreviewPen::Attribute);
        c.Pen.Color = PenColour;
        c.Pen.Style = LineStyle <= psInsideFrame ? TPenStyle(LineStyle) : psSolid;
        c.Pen.Width = PenWidth;
        steps.sidePen = c.Pen;
        drawCornerFigure(c, {PrevVertexX, PrevVertexY}, b, e);
    }
}

bool keptByStates() { return measuring() || DoubleAllFigures || depoly; }

VertexState stateNow() {
    VertexState v{BaseX, BaseY, PolylineAnchorX, PolylineAnchorY, RefPoint1X, RefPoint1Y, RefPoint2X, RefPoint2Y,
                  {OpeningWork[0], OpeningWork[1], OpeningWork[2], OpeningWork[3]}, DoublePolyStage, VertexCount,
                  SegmentLength, TotalLength};
    return v;
}

void restoreState(const VertexState& v) {
    BaseX = v.baseX, BaseY = v.baseY, PolylineAnchorX = v.anchorX, PolylineAnchorY = v.anchorY;
    RefPoint1X = v.ref1X, RefPoint1Y = v.ref1Y, RefPoint2X = v.ref2X, RefPoint2Y = v.ref2Y;
    std::copy(std::begin(v.corners), std::end(v.corners), OpeningWork.begin());
    DoublePolyStage = v.stage, VertexCount = v.count;
    SegmentLength = v.segment, TotalLength = v.total;
    BasePointX = PreviewX(BaseX);
    BasePointY = PreviewY(BaseY);
    if (measuring())
        SetStatusText("距離=" + FloatToStr(std::nearbyint(100 * (long double)SegmentLength) / 100) +
                      "  TOTAL=" + FloatToStr(std::nearbyint(100 * (long double)TotalLength) / 100));
}

// The measured segments still standing, drawn again after the paint box was
// given back its image.
void redrawMeasured(DrawingWindowBase& w) {
    TCanvas& c = *w.image1->Canvas();
    setLinePen(c);
    c.Pen.Mode = PenColour == BackColour ? pmNotCopy : pmCopy;
    for (const VertexState& v : steps.vertices) drawMeasured(c, v.drawnFrom, v.drawnTo);
}

// ---- the lines a click makes ------------------------------------------------

// The polyline's one shape number, taken with its first line.
int32_t polylineShape() {
    if (!steps.shape) {
        steps.slot = CurrentDrawing;
        steps.shape = ++DrawingShapeCounter[CurrentDrawing];
    }
    return steps.shape;
}

bool ownOpenSegment(const TDrawEntity& e) {
    return e.Kind == ekLine && e.SavedColour == OpenMark && e.ShapeNo == steps.shape && EntityLive(e.Step, CurrentDrawing);
}

// Each record from the open polyline's first line on: the rest of the
// drawing is not walked.
template <class Each> void forRecordsSinceFirst(Each each) {
    const TDList* list = DrawingEntities[CurrentDrawing];
    if (!steps.open || !steps.firstNode || steps.slot != CurrentDrawing || list != steps.list ||
        list->Serial != steps.listSerial)
        return;
    for (ListRecords<TDrawEntity>::iterator it(steps.firstNode), end; it != end; ++it) each(*it);
}

template <class Each> void forOwnOpenSegments(Each each) {
    forRecordsSinceFirst([&](TDrawEntity& e) {
        if (ownOpenSegment(e)) each(e);
    });
}

// A segment of the polyline, or with `offset` one of the double polyline's
// offset lines, which take the pen and carry no open mark.
void addLine(DrawingWindowBase& w, ScreenPoint from, ScreenPoint to, uint8_t group, bool offset = false) {
    EntityTemplate.Kind = ekLine;
    EntityTemplate.Group = group;
    if (offset) SetPenLook();
    else if (DoubleAllFigures && WLineShowBaseLine && !AuxLineTypeSelected) SetBaseLineLook();
    else SetLineLook();
    EntityTemplate.FillColour = 0;
    EntityTemplate.BrushStyle = 2;
    // No turn or pattern another tool left in the template.
    EntityTemplate.Pattern = 0;
    // The open mark: which segment it is, until the right click numbers the chain.
    const bool marked = !offset && !DoubleAllFigures && !depoly;
    EntityTemplate.SavedColour = marked ? OpenMark : 0;
    const bool first = marked && !steps.open;
    steps.open |= marked;
    // The offset lines keep the draw mode the template holds.
    if (!offset) EntityTemplate.DrawMode = 1;
    EntityTemplate.PolyIndex = 0;
    EntityTemplate.DrawState = -1;
    EntityTemplate.Step = DrawingStep[CurrentDrawing];
    EntityTemplate.ShapeNo = polylineShape();
    SetTemplatePoints(from, to, scaleOf(group));
    AddTemplateEntity(w, Recorded::Yes, marked ? VertexCount : 0);
    if (first) {
        steps.list = DrawingEntities[CurrentDrawing];
        steps.listSerial = steps.list->Serial;
        steps.firstNode = steps.list->last;
    }
}

// The two offset lines up to their corners at b (from stage 1 on), and on a
// right click on to the last vertex.
void addDoubleSegment(DrawingWindowBase& w, ScreenPoint p, ScreenPoint b, ScreenPoint e, bool last, uint8_t group) {
    if (same(e, b) || same(p, b)) return;
    const std::array<LD, 2> offsets = sideOffsets();
    for (size_t k = 0; k < 2; ++k) {
        const OffsetSide side = mitre(p, b, e, offsets[k]);
        if (!side.corner || DoublePolyStage < 1) continue;
        addLine(w, DoublePolyStage == 1 ? side.start : storedCorner(k), *side.corner, group, true);
        storeCorner(k, *side.corner);
        if (last) addLine(w, *side.corner, side.end, group, true);
    }
}

// ---- measuring ---------------------------------------------------------------

// A length as the status shows it: to the hundredth, without trailing zeros.
std::string lengthText(LD v) { return FloatToStr(std::nearbyint(100 * v) / 100); }

void measure(ScreenPoint b, ScreenPoint e, bool last) {
    const LD u = ScaleDenominator, z = Zoom;
    const LD dx = u / scaleOf(SnapFirstGroup) * (e.x - b.x) / z, dy = u / scaleOf(SnapNextGroup) * (e.y - b.y) / z;
    SegmentLength = CheckedFloat(std::sqrt(dx * dx + dy * dy));
    TotalLength = CheckedFloat((LD)TotalLength + SegmentLength);
    std::string text = "距離=" + lengthText(SegmentLength) + "  TOTAL=" + lengthText(TotalLength);
    if (!last) text += "　左クリック：測定継続、右クリック：測定終了";
    SetStatusText(text);
    PlaceText = lengthText(SegmentLength);
}

// ---- the clicks ---------------------------------------------------------------

void firstClick(DrawingWindowBase& w, const ToolEvent& ev) {
    // A polyline left open keeps its lines apart from this one.
    forOwnOpenSegments([](TDrawEntity& e) { e.WorkMark = 0, e.SavedColour = 0; });
    steps = {};
    TakeFirstPoint(w, ev);
    if (!FirstPointTaken) return;
    VertexCount = 0;
    SetStatusText(measuring() ? "測定点を順次クリックしてください。" : AddVertexPrompt);
    SegmentLength = TotalLength = 0;
    DoublePolyStage = 0;
}

// The chain numbers of the finished polyline's own lines: -1, -2, ... and the
// count on the last one, and the chain drawn as one path. A thin solid path
// covers the pixels of its segments exactly, so only dashed or wide lines,
// and those the view's edge cut, are taken off the screen first.
void numberChain(DrawingWindowBase& w) {
    bool erase = false;
    // Undo of a segment makes the one before it the chain's end again, and
    // redo a member: each segment's generation keeps that change, so that
    // no other chain is touched.
    // The segments are numbered as they stand: a click that made no line (a
    // vertex clicked twice, whose line of no length went) leaves no gap, which
    // would leave the segment before it no end to come back to.
    std::map<int32_t, TDrawEntity*> byVertex;
    forOwnOpenSegments([&](TDrawEntity& e) { byVertex[e.WorkMark] = &e; });
    std::vector<TDrawEntity*> segments;
    for (auto [k, e] : byVertex) segments.push_back(e);
    const size_t count = segments.size();
    // A record made among the segments while the polyline was open (a macro
    // run from the memo) parts the chain there: a repaint draws a chain at
    // its last piece, which would lay the segments before it over that record.
    std::vector<bool> parted(count + 1, true);
    size_t next = 0;
    bool between = false;
    forRecordsSinceFirst([&](TDrawEntity& e) {
        if (next < count && &e == segments[next]) {
            if (next > 0) parted[next] = between;
            between = false;
            ++next;
        } else if (EntityLive(e.Step, CurrentDrawing)) {
            between = true;
        }
    });
    // Each segment's place in its run, from 1, and the run's length.
    std::vector<int32_t> place(count), runLength(count);
    for (size_t from = 0, k = 1; k <= count; ++k) {
        if (!parted[k]) continue;
        for (size_t j = from; j < k; ++j) place[j] = int32_t(j - from + 1), runLength[j] = int32_t(k - from);
        from = k;
    }
    for (size_t k = 1; k < count; ++k) {
        TDrawEntity* e = segments[k - 1];
        const TDrawEntity* after = segments[k];
        if (after->Step == e->Step || parted[k]) continue;
        TDrawEntity end = *e;
        end.SavedColour = 0;
        end.FillColour = place[k - 1];
        std::swap(*e, end);
        KeepStateBefore(InPlaceEditOfGeneration(after->Step, ToolsOwnEdit), *e);
        std::swap(*e, end);
    }
    for (size_t k = 0; k < count; ++k) {
        TDrawEntity& e = *segments[k];
        const bool plain = e.LineType == 1 && e.Width <= 1 && !DrawAreaCutsLine(e, w.image1->width(), w.image1->height());
        e.SavedColour = 0;
        e.DrawState = plain ? -1 : -2;
        erase |= !plain;
        e.FillColour = place[k] < runLength[k] ? -place[k] : runLength[k];
        e.WorkMark = 0;
    }
    steps.open = false;
    if (erase) w.ImageErase();
}

// The point of a later click, and the groups whose scale it is taken in.
ScreenPoint laterPoint(TCanvas& c, const ToolEvent& ev) {
    const bool snapped = SnapHitNext;
    const ScreenPoint p = TakeStepPoint(c, ev);
    if (snapped) {
        if (scaleOf(SnapFirstGroup) != scaleOf(SnapNextGroup)) SnapFirstGroup = SnapNextGroup = CurrentGroup;
    } else {
        SnapNextGroup = CurrentGroup;
        if (scaleOf(SnapFirstGroup) != scaleOf(CurrentGroup)) SnapFirstGroup = CurrentGroup;
    }
    return p;
}

void laterClick(DrawingWindowBase& w, const ToolEvent& ev) {
    float zNext = 0;
    if (!ReadZBox(w, zNext)) return;
    const bool last = ev.button == Qt::RightButton;
    if (!last && VertexCount + 1 >= MaxSegments) {
        MessageBeep(MB_OK);
        return;
    }
    TCanvas& c = *w.image1->Canvas();
    const ScreenPoint step = laterPoint(c, ev);
    FirstPointTaken = 0;
    SnapNextZ = zNext;
    const ScreenPoint b{BasePointX, BasePointY};
    if (SnapOrtho) OrthoMovingEnds(b.x, b.y, LastPointer.x, LastPointer.y, step.x, step.y);
    else OldEndX = float(LastPointer.x), OldEndY = float(LastPointer.y), NewEndX = float(step.x), NewEndY = float(step.y);
    const ScreenPoint e{NewEndX, NewEndY};
    // A click that makes no line books no generation: a measurement, the
    // double polyline's second vertex.
    const bool makes = !measuring() && (singlePath() || DoublePolyStage >= 1);
    VertexState before = stateNow();
    if (makes) before.generation = BeginDrawingOperation();
    before.drawnFrom = b, before.drawnTo = e;
    if (!last && keptByStates()) steps.vertices.push_back(before);
    steps.undone.clear();
    ++VertexCount;
    eraseBands(w, c);
    const uint8_t group = ConversionGroup();
    if (singlePath()) {
        setLinePen(c);
        c.Pen.Mode = PenColour == BackColour ? pmNotCopy : pmCopy;
        if (measuring()) {
            drawMeasured(c, b, e);
            measure(b, e, last);
        } else {
            drawLine(c, b, e);
            addLine(w, b, e, group);
        }
        if (measuring() && last) ToolBusyFlag = 0;
    }
    const ScreenPoint p{PrevVertexX, PrevVertexY};
    if (doubled()) {
        addDoubleSegment(w, p, b, e, last, group);
        PrevVertexX = float(b.x), PrevVertexY = float(b.y);
        DoublePolyStage = std::min(DoublePolyStage + 1, 2);
    }
    BasePointX = float(e.x), BasePointY = float(e.y);
    SnapFirstZ = SnapNextZ;

    const LD s = scaleOf(CurrentGroup);
    if (last) {
        if (!measuring()) SetStatusText(StartPrompt);
        ToolBusyFlag = FirstPointTaken = 0;
        if (!DoubleAllFigures) numberChain(w);
        w.ImageDraw2();
        // The measured segments are marks of the measurement alone: they go with it.
        if (measuring()) w.image1->Repaint();
        return;
    }
    if (!measuring()) SetStatusText(AddVertexPrompt);
    if (makes) w.ImageDraw2();
    FirstPointTaken = 1;
    BaseX = PixelToDrawingX(e.x, s);
    BaseY = PixelToDrawingY(e.y, s);
    if (DoubleAllFigures) {
        PolylineAnchorX = PixelToDrawingX(PrevVertexX, s);
        PolylineAnchorY = PixelToDrawingY(PrevVertexY, s);
        RefPoint2X = PixelToDrawingX(OpeningWork[0], s);
        RefPoint2Y = PixelToDrawingY(OpeningWork[1], s);
        RefPoint1X = PixelToDrawingX(OpeningWork[2], s);
        RefPoint1Y = PixelToDrawingY(OpeningWork[3], s);
    }
}

void release(DrawingWindowBase& w, const ToolEvent& ev) { ChainedClick(w, ev, firstClick, laterClick); }

}  // namespace

void FollowPolylineUndo(DrawingWindowBase& w) {
    if (ToolMode != tmPolyline || !FirstPointTaken || !steps.open || doubled() || measuring()) return;
    const TDList* list = DrawingEntities[CurrentDrawing];
    if (!steps.firstNode || steps.slot != CurrentDrawing || list != steps.list || list->Serial != steps.listSerial)
        return;
    const TDrawEntity *first = nullptr, *last = nullptr;
    for (ListRecords<TDrawEntity>::iterator it(steps.firstNode), end; it != end; ++it) {
        const TDrawEntity& e = *it;
        if (e.Kind != ekLine || e.SavedColour != OpenMark || e.ShapeNo != steps.shape) continue;
        if (e.WorkMark == 1 && !first) first = &e;
        if (EntityLive(e.Step, CurrentDrawing) && (!last || e.WorkMark > last->WorkMark)) last = &e;
    }
    if (!first) return;
    eraseBands(w, *w.image1->Canvas());
    VertexCount = last ? int32_t(last->WorkMark) : 0;
    BaseX = last ? last->X2 : first->X1;
    BaseY = last ? last->Y2 : first->Y1;
    BasePointX = PreviewX(BaseX);
    BasePointY = PreviewY(BaseY);
}

int32_t TakeBackPolylineVertex(DrawingWindowBase& w) {
    if (ToolMode != tmPolyline || !FirstPointTaken || !keptByStates() || steps.vertices.empty()) return -1;
    TCanvas& c = *w.image1->Canvas();
    eraseBands(w, c);
    const VertexState before = steps.vertices.back();
    steps.vertices.pop_back();
    steps.undone.push_back({before, stateNow()});
    restoreState(before);
    if (measuring()) {
        w.image1->Repaint();
        redrawMeasured(w);
    }
    return before.generation;
}

void FollowPolylineRedo(DrawingWindowBase& w, int32_t generation) {
    if (ToolMode != tmPolyline || !FirstPointTaken || steps.undone.empty() || !keptByStates()) return;
    const auto& [before, after] = steps.undone.back();
    if (before.generation == 0 || before.generation > generation) return;
    eraseBands(w, *w.image1->Canvas());
    steps.vertices.push_back(before);
    restoreState(after);
    steps.undone.pop_back();
}

extern const ToolArm PolylineTool = {nullptr, move, release, nullptr, nullptr, reset};
