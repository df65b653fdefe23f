#include "tools/figures/figure_stretch.h"
#include <QComboBox>
#include <cmath>
#include <string>
#include <vector>
#include "calc/keisan.h"
#include "input/macro_lines.h"
#include "input/preview.h"
#include "input/releaseparts.h"
#include "input/selectparts.h"
#include "input/snapcascade.h"
#include "platform/beep.h"
#include "platform/canvas.h"
#include "platform/cursors.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/band.h"
#include "state/dragstate.h"
#include "state/drawingwindow.h"
#include "state/figure_settings.h"
#include "state/input_settings.h"
#include "state/keystate.h"
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/edit/transform.h"
#include "tools/figures/figure_place.h"
#include "tools/figures/figure_transform.h"
#include "tools/lines/skeleton.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Degree = Pi / 180;
constexpr TColor Blue = 0xFF0000, Green = 0x008000;
constexpr uint8_t ekSwing = 10;

struct Pt {
    double x = 0, y = 0;
};

double length(Pt a, Pt b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The direction of a vector in degrees, y downward: -270 .. 90.
double directionOf(double dx, double dy) {
    if (dx > 0) return std::atan(dy / dx) / Degree;
    if (dx < 0) return std::atan(dy / dx) / Degree - 180;
    return dy > 0 ? 90 : dy < 0 ? -90 : 0;
}

Pt world(double px, double py) { return {PreviewWorldX(px), PreviewWorldY(py)}; }
Pt pixel(Pt p) { return {PreviewX(p.x), PreviewY(p.y)}; }

Pt p1() { return {StepScreenX, StepScreenY}; }
Pt natural2() { return {LineCrossWork[0], LineCrossWork[1]}; }
Pt placed2() { return {LineCrossWork[2], LineCrossWork[3]}; }
Pt suggested3() { return {LineCrossWork[4], LineCrossWork[5]}; }

// How one click's pointer stretches the figure: the turn about reference
// point 1, the way reference point 2 goes and, for the stretch from 2 to 3,
// the way reference point 3 goes; with the click's direction and distance
// for the swings of converted fittings.
struct Plan {
    Pt p1;
    double turn = 0, ct = 1, st = 0;
    Pt v1, v2;
    bool second = false;
    double h2 = 0;                 // from reference point 2 to the click
    double b = 0, cb = 1, sb = 0;  // the click's own direction
    double d = 0;                  // from reference point 1 to the click

    Pt turned(Pt p, double c, double s) const {
        const double dx = p.x - p1.x, dy = p.y - p1.y;
        return {p1.x + dx * c - dy * s, p1.y + dx * s + dy * c};
    }
    Pt at(double x, double y, double f, double g) const {
        const Pt t = turned({x, y}, ct, st);
        return {t.x + f * v1.x + g * v2.x, t.y + f * v1.y + g * v2.y};
    }
};

Plan planFor(Pt w, bool second) {
    Plan q;
    q.p1 = p1();
    q.second = second;
    q.b = directionOf(w.x - q.p1.x, w.y - q.p1.y);
    q.cb = std::cos(q.b * Degree), q.sb = std::sin(q.b * Degree);
    q.d = length(q.p1, w);
    const Pt n2 = natural2();
    if (!second) {
        q.turn = q.b - directionOf(n2.x - q.p1.x, n2.y - q.p1.y);
    } else {
        q.turn = PlaceAngle;
    }
    q.ct = std::cos(q.turn * Degree), q.st = std::sin(q.turn * Degree);
    const Pt n2t = q.turned(n2, q.ct, q.st);
    const Pt to = second ? placed2() : w;
    q.v1 = {to.x - n2t.x, to.y - n2t.y};
    if (second) {
        const Pt s3 = suggested3();
        q.v2 = {w.x - s3.x, w.y - s3.y};
        q.h2 = length(placed2(), w);
    }
    return q;
}

// One shape the stretch makes: from a held copy, or drawn by a swing.
struct Shape {
    const TFigureEntity* from = nullptr;
    uint8_t kind = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, z1 = 0, z2 = 0;
    int32_t pattern = 0;
    bool turnInText = false;   // an edge's elliptical arc keeps its turn in its text
    int32_t textTurn = 0;
    int32_t lineType = 1;
    TColor colour = 0;
};

// The colour and line type codes of a swing.
TColor swingColour(uint8_t code) {
    static constexpr TColor colours[] = {0x000000, 0x000000, 0x008080, 0x008000, 0x808000, 0xFF0000, 0x800080};
    return code < 7 ? colours[code] : 0x000000;
}
int32_t swingLineType(uint8_t code) {
    static constexpr int32_t types[] = {1, 1, 3, 2, 2, 4, 4, 5, 5, 3};
    return code < 10 ? types[code] : 1;
}

// The opened ends of the swings numbered 1 and 2, for the line of kind 8
// between them; one click's walk remembers them.
struct SwingEnds {
    Pt a, b;
    bool hasA = false, hasB = false;
};

// A swing data record rebuilt for the click's width: its lines, then its
// arc or circle. False for a kind 8 before the swings it joins.
template <typename Sink>
bool swing(const TFigureEntity& e, const Plan& q, SwingEnds& ends, Sink& sink) {
    const int32_t pos1 = ReducedPosition(e.WorkMark), pos2 = ReducedPosition(int32_t(e.SavedColour));
    const int32_t parts = e.ShapeNo % 10000, number = e.ShapeNo / 10000;
    const double o1 = parts != 0 ? q.d / parts * (pos1 - 1) : 0;
    const double o2 = parts != 0 ? q.d / parts * (pos2 - 1) : q.d;
    Pt h{e.X1 + o1, e.Y1}, c{e.X2 + o2, e.Y2};
    const double alpha = e.Z1, ca = std::cos(alpha * Degree), sa = std::sin(alpha * Degree);
    Pt o{h.x + (c.x - h.x) * ca - (c.y - h.y) * sa, h.y + (c.x - h.x) * sa + (c.y - h.y) * ca};
    for (Pt* p : {&h, &c, &o}) p->y = 2 * q.p1.y - p->y;
    const double r = length(h, c);
    const int32_t m = e.Step % 10;
    auto byClick = [&](Pt p) { return q.turned(p, q.cb, q.sb); };
    if (m != 8) {
        const Pt turnedO = byClick(o);
        if (number == 1) ends.a = turnedO, ends.hasA = true;
        else if (number == 2) ends.b = turnedO, ends.hasB = true;
        else {
            ends.a = ends.b, ends.hasA = ends.hasB;
            ends.b = turnedO, ends.hasB = true;
        }
    }
    Shape s;
    s.colour = swingColour(e.Layer);
    s.lineType = swingLineType(e.Width);
    auto line = [&](Pt from, Pt to) {
        s.kind = ekLine;
        s.x1 = from.x, s.y1 = from.y, s.x2 = to.x, s.y2 = to.y, s.z1 = s.z2 = 0;
        sink(s);
    };
    const Pt ht = byClick(h);
    switch (m) {
    case 1:
    case 5: line(ht, byClick(c)); break;
    case 2:
    case 6: line(ht, byClick(o)); break;
    case 3:
    case 7:
        line(ht, byClick(c));
        line(ht, byClick(o));
        break;
    case 8:
        if (!ends.hasA || !ends.hasB) return false;
        line(ends.a, ends.b);
        break;
    default: break;
    }
    if (m >= 5 && m <= 8) return true;
    const double dx = h.x - c.x, dy = c.y - h.y;
    double from = dx > 0 ? 180 - std::atan(dy / dx) / Degree : dx < 0 ? -std::atan(dy / dx) / Degree : (h.y < c.y ? 90 : -90);
    double to = from + alpha;
    if (alpha < 0) std::swap(from, to);
    if (from == to) {
        s.kind = ekCircle;
        s.x1 = ht.x - r, s.y1 = ht.y - r, s.x2 = ht.x + r, s.y2 = ht.y + r, s.z1 = s.z2 = 0;
    } else {
        s.kind = ekArc;
        s.x1 = ht.x, s.y1 = ht.y, s.x2 = r, s.y2 = 1, s.z1 = from - q.b, s.z2 = to - q.b;
    }
    sink(s);
    return true;
}

// Every shape of the held copies under the plan, in the copies' order. False
// when a swing could not be made.
template <typename Sink>
bool eachShape(const Plan& q, Sink&& sink) {
    SwingEnds ends;
    bool whole = true;
    for (const TFigureEntity& e : RecordsOf<TFigureEntity>(CopyBuffer)) {
        if (e.Kind == ekReferencePoint || e.Step == 5) continue;
        if (e.Kind == ekSwing) {
            // The stretch across has no rule for swings; they are not drawing entities.
            if (!q.second && !swing(e, q, ends, sink)) whole = false;
            continue;
        }
        Shape s;
        s.from = &e;
        s.kind = e.Kind;
        s.x1 = e.X1, s.y1 = e.Y1, s.x2 = e.X2, s.y2 = e.Y2, s.z1 = e.Z1, s.z2 = e.Z2;
        s.pattern = e.Pattern;
        s.lineType = e.LineType;
        s.colour = e.Colour;
        const bool line = e.Kind == ekLine || e.Kind == ekDimension;
        const double f1 = AreaShare(e.WorkMark, 2, !line), g1 = q.second ? AreaShare(e.Step, 3, false) : 0;
        auto move = [&](double& x, double& y, double f, double g) {
            const Pt p = q.at(x, y, f, g);
            x = p.x, y = p.y;
        };
        switch (e.Kind) {
        case ekLine:
        case ekDimension:
            move(s.x1, s.y1, f1, g1);
            move(s.x2, s.y2, AreaShare(int32_t(e.SavedColour), 2, false), q.second ? AreaShare(e.ShapeNo, 3, false) : 0);
            break;
        case ekCircle: {
            const double h = std::fabs(s.x2 - s.x1) / 2;
            const Pt c = q.at((s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2, f1, g1);
            s.x1 = c.x - h, s.y1 = c.y - h, s.x2 = c.x + h, s.y2 = c.y + h;
            break;
        }
        case ekText:
            move(s.x1, s.y1, f1, g1);
            move(s.x2, s.y2, f1, g1);
            s.pattern = CheckedRound(e.Pattern - q.turn);
            break;
        case ekPoint:
            move(s.x1, s.y1, f1, g1);
            move(s.x2, s.y2, f1, g1);
            break;
        case ekArc:
            move(s.x1, s.y1, f1, g1);
            if (q.second && e.Pattern != 0) {
                // A coded radius follows the stretch across.
                const int32_t c2 = int32_t(e.SavedColour);
                if (c2 == 0) s.x2 = q.h2 * e.X2 / 1000;
                else if (c2 < 0) s.x2 = q.h2 * -double(c2) / 1000000 + e.ShapeNo / 1000.0;
            }
            s.z1 -= q.turn, s.z2 -= q.turn;
            break;
        case ekEllipticalArc:
            move(s.x1, s.y1, f1, g1);
            if (e.PolyIndex != 0) {
                s.turnInText = true;
                s.textTurn = CheckedRound(TurnFromText(e.Text) - 1000 * q.turn);
            } else {
                s.pattern = CheckedRound(e.Pattern - 1000 * q.turn);
            }
            break;
        case ekEllipse:
            move(s.x1, s.y1, f1, g1);
            s.z1 -= q.turn;
            break;
        default: break;
        }
        sink(s);
    }
    return whole;
}

// ---- The band -----------------------------------------------------------

// Drawing units to pixels of the current group, in double: the band turns
// a thousand points a move.
struct Screen {
    double k, ox, oy;
    Screen() {
        const double g = GroupScale[CurrentGroup & 15];
        k = Zoom / (ScaleDenominator / g);
        ox = ViewOriginX / g, oy = ViewOriginY / g;
    }
    Pt at(double x, double y) const { return {(x - ox) * k, (y - oy) * k}; }
};

// A pixel to the nearest whole one; false where the view gives none.
bool whole(Pt p, TPoint& out) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e9 || std::fabs(p.y) > 1e9) return false;
    out = {int(std::lrint(p.x)), int(std::lrint(p.y))};
    return true;
}

