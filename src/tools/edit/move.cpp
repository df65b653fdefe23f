// Move and copy: the drag's preview, and the move's carry-out; the release
// runs the commit, the move, the copy and the rotation from here.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <iterator>
#include <vector>
#include <QWidget>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/editstate.h"
#include "input/releaseparts.h"
#include "input/selectparts.h"
#include "platform/faults.h"
#include "render/fills.h"
#include "render/pictures.h"
#include "store/drawings.h"
#include "store/inplace_edits.h"
#include "tools/edit/placement.h"
#include "state/windowvars.h"
#include "state/dragstate.h"
#include "tools/edit/edit_drags.h"
#include "state/input_settings.h"
#include "state/movestate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/editoption_settings.h"
#include "platform/paintbox.h"
#include "platform/programstate.h"
#include "render/renderstate.h"
#include "tools/draw3d/conventions3d.h"
#include "tools/edit/movedrag.h"
#include "tools/edit/outline.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "tools/lines/skeleton.h"

namespace {

uint8_t figuresShown = 0;
KEEP_START_VALUE(figuresShown);

constexpr TColor DragGrey = 0x808080;

// What the figures of one pointer position depend on.
struct DragAt {
    float endX, endY;           // the constrained moving end
    float pointerX, pointerY;   // the pointer itself (the array ignores the constraint)
    float x, y, h;              // 3D: the point under the pointer
};
DragAt oldAt() { return {OldEndX, OldEndY, float(LastPointer.x), float(LastPointer.y), D3ProjX1, D3ProjY1, D3ProjH1}; }
DragAt newAt(int X, int Y) { return {NewEndX, NewEndY, float(X), float(Y), D3ProjX2, D3ProjY2, D3ProjH}; }

void dragPen(TCanvas& c, TPenStyle style) {
    c.Pen.Color = DragGrey;
    c.Pen.Width = 1;
    c.Pen.Mode = pmNotXor;
    c.Pen.Style = style;
    SetBrushStyle(c, bsClear);
}

int px(long double v) { return RoundPixel(float(v)); }

bool copying() { return EditCommand == ecCopy; }
bool outlines() { return Shosaiido && !Is3DView; }

// The copies of the row, or the cells of the array; none below one.
int rowCount() { return std::max(RepeatCount, int32_t(0)); }
bool arrayCopy() { return copying() && ArrayCopy; }

// ---- 2D --------------------------------------------------------------------

// The selection's box at a place: its corners scaled and shifted.
void box(TCanvas& c, long double ax, long double ay, long double sx, long double sy) {
    c.Rectangle(px(SelBoxScreen[0] * sx + ax), px(SelBoxScreen[1] * sy + ay), px(SelBoxScreen[2] * sx + ax),
                px(SelBoxScreen[3] * sy + ay));
}

// Where the held entities land for one pointer position: the move once at
// the end, the row's copy k k drag vectors on, the array's cell (i, j) i and
// j pointer displacements from where they are.
std::vector<OutlinePlace> places(const DragAt& at) {
    std::vector<OutlinePlace> out;
    const double bx = BasePointX, by = BasePointY;
    if (arrayCopy()) {
        const double dx = at.pointerX - bx, dy = at.pointerY - by;
        for (int i = 0; i < ArrayCountX; ++i)
            for (int j = 0; j < ArrayCountY; ++j) out.push_back({{bx + dx * i, by + dy * j}, 1, 1});
        return out;
    }
    const int copies = copying() ? rowCount() : 1;
    const double dx = at.endX - bx, dy = at.endY - by;
    for (int k = 0; k < copies; ++k) out.push_back({{at.endX + dx * k, at.endY + dy * k}, MoveScaleX, MoveScaleY});
    return out;
}

void boxes2D(TCanvas& c, const DragAt& at, int times) {
    for (const OutlinePlace& p : places(at))
        for (int k = 0; k < times; ++k) box(c, p.at.x, p.at.y, p.sx, p.sy);
}

// What one pass of the held outlines draws depends on: the place (the 3D
// point aside), the command's form, the view, the canvas's size and the held
// entities.
struct PassKey {
    float endX, endY, pointerX, pointerY;
    float baseX, baseY, scaleX, scaleY, originX, originY, zoom, unit;
    std::array<float, 16> groups;
    int32_t command, repeat, arrayX, arrayY;
    bool array;
    int width, height;
    const TDList* held;
    size_t count;
    uint64_t fields;
    friend bool operator==(const PassKey&, const PassKey&) = default;
};

// The fields of the held entities an outline reads.
uint64_t heldFields() {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    auto bits = [](float f) { return uint64_t(std::bit_cast<uint32_t>(f)); };
    for (const TFigureEntity& e : RecordsOf<TFigureEntity>(CopyBuffer)) {
        mix(uint64_t(e.Kind) | uint64_t(e.Group) << 8 | uint64_t(uint32_t(e.LineType)) << 16);
        mix(uint64_t(uint32_t(e.SavedColour)) | uint64_t(uint32_t(e.Step)) << 32);
        mix(uint64_t(uint32_t(e.Pattern)) | uint64_t(uint32_t(e.PolyIndex)) << 32);
        mix(bits(e.X1) | bits(e.Y1) << 32);
        mix(bits(e.X2) | bits(e.Y2) << 32);
        mix(bits(e.Z1) | bits(e.Z2) << 32);
    }
    return h;
}

PassKey passKey(const TCanvas& c, const DragAt& at) {
    PassKey k{at.endX, at.endY, at.pointerX, at.pointerY, BasePointX, BasePointY, MoveScaleX, MoveScaleY, ViewOriginX, ViewOriginY, Zoom, ScaleDenominator,
              {}, EditCommand, RepeatCount, ArrayCountX, ArrayCountY, ArrayCopy != 0, c.Width(), c.Height(),
              CopyBuffer, CopyBuffer ? CopyBuffer->Count() : 0, heldFields()};
    std::copy(std::begin(GroupScale), std::end(GroupScale), k.groups.begin());
    return k;
}

// Outlines go in an inverting pen: a pass drawn again at the same place
// changes the same pixels the same way, whatever lies under them, and two
// change nothing. A pass of many held entities costs about a repaint, so
// the change the last one made is kept and laid again where the same pass
// would be drawn (the erase at the next pointer move and at the release).
struct KeptPass {
    bool valid = false;
    PassKey key{};
    // While a pass is drawn, the pixels before it.
    PixelWords change;
};
KeptPass keptPass;
KEEP_START_VALUE(keptPass);
// Below this many held entities a pass costs less than keeping it.
constexpr size_t KeptPassFrom = 2048;

void heldOutlines(TCanvas& c, const std::vector<OutlinePlace>& erase, int passes, const std::vector<OutlinePlace>& draw) {
    DrawHeldOutlines(c, copying() ? OutlineForm::Copy : OutlineForm::Move, {BasePointX, BasePointY}, erase, passes, draw);
}

void outlines2D(TCanvas& c, const DragAt& was, int passes, const DragAt* now) {
    if (!CopyBuffer || CopyBuffer->Count() < KeptPassFrom || c.Recording()) {
        if (keptPass.valid || !keptPass.change.empty()) keptPass = KeptPass{};
        return heldOutlines(c, places(was), passes, now ? places(*now) : std::vector<OutlinePlace>{});
    }
    // Two passes change nothing. Laid back, the change gives way to the
    // pixels before the next pass.
    bool copied = false;
    if (passes % 2 != 0) {
        copied = keptPass.valid && keptPass.key == passKey(c, was) && c.XorPixels(keptPass.change, now != nullptr);
        if (!copied) heldOutlines(c, {}, 0, places(was));
    }
    if (!now) return;
    keptPass.valid = false;
    if (!copied) c.PixelCopy(keptPass.change);
    heldOutlines(c, {}, 0, places(*now));
    c.XorIntoWords(keptPass.change);
    if (keptPass.change.empty()) return;
    // Taken after the pass: drawing an elliptical arc raises its end once.
    keptPass.key = passKey(c, *now);
    keptPass.valid = true;
}

void draw2D(TCanvas& c, const DragAt& was, int passes, const DragAt* now) {
    dragPen(c, psSolid);
    if (outlines()) return outlines2D(c, was, passes, now);
    boxes2D(c, was, passes);
    if (now) boxes2D(c, *now, 1);
}

// ---- 3D --------------------------------------------------------------------

// A point in space: through the current group's scale for the boxes, without
// it for the base lines.
TPoint spacePixel(long double x, long double y, long double h, bool group) {
    const ScreenPoint p = ScreenOf3D(x, y, h, group ? GroupScale[CurrentGroup & 15] : 1.0f);
    return TPoint{px(p.x), px(p.y)};
}
// A point of the work plane given in its coordinates from an origin in space.
TPoint planePixel(long double ox, long double oy, long double oz, long double p, long double q) {
    const Point3D at = PlacePlanePoint(p, q);
    return spacePixel(ox + at.x, oy + at.y, oz + at.z, true);
}
// The work plane's coordinates of a displacement in space.
void planeVector(long double dx, long double dy, long double dz, float& vx, float& vy) {
    const PlaneCoords v = PlaneCoordinates(dx, dy, dz);
    vx = float(v.u), vy = float(v.v);
}

// The box's corners in the order of the move: x1 y1, x2 y1, x2 y2, x1 y2.
template <class Corner> void box3D(TCanvas& c, Corner&& corner, long double sx = 1, long double sy = 1) {
    const long double xs[4] = {SelBoxScreen[0] * sx, SelBoxScreen[2] * sx, SelBoxScreen[2] * sx, SelBoxScreen[0] * sx};
    const long double ys[4] = {SelBoxScreen[1] * sy, SelBoxScreen[1] * sy, SelBoxScreen[3] * sy, SelBoxScreen[3] * sy};
    TPoint pts[4];
    for (int i = 0; i < 4; ++i) pts[i] = corner(xs[i], ys[i]);
    c.Polygon(pts, 4);
}

// The boxes of one 3D pointer point.
void boxes3D(TCanvas& c, const DragAt& at) {
    const long double lx = LastPoint3DX, ly = LastPoint3DY, lz = LastPoint3DZ;
    if (!copying()) {
        if (WorkPlaneDefined) box3D(c, [&](long double p, long double q) { return planePixel(at.x, at.y, at.h, p, q); });
        else box3D(c, [&](long double x, long double y) { return PlanPointPixel(at.x + x, at.y + y); });
        return;
    }
    if (arrayCopy()) {
        float vx = 0, vy = 0;
        if (WorkPlaneDefined) planeVector(at.x - lx, at.y - ly, at.h - lz, vx, vy);
        for (int i = 0; i < ArrayCountX; ++i)
            for (int j = 0; j < ArrayCountY; ++j) {
                if (WorkPlaneDefined)
                    box3D(c, [&](long double p, long double q) { return planePixel(lx, ly, lz, i * vx + p, j * vy + q); });
                else
                    box3D(c, [&](long double x, long double y) {
                        return PlanPointPixel(lx + x + (at.x - lx) * i, ly + y + (at.y - ly) * j);
                    });
            }
        return;
    }
    for (int k = 0; k < rowCount(); ++k) {
        if (WorkPlaneDefined) {
            float vx = 0, vy = 0;
            planeVector(k * (at.x - lx), k * (at.y - ly), k * (at.h - lz), vx, vy);
            box3D(c, [&](long double p, long double q) { return planePixel(at.x, at.y, at.h, p + vx, q + vy); });
        } else {
            box3D(c, [&](long double x, long double y) {
                return PlanPointPixel(x + at.x + (at.x - lx) * k, y + at.y + (at.y - ly) * k);
            }, MoveScaleX, MoveScaleY);
        }
    }
}

// The dotted line from the base point to the pointer's point.
void baseLine3D(TCanvas& c, const DragAt& at) {
    TPoint from, to;
    if (WorkPlaneDefined) {
        from = spacePixel(LastPoint3DX, LastPoint3DY, LastPoint3DZ, false);
        to = spacePixel(at.x, at.y, at.h, false);
    } else if (copying()) {
        from = TPoint{px(BasePointX), px(BasePointY)};
        to = spacePixel(at.x, at.y, at.h, false);
    } else {
        from = PlanPointPixel(LastPoint3DX, LastPoint3DY);
        to = PlanPointPixel(at.x, at.y);
    }
    c.MoveTo(from.x, from.y);
    c.LineTo(to.x, to.y);
}

void draw3D(TCanvas& c, const DragAt& was, int passes, const DragAt* now) {
    if (copying() && WorkPlaneDefined && arrayCopy()) {
        planeVector(was.x - LastPoint3DX, was.y - LastPoint3DY, was.h - LastPoint3DZ, WorkSegment[0], WorkSegment[1]);
        if (now) planeVector(now->x - LastPoint3DX, now->y - LastPoint3DY, now->h - LastPoint3DZ, WorkSegment[2], WorkSegment[3]);
    }
    dragPen(c, psSolid);
    for (int k = 0; k < passes; ++k) boxes3D(c, was);
    if (now) boxes3D(c, *now);
    dragPen(c, psDot);
    for (int k = 0; k < passes; ++k) baseLine3D(c, was);
    if (now) baseLine3D(c, *now);
}

void draw(TCanvas& c, const DragAt& was, int passes, const DragAt* now) {
    if (Is3DView) draw3D(c, was, passes, now);
    else draw2D(c, was, passes, now);
}

// The figures of the last move, kept for the release's erase.
DragAt shownAt{};
KEEP_START_VALUE(shownAt);

}  // namespace

