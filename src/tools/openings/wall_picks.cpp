// The three picks of a door or an opening, in view pixels of the current
// group whatever group a line belongs to.
#include "tools/openings/wall_picks.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <numbers>
#include <optional>
#include "input/releaseparts.h"
#include "render/erase.h"
#include "input/snapcascade.h"
#include "platform/beep.h"
#include "platform/canvas.h"
#include "platform/paintbox.h"
#include "render/incremental.h"
#include "render/kind_blocks.h"
#include "render/renderstate.h"
#include "state/band.h"
#include "state/drawingwindow.h"
#include "state/input_settings.h"
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/opening_settings.h"
#include "state/palette_settings.h"
#include "state/requests.h"
#include "state/text_settings.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "state/undostate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "store/place_index.h"
#include "tools/lines/skeleton.h"

namespace {

using LD = long double;
constexpr LD kReach = 5.0;   // pixels; exactly 5 misses

bool between(LD v, LD a, LD b) { return (a <= v && v <= b) || (b <= v && v <= a); }
LD distance(ScreenPoint a, ScreenPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }
LD groupScale() { return GroupScale[CurrentGroup & 15]; }

void beep() {
    if (!Beep) MessageBeep(MB_OK);
}

// A line within reach handed to f: out of the walk's loop, so that the
// long doubles of f's tests are not carried through every record it passes.
template <typename F> [[gnu::noinline]] void onNearLine(F& f, TDrawEntity& e) { f(e, OnView(e)); }

// The quick test's view: x = (X - ox) * k in doubles, as the walk has it.
struct QuickView {
    double k, ox, oy;
};
QuickView quickView() {
    const double s = groupScale();
    return {Zoom / (ScaleDenominator / s), ViewOriginX / s, ViewOriginY / s};
}
// A pixel more than the reach, for the rounding of the quick test.
constexpr double kQuickReach = double(kReach) + 1;

// The stored floats beyond which the walk's quick test turns every line
// away from q: a line wholly left of l, above t, right of r or below b.
// The quick test's arithmetic only grows with the float, so a bound that
// passes it passes it for every float beyond; a side with no such bound
// turns nothing away.
WorldBox<float> storedQuickBox(ScreenPoint q) {
    const QuickView v = quickView();
    const double k = v.k;
    // The float nearest target's side past which the test's value lies
    // beyond target, towards -INFINITY or INFINITY.
    auto bound = [k](double target, double o, float towards) {
        auto past = [&](float f) {
            const double x = (double(f) - o) * k;
            return towards < 0 ? x < target : x > target;
        };
        if (!(k > 0) || !std::isfinite(k)) return towards;
        float f = float(target / k + o);
        for (int i = 0; i < 64 && !past(f); ++i) f = std::nextafter(f, towards);
        return past(f) ? f : towards;
    };
    const double qx = double(q.x), qy = double(q.y), m = kQuickReach;
    return {bound(qx - m, v.ox, -INFINITY), bound(qy - m, v.oy, -INFINITY), bound(qx + m, v.ox, INFINITY),
            bound(qy + m, v.oy, INFINITY)};
}

// Every live line of the current drawing in list order that may lie within
// reach of the click q: a line whose box lies farther off is passed over
// unless `endless` takes the extension of an oblique line. The place index
// answers the box of the quick test's reach; an extension may pass the click
// from anywhere in the drawing, so `endless` walks the whole list.
template <typename F> void eachLine(ScreenPoint q, bool endless, F&& f) {
    const uint8_t d = CurrentDrawing;
    if (d == 0 || !DrawingEntities[d]) return;
    const QuickView v = quickView();
    const double k = v.k, ox = v.ox, oy = v.oy;
    const double qx = double(q.x), qy = double(q.y), m = kQuickReach;
    // Live as EntityLive has it, without a call for each record of the walk.
    const int32_t lastStep = DrawingStep[d];
    auto near = [&](TDrawEntity& e) {
        if (e.Kind != ekLine || e.Step < 1 || e.Step > lastStep) return false;
        if (!endless || e.X1 == e.X2 || e.Y1 == e.Y2) {
            const double x1 = (e.X1 - ox) * k, x2 = (e.X2 - ox) * k, y1 = (e.Y1 - oy) * k, y2 = (e.Y2 - oy) * k;
            // The four tests at once, as mayMeet's.
            if ((std::min(x1, x2) > qx + m) | (std::max(x1, x2) < qx - m) | (std::min(y1, y2) > qy + m) |
                (std::max(y1, y2) < qy - m))
                return false;
            // A hit lies within reach of the line through the segment with
            // its foot on it; the slack grows with the view pixels' float rounding.
            const double dx = x2 - x1, dy = y2 - y1, cross = dx * (y1 - qy) - dy * (x1 - qx);
            const double r = m + 1e-6 * (std::fabs(x1) + std::fabs(x2) + std::fabs(y1) + std::fabs(y2));
            if (cross * cross > r * r * (dx * dx + dy * dy)) return false;
        }
        return true;
    };
    if (endless) {
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (near(e)) onNearLine(f, e);
        return;
    }
    // The stored floats the quick test keeps, for lines of every group: the
    // walk measures them all in the current group's view.
    const WorldBox<float> b = storedQuickBox(q);
    std::vector<TDrawEntity*> met;
    EntitiesMeeting(d, PlaceBox{b.l, b.t, b.r, b.b}, met);
    for (TDrawEntity* e : met)
        if (near(*e)) onNearLine(f, *e);
}

// The angle of a line as the tools take it, between -pi/2 and pi/2.
LD slant(const ViewLine& l) { return std::atan((l.y1 - l.y2) / (l.x1 - l.x2)); }

// Near the click and between the ends, by the line's own class.
bool nearSegment(const ViewLine& l, ScreenPoint q) {
    if (l.vertical()) return std::fabs(q.x - l.x1) < kReach && between(q.y, l.y1, l.y2);
    if (l.horizontal()) return std::fabs(q.y - l.y1) < kReach && between(q.x, l.x1, l.x2);
    const ScreenPoint f = FootOn(l, q);
    return distance(f, q) < kReach && between(f.x, l.x1, l.x2);
}

bool referenceAlmostVertical() { return std::lround(100.0L * WorkSegment[0]) == 157; }

void keep(std::vector<TDrawEntity*>& taken, TDrawEntity& e) {
    for (const TDrawEntity* t : taken)
        if (t == &e) return;
    taken.push_back(&e);
}

// Where a face's strokes may reach on the screen and on the cache bitmap,
// which may show the view smaller: the screen box, widened by as much again
// as the cache draws it closer to its neighbours.
std::optional<TRect> strokeBox(const TDrawEntity& e) {
    std::optional<TRect> b = EntityScreenBox(e);
    const long double cache = DrawingCacheZoom[CurrentDrawing];
    if (!b || !(cache > 0) || !(cache < Zoom)) return b;
    const long double grow = (DamageBaseMargin + e.Width) * (Zoom / cache - 1) + 1;
    if (!(grow < INT32_MAX / 8)) return std::nullopt;
    const int g = int(std::ceil(grow));
    return Rect(b->Left - g, b->Top - g, b->Right + g, b->Bottom + g);
}

bool strokesMayMeet(const TDrawEntity& a, const TDrawEntity& b) {
    if (Is3DView) return true;
    const std::optional<TRect> p = strokeBox(a), q = strokeBox(b);
    if (!p || !q) return true;
    return p->Left < q->Right && q->Left < p->Right && p->Top < q->Bottom && q->Top < p->Bottom;
}

// The faces in list order, for the draw after the cut. Each side's faces
// came in list order from the place index; the order between the sides
// shows only where a hinge face's strokes may meet a knob face's, and then
// one question over all the faces gives it.
std::vector<TDrawEntity*> facesInListOrder(const std::vector<TDrawEntity*>& hinge,
                                           const std::vector<TDrawEntity*>& knob) {
    std::vector<TDrawEntity*> all = hinge;
    all.insert(all.end(), knob.begin(), knob.end());
    bool meet = false;
    for (const TDrawEntity* h : hinge)
        for (const TDrawEntity* k : knob) meet = meet || strokesMayMeet(*h, *k);
    if (!meet) return all;
    PlaceBox span;
    for (const TDrawEntity* f : all) {
        PlaceBox b;
        if (!PlaceExtentOf(*f, b)) b = {-INFINITY, -INFINITY, INFINITY, INFINITY};
        span = span.Empty() ? b : span.Joined(b);
    }
    std::vector<TDrawEntity*> met;
    EntitiesMeeting(CurrentDrawing, span, met);
    std::erase_if(met, [&all](TDrawEntity* e) { return std::ranges::find(all, e) == all.end(); });
    return met;
}

// The cross-check's walk: no record but those handed to the draw after the
// cut is one the incremental draw would clean up or draw.
void checkNothingElseMarked(const std::vector<TDrawEntity*>& drawn) {
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[CurrentDrawing])) {
        if (!IncrementalDrawTouches(e) || std::ranges::find(drawn, &e) != drawn.end()) continue;
        std::fprintf(stderr, "wall cut: a record left out of the draw is marked (kind %d, step %d of %d, state %d)\n",
                     int(e.Kind), int(e.Step), DrawingStep[CurrentDrawing], int(e.DrawState));
        std::abort();
    }
}

}  // namespace

