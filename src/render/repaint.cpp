// The full repaint: the back image is rebuilt only on request (ViewRebuild);
// ordinary paints show it as it is.
#include "render/repaint.h"
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>
#include "platform/guard.h"
#include "state/appstate.h"
#include "state/drawingwindow.h"
#include "state/mainwindow.h"
#include "state/toolstate.h"
#include "render/circles.h"
#include "render/damage.h"
#include "render/fills.h"
#include "render/incremental.h"
#include "render/kind_blocks.h"
#include "render/patterns.h"
#include "render/styleline.h"
#include "render/view_walk.h"
#include "store/place_index.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

// The view in 2D keeps group 0 at scale 1: its factor moves into the scale.
void normaliseGroupScales() {
    if (Is3DView || GroupScale[0] == 1.0f || GroupScale[0] == 0.0f) return;
    const uint8_t d = CurrentDrawing;
    ScaleDenominator = ScaleDenominator / GroupScale[0];
    for (int i = 1; i < 16; ++i) GroupScale[i] = GroupScale[i] / GroupScale[0];
    GroupScale[0] = 1.0f;
    if (d == 0) return;
    DrawingScale[d] = ScaleDenominator;
    DrawingGroupScales[d] = GroupScale;
}

void sizeBackImage(RepaintTarget& t) {
    const uint8_t d = CurrentDrawing;
    const auto [w, h] = BackImageSize(t.PaintWidth, t.PaintHeight);
    int offX = 0, offY = 0;
    if (!MemoryPriority) {
        const double m = BackMargin;
        offX = int(std::nearbyint(t.PaintWidth * m));
        offY = int(std::nearbyint(t.PaintHeight * m));
    }
    t.BackPicture->SetSize(0, 0);   // a new picture starts white
    t.BackPicture->SetSize(w, h);
    if (d != 0) {
        BackOffsetX[d] = offX;
        BackOffsetY[d] = offY;
    }
    t.BackLeft = -offX;
    t.BackTop = -offY;
}

void fitToPaper(const RepaintTarget& t) {
    // The fit assumes the A-series landscape aspect.
    const double sqrt2 = std::sqrt(2.0L);
    double viewHeight = t.PaintHeight;
    if (t.PaintWidth < sqrt2 * viewHeight) viewHeight = t.PaintWidth / sqrt2;
    ViewHeight = int(viewHeight);
    ViewWidth = t.PaintWidth;
    Zoom = float(viewHeight / PaperHeight);
    if (CurrentDrawing != 0) {
        DrawingZoom[CurrentDrawing][0] = Zoom;
        DrawingFitZoom[CurrentDrawing] = Zoom;
    }
}

void previewPenMode(TCanvas& c, const TDrawEntity& e) {
    if (e.BrushStyle == 2 && e.Pattern == 0) {
        c.Pen.Mode = (c.Pen.Color == BackColour && BackColour != 0) ? pmNotXor : pmCopy;
        return;
    }
    switch (e.DrawMode) {
    case 0: c.Pen.Mode = BackColour == 0 ? pmCopy : pmMask; break;
    case 2: c.Pen.Mode = pmNotXor; break;
    case 3: c.Pen.Mode = pmMergePenNot; break;
    default: c.Pen.Mode = pmCopy; break;
    }
}

int32_t px(float v) { return RoundPixel(v); }

// The records of the view where it has them, else every record of the list, in list order.
template <class F> void forEachRecord(TDList* list, const std::vector<TDrawEntity*>* records, F&& f) {
    if (!records) {
        for (TDrawEntity& e : EntitiesOf(list)) f(e);
        return;
    }
    ForEachOfView(*records, f);
}

