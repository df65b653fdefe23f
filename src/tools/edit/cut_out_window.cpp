// The cut-out window (a selection drag to the upper right): the lines,
// circles and arcs it crosses are cut at its sides and only what lies
// inside becomes the selection, so that the command that follows acts on
// the inside parts. The cut is one in-place edit: undo gives every cut
// entity back whole, pending or after the command. For the copy commands
// the entities keep their shape and the inside parts are temporary
// selected duplicates that the copy removes.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>
#include "input/place_walk.h"
#include "input/selectparts.h"
#include "render/damage.h"
#include "render/erase.h"
#include "render/pictures.h"
#include "render/selected.h"
#include "state/among.h"
#include "state/drawingwindow.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/mainwindow.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/undostate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "store/place_index.h"
#include "store/step_journal.h"
#include "tools/edit/chain_runs.h"
#include "tools/edit/cut_out_geometry.h"
#include "tools/edit/cutting.h"

namespace {

// Work mark of an inside piece that lives only until the copy or the next
// tool switch.
constexpr int32_t TemporaryPiece = TemporaryRecordMark;

class CutOutPass {
public:
    CutOutPass(DrawingWindowBase& w, uint8_t d, TPoint release)
        : w_(w), d_(d), release_(release), copies_(among(EditCommand, {ecMirrorCopy, ecCopy, ecRotateCopy})) {}

    // What the pass does with an entity; it changes nothing.
    enum class Action : uint8_t { None, Whole, Cut };
    Action action(const TDrawEntity& e) {
        const bool figures = SelectionFilter == 1 || SelectionFilter == 3;
        switch (e.Kind) {
            case ekLine: case ekDimension: return figures ? segment(e) : Action::None;
            case ekCircle: return figures ? circle(e) : Action::None;
            case ekArc: case ekFilledArc: return figures ? arc(e) : Action::None;
            case ekEllipticalArc: case ekFilledEllipticalArc: case ekEllipse: case ekFilledEllipse: {
                const bool arc = e.Kind == ekEllipticalArc || e.Kind == ekFilledEllipticalArc;
                // Clear of the window by the larger radius, no points are needed.
                return figures && mayLieIn(e, std::max(std::fabs(e.X2), std::fabs(e.X2 * e.Y2))) &&
                               allIn(e, EllipseOutline(e, arc))
                           ? Action::Whole
                           : Action::None;
            }
            case ekText:
                return (SelectionFilter == 1 || SelectionFilter == 2) &&
                               (strictlyIn(e, e.X1, e.Y1) || strictlyIn(e, e.X2, e.Y2))
                           ? Action::Whole
                           : Action::None;
            case ekPoint: {
                const WindowFrame& f = frame(e.Group);
                return figures && f.closedIn(f.p(e.X1, e.Y1), f.q(e.X1, e.Y1)) ? Action::Whole : Action::None;
            }
            default: return Action::None;   // filled edges and circles, faces: never taken
        }
    }

    void entity(TDrawEntity& e) {
        switch (action(e)) {
            case Action::None: return;
            case Action::Whole: return takeWhole(e);
            case Action::Cut: {
                const WindowFrame& f = frame(e.Group);
                return cut(e, e.Kind == ekLine     ? CutLineAtWindow(f, e)
                              : e.Kind == ekCircle ? CutCircleAtWindow(f, e)
                                                   : CutArcAtWindow(f, e));
            }
        }
    }

    // A picture under one of the window's corners, cut to the window.
    void picture(TBitmapItem& b) {
        double rx, ry;
        const WindowFrame f = WindowFrameOfGroup(PressPoint, release_, b.Group, rx, ry);
        const double px = f.ox, py = f.oy;
        auto under = [&](double x, double y) { return b.X1 < x && x < b.X2 && b.Y1 < y && y < b.Y2; };
        if (!under(px, ry) && !under(rx, ry) && !under(rx, py) && !under(px, py)) return;
        BitmapEditRect = {float(std::max<double>(b.X1, px)), float(std::max<double>(b.Y1, ry)),
                          float(std::min<double>(b.X2, rx)), float(std::min<double>(b.Y2, py))};
        b.Picked = 2;
        b.EditMark = 2;
        took_ = true;
    }

    bool took() const { return took_; }

