// The stretch's releases, in the order one release runs them: the right
// click that keeps the undo copies and fixes the base point, the click that
// takes shapes in and out of the marks, the release that moves what is
// marked, and the end of a window, which marks what it holds.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/dragstate.h"
#include "tools/edit/edit_drags.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/movestate.h"
#include "input/pick.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "state/releasestate.h"
#include "input/selectparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "input/snapgeometry.h"
#include "render/dimensions.h"
#include "render/ellipses.h"
#include "render/erase.h"
#include "render/fills.h"
#include "render/renderstate.h"
#include "render/selected.h"
#include "store/drawings.h"
#include "store/inplace_edits.h"
#include "tools/edit/placement.h"
#include "tools/edit/stretch.h"
#include "tools/edit/copies.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/undostate.h"

namespace {

using LD = long double;
constexpr LD DegreesToRad = 3.141592653589793238462643383279502884L / 180;

bool isText(const TDrawEntity& e) { return e.Kind == ekText; }

// The closed figures the windows marked edges of, each once, for lookups.
std::vector<int32_t> closedShapes() {
    std::vector<int32_t> shapes = StretchClosedShapes;
    std::sort(shapes.begin(), shapes.end());
    shapes.erase(std::unique(shapes.begin(), shapes.end()), shapes.end());
    return shapes;
}

// What the commit keeps an undo copy of, and the carry-out restamps with the
// new generation: the marks, the shape picked last and the closed figures
// that lost an edge to a window. Each of them then comes back whole with
// one undo, and none comes back beside itself.
bool keptForUndo(const TDrawEntity& e, const std::vector<int32_t>& closed) {
    return InPickColour(e) || e.ShapeNo == FirstPickShapeNo || std::binary_search(closed.begin(), closed.end(), e.ShapeNo);
}

// ---- The window ---------------------------------------------------------

// Which part of a picture (drawing units) the window holds: 1 all of it,
// 2..5 the left, top, right or bottom edge, 6..9 a corner; 0 none. Every
// comparison is strict, so a window dragged up or to the left holds none.
uint8_t pictureHold(const TBitmapItem& b, LD left, LD top, LD right, LD bottom) {
    enum Span { None, All, Low, High };
    auto span = [](LD lo, LD hi, LD from, LD to) {
        if (from < lo && to > hi) return All;
        if (from < lo && lo < to && to < hi) return Low;
        if (lo < from && from < hi && hi < to) return High;
        return None;
    };
    const Span x = span(b.X1, b.X2, left, right), y = span(b.Y1, b.Y2, top, bottom);
    static constexpr uint8_t holds[4][4] = {
        // y: None, All, Low (top), High (bottom)
        {0, 0, 0, 0},   // x None
        {0, 1, 3, 5},   // x All
        {0, 2, 6, 8},   // x Low (left)
        {0, 4, 7, 9},   // x High (right)
    };
    return holds[x][y];
}

// The window in each group's units: its corner at the press and its extent
// to the release, both turned by the base angle.
struct GroupWindow {
    bool ready = false;
    LD bx = 0, by = 0, U = 0, V = 0;
};

class StretchWindow {
public:
    explicit StretchWindow(const ToolEvent& ev) : ev_(ev) {
        const LD a = BaseCoordAngle * DegreesToRad;
        cosA_ = std::cos(a), sinA_ = std::sin(a);
        if (Is3DView) projection_.emplace(true);
    }

