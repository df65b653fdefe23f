// The release that places pending pasted content: a picture, a metafile, an
// OLE frame or text goes into the area the user dragged from the press. One
// placement at most per release, in that order; content whose drag went the
// wrong way stays pending. Then an OLE frame takes its new size, and a 3D
// viewpoint drag ends with the view drawn anew.
#include <cmath>
#include <string>
#include <vector>
#include <QComboBox>
#include <QFrame>
#include <QTextEdit>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "pointer/moveparts.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "state/toolstate.h"
#include "state/paste_settings.h"
#include "platform/bitmap_mirror.h"
#include "platform/paintbox.h"
#include "platform/textwrap.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/qls_bytes.h"
#include "platform/dialogs.h"
#include "state/text_settings.h"
#include "view3d/d3datadlg.h"
#include "state/view3d_settings.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

long double currentScale() { return GroupScale[CurrentGroup & 15]; }
float drawingX(long double px) { return PixelToDrawingX(px, currentScale()); }
float drawingY(long double py) { return PixelToDrawingY(py, currentScale()); }

uint8_t layerFor(int category) {
    const int32_t special = SpecialLayers[size_t(category)];
    return special == -1 ? CurrentLayer : uint8_t(special);
}

bool rightAndDown(TPoint p, TPoint r) { return r.x > p.x && r.y > p.y; }

// ---- picture ----------------------------------------------------------------

// The picture hangs from the press in the drag's direction, mirrored to match.
struct PicturePlace {
    TBitmap picture;
    long double left, top, right, bottom;   // pixels
};

PicturePlace picturePlace(TPoint p, TPoint r) {
    const TBitmap& b = *PendingBitmap;
    const long double dx = std::abs(r.x - p.x);
    const long double height = dx * b.Height() / b.Width();
    const bool right = r.x > p.x, down = r.y > p.y;
    PicturePlace place{right && down ? b : MirroredBitmap(b, !right, !down), 0, 0, 0, 0};
    place.left = right ? p.x : r.x;
    place.right = right ? r.x : p.x;
    place.top = down ? p.y : p.y - height;
    place.bottom = down ? p.y + height : p.y;
    return place;
}

void placePicture(DrawingWindowBase& w, TPoint p, TPoint r) {
    ErasePasteBox(w);
    BitmapPlacing = 0;
    // A failed placement still ends the pending picture.
    struct EndsPending {
        ~EndsPending() { BitmapPending = ToolBusyFlag = 0; }
    } endsPending;
    if (!PendingBitmap || PendingBitmap->Width() < 1 || PendingBitmap->Height() < 1) return;
    const PicturePlace place = picturePlace(p, r);
    if (rightAndDown(p, r))
        SetStatusText("W=" + std::to_string(PendingBitmap->Width()) + " H=" + std::to_string(PendingBitmap->Height()));
    const uint8_t d = CurrentDrawing;
    TBitmapItem item;
    item.X1 = drawingX(place.left);
    item.Y1 = drawingY(place.top);
    item.X2 = drawingX(place.right);
    item.Y2 = drawingY(place.bottom);
    item.Step = BeginDrawingOperation();
    item.PictureId = ++DrawingPictureCounter[d];
    item.Shape = ImageFrame;
    item.Group = CurrentGroup;
    item.Layer = layerFor(5);
    item.EditMark = 2;
    item.Bitmap = place.picture;
    BitmapItemTemplate = item;
    CurBitmapItem = TBitmapItem::Init(nullptr, BitmapItemTemplate);
    DrawingBitmaps[d]->Add(CurBitmapItem);
    w.ImageDraw2();
}

// ---- metafile -----------------------------------------------------------------