void previewEntity(TCanvas& c, TDrawEntity& e, int w, int h) {
    const float W = float(w), H = float(h);
    float x1 = EntScreen[0], y1 = EntScreen[1], x2 = EntScreen[2], y2 = EntScreen[3];
    switch (e.Kind) {
    case ekLine: {
        if (!ClipSegment(x1, y1, x2, y2, 0, 0, W, H)) return;
        const TPoint pts[2] = {{px(x1), px(y1)}, {px(x2), px(y2)}};
        c.Polyline(pts, 2);
        return;
    }
    case ekCircle: {
        const float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, r = std::fabs(x1 - x2) / 2;
        if (cx + r < 0 || cy + r < 0 || cx - r > W || cy - r > H) return;
        const double corners = std::hypot(double(x2) - x1, double(y2) - y1);
        if (px(x1) == px(x2) || corners <= 2 || corners >= 2000) return;
        c.Ellipse(px(x1), px(y1), px(x2), px(y2));
        return;
    }
    case ekArc: {
        if (e.PolyIndex != 0) return;
        SetBrushStyle(c, bsClear);
        const long double s = GroupScale[e.Group & 15], r = std::fabs(e.X2);
        const float l = ScreenX(e.X1 - r, s), t = ScreenY(e.Y1 - r, s);
        const float rr = ScreenX(e.X1 + r, s), b = ScreenY(e.Y1 + r, s);
        if (rr < 0 || b < 0 || l > W || t > H) return;
        NormaliseArcAngles(e);
        // Reduced in degrees: the library's own reduction of the radians costs most of each call.
        const CosSin a1 = DegreeCosSin(e.Z1), a2 = DegreeCosSin(e.Z2);
        const float sx = ScreenX(e.X1 + a1.cos * r, s), sy = ScreenY(e.Y1 - a1.sin * r, s);
        const float ex = ScreenX(e.X1 + a2.cos * r, s), ey = ScreenY(e.Y1 - a2.sin * r, s);
        const float onScreen = float((long double)e.X2 / (ScaleDenominator / s) * Zoom);
        if ((px(sx) == px(ex) && px(sy) == px(ey)) || onScreen <= 1 || std::fabs(onScreen) >= 1000) return;
        if (!std::isfinite(l + t + rr + b + sx + sy + ex + ey)) return;
        c.Arc(px(l), px(t), px(rr), px(b), px(sx), px(sy), px(ex), px(ey));
        return;
    }
    default:
        return;
    }
}

// A rough picture on the screen at once, replaced when the back image shows.
void quickPreview(RepaintTarget& t, const std::vector<TDrawEntity*>* records) {
    TCanvas& c = *t.Screen;
    PreviewPastedBitmaps(c, t.PaintWidth, t.PaintHeight);
    TDList* list = DrawingEntities[CurrentDrawing];
    if (Is3DView || !list) return;
    forEachRecord(list, records, [&](TDrawEntity& e) {
        CurEntity = &e;
        if (!EntityInRedraw(e) || e.Text == "hikage" || e.Text == "kage") return;
        if (e.DrawState != -3) e.DrawState = 0;
        if (!ComputeEntityScreen()) return;
        SetEntityPen(c, e, std::abs(e.LineType), nullptr);
        // No fills in the preview.
        c.Brush.Color = EntityGreyed(e) ? clNone : TColor(e.FillColour);
        SetBrushStyle(c, bsClear);
        previewPenMode(c, e);
        if (e.Colour == PickColour && !(e.BrushStyle == 2 && e.Pattern == 0) &&
            !(e.Kind == ekLine && e.PolyIndex == 0)) {
            c.Brush.Bitmap = SelectionHatch();
            c.Pen.Mode = pmMask;
            c.Pen.Style = psClear;
        }
        if (!ItemShown(e.Group, e.Layer)) return;
        previewEntity(c, e, t.PaintWidth, t.PaintHeight);
    });
}

