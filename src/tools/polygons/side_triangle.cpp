// The triangle on a base side: the base's start and end, then the apex,
// clicked, snapped or given by the lengths of its two sides. The same third
// click inserts a vertex into an edge the add-vertex command picked.
#include <algorithm>
#include <cmath>
#include <vector>
#include <QComboBox>
#include "input/preview.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "platform/paintbox.h"
#include "render/fills.h"
#include "render/renderstate.h"
#include "state/drawingwindow.h"
#include "state/editstate.h"
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/undostate.h"
#include "state/tooltable.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "tools/curves/circle_frame.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/rectangle_bands.h"

namespace {

using LD = long double;
constexpr const char* StartPrompt = "三角形の底辺の始点を指示してください。(左クリック)";
constexpr const char* EndPrompt = "左クリック：底辺の終点の指示、右クリック：作図キャンセル";
constexpr const char* ApexPrompt = "左クリック：三角形の高さの指示、右クリック：作図キャンセル";

TPoint pixel(LD x, LD y) { return TPoint{RoundPixel(float(x)), RoundPixel(float(y))}; }

// What is on the screen, each with the pen it was drawn with: the band of
// the base, the base line, the two free sides.
struct Shown {
    bool on = false;
    TPen pen;
    std::vector<TPoint> points;
};
struct Steps {
    Shown band, base, sides;
};
Steps steps;
void reset() { steps = {}; }

void toolPen(TCanvas& c) {
    SetPreviewPen(c, PreviewPen::AttributeVisible);
    c.Pen.Mode = pmNotXor;
    SetBrushStyle(c, bsClear);
}

TPen penNow(DrawingWindowBase& w) {
    TCanvas& c = *w.image1->Canvas();
    toolPen(c);
    return c.Pen;
}

void draw(DrawingWindowBase& w, Shown& s, std::vector<TPoint> points) {
    TCanvas& c = *w.image1->Canvas();
    toolPen(c);
    c.Polyline(points.data(), int(points.size()));
    s = {true, c.Pen, std::move(points)};
}

// Off the screen again, when it is still there to take off.
void erase(DrawingWindowBase& w, Shown& s) {
    if (s.on && !PreviewOffScreen && !w.image1->OverlayWiped()) {
        TCanvas& c = *w.image1->Canvas();
        c.Pen = s.pen;
        SetBrushStyle(c, bsClear);
        c.Polyline(s.points.data(), int(s.points.size()));
    }
    s.on = false;
}

void eraseAll(DrawingWindowBase& w) {
    erase(w, steps.band);
    erase(w, steps.base);
    erase(w, steps.sides);
}

void move(DrawingWindowBase& w, const ToolEvent&) {
    if (!FirstPointTaken) return;
    BasePointX = PreviewX(BaseX);
    BasePointY = PreviewY(BaseY);
    const TPoint b = pixel(BasePointX, BasePointY), e = pixel(NewEndX, NewEndY);
    if (ToolStepCounter == 1) {
        erase(w, steps.band);
        draw(w, steps.band, {b, e});
    } else if (ToolStepCounter == 2) {
        StepScreenX = PreviewX(RefPoint1X);
        StepScreenY = PreviewY(RefPoint1Y);
        const TPoint s = pixel(StepScreenX, StepScreenY);
        erase(w, steps.sides);
        // The base stays; a repaint took it off, and it comes back.
        if (steps.base.on && (PreviewOffScreen || w.image1->OverlayWiped())) steps.base.on = false;
        // A pen chosen since, as the menu's style and width items give one
        // without a repaint, goes onto the base at the next move as onto the
        // sides that follow the pointer.
        if (steps.base.on && !(steps.base.pen == penNow(w))) erase(w, steps.base);
        if (!steps.base.on) draw(w, steps.base, {b, s});
        draw(w, steps.sides, {b, e, s});
    }
}

void firstStep(DrawingWindowBase& w, const ToolEvent& ev) {
    FirstPointTaken = 1;
    VertexCount = 0;
    ToolStepCounter = 1;
    PressPoint = LastPointer = TPoint{ev.x, ev.y};
    OldEndX = NewEndX = float(ev.x);
    OldEndY = NewEndY = float(ev.y);
    ScreenPoint p{(LD)ev.x, (LD)ev.y};
    if (SnapHitFirst) {
        SnapHitFirst = 0;
        p = {SnapFirstX, SnapFirstY};
        ShowSnapMarker(*w.image1->Canvas(), p);
        ++VertexCount;
    }
    // A length typed before the base has a start means nothing yet.
    TypedPointPending = 0;
    BasePointX = float(p.x);
    BasePointY = float(p.y);
    PreviewEraseSkipOnce = 1;
    const DrawingPoint q = DrawingPointOf(p);
    BaseX = CheckedFloat(q.x);
    BaseY = CheckedFloat(q.y);
    steps = {};
    SetStatusText(EndPrompt);
}

void secondStep(DrawingWindowBase& w, const ToolEvent&) {
    ToolStepCounter = 2;
    erase(w, steps.band);
    const ScreenPoint b{BasePointX, BasePointY};
    ScreenPoint e{NewEndX, NewEndY};
    if (SnapHitNext) {
        SnapHitNext = 0;
        e = {SnapNextX, SnapNextY};
        ShowSnapMarker(*w.image1->Canvas(), e);
        ++VertexCount;
    }
    if (TypedPointPending) {
        const LD dx = LD(NewEndX) - b.x, dy = LD(NewEndY) - b.y, len = std::hypot(dx, dy);
        if (len > 0) e = {b.x + dx * SnapNextX / len, b.y + dy * SnapNextX / len};
        TypedPointPending = 0;
    }
    StepScreenX = float(e.x);
    StepScreenY = float(e.y);
    draw(w, steps.base, {pixel(b.x, b.y), pixel(e.x, e.y)});
    PreviewEraseSkipOnce = 1;
    w.Edit1->setEditText(QString());
    InputPhase = 7;
    const DrawingPoint q = DrawingPointOf(e);
    RefPoint1X = CheckedFloat(q.x);
    RefPoint1Y = CheckedFloat(q.y);
    TriangleSideRedraw = 1;
    SetStatusText(ApexPrompt);
}

// The apex from the typed side lengths a (from the base start B) and b (from
// the base end E), the meeting point of the two circles nearer to `near`;
// false when they do not meet. Over a base of no length the lengths mean nothing.
bool typedApex(ScreenPoint B, ScreenPoint E, LD a, LD b, ScreenPoint near, int releaseX, ScreenPoint& apex) {
    if (E.x != B.x) {
        const LD m = (B.y - E.y) / (E.x - B.x);
        const LD c = (a * a - b * b + E.x * E.x + E.y * E.y - B.x * B.x - B.y * B.y) / (2 * (E.x - B.x));
        const LD A = m * m + 1, Q = 2 * m * (c - B.x) - 2 * B.y, C = (c - B.x) * (c - B.x) + B.y * B.y - a * a;
        const LD disc = Q * Q - 4 * A * C;
        if (!(disc >= 0)) return false;
        const LD y1 = (-Q + std::sqrt(disc)) / (2 * A), y2 = (-Q - std::sqrt(disc)) / (2 * A);
        const ScreenPoint p1{m * y1 + c, y1}, p2{m * y2 + c, y2};
        auto d2 = [&](ScreenPoint p) { return (p.x - near.x) * (p.x - near.x) + (p.y - near.y) * (p.y - near.y); };
        apex = d2(p2) < d2(p1) ? p2 : p1;
        return true;
    }
    if (E.y == B.y) return true;
    const LD y = (E.y * E.y + a * a - b * b - B.y * B.y) / (2 * E.y - 2 * B.y);
    const LD r = a * a - (y - B.y) * (y - B.y);
    if (!(r >= 0)) return false;
    apex = {releaseX > B.x ? B.x + std::sqrt(r) : B.x - std::sqrt(r), y};
    return true;
}

// The template of an edge in the pen's or the auxiliary look.
void edgeLook() {
    TDrawEntity& t = EntityTemplate;
    t.Kind = ekLine;
    t.Group = CurrentGroup;
    if (AuxLineTypeSelected) {
        t.Layer = SpecialLayers[7] != -1 ? uint8_t(SpecialLayers[7]) : CurrentLayer;
        t.Colour = 0x808080;
        t.LineType = 13;
        t.Width = 1;
    } else {
        t.Layer = CurrentLayer;
        t.Colour = PenColour;
        if (LineStyle <= 6) t.LineType = LineStyle + 1;
        t.Width = uint8_t(PenWidth);
        t.FillColour = 0;
    }
    t.BrushStyle = 2;
    t.Pattern = 0;
    t.PolyIndex = 0;
    t.DrawState = -1;
    t.Z1 = t.Z2 = 0;
}

void triangle(DrawingWindowBase& w, const ToolEvent& ev) {
    const ScreenPoint B{BasePointX, BasePointY}, E{StepScreenX, StepScreenY};
    ScreenPoint apex{NewEndX, NewEndY};
    bool snapped = false;
    if (SnapHitNext) apex = {SnapNextX, SnapNextY}, snapped = true;
    if (TypedPointPending && !typedApex(B, E, SnapNextX, SnapNextY, apex, ev.x, apex)) {
        // Sides that cannot close a triangle: refused, the tool still at the apex.
        TypedPointPending = 0;
        w.Edit1->setEditText(QString());
        w.Edit2->setEditText(QString());
        StatusWarning = 1;
        SetStatusText("数値入力エラー");
        return;
    }
    if (TypedPointPending) {
        TypedPointPending = 0;
        w.Edit1->setEditText(QString());
        w.Edit2->setEditText(QString());
    }
    eraseAll(w);
    if (snapped) {
        SnapHitNext = 0;
        ShowSnapMarker(*w.image1->Canvas(), {SnapNextX, SnapNextY});
    }
    NewEndX = float(apex.x), NewEndY = float(apex.y);
    FirstPointTaken = ToolBusyFlag = 0;
    InputPhase = 4;
    SetStatusText(StartPrompt);
    const DrawingPoint shift = TurnedOffset();
    BeginShape();
    EntityTemplate.Text = " ";
    edgeLook();
    const DrawingPoint b = StoredPoint(B, shift), e = StoredPoint(E, shift), a = StoredPoint(apex, shift);
    auto edge = [&](DrawingPoint from, DrawingPoint to) {
        EntityTemplate.X1 = CheckedFloat(from.x), EntityTemplate.Y1 = CheckedFloat(from.y);
        EntityTemplate.X2 = CheckedFloat(to.x), EntityTemplate.Y2 = CheckedFloat(to.y);
        AddTemplateEntity(w, Recorded::Yes);
    };
    if (ev.button == Qt::LeftButton) edge(b, e);
    edge(e, a);
    edge(a, b);
    w.ImageDraw2();
}

// ---- the vertex insertion ------------------------------------------------------

// The edge number: a polyline's link in FillColour, a figure's in PolyIndex.
bool numberInFill(const TDrawEntity& e) { return e.PolyIndex == 0 && e.FillColour != 0; }
int32_t edgeNumber(const TDrawEntity& e) { return numberInFill(e) ? e.FillColour : e.PolyIndex; }
void setEdgeNumber(TDrawEntity& e, int32_t n) { (numberInFill(e) ? e.FillColour : e.PolyIndex) = n; }

void insertVertex(DrawingWindowBase& w, const ToolEvent& ev) {
    eraseAll(w);
    FirstPointTaken = ToolBusyFlag = 0;
    InputPhase = 4;
    EditCommand2 = ecNone;
    EditCommand = ecAddVertex;
    ToolMode = tmEditCommand;
    w.ImageErase();
    const uint8_t d = CurrentDrawing;
    const int32_t g = FirstPickGroup & 15;
    const long double s = GroupScale[size_t(g)];
    const float vx = PixelToDrawingX(ev.x, s), vy = PixelToDrawingY(ev.y, s);
    // Every selected record live before this step, in list order.
    std::vector<TDrawEntity*> figure;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (e.Colour == PickColour && EntityLive(e.Step, d)) figure.push_back(&e);
    TInPlaceEdit& edit = BeginInPlaceEdit(ecAddVertex);
    CommandUndoDone = 0;
    const int32_t shape = ++DrawingShapeCounter[d];
    enum class Pass { BeforeSplit, Renumbering, Stopped } pass = Pass::BeforeSplit;
    // Each changed record is retired where it stands and its replacement
    // appended, in list order, a second half right after its first: a
    // figure's edges then run -1 ... +n in list order through the new
    // vertex, and undo gives back the old records in their old places.
    std::vector<TDrawEntity> added;
    auto replaced = [&](TDrawEntity& e, int32_t number) -> TDrawEntity& {
        TDrawEntity r = e;
        r.Colour = e.SavedColour;
        r.SavedColour = 0;
        r.WorkMark = 0;
        r.DrawState = -1;
        r.Text = " ";
        r.ShapeNo = shape;
        r.Step = edit.Generation;
        setEdgeNumber(r, number);
        KeepStateBefore(edit, e);
        e.Colour = e.SavedColour;
        e.SavedColour = 0;
        e.WorkMark = 0;
        e.DrawState = 0;
        e.Step = -1;
        added.push_back(r);
        return added.back();
    };
    for (TDrawEntity* p : figure) {
        TDrawEntity& e = *p;
        const int32_t n = edgeNumber(e);
        const bool picked = e.WorkMark == -2;
        if (pass == Pass::Stopped) break;
        if (pass == Pass::Renumbering && !picked) {
            if (n < 0) replaced(e, n - 1);
            else if (n > 0) replaced(e, n + 1), pass = Pass::BeforeSplit;
            continue;
        }
        if (!picked) {
            replaced(e, n);
            continue;
        }
        // The split: the first half, and the second right after it.
        const int32_t first = n < 0 ? n : n > 0 ? -n : 0, second = n < 0 ? n - 1 : n > 0 ? n + 1 : 0;
        TDrawEntity& head = replaced(e, first);
        const float x2 = head.X2, y2 = head.Y2;
        head.X2 = vx, head.Y2 = vy;
        head.Z1 = head.Z2 = 0;
        TDrawEntity half = head;
        half.X1 = vx, half.Y1 = vy, half.X2 = x2, half.Y2 = y2;
        setEdgeNumber(half, second);
        // A plain line's halves are two shapes.
        if (n == 0) half.ShapeNo = ++DrawingShapeCounter[d], pass = Pass::Stopped;
        else if (n < 0) pass = Pass::Renumbering;
        added.push_back(half);
    }
    std::vector<TDrawEntity*> changed;
    for (TDrawEntity& h : added) {
        TDrawEntity* record = TDrawEntity::Init(nullptr, h);
        DrawingEntities[d]->Append(record);
        changed.push_back(record);
    }
    // A face's pictures follow its new corner even on a hidden layer.
    PlaceEditedFigurePictures(changed);
    w.ImageDraw2();
    CommandUndoDone = 0;
}

void thirdStep(DrawingWindowBase& w, const ToolEvent& ev) {
    if (EditCommand2 == ecAddVertex) return insertVertex(w, ev);
    triangle(w, ev);
}

void release(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) {
        if (ev.button == Qt::LeftButton) firstStep(w, ev);
        return;
    }
    if (ToolStepCounter == 1) secondStep(w, ev);
    else if (ToolStepCounter == 2) thirdStep(w, ev);
}

}  // namespace

extern const ToolArm SideTriangleTool = {nullptr, move, release, nullptr, nullptr, reset};
