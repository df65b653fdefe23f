// What the whole-view window draws: the pasted bitmaps and the entities of
// its drawing in plan, one pixel wide, without marks or selection look.
#include <algorithm>
#include <cmath>
#include <vector>
#include <QComboBox>
#include <QWidget>
#include "state/toolstate.h"
#include "render/circles.h"
#include "render/dimensions.h"
#include "render/ellipses.h"
#include "render/fills.h"
#include "render/gradations.h"
#include "render/kind_blocks.h"
#include "render/patterns.h"
#include "render/pictures.h"
#include "render/texts.h"
#include "store/entities.h"
#include "store/place_index.h"
#include "tools/annotation/textdlg.h"
#include "state/projection3d.h"
#include "window/skydlg.h"
#include "state/windowvars.h"

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

// The overview's transform is the redraw's with the view origin at the
// paper corner, no margin and the fit scale as zoom: while it is in place
// the redraw's helpers place points as the overview does. The working
// scale and group scales stay.
class OverviewView {
public:
    OverviewView(uint8_t slot, float f)
        : slot_(slot), drawing_(CurrentDrawing), zoom_(Zoom), x_(ViewOriginX), y_(ViewOriginY),
          offX_(BackOffsetX[slot]), offY_(BackOffsetY[slot]) {
        CurrentDrawing = slot;
        Zoom = f;
        ViewOriginX = ViewOriginY = 0;
        BackOffsetX[slot] = BackOffsetY[slot] = 0;
    }
    ~OverviewView() {
        BackOffsetX[slot_] = offX_;
        BackOffsetY[slot_] = offY_;
        CurrentDrawing = drawing_;
        Zoom = zoom_;
        ViewOriginX = x_;
        ViewOriginY = y_;
    }
    OverviewView(const OverviewView&) = delete;
    OverviewView& operator=(const OverviewView&) = delete;

private:
    uint8_t slot_, drawing_;
    float zoom_, x_, y_;
    int32_t offX_, offY_;
};

int px(long double v) { return RoundPixel(float(v)); }

// Pixels of a length in drawing units of group g: L / (u / s) x F.
long double pixels(long double length, uint8_t group) {
    return length / ((long double)ScaleDenominator / GroupScale[group & 15]) * Zoom;
}

// Pasted bitmaps show whatever their layer; pasted metafiles not at all.
// The overview's drawing is the current one while it paints.
void drawPastedBitmaps(TCanvas& c, uint8_t slot) {
    ForEachLiveItem<TBitmapItem>(DrawingBitmaps[slot], [&](TBitmapItem& it) {
        if (it.TileMode != 0 || it.Bitmap.Empty()) return;
        const ScreenTransform t(GroupScale[it.Group & 15]);
        const TRect r{px(t.X(it.X1)), px(t.Y(it.Y1)), px(t.X(it.X2)), px(t.Y(it.Y2))};
        if (it.Shape == 2) {
            DrawTransparentBitmap(c, it.Bitmap, r);
            return;
        }
        c.CopyMode = SRCCOPY;
        // Stretching through the ellipse gives what copying a stretched
        // work bitmap there would, without a bitmap of the picture's size.
        const TRegion ellipse = it.Shape == 1 ? CreateEllipticRgn(r.Left, r.Top, r.Right, r.Bottom) : TRegion{};
        if (it.Shape == 1) c.SelectClipRgn(&ellipse);
        c.StretchDraw(r, it.Bitmap);
        if (it.Shape == 1) c.SelectClipRgn(nullptr);
    });
}

void setPen(TCanvas& c, const TDrawEntity& e) {
    c.Pen.Color = e.Colour;
    c.Font.Color = e.Colour;
    if (BackColour == 0 && c.Pen.Color == clBlack) c.Pen.Color = clWhite;
    static constexpr TPenStyle styles[8] = {psSolid, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame};
    if (e.LineType >= 1 && e.LineType <= 7) c.Pen.Style = styles[e.LineType];
    c.Pen.Width = 1;
}

void setBrush(TCanvas& c, const TDrawEntity& e) {
    c.Brush.Color = TColor(e.FillColour);
    if (e.Pattern != 0) {
        c.Brush.Bitmap = PatternBrush(e.Pattern, TColor(e.FillColour));
        return;
    }
    static constexpr TBrushStyle styles[9] = {bsSolid, bsSolid, bsClear, bsBDiagonal, bsFDiagonal,
                                               bsCross, bsDiagCross, bsHorizontal, bsVertical};
    if (e.BrushStyle >= 1 && e.BrushStyle <= 8) SetBrushStyle(c, styles[e.BrushStyle]);
}