void drawShape(TCanvas& c, const Screen& v, const Shape& s) {
    if (s.kind != ekLine && s.kind != ekDimension && s.kind != ekCircle && s.kind != ekArc &&
        s.kind != ekEllipticalArc && s.kind != ekEllipse)
        return;
    SetFigurePenStyle(c, s.lineType);
    const Pt a = v.at(s.x1, s.y1);
    TPoint ends[2];
    switch (s.kind) {
    case ekLine:
    case ekDimension:
        if (whole(a, ends[0]) && whole(v.at(s.x2, s.y2), ends[1])) c.Polyline(ends, 2);
        break;
    case ekCircle:
        if (whole(a, ends[0]) && whole(v.at(s.x2, s.y2), ends[1])) c.Ellipse(ends[0].x, ends[0].y, ends[1].x, ends[1].y);
        break;
    case ekArc: DrawFigureArc(c, a.x, a.y, s.x2 * v.k, s.z1, s.z2); break;
    case ekEllipticalArc:
        DrawFigureEllipticalArc(c, a.x, a.y, s.x2 * v.k, s.y2, (s.turnInText ? s.textTurn : s.pattern) / 1000.0, s.z1, s.z2);
        break;
    default: DrawFigureEllipticalArc(c, a.x, a.y, s.x2 * v.k, s.y2, s.z1, 0, 360); break;
    }
}