    // A cut chain keeps its pieces in place with gaps, which a repaint
    // would bridge with a step, and gets its other parts at the list's end
    // in its numbers, which no repaint draws there: every run of its pieces
    // in the list that goes on where the one before ends becomes a chain of
    // its own.
    void renumberChains() {
        // A copy command's pieces of chains lie at the list's end one after
        // another, whichever chain each came from: numbered as they were, a
        // repaint would draw them as one path, with steps no record holds.
        // They are temporary: no edit keeps their numbers.
        NumberChainRuns(w_, copiedChainPieces_, [](TDrawEntity&) {});
        if (chainsCut_.empty()) return;
        std::map<const TDrawEntity*, size_t> chainOf;
        std::vector<std::vector<TDrawEntity*>> chains;
        for (TDrawEntity* e : chainsCut_) {
            if (chainOf.count(e)) continue;
            chains.push_back(ChainAround(d_, *e));
            for (const TDrawEntity* p : chains.back()) chainOf[p] = chains.size();
        }
        for (const std::vector<TDrawEntity*>& c : chains) renumber(c);
        std::vector<TDrawEntity*> run;
        size_t runChain = 0;
        for (const auto& [piece, from] : added_) {
            const size_t c = from ? chainOf[from] : 0;
            if (c != runChain || !c) renumber(run), run.clear();
            runChain = c;
            if (c) run.push_back(piece);
        }
        renumber(run);
    }

private:
    const WindowFrame& frame(uint8_t group) {
        const uint8_t g = group & 15;
        if (!ready_[g]) {
            double rx, ry;
            frames_[g] = WindowFrameOfGroup(PressPoint, release_, g, rx, ry);
            ready_[g] = true;
        }
        return frames_[g];
    }
    bool strictlyIn(const TDrawEntity& e, double x, double y) {
        const WindowFrame& f = frame(e.Group);
        return f.strictlyIn(f.p(x, y), f.q(x, y));
    }
    // A circle about (X1, Y1) reaches into the window.
    bool mayLieIn(const TDrawEntity& e, double r) {
        const WindowFrame& f = frame(e.Group);
        const double pc = f.p(e.X1, e.Y1), qc = f.q(e.X1, e.Y1);
        return !(pc + r < f.pLo || pc - r > f.pHi || qc + r < f.qLo || qc - r > f.qHi);
    }
    // Every sample point in the window, borders included; a circle about
    // them wholly inside or wholly clear needs no points.
    bool allIn(const TDrawEntity& e, const SampledOutline& o) {
        const WindowFrame& f = frame(e.Group);
        const double pc = f.p(o.cx, o.cy), qc = f.q(o.cx, o.cy), r = o.radius;
        if (pc + r < f.pLo || pc - r > f.pHi || qc + r < f.qLo || qc - r > f.qHi) return false;
        if (pc - r > f.pLo && pc + r < f.pHi && qc - r > f.qLo && qc + r < f.qHi) return true;
        return o.every([&f](double x, double y) { return f.closedIn(f.p(x, y), f.q(x, y)); });
    }
    bool anyStrictlyIn(const TDrawEntity& e, const SampledOutline& o) {
        const WindowFrame& f = frame(e.Group);
        return !o.every([&f](double x, double y) { return !f.strictlyIn(f.p(x, y), f.q(x, y)); });
    }

    Action segment(const TDrawEntity& e) {
        const WindowFrame& f = frame(e.Group);
        const double p1 = f.p(e.X1, e.Y1), q1 = f.q(e.X1, e.Y1), p2 = f.p(e.X2, e.Y2), q2 = f.q(e.X2, e.Y2);
        if (!CutOutSegmentTouched(f, p1, q1, p2, q2) || e.PolyIndex != 0) return Action::None;
        if (f.strictlyIn(p1, q1) && f.strictlyIn(p2, q2)) return Action::Whole;
        return e.Kind == ekLine ? Action::Cut : Action::None;
    }
    Action circle(const TDrawEntity& e) {
        const WindowFrame& f = frame(e.Group);
        const double cx = (double(e.X1) + e.X2) / 2, cy = (double(e.Y1) + e.Y2) / 2;
        const double pc = f.p(cx, cy), qc = f.q(cx, cy), r = std::fabs(double(e.X2) - e.X1) / 2;
        if (!CutOutCircleTouched(f, pc, qc, r) || e.PolyIndex != 0) return Action::None;
        return CircleStrictlyInside(f, pc, qc, r) ? Action::Whole : Action::Cut;
    }
    Action arc(const TDrawEntity& e) {
        if (!mayLieIn(e, std::fabs(double(e.X2)))) return Action::None;
        const SampledOutline o = ArcOutline(e);
        if (allIn(e, o)) return Action::Whole;
        if (e.Kind != ekArc || e.PolyIndex != 0) return Action::None;
        const WindowFrame& f = frame(e.Group);
        if (!CutOutCircleTouched(f, f.p(e.X1, e.Y1), f.q(e.X1, e.Y1), std::fabs(double(e.X2))) || !anyStrictlyIn(e, o))
            return Action::None;
        return Action::Cut;
    }

