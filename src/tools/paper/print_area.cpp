// The print-area pick: the print frame follows the pointer, and a click
// fixes the drawing point at the printable area's corner and prints. The
// frame's corner is where the pointer last moved, not the release.
#include <cmath>
#include "output/printdrawing.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/drawingwindow.h"
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "state/toolstate.h"
#include "output/print_settings.h"
#include "platform/dialogs.h"
#include "platform/faults.h"
#include "state/requests.h"

namespace {

long double quotient(long double a, long double b) {
    if (b == 0) throw EMathError("division by zero");
    return a / b;
}

void print(DrawingWindowBase& w) {
    if (TheMainWindow()) PrintDrawingWindow(&w);
}

void release(DrawingWindowBase& w, const ToolEvent&) {
    if (!FirstPointTaken) return;
    if (MessageDlg("印刷しますか？", mtConfirmation, mbYes | mbCancel) != mrYes) {
        // The window's timer says "印刷キャンセル" and the frame follows the pointer again.
        ToolAuxFlag = 1;
        DrawCancelPending = 1;
        return;
    }
    const long double perMm = quotient(Zoom, PrintScale);   // pixels per print-paper millimetre
    const long double x = LastPointer.x, y = LastPointer.y;
    if (!PrintRotate90) {
        const float ox = PixelToDrawingX(x + PrintOffsetX * perMm, 1);
        const float oy = PixelToDrawingY(y + PrintBottomOffset * perMm, 1);
        PrintOriginX = ox;
        PrintOriginY = oy;
    } else {
        // Stored crosswise: the printer exchanges them again in its turned frame.
        const long double sx = x + (quotient(PrintPaperHeight, PrintScale) - quotient(PrintBottomOffset, PrintScale) -
                                    PaperWidth) * Zoom;
        const float ox = PixelToDrawingX(sx, 1);
        const float oy = PixelToDrawingY(y + PrintOffsetX * perMm, 1);
        PrintOriginY = ox;
        PrintOriginX = oy;
    }
    PreviewDrawn = FirstPointTaken = ToolBusyFlag = 0;
    print(w);
}

// In a 3D view the frame is the paper at the pointer and, where the printer
// has a left margin, the printable area inside it; the release's old corner
// takes the old frame off.
void frame3D(TCanvas& c, TPoint p) {
    const long double k = quotient(Zoom, PrintScale);
    auto px = [&](long double mm, int at) { return int(std::nearbyint(mm * k + at)); };
    c.Pen.Style = psSolid;
    c.Pen.Width = 2;
    c.Rectangle(p.x, p.y, px(PrintPaperWidth, p.x), px(PrintPaperHeight, p.y));
    if (PrintOffsetX == 0) return;
    c.Pen.Style = psDot;
    c.Pen.Width = 1;
    c.Rectangle(px(PrintOffsetX, p.x), px(PrintBottomOffset, p.y), px(PrintOffsetX + PrintableWidth, p.x),
                px(PrintBottomOffset + PrintableHeight, p.y));
}

void move3D(DrawingWindowBase& w, const ToolEvent& e) {
    if (!FirstPointTaken) return;
    if (PrintAreaFirstMove) {
        PrintAreaFirstMove = 0;
        w.image1->Repaint();
    }
    TCanvas& c = *w.image1->Canvas();
    c.Pen.Color = 255;
    c.Pen.Mode = pmNotXor;
    c.Brush.Style = bsClear;
    if (!PreviewDrawn) {
        LastPointer = TPoint{e.x, e.y};
        PreviewDrawn = 1;
    } else if (!PreviewOffScreen) {
        // A refill of the box took the old frame already.
        frame3D(c, LastPointer);
    }
    frame3D(c, {e.x, e.y});
}

// In a 3D view the pointer's drawing point is the origin, without a question.
void release3D(DrawingWindowBase& w, const ToolEvent&) {
    if (!FirstPointTaken) return;
    if (PreviewDrawn && !w.image1->OverlayWiped()) {
        TCanvas& c = *w.image1->Canvas();
        c.Pen.Color = 255;
        c.Pen.Mode = pmNotXor;
        c.Brush.Style = bsClear;
        frame3D(c, LastPointer);
    }
    const long double s = GroupScale[CurrentGroup & 15];
    const float ox = PixelToDrawingX(LastPointer.x, s), oy = PixelToDrawingY(LastPointer.y, s);
    PreviewDrawn = FirstPointTaken = ToolBusyFlag = 0;
    PrintOriginX = ox;
    PrintOriginY = oy;
    print(w);
}

}  // namespace

extern const ToolArm PrintAreaTool = {nullptr, nullptr, release, nullptr, nullptr, nullptr};
extern const ToolArm PrintArea3DTool = {nullptr, move3D, release3D, nullptr, nullptr, nullptr};
