// The end of a selection drag of an edit command. The drag's direction
// chooses the window: to the lower right 範内 (what lies inside), to the
// lower left 範外 (what lies outside), to the upper left 範囲 (what lies
// inside or crosses). The entities a window takes toggle in or out of the
// selection, and a shape command keeps every shape whole.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/among.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/pressstate.h"
#include "input/place_walk.h"
#include "input/preview.h"
#include "input/editdrag.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "state/macro_settings.h"
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "render/selected.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "state/shadowstate.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"
#include "state/undostate.h"
#include "state/windowvars.h"

namespace {

enum class Mode : uint8_t { Inside, Outside, Range };

// A drag is refused when the command works on single picks only.
bool needsClick() {
    if (!SelectionClickPending) return false;
    if (ToolMode == tmOffset || ToolMode == tmGuidedLine) return true;
    if (EditCommand == ecButtJoint) return !(TrimEdgePicked && EditCommand2 == ecTrim);
    if (EditCommand == ecMacroOnSelection) return ToolStepCounter == 1;
    return among(EditCommand, {ecJoinTexts, ecTrim, ecSquareChamfer, ecConcaveChamfer, ecRoundChamfer, ecPartDelete,
                               ecOffsetLines, ecLengthen, ecMakeCurved, ecAddVertex, ecRectangleCutOut,
                               ecCircleCutOut, ecPolygonCutOut});
}

bool guidedLineSnap() { return ToolMode == tmGuidedLine && (SnapPerpendicular || SnapTangentMenu); }

// The window mode of a drag, if any; a dead band of 5 pixels either way.
bool windowMode(float dx, float dy, Mode& mode) {
    if (LineSelectMode || !SelectionClickPending) return false;
    if (among(EditCommand, {ecSquareChamfer, ecConcaveChamfer, ecRoundChamfer, ecJoinTexts, ecRectangleCutOut,
                            ecCircleCutOut, ecPolygonCutOut}) ||
        ToolMode == tmOffset || guidedLineSnap())
        return false;
    const bool common = among(EditCommand, {ecEnvelope, ecButtJoint, ecOffsetLines}) ||
                        (EditCommand == ecPartDelete && TrimEdgePicked);
    if (dx > 5 && dy > 5) {
        mode = Mode::Inside;
        return !common && EditCommand != ecTrim && !TrimEdgePicked;
    }
    if (dx < -5 && dy > 5) {
        mode = Mode::Outside;
        return !common && EditCommand != ecSkyFactor;
    }
    if (dx < -5 && dy < -5) {
        mode = Mode::Range;
        return !common && EditCommand != ecTextSize;
    }
    return false;
}

bool cutOutMode(float dx, float dy) {
    return dx > 5 && dy < -5 && !Is3DView && !LineSelectMode && SelectionClickPending &&
           !among(EditCommand, {ecTrim, ecEnvelope, ecLineCleanUp, ecButtJoint, ecSquareChamfer, ecConcaveChamfer,
                                ecRoundChamfer, ecJoinTexts, ecOffsetLines, ecTextSize, ecRectangleCutOut,
                                ecCircleCutOut, ecPolygonCutOut, ecSkyFactor}) &&
           ToolMode != tmOffset && !guidedLineSnap();
}

// The rubber band the move left from the base point to the last pointer,
// drawn once more to take it away; a repaint since, as the end of a
// viewpoint drag gives, took it away already.
void eraseRubberBand(DrawingWindowBase& window) {
    TCanvas& c = *window.image1->Canvas();
    if (!PreviewStillShown(window)) return;
    SetGreyPreviewPen(c);
    DrawSelectionWindow(c, BasePointX, BasePointY, LastPointer);
}

// A segment meets a 範囲 window (W and H negative).
bool crossesRange(const WindowFrame& f, double p1, double q1, double p2, double q2) {
    if (f.strictlyIn(p1, q1) || f.strictlyIn(p2, q2)) return true;
    const double W = f.W, H = f.H;
    if (p1 == p2 && q1 != q2) {
        if (!(W <= p1 && p1 < 0)) return false;
        return ((q1 >= H) != (q2 >= H)) || ((q1 < 0) != (q2 < 0));
    }
    if (q1 == q2 && p1 != p2) {
        if (!(H <= q1 && q1 < 0)) return false;
        return ((p1 >= W) != (p2 >= W)) || ((p1 < 0) != (p2 < 0));
    }
    if (p1 == p2) return false;   // no length
    const double m = (q1 - q2) / (p1 - p2), b = (p1 * q2 - p2 * q1) / (p1 - p2);
    auto between = [](double v, double lo) { return lo < v && v < 0; };
    const bool meetsSide = between(b, H) || between(m * W + b, H) || between(-b / m, W) || between((H - b) / m, W);
    return meetsSide && std::max(p1, p2) >= W && std::min(p1, p2) <= 0 && std::max(q1, q2) >= H &&
           std::min(q1, q2) <= 0;
}

// Whether a mode takes a segment's two points (lines, circles, dimensions).
bool takesSegment(Mode mode, const WindowFrame& f, double p1, double q1, double p2, double q2, bool projected) {
    switch (mode) {
        case Mode::Inside: return f.strictlyIn(p1, q1) && f.strictlyIn(p2, q2);
        case Mode::Outside:
            if (projected) return !(f.strictlyIn(p1, q1) && f.strictlyIn(p2, q2));
            return !f.strictlyIn(p1, q1) && !f.strictlyIn(p2, q2);
        case Mode::Range: return crossesRange(f, p1, q1, p2, q2);
    }
    return false;
}

bool takesOutline(Mode mode, const WindowFrame& f, const SampledOutline& o) {
    // Whole outlines clear of a side or within the window need no points.
    const double pc = f.p(o.cx, o.cy), qc = f.q(o.cx, o.cy);
    const double r = o.radius * (1 + 1e-9) + 1e-9 * (std::fabs(pc) + std::fabs(qc) + std::fabs(f.W) + std::fabs(f.H));
    if (std::isfinite(r) && std::isfinite(pc) && std::isfinite(qc)) {
        if (pc + r < f.pLo || pc - r > f.pHi || qc + r < f.qLo || qc - r > f.qHi) return mode == Mode::Outside;
        if (pc - r >= f.pLo && pc + r <= f.pHi && qc - r >= f.qLo && qc + r <= f.qHi) return mode != Mode::Outside;
    }
    for (int i = 0; i < o.count; ++i) {
        double x, y;
        o.point(i, x, y);
        const bool in = f.closedIn(f.p(x, y), f.q(x, y));
        if (mode == Mode::Inside && !in) return false;
        if (mode == Mode::Outside && !in) return true;
        if (mode == Mode::Range && in) return true;
    }
    return mode == Mode::Inside;
}

// How one window is tested: the mode, the frame of each group (drawing
// units), and in 3D the pixel frame of the projected kinds.
class WindowTest {
public:
    WindowTest(Mode mode, TPoint press, TPoint release)
        : mode_(mode), press_(press), release_(release) {
        if (Is3DView) projection_.emplace(true);
        pixels_.ox = press.x, pixels_.oy = press.y;
        pixels_.span(release.x - press.x, release.y - press.y);
    }