// The band on the screen: the pointer it was drawn for, in world units, and
// the paint box's refill it was drawn over.
struct Band {
    bool shown = false;
    uint64_t refill = 0;
    Pt at;
    bool second = false;
    Pt pointer;   // pixels: where the next click lands without a snap
};
Band band;

void drawBand(TCanvas& c, Pt at, bool second) {
    SetGreyPreviewPen(c);
    const Screen v;
    eachShape(planFor(at, second), [&](const Shape& s) { drawShape(c, v, s); });
}

void eraseBand(TPaintBox& box) {
    if (band.shown && band.refill == box.RefillSerial()) drawBand(*box.Canvas(), band.at, band.second);
    band.shown = false;
}

void showBand(TPaintBox& box, Pt at) {
    eraseBand(box);
    band.at = at;
    band.second = FigureRef2Given != 0;
    drawBand(*box.Canvas(), at, band.second);
    band.shown = true;
    band.refill = box.RefillSerial();
}

// The pointer held on the line across the first stretch through the
// suggested place of reference point 3; within a third of a degree of level
// or upright the line is taken as such.
Pt onCrossLine(Pt base, double x, double y) {
    const double theta = (90 + PlaceAngle) * Degree;
    if (std::nearbyint(100 * std::sin(theta)) == 0) return {x, base.y};
    if (std::nearbyint(100 * std::cos(theta)) == 0) return {base.x, y};
    const double mu = std::tan(theta), kappa = base.y - mu * base.x;
    const double fx = (x / mu + y - kappa) / (1 / mu + mu);
    return {fx, mu * fx + kappa};
}

