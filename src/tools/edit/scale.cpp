// Scaling a figure about a fixed point. Once the selection is confirmed, a
// right release fixes the point; the pointer's distance right or left of it
// then gives the factor (a table handed over by the figure placement follows
// the pointer with its far corner), the moves show the outlines scaled, and
// the left release scales the selection as one undo step. The outlines are
// drawn by one function, which the release also uses to take them away.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>
#include <QComboBox>
#include <QLabel>
#include "calc/keisan.h"
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/figure_settings.h"
#include "state/dragstate.h"
#include "tools/edit/edit_drags.h"
#include "state/movestate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "input/selectparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "render/circles.h"
#include "render/fills.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/inplace_edits.h"
#include "store/entities.h"
#include "tools/edit/copies.h"
#include "tools/edit/movedrag.h"
#include "tools/edit/outline.h"
#include "tools/edit/scaledrag.h"
#include "tools/edit/transform.h"
#include "tools/lines/skeleton.h"
#include "state/drawingwindow.h"
#include "state/requests.h"
#include "state/undostate.h"

namespace {

using LD = long double;
constexpr TColor OutlineGrey = 0x808080;
constexpr const char* kPickPrompt = "図伸縮要素を選択してください。";

struct Factors {
    LD x, y;
};

// The factors for the pointer at pixel p: one factor, 1 straight above or
// below the fixed point, 4 more per window width to the right and 0 a quarter
// width to the left; for a held table one per axis, its far corner following
// the pointer.
Factors factorsAt(const DrawingWindowBase& w, LD px, LD py) {
    if (HeldFigureFromTable) {
        if (FigureXLow == FigureXHigh || FigureYLow == FigureYHigh) {
            // No factor follows from it: the gesture ends, at a move or a release alike.
            ToolBusyFlag = FirstPointTaken = 0;
            throw EMathError("a table of no extent");
        }
        const LD wx = PreviewWorldX(px), wy = PreviewWorldY(py);
        return {(wx - FigureXHigh) / (LD(FigureXLow) - FigureXHigh), (wy - FigureYHigh) / (LD(FigureYLow) - FigureYHigh)};
    }
    const LD W = w.image1->width();
    if (W == 0) throw EMathError("no window width");
    const LD f = ((px - PreviewX(MoveBaseX)) * 4 + W) / W;
    return {f, f};
}

// ---- The outlines -------------------------------------------------------

// Every held entity and picture scaled about the fixed point, in the current
// group's view; each entity is drawn once for every set of factors in turn.
class ScaledOutlines {
public:
    explicit ScaledOutlines(TCanvas& c) : c_(c) {}

    void entity(TFigureEntity& e, Factors f) {
        switch (e.Kind) {
        case ekLine: {
            const TPoint a = at(e.X1, e.Y1, f), b = at(e.X2, e.Y2, f);
            c_.MoveTo(a.x, a.y);
            c_.LineTo(b.x, b.y);
            break;
        }
        case ekCircle: {
            const TPoint a = at(e.X1, e.Y1, {f.x, f.x}), b = at(e.X2, e.Y2, {f.x, f.x});
            c_.Ellipse(a.x, a.y, b.x, b.y);
            break;
        }
        case ekArc: arc(e, f.x); break;
        case ekEllipticalArc: {
            const long span = EllipticalArcSpan(e);
            SampleEllipticalArc(CurvePoints, centre(e, f.x), radius(e, f.x), e.Y2, e.Pattern / 1000.0L, e.Z1, e.Z2,
                                span);
            c_.Polyline(CurvePoints.data(), int(CurvePoints.size()));
            break;
        }
        case ekEllipse:
            SampleEllipse(CurvePoints, centre(e, f.x), radius(e, f.x), e.Y2, e.Z1);
            c_.Polygon(CurvePoints.data(), int(CurvePoints.size()));
            break;
        default: break;   // texts and the rest show nothing
        }
    }