ViewLine OnView(const TDrawEntity& e) {
    const ScreenTransform t(groupScale());
    return {t.X(e.X1), t.Y(e.Y1), t.X(e.X2), t.Y(e.Y2)};
}

ScreenPoint FootOn(const ViewLine& l, ScreenPoint q) {
    if (l.vertical()) return {l.x1, q.y};
    if (l.horizontal()) return {q.x, l.y1};
    const LD m = (l.y2 - l.y1) / (l.x2 - l.x1);
    const LD fx = ((q.y - l.y1) + q.x / m + m * l.x1) / (m + 1 / m);
    return {fx, l.y1 - m * (l.x1 - fx)};
}

ScreenPoint StoredWithOffset(ScreenPoint p) {
    const LD s = groupScale();
    return {LD(PixelToDrawingX(p.x, s)) + RotatedOffsetX, LD(PixelToDrawingY(p.y, s)) + RotatedOffsetY};
}

bool PickReferenceWall(ScreenPoint q, ReferenceRule rule, const char* nextPrompt) {
    bool hit = false;
    eachLine(q, rule == ReferenceRule::Endless, [&](TDrawEntity&, const ViewLine& l) {
        LD a = 0;
        if (l.vertical()) {
            if (!(std::fabs(q.x - l.x1) < kReach && between(q.y, l.y1, l.y2))) return;
            a = float(std::numbers::pi / 2);
        } else if (l.horizontal()) {
            if (!(std::fabs(q.y - l.y1) < kReach && between(q.x, l.x1, l.x2))) return;
        } else {
            const ScreenPoint f = FootOn(l, q);
            if (!(distance(f, q) < kReach)) return;
            if (rule == ReferenceRule::FootOnSegment && !between(f.x, l.x1, l.x2)) return;
            a = slant(l);
        }
        WorkSegment[0] = float(a);
        hit = true;
    });
    if (!hit) return false;
    TypedSizePending = 1;
    beep();
    // Only the offset along the wall applies.
    RotatedOffsetX = float(OffsetBoxX * std::cos(LD(WorkSegment[0])));
    RotatedOffsetY = float(OffsetBoxX * std::sin(LD(WorkSegment[0])));
    SetStatusText(nextPrompt);
    return true;
}