    bool takes(const TDrawEntity& e) {
        const bool textSizes = EditCommand == ecTextSize;
        const bool figures = (SelectionFilter == 1 || SelectionFilter == 3) && !textSizes;
        switch (e.Kind) {
            case ekLine: case ekFilledEdge: case ekCircle: case ekFilledCircle:
                return figures && segment(e);
            case ekDimension: return (figures || textSizes) && segment(e);
            case ekArc: case ekFilledArc:
                return figures && mode_ != Mode::Range && takesOutline(mode_, frame(e.Group), ArcOutline(e));
            case ekEllipticalArc: return figures && takesOutline(mode_, frame(e.Group), EllipseOutline(e, true));
            case ekFilledEllipticalArc:
                return figures && mode_ == Mode::Inside && takesOutline(mode_, frame(e.Group), EllipseOutline(e, true));
            case ekEllipse: case ekFilledEllipse:
                return figures && takesOutline(mode_, frame(e.Group), EllipseOutline(e, false));
            case ekText: return (SelectionFilter == 1 || SelectionFilter == 2) && twoPoints(e);
            case ekPoint: return figures && onePoint(e);
            default: return false;
        }
    }

    // A picture's rectangle against the window's corners in its group's
    // units, sides along x and y.
    bool takesPicture(const TBitmapItem& b) {
        const WindowFrame& f = frame(b.Group);
        const double x1 = f.ox, y1 = f.oy, x2 = rx_[b.Group & 15], y2 = ry_[b.Group & 15];
        const double wl = std::min(x1, x2), wr = std::max(x1, x2), wt = std::min(y1, y2), wb = std::max(y1, y2);
        const double bl = std::min(b.X1, b.X2), br = std::max(b.X1, b.X2);
        const double bt = std::min(b.Y1, b.Y2), bb = std::max(b.Y1, b.Y2);
        auto strictlyIn = [&](double x, double y) { return wl < x && x < wr && wt < y && y < wb; };
        switch (mode_) {
            case Mode::Inside: return wl < bl && br < wr && wt < bt && bb < wb;
            case Mode::Outside: return br < wl || bl > wr || bb < wt || bt > wb;
            case Mode::Range:
                return strictlyIn(bl, bt) || strictlyIn(br, bt) || strictlyIn(bl, bb) || strictlyIn(br, bb);
        }
        return false;
    }

private:
    const WindowFrame& frame(uint8_t group) {
        const uint8_t g = group & 15;
        WindowFrame& f = frames_[g];
        if (!ready_[g]) {
            f = WindowFrameOfGroup(press_, release_, g, rx_[g], ry_[g]);
            ready_[g] = true;
        }
        return f;
    }

