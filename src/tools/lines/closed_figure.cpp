/*
 * Turns corner points into stored face edges, outline edges and picture items, all by way of the
 * shared EntityTemplate. The emitters first store the fill picture, because its id goes into the
 * faces, then set the face look and add the faces, and only then set the outline look, which
 * overwrites the same template fields. AddEdge is the one place where edges leave for the store,
 * and it leaves its coordinates and edge number behind in the template. Callers that share a shape
 * among edges must have set the generation and shape number beforehand.
 */
#include "tools/lines/closed_figure.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "state/colour_settings.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "input/releaseparts.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/lines/skeleton.h"
#include "state/rectangle_settings.h"
#include "state/drawingwindow.h"
#include "state/windowvars.h"
#include "platform/faults.h"

namespace {

constexpr TColor NoPen = 0x1FFFFFFF;

bool gradationFill() { return FillMode >= 3 && FillMode <= 5; }

}  // namespace

int32_t AddFillPicture(std::span<const DrawingPoint> points) {
    // A size neither unset (-1) nor positive tiles as the unset one does.
    const uint8_t tileMode = PatternBitmapSize > 0 ? 2 : 1;
    // The size is kept in hundredths: 1.25 gives tile mode 2 and size 125, while the unset -1
    // gives mode 1 and size -100.
    return AddPictureItem(points, FillMode == 1, tileMode, int32_t(std::nearbyint(PatternBitmapSize * 100.0L)));
}

// Needs at least one point, since the box starts from points[0] and grows over the rest.
int32_t AddPictureItem(std::span<const DrawingPoint> points, bool bitmap, uint8_t tileMode, int32_t tileSize) {
    const uint8_t d = CurrentDrawing;
    long double x1 = points[0].x, y1 = points[0].y, x2 = x1, y2 = y1;
    for (const DrawingPoint& p : points.subspan(1)) {
        x1 = std::min(x1, p.x), y1 = std::min(y1, p.y);
        x2 = std::max(x2, p.x), y2 = std::max(y2, p.y);
    }
    // Narrowed before the counter moves, so a conversion that throws leaves no id used up and no
    // item stored.
    const float fx1 = CheckedFloat(x1), fy1 = CheckedFloat(y1), fx2 = CheckedFloat(x2), fy2 = CheckedFloat(y2);
    const int32_t id = ++DrawingPictureCounter[d];
    // What the bitmap and the metafile item share.
    auto place = [&](auto& item) {
        // Taking the template's step puts the picture in the same generation as the edges that
        // will refer to it.
        item.Step = EntityTemplate.Step;
        item.Shape = 0;
        item.Group = CurrentGroup;
        item.Layer = CurrentLayer;
        item.TileMode = tileMode;
        item.PictureId = id;
        item.TileSize = tileSize;
        item.X1 = fx1, item.Y1 = fy1, item.X2 = fx2, item.Y2 = fy2;
    };
    if (bitmap) {
        TBitmapItem& b = BitmapItemTemplate;
        place(b);
        b.Picked = b.EditMark = b.StretchHandle = 0;
        // Without a loaded bitmap an empty one is stored, so the item and its id exist either way.
        b.Bitmap = FillBitmap ? *FillBitmap : TBitmap();
        CurBitmapItem = TBitmapItem::Init(nullptr, b);
        DrawingBitmaps[d]->Add(CurBitmapItem);
    } else {
        TMetafileItem& m = MetafileItemTemplate;
        place(m);
        m.Metafile = FillMetafile ? *FillMetafile : TMetafile();
        CurMetafileItem = TMetafileItem::Init(nullptr, m);
        DrawingMetafiles[d]->Add(CurMetafileItem);
    }
    return id;
}

// Face fields change meaning with the fill: a gradation keeps colour A in FillColour, B in Colour,
// C in LineType, the mid position in Width and the angle in Pattern. A picture puts its id in
// FillColour. Double line faces leave Colour, LineType and Width alone, and fill modes 3 to 5 give
// them the plain brush colour.
void SetFaceFill(int32_t pictureId, FaceKind kind) {
    const bool figure = kind == FaceKind::Figure, picture = FillMode == 1 || FillMode == 2;
    const bool gradation = figure && gradationFill();
    if (figure) {
        EntityTemplate.Colour = gradation ? GradationColorB : NoPen;
        EntityTemplate.LineType = gradation ? int32_t(GradationColorC) : 6;
        EntityTemplate.Width = gradation ? GradationMidPosition : 1;
    }
    EntityTemplate.FillColour = picture ? pictureId : gradation ? int32_t(GradationColorA) : int32_t(BrushColour);
    // A figure's faces keep the brush they had for a picture pattern or a
    // pattern past the table.
    if (FillPatternImage == 0 && (BrushPattern <= 7 || !figure))
        EntityTemplate.BrushStyle = BrushStyleOfPattern[BrushPattern & 7];
    else if (!figure)
        EntityTemplate.BrushStyle = 2;
    // Comes last because it replaces the brush style chosen above: fill modes 1 to 5 become styles
    // 0 to 4.
    if (picture || gradation) EntityTemplate.BrushStyle = uint16_t(FillMode - 1);
    EntityTemplate.Pattern = gradation ? GradationAngle : FillPatternImage;
    EntityTemplate.DrawMode = Toumei;
}