    void picture(const TBitmapItem& b, Factors f) {
        const TPoint p = at(b.X1, b.Y1, {f.x, f.x}), q = at(b.X2, b.Y2, {f.x, f.x});
        c_.Rectangle(p.x, p.y, q.x, q.y);
    }

private:
    TPoint at(LD x, LD y, Factors f) const {
        const LD bx = MoveBaseX, by = MoveBaseY;
        return {RoundPixel(PreviewX((x - bx) * f.x + bx)), RoundPixel(PreviewY((y - by) * f.y + by))};
    }
    // A curve's centre scaled by k in both directions, and its radius in pixels.
    OutlinePoint centre(const TFigureEntity& e, LD k) const {
        const LD bx = MoveBaseX, by = MoveBaseY;
        return {PreviewX((e.X1 - bx) * k + bx), PreviewY((e.Y1 - by) * k + by)};
    }
    LD radius(const TFigureEntity& e, LD k) const {
        const LD s = GroupScale[CurrentGroup & 15];
        return CheckedFloat(e.X2 * k / (LD(ScaleDenominator) / s) * Zoom);
    }

    void arc(const TFigureEntity& e, LD k) {
        const OutlinePoint c = centre(e, k);
        const LD r = radius(e, k);
        auto pixel = [](LD x, LD y) { return TPoint{RoundPixel(float(x)), RoundPixel(float(y))}; };
        // Each record is drawn for every set of factors in turn: its ends'
        // sines are worked out once.
        if (endsOf_ != &e) endsOf_ = &e, ends_ = {DegreeCosSin(e.Z1), DegreeCosSin(e.Z2)};
        const auto& [a, b] = ends_;
        const TPoint l = pixel(c.x - r, c.y - r), h = pixel(c.x + r, c.y + r);
        const TPoint s = pixel(c.x + r * a.cos, c.y - r * a.sin), t = pixel(c.x + r * b.cos, c.y - r * b.sin);
        c_.Arc(l.x, l.y, h.x, h.y, s.x, s.y, t.x, t.y);
    }

    TCanvas& c_;
    const TFigureEntity* endsOf_ = nullptr;
    std::pair<CosSin, CosSin> ends_{};
};

// The outlines for each set of factors in turn: the old ones as often as the
// preview erases, then the new ones; the release erases with the old alone.
void drawScaleOutlines(TCanvas& c, const std::vector<Factors>& passes) {
    c.Pen.Mode = pmNotXor;
    c.Pen.Color = OutlineGrey;
    c.Pen.Width = 1;
    // Every call starts from the same style, so that erasing meets drawing.
    c.Pen.Style = psSolid;
    SetBrushStyle(c, bsClear);
    ScaledOutlines outlines(c);
    for (TFigureEntity& e : RecordsOf<TFigureEntity>(CopyBuffer)) {
        if (e.Step <= 0) continue;
        SetOutlineStyle(c, e.LineType);
        for (const Factors& f : passes) outlines.entity(e, f);
    }
    c.Pen.Style = psSolid;
    for (const TBitmapItem& b : BitmapsOf(DrawingBitmaps[BatchSlot])) {
        if (b.Step <= 0 || b.Step > DrawingStep[CurrentDrawing]) continue;
        for (const Factors& f : passes) outlines.picture(b, f);
    }
}

// ---- The carry-out ------------------------------------------------------

// The factor typed into the X box while it asks for one ("倍率").
bool typedFactor(const DrawingWindowBase& w, LD& k) {
    const std::string text = w.Edit1->currentText().toStdString();
    if (text.empty() || w.Label5->text() != QStringLiteral("倍率")) return false;
    k = StrToFloat(CalculateExpression(text));
    return true;
}

// A point p scaled about b by k, stored.
void scalePoint(float& x, float& y, LD bx, LD by, LD k) {
    x = CheckedFloat((x - bx) * k + bx);
    y = CheckedFloat((y - by) * k + by);
}

// An entity scaled by its geometry about b (in its own group's units): both
// points of the two-point kinds, the centre and radius of the arc family, a
// text's size with its points. A negative factor reflects through b, which
// turns the arcs half round.
void scaleEntity(TDrawEntity& e, LD bx, LD by, LD k) {
    if (CurveKind(e.Kind)) {
        scalePoint(e.X1, e.Y1, bx, by, k);
        e.X2 = CheckedFloat(e.X2 * std::fabs(k));
        if (k < 0 && AngledCurveKind(e.Kind)) e.Z1 += 180, e.Z2 += 180;
        return;
    }
    ForEachEnd(e, [&](float& x, float& y, float&) { scalePoint(x, y, bx, by, k); });
    if (e.Kind == ekText || e.Kind == ekOldText) {
        e.LineType = CheckedRound(e.LineType * k);
        e.FillColour = CheckedRound(e.FillColour * k);
    }
}

struct PlannedEntity {
    TDrawEntity* target;
    TDrawEntity result;
};
struct PlannedPicture {
    TBitmapItem* target;
    float x1, y1, x2, y2;
};

// The fixed point in a group's units.
struct Base {
    LD x, y;
};
Base baseIn(uint8_t group) {
    const LD k = LD(GroupScale[CurrentGroup & 15]) / GroupScale[group & 15];
    return {MoveBaseX * k, MoveBaseY * k};
}

// The selection scaled, worked out before the first change.
void scaleSelection(uint8_t d, LD k) {
    std::vector<PlannedEntity> entities;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!EntityLive(e.Step, d) || !IsSelected(e)) continue;
        PlannedEntity p{&e, e};
        const Base b = baseIn(e.Group);
        scaleEntity(p.result, b.x, b.y, k);
        entities.push_back(std::move(p));
    }
    std::vector<PlannedPicture> pictures;
    for (TBitmapItem& pic : BitmapsOf(DrawingBitmaps[d])) {
        if (pic.Picked != 1 || pic.TileMode != 0 || !EntityLive(pic.Step, d)) continue;
        const Base b = baseIn(pic.Group);
        PlannedPicture p{&pic, pic.X1, pic.Y1, pic.X2, pic.Y2};
        scalePoint(p.x1, p.y1, b.x, b.y, k);
        scalePoint(p.x2, p.y2, b.x, b.y, k);
        pictures.push_back(p);
    }

    if (entities.empty() && pictures.empty()) return;   // nothing selected, nothing booked
    TInPlaceEdit& edit = BeginInPlaceEdit(ecScaleFigure);
    const int32_t step = edit.Generation;
    edit.EntityStates.reserve(edit.EntityStates.size() + entities.size());
    std::vector<TDrawEntity*> scaled;
    scaled.reserve(entities.size());
    for (PlannedEntity& p : entities) {
        KeepStateBefore(edit, *p.target);
        scaled.push_back(p.target);
        const TColor own = p.target->SavedColour;
        *p.target = std::move(p.result);
        p.target->DrawState = -1;
        p.target->Step = step;
        p.target->Colour = own;
        p.target->SavedColour = 0;
    }
    // A face's pictures follow its edges even on a hidden layer.
    PlaceEditedFigurePictures(scaled);
    for (const PlannedPicture& p : pictures) {
        TBitmapItem& pic = *p.target;
        KeepStateBefore(edit, pic);
        // A picture stays upright whichever way the factor turns it.
        pic.X1 = std::min(p.x1, p.x2), pic.X2 = std::max(p.x1, p.x2);
        pic.Y1 = std::min(p.y1, p.y2), pic.Y2 = std::max(p.y1, p.y2);
        pic.Step = step;
        pic.Picked = 0;
        pic.EditMark = 2;
    }
}