void setPenMode(TCanvas& c, const TDrawEntity& e) {
    switch (e.DrawMode) {
    case 0: case 2: case 3: case 4: c.Pen.Mode = BackColour == 0 ? pmCopy : pmMask; break;
    case 1: case 5: case 6: case 7: c.Pen.Mode = pmCopy; break;
    default: break;
    }
}

// --- picture and gradation fills -------------------------------------------

// The fill pictures of e at their stored rectangles, whole, through clip
// (null: the ellipse inscribed in the item's rectangle). Bitmaps of a round
// shape need their layer shown, those of a figure nothing.
void fillPictures(const RenderSurface& s, const TDrawEntity& e, const TRegion* clip, bool round) {
    TCanvas& c = *s.Back;
    const uint8_t d = CurrentDrawing;
    auto through = [&](const FillRect& r, auto draw) {
        const TRegion own = clip ? TRegion{} : CreateEllipticRgn(px(r.x1), px(r.y1), px(r.x2), px(r.y2));
        c.SelectClipRgn(clip ? clip : &own);
        draw();
        c.SelectClipRgn(nullptr);
    };
    if (e.BrushStyle == 0) {
        ForEachLiveItem<TBitmapItem>(DrawingBitmaps[d], [&](TBitmapItem& it) {
            if (it.TileMode == 0 || it.PictureId != e.FillColour) return;
            if (round && !LayerVisible[d][it.Group & 15][it.Layer & 15]) return;
            FillRect r = ItemScreenRect(it.X1, it.Y1, it.X2, it.Y2, it.Group);
            c.CopyMode = SRCCOPY;   // opaque whatever the transparency code
            if (it.TileMode == 1) {
                through(r, [&] { c.StretchDraw(Rect(px(r.x1), px(r.y1), px(r.x2), px(r.y2)), it.Bitmap); });
            } else {
                TBitmap tiles;
                const FillRect area{0, 0, float(s.PaintWidth), float(s.PaintHeight)};
                if (BitmapFillPicture(it, r, area, tiles)) through(r, [&] { c.Draw(px(r.x1), px(r.y1), tiles); });
            }
            if (it.Picked == 2) it.Picked = 0;
        });
        return;
    }
    ForEachLiveItem<TMetafileItem>(DrawingMetafiles[d], [&](TMetafileItem& it) {
        if (it.TileMode == 0 || it.PictureId <= 0 || it.PictureId != e.FillColour) return;
        if (!ItemShown(it.Group, it.Layer)) return;
        FillRect r = ItemScreenRect(it.X1, it.Y1, it.X2, it.Y2, it.Group);
        const FillRect area{0, 0, float(s.PaintWidth), float(s.PaintHeight)};
        MetafileFill picture;
        if (MetafileFillPicture(it, r, area, picture)) through(r, [&] { DrawMetafileAt(c, r, picture); });
    });
}

// Kinds 32 and 34: pictures or gradations over the circle or over the
// ellipse's outline in CurvePoints.
void fillRound(const RenderSurface& s, const TDrawEntity& e) {
    const bool circle = e.Kind == ekFilledCircle;
    const TRegion outline = circle ? TRegion{} : CreatePolygonRgn(CurvePoints.data(), int(CurvePoints.size()), ALTERNATE);
    if (e.BrushStyle >= 2 && e.BrushStyle <= 4) {
        TCopyMode rop;
        if (GradationCopyMode(e.DrawMode, rop)) FillRoundGradation(s, e, outline, &rop);
    } else if (e.BrushStyle <= 1) {
        fillPictures(s, e, circle ? nullptr : &outline, true);
    }
}

// --- lines and closed figures ----------------------------------------------

// An arc edge: one point per whole degree from Z1, the end angle raised in
// the entity when below the start; stored backward when the arc runs so.
void appendArcEdge(TDrawEntity& e) {
    if (e.Z1 > e.Z2) e.Z2 += 360;
    const long double sweep = std::trunc((long double)e.Z2 - e.Z1);
    const int n = int(std::clamp<long double>(sweep, 0, PolyPointsHigh));
    const ScreenTransform t(GroupScale[e.Group & 15]);
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i <= n; ++i) {
        const WorldPoint p = ArcPoint(e, (long double)e.Z1 + i);
        pts.emplace_back(t.X(p.x), t.Y(p.y));
    }
    if (e.Y2 == 2) std::reverse(pts.begin(), pts.end());
    for (auto [x, y] : pts) AppendOutlinePoint(x, y);
}