    // Selected whole; an entity already selected keeps its own colour.
    void takeWhole(TDrawEntity& e) {
        if (!IsSelected(e)) SelectEntity(e);
        e.DrawState = -1;
        took_ = true;
    }

    void cut(TDrawEntity& e, const WindowCut& c) {
        if (c.pieces.empty()) return;
        if (std::none_of(c.pieces.begin(), c.pieces.end(), [](const CutPiece& p) { return !p.inside; }))
            return takeWhole(e);
        if (!std::any_of(c.pieces.begin(), c.pieces.end(), [](const CutPiece& p) { return p.inside; })) return;
        took_ = true;
        const int32_t ownColour = IsSelected(e) ? e.SavedColour : e.Colour;
        const TDrawEntity* chain = !copies_ && IsChainPiece(e) ? &e : nullptr;
        if (chain) chainsCut_.push_back(&e);
        if (!copies_) {
            RecordEntityDamage(w_, e);   // its whole look goes from the screen
            ReshapeChainPiece(w_, e, [&] {
                const int32_t step = cutting_.change(e);
                Cutting::changed(e, step);
                shape(e, c.pieces[size_t(c.kept)]);
            });
            e.DrawState = -1;
            for (size_t i = 0; i < c.pieces.size(); ++i)
                if (!c.pieces[i].inside && int(i) != c.kept) added(add(e, c.pieces[i], e.ShapeNo, 0), chain);
        }
        if (!insideShape_) insideShape_ = ++DrawingShapeCounter[d_];
        for (const CutPiece& p : c.pieces) {
            if (!p.inside) continue;
            if (TDrawEntity* in = add(e, p, insideShape_, copies_ ? TemporaryPiece : 0)) {
                in->SavedColour = ownColour;
                in->Colour = PickColour;
                added(in, chain);
                if (copies_ && IsChainPiece(*in)) copiedChainPieces_.push_back(in);
            }
        }
    }
    static void shape(TDrawEntity& e, const CutPiece& p) {
        e.Kind = p.kind;
        e.X1 = CheckedFloat(p.x1), e.Y1 = CheckedFloat(p.y1), e.X2 = CheckedFloat(p.x2), e.Y2 = CheckedFloat(p.y2);
        e.Z1 = CheckedFloat(p.z1), e.Z2 = CheckedFloat(p.z2);
    }
    // A piece like e: in the edit's generation, or for a copy command's
    // temporary piece in the drawing's own.
    TDrawEntity* add(const TDrawEntity& e, const CutPiece& p, int32_t shapeNo, int32_t workMark) {
        EntityTemplate = e;
        shape(EntityTemplate, p);
        if (IsSelected(EntityTemplate)) EntityTemplate.Colour = EntityTemplate.SavedColour;
        EntityTemplate.SavedColour = 0;
        EntityTemplate.DrawState = -1;
        EntityTemplate.Step = copies_ ? DrawingStep[d_] : cutting_.begin();
        EntityTemplate.ShapeNo = shapeNo;
        return AddEntityFromTemplate(workMark);
    }

    void added(TDrawEntity* piece, const TDrawEntity* chain) {
        if (piece && !copies_) added_.emplace_back(piece, chain);
    }

    void renumber(const std::vector<TDrawEntity*>& pieces) {
        const int32_t g = cutting_.begin();
        // The new pieces and the cut ones are the edit's already.
        NumberChainRuns(w_, pieces, [&](TDrawEntity& p) {
            if (p.Step != g) cutting_.change(p);
        });
    }

    DrawingWindowBase& w_;
    uint8_t d_;
    TPoint release_;
    bool copies_;
    bool took_ = false;
    int32_t insideShape_ = 0;
    Cutting cutting_{CutOutWindowEdit};
    std::vector<TDrawEntity*> chainsCut_;
    std::vector<TDrawEntity*> copiedChainPieces_;
    // Each piece the cut added, with the chain piece it was cut from (none).
    std::vector<std::pair<TDrawEntity*, const TDrawEntity*>> added_;
    WindowFrame frames_[16];
    bool ready_[16] = {};
};

void applyAttributesPrompt() {
    if (EditCommand == ecApplyAttributes)
        SetStatusText("選択確定：画面を右クリックしてください。左クリックorドラッグ：選択解除、追加。");
}

}  // namespace