bool PickHingeFace(ScreenPoint q, WallFaces& faces, const char* nextPrompt) {
    faces = {};
    const LD a = WorkSegment[0];
    bool hit = false;
    eachLine(q, false, [&](TDrawEntity& e, const ViewLine& l) {
        ScreenPoint s;
        float orientation = 0;
        if (l.vertical()) {
            if (!referenceAlmostVertical() || !nearSegment(l, q)) return;
            s = {l.x1, q.y};
            orientation = 1;
        } else if (l.horizontal()) {
            if (a != 0 || !nearSegment(l, q)) return;
            s = {q.x, l.y1};
            orientation = -1;
        } else {
            const LD b = slant(l), degree = std::numbers::pi / 180;
            if (!(b - degree <= a && a <= b + degree) || !nearSegment(l, q)) return;
            s = FootOn(l, q);
            PickSlope = float((l.y2 - l.y1) / (l.x2 - l.x1));
        }
        PickOrientation = orientation;
        StepScreenX = float(s.x), StepScreenY = float(s.y);
        PickLine[0] = float(l.x1), PickLine[1] = float(l.y1), PickLine[2] = float(l.x2), PickLine[3] = float(l.y2);
        keep(faces.hinge, e);
        hit = true;
    });
    if (!hit) return false;
    faces.list = DrawingEntities[CurrentDrawing];
    FirstPointTaken = 1;
    beep();
    SetStatusText(nextPrompt);
    return true;
}