void appendEdge(TDrawEntity& e, bool closing) {
    if (e.Kind == ekFilledEllipticalArc) return;
    if (e.Kind == ekArc || e.Kind == ekFilledArc) appendArcEdge(e);
    else AppendOutlineEdge(e, closing);
}

void closeFigure(const RenderSurface& s, TDrawEntity& e) {
    appendEdge(e, true);
    const int n = PolyPointCount();
    if (e.Kind < ekFilledFloor) {
        if (PolyCursor >= 2) s.Back->Polygon(PolyPoints.data(), n);
    } else if (e.Kind >= ekFilledEdge && PolyCursor >= 0) {
        const TRegion clip = CreatePolygonRgn(PolyPoints.data(), n, ALTERNATE);
        if (e.BrushStyle >= 2 && e.BrushStyle <= 4) DrawGradationFill(s, e, PolyBox, clip);
        else if (e.BrushStyle <= 1) fillPictures(s, e, &clip, false);
    }
    PolyCursor = -1;
    PolyBoxStarted = 0;
}

// Chains are not joined here: every line is its own segment.
void drawOutline(const RenderSurface& s, TDrawEntity& e) {
    TCanvas& c = *s.Back;
    const bool stretching = EditCommand == ecStretch;
    if ((e.Kind == ekLine || e.Kind == ekFilledEdge) && (e.PolyIndex == 0 || (stretching && e.BrushStyle == 2))) {
        c.MoveTo(px(EntScreen[0]), px(EntScreen[1]));
        c.LineTo(px(EntScreen[2]), px(EntScreen[3]));
    }
    if (stretching && ((e.Kind < ekFilledFloor && e.BrushStyle == 2) || e.Kind == ekFilledFloor)) return;
    if (e.PolyIndex < 0) {
        if (e.PolyIndex == -1) {
            PolyCursor = -1;
            PolyBoxStarted = 0;
        }
        appendEdge(e, false);
    } else if (e.PolyIndex > 0) {
        closeFigure(s, e);
    }
}

// --- circles, arcs, ellipses -------------------------------------------------

// Where the ray at `degrees` from the centre (cx, cy) meets the box.
TPoint radialPoint(long double degrees, int cx, int cy, long double r, const TRect& box) {
    if (degrees == 0) return {box.Right, cy};
    if (degrees == 90) return {cx, box.Top};
    if (degrees == 180) return {box.Left, cy};
    if (degrees == 270) return {cx, box.Bottom};
    long double sector = std::fmod(degrees, 360.0L);
    if (sector < 0) sector += 360;
    const long double a = degrees * Pi / 180, tn = std::tan(a), ct = 1 / std::tan(a);
    if (sector < 45 || sector >= 315) return {box.Right, px(cy - r * tn)};
    if (sector < 135) return {px(cx + r * ct), box.Top};
    if (sector < 225) return {box.Left, px(cy + r * tn)};
    return {px(cx - r * ct), box.Bottom};
}

void drawArc(TCanvas& c, TDrawEntity& e) {
    const long double r = float(pixels(e.X2, e.Group));
    if (px(r) == 0 || px(r) == 1) return;
    if (e.Kind == ekArc) SetBrushStyle(c, bsClear);
    const int cx = px(EntScreen[0]), cy = px(EntScreen[1]);
    const TRect box{px(cx - r), px(cy - r), px(cx + r), px(cy + r)};
    // The record keeps its end above its start, as every other pass reads it: an
    // end left below would turn the arc into the rest of its circle for them.
    NormaliseArcAngles(e);
    const long double end = e.Z2 > 360 ? (long double)e.Z2 - 360 : (long double)e.Z2;
    const TPoint from = radialPoint(e.Z1, cx, cy, r, box), to = radialPoint(end, cx, cy, r, box);
    if (from == to) return;
    if (e.Kind == ekArc) c.Arc(box.Left, box.Top, box.Right, box.Bottom, from.x, from.y, to.x, to.y);
    else c.Pie(box.Left, box.Top, box.Right, box.Bottom, from.x, from.y, to.x, to.y);
}

TPoint ellipsePixel(const TDrawEntity& e, long double degrees, const Turn& rotation) {
    const long double a = degrees * DegreesToRadians;
    return PlanPixel(ScreenTransform(GroupScale[e.Group & 15]), EllipsePoint(e, std::cos(a), std::sin(a), rotation));
}