void placeMetafile(DrawingWindowBase& w, TPoint p, TPoint r) {
    ErasePasteBox(w);
    MetafilePastePending = MetafilePasteDragging = ToolBusyFlag = 0;
    const TMetafile& m = *PendingMetafile;
    const long double bottom = p.y + (long double)(r.x - p.x) * m.Height / m.Width;
    const uint8_t d = CurrentDrawing;
    TMetafileItem item;
    item.X1 = drawingX(p.x);
    item.Y1 = drawingY(p.y);
    item.X2 = drawingX(r.x);
    item.Y2 = drawingY(bottom);
    item.Step = BeginDrawingOperation();
    item.Group = CurrentGroup;
    item.Layer = layerFor(5);
    item.Metafile = m;
    MetafileItemTemplate = item;
    CurMetafileItem = TMetafileItem::Init(nullptr, MetafileItemTemplate);
    DrawingMetafiles[d]->Add(CurMetafileItem);
    // The picture lies under what is drawn, and may draw beyond its box.
    w.ImageDraw2();
    w.FullRepaintNow();
}

// ---- entities ---------------------------------------------------------------

// A plain record of a kind in the current group: no leftovers of the
// template's last user (fill, outline, polygon edge, marks).
TDrawEntity& plainTemplate(uint8_t kind) {
    TDrawEntity& t = EntityTemplate;
    t.Kind = kind;
    t.Group = CurrentGroup;
    t.BrushStyle = 0;
    t.WorkMark = 0;
    t.SavedColour = 0;
    t.Pattern = 0;
    t.DrawMode = 0;
    t.PolyIndex = 0;
    t.DrawState = -1;
    t.FillNo = 0;
    t.Z1 = t.Z2 = 0;
    return t;
}

// The OLE object itself is not embedded here; its frame entity marks the area.
void placeSpecialPaste(DrawingWindowBase& w, TPoint p, TPoint r) {
    ErasePasteBox(w);
    SpecialPastePending = SpecialPasteDragging = ToolBusyFlag = 0;
    const bool bandOnTop = !w.Panel2->isHidden() && w.Panel2->geometry().bottom() < w.BackPL->y();
    const int band = bandOnTop ? w.Panel2->height() : 0;
    const uint8_t d = CurrentDrawing;
    TDrawEntity& t = plainTemplate(ekOleFrame);
    t.X1 = drawingX(p.x);
    t.X2 = drawingX(r.x);
    t.Y1 = drawingY(p.y + band);
    t.Y2 = drawingY(r.y + band);
    t.Step = BeginDrawingOperation();
    t.ShapeNo = ++DrawingShapeCounter[d];
    t.Text = " ";
    t.Layer = CurrentLayer;
    t.LineType = 1;
    t.Width = 1;
    t.FillColour = 0;
    t.BrushStyle = 1;
    AddEntityFromTemplate();
    // Nothing on this platform can embed the clipboard's object.
    SetStatusText("OLEオブジェクトを作成できません。");
}

// The memo's lines at the width the rectangle gives it: up to its last line
// that holds text, so the empty lines between paragraphs are kept.
std::vector<std::string> memoLines(long double width) {
    if (!TheMainWindow() || !TheMainWindow()->RichEdit1) return {};
    QTextEdit& memo = *TheMainWindow()->RichEdit1;
    const QFont font = memo.font();
    const long double size = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
    const long double perMm = FSize / 10.0L;
    const int pixels = perMm > 0 && Zoom > 0 ? int(std::nearbyint(size * 1.6L * width / Zoom / perMm)) : 1;
    memo.resize(std::max(pixels, 1), memo.height());
    std::vector<std::string> lines = WrapToWidth(memo.toPlainText().toStdString(), font, std::max(pixels, 1));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

void placeText(DrawingWindowBase& w, TPoint p, TPoint r) {
    ErasePasteBox(w);
    TextPending = TextPlacing = 0;
    ToolBusyFlag = 1;
    const std::vector<std::string> lines = memoLines(r.x - p.x);
    if (lines.empty()) return;
    const uint8_t d = CurrentDrawing;
    const long double s = currentScale();
    const int32_t size = int32_t(std::nearbyint(FSize * (long double)ScaleDenominator / s));
    const int font = TheMainWindow() && TheMainWindow()->ComboBox1 ? TheMainWindow()->ComboBox1->currentIndex() : 0;
    TDrawEntity& t = plainTemplate(ekText);
    t.Step = BeginDrawingOperation();
    t.ShapeNo = ++DrawingShapeCounter[d];
    t.Layer = layerFor(1);
    t.Colour = PenColour;
    t.LineType = t.FillColour = size;
    t.Width = uint8_t(std::max(font, 0));
    t.X1 = drawingX(p.x);
    t.X2 = drawingX(r.x);
    const float top = drawingY(p.y);
    bool cut = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        t.Y1 = t.Y2 = CheckedFloat(top + size / 10.0L * i);
        t.Text = DrawingWindowBase::AllocPChar(TextTheFileKeeps(lines[i], cut));
        t.DrawState = -1;
        AddEntityFromTemplate();
    }
    w.ImageDraw2();
    if (cut) ShowMessage(TextTooLongMessage);
}