// ---- The clicks ---------------------------------------------------------

void jumpPointerBy(double dx, double dy) {
    SavedCursorPos = PointerScreenPos();
    MovePointerTo(QPoint(int(std::lrint(SavedCursorPos.x() + dx)), int(std::lrint(SavedCursorPos.y() + dy))));
}

void suspendCrosshair() {
    if (!Jujicursor && !JujicursorActive) return;
    Jujicursor = JujicursorActive = 0;
    CrosshairSuspended = 1;
}

void resumeCrosshair() {
    if (!CrosshairSuspended) return;
    Jujicursor = 1;
    CrosshairOffScreen = 1;
    CrosshairSuspended = 0;
}

// The typed length of "L=", if any; false after an unreadable one, which the
// status line reports while the step waits.
bool typedLength(DrawingWindowBase& w, bool& given, double& value) {
    const std::string text = w.Edit1->currentText().trimmed().toStdString();
    given = !text.empty();
    if (!given) return true;
    try {
        const long double v = StrToFloat(CalculateExpression(text));
        if (!std::isfinite(v)) throw EConvertError("no finite length");
        value = double(v);
        return true;
    } catch (const EConvertError&) {
        StatusWarning = 1;
        SetStatusText("数値入力エラー");
        return false;
    }
}

// The click's point in pixels: the snap, with its marker, else the pointer's.
Pt clicked(DrawingWindowBase& w) {
    if (!SnapHitNext) return band.pointer;
    SnapHitNext = 0;
    ShowSnapMarker(*w.image1->Canvas(), {SnapNextX, SnapNextY});
    return {SnapNextX, SnapNextY};
}

// The point a typed length puts along the pointer's direction from a
// reference point; false (with a beep) where the pointer gives no direction.
bool alongPointer(Pt from, Pt pointer, double l, Pt& out) {
    const double d = length(from, pointer);
    if (d == 0) return false;
    out = {from.x + (pointer.x - from.x) * l / d, from.y + (pointer.y - from.y) * l / d};
    return true;
}

void endStretch(DrawingWindowBase& w) {
    w.Edit1->setEditText(QString());
    InputPhase = 5;
    w.ImageDraw2();
    CacheBitmapStale = 1;
    ToolBusyFlag = FirstPointTaken = 1;
    FigureRef1Given = FigureRef2Given = 0;
    ToolStepCounter = 1;
    PreviewOffScreen = 1;
    resumeCrosshair();
}