    bool segment(const TDrawEntity& e) {
        if (projection_) {
            auto px = [](long double v) { return double((v - ViewOriginX) / ScaleDenominator * Zoom); };
            auto py = [](long double v) { return double((v - ViewOriginY) / ScaleDenominator * Zoom); };
            const ForwardProjection3D& v = *projection_;
            const double x1 = px(v.X(e.X1, e.Y1)), y1 = py(v.YZ(e.X1, e.Y1, e.Z1));
            const double x2 = px(v.X(e.X2, e.Y2)), y2 = py(v.YZ(e.X2, e.Y2, e.Z2));
            const WindowFrame& f = pixels_;
            return takesSegment(mode_, f, f.p(x1, y1), f.q(x1, y1), f.p(x2, y2), f.q(x2, y2), true);
        }
        const WindowFrame& f = frame(e.Group);
        return takesSegment(mode_, f, f.p(e.X1, e.Y1), f.q(e.X1, e.Y1), f.p(e.X2, e.Y2), f.q(e.X2, e.Y2), false);
    }
    bool twoPoints(const TDrawEntity& e) {
        const WindowFrame& f = frame(e.Group);
        const bool in1 = f.closedIn(f.p(e.X1, e.Y1), f.q(e.X1, e.Y1));
        const bool in2 = f.closedIn(f.p(e.X2, e.Y2), f.q(e.X2, e.Y2));
        switch (mode_) {
            case Mode::Inside: return in1 && in2;
            case Mode::Outside: return !in1 || !in2;
            case Mode::Range: return in1 || in2;
        }
        return false;
    }
    bool onePoint(const TDrawEntity& e) {
        const WindowFrame& f = frame(e.Group);
        return f.closedIn(f.p(e.X1, e.Y1), f.q(e.X1, e.Y1)) != (mode_ == Mode::Outside);
    }