    // Which of the entity's two points the window holds. A curve is held
    // by the points of its figure, whole or not at all, and a circle only
    // whole: an end alone cannot move without bending it.
    void holds(const TDrawEntity& e, bool& first, bool& second) {
        if (SecondPairIsSize(e)) {
            first = second = curveHeld(e);
            return;
        }
        const float x2 = e.Kind == ekPoint ? e.X1 : e.X2, y2 = e.Kind == ekPoint ? e.Y1 : e.Y2;
        const float z2 = e.Kind == ekPoint ? e.Z1 : e.Z2;
        if (projection_) {
            first = inProjected(e.X1, e.Y1, e.Z1);
            second = inProjected(x2, y2, z2);
        } else {
            const GroupWindow& g = window(e.Group);
            first = inTurned(g, e.X1, e.Y1);
            second = inTurned(g, x2, y2);
        }
        if ((e.Kind == ekCircle || e.Kind == ekFilledCircle) && !(first && second)) first = second = false;
    }

private:
    // Curves lie at height 0 in a 3D view.
    bool holdsPoint(const TDrawEntity& e, const WorldPoint& p) {
        if (projection_) return inProjected(float(p.x), float(p.y), 0);
        return inTurned(window(e.Group), p.x, p.y);
    }
    // An arc by its ends (a sector by its centre too), an elliptical arc by
    // its ends, an ellipse by every degree of its outline.
    bool curveHeld(const TDrawEntity& e) {
        auto held = [&](const WorldPoint& p) { return holdsPoint(e, p); };
        switch (e.Kind) {
        case ekArc: case ekSector: case ekFilledArc:
            return held(ArcPoint(e, e.Z1)) && held(ArcPoint(e, e.Z2)) && (e.Kind != ekSector || held({e.X1, e.Y1}));
        case ekEllipticalArc: case ekFilledEllipticalArc: {
            const Turn turn(EllipseRotation(e));
            auto at = [&](long double t) {
                const CosSin a = DegreeCosSin(t);
                return held(EllipsePoint(e, a.cos, a.sin, turn));
            };
            return at(e.Z1) && at(e.Z2);
        }
        default: {
            const Turn turn(EllipseRotation(e));
            for (const CosSin& a : WholeDegrees())
                if (!held(EllipsePoint(e, a.cos, a.sin, turn))) return false;
            return true;
        }
        }
    }

    const GroupWindow& window(uint8_t group) {
        GroupWindow& g = groups_[group & 15];
        if (!g.ready) {
            const LD s = GroupScale[group & 15];
            g.bx = PixelToDrawingX(BasePointX, s), g.by = PixelToDrawingY(BasePointY, s);
            const LD dx = PixelToDrawingX(ev_.x, s) - g.bx, dy = PixelToDrawingY(ev_.y, s) - g.by;
            g.U = cosA_ * dx - sinA_ * dy, g.V = sinA_ * dx + cosA_ * dy;
            g.ready = true;
        }
        return g;
    }
    bool inTurned(const GroupWindow& g, LD x, LD y) const {
        const LD u = cosA_ * (x - g.bx) - sinA_ * (y - g.by), v = sinA_ * (x - g.bx) + cosA_ * (y - g.by);
        return 0 < u && u < g.U && 0 < v && v < g.V;
    }
    bool inProjected(float x, float y, float h) const {
        const LD px = (projection_->X(x, y) - ViewOriginX) * Zoom / ScaleDenominator;
        const LD py = (projection_->YZ(x, y, h) - ViewOriginY) * Zoom / ScaleDenominator;
        return PressPoint.x < px && px < ev_.x && PressPoint.y < py && py < ev_.y;
    }

