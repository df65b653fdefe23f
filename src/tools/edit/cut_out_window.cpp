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
#include <string>
#include "input/selectparts.h"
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

    void entity(TDrawEntity& e) {
        const bool figures = SelectionFilter == 1 || SelectionFilter == 3;
        switch (e.Kind) {
            case ekLine: case ekDimension: if (figures) segment(e); return;
            case ekCircle: if (figures) circle(e); return;
            case ekArc: case ekFilledArc: if (figures) arc(e); return;
            case ekEllipticalArc: case ekFilledEllipticalArc: case ekEllipse: case ekFilledEllipse: {
                const bool arc = e.Kind == ekEllipticalArc || e.Kind == ekFilledEllipticalArc;
                // Clear of the window by the larger radius, no points are needed.
                if (figures && mayLieIn(e, std::max(std::fabs(e.X2), std::fabs(e.X2 * e.Y2))) &&
                    allIn(e, EllipseOutline(e, arc)))
                    takeWhole(e);
                return;
            }
            case ekText:
                if ((SelectionFilter == 1 || SelectionFilter == 2) &&
                    (strictlyIn(e, e.X1, e.Y1) || strictlyIn(e, e.X2, e.Y2)))
                    takeWhole(e);
                return;
            case ekPoint: {
                const WindowFrame& f = frame(e.Group);
                if (figures && f.closedIn(f.p(e.X1, e.Y1), f.q(e.X1, e.Y1))) takeWhole(e);
                return;
            }
            default: return;   // filled edges and circles, faces: never taken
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

    void segment(TDrawEntity& e) {
        const WindowFrame& f = frame(e.Group);
        const double p1 = f.p(e.X1, e.Y1), q1 = f.q(e.X1, e.Y1), p2 = f.p(e.X2, e.Y2), q2 = f.q(e.X2, e.Y2);
        if (!CutOutSegmentTouched(f, p1, q1, p2, q2) || e.PolyIndex != 0) return;
        if (f.strictlyIn(p1, q1) && f.strictlyIn(p2, q2)) return takeWhole(e);
        if (e.Kind == ekLine) cut(e, CutLineAtWindow(f, e));
    }
    void circle(TDrawEntity& e) {
        const WindowFrame& f = frame(e.Group);
        const double cx = (double(e.X1) + e.X2) / 2, cy = (double(e.Y1) + e.Y2) / 2;
        const double pc = f.p(cx, cy), qc = f.q(cx, cy), r = std::fabs(double(e.X2) - e.X1) / 2;
        if (!CutOutCircleTouched(f, pc, qc, r) || e.PolyIndex != 0) return;
        if (CircleStrictlyInside(f, pc, qc, r)) return takeWhole(e);
        cut(e, CutCircleAtWindow(f, e));
    }
    void arc(TDrawEntity& e) {
        if (!mayLieIn(e, std::fabs(double(e.X2)))) return;
        const SampledOutline o = ArcOutline(e);
        if (allIn(e, o)) return takeWhole(e);
        if (e.Kind != ekArc || e.PolyIndex != 0) return;
        const WindowFrame& f = frame(e.Group);
        if (!CutOutCircleTouched(f, f.p(e.X1, e.Y1), f.q(e.X1, e.Y1), std::fabs(double(e.X2))) || !anyStrictlyIn(e, o))
            return;
        cut(e, CutArcAtWindow(f, e));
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
        if (!copies_) {
            RecordEntityDamage(w_, e);   // its whole look goes from the screen
            const int32_t step = cutting_.change(e);
            const CutPiece& k = c.pieces[size_t(c.kept)];
            Cutting::changed(e, step);
            shape(e, k);
            e.DrawState = -1;
            for (size_t i = 0; i < c.pieces.size(); ++i)
                if (!c.pieces[i].inside && int(i) != c.kept) add(e, c.pieces[i], e.ShapeNo, 0);
        }
        if (!insideShape_) insideShape_ = ++DrawingShapeCounter[d_];
        for (const CutPiece& p : c.pieces) {
            if (!p.inside) continue;
            if (TDrawEntity* in = add(e, p, insideShape_, copies_ ? TemporaryPiece : 0)) {
                in->SavedColour = ownColour;
                in->Colour = PickColour;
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

    DrawingWindowBase& w_;
    uint8_t d_;
    TPoint release_;
    bool copies_;
    bool took_ = false;
    int32_t insideShape_ = 0;
    Cutting cutting_{CutOutWindowEdit};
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
    CutOutPass pass(window, d, TPoint{event.x, event.y});
    // Pieces appended during the walk wait to be drawn, so it passes them over.
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!EntityLive(e.Step, d) || e.DrawState == -1 || !OnEditableLayer(e, d)) continue;
        pass.entity(e);
    }
    if (SelectionFilter == 1 || SelectionFilter == 4)
        for (TBitmapItem& b : BitmapsOf(DrawingBitmaps[d]))
            if (b.TileMode == 0 && EntityLive(b.Step, d)) pass.picture(b);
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