// The held table placed at the fixed point, fitted to the dragged extent.
void placeTable(uint8_t d, Factors f) {
    std::vector<TDrawEntity> made;
    for (const TFigureEntity& r : RecordsOf<TFigureEntity>(PlaceBuffer)) {
        if (r.Step <= 0 || (r.Kind != ekLine && r.Kind != ekText)) continue;
        TDrawEntity e = EntityFromFigure(r);
        e.X1 = CheckedFloat(r.X1 * f.x + MoveBaseX);
        e.Y1 = CheckedFloat(r.Y1 * f.y + MoveBaseY);
        e.X2 = CheckedFloat(r.X2 * f.x + MoveBaseX);
        e.Y2 = CheckedFloat(r.Y2 * f.y + MoveBaseY);
        if (r.Kind == ekText) {
            e.LineType = CheckedRound(r.LineType * f.y);
            e.FillColour = CheckedRound(r.FillColour * f.x);
        }
        made.push_back(std::move(e));
    }
    const int32_t step = BeginDrawingOperation();
    // The placed table is a shape of its own.
    const int32_t shape = ++DrawingShapeCounter[d];
    for (TDrawEntity& e : made) {
        EntityTemplate = std::move(e);
        EntityTemplate.Group = CurrentGroup;
        EntityTemplate.Layer = CurrentLayer;
        EntityTemplate.SavedColour = 0;
        EntityTemplate.DrawState = -1;
        EntityTemplate.Step = step;
        EntityTemplate.ShapeNo = shape;
        EntityTemplate.Z1 = EntityTemplate.Z2 = 0;
        AddEntityFromTemplate();
    }
}