void makeEntity(const Shape& s, int32_t step, int32_t shape) {
    const TFigureEntity* e = s.from;
    TDrawEntity& t = EntityTemplate;
    t.Text = !e ? std::string() : s.turnInText ? std::to_string(s.textTurn) : e->Text;
    t.Kind = s.kind;
    t.Group = CurrentGroup;
    t.Layer = ToolStepCounter >= 9 && SpecialLayers[4] != -1 ? uint8_t(SpecialLayers[4] & 15) : CurrentLayer;
    t.Colour = s.colour;
    t.LineType = s.lineType;
    t.Width = e ? e->Width : 1;
    t.FillColour = e ? e->FillColour : 0;
    t.BrushStyle = e ? e->BrushStyle : 2;
    if (e && e->Kind == ekText && HeldFigureFromFittings) {
        // Converted fittings give their texts in whole units.
        t.LineType *= 10;
        t.FillColour *= 10;
    }
    t.WorkMark = t.SavedColour = 0;
    t.Pattern = s.pattern;
    t.DrawMode = e ? e->DrawMode : 1;
    t.PolyIndex = e ? e->PolyIndex : 0;
    t.DrawState = -1;
    t.Step = step;
    t.ShapeNo = shape;
    t.X1 = CheckedFloat(s.x1), t.Y1 = CheckedFloat(s.y1);
    t.X2 = CheckedFloat(s.x2), t.Y2 = CheckedFloat(s.y2);
    t.Z1 = CheckedFloat(s.z1), t.Z2 = CheckedFloat(s.z2);
}

// The stretched figure into the drawing as one undo step and one shape, its
// macro lines written from the entities made.
void placeStretched(DrawingWindowBase& w, Pt at, bool second) {
    const Plan q = planFor(at, second);
    if (!eachShape(q, [](const Shape&) {})) {
        MessageBeep(MB_OK);
        return;
    }
    eraseBand(*w.image1);
    const int32_t step = BeginDrawingOperation();
    const int32_t shape = ++DrawingShapeCounter[CurrentDrawing];
    PlaceAngle = float(q.turn);
    {
        MacroMemoBatch recorded(w);
        eachShape(q, [&](const Shape& s) {
            makeEntity(s, step, shape);
            if (s.kind != ekDimension) RecordMacroStatement(w, EntityTemplate);
            AddEntityFromTemplate(0);
        });
    }
    endStretch(w);
}

bool hasMark(TColor colour, Pt* last = nullptr) {
    bool found = false;
    for (const TFigureEntity& e : RecordsOf<TFigureEntity>(PlaceBuffer))
        if (e.Kind == ekReferencePoint && e.Colour == colour) {
            found = true;
            if (last) *last = {e.X1, e.Y1};
        }
    return found;
}

void takePoint2(DrawingWindowBase& w, const ToolEvent& e, Pt q2) {
    Pt y3;
    hasMark(Green, &y3);
    const Pt a = p1();
    const double pa = directionOf(q2.x - a.x, q2.y - a.y), d = length(a, q2);
    const double c = std::cos(pa * Degree), s = std::sin(pa * Degree);
    const Pt s3{a.x + d * c - y3.y * s, a.y + d * s + y3.y * c};
    eraseBand(*w.image1);
    LineCrossWork[2] = CheckedFloat(q2.x), LineCrossWork[3] = CheckedFloat(q2.y);
    LineCrossWork[4] = CheckedFloat(s3.x), LineCrossWork[5] = CheckedFloat(s3.y);
    PlaceAngle = float(pa);
    const Pt px = pixel(s3);
    band.pointer = px;
    LastPointer = TPoint{int(std::lrint(px.x)), int(std::lrint(px.y))};
    jumpPointerBy(px.x - e.x, px.y - e.y);
    FigureRef2Given = 1;
    w.Edit1->setEditText(QString());
    PreviewOffScreen = 1;
}

}  // namespace

double AreaShare(int32_t code, int32_t farPoint, bool wholeEntity) {
    if (code == farPoint) return 1;
    if (code > 1000) return double(code % 1000) / double(code / 1000);
    if (wholeEntity && code >= 21 && code <= 59) return double(code % 10) / double(code / 10);
    return 0;
}

