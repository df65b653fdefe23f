// The grey boxes that show where a pending paste will go while its area is
// dragged: a picture keeps its aspect and may hang from the press in any
// direction; a metafile, a special paste and a text only open to the lower
// right.
#include "pointer/moveparts.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/paste_settings.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/drawingwindow.h"

namespace {

enum class Box : uint8_t { None, Bitmap, Metafile, Plain };

Box pendingBox() {
    if (BitmapPlacing) return Box::Bitmap;
    if (MetafilePasteDragging) return Box::Metafile;
    if (SpecialPasteDragging || TextPlacing) return Box::Plain;
    return Box::None;
}

// The picture's box keeps its aspect: its height follows the drag's width.
TPoint bitmapCorner(TPoint p) {
    const TBitmap& b = *PendingBitmap;
    const float dy = float(int64_t(b.Height()) * (p.x - PressPoint.x)) / float(b.Width());
    const bool sameSide = int64_t(p.x - PressPoint.x) * (p.y - PressPoint.y) > 0;
    return TPoint{p.x, RoundPixel(sameSide ? PressPoint.y + dy : PressPoint.y - dy)};
}

TPoint metafileCorner(TPoint p) {
    const TMetafile& m = *PendingMetafile;
    return TPoint{p.x, RoundPixel(PressPoint.y + float(int64_t(m.Height) * (p.x - PressPoint.x)) / float(m.Width))};
}

// The boxes that open only to the lower right show nothing elsewhere; the
// press's own point-sized box counts as shown, since the press drew it.
bool shownAt(Box box, TPoint p) {
    if (box == Box::Bitmap) return PendingBitmap && PendingBitmap->Width() > 0;
    if (p.x == PressPoint.x && p.y == PressPoint.y) return true;
    if (box == Box::Metafile && !(PendingMetafile && PendingMetafile->Width > 0)) return false;
    return p.x > PressPoint.x && p.y > PressPoint.y;
}

void drawBox(TCanvas& c, Box box, TPoint p) {
    if (!shownAt(box, p)) return;
    switch (box) {
    case Box::Bitmap: {
        const TPoint k = bitmapCorner(p);
        if (ImageFrame == 1) c.Ellipse(PressPoint.x, PressPoint.y, k.x, k.y);
        else c.Rectangle(PressPoint.x, PressPoint.y, k.x, k.y);
        break;
    }
    case Box::Metafile: {
        const TPoint k = metafileCorner(p);
        c.Rectangle(PressPoint.x, PressPoint.y, k.x, k.y);
        break;
    }
    case Box::Plain: c.Rectangle(PressPoint.x, PressPoint.y, p.x, p.y); break;
    case Box::None: break;
    }
}

TCanvas& boxPen(DrawingWindowBase& w) {
    TCanvas& c = *w.image1->Canvas();
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Pen.Color = 0x808080;
    c.Pen.Mode = pmNotXor;
    SetBrushStyle(c, bsClear);
    return c;
}

}  // namespace

void PasteBoxes(DrawingWindowBase& w, int X, int Y) {
    const Box box = pendingBox();
    if (box == Box::None) return;
    TCanvas& c = boxPen(w);
    drawBox(c, box, LastPointer);
    drawBox(c, box, TPoint{X, Y});
    LastPointer = TPoint{X, Y};
}

void ErasePasteBox(DrawingWindowBase& w) {
    const Box box = pendingBox();
    if (box == Box::None) return;
    drawBox(boxPen(w), box, LastPointer);
}