void SetFaceLook(int32_t pictureId) {
    EntityTemplate.Kind = FillMode >= 1 && FillMode <= 5 ? ekFilledEdge : ekLine;
    EntityTemplate.Group = CurrentGroup;
    EntityTemplate.Layer = CurrentLayer;
    SetFaceFill(pictureId, FaceKind::Figure);
    EntityTemplate.DrawState = -1;
}

void SetOutlineLook(OutlineKind kind) {
    EntityTemplate.Kind = ekLine;
    EntityTemplate.Group = CurrentGroup;
    EntityTemplate.BrushStyle = 2;
    EntityTemplate.Pattern = 0;
    EntityTemplate.DrawState = -1;
    // A double figure leaves before the lines below, which choose the auxiliary look and reset the
    // draw mode.
    if (kind == OutlineKind::DoubleFigure) return SetPenLook();
    SetLineLook();
    if (!AuxLineTypeSelected) EntityTemplate.DrawMode = 1;
}

// Group, FillColour, DrawMode and DrawState are not touched here, so a caller has to set those it
// cares about.
void SetBaseLineLook() {
    EntityTemplate.Kind = ekLine;
    EntityTemplate.Layer = CurrentLayer;
    EntityTemplate.Colour = clGray;
    EntityTemplate.LineType = 4;
    EntityTemplate.Width = 1;
    EntityTemplate.BrushStyle = 2;
    EntityTemplate.PolyIndex = 0;
    // No fill pattern, nor the turn an elliptical arc left.
    EntityTemplate.Pattern = 0;
}

TDrawEntity* AddEdge(DrawingWindowBase& w, DrawingPoint from, DrawingPoint to, int32_t polyIndex, float z1, float z2, bool recorded) {
    EntityTemplate.X1 = CheckedFloat(from.x);
    EntityTemplate.Y1 = CheckedFloat(from.y);
    EntityTemplate.X2 = CheckedFloat(to.x);
    EntityTemplate.Y2 = CheckedFloat(to.y);
    EntityTemplate.Z1 = z1;
    EntityTemplate.Z2 = z2;
    EntityTemplate.PolyIndex = polyIndex;
    return AddTemplateEntity(w, recorded ? Recorded::Yes : Recorded::No);
}

namespace {

// Under depoly every outline edge is a line of its own: a new shape (or the
// one the template holds), edge number 0.
int32_t outlineIndex(int32_t closed, bool keepShape = false) {
    // Besides giving the edge number this changes the template, so call it exactly once per edge.
    // As an argument of AddEdge it runs before the edge is taken, and the new shape number reaches
    // that edge.
    if (!depoly) return closed;
    if (!keepShape) EntityTemplate.ShapeNo = ++DrawingShapeCounter[CurrentDrawing];
    // A plain line's fill colour is its chain link: one of no chain has none.
    EntityTemplate.FillColour = 0;
    return 0;
}

// The outline of a closed figure by the tool's rules: the pen or the
// auxiliary line, or the base line's grey (its pattern kept but under depoly).
void setFigureOutline(const FigureRules& rules) {
    // Saved first, because SetOutlineLook clears the pattern and may set the draw mode.
    const auto drawMode = EntityTemplate.DrawMode;
    const auto pattern = EntityTemplate.Pattern;
    SetOutlineLook(OutlineKind::Figure);
    if (!rules.setsDrawMode) EntityTemplate.DrawMode = drawMode;
    if (rules.baseLineLook && WLineShowBaseLine && !AuxLineTypeSelected) {
        SetBaseLineLook();
        if (!depoly) EntityTemplate.Pattern = pattern;
    }
}

// The outline that carries the brush itself: the pen on the current layer
// (or the base line's grey while that is shown), filled by the brush but
// under depoly, where each edge is a plain line.
void setBrushedOutline() {
    // Starts from brush style 2 and no pattern, which stay for the base line look and under
    // depoly. A BrushPattern above 7 also keeps style 2, as it has no entry in the table.
    SetOutlineLook(OutlineKind::DoubleFigure);
    if (WLineShowBaseLine) return SetBaseLineLook();
    if (depoly) return;
    EntityTemplate.FillColour = int32_t(BrushColour);
    if (FillPatternImage == 0 && BrushPattern <= 7) EntityTemplate.BrushStyle = BrushStyleOfPattern[BrushPattern];
    EntityTemplate.Pattern = FillPatternImage;
    EntityTemplate.DrawMode = Toumei;
}

DrawingPoint plus(DrawingPoint p, DrawingPoint q) { return {p.x + q.x, p.y + q.y}; }

}  // namespace