TPoint PlanPointPixel(long double x, long double y) {
    const ScreenPoint p = ScreenOf3D(x, y, 0, 1);
    return TPoint{px(p.x), px(p.y)};
}

bool DragFiguresShown() { return figuresShown && !PreviewOffScreen; }
void SetDragFiguresShown(bool shown) { figuresShown = shown; }

bool EraseDragUnlessRefilled(TPaintBox& box, void (*erase)(TCanvas&)) {
    if (!box.RefillOwed()) {
        erase(*box.Canvas());
        return false;
    }
    SetDragFiguresShown(false);
    return true;
}

void DrawMoveDrag(TCanvas& c, int X, int Y) {
    const uint8_t passes = CountErasePasses(EraseForm::Cover);
    const DragAt was = oldAt(), now = newAt(X, Y);
    draw(c, was, passes, &now);
    shownAt = now;
    MoveDestX = float(X), MoveDestY = float(Y);
    figuresShown = 1;
}

void EraseMoveDrag(TCanvas& c) {
    if (!DragFiguresShown()) return;
    draw(c, shownAt, 1, nullptr);
    figuresShown = 0;
}

void RedrawMoveDrag(TCanvas& c) {
    draw(c, shownAt, 1, nullptr);
    figuresShown = 1;
}

void MoveDragPreview(DrawingWindowBase& w, TShiftState, int X, int Y) {
    if (!EditPicked || (EditCommand != ecMove && EditCommand != ecCopy)) return;
    DrawMoveDrag(*w.image1->Canvas(), X, Y);
}