void drawEllipse(const RenderSurface& s, const TDrawEntity& e) {
    const Turn rotation(e.Z1);
    RingIntoCurve(360, 1, [&](long double a) { return ellipsePixel(e, a, rotation); });
    if (e.Kind == ekEllipse) s.Back->Polygon(CurvePoints.data(), int(CurvePoints.size()));
    else fillRound(s, e);
}

// About one segment per 10 pixels of arc. An arc whose end still lies below
// its start (the redraw raises it) is drawn as the redraw will show it.
void drawEllipticalArc(TCanvas& c, const TDrawEntity& e) {
    const long double from = e.Z1, to = e.Z2 < e.Z1 ? (long double)e.Z2 + 360 : (long double)e.Z2;
    const long double count = std::nearbyint(pixels((long double)e.X2 * 2 * Pi * (to - from) / 360 / 10, e.Group)) + 5;
    // A count beyond 16 bits is held there rather than wrapped round.
    const int n = std::isfinite(count) ? int(std::clamp<long double>(count, 0, 65535)) : 0;
    if (n <= 1) return;
    const Turn rotation((long double)e.Pattern / 1000);
    for (int i = 0; i < n; ++i) {
        SetBrushStyle(c, bsClear);
        const TPoint a = ellipsePixel(e, from + (to - from) * i / n, rotation);
        const TPoint b = ellipsePixel(e, from + (to - from) * (i + 1) / n, rotation);
        c.MoveTo(a.x, a.y);
        c.LineTo(b.x, b.y);
    }
}

// --- texts and dimensions ----------------------------------------------------

uint8_t nibbleOn(uint16_t style, int shift) { return ((style >> shift) & 15) == 1 ? 1 : 0; }

// Item `index` of the text dialog's font list. The list is filled when the
// dialog first shows; before that, and beyond it, the default face keeps
// the overview painting.
std::string textDialogFace(int index) {
    const QComboBox* list = TextDlg ? TextDlg->ComboBox3 : nullptr;
    if (list && index >= 0 && index < list->count()) return list->itemText(index).toStdString();
    return DefaultTextFace;
}

void giveFont(TCanvas& c, const std::string& face) {
    OutputLogFont.lfFaceName = face;
    OutputLogFont.lfCharSet = 1;
    OutputLogFont.lfOutPrecision = 4;
    TextFontName = face;
    c.Font.Assign(OutputLogFont);
}

// The size follows the drawing scale whatever the text option says; outlined
// and filled texts show as plain text.
void drawText(TCanvas& c, const TDrawEntity& e) {
    const long double h = pixels(e.LineType / 10.0L, e.Group);
    if (px(h) <= 1) return;
    if (c.Font.Color == BackColour && BackColour != clWhite) c.Font.Color = clWhite;
    SetBrushStyle(c, bsClear);
    OutputLogFont.lfEscapement = int32_t(std::clamp<int64_t>(int64_t(e.Pattern) * 10, INT32_MIN, INT32_MAX));
    OutputLogFont.lfHeight = px(h);
    OutputLogFont.lfWidth = e.FillColour != 0 ? px(pixels(e.FillColour / 10.0L * 0.85L, e.Group) / 2) : 0;
    OutputLogFont.lfItalic = nibbleOn(e.BrushStyle, 12);
    OutputLogFont.lfUnderline = nibbleOn(e.BrushStyle, 8);
    OutputLogFont.lfStrikeOut = nibbleOn(e.BrushStyle, 4);
    OutputLogFont.lfWeight = nibbleOn(e.BrushStyle, 0) ? 700 : 0;
    const std::string face = textDialogFace(e.Width);
    giveFont(c, e.PolyIndex == -1 ? "@" + face : face);
    // The anchor is the lower-left corner of the cell.
    const long double a = e.Pattern * Pi / 180;
    c.TextOut(px(EntScreen[0] - std::sin(a) * h), px(EntScreen[1] - std::cos(a) * h), e.Text);
}

// The whole line, solid, for the area table's marks too; the value always
// black; a downward vertical one keeps its angle and its points.
void drawDimension(TCanvas& c, TDrawEntity& e) {
    SetBrushStyle(c, bsClear);
    const int angle = DimensionAngle(e);
    e.Pattern = angle;
    if (e.Colour != clNone) {
        c.Pen.Style = psSolid;
        c.Pen.Width = 1;
        const TPoint line[2] = {{px(EntScreen[0]), px(EntScreen[1])}, {px(EntScreen[2]), px(EntScreen[3])}};
        c.Polyline(line, 2);
    }
    const long double h = pixels(e.LineType, e.Group);
    if (px(h) <= 1) return;
    c.Font.Color = clBlack;
    OutputLogFont.lfEscapement = angle * 10;
    OutputLogFont.lfHeight = px(h);
    OutputLogFont.lfWidth = 0;
    OutputLogFont.lfWeight = 0;
    OutputLogFont.lfItalic = OutputLogFont.lfUnderline = OutputLogFont.lfStrikeOut = 0;
    giveFont(c, DefaultTextFace);
    const std::string value = DimensionValueFor(e, angle);
    const DimensionValueSpot at = PlaceDimensionValue(EntScreen, angle, h, c.TextWidth(value));
    c.TextOut(px(at.x), px(at.y), value);
    if (e.Kind == ekDimension) DrawDimensionEndMarks(c, angle, Zoom, 0.3L * Zoom);
}