    const ToolEvent& ev_;
    LD cosA_ = 1, sinA_ = 0;
    GroupWindow groups_[16];
    std::optional<ForwardProjection3D> projection_;
};

ReleaseFlow windowStep(DrawingWindowBase& w, const ToolEvent& ev) {
    const uint8_t d = CurrentDrawing;
    TCanvas& c = *w.image1->Canvas();
    SetGreyPreviewPen(c);
    DrawSelectionWindow(c, BasePointX, BasePointY, LastPointer);
    StretchWindowPending = 0;
    if (!StretchSelected) StretchClosedShapes.clear();
    bool any = false;
    if (SelectionFilter == 1 || SelectionFilter == 4)
        for (TBitmapItem& b : BitmapsOf(DrawingBitmaps[d])) {
            if (!EntityLive(b.Step, d) || b.TileMode != 0 || LayerVisible[d][b.Group & 15][b.Layer & 15] != 1) continue;
            const LD s = GroupScale[b.Group & 15];
            const uint8_t hold = pictureHold(b, PixelToDrawingX(PressPoint.x, s), PixelToDrawingY(PressPoint.y, s),
                                             PixelToDrawingX(ev.x, s), PixelToDrawingY(ev.y, s));
            if (!hold) continue;
            b.Picked = 1;
            b.EditMark = 2;
            b.StretchHandle = uint8_t(hold);
            any = true;
        }
    StretchWindow window(ev);
    const bool figures = SelectionFilter == 1 || SelectionFilter == 3;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!EntityLive(e.Step, d) || !OnEditableLayer(e, d)) continue;
        // Marks made before are drawn again with the new ones.
        if (InPickColour(e)) {
            e.DrawState = -2;
            continue;
        }
        if (!figures || e.WorkMark != 0) continue;
        bool first = false, second = false;
        window.holds(e, first, second);
        if (!first && !second) continue;
        e.SavedColour = e.Colour;
        e.Colour = first && second ? PickColour : StretchPickColour;
        e.WorkMark = first && second ? 2 : first ? 3 : 4;
        e.DrawState = -2;
        if (!Is3DView) {
            FirstPickShapeNo = e.ShapeNo;
            if (e.PolyIndex != 0 && (StretchClosedShapes.empty() || StretchClosedShapes.back() != e.ShapeNo))
                StretchClosedShapes.push_back(e.ShapeNo);
        }
        any = true;
    }
    w.ImageErase();
    w.ImageDraw2();
    if (!any) {
        if (PressPoint.x < ev.x && PressPoint.y < ev.y) {
            StatusWarning = 1;
            SetStatusText("選択要素がありません。");
        } else {
            SetStatusText("");
        }
        StretchWindowPending = SelectionDone = ToolBusyFlag = 0;
        return ReleaseFlow::Continue;
    }
    SetStatusText("右クリック：確定基準点　　左クリック：選択除去、追加");
    BeginDrawingOperation();
    StretchSelected = 1;
    return ReleaseFlow::End;
}

// ---- The toggle click ---------------------------------------------------

void toggle(TDrawEntity& e) {
    PickBeep();
    e.DrawState = -1;
    if (e.Kind == ekPoint) {
        const bool in = e.Colour != PickColour;
        if (in) {
            e.SavedColour = e.Colour;
            e.Colour = PickColour;
        } else {
            DeselectOnScreen(e);
        }
        e.WorkMark = in ? 2 : 0;
        PickHit = in;
        return;
    }
    if (!InPickColour(e)) {
        e.SavedColour = e.Colour;
        e.Colour = PickColour;
        e.WorkMark = 2;
        FirstPickShapeNo = e.ShapeNo;
        UnpickShapeNo = -1;
        PickHit = 1;
        return;
    }
    DeselectOnScreen(e);
    e.WorkMark = 0;
    FirstPickShapeNo = -1;
    // An edge of a closed figure leaves the rule to the rest of its figure.
    if (!(e.Kind == ekLine && e.PolyIndex != 0)) PickHit = 0;
    if (e.Kind != ekEllipticalArc && e.Kind != ekFilledEllipticalArc && e.Kind != ekEllipse &&
        e.Kind != ekFilledEllipse)
        UnpickShapeNo = e.ShapeNo;
}

// A shape goes in or out of the marks whole, by the last toggle.
void keepShapeWhole(uint8_t d) {
    if (!PickHit) {
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d) && e.ShapeNo == UnpickShapeNo && e.Colour == PickColour) {
                DeselectOnScreen(e);
                e.WorkMark = 0;
            }
        return;
    }
    PickHit = 0;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d) && e.ShapeNo == FirstPickShapeNo && !InPickColour(e) && !HasTag(e.Text, "heimen")) {
            e.SavedColour = e.Colour;
            e.Colour = PickColour;
            if (!isText(e)) e.WorkMark = 2;
            e.DrawState = -1;
        }
}

void toggleStep(DrawingWindowBase& w, const ToolEvent& ev) {
    const uint8_t d = CurrentDrawing;
    static PickHits hits;
    FindPickedEntities(ev.x, ev.y, hits);
    if (hits.counter == 0) {
        StatusWarning = 1;
        SetStatusText("除去、追加要素がありません。");
        return;
    }
    for (TDrawEntity* e : hits.marked)
        if (e->DrawState == hits.counter && EntityLive(e->Step, d) && !HasTag(e->Text, "heimen")) toggle(*e);
    keepShapeWhole(d);
    w.ImageDraw2();
}