    Mode mode_;
    TPoint press_, release_;
    WindowFrame frames_[16], pixels_;
    double rx_[16] = {}, ry_[16] = {};
    bool ready_[16] = {};
    std::optional<ForwardProjection3D> projection_;   // in 3D only
};

// What a window did to an entity, kept beside the entities for the shape passes.
enum Mark : uint8_t { Unmarked, SelectedHere, DeselectedHere };

// The side table of one window: the live entities in list order with their
// shape numbers and marks, side by side so that the passes over them stay
// cheap. Its storage is kept from window to window.
struct WindowMarks {
    std::vector<TDrawEntity*> live;
    std::vector<int32_t> shapes;
    std::vector<uint8_t> marks;
    std::vector<TDrawEntity*> added;   // what the window selected, shapes or not
    // What the window toggled, in list order, until the shape pass needs the table.
    std::vector<std::pair<TDrawEntity*, Mark>> toggled;
    size_t selectedHere = 0, deselectedHere = 0;
    void clear() {
        live.clear(), shapes.clear(), marks.clear(), added.clear(), toggled.clear();
        selectedHere = deselectedHere = 0;
    }
    void add(TDrawEntity& e) {
        live.push_back(&e), shapes.push_back(e.ShapeNo), marks.push_back(Unmarked);
    }
    void markLast(Mark m) {
        marks.back() = m;
        (m == SelectedHere ? selectedHere : deselectedHere) += 1;
    }
    // Every live entity of d with the marks of what the window toggled. A
    // shape's members lie anywhere, so this looks at every record.
    void fill(uint8_t d) {
        const int32_t generation = DrawingStep[d];
        size_t next = 0;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
            if (e.Step < 1 || e.Step > generation) continue;   // not live
            add(e);
            if (next < toggled.size() && toggled[next].first == &e) markLast(toggled[next++].second);
        }
    }
};

// Shapes that the window toggled only in part go back to their former state
// as a whole: partly deselected ones are selected again, partly selected
// ones deselected again. Where in its shape the toggled entity lies does not
// matter, the last one included.
void keepShapesWhole(const WindowMarks& t) {
    const size_t n = t.live.size();
    auto sortedUnique = [](std::vector<int32_t> v) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
        return v;
    };
    // The shapes that carry `mark` and still have a member in `other` state.
    auto partlyTurned = [&](uint8_t mark, bool other) {
        std::vector<int32_t> marked, partly;
        for (size_t i = 0; i < n; ++i)
            if (t.marks[i] == mark) marked.push_back(t.shapes[i]);
        marked = sortedUnique(std::move(marked));
        for (size_t i = 0; i < n; ++i)
            if (IsSelected(*t.live[i]) == other && std::binary_search(marked.begin(), marked.end(), t.shapes[i]))
                partly.push_back(t.shapes[i]);
        return sortedUnique(std::move(partly));
    };
    auto turnBack = [&](const std::vector<int32_t>& shapes, bool from, auto turn) {
        if (shapes.empty()) return;
        for (size_t i = 0; i < n; ++i)
            if (IsSelected(*t.live[i]) == from && std::binary_search(shapes.begin(), shapes.end(), t.shapes[i]))
                turn(*t.live[i]);
    };
    if (t.deselectedHere)
        turnBack(partlyTurned(DeselectedHere, true), false, [](TDrawEntity& e) { SelectShapeMember(e); });
    if (t.selectedHere) turnBack(partlyTurned(SelectedHere, false), true, [](TDrawEntity& e) { DeselectEntity(e); });
}