// --- the pass ----------------------------------------------------------------

bool entersOutline(const TDrawEntity& e) {
    if (e.Kind == ekLine || e.Kind == ekFilledEdge) return true;
    if (Is3DView || e.PolyIndex == 0) return false;
    return e.Kind == ekArc || e.Kind == ekFilledArc || e.Kind == ekEllipticalArc || e.Kind == ekEllipse ||
           e.Kind == ekFilledEllipse;
}

void placeOleFrame(QWidget* frame, const TDrawEntity& e) {
    if (!frame) return;
    const long double u = ScaleDenominator, f = Zoom;
    frame->setGeometry(px(e.X1 / u * f), px(e.Y1 / u * f), px(((long double)e.X2 - e.X1) / u * f),
                       px(((long double)e.Y2 - e.Y1) / u * f));
}

void drawEntity(const RenderSurface& s, TDrawEntity& e, QWidget* oleFrame) {
    TCanvas& c = *s.Back;
    if (entersOutline(e)) {
        drawOutline(s, e);
        return;
    }
    switch (e.Kind) {
    case ekCircle: c.Ellipse(px(EntScreen[0]), px(EntScreen[1]), px(EntScreen[2]), px(EntScreen[3])); break;
    case ekFilledCircle: fillRound(s, e); break;
    case ekArc: case ekSector: drawArc(c, e); break;
    case ekOleFrame: placeOleFrame(oleFrame, e); break;
    case ekEllipticalArc: drawEllipticalArc(c, e); break;
    case ekEllipse: case ekFilledEllipse: drawEllipse(s, e); break;
    case ekText: drawText(c, e); break;
    case ekDimension: case ekTriangleAreaMark:
        if (!Is3DView) drawDimension(c, e);
        break;
    default: break;   // points, 7, 33 and the rest of 35 are not shown
    }
}

}  // namespace

float OverviewFit(int width, int height) {
    return height >= width ? float((long double)height / PaperHeight) : float((long double)width / PaperWidth);
}

void DrawOverview(TCanvas& c, uint8_t slot, float f, int width, int height, QWidget* oleFrame) {
    const OverviewView view(slot, f);
    const RenderSurface s{&c, nullptr, width, height, width, height};
    drawPastedBitmaps(c, slot);
    PolyCursor = -1;
    ChainOpen = 0;
    PolyBoxStarted = 0;
    TDList* list = DrawingEntities[slot];
    for (TDrawEntity& e : EntitiesOf(list)) {
        if (!EntityLive(e.Step, slot)) continue;
        if (!LayerVisible[slot][e.Group & 15][e.Layer & 15] || !GroupVisible[slot][e.Group & 15]) continue;
        // Auxiliary lines never show here, whatever the drawing window's check box says.
        if (IsAuxiliaryLine(e)) continue;
        CurEntity = &e;
        const ScreenTransform t(GroupScale[e.Group & 15]);
        // Every point is rounded at once.
        EntScreen = {float(px(t.X(e.X1))), float(px(t.Y(e.Y1))), float(px(t.X(e.X2))), float(px(t.Y(e.Y2)))};
        setPen(c, e);
        setBrush(c, e);
        setPenMode(c, e);
        if (e.PolyIndex == 0 && e.Kind != ekCircle && e.Colour != clNone) SetBrushStyle(c, bsClear);
        // An arc's angles are brought into range in the record itself: the index
        // hears of a change.
        if ((e.Kind == ekArc || e.Kind == ekSector) && !entersOutline(e)) {
            TDrawEntity normalised = e;
            NormaliseArcAngles(normalised);
            if (normalised.Z1 != e.Z1 || normalised.Z2 != e.Z2) PlaceIndexBeforeChange(slot, e);
        }
        drawEntity(s, e, oleFrame);
    }
    if (list) list->cursor = nullptr;
    CurEntity = nullptr;
}