namespace {

bool commitsHere() {
    return EditCommand == ecMove || EditCommand == ecCopy || EditCommand == ecRotateMove ||
           EditCommand == ecRotateCopy;
}

// Pictures a window took only in part keep that part, cut from their bitmap.
void keepPictureWindow(TBitmapItem& b, long double dx, long double dy) {
    const float ox1 = b.X1, oy1 = b.Y1, ox2 = b.X2, oy2 = b.Y2;
    b.X1 = CheckedFloat(BitmapEditRect[0] + dx), b.Y1 = CheckedFloat(BitmapEditRect[1] + dy);
    b.X2 = CheckedFloat(BitmapEditRect[2] + dx), b.Y2 = CheckedFloat(BitmapEditRect[3] + dy);
    const long double perPixel = ScaleDenominator / GroupScale[b.Group & 15] / Zoom;
    const int width = std::abs(RoundPixel(float((b.X2 - b.X1) / perPixel)));
    const int height = std::abs(RoundPixel(float((b.Y2 - b.Y1) / perPixel)));
    if (width < 1 || height < 1 || ox2 == ox1 || oy2 == oy1) return;
    const TBitmap old = b.Bitmap;
    const long double kx = old.Width() / ((long double)ox2 - ox1), ky = old.Height() / ((long double)oy2 - oy1);
    const TRect from = Rect(RoundPixel(float((BitmapEditRect[0] - ox1) * kx)), RoundPixel(float((BitmapEditRect[1] - oy1) * ky)),
                            RoundPixel(float((BitmapEditRect[2] - ox1) * kx)), RoundPixel(float((BitmapEditRect[3] - oy1) * ky)));
    b.Bitmap.SetSize(width, height);
    b.Bitmap.Canvas()->CopyMode = SRCCOPY;
    b.Bitmap.Canvas()->CopyRect(Rect(0, 0, width, height), old, from);
}

}  // namespace