// ---- The commit ---------------------------------------------------------

void commit(DrawingWindowBase& w, const ToolEvent& ev) {
    const uint8_t d = CurrentDrawing;
    KeepPickedPicturesForUndo(d);
    for (TBitmapItem& held : BitmapsOf(DrawingBitmaps[BatchSlot])) held.StretchHandle = 0;
    EmptyBuffer(CopyBuffer);
    SetStatusText("ストレッチ右");
    const std::vector<int32_t> closed = closedShapes();
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!EntityLive(e.Step, d) || !keptForUndo(e, closed)) continue;
        TFigureEntity copy = FigureCopyOf(e);
        copy.Colour = PickColour;
        copy.SavedColour = InPickColour(e) ? e.SavedColour : e.Colour;
        CopyBuffer->Append(TFigureEntity::Init(nullptr, copy));
    }
    CommandUndoDone = 0;
    SelectionDone = 1;
    StretchSelected = 0;
    StretchBaseFixed = 1;
    PreviewOffScreen = 1;
    InputPhase = 1;
    if (SnapHitNext) {
        BasePointX = SnapNextX, BasePointY = SnapNextY;
        PickBeep();
        SnapHitNext = 0;
    } else {
        BasePointX = float(ev.x), BasePointY = float(ev.y);
    }
    const LD s = GroupScale[CurrentGroup & 15];
    BaseX = PixelToDrawingX(BasePointX, s);
    BaseY = PixelToDrawingY(BasePointY, s);
    // Armed: the pointer's moves now show the stretched figures.
    TCanvas& c = *w.image1->Canvas();
    c.Pen.Color = 0x808080;
    c.Pen.Mode = pmNotXor;
    LastPointer = TPoint{RoundPixel(BasePointX), RoundPixel(BasePointY)};
    EditPicked = 1;
    StretchPreviewShown = 0;
}

// ---- The carry-out ------------------------------------------------------

// One coordinate pair moved by (dx, dy).
void movePair(float& x, float& y, LD dx, LD dy) {
    x = CheckedFloat(x + dx);
    y = CheckedFloat(y + dy);
}

