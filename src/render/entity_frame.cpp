// The full redraw of a drawing's entities: order of the passes, zero-size
// clean-up, the tests every entity passes, its screen position and the pen,
// brush and mode its attributes give; then the kind block draws it.
#include <cmath>
#include "state/toolstate.h"
#include "render/damage.h"
#include "render/fills.h"
#include "render/kind_blocks.h"
#include "render/patterns.h"
#include "render/styleline.h"
#include "render/view_walk.h"
#include "state/projection3d.h"
#include "state/windowvars.h"

namespace {

constexpr TColor GreyColour = 0x808080;

bool hasText(const TDrawEntity& e, const char* tag) { return e.Text == tag; }

}  // namespace

bool EntityFinite(const TDrawEntity& e) {
    return std::isfinite(e.X1) && std::isfinite(e.Y1) && std::isfinite(e.X2) && std::isfinite(e.Y2) &&
           std::isfinite(e.Z1) && std::isfinite(e.Z2);
}

bool EntityGreyed(const TDrawEntity& e) { return GreyOtherLayers && e.Layer != CurrentLayer; }

int PainterStyleOf(int32_t lineType) {
    // Line type 2 is the painter's long dash (3) and line type 3 its dot (2).
    switch (lineType) {
    case 1: return 1;
    case 2: return 3;
    case 3: case 13: return 2;
    case 4: return 4;
    case 5: return 5;
    default: return 0;
    }
}

void SetLineTypeStyle(TCanvas& c, int32_t lineType) {
    switch (lineType) {
    case 1: c.Pen.Style = psSolid; break;
    case 2: c.Pen.Style = psDash; break;
    case 3: case 13: c.Pen.Style = psDot; break;
    case 4: c.Pen.Style = psDashDot; break;
    case 5: c.Pen.Style = psDashDotDot; break;
    case 6: c.Pen.Style = psClear; break;
    case 7: c.Pen.Style = psInsideFrame; break;
    // Solid, not the previous entity's style: a redraw of part of the view
    // must draw each entity as the whole redraw does.
    default: c.Pen.Style = psSolid; break;
    }
}

void SetEntityPen(TCanvas& c, const TDrawEntity& e, int32_t lineType, TStyleLine* painter) {
    TColor colour = e.Colour;
    if (EntityGreyed(e)) {
        colour = GreyColour;
    } else if (BackColour == 0 && colour == 0) {
        colour = clWhite;
    }
    c.Pen.Color = colour;
    c.Font.Color = colour;

    SetLineTypeStyle(c, lineType);
    const int painterStyle = PainterStyleOf(lineType) != 0 ? PainterStyleOf(lineType) : 1;
    if (e.Colour == clNone) c.Pen.Style = psClear;
    c.Pen.Width = e.Width;
    if (painter) {
        // The table depends only on the style and the device, so an
        // unchanged style needs no new table.
        if (painterStyle != 0 && painter->Style != painterStyle) painter->SetStyle(uint8_t(painterStyle));
        painter->SetWidth(e.Width);
    }
}

namespace {

void setBrush(const RenderSurface& s, const TDrawEntity& e) {
    TCanvas& c = *s.Back;
    const bool grey = EntityGreyed(e);
    const bool view3d = Is3DView != 0;
    const bool tag2d = hasText(e, "2d"), hikage = hasText(e, "hikage");
    if (e.FillColour >= 0) c.Brush.Color = TColor(e.FillColour);
    if (grey) c.Brush.Color = GreyColour;
    if (view3d) {
        if (Render3DMode == 2 && !hasText(e, "kage") && !hikage && !tag2d && e.LineType != 13)
            c.Brush.Color = TColor(e.Pattern);
        else if (e.LineType == 13 || (Render3DMode == 0 && !hikage && !tag2d))
            c.Brush.Color = clNone;
    }
    // A sun-shadow fill keeps its colour in a 3D view, as in the plan.
    const bool ownBrush = !view3d || tag2d || hikage;
    if (BrushOfItsStyle(e) && ownBrush && e.Kind != ekEllipticalArc) {
        SetEntityBrushStyle(c, e);
        if (grey && e.BrushStyle == 1) SetBrushStyle(c, bsClear);
    }
    const bool patternWanted = !BrushOfItsStyle(e) || !ownBrush;
    if (patternWanted && e.Kind != ekText && e.Kind != ekPoint && e.Kind != ekEllipticalArc &&
        (!view3d || hikage || tag2d)) {
        SetPatternBrush(c, PatternBrush(e.Pattern, grey ? GreyColour : TColor(e.FillColour)));
        c.Brush.Color = TColor(e.FillColour);
    }
    if (view3d && (e.LineType == 13 || (Render3DMode == 0 && !hikage && !tag2d))) SetBrushStyle(c, bsClear);
    if (FaceFilledIn3D(e)) {
        c.Brush.Bitmap = TBitmap();
        SetEntityBrushStyle(c, e);
    }
}

void setPenMode(const RenderSurface& s, const TDrawEntity& e) {
    TCanvas& c = *s.Back;
    if (e.BrushStyle == 2 && e.Pattern == 0) {
        c.Pen.Mode = BackColour == clWhite ? pmMask : pmCopy;
        // A pen in the background colour stays visible.
        if (c.Pen.Color == BackColour && BackColour != 0) c.Pen.Mode = pmNotXor;
    } else if (e.DrawMode == 1 || e.DrawMode >= 5) {
        c.Pen.Mode = pmCopy;
    } else {
        c.Pen.Mode = BackColour == 0 ? pmCopy : pmMask;
    }
    if (LaysPickHatch(e)) {
        c.Brush.Bitmap = SelectionHatch();
        c.Pen.Mode = pmMask;
        c.Pen.Style = psClear;
        SelectionFillDrawn = 1;
    }
    // A pick is drawn over what lies under it, as the incremental draw shows
    // it: the screen after a pick is what a repaint draws.
    if (e.Colour == PickColour) c.Pen.Mode = pmCopy;
}

}  // namespace