// The base point's mark goes: painted over in the background colour.
void ClearBaseMark(TCanvas& c) {
    c.Pen.Mode = pmCopy;
    DrawCrossGlyph(c, RoundPixel(BasePointX), RoundPixel(BasePointY), BackColour);
}

// Pictures that were picked are drawn again, no longer picked.
void FinishPickedPictures(DrawingWindowBase& w, uint8_t d) {
    for (TBitmapItem& b : BitmapsOf(DrawingBitmaps[d]))
        if (b.Picked != 0 && b.TileMode == 0) {
            b.Picked = 0;
            b.EditMark = 2;
        }
    w.ImageDraw2();
}

// Every live selected entity to its new place, restamped and no longer
// picked; the picked pictures with them. True when the drawing has OLE frames.
bool MoveSelectedRecords(uint8_t d, const MoveTarget& t, long double zBox) {
    TInPlaceEdit& edit = BeginInPlaceEdit(ecMove);
    const int32_t step = edit.Generation;
    bool oleFrames = false;
    RecordPlacer placer(t.offset, ScaleTextOnMove, false);
    std::vector<TDrawEntity*> moving;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (e.Step < 1 || e.Step >= step) continue;
        oleFrames |= e.Kind == ekOleFrame;
        if (IsSelected(e)) moving.push_back(&e);
    }
    // Each record is kept just before it changes, while it is at hand.
    edit.EntityStates.reserve(moving.size());
    for (TDrawEntity* e : moving) {
        KeepStateBefore(edit, *e);
        if (Is3DView) PlaceRecord3D(*e, 1, zBox);
        else placer.place(*e);
        e->DrawState = -1;
        e->Step = step;
        e->Colour = e->SavedColour;
        if (e->Kind != ekText) e->WorkMark = 0;
    }
    // A face's pictures follow its edges even on a hidden layer.
    PlaceEditedFigurePictures(moving);
    for (TBitmapItem& b : BitmapsOf(DrawingBitmaps[d])) {
        if (b.TileMode != 0 || b.Picked == 0 || !EntityLive(b.Step, d)) continue;
        KeepStateBefore(edit, b);
        const long double s = GroupScale[b.Group & 15];
        const long double dx = t.offset.x / s, dy = t.offset.y / s;
        if (b.Picked == 1) {
            b.X1 = CheckedFloat(b.X1 + dx), b.Y1 = CheckedFloat(b.Y1 + dy);
            b.X2 = CheckedFloat(b.X2 + dx), b.Y2 = CheckedFloat(b.Y2 + dy);
            b.Step = step;
            b.Picked = 0;
            // The erase took it from its old place only.
            b.EditMark = 2;
        } else if (b.Picked == 2) {
            keepPictureWindow(b, dx, dy);
            b.EditMark = 2;
        }
    }
    return oleFrames;
}