KnobResult PickKnobFace(ScreenPoint q, WallFaces& faces, bool needThickness, KnobPick& out) {
    const ScreenPoint s{StepScreenX, StepScreenY};
    const ViewLine hingeLine{PickLine[0], PickLine[1], PickLine[2], PickLine[3]};
    const bool typed = TypedPointPending != 0;
    const LD w = SnapNextX;
    bool notParallel = false;
    std::vector<TDrawEntity*> taken;
    KnobPick last;
    eachLine(q, false, [&](TDrawEntity& e, const ViewLine& l) {
        for (const TDrawEntity* h : faces.hinge)
            if (h == &e) return;
        if (!nearSegment(l, q)) return;
        KnobPick p;
        if (PickOrientation == 1) {
            if (!l.vertical()) return void(notParallel = true);
            LD y = q.y;
            if (typed) {
                if (q.y == s.y) return;   // no side to open towards
                y = q.y > s.y ? s.y + w : s.y - w;
            }
            p = {{l.x1, y}, {hingeLine.x1, y}, {l.x1, s.y}};
        } else if (PickOrientation == -1) {
            if (!l.horizontal()) return void(notParallel = true);
            LD x = q.x;
            if (typed) {
                if (q.x == s.x) return;
                x = q.x > s.x ? s.x + w : s.x - w;
            }
            p = {{x, l.y1}, {x, hingeLine.y1}, {s.x, l.y1}};
        } else {
            const bool parallel = l.vertical()
                                      ? referenceAlmostVertical()
                                      : std::nearbyint((l.y2 - l.y1) / (l.x2 - l.x1)) == std::nearbyint(LD(PickSlope));
            if (!parallel) return void(notParallel = true);
            p = {FootOn(l, q), FootOn(hingeLine, q), FootOn(l, s)};
            if (typed) {
                const LD d = distance(p.p2, s);
                if (d == 0) return;
                const ScreenPoint p2 = p.p2, p0 = p.p0;
                p.p2 = {s.x + (p2.x - s.x) * w / d, s.y + (p2.y - s.y) * w / d};
                p.p0 = {p.p4.x + (p0.x - p.p4.x) * w / d, p.p4.y + (p0.y - p.p4.y) * w / d};
            }
        }
        // No width, or no wall to frame: nothing to cut.
        if (distance(p.p2, s) == 0 || (needThickness && distance(p.p4, s) == 0)) return;
        last = p;
        keep(taken, e);
    });
    if (taken.empty()) {
        if (notParallel) {
            StatusWarning = 1;
            SetStatusText("壁が平行ではありません。");
            return KnobResult::NotParallel;
        }
        return KnobResult::None;
    }
    StatusWarning = 0;
    faces.knob = std::move(taken);
    out = last;
    const std::array<ScreenPoint, 3> points{last.p0, last.p2, last.p4};
    for (size_t i = 0; i < 3; ++i) {
        LineCrossWork[2 * i] = float(points[i].x);
        LineCrossWork[2 * i + 1] = float(points[i].y);
    }
    FirstPointTaken = ToolBusyFlag = 0;
    beep();
    return KnobResult::Taken;
}