ReleaseFlow fixBasePoint(DrawingWindowBase& w, const ToolEvent& e) {
    const uint8_t d = CurrentDrawing;
    CommandUndoDone = 0;
    PreviewOffScreen = 1;
    TCanvas& c = *w.image1->Canvas();
    ScreenPoint base{LD(e.x), LD(e.y)};
    if (SnapHitNext) {
        base = {SnapNextX, SnapNextY};
        ShowSnapMarker(c, base);
        SnapHitNext = 0;
    }
    BasePointX = float(base.x);
    BasePointY = float(base.y);
    MoveBaseX = PreviewWorldX(base.x);
    MoveBaseY = PreviewWorldY(base.y);
    ShowCrossMark(c, MoveBaseX, MoveBaseY);
    SelectionStepTaken = 0;
    const int32_t entities = KeepSelectionForUndo(d, UndoCopyMarks::ClearUnselected);
    KeepPickedPicturesForUndo(d);
    if (entities == 0 && BitmapsOf(DrawingBitmaps[BatchSlot]).empty()) {
        StatusWarning = 1;
        SetStatusText("選択図形がありません");
        CommandUndoDone = 1;
        ToolBusyFlag = SelectionClickPending = SelectionDone = EditPicked = 0;
        return ReleaseFlow::End;
    }
    SetStatusText("ドラッグしてください。原点右：拡大、原点左：縮小");
    EditPicked = 1;
    return ReleaseFlow::End;
}

ReleaseFlow scaleAtRelease(DrawingWindowBase& w, const ToolEvent& e) {
    const uint8_t d = CurrentDrawing;
    // What the release will do is read and checked before anything changes.
    LD typed = 0;
    bool fromBox = false;
    try {
        fromBox = typedFactor(w, typed);
    } catch (const EConvertError&) {
        StatusWarning = 1;
        SetStatusText("数値入力エラー");
        return ReleaseFlow::End;
    }
    const Factors pointer = factorsAt(w, e.x, e.y);
    const Factors f = fromBox ? Factors{typed, typed} : pointer;
    if (f.x == 0 || f.y == 0) {
        StatusWarning = 1;
        SetStatusText("倍率にはゼロ以外の実数を入力");
        return ReleaseFlow::End;
    }
    SetStatusText(kPickPrompt);
    w.ImageErase();
    // The drag's figures and the base point's mark go with the paint box's
    // refill when the erase changed the picture beneath: drawing them away
    // first would cost as much as the drag.
    if (!w.image1->RefillOwed()) {
        TCanvas& c = *w.image1->Canvas();
        EraseScaleDrag(w, c);
        ClearBaseMark(c);
    }
    const bool table = HeldFigureFromTable != 0;
    if (!table) scaleSelection(d, f.x);
    else if (f.x > 0 && f.y > 0) placeTable(d, f);
    else BeginDrawingOperation();
    // A table's scaling ends its placement; the command stays for the next selection.
    if (table) EditCommand = ecNone;
    EditPicked = SelectionDone = ToolBusyFlag = 0;
    w.ImageDraw2();
    return ReleaseFlow::End;
}

}  // namespace

void DrawScaleDrag(const DrawingWindowBase& w, TCanvas& c, int X, int Y) {
    const Factors old = factorsAt(w, LastPointer.x, LastPointer.y), now = factorsAt(w, X, Y);
    std::vector<Factors> passes(CountErasePasses(EraseForm::Cover), old);
    passes.push_back(now);
    drawScaleOutlines(c, passes);
}

void EraseScaleDrag(const DrawingWindowBase& w, TCanvas& c) { drawScaleOutlines(c, {factorsAt(w, LastPointer.x, LastPointer.y)}); }

void ScaleDragPreview(DrawingWindowBase& w, int X, int Y) {
    if (!EditPicked || EditCommand != ecScaleFigure || Is3DView) return;
    DrawScaleDrag(w, *w.image1->Canvas(), X, Y);
}

ReleaseFlow ScaleCarryOut(DrawingWindowBase& w, const ToolEvent& e) {
    if (EditCommand != ecScaleFigure) return ReleaseFlow::Continue;
    if (e.button == Qt::RightButton && SelectionDone && !EditPicked) return fixBasePoint(w, e);
    if (e.button == Qt::LeftButton && EditPicked && !Is3DView) return scaleAtRelease(w, e);
    return ReleaseFlow::Continue;
}