// ---- OLE frame and viewpoint ------------------------------------------------

void finishOleResize(DrawingWindowBase& w) {
    OleFrameResizing = OleFramePickedForStretch = 0;
    const uint8_t d = CurrentDrawing;
    // The frame lies in unscaled drawing units, whatever the current group.
    const int left = w.image1->x(), top = w.image1->y();
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (e.Kind != ekOleFrame || e.Step <= 0) continue;
        e.X1 = PixelToDrawingX(left + WorkSegment[0], 1);
        e.Y1 = PixelToDrawingY(top + WorkSegment[1], 1);
        e.X2 = PixelToDrawingX(left + WorkSegment[2], 1);
        e.Y2 = PixelToDrawingY(top + WorkSegment[3], 1);
    }
    ViewRebuild = 1;
    w.Image1Paint();
}

void endViewpointDrag(DrawingWindowBase& w) {
    ViewDrag3D = 0;
    if (View3DElevation == 0) View3DElevation = 0.1f;
    View3DRotationStart = View3DRotation;
    View3DElevationStart = View3DElevation;
    NoPaperFrame = 0;
    // The wire frame of the drag goes; the new view is drawn whole below.
    const uint8_t d = CurrentDrawing;
    if (!UndoDlgOpen && !SakujoDlgOpen && !IdoDlgOpen && !FukushaDlgOpen)
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
            if (!EntityLive(e.Step, d) || e.Text == "hikage" || e.Text == "kage") continue;
            if (HideAuxLines && IsAuxiliaryLine(e)) continue;
            if (e.DrawState != -3) e.DrawState = 0;
        }
    if (!D3DataDlg || !D3DataDlg->ViewpointChanged()) {
        HiddenLineFixMode = 1;
        ViewRebuild = 1;
        w.Image1Paint();
    }
    PreviewOffScreen = 1;
}

// A drag that placed nothing ends; its content stays pending, and the next
// press starts a new area from where it is (the rest of this release may
// move the press point the area was measured from).
void endUnplacedDrag(DrawingWindowBase& w) {
    if (!BitmapPlacing && !MetafilePasteDragging && !SpecialPasteDragging && !TextPlacing) return;
    ErasePasteBox(w);
    BitmapPlacing = MetafilePasteDragging = SpecialPasteDragging = TextPlacing = 0;
}

}  // namespace

ReleaseFlow ReleasePendingPaste(DrawingWindowBase& w, const ToolEvent& e) {
    const TPoint p = PressPoint, r{e.x, e.y};
    if (BitmapPlacing && r.x != p.x && r.y != p.y) placePicture(w, p, r);
    else if (MetafilePasteDragging && rightAndDown(p, r) && PendingMetafile && PendingMetafile->Width > 0 &&
             PendingMetafile->Height > 0)
        placeMetafile(w, p, r);
    else if (SpecialPasteDragging && rightAndDown(p, r)) placeSpecialPaste(w, p, r);
    else if (TextPlacing && rightAndDown(p, r)) placeText(w, p, r);
    else endUnplacedDrag(w);
    if (OleFrameResizing) finishOleResize(w);
    if (Is3DView && ViewpointMoveMode && ViewDrag3D) endViewpointDrag(w);
    return ReleaseFlow::Continue;
}