std::string generalFloat(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

void initialiseLabels(RepaintTarget& t) {
    if (LabelsInitialised) return;
    LabelsInitialised = 1;
    t.Label2Set = true;
    t.Label2 = "1/" + generalFloat(ScaleDenominator);
    static constexpr struct { int height; const char* label; } sizes[] = {
        {148, "A5横"}, {210, "A4横"}, {297, "A3横"}, {420, "A2横"}, {594, "A1横"}, {840, "A0横"}};
    const double h = PaperHeight;
    for (double candidate : {std::nearbyint(h), std::trunc(h), std::trunc(h) + 1}) {
        for (const auto& size : sizes) {
            if (candidate == size.height) {
                t.Label1Set = true;
                t.Label1 = size.label;
            }
        }
    }
}

// An OLE frame has no box: the view's records hold every one.
void placeOleContainer(RepaintTarget& t, const std::vector<TDrawEntity*>* records) {
    TDList* list = DrawingEntities[CurrentDrawing];
    if (Is3DView || !list) return;
    forEachRecord(list, records, [&](const TDrawEntity& e) {
        if (e.Kind != ekOleFrame || e.Step < 1 || e.Step > DrawingStep[CurrentDrawing]) return;
        auto pixels = [](long double v) { return RoundPixel(float(v / ScaleDenominator * Zoom)); };
        const int top = pixels((long double)e.Y1 - ViewOriginY) + t.PaintTop;
        const int left = pixels((long double)e.X1 - ViewOriginX) + t.PaintLeft;
        const int width = pixels((long double)e.X2 - e.X1), height = pixels((long double)e.Y2 - e.Y1);
        t.OleFound = true;
        t.OleBounds = Rect(left, top, left + width, top + height);
        t.OleShow = EditCommand != ecMove && EditCommand != ecStretch && EditCommand != ecDelete;
    });
}

void makeCacheBitmap(RepaintTarget& t) {
    const uint8_t d = CurrentDrawing;
    FitToPaper = 0;
    if (d == 0) return;
    t.StatusText = "コマンドを選択してください。";
    DropCachedPicture(d);
    // The cache is the whole sheet as Home shows it, from the origin: a fit
    // repainted on a scrolled view would show it shifted there.
    if (ViewOriginX != 0 || ViewOriginY != 0) return;
    DrawingCacheBitmap[d] = new TBitmap(*t.BackPicture);
    DrawingCacheValid[d] = 1;
    DrawingCacheZoom[d] = Zoom;
}

bool sameRecord(const TDrawEntity& a, const TDrawEntity& b) {
    const auto same = [](float x, float y) { return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y); };
    return a.Text == b.Text && a.Kind == b.Kind && a.Group == b.Group && a.Layer == b.Layer &&
           TColor(a.Colour) == TColor(b.Colour) && a.LineType == b.LineType && a.Width == b.Width &&
           a.FillColour == b.FillColour && a.BrushStyle == b.BrushStyle && int32_t(a.WorkMark) == int32_t(b.WorkMark) &&
           TColor(a.SavedColour) == TColor(b.SavedColour) && a.Pattern == b.Pattern && a.DrawMode == b.DrawMode &&
           a.PolyIndex == b.PolyIndex && int32_t(a.DrawState) == int32_t(b.DrawState) && a.Step == b.Step &&
           int32_t(a.ShapeNo) == int32_t(b.ShapeNo) && a.FillNo == b.FillNo && same(a.X1, b.X1) && same(a.Y1, b.Y1) &&
           same(a.X2, b.X2) && same(a.Y2, b.Y2) && same(a.Z1, b.Z1) && same(a.Z2, b.Z2);
}

// The place check's full walk, drawn beside a repaint the index serves: its
// picture, the records as it leaves them and the face its texts leave.
struct FullWalkBeside {
    TBitmap picture;
    std::vector<TDrawEntity> records;
    std::string face;
};

// The entities of the whole list and the frame, on a copy of the back image
// as the repaint has begun it; the records are put back as they were.
FullWalkBeside drawFullWalkBeside(const TBitmap& back, const RenderSurface& s) {
    TDList* list = DrawingEntities[CurrentDrawing];
    std::vector<TDrawEntity> before;
    for (const TDrawEntity& e : EntitiesOf(list)) before.push_back(e);
    FullWalkBeside beside{back, {}, {}};
    TCanvas& c = *beside.picture.Canvas();
    c.Pen = s.Back->Pen;
    c.Font = s.Back->Font;
    const RenderSurface other{&c, s.StyleLine, s.PaintWidth, s.PaintHeight, s.BackWidth, s.BackHeight};
    StartViewBackground(other, false);
    ImageDraw(other);
    beside.face = c.Font.Name();
    DrawFrameOverView(other);
    size_t i = 0;
    for (TDrawEntity& e : EntitiesOf(list)) {
        beside.records.push_back(e);
        e = before[i++];
    }
    return beside;
}

[[noreturn]] void viewWalkDiffers(const char* what) {
    std::fprintf(stderr, "repaint of a view from the place index: %s differs from the full walk's\n", what);
    std::abort();
}

void compareWithFullWalk(const FullWalkBeside& beside, const TBitmap& back, const TCanvas& canvas) {
    if (TBitmap(back).image != beside.picture.image) viewWalkDiffers("the picture");
    if (canvas.Font.Name() != beside.face) viewWalkDiffers("the face the texts leave");
    size_t i = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[CurrentDrawing]))
        if (!sameRecord(e, beside.records[i++])) viewWalkDiffers("a record as the walk leaves it");
}

}  // namespace

std::pair<int, int> BackImageSize(int paintWidth, int paintHeight) {
    if (MemoryPriority) return {paintWidth, paintHeight};
    const double m = BackMargin;
    return {int(std::nearbyint(paintWidth * (2 * m + 1))), int(std::nearbyint(paintHeight * (2 * m + 1)))};
}

void ReadZBox(const std::string& text) {
    ZBoxNonZero = 0;
    InputPlaneHeight = 0;
    if (text.empty() || text == "0") return;
    const char* begin = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    // Not a number: as "0".
    if (end == begin || *end != '\0' || !std::isfinite(v) || !std::isfinite(float(v))) return;
    ZBoxNonZero = 1;
    InputPlaneHeight = -float(v);
}