ReleaseFlow carryOut(DrawingWindowBase& w, const ToolEvent& ev) {
    const uint8_t d = CurrentDrawing;
    // A typed point stands for the pointer; the typed offset for the marked ends.
    const bool typedPoint = TypedPointPending;
    Displacement typed;
    bool given = false;
    try {
        given = ReadTypedOffset(w, typed);
    } catch (const EConvertError&) {
        StatusWarning = 1;
        SetStatusText("数値入力エラー");
        return ReleaseFlow::End;
    }
    if (StretchPreviewShown && !PreviewOffScreen && !Is3DView)
        DrawStretchedFigures(*w.image1->Canvas(), w, MoveDestX, MoveDestY, LastPointer);
    StretchPreviewShown = 0;
    StretchBaseFixed = EditPicked = SelectionDone = ToolBusyFlag = 0;
    const MoveTarget target = TakeMoveTarget(w, ev, typedPoint, typed);
    MoveDestX = target.destX, MoveDestY = target.destY;
    const std::vector<int32_t> closed = closedShapes();
    auto changes = [&](const TDrawEntity& e) { return InPickColour(e) || keptForUndo(e, closed); };
    bool any = false;
    for (const TBitmapItem& b : BitmapsOf(DrawingBitmaps[d])) any |= EntityLive(b.Step, d) && b.Picked == 1 && b.TileMode == 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) any |= EntityLive(e.Step, d) && changes(e);
    // Nothing marked any more: nothing is booked.
    if (!any) {
        StretchClosedShapes.clear();
        w.ImageDraw2();
        return ReleaseFlow::Continue;
    }
    TInPlaceEdit& edit = BeginInPlaceEdit(ecStretch);
    const int32_t step = edit.Generation;
    if (!Is3DView) w.ImageErase();

    const LD u = ScaleDenominator, z = Zoom, current = GroupScale[CurrentGroup & 15];
    const LD pointerX = (LD)MoveDestX - BasePointX, pointerY = (LD)MoveDestY - BasePointY;
    const bool alongX = CornerAlongX(MoveDestX, MoveDestY);
    for (TBitmapItem& b : BitmapsOf(DrawingBitmaps[d])) {
        if (!EntityLive(b.Step, d) || b.Picked != 1 || b.TileMode != 0) continue;
        KeepStateBefore(edit, b);
        b.Step = step;
        b.Picked = 0;
        if (b.StretchHandle < 1 || b.StretchHandle > 9) continue;
        const LD s = GroupScale[b.Group & 15];
        const StretchedRect r = StretchedPicture(b, pointerX * (u / s) / z, pointerY * (u / s) / z, alongX);
        b.X1 = r.x1, b.Y1 = r.y1, b.X2 = r.x2, b.Y2 = r.y2;
        b.EditMark = 2;
        b.StretchHandle = 0;
    }

    bool closedFigure = false;
    std::vector<TDrawEntity*> stretched;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!EntityLive(e.Step, d)) continue;
        closedFigure |= e.PolyIndex != 0;
        const bool wasKept = keptForUndo(e, closed);
        if (e.Step != step && changes(e)) {
            KeepStateBefore(edit, e);
            stretched.push_back(&e);
        }
        const int32_t mark = InPickColour(e) ? int32_t(e.WorkMark) : 0;
        if (mark >= 2 && mark <= 4) {
            LD dx, dy;
            if (Is3DView) {
                dx = (LD)D3ProjX2 - LastPoint3DX, dy = (LD)D3ProjY2 - LastPoint3DY;
            } else if (given && e.Kind != ekPoint) {
                const LD toGroup = current / GroupScale[e.Group & 15];
                dx = typed.x * toGroup, dy = typed.y * toGroup;
            } else {
                const LD per = u / GroupScale[e.Group & 15] / z;
                dx = pointerX * per, dy = pointerY * per;
            }
            if (mark != 4) movePair(e.X1, e.Y1, dx, dy);
            if (mark != 3 && e.Kind != ekPoint && !SecondPairIsSize(e)) movePair(e.X2, e.Y2, dx, dy);
            // A dimension keeps its angle, as a rotation or mirror leaves it:
            // its draw takes its pen's mode from it before working it out anew.
            if (e.Kind == ekDimension || e.Kind == ekTriangleAreaMark) e.Pattern = DimensionAngle(e);
            e.Colour = e.SavedColour;
            e.SavedColour = 0;
            e.DrawState = -1;
        } else if (e.Colour == PickColour) {
            // A text the shape took in has no mark to move by: it is let go.
            e.Colour = e.SavedColour;
            e.SavedColour = 0;
            e.DrawState = -1;
        } else if (Is3DView) {
            if (wasKept) e.Step = step;
            continue;
        }
        e.WorkMark = 0;
        if (mark || wasKept) e.Step = step;
    }
    // A face's pictures follow its edges even on a hidden layer.
    PlaceEditedFigurePictures(stretched);
    StretchClosedShapes.clear();
    ForgetPickedShapes();
    if (!closedFigure && !Is3DView) {
        w.ImageDraw2();
    } else {
        ViewRebuild = 1;
        w.Image1Paint();
    }
    return ReleaseFlow::Continue;
}

}  // namespace

ReleaseFlow StretchCarryOut(DrawingWindowBase& w, const ToolEvent& ev) {
    if (ToolMode != tmEditCommand || EditCommand != ecStretch) return ReleaseFlow::Continue;
    const bool marking = StretchSelected && !SelectionDone && !StretchBaseFixed;
    if (marking && ev.button == Qt::RightButton) {
        commit(w, ev);
        return ReleaseFlow::End;
    }
    if (marking && ev.button == Qt::LeftButton) toggleStep(w, ev);
    if (EditPicked && StretchBaseFixed && carryOut(w, ev) == ReleaseFlow::End) return ReleaseFlow::End;
    if (StretchWindowPending) return windowStep(w, ev);
    return ReleaseFlow::Continue;
}