ReleaseFlow selectByWindow(DrawingWindowBase& window, const ToolEvent& event, Mode mode) {
    const uint8_t d = CurrentDrawing;
    ShowPendingCopies = 0;
    eraseRubberBand(window);
    if (among(EditCommand, {ecCutLine, ecLengthen, ecPartDelete})) {
        ToolBusyFlag = 0;
        return ReleaseFlow::End;
    }
    EmptyBuffer(SelectionBuffer);
    bool toggled = false;
    const bool shapes = ShapeCommandForWindows(EditCommand);
    static WindowMarks table;
    table.clear();
    const TPoint release{event.x, event.y};
    WindowTest test(mode, PressPoint, release);
    const int32_t generation = DrawingStep[d];
    auto taken = [&](const TDrawEntity& e) {
        return e.Step >= 1 && e.Step <= generation && OnEditableLayer(e, d) && test.takes(e);
    };
    // 範外 takes what lies beyond the window and a 3D view tests projected
    // points: those look at every record, the others at what the index
    // finds about the window.
    static std::vector<TDrawEntity*> near;
    GroupBoxes boxes;
    const bool everyRecord = mode == Mode::Outside || Is3DView || !WindowPlaceBoxes(PressPoint, release, boxes);
    RecordsForWalk(DrawingEntities[d], everyRecord, [&](auto& out) { EntitiesMeeting(d, boxes, out); }, near, taken,
                   "window selection");
    for (TDrawEntity* at : near) {
        TDrawEntity& e = *at;
        if (!taken(e)) continue;
        const bool text = e.Kind == ekText;
        Mark mark = Unmarked;
        if (!IsSelected(e)) {
            SelectEntity(e);
            if (text) TextJoinBuffer = e.Text;
            table.added.push_back(&e);
            mark = SelectedHere;
            toggled = true;
        } else if (text && mode == Mode::Inside) {
            continue;   // an inside window only adds texts
        } else if (e.WorkMark == 1 && !WholeShapeCommand()) {
            toggled = true;   // the first pick of a two-pick command stays
        } else {
            DeselectOnScreen(e);
            mark = DeselectedHere;
            toggled = true;
        }
        if (shapes && mark != Unmarked) table.toggled.emplace_back(&e, mark);
    }
    if (SelectionFilter == 1 || SelectionFilter == 4) {
        static std::vector<TBitmapItem*> pictures;
        auto takenPicture = [&](const TBitmapItem& b) {
            return b.TileMode == 0 && EntityLive(b.Step, d) && test.takesPicture(b);
        };
        RecordsForWalk(DrawingBitmaps[d], everyRecord, [&](auto& out) { BitmapsMeeting(d, UnionOfBoxes(boxes), out); },
                       pictures, takenPicture, "window selection");
        for (TBitmapItem* b : pictures) {
            if (!takenPicture(*b)) continue;
            b->Picked = 1;
            b->EditMark = 2;
            toggled = true;
        }
    }

    if (toggled) {
        CommandUndoDone = 1;
        if (!table.toggled.empty()) {
            table.fill(d);
            keepShapesWhole(table);
        }
        window.ImageDraw2();
        const auto still = std::count_if(table.added.begin(), table.added.end(), [](TDrawEntity* e) { return IsSelected(*e); });
        const std::string prompt = WindowSelectionPrompt(mode == Mode::Inside, int32_t(still));
        if (!prompt.empty()) SetStatusText(prompt);
    } else {
        StatusWarning = 1;
        SetStatusText("選択図形がありません");
        ToolBusyFlag = 0;
        ClickState = 10;
    }
    PressPoint = TPoint{event.x, event.y};
    ToolBusyFlag = 0;
    SelectionStepTaken = 1;
    return ReleaseFlow::Continue;
}

}  // namespace

SampledOutline ArcOutline(const TDrawEntity& e) {
    const double r = e.X2;
    return {e.X1, e.Y1, std::fabs(r), r, 1, 1, 0, e.Z1, (double(e.Z2) - e.Z1) / 35, 36, true};
}
SampledOutline EllipseOutline(const TDrawEntity& e, bool arc) {
    const double a = e.X2, k = e.Y2;
    const double radius = std::max(std::fabs(a), std::fabs(a * k));
    const double turn = (arc ? e.Pattern / 1000.0 : e.Z1) * (M_PI / 180);
    const double c = std::cos(turn), s = std::sin(turn);
    if (arc) return {e.X1, e.Y1, radius, a, k, c, s, e.Z1, (double(e.Z2) - e.Z1) / 35, 36, false};
    return {e.X1, e.Y1, radius, a, k, c, s, 0, 1, 360, false};
}