void WallPickRelease(DrawingWindowBase& w, const ToolEvent& e, WallFaces& faces, const WallPickSteps& steps) {
    const ScreenPoint q{LD(e.x), LD(e.y)};
    if (!TypedSizePending) {
        faces = {};
        PickReferenceWall(q, steps.rule, steps.firstFacePrompt);
        return;
    }
    if (!FirstPointTaken) {
        if (PickHingeFace(q, faces, steps.secondFacePrompt)) {
            const LD s = groupScale();
            ShowCrossMark(*w.image1->Canvas(), PixelToDrawingX(q.x, s), PixelToDrawingY(q.y, s));
        }
        return;
    }
    KnobPick k;
    const KnobResult r = PickKnobFace(q, faces, steps.needThickness, k);
    if (r == KnobResult::Taken) return steps.cut(w, k, faces);
    // A refused pick says why and asks again for the face still awaited; a
    // pick of nothing asks plainly.
    SetStatusText(r == KnobResult::NotParallel ? StatusText() + steps.secondFacePrompt : steps.secondFacePrompt);
}

void WallPickCancel(DrawingWindowBase& w, WallFaces& faces, const char* firstFacePrompt) {
    faces = {};
    FirstPointTaken = ToolBusyFlag = 0;
    SetStatusText(firstFacePrompt);
    w.image1->Repaint();
}

namespace {

// Faces still in the drawing they were taken from and still live.
std::vector<TDrawEntity*> liveFaces(const WallFaces& faces, const std::vector<TDrawEntity*>& taken) {
    std::vector<TDrawEntity*> live;
    if (faces.list != DrawingEntities[CurrentDrawing]) return live;
    for (TDrawEntity* f : taken)
        if (EntityLive(f->Step, CurrentDrawing)) live.push_back(f);
    return live;
}

bool inRun(const TDrawEntity* e) { return e->PolyIndex != 0 || e->FillColour != 0; }

bool figureEdgeKind(uint8_t k) {
    return k == ekLine || k == ekArc || k == ekEllipticalArc || k == ekEllipse || k == ekFilledEdge ||
           k == ekFilledArc || k == ekFilledEllipticalArc || k == ekFilledEllipse;
}

// The live records of every closed figure and every chain that holds one of
// the faces, read from the list as the draw reads runs: a figure from its
// edge -1 to its closing edge, a chain from its piece -1 to its last piece.
std::vector<TDrawEntity*> runsHolding(const std::vector<TDrawEntity*>& faces) {
    std::vector<TDrawEntity*> found, run[2];
    bool holds[2] = {false, false};
    auto close = [&](int k) {
        if (holds[k]) found.insert(found.end(), run[k].begin(), run[k].end());
        run[k].clear();
        holds[k] = false;
    };
    const uint8_t d = CurrentDrawing;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!EntityLive(e.Step, d)) continue;
        int k = 0;
        int32_t number = 0;
        if (e.PolyIndex != 0 && figureEdgeKind(e.Kind)) k = 0, number = e.PolyIndex;
        else if (e.PolyIndex == 0 && e.FillColour != 0 && (e.Kind == ekLine || e.Kind == ekArc)) k = 1, number = e.FillColour;
        else continue;
        if (number == -1) close(k);
        run[k].push_back(&e);
        holds[k] = holds[k] || std::find(faces.begin(), faces.end(), &e) != faces.end();
        if (number > 0) close(k);
    }
    close(0), close(1);
    return found;
}

// A record that leaves its run: a free line, arc or elliptical arc with the
// plain fill fields, whose turn an elliptical arc keeps where a free one has it.
void leaveRun(TDrawEntity& e) {
    if (e.Kind == ekEllipticalArc && e.PolyIndex != 0) {
        e.Pattern = int32_t(std::nearbyint(EdgeRotation(e) * 1000));
        e.Text.clear();
        e.LineType = std::abs(e.LineType);
    } else {
        e.Pattern = 0;
    }
    e.PolyIndex = 0;
    e.FillColour = 0;
    e.BrushStyle = 2;
}