namespace {

// Marks on the paint box after the erase changed the back image go with the
// box's next refill from it, unless the move then leaves the back image as it
// is: the drag's figures go unerased, and the base point's mark waits.
struct MoveMarks {
    TImage& back;
    bool refillOwed = false;
    uint64_t changes = 0;
    void afterErase(TPaintBox& box) {
        changes = back.Changes();
        refillOwed = EraseDragUnlessRefilled(box, EraseMoveDrag);
    }
    bool baseMarkNow() const { return !refillOwed; }
    bool baseMarkOwed() const { return refillOwed && back.Changes() == changes; }
};

void moveSelection(DrawingWindowBase& w, const MoveTarget& t, long double zBox, MoveMarks& marks) {
    SetStatusText("移動要素を選択してください。");
    w.ImageErase();
    marks.afterErase(*w.image1);
    const bool oleFrames = MoveSelectedRecords(CurrentDrawing, t, zBox);
    if (oleFrames && w.OleContainer1 && w.OleContainer1->isHidden()) w.OleContainer1->show();
    OleFramePickedForMove = 0;
    if (marks.baseMarkNow()) ClearBaseMark(*w.image1->Canvas());
    EditPicked = SelectionDone = ToolBusyFlag = 0;
}

}  // namespace

ReleaseFlow MoveCarryOut(DrawingWindowBase& w, const ToolEvent& e) {
    if (ToolMode != tmEditCommand) return ReleaseFlow::Continue;
    if (!EditPicked) {
        if (commitsHere() && SelectionDone && e.button == Qt::RightButton) return CommitEditSelection(w, e);
        return ReleaseFlow::Continue;
    }
    if (EditCommand == ecRotateMove || EditCommand == ecRotateCopy)
        return e.button == Qt::LeftButton ? RotateCarryOut(w, e) : ReleaseFlow::Continue;
    const bool destination = e.button == Qt::LeftButton || (e.button == Qt::RightButton && ContinuousCopyActive);
    if ((EditCommand != ecMove && EditCommand != ecCopy) || !destination) return ReleaseFlow::Continue;
    // Typed numbers are read before anything changes: one that is no number
    // leaves the drag waiting for another release.
    Displacement typed;
    bool given = false;
    long double zBox = 0;
    try {
        if (Is3DView) zBox = ZBoxValue(w);
        else given = ReadTypedOffset(w, typed);
    } catch (const EConvertError&) {
        StatusWarning = 1;
        SetStatusText("数値入力エラー");
        return ReleaseFlow::End;
    }
    const MoveTarget t = TakeMoveTarget(w, e, given, typed);
    if (EditCommand == ecCopy) {
        EraseMoveDrag(*w.image1->Canvas());
        return CopyCarryOut(w, e, t, zBox);
    }
    MoveMarks marks{*w.BackImage};
    moveSelection(w, t, zBox, marks);
    FinishPickedPictures(w, CurrentDrawing);
    if (marks.baseMarkOwed()) ClearBaseMark(*w.image1->Canvas());
    return ReleaseFlow::End;
}
