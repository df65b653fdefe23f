// The print-area pick: the print frame follows the pointer, and a click
// fixes the drawing point at the printable area's corner and prints. The
// frame's corner is where the pointer last moved, not the release.
#include <cmath>
#include "output/printdrawing.h"
#include <utility>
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

void print(DrawingWindowBase&) { PrintDrawing(); }

int32_t rounded(long double v) {
    if (!std::isfinite(v) || std::fabs(v) > 1e9L) throw EMathError("invalid print frame");
    return int32_t(std::nearbyint(v));
}

// The print paper at the drawing's zoom in pixels, as the page stands (turned or not).
struct FrameSizes {
    long double pw, ph, ox, ob, aw, ah;
};
FrameSizes frameSizes() {
    const long double perMm = quotient(Zoom, PrintScale);
    FrameSizes f{PrintPaperWidth * perMm, PrintPaperHeight * perMm, PrintOffsetX * perMm,
                 PrintBottomOffset * perMm, PrintableWidth * perMm, PrintableHeight * perMm};
    if (PrintRotate90) std::swap(f.pw, f.ph);
    return f;
}

void paperFrame(TCanvas& c, const FrameSizes& f, TPoint p) {
    c.Rectangle(p.x, p.y, rounded(p.x + f.pw), rounded(p.y + f.ph));
}

// The arrow marking the top of the printed page: above the frame, or beside
// its right edge when the print is turned.
void arrow(TCanvas& c, const FrameSizes& f, TPoint p) {
    static constexpr int up[7][2] = {{0, 0}, {20, 20}, {10, 20}, {10, 40}, {-10, 40}, {-10, 20}, {-20, 20}};
    static constexpr int right[7][2] = {{0, 0}, {-20, 20}, {-20, 10}, {-40, 10}, {-40, -10}, {-20, -10}, {-20, -20}};
    const long double tx = PrintRotate90 ? p.x + f.pw + 50 : p.x + f.pw / 2;
    const long double ty = PrintRotate90 ? p.y + f.ph / 2 : p.y - 50.0L;
    TPoint pts[7];
    for (int i = 0; i < 7; ++i) {
        const int* d = PrintRotate90 ? right[i] : up[i];
        pts[i] = {rounded(tx + d[0]), rounded(ty + d[1])};
    }
    c.Polygon(pts, 7);
}

void printableArea(TCanvas& c, const FrameSizes& f, TPoint p) {
    const long double l = p.x + (PrintRotate90 ? f.ob : f.ox), t = p.y + (PrintRotate90 ? f.ox : f.ob);
    const long double w = PrintRotate90 ? f.ah : f.aw, h = PrintRotate90 ? f.aw : f.ah;
    c.Rectangle(rounded(l), rounded(t), rounded(l + w), rounded(t + h));
}

void framePen(TCanvas& c) {
    c.Pen = TPen{clRed, psSolid, 2, pmNotXor};
    SetBrushStyle(c, bsClear);
}
void areaPen(TCanvas& c) { c.Pen = TPen{clRed, psDot, 1, pmNotXor}; }

// The print paper follows the pointer: the frame drawn at the last corner
// again takes it away, then it is drawn at the pointer.
void move(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) return;
    const FrameSizes f = frameSizes();
    if (PrintAreaFirstMove) {
        PrintAreaFirstMove = 0;
        w.image1->Repaint();
        PreviewDrawn = 0;
    }
    // A frame the box lost to a refill is not taken away again.
    if (PreviewOffScreen) PreviewDrawn = 0;
    TCanvas& c = *w.image1->Canvas();
    framePen(c);
    const TPoint at{ev.x, ev.y};
    if (!PreviewDrawn) {
        LastPointer = at;
        PreviewDrawn = 1;
        paperFrame(c, f, LastPointer);
        arrow(c, f, LastPointer);
        areaPen(c);
        printableArea(c, f, LastPointer);
        framePen(c);
        return;
    }
    paperFrame(c, f, LastPointer);
    paperFrame(c, f, at);
    arrow(c, f, LastPointer);
    arrow(c, f, at);
    areaPen(c);
    printableArea(c, f, LastPointer);
    printableArea(c, f, at);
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
    w.image1->Repaint();   // the frame leaves the screen with the pick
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

extern const ToolArm PrintAreaTool = {nullptr, move, release, nullptr, nullptr, nullptr};
extern const ToolArm PrintArea3DTool = {nullptr, move3D, release3D, nullptr, nullptr, nullptr};