// Opens up the runs the faces belong to; the faces that went with a run
// drawn with no line leave `faces`.
void openRuns(TInPlaceEdit& edit, std::vector<TDrawEntity*>& hinge, std::vector<TDrawEntity*>& knob) {
    std::vector<TDrawEntity*> faces = hinge;
    faces.insert(faces.end(), knob.begin(), knob.end());
    std::vector<TDrawEntity*> gone;
    for (TDrawEntity* e : runsHolding(faces)) {
        // The faces are kept already.
        if (std::find(faces.begin(), faces.end(), e) == faces.end()) KeepStateBefore(edit, *e);
        if (e->Colour == clNone) {
            gone.push_back(e);
            TDrawEntity::Init(e, TDrawEntity{});
        } else {
            leaveRun(*e);
            e->DrawState = -1;
        }
    }
    auto without = [&gone](std::vector<TDrawEntity*>& v) {
        std::erase_if(v, [&gone](TDrawEntity* e) { return std::find(gone.begin(), gone.end(), e) != gone.end(); });
    };
    without(hinge), without(knob);
}

}  // namespace

WallCut BeginWallCut(DrawingWindowBase& w, WallFaces& faces) {
    SetStatusText("基準となる壁を選択してください。");
    TypedSizePending = 0;
    CommandUndoDone = 0;
    WallCut cut;
    cut.hinge = liveFaces(faces, faces.hinge);
    cut.knob = liveFaces(faces, faces.knob);
    cut.gathered = faces.list == DrawingEntities[CurrentDrawing];
    if (cut.gathered) cut.drawn = facesInListOrder(cut.hinge, cut.knob);
    cut.before = DrawingEntities[CurrentDrawing] ? DrawingEntities[CurrentDrawing]->last : nullptr;
    faces = {};
    TInPlaceEdit& edit = BeginInPlaceEdit();
    cut.generation = edit.Generation;
    std::vector<TDrawEntity*> all = cut.hinge;
    all.insert(all.end(), cut.knob.begin(), cut.knob.end());
    for (TDrawEntity* f : all) KeepStateBefore(edit, *f);
    EntityTemplate.Step = edit.Generation;
    EntityTemplate.ShapeNo = ++DrawingShapeCounter[CurrentDrawing];
    cut.runsOpened = std::any_of(all.begin(), all.end(), inRun);
    // Faces in a run go from the screen as they were, before the run opens
    // up; the others each as its split needs (SplitFace). The erase also
    // covers picked pictures, as every erase does.
    std::vector<TDrawEntity*> erased;
    if (cut.runsOpened) erased = all;
    for (TDrawEntity* f : erased) f->DrawState = -2;
    ImageEraseRecords(w, erased);
    cut.erased = cut.runsOpened;
    if (cut.runsOpened) openRuns(edit, cut.hinge, cut.knob);
    return cut;
}

namespace {

// A face that keeps its pixels where it is not cut: a line drawn over what
// lies under it, drawn as it stands and along one row or column of the
// view, so that each part drawn again puts there exactly the pixels the face
// shows. Only the stretch the opening takes changes, and the marks of the
// ends there; not so where the mid points show marks.
bool keepsPixelsOutsideCut(const TDrawEntity& face) {
    if (face.DrawState != 0 || (SnapMidpoint && ShowMidpoints) || !LineDrawnOverWhatLiesUnder(face)) return false;
    return face.X1 == face.X2 || face.Y1 == face.Y2;
}

}  // namespace