void EmitClosedFigure(DrawingWindowBase& w, std::span<const DrawingPoint> c, FigureRules rules) {
    const size_t n = c.size(), m = rules.outlineCorners ? std::min(rules.outlineCorners, n) : n;
    // Four corners are numbered -1, -2, -3, 4.
    auto closing = [](size_t k, size_t count) { return k + 1 < count ? -int32_t(k + 1) : int32_t(count); };
    auto height = [&](size_t k) { return rules.heights ? rules.heights[k] : 0.0f; };
    const bool picture = FillMode == 1 || FillMode == 2;
    if (!rules.brushOnOutline && !depoly && !AuxLineTypeSelected && (rules.facesWhileDoubled || !DoubleAllFigures)) {
        if (picture) {
            // Corners go in from slot 1, and those beyond the array's end are not kept, though
            // their faces are still made.
            for (size_t k = 0; k < n && k + 1 < VertexX.size(); ++k)
                VertexX[k + 1] = float(c[k].x), VertexY[k + 1] = float(c[k].y);
        }
        const int32_t id = picture ? AddFillPicture(c) : 0;
        SetFaceLook(id);
        // Faces are not recorded; only the outline edges below reach the macro.
        for (size_t k = 0; k < n; ++k)
            AddEdge(w, c[k], c[(k + 1) % n], closing(k, n), picture ? 0 : height(k), picture ? 0 : height((k + 1) % n),
                    false);
    }
    if (rules.brushOnOutline) setBrushedOutline();
    else setFigureOutline(rules);
    // With fewer outline corners than corners, the last edge returns to the first corner early: 4
    // of 6 gives edges 0-1, 1-2, 2-3 and 3-0, closing with 4 while the faces closed with 6.
    for (size_t k = 0; k < m; ++k)
        AddEdge(w, c[k], c[(k + 1) % m], outlineIndex(closing(k, m), k == 0 && rules.firstKeepsShape), height(k),
                height((k + 1) % m));
    InputPhase = 1;
}

void EmitDoubleFigure(DrawingWindowBase& w, const std::array<DrawingPoint, 10>& v, DrawingPoint shift, bool firstKeepsShape) {
    EmitDoubleRing(w, v, shift, firstKeepsShape);
}

void EmitDoubleRing(DrawingWindowBase& w, std::span<const DrawingPoint> v, DrawingPoint shift, bool firstKeepsShape,
                    bool plainFace) {
    // A ring of 10 points gives n = 4, as each outline repeats its first corner.
    const size_t ring = v.size(), n = ring / 2 - 1;
    // One more than the ring must fit because slots start at 1; the check stands before anything
    // is written.
    if (ring + 1 > VertexX.size() || n < 2) throw EMathError("too many corners");
    for (size_t i = 0; i < ring; ++i) VertexX[i + 1] = CheckedFloat(v[i].x), VertexY[i + 1] = CheckedFloat(v[i].y);
    // The picture lies where the edges do, the offset taken in.
    std::vector<DrawingPoint> at(ring);
    for (size_t i = 0; i < ring; ++i) at[i] = plus(v[i], shift);
    EntityTemplate.DrawState = -1;
    EntityTemplate.Text = " ";
    if (!depoly) {
        // AddFillPicture and SetFaceLook both read the global FillMode, so a plain face sets it to
        // 0 just for these calls and then puts the user's mode back.
        const uint8_t fillMode = FillMode;
        if (plainFace) FillMode = 0;
        const int32_t id = FillMode == 1 || FillMode == 2 ? AddFillPicture(at) : 0;
        SetFaceLook(id);
        FillMode = fillMode;
        // Round the outer outline, across to the inner one, round it and back.
        for (size_t i = 0; i < ring; ++i)
            AddEdge(w, at[i], at[(i + 1) % ring],
                    i + 1 < ring ? -int32_t(i + 1) : int32_t(ring), 0, 0, false);
    }
    SetOutlineLook(OutlineKind::DoubleFigure);
    // The inner outline starts at n + 1, which is 5 for four corners. The repeated corner makes
    // first + k + 1 valid without wrapping, and each outline is numbered from -1 afresh.
    for (size_t first : {size_t(0), n + 1})
        for (size_t k = 0; k < n; ++k)
            AddEdge(w, at[first + k], at[first + k + 1],
                    outlineIndex(k + 1 < n ? -int32_t(k + 1) : int32_t(n), first == 0 && k == 0 && firstKeepsShape), 0,
                    0);
    InputPhase = 1;
}

void AddBaseRectangle(DrawingWindowBase& w, const std::array<DrawingPoint, 4>& c, bool newShape) {
    if (newShape) EntityTemplate.ShapeNo = ++DrawingShapeCounter[CurrentDrawing];
    EntityTemplate.Text = " ";
    EntityTemplate.Group = CurrentGroup;
    SetBaseLineLook();
    EntityTemplate.Pattern = 0;
    EntityTemplate.FillColour = 0;   // lines of no chain
    EntityTemplate.DrawState = -1;
    for (size_t k = 0; k < 4; ++k) {
        // This replaces the number taken above: with the counter at 10 and newShape set, the four
        // lines get 12 to 15.
        if (depoly) EntityTemplate.ShapeNo = ++DrawingShapeCounter[CurrentDrawing];
        AddEdge(w, c[k], c[(k + 1) % 4], 0, 0, 0, false);
    }
}