bool WindowPlaceBoxes(TPoint press, TPoint release, GroupBoxes& boxes) {
    for (uint8_t g = 0; g < 16; ++g) {
        double rx, ry;
        const WindowFrame f = WindowFrameOfGroup(press, release, g, rx, ry);
        // The window's corners, turned back from window coordinates.
        double loX = f.ox, hiX = f.ox, loY = f.oy, hiY = f.oy;
        for (auto [p, q] : {std::pair{f.W, 0.0}, std::pair{f.W, f.H}, std::pair{0.0, f.H}}) {
            const double x = f.ox + p * f.cosA + q * f.sinA, y = f.oy - p * f.sinA + q * f.cosA;
            loX = std::min(loX, x), hiX = std::max(hiX, x), loY = std::min(loY, y), hiY = std::max(hiY, y);
        }
        boxes[g] = PlaceBoxWithSlack(loX, loY, hiX, hiY);
        if (!FinitePlaceBox(boxes[g])) return false;
    }
    return true;
}

PlaceBox UnionOfBoxes(const GroupBoxes& boxes) {
    PlaceBox u = boxes[0];
    for (const PlaceBox& b : boxes) u = u.Joined(b);
    return u;
}

WindowFrame WindowFrameOfGroup(TPoint press, TPoint release, uint8_t group, double& rx, double& ry) {
    const uint8_t g = group & 15;
    const double s = GroupScale[g], k = ScaleDenominator / s, a = BaseCoordAngle * (M_PI / 180);
    WindowFrame f;
    f.ox = press.x * k / Zoom + ViewOriginX / s, f.oy = press.y * k / Zoom + ViewOriginY / s;
    rx = release.x * k / Zoom + ViewOriginX / s, ry = release.y * k / Zoom + ViewOriginY / s;
    f.cosA = std::cos(a), f.sinA = std::sin(a);
    f.span(f.p(rx, ry), f.q(rx, ry));
    return f;
}

std::vector<TPoint> SelectionWindowCorners(float baseX, float baseY, TPoint far, float angle) {
    const double a = angle * (M_PI / 180), c = std::cos(a), s = std::sin(a);
    const double dx = far.x - baseX, dy = far.y - baseY;
    // The far corner in window coordinates, and the two corners on its axes.
    const double W = dx * c - dy * s, H = dx * s + dy * c;
    auto at = [&](double p, double q) {
        return TPoint{RoundPixel(float(baseX + p * c + q * s)), RoundPixel(float(baseY - p * s + q * c))};
    };
    return {at(0, 0), at(W, 0), at(W, H), at(0, H)};
}

bool ShapeCommandForWindows(int32_t command) {
    return among(command, {ecMirrorMove, ecMirrorCopy, ecCopy, ecMove, ecRotateCopy, ecRotateMove, ecMoveToDrawing,
                           ecCopyToDrawing, ecMoveAlongZ, ecCopyAlongZ, ecDelete, ecStretch, ecRegisterFigure,
                           ecGroup, ecUngroup, ecRectangleCutOut, ecCircleCutOut, ecPolygonCutOut,
                           ecMacroOnSelection});
}