ReleaseFlow RunCutOutWindow(DrawingWindowBase& window, const ToolEvent& event) {
    const uint8_t d = CurrentDrawing;
    EmptyBuffer(SelectionBuffer);
    const TPoint release{event.x, event.y};
    CutOutPass pass(window, d, release);
    auto acted = [&](const TDrawEntity& e) {
        return EntityLive(e.Step, d) && e.DrawState != -1 && OnEditableLayer(e, d) &&
               pass.action(e) != CutOutPass::Action::None;
    };
    // The records about the window as they stand before the pass: the
    // pieces it adds are not visited, and those it changes are not visited again.
    static std::vector<TDrawEntity*> near;
    GroupBoxes boxes;
    const bool everyRecord = !WindowPlaceBoxes(PressPoint, release, boxes);
    RecordsForWalk(DrawingEntities[d], everyRecord, [&](auto& out) { EntitiesMeeting(d, boxes, out); }, near, acted,
                   "cut-out window");
    for (TDrawEntity* e : near)
        if (EntityLive(e->Step, d) && e->DrawState != -1 && OnEditableLayer(*e, d)) pass.entity(*e);
    if (SelectionFilter == 1 || SelectionFilter == 4) {
        static std::vector<TBitmapItem*> pictures;
        // A picture is taken when a corner of the window lies on it.
        RecordsForWalk(DrawingBitmaps[d], everyRecord, [&](auto& out) { BitmapsMeeting(d, UnionOfBoxes(boxes), out); },
                       pictures, [](const TBitmapItem&) { return false; }, "cut-out window");
        for (TBitmapItem* b : pictures)
            if (b->TileMode == 0 && EntityLive(b->Step, d)) pass.picture(*b);
    }
    pass.renumberChains();
    if (pass.took()) {
        CommandUndoDone = 1;
        ShowPendingCopies = 1;
        window.ImageDraw2();
        const std::string prompt = WindowSelectionPrompt(false, 0);
        if (!prompt.empty()) SetStatusText(prompt);
    } else {
        StatusWarning = 1;
        SetStatusText("選択図形がありません");
        ToolBusyFlag = 0;
        ClickState = 10;
        applyAttributesPrompt();
    }
    PressPoint = TPoint{event.x, event.y};
    ToolBusyFlag = 0;
    SelectionStepTaken = 1;
    return ReleaseFlow::Continue;
}

void TakeBackCutOutWindows(DrawingWindowBase& w, uint8_t d) {
    for (;;) {
        TInPlaceEdit* edit = InPlaceEditAt(d, DrawingStep[d]);
        if (!edit || edit->Undone || edit->Command != CutOutWindowEdit) return;
        const int32_t g = edit->Generation;
        std::vector<TDrawEntity*> changed;
        EntitiesOfSteps(d, g - 1, g, changed);
        // The pieces and the cut entities' outside parts go from the screen,
        // with the chain steps between them; the entities whole come back.
        for (TDrawEntity* e : changed) RecordEntityDamage(w, *e), RecordChainStepsAt(w, *e);
        // So do the pieces renumbered in place, whose runs join again.
        for (const auto& s : edit->EntityStates) RecordEntityDamage(w, *s.record), RecordChainStepsAt(w, *s.record);
        ApplyInPlaceEdit(*edit, false);
        edit->Undone = true;
        for (const auto& s : edit->EntityStates) RecordChainStepsAt(w, *s.record);
        EntitiesOfSteps(d, g - 1, g, changed);
        for (TDrawEntity* piece : changed) RetireForGood(d, *piece);
        --DrawingStep[d];
        // No redo makes the cut again: it was never the drawing's.
        ForgetInPlaceEdits(d, DrawingStep[d]);
    }
}

ReleaseFlow RefuseDragWithoutMode(DrawingWindowBase&, const ToolEvent& event) {
    const bool trimWithoutEdge = EditCommand == ecTrim && !TrimEdgePicked;
    const bool partDeleteWithoutPick = EditCommand == ecPartDelete && !PartDeleteLinePicked && !PartDeleteStartGiven;
    if (trimWithoutEdge || partDeleteWithoutPick) {
        StatusWarning = 1;
        SetStatusText("選択図形がありません");
        PressPoint = TPoint{event.x, event.y};
        ToolBusyFlag = 0;
    }
    return ReleaseFlow::Continue;
}