bool BeginStretch(int pointerX, int pointerY) {
    if (HeldFigureRefMode == 0) return false;
    const bool table = HeldFigureFromTable != 0;
    const double s = GroupScale[CurrentGroup & 15], k = Zoom / (ScaleDenominator / s);
    bool found = false;
    Pt r;
    for (const TFigureEntity& m : RecordsOf<TFigureEntity>(PlaceBuffer)) {
        if (m.Kind != ekReferencePoint || m.Colour != (table ? Green : Blue)) continue;
        double dx = m.X1 * k, dy = m.Y1 * k;
        if (!table && ZukeiFromJwk) {
            dx = m.X1 / FigureScale / ScaleDenominator * k;
            dy = m.Y1 / FigureScale / ScaleDenominator * k;
        }
        r = {pointerX + dx, pointerY + dy};
        jumpPointerBy(dx, dy);
        found = true;
    }
    if (!found) return false;
    const Pt at = p1();
    EmptyBuffer(CopyBuffer);
    const FigurePlacing p = FigurePlacing::Now();
    for (const TFigureEntity& e : RecordsOf<TFigureEntity>(PlaceBuffer)) {
        if (!PlacedRecord(e)) continue;
        TransformHeldEntity(e, at.x, at.y, p);
        TFigureEntity f = FigureCopyOf(EntityTemplate);
        f.WorkMark = e.WorkMark;
        f.SavedColour = e.SavedColour;
        if (table) f.LineType = e.LineType;
        // A swing's layer and width are its colour and line-type codes.
        if (e.Kind == ekSwing) f.Layer = e.Layer, f.Width = e.Width;
        CopyBuffer->Append(TFigureEntity::Init(nullptr, f));
    }
    const Pt rw = world(r.x, r.y);
    if (table) {
        // The table's scale step: the scale-figure command takes over.
        ToolMode = tmEditCommand;
        EditCommand = ecScaleFigure;
        MoveBaseX = CheckedFloat(at.x), MoveBaseY = CheckedFloat(at.y);
        FigureXHigh = CheckedFloat(at.x), FigureYHigh = CheckedFloat(at.y);
        FigureXLow = CheckedFloat(rw.x), FigureYLow = CheckedFloat(rw.y);
        EditPicked = SelectionDone = 1;
    } else {
        FigureRef1Given = 1;
        FigureRef2Given = 0;
        LineCrossWork[0] = CheckedFloat(rw.x), LineCrossWork[1] = CheckedFloat(rw.y);
        band = {};
        band.pointer = r;
    }
    LastPointer = TPoint{int(std::lrint(r.x)), int(std::lrint(r.y))};
    InputPhase = 4;
    suspendCrosshair();
    PreviewOffScreen = 1;
    return true;
}

void StretchMove(DrawingWindowBase& w, const ToolEvent& e) {
    SetStatusText(FigureRef2Given ? "基準点３を指示（クリック）してください。" : "基準点２を指示（クリック）してください。");
    band.pointer = FigureRef2Given ? onCrossLine(pixel(suggested3()), e.x, e.y) : Pt{NewEndX, NewEndY};
    showBand(*w.image1, world(band.pointer.x, band.pointer.y));
}

void StretchClick(DrawingWindowBase& w, const ToolEvent& e) {
    bool typed = false;
    double l = 0;
    if (!typedLength(w, typed, l)) return;
    const Pt pointer = world(band.pointer.x, band.pointer.y);
    const Pt q = clicked(w);
    const Pt from = FigureRef2Given ? placed2() : p1();
    Pt at = world(q.x, q.y);
    // A two-point figure measures its length from the pointer, a snap or not.
    const Pt measured = FigureRef2Given || HeldFigureRefMode != 2 ? at : pointer;
    if (typed && !alongPointer(from, measured, l, at)) return MessageBeep(MB_OK);
    if (!FigureRef2Given) {
        // No direction: the click on reference point 1, or a figure whose point 2 lies on it.
        const Pt a = p1(), n2 = natural2();
        if ((at.x == a.x && at.y == a.y) || (n2.x == a.x && n2.y == a.y)) return MessageBeep(MB_OK);
        if (HeldFigureRefMode == 2 && hasMark(Green)) return takePoint2(w, e, at);
    }
    placeStretched(w, at, FigureRef2Given != 0);
}

void AbandonStretch(TPaintBox& box) {
    eraseBand(box);
    FigureRef1Given = FigureRef2Given = 0;
    resumeCrosshair();
}

void ResetStretch() { band = {}; }

int32_t ReducedPosition(int32_t n) {
    if (n > 30000) return n - 30000;
    if (n > 20000) return n - 20000;
    if (n > 11000) return n - 11000;
    if (n > 10000) return n - 10000;
    return n;
}