std::string WindowSelectionPrompt(bool inside, int32_t count) {
    struct Row {
        bool (*matches)(bool inside);
        const char* prompt;
        bool counted;
    };
    static const Row rows[] = {
        {[](bool) { return EditCommand == ecMacroOnSelection; }, "選択確定：画面を右クリックしてください。", false},
        {[](bool) { return among(EditCommand, {ecMove, ecRotateMove}); },
         "選択確定：移動元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。", true},
        {[](bool) { return among(EditCommand, {ecCopy, ecRotateCopy}); },
         "選択確定：複写元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。", false},
        {[](bool) { return EditCommand == ecMoveToDrawing; },
         "選択確定：移動元図面の移動元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。", false},
        {[](bool) { return EditCommand == ecCopyToDrawing; },
         "選択確定：複写元図面の複写元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。", false},
        {[](bool) { return among(EditCommand, {ecMirrorMove, ecMirrorCopy}); },
         "選択確定：反転基準線を右クリックしてください。左クリックorドラッグ：選択解除、追加。", false},
        {[](bool) { return EditCommand == ecRegisterFigure; },
         "選択確定：図形基準点を右クリックしてください。左クリックorドラッグ：選択解除、追加。", false},
        {[](bool) {
             return ShadowPending != 0 || among(EditCommand, {ecDelete, ecGroup, ecUngroup, ecExplodePolygon,
                                                              ecLineCleanUp, ecApplyAttributes});
         },
         "選択確定：画面を右クリックしてください。左クリックorドラッグ：選択解除、追加。", false},
        {[](bool) { return EditCommand == ecChangeAttributes; },
         "プロパティボックスまたはテキストダイヤログで属性を変更してください。", false},
        {[](bool in) { return in && EditCommand == ecCompose3D; }, "選択確定：画面を右クリックしてください。", false},
        {[](bool in) { return in && EditCommand == ecScaleFigure; },
         "選択確定：伸縮原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。", false},
        {[](bool in) { return in && EditCommand == ecSkyFactor; },
         "選択確定：画面を右クリックしてください。左クリックorドラッグ：選択解除、追加。", false},
        {[](bool in) { return in && ToolMode == tmExternalTransform && ExtTransformRanges == 1; },
         "選択確定：画面を右クリックしてください。左クリックorドラッグ：選択解除、追加。", false},
    };
    std::string prompt;
    for (const Row& row : rows)
        if (row.matches(inside)) {
            prompt = row.prompt;
            if (row.counted && inside) prompt += std::to_string(count);
        }
    return prompt;
}

ReleaseFlow RunWindowSelection(DrawingWindowBase& window, const ToolEvent& event, const PickOutcome& pick) {
    if (needsClick()) {
        StatusWarning = 1;
        SetStatusText("ポイント選択してください。");
        ToolBusyFlag = SelectionClickPending = 0;
        if (Jujicursor) window.image1->Repaint();
        return ReleaseFlow::End;
    }
    if ((LineSelectMode && SelectionClickPending) || EditCommand == ecCutLine) return RunFenceSelection(window, event);
    Mode mode;
    if (windowMode(pick.dx, pick.dy, mode)) return selectByWindow(window, event, mode);
    if (SelectionClickPending && EditCommand == ecEnvelope && PressPoint.x < event.x && PressPoint.y < event.y &&
        (SelectionFilter == 1 || SelectionFilter == 3))
        return RunEnvelope(window, event);
    if (cutOutMode(pick.dx, pick.dy)) {
        ShowPendingCopies = 0;
        eraseRubberBand(window);
        if (ShadowPending || among(EditCommand, {ecEnvelope, ecCutLine, ecLengthen, ecPartDelete})) {
            ToolBusyFlag = 0;
            return ReleaseFlow::End;
        }
        return RunCutOutWindow(window, event);
    }
    // The envelope takes a window drawn down to the right only; another leaves none on the screen.
    if (SelectionClickPending && EditCommand == ecEnvelope) {
        eraseRubberBand(window);
        ToolBusyFlag = SelectionClickPending = 0;
        return ReleaseFlow::End;
    }
    // A drag too short across to choose a mode leaves no window on the screen.
    if (SelectionClickPending && EditCommand != ecStretch && SelectionWindowShown() && !LineSelectMode) {
        eraseRubberBand(window);
        SelectionClickPending = 0;
    }
    return RefuseDragWithoutMode(window, event);
}