void StartViewBackground(const RenderSurface& s, bool whiteToo) {
    TCanvas& back = *s.Back;
    back.StartAfresh();
    back.Pen.Color = PenColour;
    back.Pen.Style = TPenStyle(LineStyle >= 0 && LineStyle <= psInsideFrame ? LineStyle : psSolid);
    back.Pen.Width = PenWidth;
    if (BackColour == clWhite && !whiteToo) return;
    back.Pen.Color = BackColour;
    back.Pen.Style = psSolid;
    back.Brush.Color = BackColour;
    SetBrushStyle(back, bsSolid);
    back.FillRect(Rect(0, 0, s.BackWidth, s.BackHeight));
}

void DrawFrameOverView(const RenderSurface& s) {
    s.Back->Pen.Mode = pmCopy;
    SetBrushStyle(*s.Back, bsClear);
    DrawGridAndPaper(s);
}

uint8_t ToolLook() {
    return uint8_t((ToolMode == tmBoundaryFill ? 1 : 0) | (EditCommand == ecStretch ? 2 : 0) |
                   (ToolMode == tmTriangleAreaTable ? 4 : 0));
}

void SyncViewWithTool(DrawingWindowBase& w) {
    if (ToolLook() == BackDrawnForTool) return;
    // The kept picture of the whole view may hold the look before.
    CacheBitmapStale = 1;
    ViewRebuild = 1;
    w.Image1Paint();
}

void SyncActiveViewWithTool() {
    if (ToolLook() == BackDrawnForTool) return;
    if (DrawingWindowBase* active = TheMainWindow() ? TheMainWindow()->ActiveDrawingWindow() : nullptr)
        SyncViewWithTool(*active);
}

namespace {
// Many commands choose their tool without the tool table's start; whichever
// way a step leaves the tool, the view shows its look before the next event.
const bool lookFollowsStep = (AddStepEnd(SyncActiveViewWithTool), true);
}  // namespace

void FullRepaint(RepaintTarget& t) {
    normaliseGroupScales();
    t.Rebuilt = false;
    if (!ViewRebuild || t.PaintHeight == 0 || t.FormHeight <= 20 || !t.BackPicture) return;
    ViewRebuild = 0;
    t.Rebuilt = true;
    // The new picture owes no repair; the window's keeps nothing of the old
    // (a picture made beside it, for a check, leaves it alone).
    EraseDamage.clear();
    if (t.Screen) ForgetKeptPixels();
    sizeBackImage(t);
    if (FitToPaper) fitToPaper(t);
    TCanvas& back = *t.BackPicture->Canvas();
    const RenderSurface surface{&back, t.StyleLine, t.PaintWidth, t.PaintHeight, t.BackPicture->Width(),
                                t.BackPicture->Height()};
    // A view of part of the drawing reads what it shows.
    std::vector<TDrawEntity*> inView;
    const std::vector<TDrawEntity*>* records = RecordsOfView(surface, inView) ? &inView : nullptr;
    if (t.Screen && !FitToPaper && !Ikkatubyouga) {
        quickPreview(t, records);
        // Seen while the back image is drawn, or it is drawn for nobody.
        if (t.ShowScreen) t.ShowScreen();
    }

    SetScreenCursor(crRepaint);
    initialiseLabels(t);
    ReadZBox(t.ZBoxText);
    placeOleContainer(t, records);

    // A new picture starts white.
    StartViewBackground(surface, false);
    if (t.Screen) EntitiesHiddenByFlyout[CurrentDrawing] = !NoPaperFrame && EditFlyOutOpen();
    if (!NoPaperFrame) {
        const bool fromAbove = View3DElevation <= 450;
        std::optional<FullWalkBeside> beside;
        if (records && PlaceIndexCrossCheck()) beside = drawFullWalkBeside(*t.BackPicture, surface);
        if (!Is3DView || (!fromAbove && !PanGesture)) ImageDraw(surface, records);
        TextFontName = back.Font.Name();
        DrawFrameOverView(surface);
        if (beside) compareWithFullWalk(*beside, *t.BackPicture, back);
        // Seen from above, the plan lies over its frame.
        if (Is3DView && fromAbove && !PanGesture) ImageDraw(surface);
    }
    NoPaperFrame = 0;
    if (t.Screen) BackDrawnForTool = ToolLook(), BackImageShowsDrawing();
    BackImageView = CurrentBackView();
    if (FitToPaper) makeCacheBitmap(t);
    SkipTemplateOnce = 0;
}