void SplitFace(DrawingWindowBase& w, WallCut& cut, TDrawEntity& face, ScreenPoint a, ScreenPoint b) {
    const ViewLine l = OnView(face);
    // Along the wall: x, or y on a vertical wall.
    const bool vertical = a.x == b.x;
    auto along = [vertical](ScreenPoint p) { return vertical ? p.y : p.x; };
    const LD e1 = vertical ? l.y1 : l.x1, e2 = vertical ? l.y2 : l.x2;
    const bool firstLow = e1 <= e2;
    // Each line is cut where the opening crosses it, not where it crosses the line picked last.
    a = FootOn(l, a), b = FootOn(l, b);
    const ScreenPoint lowCut = along(a) <= along(b) ? a : b, highCut = along(a) <= along(b) ? b : a;
    const ScreenPoint first{face.X1, face.Y1}, second{face.X2, face.Y2};
    const ScreenPoint low = firstLow ? first : second, high = firstLow ? second : first;
    const bool lowPart = std::min(e1, e2) < along(lowCut), highPart = std::max(e1, e2) > along(highCut);
    // The ends the parts take at the cut, as they are stored, before anything changes.
    auto stored = [](bool part, ScreenPoint p) {
        if (!part) return ScreenPoint{};
        const ScreenPoint s = StoredWithOffset(p);
        return ScreenPoint{CheckedFloat(s.x), CheckedFloat(s.y)};
    };
    const ScreenPoint lowEnd = stored(lowPart, lowCut), highStart = stored(highPart, highCut);
    const bool cuts = lowPart || highPart;
    if (!cut.erased) {
        // Where the cut ends on the face's own row or column, the face stays
        // on the screen but for the stretch between them; else it goes whole.
        const bool onRow =
            face.Y1 == face.Y2 && (!lowPart || lowEnd.y == face.Y1) && (!highPart || highStart.y == face.Y1);
        const bool onColumn =
            face.X1 == face.X2 && (!lowPart || lowEnd.x == face.X1) && (!highPart || highStart.x == face.X1);
        if (keepsPixelsOutsideCut(face) && (onRow || onColumn)) {
            // The face stays where it is in the list and on the screen: not drawn again.
            std::erase(cut.drawn, &face);
            if (!cuts) return;
            // What changes on the screen: what the face paints between the
            // cut's ends, the new ends' marks among it.
            TDrawEntity gap = face;
            const ScreenPoint from = lowPart ? lowEnd : low, to = highPart ? highStart : high;
            gap.X1 = float(from.x), gap.Y1 = float(from.y), gap.X2 = float(to.x), gap.Y2 = float(to.y);
            RecordEntityDamage(w, gap);
            CacheBitmapStale = 1;
        } else {
            TDrawEntity* const erase[] = {&face};
            face.DrawState = -2;
            ImageEraseRecords(w, erase);
            face.DrawState = -1;
        }
    } else {
        face.DrawState = -1;
    }
    if (!cuts) return;   // the whole line lies in the opening
    // Each part keeps the line's own direction.
    auto set = [firstLow](TDrawEntity& e, ScreenPoint lo, ScreenPoint hi) {
        const ScreenPoint p1 = firstLow ? lo : hi, p2 = firstLow ? hi : lo;
        e.X1 = float(p1.x), e.Y1 = float(p1.y);
        e.X2 = float(p2.x), e.Y2 = float(p2.y);
    };
    if (!lowPart) return set(face, highStart, high);
    TDrawEntity piece = face;
    set(face, low, lowEnd);
    if (!highPart) return;
    // The piece beyond the opening comes at the list's end: it is drawn.
    piece.DrawState = -1;
    piece.WorkMark = 0;
    piece.Step = cut.generation;
    piece.Z1 = piece.Z2 = 0;
    piece.FillNo = EntityTemplate.FillNo;
    set(piece, highStart, high);
    DrawingEntities[CurrentDrawing]->Append(TDrawEntity::Init(nullptr, piece));
}

void DrawWallCut(DrawingWindowBase& w, const WallCut& cut) {
    TDList* list = DrawingEntities[CurrentDrawing];
    if (cut.runsOpened) {
        // A figure's fill and outline go with it, wherever they reach.
        w.ImageDraw2();
        ViewRebuild = 1;
        return w.Image1Paint();
    }
    if (!list || !cut.gathered) return w.ImageDraw2();
    // The faces and what the cut added after them; the repair of what the
    // erase painted over asks the place index for what lies there.
    std::vector<TDrawEntity*> drawn = cut.drawn;
    for (TDrawEntity& e : EntitiesAfter(list, cut.before)) drawn.push_back(&e);
    if (PlaceIndexCrossCheck()) checkNothingElseMarked(drawn);
    ImageDrawRecords(w, drawn);
}