bool LaysPickHatch(const TDrawEntity& e) {
    return !Is3DView && e.Colour == PickColour && e.Kind != ekEllipticalArc && !(e.BrushStyle == 2 && e.Pattern == 0) &&
           !(e.Kind == ekLine && e.PolyIndex == 0) && EditCommand != ecStretch;
}

bool LineDrawnOverWhatLiesUnder(const TDrawEntity& e) {
    if (Is3DView || EditCommand == ecStretch) return false;
    if (e.Kind != ekLine || e.PolyIndex != 0 || e.FillColour != 0 || std::abs(e.LineType) != 1) return false;
    // A pen in the background colour draws by turning the pixels (setPenMode);
    // the pick colour, a clear pen and grey are looks of the moment.
    return e.Colour != PickColour && e.Colour != BackColour && e.Colour != clNone && !EntityGreyed(e);
}

bool FaceFilledIn3D(const TDrawEntity& e) {
    return Is3DView && Render3DMode != 0 && e.Kind == ekLine && e.PolyIndex != 0 && e.LineType != 13 &&
           e.Text != "hikage" && e.Text != "2d";
}

void SetEntityBrushStyle(TCanvas& c, const TDrawEntity& e) {
    static constexpr TBrushStyle styles[9] = {bsSolid, bsSolid, bsClear, bsBDiagonal, bsFDiagonal,
                                               bsCross, bsDiagCross, bsHorizontal, bsVertical};
    if (e.BrushStyle >= 1 && e.BrushStyle <= 8) SetBrushStyle(c, styles[e.BrushStyle]);
    // An outline kind with no brush given draws no face, whatever brush the
    // drawing before it left: a repair draws it as a repaint does.
    else if (e.BrushStyle == 0 && e.Kind < 30) SetBrushStyle(c, bsClear);
}

bool ComputeEntityScreen() {
    const TDrawEntity& e = *CurEntity;
    const long double s = GroupScale[e.Group & 15];
    long double x1 = e.X1, y1 = e.Y1, x2 = e.X2, y2 = e.Y2;
    if (Is3DView) {
        // Every kind from its own coordinates.
        const Projected3D p1 = ProjectPoint3D(e.X1, e.Y1, e.Z1, s);
        const Projected3D p2 = ProjectPoint3D(e.X2, e.Y2, e.Z2, s);
        WorkX1 = float(p1.x), WorkY1 = float(p1.y), WorkX2 = float(p2.x), WorkY2 = float(p2.y);
        ProjElevation1 = float(p1.elevation), ProjElevation2 = float(p2.elevation);
        ProjBaseY1 = float(p1.baseY), ProjBaseY2 = float(p2.baseY);
        x1 = WorkX1, y1 = WorkY1, x2 = WorkX2, y2 = WorkY2;
    }
    const ScreenTransform t(s);
    EntScreen = {t.X(x1), t.Y(y1), t.X(x2), t.Y(y2)};
    return std::isfinite(EntScreen[0]) && std::isfinite(EntScreen[1]) && std::isfinite(EntScreen[2]) &&
           std::isfinite(EntScreen[3]);
}

void SetUpEntityAttributes(const RenderSurface& s) {
    SetEntityPen(*s.Back, *CurEntity, std::abs(CurEntity->LineType), s.StyleLine);
    setBrush(s, *CurEntity);
    setPenMode(s, *CurEntity);
}

void DrawEntityInRedraw(const RenderSurface& s, TDrawEntity& e) {
    CurEntity = &e;
    DiscardIfZeroSize(e, false);
    if (!EntityInRedraw(e) || !EntityFinite(e) || !ComputeEntityScreen()) return;
    SetUpEntityAttributes(s);
    if (!ItemShown(e.Group, e.Layer)) return;
    if (EntersOutlineBlock(e)) {
        DrawOutlineBlock(s);
        DrawSnapMarks(s);
    } else {
        DrawOtherKind(s);
    }
}

void ImageDraw(const RenderSurface& s, const std::vector<TDrawEntity*>* records) {
    SetScreenCursor(crHourGlass);
    DrawPastedPictures(s, true);
    TDList* list = DrawingEntities[CurrentDrawing];

    PolyCursor = -1;
    ChainOpen = 0;
    PolyBoxStarted = 0;
    if (s.StyleLine) s.StyleLine->Canvas = s.Back;
    // Every face is drawn anew, over no hatch.
    ForgetPickHatchesGone();

    const auto draw = [&s](TDrawEntity& e) {
        DrawEntityInRedraw(s, e);
        if (e.DrawState != -3 && EntityInRedraw(e)) e.DrawState = 0;
    };
    if (!records) {
        for (TDrawEntity& e : EntitiesOf(list)) draw(e);
    } else {
        ForEachOfView(*records, draw);
    }
    if (list) list->cursor = nullptr;

    SelectionFillDrawn = 0;
    const long double g = GroupScale[CurrentGroup & 15];
    ViewWorldRight = float((long double)s.PaintWidth * ScaleDenominator / g / Zoom + ViewOriginX);
    ViewWorldBottom = float((long double)s.PaintHeight * ScaleDenominator / g / Zoom + ViewOriginY);
    SetScreenCursor(crDefault);
}
