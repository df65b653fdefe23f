// The print-area pick: the print frame follows the pointer, and a click
// fixes the drawing point at the printable area's corner and prints. The
// frame's corner is where the pointer last moved, not the release.
#include "output/printdrawing.h"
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

// In a 3D view the pointer's drawing point is the origin, without a question.
void release3D(DrawingWindowBase& w, const ToolEvent&) {
    if (!FirstPointTaken) return;
    const float ox = PixelToDrawingX(LastPointer.x, 1), oy = PixelToDrawingY(LastPointer.y, 1);
    PreviewDrawn = FirstPointTaken = ToolBusyFlag = 0;
    PrintOriginX = ox;
    PrintOriginY = oy;
    print(w);
}

}  // namespace

extern const ToolArm PrintAreaTool = {nullptr, nullptr, release, nullptr, nullptr, nullptr};
extern const ToolArm PrintArea3DTool = {nullptr, nullptr, release3D, nullptr, nullptr, nullptr};
